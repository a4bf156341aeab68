#include "view/dash_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "platform/bitmap.h"
#include "tests/view/recording_dc.h"
#include "view/paint_clip.h"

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

// Far off the page: what lies beyond the clip box (400 x 400 grown by the
// margin) is not walked but moves the pattern on by its length, so what
// shows on the page is what the whole walk gives, and the cost is the
// page's. The reference walks everything (a margin wider than the figure).
struct FarDash {
    qv::Bitmap bitmap{400, 400};
    RecordingDc dc{bitmap, true, 600};
    DashState state;

    explicit FarDash(int margin)
    {
        state.dc = &dc;
        state.clipMargin = margin;
        int runs[kMaxDashRuns];
        SetDashPattern(&state, MakeDashPattern(runs, 3, 10), runs);  // 30 10 10 10
    }
    // The points issued on the page: where dashes and gaps begin and end.
    std::vector<Point> OnPage() const
    {
        std::vector<Point> out;
        for (const DcCall& c : dc.calls) {
            if (c.kind != DcCall::kMoveTo && c.kind != DcCall::kLineTo && c.kind != DcCall::kBezierTo)
                continue;
            const Point& q = c.points.back();
            if (q.x >= 0 && q.x < 400 && q.y >= 0 && q.y < 400)
                out.push_back(q);
        }
        return out;
    }
};

constexpr int kNoClip = 1 << 26;

TEST(DashClipTest, LinesFarOffThePageKeepTheirPhaseAndCostThePage)
{
    // Into the page from far left, across it and far out below; then a
    // segment wholly off the page, and back.
    const Point path[] = {{-300001, 37}, {250, 37}, {260, 3000000}, {-90000, 4000000}, {120, 390}};
    FarDash clipped(kPaintClipMargin), whole(kNoClip);
    for (FarDash* d : {&clipped, &whole}) {
        DashMoveTo(&d->state, path[0].x, path[0].y);
        for (std::size_t i = 1; i < std::size(path); ++i)
            DrawDashedLine(&d->state, path[i].x, path[i].y);
    }
    // Pen-downs and pen-ups on the page land where the whole walk puts them;
    // the clipped walk adds a move where it comes back onto the page.
    std::vector<Point> a = clipped.OnPage(), b = whole.OnPage();
    ASSERT_GT(b.size(), 20u);
    for (const Point& q : b) {
        const bool found = std::any_of(a.begin(), a.end(), [&](const Point& p) {
            return std::abs(p.x - q.x) <= 1 && std::abs(p.y - q.y) <= 1;
        });
        EXPECT_TRUE(found) << q.x << "," << q.y;
    }
    EXPECT_LE(a.size(), b.size() + 4);
    EXPECT_EQ(clipped.state.runIndex, whole.state.runIndex);
    EXPECT_EQ(clipped.state.remaining, whole.state.remaining);
    EXPECT_EQ(clipped.state.currentX, 120);
    EXPECT_EQ(clipped.state.currentY, 390);
    // Thousands of dashes off the page cost no call.
    EXPECT_GT(whole.dc.calls.size(), 100000u);
    EXPECT_LT(clipped.dc.calls.size(), 200u);
}

// Whether the columns of rows y0..y1 of the bitmap hold ink, x0..x1.
std::vector<bool> InkedColumns(const qv::Bitmap& b, int x0, int x1, int y0, int y1)
{
    std::vector<bool> out;
    for (int x = x0; x < x1; ++x) {
        bool ink = false;
        for (int y = y0; y <= y1 && !ink; ++y)
            ink = b.GetPixel(x, y) != 0xFFFFFF;
        out.push_back(ink);
    }
    return out;
}

TEST(DashClipTest, CurvesFarOffThePageKeepTheirPhaseAndCostThePage)
{
    // A curve that runs straight from x = -300001 across the page: its arc
    // length is its chord, so the dashes on the page begin 300001 pixels
    // into the pattern (period 60: on 0..30 and 40..50).
    FarDash far(kPaintClipMargin);
    far.bitmap.Fill(0xFFFFFF);
    const Point straight[3] = {{-200000, 37}, {-100000, 37}, {250, 37}};
    DashMoveTo(&far.state, -300001, 37);
    DrawDashedBezier(&far.state, straight);
    const std::vector<bool> ink = InkedColumns(far.bitmap, 0, 250, 36, 38);
    auto on = [](long long x) {
        const long long k = (x + 300001) % 60;
        return k < 30 || (k >= 40 && k < 50);
    };
    for (int x = 1; x + 1 < 250; ++x) {
        if (on(x - 1) == on(x) && on(x) == on(x + 1)) {  // a pixel off a dash's end
            EXPECT_EQ(ink[x], on(x)) << x;
        }
    }
    EXPECT_LT(far.dc.calls.size(), 200u);

    // Circles as far out as a mapped point goes (2^24 pixels) whose top
    // crosses the page: the dashes there follow the pattern, and the whole
    // circle costs only the page.
    for (int r : {20000, 1 << 24}) {
        SCOPED_TRACE(r);
        FarDash huge(kPaintClipMargin);
        huge.bitmap.Fill(0xFFFFFF);
        Point p[13];
        EllipseToBeziers(200 - r, 150, 200 + r, 150 + 2 * r, p);
        DashMoveTo(&huge.state, p[0].x, p[0].y);
        for (int i = 0; i < 4; ++i)
            DrawDashedBezier(&huge.state, &p[1 + 3 * i]);
        const std::vector<bool> top = InkedColumns(huge.bitmap, 0, 400, 148, 153);
        // The lengths of the runs of ink and of gaps, inner ones only.
        std::vector<int> runs;
        int length = 1;
        for (std::size_t x = 1; x < top.size(); ++x) {
            if (top[x] == top[x - 1]) {
                ++length;
                continue;
            }
            runs.push_back(length);
            length = 1;
        }
        ASSERT_GT(runs.size(), 10u);
        int dashes = 0;
        for (std::size_t i = 1; i < runs.size(); ++i) {
            EXPECT_TRUE(std::abs(runs[i] - 10) <= 2 || std::abs(runs[i] - 30) <= 2) << runs[i];
            dashes += std::abs(runs[i] - 30) <= 2;
        }
        EXPECT_GE(dashes, 4);
        EXPECT_LT(huge.dc.calls.size(), 400u);
    }
}

}  // namespace
