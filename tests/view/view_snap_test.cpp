/*
 * Checks the snap searches of the view and the rounding to the module grid against points placed
 * by hand. The fixture tests fill the snap list, query it in pixels or millimetres, and expect a
 * snap kind or an owning entity back. Among the kinds returned, 0 and -1 stand for two sorts of
 * miss. The grid tests use no fixture: they work through the globals ModuleValue and
 * GridDivisions, which have to be set before each call that depends on them.
 */
#include <cmath>

#include "tests/view/pick_fixture.h"
#include "view/view_snap.h"

namespace {

class SnapSearchTest : public PickFixture {
protected:
    // These two serve only as owners of snap points: results are told apart by their addresses,
    // and neither is put in the entity list.
    Entity owner;
    Entity other;
};

TEST_F(SnapSearchTest, NearestPointWithinTenPixelsAndAHundredMillimetres)
{
    float x, y;
    EXPECT_EQ(view.FindSnapPointNear(SX(0), SY(0), &x, &y), -1);  // empty list
    AddSnapPoint(&snaps, &owner, kSnapStart, 1000, 1000);
    AddSnapPoint(&snaps, &owner, kSnapEnd, 1006, 1000);
    AddSnapPoint(&snaps, &other, kSnapIntersection, 1000, 1006);  // ties with the end
    AddSnapPoint(&snaps, &owner, kSnapMidpoint, 1002, 1000);
    snaps.tail->flag = kSnapOff;  // switched off: never found

    // Start and end are both 3 mm away, and the start was added first. The midpoint, only 1 mm
    // away, would win if its flag were ignored.
    EXPECT_EQ(view.FindSnapPointNear(SX(1003), SY(1000), &x, &y), kSnapStart);
    EXPECT_EQ(x, 1000.0f);
    EXPECT_EQ(view.FindSnapPointNear(SX(1004), SY(1004), &x, &y), kSnapEnd);  // the earlier of a tie
    EXPECT_EQ(x, 1006.0f);
    EXPECT_EQ(y, 1000.0f);

    // 11 pixels away: too far (0), not missing (-1).
    EXPECT_EQ(view.FindSnapPointNear(SX(989), SY(1000), &x, &y), 0);
    EXPECT_EQ(x, 0.0f);
    // Beyond 100 mm nothing is found, even within 10 pixels.
    view.zoom = 5.0f;  // 20 mm per pixel
    // 120 mm is 6 pixels at this zoom, so only the millimetre limit rules the point out. The next
    // query, at 80 mm or 4 pixels, passes both limits.
    EXPECT_EQ(view.FindSnapPointNear(SX(880), SY(1000), &x, &y), -1);
    EXPECT_EQ(view.FindSnapPointNear(SX(920), SY(1000), &x, &y), kSnapStart);
}

TEST_F(SnapSearchTest, WorldSearchExcludesAnEntityAndNarrowsTheDistance)
{
    AddSnapPoint(&snaps, &owner, kSnapStart, 100, 100);
    AddSnapPoint(&snaps, &other, kSnapEnd, 103, 100);
    float x = -1, y = -1, dist = 10.0f;
    EXPECT_EQ(view.FindSnapPointNearWorld(101, 100, &x, &y, &dist, nullptr), kSnapStart);
    EXPECT_FLOAT_EQ(dist, 1.0f);
    // The last search narrowed the distance to 1, which would shut out the point 2 mm away
    // expected next.
    dist = 10.0f;
    EXPECT_EQ(view.FindSnapPointNearWorld(101, 100, &x, &y, &dist, &owner), kSnapEnd);
    EXPECT_FLOAT_EQ(x, 103.0f);
    EXPECT_FLOAT_EQ(dist, 2.0f);
    x = y = -1;
    dist = 1.5f;
    // With its owner excluded, the only point left is 2 mm away, beyond the limit of 1.5, and a
    // miss must leave all three outputs as they were.
    EXPECT_EQ(view.FindSnapPointNearWorld(101, 100, &x, &y, &dist, &owner), -1);
    EXPECT_EQ(x, -1.0f);
    EXPECT_EQ(dist, 1.5f);
}

TEST_F(SnapSearchTest, EntityAtSnapPointIsStrictlyCloserThanOneMillimetre)
{
    AddSnapPoint(&snaps, &owner, kSnapEnd, 100, 100);
    AddSnapPoint(&snaps, &other, kSnapStart, 100, 100);
    // Both points share one place, so the kind alone decides the owner. The query is 0.71 mm away;
    // the one at exactly 1 mm below must fail.
    EXPECT_EQ(view.FindEntityAtSnapPoint(kSnapEnd, 100.5f, 100.5f), &owner);
    EXPECT_EQ(view.FindEntityAtSnapPoint(kSnapStart, 100.5f, 100.5f), &other);
    EXPECT_EQ(view.FindEntityAtSnapPoint(kSnapEnd, 101.0f, 100.0f), nullptr);
    EXPECT_EQ(view.FindEntityAtSnapPoint(kSnapMidpoint, 100.0f, 100.0f), nullptr);
}

TEST_F(SnapSearchTest, GripsAreTheOwnPointsOfSelectedEntities)
{
    AttachSnapListToEntityList(&snaps, &list);
    Entity* line = Line(1000, 1000, 2000, 1000);
    Entity* crossing = Line(1500, 500, 1500, 1500);
    CollectSnapPoints(&snaps, line);
    CollectSnapPoints(&snaps, crossing);
    float x, y;
    int kind = 0;
    EXPECT_EQ(view.FindGripAt(SX(1003), SY(1000), &x, &y, &kind), nullptr);  // not selected
    // The state is set on the entity alone, without SyncSnapStates, and that has to be enough for
    // its grips to appear.
    line->state = kStateSelected;
    EXPECT_EQ(view.FindGripAt(SX(1003), SY(1000), &x, &y, &kind), line);
    EXPECT_EQ(kind, kSnapStart);
    EXPECT_EQ(x, 1000.0f);
    // Neither the midpoint nor the intersection is a grip.
    EXPECT_EQ(view.FindGripAt(SX(1500), SY(1000), &x, &y, &kind), nullptr);
    // More than 10 pixels away.
    EXPECT_EQ(view.FindGripAt(SX(1989), SY(1000), &x, &y, &kind), nullptr);

    // The child lines of a fitting offer none.
    Entity fitting;
    fitting.type = 121;
    Entity* child = Line(5000, 5000, 6000, 5000);
    child->parent = &fitting;
    child->state = kStateSelected;
    CollectSnapPoints(&snaps, child);
    EXPECT_EQ(view.FindGripAt(SX(5000), SY(5000), &x, &y, &kind), nullptr);
    // Clearing the parent alone brings the grip back, which shows that the parent was what held it
    // off. It also leaves no pointer to the local fitting, which goes before the fixture's list
    // does.
    child->parent = nullptr;
    EXPECT_EQ(view.FindGripAt(SX(5000), SY(5000), &x, &y, &kind), child);
    AttachSnapListToEntityList(&snaps, nullptr);
}

// For a result of 0 the expected gx and gy are -1, the values set before each call, so those rows
// also check that a miss writes nothing.
struct GridCase {
    int divisions;
    float x, y;
    int result;
    float gx, gy;
};

TEST(GridSnap, RoundsToTheSubdividedModule)
{
    ModuleValue = 910.0f;
    // The pitch is 910 over the divisions, and both axes need a node closer than half a pitch.
    // With 2 divisions the pitch is 455: 227.6 goes up to 455, while -300 lies between -455 and
    // -227.5 and has none.
    const GridCase cases[] = {
        {2, 227.5f, 0.0f, 0, -1, -1},       // exactly half a pitch: no node
        {2, 227.6f, 682.6f, 1, 455, 910},
        {2, 100.0f, -300.0f, 0, -1, -1},    // y node 0 lies 300 away
        {1, 455.1f, 1364.9f, 1, 910, 910},
        {1, 1365.1f, 10.0f, 1, 1820, 0},
        {3, 303.0f, 150.0f, 1, 910.0f / 3, 0},
        {4, 342.0f, 113.0f, 1, 455, 0},     // pitch 227.5
        {5, 100.0f, 272.0f, 1, 182, 182},
        {7, 65.1f, 64.9f, 1, 130, 0},
        {10, 45.6f, 136.4f, 1, 91, 91},
        {10, -100.0f, -150.0f, 1, -91, -182},
        {10, -50.0f, 0.0f, 0, -1, -1},      // between -pitch and -half: the positive rule gives node 0
        {10, -45.0f, 0.0f, 1, 0, 0},
    };
    for (const GridCase& c : cases) {
        GridDivisions = c.divisions;
        float gx = -1, gy = -1;
        EXPECT_EQ(SnapToGrid(c.x, c.y, &gx, &gy), c.result) << c.divisions << " " << c.x << " " << c.y;
        EXPECT_FLOAT_EQ(gx, c.gx) << c.divisions << " " << c.x;
        EXPECT_FLOAT_EQ(gy, c.gy) << c.divisions << " " << c.y;
    }
    // Every subdivision from 1 to 10: 0.4 pitch rounds down, 0.6 up.
    for (int d = 1; d <= 10; ++d) {
        GridDivisions = d;
        const float pitch = 910.0f / static_cast<float>(d);
        float gx, gy;
        ASSERT_EQ(SnapToGrid(3 * pitch + 0.4f * pitch, 5 * pitch + 0.6f * pitch, &gx, &gy), 1) << d;
        EXPECT_FLOAT_EQ(gx, 3 * pitch) << d;
        EXPECT_FLOAT_EQ(gy, 6 * pitch) << d;
        float dist;
        // Offsets of 3 and -4 give a distance of 5. They stay far below half of the smallest
        // pitch, 91 at ten divisions, so the same node is nearest throughout.
        EXPECT_EQ(FindNearestSubGridPoint(2 * pitch + 3, 4 * pitch - 4, &gx, &gy, &dist), 1);
        EXPECT_FLOAT_EQ(gx, 2 * pitch);
        EXPECT_FLOAT_EQ(gy, 4 * pitch);
        EXPECT_NEAR(dist, 5.0f, 1e-3f);
    }
    // No pitch: nothing to snap to.
    GridDivisions = 0;
    float gx = -1, gy = -1, dist = -1;
    EXPECT_EQ(SnapToGrid(100, 100, &gx, &gy), 0);
    EXPECT_EQ(gx, -1.0f);
    // Without a pitch this function still reports success and hands the point back at distance 0,
    // unlike SnapToGrid.
    EXPECT_EQ(FindNearestSubGridPoint(100, 100, &gx, &gy, &dist), 1);
    EXPECT_EQ(gx, 100.0f);
    EXPECT_EQ(dist, 0.0f);
    ModuleValue = 0.0f;
    GridDivisions = 1;
    EXPECT_EQ(SnapToGrid(100, 100, &gx, &gy), 0);
    // The global outlives this test, so a zero left here would reach any later test in the same
    // process.
    ModuleValue = 910.0f;
}

}  // namespace
