// Fittings placed along a room's edge by typed distances: the edge found
// under the cursor, the walk along the outline and the points measured on
// it, and both dialogs driven from a double click in the running program.
#include <cmath>
#include <string>
#include <vector>

#include "model/entity_list.h"
#include "platform/dialog.h"
#include "tests/tools/arch/plan_fixture.h"
#include "tools/arch/kaikou_dlg.h"
#include "tools/arch/room_edge_placement.h"
#include "tools/arch/tategu_tool.h"

namespace {

using Points = std::vector<PlanPoint>;

std::string Show(const Points& points)
{
    std::string s;
    for (const PlanPoint& p : points)
        s += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") ";
    return s;
}

void ExpectPoints(const Points& got, const Points& expected)
{
    bool same = got.size() == expected.size();
    for (std::size_t i = 0; same && i < got.size(); ++i)
        same = std::fabs(got[i].x - expected[i].x) < 1e-3 && std::fabs(got[i].y - expected[i].y) < 1e-3;
    EXPECT_TRUE(same) << Show(got) << "for " << Show(expected);
}

// A room entity outside any drawing, of the points given (the last repeats
// the first when `closed`).
struct LooseRoom {
    explicit LooseRoom(Points corners, bool closed = true)
    {
        if (closed)
            corners.push_back(corners.front());
        room.type = kEntityRoomLines;
        for (const PlanPoint& p : corners) {
            room.values.push_back(static_cast<float>(p.x));
            room.values.push_back(static_cast<float>(p.y));
        }
        room.valueCount = static_cast<std::int16_t>(room.values.size());
    }
    Entity room;
};

const Points kSquare = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};

TEST(RoomEdgePlacement, TheWalkStartsAtTheEdgeAndComesBackToIt)
{
    const LooseRoom square(kSquare);
    ExpectPoints(WalkFromEdge(square.room, 0), {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}});
    ExpectPoints(WalkFromEdge(square.room, 2), {{1000, 1000}, {0, 1000}, {0, 0}, {1000, 0}, {1000, 1000}});
    EXPECT_TRUE(WalkFromEdge(square.room, 4).empty());
    EXPECT_TRUE(WalkFromEdge(square.room, -1).empty());
    // An outline read from a file that does not close: every point is a
    // corner, and the walk closes it.
    const LooseRoom open({{0, 0}, {1000, 0}, {1000, 1000}}, false);
    ExpectPoints(WalkFromEdge(open.room, 1), {{1000, 0}, {1000, 1000}, {0, 0}, {1000, 0}});
    // A count beyond the values: only the values there are.
    LooseRoom damaged(kSquare);
    damaged.room.valueCount = 400;
    EXPECT_EQ(WalkFromEdge(damaged.room, 0).size(), 5u);
    damaged.room.values.resize(3);
    EXPECT_TRUE(WalkFromEdge(damaged.room, 0).empty());
}

TEST(RoomEdgePlacement, ARunTurnsTheCornersItIsToldUpToTheLastWall)
{
    const LooseRoom square(kSquare);
    struct Case {
        int edge, walls;
        double distance, length;
        Points run;
    } cases[] = {
        {0, 0, 100, 300, {{100, 0}, {400, 0}}},
        {0, 1, 100, 300, {{100, 0}, {1000, 0}, {1000, 300}}},
        {0, 2, 100, 300, {{100, 0}, {1000, 0}, {1000, 1000}, {700, 1000}}},
        {0, 3, 100, 300, {{100, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 700}}},
        // More walls than the room has: the end on the wall back to the start.
        {0, 99, 100, 300, {{100, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 700}}},
        {2, 1, 100, 300, {{900, 1000}, {0, 1000}, {0, 700}}},
        // At the corner itself up to 0.01; beyond the wall is allowed.
        {0, 1, 0.005, 1500, {{0, 0}, {1000, 0}, {1000, 1500}}},
        {0, 0, 0.02, 2000, {{0.02, 0}, {2000.02, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("edge " + std::to_string(c.edge) + ", " + std::to_string(c.walls) + " walls");
        ExpectPoints(RunAlongWalls(square.room, c.edge, c.walls, c.distance, c.length), c.run);
    }
    // A room of more corners than a run can hold: 38 corners at most, so
    // that with its start and end the run fits the tool's 40 points.
    Points many;
    for (int i = 0; i < 60; ++i)
        many.push_back(PlanPoint{10000 * std::cos(-i * 0.1047), 10000 * std::sin(-i * 0.1047)});
    const LooseRoom big(many);
    const Points run = RunAlongWalls(big.room, 5, 99, 10, 10);
    ASSERT_EQ(run.size(), 40u);
    ExpectPoints({run[1], run[38]}, {many[6], many[43]});
}

TEST(RoomEdgePlacement, AnOpeningStartsAtTheTypedDistanceAlongTheEdge)
{
    RoomEdge edge;
    edge.start = PlanPoint{0, 0};
    edge.end = PlanPoint{0, 3000};
    struct Case {
        double distance, length;
        Points opening;
    } cases[] = {{0, 910, {{0, 0}, {0, 910}}},
                 {0.005, 910, {{0, 0}, {0, 910.005}}},
                 {0.02, 910, {{0, 0.02}, {0, 910.02}}},
                 {2500, 1000, {{0, 2500}, {0, 3500}}}};
    for (const Case& c : cases) {
        PlanPoint start, end;
        OpeningAlongEdge(edge, c.distance, c.length, &start, &end);
        ExpectPoints({start, end}, c.opening);
    }
    // An edge shorter than half a millimetre gives its start.
    edge.end = PlanPoint{0.2, 0.2};
    PlanPoint start, end;
    OpeningAlongEdge(edge, 100, 100, &start, &end);
    ExpectPoints({start, end}, {{0, 0}, {0, 0}});
}

class FittingEdgeTest : public PlanToolTest {
protected:
    void SetUp() override
    {
        PlanToolTest::SetUp();
        AnswerModalDialogs();
        answerDialog = [this](qv::Dialog& d) {
            for (const auto& [id, text] : typed)
                d.SetItemText(id, text);
            return answer;
        };
    }

    // A room on a floor and layer, its corners at nodes, in list order.
    Entity* AddRoom(std::vector<std::pair<int, int>> corners, int floor = 0, int layer = 0)
    {
        corners.push_back(corners.front());
        EntityAttr attr;
        attr.type = kEntityRoomLines;
        attr.floor = static_cast<std::int16_t>(floor);
        attr.layer = static_cast<std::int16_t>(layer);
        std::vector<float> values;
        std::vector<std::int16_t> tags;
        for (auto [i, j] : corners) {
            values.push_back(NodeX(i));
            values.push_back(NodeY(j));
            tags.push_back(kTagX);
            tags.push_back(kTagY);
        }
        attr.valueCount = static_cast<std::int16_t>(values.size());
        Entity* e = nullptr;
        CreateEntity(attr, nullptr, &doc->m_entities, tags.data(), 0xC0FFC0, values.data(), nullptr, &e);
        return e;
    }
    qv::Point Logical(qv::Point device) const { return qv::Point{device.x + view->scrollX, device.y + view->scrollY}; }
    CTateguTool& Tool() { return CTateguTool::Instance(); }

    // The dialogs counted by ProgramTest, by this fixture's name.
    int& dialogs = dialogsShown;
    int answer = qv::kIdOk;
    std::vector<std::pair<int, std::string>> typed;
};

TEST_F(FittingEdgeTest, TheEdgeIsTakenWithinTenPixelsOnEachAxis)
{
    const Entity* room = AddRoom({{0, 0}, {4, 0}, {4, 3}, {0, 3}});
    view->PaintWindow();
    const qv::Point top = Logical(Node(2, 0));
    const qv::Point right = Logical(Node(4, 1));
    struct Case {
        qv::Point at;
        int edge;
    } cases[] = {
        {top, 0},
        {{top.x, top.y - 9}, 0},
        {{top.x, top.y + 9}, 0},
        {{top.x, top.y - 11}, -1},
        {{right.x + 9, right.y}, 1},
        {{right.x - 9, right.y}, 1},
        {{right.x + 11, right.y}, -1},
        // On the top edge's line beyond the corner: its foot is off the edge,
        // and the right edge's foot lies too far away in x.
        {{Logical(Node(4, 0)).x + 30, Logical(Node(4, 0)).y}, -1},
    };
    for (const Case& c : cases) {
        const RoomEdge edge = PickRoomEdge(view, c.at);
        EXPECT_EQ(edge.index, c.edge) << c.at.x << ", " << c.at.y;
        EXPECT_EQ(edge.room, c.edge < 0 ? nullptr : room);
    }
    const RoomEdge edge = PickRoomEdge(view, top);
    EXPECT_FLOAT_EQ(static_cast<float>(edge.start.x), NodeX(0));
    EXPECT_FLOAT_EQ(static_cast<float>(edge.end.x), NodeX(4));
}

TEST_F(FittingEdgeTest, TheRoomBeingDrawnOnWinsAndAHiddenRoomIsNeverTaken)
{
    // Earlier in the list: a room on the first floor's other layer, one on
    // the second floor (hidden while the first is shown) and one marked
    // for removal, all with the same top edge.
    Entity* otherLayer = AddRoom({{0, 0}, {4, 0}, {4, 2}, {0, 2}}, 0, 3);
    AddRoom({{0, 0}, {4, 0}, {4, -2}, {0, -2}}, 1, 0);
    Entity* marked = AddRoom({{0, 0}, {4, 0}, {4, 1}, {0, 1}});
    marked->state = kStateMarked;
    Entity* own = AddRoom({{4, 0}, {0, 0}, {0, -3}, {4, -3}});
    view->PaintWindow();
    const qv::Point top = Logical(Node(2, 0));
    RoomEdge edge = PickRoomEdge(view, top);
    EXPECT_EQ(edge.room, own);
    EXPECT_EQ(edge.index, 0);
    // Without it, the room shown on the other layer.
    own->state = kStateMarked;
    EXPECT_EQ(PickRoomEdge(view, top).room, otherLayer);
    // The second-floor room only while its floor is shown.
    otherLayer->state = kStateMarked;
    EXPECT_EQ(PickRoomEdge(view, top).room, nullptr);
    view->currentFloor = 1;
    edge = PickRoomEdge(view, top);
    ASSERT_NE(edge.room, nullptr);
    EXPECT_EQ(edge.room->floor, 1);
}

TEST_F(FittingEdgeTest, TypedDistancesPlaceAFittingAtTheNextClick)
{
    AddRoom({{0, 0}, {4, 0}, {4, 3}, {0, 3}});
    view->PaintWindow();
    // A sliding door (start and end): 455 from the edge's start, 910 long;
    // the next click anywhere but on the start adds it.
    ToolSettings::tateguId = 4;
    Command(res::kToolFitting);
    typed = {{CKaikouDlg::kDistanceEdit, "455"}, {CKaikouDlg::kLengthEdit, "910"}};
    DoubleClick(Node(2, 0));
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(ToolStep, 2);
    ClickNode(6, 5);
    std::vector<Entity*> made = OfType({121});
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(Points(made[0]), (std::vector<std::pair<float, float>>{{NodeX(0) + 455.0f, NodeY(0)},
                                                                      {NodeX(0) + 1365.0f, NodeY(0)}}));
    ExpectNoFeedbackLeft("after the sliding door");

    // A door (start, end and side) 10 mm long: the side follows the cursor.
    ToolSettings::tateguId = 0;
    typed = {{CKaikouDlg::kDistanceEdit, "0"}, {CKaikouDlg::kLengthEdit, "10"}};
    DoubleClick(Node(4, 2));
    EXPECT_EQ(ToolStep, 2);
    Move(Node(3, 1));
    Move(Node(3, 1));
    EXPECT_GE(Tool().side, 0);
    ClickNode(3, 1);
    made = OfType({kEntityFittingFirst});
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(Points(made[0]),
              (std::vector<std::pair<float, float>>{{NodeX(4), NodeY(0)}, {NodeX(4), NodeY(0) + 10.0f}}));
    ExpectNoFeedbackLeft("after the door");

    // Shorter than 10, cancelled, or refused by the field's check: nothing.
    const std::size_t before = EntityCount();
    typed = {{CKaikouDlg::kDistanceEdit, "0"}, {CKaikouDlg::kLengthEdit, "9.99"}};
    DoubleClick(Node(2, 0));
    EXPECT_EQ(ToolStep, 0);
    answer = qv::kIdCancel;
    typed = {{CKaikouDlg::kLengthEdit, "910"}};
    DoubleClick(Node(2, 0));
    EXPECT_EQ(ToolStep, 0);
    answer = qv::kIdOk;
    boxes.clear();
    typed = {{CKaikouDlg::kDistanceEdit, "abc"}, {CKaikouDlg::kLengthEdit, "910"}};
    DoubleClick(Node(2, 0));
    EXPECT_EQ(ToolStep, 0);
    EXPECT_EQ(boxes.size(), 1u);
    typed = {{CKaikouDlg::kDistanceEdit, "0"}, {CKaikouDlg::kLengthEdit, "10000000"}};
    DoubleClick(Node(2, 0));
    EXPECT_EQ(ToolStep, 0);
    EXPECT_EQ(boxes.size(), 2u);
    // Away from every edge: the first click undone, no dialog.
    const int shown = dialogs;
    DoubleClick(Node(2, 2));
    EXPECT_EQ(dialogs, shown);
    EXPECT_EQ(ToolStep, 0);
    EXPECT_EQ(EntityCount(), before);
    // While the side is chosen the double click's message does nothing.
    ClickNode(6, 0);
    ClickNode(8, 0);
    DoubleClickPress(Node(4, 0));
    Release(Node(4, 0));
    EXPECT_EQ(dialogs, shown);
    EXPECT_EQ(ToolStep, 2);
    Command(res::kToolSelect);
    ExpectNoFeedbackLeft("after the tool switch");
}

TEST_F(FittingEdgeTest, ARunAlongWallsOfARoomLargerThanARunHoldsFortyPoints)
{
    // A room of 50 corners: a staircase outline.
    SetPitch(4);
    std::vector<std::pair<int, int>> corners;
    for (int k = 0; k < 24; ++k) {
        corners.emplace_back(k, k);
        corners.emplace_back(k + 1, k);
    }
    corners.emplace_back(24, 24);
    corners.emplace_back(0, 24);
    ASSERT_EQ(corners.size(), 50u);
    AddRoom(corners);
    view->PaintWindow();
    ToolSettings::tateguId = 13;
    Command(res::kToolFitting);
    typed = {{Ckaikou2Dlg::kDistanceEdit, "100"}, {Ckaikou2Dlg::kLengthEdit, "50"}, {Ckaikou2Dlg::kWallsEdit, "99"}};
    DoubleClick(Device(NodeX(0) + 100.0f, NodeY(0)));
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(ToolStep, kToolPointCount);
    EXPECT_EQ(Tool().phase, 1);
    // Complete: its side, then the fitting of 40 points.
    Move(Node(2, -3));
    Move(Node(2, -3));
    ASSERT_GE(Tool().side, 0);
    // Taken back to entering corners, it refuses more.
    RightClick(Node(2, -3));
    EXPECT_EQ(Tool().phase, 0);
    boxes.clear();
    ClickNode(30, 30);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(ToolStep, kToolPointCount);
    // Shortened by one and ended on its last corner again.
    RightClick(Node(30, 30));
    EXPECT_EQ(ToolStep, kToolPointCount - 1);
    RightClick(Node(30, 30));
    const float lastX = Tool().pointX[ToolStep - 1], lastY = Tool().pointY[ToolStep - 1];
    Click(Device(lastX, lastY));
    EXPECT_EQ(Tool().phase, 1);
    Move(Node(2, -3));
    ClickNode(2, -3);
    const std::vector<Entity*> runs = OfType({kEntityFittingPolyline});
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0]->valueCount, 2 * (kToolPointCount - 2));
    EXPECT_FLOAT_EQ(runs[0]->values[0], NodeX(0) + 100.0f);
    ExpectNoFeedbackLeft();

    // With no wall spanned a straight run on the edge.
    typed = {{Ckaikou2Dlg::kDistanceEdit, "0"}, {Ckaikou2Dlg::kLengthEdit, "200"}, {Ckaikou2Dlg::kWallsEdit, "0"}};
    DoubleClick(Device(NodeX(0) + 100.0f, NodeY(24)));
    EXPECT_EQ(ToolStep, 2);
    EXPECT_EQ(Tool().phase, 1);
    Command(res::kToolSelect);
    ExpectNoFeedbackLeft("after the tool switch");

    // Forty points held, and a door chosen in the palette: the run goes.
    Command(res::kToolFitting);
    typed = {{Ckaikou2Dlg::kDistanceEdit, "100"}, {Ckaikou2Dlg::kLengthEdit, "50"}, {Ckaikou2Dlg::kWallsEdit, "99"}};
    DoubleClick(Device(NodeX(0) + 100.0f, NodeY(0)));
    ASSERT_EQ(ToolStep, kToolPointCount);
    Move(Node(2, -3));
    Move(Node(2, -3));
    ToolSettings::tateguId = 0;
    Move(Node(2, -4));
    EXPECT_EQ(ToolStep, 0);
    Move(Node(3, -4));
    Move(Node(3, -4));
    ExpectNoFeedbackLeft("after the kind change");
}

}  // namespace
