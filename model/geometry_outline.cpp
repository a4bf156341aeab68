// Areas and centroids of outlines with straight and arc edges.
//
// Every edge contributes the signed area between itself and the x axis, with
// the first moments of that region; the contributions of a closed outline sum
// to its area (positive when it runs counter-clockwise) and its moments, so the
// centroid is moment / area. Moments are summed rather than area-weighted
// centroids, so an edge whose own area cancels out (one crossing the x axis)
// still contributes its moments.
#include <cmath>
#include <cstddef>

#include "model/geometry.h"
#include "model/geometry_internal.h"
#include "model/tolerance.h"

using geometry_detail::ArcDirection;
using geometry_detail::EdgeMoments;

namespace {

constexpr double kPi = 3.14159265358979323846;

EdgeMoments StraightEdgeMoments(double x1, double y1, double x2, double y2) {
    const double w = x1 - x2;
    EdgeMoments m;
    m.area = (y1 + y2) * w / 2;
    m.mx = w * (x1 * (2 * y1 + y2) + x2 * (y1 + 2 * y2)) / 6;
    m.my = w * (y1 * y1 + y1 * y2 + y2 * y2) / 6;
    return m;
}

// An arc edge adds the region under its chord and, on the arc's side of the
// chord, the circular segment between chord and arc: outside the chord's
// region for a counter-clockwise arc, cut out of it for a clockwise one.
EdgeMoments ArcEdgeMoments(int direction, double sx, double sy, double ex, double ey, double cx,
                           double cy, double r) {
    const int dir = ArcDirection(direction);
    double sweepDegrees = 0;
    if (CalcSweepAngle(dir, sx, sy, ex, ey, cx, cy, &sweepDegrees) != 0) return EdgeMoments{};
    EdgeMoments m = StraightEdgeMoments(sx, sy, ex, ey);
    const double theta = sweepDegrees * kPi / 180.0;
    const double segment = (theta - std::sin(theta)) * r * r / 2;
    double gx = sx, gy = sy;
    if (theta >= 0.001) {
        const double s = std::sin(theta / 2);
        const double g = 4 * r * s * s * s / (3 * (theta - std::sin(theta)));
        const double bisector = std::atan2(sy - cy, sx - cx) + dir * theta / 2;
        gx = cx + g * std::cos(bisector);
        gy = cy + g * std::sin(bisector);
    }
    m.area += dir * segment;
    m.mx += dir * segment * gx;
    m.my += dir * segment * gy;
    return m;
}

int ToAreaCentroid(const EdgeMoments& m, double* area, double* cx, double* cy) {
    *area = *cx = *cy = 0;
    if (std::fabs(m.area) < kEdgeAreaEpsilon) return 0;
    *area = m.area;
    *cx = m.mx / m.area;
    *cy = m.my / m.area;
    return 0;
}

}  // namespace

int CalcSegmentAreaMoment(double x1, double y1, double x2, double y2, double* area, double* cx,
                          double* cy) {
    return ToAreaCentroid(StraightEdgeMoments(x1, y1, x2, y2), area, cx, cy);
}

int CalcArcSegmentAreaMoment(int direction, double sx, double sy, double ex, double ey, double cx,
                             double cy, double r, double* area, double* gx, double* gy) {
    return ToAreaCentroid(ArcEdgeMoments(direction, sx, sy, ex, ey, cx, cy, r), area, gx, gy);
}

int CalcOutlineAreaCentroid(int edgeCount, std::span<const double> xs, std::span<const double> ys,
                            std::span<const int> arcCodes, std::span<const double> centreXs,
                            std::span<const double> centreYs, std::span<const double> radii,
                            double* area, double* cx, double* cy) {
    *area = *cx = *cy = 0;
    EdgeMoments sum;
    for (int e = 0; e < edgeCount; ++e) {
        const std::size_t i = static_cast<std::size_t>(e);
        if (i + 1 >= xs.size() || i + 1 >= ys.size() || i >= arcCodes.size()) return -1;
        EdgeMoments m;
        if (arcCodes[i] == 0) {
            m = StraightEdgeMoments(xs[i], ys[i], xs[i + 1], ys[i + 1]);
        } else {
            if (i >= centreXs.size() || i >= centreYs.size() || i >= radii.size()) return -1;
            m = ArcEdgeMoments(arcCodes[i], xs[i], ys[i], xs[i + 1], ys[i + 1], centreXs[i],
                               centreYs[i], radii[i]);
        }
        sum.area += m.area;
        sum.mx += m.mx;
        sum.my += m.my;
    }
    *area = sum.area;
    if (std::fabs(sum.area) < kOutlineAreaEpsilon) return -2;
    *cx = sum.mx / sum.area;
    *cy = sum.my / sum.area;
    return 0;
}
