#include "view/text_painter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model/entity.h"
#include "platform/checked_cast.h"
#include "view/dimension_painter.h"
#include "view/paint_style.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr COLORREF kLabelShadow = 0xFFFFFF;

// Queues the device box of a text whose top-left corner is `anchor` (view
// logical pixels), turned by `escapement` tenths of a degree, with a margin
// for the smoothed edges and the shadow of room labels.
void QueueTextBox(const CQuorvelView& view, qv::Dc& dc, const std::string& text, qv::Point anchor, int escapement)
{
    const qv::Size extent = dc.GetTextExtent(text);
    const double a = escapement / 10.0 * kPi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    const double xs[4] = {0, static_cast<double>(extent.cx), static_cast<double>(extent.cx), 0};
    const double ys[4] = {0, 0, static_cast<double>(extent.cy), static_cast<double>(extent.cy)};
    double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
    for (int i = 0; i < 4; ++i) {
        // Counter-clockwise on the screen, whose y runs down.
        const double x = anchor.x + xs[i] * c + ys[i] * s;
        const double y = anchor.y - xs[i] * s + ys[i] * c;
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    constexpr int kMargin = 3;
    qv::Point lt{static_cast<int>(std::floor(x0)) - kMargin, static_cast<int>(std::floor(y0)) - kMargin};
    qv::Point rb{static_cast<int>(std::ceil(x1)) + kMargin, static_cast<int>(std::ceil(y1)) + kMargin};
    view.ToDevicePoint(&lt);
    view.ToDevicePoint(&rb);
    view.boxesToRepaint.push_back(qv::Rect{lt.x, lt.y, rb.x, rb.y});
}

// Draws the text of a type 40 or 41 entity; the resolved mode is returned.
int PaintText(const CQuorvelView& view, qv::Dc& dc, const Entity& e, int mode, int toDevice, bool leader)
{
    float x = TaggedValue(e, kTagX), y = TaggedValue(e, kTagY);
    float height = TaggedValue(e, kTagHeight), angle = TaggedValue(e, kTagAngle);

    // The top-left corner of the text, turned with it about the base point.
    double ax = x, ay = y + height;
    if (std::fabs(angle) > 0.1) {
        double a = angle * kPi / 180.0;
        ax = x - height * std::sin(a);
        ay = y + height * std::cos(a);
    }
    qv::Point anchor = MapPoint(view, static_cast<float>(ax), static_cast<float>(ay), 0);

    // Screen texts are smoothed in mode 0 only; picked, selected and erased
    // texts are drawn unsmoothed. Drawn straight onto the client area, the
    // text's box is painted again through the pipeline afterwards.
    const bool onScreen = !dc.IsPrinting() && view.exportMode == 0;
    qv::Font textFont = TextEntityFont(view, e, leader);
    if (onScreen && mode == 0)
        textFont.quality = qv::ANTIALIASED_QUALITY;

    int oldBkMode = 0;
    if (!view.exportMode)
        oldBkMode = dc.SetBkMode(qv::TRANSPARENT);
    {
        ScopedFont font(dc, textFont);
        if (onScreen && view.paintDepth == 0 && view.HasWindow())
            QueueTextBox(view, dc, e.text, anchor, textFont.escapement);
        mode = ResolveDrawMode(view, e, mode);
        COLORREF colour = DrawModeColour(view, mode, e.colour);
        if (toDevice)
            view.ToDevicePoint(&anchor);
        COLORREF oldColour = dc.GetTextColor();
        if (e.ownerClass == kOwnerRoom) {
            dc.SetTextColor(kLabelShadow);
            dc.TextOut(anchor.x + 1, anchor.y + 1, e.text);
        }
        dc.SetTextColor(colour);
        dc.TextOut(anchor.x, anchor.y, e.text);
        dc.SetTextColor(oldColour);
    }
    if (!view.exportMode)
        dc.SetBkMode(oldBkMode);
    return mode;
}

}  // namespace

qv::Font TextEntityFont(const CQuorvelView& view, const Entity& e, bool leader)
{
    float height = TaggedValue(e, kTagHeight), width = TaggedValue(e, kTagWidth);
    float angle = TaggedValue(e, kTagAngle);
    // Sizes map like every length.
    int h = MapLength(view, height);
    int w = MapLength(view, width);
    qv::Font f;
    if (leader || e.subtype == 0) {
        f.height = h;
        f.width = w / 2;
    } else {
        f.height = 2 * w;
        f.width = w;
    }
    f.escapement = qv::ClampCast(angle * 10.0f);
    f.orientation = 0;
    f.weight = 0;
    f.charSet = qv::SHIFTJIS_CHARSET;
    f.pitchAndFamily = qv::FIXED_PITCH;
    f.faceName = e.font;
    return f;
}

void DrawTextEntity(const CQuorvelView& view, qv::Dc& dc, const Entity& e, int mode, int toDevice)
{
    PaintText(view, dc, e, mode, toDevice, false);
}

void DrawLeaderTextEntity(const CQuorvelView& view, qv::Dc& dc, std::uint8_t* style, const Entity& e, int mode,
                          int toDevice)
{
    mode = PaintText(view, dc, e, mode, toDevice, true);
    COLORREF colour = DrawModeColour(view, mode, e.colour);
    int terminator = e.subtype % 10;
    int leaderStyle = e.subtype / 10;
    float ax = TaggedValue(e, kTagLeader1X), ay = TaggedValue(e, kTagLeader1Y);
    float bx = TaggedValue(e, kTagLeader2X), by = TaggedValue(e, kTagLeader2Y);
    qv::Point leaderPoints[3] = {MapPoint(view, ax, ay, toDevice), MapPoint(view, bx, by, toDevice)};
    if (leaderStyle != 0)
        leaderPoints[2] = MapPoint(view, TaggedValue(e, kTagLeader3X), TaggedValue(e, kTagLeader3Y), toDevice);
    const std::span<const qv::Point> pts(leaderPoints, leaderStyle != 0 ? 3 : 2);
    LineStyle line = DecodePenAttr(e.word3, mode);
    if (dc.IsPrinting()) {
        StrokePrintedPolyline(view, dc, style, pts, line, colour);
    } else {
        ScopedPen pen(dc, qv::Pen::Create(line.screenStyle, 0, colour));
        ScopedTransparent transparent(dc);
        dc.MoveTo(pts[0].x, pts[0].y);
        for (std::size_t i = 1; i < pts.size(); ++i)
            dc.LineTo(pts[i].x, pts[i].y);
    }
    if (terminator != 0)
        DrawTerminator(mode, terminator, view, dc, 1, 1, ax, ay, bx, by, toDevice, e.colour, line.pen);
}
