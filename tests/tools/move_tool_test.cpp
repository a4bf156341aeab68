#include "tools/move_tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "../model/document_fixture.h"
#include "model/entity_list.h"
#include "model/snap_list.h"
#include "model/settings_globals.h"
#include "model/tool_settings.h"
#include "model/wall_lines.h"
#include "view/quorvel_view.h"

namespace {

class MoveToolTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        ResetToolSettings();
        CadMode = 0;
    }
    void TearDown() override
    {
        CadMode = 0;
        AreaTableShown = 0;
        DocumentTest::TearDown();
    }
    void PickAll()
    {
        for (Entity* e : Entities())
            e->state = kStatePicked;
    }
    bool Apply(const EntityTransform& t, bool move)
    {
        return TheMoveTool.ApplyTransform(&Doc(), nullptr, t, move, 0, 0);
    }
    int ActiveSnapsOf(const Entity* e)
    {
        int n = 0;
        for (SnapPoint* p = Doc().m_snaps.head; p != nullptr; p = p->next)
            if ((p->entity == e || p->other == e) && p->flag == kSnapActive)
                ++n;
        return n;
    }
    std::vector<Entity*> OfType(int type) { return ::OfType(Doc().m_entities, type); }
    // The document's snap points (those switched on) against what a fresh
    // build of its entities gives: the same nodes (in the order of their
    // owners' collection and a crossing owned by either of its pair, which
    // an undo does not keep in the list, since it appends what it puts
    // back), their points within `tolerance` (a micrometre).
    void ExpectSnapsAsBuiltFresh(const std::string& what, double tolerance = 1e-3)
    {
        // An edit collects an owner, not the children its figure is drawn
        // with, as reading the drawing back would.
        std::vector<Entity*> collected;
        for (Entity* e : Entities())
            if (e->parent == nullptr)
                collected.push_back(e);
        SnapList fresh;
        BuildSnapList(&fresh, &Doc().m_entities, &collected);
        std::vector<const SnapPoint*> shown, built;
        for (const SnapPoint* p = Doc().m_snaps.head; p != nullptr; p = p->next)
            if (p->entity != nullptr && p->flag != kSnapOff)
                shown.push_back(p);
        for (const SnapPoint* p = fresh.head; p != nullptr; p = p->next)
            if (p->entity != nullptr)
                built.push_back(p);
        ASSERT_EQ(shown.size(), built.size()) << what;
        // The pair of a node, the earlier-allocated entity first.
        const auto pairOf = [](const SnapPoint* p) {
            const Entity* owner = p->entity;
            const Entity* other = p->other != nullptr ? p->other : p->entity;
            return std::make_tuple(std::min(owner, other, std::less<const Entity*>()),
                                   std::max(owner, other, std::less<const Entity*>()), p->kind);
        };
        // A pair's points by x (the fixture's are apart).
        const auto byNode = [&](const SnapPoint* a, const SnapPoint* b) {
            return std::make_tuple(pairOf(a), a->x) < std::make_tuple(pairOf(b), b->x);
        };
        std::stable_sort(shown.begin(), shown.end(), byNode);
        std::stable_sort(built.begin(), built.end(), byNode);
        for (std::size_t i = 0; i < shown.size(); ++i) {
            ASSERT_TRUE(pairOf(shown[i]) == pairOf(built[i])) << what << ", node " << i;
            EXPECT_NEAR(shown[i]->x, built[i]->x, tolerance) << what << ", node " << i;
            EXPECT_NEAR(shown[i]->y, built[i]->y, tolerance) << what << ", node " << i;
        }
    }
    // A part header at the origin with a line member along y = each of
    // `memberYs`, from x 0 to 100.
    Entity* AddPart(std::initializer_list<float> memberYs)
    {
        EntityAttr h;
        h.type = kEntityPart;
        h.valueCount = 4;
        const std::int16_t htags[4] = {10, 20, 10, 20};
        const float hv[4] = {0, 0, 1, 0};
        Entity* header = Doc().AddEntity(h, htags, 0, hv, nullptr, nullptr);
        for (float y : memberYs) {
            const float lv[4] = {0, y, 100, y};
            CreateChildEntity(nullptr, LineAttr(), &Doc().m_entities, kOwnerPart, kLineTags, 0, lv, nullptr, header);
        }
        return header;
    }
    static EntityAttr LineAttr()
    {
        EntityAttr l;
        l.type = kEntityLine;
        l.valueCount = 4;
        return l;
    }
    static constexpr std::int16_t kLineTags[4] = {10, 20, 11, 22};
    Entity* AddStairs()
    {
        EntityAttr a;
        a.type = kEntityStairs;
        a.subtype = 1;  // with the direction arrow
        a.valueCount = 4;
        const float v[4] = {0, 0, 3640, 0};
        return Doc().AddCompositeEntity(v, a, 0, 910, 2400);
    }
};

}  // namespace

TEST_F(MoveToolTest, MoveWithScaleAndRotationUndoAndRedo)
{
    Entity* line = AddLine(100, 100, 110, 100);
    Doc().SetModifiedFlag(false);
    DiscardUndo(&Doc().m_entities);
    line->state = kStatePicked;
    ASSERT_TRUE(Apply(MakeMoveTransform(100, 100, 200, 300, 2.0, 90.0), true));

    std::vector<Entity*> all = Entities();
    ASSERT_EQ(all.size(), 1u);
    Entity* moved = all[0];
    EXPECT_NEAR(moved->values[0], 200, 1e-3);
    EXPECT_NEAR(moved->values[1], 300, 1e-3);
    EXPECT_NEAR(moved->values[2], 200, 1e-3);
    EXPECT_NEAR(moved->values[3], 320, 1e-3);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(Doc().m_entities.undoState, kUndoReplaced);
    EXPECT_EQ(Doc().m_entities.copiesHead, moved);
    EXPECT_GT(ActiveSnapsOf(moved), 0);

    ToggleUndo(&Doc().m_entities);
    ASSERT_EQ(Entities().size(), 1u);
    EXPECT_EQ(Entities()[0], line);
    EXPECT_GT(ActiveSnapsOf(line), 0);
    EXPECT_EQ(ActiveSnapsOf(moved), 0);
    ToggleUndo(&Doc().m_entities);
    EXPECT_EQ(Entities()[0], moved);
    EXPECT_EQ(ActiveSnapsOf(line), 0);
}

TEST_F(MoveToolTest, CrossingsGoWithAMovedLineAndComeBackWithTheUndo)
{
    Entity* stays = AddLine(0, 0, 1000, 0);
    Entity* line = AddLine(500, -500, 500, 500);
    DiscardUndo(&Doc().m_entities);
    const auto activeCrossings = [&] {
        int n = 0;
        for (SnapPoint* p = Doc().m_snaps.head; p != nullptr; p = p->next)
            n += p->kind == kSnapIntersection && p->flag == kSnapActive && p->x == 500 && p->y == 0;
        return n;
    };
    ASSERT_EQ(activeCrossings(), 1);

    for (bool move : {true, false}) {
        SCOPED_TRACE(move ? "move" : "copy");
        line->state = kStatePicked;
        ASSERT_TRUE(Apply(MakeMoveTransform(0, 0, 5000, 0, 1.0, 0.0), move));
        EXPECT_EQ(activeCrossings(), move ? 0 : 1);
        EXPECT_EQ(ActiveSnapsOf(line) > 0, !move);
        EXPECT_GT(ActiveSnapsOf(stays), 0);
        EXPECT_GT(ActiveSnapsOf(Entities().back()), 0);
        ToggleUndo(&Doc().m_entities);
        EXPECT_EQ(activeCrossings(), 1);
        EXPECT_GT(ActiveSnapsOf(line), 0);
        ASSERT_EQ(Entities(), (std::vector<Entity*>{stays, line}));
        DiscardUndo(&Doc().m_entities);
    }
}

TEST_F(MoveToolTest, CopyIsUndoneAsAWhole)
{
    Entity* a = AddLine(0, 0, 10, 0);
    Entity* b = AddLine(0, 5, 10, 5);
    DiscardUndo(&Doc().m_entities);
    PickAll();
    ASSERT_TRUE(Apply(MakeMirrorTransform(200, 0, false), false));
    std::vector<Entity*> all = Entities();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(a->state, kStateNormal);
    EXPECT_NEAR(all[2]->values[0], 400, 1e-3);
    EXPECT_NEAR(all[2]->values[2], 390, 1e-3);
    EXPECT_EQ(Doc().m_entities.copiesHead, all[2]);
    ToggleUndo(&Doc().m_entities);
    EXPECT_EQ(Entities(), (std::vector<Entity*>{a, b}));
}

TEST_F(MoveToolTest, ProtectedDrawingRefusesTheWholeEdit)
{
    Entity* line = AddLine(0, 0, 10, 0);
    Doc().SetModifiedFlag(false);
    Doc().m_protection = kProtectionPassword;
    line->state = kStatePicked;
    EXPECT_FALSE(Apply(MakeMoveTransform(0, 0, 50, 50, 1.0, 0.0), true));
    EXPECT_EQ(Entities(), std::vector<Entity*>{line});
    EXPECT_EQ(line->state, kStateNormal);
    EXPECT_FLOAT_EQ(line->values[0], 0.0f);
    EXPECT_FALSE(Doc().IsModified());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, kPasswordProtectedMessage);
}

TEST_F(MoveToolTest, BadScaleIsRefusedBeforeAnythingChanges)
{
    Entity* line = AddLine(0, 0, 10, 0);
    line->state = kStatePicked;
    CQuorvelView view;
    view.SetDocument(&Doc());
    for (double scale : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_FALSE(TheMoveTool.ApplyMoveCopy(&view, true, scale, 0.0));
        EXPECT_EQ(Entities(), std::vector<Entity*>{line});
        EXPECT_EQ(line->state, kStatePicked);
    }
    // The click at the destination keeps the tool at its step.
    ToolSettings::moveScale = 0.0f;
    ToolStep = 3;
    TheMoveTool.HandleMoveCopyClick(qv::Point{10, 10}, &view, true);
    EXPECT_EQ(ToolStep, 3);
    EXPECT_EQ(ui.beeps, 4);
    ToolStep = 0;
}

TEST_F(MoveToolTest, PartMovedAndUndoneKeepsItsMembersLinked)
{
    Entity* header = AddPart({0.0f});
    Entity* member = header->next;
    DiscardUndo(&Doc().m_entities);
    member->state = kStatePicked;  // a box takes the member; the part goes with it

    ASSERT_TRUE(Apply(MakeMoveTransform(0, 0, 1000, 0, 2.0, 0.0), true));
    std::vector<Entity*> all = Entities();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->type, kEntityPart);
    EXPECT_NEAR(all[0]->values[0], 1000, 1e-3);
    EXPECT_NEAR(all[0]->values[2], 2, 1e-5);
    EXPECT_EQ(all[1]->parent, all[0]);
    EXPECT_EQ(all[1]->ownerClass, kOwnerPart);
    EXPECT_EQ(all[1]->serial, all[0]->serial);
    EXPECT_NEAR(all[1]->values[2], 1200, 1e-3);

    ToggleUndo(&Doc().m_entities);
    EXPECT_EQ(Entities(), (std::vector<Entity*>{header, member}));
    EXPECT_EQ(member->parent, header);
    ToggleUndo(&Doc().m_entities);
    EXPECT_EQ(Entities()[1]->parent, Entities()[0]);
}

TEST_F(MoveToolTest, ACopiedPartTakesItsMembersAndNothingAfterThem)
{
    AddPart({0.0f, 50.0f});
    const float free[4] = {0, 200, 100, 200};
    Doc().AddEntity(LineAttr(), kLineTags, 0, free, nullptr, nullptr);
    DiscardUndo(&Doc().m_entities);
    PickAll();

    ASSERT_TRUE(Apply(MakeMoveTransform(0, 0, 1000, 0, 1.0, 0.0), false));
    const std::vector<Entity*> all = Entities();
    ASSERT_EQ(all.size(), 8u);
    const Entity* copy = all[4];
    ASSERT_EQ(copy->type, kEntityPart);
    EXPECT_NEAR(copy->values[0], 1000, 1e-3);
    for (std::size_t i : {5u, 6u}) {
        EXPECT_EQ(all[i]->parent, copy) << i;
        EXPECT_EQ(all[i]->serial, copy->serial) << i;
    }
    EXPECT_NEAR(all[6]->values[1], 50, 1e-3);
    EXPECT_EQ(all[7]->parent, nullptr);
    EXPECT_NEAR(all[7]->values[1], 200, 1e-3);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(all[i]->state, kStateNormal) << i;
    EXPECT_EQ(FindChildOutOfPlace(Doc().m_entities), nullptr);

    ToggleUndo(&Doc().m_entities);
    EXPECT_EQ(Entities().size(), 4u);
}

TEST_F(MoveToolTest, StairsAndAreaTableAreRebuiltWithoutStrays)
{
    Entity* stairs = AddStairs();
    const std::size_t childCount = Entities().size() - 1;
    ASSERT_GT(childCount, 0u);
    Entity* table = AddAreaTable(0, 5000);
    (void)table;
    DiscardUndo(&Doc().m_entities);
    const std::size_t before = Entities().size();
    PickAll();
    ASSERT_TRUE(Apply(MakeMirrorTransform(0, 0, true), false));
    // The copy adds one stairs with its own children and one table with its own.
    EXPECT_EQ(OfType(kEntityStairs).size(), 2u);
    EXPECT_EQ(OfType(kEntityAreaTable).size(), 2u);
    int freePoints = 0;
    for (Entity* e : Entities())
        if (e->type == kEntityPoint && e->parent == nullptr)
            ++freePoints;
    EXPECT_EQ(freePoints, 0);
    EXPECT_EQ(OfType(kEntityStairs)[1]->word2, 1);
    EXPECT_GT(Entities().size(), before + childCount);
    EXPECT_NEAR(OfType(kEntityAreaTable)[1]->values[1], -5800, 1e-3);
    ToggleUndo(&Doc().m_entities);
    EXPECT_EQ(Entities().size(), before);
    EXPECT_EQ(Entities()[0], stairs);
}

TEST_F(MoveToolTest, RoomMovedInCadModeRebuildsWallLinesOnceAndUndoes)
{
    Entity* room = AddRoom(0, 1.0f);
    ASSERT_EQ(Doc().ToggleCadMode(), 0);
    ASSERT_NE(CadMode, 0);
    std::size_t lines = 0;
    for (Entity* e : Entities())
        lines += IsGeneratedLine(e) ? 1 : 0;
    ASSERT_GT(lines, 0u);
    DiscardUndo(&Doc().m_entities);
    const std::vector<Entity*> before = Entities();
    room->state = kStatePicked;
    ASSERT_TRUE(Apply(MakeMoveTransform(0, 0, 5000, 0, 1.0, 90.0), true));

    std::vector<Entity*> rooms = OfType(kEntityRoomRect);
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_NE(rooms[0], room);
    std::size_t newLines = 0;
    for (Entity* e : Entities())
        if (IsGeneratedLine(e)) {
            ++newLines;
            EXPECT_EQ(e->parent, rooms[0]);
        }
    EXPECT_EQ(newLines, lines);
    EXPECT_TRUE(OfType(kEntityRoomOutline).empty());
    ToggleUndo(&Doc().m_entities);
    EXPECT_EQ(Entities(), before);
}

TEST_F(MoveToolTest, AreaTablesOfAMoveCopyOrMirrorShowTheRoomsThenInTheDrawing)
{
    // Rooms of 1 m² each (a move works their area out from their outline).
    const std::vector<std::string> two = {"2.00", "2.00"};
    const std::vector<std::string> four = {"4.00", "4.00"};
    struct Case {
        const char* name;
        bool move;
        bool mirror;
        std::vector<std::vector<std::string>> tables;  // the figures of each table after the edit
    };
    const Case cases[] = {
        {"move", true, false, {two}},
        {"copy", false, false, {two, four}},  // the old table keeps its figures
        {"mirror", true, true, {two}},
    };
    for (const Case& c : cases)
        for (bool tableFirst : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (tableFirst ? ", table first" : ""));
            Doc().OnNewDocument();
            AddRoom(0, 1.0f);
            AddRoom(0, 1.0f);
            EntityAttr t;
            ASSERT_NE(Doc().AddAreaTable(t, 0, 5000, 400, 1, 0, 0, 0), nullptr);
            if (tableFirst) {
                // The rooms moved on their own come after the table.
                for (Entity* e : Entities())
                    if (e->type != kEntityAreaTable && (e->parent == nullptr || e->parent->type != kEntityAreaTable))
                        e->state = kStatePicked;
                ASSERT_TRUE(Apply(MakeMoveTransform(0, 0, 0, -2000, 1, 0), true));
                ASSERT_EQ(Entities()[0]->type, kEntityAreaTable);
            }
            DiscardUndo(&Doc().m_entities);
            const std::size_t before = Entities().size();
            PickAll();
            ASSERT_TRUE(Apply(c.mirror ? MakeMirrorTransform(0, 0, true) : MakeMoveTransform(0, 0, 3000, 0, 1, 0),
                              c.move));
            std::vector<std::vector<std::string>> shown;
            for (Entity* table : OfType(kEntityAreaTable))
                shown.push_back(AreaTableFigures(Doc().m_entities, table));
            EXPECT_EQ(shown, c.tables);
            ToggleUndo(&Doc().m_entities);
            ASSERT_EQ(OfType(kEntityAreaTable).size(), 1u);
            EXPECT_EQ(AreaTableFigures(Doc().m_entities, OfType(kEntityAreaTable)[0]), two);
            EXPECT_EQ(Entities().size(), before);
        }
}

TEST_F(MoveToolTest, RoomsCopiedOrScaledWithoutTheShownTableUpdateItWithinTheEdit)
{
    // Rooms of 1 m² each; the table shown but not among the entities moved.
    const std::vector<std::string> two = {"2.00", "2.00"};
    struct Case {
        const char* name;
        bool move;
        float scale;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"copy", false, 1.0f, {"4.00", "4.00"}},
        {"move scaled by 2", true, 2.0f, {"8.00", "8.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Doc().OnNewDocument();
        AddRoom(0, 1.0f);
        AddRoom(0, 1.0f);
        EntityAttr t;
        ASSERT_NE(Doc().AddAreaTable(t, 0, 5000, 400, 1, 0, 0, 0), nullptr);
        AreaTableShown = 1;
        DiscardUndo(&Doc().m_entities);
        for (Entity* e : Entities())
            if (IsRoomType(e->type))
                e->state = kStatePicked;
        ASSERT_TRUE(Apply(MakeMoveTransform(0, 0, 3000, 0, c.scale, 0), c.move));
        ASSERT_EQ(OfType(kEntityAreaTable).size(), 1u);
        EXPECT_EQ(AreaTableFigures(Doc().m_entities, OfType(kEntityAreaTable)[0]), c.after);
        ToggleUndo(&Doc().m_entities);
        ASSERT_EQ(OfType(kEntityAreaTable).size(), 1u);
        EXPECT_EQ(AreaTableFigures(Doc().m_entities, OfType(kEntityAreaTable)[0]), two);
        EXPECT_EQ(OfType(kEntityRoomRect).size() + OfType(kEntityRoomLines).size(), 2u);
    }
}


// The snap points after a move, a copy, their undo and redo, and a second
// move, against those a drawing of the same entities built afresh gets: the
// same nodes (in the order of their owners' collection and a crossing owned
// by either of its pair, which an undo does not keep in the list, since it
// appends what it puts back), the crossings
// of pairs that moved together within a micrometre of the ones worked out
// from the moved entities.
TEST_F(MoveToolTest, SnapPointsOfAMovedSetAreThoseOfAFreshDrawing)
{
    const struct {
        const char* what;
        EntityTransform t;
        bool move;
        bool everything;  // else every other entity
    } cases[] = {
        {"moved by steps that are no whole millimetres", MakeMoveTransform(10, 20, 1247.3, -811.9, 1.0, 0.0), true,
         true},
        {"half of it moved", MakeMoveTransform(10, 20, 347.3, -211.9, 1.0, 0.0), true, false},
        {"turned and scaled", MakeMoveTransform(10, 20, 530.1, 70.7, 1.5, 33.0), true, true},
        {"half of it turned", MakeMoveTransform(10, 20, 30.1, 70.7, 1.0, 71.0), true, false},
        {"mirrored", MakeMirrorTransform(1700.3, 0, false), true, true},
        {"mirrored in a horizontal axis, half", MakeMirrorTransform(0, 333.3, true), true, false},
        {"copied", MakeMoveTransform(10, 20, 617.3, 401.1, 1.0, 0.0), false, true},
        {"half of it copied, turned", MakeMoveTransform(10, 20, 17.3, 1.1, 1.0, 45.0), false, false},
    };
    // Lines crossing each other, a circle and an arc over them; with walls
    // whose fittings' leaves, swings and panels (their lines and arcs) the
    // lines cross, before and after them in the list.
    for (const bool doors : {false, true})
    for (const auto& c : cases) {
        ASSERT_TRUE(Doc().OnNewDocument());
        const auto addDoorsInWalls = [&](float y) {
            for (int w = 0; w < 2; ++w) {
                EntityAttr a;
                a.type = kEntityWall;
                a.valueCount = 4;
                const float wall[] = {-400.3f + 700.1f * w, y, 290.7f + 700.1f * w, y};
                ASSERT_NE(Doc().AddCompositeEntity(wall, a, 0x404040, 150, 2400), nullptr);
                a.type = w == 0 ? 120 : 121;  // a swing door, a sliding panel
                const float door[] = {-250.1f + 700.1f * w, y, 150.9f + 700.1f * w, y};
                ASSERT_NE(Doc().AddCompositeEntity(door, a, 0, 150, 2000), nullptr);
            }
        };
        if (doors)
            addDoorsInWalls(-150.7f);
        for (int i = 0; i < 5; ++i) {
            AddLine(-100.3f + 97.1f * i, -420.7f, 120.9f + 101.3f * i, 610.1f);
            AddLine(-300.1f, -250.3f + 121.7f * i, 700.7f, -190.9f + 119.3f * i);
        }
        AddDocCircle(Doc(), 250.3f, 80.9f, 310.7f);
        AddDocArc(Doc(), 120.1f, 150.3f, 270.9f, 15.0f, 250.0f, 1);
        if (doors)
            addDoorsInWalls(230.9f);
        DiscardUndo(&Doc().m_entities);
        const std::string drawing = std::string(c.what) + (doors ? ", with doors" : "");
        // A door's copy works its leaf and swing out again from its moved
        // points, whose last float digits round apart from those moved.
        const double tolerance = doors ? 0.01 : 1e-3;
        ASSERT_NO_FATAL_FAILURE(ExpectSnapsAsBuiltFresh(drawing + ", drawn"));
        for (int round = 0; round < 2; ++round) {
            const std::string what = drawing + (round == 0 ? "" : ", again");
            DiscardUndo(&Doc().m_entities);
            int i = 0;
            for (Entity* e : Entities())
                if (c.everything || i++ % 2 == 0)
                    e->state = kStatePicked;
            ASSERT_TRUE(Apply(c.t, c.move)) << what;
            ASSERT_NO_FATAL_FAILURE(ExpectSnapsAsBuiltFresh(what, tolerance));
            // The undo of half of it puts its entities back at the end of the
            // list with the snap points they had, not with the crossings a
            // fresh collection in that order would give them with the door
            // leaves before them.
            const bool reordered = doors && !c.everything;
            ToggleUndo(&Doc().m_entities);
            if (!reordered) {
                ASSERT_NO_FATAL_FAILURE(ExpectSnapsAsBuiltFresh(what + ", undone", tolerance));
            }
            ToggleUndo(&Doc().m_entities);
            if (!reordered) {
                ASSERT_NO_FATAL_FAILURE(ExpectSnapsAsBuiltFresh(what + ", done again", tolerance));
            }
        }
    }
}

// A set moved again and again, out and back: the lines drawn afterwards
// across the ends of its lines cross them there, as in a fresh drawing, and
// a pick at those ends finds them (the boxes the moved lines are filed by
// are where the lines now lie). Far out the points are floats of a few
// millimetres' reach, whose last digits the moves may round apart.
TEST_F(MoveToolTest, ASetMovedAgainAndAgainIsCrossedAndPickedWhereItLies)
{
    const struct {
        const char* what;
        double dx, dy;
        double tolerance;
    } cases[] = {
        {"short steps", 1247.3, -811.9, 1e-3},
        {"steps far out", 123456.7, -98765.3, 0.05},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Doc().OnNewDocument());
        for (int i = 0; i < 5; ++i) {
            AddLine(-100.3f + 97.1f * i, -420.7f, 120.9f + 101.3f * i, 610.1f);
            AddLine(-300.1f, -250.3f + 121.7f * i, 700.7f, -190.9f + 119.3f * i);
        }
        // Out, back, ..., out: nine moves.
        for (int round = 0; round < 9; ++round) {
            DiscardUndo(&Doc().m_entities);
            PickAll();
            const double sign = round % 2 == 0 ? 1.0 : -1.0;
            ASSERT_TRUE(Apply(MakeMoveTransform(0, 0, sign * c.dx, sign * c.dy, 1.0, 0.0), true)) << c.what;
        }
        ASSERT_NO_FATAL_FAILURE(ExpectSnapsAsBuiltFresh(std::string(c.what) + ", moved", c.tolerance));
        const std::vector<Entity*> moved = Entities();
        ASSERT_EQ(moved.size(), 10u);
        for (const Entity* line : moved) {
            const float x = line->values[2], y = line->values[3];
            AddLine(x - 30.0f, y + 40.0f, x + 30.0f, y - 40.0f);
        }
        ASSERT_NO_FATAL_FAILURE(ExpectSnapsAsBuiltFresh(std::string(c.what) + ", drawn across", c.tolerance));
        for (std::size_t i = 0; i < moved.size(); ++i) {
            Entity* line = moved[i];
            const Entity* across = Entities()[moved.size() + i];
            int crossings = 0;
            for (const SnapPoint* p = Doc().m_snaps.head; p != nullptr; p = p->next)
                if (p->kind == kSnapIntersection && ((p->entity == line && p->other == across) ||
                                                     (p->entity == across && p->other == line)))
                    ++crossings;
            EXPECT_EQ(crossings, 1) << c.what << ", line " << i;
            const double x = line->values[2], y = line->values[3];
            const std::vector<Entity*>* found =
                FindPickCandidates(&Doc().m_snaps, &Doc().m_entities, x - 1.0, y - 1.0, x + 1.0, y + 1.0);
            ASSERT_NE(found, nullptr) << c.what;
            EXPECT_NE(std::find(found->begin(), found->end(), line), found->end()) << c.what << ", line " << i;
        }
    }
}

// An undo of many entities is given up at once (their snap points and their
// places in the indexes taken out in one pass): what is left snaps and picks
// as the same drawing built afresh. The undo of a move of everything, of a
// move of most of it (crossings with lines that stay), of that move undone
// (the copies given up) and done again, and of a copy undone.
TEST_F(MoveToolTest, AManyEntityUndoGivenUpAtOnceLeavesWhatAFreshDrawingGives)
{
    ASSERT_TRUE(Doc().OnNewDocument());
    for (int i = 0; i < 48; ++i) {
        AddLine(-100.3f + 31.7f * i, -420.7f, 120.9f + 33.1f * i, 1610.1f);
        AddLine(-300.1f, -250.3f + 35.3f * i, 1700.7f, -190.9f + 37.9f * i);
    }
    AddDocCircle(Doc(), 650.3f, 580.9f, 310.7f);
    const auto pickMost = [this](bool all) {
        int i = 0;
        for (Entity* e : Entities())
            if (all || i++ % 4 != 0)
                e->state = kStatePicked;
    };
    const struct {
        const char* what;  // the edit whose undo is given up next
        bool all, move;
        int toggles;
    } steps[] = {
        {"everything moved", true, true, 0},
        {"most of it moved, undone", false, true, 1},
        {"most of it moved, undone and done again", false, true, 2},
        {"everything copied, undone", true, false, 1},
        {"everything moved again", true, true, 0},
    };
    double dx = 1247.3, dy = -811.9;
    for (const auto& step : steps) {
        DiscardUndo(&Doc().m_entities);
        pickMost(step.all);
        ASSERT_TRUE(Apply(MakeMoveTransform(0, 0, dx, dy, 1.0, 0.0), step.move)) << step.what;
        for (int t = 0; t < step.toggles; ++t)
            ToggleUndo(&Doc().m_entities);
        dx = -dx * 0.7, dy = -dy * 1.3;
        DiscardUndo(&Doc().m_entities);
        const std::string what = std::string(step.what) + ", its undo given up";
        // Crossings carried from move to move round their last float digits
        // apart from those worked out afresh.
        const double tolerance = 0.01;
        ASSERT_NO_FATAL_FAILURE(ExpectSnapsAsBuiltFresh(what, tolerance));
        // Every line is picked where it lies, and only entities of the
        // drawing are offered.
        const std::vector<Entity*> drawn = Entities();
        for (const Entity* line : drawn) {
            if (line->type != kEntityLine)
                continue;
            const double x = (line->values[0] + line->values[2]) / 2, y = (line->values[1] + line->values[3]) / 2;
            const std::vector<Entity*>* found =
                FindPickCandidates(&Doc().m_snaps, &Doc().m_entities, x - 1.0, y - 1.0, x + 1.0, y + 1.0);
            ASSERT_NE(found, nullptr) << what;
            EXPECT_NE(std::find(found->begin(), found->end(), line), found->end()) << what;
            for (const Entity* e : *found)
                EXPECT_NE(std::find(drawn.begin(), drawn.end(), e), drawn.end()) << what << ": one not drawn";
        }
        // A line drawn across all of them crosses each as in a fresh drawing.
        AddLine(-2000.1f + static_cast<float>(dx), -1900.3f, 2600.7f, 2300.9f + static_cast<float>(dy));
        ASSERT_NO_FATAL_FAILURE(ExpectSnapsAsBuiltFresh(what + ", a line drawn across", tolerance));
    }
}
