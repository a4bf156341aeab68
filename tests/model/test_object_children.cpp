/*
 * Checks the children built for pillars and area tables, and that several other entity types yield
 * none. Pillar tests pass a centre and a size straight to Build. Table tests first put rooms into
 * the fixture's list, because the floor areas shown come from them. Children are matched by
 * position: for a table the frame, the column divider and the row lines, then the texts from the
 * bottom row up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "object_fixture.h"
#include "platform/cp932_literal.h"

namespace {

class ObjectChildren : public ObjectChildrenTest {
protected:
    // A room of `area` square metres on `floor` (0..2), before the table.
    void AddRoom(int floor, float area)
    {
        EntityAttr attr;
        attr.type = kEntityRoomRect;
        attr.floor = static_cast<std::int16_t>(floor);
        attr.valueCount = 8;
        const float outline[8] = {0, 0, 1000, 0, 1000, 1000, 0, 1000};
        const std::int16_t tags[8] = {10, 20, 10, 20, 10, 20, 10, 20};
        Entity* room = nullptr;
        // A failed ASSERT in a helper leaves only the helper, so the calling test would carry on
        // without this room.
        ASSERT_EQ(CreateEntity(attr, nullptr, &list, tags, 0, outline, nullptr, &room), 0);
        // The outline is the same for each room, so the differing areas the table must show can
        // only come from this field.
        room->aux3 = area;
    }

    void BuildTable(int rows, float buildingArea)
    {
        // The table spans x 1000 to 4600 and grows upward from y 2000 by 400 a row, so its top
        // must follow the row count: 3 rows end at 3200.
        Build(kEntityAreaTable, 0, rows, 6,
              {1000, 2000, 4600, 2000.0f + rows * 400, 400, 1, 0, 0, 0}, 0, buildingArea,
              0x00FF00);
    }
};

const std::string kBuildingArea = "建築面積"_cp932;
const std::string kFloorArea = "延床面積"_cp932;
// Floor labels count from 1 in full-width digits, while AddRoom counts from 0: its floor 1 is
// labelled 2.
const std::string kFloor1 = "１"_cp932, kFloor2 = "２"_cp932;
const std::string kHeaderFloor = "階"_cp932;
const std::string kHeaderArea = "面積　㎡"_cp932;

// Pillars of size 150 at (1000, 2000): the square (left, bottom) first.
TEST_F(ObjectChildren, PillarOfEachKind)
{
    const std::vector<WantChild> square = {
        WantLine(925, 1925, 925, 2075), WantLine(925, 2075, 1075, 2075),
        WantLine(1075, 2075, 1075, 1925), WantLine(1075, 1925, 925, 1925)};
    const std::vector<WantChild> diagonals = {WantLine(925, 1925, 1075, 2075),
                                              WantLine(1075, 1925, 925, 2075)};
    auto join = [](std::vector<WantChild> a, const std::vector<WantChild>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Half of size 150 puts the square at 925 to 1075. Radius 75 touches its sides, 117.85 clears
    // its corners, which lie 106.07 from the centre, and 300 is twice the size.
    const std::vector<WantChild> kinds[5] = {
        square,
        join(square, diagonals),
        {WantCircle(1000, 2000, 75)},
        join(square, {WantCircle(1000, 2000, 117.85)}),
        join(join(square, diagonals), {WantCircle(1000, 2000, 300)}),
    };
    for (int kind = 0; kind < 5; ++kind) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        Build(kEntityPillar, kind, 0, 13, {1000, 2000, 150, 0}, 0);
        ASSERT_EQ(children.size(), kinds[kind].size());
        ExpectChildren(kinds[kind]);
        ExpectSoundChildren();
        for (const Entity* e : children) {
            EXPECT_EQ(e->word3, 13);  // the pillar's own pen
            EXPECT_EQ(e->colour, 0u);
        }
    }
    Build(kEntityPillar, 5, 0, 0, {1000, 2000, 150, 0}, 0);
    EXPECT_TRUE(children.empty());
    // A size of 0 must drop the whole figure, circle included, and not leave lines of no length.
    Build(kEntityPillar, 4, 0, 0, {1000, 2000, 0, 0}, 0);
    EXPECT_TRUE(children.empty());
}

// No building area, rooms on floor 1 only: three rows, from the bottom the
// total, floor 1, the header.
TEST_F(ObjectChildren, AreaTableOfOneFloor)
{
    AddRoom(0, 12.5f);
    BuildTable(3, 0);
    // The text height is 0.7 of the 400 row height; half of the remaining 120 puts each text 60
    // above its row's lower edge.
    const double f = 280;
    // Four frame lines, the divider at x = 2600 and two row lines make 7; three rows with two
    // texts each add 6.
    ASSERT_EQ(children.size(), 7u + 6);
    ExpectChildren({WantLine(1000, 2000, 1000, 3200), WantLine(1000, 3200, 4600, 3200),
                    WantLine(4600, 3200, 4600, 2000), WantLine(4600, 2000, 1000, 2000),
                    WantLine(2600, 2000, 2600, 3200), WantLine(1000, 2400, 4600, 2400),
                    WantLine(1000, 2800, 4600, 2800),
                    WantText(1240, 2060, f, kFloorArea), WantText(3700, 2060, f, "12.50"),
                    WantText(1660, 2460, f, kFloor1), WantText(3700, 2460, f, "12.50"),
                    WantText(1660, 2860, f, kHeaderFloor), WantText(3124, 2860, f, kHeaderArea)});
    ExpectSoundChildren();
    for (const Entity* e : children) {
        EXPECT_EQ(e->word3, 6);
        EXPECT_EQ(e->colour, 0x00FF00u);
    }
}

// A building area and two floors: 10.004 and 5.006 show as 10.00 and 5.01,
// the total as 15.01; a floor that rounds to 0.00 gets its row line only.
TEST_F(ObjectChildren, AreaTableWithBuildingArea)
{
    AddRoom(0, 10.004f);
    AddRoom(1, 5.006f);
    AddRoom(2, 0.003f);
    // Six rows are ruled, but the third floor's 0.003 rounds to 0.00 and gets no text. The header
    // therefore moves down into the fifth row, at 3660, and the top row stays blank.
    BuildTable(6, 100.5f);
    // 5 frame lines, row lines at 1..5, then the texts.
    ASSERT_EQ(children.size(), 10u + 10);
    for (int k = 1; k <= 5; ++k)
        ExpectChildren({WantLine(1000, 2000 + 400 * k, 4600, 2000 + 400 * k)},
                       static_cast<std::size_t>(4 + k));
    const double f = 280;
    // The numbers are right-aligned to x = 4400 at 140 a character: 100.50 starts at 4400 - 6 *
    // 140 = 3560, and 5.01 at 3840.
    ExpectChildren({WantText(1240, 2060, f, kBuildingArea), WantText(3560, 2060, f, "100.50"),
                    WantText(1240, 2460, f, kFloorArea), WantText(3700, 2460, f, "15.01"),
                    WantText(1660, 2860, f, kFloor2), WantText(3840, 2860, f, "5.01"),
                    WantText(1660, 3260, f, kFloor1), WantText(3700, 3260, f, "10.00"),
                    WantText(1660, 3660, f, kHeaderFloor), WantText(3124, 3660, f, kHeaderArea)},
                   10);
}

// Types and subtypes without generator: equipment, walls, the rest.
TEST_F(ObjectChildren, DispatcherBuildsNothingForOtherTypes)
{
    Build(kEntityEquipment, 0, 0, 0, {0, 0, 0, 0, 0}, 0);
    EXPECT_TRUE(children.empty());
    Build(kEntityWall, 0, 0, 0, {0, 0, 1000, 0}, 150);
    EXPECT_TRUE(children.empty());
    Build(kEntityPolygon, 0, 0, 0, {0, 0, 1000, 0, 0, 1000}, 0);
    EXPECT_TRUE(children.empty());
    // Position and size are usable here, so it is the negative subtype alone that must stop the
    // pillar.
    Build(kEntityPillar, -1, 0, 0, {0, 0, 150, 0}, 0);
    EXPECT_TRUE(children.empty());
    Build(kEntityAreaTable, 0, 2, 0, {0, 0, 3600, 800, 0, 1, 0, 0, 0}, 0);  // no row height
    EXPECT_TRUE(children.empty());
}

} // namespace
