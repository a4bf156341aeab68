// Keeping far geometry cheap: what a painter hands to the device context is
// first cut to the context's device (with its clip box) grown by a margin,
// so that a vertex 2^24 pixels away costs no more than a near one. The
// margin keeps every pixel that a pen or brush can reach inside the box
// drawn as before.
#pragma once

#include <vector>

#include "platform/gdi_objects.h"

namespace qv {
class Dc;
}

// At least this many pixels around the clip box.
inline constexpr int kPaintClipMargin = 16;

// The context's device and clip box (the rectangle that holds both, logical
// pixels) grown by `margin` on every side: the same for every box of a
// device painted again.
qv::Rect PaintBounds(const qv::Dc& dc, int margin);

// The polygon cut to `bounds` (Sutherland-Hodgman, one side at a time).
// Every point strictly inside `bounds` keeps its winding number, so either
// fill rule fills the same pixels there; fewer than three points: nothing of
// the polygon lies inside.
std::vector<qv::Point> ClipPolygon(const std::vector<qv::Point>& polygon, const qv::Rect& bounds);

// The parameters t0 <= t1 in [0, 1] of the part of the segment a + t (b - a)
// that lies within `bounds` (Liang-Barsky); false when no part does.
bool ClipSegment(double ax, double ay, double bx, double by, const qv::Rect& bounds, double* t0, double* t1);
