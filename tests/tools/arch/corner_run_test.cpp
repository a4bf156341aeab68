// The wall and stairs tools driven by the mouse: their runs of corners, the
// objects they make, and what is left on the view.
#include <string>
#include <vector>

#include "platform/cp932_literal.h"
#include "tests/tools/arch/plan_fixture.h"
#include "tools/arch/corner_run_tool.h"

namespace {

struct RunTool {
    const char* name;
    int command;
    int kind;
    std::initializer_list<int> types;
};

const RunTool kRunTools[] = {
    {"wall", res::kToolWall, kToolKindWall, {kEntityWall}},
    {"stairs", res::kToolStairs, kToolKindStairs, {kEntityStairs, kEntityStairs2}},
};

class CornerRunTest : public PlanToolTest {};

TEST_F(CornerRunTest, APreviousCornerEndsTheRunAndTheFirstOneIsIgnored)
{
    for (const RunTool& t : kRunTools) {
        SCOPED_TRACE(t.name);
        Command(t.command);
        ASSERT_EQ(ToolKind, t.kind);
        // A, A: one corner, waiting for the next click.
        ClickNode(0, 0);
        ClickNode(0, 0);
        EXPECT_EQ(ToolStep, 1);
        EXPECT_TRUE(OfType(t.types).empty());
        // B, B: the run A-B of two corners.
        ClickNode(3, 0);
        ClickNode(3, 0);
        std::vector<Entity*> made = OfType(t.types);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0]->valueCount, 4);
        EXPECT_EQ(Points(made[0]), (std::vector<std::pair<float, float>>{{NodeX(0), NodeY(0)}, {NodeX(3), NodeY(0)}}));
        EXPECT_EQ(ToolStep, 0);
        ExpectNoFeedbackLeft("after A, A, B, B");

        // A, B, A, A: the run may come back on itself.
        ClickNode(0, 2);
        ClickNode(3, 2);
        ClickNode(0, 2);
        ClickNode(0, 2);
        made = OfType(t.types);
        ASSERT_EQ(made.size(), 2u);
        EXPECT_EQ(made[1]->valueCount, 6);
        EXPECT_EQ(made[1]->values[4], NodeX(0));
        ExpectNoFeedbackLeft("after A, B, A, A");
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(CornerRunTest, WallAndStairsTakeTheirSettings)
{
    ToolSettings::wallThickness = 120.0f;
    ToolSettings::objectHeight = 2600.0f;
    ToolSettings::wallColor = 0x00336699;
    ToolSettings::stairsWidth = 800.0f;
    ToolSettings::stairsShapeLow = 1;
    ToolSettings::stairsShapeHigh = 1;
    ToolSettings::considerWallThickness = 1;
    ToolSettings::setubiItem = 1;
    view->currentLayer = 3;

    Command(res::kToolWall);
    ClickNode(0, 0);
    ClickNode(0, 3);
    ClickNode(4, 3);
    ClickNode(4, 3);
    const std::vector<Entity*> walls = OfType({kEntityWall});
    ASSERT_EQ(walls.size(), 1u);
    const Entity& wall = *walls[0];
    EXPECT_EQ(wall.subtype, 11);  // stairs shape 1 + 10 x the wall-thickness option
    EXPECT_EQ(wall.word2, 1);
    EXPECT_EQ(wall.word3, 0);
    EXPECT_EQ(wall.layer, 3);
    EXPECT_EQ(wall.floor, 0);
    EXPECT_EQ(wall.valueCount, 6);
    EXPECT_FLOAT_EQ(wall.aux1, 2600.0f);
    EXPECT_FLOAT_EQ(wall.aux2, 120.0f);
    EXPECT_EQ(wall.colour, 0x00336699u);
    EXPECT_TRUE(ChildrenOf(&wall).empty());
    // Drawn at once as a band along its corners.
    EXPECT_NE(Image().GetPixel(Node(0, 2).x, Node(0, 2).y), 0xFFFFFFu);
    ExpectNoFeedbackLeft("after the wall");

    Command(res::kToolStairs);
    ClickNode(6, 0);
    ClickNode(6, 4);
    ClickNode(6, 4);
    const std::vector<Entity*> stairs = OfType({kEntityStairs, kEntityStairs2});
    ASSERT_EQ(stairs.size(), 1u);
    const Entity& s = *stairs[0];
    EXPECT_EQ(s.type, kEntityStairs2);
    EXPECT_EQ(s.subtype, 11);
    EXPECT_EQ(s.word2, 1);
    EXPECT_EQ(s.layer, 3);
    EXPECT_FLOAT_EQ(s.aux1, 2600.0f);
    EXPECT_FLOAT_EQ(s.aux2, 800.0f);
    EXPECT_EQ(s.colour, 0u);
    EXPECT_FALSE(ChildrenOf(&s).empty());
    ExpectNoFeedbackLeft("after the stairs");
}

TEST_F(CornerRunTest, RightButtonTakesCornersBackAndAToolSwitchDropsTheRun)
{
    const std::vector<std::uint32_t> empty = Pixels();
    for (const RunTool& t : kRunTools) {
        SCOPED_TRACE(t.name);
        Command(t.command);
        ClickNode(0, 0);
        ClickNode(2, 0);
        ClickNode(2, 2);
        Move(Node(0, 2));
        Move(Node(0, 2));
        RightClick(Node(0, 2));
        EXPECT_EQ(ToolStep, 2);
        // The run goes on from the corner before.
        ClickNode(3, 1);
        ClickNode(3, 1);
        std::vector<Entity*> made = OfType(t.types);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(Points(made[0]), (std::vector<std::pair<float, float>>{
                                       {NodeX(0), NodeY(0)}, {NodeX(2), NodeY(0)}, {NodeX(3), NodeY(1)}}));
        ExpectNoFeedbackLeft("after the run");
        Command(qv::cmd::kEditUndo);
        EXPECT_TRUE(OfType(t.types).empty());

        // Every corner taken back.
        ClickNode(0, 0);
        ClickNode(2, 0);
        RightClick(Node(2, 0));
        RightClick(Node(2, 0));
        EXPECT_EQ(ToolStep, 0);
        ExpectNoFeedbackLeft("after taking every corner back");

        // Half a run dropped by another tool: nothing left, marker included.
        ClickNode(0, 0);
        ClickNode(2, 0);
        ClickNode(2, 2);
        Move(Node(1, 3));
        Move(Node(0, 3));
        Command(res::kToolSelect);
        EXPECT_EQ(ToolStep, 0);
        EXPECT_TRUE(OfType(t.types).empty());
        view->PaintWindow();
        EXPECT_TRUE(Pixels() == empty);
    }
}

TEST_F(CornerRunTest, ThirtyNineCornersRefuseEveryClick)
{
    SetPitch(2, true);
    for (const RunTool& t : kRunTools) {
        SCOPED_TRACE(t.name);
        boxes.clear();
        Command(t.command);
        // A zigzag of 39 corners.
        for (int i = 0; i < kMaxRunPoints; ++i)
            ClickNode(i / 2, i % 2 == 0 ? 0 : 3 - (i / 2) % 2);
        ASSERT_EQ(ToolStep, 39);
        // Every click is refused, the one on the last corner too.
        ClickNode(30, 0);
        ClickNode((kMaxRunPoints - 1) / 2, 0);
        EXPECT_EQ(boxes, std::vector<std::string>(2, "最大コーナー数をオーバーしました。"_cp932));
        EXPECT_EQ(ToolStep, 39);
        EXPECT_TRUE(OfType(t.types).empty());
        // With one taken back, a click on the last corner makes the object of
        // 38 corners.
        RightClick(Node(0, 0));
        ASSERT_EQ(ToolStep, 38);
        const int last = kMaxRunPoints - 2;
        ClickNode(last / 2, last % 2 == 0 ? 0 : 3 - (last / 2) % 2);
        const std::vector<Entity*> made = OfType(t.types);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0]->valueCount, 76);
        EXPECT_EQ(boxes.size(), 2u);
        ExpectNoFeedbackLeft();
        Command(qv::cmd::kEditUndo);
    }
}

}  // namespace
