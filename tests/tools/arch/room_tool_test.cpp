// The room tool driven by the mouse: rectangles and outlines by lines, their
// fields, labels and areas, the refused points, and what is left on the view.
#include <algorithm>
#include <string>
#include <vector>

#include "model/doc_settings.h"
#include "platform/cp932_literal.h"
#include "platform/keys.h"
#include "tests/tools/arch/plan_fixture.h"
#include "model/room_label.h"
#include "tools/arch/room_tool.h"

namespace {

class RoomToolTest : public PlanToolTest {
protected:
    // Chooses the room command and the room type at `type`.
    void StartRooms(int command, int type)
    {
        Command(command);
        ToolSettings::roomTypeIndex = type;
    }
    // The rectangle from node (0, 0) to node (i, j).
    Entity* DrawRectangle(int i, int j)
    {
        const std::size_t before = OfType({kEntityRoomRect}).size();
        ClickNode(0, 0);
        Move(Node(i / 2, j / 2));
        ClickNode(i, j);
        std::vector<Entity*> rooms = OfType({kEntityRoomRect});
        return rooms.size() > before ? rooms.back() : nullptr;
    }
    // Clicks the outline through the nodes, ending with the first one again.
    Entity* DrawOutline(const std::vector<std::pair<int, int>>& nodes)
    {
        const std::size_t before = OfType({kEntityRoomLines}).size();
        for (auto [i, j] : nodes)
            ClickNode(i, j);
        ClickNode(nodes.front().first, nodes.front().second);
        std::vector<Entity*> rooms = OfType({kEntityRoomLines});
        return rooms.size() > before ? rooms.back() : nullptr;
    }
    static const Entity* ChildOfType(const std::vector<Entity*>& children, int type)
    {
        for (const Entity* c : children)
            if (c->type == type)
                return c;
        return nullptr;
    }
};

TEST_F(RoomToolTest, RectangleRoomTakesItsTypeAreaAndLabel)
{
    // 3640 x 2730 mm: 9,937,200 mm², 9.9372 m², 6 jo.
    struct Case {
        int type;
        const char* label;  // CP932, null for none
    } cases[] = {
        {0, "和室6帖"_cp932},  // name, jo and 帖
        {3, "6"_cp932},        // jo only
        {2, nullptr},    // neither
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        StartRooms(res::kToolRoomRect, c.type);
        Entity* room = DrawRectangle(4, -3);
        ASSERT_NE(room, nullptr);
        const RoomInfo& info = TheRoomInfoList.records[static_cast<std::size_t>(c.type)];
        EXPECT_EQ(room->subtype, info.index);
        EXPECT_EQ(room->word2, info.hatchCode * 100 + info.showName * 10 + info.sizeMode);
        EXPECT_EQ(room->word3, info.roomClass);
        EXPECT_EQ(room->floor, view->currentFloor);
        EXPECT_EQ(room->layer, view->currentLayer);
        EXPECT_EQ(room->colour, doc->m_settings.roomColors[static_cast<std::size_t>(info.colourIndex)]);
        EXPECT_FLOAT_EQ(room->aux1, ToolSettings::objectHeight);
        EXPECT_FLOAT_EQ(room->aux2, ToolSettings::wallThickness);
        EXPECT_FLOAT_EQ(room->aux3, 9.9372f);
        // Five points, clockwise from the lower left corner, tagged x and y.
        const float x0 = NodeX(0), x1 = NodeX(4), y0 = NodeY(-3), y1 = NodeY(0);
        EXPECT_EQ(Points(room), (std::vector<std::pair<float, float>>{{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}}));
        for (std::size_t i = 0; i < room->tags.size(); ++i)
            EXPECT_EQ(room->tags[i], i % 2 == 0 ? kTagX : kTagY);

        const std::vector<Entity*> children = ChildrenOf(room);
        const Entity* outline = ChildOfType(children, kEntityRoomOutline);
        ASSERT_NE(outline, nullptr);
        EXPECT_EQ(outline->colour, ToolSettings::wallColor);
        const Entity* label = ChildOfType(children, kEntityText);
        if (!c.label) {
            EXPECT_EQ(label, nullptr);
        } else {
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text, c.label);
            // Centred for characters of 170 mm, drawn at 340 mm.
            const float n = static_cast<float>(label->text.size());
            EXPECT_FLOAT_EQ(label->values[0], (x0 + x1) / 2 - n * 85.0f + 85.0f);
            EXPECT_FLOAT_EQ(label->values[1], (y0 + y1) / 2 + 170.0f - 340.0f);
            EXPECT_FLOAT_EQ(label->values[2], 340.0f);
        }
        EXPECT_EQ(ToolStep, 0);
        ExpectNoFeedbackLeft();
        // Each room is undone before the next, so that they do not overlap.
        Command(qv::cmd::kEditUndo);
        EXPECT_TRUE(OfType({kEntityRoomRect}).empty());
    }
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(beeps, 0);
}

TEST_F(RoomToolTest, DegenerateRectanglesAndMissingTypesMakeNoRoom)
{
    StartRooms(res::kToolRoomRect, 0);
    const std::size_t before = EntityCount();
    // The second click on the first click's pixel, then on the same row.
    ClickNode(0, 0);
    ClickNode(0, 0);
    EXPECT_EQ(ToolStep, 0);
    ClickNode(0, 0);
    ClickNode(3, 0);
    EXPECT_EQ(ToolStep, 0);
    EXPECT_EQ(EntityCount(), before);
    ExpectNoFeedbackLeft();

    // A type position that names no type: a beep and no room.
    for (int index : {5, -1}) {
        ToolSettings::roomTypeIndex = index;
        ClickNode(0, 0);
        ClickNode(2, 2);
        EXPECT_EQ(EntityCount(), before) << index;
    }
    EXPECT_EQ(beeps, 2);
    EXPECT_TRUE(boxes.empty());
    ExpectNoFeedbackLeft();
}

TEST_F(RoomToolTest, OutlineDrawnAnticlockwiseIsStoredClockwise)
{
    StartRooms(res::kToolRoomLines, 1);
    // An L counter-clockwise: 4 x 2 modules with a 2 x 2 block on its left.
    const std::vector<std::pair<int, int>> nodes = {{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}};
    Entity* room = DrawOutline(nodes);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->type, kEntityRoomLines);
    ASSERT_EQ(room->valueCount, 14);
    // Reversed: the closing click first, the first click last.
    std::vector<std::pair<float, float>> expected;
    expected.emplace_back(NodeX(0), NodeY(0));
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        expected.emplace_back(NodeX(it->first), NodeY(it->second));
    EXPECT_EQ(Points(room), expected);
    // 12 modules², in m² and in jo (12 x 828,100 mm² = 6 jo).
    EXPECT_NEAR(room->aux3, 12.0f * 0.8281f, 1e-4f);
    const Entity* label = ChildOfType(ChildrenOf(room), kEntityText);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, std::string("洋室6"_cp932));
    // Hatch code 9 is stored as 0: the word keeps its three digits apart.
    EXPECT_EQ(room->word2, 11);
    // The colour index 40 is taken as the last colour.
    EXPECT_EQ(room->colour, doc->m_settings.roomColors[31]);
    // No oblique edge: midway between the middle of the widest edge (the
    // bottom, x = 2 modules) and the edge straight above it (y = 2 modules).
    const float n = static_cast<float>(label->text.size());
    EXPECT_NEAR(label->values[0], NodeX(2) - n * 85.0f + 85.0f, 0.01f);
    EXPECT_NEAR(label->values[1], NodeY(1) + 170.0f - 340.0f, 0.01f);
    EXPECT_EQ(ToolStep, 0);
    ExpectNoFeedbackLeft();

    // One edge at about 30 degrees: the label goes to the centroid.
    Command(qv::cmd::kEditUndo);
    Entity* slanted = DrawOutline({{0, 0}, {5, 0}, {5, 3}, {0, 3}, {-2, 2}});
    ASSERT_NE(slanted, nullptr);
    const Entity* slantedLabel = ChildOfType(ChildrenOf(slanted), kEntityText);
    ASSERT_NE(slantedLabel, nullptr);
    // A 5 x 3 rectangle and a triangle of 3 modules²: 18 modules², 9 jo,
    // centroid (35.5 / 18, 27.5 / 18) modules.
    EXPECT_EQ(slantedLabel->text, std::string("洋室9"_cp932));
    const float sn = static_cast<float>(slantedLabel->text.size());
    EXPECT_NEAR(slantedLabel->values[0], ox + pitch * 35.5f / 18.0f - sn * 85.0f + 85.0f, 0.05f);
    EXPECT_NEAR(slantedLabel->values[1], oy + pitch * 27.5f / 18.0f + 170.0f - 340.0f, 0.05f);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(RoomToolTest, RefusedCornersBeepAndChangeNothing)
{
    StartRooms(res::kToolRoomLines, 0);
    ClickNode(0, 0);
    ClickNode(0, 0);  // the first corner again with one held
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(ToolStep, 1);
    ClickNode(4, 0);
    ClickNode(4, 3);
    ClickNode(4, 0);  // an earlier corner other than the first
    EXPECT_EQ(beeps, 2);
    ClickNode(2, -2);  // the edge from (4, 3) crosses the first edge
    EXPECT_EQ(beeps, 3);
    EXPECT_EQ(ToolStep, 3);
    // The same edge in the other direction is drawn as it should be, and
    // the outline closes on the first corner.
    ClickNode(0, 3);
    ClickNode(0, 0);
    ASSERT_EQ(OfType({kEntityRoomLines}).size(), 1u);
    EXPECT_EQ(OfType({kEntityRoomLines})[0]->valueCount, 10);
    EXPECT_EQ(beeps, 3);
    ExpectNoFeedbackLeft("after the room");

    // Closing after two corners makes no room and ends the run.
    Command(qv::cmd::kEditUndo);
    ClickNode(0, 0);
    ClickNode(3, 0);
    ClickNode(0, 0);
    EXPECT_EQ(ToolStep, 0);
    EXPECT_TRUE(OfType({kEntityRoomLines}).empty());
    ExpectNoFeedbackLeft("after a flat outline");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(RoomToolTest, ThirtyNinePointsHeldRefuseEveryClick)
{
    SetPitch(2, true);
    StartRooms(res::kToolRoomLines, 2);
    // A comb: 38 corners whose closing click makes 39 points.
    std::vector<std::pair<int, int>> comb = {{0, 0}};
    for (int k = 0; k < 9; ++k)
        for (std::pair<int, int> p : {std::pair{2 * k, 5}, {2 * k + 1, 5}, {2 * k + 1, 1}, {2 * k + 2, 1}})
            comb.push_back(p);
    comb.push_back({18, 0});
    ASSERT_EQ(comb.size(), 38u);
    for (auto [i, j] : comb)
        ClickNode(i, j);
    ASSERT_EQ(ToolStep, 38);
    ClickNode(19, 0);
    ASSERT_EQ(ToolStep, 39);
    // Held: 39 points. Every click is refused, closing it too.
    ClickNode(19, 3);
    ClickNode(0, 0);
    EXPECT_EQ(boxes, std::vector<std::string>(2, "最大コーナー数をオーバーしました。"_cp932));
    EXPECT_EQ(ToolStep, 39);
    EXPECT_TRUE(OfType({kEntityRoomLines}).empty());
    // One taken back, the closing click makes a room of 39 points with its
    // outline.
    RightClick(Node(19, 0));
    EXPECT_EQ(ToolStep, 38);
    ClickNode(0, 0);
    const std::vector<Entity*> rooms = OfType({kEntityRoomLines});
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0]->valueCount, 78);
    const std::vector<Entity*> outline = OfType({kEntityRoomOutline});
    ASSERT_EQ(outline.size(), 1u);
    EXPECT_EQ(outline[0]->values, rooms[0]->values);
    EXPECT_EQ(boxes.size(), 2u);
    ExpectNoFeedbackLeft("after the room");
}

TEST_F(RoomToolTest, RightButtonStepsBackAndToolSwitchDropsTheRun)
{
    StartRooms(res::kToolRoomLines, 0);
    const std::vector<std::uint32_t> empty = Pixels();
    ClickNode(0, 0);
    ClickNode(3, 0);
    Move(Node(3, 1));
    Move(Node(3, 2));
    ClickNode(3, 2);
    Move(Node(1, 2));
    RightClick(Node(1, 2));
    EXPECT_EQ(ToolStep, 2);
    RightClick(Node(1, 2));
    RightClick(Node(1, 2));
    EXPECT_EQ(ToolStep, 0);
    ExpectNoFeedbackLeft("every corner taken back");

    // Half a rectangle and half an outline dropped by another tool: nothing
    // is left on the view, the marker included.
    for (int command : {res::kToolRoomRect, res::kToolRoomLines}) {
        Command(command);
        ClickNode(0, 0);
        if (command == res::kToolRoomLines)
            ClickNode(2, 1);
        Move(Node(2, 3));
        Move(Node(3, 3));
        Command(res::kToolSelect);
        EXPECT_EQ(ToolStep, 0);
        EXPECT_EQ(ToolStepState::snapMarkKind, 0);
        view->PaintWindow();
        EXPECT_TRUE(Pixels() == empty) << command;
    }
    EXPECT_TRUE(OfType({kEntityRoomRect, kEntityRoomLines}).empty());
}

TEST_F(RoomToolTest, LiveMeasurementsFollowTheGridNode)
{
    StartRooms(res::kToolRoomRect, 0);
    ClickNode(0, 0);
    const std::vector<std::uint32_t> before = Pixels();
    // The marker and the area, width and height of the rectangle to the
    // node appear on the move after the one that left the old node.
    Move(Node(4, -3));
    Move(Node(4, -3));
    CRoomTool& tool = CRoomTool::Instance();
    EXPECT_EQ(tool.labelShown, 1);
    EXPECT_FLOAT_EQ(tool.labelPoint.x, NodeX(4));
    EXPECT_FLOAT_EQ(tool.labelPoint.y, NodeY(-3));
    EXPECT_FALSE(Pixels() == before);
    // Drawn again, the measurements are gone.
    const std::vector<std::uint32_t> shown = Pixels();
    tool.DrawAreaPreview(view, tool.labelPoint);
    const std::vector<std::uint32_t> erased = Pixels();
    EXPECT_FALSE(erased == shown);
    tool.DrawAreaPreview(view, tool.labelPoint);
    EXPECT_TRUE(Pixels() == shown);
    RightClick(Node(4, -3));
    EXPECT_EQ(ToolStep, 0);
    EXPECT_EQ(tool.labelShown, 0);
    ExpectNoFeedbackLeft();
}

TEST_F(RoomToolTest, AreaTableFollowsANewRoom)
{
    // The area table placed by its command and a click.
    Command(res::kAreaTable);
    ClickNode(6, 4);
    std::vector<Entity*> tables = OfType({kEntityAreaTable});
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_FLOAT_EQ(tables[0]->values[6], 0.0f);

    StartRooms(res::kToolRoomRect, 0);
    Entity* room = DrawRectangle(4, -3);
    ASSERT_NE(room, nullptr);
    tables = OfType({kEntityAreaTable});
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_FLOAT_EQ(tables[0]->values[6], room->aux3);
    ExpectNoFeedbackLeft();

    // A second room taken back with Edit/Undo: the room goes, the table
    // stays and sums the first room again; the redo brings both back.
    Entity* second = DrawRectangle(-2, 2);
    ASSERT_NE(second, nullptr);
    const float both = room->aux3 + second->aux3;
    tables = OfType({kEntityAreaTable});
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_NEAR(tables[0]->values[6], both, 0.001f);
    for (const float sum : {room->aux3, both}) {
        Command(qv::cmd::kEditUndo);
        EXPECT_EQ(OfType({kEntityRoomRect}).size(), sum == both ? 2u : 1u);
        tables = OfType({kEntityAreaTable});
        ASSERT_EQ(tables.size(), 1u) << "after the undo of the second room";
        EXPECT_NEAR(tables[0]->values[6], sum, 0.001f);
        EXPECT_EQ(AreaTableShown, 1);
        ExpectNoFeedbackLeft();
    }
}

// A room deleted with the area table shown, by the select tool's Delete key
// or by a click of the delete tool: the table sums the rooms left, and one
// Undo brings the room and the old sum back.
TEST_F(RoomToolTest, AreaTableFollowsADeletedRoomWithinOneEdit)
{
    Command(res::kAreaTable);
    ClickNode(6, 4);
    ASSERT_EQ(OfType({kEntityAreaTable}).size(), 1u);
    StartRooms(res::kToolRoomRect, 1);
    Entity* kept = DrawRectangle(4, -3);
    ASSERT_NE(kept, nullptr);
    Entity* second = DrawRectangle(-2, 2);
    ASSERT_NE(second, nullptr);
    const float both = kept->aux3 + second->aux3;
    // Inside the second room, away from its label.
    const qv::Point inside = Device((NodeX(-2) + NodeX(-1)) / 2, (NodeY(1) + NodeY(2)) / 2);
    const auto tableSum = [this] {
        const std::vector<Entity*> tables = OfType({kEntityAreaTable});
        return tables.size() == 1u ? tables[0]->values[6] : -1.0f;
    };
    for (const int way : {res::kToolSelect, res::kToolDelete}) {
        SCOPED_TRACE(way == res::kToolSelect ? "select and Delete" : "delete tool");
        Command(way);
        Click(inside);
        if (way == res::kToolSelect)
            Key(qv::vk::kDelete);
        qv::test::ProcessEvents();
        EXPECT_EQ(OfType({kEntityRoomRect}).size(), 1u);
        EXPECT_NEAR(tableSum(), kept->aux3, 0.001f);
        Command(qv::cmd::kEditUndo);
        ASSERT_EQ(OfType({kEntityRoomRect}).size(), 2u);
        EXPECT_NEAR(tableSum(), both, 0.001f);
        EXPECT_EQ(AreaTableShown, 1);
    }
}

TEST_F(RoomToolTest, InCadDrawingModeARoomBringsItsWallLines)
{
    Command(res::kCadMode);
    ASSERT_NE(CadMode, 0);
    StartRooms(res::kToolRoomRect, 0);
    Entity* room = DrawRectangle(4, -3);
    ASSERT_NE(room, nullptr);
    // No outline: the generated wall lines of the room instead, and the
    // whole view painted again.
    EXPECT_TRUE(OfType({kEntityRoomOutline}).empty());
    bool wallLines = false;
    for (const Entity* c : ChildrenOf(room))
        wallLines = wallLines || c->type == kEntityLine;
    EXPECT_TRUE(wallLines);
    ExpectNoFeedbackLeft();
    Command(res::kCadMode);
}

TEST_F(RoomToolTest, InCadDrawingModeUndoTakesAwayTheLastRoomAlone)
{
    Command(res::kCadMode);
    ASSERT_NE(CadMode, 0);
    StartRooms(res::kToolRoomRect, 0);
    Entity* first = DrawRectangle(4, -3);
    ASSERT_NE(first, nullptr);
    // What the drawing holds with the first room: its label and its wall
    // lines, and the picture of them.
    const auto children = [this](const Entity* room) {
        std::size_t labels = 0, lines = 0;
        for (const Entity* c : ChildrenOf(room)) {
            labels += c->type == kEntityText;
            lines += c->type == kEntityLine;
        }
        return std::pair{labels, lines};
    };
    const auto withFirst = children(first);
    ASSERT_GT(withFirst.second, 0u);
    view->PaintWindow();
    const std::vector<std::uint32_t> pictureWithFirst = Pixels();
    Entity* second = DrawRectangle(-4, 3);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(OfType({kEntityRoomRect}).size(), 2u);
    const auto withBoth = children(first);
    const auto secondChildren = children(second);

    Command(qv::cmd::kEditUndo);
    const std::vector<Entity*> rooms = OfType({kEntityRoomRect});
    ASSERT_EQ(rooms.size(), 1u) << "Edit/Undo takes away the last room, and the first stays";
    EXPECT_EQ(rooms[0], first);
    EXPECT_EQ(children(first), withFirst) << "the first room keeps its label and its wall lines";
    ExpectSamePicture(Pixels(), pictureWithFirst, "the view after the undo against the view before the room");
    ExpectNoFeedbackLeft("after the undo");

    // Redo brings the second room back with its wall lines.
    Command(qv::cmd::kEditUndo);
    const std::vector<Entity*> again = OfType({kEntityRoomRect});
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(children(again[0]), withBoth);
    EXPECT_EQ(children(again[1]), secondChildren);
    ExpectNoFeedbackLeft("after the redo");
    Command(res::kCadMode);
}

TEST(RoomLabelTest, OptionsColourAndLabelOfARoomType)
{
    RoomInfo type;
    type.name = "和室"_cp932;
    // Each part of the options word within its range.
    struct Word {
        int hatch, name, size, word;
    } words[] = {{3, 1, 2, 312}, {9, 0, 1, 1}, {-1, 5, 0, 10}, {6, 1, 7, 610}, {2, 0, -4, 200}};
    for (const Word& w : words) {
        type.hatchCode = static_cast<std::int16_t>(w.hatch);
        type.showName = static_cast<std::int16_t>(w.name);
        type.sizeMode = static_cast<std::int16_t>(w.size);
        EXPECT_EQ(RoomOptionsWord(type), w.word) << w.hatch << " " << w.name << " " << w.size;
    }
    // The colour index kept within the 32 room colours.
    DocSettings settings;
    for (std::size_t i = 0; i < settings.roomColors.size(); ++i)
        settings.roomColors[i] = static_cast<COLORREF>(i + 1);
    for (auto [index, colour] : {std::pair{5, 6u}, {31, 32u}, {40, 32u}, {-3, 1u}}) {
        type.colourIndex = static_cast<std::int16_t>(index);
        EXPECT_EQ(RoomColour(settings, type), colour) << index;
    }

    // Jo values without trailing zeros.
    EXPECT_EQ(JoText(9937200.0), "6");
    EXPECT_EQ(JoText(1656200.0 * 12.5), "12.5");
    EXPECT_EQ(JoText(1656200.0 * 4.54), "4.5");
    // A 27-byte name with a seven-character jo value and 帖 is cut to 35
    // bytes, never inside a character.
    type.name = std::string("ワイドサービスバルコニーＡ"_cp932) + "X";
    ASSERT_EQ(type.name.size(), 27u);
    type.showName = 1;
    type.sizeMode = 2;
    EXPECT_EQ(RoomLabelText(type, 1656200.0 * 12345.6), type.name + "12345.6");
    // One byte shorter, the whole label fits.
    type.name = std::string("ワイドサービスバルコニー"_cp932) + "XY";
    EXPECT_EQ(RoomLabelText(type, 1656200.0 * 12345.6), type.name + "12345.6" + std::string("帖"_cp932));
    EXPECT_EQ(RoomLabelText(type, 1656200.0 * 12345.6).size(), 35u);
}

}  // namespace
