// The tools' inverted feedback.
#include "tools/tool_feedback.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <span>
#include <vector>

#include "model/affine_matrix.h"
#include "model/geometry.h"
#include "model/snap_list.h"
#include "model/text_utils.h"
#include "model/tool_settings.h"
#include "platform/bitmap.h"
#include "platform/dc.h"
#include "platform/ui_font.h"
#include "tools/draw_tool.h"
#include "view/quorvel_view.h"

namespace {

// Draws the tools' temporary figures straight onto the window: snap markers, rubber lines and
// boxes, symbol outlines and length labels. All of them invert the pixels, so drawing the same
// figure again in the same place removes it. This works only while the screen still holds the
// figure, so the markers and outlines remember the view's paint count and the rubber keeps a shown
// flag. Model points are kept beside the pixels, from which figures can be placed again after the
// view has been repainted or its mapping has changed.
constexpr double kPi = 3.141592653589793;

// The view's repaint count when the snap marker, and the equipment outline,
// were last drawn.
std::uint64_t g_markerPaint = 0;
std::uint64_t g_outlinePaint = 0;

// The text colour of the label box: white, which inverts the screen.
constexpr COLORREF kLabelTextColour = 0x0100000F;  // PALETTEINDEX(15)

// Works on its own copy, so the caller's point stays in view pixels and can be converted again at
// the next stroke.
qv::Point ToDevice(const CQuorvelView* view, qv::Point p)
{
    view->ToDevicePoint(&p);
    return p;
}

// A closed square outline of half-size `h` around the device point.
void SquareOutline(qv::Dc& dc, qv::Point p, int h)
{
    // Polyline does not close a figure by itself, so the first corner is given again as the fifth
    // point.
    const qv::Point pts[5] = {{p.x - h, p.y - h}, {p.x + h, p.y - h}, {p.x + h, p.y + h}, {p.x - h, p.y + h},
                              {p.x - h, p.y - h}};
    dc.Polyline(pts, 5);
}

// The full circle of the box (cx - r, cy - r) .. (cx + r, cy + r), drawn as an
// arc that starts and ends on the same point.
void FullCircle(qv::Dc& dc, int cx, int cy, int r)
{
    // An arc whose start and end are the same point is drawn as the whole ellipse.
    dc.Arc(cx - r, cy - r, cx + r, cy + r, cx + r, cy, cx + r, cy);
}

// The four sides of the rectangle between two device corners, normalised.
void RectangleStrokes(qv::Dc& dc, qv::Point a, qv::Point b)
{
    int l = a.x, r = b.x, t = a.y, bt = b.y;
    // The corners may come in any order, as a rubber box can be pulled in any direction.
    NormalizeRect(&l, &r, &t, &bt);
    // Each side starts where the one before it ended. LineTo leaves out its last pixel, so each
    // corner is inverted once; a pixel inverted twice would show as a gap.
    dc.MoveTo(l, t);
    dc.LineTo(r, t);
    dc.MoveTo(r, t);
    dc.LineTo(r, bt);
    dc.MoveTo(r, bt);
    dc.LineTo(l, bt);
    dc.MoveTo(l, bt);
    dc.LineTo(l, t);
}

// Walks the outline's entries, each placed by `place` (model mm in, model
// mm out): line-to, move-to, circles (the radius in the next entry's x) and
// arcs (the radius, the start and the end in the next three entries).
template <typename Place>
void StrokeOutline(CQuorvelView* view, const CDrawTool& tool, Place place)
{
    const SymbolOutline& o = tool.outline;
    // Takes the shortest of the count and the three arrays, so an outline with uneven arrays is
    // read only as far as all of them reach.
    const int n = std::min({o.count, static_cast<int>(o.opCodes.size()), static_cast<int>(o.xs.size()),
                            static_cast<int>(o.ys.size())});
    if (n <= 0)
        return;
    InvertedFigure fig(view, qv::Pen::Create(o.dotted ? qv::PS_DOT : qv::PS_SOLID, 1, tool.rubberColor));
    qv::Dc& dc = fig.dc();
    for (int i = 0; i < n; ++i) {
        double x = o.xs[i], y = o.ys[i];
        place(&x, &y);
        qv::Point p;
        view->WorldToScreen(static_cast<float>(x), static_cast<float>(y), &p.x, &p.y);
        view->ToDevicePoint(&p);
        switch (o.opCodes[i]) {
        case kSymbolLineTo:
            dc.LineTo(p.x, p.y);
            break;
        case kSymbolMoveTo:
            dc.MoveTo(p.x, p.y);
            break;
        case kSymbolCircle:
            // The radius sits in the next entry, which is then skipped as an operation. Without
            // that entry the circle is left out.
            if (i + 1 < n) {
                // A radius is a length, so it is scaled but not passed to place, which would shift
                // or turn it. At zoom 1 and scale 50, a radius of 125 gives 2.5, plus 0.5 is 3
                // pixels.
                const int r = static_cast<int>(std::trunc(o.xs[i + 1] * view->zoom / view->scale + 0.5f));
                FullCircle(dc, p.x, p.y, r);
                ++i;
            }
            break;
        case kSymbolArc:
            // Centre, radius, start and end; in the model's orientation the
            // arc turns clockwise from its start to its end, so the
            // platform's counter-clockwise arc runs from the end.
            if (i + 3 < n) {
                const int r = static_cast<int>(std::trunc(o.xs[i + 1] * view->zoom / view->scale + 0.5f));
                qv::Point ends[2];
                for (int k = 0; k < 2; ++k) {
                    double ex = o.xs[i + 2 + k], ey = o.ys[i + 2 + k];
                    place(&ex, &ey);
                    view->WorldToScreen(static_cast<float>(ex), static_cast<float>(ey), &ends[k].x, &ends[k].y);
                    view->ToDevicePoint(&ends[k]);
                }
                dc.Arc(p.x - r, p.y - r, p.x + r, p.y + r, ends[1].x, ends[1].y, ends[0].x, ends[0].y);
                i += 3;
            }
            break;
        default:
            break;
        }
    }
}

}  // namespace

// ---- free helpers

InvertedFigure::InvertedFigure(CQuorvelView* view, const qv::Pen& pen) : dc_(view->GetClientDc())
{
    // This mode sets each pixel to NOT (pen XOR screen), so the same stroke a second time gives
    // back the old pixel, whatever the pen's colour.
    dc_->SetROP2(qv::R2_NOTXORPEN);
    oldPen_ = dc_->SelectPen(pen);
}

InvertedFigure::~InvertedFigure()
{
    // The old pen goes back in before the device context is released, as the caller's pen need not
    // outlive this object.
    dc_->SelectPen(oldPen_);
    RestoreSavedRop2(*dc_);
}

void RestoreSavedRop2(qv::Dc& dc)
{
    // Saved by the tools at button press. A value outside the valid modes, such as 0, falls back
    // to plain pen copying.
    const int rop = ToolStepState::savedRop2;
    dc.SetROP2(rop >= qv::R2_BLACK && rop <= qv::R2_WHITE ? rop : qv::R2_COPYPEN);
}

void DrawXorTextLabel(CQuorvelView* view, const std::string& text, int x, int y)
{
    // The box starts black, and black leaves the screen unchanged when the box is combined by XOR;
    // only the text's pixels invert it.
    qv::Bitmap box(kLabelBoxWidth, kLabelBoxHeight, 0x000000);
    {
        std::unique_ptr<qv::Dc> mem = qv::CreateBitmapDc(box);
        qv::Font oldFont = mem->SelectFont(qv::IconTitleFont());
        mem->SetTextAlign(qv::TA_CENTER | qv::TA_BOTTOM);
        mem->SetBkMode(qv::TRANSPARENT);
        mem->SetTextColor(kLabelTextColour);
        mem->TextOut(25, 15, text);
        // The font is put back and this context closed before the bitmap is read through a second
        // one.
        mem->SelectFont(oldFont);
    }
    std::unique_ptr<qv::Dc> source = qv::CreateBitmapDc(box);
    std::unique_ptr<qv::Dc> dc = view->GetClientDc();
    // Calling again with the same text and position erases the label, so a caller has to keep both
    // for as long as it is shown.
    dc->BitBlt(x, y, kLabelBoxWidth, kLabelBoxHeight, *source, 0, 0, qv::SRCINVERT);
}

int HasDecimalPoint(const std::string& text)
{
    // Looks from the second character on: "12.5" gives 1, "125" and ".5" give 0. The result is a
    // number because the label code subtracts it from the text's length.
    return text.size() > 1 && text.find('.', 1) != std::string::npos ? 1 : 0;
}

bool UsesGridMarker(int toolKind)
{
    switch (toolKind) {
    case 1:   // room
    case 3:   // fitting
    case 4:   // stairs
    case 5:   // equipment
    case 6:   // parts placement
    case 22:  // wall
        return true;
    default:
        return false;
    }
}

void DrawGridMarker(CQuorvelView* view, qv::Point point, COLORREF colour)
{
    InvertedFigure fig(view, qv::Pen::Create(qv::PS_SOLID, 1, colour));
    SquareOutline(fig.dc(), ToDevice(view, point), 2);
}

void DrawSnapMarker(CQuorvelView* view, qv::Point point, int snapKind, COLORREF colour)
{
    InvertedFigure fig(view, qv::Pen::Create(qv::PS_SOLID, 1, colour));
    const qv::Point p = ToDevice(view, point);
    if (snapKind == kSnapIntersection)
        FullCircle(fig.dc(), p.x, p.y, 5);
    else
        SquareOutline(fig.dc(), p, 4);
}

void DrawToolSnapMarker(CDrawTool* tool, CQuorvelView* view)
{
    // Notes the paint count before drawing, so a later erase can tell whether this marker is still
    // on the screen. Drawing and erasing both come through here and must use the same point, kind
    // and colour.
    g_markerPaint = CQuorvelView::screenPaints;
    if (UsesGridMarker(tool->kind))
        DrawGridMarker(view, tool->snapMarkPoint, tool->selectColor);
    else
        DrawSnapMarker(view, tool->snapMarkPoint, ToolStepState::snapMarkKind, tool->selectColor);
}

void DrawInvertedLine(CQuorvelView* view, qv::Point a, qv::Point b, COLORREF colour, int penStyle)
{
    InvertedFigure fig(view, qv::Pen::Create(penStyle, 1, colour));
    const qv::Point da = ToDevice(view, a), db = ToDevice(view, b);
    fig.dc().MoveTo(da.x, da.y);
    fig.dc().LineTo(db.x, db.y);
}

void DrawInvertedRectangle(CQuorvelView* view, qv::Point a, qv::Point b, COLORREF colour, int penStyle)
{
    InvertedFigure fig(view, qv::Pen::Create(penStyle, 1, colour));
    RectangleStrokes(fig.dc(), ToDevice(view, a), ToDevice(view, b));
}

void TrackToolSnapMarker(CDrawTool* tool, CQuorvelView* view, qv::Point point)
{
    float x = 0, y = 0;
    const int kind = view->FindSnapPointNear(point.x, point.y, &x, &y);
    const int shown = ToolStepState::snapMarkKind;
    // The search gives -1 for no snap point, while the stored kind uses 0 for no marker, so both
    // forms of "nothing" are matched here.
    if (kind == shown || (kind == -1 && shown == 0))
        return;
    // One move either erases the marker shown or draws a new one, so that
    // going straight from one snap point to another of the same kind keeps
    // the first.
    if (shown != 0) {
        // Going from kind 3 to kind 5, this move erases the 3 and sets the stored kind to 0; the
        // next move finds 0 and draws the 5.
        EraseToolSnapMarker(tool, view);
        tool->snapMarkPoint = qv::Point{0, 0};
        return;
    }
    view->WorldToScreen(x, y, &tool->snapMarkPoint.x, &tool->snapMarkPoint.y);
    ToolStepState::snapMarkKind = static_cast<std::int16_t>(kind);
    // The model point is kept so that RedrawWipedSnapMarker can place the marker again after the
    // view's mapping has changed.
    tool->snapModelPoint = ToolModelPoint{x, y};
    DrawToolSnapMarker(tool, view);
}

void EraseToolSnapMarker(CDrawTool* tool, CQuorvelView* view)
{
    if (ToolStepState::snapMarkKind == 0)
        return;
    // A repaint since the marker was drawn has taken it away already.
    if (g_markerPaint == CQuorvelView::screenPaints)
        DrawToolSnapMarker(tool, view);
    ToolStepState::snapMarkKind = 0;
}

void RedrawWipedOutline(CDrawTool* tool, CQuorvelView* view)
{
    // An equal paint count means the outline is still on the screen, and drawing it now would
    // erase it.
    if (ToolStepState::symbolImageShown == 0 || g_outlinePaint == CQuorvelView::screenPaints || !view->HasWindow())
        return;
    // Before the first click the outline goes with the marker: a repaint
    // that took the marker away (a redraw) takes the outline too, and the
    // next move shows both again.
    if (ToolStep == 0 && ToolStepState::snapMarkKind == 0) {
        ToolStepState::symbolImageShown = 0;
        return;
    }
    // Where the tool draws it and erases it: at the marker before the first
    // click, turned about point 0 after it.
    if (ToolStep != 0)
        tool->DrawOutlineRotated(view, tool->rotation);
    else
        tool->DrawOutlineAt(view, tool->snapMarkPoint);
}

void RedrawWipedSnapMarker(CDrawTool* tool, CQuorvelView* view)
{
    if (ToolStepState::snapMarkKind == 0 || g_markerPaint == CQuorvelView::screenPaints || !view->HasWindow())
        return;
    // The pixel is taken from the model point again, because the paint may have followed a scroll
    // or zoom that moved the point on the screen.
    view->WorldToScreen(tool->snapModelPoint.x, tool->snapModelPoint.y, &tool->snapMarkPoint.x,
                        &tool->snapMarkPoint.y);
    DrawToolSnapMarker(tool, view);
}

void DisarmSnapMarker(CQuorvelView* view)
{
    CDrawTool* tool = CDrawTool::FindTool();
    // Tools with the grid marker keep theirs; only the markers of snap points are taken away here.
    if (tool == nullptr || view == nullptr || UsesGridMarker(tool->kind))
        return;
    EraseToolSnapMarker(tool, view);
    tool->snapMarkPoint = qv::Point{0, 0};
}

int ToGdiPenStyle(int lineType)
{
    switch (lineType) {
    case 1: return qv::PS_DOT;
    case 2: return qv::PS_DASH;
    case 3: return qv::PS_DASHDOT;
    case 4: return qv::PS_DASHDOTDOT;
    default: return qv::PS_SOLID;
    }
}

// Line types 5, 6 and 7 differ by width alone: ToGdiPenStyle makes them solid, and the other types
// are one pixel wide.
int DragPenWidth(int lineType) { return lineType == 5 ? 2 : lineType == 6 ? 4 : lineType == 7 ? 8 : 1; }

// ---- figures of CDrawTool

void CDrawTool::SaveRop2OnLButtonDown(CQuorvelView* view, unsigned, qv::Point)
{
    // Must run before the first inverted figure of the step, since each figure puts this saved
    // mode back when it ends.
    std::unique_ptr<qv::Dc> dc = view->GetClientDc();
    ToolStepState::savedRop2 = dc->GetROP2();
}

void CDrawTool::StartRubber(qv::Point at, ToolModelPoint model)
{
    // Both ends start at one place, so the first stroke has no extent until the end is moved.
    rubberStart = rubberEnd = at;
    rubberStartModel = rubberEndModel = model;
}

void CDrawTool::StartRubber(const CQuorvelView* view, qv::Point at)
{
    ToolModelPoint model;
    view->ScreenToWorld(&model.x, &model.y, at.x, at.y);
    StartRubber(at, model);
}

void CDrawTool::SetRubberEnd(const CQuorvelView* view, qv::Point at)
{
    rubberEnd = at;
    view->ScreenToWorld(&rubberEndModel.x, &rubberEndModel.y, at.x, at.y);
}

// RedrawRubber computes the pixels from the model points, so these have to agree with the pixels
// before each stroke, or a redraw would put the rubber elsewhere.
void CDrawTool::KeepRubberModels(const CQuorvelView* view)
{
    // A model point gives back its own pixel at the mapping it was taken
    // at: one that does not was left behind by a pixel set directly.
    qv::Point p;
    view->WorldToScreen(rubberStartModel.x, rubberStartModel.y, &p.x, &p.y);
    if (p != rubberStart)
        view->ScreenToWorld(&rubberStartModel.x, &rubberStartModel.y, rubberStart.x, rubberStart.y);
    view->WorldToScreen(rubberEndModel.x, rubberEndModel.y, &p.x, &p.y);
    if (p != rubberEnd)
        view->ScreenToWorld(&rubberEndModel.x, &rubberEndModel.y, rubberEnd.x, rubberEnd.y);
}

void CDrawTool::StrokeRubber(CQuorvelView* view)
{
    // Figure 0 is a line, 1 a rectangle in the rubber colour and 2 one in the selection colour.
    // The figure is stored so that a redraw repeats the same one.
    if (rubberFigure_ == 0)
        DrawInvertedLine(view, rubberStart, rubberEnd, rubberColor, qv::PS_SOLID);
    else
        DrawInvertedRectangle(view, rubberStart, rubberEnd, rubberFigure_ == 1 ? rubberColor : selectColor,
                              qv::PS_DOT);
}

void CDrawTool::DrawRubberRect(CQuorvelView* view, qv::Point point, int altColour)
{
    KeepRubberModels(view);
    // Set before the erasing stroke, so altColour must stay the same while a rectangle is shown; a
    // different pen would not bring the old pixels back.
    rubberFigure_ = altColour ? 1 : 2;
    // When shown, the first stroke erases at the old end, then the end moves and the second stroke
    // draws. When not shown, one stroke is made at the stored end and the point is not used.
    if (ToolStepState::rubberShown == 1) {
        StrokeRubber(view);
        SetRubberEnd(view, point);
    }
    StrokeRubber(view);
    ToolStepState::rubberShown = 1;
}

void CDrawTool::DrawRubberLine(CQuorvelView* view, qv::Point point)
{
    // Follows the same erase, move and draw order as the rectangle, but with a solid line.
    KeepRubberModels(view);
    rubberFigure_ = 0;
    if (ToolStepState::rubberShown == 1) {
        StrokeRubber(view);
        SetRubberEnd(view, point);
    }
    StrokeRubber(view);
    ToolStepState::rubberShown = 1;
}

void CDrawTool::RedrawRubber(CQuorvelView* view)
{
    if (view == nullptr || !view->HasWindow())
        return;
    // The pixels are brought up to date even if nothing is shown, so that the next stroke starts
    // from the present mapping.
    view->WorldToScreen(rubberStartModel.x, rubberStartModel.y, &rubberStart.x, &rubberStart.y);
    view->WorldToScreen(rubberEndModel.x, rubberEndModel.y, &rubberEnd.x, &rubberEnd.y);
    // One stroke is enough because the paint has already removed the old figure; it would erase
    // the rubber if the screen still held it.
    if (ToolStepState::rubberShown == 1)
        StrokeRubber(view);
}

void CDrawTool::DrawCross(qv::Dc* cdc, int x, int y)
{
    // LineTo leaves out its end, so x - 4 to x + 5 covers nine pixels with x in the middle.
    cdc->MoveTo(x - 4, y);
    cdc->LineTo(x + 5, y);
    cdc->MoveTo(x, y - 4);
    cdc->LineTo(x, y + 5);
}

void CDrawTool::DrawCircleByCenter(qv::Dc* cdc, float cx, float cy, float px, float py)
{
    // The distance from centre to the second point is cut to whole pixels: (0, 0) and (3, 4) give
    // radius 5.
    const double d = std::hypot(static_cast<double>(px) - cx, static_cast<double>(py) - cy);
    const int r = static_cast<int>(std::trunc(d));
    FullCircle(*cdc, static_cast<int>(std::trunc(cx)), static_cast<int>(std::trunc(cy)), r);
}

void CDrawTool::DrawCircleByDiameter(qv::Dc* cdc, float x1, float y1, float x2, float y2)
{
    const double d = std::hypot(static_cast<double>(x2) - x1, static_cast<double>(y2) - y1);
    // Radius and centre are cut separately: for ends 0 and 7 on x, both the radius and the centre
    // become 3.
    const int r = static_cast<int>(std::trunc(d * 0.5));
    const int cx = static_cast<int>(std::trunc((static_cast<double>(x1) + x2) * 0.5));
    const int cy = static_cast<int>(std::trunc((static_cast<double>(y1) + y2) * 0.5));
    FullCircle(*cdc, cx, cy, r);
}

void CDrawTool::DrawOutlineRotated(CQuorvelView* view, float degrees)
{
    g_outlinePaint = CQuorvelView::screenPaints;
    AffineMatrix m;
    // The outline's own origin lands on point 0 and the rotation turns about it, so the clicked
    // point stays put while the angle changes.
    MatrixTranslate(&m, pointX[0], pointY[0]);
    MatrixRotate(&m, degrees);
    StrokeOutline(view, *this, [&m](double* x, double* y) {
        MatrixPoint p{*x, *y, 1.0};
        MatrixTransformPoints(m, std::span<MatrixPoint>(&p, 1));
        *x = p.x;
        *y = p.y;
    });
}

void CDrawTool::DrawOutlineAt(CQuorvelView* view, qv::Point point)
{
    g_outlinePaint = CQuorvelView::screenPaints;
    float mx, my;
    // The pixel is converted once and added to each entry as a shift in model units; the outline
    // is not turned here.
    view->ScreenToWorld(&mx, &my, point.x, point.y);
    StrokeOutline(view, *this, [mx, my](double* x, double* y) {
        *x += mx;
        *y += my;
    });
}

void CDrawTool::DrawSegmentLengthLabel(CDrawTool* tool, CQuorvelView* view, float x, float y)
{
    // ToolStep - 1 is the index of the last fixed point, so step 0 has no segment to measure and a
    // step beyond the arrays must not be read.
    if (ToolStep < 1 || ToolStep > kToolPointCount)
        return;
    tool->labelPoint = ToolModelPoint{x, y};
    const double px = tool->pointX[ToolStep - 1];
    const double py = tool->pointY[ToolStep - 1];
    // The result of atan2 runs from -180 to 180 degrees and is brought to 0 up to 360 for the
    // tests below.
    double angle = std::atan2(y - py, x - px) * 180.0 / kPi;
    if (angle < 0.0)
        angle += 360.0;
    if (angle >= 360.0)
        angle -= 360.0;
    const double length = std::hypot(x - px, y - py);
    // A segment this short would read as about zero, so no label is drawn; the label point has
    // been stored by then all the same.
    if (length < 0.05)
        return;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%0.1f", length);
    std::string text = buffer;
    TrimTrailingZeros(&text);

    qv::Point p;
    view->WorldToScreen(static_cast<float>((px + x) * 0.5), static_cast<float>((py + y) * 0.5), &p.x, &p.y);
    // On a nearly level segment the label is moved left by 8 pixels a digit, the point not
    // counted: "12.5" has 3 digits and moves 24 pixels.
    if ((angle >= 0.0 && angle < 10.0) || (angle > 170.0 && angle < 190.0)) {
        const int digits = static_cast<int>(text.size()) - HasDecimalPoint(text);
        p.x -= 8 * digits;
    }
    // Lifts the label above the middle of the segment, in view pixels, before the change to device
    // pixels.
    p.y -= 15;
    view->ToDevicePoint(&p);
    DrawXorTextLabel(view, text, p.x, p.y);
}

void CDrawTool::DrawPointsPolyline(CQuorvelView* view, CDrawTool* tool)
{
    // ToolStep is taken as the number of points set and is limited to the array's size; n points
    // give n - 1 segments, so fewer than two draw nothing.
    const int n = std::min(ToolStep, kToolPointCount);
    if (n < 2)
        return;
    InvertedFigure fig(view, qv::Pen::Create(qv::PS_SOLID, 1, tool->rubberColor));
    qv::Dc& dc = fig.dc();
    for (int i = 0; i + 1 < n; ++i) {
        qv::Point a, b;
        view->WorldToScreen(tool->pointX[i], tool->pointY[i], &a.x, &a.y);
        view->WorldToScreen(tool->pointX[i + 1], tool->pointY[i + 1], &b.x, &b.y);
        view->ToDevicePoint(&a);
        view->ToDevicePoint(&b);
        dc.MoveTo(a.x, a.y);
        dc.LineTo(b.x, b.y);
    }
}
