// Offset polylines of the plan objects (stairs bands, polyline fittings) and
// the clean-up of the clicked points they start from.
#pragma once

#include <span>
#include <vector>

#include "model/plan_point.h"

// The points of a flat array x0, y0, x1, y1, ...: `valueCount` / 2 points,
// none when `values` is null or the count is not positive.
std::vector<PlanPoint> PointsFromValues(const float* values, int valueCount);

// The points without the repeats: a point that coincides with the one kept
// before it (both coordinates closer than the coincidence tolerance) is
// dropped, so that every segment left has a direction. When `keepLast` is set
// the last point replaces the one it repeats (a closed polyline keeps its
// exact closing point).
std::vector<PlanPoint> DropRepeatedPoints(std::span<const PlanPoint> points, bool keepLast = false);

// Every segment moved perpendicularly by `distance`, to its left for side > 0
// and to its right for side < 0; consecutive offset segments meet at the
// crossing of their lines; where the two lines are parallel (collinear
// segments, a reversal) the vertex is the shared point offset from the
// incoming segment. When `closed` (the last point repeats the first) the
// first and the last point are the crossing of the last and the first offset
// segments. One point per input point; fewer than two points give a copy.
std::vector<PlanPoint> OffsetPolyline(std::span<const PlanPoint> points, double distance, int side,
                                      bool closed);

// The polyline shortened by `distance` at its end, walking back over vertices
// when the last segments are shorter; empty when it is no longer than that.
std::vector<PlanPoint> TrimPolylineEnd(std::span<const PlanPoint> points, double distance);
