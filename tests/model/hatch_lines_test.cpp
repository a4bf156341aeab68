#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/entity.h"
#include "model/hatch_lines.h"
#include "tests/model/hatch_shapes.h"

namespace {

constexpr double kPi = 3.141592653589793;

struct Segment {
    double x1, y1, x2, y2;
    double Length() const { return std::hypot(x2 - x1, y2 - y1); }
};

Entity RectangleHatch(int pattern, float pv, float ph, float angle, float x0, float y0, float x1, float y1)
{
    return MakeHatch(pattern, pv, ph, angle, {x0, y0, x1, y1}, 4, {10, 20, 10, 20, 10, 20, 10, 20},
                     {x0, y0, x1, y0, x1, y1, x0, y1});
}

std::vector<Segment> Segments(const Entity& hatch)
{
    std::vector<Segment> out;
    ForEachHatchSegment(hatch, [&](double x1, double y1, double x2, double y2) { out.push_back({x1, y1, x2, y2}); });
    return out;
}

// At every angle the family's lines run a pitch apart and reach from the
// box corner farthest on one side of them to the one farthest on the other.
TEST(HatchFamilyLayout, ReachesAcrossTheWholeBoxAtEveryAngle)
{
    const HatchBox box{200, 300, 1200, 900};
    const double pitch = 70;
    for (int degrees = -360; degrees <= 720; degrees += 15) {
        SCOPED_TRACE(degrees);
        const double t = degrees * kPi / 180.0;
        for (bool along : {true, false}) {
            const double ux = along ? std::cos(t) : -std::sin(t), uy = along ? std::sin(t) : std::cos(t);
            std::vector<HatchLine> lines;
            LayOutHatchFamily(box.xmax, box.ymin, ux, uy, box, pitch, &lines);
            ASSERT_FALSE(lines.empty());
            // Each line's offset along its normal, and the corners' extremes.
            const double n = std::hypot(lines[0].a, lines[0].b);
            std::vector<double> offsets;
            for (const HatchLine& l : lines) {
                EXPECT_DOUBLE_EQ(l.a, lines[0].a);
                EXPECT_DOUBLE_EQ(l.b, lines[0].b);
                offsets.push_back(-l.c / n);
            }
            std::sort(offsets.begin(), offsets.end());
            for (std::size_t i = 1; i < offsets.size(); ++i)
                EXPECT_NEAR(offsets[i] - offsets[i - 1], pitch, 1e-6);
            double lo = 1e18, hi = -1e18;
            for (double x : {box.xmin, box.xmax})
                for (double y : {box.ymin, box.ymax}) {
                    const double s = (lines[0].a * x + lines[0].b * y) / n;
                    lo = std::min(lo, s);
                    hi = std::max(hi, s);
                }
            EXPECT_LE(offsets.front(), lo + pitch);
            EXPECT_GE(offsets.back(), hi - pitch);
            EXPECT_LT(offsets.front(), lo + 1e-6 + pitch);
        }
    }
}

TEST(HatchFamilyLayout, RefusesAPitchItCannotUse)
{
    const HatchBox box{0, 0, 1000, 1000};
    std::vector<HatchLine> lines{HatchLine{}};
    for (double pitch : {0.0, -10.0, std::nan(""), 1e-9}) {
        LayOutHatchFamily(0, 0, 1, 0, box, pitch, &lines);
        EXPECT_TRUE(lines.empty()) << pitch;
    }
}

TEST(HatchLines, HorizontalLinesOverARectangleEachOnceTheBottomEdgeLeftOut)
{
    const std::vector<Segment> s = Segments(RectangleHatch(kHatchHorizontal, 100, 100, 0, 0, 0, 1000, 500));
    ASSERT_EQ(s.size(), 5u);
    std::vector<double> ys;
    for (const Segment& g : s) {
        EXPECT_DOUBLE_EQ(g.y1, g.y2);
        EXPECT_NEAR(std::min(g.x1, g.x2), 0, 1e-9);
        EXPECT_NEAR(std::max(g.x1, g.x2), 1000, 1e-9);
        ys.push_back(g.y1);
    }
    std::sort(ys.begin(), ys.end());
    EXPECT_EQ(ys, (std::vector<double>{100, 200, 300, 400, 500}));
}

// The box stored with a hatch may be smaller than its boundary (an older or
// damaged drawing): the lines still cover the whole boundary.
TEST(HatchLines, CoverTheBoundaryBeyondTheStoredBox)
{
    Entity e = RectangleHatch(kHatchHorizontal, 100, 100, 0, 0, 0, 1000, 500);
    for (int i = 3; i < 7; ++i)
        e.values[i] = 0;
    EXPECT_EQ(Segments(e).size(), 5u);
}

TEST(HatchLines, AFamilyWithAnUnusablePitchIsLeftOut)
{
    for (float bad : {0.0f, -100.0f, std::nanf("")}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(Segments(RectangleHatch(kHatchHorizontal, bad, 100, 0, 0, 0, 1000, 500)).empty());
        // A grid keeps the family it can lay out: the vertical lines.
        const std::vector<Segment> grid = Segments(RectangleHatch(kHatchGrid, bad, 100, 0, 0, 0, 1000, 500));
        ASSERT_EQ(grid.size(), 10u);
        for (const Segment& g : grid)
            EXPECT_DOUBLE_EQ(g.x1, g.x2);
    }
}

// A pattern line tangent to an arc of the boundary only touches it: inside
// a notch's deepest point the line runs on across, and the line through the
// apex of a rounded top is no more than that touch.
TEST(HatchLines, ALineTangentToAnArcIsNotCut)
{
    // 0..1000 x 0..1000 with a semicircular notch of radius 250 in its top:
    // the notch's deepest point is (500, 750), on the line y = 750.
    Entity notch = MakeHatch(kHatchHorizontal, 250, 250, 0, {0, 0, 1000, 1000}, 6,
                             {10, 20, 10, 20, 10, 20, 1, 2, 3, 4, 5, 10, 20, 10, 20},
                             {0, 0, 1000, 0, 1000, 1000, 500, 1000, 250, 750, 1000, 250, 1000, 0, 1000});
    int through = 0;
    for (const Segment& g : Segments(notch))
        if (std::fabs(g.y1 - 750) < 1e-6) {
            ++through;
            EXPECT_NEAR(std::fabs(g.x2 - g.x1), 1000, 1e-6);
        }
    EXPECT_EQ(through, 1);

    // 0..1000 x 0..500 under a half circle of radius 500 about (500, 500):
    // its apex (500, 1000) lies on the line y = 1000.
    Entity top = MakeHatch(kHatchHorizontal, 250, 250, 0, {0, 0, 1000, 1000}, 4,
                           {10, 20, 10, 20, 0, 2, 3, 4, 5, 10, 20},
                           {0, 0, 1000, 0, 500, 500, 500, 1000, 500, 0, 500});
    const std::vector<Segment> s = Segments(top);
    for (const Segment& g : s)
        EXPECT_LT(g.y1, 1000 - 1e-6) << "a line at the apex";
    // y = 250, 500 and 750: the chord of the half circle at 750 is 2 sqrt(500² - 250²).
    ASSERT_EQ(s.size(), 3u);
    std::vector<double> lengths;
    for (const Segment& g : s)
        lengths.push_back(g.Length());
    std::sort(lengths.begin(), lengths.end());
    EXPECT_NEAR(lengths[0], 2 * std::sqrt(500.0 * 500 - 250.0 * 250), 1e-2);
    EXPECT_NEAR(lengths[2], 1000, 1e-6);
}

}  // namespace

namespace {

// The pieces of a hatch: exactly those HatchPieces gives (what the painter
// draws without a cache), and within float rounding ForEachHatchSegment's.
void ExpectPiecesOf(const Entity& hatch, const std::vector<HatchSegment>& got)
{
    const std::vector<Segment> want = Segments(hatch);
    std::vector<HatchSegment> exact;
    HatchPieces(hatch, &exact);
    ASSERT_EQ(got.size(), want.size());
    ASSERT_EQ(got.size(), exact.size());
    ASSERT_FALSE(want.empty());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].x1, exact[i].x1);
        EXPECT_EQ(got[i].y1, exact[i].y1);
        EXPECT_EQ(got[i].x2, exact[i].x2);
        EXPECT_EQ(got[i].y2, exact[i].y2);
        EXPECT_NEAR(got[i].x1, want[i].x1, 1e-2);
        EXPECT_NEAR(got[i].y1, want[i].y1, 1e-2);
        EXPECT_NEAR(got[i].x2, want[i].x2, 1e-2);
        EXPECT_NEAR(got[i].y2, want[i].y2, 1e-2);
    }
}

// The cache hands out the pieces of HatchPieces for as long as the hatch's
// content stays; a change in place is worked out again, and a sweep forgets
// the hatches not kept.
TEST(HatchSegmentCache, KeepsThePiecesOfAHatchWhileItsContentStays)
{
    HatchSegmentCache cache;
    Entity a = RectangleHatch(2, 100, 150, 30, 0, 0, 1000, 600);
    Entity b = RectangleHatch(3, 80, 200, 0, 2000, 0, 3000, 500);
    auto expect = [](const Entity& hatch, const std::vector<HatchSegment>& got) { ExpectPiecesOf(hatch, got); };
    expect(a, cache.Segments(a));
    expect(b, cache.Segments(b));
    const HatchSegment* kept = cache.Segments(a).data();
    EXPECT_EQ(cache.Segments(a).data(), kept);

    // Another angle in place, then another boundary vertex.
    a.values[2] = 60;
    expect(a, cache.Segments(a));
    a.values[9] = 300;
    expect(a, cache.Segments(a));
    a.subtype = 0;
    expect(a, cache.Segments(a));
    EXPECT_EQ(cache.Size(), 2u);

    const std::uint32_t slotA = cache.SlotOf(&a), slotB = cache.SlotOf(&b);
    EXPECT_NE(slotA, slotB);
    expect(b, cache.Segments(slotB, b));
    EXPECT_EQ(cache.Segments(slotB, b).data(), cache.Segments(b).data());

    // A hatch left out of one sweep (out of the drawing for the undo) keeps
    // its pieces; left out of two, it is forgotten.
    const HatchSegment* keptOfA = cache.Segments(a).data();
    cache.BeginSweep();
    cache.Keep(&b);
    cache.EndSweep();
    EXPECT_EQ(cache.Size(), 2u);
    cache.BeginSweep();
    cache.Keep(&a);
    cache.Keep(&b);
    cache.EndSweep();
    EXPECT_EQ(cache.Segments(a).data(), keptOfA);
    for (int sweep = 0; sweep < 2; ++sweep) {
        cache.BeginSweep();
        cache.Keep(&b);
        cache.EndSweep();
    }
    EXPECT_EQ(cache.Size(), 1u);
    expect(b, cache.Segments(b));
    EXPECT_EQ(cache.SlotOf(&b), slotB);
    // The slot given back serves the next hatch, with its own pieces.
    Entity c = RectangleHatch(1, 120, 120, 45, 5000, 0, 5600, 400);
    EXPECT_EQ(cache.SlotOf(&c), slotA);
    expect(c, cache.Segments(slotA, c));
}

// A hatch of the shape of one kept (moved, copied, put back by the undo:
// another entity) gets that shape's pieces in its own place, and any other
// difference, in any value the pieces depend on, is worked out anew.
TEST(HatchSegmentCache, AHatchOfAKeptShapeElsewhereGetsThePiecesOfItsOwnPlace)
{
    const Entity a = RectangleHatch(2, 100, 150, 30, 21000, 37000, 22000, 37600);
    // Every point moved by one step of a translation (exact at these
    // coordinates), and changes of one value each.
    auto moved = [](Entity e, float dx, float dy) {
        for (std::size_t i : {3u, 5u, 7u, 9u, 11u, 13u})
            e.values[i] += dx;
        for (std::size_t i : {4u, 6u, 8u, 10u, 12u, 14u})
            e.values[i] += dy;
        return e;
    };
    struct Case {
        const char* what;
        Entity hatch;
    };
    std::vector<Case> cases;
    cases.push_back({"moved", moved(a, 1250.5f, -300.25f)});
    cases.push_back({"moved back", a});
    Entity v = moved(a, 700, 0);
    v.values[9] += 40;
    cases.push_back({"moved, a vertex apart", v});
    Entity w = moved(a, 700, 0);
    w.values[2] = 60;
    cases.push_back({"moved, another angle", w});
    Entity p = moved(a, 700, 0);
    p.values[0] = 90;
    cases.push_back({"moved, another pitch", p});
    Entity t = moved(a, 700, 0);
    t.subtype = 1;
    cases.push_back({"moved, another pattern", t});
    Entity box = moved(a, 700, 0);
    box.values[6] += 100;
    cases.push_back({"moved, the header's box taller", box});

    HatchSegmentCache cache;
    ExpectPiecesOf(a, cache.Segments(a));
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectPiecesOf(c.hatch, cache.Segments(c.hatch));
        // Once more, now that the shape is kept beside the others.
        ExpectPiecesOf(c.hatch, cache.Segments(cache.SlotOf(&c.hatch), c.hatch));
    }
    // The first hatch gone and its shape with it once no kept hatch has it;
    // a hatch of that shape comes back.
    for (int sweep = 0; sweep < 2; ++sweep) {
        cache.BeginSweep();
        cache.Keep(&cases[2].hatch);
        cache.EndSweep();
    }
    EXPECT_EQ(cache.Size(), 1u);
    const Entity back = a;
    ExpectPiecesOf(back, cache.Segments(back));
    ExpectPiecesOf(cases[2].hatch, cache.Segments(cases[2].hatch));
}

}  // namespace
