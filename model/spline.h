// The spline curve (type 24) as the program draws, snaps and picks it: a
// uniform cubic B-spline through the control points with the first and the
// last point doubled, so that it runs from the first control point to the
// last.
#pragma once

#include <cstddef>
#include <vector>

#include "model/plan_point.h"

// The samples of the spline through `count` control points, given as x, y
// pairs in `pairs` (model mm): the first control point; then for each of the
// count − 1 spans the B-spline at t = k / (count + 1), k = 0 .. count + 1
// (the very first sample left out, the first control point stands in its
// place); then the last control point, joined by a short straight piece.
// Empty for fewer than two points. Consecutive samples are the chords that
// the painter strokes and the picking and snapping test.
std::vector<PlanPoint> SampleSpline(const float* pairs, std::size_t count);
// The same into `samples` (emptied first), which keeps its storage.
void SampleSpline(const float* pairs, std::size_t count, std::vector<PlanPoint>* samples);

// The same for the value pairs of an entity's value array.
inline std::vector<PlanPoint> SampleSpline(const std::vector<float>& values)
{
    return SampleSpline(values.data(), values.size() / 2);
}
