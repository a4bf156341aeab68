#include "view/text_painter.h"

#include <cmath>
#include <vector>

#include "model/entity.h"
#include "platform/checked_cast.h"
#include "view/dimension_painter.h"
#include "view/paint_style.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr COLORREF kLabelShadow = 0xFFFFFF;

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

    int oldBkMode = 0;
    if (!view.exportMode)
        oldBkMode = dc.SetBkMode(qv::TRANSPARENT);
    {
        ScopedFont font(dc, TextEntityFont(view, e, leader));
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
    // Sizes map like every length, held within 2^24 pixels.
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
    std::vector<qv::Point> pts{MapPoint(view, ax, ay, toDevice), MapPoint(view, bx, by, toDevice)};
    if (leaderStyle != 0)
        pts.push_back(MapPoint(view, TaggedValue(e, kTagLeader3X), TaggedValue(e, kTagLeader3Y), toDevice));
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
