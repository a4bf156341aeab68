// The tests behind picking: which entity lies under a model point and where
// exactly the point lands on it. CQuorvelView::PickEntitySnap and
// CQuorvelView::PickRoom (view/quorvel_view.h) walk the entity list with
// these; the tools use some of them directly.
//
// Every function works on model millimetres. The closed-area tests read the
// boundary records of fills (70), hatches (71) and rooms outlined by lines
// (111): a vertex (tags 10, 20: x, y), an arc element (first tag 0 for
// direction +1, 1 for -1: centre x, centre y, radius, start x, start y) or a
// circle (first tag 50: centre x, centre y, radius), each element running
// from its start to the start of the next one, the last one closing on the
// first. Any other tag, or the end of the values, ends the boundary. The
// tests take boundaries and crossings of any length.
#pragma once

#include <cstdint>

struct Entity;
struct SnapList;

// `PickFilter` codes with a meaning of their own; a positive type code picks
// that type alone.
enum PickFilterCode : int {
    kPickNone = -999,       // no search
    kPickAll = 0,           // every pickable type
    kPickAllButModule = 1,  // every pickable type but 11
    kPickPoints = -10,              // 10, 11
    kPickPointsAndTexts = -11,      // 10, 11, 40
    kPickLines = -20,               // 20, 21, 22
    kPickLinesArcs = -21,           // 20, 31
    kPickLinesCircles = -22,        // 20, 21, 22, 30, 31
    kPickLineCircleArc = -23,       // 20, 30, 31
    kPickCurves = -24,              // 20, 21, 22, 24, 26, 30, 31
    kPickLinesCirclesPolygons = -25,  // 20, 21, 22, 30, 31, 90
    kPickCircles = -30,             // 30, 31
    kPickPointsLines = -50,         // 10, 20, 21, 22
};

// Whether the filter accepts an entity type (pickable or not: the walk of
// PickEntitySnap tests only the pickable types).
bool PickFilterAccepts(int filter, int type);

// The direction angle of a vector in radians, within [0, 2*pi).
double CalcVectorAngle(double dx, double dy);

// The grid node of pitch ModuleValue / GridDivisions nearest to the point
// (a remainder of exactly half a pitch stays with the node nearer zero): 1
// with the node when it lies closer than `limit` in both x and y, else 0.
// 0 when the pitch is not positive.
int FindGridNode(float x, float y, float limit, float* gx, float* gy);

// A text box (insertion point, height, width per two bytes, angle in
// degrees) holds the point: the box runs from the insertion point by
// width * 0.5 * byteLength along the text and by the height across it.
bool HitTextBox(const Entity& text, float x, float y, int byteLength);

// The bounding box of a rectangle room's vertices (the closing one left
// out) holds the point.
bool HitRectRoom(const Entity& room, float x, float y);

// The point lies inside the closed boundary of a fill (70) or a room
// outlined by lines (111): an odd number of boundary crossings of the
// horizontal line through the point lie at or left of it.
bool HitClosedArea(const Entity& area, float x, float y);

// The same for a hatch (71), within its stored bounding box.
bool HitHatchArea(const Entity& hatch, float x, float y);

// The foot of the perpendicular from the point on the nearest segment of a
// polygon (90) or a wall (160) whose foot lies on its segment; dx and dy are
// the absolute differences between the point and the foot.
bool NearestPointOnPolygon(const Entity& polygon, float x, float y, float* dx, float* dy, double* fx,
                           double* fy);
bool NearestPointOnWall(const Entity& wall, float x, float y, float* dx, float* dy, double* fx, double* fy);

// The foot on the segment of a freehand curve (26) nearest in both x and y;
// nothing outside the bounding box of its points.
bool NearestPointOnFreehand(const Entity& curve, float x, float y, float* dx, float* dy, double* fx,
                            double* fy);

// The foot on the nearest chord of the sampled spline curve (24) within
// `limit` in x and y; nothing outside the box of its control points grown by
// the limit.
bool NearestPointOnSpline(const Entity& spline, float x, float y, float limit, float* dx, float* dy,
                          double* fx, double* fy);

// The crossing of the line A*x + B*y + C = 0 with the segment: 1 with the
// point when it lies on the segment.
int CrossLineSegment(double a, double b, double c, double x1, double y1, double x2, double y2, double* x,
                     double* y);
// The two crossings of the line with a circle: 2 with the points, else 0 (a
// tangent counts as none).
int CrossLineCircle(double a, double b, double c, double cx, double cy, double r, double* x1, double* y1,
                    double* x2, double* y2);
// The crossings of the line with the arc from (sx, sy) to (ex, ey) in the
// direction: their number (0..2), in the order of IntersectLineCircle.
int CrossLineArc(double a, double b, double c, int direction, double cx, double cy, double r, double sx,
                 double sy, double ex, double ey, double* x1, double* y1, double* x2, double* y2);

// The first active snap point (flag 0) of the entity with the kind: 1 with
// its point, else 0 with (0, 0).
int GetEntitySnapPoint(const SnapList* list, const Entity* entity, int kind, float* x, float* y);
