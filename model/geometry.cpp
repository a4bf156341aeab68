// Lines, points, circles, arcs and the point-on-element tests.
#include "model/geometry.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>

#include "model/geometry_internal.h"
#include "model/tolerance.h"

namespace geometry_detail {

// Compares each axis on its own, so the region is a square: points a little farther apart than the
// tolerance along a diagonal still coincide.
bool Coincide(double x1, double y1, double x2, double y2) {
    return std::fabs(x1 - x2) < kCoincidenceTolerance && std::fabs(y1 - y2) < kCoincidenceTolerance;
}

}  // namespace geometry_detail

using geometry_detail::ArcDirection;
using geometry_detail::Coincide;

namespace {

constexpr double kPi = std::numbers::pi;

int Sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// Zero counts as positive: a move along a horizontal line by an up or down code
// still moves along the line.
double SignOrOne(double v) { return v < 0 ? -1.0 : 1.0; }

// atan2 gives -180 to 180. A tiny negative angle plus 360 can round to exactly 360, which the
// second test folds back to 0.
double AngleDegrees0To360(double dx, double dy) {
    double a = std::atan2(dy, dx) * 180.0 / kPi;
    if (a < 0) a += 360.0;
    if (a >= 360.0) a -= 360.0;
    return a;
}

void ClearPair(int* count, double* x1, double* y1, double* x2, double* y2) {
    *count = 0;
    *x1 = *y1 = *x2 = *y2 = 0;
}

}  // namespace

// --- Intersections ---------------------------------------------------------

int IntersectLines(double a1, double b1, double c1, double a2, double b2, double c2, double* x,
                   double* y) {
    *x = *y = 0;
    // The determinant is the product of the two normals' lengths and the sine of the angle between
    // them, so short normals make it small even when the lines cross steeply. That is why a small
    // value leads to the angle test and not straight to a failure.
    const double det = a1 * b2 - b1 * a2;
    if (std::fabs(det) < kParallelTolerance) {
        if (det == 0) return -1;
        // Normals pointing the same way or opposite ways are parallel alike, and
        // two angles near +pi and -pi point the same way: compare modulo pi.
        const double diff = std::fmod(std::fabs(std::atan2(b1, a1) - std::atan2(b2, a2)), kPi);
        // Normals at 179 and -179 degrees differ by 358, which is 178 modulo 180 and so 2 degrees
        // from parallel; testing both ends of the range catches this.
        if (diff < kParallelAngleTolerance || kPi - diff < kParallelAngleTolerance) return -2;
    }
    *x = (b1 * c2 - b2 * c1) / det;
    *y = (a2 * c1 - a1 * c2) / det;
    return 0;
}

int IntersectLineCircle(double a, double b, double c, double cx, double cy, double r, int* count,
                        double* x1, double* y1, double* x2, double* y2) {
    ClearPair(count, x1, y1, x2, y2);
    const double len = std::sqrt(a * a + b * b);
    if (len == 0) return -2;
    // Signed distance of the centre from the line. Stepping back by it along the unit normal gives
    // the foot: for 3x + 4y - 25 = 0 and a centre at the origin, d is -5 and the foot is (3, 4).
    const double d = (a * cx + b * cy + c) / len;
    const double fx = cx - a * d / len;
    const double fy = cy - b * d / len;
    // Tested before the miss below, so that a line just outside the circle still touches it.
    if (std::fabs(std::fabs(d) - r) < kCoincidenceTolerance) {
        *count = 1;
        *x1 = fx;
        *y1 = fy;
        return 0;
    }
    if (std::fabs(d) > r) return -1;
    // Half the chord, by Pythagoras; the tests above keep the root's argument from going negative.
    // With r = 13 and d = -5 it is 12, stepped both ways from the foot.
    const double h = std::sqrt(r * r - d * d);
    *count = 2;
    *x1 = fx - b / len * h;
    *y1 = fy + a / len * h;
    *x2 = fx + b / len * h;
    *y2 = fy - a / len * h;
    return 0;
}

int IntersectCircles(double x1, double y1, double r1, double x2, double y2, double r2, int* count,
                     double* px1, double* py1, double* px2, double* py2) {
    ClearPair(count, px1, py1, px2, py2);
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double d = std::sqrt(dx * dx + dy * dy);
    // Concentric circles have no line of centres, and the unit vector below would divide by zero.
    if (d == 0) return 1;
    if (r1 + r2 + kCoincidenceTolerance < d) return 1;
    if (d < std::fabs(r1 - r2) - kCoincidenceTolerance) return 1;
    const double ux = dx / d;
    const double uy = dy / d;

    // Circles that miss each other by less than the tolerance, apart or one
    // inside the other, touch: the point midway between the two circles'
    // nearest points on the line of centres, measured from centre 1. Circles
    // that cross, however shallowly, give their crossings below.
    if (d > r1 + r2 || d < std::fabs(r1 - r2)) {
        // t is the midpoint of the gap, as a distance from centre 1. For circles apart the gap
        // runs from r1 to d - r2: radii 5 and 3 with d = 8 + g give t = 5 + g / 2. With circle 2
        // inside circle 1 it runs from d + r2 to r1; with circle 1 inside, it lies behind centre 1
        // and t is negative.
        const double t = d > r1 + r2 ? (d + r1 - r2) / 2 : r1 >= r2 ? (r1 + d + r2) / 2 : (d - r1 - r2) / 2;
        *count = 1;
        *px1 = x1 + t * ux;
        *py1 = y1 + t * uy;
        return 0;
    }

    // Distance from centre 1 to the common chord, negative when the chord lies behind that centre.
    // Radii 13 and 15 with d = 14 give a = -56 / 28 + 7 = 5 and h = 12.
    const double a = (r1 * r1 - r2 * r2) / (2 * d) + d / 2;
    // Near tangency, rounding can push the difference slightly below zero; fabs keeps the root
    // from becoming NaN.
    const double h = std::sqrt(std::fabs(r1 * r1 - a * a));
    const double bx = x1 + a * ux;
    const double by = y1 + a * uy;
    if (h < kCoincidenceTolerance) {
        *count = 1;
        *px1 = bx;
        *py1 = by;
        return 0;
    }
    *count = 2;
    *px1 = bx + h * uy;
    *py1 = by - h * ux;
    *px2 = bx - h * uy;
    *py2 = by + h * ux;
    return 0;
}

int IntersectLineWithEdge(double a, double b, double c, int edge, std::span<const double> xs,
                          std::span<const double> ys, double* x, double* y) {
    *x = *y = 0;
    // The negative test must come first, because the casts would turn a negative index into a huge
    // one.
    if (edge < 0 || static_cast<std::size_t>(edge) + 1 >= xs.size() ||
        static_cast<std::size_t>(edge) + 1 >= ys.size())
        return 0;
    const std::size_t i = static_cast<std::size_t>(edge);
    double ea = 0, eb = 0, ec = 0;
    if (CalcLineCoefficients(xs[i], ys[i], xs[i + 1], ys[i + 1], &ea, &eb, &ec) != 0) return 0;
    double px = 0, py = 0;
    if (IntersectLines(a, b, c, ea, eb, ec, &px, &py) != 0) return 0;
    // The crossing was found on the edge's endless line, so it still has to lie between the
    // vertices. A crossing at a shared vertex can count for both edges that meet there.
    if (TestPointOnSegment(px, py, xs[i], ys[i], xs[i + 1], ys[i + 1]) != 0) return 0;
    *x = px;
    *y = py;
    return 1;
}

int IntersectLineWithArcEdge(double a, double b, double c, int edge, std::span<const double> xs,
                             std::span<const double> ys, std::span<const double> centreXs,
                             std::span<const double> centreYs, std::span<const double> radii,
                             std::span<const int> directions, int* count, double* x1, double* y1,
                             double* x2, double* y2) {
    ClearPair(count, x1, y1, x2, y2);
    if (edge < 0) return 0;
    const std::size_t i = static_cast<std::size_t>(edge);
    if (i + 1 >= xs.size() || i + 1 >= ys.size() || i >= centreXs.size() || i >= centreYs.size() ||
        i >= radii.size() || i >= directions.size())
        return 0;
    int found = 0;
    double px[2] = {0, 0};
    double py[2] = {0, 0};
    if (IntersectLineCircle(a, b, c, centreXs[i], centreYs[i], radii[i], &found, &px[0], &py[0],
                            &px[1], &py[1]) != 0)
        return 0;
    double outX[2] = {0, 0};
    double outY[2] = {0, 0};
    int kept = 0;
    for (int k = 0; k < found; ++k) {
        // The circle's crossings are only candidates; the arc test drops those on the rest of the
        // circle. Kept points are packed to the front, so if just the second one survives it comes
        // out as x1, y1 and the second pair stays 0.
        if (TestPointOnArc(directions[i], px[k], py[k], xs[i], ys[i], xs[i + 1], ys[i + 1],
                           centreXs[i], centreYs[i], radii[i]) == 0) {
            outX[kept] = px[k];
            outY[kept] = py[k];
            ++kept;
        }
    }
    if (kept == 0) return 0;
    *count = kept;
    *x1 = outX[0];
    *y1 = outY[0];
    *x2 = outX[1];
    *y2 = outY[1];
    return 1;
}

// --- Lines and points ------------------------------------------------------

int CalcLineCoefficients(double x1, double y1, double x2, double y2, double* a, double* b,
                         double* c) {
    *a = *b = *c = 0;
    // Only exact equality fails here. Distinct points closer than the tolerance on both axes pass
    // on to the next branch and give a horizontal line.
    if (x1 == x2 && y1 == y2) return -1;
    if (std::fabs(y2 - y1) < kCoincidenceTolerance) {
        *a = 0;
        // The snapped branches give a normal of length 1, the general one a normal as long as the
        // segment. Callers that need a distance must therefore divide by the normal's length.
        if (x1 > x2) {
            *b = 1;
            *c = -y1;
        } else {
            *b = -1;
            *c = y1;
        }
    } else if (std::fabs(x1 - x2) < kCoincidenceTolerance) {
        *b = 0;
        if (y1 < y2) {
            *a = 1;
            *c = -x1;
        } else {
            *a = -1;
            *c = x1;
        }
    } else {
        *a = y2 - y1;
        *b = x1 - x2;
        *c = y1 * x2 - y2 * x1;
    }
    return 0;
}

int CalcFootOfPerpendicular(double px, double py, double a, double b, double c, double* x,
                            double* y) {
    *x = *y = 0;
    // Dividing by the squared normal length makes the result independent of the scale of the
    // coefficients. For 3x + 4y - 25 = 0 the origin projects to (75 / 25, 100 / 25) = (3, 4).
    const double s = a * a + b * b;
    if (s < 0.0001) return -1;
    *x = (b * b * px - a * b * py - a * c) / s;
    *y = (a * a * py - a * b * px - b * c) / s;
    return 0;
}

int OffsetPointFromLine(double px, double py, double a, double b, double c, double distance,
                        int directionCode, double* x, double* y) {
    *x = px;
    *y = py;
    const double len = std::sqrt(a * a + b * b);
    if (len == 0) return -1;
    if (std::fabs(a * px + b * py + c) / len > kCoincidenceTolerance) return -1;
    if (directionCode < 1 || directionCode > 4) return -1;
    // Odd codes name the growing direction, even codes the falling one.
    const double s = (directionCode % 2 == 1) ? 1.0 : -1.0;
    double dx = 0, dy = 0;
    if (directionCode <= 2) {
        // Multiplying by the sign of a makes dy come out as |a| times s, whichever way the line
        // was oriented. With a = -3, b = 4, distance 10 and code 1, k is -2 and the move is (8,
        // 6), upwards.
        const double k = s * SignOrOne(a) / len * distance;
        dx = -b * k;
        dy = a * k;
    } else {
        // The same with the sign of b, so that dx follows the code. On a vertical line dx is 0 and
        // the move runs along y.
        const double k = s * SignOrOne(b) / len * distance;
        dx = b * k;
        dy = -a * k;
    }
    *x = px + dx;
    *y = py + dy;
    return 0;
}

int OffsetPointFromSegment(double x1, double y1, double x2, double y2, double distance, int mode,
                           double* x, double* y) {
    *x = *y = 0;
    const double len = std::hypot(x2 - x1, y2 - y1);
    if (len < kCoincidenceTolerance) return 1;
    const double ux = (x2 - x1) / len;
    const double uy = (y2 - y1) / len;
    double dx = ux, dy = uy;
    // A quarter turn of the unit direction: from (0, 0) towards (10, 0), distance 5 gives (0, 5)
    // for a positive mode and (0, -5) for a negative one.
    if (mode > 0) {
        dx = -uy;
        dy = ux;
    } else if (mode < 0) {
        dx = uy;
        dy = -ux;
    }
    *x = x1 + dx * distance;
    *y = y1 + dy * distance;
    return 0;
}

int CalcPointAtDistance(double x1, double y1, double x2, double y2, double distance, double* x,
                        double* y) {
    *x = x1;
    *y = y1;
    // The distance is not limited to the segment: a larger one goes past the second point, a
    // negative one goes backwards. Identical points also return 0, which
    // CalcParallelLineAtDistance relies on for a point lying on its line.
    const double len = std::hypot(x2 - x1, y2 - y1);
    if (len == 0) return 0;
    *x = x1 + (x2 - x1) / len * distance;
    *y = y1 + (y2 - y1) / len * distance;
    return 0;
}

int MirrorPoint(double px, double py, double a, double b, double c, double* x, double* y) {
    *x = *y = 0;
    if (a == 0 && b == 0) return 1;
    // The reflection is twice the foot of the perpendicular minus the point, multiplied out. In
    // the line x = 2 (1, 0, -2) the point (5, 1) goes to (-1, 1).
    const double s = a * a + b * b;
    *x = ((b * b - a * a) * px - 2 * a * b * py - 2 * a * c) / s;
    *y = (-2 * a * b * px + (a * a - b * b) * py - 2 * b * c) / s;
    return 0;
}

int PickPointOnSide(int sign, double x1, double y1, double x2, double y2, double ax, double ay,
                    double bx, double by, double* x, double* y) {
    *x = *y = 0;
    double a = 0, b = 0, c = 0;
    if (CalcLineCoefficients(x1, y1, x2, y2, &a, &b, &c) != 0) return 1;
    // The line value is negative to the left, so a positive sign picks the first point there. The
    // second point is never tested: it is also the answer when the first lies on the line or sign
    // is 0.
    if ((a * ax + b * ay + c) * sign < 0) {
        *x = ax;
        *y = ay;
    } else {
        *x = bx;
        *y = by;
    }
    return 0;
}

int CalcParallelLineAtDistance(double a, double b, double c, double px, double py, double distance,
                               double* a2, double* b2, double* c2) {
    *a2 = *b2 = *c2 = 0;
    double fx = 0, fy = 0;
    if (CalcFootOfPerpendicular(px, py, a, b, c, &fx, &fy) != 0) return -1;
    double dx = 0, dy = 0;
    // Walks from the foot towards the point, then puts a line with the same normal through the
    // place reached. For y = 0, point (3, 7) and distance 2 that is (3, 2), and the result is y =
    // 2.
    CalcPointAtDistance(fx, fy, px, py, distance, &dx, &dy);
    *a2 = a;
    *b2 = b;
    *c2 = -(a * dx + b * dy);
    return 0;
}

int CalcPointDistance(double x1, double y1, double x2, double y2, double* distance) {
    *distance = 0;
    if (x1 == x2 && y1 == y2) return -1;
    *distance = std::hypot(x2 - x1, y2 - y1);
    return 0;
}

int FindNearestPoint(std::span<const double> xs, std::span<const double> ys, double px, double py,
                     double* x, double* y) {
    // Spans of unequal length are searched up to the end of the shorter one.
    const std::size_t n = std::min(xs.size(), ys.size());
    int best = -1;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < n; ++i) {
        const double dx = xs[i] - px;
        const double dy = ys[i] - py;
        const double d2 = dx * dx + dy * dy;
        // Squared distances order the points just as distances do, without a root. The strict
        // comparison keeps the first of equals.
        if (d2 < bestDistance) {
            bestDistance = d2;
            best = static_cast<int>(i);
        }
    }
    if (best >= 0) {
        *x = xs[static_cast<std::size_t>(best)];
        *y = ys[static_cast<std::size_t>(best)];
    }
    return best;
}

// --- Classification and point-on-element tests -----------------------------

int ClassifySegmentDirection(double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    if (std::fabs(dx) < kDegenerateLength && std::fabs(dy) < kDegenerateLength) return -1;
    // Compared on the components so that the diagonals fall exactly on the
    // closed up and down ranges: 45 and 135 degrees are up, -45 and -135 down.
    if (dy > 0 && dy >= std::fabs(dx)) return 1;
    if (dy < 0 && -dy >= std::fabs(dx)) return 2;
    // Past the two tests above |dx| is greater than |dy|, so its sign alone decides: (10, 9) is
    // right, while (10, 10) was already up.
    if (dx > 0) return 3;
    return 4;
}

int TestPointOnLine(double px, double py, double a, double b, double c) {
    const double len = std::sqrt(a * a + b * b);
    // Without a normal there is no line for the point to be on, and the division below would fail.
    if (len == 0) return 0;
    return std::fabs(a * px + b * py + c) / len <= kCoincidenceTolerance ? 1 : 0;
}

int TestPointOnSegment(double px, double py, double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    if (std::fabs(dx) < kDegenerateLength && std::fabs(dy) < kDegenerateLength) return -1;
    const double len = std::hypot(dx, dy);
    // The cross product is the segment's length times the point's distance from its line, so
    // dividing by the length leaves a distance in millimetres.
    const double offLine = std::fabs(dx * (py - y1) - dy * (px - x1)) / len;
    if (offLine > kCoincidenceTolerance) return -1;
    const double reach = len + 0.0005;
    // A point on the line lies between the ends when it is no farther from either than they are
    // from each other. On a segment of 100, a point 3 past the end is 103 from the start and
    // fails.
    if (std::hypot(px - x1, py - y1) > reach || std::hypot(px - x2, py - y2) > reach) return -1;
    return 0;
}

int TestPointOnArc(int direction, double px, double py, double sx, double sy, double ex, double ey,
                   double cx, double cy, double r) {
    // The direction becomes a factor in the products below, where a raw 0 for clockwise would
    // cancel them.
    const int dir = ArcDirection(direction);
    // Coinciding ends leave no chord to judge by, so a closed circle given this way contains no
    // point.
    if (Coincide(sx, sy, ex, ey)) return -1;
    // The ends are accepted before the radius test, so an end slightly off the circle still
    // counts.
    if (Coincide(px, py, sx, sy) || Coincide(px, py, ex, ey)) return 0;
    if (std::fabs(std::hypot(px - cx, py - cy) - r) > kCoincidenceTolerance) return -1;

    // Which side of the chord start -> end the centre lies on, seen along the
    // arc's direction: negative when the arc is at most a half circle.
    const double k =
        std::trunc(((sy * ex - ey * sx) + (ey - sy) * cx + (sx - ex) * cy) * static_cast<double>(dir));
    const double dx = ex - sx;
    const double dy = ey - sy;
    // On an arc shorter than a half circle no point is farther from either end than the chord is
    // long, which rejects most of the rest of the circle. An exact half circle truncates to 0 and
    // takes the other branch.
    if (k < 0) {
        const double chord = std::hypot(dx, dy);
        if (std::hypot(px - sx, py - sy) > chord + kCoincidenceTolerance ||
            std::hypot(px - ex, py - ey) > chord + kCoincidenceTolerance)
            return -1;
    } else {
        if (std::fabs((py - sy) * dx - dy * (px - sx)) < kDegenerateLength) return -1;
        // The point must lie on the arc's side of the chord: to the right of
        // start -> end for a counter-clockwise arc, to the left for a clockwise one.
        int w = 0;
        int q = 0;
        // For a sloping chord, w says whether the point is right or left of it at the point's own
        // height, and q corrects for a chord running down. A horizontal chord would divide by
        // zero, so it compares heights. Counter-clockwise from (1, 0) to (-1, 0), the point (0, 1)
        // gives w = -1 and q = -1, product 1: accepted.
        if (dy != 0) {
            w = Sign((px - sx) - (py - sy) * dx / dy);
            q = Sign(dy);
        } else {
            w = Sign(sy - py);
            q = Sign(dx);
        }
        if (dir != q * w) return -1;
    }
    double toPoint = 0;
    double toEnd = 0;
    // Both lengths start at the arc's start and run its way, so the point is on the arc if it is
    // reached no later than the end. On a quarter arc of radius 100 the end is at 157.08; a point
    // 30 degrees along is at 52.36.
    CalcArcLength(dir, sx, sy, px, py, cx, cy, &toPoint);
    CalcArcLength(dir, sx, sy, ex, ey, cx, cy, &toEnd);
    return toPoint <= toEnd ? 0 : -1;
}

// --- Circles and arcs ------------------------------------------------------

int CalcTangentPoints(double px, double py, double cx, double cy, double r, int* count, double* x1,
                      double* y1, double* x2, double* y2) {
    ClearPair(count, x1, y1, x2, y2);
    const double d = std::hypot(px - cx, py - cy);
    if (std::fabs(d - r) < kCoincidenceTolerance) {
        *count = 1;
        *x1 = px;
        *y1 = py;
        return 0;
    }
    if (d < r) return 1;
    // Tangent, radius and the line to the centre form a right triangle, so the tangent points lie
    // on a circle about the point with the tangent's length as radius. A distance of 13 and r = 5
    // give a length of 12.
    return IntersectCircles(px, py, std::sqrt(d * d - r * r), cx, cy, r, count, x1, y1, x2, y2);
}

int CalcPointAtArcLength(int direction, double sx, double sy, double cx, double cy, double r,
                         double length, double* x, double* y) {
    *x = 0;
    *y = 0;
    // Negative lengths also end here: they give the start and do not run backwards.
    if (length < kCoincidenceTolerance) {
        *x = sx;
        *y = sy;
        return 0;
    }
    if (std::fabs(std::hypot(sx - cx, sy - cy) - r) > kArcStartTolerance) return 1;
    // Turned by the angle the length subtends, so that lengths beyond a half
    // circle land on the right point as well.
    const double angle = std::atan2(sy - cy, sx - cx) + ArcDirection(direction) * length / r;
    *x = cx + r * std::cos(angle);
    *y = cy + r * std::sin(angle);
    return 0;
}

int CalcCircleFrom3Points(double x1, double y1, double x2, double y2, double x3, double y3,
                          double* cx, double* cy, double* r, int* direction) {
    *cx = *cy = *r = 0;
    *direction = 0;
    // Twice the triangle's signed area, negative for a counter-clockwise turn. The limit is
    // absolute, so very small triangles count as collinear too.
    const double turn = (y2 - y1) * (x3 - x1) - (x2 - x1) * (y3 - y1);
    if (std::fabs(turn) <= 1e-6) return 1;
    // Circumcentre relative to the first point.
    const double bx = x2 - x1, by = y2 - y1;
    const double qx = x3 - x1, qy = y3 - y1;
    // This is -2 times turn, so the test above also guards the divisions. For (0, 0), (4, 0), (0,
    // 2) it is 16, and the centre comes out as (2, 1).
    const double d = 2 * (bx * qy - by * qx);
    const double b2 = bx * bx + by * by;
    const double q2 = qx * qx + qy * qy;
    const double ox = (qy * b2 - by * q2) / d;
    const double oy = (bx * q2 - qx * b2) / d;
    *cx = x1 + ox;
    *cy = y1 + oy;
    *r = std::hypot(ox, oy);
    *direction = turn < 0 ? 1 : -1;
    return 0;
}

int CalcArcLength(int direction, double sx, double sy, double ex, double ey, double cx, double cy,
                  double* length) {
    *length = 0;
    if (Coincide(sx, sy, ex, ey)) return 0;
    const double rs = std::hypot(sx - cx, sy - cy);
    const double re = std::hypot(ex - cx, ey - cy);
    // With unequal radii the two points share no circle about this centre, so there is no arc to
    // measure.
    if (std::fabs(rs - re) > kCoincidenceTolerance) return 1;
    const double as = std::atan2(sy - cy, sx - cx);
    const double ae = std::atan2(ey - cy, ex - cx);
    // atan2 jumps at 180 degrees, so the difference may need a full turn added: counter-clockwise
    // from 170 to -170 degrees is -340, which becomes 20.
    double angle = ArcDirection(direction) == 1 ? ae - as : as - ae;
    while (angle < 0) angle += kTwoPi;
    while (angle >= kTwoPi) angle -= kTwoPi;
    *length = rs * angle;
    return 0;
}

int CalcSweepAngle(int direction, double x1, double y1, double x2, double y2, double cx, double cy,
                   double* angle) {
    *angle = 0;
    if (x1 == x2 && y1 == y2) return 1;
    const double a1 = std::atan2(y1 - cy, x1 - cx) * 180.0 / kPi;
    const double a2 = std::atan2(y2 - cy, x2 - cx) * 180.0 / kPi;
    // From -10 to 20 degrees this is 30 counter-clockwise and -30 clockwise, which becomes 330.
    // The difference never goes below -360, so one added turn is enough.
    double sweep = (a2 - a1) * ArcDirection(direction);
    if (sweep < 0) sweep += 360.0;
    *angle = sweep;
    return 0;
}

int DivideArc(int direction, double sx, double sy, double ex, double ey, double cx, double cy,
              double r, double stepDegrees, std::vector<double>* xs, std::vector<double>* ys) {
    xs->clear();
    ys->clear();
    // Written as a negation so that a NaN step is refused as well.
    if (!(stepDegrees > 0)) return -1;
    const int dir = ArcDirection(direction);
    const double as = AngleDegrees0To360(sx - cx, sy - cy);
    const double ae = AngleDegrees0To360(ex - cx, ey - cy);
    double sweep = dir == 1 ? ae - as : as - ae;
    if (sweep < 0) sweep += 360.0;
    // A sweep that is a whole number of steps up to rounding counts as whole.
    const double steps = std::trunc(sweep / stepDegrees + 1e-9);
    // Checked while still a double, so a tiny step cannot overflow the conversion to int.
    if (steps >= 60) return -1;
    const int n = static_cast<int>(steps);
    xs->reserve(static_cast<std::size_t>(n) + 2);
    ys->reserve(static_cast<std::size_t>(n) + 2);
    // The given ends are stored as they are, not recomputed from the radius, so they match the
    // caller's points exactly. A sweep of 100 degrees in steps of 30 gives n = 3 and five points:
    // start, 30, 60, 90, end.
    xs->push_back(sx);
    ys->push_back(sy);
    for (int k = 1; k <= n; ++k) {
        // Each angle is worked out from the start, so rounding does not build up from step to
        // step.
        const double a = (as + dir * k * stepDegrees) * kPi / 180.0;
        xs->push_back(cx + r * std::cos(a));
        ys->push_back(cy + r * std::sin(a));
    }
    xs->push_back(ex);
    ys->push_back(ey);
    return 0;
}

void CalcArcEndPoints(double cx, double cy, double r, double startDegrees, double endDegrees,
                      double* sx, double* sy, double* ex, double* ey) {
    // Angles need no reduction to one turn, since sine and cosine repeat.
    const double s = startDegrees * kPi / 180.0;
    const double e = endDegrees * kPi / 180.0;
    *sx = cx + r * std::cos(s);
    *sy = cy + r * std::sin(s);
    *ex = cx + r * std::cos(e);
    *ey = cy + r * std::sin(e);
}

int CalcFilletCircle(int side1, int side2, double a1, double b1, double c1, double a2, double b2,
                     double c2, double r, double* cx, double* cy, double* radius, double* t1x,
                     double* t1y, double* t2x, double* t2y) {
    *cx = *cy = *radius = *t1x = *t1y = *t2x = *t2y = 0;
    if (a1 * b2 - b1 * a2 == 0) return -1;
    // At distance r from a line its expression equals r times the normal's length, so subtracting
    // that from C shifts the line to the chosen side. For x = 0 and y = 0 with r = 10 and both
    // sides +1, the shifted lines cross at (10, 10).
    const double s1 = c1 - side1 * r * std::sqrt(a1 * a1 + b1 * b1);
    const double s2 = c2 - side2 * r * std::sqrt(a2 * a2 + b2 * b2);
    double x = 0, y = 0;
    const int crossed = IntersectLines(a1, b1, s1, a2, b2, s2, &x, &y);
    if (crossed != 0) return crossed;
    *cx = x;
    *cy = y;
    *radius = r;
    // Uses the original C, not the shifted one, so the feet land on the given lines: (0, 10) and
    // (10, 0) in that example.
    CalcFootOfPerpendicular(x, y, a1, b1, c1, t1x, t1y);
    CalcFootOfPerpendicular(x, y, a2, b2, c2, t2x, t2y);
    return 0;
}

// --- Numbers ---------------------------------------------------------------

std::string FormatDecimals(int code, double value) {
    const int decimals = (code >= 1 && code <= 4) ? code : 0;
    // std::to_chars ignores the locale, so the decimal separator is always '.'
    // even when the user's LC_NUMERIC prints a comma.
    // Fixed notation of the largest double needs 309 digits before the point.
    char buffer[400];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (error != std::errc()) return std::string();
    // to_chars writes no terminating zero, so the text is built from the range it filled.
    std::string text(buffer, end);
    // The cut comes after rounding and simply drops characters: 1234567890123.456 with code 3
    // becomes 1234567890123.4.
    if (text.size() > 15) text.resize(15);
    return text;
}
