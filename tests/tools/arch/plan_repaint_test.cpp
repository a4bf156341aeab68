// The plan tools' feedback across a scroll and a zoom in the middle of a
// placement: what the tool shows is drawn again where its points now lie
// (the screen is a fresh paint with the feedback over it, and stays so as
// the mouse goes on), the rubber band starts from its point at the new zoom,
// and the object made has the points clicked.
#include <functional>
#include <string>
#include <vector>

#include "model/fitting_kinds.h"
#include "platform/dialog.h"
#include "tests/tools/arch/plan_fixture.h"

namespace {

using Nodes = std::vector<std::pair<int, int>>;

// The first fitting kind placed the given way.
int KindPlacedBy(FittingPlacement placement)
{
    for (int id = 0; id < kFittingKindCount; ++id)
        if (PlacementOfId(id) == placement)
            return id;
    return kNoFittingKind;
}

class PlanRepaintTest : public PlanToolTest {
protected:
    void SetUp() override
    {
        PlanToolTest::SetUp();
        ToolSettings::roomTypeIndex = 0;
        ToolSettings::stairsWidth = 800.0f;
        ToolSettings::setubiCategory = 3;
        ToolSettings::setubiItem = 0;
        ToolSettings::setubiAnchor = 0;
    }

    void ChooseFitting(FittingPlacement placement)
    {
        ToolSettings::tateguId = static_cast<std::int16_t>(KindPlacedBy(placement));
        Command(res::kToolFitting);
    }
    // The device point at node coordinates (i, j), fractions of the pitch
    // allowed.
    qv::Point At(std::pair<float, float> node) const
    {
        return Device(ox + node.first * pitch, oy + node.second * pitch);
    }
    // The pointer comes to rest on a node from the one on its left: the
    // grid marker shows there (a change of node erases it, the next move
    // draws it).
    void RestAt(std::pair<int, int> node)
    {
        Move(Node(node.first - 1, node.second));
        Move(Node(node.first, node.second));
        Move(Node(node.first, node.second));
    }
};

constexpr std::pair<float, float> kNoRubber{-100.0f, -100.0f};

TEST_F(PlanRepaintTest, TheFeedbackFollowsAScrollAndAZoomAndTheObjectKeepsItsPoints)
{
    struct Case {
        const char* what;
        std::function<void()> choose;
        Nodes clicks;                      // before the scroll and the zoom
        std::pair<int, int> cursor;        // where the pointer rests meanwhile
        std::pair<float, float> rubberAt;  // a point of the rubber band near its start
        Nodes finish;                      // the clicks that make the object
        int type;                          // of the object made, -1 a fitting
        Nodes points;                      // of the object made
    };
    const Case cases[] = {
        {"room by rectangle", [this] { Command(res::kToolRoomRect); }, {{0, 0}}, {3, 2}, {0.75f, 0.0f}, {{3, 2}},
         kEntityRoomRect, {{0, 0}, {0, 2}, {3, 2}, {3, 0}, {0, 0}}},
        {"room by lines", [this] { Command(res::kToolRoomLines); }, {{0, 0}, {4, 0}}, {4, 3}, {4.0f, 0.75f},
         {{4, 3}, {0, 0}}, kEntityRoomLines, {{0, 0}, {4, 3}, {4, 0}, {0, 0}}},
        {"wall", [this] { Command(res::kToolWall); }, {{0, 0}, {3, 0}}, {3, 2}, {3.0f, 0.5f},
         {{3, 2}, {3, 2}}, kEntityWall, {{0, 0}, {3, 0}, {3, 2}}},
        {"stairs", [this] { Command(res::kToolStairs); }, {{0, 0}, {0, 3}}, {2, 3}, {0.5f, 3.0f},
         {{2, 3}, {2, 3}}, kEntityStairs, {{0, 0}, {0, 3}, {2, 3}}},
        {"fitting by start and end", [this] { ChooseFitting(FittingPlacement::startEnd); }, {{0, 0}}, {3, 1},
         {0.75f, 0.25f}, {{3, 0}}, -1, {{0, 0}, {3, 0}}},
        {"fitting with its side", [this] { ChooseFitting(FittingPlacement::startEndSide); }, {{0, 0}, {3, 0}},
         {2, 1}, kNoRubber, {{2, 1}}, -1, {{0, 0}, {3, 0}}},
        {"fitting along walls", [this] { ChooseFitting(FittingPlacement::run); }, {{0, 0}, {3, 0}}, {3, 2},
         {3.0f, 0.5f}, {{3, 2}, {3, 2}, {4, 3}}, kEntityFittingPolyline, {{0, 0}, {3, 0}, {3, 2}}},
        {"equipment", [this] { Command(res::kToolEquipment); }, {{0, 0}}, {3, 1}, kNoRubber,
         {{3, 1}}, kEntityEquipment, {{0, 0}}},
        {"part placement", [this] { Command(res::kToolParts); }, {}, {1, 1}, kNoRubber, {}, -1,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.choose();
        for (auto [i, j] : c.clicks)
            ClickNode(i, j);
        RestAt(c.cursor);
        const int shown = ExpectFreshPaintWithFeedback("before the scroll");
        ASSERT_GE(shown, 16) << "the grid marker, and the tool's figures";

        // The wheel scrolls the view: the same figures again, where the
        // scroll took their points.
        Wheel(Node(c.cursor.first, c.cursor.second), 1);
        EXPECT_EQ(ExpectFreshPaintWithFeedback("after the scroll"), shown);
        RestAt(c.cursor);
        EXPECT_EQ(ExpectFreshPaintWithFeedback("after moves"), shown) << "nothing stale, nothing missing";

        Command(res::kZoomIn);
        Command(res::kZoomIn);
        ExpectFreshPaintWithFeedback("after the zoom");
        RestAt(c.cursor);
        ExpectFreshPaintWithFeedback("after moves at the new zoom");
        if (c.rubberAt != kNoRubber) {
            EXPECT_TRUE(ShowsFeedbackAt(At(c.rubberAt))) << "the rubber band runs from the last point clicked";
        }

        const std::size_t before = EntityCount();
        for (auto [i, j] : c.finish)
            ClickNode(i, j);
        EXPECT_EQ(ToolStep, 0);
        if (!c.points.empty()) {
            ASSERT_GT(EntityCount(), before);
            // The newest of its type.
            const Entity* made = nullptr;
            for (Entity* e = doc->m_entities.head; e; e = e->next)
                if (e->parent == nullptr && e->state != kStateMarked &&
                    (c.type < 0 ? e->type >= kEntityFittingFirst && e->type <= kEntityFittingLast
                                : e->type == c.type))
                    made = e;
            ASSERT_NE(made, nullptr);
            std::vector<std::pair<float, float>> expected;
            for (auto [i, j] : c.points)
                expected.emplace_back(NodeX(i), NodeY(j));
            std::vector<std::pair<float, float>> got = Points(made);
            got.resize(std::min(got.size(), expected.size()));
            EXPECT_EQ(got, expected);
        }
        ExpectNoFeedbackLeft("once made");
        // Back to the first view and the empty drawing.
        Command(res::kReferenceView);
        Command(res::kToolSelect);
        if (!c.points.empty())
            Command(qv::cmd::kEditUndo);
    }
}

// The room's live measurements and the wall's length label, drawn inverted,
// go with the rubber band: after a scroll and a cancel nothing of them is
// left ("2730", "1820" stayed on the screen).
TEST_F(PlanRepaintTest, MeasurementsLeaveNothingBehindAfterAScrollAndACancel)
{
    for (const int command : {res::kToolRoomRect, res::kToolRoomLines, res::kToolWall}) {
        SCOPED_TRACE(command);
        Command(command);
        ClickNode(0, 0);
        Move(Node(2, 2));
        Move(Node(3, 2));
        Wheel(Node(3, 2), 1);
        Wheel(Node(3, 2), -2);
        Move(Node(3, 1));
        Move(Node(2, 1));
        ExpectNoFeedbackLeft("after the scroll and the moves");
        RightClick(Node(2, 1));
        Move(Node(2, 1));
        Command(res::kToolSelect);
        EXPECT_EQ(ToolStep, 0);
        EXPECT_TRUE(Pixels() == PictureWithoutFeedback()) << "nothing of the run left";
    }
}

}  // namespace
