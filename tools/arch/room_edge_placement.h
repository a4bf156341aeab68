// Fittings placed along a room's edge by typed distances: the edge under the
// cursor, the walk along the room's outline that starts with it, and the
// points of a fitting measured along it. Distances are model millimetres
// along the outline, in the order the room stores its points; none is
// limited to its wall, so a fitting may reach past a corner.
#pragma once

#include <span>
#include <vector>

#include "model/held_entity.h"
#include "model/plan_point.h"
#include "platform/gdi_objects.h"

class CQuorvelView;
class CTateguTool;
struct Entity;

// Found at a double click and used after the dialog it opens: the room is
// held, so that a room gone meanwhile is none.
struct RoomEdge {
    HeldEntity room;               // none found
    int index = -1;                // edge i runs from point i to point i + 1
    PlanPoint start;
    PlanPoint end;
};

// The room edge under the view point: an edge whose line's foot from the
// point lies on the edge, within 10 view pixels of the point in x and in y.
// Of the rooms not marked for removal, the first in list order on the view's
// floor and layer wins, else the first shown at all; a hidden room is never
// taken. Within a room the first such edge wins.
RoomEdge PickRoomEdge(const CQuorvelView* view, qv::Point point);

// The corners of the room's outline from corner i round to corner i again,
// so that wall j of the walk runs from point j to point j + 1 and wall 0 is
// edge i. An outline whose last point repeats the first has one corner less
// than it has points. Empty for an edge the room does not have.
std::vector<PlanPoint> WalkFromEdge(const Entity& room, int edge);

// The point `distance` along the wall from `from` towards `to`; a wall
// shorter than half a millimetre gives its start.
PlanPoint PointAlongWall(PlanPoint from, PlanPoint to, double distance);

// The opening of CKaikouDlg: from `distance` (the edge's start itself up to
// 0.01) to `distance` + `length` along the edge.
void OpeningAlongEdge(const RoomEdge& edge, double distance, double length, PlanPoint* start, PlanPoint* end);

// The points of a run along walls (Ckaikou2Dlg) from edge i: the start
// `distance` along the first wall; with no wall spanned the end `distance` +
// `length` along it; otherwise the k = min(walls, corners - 1, 38) corners
// after the start and the end `length` along the wall after the last of
// them. At most 40 points; empty for an edge the room does not have.
std::vector<PlanPoint> RunAlongWalls(const Entity& room, int edge, int walls, double distance, double length);

// The fitting tool holds the run of RunAlongWalls as a completed run.
void PlaceRunAlongWalls(CTateguTool* tool, CQuorvelView* view, const Entity& room, int edge, int walls,
                        double distance, double length);
