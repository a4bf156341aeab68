/*
 * These tests drive the document's add services and check the entity list, the snap points, the
 * undo state and the modified flag they leave behind. An owner such as a room, pillar, dimension,
 * equipment symbol or area table is appended first and its children directly behind it, so the
 * tests find children by walking on from the owner. Protection must turn an add away before any of
 * that state changes. The last group runs the same edit through the direct add services and
 * through building aside and entering afterwards, then compares the two drawings entity by entity.
 * CadMode and the tool settings are shared between documents, so the tests set them after the
 * document exists or put them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "document_fixture.h"
#include "model/symbol_outline.h"
#include "model/tool_settings.h"
#include "model/wall_lines.h"
#include "platform/cp932_literal.h"

namespace {

using AddServiceTest = DocumentTest;

TEST_F(AddServiceTest, LineIsAddedWithItsSnapPointsAndMarksTheDocument)
{
    Entity* line = AddLine(0, 0, 1000, 0);
    ASSERT_NE(line, nullptr);
    // A plain line has no children, so it is itself the last entity; for owners the tail is a
    // child instead.
    EXPECT_EQ(line, Doc().m_entities.tail);
    EXPECT_EQ(line->type, kEntityLine);
    EXPECT_EQ(SnapPointsOf(line), 3);  // start, end, midpoint
    EXPECT_TRUE(Doc().IsModified());

    // The second line crosses the first: an intersection point as well.
    Entity* cross = AddLine(500, -500, 500, 500);
    // The lines meet at (500, 0), which is also the midpoint of both. Three points of its own and
    // the crossing make four, and the check is a lower bound.
    EXPECT_GE(SnapPointsOf(cross), 4);
}

// AddEntity hands back the owner and not the last entity it appended. A caller that took the
// list's tail instead would get the dimension's value text.
TEST_F(AddServiceTest, DimensionIsReturnedItselfWithItsChildrenBehind)
{
    EntityAttr a;
    a.type = kEntityDimension;
    a.subtype = 8;  // an area: its value text only
    a.valueCount = 6;
    const std::int16_t tags[6] = {10, 11, 12, 13, 42, 43};
    const float v[6] = {12.5f, 300, 0, 0, 1000, 1000};
    Entity* dim = Doc().AddEntity(a, tags, 0, v, nullptr, nullptr);
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->type, kEntityDimension);
    ASSERT_NE(Doc().m_entities.tail, dim);
    EXPECT_EQ(Doc().m_entities.tail->parent, dim);
}

TEST_F(AddServiceTest, PillarGetsItsFloatsSnapPointAndChildren)
{
    EntityAttr a;
    a.type = kEntityPillar;
    a.subtype = 0;
    a.valueCount = 4;
    const float v[4] = {100, 200, 120, 0};
    // The last two arguments land in the opposite order to the field names: 7 goes to aux2 and
    // 2400 to aux1. The two checks below hold that order.
    Entity* pillar = Doc().AddCompositeEntity(v, a, 0x00FF00, 7.0f, 2400.0f);
    ASSERT_NE(pillar, nullptr);
    EXPECT_EQ(pillar->aux1, 2400.0f);
    EXPECT_EQ(pillar->aux2, 7.0f);
    EXPECT_EQ(pillar->ownerClass, kOwnerObject);
    EXPECT_EQ(SnapPointsOf(pillar), 1);
    ASSERT_NE(Doc().m_entities.tail, pillar);
    int children = 0;
    // The walk runs to the end of the list without testing for a change of owner. That works
    // because the pillar is the only thing added, so whatever follows must be its child. Children
    // take over the owner's aux1.
    for (Entity* e = pillar->next; e != nullptr; e = e->next) {
        EXPECT_EQ(e->parent, pillar);
        EXPECT_EQ(e->aux1, 2400.0f);
        ++children;
    }
    EXPECT_GT(children, 0);
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(AddServiceTest, RoomGetsOutlineAndLabelButNoSnapPointsOfItsOwn)
{
    // The document is made before the setting is changed, so that settings loaded along with it
    // cannot replace the 120.7.
    Doc();
    ToolSettings::wallThickness = 120.7f;
    Entity* room = AddRoom(1, 12.5f, "洋室"_cp932);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->colour, 0x222222u);
    EXPECT_EQ(room->aux1, 2400.0f);
    EXPECT_EQ(room->aux2, 150.0f);
    EXPECT_EQ(room->aux3, 12.5f);
    EXPECT_EQ(SnapPointsOf(room), 0);

    std::vector<Entity*> all = Entities();
    // The order is fixed: the room, then its outline, then its label. The indexes below depend on
    // it.
    ASSERT_EQ(all.size(), 3u);
    Entity* outline = all[1];
    EXPECT_EQ(outline->type, kEntityRoomOutline);
    EXPECT_EQ(outline->parent, room);
    EXPECT_EQ(outline->colour, 0x111111u);
    // The wall thickness is cut to a whole number, not rounded: 120.7 becomes 120.
    EXPECT_EQ(outline->word2, 120);
    EXPECT_EQ(outline->word3, 11);
    // The outline repeats the room's word3 as its own subtype, so a change to one has to be
    // carried to the other.
    EXPECT_EQ(outline->subtype, room->word3);
    EXPECT_EQ(outline->floor, 1);
    EXPECT_EQ(outline->values, room->values);
    // The outline shares the room's ten coordinates, but its tags no longer tell x from y: all ten
    // are kTagOutline.
    EXPECT_EQ(outline->tags, std::vector<std::int16_t>(10, kTagOutline));
    EXPECT_GT(SnapPointsOf(outline), 0);

    Entity* label = all[2];
    EXPECT_EQ(label->type, kEntityText);
    EXPECT_EQ(label->parent, room);
    EXPECT_EQ(label->ownerClass, kOwnerRoom);
    EXPECT_EQ(label->text, "洋室"_cp932);
    EXPECT_EQ(label->font, ToolSettings::textFontName);
    EXPECT_EQ(label->values, (std::vector<float>{500, 500, 300, 300, 0}));
    // The label takes neither the room's colour nor the outline's.
    EXPECT_EQ(label->colour, 0u);
}

// The same add service gives different children in the two modes: an outline entity in plan mode,
// generated wall lines in CAD drawing mode. An empty label adds no text entity at all, not an
// empty one.
TEST_F(AddServiceTest, RoomWithoutLabelGetsNoTextAndInCadModeNoOutline)
{
    AddRoom(0, 1.0f, "");
    EXPECT_EQ(Entities().size(), 2u);  // room and outline

    // In CAD drawing mode the wall lines are built again instead, after the
    // room's label, so that the label stays right behind its room.
    Doc().OnNewDocument();
    ASSERT_EQ(Doc().ToggleCadMode(), 0);
    // The mode switch and the new document come before this, so the modified flag tested at the
    // end can only have been set by adding the room.
    Doc().SetModifiedFlag(false);
    Entity* room = AddRoom(0, 1.0f, "B");
    ASSERT_NE(room, nullptr);
    ASSERT_NE(room->next, nullptr);
    EXPECT_EQ(room->next->type, kEntityText);
    int lines = 0;
    bool roomHasLines = false;
    for (Entity* e : Entities()) {
        EXPECT_NE(e->type, kEntityRoomOutline);
        if (IsGeneratedLine(e)) {
            ++lines;
            // Not each generated line has to belong to the new room; it is enough that one does.
            // Snap points are required on all of them.
            roomHasLines = roomHasLines || e->parent == room;
            EXPECT_GT(SnapPointsOf(e), 0);
        }
    }
    EXPECT_GT(lines, 0);
    EXPECT_TRUE(roomHasLines);
    EXPECT_TRUE(Doc().IsModified());
    // The mode outlives the document, so it is switched back here, or the next test would start in
    // CAD drawing mode.
    Doc().ToggleCadMode();
}

// Rooms outlined by lines may have up to 40 points (the last repeating the
// first): each of them gets its outline.
TEST_F(AddServiceTest, EveryRoomTheToolsCanDrawGetsItsOutline)
{
    // The counts lie on both sides of the limit: 40 points make 80 values, 41 make 82. The largest
    // room must still be added, only without an outline when its values exceed
    // kMaxRoomOutlineValues.
    for (int points : {5, 21, 39, 40, 41}) {
        SCOPED_TRACE(points);
        Doc().OnNewDocument();
        EntityAttr a;
        a.type = kEntityRoomLines;
        a.valueCount = static_cast<std::int16_t>(2 * points);
        std::vector<float> v;
        std::vector<std::int16_t> tags;
        for (int i = 0; i < points; ++i) {
            // Dividing by points - 1 makes the last point come round to the first. With 5 points
            // the angles are 0, 90, 180, 270 and 360 degrees, which is a closed square of four
            // corners.
            const double t = 2 * 3.14159265358979 * i / (points - 1);
            v.push_back(static_cast<float>(5000 * std::cos(t)));
            v.push_back(static_cast<float>(5000 * std::sin(t)));
            tags.push_back(kTagX);
            tags.push_back(kTagY);
        }
        Entity* room = Doc().AddRoomEntity(a, "", 0, 0, 150, 2400, 10, 0, 0, 300, tags.data(), v.data());
        ASSERT_NE(room, nullptr);
        const bool outlined = room->next != nullptr && room->next->type == kEntityRoomOutline;
        EXPECT_EQ(outlined, 2 * points <= kMaxRoomOutlineValues);
        if (outlined) {
            EXPECT_EQ(room->next->valueCount, 2 * points);
        }
        // CAD drawing mode takes the outline away and gives it back.
        Doc().ToggleCadMode();
        // Two switches bring plan mode back. The room itself has to stay the same object
        // throughout, since its pointer is read again afterwards, and a room too large for an
        // outline must not gain one on the way.
        Doc().ToggleCadMode();
        EXPECT_EQ(room->next != nullptr && room->next->type == kEntityRoomOutline, outlined);
    }
}

// Collects the unbroken run of children right behind the owner and stops at the first entity with
// another parent. A child placed further on would be missed, so a caller that needs certainty
// compares the count with the whole list.
std::vector<Entity*> ChildrenOf(Entity* owner)
{
    std::vector<Entity*> c;
    for (Entity* e = owner->next; e != nullptr && e->parent == owner; e = e->next)
        c.push_back(e);
    return c;
}

// An equipment symbol against a wall `wall` thick (0: none).
Entity* AddEquipment(CQuorvel2Doc& doc, int subtype, int anchor, float x, float y, float angle, float wall = 0.0f)
{
    EntityAttr a;
    a.type = kEntityEquipment;
    // The subtype packs category and item as category * 100 + item: 804 is item 4 of category 8.
    a.subtype = static_cast<std::int16_t>(subtype);
    a.word2 = static_cast<std::int16_t>(anchor);
    a.valueCount = 3;
    const float v[3] = {x, y, angle};
    return doc.AddSetubiEntity(v, a, 0, 0, 2400, wall);
}

// The expected children are counted from the symbol outline itself, built with the same item,
// category and reference point, so the test needs no table of what each symbol looks like.
TEST_F(AddServiceTest, EquipmentChildrenFollowTheSymbolOutline)
{
    Doc();
    ToolSettings::setubiPen = 3;
    // Every item of every category, on every reference point, with and without
    // the wall-thickness inset: one circle child for each circle of the
    // outline, one arc child for each arc, all owned by the equipment, none
    // with snap points.
    for (int inset = 0; inset < 2; ++inset)
    for (int category = 0; category < 12; ++category) {
        for (int item = 0; item < 13; ++item) {
            for (int anchor = 0; anchor < 5; ++anchor) {
                SCOPED_TRACE(testing::Message() << category << "/" << item << "/" << anchor << "/" << inset);
                // Each of the 2 * 12 * 13 * 5 = 1560 combinations starts from an empty drawing, so
                // that the entity count below is that of one symbol alone.
                Doc().OnNewDocument();
                Entity* eq = AddEquipment(Doc(), category * 100 + item, anchor, 1000, 2000, 30, 150.0f * inset);
                ASSERT_NE(eq, nullptr);
                EXPECT_EQ(eq->aux3, 150.0f * inset) << "the wall it stands against";
                SymbolOutline outline;
                // The outline takes the inset as half the wall to either side: a wall of 150 gives
                // 75 and -75, no wall gives zero for both.
                BuildSetubiSymbol(static_cast<std::int16_t>(item), &outline, 0, static_cast<std::int16_t>(category),
                                  static_cast<std::int16_t>(anchor), 75.0f * inset, -75.0f * inset);
                int circles = 0;
                int arcs = 0;
                for (int i = 0; i + 1 < outline.count; ++i) {
                    if (outline.opCodes[i] == kSymbolCircle)
                        ++circles;
                    // An arc takes up four outline entries, its own and the next three. An arc at
                    // entry 4 uses 4 to 7, and adding 3 before the loop's own step goes on at 8,
                    // so the entries in between are not read as operations. An arc cut short by
                    // the end of the outline is not counted.
                    if (outline.opCodes[i] == kSymbolArc && i + 3 < outline.count) {
                        ++arcs;
                        i += 3;
                    }
                }
                std::vector<Entity*> children = ChildrenOf(eq);
                // The children and their owner must make up the whole drawing. This catches a
                // child that has the wrong parent or lies outside the run that ChildrenOf follows.
                EXPECT_EQ(static_cast<int>(children.size()) + 1, static_cast<int>(Entities().size()));
                int gotCircles = 0;
                int gotArcs = 0;
                for (Entity* c : children) {
                    EXPECT_EQ(c->ownerClass, kOwnerObject);
                    EXPECT_EQ(SnapPointsOf(c), 0);
                    gotCircles += c->type == kEntityCircle;
                    gotArcs += c->type == kEntityArc;
                    if (c->type == kEntityPaint) {
                        EXPECT_EQ(c->word3, 3);
                        // A paint entity repeats its number of values in its subtype, and both
                        // must be kept equal.
                        EXPECT_EQ(c->subtype, c->valueCount);
                    } else {
                        // For children other than paint only the last digit of word3 is the pen,
                        // so 3 and 13 would both pass.
                        EXPECT_EQ(c->word3 % 10, 3);
                    }
                }
                EXPECT_EQ(gotCircles, circles);
                EXPECT_EQ(gotArcs, arcs);
                EXPECT_EQ(SnapPointsOf(eq), 0);
                // The outline is released on every round. The checks since it was built are all
                // EXPECT, which go on after a failure, so this line is still reached.
                DestroySymbolOutline(&outline);
            }
        }
    }
}

TEST_F(AddServiceTest, EquipmentIsPlacedAndTurnedAndTakesItsCategoryColours)
{
    Doc();  // the settings file's colours first
    // The first index picks one of two fill colours, the second the category; equipment of subtype
    // 0 belongs to category 0 and may use either.
    SetubiFillColors[0][0] = 0x0A0B0C;
    SetubiFillColors[1][0] = 0x0D0E0F;
    Entity* upright = AddEquipment(Doc(), 0, 0, 0, 0, 0);
    std::vector<Entity*> a = ChildrenOf(upright);
    Entity* turned = AddEquipment(Doc(), 0, 0, 1000, 2000, 90);
    std::vector<Entity*> b = ChildrenOf(turned);
    ASSERT_EQ(a.size(), b.size());
    bool sawLine = false;
    // The two symbols have the same item, so their children come in the same order and can be
    // compared by index. A line starting at (100, 50) in the upright symbol must start at (950,
    // 2100) in the turned one.
    for (std::size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(a[i]->type, b[i]->type);
        if (a[i]->type == kEntityLine) {
            sawLine = true;
            // (x, y) turned by 90 degrees is (-y, x), then moved.
            EXPECT_NEAR(b[i]->values[0], 1000 - a[i]->values[1], 0.05);
            EXPECT_NEAR(b[i]->values[1], 2000 + a[i]->values[0], 0.05);
        }
        if (a[i]->type == kEntityPaint) {
            EXPECT_TRUE(a[i]->colour == 0x0A0B0Cu || a[i]->colour == 0x0D0E0Fu) << a[i]->colour;
        }
    }
    // Without this, a symbol that had no lines would pass with none of the placement checks run.
    EXPECT_TRUE(sawLine);

    // A category beyond 11 is drawn as category 0 with the same item.
    Entity* odd = AddEquipment(Doc(), 1203, 0, 0, 0, 0);
    // 1203 reads as category 12, item 3. Category 12 is past the last one, so its children must
    // match those of subtype 3, which is category 0, item 3.
    Entity* same = AddEquipment(Doc(), 3, 0, 0, 0, 0);
    std::vector<Entity*> c = ChildrenOf(odd);
    std::vector<Entity*> d = ChildrenOf(same);
    ASSERT_EQ(c.size(), d.size());
    for (std::size_t i = 0; i < c.size(); ++i)
        EXPECT_EQ(c[i]->values, d[i]->values);
}

// The filled crown of a tree keeps its size on every reference point, and
// the smaller trees get smaller crowns.
TEST_F(AddServiceTest, TreeCrownRadiusDoesNotDependOnTheReferencePoint)
{
    Doc();
    float radius[5] = {};
    for (int anchor = 0; anchor < 5; ++anchor) {
        Entity* tree = AddEquipment(Doc(), 804, anchor, 0, 0, 0);
        ASSERT_NE(tree, nullptr);
        // The trees pile up in one drawing, but each is appended at the end, so the entity behind
        // the newest tree is its own first child. The filled crown therefore has to come before
        // the tree's other children.
        Entity* crown = tree->next;
        ASSERT_NE(crown, nullptr);
        ASSERT_EQ(crown->type, kEntityPaint);
        ASSERT_EQ(crown->tags, (std::vector<std::int16_t>{50, 51, 52}));
        EXPECT_EQ(crown->colour, SetubiFillColors[0][8]);
        radius[anchor] = crown->values[2];
    }
    SymbolOutline outline;
    BuildSetubiSymbol(4, &outline, 0, 8, 0, 0, 0);
    ASSERT_GT(outline.count, 1);
    // The crown is a little smaller than the drawn outline: 0.92 of the second x of the outline
    // built for reference point 0. An outline value of 1000 would give a crown of 920.
    EXPECT_NEAR(radius[0], outline.xs[1] * 0.92f, 0.01);
    for (int anchor = 1; anchor < 5; ++anchor)
        EXPECT_NEAR(radius[anchor], radius[0], 0.01) << anchor;
    DestroySymbolOutline(&outline);
}

// --- Protection -------------------------------------------------------------

class ProtectionTest : public DocumentTest, public ::testing::WithParamInterface<int> {};

// Sets up a drawing with an area table and a pending undo, turns protection on, tries each service
// once and then checks that nothing moved except the message boxes.
TEST_P(ProtectionTest, EveryAddIsRefusedWithTheModesMessage)
{
    const int mode = GetParam();
    // The table and the line have to be added before the protection is set, since afterwards the
    // same calls would be refused.
    Entity* table = AddAreaTable(0, 0);
    ASSERT_NE(table, nullptr);
    Entity* line = AddLine(0, 0, 10, 10);
    DetachEntityForUndo(line, &Doc().m_entities);  // an undo that must survive the refusals
    ASSERT_EQ(Doc().m_entities.undoState, kUndoDetached);
    // The set-up has already marked the document as modified; clearing the flag here lets the
    // later check speak for the refused calls alone.
    Doc().SetModifiedFlag(false);
    Doc().m_protection = static_cast<std::int16_t>(mode);
    const std::size_t entities = Entities().size();
    const int snaps = SnapPointCount();
    const std::string message = mode == 1 ? std::string("この図面は、書きこみ禁止状態になっています。"_cp932)
                                          : std::string("この図面は、パスワードによって保護されています。"_cp932);
    ASSERT_EQ(message, ProtectionMessage(mode));

    EXPECT_EQ(AddLine(0, 0, 1, 1), nullptr);
    EXPECT_EQ(AddRoom(0, 3.0f), nullptr);
    EntityAttr pillar;
    pillar.type = kEntityPillar;
    pillar.valueCount = 4;
    const float pv[4] = {0, 0, 100, 0};
    EXPECT_EQ(Doc().AddCompositeEntity(pv, pillar, 0, 0, 0), nullptr);
    EXPECT_EQ(AddEquipment(Doc(), 0, 0, 0, 0, 0), nullptr);
    EXPECT_EQ(Doc().UpdateAreaTable(table), nullptr);
    EXPECT_TRUE(Doc().RefuseIfProtected());
    // The switch reports refusal with 1, and with 0 when it is carried out. The global mode must
    // stay as it was.
    EXPECT_EQ(Doc().ToggleCadMode(), 1);
    EXPECT_EQ(CadMode, 0);

    // One box for each refused call: line, room, pillar, equipment, table update, the bare check
    // and the mode switch. A service that checked twice, or called another service that checks
    // again, would show more.
    ASSERT_EQ(ui.boxes.size(), 7u);
    for (const auto& box : ui.boxes) {
        EXPECT_EQ(box.text, message);
        EXPECT_EQ(box.type, 0u);  // OK, no icon
    }
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(Entities().size(), entities);
    EXPECT_EQ(SnapPointCount(), snaps);
    EXPECT_EQ(Doc().m_entities.undoState, kUndoDetached);
    // The refusal has to come before the old table is touched; a table left in another state could
    // be taken out later.
    EXPECT_EQ(table->state, kStateNormal);
}

INSTANTIATE_TEST_SUITE_P(Modes, ProtectionTest, ::testing::Values(1, 2));

// Only modes 1 and 2 protect. Other values, negative ones included, let adds through without a
// message.
TEST_F(AddServiceTest, OtherModesProtectNothing)
{
    for (int mode : {0, 3, -1}) {
        Doc().m_protection = static_cast<std::int16_t>(mode);
        EXPECT_FALSE(Doc().RefuseIfProtected());
        EXPECT_NE(AddLine(0, 0, 5, 5), nullptr);
    }
    EXPECT_TRUE(ui.boxes.empty());
}

// --- Area table -------------------------------------------------------------

TEST_F(AddServiceTest, AreaTableIsReplacedWithCurrentSums)
{
    Entity* table = AddAreaTable(1000, 2000);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->next, nullptr);  // its children
    AddRoom(1, 20.0f);
    AddRoom(1, 5.5f);
    AddRoom(2, 0.0004f);  // below what the table counts

    // The rooms were added after the table, so its figures are out of date until this call builds
    // a new one in its place. The pointer passed in is not to be used afterwards.
    Entity* fresh = Doc().UpdateAreaTable(table);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->type, kEntityAreaTable);
    EXPECT_EQ(fresh->word2, 3);  // header, total and floor 2
    ASSERT_EQ(fresh->values.size(), 9u);
    EXPECT_EQ(fresh->values[0], 1000.0f);
    EXPECT_EQ(fresh->values[2], 4600.0f);
    // The lower edge follows from the number of rows: 3 rows of 400 add 1200 to the top at 2000.
    // With the building area there are 4 rows and 1600.
    EXPECT_EQ(fresh->values[3], 2000.0f + 1200.0f);
    EXPECT_EQ(fresh->values[4], 400.0f);
    EXPECT_EQ(fresh->values[5], 1.0f);
    EXPECT_EQ(fresh->values[6], 0.0f);
    // From index 6 on the values are the sums by floor, counted from 0: nothing on floor 0, and 20
    // + 5.5 = 25.5 on floor 1, which the table shows as floor 2.
    EXPECT_FLOAT_EQ(fresh->values[7], 25.5f);
    // A floor too small to count gets no row, yet its sum is still stored among the values.
    EXPECT_NEAR(fresh->values[8], 0.0004f, 1e-7);

    // The old table and its children are gone, their snap points with them;
    // the new one has children of its own.
    int tables = 0;
    for (Entity* e : Entities()) {
        EXPECT_NE(e->state, kStateMarked);
        if (e->type == kEntityAreaTable)
            ++tables;
        if (e->parent != nullptr && e->parent->type == kEntityAreaTable) {
            EXPECT_EQ(e->parent, fresh);
        }
    }
    EXPECT_EQ(tables, 1);
    std::vector<Entity*> all = Entities();
    // A snap point holds a bare pointer to its entity. If one of the old table's points stayed
    // behind, it would point at an entity that is no longer in the list.
    for (SnapPoint* p = Doc().m_snaps.head; p != nullptr; p = p->next)
        if (p->entity) {
            EXPECT_NE(std::find(all.begin(), all.end(), p->entity), all.end());
        }
    EXPECT_EQ(Doc().m_entities.undoState, kUndoNone);

    // With a building area: one row more.
    Doc().m_buildingArea = 80.0f;
    // The result replaces the variable because the earlier table is itself removed by this update.
    fresh = Doc().UpdateAreaTable(fresh);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->word2, 4);
    EXPECT_EQ(fresh->values[3], 2000.0f + 1600.0f);
}

TEST_F(AddServiceTest, AreaTableUpdateRefusesWhatIsNotATableOfTheDrawing)
{
    Entity* line = AddLine(0, 0, 1, 0);
    EXPECT_EQ(Doc().UpdateAreaTable(line), nullptr);
    EXPECT_EQ(Doc().UpdateAreaTable(nullptr), nullptr);
    // This one has the right type but was never added to the drawing, so the type alone is not
    // enough: the table must be found in the document's list.
    Entity stray;
    stray.type = kEntityAreaTable;
    EXPECT_EQ(Doc().UpdateAreaTable(&stray), nullptr);
    EXPECT_EQ(Entities().size(), 1u);
}

}  // namespace

namespace {

// What one add service adds, through the service itself (`aside` null) or
// built into `aside` (the Make* form of the same service).
struct AddStep {
    // Names the service that built the entity. AddBuilt is given the same value, so each step has
    // to pair it with the service its function calls.
    CQuorvel2Doc::BuiltBy by;
    std::function<Entity*(CQuorvel2Doc& doc, EntityList* aside)> add;
    Entity* operator()(CQuorvel2Doc& doc, EntityList* aside) const { return add(doc, aside); }
};
using By = CQuorvel2Doc::BuiltBy;

Entity* StepLine(CQuorvel2Doc& doc, EntityList* aside, float x1, float y1, float x2, float y2)
{
    EntityAttr a;
    a.type = kEntityLine;
    a.valueCount = 4;
    const std::vector<std::int16_t> tags = {kTagX, kTagY, kTagX2, kTagY2};
    const std::vector<float> v = {x1, y1, x2, y2};
    if (aside == nullptr)
        return doc.AddEntity(a, tags.data(), 0, v.data(), nullptr, nullptr);
    // The building form is given temporary copies of the tags and values, where the direct form
    // reads them through plain pointers.
    return doc.MakeEntity(aside, a, std::vector<std::int16_t>(tags), 0, std::vector<float>(v), nullptr, nullptr);
}

Entity* StepDimension(CQuorvel2Doc& doc, EntityList* aside)
{
    EntityAttr a;
    a.type = kEntityDimension;
    a.subtype = 8;
    a.valueCount = 6;
    const std::vector<std::int16_t> tags = {10, 11, 12, 13, 42, 43};
    const std::vector<float> v = {12.5f, 300, 0, 0, 1000, 1000};
    if (aside == nullptr)
        return doc.AddEntity(a, tags.data(), 0, v.data(), nullptr, nullptr);
    return doc.MakeEntity(aside, a, std::vector<std::int16_t>(tags), 0, std::vector<float>(v), nullptr, nullptr);
}

// Serves walls and pillars alike: the value count comes from the vector, and both forms get the
// same colour and height, so only type, values and aux2 differ between steps.
Entity* StepComposite(CQuorvel2Doc& doc, EntityList* aside, std::int16_t type, std::vector<float> v, float aux2)
{
    EntityAttr a;
    a.type = type;
    a.valueCount = static_cast<std::int16_t>(v.size());
    if (aside == nullptr)
        return doc.AddCompositeEntity(v.data(), a, 0x00FF00, aux2, 2400.0f);
    return doc.MakeCompositeEntity(aside, v.data(), a, 0x00FF00, aux2, 2400.0f);
}

// A closed square of side 1000 starting at x: five points, the last repeating the first. The label
// sits at its middle, so x = 1500 puts it at (2000, 500).
Entity* StepRoom(CQuorvel2Doc& doc, EntityList* aside, float x, const char* label)
{
    EntityAttr a;
    a.type = kEntityRoomRect;
    a.valueCount = 10;
    const float v[10] = {x, 0, x + 1000, 0, x + 1000, 1000, x, 1000, x, 0};
    const std::int16_t tags[10] = {10, 20, 10, 20, 10, 20, 10, 20, 10, 20};
    if (aside == nullptr)
        return doc.AddRoomEntity(a, label, 0x111111, 0x222222, 150, 2400, 1.0f, x + 500, 500, 300, tags, v);
    return doc.MakeRoomEntity(aside, a, label, 0x111111, 0x222222, 150, 2400, 1.0f, x + 500, 500, 300, tags, v);
}

Entity* StepEquipment(CQuorvel2Doc& doc, EntityList* aside)
{
    EntityAttr a;
    a.type = kEntityEquipment;
    a.subtype = 101;
    a.word2 = 0;
    a.valueCount = 3;
    const float v[3] = {3000, 2000, 30};
    if (aside == nullptr)
        return doc.AddSetubiEntity(v, a, 0, 0, 0, 150.0f);
    return doc.MakeSetubiEntity(aside, v, a, 0, 0, 0, 150.0f);
}

std::vector<AddStep> EveryKindOfAdd()
{
    // The order matters, because an entity's crossing points depend on what is already in the
    // drawing. The third entry meets the first at (1000, 1000), and the last line, at x = 500,
    // crosses those two at (500, 500) and (500, 1500). Owners and plain lines alternate so that
    // serials and children are tested in between.
    return {
        {By::entity, [](CQuorvel2Doc& d, EntityList* s) { return StepLine(d, s, 0, 0, 2000, 2000); }},
        {By::room, [](CQuorvel2Doc& d, EntityList* s) { return StepRoom(d, s, 0, "A"); }},
        // crosses the first
        {By::entity, [](CQuorvel2Doc& d, EntityList* s) { return StepLine(d, s, 0, 2000, 2000, 0); }},
        {By::entity, [](CQuorvel2Doc& d, EntityList* s) { return StepDimension(d, s); }},
        {By::composite,
         [](CQuorvel2Doc& d, EntityList* s) { return StepComposite(d, s, kEntityWall, {0, 0, 2000, 0}, 150); }},
        {By::composite,
         [](CQuorvel2Doc& d, EntityList* s) { return StepComposite(d, s, kEntityPillar, {100, 200, 120, 0}, 7); }},
        {By::setubi, [](CQuorvel2Doc& d, EntityList* s) { return StepEquipment(d, s); }},
        {By::room, [](CQuorvel2Doc& d, EntityList* s) { return StepRoom(d, s, 1500, "B"); }},
        {By::entity, [](CQuorvel2Doc& d, EntityList* s) { return StepLine(d, s, 500, -100, 500, 3000); }},
    };
}

}  // namespace

// An edit of many entities builds all of them aside before any enters
// (Make*, StartAside) and then enters them one by one (AddBuilt): the
// drawing ends as the add services called one after another leave it, with
// the same entities in the same order, the owners' serials counted on from
// the drawing's, the same children and the same snap points.
TEST_F(AddServiceTest, CopiesBuiltAsideEnterAsTheAddServicesAddThem)
{
    for (const bool cad : {false, true}) {
        SCOPED_TRACE(cad ? "CAD drawing mode" : "plan mode");
        // The mode is set directly, before either document is made, so both take every step in the
        // same mode.
        CadMode = cad ? 1 : 0;
        CQuorvel2Doc added(&ui, &services);
        CQuorvel2Doc entered(&ui, &services);
        // Serials taken before the edit go on counting.
        ASSERT_NE(StepRoom(added, nullptr, -3000, "X"), nullptr);
        // The same room goes into both drawings first, so the serials do not start from their
        // initial values. At x = -3000 it ends at -2000, clear of what the steps draw.
        ASSERT_NE(StepRoom(entered, nullptr, -3000, "X"), nullptr);
        for (const AddStep& step : EveryKindOfAdd())
            ASSERT_NE(step(added, nullptr), nullptr);

        // The leading :: picks the free function that takes a list; inside the fixture the plain
        // name finds the fixture's own Entities.
        const std::size_t before = ::Entities(entered.m_entities).size();
        EntityList aside;
        // This has to run before anything is built into the list, since it carries the drawing's
        // serial counters over to it.
        entered.StartAside(&aside);
        std::vector<Entity*> built;
        for (const AddStep& step : EveryKindOfAdd()) {
            built.push_back(step(entered, &aside));
            ASSERT_NE(built.back(), nullptr);
            EXPECT_FALSE(CQuorvel2Doc::FindBuiltLoss(*built.back()));
        }
        EXPECT_EQ(::Entities(entered.m_entities).size(), before) << "nothing entered while built";
        // The entities enter in the order they were built. The step list is made anew on each
        // round but comes out in the same order, so index i names the same step. Getting the same
        // pointer back shows that the entity itself moves over.
        for (std::size_t i = 0; i < built.size(); ++i)
            EXPECT_EQ(entered.AddBuilt(&aside, built[i], EveryKindOfAdd()[i].by), built[i]);
        // The children must have gone with their owners, or they would still be in this list.
        EXPECT_EQ(aside.head, nullptr);
        EXPECT_TRUE(entered.IsModified());

        const std::vector<Entity*> a = ::Entities(added.m_entities);
        const std::vector<Entity*> b = ::Entities(entered.m_entities);
        // The comparison below reads both lists by one index, so a difference in length has to end
        // the test here.
        ASSERT_EQ(a.size(), b.size());
        // The two drawings hold different objects, so parents are compared by position in their
        // own list. No parent gives -1.
        const auto indexOf = [](const std::vector<Entity*>& list, const Entity* e) {
            return e == nullptr ? -1 : static_cast<int>(std::find(list.begin(), list.end(), e) - list.begin());
        };
        const auto snaps = [](const CQuorvel2Doc& doc, const std::vector<Entity*>& list) {
            std::vector<std::string> out;
            for (const SnapPoint* p = doc.m_snaps.head; p != nullptr; p = p->next) {
                const auto at = [&](const Entity* e) {
                    return e == nullptr ? -1 : static_cast<int>(std::find(list.begin(), list.end(), e) - list.begin());
                };
                // Each snap point becomes one text, such as "4/-1/1 500.000000,0.000000": the
                // positions of its two entities, its kind and its place. In this form points from
                // different documents can be compared.
                out.push_back(std::to_string(at(p->entity)) + "/" + std::to_string(at(p->other)) + "/" +
                              std::to_string(p->kind) + " " + std::to_string(p->x) + "," + std::to_string(p->y));
            }
            // Sorting leaves out the order in which the points were made; a missing, extra or
            // doubled point still shows.
            std::sort(out.begin(), out.end());
            return out;
        };
        for (std::size_t i = 0; i < a.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(a[i]->type, b[i]->type);
            EXPECT_EQ(a[i]->ownerClass, b[i]->ownerClass);
            EXPECT_EQ(a[i]->serial, b[i]->serial);
            EXPECT_EQ(indexOf(a, a[i]->parent), indexOf(b, b[i]->parent));
            EXPECT_EQ(a[i]->values, b[i]->values);
            EXPECT_EQ(a[i]->tags, b[i]->tags);
            EXPECT_EQ(a[i]->text, b[i]->text);
            EXPECT_EQ(a[i]->aux3, b[i]->aux3);
        }
        EXPECT_EQ(snaps(added, a), snaps(entered, b));
        // Equal serials on the entities are not enough: the counters must agree too, or the next
        // add would number the two drawings differently.
        EXPECT_EQ(added.m_entities.nextRoomSerial, entered.m_entities.nextRoomSerial);
        EXPECT_EQ(added.m_entities.nextObjectSerial, entered.m_entities.nextObjectSerial);
    }
    CadMode = 0;
}

// An area table sums the rooms of the drawing it enters, though it is built
// aside first.
TEST_F(AddServiceTest, AreaTableShowsTheSumsOfTheDrawingsRoomsInItsTexts)
{
    // Here the rooms come first, so the table must have the right sums when it is added, without
    // an update.
    AddRoom(1, 20.0f);
    AddRoom(1, 5.5f);
    Entity* table = AddAreaTable(1000, 2000);
    ASSERT_NE(table, nullptr);
    std::vector<std::string> texts;
    for (Entity* e = table->next; e != nullptr && e->parent == table; e = e->next)
        if (e->type == kEntityText)
            texts.push_back(e->text);
    // 20 + 5.5 gives 25.50 with two decimals. Both rooms are on one floor, so its row and the
    // total show the same text, and a count of 1 would mean that one of them had missed the rooms.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "25.50"), 2) << "floor 2 and the total";
}
