// The indexed pick and snap searches against the walks over the whole lists:
// on a random drawing edited by deletes, undo and redo, state and flag
// changes, every search must give the same entity, point, kind and distance.
#include <cmath>
#include <random>
#include <vector>

#include "model/entity_list.h"
#include "model/object_children.h"
#include "tests/view/pick_fixture.h"
#include "view/view_picking.h"

namespace {

// One random engine drives everything here: AddRandom and Edit change the list and the snap
// points, then Compare puts the same queries to two views that differ in useSearchIndex. The walk
// over the whole lists is the reference, so the fixture holds no expected results of its own.
class SearchIndexTest : public PickFixture {
protected:
    float Coord() { return std::uniform_real_distribution<float>(0.0f, 8000.0f)(rng); }
    float Offset(float r) { return std::uniform_real_distribution<float>(-r, r)(rng); }
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

    // One random entity of a pickable type (now and then a room or a copy of
    // the previous entity, for ties), with its snap points.
    void AddRandom()
    {
        const float x = Coord(), y = Coord();
        Entity* e = nullptr;
        // One entity in four goes to floor 1 and one in five to a layer from 1 to 3, the layers
        // the test sets to grey, hidden and own colours.
        const int floor = Int(0, 3) == 0 ? 1 : 0;
        const int layer = Int(0, 4) == 0 ? Int(1, 3) : 0;
        // Eighteen equally likely draws: circles and arcs take two each, and 17 has no case of its
        // own, so it gives a line through the default.
        switch (Int(0, 17)) {
        case 0:
            e = Add(kEntityPoint, {kTagX, kTagY}, {x, y}, nullptr, 0, floor, layer);
            break;
        case 1:
            e = Add(Int(0, 1) ? kEntityHGuide : kEntityVGuide, {kTagX, kTagY, kTagX2, kTagY2},
                    {x, y, x + Offset(5.0f), y + Offset(5.0f)}, nullptr, 0, floor, layer);
            break;
        case 2:
            e = Add(kEntitySpline, {kTagX, kTagY, kTagX, kTagY, kTagX, kTagY, kTagX, kTagY},
                    {x, y, x + Offset(400), y + Offset(400), x + Offset(400), y + Offset(400), x + Offset(400),
                     y + Offset(400)},
                    nullptr, 0, floor, layer);
            break;
        case 3:
            e = Add(kEntityFreehand, {}, {x, y, x + Offset(300), y + Offset(300), x + Offset(300), y + Offset(300)},
                    nullptr, 0, floor, layer);
            break;
        case 4:
        case 5:
            // The added 20 keeps the radius between 20 and 420, so no circle shrinks to a point.
            e = Add(kEntityCircle, {kTagX, kTagY, kTagRadius}, {x, y, 20.0f + std::fabs(Offset(400))}, nullptr, 0,
                    floor, layer);
            break;
        case 6:
        case 7:
            // The two angles are drawn independently, so the start can be greater than the end,
            // such as 300 and 40.
            e = Add(kEntityArc, {kTagX, kTagY, kTagRadius, kTagStartAngle, kTagEndAngle},
                    {x, y, 20.0f + std::fabs(Offset(400)), std::fabs(Offset(360)), std::fabs(Offset(360))}, nullptr,
                    Int(0, 1) ? 1 : 0, floor, layer);
            break;
        case 8:
            e = Add(Int(0, 1) ? kEntityText : kEntityLeaderText, {kTagX, kTagY, kTagHeight, kTagWidth, kTagAngle},
                    {x, y, 30.0f + std::fabs(Offset(100)), 30.0f + std::fabs(Offset(100)), Offset(180)}, "ABCD", 0,
                    floor, layer);
            break;
        case 9: {
            const float w = 50.0f + std::fabs(Offset(300)), h = 50.0f + std::fabs(Offset(300));
            e = Add(kEntityPaint, {kTagX, kTagY, kTagX, kTagY, kTagX, kTagY, kTagX, kTagY},
                    {x, y, x + w, y, x + w, y + h, x, y + h}, nullptr, 4, floor, layer);
            break;
        }
        case 10: {
            const float w = 50.0f + std::fabs(Offset(300)), h = 50.0f + std::fabs(Offset(300));
            // The thirteen tags and values must stay in step: three leading zeros, two opposite
            // corners of the box, then the three corners of a triangle that is half of it.
            e = Add(kEntityHatch, {3, 0, 0, 0, 0, 0, 0, kTagX, kTagY, kTagX, kTagY, kTagX, kTagY},
                    {0, 0, 0, x, y, x + w, y + h, x, y, x + w, y, x + w, y + h}, nullptr, 0, floor, layer);
            break;
        }
        case 11:
            e = Add(kEntityImage, {kTagX, kTagY, kTagX2, kTagY2},
                    {x, y, x + std::fabs(Offset(300)), y + std::fabs(Offset(300))}, nullptr, 0, floor, layer);
            break;
        case 12:
            e = Add(kEntityPolygon, {}, {x, y, x + Offset(300), y + Offset(300), x + Offset(300), y + Offset(300)},
                    nullptr, 0, floor, layer);
            break;
        case 13:
            e = Add(kEntityWall, {}, {x, y, x + Offset(600), y + Offset(600)}, nullptr, 0, floor, layer);
            break;
        case 14:
            // The first corner is repeated as the fifth point, which closes the outline.
            e = Add(kEntityRoomRect, {}, {x, y, x + 300, y, x + 300, y + 300, x, y + 300, x, y}, nullptr, 0, floor,
                    layer);
            break;
        case 16: {
            // A pillar with its outline, reached from anywhere on its body.
            const float values[3] = {x, y, 60.0f + std::fabs(Offset(400))};
            const int kind = Int(0, 4);
            e = Add(kEntityPillar, {}, {values[0], values[1], values[2]}, nullptr, kind, floor, layer);
            if (e != nullptr) {
                BuildPillarGeometry(values, &list, e, EntityTemplate(*e));
                // The walk starts at the pillar and runs to the end of the list, so it takes in
                // the outline only because those entities come after their pillar.
                for (Entity* c = e; c != nullptr; c = c->next)
                    CollectSnapPoints(&snaps, c);
                // The snap points are collected already; with e left set, the common step after
                // the switch would collect the pillar's a second time.
                e = nullptr;
            }
            break;
        }
        case 15:
            // A copy of the last entity: every search meets a tie.
            if (list.tail != nullptr && list.tail->type != kEntityModuleRef) {
                // The tail may be a line of a pillar's outline as well as an entity added whole.
                // An empty list or a module reference at the tail gives a line instead, through
                // the fallthrough.
                const Entity* t = list.tail;
                std::vector<std::int16_t> tags = t->tags;
                std::vector<float> values = t->values;
                e = Add(t->type, tags, values, t->text.c_str(), t->subtype, t->floor, t->layer);
                break;
            }
            [[fallthrough]];
        default:
            e = Line(x, y, x + Offset(600), y + Offset(600), floor, layer);
            break;
        }
        if (e != nullptr)
            CollectSnapPoints(&snaps, e);
    }

    // The vector holds pointers in list order, not copies, so it describes the list only until the
    // next edit and has to be taken afresh after one.
    std::vector<Entity*> InList() const
    {
        std::vector<Entity*> all;
        for (Entity* e = list.head; e != nullptr; e = e->next)
            all.push_back(e);
        return all;
    }
    std::vector<SnapPoint*> Nodes() const
    {
        std::vector<SnapPoint*> all;
        for (SnapPoint* p = snaps.head; p != nullptr; p = p->next)
            all.push_back(p);
        return all;
    }

    // A pillar that goes takes its outline with it, as every removal of the
    // program takes an owner's children.
    void MarkChildrenOfMarked()
    {
        // One forward pass is enough for children that come after their parent: a mark set here is
        // seen when a later entity names this one as its parent.
        for (Entity* e = list.head; e != nullptr; e = e->next)
            if (e->parent != nullptr && e->parent->state == kStateMarked)
                e->state = kStateMarked;
    }

    // One random edit of the drawing.
    void Edit()
    {
        std::vector<Entity*> all = InList();
        // With no entities the draw below would ask for an index between 0 and -1, which the
        // distribution does not allow.
        if (all.empty())
            return;
        Entity* some = all[static_cast<std::size_t>(Int(0, static_cast<int>(all.size()) - 1))];
        switch (Int(0, 11)) {
        case 0:
            // A pillar is detached as a group, so that its outline does not stay in the list
            // without it; other entities go one at a time.
            if (some->type == kEntityPillar)
                DetachGroupForUndo(some, &list);
            else
                DetachEntityForUndo(some, &list);
            break;
        case 1:
            // About one entity in 21 is marked. The pass that follows looks at the whole list, so
            // it also catches children of entities that case 10 left marked.
            for (Entity* e : all)
                if (Int(0, 20) == 0)
                    e->state = kStateMarked;
            MarkChildrenOfMarked();
            DetachMarkedEntities(&list);
            break;
        case 2:
        // Undo gets two draws of the twelve, so that a second toggle often follows a first. It is
        // called whether or not a deletion is waiting.
        case 3:
            ToggleUndo(&list);
            break;
        case 4:
            DiscardUndo(&list);
            break;
        case 5:
            for (Entity* e : all)
                if (Int(0, 30) == 0)
                    e->state = kStateMarked;
            MarkChildrenOfMarked();
            PurgeMarkedEntities(&list);
            break;
        // Whatever is not selected becomes selected, so an entity that case 10 left marked can
        // return to the searches here.
        case 6:
            // Selection: states copied into the snap points.
            for (Entity* e : all)
                if (Int(0, 10) == 0)
                    e->state = e->state == kStateSelected ? kStateNormal : kStateSelected;
            SyncSnapStates(&snaps);
            break;
        case 7:
            SetSnapGroupFlag(&snaps, Int(0, 1) ? kSnapOff : kSnapActive, some);
            break;
        case 8: {
            // Flags written directly, as tools and tests do.
            std::vector<SnapPoint*> nodes = Nodes();
            // No call announces these changes, so an index that relied on flags it had stored
            // earlier would differ from the walk in the next comparison.
            for (SnapPoint* p : nodes)
                if (Int(0, 40) == 0)
                    p->flag = static_cast<std::int16_t>(p->flag == kSnapActive ? kSnapOff : kSnapActive);
            break;
        }
        case 9: {
            // An entity moved within the list (as the wall outlines are), the
            // move counted in the list's layout serial.
            Entity* anchor = all[static_cast<std::size_t>(Int(0, static_cast<int>(all.size()) - 1))];
            // Linking an entity behind itself would close the list into a loop, and one that
            // already follows the anchor has nowhere to move.
            if (anchor == some || anchor->next == some)
                break;
            // The entity is unlinked first, with head or tail moved on when it stood at an end, so
            // that the anchor's links no longer mention it when it is put back.
            if (some->prev)
                some->prev->next = some->next;
            else
                list.head = some->next;
            if (some->next)
                some->next->prev = some->prev;
            else
                list.tail = some->prev;
            some->prev = anchor;
            // The anchor's old successor must be read before the anchor's next is overwritten
            // below. With the list S, A, B and A as the anchor, S takes B as its next and the
            // order becomes A, S, B.
            some->next = anchor->next;
            if (anchor->next)
                anchor->next->prev = some;
            else
                list.tail = some;
            anchor->next = some;
            ++list.layoutSerial;
            break;
        }
        case 10:
            // Marked but still in the list: skipped by the pick.
            some->state = some->state == kStateMarked ? kStateNormal : kStateMarked;
            break;
        // The only edit that adds entities: five at a time, to make up for those the other cases
        // remove.
        default:
            DiscardUndo(&list);
            for (int i = 0; i < 5; ++i)
                AddRandom();
            break;
        }
    }

    // A query point: on or near an entity's first point or a snap point, or
    // anywhere.
    void QueryPoint(float* x, float* y)
    {
        std::vector<Entity*> all = InList();
        std::vector<SnapPoint*> nodes = Nodes();
        const int how = Int(0, 3);
        // The first node is left out of the draw, so two are needed; with one, the range would run
        // from 1 to 0. When a list is too short, the query falls back to a point anywhere.
        if (how == 0 && nodes.size() > 1) {
            const SnapPoint* p = nodes[static_cast<std::size_t>(Int(1, static_cast<int>(nodes.size()) - 1))];
            *x = p->x;
            *y = p->y;
        } else if (how == 1 && !all.empty()) {
            // A hatch starts with zeros in its values, so its query lands within 20 of the origin
            // on each axis and not on the hatch itself.
            const Entity* e = all[static_cast<std::size_t>(Int(0, static_cast<int>(all.size()) - 1))];
            *x = e->values.size() >= 2 ? e->values[0] + Offset(20) : Coord();
            *y = e->values.size() >= 2 ? e->values[1] + Offset(20) : Coord();
        } else {
            *x = Coord();
            *y = Coord();
        }
    }

    // Runs every search with and without the indexes; counts the ones that
    // found something.
    void Compare()
    {
        static const int kFilters[] = {kPickAll, kPickAllButModule, kPickLines, kPickCurves, kPickPointsAndTexts,
                                       kEntityText, kEntityImage, kEntityPaint, kEntityHatch, kPickCircles};
        static const float kZooms[] = {100.0f, 10.0f, 1.0f, 0.5f};
        // The copy is made anew at each call, so it carries the current layer modes and settings.
        // Results are compared by address, which works because both views search the same
        // entities.
        CQuorvelView linear = view;
        linear.useSearchIndex = false;
        for (int q = 0; q < 40; ++q) {
            // Every setting drawn here goes to both views; one set on a single view would make the
            // results differ for a reason other than the index.
            view.zoom = linear.zoom = kZooms[Int(0, 3)];
            view.pickCurrentOnly = linear.pickCurrentOnly = Int(0, 5) == 0;
            view.gridOn = linear.gridOn = Int(0, 5) == 0;
            float wx, wy;
            QueryPoint(&wx, &wy);
            int sx, sy;
            // The conversion has to follow the choice of zoom. The shift of up to two pixels
            // afterwards touches only the screen searches; the world searches below keep the exact
            // point.
            view.WorldToScreen(wx, wy, &sx, &sy);
            sx += Int(-2, 2);
            sy += Int(-2, 2);
            SCOPED_TRACE(testing::Message() << "query " << q << " at " << sx << ", " << sy << " zoom " << view.zoom);

            const int filter = kFilters[Int(0, 9)];
            float ax, ay, bx, by;
            Entity* a = view.PickEntitySnap(filter, sx, sy, &ax, &ay);
            Entity* b = linear.PickEntitySnap(filter, sx, sy, &bx, &by);
            // A different entity ends Compare at once, while different coordinates are only
            // recorded. The coordinates are compared exactly, since both ways should reach the
            // same point by the same arithmetic.
            ASSERT_EQ(a, b) << "filter " << filter;
            EXPECT_EQ(ax, bx);
            EXPECT_EQ(ay, by);
            picks += a != nullptr;

            int ka = view.FindSnapPointNear(sx, sy, &ax, &ay);
            int kb = linear.FindSnapPointNear(sx, sy, &bx, &by);
            ASSERT_EQ(ka, kb);
            EXPECT_EQ(ax, bx);
            EXPECT_EQ(ay, by);
            // Only a positive result is a snap kind; 0 means that the nearest point was too far in
            // pixels and -1 that there was none.
            snapped += ka > 0;

            const Entity* exclude = Int(0, 1) && list.head ? list.head->next : nullptr;
            // The distance is a limit going in and the distance found coming out, so each search
            // needs its own variable with the same start.
            float da = std::fabs(Offset(300)), db = da;
            // A miss leaves the outputs alone, so both pairs start from the same value.
            ax = ay = bx = by = -1.0f;
            ka = view.FindSnapPointNearWorld(wx, wy, &ax, &ay, &da, exclude);
            kb = linear.FindSnapPointNearWorld(wx, wy, &bx, &by, &db, exclude);
            ASSERT_EQ(ka, kb);
            EXPECT_EQ(ax, bx);
            EXPECT_EQ(ay, by);
            EXPECT_EQ(da, db);

            const int kind = Int(1, 20);
            // An offset of at most 0.7 on each axis is at most 0.99 mm in all, just inside the 1
            // mm limit, so a query taken from a snap point tests close to the edge.
            const float ox = wx + Offset(0.7f), oy = wy + Offset(0.7f);
            EXPECT_EQ(view.FindEntityAtSnapPoint(kind, ox, oy), linear.FindEntityAtSnapPoint(kind, ox, oy));
            EXPECT_EQ(view.FindEntityAtSnapPoint(kind, wx, wy), linear.FindEntityAtSnapPoint(kind, wx, wy));

            int ga = 0, gb = 0;
            EXPECT_EQ(view.FindGripAt(sx, sy, &ax, &ay, &ga), linear.FindGripAt(sx, sy, &bx, &by, &gb));
            EXPECT_EQ(ax, bx);
            EXPECT_EQ(ay, by);
        }
    }

    // The fixed seed makes a failure repeatable. Content, edits and queries share the engine, so
    // one more draw anywhere changes everything after it.
    std::mt19937 rng{20240611};
    int picks = 0;
    int snapped = 0;
};

TEST_F(SearchIndexTest, IndexedSearchesFindWhatTheWalksFind)
{
    view.layerModes[1] = kLayerGrey;
    view.layerModes[2] = kLayerHidden;
    view.layerModes[3] = kLayerOwnColours;
    const float values[3] = {0.0f, 0.0f, 910.0f};
    // The module reference is added by hand because AddRandom neither makes nor copies one, and
    // some filters treat it apart.
    Add(kEntityModuleRef, {kTagX, kTagY, kTagRadius}, {values[0], values[1], values[2]});
    for (int i = 0; i < 400; ++i)
        AddRandom();
    // Comparing before editing checks the freshly built drawing too. The 60 rounds of 40 queries
    // make 2400 picks, of which the limit of 300 at the end asks one in eight to find something.
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        Compare();
        // An ASSERT inside Compare leaves only that function, so the test has to stop itself.
        if (HasFatalFailure())
            return;
        for (int k = 0; k < 3; ++k)
            Edit();
    }
    // The searches met something often enough to compare.
    EXPECT_GT(picks, 300);
    EXPECT_GT(snapped, 300);
}

}  // namespace
