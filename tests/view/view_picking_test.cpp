#include <cmath>
#include <map>
#include <set>

#include "tests/view/pick_fixture.h"
#include "view/view_picking.h"

namespace {

class PickTest : public PickFixture {
protected:
    Entity* Pick(int filter, float x, float y, float* ox = nullptr, float* oy = nullptr)
    {
        float px, py;
        Entity* e = view.PickEntitySnap(filter, SX(x), SY(y), &px, &py);
        if (ox)
            *ox = px;
        if (oy)
            *oy = py;
        return e;
    }
};

// One entity of every pickable type, each around its own point (455 + 910 i
// on both axes: halfway between grid nodes, so the module reference point
// offers no node there), and the module reference point's node far away.
TEST_F(PickTest, EachFilterPicksExactlyTheTypesOfItsGroup)
{
    view.gridOn = 1;
    std::map<int, std::pair<float, float>> at;  // type -> click point
    auto P = [](int i) { return 455.0f + 910.0f * static_cast<float>(i); };
    int i = 0;
    auto place = [&](int type) {
        at[type] = {P(i), P(i)};
        return P(i++);
    };
    float c;
    c = place(10);
    Add(10, {kTagX, kTagY}, {c, c});
    c = place(20);
    Line(c - 100, c, c + 100, c);
    c = place(21);
    Add(21, {kTagX, kTagY, kTagX2, kTagY2}, {c, c, c + 1, c});
    c = place(22);
    Add(22, {kTagX, kTagY, kTagX2, kTagY2}, {c, c, c, c + 1});
    c = place(24);
    Add(24, {kTagX, kTagY, kTagX, kTagY, kTagX, kTagY}, {c - 100, c, c, c, c + 100, c});
    c = place(26);
    Add(26, {}, {c - 100, c, c + 100, c});
    c = place(30);
    Circle(c - 50, c, 50);
    c = place(31);
    Arc(c - 50, c, 50, -45, 45);
    c = place(40);
    Add(40, {kTagX, kTagY, kTagHeight, kTagWidth, kTagAngle}, {c - 10, c - 10, 50, 50, 0}, "AB");
    c = place(41);
    Add(41, {kTagX, kTagY, kTagHeight, kTagWidth, kTagAngle, 60, 61, 70, 71},
        {c - 10, c - 10, 50, 50, 0, c + 300, c + 300, c + 350, c + 300}, "AB");
    c = place(70);
    Boundary(70, {{c - 50, c - 50}, {c + 50, c - 50}, {c + 50, c + 50}, {c - 50, c + 50}});
    c = place(71);
    Add(71, {4, 0, 0, 0, 0, 0, 0, kTagX, kTagY, kTagX, kTagY, kTagX, kTagY, kTagX, kTagY},
        {0, 0, 0, c - 50, c - 50, c + 50, c + 50, c - 50, c - 50, c + 50, c - 50, c + 50, c + 50, c - 50, c + 50});
    c = place(80);
    Add(80, {kTagX, kTagY, kTagX2, kTagY2}, {c - 50, c - 50, c + 50, c + 50}, "a.png");
    c = place(90);
    Add(90, {}, {c - 100, c, c + 100, c});
    c = place(160);
    Add(160, {}, {c - 100, c, c + 100, c});
    Add(11, {kTagX, kTagY, kTagHeight}, {0, 0, 910});
    at[11] = {910.0f * 40, 910.0f * 40};
    // Types that are never picked here.
    Add(110, {}, {0, 0, 0, 300, 300, 300, 300, 0, 0, 0});
    Add(50, {}, {});

    const std::map<int, std::set<int>> groups = {
        {0, {10, 11, 20, 21, 22, 24, 26, 30, 31, 40, 41, 70, 71, 80, 90, 160}},
        {1, {10, 20, 21, 22, 24, 26, 30, 31, 40, 41, 70, 71, 80, 90, 160}},
        {-10, {10, 11}},
        {-11, {10, 11, 40}},
        {-20, {20, 21, 22}},
        {-21, {20, 31}},
        {-22, {20, 21, 22, 30, 31}},
        {-23, {20, 30, 31}},
        {-24, {20, 21, 22, 24, 26, 30, 31}},
        {-25, {20, 21, 22, 30, 31, 90}},
        {-30, {30, 31}},
        {-50, {10, 20, 21, 22}},
        {31, {31}},
        {160, {160}},
        {110, {}},
        {-7, {}},
        {-999, {}},
    };
    for (const auto& [filter, types] : groups)
        for (const auto& [type, point] : at) {
            Entity* e = Pick(filter, point.first, point.second);
            const bool expected = types.count(type) != 0;
            EXPECT_EQ(e != nullptr && e->type == type, expected) << "filter " << filter << " type " << type;
            if (!expected) {
                EXPECT_TRUE(e == nullptr) << "filter " << filter << " type " << type << " gave " << e->type;
            }
        }
}

TEST_F(PickTest, RadiusIsTenViewPixelsWhateverTheZoom)
{
    // Two model millimetres per pixel: the limit is 20 mm.
    view.zoom = 50.0f;
    Entity* line = Line(0, 5000, 8000, 5000);
    float x, y;
    EXPECT_EQ(view.PickEntitySnap(0, SX(4000), SY(5000) - 9, &x, &y), line);
    EXPECT_FLOAT_EQ(x, 4000.0f);
    EXPECT_FLOAT_EQ(y, 5000.0f);
    EXPECT_EQ(view.PickEntitySnap(0, SX(4000), SY(5000) - 10, &x, &y), line);
    EXPECT_EQ(view.PickEntitySnap(0, SX(4000), SY(5000) - 11, &x, &y), nullptr);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
    // Beyond the end of the segment the foot is off it.
    EXPECT_EQ(view.PickEntitySnap(0, SX(8010), SY(5000), &x, &y), nullptr);
}

TEST_F(PickTest, MarkedEntitiesAndHiddenLayersAreSkipped)
{
    Entity* marked = Line(0, 100, 1000, 100);
    marked->state = kStateMarked;
    EXPECT_EQ(Pick(0, 500, 100), nullptr);

    Entity* hidden = Line(0, 300, 1000, 300, 0, 3);
    view.layerModes[3] = kLayerHidden;
    EXPECT_EQ(Pick(0, 500, 300), nullptr);
    view.layerModes[3] = kLayerHiddenChecked;
    EXPECT_EQ(Pick(0, 500, 300), nullptr);
    view.layerModes[3] = kLayerGrey;
    EXPECT_EQ(Pick(0, 500, 300), hidden);
    view.layerModes[3] = kLayerOwnColours;
    EXPECT_EQ(Pick(0, 500, 300), hidden);
    view.layerModes[3] = kLayerHidden;
    view.currentLayer = 3;
    EXPECT_EQ(Pick(0, 500, 300), hidden);

    // Another floor counts by its layer alone; pickCurrentOnly narrows to
    // the current floor and layer.
    Entity* upstairs = Line(0, 500, 1000, 500, 2, 3);
    EXPECT_EQ(Pick(0, 500, 500), upstairs);
    view.pickCurrentOnly = 1;
    EXPECT_EQ(Pick(0, 500, 500), nullptr);
    EXPECT_EQ(Pick(0, 500, 300), hidden);
}

TEST_F(PickTest, NearestCandidateWinsAndTheEarlierOneOnTies)
{
    Entity* far = Line(0, 106, 1000, 106);
    Entity* near = Line(0, 97, 1000, 97);
    float x, y;
    EXPECT_EQ(Pick(0, 500, 100, &x, &y), near);
    EXPECT_FLOAT_EQ(y, 97.0f);
    Entity* tieA = Line(0, 2004, 1000, 2004);
    Line(0, 1996, 1000, 1996);
    EXPECT_EQ(Pick(0, 500, 2000), tieA);
    (void)far;

    // A point entity returns its own stored point.
    Entity* point = Add(10, {kTagX, kTagY}, {3000.25f, 3000.5f});
    EXPECT_EQ(Pick(0, 3003, 3002, &x, &y), point);
    EXPECT_FLOAT_EQ(x, 3000.25f);
    EXPECT_FLOAT_EQ(y, 3000.5f);
}

TEST_F(PickTest, GridNodeOfTheModuleReferenceComesFirst)
{
    Add(11, {kTagX, kTagY, kTagHeight}, {0, 0, 910});
    Entity* line = Line(0, 1822, 4000, 1822);
    float x, y;
    view.gridOn = 1;
    Entity* e = Pick(0, 1823, 1825, &x, &y);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->type, kEntityModuleRef);
    EXPECT_FLOAT_EQ(x, 1820.0f);
    EXPECT_FLOAT_EQ(y, 1820.0f);
    EXPECT_EQ(Pick(1, 1823, 1825), line);
    view.gridOn = 0;
    EXPECT_EQ(Pick(0, 1823, 1825), line);
    // Subdivided grid.
    view.gridOn = 1;
    GridDivisions = 4;  // pitch 227.5
    e = Pick(-10, 227, 456, &x, &y);
    ASSERT_NE(e, nullptr);
    EXPECT_FLOAT_EQ(x, 227.5f);
    EXPECT_FLOAT_EQ(y, 455.0f);
}

TEST_F(PickTest, TextsFillsAndImagesTakeTheClickPoint)
{
    Line(0, 1000, 4000, 1000);
    Entity* text = Add(40, {kTagX, kTagY, kTagHeight, kTagWidth, kTagAngle}, {1000, 995, 100, 100, 0}, "ABCD");
    float x, y;
    // Inside the text box the text wins over the nearer line before it.
    EXPECT_EQ(Pick(0, 1100, 1001, &x, &y), text);
    EXPECT_FLOAT_EQ(x, 1100.0f);
    EXPECT_FLOAT_EQ(y, 1001.0f);
    // Past width * 0.5 * bytes (200 mm) it is not hit.
    EXPECT_NE(Pick(0, 1201, 1001), text);

    // An image wins unless a later entity is more than 0.1 mm nearer than
    // the limit at the time.
    Entity* image = Add(80, {kTagX, kTagY, kTagX2, kTagY2}, {3000, 3000, 3500, 3500}, "a.png");
    Entity* lineInImage = Line(3000, 3105, 3500, 3105);
    EXPECT_EQ(Pick(0, 3200, 3100), lineInImage);  // 5 mm < 9.9 mm
    lineInImage->state = kStateMarked;
    Line(3000, 3090.05f, 3500, 3090.05f);          // 9.95 mm: not better
    EXPECT_EQ(Pick(0, 3200, 3100), image);
}

TEST_F(PickTest, ClosedAreasCountCrossingsLeftOfThePoint)
{
    // An L-shaped fill; its empty corner lies inside the bounding box.
    Entity* fill = Boundary(70, {{0, 0}, {2000, 0}, {2000, 1000}, {1000, 1000}, {1000, 2000}, {0, 2000}});
    EXPECT_EQ(Pick(0, 500, 1500), fill);
    EXPECT_EQ(Pick(0, 1500, 500), fill);
    EXPECT_EQ(Pick(0, 1500, 1500), nullptr);

    // A circle boundary.
    Entity* disc = Add(70, {50, 51, 52}, {6000, 6000, 500}, nullptr, 1);
    EXPECT_EQ(Pick(0, 6300, 6300), disc);
    EXPECT_EQ(Pick(0, 6400, 6400), nullptr);
}

TEST_F(PickTest, BoundariesOfAnyLengthAreReadWhole)
{
    // A fill of 402 vertices: a comb whose 100 teeth cross the probe line
    // 200 times; a point in the last tooth is inside, one in the last gap
    // outside.
    std::vector<std::pair<float, float>> pts;
    pts.push_back({0, 0});
    for (int t = 0; t < 100; ++t) {
        const float x0 = 100.0f * t;
        pts.push_back({x0, 100});
        pts.push_back({x0, 1000});
        pts.push_back({x0 + 50, 1000});
        pts.push_back({x0 + 50, 100});
    }
    pts.push_back({10000, 100});
    pts.push_back({10000, 0});
    Entity* comb = Boundary(70, pts);
    ASSERT_GT(comb->subtype, 128);
    EXPECT_EQ(Pick(0, 9925, 500), comb);
    EXPECT_EQ(Pick(0, 9975, 500), nullptr);
    EXPECT_EQ(Pick(0, 25, 500), comb);
    EXPECT_EQ(Pick(0, 75, 500), nullptr);

    // A room by lines of 40 points is picked by PickRoom the same way.
    std::vector<std::pair<float, float>> stair;
    for (int k = 0; k < 19; ++k) {
        stair.push_back({20000.0f + 100 * k, 20000.0f + 100 * k});
        stair.push_back({20000.0f + 100 * (k + 1), 20000.0f + 100 * k});
    }
    stair.push_back({20000.0f + 1900, 20000.0f + 1900});
    stair.push_back({20000.0f, 20000.0f + 1900});
    Entity* room = Boundary(kEntityRoomLines, stair);
    float x, y;
    EXPECT_EQ(view.PickRoom(SX(20150), SY(20300), &x, &y), room);
    EXPECT_EQ(view.PickRoom(SX(21850), SY(20050), &x, &y), nullptr);
}

TEST_F(PickTest, ArcsArePickedOnTheArcOrAsCircles)
{
    Entity* arc = Arc(1000, 1000, 500, 0, 90);
    float x, y;
    EXPECT_EQ(Pick(0, 1000 + 500 * std::cos(0.7f), 1000 + 500 * std::sin(0.7f), &x, &y), arc);
    EXPECT_EQ(Pick(0, 500, 1000), nullptr);  // 180 degrees: not on the arc
    // 10.2 to 10.9 degrees counts as a full circle.
    Entity* full = Arc(4000, 1000, 500, 10.2f, 10.9f);
    EXPECT_EQ(Pick(0, 3500, 1002, &x, &y), full);
    EXPECT_NEAR(x, 3500.0f, 0.01f);
}

TEST_F(PickTest, SplinesArePickedOnEveryPieceThePainterDraws)
{
    // The last span ends at (P1 + 5 P2) / 6 = (11000, 1000); the straight
    // piece from there to P2 is drawn and picked like the rest.
    Entity* spline = Add(24, {kTagX, kTagY, kTagX, kTagY, kTagX, kTagY}, {0, 0, 6000, 6000, 12000, 0});
    float x, y;
    EXPECT_EQ(Pick(0, 11500, 500, &x, &y), spline);
    EXPECT_NEAR(x, 11500.0f, 0.5f);
    EXPECT_NEAR(y, 500.0f, 0.5f);
    EXPECT_EQ(Pick(0, 6000, 4000, &x, &y), spline);  // (P0 + 4 P1 + P2) / 6
    EXPECT_EQ(Pick(0, 6000, 6000), nullptr);          // the control point is off the curve
}

TEST_F(PickTest, PickRoomReturnsTheFirstRoomOfTheCurrentLayer)
{
    Entity* a = Add(110, {}, {0, 0, 0, 1000, 1000, 1000, 1000, 0, 0, 0});
    Add(110, {}, {500, 500, 500, 1500, 1500, 1500, 1500, 500, 500, 500});
    float x, y;
    EXPECT_EQ(view.PickRoom(SX(700), SY(700), &x, &y), a);
    EXPECT_FLOAT_EQ(x, 700.0f);
    a->state = kStateMarked;
    EXPECT_NE(view.PickRoom(SX(700), SY(700), &x, &y), a);
    view.currentLayer = 1;
    EXPECT_EQ(view.PickRoom(SX(700), SY(700), &x, &y), nullptr);
    EXPECT_EQ(x, 0.0f);
}

TEST(PickHelpers, VectorAngleAndEntitySnapPoint)
{
    EXPECT_DOUBLE_EQ(CalcVectorAngle(0, 1), 1.570796326794865);
    EXPECT_DOUBLE_EQ(CalcVectorAngle(0, -1), 4.712388980384595);
    EXPECT_DOUBLE_EQ(CalcVectorAngle(0, 0), 0.0);
    EXPECT_NEAR(CalcVectorAngle(-1, -1), 3.14159265358979 * 1.25, 1e-9);
    EXPECT_NEAR(CalcVectorAngle(1, -1), 3.14159265358979 * 1.75, 1e-9);

    EntityList list;
    SnapList snaps;
    Entity e;
    AddSnapPoint(&snaps, &e, kSnapEnd, 1, 2);
    SnapPoint* off = snaps.tail;
    off->flag = kSnapOff;
    AddSnapPoint(&snaps, &e, kSnapEnd, 3, 4);
    float x, y;
    EXPECT_EQ(GetEntitySnapPoint(&snaps, &e, kSnapEnd, &x, &y), 1);
    EXPECT_EQ(x, 3.0f);
    EXPECT_EQ(GetEntitySnapPoint(&snaps, &e, kSnapStart, &x, &y), 0);
    EXPECT_EQ(x, 0.0f);
}

}  // namespace
