// Room fills and tatami lines.
#include <cmath>
#include <optional>
#include <vector>

#include "model/entity.h"
#include "model/geometry.h"
#include "model/settings_globals.h"
#include "model/tatami_layout.h"
#include "model/tool_settings.h"
#include "platform/checked_cast.h"
#include "platform/region.h"
#include "view/dash_engine.h"
#include "view/object_painter.h"
#include "view/paint_clip.h"
#include "view/paint_style.h"

namespace {

constexpr double kPi = 3.141592653589793;

}  // namespace

void CQuorvelView::DrawRoomFill(int mode, qv::Dc& dc, const Entity& room, int toDevice) const
{
    if (CadMode)
        return;
    mode = ResolveDrawMode(*this, room, mode);
    if (mode != kDrawNormal && mode != kDrawSelected && mode != kDrawErase)
        return;
    COLORREF colour = mode == kDrawErase ? backColor : room.colour;

    // The corners without the stored closing point; repeated corners would
    // give edges without a direction and are left out. The working lists
    // keep their storage from one room to the next.
    static thread_local std::vector<double> corners[4];
    std::vector<double>* xs = &corners[0];
    std::vector<double>* ys = &corners[1];
    OutlineCorners(room, xs, ys);
    if (xs->size() < 3)
        return;

    if (room.word3 == 1) {
        OffsetOutline(*xs, *ys, room.aux2 / 2.0, &corners[2], &corners[3]);
        xs = &corners[2];
        ys = &corners[3];
    }

    static thread_local std::vector<qv::Point> pts;
    pts.clear();
    for (std::size_t i = 0; i < xs->size(); ++i)
        pts.push_back(MapPoint(*this, static_cast<float>((*xs)[i]), static_cast<float>((*ys)[i]), toDevice));

    // Only what the context can show becomes a region: making one costs
    // its height in pixels, and a far vertex would make it millions high.
    pts = ClipPolygon(pts, PaintArea(*this, dc, kPaintClipMargin));
    if (!pts.empty()) {
        qv::Brush brush = RoomFillBrush(room.word2 / 100, colour);
        ScopedBrush selected(dc, brush);
        // Regions are device pixels: the polygon's logical points moved by the
        // viewport origin.
        qv::Region region = qv::Region::FromPolygon(pts.data(), static_cast<int>(pts.size()), qv::WINDING);
        qv::Point org = dc.GetViewportOrg();
        region.Offset(org.x, org.y);
        dc.FillRgn(region, brush);
    }

    // A rectangle room of the Japanese class shows its mats when every
    // corner of its closed outline is a right angle.
    const int n = static_cast<int>(room.values.size() / 2) - 1;
    if (room.type == kEntityRoomRect && room.word3 == 3 && n >= 3) {
        std::vector<double>& cx = corners[2];
        std::vector<double>& cy = corners[3];
        cx.clear();
        cy.clear();
        for (int i = 0; i < n; ++i) {
            cx.push_back(room.values[2 * i]);
            cy.push_back(room.values[2 * i + 1]);
        }
        cx.push_back(cx.front());
        cy.push_back(cy.front());
        if (IsPolygonNotOrthogonal(cx.data(), static_cast<int>(cx.size()), cy.data()) == 0)
            DrawTatamiLayout(*this, dc, room, toDevice);
    }
}

void DrawTatamiLayout(const CQuorvelView& view, qv::Dc& dc, const Entity& room, int toDevice)
{
    RoomBox box;
    if (GetRoomBoundingBox(&room, &box) != 0)
        return;
    int orientation = 0;
    const int code = CountTatamiMats(box.minX, box.minY, box.maxX, box.maxY, &orientation);
    // The display draws the mats from boundary to boundary: no inset.
    const std::vector<TatamiSegment> lines = TatamiLines(box, code, orientation, 0.0);
    if (lines.empty())
        return;
    std::vector<float> xs, ys;
    xs.reserve(2 * lines.size());
    ys.reserve(2 * lines.size());
    for (const TatamiSegment& l : lines) {
        xs.push_back(static_cast<float>(l.x1 - box.minX));
        ys.push_back(static_cast<float>(l.y1 - box.minY));
        xs.push_back(static_cast<float>(l.x2 - box.minX));
        ys.push_back(static_cast<float>(l.y2 - box.minY));
    }
    const float corner[4] = {box.minX, box.minY, box.maxX, box.maxY};
    DrawTatamiLines(view, dc, corner, xs.data(), ys.data(), static_cast<int>(lines.size()), toDevice);
}

int IsPolygonNotOrthogonal(const double* xs, int count, const double* ys)
{
    for (int i = 1; i + 1 < count; ++i) {
        double toNext = std::atan2(ys[i + 1] - ys[i], xs[i + 1] - xs[i]) * 180.0 / kPi;
        double toPrev = std::atan2(ys[i - 1] - ys[i], xs[i - 1] - xs[i]) * 180.0 / kPi;
        // A corner that is no number is no right angle.
        const std::optional<int> angle = qv::CheckedCast(std::fabs(toNext - toPrev));
        if (angle != 90 && angle != 270)
            return 1;
    }
    return 0;
}

void StrokeTatamiPath(qv::Dc& dc, COLORREF colour, int width)
{
    ScopedPen pen(dc, qv::Pen::Geometric(qv::PS_SOLID, width, colour, qv::PS_ENDCAP_FLAT, qv::PS_JOIN_MITER));
    dc.StrokePath();
}

void DrawTatamiLines(const CQuorvelView& view, qv::Dc& dc, const float* box, const float* xs,
                     const float* ys, int lineCount, int toDevice)
{
    if (lineCount <= 0)
        return;
    float minX = box[0], minY = box[1];
    auto at = [&](int i) { return MapPoint(view, minX + xs[i], minY + ys[i], toDevice); };

    if (!dc.IsPrinting()) {
        ScopedPen pen(dc, qv::Pen::Create(qv::PS_SOLID, view.drawTarget, 0x000000));
        for (int i = 0; i < lineCount; ++i) {
            qv::Point a = at(2 * i), b = at(2 * i + 1);
            dc.MoveTo(a.x, a.y);
            dc.LineTo(b.x, b.y);
        }
        return;
    }

    int penNo = ToolSettings::tatamiPen;
    if (penNo < 0 || penNo > 7)
        penNo = 0;
    int width = PrintedWidthPixels(view, PenWidthTable[penNo]);
    DashState dash;
    dash.dc = &dc;
    SetDashPattern(&dash, 0, nullptr);
    dc.BeginPath();
    for (int i = 0; i < lineCount; ++i) {
        qv::Point a = at(2 * i), b = at(2 * i + 1);
        DashMoveTo(&dash, a.x, a.y);
        DrawDashedLine(&dash, b.x, b.y);
    }
    dc.EndPath();
    StrokeTatamiPath(dc, 0x000000, width);
    FreeDashPattern(&dash);
}
