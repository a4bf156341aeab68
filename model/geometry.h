// The geometry library shared by the tools, snapping, picking, hatch clipping and
// the child geometry of composite objects.
//
// Conventions:
// - Coordinates are model millimetres, y up; everything is computed in doubles.
// - A line is A*x + B*y + C = 0.
// - An arc is a centre, a radius and a direction: 1 runs counter-clockwise from
//   its start to its end; every other value (-1 from the drafting tools, 0 from
//   the child generators) runs clockwise.
// - Angles are degrees unless a function says radians.
// - Two points coincide when both coordinates differ by less than
//   kCoincidenceTolerance (model/tolerance.h).
// - Results are small integers, 0 for success. Outputs are written through
//   pointers, which must not be null, and are cleared first unless a function
//   says otherwise.
// - Arrays come as spans; a function never reads past a span's end and reports
//   a span too short for the requested edge as a failure.
#pragma once

#include <span>
#include <string>
#include <vector>

// --- Intersections ---------------------------------------------------------

// The crossing of two lines. -1 for exactly parallel lines (determinant 0), -2
// for lines whose determinant is below kParallelTolerance and whose normals
// are parallel within kParallelAngleTolerance; a small determinant from short
// coefficient vectors still gives the crossing.
int IntersectLines(double a1, double b1, double c1, double a2, double b2, double c2, double* x,
                   double* y);

// The crossings of a line with a circle. A line within kCoincidenceTolerance of
// tangency gives one point, the foot of the perpendicular from the centre; a
// line missing the circle gives -1; -2 for A = B = 0. Two points: the first
// lies in the direction (-B, A) from the foot, the second in (B, -A).
int IntersectLineCircle(double a, double b, double c, double cx, double cy, double r, int* count,
                        double* x1, double* y1, double* x2, double* y2);

// The crossings of two circles. 1 with no point for concentric circles and for
// circles too far apart or one inside the other. Circles that do not cross
// (apart, or one inside the other) but miss by less than kCoincidenceTolerance
// touch: one point, midway between the nearest points of the two circles on
// the line of centres. Circles that cross give their two crossings, however
// shallow the overlap, unless the crossings lie closer than the tolerance to
// the line of centres: then one point. Two points: the first to the right of
// the direction from centre 1 to centre 2, the second to its left.
int IntersectCircles(double x1, double y1, double r1, double x2, double y2, double r2, int* count,
                     double* px1, double* py1, double* px2, double* py2);

// The crossing of a line with the straight edge from vertex `edge` to vertex
// edge + 1: 1 with the point when it lies on the edge, else 0.
int IntersectLineWithEdge(double a, double b, double c, int edge, std::span<const double> xs,
                          std::span<const double> ys, double* x, double* y);

// The crossings of a line with the arc edge from vertex `edge` to vertex edge +
// 1, whose centre, radius and direction are entry `edge` of the per-edge
// arrays: 1 with the one or two crossings that lie on the arc (in the order of
// IntersectLineCircle), else 0.
int IntersectLineWithArcEdge(double a, double b, double c, int edge, std::span<const double> xs,
                             std::span<const double> ys, std::span<const double> centreXs,
                             std::span<const double> centreYs, std::span<const double> radii,
                             std::span<const int> directions, int* count, double* x1, double* y1,
                             double* x2, double* y2);

// --- Lines and points ------------------------------------------------------

// The coefficients of the line from (x1, y1) to (x2, y2); -1 for identical
// points. A rise below kCoincidenceTolerance makes the line exactly horizontal
// and a run below it exactly vertical, keeping the orientation of the points:
// the value A*x + B*y + C is negative to the left of the direction travelled.
int CalcLineCoefficients(double x1, double y1, double x2, double y2, double* a, double* b,
                         double* c);

// The foot of the perpendicular from a point; -1 when A^2 + B^2 < 0.0001.
int CalcFootOfPerpendicular(double px, double py, double a, double b, double c, double* x,
                            double* y);

// Moves a point lying on a line (within kCoincidenceTolerance) along it by a
// distance, in the direction a ClassifySegmentDirection code names: 1 towards
// growing y, 2 falling y, 3 growing x, 4 falling x. -1 when the point is off
// the line, the line is degenerate or the code is none of these (the output is
// then the point itself).
int OffsetPointFromLine(double px, double py, double a, double b, double c, double distance,
                        int directionCode, double* x, double* y);

// From (x1, y1): mode 0 along the segment towards (x2, y2); mode > 0 at right
// angles to its left; mode < 0 to its right. 1 for a segment shorter than
// kCoincidenceTolerance.
int OffsetPointFromSegment(double x1, double y1, double x2, double y2, double distance, int mode,
                           double* x, double* y);

// The point at a distance from the first point towards the second; the first
// point itself when the two are identical.
int CalcPointAtDistance(double x1, double y1, double x2, double y2, double distance, double* x,
                        double* y);

// The reflection of a point in a line; 1 when A and B are both 0.
int MirrorPoint(double px, double py, double a, double b, double c, double* x, double* y);

// Picks one of two candidates by the side of the directed line (x1, y1) ->
// (x2, y2): the first when it lies to the left for sign > 0 (to the right for
// sign < 0), else the second. 1 when the two points are identical.
int PickPointOnSide(int sign, double x1, double y1, double x2, double y2, double ax, double ay,
                    double bx, double by, double* x, double* y);

// The line parallel to a given one at a distance, on the side of the point.
// A point on the line gives the line itself; -1 for a degenerate line.
int CalcParallelLineAtDistance(double a, double b, double c, double px, double py, double distance,
                               double* a2, double* b2, double* c2);

// The distance of two points; -1 (distance 0) for identical points.
int CalcPointDistance(double x1, double y1, double x2, double y2, double* distance);

// The index of the point nearest to (px, py) (the first of equals) with its
// coordinates; -1 with the outputs untouched when the arrays are empty.
int FindNearestPoint(std::span<const double> xs, std::span<const double> ys, double px, double py,
                     double* x, double* y);

// --- Classification and point-on-element tests -----------------------------

// 1 up (angle within [45, 135] degrees), 2 down (within [-135, -45]), 3 right
// (strictly between -45 and 45), 4 left; -1 when both |dx| and |dy| are below
// kDegenerateLength.
int ClassifySegmentDirection(double x1, double y1, double x2, double y2);

// 1 when the point lies within kCoincidenceTolerance of the line, else 0.
int TestPointOnLine(double px, double py, double a, double b, double c);

// 0 when the point lies on the segment: within kCoincidenceTolerance of its line
// and no farther from either end than the segment's length + 0.0005; -1
// otherwise and for a degenerate segment.
int TestPointOnSegment(double px, double py, double x1, double y1, double x2, double y2);

// 0 when the point lies on the arc from start to end in the direction, -1 when
// not. Points coinciding with an end are on the arc.
int TestPointOnArc(int direction, double px, double py, double sx, double sy, double ex, double ey,
                   double cx, double cy, double r);

// --- Circles and arcs ------------------------------------------------------

// The tangent points from a point to a circle. A point on the circle gives one
// point, itself; a point inside gives 1 with none.
int CalcTangentPoints(double px, double py, double cx, double cy, double r, int* count, double* x1,
                      double* y1, double* x2, double* y2);

// The point at an arc length from a start point on the circle, in the
// direction. 1 (the outputs 0) when the start is farther than
// kArcStartTolerance from the circle. A length below kCoincidenceTolerance
// gives the start itself.
int CalcPointAtArcLength(int direction, double sx, double sy, double cx, double cy, double r,
                         double length, double* x, double* y);

// The circle through three points, with +1 when they run counter-clockwise and
// -1 clockwise; 1 with every output 0 for collinear points.
int CalcCircleFrom3Points(double x1, double y1, double x2, double y2, double x3, double y3,
                          double* cx, double* cy, double* r, int* direction);

// The length of the arc from start to end in the direction: 0 when they
// coincide; 1 (length 0) when their distances to the centre differ by more
// than kCoincidenceTolerance.
int CalcArcLength(int direction, double sx, double sy, double ex, double ey, double cx, double cy,
                  double* length);

// The angle in degrees, within [0, 360), from the first point to the second
// around the centre in the direction; 1 (angle 0) for identical points.
int CalcSweepAngle(int direction, double x1, double y1, double x2, double y2, double cx, double cy,
                   double* angle);

// The points along the arc: the start, one every `stepDegrees` from it in the
// direction that falls inside the sweep, and the end. -1 (no points) when 60 or
// more steps would be needed or the step is not positive.
int DivideArc(int direction, double sx, double sy, double ex, double ey, double cx, double cy,
              double r, double stepDegrees, std::vector<double>* xs, std::vector<double>* ys);

// The points of a circle at two angles (degrees).
void CalcArcEndPoints(double cx, double cy, double r, double startDegrees, double endDegrees,
                      double* sx, double* sy, double* ex, double* ey);

// The fillet circle of a radius tangent to two lines: each line is shifted by
// the radius to the side its code names (+1: where A*x + B*y + C > 0, -1: the
// other side); the centre is their crossing and the tangent points are the
// feet of the centre on the given lines. -1 for exactly parallel lines; the
// result of IntersectLines when the shifted lines do not cross.
int CalcFilletCircle(int side1, int side2, double a1, double b1, double c1, double a2, double b2,
                     double c2, double r, double* cx, double* cy, double* radius, double* t1x,
                     double* t1y, double* t2x, double* t2y);

// --- Areas and centroids ---------------------------------------------------

// The signed area (y1 + y2)(x1 - x2) / 2 between a straight edge and the x axis
// and its centroid; area and centroid 0 when the area is below
// kEdgeAreaEpsilon. Edges of an outline running counter-clockwise sum to a
// positive area.
int CalcSegmentAreaMoment(double x1, double y1, double x2, double y2, double* area, double* cx,
                          double* cy);

// The same for an arc edge from start to end in the direction.
int CalcArcSegmentAreaMoment(int direction, double sx, double sy, double ex, double ey, double cx,
                             double cy, double r, double* area, double* gx, double* gy);

// The signed area and centroid of an outline of `edgeCount` edges, edge i from
// vertex i to vertex i + 1 (the last vertex repeats the first). arcCodes[i] 0
// makes the edge straight; any other value makes it an arc in that direction
// with centre (centreXs[i], centreYs[i]) and radius radii[i]. -1 when an
// edge's data is missing from the spans; -2 (centroid 0, the small area kept)
// when the area is below kOutlineAreaEpsilon.
int CalcOutlineAreaCentroid(int edgeCount, std::span<const double> xs, std::span<const double> ys,
                            std::span<const int> arcCodes, std::span<const double> centreXs,
                            std::span<const double> centreYs, std::span<const double> radii,
                            double* area, double* cx, double* cy);

// --- Numbers ---------------------------------------------------------------

// A value printed with 1 to 4 decimals for the codes 1 to 4 and none for any
// other code, always with '.' whatever the locale; at most 15 characters.
std::string FormatDecimals(int code, double value);
