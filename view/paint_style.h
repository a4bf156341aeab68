// What every entity painter shares: the draw modes and their colours, the
// decoding of the pen word into screen and printed pens, the mapping of
// model points to the view's pixels, and scoped selection of drawing
// objects, so that no painter leaves a pen, brush or font selected.
//
// Draw modes: 0 normal (the entity's colour, grey where its DisplayState is
// 2), 1 picked (the view's selection colour), 2 grey, 3 selected and 4 first
// hatch boundary element (PALETTEINDEX(17)), -1 erase (the view's background
// colour with solid lines); any other mode draws as 0 without the
// DisplayState test.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/colour.h"
#include "platform/dc.h"
#include "view/quorvel_view.h"

struct Entity;

enum DrawMode : int {
    kDrawErase = -1,
    kDrawNormal = 0,
    kDrawPicked = 1,
    kDrawGrey = 2,
    kDrawSelected = 3,
    kDrawFirstBoundary = 4,
};

// Mode 0 becomes 2 when the entity's floor and layer show it grey; every
// other mode is kept.
int ResolveDrawMode(const CQuorvelView& view, const Entity& entity, int mode);
// The colour of pen, brush and text in a resolved mode.
COLORREF DrawModeColour(const CQuorvelView& view, int mode, COLORREF entityColour);

// The pen word decoded (C division: negative words give negative parts; a
// pen outside 0..7 counts as pen 0).
struct LineStyle {
    int pen = 0;
    int lineType = 0;
    int screenStyle = qv::PS_SOLID;  // cosmetic style; solid in the erase mode
    int screenWidth = 0;             // 0 is the one-pixel cosmetic pen
    float printedWidth = 0.0f;       // millimetres on paper
    int dashType = 0;                // the line type whose runs are printed; 0 solid
};
LineStyle DecodePenAttr(std::int16_t word3, int mode);

// A printed width in whole printer pixels: trunc(mm * penScale + 0.5).
int PrintedWidthPixels(const CQuorvelView& view, float millimetres);
// The printed dash runs of a line type in whole printer pixels per
// millimetre (dash 3 mm, dot and gap 1 mm); 0 runs for the solid types.
int PrintedDashRuns(const CQuorvelView& view, int lineType, int* runs);

// A model point in the view's logical pixels, then in device pixels when
// `toDevice` is set.
inline qv::Point MapPoint(const CQuorvelView& view, float x, float y, int toDevice)
{
    qv::Point p;
    view.WorldToScreen(x, y, &p.x, &p.y);
    if (toDevice)
        view.ToDevicePoint(&p);
    return p;
}
// The corners of an outline stored with its closing point (a room's): the
// points before the closing one, without a point that repeats the one
// before it (an edge without a direction) and without copies of the first
// corner at the end.
void OutlineCorners(const Entity& e, std::vector<double>* xs, std::vector<double>* ys);

// What a painter may cut far geometry to (view/paint_clip.h): the context's
// clip box, or for the metafile exports, which hold the plan beyond any
// window, the whole drawing space; grown by `margin` pixels.
qv::Rect PaintArea(const CQuorvelView& view, const qv::Dc& dc, int margin);

// The closed outline of the corners `xs`, `ys` (the last not repeating the
// first) with every edge moved parallel by `d` to the left of its direction
// (inwards for corners running counter-clockwise), the moved lines of
// consecutive edges intersected. Where two neighbouring edges lie in one
// line, the corner moves along their shared normal, so the outline keeps its
// distance there too. The room fills (inset) and the room outlines (wall
// faces) are made of it.
void OffsetOutline(const std::vector<double>& xs, const std::vector<double>& ys, double d,
                   std::vector<double>* ox, std::vector<double>* oy);

// A length in model millimetres in the view's pixels: trunc(v * zoom / scale + 0.5).
inline int MapLength(const CQuorvelView& view, float millimetres)
{
    return MapToPixels(millimetres, view.zoom, view.scale);
}

// Strokes the device context's current path with a geometric pen (flat end
// caps, mitred joins, a solid brush of `colour`) of `width` printer pixels
// and reselects the previous pen. `style` is the flag byte handed down from
// the outermost caller (always 0).
void StrokeWithGeometricPen(qv::Dc& dc, std::uint8_t* style, COLORREF colour, int width);

// The printed stroke of a polyline: the points laid into one path with the
// line type's dash runs (the pattern running on across the vertices), then
// stroked with a geometric pen of the printed width.
void StrokePrintedPolyline(const CQuorvelView& view, qv::Dc& dc, std::uint8_t* style,
                           std::span<const qv::Point> points, const LineStyle& line, COLORREF colour);

// Scoped selection: selects on construction and reselects what was selected
// before on destruction.
class ScopedPen {
public:
    ScopedPen(qv::Dc& dc, const qv::Pen& pen) : dc_(dc), old_(dc.SelectPen(pen)) {}
    ~ScopedPen() { dc_.SelectPen(old_); }
    ScopedPen(const ScopedPen&) = delete;
    ScopedPen& operator=(const ScopedPen&) = delete;

private:
    qv::Dc& dc_;
    qv::Pen old_;
};

class ScopedBrush {
public:
    ScopedBrush(qv::Dc& dc, const qv::Brush& brush) : dc_(dc), old_(dc.SelectBrush(brush)) {}
    ~ScopedBrush() { dc_.SelectBrush(old_); }
    ScopedBrush(const ScopedBrush&) = delete;
    ScopedBrush& operator=(const ScopedBrush&) = delete;

private:
    qv::Dc& dc_;
    qv::Brush old_;
};

class ScopedFont {
public:
    ScopedFont(qv::Dc& dc, const qv::Font& font) : dc_(dc), old_(dc.SelectFont(font)) {}
    ~ScopedFont() { dc_.SelectFont(old_); }
    ScopedFont(const ScopedFont&) = delete;
    ScopedFont& operator=(const ScopedFont&) = delete;

private:
    qv::Dc& dc_;
    qv::Font old_;
};

// Sets the background mode to TRANSPARENT for the scope.
class ScopedTransparent {
public:
    explicit ScopedTransparent(qv::Dc& dc) : dc_(dc), old_(dc.SetBkMode(qv::TRANSPARENT)) {}
    ~ScopedTransparent() { dc_.SetBkMode(old_); }
    ScopedTransparent(const ScopedTransparent&) = delete;
    ScopedTransparent& operator=(const ScopedTransparent&) = delete;

private:
    qv::Dc& dc_;
    int old_;
};

