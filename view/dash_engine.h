// The styled-line engine of printed output: dashed lines and cubic Bezier
// curves laid into the device context's current path in printer pixels.
//
// A dash state walks along straight lines pixel by pixel (counting steps on
// the major axis) and along curves by arc length, issuing MoveTo for the
// pen-up runs and LineTo or PolyBezierTo for the pen-down runs. The pattern
// runs on from one segment to the next, so a polyline's dashes continue
// across its corners. Only what lies within the context's clip box grown by
// `clipMargin` is walked: the parts beyond move the pattern on by their
// length without a step, so a line or curve far off the page costs nothing
// and adds nothing to the path. Use one state per printed entity:
//
//     DashState s;  s.dc = &dc;
//     SetDashPattern(&s, count, runs);
//     dc.BeginPath();  DashMoveTo(&s, x0, y0);
//     DrawDashedLine(&s, x1, y1); ...          (LineTo when there are no runs)
//     dc.EndPath();  ... stroke ...;  FreeDashPattern(&s);
#pragma once

#include <vector>

#include "platform/gdi_objects.h"
#include "view/paint_clip.h"

namespace qv {
class Dc;
}

struct DashState {
    qv::Dc* dc = nullptr;
    int runIndex = 0;         // even runs put the pen down, odd runs lift it
    int runCount = 0;         // 0: solid
    int remaining = 0;        // pixels left in the current run
    std::vector<int> runs;    // run lengths in pixels
    int currentX = 0;         // the last point reached
    int currentY = 0;
    // Pixels around the clip box that are still walked: at least the width
    // of the pen that strokes the path, plus 2. Taken at DashMoveTo.
    int clipMargin = kPaintClipMargin;
    qv::Rect clip;            // the walked rectangle, from DashMoveTo
};

// The largest number of runs MakeDashPattern writes.
inline constexpr int kMaxDashRuns = 8;

// Fills `runs` (at least kMaxDashRuns entries) with the runs of a dash code
// in units of `unit` pixels and returns their number: 0 none; 1 and 6 dash
// (3u, u); 2 and 7 dot (u, u); 3 and 8 dash-dot; 4 and 9 dash-dot-dot; 5 and
// 10 upwards dash-dot-dot-dot. A unit below one pixel counts as one pixel.
int MakeDashPattern(int* runs, int code, int unit);

// Replaces the state's runs by a copy of the first `count` of `runs` and
// starts the pattern at its first run. Runs shorter than one pixel count as
// one pixel, so that every run moves the pattern on.
void SetDashPattern(DashState* state, int count, const int* runs);
void FreeDashPattern(DashState* state);

// Starts a new entity at (x, y): the pattern restarts at its first run, the
// point becomes current and the device context moves there; the walked
// rectangle is taken from the context's clip box and `clipMargin`.
void DashMoveTo(DashState* state, int x, int y);

// Continues the pattern from the current point to (x, y), which becomes the
// current point.
void DrawDashedLine(DashState* state, int x, int y);

// Continues the pattern along the cubic Bezier curve from the current point
// through two control points to the end point (`points[0..2]`); the end point
// becomes the current point. Without runs the curve goes in whole.
void DrawDashedBezier(DashState* state, const qv::Point* points);

// The four cubic Bezier curves of the ellipse inscribed in the rectangle:
// the start point and four groups of three (two control points, end point).
void EllipseToBeziers(int left, int top, int right, int bottom, qv::Point* points13);
