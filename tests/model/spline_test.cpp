// The spline's samples against the B-spline worked out by hand.
#include <gtest/gtest.h>

#include <vector>

#include "model/spline.h"

namespace {

TEST(SplineTest, TwoPointsAreOneSpanFromTheFirstToTheLast)
{
    const float pairs[4] = {0, 0, 900, 300};
    const std::vector<PlanPoint> s = SampleSpline(pairs, 2);
    ASSERT_EQ(s.size(), 1u + 3u + 1u);  // P0, samples 1..3 of the span, P1
    EXPECT_EQ(s.front().x, 0.0);
    EXPECT_EQ(s.back().x, 900.0);
    EXPECT_EQ(s.back().y, 300.0);
    for (const PlanPoint& p : s)
        EXPECT_NEAR(p.y, p.x / 3.0, 1e-9);  // on the chord
    // The B-spline of P0, P0, P1, P1 at t = 1/3.
    EXPECT_NEAR(s[1].x, 338.8889, 1e-3);
    const float one[2] = {5, 5};
    EXPECT_TRUE(SampleSpline(one, 1).empty());
    EXPECT_TRUE(SampleSpline(std::vector<float>{}).empty());
}

TEST(SplineTest, ThreePointsJoinTheirSpansAtTheBSplineKnot)
{
    const std::vector<float> pairs = {0, 0, 2000, 2000, 4000, 0};
    const std::vector<PlanPoint> s = SampleSpline(pairs);
    // P0, span 1 at k = 1..4, span 2 at k = 0..4, P2.
    ASSERT_EQ(s.size(), 1u + 4u + 5u + 1u);
    // Span 1 ends, and span 2 begins, at (P0 + 4 P1 + P2) / 6.
    EXPECT_NEAR(s[4].x, 2000.0, 1e-9);
    EXPECT_NEAR(s[4].y, 8000.0 / 6.0, 1e-9);
    EXPECT_NEAR(s[5].x, s[4].x, 1e-9);
    EXPECT_NEAR(s[5].y, s[4].y, 1e-9);
    // The last span sample is (P1 + 5 P2) / 6, then the straight piece to P2.
    EXPECT_NEAR(s[9].x, (2000.0 + 5 * 4000.0) / 6.0, 1e-9);
    EXPECT_NEAR(s[9].y, 2000.0 / 6.0, 1e-9);
    EXPECT_EQ(s[10].x, 4000.0);
    EXPECT_EQ(s[10].y, 0.0);
}

}  // namespace
