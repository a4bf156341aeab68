// The painters of the plan objects: room fills, walls, the white openings
// that fittings cut into walls, pillar knock-outs, the grips of selected
// stairs and fittings, and the tatami lines of Japanese rooms.
//
// The painters themselves are members of CQuorvelView (view/quorvel_view.h):
// DrawAnyEntity, DrawObjectEntity, DrawWallEntity, DrawRoomEntity,
// DrawObjectOpenings, DrawRoomFill, DrawWall, DrawPillarKnockout and
// DrawFittingOpening. This header holds the free helpers they share.
//
// Like every painter they keep nothing between calls: each pen, brush and
// region is made, selected and given back within one call.
#pragma once

#include <vector>

#include "model/colour.h"
#include "model/plan_point.h"
#include "model/room_info.h"
#include "platform/dc.h"
#include "view/quorvel_view.h"

struct Entity;

// 1 when some corner of the point list is not a right angle, else 0. The
// corners at points 1 .. count - 2 are tested (not the one at the first
// point): the angle between the directions to the next and to the previous
// point, in whole degrees, must be 90 or 270.
int IsPolygonNotOrthogonal(const double* xs, int count, const double* ys);

// Tatami joint lines relative to the corner (box[0], box[1]) of a room's
// bounding box (min x, min y, max x, max y): line i runs from
// (xs[2i], ys[2i]) to (xs[2i + 1], ys[2i + 1]), millimetres. On the screen a
// black solid pen `drawTarget` pixels wide; when printing, one path stroked
// with the tatami pen's printed width. Black in every draw mode.
void DrawTatamiLines(const CQuorvelView& view, qv::Dc& dc, const float* box, const float* xs,
                     const float* ys, int lineCount, int toDevice);

// The mats of a rectangle room: the layout that its bounding box holds
// (model/tatami_layout.h), drawn from boundary to boundary through
// DrawTatamiLines. Nothing for a box without a layout.
void DrawTatamiLayout(const CQuorvelView& view, qv::Dc& dc, const Entity& room, int toDevice);

// Strokes the current path with a geometric pen of `width` pixels (flat
// ends, mitred joins, a solid brush of `colour`) and reselects the previous
// pen.
void StrokeTatamiPath(qv::Dc& dc, COLORREF colour, int width);

// RoomFillBrush (model/room_info.h) gives a room's brush.

// A wall in model millimetres as its painter draws it: the vertices without
// repeats (the band's centre line) and the two faces, the centre line moved
// half the thickness to its left and to its right, their ends half the
// thickness beyond the end vertices. The end caps join the faces' ends.
struct WallOutline {
    std::vector<PlanPoint> vertices;
    std::vector<PlanPoint> left;
    std::vector<PlanPoint> right;
};
// False (nothing to draw) for a wall of fewer than two distinct vertices.
bool MakeWallOutline(const Entity& wall, WallOutline* outline);
