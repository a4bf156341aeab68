// The figures of the fitting tool for an opening from (0, 0) to (1000, 0):
// the points of every kind's figure, the candidate the cursor chooses, and
// the band of the run along walls, open and closed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/fitting_kinds.h"
#include "tools/arch/fitting_figures.h"

namespace {

// The opening runs along +x, so its left side is +y and its right side is -y. The signs of the
// expected points in the tables below depend on this direction.
constexpr PlanPoint kP0{0, 0};
constexpr PlanPoint kP1{1000, 0};
// Wall thickness passed to the figures. The pocket doors show its effect: their leaf line lies 150
// / 4 = 37.5 off the opening and their pocket reaches 150 / 2 = 75.
constexpr double kWall = 150.0;

using Line = std::vector<PlanPoint>;

std::string Show(PlanPoint p)
{
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

// Compares each axis by itself with a fixed tolerance, because thirds, roots and sines do not come
// out exact.
bool Near(PlanPoint a, PlanPoint b)
{
    return std::fabs(a.x - b.x) < 1e-6 && std::fabs(a.y - b.y) < 1e-6;
}

// Compares in order: lines, points along a line and arcs must come in the same sequence, so the
// same shape drawn from its other end fails. The size checks come before the indexing they
// protect; when one fails it leaves this helper only, and the calling test goes on with its next
// case.
void ExpectFigure(const FittingFigure& f, const std::vector<Line>& lines, const std::vector<FigureArc>& arcs)
{
    ASSERT_EQ(f.polylines.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_EQ(f.polylines[i].size(), lines[i].size()) << "line " << i;
        for (std::size_t j = 0; j < lines[i].size(); ++j)
            EXPECT_TRUE(Near(f.polylines[i][j], lines[i][j]))
                << "line " << i << " point " << j << ": " << Show(f.polylines[i][j]) << " for " << Show(lines[i][j]);
    }
    ASSERT_EQ(f.arcs.size(), arcs.size());
    for (std::size_t i = 0; i < arcs.size(); ++i) {
        EXPECT_TRUE(Near(f.arcs[i].centre, arcs[i].centre)) << "arc " << i << " centre " << Show(f.arcs[i].centre);
        EXPECT_NEAR(f.arcs[i].radius, arcs[i].radius, 1e-6) << "arc " << i;
        EXPECT_TRUE(Near(f.arcs[i].from, arcs[i].from)) << "arc " << i << " from " << Show(f.arcs[i].from);
        EXPECT_TRUE(Near(f.arcs[i].to, arcs[i].to)) << "arc " << i << " to " << Show(f.arcs[i].to);
        // Centre, radius and both ends still fit two arcs. From (0, 1000) to (1000, 0) about (0,
        // 0), clockwise is the quarter swing and counterclockwise the other three quarters.
        EXPECT_EQ(f.arcs[i].counterClockwise, arcs[i].counterClockwise) << "arc " << i;
    }
}

struct FigureCase {
    int id;
    int index;  // the candidate chosen
    std::vector<Line> lines;
    std::vector<FigureArc> arcs;
};

TEST(FittingFigures, EachKindDrawsItsFigureOnTheChosenSide)
{
    // Kind 2 has unequal leaves of two thirds and one third, whose swings meet at x = 666.67.
    const double third = 1000.0 / 3.0;
    // Distance from an end of the opening to (350, 350) beside it, about 494.97, which is the
    // radius of both arcs of kind 11.
    const double r11 = 350.0 * std::sqrt(2.0);
    // The angle is 50 degrees in radians, measured from the perpendicular, which leaves 40 degrees
    // between leaf and opening. The tip is about (233.96, 642.79), still 1000 from the hinge at
    // (1000, 0).
    const double ajarX = 1000.0 - 1000.0 * std::sin(0.8726646259971648);
    const double ajarY = 1000.0 * std::cos(0.8726646259971648);
    // Centre height of the circle through both ends of the opening and a crown 450 above it: (450
    // - c)^2 = 500^2 + c^2 gives c = -52.78 and a radius of 502.78.
    const double bayCentre = -47500.0 / 900.0;
    const std::vector<FigureCase> cases = {
        // Doors: the hinge at the candidate's end, the swing to the other.
        {0, 0, {{{0, 0}, {0, 1000}}}, {{{0, 0}, 1000, {0, 1000}, {1000, 0}, false}}},
        {0, 2, {{{1000, 0}, {1000, -1000}}}, {{{1000, 0}, 1000, {1000, -1000}, {0, 0}, false}}},
        {1, 3, {{{0, 0}, {0, 500}}, {{1000, 0}, {1000, 500}}},
         {{{0, 0}, 500, {0, 500}, {500, 0}, false}, {{1000, 0}, 500, {1000, 500}, {500, 0}, true}}},
        {2, 1, {{{0, 0}, {0, -2 * third}}, {{1000, 0}, {1000, -third}}},
         {{{0, 0}, 2 * third, {0, -2 * third}, {2 * third, 0}, true},
          {{1000, 0}, third, {1000, -third}, {2 * third, 0}, false}}},
        // Partly open: hinged at the end away from the cursor, 40 degrees.
        {3, 0, {{{1000, 0}, {ajarX, ajarY}}}, {{{1000, 0}, 1000, {ajarX, ajarY}, {0, 0}, true}}},
        // Bays.
        {8, 1, {{{0, 0}, {500, -600}, {1000, 0}}}, {}},
        {9, 0, {{{0, 0}, {0, 450}, {1000, 450}, {1000, 0}}}, {}},
        {10, 0, {{{0, 0}, {350, 350}, {650, 350}, {1000, 0}}}, {}},
        {11, 0, {{{0, 0}, {350, 350}, {650, 350}, {1000, 0}}, {{0, 0}, {-350, 350}}, {{1000, 0}, {1350, 350}}},
         {{{0, 0}, r11, {-350, 350}, {350, 350}, false}, {{1000, 0}, r11, {1350, 350}, {650, 350}, true}}},
        {12, 0, {}, {{{500, bayCentre}, 450 - bayCentre, {0, 0}, {1000, 0}, false}}},
        // Folding doors.
        {14, 3, {{{1000, 0}, {750, 500}, {500, 0}}}, {}},
        {15, 1, {{{0, 0}, {125, -250}, {250, 0}}, {{1000, 0}, {875, -250}, {750, 0}}}, {}},
        // Pocket doors: the leaf line a quarter wall in, the pocket on the
        // other face.
        {18, 0, {{{0, 37.5}, {1000, 37.5}}, {{500, -75}, {500, 0}, {1000, 0}, {1000, -75}, {500, -75}}}, {}},
        {18, 3, {{{0, 37.5}, {1000, 37.5}}, {{500, -75}, {500, 0}, {0, 0}, {0, -75}, {500, -75}}}, {}},
        {19, 2,
         {{{0, -37.5}, {1000, -37.5}},
          {{0, 0}, {0, 75}, {third, 75}, {third, 0}, {0, 0}},
          {{1000, 0}, {1000, 75}, {2 * third, 75}, {2 * third, 0}, {1000, 0}}},
         {}},
    };
    for (const FigureCase& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.id) + " candidate " + std::to_string(c.index));
        ExpectFigure(StraightFittingFigure(c.id, kP0, kP1, c.index, kWall), c.lines, c.arcs);
    }
}

// Together with the ids drawn in the test above, this list covers 0 to 23; -1 and 24 lie just
// outside that range.
TEST(FittingFigures, KindsPlacedByStartAndEndAndShortOpeningsHaveNone)
{
    PlanPoint candidates[4];
    for (int id : {4, 5, 6, 7, 13, 16, 17, 20, 21, 22, 23, -1, 24}) {
        EXPECT_FALSE(FittingCandidates(id, kP0, kP1, candidates)) << id;
        EXPECT_TRUE(StraightFittingFigure(id, kP0, kP1, 0, kWall).Empty()) << id;
    }
    EXPECT_FALSE(FittingCandidates(0, kP0, PlanPoint{0.4, 0}, candidates));
    // The length counts, not the sum of the axes: (0.3, 0.3) is about 0.42 long.
    EXPECT_TRUE(StraightFittingFigure(0, kP0, PlanPoint{0.3, 0.3}, 0, kWall).Empty());
    // A value no candidate has, so the last check shows that a refused preview leaves the caller's
    // code untouched.
    int code = -5;
    FittingFigure f;
    EXPECT_FALSE(StraightFittingPreview(8, kP0, PlanPoint{0, 0.4}, PlanPoint{100, 100}, kWall, &code, &f));
    EXPECT_EQ(code, -5);
}

// Distance to the candidate points decides for the four-sided kind. From (500, -300), C1 and C2
// are both about 860 away and C0 and C3 about 1393, so the lower index of the near pair wins.
TEST(FittingFigures, TheNearestCandidateGivesTheSideATieTheLowerIndex)
{
    struct Case {
        int id;
        PlanPoint cursor;
        int code;
    } cases[] = {
        // Four sides: the candidates at 1000 mm, C0 (0, 1000), C1 (0, -1000),
        // C2 (1000, -1000), C3 (1000, 1000).
        {0, {100, 800}, 0},
        {0, {-50, -900}, 1},
        {0, {900, -800}, 2},
        {0, {1200, 700}, 3},
        {0, {500, 0}, 0},     // as near to all four
        {0, {1000, 0}, 2},    // C2 and C3 at 1000 mm: C2
        {0, {500, -300}, 1},  // C1 and C2 alike: C1
        // Two sides: 0 left, 1 right, wherever along the opening.
        {8, {100, 300}, 0},
        {8, {900, 300}, 0},
        {8, {100, -300}, 1},
        {8, {900, -300}, 1},
        {8, {250, 0}, 0},
        {19, {800, -10}, 1},
    };
    for (const Case& c : cases) {
        // Starts at -1 so that a code left unset cannot pass for candidate 0.
        int code = -1;
        FittingFigure figure;
        ASSERT_TRUE(StraightFittingPreview(c.id, kP0, kP1, c.cursor, kWall, &code, &figure));
        EXPECT_EQ(code, c.code) << "kind " << c.id << " at " << Show(c.cursor);
        EXPECT_FALSE(figure.Empty());
    }
}

// Here code 0 is the right side and 1 the left, the reverse of the two-sided kinds above. The band
// is 450 deep and its corners are mitred: on the right, the offsets y = -450 and x = 1450 meet at
// (1450, -450).
TEST(FittingFigures, TheRunAlongWallsShowsABandOnTheSideOfItsLastLeg)
{
    const std::vector<PlanPoint> open = {{0, 0}, {1000, 0}, {1000, 1000}};
    ExpectFigure(RunFittingFigure(open, 0),
                 {{{0, -450}, {1450, -450}, {1450, 1000}}, {{0, 0}, {0, -450}}, {{1000, 1000}, {1450, 1000}}}, {});
    ExpectFigure(RunFittingFigure(open, 1),
                 {{{0, 450}, {550, 450}, {550, 1000}}, {{0, 0}, {0, 450}}, {{1000, 1000}, {550, 1000}}}, {});
    // Closed: a band all round, without end lines.
    const std::vector<PlanPoint> closed = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}};
    // On the left of this outline the band lies inside, and 450 from each wall of a 1000 square
    // leaves an inner square of 100. Its first corner is mitred between the last and first legs
    // and repeated to close the line.
    ExpectFigure(RunFittingFigure(closed, 1), {{{450, 450}, {550, 450}, {550, 550}, {450, 550}, {450, 450}}}, {});
    // A repeated point is passed over.
    const std::vector<PlanPoint> repeated = {{0, 0}, {0, 0}, {1000, 0}, {1000, 0}, {1000, 1000}};
    ExpectFigure(RunFittingFigure(repeated, 1),
                 {{{0, 450}, {550, 450}, {550, 1000}}, {{0, 0}, {0, 450}}, {{1000, 1000}, {550, 1000}}}, {});

    struct Case {
        PlanPoint cursor;
        int code;
    } cases[] = {
        {{1400, 900}, 0},  // right of the last leg, though left of the first
        {{600, 900}, 1},
        {{1300, 100}, 0},
        {{1000, 500}, 0},  // on the leg: the right, first in order
    };
    for (const Case& c : cases) {
        int code = -1;
        FittingFigure figure;
        ASSERT_TRUE(RunFittingPreview(open, c.cursor, &code, &figure));
        EXPECT_EQ(code, c.code) << Show(c.cursor);
        // The preview must return the same band as a direct call with the expected code, so its
        // side and its figure cannot disagree.
        ExpectFigure(figure, RunFittingFigure(open, c.code).polylines, {});
    }
    int code = -1;
    FittingFigure figure;
    // Two points about 0.22 apart count as one, which leaves no leg to take a side from.
    const std::vector<PlanPoint> single = {{10, 10}, {10.2, 10.1}};
    EXPECT_FALSE(RunFittingPreview(single, PlanPoint{0, 0}, &code, &figure));
    EXPECT_TRUE(RunFittingFigure(single, 0).Empty());
}

}  // namespace
