// The lines CAD drawing mode generates for a room or a wall go with it in
// the running program: selected with it by a click or a box, deleted with it
// by a window, shown as a fresh paint shows them, and the lines of the room
// or wall left alone stay as they were; the move tool's box takes them too.
#include <string>
#include <utility>
#include <vector>

#include "model/wall_lines.h"
#include "tools/move_tool.h"
#include "tests/tools/arch/plan_fixture.h"

namespace {

class CadWallLinesTest : public PlanToolTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PlanToolTest::SetUp());
        ToolSettings::wallThickness = 150.0f;
    }
    void TearDown() override
    {
        PlanToolTest::TearDown();
        CadMode = 0;
        ResetToolSettings();
    }

    // The generated lines of `owner`, in list order.
    std::vector<Entity*> LinesOf(const Entity* owner) const
    {
        std::vector<Entity*> lines;
        for (Entity* e = doc->m_entities.head; e; e = e->next)
            if (IsGeneratedLine(e) && e->parent == owner)
                lines.push_back(e);
        return lines;
    }
    // The owner and every one of its generated lines are in `state`.
    void ExpectWithLines(const Entity* owner, int state, const std::string& what) const
    {
        EXPECT_EQ(owner->state, state) << what;
        const std::vector<Entity*> lines = LinesOf(owner);
        EXPECT_FALSE(lines.empty()) << what;
        for (const Entity* l : lines)
            EXPECT_EQ(l->state, state) << what;
    }
    void ClearSelection()
    {
        Click(Node(5, 8));  // nothing there
        view->PaintWindow();
    }
};

TEST_F(CadWallLinesTest, TheLinesOfARoomOrWallGoWithItWhenSelectedOrDeleted)
{
    // A room, and a wall apart from it, in CAD drawing mode.
    ToolSettings::roomTypeIndex = 1;
    Command(res::kToolRoomRect);
    ClickNode(0, 0);
    Move(Node(2, 1));
    ClickNode(4, 3);
    Command(res::kToolWall);
    for (auto [i, j] : {std::pair{6, 0}, {9, 0}, {9, 0}})
        ClickNode(i, j);
    Command(res::kToolSelect);
    Command(res::kCadMode);
    ASSERT_EQ(CadMode, 1);
    const std::vector<Entity*> rooms = OfType({kEntityRoomRect});
    const std::vector<Entity*> walls = OfType({kEntityWall});
    ASSERT_EQ(rooms.size(), 1u);
    ASSERT_EQ(walls.size(), 1u);
    Entity* room = rooms[0];
    Entity* wall = walls[0];
    ASSERT_FALSE(LinesOf(room).empty());
    ASSERT_FALSE(LinesOf(wall).empty());
    view->PaintWindow();

    // A click on the wall selects it with its lines.
    Click(Device((NodeX(7) + NodeX(8)) / 2, NodeY(0)));
    ExpectWithLines(wall, kStateSelected, "the wall clicked");
    ExpectWithLines(room, kStateNormal, "the room beside the wall clicked");
    ExpectNoFeedbackLeft("with the wall clicked");
    ClearSelection();
    ExpectWithLines(wall, kStateNormal, "the wall after the selection went");

    // A box round the room selects it with its lines.
    Drag(Device(NodeX(0) - 300, NodeY(3) + 300), Device(NodeX(4) + 300, NodeY(0) - 300));
    ExpectWithLines(room, kStateSelected, "the room in the box");
    ExpectWithLines(wall, kStateNormal, "the wall outside the box");
    ExpectNoFeedbackLeft("with the room in the box");
    ClearSelection();

    // A window of the delete tool round the wall deletes it with its lines;
    // the room keeps its own.
    const std::size_t roomLines = LinesOf(room).size();
    Command(res::kToolDelete);
    Drag(Device(NodeX(6) - 300, NodeY(0) + 300), Device(NodeX(9) + 300, NodeY(0) - 300));
    EXPECT_TRUE(OfType({kEntityWall}).empty());
    ASSERT_EQ(OfType({kEntityRoomRect}).size(), 1u);
    std::size_t generated = 0;
    for (Entity* e = doc->m_entities.head; e; e = e->next)
        if (IsGeneratedLine(e)) {
            ++generated;
            EXPECT_EQ(e->parent, OfType({kEntityRoomRect})[0]);
            EXPECT_EQ(e->state, kStateNormal);
        }
    EXPECT_EQ(generated, roomLines);
    ExpectNoFeedbackLeft("after the wall was deleted");

    // The move tool's box round the room takes it with its lines.
    room = OfType({kEntityRoomRect})[0];
    Command(res::kToolSelect);
    ToolKind = TheMoveTool.kind;
    ToolSubMode = 0;
    ToolStep = 0;
    ClickNode(-1, -1);
    ClickNode(5, 4);
    ExpectWithLines(room, kStatePicked, "the room in the move tool's box");
    ExpectNoFeedbackLeft("with the room in the move tool's box");
}

}  // namespace
