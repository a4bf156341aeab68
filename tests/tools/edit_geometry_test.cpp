// The geometry of corners, stretches, joins and cuts, against values worked
// out by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/corner_tool.h"
#include "tools/expansion_tool.h"

namespace {

// Checks the functions that compute corners, stretches, joins and cuts on plain points, segments
// and arcs, with no view or document involved. Small helpers build the shapes and compare results
// within kTol. Angles are in degrees, counter-clockwise from the positive x axis, and a direction
// of 1 turns counter-clockwise, -1 clockwise. The pick points decide which part of a shape
// survives, so most cases differ in where the pick lies relative to the crossing.
constexpr double kTol = 0.01;

void ExpectPoint(const EditPoint& p, double x, double y)
{
    EXPECT_NEAR(p.x, x, kTol);
    EXPECT_NEAR(p.y, y, kTol);
}

// Start and end are compared in order, so a segment that comes back reversed fails even when it
// covers the same ground.
void ExpectSegment(const EditSegment& s, double x1, double y1, double x2, double y2)
{
    ExpectPoint(s.s, x1, y1);
    ExpectPoint(s.e, x2, y2);
}

// Leaves the angles, the direction and the full flag at the defaults of EditArc; Arc starts from
// this and has to clear full itself.
EditArc Circle(double cx, double cy, double r)
{
    EditArc c;
    c.cx = cx;
    c.cy = cy;
    c.r = r;
    return c;
}

EditArc Arc(double cx, double cy, double r, double start, double end, int direction)
{
    EditArc a = Circle(cx, cy, r);
    a.start = start;
    a.end = end;
    a.direction = direction;
    a.full = false;
    return a;
}

EditPoint OnCircleAt(const EditArc& c, double deg)
{
    double a = deg * 3.14159265358979323846 / 180.0;
    return {c.cx + c.r * std::cos(a), c.cy + c.r * std::sin(a)};
}

// ---- corners

TEST(CornerGeometry, PlainCornerKeepsThePickedPartsOfCrossingLines)
{
    // The lines cross at (500, 0). The pick at x = 200 keeps the part from x = 0, the pick at y =
    // 600 the part up to y = 800. Each result runs from the kept end to the corner, so the second
    // line comes back turned round.
    auto r = ComputeCorner({{0, 0}, {1000, 0}}, {200, 0}, {{500, -300}, {500, 800}}, {500, 600}, 0, 0, true, true);
    ASSERT_TRUE(r);
    ExpectSegment(*r->line1, 0, 0, 500, 0);
    ExpectSegment(*r->line2, 500, 800, 500, 0);
    EXPECT_FALSE(r->chamfer);
    EXPECT_FALSE(r->round);
}

TEST(CornerGeometry, PlainCornerExtendsLinesThatDoNotMeet)
{
    // The first line stops 100 short of the crossing and the second starts 100 above it, so both
    // grow to reach (500, 0).
    auto r = ComputeCorner({{0, 0}, {400, 0}}, {100, 0}, {{500, 100}, {500, 800}}, {500, 600}, 0, 0, true, true);
    ASSERT_TRUE(r);
    ExpectSegment(*r->line1, 0, 0, 500, 0);
    ExpectSegment(*r->line2, 500, 800, 500, 0);
}

TEST(CornerGeometry, WithoutTheFirstTrimOnlyTheSecondLineChanges)
{
    // The untrimmed first line still defines the crossing at (500, 0); it merely gets no
    // replacement, which shows as an unset line1.
    auto r = ComputeCorner({{0, 0}, {400, 0}}, {100, 0}, {{500, 100}, {500, 800}}, {500, 600}, 0, 0, false, true);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->line1);
    ExpectSegment(*r->line2, 500, 800, 500, 0);
}

TEST(CornerGeometry, ChamferOfOneHundredOnPerpendicularLines)
{
    // Both lines start at the corner (0, 0). Kind 1 cuts each back by the distance of 100, and the
    // chamfer joins the two new ends from the first line to the second.
    auto r = ComputeCorner({{0, 0}, {1000, 0}}, {800, 0}, {{0, 0}, {0, 1000}}, {0, 800}, 1, 100, true, true);
    ASSERT_TRUE(r);
    ExpectSegment(*r->chamfer, 100, 0, 0, 100);
    ExpectSegment(*r->line1, 1000, 0, 100, 0);
    ExpectSegment(*r->line2, 0, 1000, 0, 100);
}

TEST(CornerGeometry, RoundingOfOneHundredIsTangentToBothLines)
{
    // The second picked part lies 90 degrees counter-clockwise of the first:
    // the arc turns clockwise from the first tangent point to the second.
    auto r = ComputeCorner({{0, 0}, {1000, 0}}, {800, 0}, {{0, 0}, {0, 1000}}, {0, 800}, 2, 100, true, true);
    ASSERT_TRUE(r);
    ASSERT_TRUE(r->round);
    // A radius of 100 puts the centre 100 from each line, at (100, 100). Seen from there the
    // tangent point (100, 0) lies at 270 degrees and (0, 100) at 180.
    EXPECT_NEAR(r->round->cx, 100, kTol);
    EXPECT_NEAR(r->round->cy, 100, kTol);
    EXPECT_NEAR(r->round->r, 100, kTol);
    EXPECT_NEAR(r->round->start, 270, kTol);
    EXPECT_NEAR(r->round->end, 180, kTol);
    EXPECT_EQ(r->round->direction, -1);
    ExpectSegment(*r->line1, 1000, 0, 100, 0);
    ExpectSegment(*r->line2, 0, 1000, 0, 100);

    // Picked the other way round, the arc turns counter-clockwise.
    auto s = ComputeCorner({{0, 0}, {0, 1000}}, {0, 800}, {{0, 0}, {1000, 0}}, {800, 0}, 2, 100, true, true);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->round->direction, 1);
    EXPECT_NEAR(s->round->start, 180, kTol);
    EXPECT_NEAR(s->round->end, 270, kTol);
}

TEST(CornerGeometry, ParallelAndCollinearLinesGiveNoCorner)
{
    CornerFailure why;
    EXPECT_FALSE(ComputeCorner({{0, 0}, {1000, 0}}, {100, 0}, {{0, 100}, {1000, 100}}, {100, 100}, 0, 0, true, true, &why));
    EXPECT_EQ(why, CornerFailure::parallel);
    // The second line runs parallel to the first at a distance of 0.2. The test asks for some
    // failure without fixing which one.
    EXPECT_FALSE(ComputeCorner({{0, 0}, {1000, 0}}, {100, 0}, {{0, 0.2}, {500, 0.2}}, {100, 0}, 0, 0, true, true, &why));
    EXPECT_NE(why, CornerFailure::none);
}

// ---- stretching

TEST(StretchGeometry, LineToTheFootOfAClickOnNothing)
{
    // The empty target stands for a click on nothing. The foot of (1500, 300) on the line is
    // (1500, 0), and the end near the pick at x = 100 stays put.
    auto s = StretchLineTo({{0, 0}, {1000, 0}}, {100, 0}, {1500, 300}, {});
    ASSERT_TRUE(s);
    ExpectSegment(*s, 0, 0, 1500, 0);
}

TEST(StretchGeometry, LineToALineKeepsThePickedEnd)
{
    StretchTarget far;
    far.kind = StretchTarget::line;
    far.seg = {{1200, -100}, {1200, 100}};
    far.segmentOnly = true;
    ExpectSegment(*StretchLineTo({{0, 0}, {1000, 0}}, {100, 0}, {1200, 0}, far), 0, 0, 1200, 0);

    StretchTarget inside = far;
    inside.seg = {{500, -100}, {500, 100}};
    // The crossing at x = 500 lies inside the line, so the stretch shortens it. The pick at x =
    // 900 keeps the right part, still running in the line's own direction.
    ExpectSegment(*StretchLineTo({{0, 0}, {1000, 0}}, {900, 0}, {500, 0}, inside), 500, 0, 1000, 0);
}

TEST(StretchGeometry, LineToACircleTakesTheCrossingNearerTheClick)
{
    StretchTarget t;
    t.kind = StretchTarget::circle;
    t.shape = Circle(1000, 0, 200);
    // The circle meets the x axis at 800 and 1200; the click at (1250, 50) is nearer to 1200.
    ExpectSegment(*StretchLineTo({{0, 0}, {100, 0}}, {50, 0}, {1250, 50}, t), 0, 0, 1200, 0);
}

TEST(StretchGeometry, LineToAnArcItsLineMeetsOnlyOutsideTheArcDoesNothing)
{
    StretchTarget t;
    t.kind = StretchTarget::arc;
    t.shape = Arc(1000, 0, 200, 45, 135, 1);  // the top of the circle only
    // The axis meets the full circle at 0 and 180 degrees, both outside 45 to 135, so even a click
    // right on (1200, 0) yields no result.
    EXPECT_FALSE(StretchLineTo({{0, 0}, {100, 0}}, {50, 0}, {1200, 0}, t));
}

TEST(StretchGeometry, CircleClickedAboveRightOpensToTheArcFrom90To360)
{
    // The click at (50, 50) lies in the first quadrant, and that quarter is what the circle loses.
    EditArc a = OpenCircleAtQuadrant(Circle(0, 0, 100), {50, 50});
    EXPECT_FALSE(a.full);
    EXPECT_EQ(a.direction, 1);
    EXPECT_NEAR(a.start, 90, kTol);
    // The remainder lets the end be given as either 0 or 360.
    EXPECT_NEAR(std::fmod(a.end, 360.0), 0, kTol);
}

TEST(StretchGeometry, CircleToACrossingLineKeepsThePickedSide)
{
    StretchTarget t;
    t.kind = StretchTarget::line;
    t.seg = {{50, -500}, {50, 500}};
    // The line x = 50 meets the circle at y = 86.6025 and y = -86.6025, that is at 60 and 300
    // degrees. The pick on the left keeps the long way round through 180. Points are tested
    // instead of angles, so the turning direction is left open.
    auto a = StretchCircleTo(Circle(0, 0, 100), {-100, 0}, t);
    ASSERT_TRUE(a);
    EXPECT_TRUE(OnArc({-100, 0}, *a));
    EXPECT_FALSE(OnArc({100, 0}, *a));
    EXPECT_TRUE(OnArc({50, 86.6025}, *a));
    EXPECT_TRUE(OnArc({50, -86.6025}, *a));
}

TEST(StretchGeometry, ArcIsExtendedToACircleThroughThePick)
{
    // Circle (0, 150) r 100 meets the arc's circle at 48.59 and 131.41
    // degrees, beyond both ends of the arc from 80 to 100 degrees.
    StretchTarget t;
    t.kind = StretchTarget::circle;
    t.shape = Circle(0, 150, 100);
    auto a = StretchArcTo(Arc(0, 0, 100, 80, 100, 1), {0, 100}, t);
    ASSERT_TRUE(a);
    EXPECT_TRUE(OnArc({0, 100}, *a));
    // Sorted because the test does not fix which end is the start.
    double lo = std::min(a->start, a->end), hi = std::max(a->start, a->end);
    // Subtracting the two circle equations gives 300y = 22500, so y = 75, and the arcsine of
    // 75/100 is 48.59 degrees.
    EXPECT_NEAR(lo, 48.59, 0.05);
    EXPECT_NEAR(hi, 131.41, 0.05);
    // The bottom point must stay off, or the arc would have grown round the wrong side.
    EXPECT_FALSE(OnArc({0, -100}, *a));
}

TEST(StretchGeometry, ArcIsCutBackByALineThroughIt)
{
    StretchTarget t;
    t.kind = StretchTarget::line;
    t.seg = {{0, -500}, {0, 500}};
    t.segmentOnly = true;
    // The half circle from 0 to 180 counter-clockwise, picked right of x = 0.
    auto a = StretchArcTo(Arc(0, 0, 100, 0, 180, 1), OnCircleAt(Circle(0, 0, 100), 30), t);
    ASSERT_TRUE(a);
    // The line crosses the half circle at its top, 90 degrees. The pick at 30 lies before that, so
    // 0 to 90 remains with the direction unchanged.
    EXPECT_NEAR(a->start, 0, kTol);
    EXPECT_NEAR(a->end, 90, kTol);
    EXPECT_EQ(a->direction, 1);
}

TEST(StretchGeometry, ToAReferenceLine)
{
    ExpectSegment(*StretchToReference({{1000, -500}, {1000, 500}}, {{0, 100}, {400, 100}}, {100, 100}), 0, 100, 1000,
                  100);
    // This reference runs parallel to the line, so there is no crossing to stretch to.
    EXPECT_FALSE(StretchToReference({{0, 500}, {1000, 500}}, {{0, 100}, {400, 100}}, {100, 100}));
}

// ---- joining

TEST(JoinGeometry, PerpendicularLinesMeetAtTheirCrossing)
{
    // Each line keeps its picked end and is extended to (500, 0). The results come in the order of
    // the arguments, each starting at the kept end.
    auto j = JoinLines({{0, 0}, {400, 0}}, {100, 0}, {{500, 100}, {500, 800}}, {500, 600});
    ASSERT_EQ(j.size(), 2u);
    ExpectSegment(j[0], 0, 0, 500, 0);
    ExpectSegment(j[1], 500, 800, 500, 0);
}

TEST(JoinGeometry, CollinearLinesBecomeOneOverBoth)
{
    struct Case {
        EditSegment l1, l2;
        double from, to;
    } cases[] = {
        {{{0, 0}, {400, 0}}, {{600, 0}, {1000, 0}}, 0, 1000},   // a gap
        {{{0, 0}, {600, 0}}, {{400, 0}, {1000, 0}}, 0, 1000},   // overlapping
        {{{0, 0}, {1000, 0}}, {{200, 0}, {300, 0}}, 0, 1000},   // one inside the other
        {{{200, 0}, {300, 0}}, {{1000, 0}, {0, 0}}, 0, 1000},   // the outer one second, reversed
        {{{0, 0}, {1000, 0}}, {{0, 0}, {1000, 0}}, 0, 1000},    // the same line twice
    };
    for (const Case& c : cases) {
        auto j = JoinLines(c.l1, c.l1.s, c.l2, c.l2.s);
        ASSERT_EQ(j.size(), 1u);
        // The joined line may run either way, so its ends are sorted before they are compared.
        double lo = std::min(j[0].s.x, j[0].e.x), hi = std::max(j[0].s.x, j[0].e.x);
        EXPECT_NEAR(lo, c.from, kTol);
        EXPECT_NEAR(hi, c.to, kTol);
        EXPECT_NEAR(j[0].s.y, 0, kTol);
    }
}

// ---- cutting

TEST(CutGeometry, LineBetweenTwoPositions)
{
    EditSegment line{{0, 0}, {1000, 0}};
    // The positions are given right to left; the pieces still come back in the order of the line.
    auto two = CutLine(line, {600, 0}, {300, 0});
    ASSERT_EQ(two.size(), 2u);
    ExpectSegment(two[0], 0, 0, 300, 0);
    ExpectSegment(two[1], 600, 0, 1000, 0);

    // The foot of this point would lie at x = -200, before the line, so the position is held at
    // the start.
    EditPoint clamped = LineCutPosition(line, {-200, 50});
    ExpectPoint(clamped, 0, 0);
    // A cut from the very start leaves no first piece, and no line of zero length is returned in
    // its place.
    auto one = CutLine(line, clamped, LineCutPosition(line, {600, -40}));
    ASSERT_EQ(one.size(), 1u);
    ExpectSegment(one[0], 600, 0, 1000, 0);

    // A cut over the whole length leaves an empty list.
    EXPECT_TRUE(CutLine(line, {1000, 0}, {0, 0}).empty());
}

TEST(CutGeometry, CircleSweptCounterClockwiseLosesItsLeftHalf)
{
    EditArc c = Circle(0, 0, 100);
    EditPoint start = OnCircleAt(c, 90);
    // Zero means that no direction is known yet. TrackSweep carries both values from one cursor
    // position to the next, so they must outlive the loop.
    int dir = 0, quadrant = 0;
    for (double deg : {120.0, 150.0, 180.0, 225.0, 270.0})
        TrackSweep(c, start, OnCircleAt(c, deg), &dir, &quadrant);
    EXPECT_EQ(dir, 1);
    auto kept = CutCircle(c, start, OnCircleAt(c, 270), dir);
    ASSERT_TRUE(kept);
    // What stays is the other half, from 90 clockwise through 0 to 270, hence the direction -1
    // after a counter-clockwise sweep.
    EXPECT_EQ(kept->direction, -1);
    EXPECT_TRUE(OnArc({100, 0}, *kept));
    EXPECT_FALSE(OnArc({-100, 0}, *kept));
}

TEST(CutGeometry, CircleSweptClockwiseLosesItsRightHalf)
{
    EditArc c = Circle(0, 0, 100);
    EditPoint start = OnCircleAt(c, 90);
    int dir = 0, quadrant = 0;
    for (double deg : {60.0, 30.0, 0.0, -45.0, -90.0})
        TrackSweep(c, start, OnCircleAt(c, deg), &dir, &quadrant);
    EXPECT_EQ(dir, -1);
    // Start and end are the same points as in the counter-clockwise case; dir alone tells which
    // half goes.
    auto kept = CutCircle(c, start, OnCircleAt(c, 270), dir);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(OnArc({-100, 0}, *kept));
    EXPECT_FALSE(OnArc({100, 0}, *kept));
}

TEST(CutGeometry, PreviewOfAnArcCutEndsAtTheEndTheCursorPassed)
{
    const EditArc a = Arc(0, 0, 100, 0, 180, 1);
    const EditPoint top = OnCircleAt(a, 90);
    // sweepDir is the direction before the call and sweepAfter the one expected after it; cursor
    // and previewEnd are angles in degrees.
    const struct {
        const char* name;
        bool startAtArcStart;
        int sweepDir;
        double cursor;
        double previewEnd;
        int sweepAfter;
    } cases[] = {
        {"beyond the end, turning with the arc", false, 1, 200, 180, 1},
        {"beyond the start, turning against it", false, -1, 340, 0, -1},
        {"cut from the start, off the arc", true, -1, 300, 180, 1},
        {"on the arc", false, 1, 120, 120, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int dir = c.sweepDir, quadrant = c.sweepDir > 0 ? 0 : 3, left = 0;
        const EditPoint start = c.startAtArcStart ? a.StartPoint() : top;
        const EditPoint end =
            TrackCutSweep(a, start, c.startAtArcStart, OnCircleAt(a, c.cursor), &dir, &quadrant, &left);
        // From the top at 90, the cursor at 200 has passed the end, so the preview stops at 180;
        // at 340 it has passed the start and stops at 0. A cut begun at the arc's start can run
        // just one way along the arc, so its direction turns to 1 and its preview stops at 180.
        EXPECT_NEAR(DirectionDeg({0, 0}, end), c.previewEnd, kTol);
        EXPECT_EQ(dir, c.sweepAfter);
        // The flag is set when the cursor is off the arc, but not for a cut begun at the arc's
        // start: 200 and 340 give 1, while 300 and 120 give 0.
        EXPECT_EQ(left, c.cursor > 180 && !c.startAtArcStart ? 1 : 0);
    }
}

TEST(CutGeometry, ArcBetweenTwoPositionsLeavesTwoArcs)
{
    EditArc a = Arc(0, 0, 100, 0, 180, 1);
    // The cut positions at 120 and 60 come in reverse; the pieces are still ordered along the arc.
    auto pieces = CutArc(a, OnCircleAt(a, 120), OnCircleAt(a, 60), false, false, 1);
    ASSERT_TRUE(pieces);
    ASSERT_EQ(pieces->size(), 2u);
    EXPECT_NEAR((*pieces)[0].start, 0, kTol);
    EXPECT_NEAR((*pieces)[0].end, 60, kTol);
    EXPECT_NEAR((*pieces)[1].start, 120, kTol);
    EXPECT_NEAR((*pieces)[1].end, 180, kTol);

    // A second position beyond the end in the arc's direction removes the
    // rest of the arc from the cut start.
    auto rest = CutArc(a, OnCircleAt(a, 120), OnCircleAt(a, 200), false, true, 1);
    ASSERT_TRUE(rest);
    ASSERT_EQ(rest->size(), 1u);
    EXPECT_NEAR((*rest)[0].start, 0, kTol);
    EXPECT_NEAR((*rest)[0].end, 120, kTol);
    // Here the result itself is absent, which differs from a result holding an empty list.
    EXPECT_FALSE(CutArc(a, {}, {}, true, true, 1));
}

TEST(CutGeometry, LineBetweenTwoBoundaries)
{
    EditSegment line{{0, 0}, {1000, 0}};
    // The boundaries may come in either order; the part between 300 and 700 goes.
    auto both = CutLineBetween(line, {700, 0}, {300, 0});
    ASSERT_TRUE(both);
    ASSERT_EQ(both->size(), 2u);
    ExpectSegment((*both)[0], 0, 0, 300, 0);
    ExpectSegment((*both)[1], 700, 0, 1000, 0);

    // The second boundary lies beyond the end at 1000, so everything from the first boundary
    // onwards goes and one piece stays.
    auto one = CutLineBetween(line, {300, 0}, {1300, 0});
    ASSERT_TRUE(one);
    ASSERT_EQ(one->size(), 1u);
    ExpectSegment((*one)[0], 0, 0, 300, 0);

    // An absent result tells the caller that the boundaries do not cut this line.
    EXPECT_FALSE(CutLineBetween(line, {1000, 0}, {1500, 0}));  // ends on a boundary
    EXPECT_FALSE(CutLineBetween(line, {-100, 0}, {1500, 0}));  // crosses neither
}

}  // namespace
