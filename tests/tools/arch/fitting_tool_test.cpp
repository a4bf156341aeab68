// The fitting tool driven by the mouse in the running program: each of the
// 24 kinds placed the way its kind is placed, the steps and refusals of each
// way, the run along walls, a kind changed in the palette half-way, and the
// double click without a kind.
#include <string>
#include <vector>

#include "model/fitting_kinds.h"
#include "platform/cp932_literal.h"
#include "platform/dialog.h"
#include "tests/tools/arch/plan_fixture.h"
#include "tools/arch/plan_input.h"
#include "tools/arch/tategu_tool.h"

namespace {

class FittingToolTest : public PlanToolTest {
protected:
    void SetUp() override
    {
        PlanToolTest::SetUp();
        AnswerModalDialogs();
        ToolSettings::objectHeight = 2300.0f;
        ToolSettings::wallThickness = 120.0f;
        ToolSettings::considerWallThickness = 1;
    }

    CTateguTool& Tool() { return CTateguTool::Instance(); }
    void Choose(int id)
    {
        ToolSettings::tateguId = static_cast<std::int16_t>(id);
        Command(res::kToolFitting);
        ASSERT_EQ(ToolKind, kToolKindFitting);
    }
    // The fitting's values as x, y pairs of nodes.
    std::vector<std::pair<float, float>> Nodes(std::initializer_list<std::pair<int, int>> nodes) const
    {
        std::vector<std::pair<float, float>> p;
        for (auto [i, j] : nodes)
            p.emplace_back(NodeX(i), NodeY(j));
        return p;
    }

    // The dialogs counted by ProgramTest, by this fixture's name.
    int& dialogs = dialogsShown;
};

TEST_F(FittingToolTest, EveryKindIsPlacedTheWayItsKindIs)
{
    SetPitch(2);
    for (int id = 0; id < kFittingKindCount; ++id) {
        SCOPED_TRACE("kind " + std::to_string(id));
        Choose(id);
        const int i = -12 + 6 * (id % 4), j = -6 + 2 * (id / 4);
        int type = 0, subtype = 0;
        DecodeTateguId(id, &type, &subtype);
        std::vector<std::pair<float, float>> expected = Nodes({{i, j}, {i + 2, j}});
        int side = 0;
        switch (PlacementOfId(id)) {
        case FittingPlacement::startEnd:
            ClickNode(i, j);
            ClickNode(i + 2, j);
            break;
        case FittingPlacement::startEndSide:
            ClickNode(i, j);
            ClickNode(i + 2, j);
            EXPECT_EQ(ToolStep, 2);
            // Beside the end, to the right of the direction.
            ClickNode(i + 2, j - 1);
            side = FittingSideCount(id) == 4 ? 2 : 1;
            break;
        case FittingPlacement::run:
            ClickNode(i, j);
            ClickNode(i + 2, j);
            ClickNode(i + 2, j + 1);
            ClickNode(i + 2, j + 1);
            EXPECT_EQ(Tool().phase, 1);
            // Right of the last leg, which runs up.
            ClickNode(i + 3, j + 1);
            expected = Nodes({{i, j}, {i + 2, j}, {i + 2, j + 1}});
            side = 0;
            break;
        case FittingPlacement::none: FAIL(); break;
        }
        EXPECT_EQ(ToolStep, 0);
        EXPECT_EQ(Tool().phase, 0);
        EXPECT_EQ(Tool().side, -1);
        const std::vector<Entity*> fittings = OfType({kEntityFittingFirst, 121, 122, 123, 124, kEntityFittingLast});
        ASSERT_EQ(fittings.size(), static_cast<std::size_t>(id + 1));
        const Entity& f = *fittings.back();
        EXPECT_EQ(f.type, type);
        EXPECT_EQ(f.subtype, subtype);
        EXPECT_EQ(f.word2, side);
        EXPECT_EQ(f.word3, 1);
        EXPECT_EQ(f.floor, view->currentFloor);
        EXPECT_EQ(f.layer, view->currentLayer);
        EXPECT_EQ(f.colour, 0u);
        EXPECT_FLOAT_EQ(f.aux1, 2300.0f);
        EXPECT_FLOAT_EQ(f.aux2, 120.0f);
        EXPECT_EQ(Points(&f), expected);
        EXPECT_FALSE(ChildrenOf(&f).empty());
        // Drawn at once as a repaint draws it, with nothing of the placement
        // left on the picture.
        ExpectNoFeedbackLeft();
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FittingToolTest, ADoorOpensTheWallUnderItAndTakesTheSideShownLast)
{
    ToolSettings::wallColor = qv::Rgb(0, 0, 200);
    ToolSettings::wallThickness = 300.0f;
    Command(res::kToolWall);
    ClickNode(-2, 0);
    ClickNode(5, 0);
    ClickNode(5, 0);
    ASSERT_EQ(OfType({kEntityWall}).size(), 1u);
    const qv::Point middle = Device(NodeX(0) + pitch * 1.5f, NodeY(0));
    const qv::ColorRef wall = Image().GetPixel(middle.x, middle.y);
    EXPECT_NE(wall, 0xFFFFFFu);

    Choose(0);
    ClickNode(0, 0);
    // The end on the start is not taken, nor the side click before a move.
    ClickNode(0, 0);
    EXPECT_EQ(ToolStep, 1);
    Move(Node(3, 0));
    Press(Node(3, 0));
    Release(Node(3, 0));
    EXPECT_EQ(ToolStep, 2);
    Press(Node(3, 0));
    Release(Node(3, 0));
    EXPECT_EQ(ToolStep, 2);
    EXPECT_TRUE(OfType({kEntityFittingFirst}).empty());
    // The figure follows the cursor from side to side.
    Move(Node(0, 2));
    EXPECT_EQ(Tool().side, 0);
    Move(Node(3, -2));
    EXPECT_EQ(Tool().side, 2);
    // The right button goes back to the end, then to the start.
    RightClick(Node(3, -2));
    EXPECT_EQ(ToolStep, 1);
    EXPECT_EQ(Tool().side, -1);
    RightClick(Node(3, -2));
    EXPECT_EQ(ToolStep, 0);
    Move(Node(6, 6));
    Move(Node(6, 6));
    ExpectNoFeedbackLeft("after the right button");

    ClickNode(0, 0);
    ClickNode(3, 0);
    ClickNode(0, -3);  // below the start
    const std::vector<Entity*> doors = OfType({kEntityFittingFirst});
    ASSERT_EQ(doors.size(), 1u);
    EXPECT_EQ(doors[0]->word2, 1);
    EXPECT_EQ(Image().GetPixel(middle.x, middle.y), 0xFFFFFFu) << "the wall opened";
    ExpectNoFeedbackLeft();
}

// The side click is a direction: it is taken from the pointer, not from the
// grid node under it, and a pointer that tells no side (on the opening's
// line) is refused aloud with the side prompt kept.
TEST_F(FittingToolTest, TheSideClickTakesThePointerAndRefusesAloudWhereItTellsNoSide)
{
    Choose(0);  // a door of four sides
    ClickNode(0, 0);
    ClickNode(3, 0);
    ASSERT_EQ(ToolStep, 2);
    // A few pixels above the start: its grid node is the start itself.
    const qv::Point nearStart{Node(0, 0).x + 1, Node(0, 0).y - 5};
    Click(nearStart);
    std::vector<Entity*> doors = OfType({kEntityFittingFirst});
    ASSERT_EQ(doors.size(), 1u);
    EXPECT_EQ(Points(doors[0]), Nodes({{0, 0}, {3, 0}}));
    EXPECT_EQ(doors[0]->word2, 0) << "at the start, left of the direction";
    EXPECT_EQ(ToolStep, 0);
    EXPECT_EQ(beeps, 0);
    ExpectNoFeedbackLeft("after the door");

    // On the opening's line: no figure, and the click beeps and keeps the
    // prompt; the next click is still the side.
    ClickNode(0, 4);
    ClickNode(3, 4);
    Click(Node(2, 4));
    EXPECT_EQ(Tool().side, -1);
    EXPECT_EQ(ToolStep, 2);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(Frame().msgDialog->text, std::string("作図方向をクリックしてください。"_cp932));
    EXPECT_EQ(OfType({kEntityFittingFirst}).size(), 1u);
    ExpectNoFeedbackLeft("after the refused side");
    Click(Node(3, 3));
    doors = OfType({kEntityFittingFirst});
    ASSERT_EQ(doors.size(), 2u);
    EXPECT_EQ(Points(doors[1]), Nodes({{0, 4}, {3, 4}}));
    EXPECT_EQ(doors[1]->word2, 2) << "at the end, right of the direction";

    // A run's side likewise, of its last leg.
    Choose(13);
    ClickNode(0, -4);
    ClickNode(3, -4);
    ClickNode(3, -4);
    ASSERT_EQ(Tool().phase, 1);
    Click(Node(1, -4));
    EXPECT_EQ(Tool().phase, 1);
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(Frame().msgDialog->text, std::string("方向をクリック／キャンセル:右クリック"_cp932));
    EXPECT_TRUE(OfType({kEntityFittingPolyline}).empty());
    Click(Node(1, -5));
    const std::vector<Entity*> runs = OfType({kEntityFittingPolyline});
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0]->word2, 0) << "right of the direction of entry";
    ExpectNoFeedbackLeft("after the run");
}

TEST_F(FittingToolTest, ARunEndsOnItsLastCornerAndHoldsAtMostThirtyEightByClicks)
{
    Choose(13);
    // A, B, C, D and D again: four corners; then the side.
    ClickNode(0, 0);
    ClickNode(0, 0);  // the first corner again: nothing
    EXPECT_EQ(ToolStep, 1);
    ClickNode(3, 0);
    ClickNode(3, 2);
    ClickNode(5, 2);
    ClickNode(5, 2);
    EXPECT_EQ(ToolStep, 4);
    EXPECT_EQ(Tool().phase, 1);
    // The right button takes the completion back; the run goes on.
    Move(Node(5, 4));
    RightClick(Node(5, 4));
    EXPECT_EQ(Tool().phase, 0);
    EXPECT_EQ(ToolStep, 4);
    // A double click on the next corner adds it and ends the run.
    DoubleClick(Node(6, 3));
    EXPECT_EQ(ToolStep, 5);
    EXPECT_EQ(Tool().phase, 1);
    ClickNode(7, 3);  // right of the last leg
    std::vector<Entity*> runs = OfType({kEntityFittingPolyline});
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(Points(runs[0]), Nodes({{0, 0}, {3, 0}, {3, 2}, {5, 2}, {6, 3}}));
    EXPECT_EQ(runs[0]->word2, 0);
    EXPECT_EQ(runs[0]->valueCount, 10);
    ExpectNoFeedbackLeft("after the run of five");

    // 39 corners refuse every click, the one that would end the run too
    // (a zigzag below the first run).
    SetPitch(4);
    for (int k = 0; k < kMaxRunPoints; ++k)
        ClickNode(k % 2 == 0 ? k / 2 : k / 2 + 1, k % 2 == 0 ? -12 : -11);
    ASSERT_EQ(ToolStep, kMaxRunPoints);
    boxes.clear();
    ClickNode(30, 5);
    ClickNode(19, -12);
    EXPECT_EQ(ToolStep, kMaxRunPoints);
    EXPECT_EQ(Tool().phase, 0);
    EXPECT_EQ(boxes, std::vector<std::string>(2, "最大コーナー数をオーバーしました。"_cp932));
    // Back one, and the same corner ends it: 38 corners.
    RightClick(Node(19, -12));
    ClickNode(19, -11);
    EXPECT_EQ(Tool().phase, 1);
    ClickNode(19, -14);
    runs = OfType({kEntityFittingPolyline});
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1]->valueCount, 2 * (kMaxRunPoints - 1));
    ExpectNoFeedbackLeft("after the run of 38");
    // A tool switch in the middle of a run drops it.
    ClickNode(0, 3);
    ClickNode(2, 3);
    Move(Node(2, 5));
    Command(res::kToolSelect);
    EXPECT_EQ(ToolStep, 0);
    ExpectNoFeedbackLeft("after the tool switch");
}

// A placement left open at some step, the kind changed in the palette, and
// the next event.
struct KindChange {
    const char* name;
    int from;
    std::vector<std::pair<int, int>> clicks;
    int to;
    bool startsAfresh;
};

TEST_F(FittingToolTest, AKindChangedHalfWayLeavesNoFeedbackAndNoStaleStep)
{
    const std::vector<KindChange> cases = {
        {"door at its end to a door", 0, {{0, 0}}, 3, false},
        {"door at its side to a bay", 0, {{0, 0}, {3, 0}}, 10, false},
        {"door at its side to a pocket door", 2, {{0, 0}, {3, 0}}, 18, false},
        {"door at its side to a sliding door", 0, {{0, 0}, {3, 0}}, 5, true},
        {"door at its side to the run", 1, {{0, 0}, {3, 0}}, 13, true},
        {"sliding door at its end to an opening", 4, {{0, 0}}, 16, false},
        {"sliding door at its end to a door", 4, {{0, 0}}, 0, true},
        {"run of three to a door", 13, {{0, 0}, {3, 0}, {3, 2}}, 0, true},
        {"complete run to a folding door", 13, {{0, 0}, {3, 0}, {3, 2}, {3, 2}}, 14, true},
        {"door at its side to no kind", 0, {{0, 0}, {3, 0}}, kNoFittingKind, true},
    };
    for (const KindChange& c : cases) {
        SCOPED_TRACE(c.name);
        Choose(c.from);
        for (auto [i, j] : c.clicks)
            ClickNode(i, j);
        Move(Node(2, 2));
        Move(Node(2, 3));
        const int step = ToolStep;
        ToolSettings::tateguId = static_cast<std::int16_t>(c.to);
        Move(Node(1, 3));
        EXPECT_LE(ToolStep, kToolPointCount);
        if (c.startsAfresh) {
            EXPECT_EQ(ToolStep, 0);
            EXPECT_EQ(Tool().phase, 0);
            EXPECT_EQ(Tool().side, -1);
            Move(Node(6, 6));
            Move(Node(6, 6));
            ExpectNoFeedbackLeft("after the change");
            if (c.to >= 0) {
                // And the new kind is placed from its start.
                ClickNode(0, 5);
                EXPECT_EQ(ToolStep, 1);
            }
        } else {
            EXPECT_EQ(ToolStep, step);
            if (step == 2) {
                EXPECT_GE(Tool().side, 0) << "the new kind's figure shown";
            }
            // The open placement completes with the new kind.
            if (step == 1)
                ClickNode(3, 0);
            if (PlacementOfId(c.to) == FittingPlacement::startEndSide)
                ClickNode(2, 2);
            EXPECT_EQ(ToolStep, 0);
            int type = 0, subtype = 0;
            DecodeTateguId(c.to, &type, &subtype);
            const std::vector<Entity*> made = OfType({type});
            ASSERT_FALSE(made.empty());
            EXPECT_EQ(made.back()->subtype, subtype);
            ExpectNoFeedbackLeft("after the placement");
            // Out of the way of the next case's fitting.
            Command(qv::cmd::kEditUndo);
            DiscardUndo(&doc->m_entities);
        }
        Command(res::kToolSelect);
        ExpectNoFeedbackLeft("after the tool switch");
    }
}

TEST_F(FittingToolTest, WithoutAKindNothingIsPlacedAndADoubleClickOnlyBeeps)
{
    ToolSettings::tateguId = kNoFittingKind;
    Command(res::kToolRoomRect);
    ClickNode(0, 0);
    ClickNode(4, 3);
    Choose(kNoFittingKind);
    const std::size_t before = EntityCount();
    ClickNode(1, 1);
    ClickNode(3, 1);
    EXPECT_EQ(ToolStep, 0);
    DoubleClick(Node(2, 0));  // on the room's edge
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(ToolStep, 0);
    RightClick(Node(2, 0));
    EXPECT_EQ(ToolStep, 0);
    EXPECT_EQ(EntityCount(), before);
    Move(Node(5, 5));
    Move(Node(5, 5));
    ExpectNoFeedbackLeft();
}

}  // namespace
