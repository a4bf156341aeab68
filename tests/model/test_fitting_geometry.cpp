/*
 * Checks the lines and arcs that fittings of types 120 to 125 are turned into, by position, order
 * and count. A test passes type, subtype, side, word3, a run of points and a wall thickness to the
 * fixture's Build, then compares the children with an expected list. The table-driven suite uses
 * one straight run of 1000 for many kinds; the plain suite takes remainders, polylines, pulled-in
 * ends, unknown kinds and degenerate runs. Tests that call Build repeatedly rely on it replacing
 * the earlier children.
 */
#include <gtest/gtest.h>

#include <vector>

#include "object_fixture.h"

namespace {

// P1 = (0, 0), P2 = (1000, 0), T = 150: A = (0, 75), B = (0, -75),
// C = (1000, -75), D = (1000, 75).
const std::vector<float> kRun = {0, 0, 1000, 0};

// The opening as a closed loop, each line starting where the last one ended. Children are matched
// by position, so the starting corner matters: types 120 and 124 begin with the end at P1, from A
// to B.
const std::vector<WantChild> kFrameABCD = {WantLine(0, 75, 0, -75), WantLine(0, -75, 1000, -75),
                                           WantLine(1000, -75, 1000, 75), WantLine(1000, 75, 0, 75)};
// The same loop begun one line later, at the long face from B to C, as types 121 and 125 are
// expected to give it.
const std::vector<WantChild> kFrameBCDA = {WantLine(0, -75, 1000, -75), WantLine(1000, -75, 1000, 75),
                                           WantLine(1000, 75, 0, 75), WantLine(0, 75, 0, -75)};

// Takes first by value, so the shared frame constants stay unchanged from case to case.
std::vector<WantChild> Then(std::vector<WantChild> first, const std::vector<WantChild>& more)
{
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

class FittingGeometry : public ObjectChildrenTest {};

struct FittingCase {
    const char* name;
    int type;
    int subtype;
    // Picks the face and end the figure hangs on: for the swing door, 0 hinges at A and opens
    // upward, 2 hinges at C and opens downward.
    int side;
    std::vector<WantChild> children;  // all of them, in order
};

class FittingKinds : public ObjectChildrenTest, public ::testing::WithParamInterface<FittingCase> {};

TEST_P(FittingKinds, BuildsEveryChildInOrder)
{
    const FittingCase& c = GetParam();
    ToolSettings::tateguPen = 4;
    Build(c.type, c.subtype, c.side, 0, kRun, 150);
    // Needed besides ExpectChildren, which accepts a partial list, as later tests use it; an extra
    // child at the end would otherwise pass.
    ASSERT_EQ(children.size(), c.children.size());
    ExpectChildren(c.children);
    ExpectSoundChildren();
    for (const Entity* e : children) {
        EXPECT_EQ(e->colour, 0u);
        EXPECT_TRUE(e->word3 == 4 || e->word3 == 11);
    }
}

// Worked numbers: the ajar leaf lies at 140 degrees from D, so its tip is x = 1000 + 1000 cos 140
// = 233.96 and y = 75 + 1000 sin 140 = 717.79. The unequal leaves are one and two thirds of 1000.
// The arc bay rises 350 over a chord of 1000: radius (500 * 500 + 350 * 350) / 700 = 532.14,
// centre y = 425 - 532.14 = -107.14. An arc's last argument is 1 for a counterclockwise sweep
// between its angles, as 270 to 0, and 0 for a clockwise one, as 90 to 0.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FittingKinds,
    ::testing::Values(
        FittingCase{"SwingDoorSide0", 120, 0, 0,
                    Then(kFrameABCD, {WantLine(0, 75, 0, 1075), WantArc(0, 75, 1000, 90, 0, 0)})},
        FittingCase{"SwingDoorSide2", 120, 0, 2,
                    Then(kFrameABCD, {WantLine(1000, -75, 1000, -1075),
                                      WantArc(1000, -75, 1000, 270, 180, 0)})},
        FittingCase{"DoubleDoorSide1", 120, 1, 1,
                    Then(kFrameABCD, {WantLine(0, -75, 0, -575), WantLine(1000, -75, 1000, -575),
                                      WantArc(0, -75, 500, 270, 0, 1),
                                      WantArc(1000, -75, 500, 270, 180, 0)})},
        FittingCase{"UnequalDoorSide3", 120, 2, 3,
                    Then(kFrameABCD, {WantLine(0, 75, 0, 408.33), WantLine(1000, 75, 1000, 741.67),
                                      WantArc(0, 75, 333.33, 90, 0, 0),
                                      WantArc(1000, 75, 666.67, 90, 180, 1)})},
        FittingCase{"AjarDoorSide0", 120, 3, 0,
                    Then(kFrameABCD, {WantLine(1000, 75, 233.96, 717.79),
                                      WantArc(1000, 75, 1000, 140, 180, 1)})},
        FittingCase{"SlidingThreeTicks", 121, 3, 0,
                    Then(kFrameBCDA, {WantLine(500, -150, 500, 150), WantLine(250, -150, 250, 150),
                                      WantLine(750, -150, 750, 150), WantLine(0, 0, 1000, 0)})},
        FittingCase{"SlidingWindow", 121, 1, 0,
                    Then(kFrameBCDA, {WantLine(500, -150, 500, 150), WantLine(0, 0, 1000, 0)})},
        FittingCase{"TriangularBay", 122, 0, 0,
                    Then({WantLine(0, 75, 0, -75), WantLine(0, -75, 1000, -75),
                          WantLine(1000, -75, 1000, 75)},
                         {WantLine(1000, 75, 500, 675), WantLine(500, 675, 0, 75)})},
        FittingCase{"RectangularBay", 122, 1, 0,
                    {WantLine(0, 525, 0, -75), WantLine(0, -75, 1000, -75),
                     WantLine(1000, -75, 1000, 525), WantLine(1000, 525, 0, 525),
                     WantLine(0, 375, 1000, 375), WantLine(500, 600, 500, 300)}},
        FittingCase{"SplayedBay", 122, 2, 0,
                    {WantLine(0, 75, 0, -75), WantLine(0, -75, 1000, -75),
                     WantLine(1000, -75, 1000, 75), WantLine(1000, 75, 650, 425),
                     WantLine(650, 425, 350, 425), WantLine(350, 425, 0, 75)}},
        FittingCase{"SplayedBayWithLeaves", 122, 3, 0,
                    {WantLine(0, 75, 0, -75), WantLine(0, -75, 1000, -75),
                     WantLine(1000, -75, 1000, 75), WantLine(1000, 75, 650, 425),
                     WantLine(650, 425, 350, 425), WantLine(350, 425, 0, 75),
                     WantLine(0, 75, -350, 425), WantLine(1000, 75, 1350, 425),
                     WantArc(0, 75, 494.97, 45, 135, 1), WantArc(1000, 75, 494.97, 135, 45, 0)}},
        FittingCase{"ArcBay", 122, 4, 0,
                    {WantLine(0, 75, 0, -75), WantLine(0, -75, 1000, -75),
                     WantLine(1000, -75, 1000, 75), WantArc(500, -107.14, 532.14, 159.984, 20.016, 0)}},
        FittingCase{"ArcBaySide1", 122, 4, 1,
                    {WantLine(1000, -75, 1000, 75), WantLine(1000, 75, 0, 75),
                     WantLine(0, 75, 0, -75), WantArc(500, 107.14, 532.14, 339.984, 200.016, 0)}},
        FittingCase{"FoldingDoor", 124, 0, 0,
                    Then(kFrameABCD, {WantLine(0, -75, 250, 425), WantLine(250, 425, 500, -75)})},
        FittingCase{"DoubleFoldingDoor", 124, 1, 0,
                    Then(kFrameABCD, {WantLine(0, -75, 125, 175), WantLine(125, 175, 250, -75),
                                      WantLine(1000, -75, 875, 175), WantLine(875, 175, 750, -75)})},
        FittingCase{"Opening", 125, 0, 0, kFrameBCDA},
        FittingCase{"OpeningDottedEdges", 125, 1, 0,
                    {WantLine(0, -75, 1000, -75, 11), WantLine(1000, -75, 1000, 75, 4),
                     WantLine(1000, 75, 0, 75, 11), WantLine(0, 75, 0, -75, 4)}},
        FittingCase{"PocketDoor", 125, 2, 0,
                    Then(kFrameBCDA, {WantLine(500, -75, 500, 0, 4), WantLine(500, 0, 1000, 0, 4),
                                      WantLine(0, 37.5, 500, 37.5, 4),
                                      WantLine(500, 37.5, 1000, 37.5, 11)})},
        FittingCase{"DoublePocketDoor", 125, 3, 0,
                    Then(kFrameBCDA, {WantLine(333.33, -75, 333.33, 0), WantLine(333.33, 0, 0, 0),
                                      WantLine(666.67, -75, 666.67, 0), WantLine(666.67, 0, 1000, 0),
                                      WantLine(333.33, 37.5, 666.67, 37.5, 4),
                                      WantLine(0, 37.5, 333.33, 37.5, 11),
                                      WantLine(666.67, 37.5, 1000, 37.5, 11)})},
        FittingCase{"OpeningDottedCentre", 125, 4, 0,
                    Then(kFrameBCDA, {WantLine(0, 0, 1000, 0, 11)})},
        FittingCase{"DottedFaces", 125, 5, 0,
                    {WantLine(0, -75, 1000, -75, 11), WantLine(0, 75, 1000, 75, 11)}},
        FittingCase{"Accordion", 125, 6, 0,
                    {WantLine(0, 0, 166.67, 75), WantLine(166.67, 75, 333.33, -75),
                     WantLine(333.33, -75, 500, 75), WantLine(500, 75, 666.67, -75),
                     WantLine(666.67, -75, 833.33, 75), WantLine(833.33, 75, 1000, -75)}},
        FittingCase{"AccordionWithFrame", 125, 7, 0,
                    Then(kFrameBCDA, {WantLine(0, 0, 166.67, 75), WantLine(166.67, 75, 333.33, -75),
                                      WantLine(333.33, -75, 500, 75), WantLine(500, 75, 666.67, -75),
                                      WantLine(666.67, -75, 833.33, 75),
                                      WantLine(833.33, 75, 1000, -75)})}),
    [](const ::testing::TestParamInfo<FittingCase>& info) { return std::string(info.param.name); });

// A zigzag whose remainder is at most 10 mm keeps the step T and ends with
// the short line to the corner.
TEST_F(FittingGeometry, AccordionRemainder)
{
    // 905 is 6 * 150 + 5: six steps reach x = 900 and the last 5 become a seventh line. The
    // table's run of 1000 leaves 100, so there six equal steps of 166.67 are expected instead.
    Build(125, 6, 0, 0, {0, 0, 905, 0}, 150);
    ASSERT_EQ(children.size(), 7u);
    ExpectChildren({WantLine(750, 75, 900, -75), WantLine(900, -75, 905, -75)}, 5);
    // Shorter than T: the single line P1-C.
    Build(125, 6, 0, 0, {0, 0, 100, 0}, 150);
    ASSERT_EQ(children.size(), 1u);
    ExpectChildren({WantLine(0, 0, 100, -75)});
}

// The polyline fitting: outer, inner, the two caps, then the face.
TEST_F(FittingGeometry, PolylineFitting)
{
    // Seen along the run, the outer line lies 525 and the inner 300 to the right, the face 75 to
    // the left. Offsets are mitred at the corner (1000, 0), so the outer line turns at (1525,
    // -525). Two segments on three lines plus two caps make 8.
    Build(123, 0, 0, 0, {0, 0, 1000, 0, 1000, 1000}, 150);
    ASSERT_EQ(children.size(), 8u);
    ExpectChildren({WantLine(0, -525, 1525, -525), WantLine(1525, -525, 1525, 1000),
                    WantLine(0, -300, 1300, -300), WantLine(1300, -300, 1300, 1000),
                    WantLine(0, -525, 0, 75), WantLine(1525, 1000, 925, 1000),
                    WantLine(0, 75, 925, 75), WantLine(925, 75, 925, 1000)});

    // Collinear segments: the vertex is the shared point's offset.
    Build(123, 0, 1, 0, {0, 0, 500, 0, 1000, 0}, 150);
    ASSERT_EQ(children.size(), 8u);
    // Side 1 mirrors the figure, so the outer line is at +525. Parallel offsets have no single
    // crossing point; a mitre computed by intersection would divide by zero here.
    ExpectChildren({WantLine(0, 525, 500, 525), WantLine(500, 525, 1000, 525)});
    ExpectSoundChildren();

    // Closed: mitred at the first point too, no caps.
    Build(123, 0, 0, 0, {0, 0, 1000, 0, 1000, 1000, 0, 1000, 0, 0}, 150);
    // Four segments on each of three lines make 12, and the face starts at index 8, after four
    // outer and four inner lines.
    ASSERT_EQ(children.size(), 12u);
    ExpectChildren({WantLine(-525, -525, 1525, -525)});
    ExpectChildren({WantLine(75, 75, 925, 75)}, 8);
}

// Every one of 39 points is built: 38 segments on each of the three lines.
TEST_F(FittingGeometry, ThirtyNinePointPolylineFitting)
{
    std::vector<float> run;
    for (int i = 0; i < 39; ++i) {
        run.push_back(static_cast<float>(i * 1000));
        run.push_back(i % 2 == 0 ? 0.0f : 500.0f);
    }
    Build(123, 0, 0, 0, run, 150);
    ASSERT_EQ(children.size(), 3u * 38 + 2);
    ExpectSoundChildren();
    // The face line's last segment ends beside the 39th point, on the left.
    const Entity* last = children.back();
    // The last segment runs from (37000, 500) to (38000, 0), with left unit normal (500, 1000) /
    // 1118.03. Times 75, that moves the end by 33.54 and 67.08, to about (38033.54, 67.08).
    EXPECT_NEAR(last->values[2], 38000 + 75 * 500 / std::hypot(1000.0, 500.0), 0.01);
    EXPECT_NEAR(last->values[3], 75 * 1000 / std::hypot(1000.0, 500.0), 0.01);
}

// With word3 1 the ends are pulled in by half the current wall thickness;
// the fitting keeps its own points, and a later setting rebuilds it anew.
TEST_F(FittingGeometry, WallThicknessPullIn)
{
    Build(125, 0, 0, 1, kRun, 150);
    ASSERT_EQ(children.size(), 4u);
    ExpectChildren({WantLine(75, -75, 925, -75)});
    // The pull-in has to work on a copy: if it changed the parent's points, a rebuild would
    // shorten the run again, to 150 and 850.
    EXPECT_EQ(parent->values[0], 0.0f);
    EXPECT_EQ(parent->values[2], 1000.0f);

    // By the fitting's own wall thickness, whatever the setting is now.
    ToolSettings::wallThickness = 200.0f;
    Build(125, 0, 0, 1, kRun, 150);
    ExpectChildren({WantLine(75, -75, 925, -75)});
    Build(125, 0, 0, 1, kRun, 200);
    ExpectChildren({WantLine(100, -100, 900, -100)});

    // The polyline fitting is pulled in by half its own width.
    Build(123, 0, 0, 1, {0, 0, 1000, 0, 1000, 1000}, 150);
    // Only the run's two free ends move, to x = 75 and y = 925; the mitred corner stays at (1525,
    // -525).
    ExpectChildren({WantLine(75, -525, 1525, -525), WantLine(1525, -525, 1525, 925)});

    // A fitting no longer than the wall thickness has no opening left.
    Build(120, 0, 0, 1, {0, 0, 150, 0}, 150);
    // Taking 75 off both ends of 150 leaves a length of 0, which must give no frame at all.
    EXPECT_TRUE(children.empty());
}

// Kinds and sides outside the palette's.
TEST_F(FittingGeometry, SidesAndSubtypesOutsideTheKinds)
{
    // The two-sided kinds take side 2 as 1 and 3 as 0, like the four-sided.
    Build(120, 1, 2, 0, kRun, 150);
    ExpectChildren({WantLine(0, -75, 0, -575)}, 4);
    Build(120, 1, 3, 0, kRun, 150);
    ExpectChildren({WantLine(0, 75, 0, 575)}, 4);
    // Side 7 of a four-sided kind is side 0.
    Build(120, 0, 7, 0, kRun, 150);
    // An unknown side falls back to 0 and does not wrap around: 7 modulo 4 would be side 3.
    ExpectChildren({WantLine(0, 75, 0, 1075)}, 4);

    // One subtype beyond those in the table for 120, 122, 124 and 125, and a negative one for 121.
    // Naming std::pair in the first entry lets the list's type be deduced for the bare braces
    // after it.
    for (const auto& [type, subtype] : {std::pair{120, 4}, {122, 5}, {124, 2}, {125, 8}, {121, -1}}) {
        Build(type, subtype, 0, 0, kRun, 150);
        EXPECT_TRUE(children.empty()) << type << "/" << subtype;
    }
}

// Degenerate input: nothing for what has no extent, no value that is not finite.
TEST_F(FittingGeometry, DegenerateInput)
{
    for (int type = 120; type <= 125; ++type) {
        for (int subtype = 0; subtype <= 7; ++subtype) {
            // The run is about 0.3 long, not exactly 0, so comparing the two points for equality
            // would not be enough to reject it.
            Build(type, subtype, 0, 0, {300, 300, 300.3f, 300}, 150);
            EXPECT_TRUE(children.empty()) << type << "/" << subtype;
            Build(type, subtype, 1, 0, kRun, 0);  // no wall thickness
            ExpectSoundChildren();
        }
    }
    Build(123, 0, 0, 0, {0, 0, 0.2f, 0.1f}, 150);
    EXPECT_TRUE(children.empty());
    // Three values are one point and a lone x, so reading a second point would run past the end.
    Build(120, 0, 0, 0, {0, 0, 1000}, 150);  // too few values
    EXPECT_TRUE(children.empty());
}

} // namespace
