#include "model/wall_lines.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "cad_fixture.h"
#include "model/cad_mode.h"
#include "model/snap_list.h"

namespace {

void ExpectAllFinite(const std::vector<Entity*>& lines)
{
    for (const Entity* l : lines) {
        for (float v : l->values)
            EXPECT_TRUE(std::isfinite(v));
    }
}

}  // namespace

TEST_F(CadTest, StraightWallGetsSidesAndCapsBeyondItsEnds)
{
    ToolSettings::wallPen = 2;
    ToolSettings::currentLineType = 1;
    Entity* wall = AddWall(&list, 150, {0, 0, 3000, 0});
    wall->layer = 3;
    ASSERT_EQ(BuildWallLines(&sink), 0);
    const std::vector<Entity*> lines = GeneratedLines(list);
    ExpectLinesInOrder(lines, {{-75, 75, -75, -75},
                               {3075, -75, 3075, 75},
                               {-75, 75, 3075, 75},
                               {-75, -75, 3075, -75}});
    for (const Entity* l : lines) {
        EXPECT_EQ(l->parent, wall);
        EXPECT_EQ(l->ownerClass, kOwnerNone);
        EXPECT_EQ(l->word3, 12);
        EXPECT_EQ(l->layer, 3);
        EXPECT_EQ(l->colour, 0u);
    }
}

TEST_F(CadTest, LShapedWallMeetsInMitredCorners)
{
    AddWall(&list, 150, {3000, 0, 0, 0, 0, 3000});
    BuildWallLines(&sink);
    ExpectLinesInOrder(GeneratedLines(list), {{3075, -75, 3075, 75},
                                              {3075, -75, -75, -75},
                                              {3075, 75, 75, 75},
                                              {75, 3075, -75, 3075},
                                              {-75, -75, -75, 3075},
                                              {75, 75, 75, 3075}});
}

TEST_F(CadTest, RectangleRoomGetsInnerAndOuterLinesWithoutCaps)
{
    Entity* room = AddRectRoom(&list, 0, 0, 3640, 2730, 1, 2, 150);
    BuildWallLines(&sink);
    const std::vector<Entity*> lines = GeneratedLines(list);
    ExpectLineSet(lines, {{75, 75, 3565, 75},
                          {3565, 75, 3565, 2655},
                          {3565, 2655, 75, 2655},
                          {75, 2655, 75, 75},
                          {-75, -75, 3715, -75},
                          {3715, -75, 3715, 2805},
                          {3715, 2805, -75, 2805},
                          {-75, 2805, -75, -75}});
    for (const Entity* l : lines)
        EXPECT_EQ(l->parent, room);
}

TEST_F(CadTest, JapaneseRoomOfTheFirstTypeGetsItsMatsToo)
{
    // Room type 0 converts its mats, whatever its class; type 1 does not.
    Entity* washitsu = AddRectRoom(&list, 0, 0, 3640, 2730, 0, 2, 150);
    AddRectRoom(&list, 10000, 0, 3640, 2730, 1, 3, 150);
    BuildWallLines(&sink);
    int tatami = 0;
    for (const Entity* l : GeneratedLines(list)) {
        if (l->parent == washitsu && std::fabs(l->values[1] - 910) < 0.01 &&
            std::fabs(l->values[3] - 910) < 0.01) {
            ++tatami;
            EXPECT_FLOAT_EQ(l->values[0], 75);
            EXPECT_FLOAT_EQ(l->values[2], 3565);
        }
    }
    EXPECT_EQ(tatami, 1);
    EXPECT_EQ(GeneratedLines(list).size(), 8u + 5u + 8u);
}

// Rooms A and B share the edge x = 3640: it is drawn once, at full thickness,
// and the outer lines are split where the shared wall meets them.
const std::vector<Seg> kTwoRoomLines = {
    {75, 75, 3565, 75},        {-75, -75, 3640, -75},     {-75, -75, -75, 2805},
    {75, 75, 75, 2655},        {3565, 75, 3565, 2655},    {3715, 75, 3715, 2655},
    {3715, 75, 7205, 75},      {3640, -75, 7355, -75},    {75, 2655, 3565, 2655},
    {-75, 2805, 3640, 2805},   {3715, 2655, 7205, 2655},  {3640, 2805, 7355, 2805},
    {7205, 75, 7205, 2655},    {7355, -75, 7355, 2805},
};

TEST_F(CadTest, TwoRoomsSharingAWall)
{
    Entity* a = AddRectRoom(&list, 0, 0, 3640, 2730, 1, 2, 150);
    Entity* b = AddRectRoom(&list, 3640, 0, 3640, 2730, 1, 2, 150);
    BuildWallLines(&sink);
    const std::vector<Entity*> lines = GeneratedLines(list);
    ExpectLineSet(lines, kTwoRoomLines);
    // Each line belongs to the room that made the joint it starts from.
    for (const Entity* l : lines) {
        const bool fromB = std::fabs(l->values[0] - 7205) < 0.01 || std::fabs(l->values[0] - 7355) < 0.01;
        EXPECT_EQ(l->parent, fromB ? b : a);
    }
}

// A wall standing on the top edge of a room: the edge splits at the junction,
// its lines meet the wall's, and the wall's free end is capped.
const std::vector<Seg> kWallOnRoomLines = {
    {75, 75, 3565, 75},         {-75, -75, 3715, -75},     {-75, -75, -75, 2805},
    {75, 75, 75, 2655},         {3565, 75, 3565, 2655},    {3715, -75, 3715, 2805},
    {3565, 2655, 1820, 2655},   {3715, 2805, 1895, 2805},  {1820, 2655, 75, 2655},
    {1745, 2805, -75, 2805},    {1895, 4625, 1745, 4625},  {1745, 2805, 1745, 4625},
    {1895, 2805, 1895, 4625},
};

TEST_F(CadTest, WallMeetingARoom)
{
    AddRectRoom(&list, 0, 0, 3640, 2730, 1, 2, 150);
    Entity* wall = AddWall(&list, 150, {1820, 2730, 1820, 4550});
    BuildWallLines(&sink);
    const std::vector<Entity*> lines = GeneratedLines(list);
    ExpectLineSet(lines, kWallOnRoomLines);
    int ofWall = 0;
    for (const Entity* l : lines)
        ofWall += l->parent == wall ? 1 : 0;
    // The junction's joint is the wall's, but both parts of the top edge are
    // drawn from the room's corners, which come first: the wall owns its own
    // three lines.
    EXPECT_EQ(ofWall, 3);
}

TEST_F(CadTest, FreeEdgesOfAClassZeroRoomAreThin)
{
    // A terrace (class 0) beside a living room sharing the terrace's right edge.
    AddRectRoom(&list, 0, 0, 1820, 1820, 1, 0, 150);
    AddRectRoom(&list, 1820, 0, 3640, 3640, 1, 2, 150);
    BuildWallLines(&sink);
    const std::vector<Entity*> lines = GeneratedLines(list);
    auto has = [&](const Seg& s) {
        for (const Entity* l : lines) {
            if (SameSeg(l, s, true))
                return true;
        }
        return false;
    };
    // The free left edge: 1 mm apart.
    EXPECT_TRUE(has({-0.5, -0.5, -0.5, 1820.5}));
    EXPECT_TRUE(has({0.5, 0.5, 0.5, 1819.5}));
    // The shared edge keeps the full thickness.
    EXPECT_TRUE(has({1745, 0.5, 1745, 1819.5}));
    EXPECT_TRUE(has({1895, 75, 1895, 1820}));
}

TEST_F(CadTest, RoomOfThirtyNinePointsIsGeneratedWhole)
{
    // A staircase outline: 38 corners and the closing point.
    std::vector<float> v = {0, 0};
    for (int s = 1; s <= 18; ++s) {
        v.insert(v.end(), {s * 1000.0f, (s - 1) * 1000.0f, s * 1000.0f, s * 1000.0f});
    }
    v.insert(v.end(), {0, 18000, 0, 0});
    ASSERT_EQ(v.size(), 78u);
    AddRoomPoints(&list, kEntityRoomLines, 1, 2, 150, v);
    BuildWallLines(&sink);
    const std::vector<Entity*> lines = GeneratedLines(list);
    EXPECT_EQ(lines.size(), 76u);
    ExpectAllFinite(lines);
    auto has = [&](const Seg& s) {
        for (const Entity* l : lines) {
            if (SameSeg(l, s, true))
                return true;
        }
        return false;
    };
    // The last edge, from (0, 18000) down to the start, and the last step.
    EXPECT_TRUE(has({-75, 18075, -75, -75}));
    EXPECT_TRUE(has({75, 17925, 75, 75}));
    EXPECT_TRUE(has({18075, 16925, 18075, 18075}));
}

TEST_F(CadTest, JointOfTwelveWallsKeepsEveryArm)
{
    for (int k = 0; k < 12; ++k) {
        const double a = k * 30.0 * 3.141592653589793 / 180.0;
        AddWall(&list, 100, {0, 0, static_cast<float>(2000 * std::cos(a)), static_cast<float>(2000 * std::sin(a))});
    }
    BuildWallLines(&sink);
    const std::vector<Entity*> lines = GeneratedLines(list);
    // Two sides and the far cap of every wall.
    EXPECT_EQ(lines.size(), 36u);
    ExpectAllFinite(lines);
}

TEST_F(CadTest, DegenerateRunsGenerateNothingForThemselves)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A repeated vertex is the same wall as without it.
    AddWall(&list, 150, {0, 0, 0, 0, 3000, 0});
    BuildWallLines(&sink);
    ExpectLinesInOrder(GeneratedLines(list), {{-75, 75, -75, -75},
                                              {3075, -75, 3075, 75},
                                              {-75, 75, 3075, 75},
                                              {-75, -75, 3075, -75}});

    // No thickness, one point, all points in one place, a value that is no
    // number: nothing at all.
    EntityList other;
    GeneratedLineSink otherSink{&other, {}, {}};
    AddWall(&other, 0, {0, 0, 3000, 0});
    AddWall(&other, 150, {500, 500});
    AddWall(&other, 150, {9, 9, 9, 9, 9, 9});
    AddWall(&other, 150, {0, 1000, nan, 1000});
    AddRoomPoints(&other, kEntityRoomLines, 1, 2, 150, {5, 5, 5, 5, 5, 5, 5, 5});
    BuildWallLines(&otherSink);
    EXPECT_TRUE(GeneratedLines(other).empty());

    // A straight vertex and a wall doubling back on itself: finite lines, none to the origin.
    EntityList third;
    GeneratedLineSink thirdSink{&third, {}, {}};
    AddWall(&third, 150, {1000, 1000, 2500, 1000, 4000, 1000});
    AddWall(&third, 150, {1000, 5000, 4000, 5000, 2000, 5000});
    BuildWallLines(&thirdSink);
    const std::vector<Entity*> lines = GeneratedLines(third);
    EXPECT_FALSE(lines.empty());
    ExpectAllFinite(lines);
    for (const Entity* l : lines) {
        EXPECT_GT(std::fabs(l->values[0]) + std::fabs(l->values[1]), 500.0f);
        EXPECT_GT(std::fabs(l->values[2]) + std::fabs(l->values[3]), 500.0f);
    }
    EXPECT_EQ(BuildWallLines(&thirdSink), 0);
    EntityList empty;
    GeneratedLineSink emptySink{&empty, {}, {}};
    EXPECT_EQ(BuildWallLines(&emptySink), 1);
}

TEST_F(CadTest, FloorsAreBuiltApart)
{
    // The same room on two floors: each floor gets its own eight lines.
    Entity* ground = AddRectRoom(&list, 0, 0, 3640, 2730, 1, 2, 150, 0);
    Entity* upper = AddRectRoom(&list, 0, 0, 3640, 2730, 1, 2, 150, 1);
    BuildWallLines(&sink);
    int onGround = 0, onUpper = 0;
    for (const Entity* l : GeneratedLines(list)) {
        if (l->parent == ground && l->floor == 0)
            ++onGround;
        if (l->parent == upper && l->floor == 1)
            ++onUpper;
    }
    EXPECT_EQ(onGround, 8);
    EXPECT_EQ(onUpper, 8);
}

TEST_F(CadTest, GeneratedLinesTakeTheStateOfTheOwnersAcceptedOnly)
{
    // A room with its outline and label, two walls apart from it and from
    // each other, and a free line: only the lines generated for the room and
    // the first wall take the state, in list order.
    Entity* free = AddListLine(list, 0, 10000, 1000, 10000);
    Entity* room = AddRoomWithChildren(&list, 0, 0, 3640, 2730, 1, 2, 150);
    Entity* taken = AddWall(&list, 150, {20000, 0, 23000, 0});
    Entity* other = AddWall(&list, 150, {30000, 0, 33000, 0});
    BuildWallLines(&sink);
    std::vector<Entity*> want;
    for (Entity* l : GeneratedLines(list)) {
        if (l->parent == room || l->parent == taken)
            want.push_back(l);
    }
    ASSERT_EQ(want.size(), 12u);

    std::vector<Entity*> handed;
    SetGeneratedLinesState(
        &list, [&](const Entity* owner) { return owner == room || owner == taken; }, kStateSelected,
        [&](Entity* line) { handed.push_back(line); });
    EXPECT_EQ(handed, want);
    for (const Entity* e = list.head; e != nullptr; e = e->next) {
        const bool wanted = std::find(want.begin(), want.end(), e) != want.end();
        EXPECT_EQ(e->state, wanted ? kStateSelected : kStateNormal)
            << "type " << e->type << (e == free ? " (the free line)" : "") << (e->parent == other ? " (other)" : "");
    }

    // Owners told by their own state, without a hand-off: a wall marked for
    // deletion marks its lines, whatever state they had.
    other->state = kStateMarked;
    SetGeneratedLinesState(&list, [](const Entity* owner) { return owner->state == kStateMarked; }, kStateMarked);
    for (const Entity* l : GeneratedLines(list)) {
        const int expected = l->parent == other ? kStateMarked : l->parent == room || l->parent == taken
                                                                     ? kStateSelected
                                                                     : kStateNormal;
        EXPECT_EQ(l->state, expected);
    }
    EXPECT_EQ(room->state, kStateNormal);
    EXPECT_EQ(taken->state, kStateNormal);
}

// --- Switching the mode -----------------------------------------------------

class CadSwitchTest : public CadTest {
protected:
    void SetUp() override
    {
        CadTest::SetUp();
        AttachSnapListToEntityList(&snaps, &list);
        host.list = &list;
        host.refuseWhenProtected = [this] {
            if (protection == 0)
                return false;
            ++messages;
            return true;
        };
        host.isModified = [this] { return modified; };
        host.setModified = [this](bool m) { modified = m; };
        host.onAdded = [this](Entity* e) {
            CollectSnapPoints(&snaps, e);
            modified = true;
        };
        host.updateViews = [this] { ++redraws; };
    }
    void TearDown() override
    {
        AttachSnapListToEntityList(&snaps, nullptr);
        CadTest::TearDown();
    }

    // Snap nodes of a kind.
    int SnapCount(int kind) const
    {
        int n = 0;
        for (const SnapPoint* p = snaps.head; p != nullptr; p = p->next)
            n += p->kind == kind ? 1 : 0;
        return n;
    }

    SnapList snaps;
    CadModeHost host;
    int protection = 0;
    int messages = 0;
    int redraws = 0;
    bool modified = false;
};

TEST_F(CadSwitchTest, OnAndOffLeavesTheDrawingAsItWas)
{
    AddRoomWithChildren(&list, 0, 0, 3640, 2730, 1, 2, 150);
    AddRoomWithChildren(&list, 3640, 0, 3640, 2730, 1, 2, 150);
    AddWall(&list, 150, {1820, 2730, 1820, 4550});
    for (Entity* e = list.head; e != nullptr; e = e->next)
        CollectSnapPoints(&snaps, e);
    const std::vector<std::string> before = Snapshot(list);
    ASSERT_EQ(SnapCount(15), 8);

    ASSERT_EQ(ToggleCadMode(&host), 0);
    EXPECT_EQ(CadMode, 1);
    for (const Entity* e = list.head; e != nullptr; e = e->next)
        EXPECT_NE(e->type, kEntityRoomOutline);
    EXPECT_EQ(SnapCount(15), 0);
    const std::vector<Entity*> lines = GeneratedLines(list);
    EXPECT_FALSE(lines.empty());
    for (const Entity* l : lines) {
        EXPECT_EQ(l->ownerClass, kOwnerNone);
        EXPECT_NE(l->parent, nullptr);
    }
    // Undo right after the switch does nothing.
    const std::vector<std::string> on = Snapshot(list);
    ToggleUndo(&list);
    EXPECT_EQ(Snapshot(list), on);

    ASSERT_EQ(ToggleCadMode(&host), 0);
    EXPECT_EQ(CadMode, 0);
    EXPECT_EQ(Snapshot(list), before);
    EXPECT_EQ(SnapCount(15), 8);
    EXPECT_EQ(redraws, 2);
    ToggleUndo(&list);
    EXPECT_EQ(Snapshot(list), before);
}

TEST_F(CadSwitchTest, RoomOfThirtyNinePointsComesBackWithItsOutline)
{
    std::vector<float> v = {0, 0};
    for (int s = 1; s <= 18; ++s)
        v.insert(v.end(), {s * 1000.0f, (s - 1) * 1000.0f, s * 1000.0f, s * 1000.0f});
    v.insert(v.end(), {0, 18000, 0, 0});
    Entity* room = AddRoomPoints(&list, kEntityRoomLines, 1, 2, 150, v);
    ASSERT_NE(AppendRoomOutline(&list, room, ToolSettings::wallColor), nullptr);
    AddWall(&list, 150, {30000, 0, 33000, 0});
    const std::vector<std::string> before = Snapshot(list);
    ToggleCadMode(&host);
    EXPECT_EQ(GeneratedLines(list).size(), 76u + 4u);
    ToggleCadMode(&host);
    EXPECT_EQ(Snapshot(list), before);
}

// Outlines that cannot be built again, as files bring them: one without a
// room (at the head and further on) and one of a room of more than 80
// values. On and off gives them back as they were, where they were; a room
// without an outline gets the one the room service builds.
TEST_F(CadSwitchTest, OnAndOffKeepsOutlinesThatCannotBeBuiltAgain)
{
    auto orphan = [&](float x) {
        EntityAttr a;
        a.type = kEntityRoomOutline;
        a.subtype = 2;
        a.word2 = 150;
        a.word3 = 11;
        a.valueCount = 10;
        const std::int16_t tags[10] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
        const float v[10] = {x, 0, x + 900, 0, x + 900, 900, x, 900, x, 0};
        Entity* e = nullptr;
        EXPECT_EQ(CreateEntity(a, nullptr, &list, tags, 0x123456, v, nullptr, &e), 0);
        e->ownerClass = kOwnerRoom;
        e->serial = 77;
        return e;
    };
    orphan(-5000);
    AddRoomWithChildren(&list, 0, 0, 3640, 2730, 1, 2, 150);
    // 41 corners and the closing point: 84 values.
    std::vector<float> v;
    for (int k = 0; k < 41; ++k) {
        const double a = 2 * 3.14159265358979 * k / 41;
        v.push_back(static_cast<float>(20000 + 3000 * std::cos(a)));
        v.push_back(static_cast<float>(3000 * std::sin(a)));
    }
    v.push_back(v[0]);
    v.push_back(v[1]);
    Entity* large = AddRoomPoints(&list, kEntityRoomLines, 1, 2, 150, v);
    ASSERT_EQ(AppendRoomOutline(&list, large, ToolSettings::wallColor), nullptr);  // the service makes none
    {
        EntityAttr a = RoomOutlineAttr(*large, large->floor, large->layer, large->valueCount);
        const std::vector<std::int16_t> tags(v.size(), kTagOutline);
        ASSERT_EQ(CreateChildEntity(nullptr, a, &list, kOwnerRoom, tags.data(), 0x654321, v.data(), nullptr, large),
                  0);
    }
    orphan(-8000);
    Entity* bare = AddRectRoom(&list, 0, 5000, 2000, 2000, 1, 2, 150);
    for (Entity* e = list.head; e != nullptr; e = e->next)
        CollectSnapPoints(&snaps, e);
    const std::vector<std::string> before = Snapshot(list);
    const int vertices = SnapCount(15);

    ASSERT_EQ(ToggleCadMode(&host), 0);
    for (const Entity* e = list.head; e != nullptr; e = e->next)
        EXPECT_NE(e->type, kEntityRoomOutline);
    EXPECT_EQ(SnapCount(15), 0);
    ASSERT_EQ(ToggleCadMode(&host), 0);

    // As before, and the bare room has gained its outline right after it.
    std::vector<std::string> after = Snapshot(list);
    ASSERT_EQ(after.size(), before.size() + 1);
    ASSERT_NE(bare->next, nullptr);
    EXPECT_EQ(bare->next->type, kEntityRoomOutline);
    EXPECT_EQ(bare->next->parent, bare);
    after.erase(after.end() - 1);
    EXPECT_EQ(after, before);
    EXPECT_EQ(SnapCount(15), vertices + 4);

    // A drawing freed while the mode is on frees what was set aside.
    ASSERT_EQ(ToggleCadMode(&host), 0);
    ASSERT_NE(list.parkedOutlines, nullptr);
    AttachSnapListToEntityList(&snaps, nullptr);
    ClearSnapList(&snaps);
    FreeAllEntities(&list);
    EXPECT_EQ(list.parkedOutlines, nullptr);
    CadMode = 0;
}

TEST_F(CadSwitchTest, TwoRoomsAndAWallMeetingThemInCadMode)
{
    AddRoomWithChildren(&list, 0, 0, 3640, 2730, 1, 2, 150);
    AddRoomWithChildren(&list, 3640, 0, 3640, 2730, 1, 2, 150);
    // A wall running up from the shared corner.
    AddWall(&list, 150, {3640, 2730, 3640, 4550});
    ToggleCadMode(&host);
    std::vector<Seg> want = kTwoRoomLines;
    // The wall's sides split the top outer line at its faces and run from it,
    // with a cap at the free end.
    for (Seg& s : want) {
        if (s.x1 == -75 && s.y1 == 2805 && s.y2 == 2805)
            s.x2 = 3565;
        if (s.x1 == 3640 && s.y1 == 2805)
            s.x1 = 3715;
    }
    want.push_back({3565, 2805, 3565, 4625});
    want.push_back({3715, 2805, 3715, 4625});
    want.push_back({3715, 4625, 3565, 4625});
    ExpectLineSet(GeneratedLines(list), want);
}

TEST_F(CadSwitchTest, ModifiedFlagIsKeptEitherWay)
{
    AddRoomWithChildren(&list, 0, 0, 3640, 2730, 0, 3, 150);
    for (bool start : {true, false}) {
        modified = start;
        ToggleCadMode(&host);
        EXPECT_EQ(modified, start);
        ToggleCadMode(&host);
        EXPECT_EQ(modified, start);
    }
}

TEST_F(CadSwitchTest, ProtectedDrawingRefusesTheSwitchOnce)
{
    AddRoomWithChildren(&list, 0, 0, 3640, 2730, 0, 3, 150);
    AddWall(&list, 150, {0, 5000, 3000, 5000});
    const std::vector<std::string> before = Snapshot(list);
    protection = 2;
    EXPECT_EQ(ToggleCadMode(&host), 1);
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(CadMode, 0);
    EXPECT_EQ(Snapshot(list), before);
    EXPECT_FALSE(modified);

    // Protected after the switch: switching off still removes every line.
    protection = 0;
    ASSERT_EQ(ToggleCadMode(&host), 0);
    protection = 1;
    ASSERT_EQ(ToggleCadMode(&host), 0);
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(CadMode, 0);
    EXPECT_EQ(Snapshot(list), before);
}

TEST_F(CadSwitchTest, AddingARoomInCadModeRebuildsEveryLine)
{
    AddRoomWithChildren(&list, 0, 0, 3640, 2730, 1, 2, 150);
    ToggleCadMode(&host);
    ASSERT_EQ(GeneratedLines(list).size(), 8u);
    // The add service appends the room without an outline and rebuilds.
    AddRectRoom(&list, 3640, 0, 3640, 2730, 1, 2, 150);
    GeneratedLineSink docSink{&list, host.onAdded, {}};
    RebuildWallLines(&docSink);
    ExpectLineSet(GeneratedLines(list), kTwoRoomLines);
    // Switching off gives both rooms their outlines, each right after its room.
    ToggleCadMode(&host);
    EXPECT_TRUE(GeneratedLines(list).empty());
    int outlines = 0;
    for (const Entity* e = list.head; e != nullptr; e = e->next) {
        if (e->type == kEntityRoomOutline) {
            ++outlines;
            EXPECT_EQ(e->prev, e->parent);
        }
    }
    EXPECT_EQ(outlines, 2);
}
