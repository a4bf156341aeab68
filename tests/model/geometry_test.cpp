/*
 * Checks the plane geometry on lines, circles, arcs and outlines, and the formatting of decimals,
 * mostly through tables of cases with worked results. Lines are given as a * x + b * y + c = 0,
 * and many functions return a status code and write their results through pointers, so the tests
 * check both, often starting the outputs at odd values to show that they are written. The meaning
 * of a status code differs from function to function. Arc directions are 1 for counter-clockwise
 * and -1 or 0 for clockwise. The tests stand alone, except that the last one changes the
 * process-wide locale and must put it back.
 */
#include "model/geometry.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

double Deg(double d) { return d * kPi / 180.0; }

// --- Lines -------------------------------------------------------------------

struct LineCase {
    const char* name;
    double a1, b1, c1, a2, b2, c2;
    // 0 means a crossing. The identical pair expects -1 and the nearly parallel pairs -2, and in
    // both cases x and y are expected to be 0.
    int result;
    double x, y;
};

TEST(IntersectLines, ParallelNearParallelAndShortCoefficients) {
    // Turning the normal by this angle gives lines that do cross, but very far away: x = 0 with
    // the turned line meets near y = 5 / 0.0001 = 50000. The expected result is "parallel", not
    // that point.
    const double e = 0.0001;
    const LineCase cases[] = {
        {"axes cross at the origin", 1, 0, 0, 0, 1, 0, 0, 0, 0},
        {"crossing at (3, 4)", 1, 0, -3, 0, 1, -4, 0, 3, 4},
        {"identical lines", 1, 1, 0, 1, 1, 0, -1, 0, 0},
        {"normals 0.0001 rad apart", 1, 0, 0, std::cos(e), std::sin(e), -5, -2, 0, 0},
        {"opposite normals 0.0001 rad off", 1, 0, 0, -std::cos(e), -std::sin(e), 5, -2, 0, 0},
        // Normals on both sides of the negative x axis: atan2 gives about +pi and -pi.
        {"normals across the negative x axis", -1, 1e-5, 0, -1, -1e-5, 3, -2, 0, 0},
        // A small determinant from short coefficient vectors is no parallel.
        {"short coefficients at right angles", 0.1, 0, -0.1, 0, 0.1, -0.2, 0, 1, 2},
    };
    for (const LineCase& c : cases) {
        // Starting at 99 shows that the outputs are set to 0 when there is no crossing.
        double x = 99, y = 99;
        EXPECT_EQ(IntersectLines(c.a1, c.b1, c.c1, c.a2, c.b2, c.c2, &x, &y), c.result) << c.name;
        EXPECT_NEAR(x, c.x, 1e-9) << c.name;
        EXPECT_NEAR(y, c.y, 1e-9) << c.name;
    }
}

TEST(CalcLineCoefficients, SnapsNearlyHorizontalAndVerticalKeepingOrientation) {
    // The general form is a = y2 - y1 and b = x1 - x2, so (0, 0) to (10, 20) gives 20 and -10. The
    // snapped forms have a coefficient of 1 or -1 instead and take the constant from the first
    // point: (100, 5) to (0, 5.4) becomes y - 5 = 0.
    struct Case {
        double x1, y1, x2, y2;
        double a, b, c;
    } cases[] = {
        {0, 0, 100, 0.4, 0, -1, 0},     // nearly horizontal, to the right
        {100, 5, 0, 5.4, 0, 1, -5},     // nearly horizontal, to the left
        {7, 0, 7.3, 50, 1, 0, -7},      // nearly vertical, upwards
        {7, 50, 7.3, 0, -1, 0, 7},      // nearly vertical, downwards
        {0, 0, 10, 20, 20, -10, 0},     // general
    };
    for (const Case& c : cases) {
        double a = 0, b = 0, k = 0;
        EXPECT_EQ(CalcLineCoefficients(c.x1, c.y1, c.x2, c.y2, &a, &b, &k), 0);
        EXPECT_DOUBLE_EQ(a, c.a);
        EXPECT_DOUBLE_EQ(b, c.b);
        EXPECT_DOUBLE_EQ(k, c.c);
        // Left of the direction travelled is negative, whichever form was chosen.
        const double lx = c.x1 - (c.y2 - c.y1), ly = c.y1 + (c.x2 - c.x1);
        // (lx, ly) is the first point moved by the direction turned a quarter counter-clockwise.
        // For the first case it is (-0.4, 100), and 0 * -0.4 - 1 * 100 + 0 = -100. Functions that
        // take a side rely on this sign.
        EXPECT_LT(a * lx + b * ly + k, 0);
    }
    double a = 1, b = 1, k = 1;
    // Two equal points have no direction, so there is no line to give.
    EXPECT_EQ(CalcLineCoefficients(3, 4, 3, 4, &a, &b, &k), -1);
}

TEST(LinePoints, FootMirrorParallelAndOffsets) {
    double x = 0, y = 0;
    // The line x = y.
    EXPECT_EQ(CalcFootOfPerpendicular(2, 0, 1, -1, 0, &x, &y), 0);
    EXPECT_NEAR(x, 1, 1e-12);
    EXPECT_NEAR(y, 1, 1e-12);
    // A normal this short counts as no line at all.
    EXPECT_EQ(CalcFootOfPerpendicular(2, 0, 0.001, 0, 0, &x, &y), -1);
    EXPECT_EQ(MirrorPoint(1, 0, 1, -1, 0, &x, &y), 0);
    EXPECT_NEAR(x, 0, 1e-12);
    EXPECT_NEAR(y, 1, 1e-12);
    // A line without a normal is reported as 1 here, but as -1 by CalcFootOfPerpendicular, so the
    // codes can't be swapped between the two.
    EXPECT_EQ(MirrorPoint(1, 0, 0, 0, 5, &x, &y), 1);

    double a = 0, b = 0, c = 0;
    EXPECT_EQ(CalcParallelLineAtDistance(0, 1, 0, 3, -7, 2, &a, &b, &c), 0);  // y = 0, point below
    // The new line is y = -2, on the side where the given point (3, -7) lies. TestPointOnLine
    // answers 1 for a point on the line and 0 for one off it.
    EXPECT_EQ(TestPointOnLine(50, -2, a, b, c), 1);
    EXPECT_EQ(TestPointOnLine(50, 2, a, b, c), 0);

    // The last number before the outputs picks the way: 0 goes 3 along the segment, 1 goes 3 to
    // its left and -1 goes 3 to its right.
    EXPECT_EQ(OffsetPointFromSegment(0, 0, 10, 0, 3, 0, &x, &y), 0);
    EXPECT_DOUBLE_EQ(x, 3);
    EXPECT_EQ(OffsetPointFromSegment(0, 0, 10, 0, 3, 1, &x, &y), 0);
    EXPECT_DOUBLE_EQ(y, 3);
    EXPECT_EQ(OffsetPointFromSegment(0, 0, 10, 0, 3, -1, &x, &y), 0);
    EXPECT_DOUBLE_EQ(y, -3);
    // The segment is about 0.42 long, too short to give a direction.
    EXPECT_EQ(OffsetPointFromSegment(0, 0, 0.3, 0.3, 3, 0, &x, &y), 1);

    // Coincident points give no direction either, yet this call succeeds and returns the point
    // itself.
    EXPECT_EQ(CalcPointAtDistance(5, 5, 5, 5, 10, &x, &y), 0);
    EXPECT_DOUBLE_EQ(x, 5);
    EXPECT_DOUBLE_EQ(y, 5);
}

TEST(OffsetPointFromLine, MovesAlongTheLineByDirectionCode) {
    double a = 0, b = 0, c = 0;
    ASSERT_EQ(CalcLineCoefficients(0, 0, 100, 100, &a, &b, &c), 0);
    // On a 45 degree line a distance of the square root of 2 moves x and y by 1 each, hence 11 and
    // 9.
    const double d = std::sqrt(2.0);
    const struct {
        // 1 is up, 2 down, 3 right and 4 left, as in ClassifySegmentDirection. On this rising line
        // up and right are the same way, and so are down and left.
        int code;
        double x, y;
    } cases[] = {{1, 11, 11}, {2, 9, 9}, {3, 11, 11}, {4, 9, 9}};
    for (const auto& k : cases) {
        double x = 0, y = 0;
        EXPECT_EQ(OffsetPointFromLine(10, 10, a, b, c, d, k.code, &x, &y), 0) << k.code;
        EXPECT_NEAR(x, k.x, 1e-9) << k.code;
        EXPECT_NEAR(y, k.y, 1e-9) << k.code;
    }
    // The same line given with the opposite orientation moves the same way.
    double x = 0, y = 0;
    EXPECT_EQ(OffsetPointFromLine(10, 10, -a, -b, -c, d, 1, &x, &y), 0);
    EXPECT_NEAR(y, 11, 1e-9);
    // Within 0.5 of the line still counts as on it; beyond does not.
    EXPECT_EQ(OffsetPointFromLine(10.3, 10, a, b, c, d, 1, &x, &y), 0);
    // (10.3, 10) is 0.3 / sqrt(2), about 0.21, from the line and (11, 10) about 0.71, so the limit
    // of 0.5 falls between them.
    EXPECT_EQ(OffsetPointFromLine(11, 10, a, b, c, d, 1, &x, &y), -1);
    // A direction code outside 1 to 4 fails.
    EXPECT_EQ(OffsetPointFromLine(10, 10, a, b, c, d, 7, &x, &y), -1);
}

TEST(ClassifySegmentDirection, DiagonalsCountAsUpAndDown) {
    const struct {
        double dx, dy;
        // A segment is up or down when it is at least as tall as it is wide, so (1, 1) is 1 while
        // (1, 0.999) is 3. One shorter than about 0.0001 has no direction and gives -1.
        int code;
    } cases[] = {
        {1, 1, 1},   {-1, 1, 1},   {0, 1, 1},       {1, -1, 2},   {-1, -1, 2}, {0, -5, 2},
        {1, 0, 3},   {1, 0.999, 3}, {1, -0.999, 3}, {-1, 0, 4},   {-1, 0.999, 4},
        {123.4, 123.4, 1}, {0.00005, 0.00009, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClassifySegmentDirection(10, 20, 10 + c.dx, 20 + c.dy), c.code)
            << c.dx << ", " << c.dy;
    }
}

TEST(PointOnElement, SegmentAndLineAtTheTolerance) {
    const struct {
        double px, py;
        // 0 is on the segment and -1 is off it. Sideways the tolerance is 0.5, but past the ends
        // it is far smaller: 0.0004 beyond is accepted and 0.001 is not.
        int result;
    } cases[] = {
        {50, 0.49, 0},     {50, -0.49, 0}, {50, 0.51, -1}, {0, 0, 0},
        {100.0004, 0, 0},  // past the end by less than 0.0005
        {100.001, 0, -1},  {-0.001, 0, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TestPointOnSegment(c.px, c.py, 0, 0, 100, 0), c.result) << c.px << ", " << c.py;
    // A segment this short holds no point, not even its own start.
    EXPECT_EQ(TestPointOnSegment(1, 1, 1, 1, 1.00005, 1), -1);  // degenerate segment

    // The answers are the other way about from TestPointOnSegment: here 1 means on the line and 0
    // means off it.
    EXPECT_EQ(TestPointOnLine(1000, 0.49, 0, 1, 0), 1);
    EXPECT_EQ(TestPointOnLine(1000, 0.51, 0, 1, 0), 0);
    // Without a normal there is no line, so no point counts as on it.
    EXPECT_EQ(TestPointOnLine(1000, 0.51, 0, 0, 0), 0);
}

TEST(FindNearestPoint, EmptyFarAndTies) {
    double x = 7, y = 7;
    EXPECT_EQ(FindNearestPoint({}, {}, 0, 0, &x, &y), -1);
    // With no points to search, the outputs keep what the caller had in them.
    EXPECT_EQ(x, 7);
    const std::vector<double> xs = {5, -5, 3};
    const std::vector<double> ys = {0, 0, 4};
    EXPECT_EQ(FindNearestPoint(xs, ys, 0, 0, &x, &y), 0);  // all at 5: the first wins
    EXPECT_EQ(FindNearestPoint(xs, ys, 2.9, 4.1, &x, &y), 2);
    EXPECT_DOUBLE_EQ(x, 3);
    EXPECT_DOUBLE_EQ(y, 4);
    // Points more than 100 m away are still found.
    const std::vector<double> far = {300000, 250000};
    // The result is an index into the arrays; the second point is nearer, so it is 1.
    EXPECT_EQ(FindNearestPoint(far, std::vector<double>{0, 0}, 0, 0, &x, &y), 1);
}

// --- Circles -----------------------------------------------------------------

TEST(IntersectLineCircle, TangentMissAndTwoPoints) {
    // Starting at -1 tells a count of 0 that was written from one that was never set.
    int count = -1;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // 0.3 from tangency: one point, the foot of the perpendicular.
    EXPECT_EQ(IntersectLineCircle(0, 1, -100.3, 0, 0, 100, &count, &x1, &y1, &x2, &y2), 0);
    EXPECT_EQ(count, 1);
    EXPECT_NEAR(x1, 0, 1e-12);
    // The point keeps the line's y of 100.3 and is not moved onto the circle at 100.
    EXPECT_NEAR(y1, 100.3, 1e-12);
    EXPECT_EQ(IntersectLineCircle(0, 1, -101, 0, 0, 100, &count, &x1, &y1, &x2, &y2), -1);
    EXPECT_EQ(count, 0);
    // A line without a normal gives -2, apart from the -1 of a plain miss.
    EXPECT_EQ(IntersectLineCircle(0, 0, 1, 0, 0, 100, &count, &x1, &y1, &x2, &y2), -2);
    // The line y = 0 directed by (-B, A) = (-1, 0): first point on that side.
    EXPECT_EQ(IntersectLineCircle(0, 1, 0, 0, 0, 100, &count, &x1, &y1, &x2, &y2), 0);
    EXPECT_EQ(count, 2);
    EXPECT_NEAR(x1, -100, 1e-9);
    EXPECT_NEAR(x2, 100, 1e-9);
}

TEST(IntersectCircles, OnePointOnlyWhereTheyMissByLessThanHalfAMillimetre) {
    // Circles that do not cross by the exact formula but come within 0.5 mm
    // touch at one point; circles that cross give both crossings, however
    // shallow the overlap, unless the crossings lie within 0.5 mm of the line
    // of centres.
    const double h10m = std::sqrt(10000.0 * 10000.0 - 9999.8 * 9999.8);  // 63.2 mm
    const double h100 = std::sqrt(100.0 * 100.0 - 99.85 * 99.85);         // 5.5 mm
    const struct {
        const char* name;
        double x2, r1, r2;
        int result, count;
        // A single touching point lies midway between the two circles. With the smaller one inside
        // by 0.3, circle 1 reaches x = 100 and circle 2 reaches 49.7 + 50 = 99.7, which gives
        // 99.85. It is then 0.15 off each circle, within the 0.5 checked below. A miss expects
        // zeros.
        double px, py, qy;  // first point, y of the second (same x)
    } cases[] = {
        {"200.4 apart touch", 200.4, 100, 100, 0, 1, 100.2, 0, 0},
        {"201 apart miss", 201, 100, 100, 1, 0, 0, 0, 0},
        {"overlapping by 0.3 cross twice", 199.7, 100, 100, 0, 2, 99.85, -h100, h100},
        {"10 m circles overlapping by 0.4 cross 63 mm apart", 19999.6, 10000, 10000, 0, 2, 9999.8, -h10m, h10m},
        {"exactly touching", 200, 100, 100, 0, 1, 100, 0, 0},
        {"concentric", 0, 100, 50, 1, 0, 0, 0, 0},
        {"inside by 0.3 touch", 49.7, 100, 50, 0, 1, 99.85, 0, 0},
        {"small one inside by 0.3 touch", 49.7, 50, 100, 0, 1, -50.15, 0, 0},
        {"well inside", 20, 100, 50, 1, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        int count = -1;
        double x1 = 9, y1 = 9, x2 = 9, y2 = 9;
        EXPECT_EQ(IntersectCircles(0, 0, c.r1, c.x2, 0, c.r2, &count, &x1, &y1, &x2, &y2), c.result)
            << c.name;
        EXPECT_EQ(count, c.count) << c.name;
        EXPECT_NEAR(x1, c.px, 1e-6) << c.name;
        EXPECT_NEAR(y1, c.py, 1e-6) << c.name;
        // The centres lie on the x axis, so the two crossings mirror each other and share their x.
        if (count == 2) {
            EXPECT_NEAR(x2, c.px, 1e-6) << c.name;
            EXPECT_NEAR(y2, c.qy, 1e-6) << c.name;
        }
        if (count >= 1) {
            // Each point lies on both circles within the tolerance.
            EXPECT_LT(std::fabs(std::hypot(x1, y1) - c.r1), 0.5) << c.name;
            EXPECT_LT(std::fabs(std::hypot(x1 - c.x2, y1) - c.r2), 0.5) << c.name;
        }
    }
}

TEST(IntersectCircles, TwoPointsRightOfTheCentreLineFirst) {
    int count = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    EXPECT_EQ(IntersectCircles(0, 0, 100, 100, 0, 100, &count, &x1, &y1, &x2, &y2), 0);
    EXPECT_EQ(count, 2);
    EXPECT_NEAR(x1, 50, 1e-9);
    // The crossings are 50 along the line of centres and sqrt(100 * 100 - 50 * 50) = sqrt(7500),
    // about 86.6, to either side. Going from the first centre to the second, the right-hand side
    // is negative y, so that point comes first.
    EXPECT_NEAR(y1, -std::sqrt(7500.0), 1e-9);
    EXPECT_NEAR(x2, 50, 1e-9);
    EXPECT_NEAR(y2, std::sqrt(7500.0), 1e-9);
}

TEST(CalcTangentPoints, OutsideOnAndInside) {
    int count = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    EXPECT_EQ(CalcTangentPoints(20, 0, 0, 0, 10, &count, &x1, &y1, &x2, &y2), 0);
    ASSERT_EQ(count, 2);
    // The tangent points lie at x = r * r / d = 100 / 20 = 5, with y = sqrt(100 - 25) on either
    // side.
    EXPECT_NEAR(x1, 5, 1e-9);
    // Which of the two comes first is left open; they just have to be opposite each other.
    EXPECT_NEAR(std::fabs(y1), std::sqrt(75.0), 1e-9);
    EXPECT_NEAR(y1, -y2, 1e-9);
    EXPECT_EQ(CalcTangentPoints(10.3, 0, 0, 0, 10, &count, &x1, &y1, &x2, &y2), 0);
    EXPECT_EQ(count, 1);
    // A point within the tolerance of the circle is itself the tangent point, and it is not pulled
    // in to the radius of 10.
    EXPECT_DOUBLE_EQ(x1, 10.3);
    EXPECT_EQ(CalcTangentPoints(5, 0, 0, 0, 10, &count, &x1, &y1, &x2, &y2), 1);
    EXPECT_EQ(count, 0);
}

TEST(CalcCircleFrom3Points, CentreRadiusDirection) {
    double cx = 9, cy = 9, r = 9;
    int dir = 9;
    EXPECT_EQ(CalcCircleFrom3Points(1, 0, 0, 1, -1, 0, &cx, &cy, &r, &dir), 0);
    EXPECT_NEAR(cx, 0, 1e-12);
    EXPECT_NEAR(cy, 0, 1e-12);
    EXPECT_NEAR(r, 1, 1e-12);
    // The direction is that of passing through the three points in the order given: 1 is
    // counter-clockwise, and the same points reversed give -1.
    EXPECT_EQ(dir, 1);
    EXPECT_EQ(CalcCircleFrom3Points(-1, 0, 0, 1, 1, 0, &cx, &cy, &r, &dir), 0);
    EXPECT_EQ(dir, -1);
    // The steps from the first point are (3, 4) and (-6, -8), so the three points lie on one line
    // and have no circle. The outputs are cleared to 0.
    EXPECT_EQ(CalcCircleFrom3Points(110, 20, 113, 24, 104, 12, &cx, &cy, &r, &dir), 1);
    EXPECT_EQ(cx, 0);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(dir, 0);
}

TEST(CalcFilletCircle, SidesPickTheQuadrant) {
    // Line 1: y = 0, line 2: x = 0.
    const struct {
        // Each side is the sign of a * x + b * y + c at the centre for its own line. Changing s1
        // therefore flips cy, the distance from y = 0, and changing s2 flips cx.
        int s1, s2;
        double cx, cy;
    } cases[] = {{1, 1, 10, 10}, {-1, 1, 10, -10}, {1, -1, -10, 10}, {-1, -1, -10, -10}};
    for (const auto& c : cases) {
        double cx = 0, cy = 0, r = 0, t1x = 0, t1y = 0, t2x = 0, t2y = 0;
        EXPECT_EQ(CalcFilletCircle(c.s1, c.s2, 0, 1, 0, 1, 0, 0, 10, &cx, &cy, &r, &t1x, &t1y, &t2x,
                                   &t2y),
                  0);
        EXPECT_NEAR(cx, c.cx, 1e-12);
        EXPECT_NEAR(cy, c.cy, 1e-12);
        EXPECT_EQ(r, 10);
        EXPECT_NEAR(t1x, c.cx, 1e-12);  // foot on y = 0
        EXPECT_NEAR(t1y, 0, 1e-12);
        EXPECT_NEAR(t2x, 0, 1e-12);  // foot on x = 0
        EXPECT_NEAR(t2y, c.cy, 1e-12);
    }
    double cx = 0, cy = 0, r = 0, t1x = 0, t1y = 0, t2x = 0, t2y = 0;
    // The second line is 2y + 5 = 0, parallel to the first although its coefficients are longer,
    // so no fillet fits.
    EXPECT_EQ(CalcFilletCircle(1, 1, 0, 1, 0, 0, 2, 5, 10, &cx, &cy, &r, &t1x, &t1y, &t2x, &t2y), -1);
    // A slanted pair of lines: the centre is 10 from both.
    double a1 = 0, b1 = 0, c1 = 0, a2 = 0, b2 = 0, c2 = 0;
    CalcLineCoefficients(0, 0, 100, 30, &a1, &b1, &c1);
    CalcLineCoefficients(0, 0, -20, 100, &a2, &b2, &c2);
    EXPECT_EQ(CalcFilletCircle(-1, 1, a1, b1, c1, a2, b2, c2, 10, &cx, &cy, &r, &t1x, &t1y, &t2x, &t2y), 0);
    // These coefficients are not of unit length (the first line has 30 and -100), so the value
    // must be divided by their length to give a distance.
    EXPECT_NEAR(std::fabs(a1 * cx + b1 * cy + c1) / std::hypot(a1, b1), 10, 1e-9);
    EXPECT_NEAR(std::fabs(a2 * cx + b2 * cy + c2) / std::hypot(a2, b2), 10, 1e-9);
    EXPECT_NEAR(std::hypot(t1x - cx, t1y - cy), 10, 1e-9);
}

// --- Arcs --------------------------------------------------------------------

struct ArcPoint {
    double x, y;
};

// The circle is centred on the origin. Tests pass another radius to get a point slightly off the
// circle of 100.
ArcPoint OnCircle(double degrees, double r = 100) {
    return {r * std::cos(Deg(degrees)), r * std::sin(Deg(degrees))};
}

TEST(CalcArcLengthAndSweep, DirectionsAndCrossingZero) {
    const ArcPoint s = OnCircle(350), e = OnCircle(10);
    const struct {
        // From 350 to 10 degrees it is 20 degrees counter-clockwise and the remaining 340
        // clockwise; 0 is taken as clockwise.
        int dir;
        double degrees;
    } cases[] = {{1, 20}, {-1, 340}, {0, 340}};
    for (const auto& c : cases) {
        double len = 0, sweep = 0;
        EXPECT_EQ(CalcArcLength(c.dir, s.x, s.y, e.x, e.y, 0, 0, &len), 0) << c.dir;
        EXPECT_NEAR(len, 100 * Deg(c.degrees), 1e-6) << c.dir;
        EXPECT_EQ(CalcSweepAngle(c.dir, s.x, s.y, e.x, e.y, 0, 0, &sweep), 0) << c.dir;
        EXPECT_NEAR(sweep, c.degrees, 1e-9) << c.dir;
    }
    double len = 5;
    // Ends about 0.36 apart count as the same point, and the arc then has length 0, not a whole
    // turn.
    EXPECT_EQ(CalcArcLength(1, 100, 0, 100.3, 0.2, 0, 0, &len), 0);  // ends coincide
    EXPECT_EQ(len, 0);
    // The ends are 100 and 101 from the centre, too different to lie on one circle.
    EXPECT_EQ(CalcArcLength(1, 100, 0, 0, 101, 0, 0, &len), 1);  // not one circle
    double sweep = 5;
    // Coincident ends are an error for the sweep, although CalcArcLength accepts them with length
    // 0.
    EXPECT_EQ(CalcSweepAngle(1, 3, 4, 3, 4, 0, 0, &sweep), 1);
}

TEST(CalcPointAtArcLength, BothDirectionsAndBeyondAHalfCircle) {
    const double quarter = 10 * kPi / 2;
    const struct {
        int dir;
        // Three quarters counter-clockwise end where one quarter clockwise does, at (0, -10). A
        // length of just 0.3 gives the start point itself.
        double length, x, y;
    } cases[] = {
        {1, quarter, 0, 10}, {-1, quarter, 0, -10}, {0, quarter, 0, -10},
        {1, 3 * quarter, 0, -10}, {-1, 3 * quarter, 0, 10}, {1, 0.3, 10, 0},
    };
    for (const auto& c : cases) {
        double x = 0, y = 0;
        EXPECT_EQ(CalcPointAtArcLength(c.dir, 10, 0, 0, 0, 10, c.length, &x, &y), 0);
        EXPECT_NEAR(x, c.x, 1e-9) << c.dir << " " << c.length;
        EXPECT_NEAR(y, c.y, 1e-9) << c.dir << " " << c.length;
    }
    // A start off the circle fails with the outputs cleared.
    double x = 5, y = 5;
    // The start may be off the circle by much less than the 0.5 used elsewhere: 0.01 is already
    // too much.
    EXPECT_EQ(CalcPointAtArcLength(1, 10.01, 0, 0, 0, 10, quarter, &x, &y), 1);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
}

TEST(DivideArc, StepCountsAndLimit) {
    std::vector<double> xs, ys;
    const ArcPoint s50 = OnCircle(10), e50 = OnCircle(60);
    EXPECT_EQ(DivideArc(1, s50.x, s50.y, e50.x, e50.y, 0, 0, 100, 1, &xs, &ys), 0);
    // 50 steps of 1 degree, plus the start and the end. The last step already falls on the end,
    // which is still added as its own point.
    EXPECT_EQ(xs.size(), 52u);
    const ArcPoint s300 = OnCircle(30), e300 = OnCircle(330);
    EXPECT_EQ(DivideArc(1, s300.x, s300.y, e300.x, e300.y, 0, 0, 100, 10, &xs, &ys), 0);
    // In the same way, 300 degrees in steps of 10 give 30 + 2 points.
    EXPECT_EQ(xs.size(), 32u);
    const ArcPoint s359 = OnCircle(0.5), e359 = OnCircle(359.5);
    // 359 degrees in steps of 5 need more than 70 points, which is over the limit, while the 52
    // above are within it.
    EXPECT_EQ(DivideArc(1, s359.x, s359.y, e359.x, e359.y, 0, 0, 100, 5, &xs, &ys), -1);
    // The vectors still held the 32 points of the call before, so a failure must empty them.
    EXPECT_TRUE(xs.empty());
    // A step of 0 would never reach the end and is refused.
    EXPECT_EQ(DivideArc(1, s50.x, s50.y, e50.x, e50.y, 0, 0, 100, 0, &xs, &ys), -1);
}

TEST(DivideArc, ClockwiseAcrossZeroDegrees) {
    // From 10 degrees clockwise to 350: through 5, 0, -5, -10.
    const ArcPoint s = OnCircle(10), e = OnCircle(350);
    for (int dir : {-1, 0}) {
        std::vector<double> xs, ys;
        ASSERT_EQ(DivideArc(dir, s.x, s.y, e.x, e.y, 0, 0, 100, 5, &xs, &ys), 0);
        ASSERT_EQ(xs.size(), 6u);
        // The first and last points are the ends as given, not values worked out from the angle,
        // so they must match much more closely than the points between.
        EXPECT_DOUBLE_EQ(xs.front(), s.x);
        EXPECT_DOUBLE_EQ(ys.back(), e.y);
        const double expected[] = {5, 0, -5, -10};
        // Point 0 is the start, so step k is stored at k + 1.
        for (int k = 0; k < 4; ++k) {
            const ArcPoint p = OnCircle(expected[k]);
            EXPECT_NEAR(xs[k + 1], p.x, 1e-9);
            EXPECT_NEAR(ys[k + 1], p.y, 1e-9);
        }
    }
}

TEST(TestPointOnArc, MinorArcAcrossZeroDegrees) {
    // Counter-clockwise from 350 to 10 degrees, and the same arc clockwise from
    // 10 to 350 (direction -1, or 0 as the child generators write it).
    const ArcPoint a = OnCircle(350), b = OnCircle(10);
    const struct {
        double degrees, r;
        // 0 is on the arc and -1 is off it. The radius may differ by 0.5, so 100.4 passes and
        // 100.6 does not. 10.2 degrees lies past the end, but by about 0.35 along the circle,
        // which is still close enough to count.
        int result;
    } cases[] = {
        {0, 100, 0}, {5, 100, 0}, {-7, 100, 0}, {180, 100, -1}, {20, 100, -1}, {-20, 100, -1},
        {0, 100.4, 0}, {0, 99.6, 0}, {0, 100.6, -1}, {10.2, 100, 0},  // at an end
    };
    for (const auto& c : cases) {
        const ArcPoint p = OnCircle(c.degrees, c.r);
        EXPECT_EQ(TestPointOnArc(1, p.x, p.y, a.x, a.y, b.x, b.y, 0, 0, 100), c.result)
            << c.degrees << " r " << c.r;
        for (int dir : {-1, 0})
            EXPECT_EQ(TestPointOnArc(dir, p.x, p.y, b.x, b.y, a.x, a.y, 0, 0, 100), c.result)
                << "clockwise " << dir << " " << c.degrees << " r " << c.r;
    }
    // Ends about 0.22 apart leave no arc, so even the start point is not on it.
    EXPECT_EQ(TestPointOnArc(1, 100, 0, 100, 0, 100.2, 0.1, 0, 0, 100), -1);  // ends coincide
}

TEST(TestPointOnArc, MajorArcWithHorizontalChord) {
    // Counter-clockwise from (-60, 80) round the bottom to (60, 80): 286 degrees.
    const struct {
        double degrees;
        // The chord is at y = 80 and its ends lie at about 127 and 53 degrees. The points at 150
        // and 30 degrees have y = 50, below the chord but above the centre, and belong to the arc;
        // 90 and 100 degrees lie in the gap at the top.
        int result;
    } cases[] = {
        {150, 0},   // between the centre's level and the chord
        {30, 0},    {200, 0}, {270, 0}, {90, -1}, {100, -1},
    };
    for (const auto& c : cases) {
        const ArcPoint p = OnCircle(c.degrees);
        EXPECT_EQ(TestPointOnArc(1, p.x, p.y, -60, 80, 60, 80, 0, 0, 100), c.result) << c.degrees;
        // The complementary clockwise arc over the top holds exactly the others.
        EXPECT_EQ(TestPointOnArc(-1, p.x, p.y, -60, 80, 60, 80, 0, 0, 100), -1 - c.result)
            << c.degrees;
    }
}

TEST(IntersectLineWithEdges, StraightAndArcEdges) {
    // Vertices of a closed outline: (0,-10) arc to (0,10), then straight back.
    const std::vector<double> xs = {0, 0, 0};
    const std::vector<double> ys = {-10, 10, -10};
    const std::vector<double> cxs = {0, 0}, cys = {0, 0}, radii = {10, 0};
    // The line y = 0 meets the whole circle at x = 10 and x = -10. The direction decides which
    // half is the edge: counter-clockwise from (0, -10) to (0, 10) passes through x = 10,
    // clockwise through x = -10.
    for (const auto& [dir, expectedX] : {std::pair{1, 10.0}, std::pair{-1, -10.0}, std::pair{0, -10.0}}) {
        const std::vector<int> dirs = {dir, 0};
        int count = 0;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        EXPECT_EQ(IntersectLineWithArcEdge(0, 1, 0, 0, xs, ys, cxs, cys, radii, dirs, &count, &x1, &y1,
                                           &x2, &y2),
                  1);
        EXPECT_EQ(count, 1);
        EXPECT_NEAR(x1, expectedX, 1e-9);
        EXPECT_NEAR(y1, 0, 1e-9);
        // The line y = 20 misses; an edge index past the arrays finds nothing.
        EXPECT_EQ(IntersectLineWithArcEdge(0, 1, -20, 0, xs, ys, cxs, cys, radii, dirs, &count, &x1,
                                           &y1, &x2, &y2),
                  0);
        EXPECT_EQ(IntersectLineWithArcEdge(0, 1, 0, 2, xs, ys, cxs, cys, radii, dirs, &count, &x1, &y1,
                                           &x2, &y2),
                  0);
    }
    double x = 0, y = 0;
    EXPECT_EQ(IntersectLineWithEdge(0, 1, -3, 1, xs, ys, &x, &y), 1);  // y = 3 with x = 0
    EXPECT_NEAR(x, 0, 1e-12);
    EXPECT_NEAR(y, 3, 1e-12);
    EXPECT_EQ(IntersectLineWithEdge(0, 1, -30, 1, xs, ys, &x, &y), 0);  // beyond the edge
    EXPECT_EQ(IntersectLineWithEdge(0, 1, -3, 2, xs, ys, &x, &y), 0);   // no vertex 3
}

// --- Areas and centroids -----------------------------------------------------

struct Outline {
    // The first vertex is repeated at the end, so n edges need n + 1 vertices.
    std::vector<double> xs, ys;
    // One code for each edge: 0 is a straight edge, 1 a counter-clockwise arc, anything else a
    // clockwise arc. This 0 differs from the direction 0 of the arc functions, which means
    // clockwise.
    std::vector<int> codes;
    // Centre and radius are held for each edge too, with zeros at the straight ones. They may be
    // left empty when no edge is an arc.
    std::vector<double> cxs, cys, radii;
};

void ExpectOutline(const char* name, const Outline& o, double area, double cx, double cy) {
    double a = 0, x = 0, y = 0;
    EXPECT_EQ(CalcOutlineAreaCentroid(static_cast<int>(o.codes.size()), o.xs, o.ys, o.codes, o.cxs,
                                      o.cys, o.radii, &a, &x, &y),
              0)
        << name;
    EXPECT_NEAR(a, area, 1e-6) << name;
    EXPECT_NEAR(x, cx, 1e-9) << name;
    EXPECT_NEAR(y, cy, 1e-9) << name;
}

TEST(CalcOutlineAreaCentroid, ArcEdges) {
    const double half = 50 * kPi;            // half disc of radius 10
    const double g = 40 / (3 * kPi);         // its centroid's distance from the centre
    ExpectOutline("upper half disc, counter-clockwise",
                  {{10, -10, 10}, {0, 0, 0}, {1, 0}, {0, 0}, {0, 0}, {10, 0}}, half, 0, g);
    // The area carries the sign of the way round, so it is negative for a clockwise outline, while
    // the centroid stays where it is.
    ExpectOutline("upper half disc, clockwise",
                  {{-10, 10, -10}, {0, 0, 0}, {-1, 0}, {0, 0}, {0, 0}, {10, 0}}, -half, 0, g);
    ExpectOutline("upper half disc, any arc code but 1 is clockwise",
                  {{-10, 10, -10}, {0, 0, 0}, {2, 0}, {0, 0}, {0, 0}, {10, 0}}, -half, 0, g);
    ExpectOutline("right half disc across 0 degrees",
                  {{0, 0, 0}, {-10, 10, -10}, {1, 0}, {0, 0}, {0, 0}, {10, 0}}, half, g, 0);
    ExpectOutline("right half disc away from the origin",
                  {{500, 500, 500}, {290, 310, 290}, {1, 0}, {500, 0}, {300, 0}, {10, 0}}, half,
                  500 + g, 300);
    // A 20 x 20 square whose top edge is a half circle dipping into it.
    const double area = 400 - half;
    // The bite's centroid lies g below the top edge, at y = 20 - g, so its moment half * (20 - g)
    // is taken off the square's 400 * 10 before dividing by the area that is left.
    ExpectOutline("square with a clockwise bite",
                  {{0, 20, 20, 0, 0}, {0, 0, 20, 20, 0}, {0, 0, -1, 0}, {0, 0, 10, 0},
                   {0, 0, 20, 0}, {0, 0, 10, 0}},
                  area, 10, (400 * 10 - half * (20 - g)) / area);
    // An edge from below to above the x axis has no area of its own but moves
    // the centroid.
    ExpectOutline("slanted edge across the x axis",
                  {{0, 10, 11, 0, 0}, {-5, -5, 5, 5, -5}, {0, 0, 0, 0}, {}, {}, {}}, 105,
                  (500 + 5 * 31.0 / 3) / 105, (5 * 5.0 / 3) / 105);
}

TEST(CalcOutlineAreaCentroid, DegenerateAndMissingData) {
    double a = 1, x = 1, y = 1;
    const std::vector<double> xs = {0, 10, 0}, ys = {0, 0, 0};
    const std::vector<int> codes = {0, 0};
    // Both edges run along the x axis, so the area is 0 and there is no centroid to divide out;
    // the outputs become 0.
    EXPECT_EQ(CalcOutlineAreaCentroid(2, xs, ys, codes, {}, {}, {}, &a, &x, &y), -2);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    // Three edges would need four vertices and three codes, but there are three and two. Missing
    // data gives -1, apart from the -2 of an empty area.
    EXPECT_EQ(CalcOutlineAreaCentroid(3, xs, ys, codes, {}, {}, {}, &a, &x, &y), -1);
    const std::vector<int> arc = {1, 0};
    // The first edge is an arc, but it has no centre or radius.
    EXPECT_EQ(CalcOutlineAreaCentroid(2, xs, ys, arc, {}, {}, {}, &a, &x, &y), -1);
}

TEST(EdgeAreaMoments, StraightAndArcEdgeOnTheirOwn) {
    double a = 0, x = 0, y = 0;
    // The edge is taken with the strip between it and the x axis. Running from right to left above
    // the axis gives a positive area, which is why counter-clockwise outlines come out positive.
    EXPECT_EQ(CalcSegmentAreaMoment(10, 10, 0, 4, &a, &x, &y), 0);
    EXPECT_DOUBLE_EQ(a, 70);  // trapezoid of sides 10 and 4 over a width of 10
    EXPECT_NEAR(x, 10 * (4 + 2 * 10) / (3.0 * 14), 1e-12);
    EXPECT_NEAR(y, (100 + 40 + 16) / (3.0 * 14), 1e-12);
    // A vertical edge has no width above the axis, so it adds nothing to a sum over the edges.
    EXPECT_EQ(CalcSegmentAreaMoment(0, 5, 0, 8, &a, &x, &y), 0);  // vertical: nothing
    EXPECT_EQ(a, 0);
    EXPECT_EQ(x, 0);
    // Quarter arc from (10, 0) to (0, 10) about the origin: quarter disc.
    EXPECT_EQ(CalcArcSegmentAreaMoment(1, 10, 0, 0, 10, 0, 0, 10, &a, &x, &y), 0);
    EXPECT_NEAR(a, 25 * kPi, 1e-9);
    EXPECT_NEAR(x, 40 / (3 * kPi), 1e-9);
    EXPECT_NEAR(y, 40 / (3 * kPi), 1e-9);
    // Clockwise the other way round: the same region with the opposite sign,
    // direction 0 alike.
    for (int dir : {-1, 0}) {
        EXPECT_EQ(CalcArcSegmentAreaMoment(dir, 0, 10, 10, 0, 0, 0, 10, &a, &x, &y), 0);
        EXPECT_NEAR(a, -25 * kPi, 1e-9);
        EXPECT_NEAR(x, 40 / (3 * kPi), 1e-9);
    }
}

// --- Numbers -----------------------------------------------------------------

TEST(FormatDecimals, CodesAndLength) {
    const struct {
        // Codes 1 to 4 are the number of decimals, and any other code here rounds to a whole
        // number. The text is cut at 15 characters: 1e12 with four decimals would take 18 and
        // keeps just one of them.
        int code;
        double value;
        const char* text;
    } cases[] = {
        {1, 12.34, "12.3"},   {2, 12.346, "12.35"}, {3, 0.5, "0.500"},  {4, -1.23456, "-1.2346"},
        {0, 12.6, "13"},      {5, 99.6, "100"},     {-3, 7, "7"},       {4, 1e12, "1000000000000.0"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatDecimals(c.code, c.value), c.text) << c.value;
}

TEST(FormatDecimals, DecimalCommaLocaleChangesNothing) {
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr &&
        std::setlocale(LC_NUMERIC, "de_DE.utf8") == nullptr)
        GTEST_SKIP() << "no German locale installed";
    char probe[16];
    // Prints with the plain library call to prove that the locale is in force; otherwise the test
    // could pass without trying anything.
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    const std::string localised = probe;
    const std::string two = FormatDecimals(2, 3.14159);
    const std::string four = FormatDecimals(4, -2.5);
    // The locale belongs to the whole process, so it is put back before the checks, after the
    // texts have been made under the German one.
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(localised, "1,5");  // the locale really prints a comma
    EXPECT_EQ(two, "3.14");
    EXPECT_EQ(four, "-2.5000");
}

}  // namespace
