/*
 * Decodes pen words and draw modes into colours, line styles and printed widths, strokes printed
 * polylines, and prepares room outlines. A LineStyle from DecodePenAttr feeds
 * StrokePrintedPolyline, which scales its width and dash runs by the view's penScale and lays the
 * whole line into one path before stroking it. OutlineCorners drops the repeated points that would
 * leave OffsetOutline with an edge without direction. Apart from OffsetOutline's scratch buffers,
 * one set per thread, nothing is kept between calls.
 */
#include "view/paint_style.h"

#include <algorithm>
#include <cmath>

#include "model/entity.h"
#include "model/geometry.h"
#include "model/settings_globals.h"
#include "platform/checked_cast.h"
#include "view/dash_engine.h"
#include "view/paint_clip.h"

int ResolveDrawMode(const CQuorvelView& view, const Entity& entity, int mode)
{
    // Only the normal mode gives way to grey, so a picked or selected entity on a grey layer still
    // shows its highlight.
    if (mode == kDrawNormal && view.GetDisplayState(entity.floor, entity.layer) == kDisplayGrey)
        return kDrawGrey;
    return mode;
}

COLORREF DrawModeColour(const CQuorvelView& view, int mode, COLORREF entityColour)
{
    switch (mode) {
    case kDrawPicked: return view.selectColor;
    case kDrawGrey: return kGreyColour;
    case kDrawSelected:
    case kDrawFirstBoundary: return kSelectedColour;
    case kDrawErase: return view.backColor;
    default: return entityColour;
    }
}

LineStyle DecodePenAttr(std::int16_t word3, int mode)
{
    LineStyle s;
    // For example, 23 gives pen 3 and line type 2; -13 gives pen -3, held to 0, and line type -1,
    // which matches no case below and stays solid.
    s.pen = word3 % 10;
    s.lineType = word3 / 10;
    int pen = (s.pen >= 0 && s.pen <= 7) ? s.pen : 0;
    s.pen = pen;
    s.printedWidth = PenWidthTable[pen];
    switch (s.lineType) {
    case 1: s.screenStyle = qv::PS_DOT; break;
    case 2: s.screenStyle = qv::PS_DASH; break;
    case 3: s.screenStyle = qv::PS_DASHDOT; break;
    case 4: s.screenStyle = qv::PS_DASHDOTDOT; break;
    case 5:
    case 6:
    case 7:
        s.screenWidth = 1 << (s.lineType - 4);  // 2, 4, 8 pixels
        // The thick types replace the width taken from the pen: type 7 is 1 << 3 = 8 pixels on
        // screen and entry 2 of the table on paper. Their dashType stays 0, so they print solid.
        s.printedWidth = ThickLineWidthTable[s.lineType - 5];
        break;
    default: break;
    }
    if (s.lineType >= 1 && s.lineType <= 4)
        s.dashType = s.lineType;
    // A solid line also covers the gaps of a dashed one, wherever its dashes began. The widths are
    // kept, so a thick line is erased over its full breadth.
    if (mode == kDrawErase) {
        s.screenStyle = qv::PS_SOLID;
        s.dashType = 0;
    }
    return s;
}

int PrintedWidthPixels(const CQuorvelView& view, float millimetres)
{
    // A width that is no width (no number, or wider than any page) is held
    // within what a pen can be.
    const double pixels = static_cast<double>(millimetres) * view.penScale + 0.5;
    // The added half rounds to the nearest pixel: 0.25 mm at a penScale of 10 gives 2.5 + 0.5, so
    // 3 pixels.
    return qv::ClampCast(std::clamp(pixels, 0.0, static_cast<double>(kMaxMappedPixel)));
}

int PrintedDashRuns(const CQuorvelView& view, int lineType, int* runs)
{
    int t = qv::ClampCast(std::clamp(static_cast<double>(view.penScale), 0.0, static_cast<double>(kMaxMappedPixel)));
    // A penScale below 1 would give runs of 0 pixels, a pattern without length.
    if (t < 1)
        t = 1;
    switch (lineType) {
    case 1:  // dotted
        runs[0] = t;
        runs[1] = t;
        return 2;
    case 2: return MakeDashPattern(runs, 1, t);  // dashed
    case 3: return MakeDashPattern(runs, 3, t);  // dash-dot
    case 4: return MakeDashPattern(runs, 4, t);  // dash-dot-dot
    default: return 0;
    }
}


void OutlineCorners(const Entity& e, std::vector<double>* xs, std::vector<double>* ys)
{
    // Four corners and the closing point are 10 values, so n is 4. Without values n is -1: the
    // loop does not run, and the reserves are guarded because a negative count would turn into a
    // huge size.
    const int n = static_cast<int>(e.values.size() / 2) - 1;
    xs->clear();
    ys->clear();
    xs->reserve(n > 0 ? n : 0);
    ys->reserve(n > 0 ? n : 0);
    for (int i = 0; i < n; ++i) {
        double x = e.values[2 * i], y = e.values[2 * i + 1];
        // The comparison is exact and made with the last corner kept, so a run of equal points
        // shrinks to one.
        if (!xs->empty() && x == xs->back() && y == ys->back())
            continue;
        xs->push_back(x);
        ys->push_back(y);
    }
    while (xs->size() > 1 && xs->back() == xs->front() && ys->back() == ys->front()) {
        xs->pop_back();
        ys->pop_back();
    }
}

qv::Rect PaintArea(const CQuorvelView& view, const qv::Dc& dc, int margin)
{
    if (view.exportMode == 0)
        return PaintBounds(dc, margin);
    // Model y runs upwards, so (0, kExtentY) maps to the top left corner and (kExtentX, 0) to the
    // bottom right. The union with the clip box keeps the area from being smaller than what the
    // context shows.
    const qv::Point a = MapPoint(view, 0.0f, kExtentY, 0), b = MapPoint(view, kExtentX, 0.0f, 0);
    const qv::Rect box = dc.GetClipBox();
    return qv::Rect{std::min(a.x, box.left) - margin, std::min(a.y, box.top) - margin,
                    std::max(b.x, box.right) + margin, std::max(b.y, box.bottom) + margin};
}

void OffsetOutline(const std::vector<double>& xs, const std::vector<double>& ys, double d,
                   std::vector<double>* ox, std::vector<double>* oy)
{
    // The results must not be the input vectors, since they are zeroed before the corners are
    // read.
    int n = static_cast<int>(xs.size());
    ox->assign(n, 0.0);
    oy->assign(n, 0.0);
    // The edges' lines, kept from one outline to the next.
    static thread_local std::vector<double> a, b, c;
    a.assign(n, 0.0);
    b.assign(n, 0.0);
    c.assign(n, 0.0);
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        CalcLineCoefficients(xs[i], ys[i], xs[j], ys[j], &a[i], &b[i], &c[i]);
        // Scaling d by the length of the normal (a, b) makes the shift a true distance: with a =
        // 3, b = 4 and d = 10, c grows by 50 and the line moves by (-6, -8).
        c[i] += std::sqrt(a[i] * a[i] + b[i] * b[i]) * d;
    }
    for (int i = 0; i < n; ++i) {
        int prev = (i + n - 1) % n;
        double x, y;
        if (IntersectLines(a[prev], b[prev], c[prev], a[i], b[i], c[i], &x, &y) == 0) {
            (*ox)[i] = x;
            (*oy)[i] = y;
        } else {
            // No intersection was found, so the corner moves by -d along the unit normal of the
            // edge leaving it, the same shift as given to that edge's line. A zero normal leaves
            // the corner in place.
            double nn = a[i] * a[i] + b[i] * b[i];
            double s = nn > 0.0 ? -d / std::sqrt(nn) : 0.0;
            (*ox)[i] = xs[i] + a[i] * s;
            (*oy)[i] = ys[i] + b[i] * s;
        }
    }
}


void StrokeWithGeometricPen(qv::Dc& dc, std::uint8_t* /*style*/, COLORREF colour, int width)
{
    // Flat caps keep the dashes at their own length; other caps would reach into the gaps by half
    // the pen width at each end.
    ScopedPen pen(dc, qv::Pen::Geometric(qv::PS_SOLID, width, colour, qv::PS_ENDCAP_FLAT, qv::PS_JOIN_MITER));
    dc.StrokePath();
}

void StrokePrintedPolyline(const CQuorvelView& view, qv::Dc& dc, std::uint8_t* style,
                           std::span<const qv::Point> points, const LineStyle& line, COLORREF colour)
{
    if (points.empty())
        return;
    int runs[kMaxDashRuns];
    int count = PrintedDashRuns(view, line.dashType, runs);
    const int width = PrintedWidthPixels(view, line.printedWidth);
    DashState dash;
    dash.dc = &dc;
    // The margin grows with the pen, so that the ends of lines cut at the clip edge stay out of
    // sight even for a wide stroke.
    dash.clipMargin = std::max(kPaintClipMargin, width + 2);
    SetDashPattern(&dash, count, runs);
    dc.BeginPath();
    DashMoveTo(&dash, points[0].x, points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i)
        DrawDashedLine(&dash, points[i].x, points[i].y);
    dc.EndPath();
    StrokeWithGeometricPen(dc, style, colour, width);
    // Releases what SetDashPattern set up; the early return for no points comes before it, so the
    // two stay paired.
    FreeDashPattern(&dash);
}

