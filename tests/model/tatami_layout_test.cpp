/*
 * Checks how a room is matched to a tatami layout and how that layout becomes line entities.
 * Sizing is tested first on bare corner coordinates, then the room's box and right-angle tests,
 * and last the whole conversion, which hands its lines to the sink and returns their number.
 * ModuleValue and the tool settings are globals, so tests that depend on them set them before
 * converting. A room that is turned away gives 0 and leaves no generated line in the list.
 */
#include "model/tatami_layout.h"

#include <limits>

#include "cad_fixture.h"

// Where a code is not 0, it equals ten times the area in mats of 910 by 1820, cut to a whole
// number: 3640 x 2730 is 6.0 mats and gives 60, 3630 x 2730 is 5.98 and gives 59. Orientation is 1
// when the height exceeds the width, else 0.
TEST(TatamiCount, CodesAndOrientationOfBoxes)
{
    struct Case {
        float w, h;
        int code, orientation;
    };
    const Case cases[] = {
        {3640, 2730, 60, 0},  {2730, 3640, 60, 1},  {1820, 1820, 20, 0}, {2730, 1820, 30, 0},
        {3640, 1820, 40, 0},  {2730, 2730, 45, 0},  {3640, 3640, 80, 0}, {4550, 3640, 100, 0},
        {5460, 3640, 120, 0}, {3650, 2730, 60, 0},  {3630, 2730, 59, 0},
        // Six jo, but one side only two mats wide.
        {1820, 5460, 0, 1},
        // Twelve jo has no width test.
        {10920, 1820, 120, 0},
        // A side of a mat or less holds none.
        {910, 3640, 0, 1},    {3640, 910, 0, 0},    {0, 0, 0, 0},
        // Far beyond every layout.
        {1.0e8f, 1.0e8f, 0, 0},
    };
    for (const Case& c : cases) {
        // Starts at a value no case expects, so a call that left it unset would fail even where
        // the code is 0.
        int orientation = -1;
        EXPECT_EQ(CountTatamiMats(100, 200, 100 + c.w, 200 + c.h, &orientation), c.code)
            << c.w << " x " << c.h;
        EXPECT_EQ(orientation, c.orientation) << c.w << " x " << c.h;
        // The corners may come in either order.
        EXPECT_EQ(CountTatamiMats(100 + c.w, 200 + c.h, 100, 200, &orientation), c.code);
    }
    int orientation = 0;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(CountTatamiMats(0, 0, nan, 2730, &orientation), 0);
}

TEST_F(CadTest, BoundingBoxAndOrthogonality)
{
    // The box follows the room's corners: -500 + 3640 = 3140 and 300 + 2730 = 3030. The wall
    // thickness of 150 does not widen it.
    Entity* rect = AddRectRoom(&list, -500, 300, 3640, 2730, 0, 3, 150);
    RoomBox box;
    ASSERT_EQ(GetRoomBoundingBox(rect, &box), 0);
    EXPECT_FLOAT_EQ(box.minX, -500);
    EXPECT_FLOAT_EQ(box.maxX, 3140);
    EXPECT_FLOAT_EQ(box.minY, 300);
    EXPECT_FLOAT_EQ(box.maxY, 3030);
    EXPECT_EQ(IsRoomNotOrthogonal(rect), 0);

    // The upper side is shifted by 360 against the lower one, so the sides meet at a slant.
    Entity* skew = AddRoomPoints(&list, kEntityRoomRect, 0, 3, 150,
                                 {0, 0, 3640, 0, 4000, 2730, 360, 2730, 0, 0});
    EXPECT_EQ(IsRoomNotOrthogonal(skew), 1);
    Entity* points = AddRoomPoints(&list, kEntityRoomRect, 0, 3, 150, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(IsRoomNotOrthogonal(points), 1);
    Entity* two = AddRoomPoints(&list, kEntityRoomRect, 0, 3, 150, {0, 0, 100, 0});
    EXPECT_EQ(IsRoomNotOrthogonal(two), 0);
    // One corner only (the closing point aside): its own box.
    ASSERT_EQ(GetRoomBoundingBox(two, &box), 0);
    EXPECT_FLOAT_EQ(box.minX, 0);
    EXPECT_FLOAT_EQ(box.maxX, 0);
    // With the closing point aside no corner is left, so there is no box and the call returns 1.
    Entity* none = AddRoomPoints(&list, kEntityRoomRect, 0, 3, 150, {5, 5});
    EXPECT_EQ(GetRoomBoundingBox(none, &box), 1);
}

// The module of the mats stays 910 whatever the grid's module is.
class TatamiRoomTest : public CadTest, public ::testing::WithParamInterface<float> {};

TEST_P(TatamiRoomTest, SixMatsLandscapeStopAtTheInnerWallFaces)
{
    ModuleValue = GetParam();
    ToolSettings::tatamiPen = 3;
    ToolSettings::currentLineType = 1;
    Entity* room = AddRectRoom(&list, 1000, 2000, 3640, 2730, 0, 3, 150);
    room->floor = 1;
    room->layer = 4;
    room->state = kStateSelected;
    EXPECT_EQ(ConvertTatamiToLines(room, &sink), 5);
    const std::vector<Entity*> lines = GeneratedLines(list);
    // Seams lie on multiples of 910 from the room's corner (2910 = 2000 + 910), while ends at a
    // wall stop half its thickness short: 1000 + 75 = 1075 and 4640 - 75 = 4565.
    ExpectLinesInOrder(lines, {{1075, 2910, 4565, 2910},
                               {2820, 2075, 2820, 2910},
                               {3730, 2910, 3730, 4655},
                               {3730, 3820, 1910, 3820},
                               {1910, 4655, 1910, 2910}});
    for (const Entity* l : lines) {
        EXPECT_EQ(l->type, kEntityLine);
        EXPECT_EQ(l->subtype, 0);
        EXPECT_EQ(l->word2, 0);
        EXPECT_EQ(l->word3, 13);
        EXPECT_EQ(l->colour, 0u);
        EXPECT_EQ(l->floor, 1);
        EXPECT_EQ(l->layer, 4);
        EXPECT_EQ(l->ownerClass, kOwnerNone);
        EXPECT_EQ(l->parent, room);
        EXPECT_EQ(l->state, kStateSelected);
        EXPECT_EQ(l->tags, (std::vector<std::int16_t>{10, 20, 11, 22}));
    }
}

TEST_P(TatamiRoomTest, SixMatsPortraitAreTransposed)
{
    ModuleValue = GetParam();
    Entity* room = AddRectRoom(&list, 0, 0, 2730, 3640, 0, 3, 150);
    ConvertTatamiToLines(room, &sink);
    // These are the landscape lines, taken from the room's corner, with x and y swapped: (75,
    // 910)-(3565, 910) becomes (910, 75)-(910, 3565).
    ExpectLinesInOrder(GeneratedLines(list), {{910, 75, 910, 3565},
                                              {75, 1820, 910, 1820},
                                              {910, 2730, 2655, 2730},
                                              {1820, 2730, 1820, 910},
                                              {2655, 910, 910, 910}});
}

TEST_P(TatamiRoomTest, EightMats)
{
    ModuleValue = GetParam();
    Entity* room = AddRectRoom(&list, -500, 300, 3640, 3640, 0, 3, 120);
    EXPECT_EQ(ConvertTatamiToLines(room, &sink), 7);
    // Here half the wall is 60, so the left end is -500 + 60 = -440 and the right end 3140 - 60 =
    // 3080.
    ExpectLinesInOrder(GeneratedLines(list), {{410, 360, 410, 3880},
                                              {410, 1210, 2230, 1210},
                                              {2230, 360, 2230, 3880},
                                              {2230, 3030, 410, 3030},
                                              {1320, 1210, 1320, 3030},
                                              {-440, 2120, 410, 2120},
                                              {2230, 2120, 3080, 2120}});
}

INSTANTIATE_TEST_SUITE_P(Modules, TatamiRoomTest, ::testing::Values(910.0f, 1000.0f, 455.0f));

TEST_F(CadTest, LayoutLineCounts)
{
    // The pieces of a layout are parted by one line fewer than their number; 45 has four lines for
    // four mats and a half one. Codes without a layout give an empty list.
    const std::pair<int, std::size_t> counts[] = {{20, 1}, {30, 2}, {40, 3},  {45, 4},  {60, 5},
                                                  {80, 7}, {100, 9}, {120, 11}, {59, 0}, {0, 0}};
    for (const auto& [code, n] : counts)
        EXPECT_EQ(TatamiLayout(code).size(), n) << code;
}

TEST_F(CadTest, RoomsWithoutMats)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A corner that is not a right angle, at a matching size.
    Entity* skew = AddRoomPoints(&list, kEntityRoomRect, 0, 3, 150,
                                 {0, 0, 3640, 0, 3700, 2730, 60, 2730, 0, 0});
    // Too narrow, no layout, all corners in one point, a wall thickness that is no number.
    Entity* narrow = AddRectRoom(&list, 0, 0, 910, 3640, 0, 3, 150);
    Entity* odd = AddRectRoom(&list, 0, 0, 3630, 2730, 0, 3, 150);
    Entity* point = AddRoomPoints(&list, kEntityRoomRect, 0, 3, 150, {7, 7, 7, 7, 7, 7, 7, 7, 7, 7});
    Entity* badWall = AddRectRoom(&list, 0, 0, 3640, 2730, 0, 3, nan);
    // The skewed room's box is 3700 by 2730, about 6.1 mats, so its size alone would fit six; the
    // slanted corners are what rule it out.
    for (Entity* room : {skew, narrow, odd, point, badWall})
        EXPECT_EQ(ConvertTatamiToLines(room, &sink), 0);
    EXPECT_TRUE(GeneratedLines(list).empty());
}
