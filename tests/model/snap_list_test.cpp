#include "model/snap_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <random>
#include <unordered_map>
#include <vector>

#include "model/entity_list.h"
#include "model/qvl_file.h"

namespace {

Entity* Append(EntityList* list, int type, std::vector<float> values, int subtype = 0)
{
    EntityAttr attr;
    attr.type = static_cast<std::int16_t>(type);
    attr.subtype = static_cast<std::int16_t>(subtype);
    attr.valueCount = static_cast<std::int16_t>(values.size());
    Entity* e = nullptr;
    const char* text = HasText(type) ? "" : nullptr;
    EXPECT_EQ(CreateEntity(attr, text, list, nullptr, 0, values.data(), nullptr, &e), 0);
    return e;
}

struct Node {
    int kind;
    float x;
    float y;
};

std::vector<const SnapPoint*> Nodes(const SnapList& list)
{
    std::vector<const SnapPoint*> nodes;
    for (const SnapPoint* p = list.head; p != nullptr; p = p->next) {
        if (p->entity != nullptr)
            nodes.push_back(p);
    }
    return nodes;
}

std::vector<const SnapPoint*> NodesOf(const SnapList& list, const Entity* e, int kind = -1)
{
    std::vector<const SnapPoint*> nodes;
    for (const SnapPoint* p : Nodes(list)) {
        if (p->entity == e && (kind < 0 || p->kind == kind))
            nodes.push_back(p);
    }
    return nodes;
}

bool NamesEntity(const SnapList& list, const Entity* e)
{
    for (const SnapPoint* p : Nodes(list)) {
        if (p->entity == e || p->other == e)
            return true;
    }
    return false;
}

// The list's links are consistent in both directions.
void ExpectLinked(const SnapList& list)
{
    const SnapPoint* last = nullptr;
    for (const SnapPoint* p = list.head; p != nullptr; p = p->next) {
        EXPECT_EQ(p->prev, last);
        last = p;
    }
    EXPECT_EQ(list.tail, last);
}

// Two lists over the same entities hold the same nodes in the same order:
// owners, second entities, kinds, flags and the very bits of the points.
void ExpectSameNodes(const SnapList& expected, const SnapList& actual)
{
    const SnapPoint* p = expected.head;
    const SnapPoint* q = actual.head;
    std::size_t i = 0;
    for (; p != nullptr && q != nullptr; p = p->next, q = q->next, ++i) {
        ASSERT_EQ(p->entity, q->entity) << "node " << i;
        ASSERT_EQ(p->other, q->other) << "node " << i;
        ASSERT_EQ(p->kind, q->kind) << "node " << i;
        ASSERT_EQ(p->flag, q->flag) << "node " << i;
        ASSERT_EQ(std::memcmp(&p->x, &q->x, sizeof p->x), 0) << "node " << i;
        ASSERT_EQ(std::memcmp(&p->y, &q->y, sizeof p->y), 0) << "node " << i;
    }
    EXPECT_EQ(p, nullptr) << "the second list ends early, at node " << i;
    EXPECT_EQ(q, nullptr) << "the second list runs on, after node " << i;
    ExpectLinked(actual);
}

TEST(SnapList, FirstPointCreatesTheDummyNode)
{
    EntityList entities;
    Entity* e = Append(&entities, kEntityPoint, {1, 2});
    SnapList list;
    EXPECT_EQ(AddSnapPoint(&list, nullptr, kSnapPosition, 0, 0), 1);
    EXPECT_EQ(list.head, nullptr);
    ASSERT_EQ(AddSnapPoint(&list, e, kSnapPosition, 1, 2), 0);
    ASSERT_NE(list.head, nullptr);
    EXPECT_EQ(list.head->entity, nullptr);
    EXPECT_EQ(list.head->kind, kSnapDummy);
    EXPECT_EQ(list.head->flag, 1);
    ASSERT_EQ(list.head->next, list.tail);
    EXPECT_EQ(list.tail->entity, e);
    EXPECT_EQ(list.tail->flag, 0);

    // The dummy node stays when the entity's points go.
    RemoveSnapPoints(&list, e);
    EXPECT_EQ(list.head, list.tail);
    EXPECT_EQ(list.head->entity, nullptr);
    ClearSnapList(&list);
    EXPECT_EQ(list.head, nullptr);
    EXPECT_EQ(list.tail, nullptr);
}

struct OwnPointsCase {
    const char* name;
    int type;
    int subtype;
    std::vector<float> values;
    std::vector<Node> expected;
};

TEST(SnapList, OwnPointsOfEachType)
{
    const std::vector<OwnPointsCase> cases = {
        {"point", kEntityPoint, 0, {3, 4}, {{1, 3, 4}}},
        {"pillar", kEntityPillar, 0, {5, 6, 100, 0}, {{1, 5, 6}}},
        {"line, nearly horizontal midpoint", kEntityLine, 0, {0, 0, 100, 0.4f},
         {{2, 0, 0}, {3, 100, 0.4f}, {4, 50.0004f, 0}}},
        {"line with identical ends", kEntityLine, 0, {7, 7, 7, 7}, {{2, 7, 7}, {3, 7, 7}}},
        {"fitting", 120, 0, {1, 2, 1, 12}, {{2, 1, 2}, {3, 1, 12}, {4, 1, 7}}},
        {"polyline fitting", kEntityFittingPolyline, 0, {0, 0, 10, 0, 10, 10}, {{2, 0, 0}, {2, 10, 0}, {2, 10, 10}}},
        {"spline", kEntitySpline, 0, {0, 0, 5, 5, 10, 0}, {{2, 0, 0}, {2, 5, 5}, {2, 10, 0}}},
        {"polygon", kEntityPolygon, 0, {0, 0, 4, 0, 4, 4}, {{2, 0, 0}, {2, 4, 0}, {2, 4, 4}}},
        {"wall", kEntityWall, 0, {0, 0, 0, 50}, {{2, 0, 0}, {2, 0, 50}}},
        {"freehand", kEntityFreehand, 0, {1, 1, 2, 3, 5, 8}, {{5, 1, 1}, {6, 5, 8}}},
        {"room outline of five vertices", kEntityRoomOutline, 0, {0, 0, 10, 0, 10, 10, 0, 10, 0, 0},
         {{15, 0, 0}, {16, 5, 0}, {15, 10, 0}, {16, 10, 5}, {15, 10, 10}, {16, 5, 10}, {15, 0, 10}, {16, 0, 5}}},
        {"circle", kEntityCircle, 1, {10, 20, 5}, {{7, 5, 20}, {8, 15, 20}, {9, 10, 15}, {10, 10, 25}}},
        {"counter-clockwise quarter arc", kEntityArc, 1, {0, 0, 100, 0, 90},
         {{12, 100, 0}, {13, 0, 100}, {11, 100, 0}, {11, 0, 100}}},
        // Clockwise from 0 to 90 degrees: three quarters of the circle.
        {"clockwise arc (subtype -1)", kEntityArc, -1, {0, 0, 100, 0, 90},
         {{12, 100, 0}, {13, 0, 100}, {11, -100, 0}, {11, 100, 0}, {11, 0, -100}, {11, 0, 100}}},
        {"arc of subtype 0 runs clockwise", kEntityArc, 0, {0, 0, 100, 0, 90},
         {{12, 100, 0}, {13, 0, 100}, {11, -100, 0}, {11, 100, 0}, {11, 0, -100}, {11, 0, 100}}},
        {"arc within one degree snaps like a circle", kEntityArc, 1, {0, 0, 10, 10.2f, 10.9f},
         {{7, -10, 0}, {8, 10, 0}, {9, 0, -10}, {10, 0, 10}}},
        {"arc from 0 to 360", kEntityArc, 1, {0, 0, 10, 0, 360}, {{7, -10, 0}, {8, 10, 0}, {9, 0, -10}, {10, 0, 10}}},
        {"image", kEntityImage, 0, {1, 2, 3, 4}, {{17, 1, 2}, {18, 1, 4}, {19, 3, 4}, {20, 3, 2}}},
        {"horizontal guide line", kEntityHGuide, 0, {-9999999, 5, 9999999, 5}, {}},
        {"text", kEntityText, 0, {0, 0, 3, 3, 0}, {}},
        // Too few values: only the points whose values exist.
        {"line with one point", kEntityLine, 0, {1, 1}, {{2, 1, 1}}},
        {"freehand without points", kEntityFreehand, 0, {}, {}},
        {"arc without angles", kEntityArc, 1, {0, 0, 10}, {}},
    };
    for (const OwnPointsCase& c : cases) {
        SCOPED_TRACE(c.name);
        EntityList entities;
        SnapList list;
        Entity* e = Append(&entities, c.type, c.values, c.subtype);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(CollectSnapPoints(&list, e), 0);
        const std::vector<const SnapPoint*> nodes = Nodes(list);
        ASSERT_EQ(nodes.size(), c.expected.size());
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(nodes[i]->entity, e);
            EXPECT_EQ(nodes[i]->kind, c.expected[i].kind);
            EXPECT_EQ(nodes[i]->flag, 0);
            EXPECT_NEAR(nodes[i]->x, c.expected[i].x, 1e-3);
            EXPECT_NEAR(nodes[i]->y, c.expected[i].y, 1e-3);
        }
    }
}

// A snap list attached to an entity list, with the document's way of adding.
class SnapFixture : public ::testing::Test {
protected:
    SnapFixture() { AttachSnapListToEntityList(&snaps, &entities); }

    Entity* Add(int type, std::vector<float> values, int subtype = 0)
    {
        DiscardUndo(&entities);
        Entity* e = Append(&entities, type, std::move(values), subtype);
        CollectSnapPoints(&snaps, e);
        return e;
    }
    // Adds without ending the undo (the middle of a replacement).
    Entity* AddKeepingUndo(int type, std::vector<float> values)
    {
        Entity* e = Append(&entities, type, std::move(values));
        CollectSnapPoints(&snaps, e);
        return e;
    }

    // The drawing's points built at once are those collected one by one.
    void ExpectBuiltAtOnceAlike()
    {
        SnapList built;
        BuildSnapList(&built, &entities);
        ExpectSameNodes(snaps, built);
    }

    std::vector<const SnapPoint*> Crossings(const Entity* owner) { return NodesOf(snaps, owner, kSnapIntersection); }

    // Every node of the entity (as owner or second entity) has this flag,
    // leaving out the nodes that also name `except`.
    void ExpectFlags(const Entity* e, int flag, const Entity* except = nullptr)
    {
        int seen = 0;
        for (const SnapPoint* p : Nodes(snaps)) {
            if (except != nullptr && (p->entity == except || p->other == except))
                continue;
            if (p->entity == e || p->other == e) {
                EXPECT_EQ(p->flag, flag) << "kind " << p->kind;
                ++seen;
            }
        }
        EXPECT_GT(seen, 0);
    }

    EntityList entities;  // declared first: destroyed after the snap list
    SnapList snaps;
};

TEST_F(SnapFixture, LineCrossingsAreOwnedByTheNewLine)
{
    Entity* a = Add(kEntityLine, {10, 0, 10, 100});
    Entity* b = Add(kEntityLine, {20, 0, 20, 100});
    Entity* c = Add(kEntityLine, {0, 50, 100, 50});
    EXPECT_TRUE(Crossings(a).empty());
    EXPECT_TRUE(Crossings(b).empty());
    // The nearest earlier entity first.
    const auto nodes = Crossings(c);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_FLOAT_EQ(nodes[0]->x, 20);
    EXPECT_EQ(nodes[0]->other, b);
    EXPECT_FLOAT_EQ(nodes[1]->x, 10);
    EXPECT_EQ(nodes[1]->other, a);
    EXPECT_FLOAT_EQ(nodes[1]->y, 50);
    // The crossings follow the new line's own points.
    EXPECT_EQ(snaps.tail, nodes[1]);

    // Segments whose lines cross outside one of them give nothing; guide lines
    // always give their crossing.
    Entity* d = Add(kEntityLine, {200, 0, 300, 10});
    EXPECT_TRUE(Crossings(d).empty());
    Add(kEntityHGuide, {-9999999, 5000, 9999999, 5000});
    Entity* v = Add(kEntityVGuide, {7000, -9999999, 7000, 9999999});
    const auto guide = Crossings(v);
    ASSERT_EQ(guide.size(), 1u);
    EXPECT_FLOAT_EQ(guide[0]->x, 7000);
    EXPECT_FLOAT_EQ(guide[0]->y, 5000);
    ExpectBuiltAtOnceAlike();
}

TEST_F(SnapFixture, CircleCrossingsBelongToTheLineAndGoWithEither)
{
    Entity* line = Add(kEntityLine, {-200, 0, 200, 0});
    Entity* circle = Add(kEntityCircle, {0, 0, 100}, 1);
    auto nodes = Crossings(line);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_TRUE(Crossings(circle).empty());
    for (const SnapPoint* p : nodes) {
        EXPECT_EQ(p->other, circle);
        EXPECT_NEAR(std::fabs(p->x), 100, 1e-3);
    }
    EXPECT_NE(nodes[0]->x, nodes[1]->x);
    ExpectBuiltAtOnceAlike();

    // Freeing the circle for good takes the crossings with it.
    circle->state = kStateMarked;
    PurgeMarkedEntities(&entities);
    EXPECT_TRUE(Crossings(line).empty());
    EXPECT_FALSE(NamesEntity(snaps, circle));
    EXPECT_EQ(NodesOf(snaps, line).size(), 3u);
    ExpectLinked(snaps);

    // And so does freeing the owner.
    Entity* circle2 = Add(kEntityCircle, {0, 0, 50}, 1);
    ASSERT_EQ(Crossings(line).size(), 2u);
    line->state = kStateMarked;
    PurgeMarkedEntities(&entities);
    EXPECT_FALSE(NamesEntity(snaps, line));
    EXPECT_EQ(NodesOf(snaps, circle2).size(), 4u);
    ExpectLinked(snaps);
}

TEST_F(SnapFixture, ArcTakesOnlyItsOwnCrossings)
{
    // The arc runs counter-clockwise over the upper half; the line crosses the
    // circle at (0, 100) on the arc and at (0, -100) beside it.
    Add(kEntityArc, {0, 0, 100, 0, 180}, 1);
    Entity* line = Add(kEntityLine, {0, -150, 0, 150});
    auto nodes = Crossings(line);
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_NEAR(nodes[0]->y, 100, 1e-3);
    // The point on the arc must also lie on the segment.
    Entity* shorter = Add(kEntityLine, {0, -150, 0, 50});
    EXPECT_TRUE(Crossings(shorter).empty());
    // A clockwise arc of subtype 0 over the same angles is the lower half.
    Add(kEntityArc, {1000, 0, 100, 0, 180}, 0);
    Entity* line2 = Add(kEntityLine, {1000, -150, 1000, 150});
    nodes = Crossings(line2);
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_NEAR(nodes[0]->y, -100, 1e-3);
    // A closed arc (0 to 360) is crossed like a circle.
    Add(kEntityArc, {2000, 0, 100, 0, 360}, 1);
    Entity* line3 = Add(kEntityLine, {2000, -150, 2000, 150});
    EXPECT_EQ(Crossings(line3).size(), 2u);
    ExpectBuiltAtOnceAlike();
}

TEST_F(SnapFixture, CurveLimitsAndPieces)
{
    // A freehand zigzag crossing y = 0 twenty-five times.
    std::vector<float> zigzag;
    for (int i = 0; i <= 25; ++i) {
        zigzag.push_back(static_cast<float>(i * 10));
        zigzag.push_back(i % 2 == 0 ? 10.0f : -10.0f);
    }
    Entity* freehand = Add(kEntityFreehand, zigzag);
    Entity* line = Add(kEntityLine, {-10, 0, 300, 0});
    auto nodes = Crossings(line);
    ASSERT_EQ(nodes.size(), 20u);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        EXPECT_NEAR(nodes[i]->x, 5 + 10.0 * static_cast<double>(i), 1e-3);
        EXPECT_EQ(nodes[i]->other, freehand);
    }

    // A spline over alternating control points crosses a line more than ten
    // times; the first ten count.
    std::vector<float> wave;
    for (int i = 0; i < 16; ++i) {
        wave.push_back(static_cast<float>(i * 100));
        wave.push_back(i % 2 == 0 ? 1000.0f : 800.0f);
    }
    Add(kEntitySpline, wave);
    Entity* across = Add(kEntityLine, {-100, 900, 1600, 900});
    nodes = Crossings(across);
    ASSERT_EQ(nodes.size(), 10u);
    for (std::size_t i = 1; i < nodes.size(); ++i)
        EXPECT_GT(nodes[i]->x, nodes[i - 1]->x);

    // The straight piece from the last sample (50, y) to the last control
    // point (60, y) is crossed by lines, not by circles.
    Entity* spline = Add(kEntitySpline, {0, 5000, 60, 5000});
    Entity* circle = Add(kEntityCircle, {55, 5000, 2}, 1);
    EXPECT_TRUE(Crossings(circle).empty());
    EXPECT_TRUE(Crossings(spline).empty());
    Entity* cut = Add(kEntityLine, {55, 4990, 55, 5010});
    nodes = Crossings(cut);
    ASSERT_EQ(nodes.size(), 3u);  // the circle (nearer) twice, then the spline's piece
    EXPECT_EQ(nodes[0]->other, circle);
    EXPECT_EQ(nodes[1]->other, circle);
    EXPECT_EQ(nodes[2]->other, spline);
    EXPECT_NEAR(nodes[2]->x, 55, 1e-3);
    EXPECT_NEAR(nodes[2]->y, 5000, 1e-3);

    // Splines meet neither splines nor freehand curves.
    Entity* s2 = Add(kEntitySpline, {-10, 0, 300, 0});
    EXPECT_TRUE(Crossings(s2).empty());
    EXPECT_TRUE(NodesOf(snaps, freehand, kSnapIntersection).empty());
    ExpectBuiltAtOnceAlike();
}

TEST_F(SnapFixture, UndoAndRedoFollowTheDrawing)
{
    Entity* a = Add(kEntityLine, {0, 0, 100, 100});
    Entity* b = Add(kEntityLine, {0, 100, 100, 0});
    ASSERT_EQ(Crossings(b).size(), 1u);
    ASSERT_EQ(Crossings(b)[0]->other, a);

    // Delete a: its points and the crossing that names it go off.
    DetachEntityForUndo(a, &entities);
    ExpectFlags(a, kSnapOff);
    for (const SnapPoint* p : NodesOf(snaps, b))
        EXPECT_EQ(p->flag, p->kind == kSnapIntersection ? kSnapOff : kSnapActive);
    // Sync does not switch on the points of an entity out of the drawing.
    SyncSnapStates(&snaps);
    ExpectFlags(a, kSnapOff);
    SetSnapGroupFlag(&snaps, 0, a);
    ExpectFlags(a, kSnapOff);

    ToggleUndo(&entities);  // undo the delete
    ExpectFlags(a, kSnapActive);
    ExpectFlags(b, kSnapActive);
    ToggleUndo(&entities);  // redo it
    ExpectFlags(a, kSnapOff);
    ToggleUndo(&entities);  // undo it again
    ExpectFlags(a, kSnapActive);

    // Undo of an add cuts the tail.
    Entity* c = Add(kEntityLine, {50, -10, 50, 200});
    ASSERT_EQ(Crossings(c).size(), 2u);
    ToggleUndo(&entities);
    ExpectFlags(c, kSnapOff);
    ExpectFlags(a, kSnapActive, c);
    ToggleUndo(&entities);
    ExpectFlags(c, kSnapActive);

    // Replace b by d: the replaced entity's points go off, the new ones are on.
    DiscardUndo(&entities);
    b->state = kStateMarked;
    Entity* d = AddKeepingUndo(kEntityLine, {0, 110, 110, 0});  // parallel to b
    DetachMarkedEntities(&entities);
    entities.copiesHead = d;
    entities.undoState = kUndoReplaced;
    ExpectFlags(b, kSnapOff);
    ExpectFlags(d, kSnapActive);
    ToggleUndo(&entities);  // b back, d out
    ExpectFlags(b, kSnapActive);
    ExpectFlags(d, kSnapOff);
    // d's crossing with c stays off while d is out, whatever c does.
    SetSnapGroupFlag(&snaps, 0, c);
    ExpectFlags(d, kSnapOff);
    ExpectFlags(c, kSnapActive, d);
    ToggleUndo(&entities);  // redo: d in, b out
    ExpectFlags(b, kSnapOff);
    ExpectFlags(d, kSnapActive);

    // The next edit frees b for good, with every node that names it (the new
    // point may be given b's address: then only its own node names it).
    const Entity* point = Add(kEntityPoint, {1, 1});
    for (const SnapPoint* p : Nodes(snaps)) {
        EXPECT_NE(p->other, b);
        if (p->entity == b) {
            EXPECT_EQ(p->entity, point);
        }
    }
    ExpectFlags(d, kSnapActive);
    ExpectLinked(snaps);

    // A replacement undone and then discarded frees the new entities.
    DiscardUndo(&entities);
    d->state = kStateMarked;
    Entity* e = AddKeepingUndo(kEntityLine, {0, 80, 100, 20});
    DetachMarkedEntities(&entities);
    entities.copiesHead = e;
    entities.undoState = kUndoReplaced;
    ToggleUndo(&entities);
    ExpectFlags(e, kSnapOff);
    DiscardUndo(&entities);
    EXPECT_FALSE(NamesEntity(snaps, e));
    ExpectFlags(d, kSnapActive);
    ExpectLinked(snaps);
}

TEST_F(SnapFixture, GroupFlagFollowsChildren)
{
    Entity* owner = Add(kEntityPoint, {0, 0});
    Entity* child = Add(kEntityLine, {0, 0, 10, 0});
    child->parent = owner;
    Entity* free = Add(kEntityLine, {5, -5, 5, 5});
    SetSnapGroupFlag(&snaps, -1, owner);
    ExpectFlags(owner, kSnapOff);
    ExpectFlags(child, kSnapOff);
    for (const SnapPoint* p : NodesOf(snaps, free))
        EXPECT_EQ(p->flag, p->kind == kSnapIntersection ? kSnapOff : kSnapActive);
    child->state = kStateSelected;
    SyncSnapStates(&snaps);
    ExpectFlags(owner, kSnapActive);
    ExpectFlags(child, kStateSelected);
    // A crossing takes its owner's state, or the other entity's.
    ASSERT_EQ(Crossings(free).size(), 1u);
    EXPECT_EQ(Crossings(free)[0]->flag, kStateSelected);
}

// Appends an entity made by hand (a copy, or one made where a freed one lay)
// at the list's tail.
void AppendMade(EntityList* list, Entity* e)
{
    e->prev = nullptr;
    e->next = nullptr;
    EntityList one;
    one.head = e;
    one.tail = e;
    AppendEntities(list, &one);
}

// Takes the tail entity out of the list and lets the list's free hook drop
// its points, as freeing it does, leaving its memory to be used again.
void UnlinkTailAsFreed(EntityList* list, Entity* e)
{
    ASSERT_EQ(list->tail, e);
    UnlinkEntity(list, e);
    list->onFree(e);
}

// The snap list finds each entity's record through a hint in the entity: a
// copy of an entity, an entity made where a freed one lay, and a second snap
// list over the same entities never make it take another entity's record or
// lose its own (a lost record would leave nodes naming a freed entity).
TEST_F(SnapFixture, RecordHintsNeverMislead)
{
    Entity* a = Add(kEntityLine, {0, 0, 100, 100});
    Entity* b = Add(kEntityLine, {0, 100, 100, 0});

    // The hint is no part of the entity's value.
    Entity plain;
    plain.snapRecord.value = 5;
    const Entity copied(plain);
    EXPECT_EQ(copied.snapRecord.value, SnapRecordHint::kNone);
    Entity assigned;
    assigned.snapRecord.value = 7;
    assigned = plain;
    EXPECT_EQ(assigned.snapRecord.value, 7u);

    // A copy of a is an entity of its own: its own points and its crossing
    // with b; freeing it leaves a's and b's.
    const std::size_t before = Nodes(snaps).size();
    auto* copy = new Entity(*a);
    AppendMade(&entities, copy);
    CollectSnapPoints(&snaps, copy);
    EXPECT_EQ(NodesOf(snaps, copy).size(), 4u);
    ASSERT_EQ(Crossings(copy).size(), 1u);
    EXPECT_EQ(Crossings(copy)[0]->other, b);
    ExpectBuiltAtOnceAlike();
    DetachEntityForUndo(copy, &entities);
    DiscardUndo(&entities);
    EXPECT_FALSE(NamesEntity(snaps, copy));
    EXPECT_EQ(Nodes(snaps).size(), before);

    // An entity made where a freed one lay starts with no record: its points
    // are its own, and a later line meets it where it now is.
    auto* reused = new Entity(*b);
    AppendMade(&entities, reused);
    CollectSnapPoints(&snaps, reused);
    UnlinkTailAsFreed(&entities, reused);
    EXPECT_FALSE(NamesEntity(snaps, reused));
    reused->~Entity();
    new (reused) Entity(*a);
    reused->values = {0, 500, 100, 400};
    AppendMade(&entities, reused);
    CollectSnapPoints(&snaps, reused);
    EXPECT_EQ(Crossings(reused).size(), 0u);
    Entity* c = Add(kEntityLine, {50, 300, 50, 600});
    ASSERT_EQ(Crossings(c).size(), 1u);
    EXPECT_EQ(Crossings(c)[0]->other, reused);
    ExpectBuiltAtOnceAlike();
    UnlinkTailAsFreed(&entities, c);
    delete c;
    UnlinkTailAsFreed(&entities, reused);
    EXPECT_FALSE(NamesEntity(snaps, reused));
    delete reused;

    // A second snap list over the same entities, built before or after
    // these were collected, keeps its own records beside this list's.
    {
        SnapList other;
        BuildSnapList(&other, &entities);
        ExpectSameNodes(snaps, other);
        Entity* d = Add(kEntityLine, {50, -10, 50, 200});
        EXPECT_EQ(Crossings(d).size(), 2u);
        Entity* e = Append(&entities, kEntityLine, {-10, 50, 200, 50});
        BuildSnapList(&other, &entities);
        CollectSnapPoints(&snaps, e);
        ExpectSameNodes(snaps, other);
        RemoveSnapPoints(&other, a);
        DetachEntityForUndo(a, &entities);
        DiscardUndo(&entities);
        EXPECT_FALSE(NamesEntity(snaps, a));
        ExpectSameNodes(snaps, other);
    }
    ExpectBuiltAtOnceAlike();
    DetachEntityForUndo(b, &entities);
    DiscardUndo(&entities);
    EXPECT_FALSE(NamesEntity(snaps, b));
    ExpectLinked(snaps);
}

TEST(SnapList, HooksOutliveTheSnapList)
{
    EntityList entities;
    Entity* a = Append(&entities, kEntityLine, {0, 0, 1, 1});
    {
        SnapList snaps;
        AttachSnapListToEntityList(&snaps, &entities);
        CollectSnapPoints(&snaps, a);
        DetachEntityForUndo(a, &entities);
    }
    // The hooks find the snap list gone and do nothing.
    ToggleUndo(&entities);
    ToggleUndo(&entities);
    DiscardUndo(&entities);
    EXPECT_EQ(entities.head, nullptr);
}

// ---------------------------------------------------------------------------
// The spatial index gives exactly the plain walk's list.

struct Scene {
    EntityList entities;
    SnapList snaps;
    std::vector<Entity*> added;
    explicit Scene(bool indexed)
    {
        snaps.useSpatialIndex = indexed;
        AttachSnapListToEntityList(&snaps, &entities);
    }
    // Every entity of the list, as it stands, with its snap points.
    void CollectAll()
    {
        for (Entity* e = entities.head; e != nullptr; e = e->next) {
            added.push_back(e);
            CollectSnapPoints(&snaps, e);
        }
    }
    // `moved` replaced as the move tool replaces them (copies moved by
    // (dx, dy) appended, the originals marked and taken out into the undo),
    // then the undo toggled `toggles` times.
    void ReplaceMoved(const std::vector<Entity*>& moved, float dx, float dy, int toggles)
    {
        Entity* firstNew = nullptr;
        for (Entity* e : moved) {
            std::vector<float> v(e->values.begin(), e->values.end());
            for (std::size_t k = 0; k + 1 < v.size() && k < 4; k += 2) {
                v[k] += dx;
                v[k + 1] += dy;
            }
            Entity* copy = Append(&entities, e->type, v, e->subtype);
            added.push_back(copy);
            CollectSnapPoints(&snaps, copy);
            firstNew = firstNew != nullptr ? firstNew : copy;
            e->state = kStateMarked;
        }
        DetachMarkedEntities(&entities);
        entities.copiesHead = firstNew;
        entities.undoState = kUndoReplaced;
        for (int toggle = 0; toggle < toggles; ++toggle)
            ToggleUndo(&entities);
    }
};

std::vector<float> RandomValues(std::mt19937& rng, int type, int* subtype)
{
    std::uniform_real_distribution<float> pos(0.0f, 20000.0f);
    std::uniform_real_distribution<float> off(-1500.0f, 1500.0f);
    std::uniform_int_distribution<int> pick(0, 99);
    const float x = pos(rng), y = pos(rng);
    std::vector<float> v;
    *subtype = 0;
    switch (type) {
    case kEntityLine:
        v = {x, y, x + off(rng), y + off(rng)};
        if (pick(rng) < 3)
            v = {x, y, x, y};  // identical ends
        else if (pick(rng) < 3)
            v = {x, y, x + off(rng), y + 0.3f};  // nearly horizontal
        else if (pick(rng) < 1)
            v = {-1.0e8f, y, 1.0e8f, y + 500};  // very long
        break;
    case kEntityHGuide:
        v = {-9999999, y, 9999999, y};
        break;
    case kEntityVGuide:
        v = {x, -9999999, x, 9999999};
        break;
    case kEntitySpline:
    case kEntityFreehand: {
        const int n = 2 + pick(rng) % (type == kEntitySpline ? 7 : 30);
        float px = x, py = y;
        for (int i = 0; i < n; ++i) {
            v.push_back(px);
            v.push_back(py);
            px += off(rng) / 3;
            py += off(rng) / 3;
        }
        break;
    }
    case kEntityCircle:
        v = {x, y, std::fabs(off(rng))};
        *subtype = 1;
        break;
    default: {  // arc
        std::uniform_real_distribution<float> angle(0.0f, 360.0f);
        v = {x, y, std::fabs(off(rng)), angle(rng), angle(rng)};
        if (pick(rng) < 5)
            v[4] = v[3] + 0.3f;  // snaps like a circle
        if (pick(rng) < 2)
            v[3] = 0, v[4] = 360;
        *subtype = pick(rng) % 3 - 1;
        break;
    }
    }
    return v;
}

void ExpectSameLists(const Scene& plain, const Scene& indexed)
{
    std::unordered_map<const Entity*, int> plainId, indexedId;
    for (std::size_t i = 0; i < plain.added.size(); ++i) {
        plainId[plain.added[i]] = static_cast<int>(i);
        indexedId[indexed.added[i]] = static_cast<int>(i);
    }
    plainId[nullptr] = -1;
    indexedId[nullptr] = -1;
    const SnapPoint* p = plain.snaps.head;
    const SnapPoint* q = indexed.snaps.head;
    std::size_t i = 0;
    for (; p != nullptr && q != nullptr; p = p->next, q = q->next, ++i) {
        ASSERT_EQ(plainId.at(p->entity), indexedId.at(q->entity)) << "node " << i;
        ASSERT_EQ(plainId.at(p->other), indexedId.at(q->other)) << "node " << i;
        ASSERT_EQ(p->kind, q->kind) << "node " << i;
        ASSERT_EQ(p->flag, q->flag) << "node " << i;
        ASSERT_EQ(std::memcmp(&p->x, &q->x, sizeof p->x), 0) << "node " << i;
        ASSERT_EQ(std::memcmp(&p->y, &q->y, sizeof p->y), 0) << "node " << i;
    }
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(q, nullptr);
}

TEST(SnapList, SpatialIndexGivesThePlainResult)
{
    Scene plain(false);
    Scene indexed(true);
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> pick(0, 999);
    const int types[] = {kEntityLine, kEntityLine, kEntityLine, kEntitySpline, kEntityFreehand,
                         kEntityCircle, kEntityArc, kEntityArc, kEntityText};
    std::size_t crossings = 0;
    for (int step = 0; step < 2500; ++step) {
        const int roll = pick(rng);
        if (roll < 15) {
            // Undo and redo: entities leave and come back at the tail, so the
            // list order departs from the order of adding.
            for (Scene* s : {&plain, &indexed})
                ToggleUndo(&s->entities);
            continue;
        }
        if (roll < 25 && plain.entities.head != nullptr) {
            // Delete an entity anywhere in the list, the same one in both.
            std::size_t length = 0;
            for (Entity* x = plain.entities.head; x != nullptr; x = x->next)
                ++length;
            std::uniform_int_distribution<std::size_t> which(0, length - 1);
            const std::size_t k = which(rng);
            for (Scene* s : {&plain, &indexed}) {
                DiscardUndo(&s->entities);
                Entity* e = s->entities.head;
                for (std::size_t i = 0; i < k; ++i)
                    e = e->next;
                DetachEntityForUndo(e, &s->entities);
            }
            continue;
        }
        int type = types[static_cast<std::size_t>(pick(rng)) % std::size(types)];
        if (pick(rng) < 10)
            type = pick(rng) % 2 == 0 ? kEntityHGuide : kEntityVGuide;
        int subtype = 0;
        std::vector<float> values = type == kEntityText ? std::vector<float>{1, 1, 3, 3, 0}
                                                        : RandomValues(rng, type, &subtype);
        for (Scene* s : {&plain, &indexed}) {
            // Entities freed for good leave stale pointers in `added`; they
            // are never dereferenced again.
            DiscardUndo(&s->entities);
            s->added.push_back(Append(&s->entities, type, values, subtype));
            CollectSnapPoints(&s->snaps, s->added.back());
        }
    }
    for (const SnapPoint* p = plain.snaps.head; p != nullptr; p = p->next)
        crossings += p->kind == kSnapIntersection ? 1 : 0;
    EXPECT_GT(crossings, 1000u);
    ExpectSameLists(plain, indexed);
}

// Elements that meet only within the tolerance of the tests, across the edge
// of a cell.
TEST(SnapList, SpatialIndexKeepsTouchingPairs)
{
    Scene plain(false);
    Scene indexed(true);
    const std::vector<std::pair<int, std::vector<float>>> scene = {
        {kEntityCircle, {500, 500, 500}},
        {kEntityLine, {1000.4f, 0, 1000.4f, 1000}},      // 0.4 beside the circle: one point
        {kEntityCircle, {1500.4f, 500, 500}},            // touches the first circle
        {kEntityLine, {100, -0.45f, 900, -0.45f}},       // 0.45 below the first circle
    };
    for (const auto& [type, values] : scene) {
        for (Scene* s : {&plain, &indexed}) {
            s->added.push_back(Append(&s->entities, type, values, 1));
            CollectSnapPoints(&s->snaps, s->added.back());
        }
    }
    std::size_t crossings = 0;
    for (const SnapPoint* p = plain.snaps.head; p != nullptr; p = p->next)
        crossings += p->kind == kSnapIntersection ? 1 : 0;
    EXPECT_EQ(crossings, 4u);
    ExpectSameLists(plain, indexed);
}

// ---------------------------------------------------------------------------
// A whole drawing built at once gives what collecting it entity by entity
// gives.

// A random drawing of `count` entities of every kind that snaps, repeated
// `copies` times on the same spot (drawings pasted onto each other).
void RandomDrawing(EntityList* entities, unsigned seed, int count, int copies)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> pick(0, 999);
    const int types[] = {kEntityLine, kEntityLine, kEntityLine, kEntitySpline, kEntityFreehand, kEntityCircle,
                         kEntityArc, kEntityArc, kEntityText, kEntityPoint, kEntityPolygon};
    struct Item {
        int type;
        int subtype;
        std::vector<float> values;
    };
    std::vector<Item> items;
    for (int i = 0; i < count; ++i) {
        Item item{types[static_cast<std::size_t>(pick(rng)) % std::size(types)], 0, {}};
        if (pick(rng) < 10)
            item.type = pick(rng) % 2 == 0 ? kEntityHGuide : kEntityVGuide;
        if (item.type == kEntityText)
            item.values = {1, 1, 3, 3, 0};
        else if (item.type == kEntityPoint || item.type == kEntityPolygon)
            item.values = RandomValues(rng, kEntityLine, &item.subtype);
        else
            item.values = RandomValues(rng, item.type, &item.subtype);
        if (item.type == kEntityLine && pick(rng) < 3)
            item.values[pick(rng) % 4] = std::nanf("");
        items.push_back(std::move(item));
    }
    for (int copy = 0; copy < copies; ++copy) {
        for (const Item& item : items)
            Append(entities, item.type, item.values, item.subtype);
    }
}

TEST(SnapList, BuiltAtOnceLikeCollectedOneByOne)
{
    struct Case {
        const char* name;
        unsigned seed;
        int count;
        int copies;
        int collectEvery;  // 1: every entity; k: every k-th (those a file's records end on)
    };
    const Case cases[] = {
        {"a plan", 7, 2000, 1, 1},
        {"four copies stacked", 11, 400, 4, 1},
        {"every third entity collected", 13, 1500, 1, 3},
        {"a few entities", 17, 5, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EntityList entities;
        RandomDrawing(&entities, c.seed, c.count, c.copies);
        std::vector<Entity*> collected;
        int i = 0;
        for (Entity* e = entities.head; e != nullptr; e = e->next, ++i) {
            if (i % c.collectEvery == c.collectEvery - 1)
                collected.push_back(e);
        }

        SnapList oneByOne;
        AttachSnapListToEntityList(&oneByOne, &entities);
        for (Entity* e : collected)
            CollectSnapPoints(&oneByOne, e);
        std::size_t crossings = 0;
        for (const SnapPoint* p = oneByOne.head; p != nullptr; p = p->next)
            crossings += p->kind == kSnapIntersection ? 1 : 0;
        EXPECT_GE(crossings, static_cast<std::size_t>(c.count / 10));

        SnapList atOnce;
        BuildSnapList(&atOnce, &entities, c.collectEvery == 1 ? nullptr : &collected);
        ExpectSameNodes(oneByOne, atOnce);
        // Building again replaces what was built.
        BuildSnapList(&atOnce, &entities, c.collectEvery == 1 ? nullptr : &collected);
        ExpectSameNodes(oneByOne, atOnce);
        AttachSnapListToEntityList(&oneByOne, nullptr);
    }
    SnapList empty;
    EntityList none;
    BuildSnapList(&empty, &none);
    EXPECT_EQ(empty.head, nullptr);
}

// After a drawing is built at once, the edits that follow (added entities,
// deletes, undo and redo) and the pick searches give what they give after
// collecting it one by one; also when the points were built on the list the
// drawing was read into and taken over with its entities.
TEST(SnapList, EditsAfterBuildingAtOnceAsAfterCollecting)
{
    for (const bool readApart : {false, true}) {
        SCOPED_TRACE(readApart ? "read apart and taken over" : "built on the drawing's list");
        Scene collected(true);
        Scene built(true);
        RandomDrawing(&collected.entities, 23, 800, 1);
        collected.CollectAll();
        if (readApart) {
            EntityList read;
            RandomDrawing(&read, 23, 800, 1);
            SnapList apart;
            BuildSnapList(&apart, &read);
            TakeOverEntities(&built.entities, &read);
            ClearSnapList(&built.snaps);
            TakeOverSnapPoints(&built.snaps, &apart);
        } else {
            RandomDrawing(&built.entities, 23, 800, 1);
            BuildSnapList(&built.snaps, &built.entities);
        }
        for (Entity* e = built.entities.head; e != nullptr; e = e->next)
            built.added.push_back(e);
        ExpectSameLists(collected, built);

        std::mt19937 rng(29);
        std::uniform_int_distribution<int> pick(0, 999);
        const int types[] = {kEntityLine, kEntityLine, kEntityCircle, kEntityArc, kEntitySpline, kEntityFreehand};
        for (int step = 0; step < 300; ++step) {
            const int roll = pick(rng);
            if (roll < 50) {
                for (Scene* s : {&collected, &built})
                    ToggleUndo(&s->entities);
            } else if (roll < 120) {
                const std::size_t k = static_cast<std::size_t>(pick(rng)) % 700;
                for (Scene* s : {&collected, &built}) {
                    DiscardUndo(&s->entities);
                    Entity* e = s->entities.head;
                    for (std::size_t i = 0; i < k && e->next != nullptr; ++i)
                        e = e->next;
                    DetachEntityForUndo(e, &s->entities);
                }
            } else {
                const int type = types[static_cast<std::size_t>(pick(rng)) % std::size(types)];
                int subtype = 0;
                const std::vector<float> values = RandomValues(rng, type, &subtype);
                for (Scene* s : {&collected, &built}) {
                    DiscardUndo(&s->entities);
                    s->added.push_back(Append(&s->entities, type, values, subtype));
                    CollectSnapPoints(&s->snaps, s->added.back());
                }
            }
        }
        ExpectSameLists(collected, built);

        // The pick searches find the same entities.
        std::unordered_map<const Entity*, int> collectedId, builtId;
        for (std::size_t i = 0; i < collected.added.size(); ++i) {
            collectedId[collected.added[i]] = static_cast<int>(i);
            builtId[built.added[i]] = static_cast<int>(i);
        }
        for (int box = 0; box < 50; ++box) {
            const float x = static_cast<float>(pick(rng) * 20), y = static_cast<float>(pick(rng) * 20);
            std::vector<int> found[2];
            int side = 0;
            for (Scene* s : {&collected, &built}) {
                const auto& ids = side == 0 ? collectedId : builtId;
                const std::vector<Entity*>* near =
                    FindPickCandidates(&s->snaps, &s->entities, x - 300, y - 300, x + 300, y + 300);
                ASSERT_NE(near, nullptr);
                for (const Entity* e : *near)
                    found[side].push_back(ids.at(e));
                ++side;
            }
            EXPECT_EQ(found[0], found[1]) << "box at " << x << ", " << y;
        }
    }
}

// A large replacement done as the move tool does it (the copies appended,
// the originals marked and taken out), then undone and redone: the entities
// taken out stay in the index set aside and come back at the tail. The
// crossings of what is drawn next are those of the plain walk, and the pick
// searches find only entities of the list, among them every line near the
// box, in list order.
TEST(SnapList, UndoAndRedoOfALargeReplacementLeaveTheIndexRight)
{
    Scene plain(false);
    Scene indexed(true);
    for (Scene* s : {&plain, &indexed}) {
        RandomDrawing(&s->entities, 37, 500, 1);
        s->CollectAll();
    }
    std::mt19937 rng(41);
    std::uniform_int_distribution<int> pick(0, 999);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        for (Scene* s : {&plain, &indexed}) {
            DiscardUndo(&s->entities);
            std::vector<Entity*> moved;
            int i = 0;
            for (Entity* e = s->entities.head; e != nullptr; e = e->next, ++i) {
                if ((i + round) % 2 != 0)
                    moved.push_back(e);
            }
            // As moved, undone, or undone and redone.
            s->ReplaceMoved(moved, 150.0f, 90.0f, round % 3);
        }

        // The clicks after it: pick searches over the list as it now is.
        std::unordered_map<const Entity*, std::size_t> place;
        std::size_t n = 0;
        for (const Entity* e = indexed.entities.head; e != nullptr; e = e->next)
            place[e] = n++;
        for (int box = 0; box < 20; ++box) {
            const double x = pick(rng) * 20.0, y = pick(rng) * 20.0;
            const std::vector<Entity*>* near =
                FindPickCandidates(&indexed.snaps, &indexed.entities, x - 300, y - 300, x + 300, y + 300);
            ASSERT_NE(near, nullptr);
            std::size_t last = 0;
            for (std::size_t k = 0; k < near->size(); ++k) {
                auto it = place.find((*near)[k]);
                ASSERT_NE(it, place.end()) << "a candidate out of the list";
                EXPECT_TRUE(k == 0 || it->second > last);
                last = it->second;
            }
            for (const Entity* e = indexed.entities.head; e != nullptr; e = e->next) {
                if (e->type != kEntityLine || e->values.size() < 4 || !std::isfinite(e->values[0]) ||
                    !std::isfinite(e->values[1]) || !std::isfinite(e->values[2]) || !std::isfinite(e->values[3]))
                    continue;
                const double x0 = std::min(e->values[0], e->values[2]), x1 = std::max(e->values[0], e->values[2]);
                const double y0 = std::min(e->values[1], e->values[3]), y1 = std::max(e->values[1], e->values[3]);
                if (x1 < x - 300 || x0 > x + 300 || y1 < y - 300 || y0 > y + 300)
                    continue;
                EXPECT_NE(std::find(near->begin(), near->end(), e), near->end()) << "a line near the box missed";
            }
        }

        // What is drawn next, without ending the undo and after it.
        for (int k = 0; k < 2; ++k) {
            int subtype = 0;
            const int type = k == 0 ? kEntityLine : kEntityCircle;
            const std::vector<float> values = RandomValues(rng, type, &subtype);
            for (Scene* s : {&plain, &indexed}) {
                if (k == 1)
                    DiscardUndo(&s->entities);
                s->added.push_back(Append(&s->entities, type, values, subtype));
                CollectSnapPoints(&s->snaps, s->added.back());
            }
        }
    }
    ExpectSameLists(plain, indexed);
}

// A whole undo of many entities discarded at once (the cells of the index
// and of the points swept once) leaves what discarding it entity by entity
// leaves: the same nodes, and the same answers to the snap and pick searches
// and to what is drawn next. Replacements of every second, fifth and
// fortieth entity and of all of them, as moved, undone and redone.
TEST(SnapList, AWholeUndoDiscardedAtOnceAsEntityByEntity)
{
    Scene byEntity(true);
    Scene atOnce(true);
    byEntity.entities.onFreeChain = nullptr;
    for (Scene* s : {&byEntity, &atOnce}) {
        RandomDrawing(&s->entities, 43, 600, 1);
        s->CollectAll();
    }
    std::mt19937 rng(47);
    std::uniform_int_distribution<int> pick(0, 999);
    const int every[] = {2, 5, 40, 1, 3, 1, 2, 7};
    for (int round = 0; round < static_cast<int>(std::size(every)); ++round) {
        SCOPED_TRACE(round);
        for (Scene* s : {&byEntity, &atOnce}) {
            DiscardUndo(&s->entities);
            std::vector<Entity*> moved;
            int i = 0;
            for (Entity* e = s->entities.head; e != nullptr; e = e->next, ++i)
                if (e->type != kEntityModuleRef && i % every[round] == 0)
                    moved.push_back(e);
            s->ReplaceMoved(moved, 310.0f, -170.0f, round % 3);
        }
        ASSERT_NO_FATAL_FAILURE(ExpectSameLists(byEntity, atOnce));

        // The searches near points, by the places of the nodes and entities
        // found.
        for (int box = 0; box < 20; ++box) {
            const double x = pick(rng) * 20.0, y = pick(rng) * 20.0;
            std::vector<std::size_t> points[2], picks[2];
            int side = 0;
            for (Scene* s : {&byEntity, &atOnce}) {
                std::unordered_map<const SnapPoint*, std::size_t> node;
                std::size_t n = 0;
                for (const SnapPoint* p = s->snaps.head; p != nullptr; p = p->next)
                    node[p] = n++;
                const std::vector<SnapPoint*>* near = FindSnapPointsInBox(&s->snaps, x - 400, y - 400, x + 400, y + 400);
                ASSERT_NE(near, nullptr);
                for (const SnapPoint* p : *near)
                    points[side].push_back(node.at(p));
                std::unordered_map<const Entity*, std::size_t> id;
                for (std::size_t k = 0; k < s->added.size(); ++k)
                    id[s->added[k]] = k;
                const std::vector<Entity*>* candidates =
                    FindPickCandidates(&s->snaps, &s->entities, x - 300, y - 300, x + 300, y + 300);
                ASSERT_NE(candidates, nullptr);
                for (const Entity* e : *candidates)
                    picks[side].push_back(id.at(e));
                ++side;
            }
            EXPECT_EQ(points[0], points[1]) << "snap points near " << x << ", " << y;
            EXPECT_EQ(picks[0], picks[1]) << "pick candidates near " << x << ", " << y;
        }

        // What is drawn next crosses the same entities.
        int subtype = 0;
        const std::vector<float> values = RandomValues(rng, kEntityLine, &subtype);
        for (Scene* s : {&byEntity, &atOnce}) {
            s->added.push_back(Append(&s->entities, kEntityLine, values, subtype));
            CollectSnapPoints(&s->snaps, s->added.back());
        }
        ASSERT_NO_FATAL_FAILURE(ExpectSameLists(byEntity, atOnce));
    }
    for (Scene* s : {&byEntity, &atOnce})
        DiscardUndo(&s->entities);
    ExpectSameLists(byEntity, atOnce);
}

// A set re-created by one translation carries its snap points over, both
// where the copies' records come with their places in the spatial index and
// where they are made by themselves (no index): the two lists hold the same
// nodes, after moves of the whole drawing and of parts of it that leave
// entities of crossing types behind.
TEST(SnapList, ASetMovedByOneTranslationCarriesTheSamePointsWithAndWithoutTheIndex)
{
    Scene plain(false);
    Scene indexed(true);
    for (Scene* s : {&plain, &indexed}) {
        RandomDrawing(&s->entities, 71, 500, 1);
        s->CollectAll();
    }
    const int every[] = {1, 3, 1, 7, 2};
    for (int round = 0; round < static_cast<int>(std::size(every)); ++round) {
        SCOPED_TRACE(round);
        const float dx = round % 2 == 0 ? 730.5f : -1210.25f, dy = round % 2 == 0 ? -95.0f : 415.75f;
        for (Scene* s : {&plain, &indexed}) {
            DiscardUndo(&s->entities);
            std::vector<Entity*> moved;
            int i = 0;
            for (Entity* e = s->entities.head; e != nullptr; e = e->next, ++i)
                if (i % every[round] == 0)
                    moved.push_back(e);
            MovedSnapSet set;
            set.map = [dx, dy](double x, double y, double* ox, double* oy) {
                *ox = x + dx;
                *oy = y + dy;
            };
            set.sourcesLeave = true;
            set.translation = true;
            set.othersStay = every[round] != 1;
            set.copies = moved.size();
            BeginMovedSnapSet(&s->snaps, std::move(set));
            Entity* firstNew = nullptr;
            for (Entity* e : moved) {
                // The points moved: a circle's, an arc's and a text's first
                // pair only (then radii, angles and sizes).
                std::vector<float> v(e->values.begin(), e->values.end());
                const bool onePoint = e->type == kEntityCircle || e->type == kEntityArc || e->type == kEntityText;
                for (std::size_t k = 0; k + 1 < v.size() && (k == 0 || !onePoint); k += 2) {
                    v[k] += dx;
                    v[k + 1] += dy;
                }
                NoteNextCopyOf(&s->snaps, e);
                Entity* copy = Append(&s->entities, e->type, v, e->subtype);
                s->added.push_back(copy);
                CollectSnapPoints(&s->snaps, copy);
                firstNew = firstNew != nullptr ? firstNew : copy;
                e->state = kStateMarked;
            }
            EndMovedSnapSet(&s->snaps);
            DetachMarkedEntities(&s->entities);
            s->entities.copiesHead = firstNew;
            s->entities.undoState = kUndoReplaced;
        }
        ASSERT_NO_FATAL_FAILURE(ExpectSameLists(plain, indexed));
        for (Scene* s : {&plain, &indexed})
            ToggleUndo(&s->entities);
        ASSERT_NO_FATAL_FAILURE(ExpectSameLists(plain, indexed));
        for (Scene* s : {&plain, &indexed})
            ToggleUndo(&s->entities);
    }
}

// The snap search near a point visits the cells of the points' grid: it
// finds, in list order, exactly the points a walk over the list finds in the
// box, for points on the cells' borders (multiples of 256 mm, as every cell
// size is), just beside them, below zero, at the edge of what cells file and
// beyond it, and boxes whose edges lie on those borders too, as the grid
// grows and takes larger cells.
TEST(SnapList, PointsInABoxOnAndBesideTheCellBordersAreThoseAWalkFinds)
{
    EntityList entities;
    Entity* owner = Append(&entities, kEntityPoint, {0.0f, 0.0f});
    SnapList snaps;
    std::mt19937 rng(61);
    std::uniform_int_distribution<int> cell(-24, 24);
    std::uniform_int_distribution<int> beside(0, 3);
    const auto coordinate = [&] {
        const float border = static_cast<float>(cell(rng) * 256 * (beside(rng) == 0 ? 64 : 1));
        switch (beside(rng)) {
        case 0:
            return std::nextafter(border, -1.0e30f);
        case 1:
            return std::nextafter(border, 1.0e30f);
        default:
            return border;
        }
    };
    const float far[] = {1.0e9f, -1.0e9f, std::nextafter(1.0e9f, 2.0e9f), -2.0e9f, INFINITY, NAN};
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        for (int i = 0; i < 500 * (round + 1); ++i)
            ASSERT_EQ(AddSnapPoint(&snaps, owner, kSnapPosition, coordinate(), coordinate()), 0);
        for (float f : far)
            ASSERT_EQ(AddSnapPoint(&snaps, owner, kSnapPosition, f, coordinate()), 0);
        for (int box = 0; box < 60; ++box) {
            double x0 = coordinate(), x1 = coordinate(), y0 = coordinate(), y1 = coordinate();
            if (box % 7 == 0) {
                x0 = -1.0e9;
                x1 = 1.0e9;
            }
            if (x0 > x1)
                std::swap(x0, x1);
            if (y0 > y1)
                std::swap(y0, y1);
            std::vector<const SnapPoint*> walked;
            for (const SnapPoint* p = snaps.head; p != nullptr; p = p->next)
                if (x0 <= p->x && p->x <= x1 && y0 <= p->y && p->y <= y1)
                    walked.push_back(p);
            const std::vector<SnapPoint*>* found = FindSnapPointsInBox(&snaps, x0, y0, x1, y1);
            if (found == nullptr)
                continue;  // too large a box for the grid: the walk is made
            const std::vector<const SnapPoint*> indexed(found->begin(), found->end());
            EXPECT_EQ(indexed, walked) << "box " << x0 << ", " << y0 << " to " << x1 << ", " << y1;
        }
    }
}

} // namespace
