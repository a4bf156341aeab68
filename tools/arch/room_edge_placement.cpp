#include "tools/arch/room_edge_placement.h"

#include <algorithm>
#include <cmath>

#include "model/entity.h"
#include "model/entity_list.h"
#include "model/geometry.h"
#include "model/tool_settings.h"
#include "platform/message_box.h"
#include "tools/arch/kaikou_dlg.h"
#include "tools/arch/plan_input.h"
#include "tools/arch/tategu_tool.h"
#include "view/quorvel_view.h"
#include "view/view_frame.h"

namespace {

// The pick radius of the view, in view pixels.
constexpr double kEdgeTolerancePixels = 10.0;
// A typed distance up to this starts at the corner itself.
constexpr double kAtCorner = 0.01;
// CKaikouDlg places nothing shorter than this.
constexpr float kShortestFitting = 10.0f;
// The corners a run along walls may turn, so that with its start and end it
// fits the tool's points.
constexpr int kMaxRunCorners = kToolPointCount - 2;

// The outline's points: as many as both the count and the values hold.
std::vector<PlanPoint> OutlinePoints(const Entity& room)
{
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max<int>(room.valueCount, 0)),
                                                room.values.size()) /
                          2;
    std::vector<PlanPoint> points;
    points.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        points.push_back(PlanPoint{room.values[2 * i], room.values[2 * i + 1]});
    return points;
}

// The corners of the outline: the points but a last one that repeats the
// first.
std::size_t CornerCount(const std::vector<PlanPoint>& points)
{
    const std::size_t n = points.size();
    if (n >= 2 && points.front().x == points.back().x && points.front().y == points.back().y)
        return n - 1;
    return n;
}

// The first edge of the room under the model point, or -1.
int EdgeUnder(const Entity& room, double x, double y, double tolerance)
{
    const std::vector<PlanPoint> p = OutlinePoints(room);
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        double a, b, c;
        if (CalcLineCoefficients(p[i].x, p[i].y, p[i + 1].x, p[i + 1].y, &a, &b, &c) != 0)
            continue;
        double fx, fy;
        if (CalcFootOfPerpendicular(x, y, a, b, c, &fx, &fy) != 0)
            continue;
        if (std::fabs(x - fx) <= tolerance && std::fabs(y - fy) <= tolerance &&
            TestPointOnSegment(fx, fy, p[i].x, p[i].y, p[i + 1].x, p[i + 1].y) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

RoomEdge PickRoomEdge(const CQuorvelView* view, qv::Point point)
{
    RoomEdge found;
    if (!view->entities)
        return found;
    float x, y;
    view->ScreenToWorld(&x, &y, point.x, point.y);
    const double tolerance = kEdgeTolerancePixels / view->zoom * view->scale;
    // First the rooms being drawn on, then any room shown.
    for (const bool ownLayerOnly : {true, false}) {
        for (Entity* e = view->entities->head; e; e = e->next) {
            if (!IsRoomType(e->type) || e->state == kStateMarked || view->GetDisplayState(e->floor, e->layer) == 0)
                continue;
            if (ownLayerOnly && (e->floor != view->currentFloor || e->layer != view->currentLayer))
                continue;
            const int edge = EdgeUnder(*e, x, y, tolerance);
            if (edge < 0)
                continue;
            const std::vector<PlanPoint> p = OutlinePoints(*e);
            found.room = e;
            found.index = edge;
            found.start = p[static_cast<std::size_t>(edge)];
            found.end = p[static_cast<std::size_t>(edge) + 1];
            return found;
        }
    }
    return found;
}

std::vector<PlanPoint> WalkFromEdge(const Entity& room, int edge)
{
    const std::vector<PlanPoint> points = OutlinePoints(room);
    const std::size_t corners = CornerCount(points);
    std::vector<PlanPoint> walk;
    if (edge < 0 || static_cast<std::size_t>(edge) + 1 >= points.size() || corners < 2)
        return walk;
    walk.reserve(corners + 1);
    for (std::size_t j = 0; j <= corners; ++j)
        walk.push_back(points[(static_cast<std::size_t>(edge) + j) % corners]);
    return walk;
}

PlanPoint PointAlongWall(PlanPoint from, PlanPoint to, double distance)
{
    double x, y;
    if (OffsetPointFromSegment(from.x, from.y, to.x, to.y, distance, 0, &x, &y) != 0)
        return from;
    return PlanPoint{x, y};
}

void OpeningAlongEdge(const RoomEdge& edge, double distance, double length, PlanPoint* start, PlanPoint* end)
{
    *start = distance <= kAtCorner ? edge.start : PointAlongWall(edge.start, edge.end, distance);
    *end = PointAlongWall(edge.start, edge.end, distance + length);
}

std::vector<PlanPoint> RunAlongWalls(const Entity& room, int edge, int walls, double distance, double length)
{
    const std::vector<PlanPoint> w = WalkFromEdge(room, edge);
    std::vector<PlanPoint> run;
    if (w.size() < 2)
        return run;
    run.push_back(distance <= kAtCorner ? w[0] : PointAlongWall(w[0], w[1], distance));
    if (walls <= 0) {
        run.push_back(PointAlongWall(w[0], w[1], distance + length));
        return run;
    }
    // The walk's last wall returns to its first corner: at most that many
    // corners are turned, and never more than the run can hold.
    const int corners = static_cast<int>(w.size()) - 1;
    const int k = std::min({walls, corners - 1, kMaxRunCorners});
    for (int i = 1; i <= k; ++i)
        run.push_back(w[static_cast<std::size_t>(i)]);
    run.push_back(PointAlongWall(w[static_cast<std::size_t>(k)], w[static_cast<std::size_t>(k) + 1], length));
    return run;
}

void PlaceRunAlongWalls(CTateguTool* tool, CQuorvelView* view, const Entity& room, int edge, int walls,
                        double distance, double length)
{
    const std::vector<PlanPoint> run = RunAlongWalls(room, edge, walls, distance, length);
    if (run.size() >= 2)
        tool->HoldRun(view, run);
}

// ---- the fitting tool's double click

void CTateguTool::OnLButtonDblClk(CQuorvelView* view, unsigned flags, qv::Point point)
{
    int type = 0, subtype = 0;
    if (ToolSettings::tateguId >= 0)
        DecodeTateguId(ToolSettings::tateguId, &type, &subtype);
    const FittingPlacement placement = PlacementOf(type, subtype);
    // During a run the double click on the last corner ends it, as its
    // prompt says: the click before it has just added that corner.
    if (placement == FittingPlacement::run && phase == 0 && ToolStep >= 2 &&
        ToolSettings::tateguId == placingId_) {
        OnLButtonUp(view, flags, point);
        return;
    }
    if (ToolStep > 1)
        return;
    // The double click's first click stored a start point: it goes.
    OnRButtonDown(view, flags, point);
    CancelPlacement(view);
    if (placement == FittingPlacement::none) {
        BeepRefusal();
        return;
    }
    const RoomEdge edge = PickRoomEdge(view, point);
    if (!edge.room)
        return;
    ViewFrame* frame = CurrentViewFrame();
    qv::MainWindow* owner = frame ? &frame->Window() : nullptr;
    if (placement == FittingPlacement::run) {
        Ckaikou2Dlg dialog;
        if (dialog.DoModal(owner) != qv::kIdOk || !edge.room)
            return;
        PlaceRunAlongWalls(this, view, *edge.room, edge.index, dialog.walls, dialog.distance, dialog.length);
        return;
    }
    CKaikouDlg dialog;
    if (dialog.DoModal(owner) != qv::kIdOk || dialog.length < kShortestFitting)
        return;
    PlanPoint start, end;
    OpeningAlongEdge(edge, dialog.distance, dialog.length, &start, &end);
    HoldOpening(view, start, end);
}
