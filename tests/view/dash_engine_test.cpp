#include "view/dash_engine.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/bitmap.h"
#include "tests/view/recording_dc.h"

namespace {

using qv::Point;

struct DashFixture : ::testing::Test {
    qv::Bitmap bitmap{400, 400};
    RecordingDc dc{bitmap, true, 600};
    DashState state;

    void SetUp() override { state.dc = &dc; }
    void UseCode(int code, int unit)
    {
        int runs[kMaxDashRuns];
        SetDashPattern(&state, MakeDashPattern(runs, code, unit), runs);
    }
    // The recorded moves and line-tos as (kind, x, y).
    std::vector<std::tuple<DcCall::Kind, int, int>> Trace() const
    {
        std::vector<std::tuple<DcCall::Kind, int, int>> out;
        for (const DcCall& c : dc.calls)
            if (c.kind == DcCall::kMoveTo || c.kind == DcCall::kLineTo)
                out.emplace_back(c.kind, c.points[0].x, c.points[0].y);
        return out;
    }
};

constexpr auto M = DcCall::kMoveTo;
constexpr auto L = DcCall::kLineTo;

TEST(DashPatternTest, CodesGiveTheirRuns)
{
    struct Case {
        int code;
        std::vector<int> runs;
    } cases[] = {
        {0, {}},
        {1, {30, 10}},
        {6, {30, 10}},
        {2, {10, 10}},
        {7, {10, 10}},
        {3, {30, 10, 10, 10}},
        {8, {30, 10, 10, 10}},
        {4, {30, 10, 10, 10, 10, 10}},
        {9, {30, 10, 10, 10, 10, 10}},
        {5, {30, 10, 10, 10, 10, 10, 10, 10}},
        {12, {30, 10, 10, 10, 10, 10, 10, 10}},
    };
    for (const Case& c : cases) {
        int runs[kMaxDashRuns] = {};
        int n = MakeDashPattern(runs, c.code, 10);
        EXPECT_EQ(std::vector<int>(runs, runs + n), c.runs) << "code " << c.code;
    }
    // A unit below one pixel still moves the pattern on.
    int runs[kMaxDashRuns];
    ASSERT_EQ(MakeDashPattern(runs, 1, 0), 2);
    EXPECT_EQ(runs[0], 3);
    EXPECT_EQ(runs[1], 1);
}

TEST_F(DashFixture, DashedHorizontalLineRunsInWholePixels)
{
    UseCode(1, 24);  // 72 on, 24 off
    DashMoveTo(&state, 0, 10);
    DrawDashedLine(&state, 200, 10);
    std::vector<std::tuple<DcCall::Kind, int, int>> expected = {
        {M, 0, 10}, {L, 72, 10}, {M, 96, 10}, {L, 168, 10}, {M, 192, 10}, {L, 200, 10}};
    EXPECT_EQ(Trace(), expected);
    EXPECT_EQ(state.currentX, 200);
}

TEST_F(DashFixture, DashEndingOnTheLastStepIssuesNothingMore)
{
    UseCode(1, 24);
    DashMoveTo(&state, 0, 0);
    DrawDashedLine(&state, 72, 0);
    std::vector<std::tuple<DcCall::Kind, int, int>> expected = {{M, 0, 0}, {L, 72, 0}};
    EXPECT_EQ(Trace(), expected);
    // The gap then runs on into the next segment.
    DrawDashedLine(&state, 102, 0);
    expected.insert(expected.end(), {{M, 96, 0}, {L, 102, 0}});
    EXPECT_EQ(Trace(), expected);
}

TEST_F(DashFixture, PatternRunsOnAcrossACorner)
{
    UseCode(1, 24);
    DashMoveTo(&state, 0, 0);
    DrawDashedLine(&state, 80, 0);   // ends 8 pixels into the gap
    DrawDashedLine(&state, 80, 100); // the gap finishes 16 pixels down
    std::vector<std::tuple<DcCall::Kind, int, int>> expected = {
        {M, 0, 0}, {L, 72, 0}, {M, 80, 16}, {L, 80, 88}};  // ends inside the next gap
    EXPECT_EQ(Trace(), expected);
    // A new entity restarts the pattern at its first run.
    DashMoveTo(&state, 0, 200);
    EXPECT_EQ(state.runIndex, 0);
    EXPECT_EQ(state.remaining, 72);
}

TEST_F(DashFixture, DiagonalCountsStepsOnTheMajorAxis)
{
    UseCode(1, 24);
    DashMoveTo(&state, 0, 0);
    DrawDashedLine(&state, 100, 50);
    std::vector<std::tuple<DcCall::Kind, int, int>> expected = {{M, 0, 0}, {L, 72, 36}, {M, 96, 48}, {L, 100, 50}};
    EXPECT_EQ(Trace(), expected);
}

TEST_F(DashFixture, WithoutRunsLinesAreSolid)
{
    SetDashPattern(&state, 0, nullptr);
    DashMoveTo(&state, 5, 5);
    DrawDashedLine(&state, 50, 5);
    std::vector<std::tuple<DcCall::Kind, int, int>> expected = {{M, 5, 5}, {L, 50, 5}};
    EXPECT_EQ(Trace(), expected);
}

TEST(EllipseToBeziersTest, ControlOffsetsOfASquare)
{
    Point p[13];
    EllipseToBeziers(0, 0, 100, 100, p);
    EXPECT_EQ(p[0], (Point{0, 50}));
    EXPECT_EQ(p[1], (Point{0, 23}));
    EXPECT_EQ(p[2], (Point{23, 0}));
    EXPECT_EQ(p[3], (Point{50, 0}));
    EXPECT_EQ(p[5], (Point{100, 23}));
    EXPECT_EQ(p[6], (Point{100, 50}));
    EXPECT_EQ(p[9], (Point{50, 100}));
    EXPECT_EQ(p[12], (Point{0, 50}));
}

TEST_F(DashFixture, DashedCircleCutsItsRunsByArcLength)
{
    UseCode(1, 24);  // period 96 on a circumference of about 314
    Point p[13];
    EllipseToBeziers(0, 0, 100, 100, p);
    DashMoveTo(&state, p[0].x, p[0].y);
    for (int i = 0; i < 4; ++i)
        DrawDashedBezier(&state, &p[1 + 3 * i]);
    // Every point issued lies on the circle.
    for (const DcCall& c : dc.calls)
        if (c.kind == DcCall::kMoveTo || c.kind == DcCall::kBezierTo) {
            const Point& q = c.points.back();
            double r = std::hypot(q.x - 50.0, q.y - 50.0);
            EXPECT_NEAR(r, 50.0, 1.5) << q.x << "," << q.y;
        }

    // The gaps end at arc lengths 96, 192 and 288 from the start; the other
    // moves carry a gap to the end of a quarter.
    std::vector<DcCall> moves;
    for (const DcCall& c : dc.Calls(DcCall::kMoveTo))
        if (c.points[0] != p[3] && c.points[0] != p[6] && c.points[0] != p[9] && c.points[0] != p[12])
            moves.push_back(c);
    ASSERT_EQ(moves.size(), 3u);
    for (int k = 1; k <= 3; ++k) {
        double phi = 96.0 * k / 50.0;
        double ex = 50.0 - 50.0 * std::cos(phi), ey = 50.0 - 50.0 * std::sin(phi);
        EXPECT_NEAR(moves[k - 1].points[0].x, ex, 2.0) << "gap " << k;
        EXPECT_NEAR(moves[k - 1].points[0].y, ey, 2.0) << "gap " << k;
    }
    EXPECT_EQ(state.currentX, 0);
    EXPECT_EQ(state.currentY, 50);
}

TEST_F(DashFixture, CircleShorterThanADashGoesWhole)
{
    UseCode(1, 24);
    Point p[13];
    EllipseToBeziers(0, 0, 10, 10, p);
    DashMoveTo(&state, p[0].x, p[0].y);
    for (int i = 0; i < 4; ++i)
        DrawDashedBezier(&state, &p[1 + 3 * i]);
    std::vector<DcCall> curves = dc.Calls(DcCall::kBezierTo);
    ASSERT_EQ(curves.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(curves[i].points.back(), p[3 * (i + 1)]);
    EXPECT_EQ(dc.Calls(DcCall::kMoveTo).size(), 1u);
    EXPECT_GT(state.remaining, 0);
    EXPECT_EQ(state.runIndex, 0);
}

TEST_F(DashFixture, ShortestRunsAndDegenerateCurvesFinish)
{
    int runs[2] = {1, 0};  // a run of 0 counts as 1
    SetDashPattern(&state, 2, runs);
    EXPECT_EQ(state.runs[1], 1);
    Point p[13];
    EllipseToBeziers(0, 0, 40, 40, p);
    DashMoveTo(&state, p[0].x, p[0].y);
    for (int i = 0; i < 4; ++i)
        DrawDashedBezier(&state, &p[1 + 3 * i]);
    EXPECT_EQ(state.currentX, p[12].x);
    EXPECT_EQ(state.currentY, p[12].y);
    // A curve of no length at all.
    Point same[3] = {{0, 50}, {0, 50}, {0, 50}};
    DashMoveTo(&state, 0, 50);
    DrawDashedBezier(&state, same);
    EXPECT_EQ(state.currentX, 0);
    FreeDashPattern(&state);
    EXPECT_EQ(state.runCount, 0);
}

}  // namespace
