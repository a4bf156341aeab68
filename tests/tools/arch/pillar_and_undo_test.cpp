// The pillar tool with snapping on and off, and for every plan tool: the
// undo of the new object with its snap points, and the refusal of a
// protected drawing.
#include <string>
#include <vector>

#include "platform/cp932_literal.h"
#include "tests/model/doc_builders.h"
#include "tests/tools/arch/plan_fixture.h"

namespace {

class PillarAndUndoTest : public PlanToolTest {};

TEST_F(PillarAndUndoTest, PillarSnapsToCharacteristicPointsOnlyWhileSnappingIsOn)
{
    view->gridOn = 0;
    AddDocLine(*doc, NodeX(0), NodeY(0), NodeX(4), NodeY(0));
    view->PaintWindow();
    ToolSettings::pillarKind = 3;
    ToolSettings::pillarSize = 120.0f;
    ToolSettings::pillarPen = 2;
    ToolSettings::currentLineType = 1;
    ToolSettings::objectHeight = 2500.0f;
    ToolSettings::stairsWidth = 700.0f;
    Command(res::kToolPillar);
    ASSERT_EQ(ToolKind, kToolKindPillar);

    // Six pixels off the line's end: the pillar sits on the end exactly.
    const qv::Point end = Node(4, 0);
    Click(qv::Point{end.x + 4, end.y - 6});
    std::vector<Entity*> pillars = OfType({kEntityPillar});
    ASSERT_EQ(pillars.size(), 1u);
    const Entity& p = *pillars[0];
    EXPECT_EQ(p.values, (std::vector<float>{NodeX(4), NodeY(0), 120.0f, 0.0f}));
    EXPECT_EQ(p.subtype, 3);
    EXPECT_EQ(p.word2, 0);
    EXPECT_EQ(p.word3, 12);
    EXPECT_FLOAT_EQ(p.aux1, 2500.0f);
    EXPECT_FLOAT_EQ(p.aux2, 700.0f);
    EXPECT_EQ(p.colour, 0u);
    EXPECT_FALSE(ChildrenOf(&p).empty());
    // On the line, away from its points: the nearest point on the line.
    const qv::Point onLine = Device(NodeX(1) + 300.0f, NodeY(0));
    Click(qv::Point{onLine.x, onLine.y - 5});
    pillars = OfType({kEntityPillar});
    ASSERT_EQ(pillars.size(), 2u);
    EXPECT_NEAR(pillars[1]->values[1], NodeY(0), 0.01f);
    float x, y;
    view->ScreenToWorld(&x, &y, onLine.x + view->scrollX, onLine.y + view->scrollY);
    EXPECT_NEAR(pillars[1]->values[0], x, 0.01f);

    // Snapping off: the clicked point, and the size of now.
    ToolSettings::snapEnabled = 0;
    ToolSettings::pillarSize = 240.0f;
    const qv::Point off{end.x + 4, end.y - 6};
    Click(off);
    pillars = OfType({kEntityPillar});
    ASSERT_EQ(pillars.size(), 3u);
    view->ScreenToWorld(&x, &y, off.x + view->scrollX, off.y + view->scrollY);
    EXPECT_FLOAT_EQ(pillars[2]->values[0], x);
    EXPECT_FLOAT_EQ(pillars[2]->values[1], y);
    EXPECT_FLOAT_EQ(pillars[2]->values[2], 240.0f);
    EXPECT_FLOAT_EQ(pillars[0]->values[2], 120.0f);
    // Drawn at once (the free line is painted over the pillars afterwards,
    // so the picture is not compared with a fresh one).
    const qv::Point far = Device(x, y);
    EXPECT_GT(CountInk(Image(), far.x - 8, far.y - 8, far.x + 9, far.y + 9, 0xFFFFFF), 0);
    EXPECT_TRUE(boxes.empty());
}

// One object of a plan tool, with its corner at node (0, 0), the clicks
// that draw it, those that leave another one open, the fitting kind it
// takes and whether it snaps at its corner.
struct PlanObject {
    const char* name;
    int command;
    int type;
    std::vector<std::pair<int, int>> clicks;
    std::vector<std::pair<int, int>> open;
    int fittingKind = 0;
    bool snaps = true;
};

class PlanObjectCase : public PillarAndUndoTest {
protected:
    static std::vector<PlanObject> Objects()
    {
        const std::vector<std::pair<int, int>> twoClicks = {{5, 3}, {7, 3}};
        return {
            {"room", res::kToolRoomRect, kEntityRoomRect, {{0, 0}, {3, 2}}, {{5, 3}}},
            {"room by lines", res::kToolRoomLines, kEntityRoomLines, {{0, 0}, {3, 0}, {3, 2}, {0, 0}}, twoClicks},
            {"wall", res::kToolWall, kEntityWall, {{0, 0}, {3, 0}, {3, 2}, {3, 2}}, twoClicks},
            {"pillar", res::kToolPillar, kEntityPillar, {{0, 0}}, {}},
            {"stairs", res::kToolStairs, kEntityStairs, {{0, 0}, {0, 3}, {0, 3}}, twoClicks},
            {"door", res::kToolFitting, kEntityFittingFirst, {{0, 0}, {3, 0}, {1, 1}}, twoClicks, 0},
            {"sliding door", res::kToolFitting, 121, {{0, 0}, {3, 0}}, {{5, 3}}, 4},
            {"run along walls", res::kToolFitting, kEntityFittingPolyline, {{0, 0}, {3, 0}, {3, 2}, {3, 2}, {4, 1}},
             {{5, 3}, {7, 3}, {7, 4}}, 13},
            {"equipment", res::kToolEquipment, kEntityEquipment, {{0, 0}, {3, 0}}, {{5, 3}}, 0, false},
        };
    }
    void Draw(const PlanObject& o)
    {
        for (auto [i, j] : o.clicks)
            ClickNode(i, j);
    }
    void Choose(const PlanObject& o)
    {
        ToolSettings::tateguId = static_cast<std::int16_t>(o.fittingKind);
        Command(o.command);
    }
    // A snap point at node (0, 0).
    bool SnapsAtCorner()
    {
        float x, y;
        const qv::Point p = Node(0, 0);
        return view->FindSnapPointNear(p.x + view->scrollX, p.y + view->scrollY, &x, &y) > 0 && x == NodeX(0) &&
               y == NodeY(0);
    }
};

TEST_F(PlanObjectCase, UndoTakesTheNewObjectAndItsSnapPointsAway)
{
    for (const PlanObject& o : Objects()) {
        SCOPED_TRACE(o.name);
        Choose(o);
        const std::size_t before = EntityCount();
        EXPECT_FALSE(SnapsAtCorner());
        Draw(o);
        ASSERT_EQ(OfType({o.type}).size(), 1u);
        EXPECT_EQ(SnapsAtCorner(), o.snaps);
        EXPECT_TRUE(doc->IsModified());

        Command(qv::cmd::kEditUndo);
        EXPECT_TRUE(OfType({o.type}).empty());
        EXPECT_EQ(EntityCount(), before);
        EXPECT_FALSE(SnapsAtCorner());
        ExpectNoFeedbackLeft("after the undo");
        // And back again.
        Command(qv::cmd::kEditUndo);
        EXPECT_EQ(OfType({o.type}).size(), 1u);
        EXPECT_EQ(SnapsAtCorner(), o.snaps);
        Command(qv::cmd::kEditUndo);
        // The next object starts a new undo.
        DiscardUndo(&doc->m_entities);
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(PlanObjectCase, UndoDuringARunDropsTheRunFirst)
{
    for (const PlanObject& o : Objects()) {
        if (o.open.empty())
            continue;  // no runs
        SCOPED_TRACE(o.name);
        Choose(o);
        Draw(o);
        ASSERT_EQ(OfType({o.type}).size(), 1u);
        // A new run begun and the pointer moved on, then Edit/Undo.
        for (auto [i, j] : o.open)
            ClickNode(i, j);
        EXPECT_EQ(OfType({o.type}).size(), 1u);
        Move(Node(7, 5));
        Move(Node(8, 5));
        Command(qv::cmd::kEditUndo);
        EXPECT_EQ(ToolStep, 0);
        EXPECT_TRUE(OfType({o.type}).empty());
        Move(Node(6, 6));
        Move(Node(6, 6));
        ExpectNoFeedbackLeft("after the undo");
        DiscardUndo(&doc->m_entities);
    }
}

TEST_F(PlanObjectCase, AProtectedDrawingRefusesEveryObjectWithOneMessage)
{
    // The undo of an earlier edit, a deleted line, survives the refusals.
    AddDocLine(*doc, NodeX(-3), NodeY(-3), NodeX(-1), NodeY(-3));
    view->PaintWindow();
    Command(res::kToolDelete);
    Click(Device(NodeX(-2) + 100.0f, NodeY(-3)));
    ASSERT_TRUE(OfType({kEntityLine}).empty());
    for (std::int16_t mode : {std::int16_t{1}, std::int16_t{2}}) {
        doc->m_protection = mode;
        for (const PlanObject& o : Objects()) {
            SCOPED_TRACE(o.name);
            boxes.clear();
            Choose(o);
            const std::size_t before = EntityCount();
            Draw(o);
            EXPECT_EQ(EntityCount(), before);
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0], mode == 1 ? "この図面は、書きこみ禁止状態になっています。"_cp932
                                         : "この図面は、パスワードによって保護されています。"_cp932);
            EXPECT_EQ(ToolStep, 0);
            ExpectNoFeedbackLeft("after the refusal");
        }
    }
    doc->m_protection = 0;
    Command(qv::cmd::kEditUndo);
    EXPECT_EQ(OfType({kEntityLine}).size(), 1u);
}

}  // namespace
