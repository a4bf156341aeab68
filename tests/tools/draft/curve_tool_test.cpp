// The curve tool in the running program: splines, chained arcs and
// free-hand curves, with their limits.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/cp932_literal.h"
#include "tests/tools/draft/draft_fixture.h"
#include "tools/draft/curve_tool.h"

namespace {

class CurveToolTest : public DraftToolTest {
protected:
    // The spline row chosen and its points clicked one after another, from
    // the centre; the last point's pixel.
    template <std::size_t N>
    qv::Point ClickSplinePoints(const float (&pts)[N][2])
    {
        Choose(kToolKindCurve, kCurveRowSpline);
        qv::Point last = Device(cx, cy);
        for (const auto& p : pts) {
            const qv::Point next = Device(cx + p[0], cy + p[1]);
            ClickFrom(last, next);
            last = next;
        }
        return last;
    }
    // A drag from `from` through `moves` further points, one pixel apart in
    // rows of 300 six pixels apart, then the release; `beforeRelease` runs
    // with the button down.
    template <typename Check>
    void Drag(qv::Point from, int moves, Check beforeRelease)
    {
        Move(from);
        Press(from);
        qv::Point p = from;
        for (int i = 1; i <= moves; ++i) {
            p = {from.x + i % 300, from.y + i / 300 * 6};
            Move(p, qv::kMkLButton);
        }
        beforeRelease();
        Release(p);
    }
};

TEST_F(CurveToolTest, SplineThroughTheClickedPointsMadeByTheRightButton)
{
    const float pts[][2] = {{0, 0}, {1000, 1500}, {2000, 0}, {3000, 1200}};
    for (const auto& p : pts)
        AddDocPoint(*doc, cx + p[0], cy + p[1]);
    view->PaintWindow();
    const qv::Point last = ClickSplinePoints(pts);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(ToolStep, 4);
    EXPECT_EQ(Prompt(), std::string("次のポイントを指示して下さい。[マウス右クリック/終了]"_cp932));
    Move({last.x + 40, last.y + 20});
    RightClick({last.x + 40, last.y + 20});
    const std::vector<Entity*> splines = All(kEntitySpline);
    ASSERT_EQ(splines.size(), 1u);
    std::vector<float> expected;
    for (const auto& p : pts) {
        expected.push_back(cx + p[0]);
        expected.push_back(cy + p[1]);
    }
    ExpectValues(splines[0], expected);
    EXPECT_EQ(splines[0]->tags, (std::vector<std::int16_t>{10, 20, 10, 20, 10, 20, 10, 20}));
    EXPECT_EQ(Prompt(), std::string("スプライン曲線を作図します。開始点を指示して下さい。"_cp932));
    ExpectIdle();

    // One point is no spline: a beep.
    Click(Device(cx - 2000, cy - 2000));
    EXPECT_EQ(Prompt(), std::string("次のポイントを指示して下さい。[マウス右クリック/中止]"_cp932));
    RightClick(Device(cx - 2000, cy - 2000));
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(All(kEntitySpline).size(), 1u);
    ExpectIdle();

    // A tool switch discards the points instead of making the spline.
    Click(Device(cx - 2000, cy - 2000));
    ClickFrom(Device(cx - 2000, cy - 2000), Device(cx - 1000, cy - 2500));
    Move(Device(cx, cy - 2200));
    Frame().SendCommand(res::kToolSelect);
    EXPECT_EQ(All(kEntitySpline).size(), 1u);
    ExpectIdle();
}

// A spline made by the right button while the snap marker shows on its
// last point lies under the marker, as a fresh paint draws the marker over
// it, and the marker's erase leaves the spline whole.
TEST_F(CurveToolTest, ASplineMadeUnderTheSnapMarkerLiesUnderIt)
{
    const float pts[][2] = {{0, 0}, {1000, 1500}, {2000, 0}};
    for (const auto& p : pts)
        AddDocPoint(*doc, cx + p[0], cy + p[1]);
    view->PaintWindow();
    ASSERT_EQ(ToolSettings::snapEnabled, 1);
    const qv::Point last = ClickSplinePoints(pts);
    ASSERT_FALSE(HasFatalFailure());
    Move({last.x + 1, last.y});
    Move(last);
    ASSERT_NE(ToolStepState::snapMarkKind, 0);
    RightClick(last);
    ASSERT_EQ(All(kEntitySpline).size(), 1u);
    ExpectFreshPaintWithFeedback("with the marker over the new spline");
    Move(Device(cx - 3000, cy - 3000));
    ExpectFreshPaintWithFeedback("after the marker's erase");
    Frame().SendCommand(res::kToolSelect);
    ExpectIdle();
}

TEST_F(CurveToolTest, TheFortiethClickMakesASplineOfThirtyNine)
{
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindCurve, kCurveRowSpline));
    auto at = [&](int i) { return Device(cx - 4000 + 200.0f * i, cy + (i % 2) * 600.0f); };
    for (int i = 0; i < 39; ++i)
        ClickFrom(i == 0 ? at(0) : at(i - 1), at(i));
    EXPECT_EQ(ToolStep, 39);
    EXPECT_TRUE(ui.messages.empty());
    ClickFrom(at(38), at(39));
    const std::vector<Entity*> splines = All(kEntitySpline);
    ASSERT_EQ(splines.size(), 1u);
    EXPECT_EQ(splines[0]->values.size(), 78u);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"曲線の構成点は、２０以内で作図してください！"_cp932});
    ExpectIdle();
    // The next click begins a new spline.
    Click(at(40));
    EXPECT_EQ(ToolStep, 1);
}

TEST_F(CurveToolTest, FiveChainedArcClicksMakeTwoArcsSharingAnEnd)
{
    const float pts[][2] = {{-2000, 0}, {-1000, 1000}, {0, 0}, {1000, -1000}, {2000, 0}};
    for (const auto& p : pts)
        AddDocPoint(*doc, cx + p[0], cy + p[1]);
    view->PaintWindow();
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindCurve, kCurveRowArcChain));
    qv::Point last = Device(cx + pts[0][0], cy + pts[0][1]);
    Click(last);
    EXPECT_EQ(Prompt(), std::string("第２端を指示して下さい。[マウス右クリック/中止]"_cp932));
    for (int i = 1; i < 5; ++i) {
        const qv::Point next = Device(cx + pts[i][0], cy + pts[i][1]);
        ClickFrom(last, next);
        last = next;
    }
    const std::vector<Entity*> arcs = All(kEntityArc);
    ASSERT_EQ(arcs.size(), 2u);
    // Over the top clockwise, then under counter-clockwise.
    EXPECT_EQ(arcs[0]->subtype, -1);
    ExpectValues(arcs[0], {cx - 1000, cy, 1000, 180, 0});
    EXPECT_EQ(arcs[1]->subtype, 1);
    ExpectValues(arcs[1], {cx + 1000, cy, 1000, 180, 0});
    // The chain goes on from the last end.
    EXPECT_EQ(ToolStep, 1);
    RightClick(last);
    EXPECT_EQ(Prompt(), std::string("連続円弧を作図します。始端を指示して下さい。"_cp932));
    ExpectIdle();

    // Three points in a line end the chain with the message.
    Click(Device(cx - 2000, cy));
    ClickFrom(Device(cx - 2000, cy), Device(cx, cy));
    ClickFrom(Device(cx, cy), Device(cx + 2000, cy));
    EXPECT_EQ(All(kEntityArc).size(), 2u);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"三点指定に誤りがあります。"_cp932});
    ExpectIdle();

    // A switch half-way through an arc leaves nothing of it.
    Click(Device(cx - 2000, cy));
    ClickFrom(Device(cx - 2000, cy), Device(cx - 1000, cy + 1000));
    Move(Device(cx - 500, cy + 400));
    Frame().SendCommand(res::kToolSelect);
    EXPECT_EQ(All(kEntityArc).size(), 2u);
    ExpectIdle();
}

TEST_F(CurveToolTest, FreehandCurveOfAtMostThreeThousandPoints)
{
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindCurve, kCurveRowFreehand));
    ToolSettings::currentLineType = 6;
    const qv::Point start = Device(cx - 5000, cy - 2000);
    // Drawn 4 pixels wide while dragging.
    int across = -1;
    Drag(start, 150, [&] { across = CountInk(Image(), start.x + 100, start.y - 8, start.x + 101, start.y + 9); });
    EXPECT_EQ(across, 4);
    ASSERT_EQ(All(kEntityFreehand).size(), 1u);
    EXPECT_EQ(All(kEntityFreehand)[0]->word3, 60);
    ExpectIdle();

    Drag(Device(cx - 5000, cy), 2999, [] {});
    const std::vector<Entity*> curves = All(kEntityFreehand);
    ASSERT_EQ(curves.size(), 2u);
    EXPECT_EQ(curves[1]->values.size(), 6000u);
    EXPECT_TRUE(curves[1]->tags.empty());
    EXPECT_TRUE(ui.messages.empty());
    ExpectIdle();

    // One point more is refused: the message, and the stroke goes.
    Drag(Device(cx - 5000, cy), 3000, [] {});
    EXPECT_EQ(All(kEntityFreehand).size(), 2u);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"自由曲線の作図要素が3000個を超えました。この曲線データは保存できません。"_cp932});
    EXPECT_EQ(ui.beeps, 1);
    ExpectIdle();
}

}  // namespace
