#include <gtest/gtest.h>

#include <vector>

#include "object_fixture.h"

namespace {

class StairsGeometry : public ObjectChildrenTest {};

// 3000 mm straight, width 900, on the right: 13 treads 230.77 apart from the
// start, measured on S (equally long as F), then F, S and the end line.
TEST_F(StairsGeometry, StraightStairsOnTheRight)
{
    ToolSettings::stairsPen = 3;
    Build(kEntityStairs, 0, 0, 0, {0, 0, 3000, 0}, 900);
    ASSERT_EQ(children.size(), 16u);
    std::vector<WantChild> want;
    for (int i = 0; i < 13; ++i)
        want.push_back(WantLine(i * 3000.0 / 13, -900, i * 3000.0 / 13, 0, 3));
    want.push_back(WantLine(0, 0, 3000, 0, 3));
    want.push_back(WantLine(0, -900, 3000, -900, 3));
    want.push_back(WantLine(3000, 0, 3000, -900, 3));
    ExpectChildren(want);
    ExpectSoundChildren();
}

// The module value and the wall thickness are read when the stairs are built.
TEST_F(StairsGeometry, ReadsCurrentModuleAndWallThickness)
{
    ModuleValue = 1000.0f;
    Build(kEntityStairs, 0, 0, 0, {0, 0, 3000, 0}, 900);
    ASSERT_EQ(children.size(), 15u);
    EXPECT_NEAR(children[11]->values[0], 2750, 0.01);

    // A run of 4000 at module 910: 17 treads (trunc of 17.58), 235.29 apart.
    ModuleValue = 910.0f;
    Build(kEntityStairs, 0, 0, 0, {0, 0, 4000, 0}, 900);
    ASSERT_EQ(children.size(), 20u);
    EXPECT_NEAR(children[1]->values[0], 235.29, 0.01);

    // A remainder of at most 10 mm keeps the spacing M/4: 2280 = 10 x 227.5 + 5.
    Build(kEntityStairs, 0, 0, 0, {0, 0, 2280, 0}, 900);
    ASSERT_EQ(children.size(), 13u);
    EXPECT_NEAR(children[9]->values[0], 9 * 227.5, 0.01);

    // Wall flag: the band lies between 75 and 825 from the path.
    ToolSettings::wallThickness = 150.0f;
    Build(kEntityStairs, 10, 0, 0, {0, 0, 3000, 0}, 900);
    const std::size_t n = children.size();
    ASSERT_GE(n, 3u);
    ExpectChildren({WantLine(0, -75, 3000, -75), WantLine(0, -825, 3000, -825),
                    WantLine(3000, -75, 3000, -825)},
                   n - 3);
}

// L-shaped, on the right: 8 treads of 250 on each segment measured on the
// path, and the landing square 2000..2900 x -900..0 in three winders.
TEST_F(StairsGeometry, LShapedStairsOnTheRight)
{
    Build(kEntityStairs, 0, 0, 0, {0, 0, 2000, 0, 2000, 2000}, 900);
    std::vector<WantChild> want;
    for (int i = 0; i < 8; ++i)
        want.push_back(WantLine(i * 250, 0, i * 250, -900));
    for (int i = 0; i < 8; ++i)
        want.push_back(WantLine(2000, i * 250, 2900, i * 250));
    want.push_back(WantLine(2000, 0, 2000, -900));
    want.push_back(WantLine(2000, 0, 2450, -900));
    want.push_back(WantLine(2000, 0, 2900, -450));
    want.push_back(WantLine(0, 0, 2000, 0));
    want.push_back(WantLine(2000, 0, 2000, 2000));
    want.push_back(WantLine(0, -900, 2900, -900));
    want.push_back(WantLine(2900, -900, 2900, 2000));
    want.push_back(WantLine(2000, 2000, 2900, 2000));
    ASSERT_EQ(children.size(), want.size());
    ExpectChildren(want);
}

// The same path with the stairs on the left: runs measured on S, 4 treads
// of 275, the landing lines from S's corner (1100, 900).
TEST_F(StairsGeometry, LShapedStairsOnTheLeft)
{
    Build(kEntityStairs, 0, 1, 0, {0, 0, 2000, 0, 2000, 2000}, 900);
    std::vector<WantChild> want;
    for (int i = 0; i < 4; ++i)
        want.push_back(WantLine(i * 275, 900, i * 275, 0));
    for (int i = 0; i < 4; ++i)
        want.push_back(WantLine(1100, 900 + i * 275, 2000, 900 + i * 275));
    want.push_back(WantLine(1100, 900, 1100, 0));
    want.push_back(WantLine(1100, 900, 1550, 0));
    want.push_back(WantLine(1100, 900, 2000, 450));
    want.push_back(WantLine(0, 0, 2000, 0));
    want.push_back(WantLine(2000, 0, 2000, 2000));
    want.push_back(WantLine(0, 900, 1100, 900));
    want.push_back(WantLine(1100, 900, 1100, 2000));
    want.push_back(WantLine(2000, 2000, 1100, 2000));
    ASSERT_EQ(children.size(), want.size());
    ExpectChildren(want);
}

// A U-turn round a wall end: the inner side's middle segment is as long as
// the wall is thick, so the boundary of the second landing moves back by T/2.
TEST_F(StairsGeometry, UTurnRoundAWallEnd)
{
    Build(kEntityStairs, 10, 1, 0, {0, 0, 2000, 0, 2000, 1800, 0, 1800}, 900);
    // Seg 0 on S (1175 long): 5 treads; seg 1 on S (150): none; seg 2 on S: 5.
    ASSERT_GE(children.size(), 16u);
    ExpectChildren({WantLine(1175, 825, 1175, 75), WantLine(1175, 825, 1550, 75),
                    WantLine(1175, 825, 1925, 450), WantLine(1175, 900, 1925, 900),
                    WantLine(1175, 975, 1925, 1350), WantLine(1175, 975, 1550, 1725)},
                   10);
}

// Type 131 with the arrow: the left edge stops 0.75 M before its end, the
// break with its notch, the treads beyond it cut on the break, the arrow
// stopped M/2 short and its start point in the stairs' own pen.
TEST_F(StairsGeometry, BrokenStairsWithArrow)
{
    ToolSettings::stairsPen = 2;
    Build(kEntityStairs2, 1, 0, 5, {0, 0, 3000, 0}, 900);
    // 13 treads, F, S, five break lines, the arrow line, two head lines, the point.
    ASSERT_EQ(children.size(), 24u);
    const double y11 = -900 * (2538.46 - 2317.5) / 682.5;
    const double y12 = -900 * (2769.23 - 2317.5) / 682.5;
    ExpectChildren({WantLine(2538.46, -900, 2538.46, y11), WantLine(2769.23, -900, 2769.23, y12),
                    WantLine(0, 0, 2317.5, 0), WantLine(0, -900, 3000, -900),
                    WantLine(2317.5, 0, 2624.4, -404.7), WantLine(2624.4, -404.7, 2756.0, -352.4),
                    WantLine(2756.0, -352.4, 2594.1, -570.4), WantLine(2594.1, -570.4, 2716.0, -525.5),
                    WantLine(2716.0, -525.5, 3000, -900), WantLine(0, -450, 2545, -450),
                    WantLine(2545, -450, 2345, -550), WantLine(2545, -450, 2345, -350)},
                   11, 0.06);  // the notch points are given to a tenth
    EXPECT_NEAR(children[10]->values[0], 2307.69, 0.01);  // before the break: whole
    EXPECT_NEAR(children[10]->values[3], 0, 0.01);
    const Entity* start = children.back();
    EXPECT_EQ(start->type, kEntityPoint);
    EXPECT_EQ(start->word3, 5);
    EXPECT_NEAR(start->values[0], 0, 0.01);
    EXPECT_NEAR(start->values[1], -450, 0.01);
    EXPECT_EQ(children[0]->word3, 2);
    ExpectSoundChildren();
}

// A last segment longer than M/2 but shorter than the cut distance 0.75 M
// is cut at its start, never beyond it: F stops at the corner (its last line
// has no length left) and the break runs from there to S's end.
TEST_F(StairsGeometry, BreakOnAShortLastSegment)
{
    Build(kEntityStairs2, 0, 0, 0, {0, 0, 2000, 0, 2000, 600}, 900);
    ExpectSoundChildren();
    // Treads: 8 on seg 0, 2 on seg 1 (F, 600 long); 3 landing lines; F's
    // one line, S's two; the five break lines.
    ASSERT_EQ(children.size(), 21u);
    ExpectChildren({WantLine(0, 0, 2000, 0), WantLine(0, -900, 2900, -900),
                    WantLine(2900, -900, 2900, 600), WantLine(2000, 0, 2402.67, 268.45)},
                   13);
    EXPECT_NEAR(children.back()->values[2], 2900, 0.01);
    EXPECT_NEAR(children.back()->values[3], 600, 0.01);
}

// Degenerate input builds nothing for what has no extent.
TEST_F(StairsGeometry, DegenerateInput)
{
    Build(kEntityStairs, 1, 0, 0, {500, 500, 500.2f, 500}, 900);
    EXPECT_TRUE(children.empty());
    Build(kEntityStairs, 0, 0, 0, {0, 0, 3000, 0}, 0);
    EXPECT_TRUE(children.empty());
    Build(kEntityStairs, 10, 0, 0, {0, 0, 3000, 0}, 150);  // width equals the wall
    EXPECT_TRUE(children.empty());
    Build(kEntityStairs, 0, 0, 0, {0, 0, 3000}, 900);  // one point and a half
    EXPECT_TRUE(children.empty());

    // Repeated and collinear points: the same treads as the plain run.
    Build(kEntityStairs, 0, 0, 0, {0, 0, 0, 0, 1000, 0, 1000.1f, 0, 3000, 0}, 900);
    ExpectSoundChildren();
    // 4 treads of 250 and 8 of 250, no landing, F and S in two lines each, the end.
    ASSERT_EQ(children.size(), 17u);
    EXPECT_NEAR(children[4]->values[0], 1000, 0.01);

    // Without a module there are no treads, only the band.
    ModuleValue = 0.0f;
    Build(kEntityStairs2, 1, 0, 0, {0, 0, 3000, 0}, 900);
    ExpectSoundChildren();
    for (const Entity* e : children)
        EXPECT_FALSE(e->type == kEntityLine && e->values[0] == e->values[2] &&
                     e->values[1] == -900 && e->values[3] == 0);
}

// A run of 39 points (the most the tools enter) is built to its last point.
TEST_F(StairsGeometry, ThirtyNinePointRun)
{
    std::vector<float> path;
    for (int i = 0; i < 39; ++i) {
        path.push_back(static_cast<float>((i + 1) / 2 * 3000));
        path.push_back(static_cast<float>(i / 2 * 3000));
    }
    Build(kEntityStairs, 0, 1, 0, path, 900);
    ExpectSoundChildren();
    // The end line runs from F's last point, the path's 39th point.
    const Entity* end = children.back();
    EXPECT_NEAR(end->values[0], path[76], 0.01);
    EXPECT_NEAR(end->values[1], path[77], 0.01);
    // F's 38 lines reach the last point too.
    int fLines = 0;
    for (const Entity* e : children) {
        for (int k = 0; k < 38; ++k) {
            if (std::fabs(e->values[0] - path[2 * k]) < 0.01 &&
                std::fabs(e->values[1] - path[2 * k + 1]) < 0.01 &&
                std::fabs(e->values[2] - path[2 * k + 2]) < 0.01 &&
                std::fabs(e->values[3] - path[2 * k + 3]) < 0.01)
                ++fLines;
        }
    }
    EXPECT_EQ(fLines, 38);
}

} // namespace
