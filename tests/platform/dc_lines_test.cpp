// One-pixel lines on images are written into the pixels by the context
// itself; the painter draws them as points everywhere else. Both must give
// the same pixels, bit for bit.
#include "platform/dc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/gui_test_support.h"

namespace qv {
namespace {

constexpr int kW = 97;
constexpr int kH = 71;

// A background that is not uniform, so that every raster operation shows.
void FillGradient(Bitmap& b)
{
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            b.SetPixel(x, y, Rgb(x * 5, y * 7, (x * y) & 0xFF));
}

std::vector<std::uint32_t> Bits(const Bitmap& b)
{
    return std::vector<std::uint32_t>(b.Bits(), b.Bits() + static_cast<std::size_t>(b.Stride()) * b.Height());
}

// Draws with the direct writes on and off and returns both images.
std::pair<std::vector<std::uint32_t>, std::vector<std::uint32_t>> BothWays(const std::function<void(Dc&)>& draw)
{
    std::vector<std::uint32_t> result[2];
    for (int direct = 0; direct < 2; ++direct) {
        SetDirectLinePixelsForTests(direct == 1);
        Bitmap b(kW, kH);
        FillGradient(b);
        {
            auto dc = CreateBitmapDc(b);
            draw(*dc);
        }
        result[direct] = Bits(b);
    }
    SetDirectLinePixelsForTests(true);
    return {result[0], result[1]};
}

// The first pixel where the images differ, for the failure message.
std::string FirstDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b)
{
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            char text[96];
            std::snprintf(text, sizeof text, "at %zu,%zu painter %08x direct %08x", i % kW, i / kW,
                          static_cast<unsigned>(a[i]), static_cast<unsigned>(b[i]));
            return text;
        }
    }
    return "none";
}

struct LineSetup {
    int rop;
    int style;
    ColorRef color;
    Point org;
    int bkMode;
    bool clip;
};

TEST(BitmapDcLines, WrittenPixelsMatchThePainterForRandomSegments)
{
    const int rops[] = {R2_COPYPEN, R2_NOTXORPEN, R2_XORPEN, R2_NOT, R2_MERGEPEN, R2_MASKPEN, R2_BLACK,
                        R2_WHITE, R2_NOTMERGEPEN, R2_MASKNOTPEN, R2_NOTCOPYPEN, R2_MASKPENNOT,
                        R2_NOTMASKPEN, R2_MERGENOTPEN, R2_MERGEPENNOT, R2_NOP};
    const int styles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT};
    const ColorRef colors[] = {0x000000, 0x5A3C0F, 0xFFFFFF, PaletteIndex(9), 0x0000FF};
    const Point origins[] = {{0, 0}, {-13, 22}, {40, -9}};
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> coord(-40, 140), far(-3000000, 3000000), pick(0, 99);
    auto randomPoint = [&] {
        // Mostly near the image, some far away, some on its edges.
        int k = pick(rng);
        if (k < 8)
            return Point{far(rng), far(rng)};
        if (k < 14)
            return Point{k % 2 ? -1 : kW, coord(rng)};
        return Point{coord(rng), coord(rng)};
    };
    int cases = 0;
    for (int rop : rops) {
        for (int style : styles) {
            const LineSetup s{rop, style, colors[cases % 5], origins[cases % 3], cases % 4 == 1 ? TRANSPARENT : OPAQUE,
                          cases % 7 == 3};
            ++cases;
            std::vector<Point> points(40);
            for (Point& p : points)
                p = randomPoint();
            auto draw = [&](Dc& dc) {
                dc.SetViewportOrg(s.org);
                dc.SetROP2(s.rop);
                dc.SetBkMode(s.bkMode);
                dc.SetBkColor(0x10E060);
                if (s.clip) {
                    Point hole[] = {{20, 10}, {60, 15}, {40, 50}};
                    Region clip = Region::Combine(Region::FromRect(Rect{3, 2, 90, 66}),
                                                  Region::FromPolygon(hole, 3, WINDING), RGN_DIFF);
                    dc.SelectClipRgn(&clip);
                }
                dc.SelectPen(Pen::Create(s.style, 0, s.color));
                dc.SelectBrush(Brush::Null());
                // Single line-tos, a run of line-tos and a polyline.
                for (std::size_t i = 0; i + 1 < 16; i += 2) {
                    dc.MoveTo(points[i].x, points[i].y);
                    dc.LineTo(points[i + 1].x, points[i + 1].y);
                }
                dc.MoveTo(points[16].x, points[16].y);
                for (std::size_t i = 17; i < 28; ++i)
                    dc.LineTo(points[i].x, points[i].y);
                dc.Polyline(points.data() + 28, 12);
                dc.Rectangle(5, 7, 80, 60);
                Point tri[] = {{10, 60}, {90, 5}, {50, 69}};
                dc.Polygon(tri, 3);
            };
            auto [painted, written] = BothWays(draw);
            EXPECT_EQ(painted, written) << "rop " << rop << " style " << style << " color " << std::hex << s.color
                                        << std::dec << " org " << s.org.x << "," << s.org.y << " clip " << s.clip
                                        << ": " << FirstDifference(painted, written);
        }
    }
}

TEST(BitmapDcLines, WrittenLinesKeepTheirOrderWithFiguresThePainterDraws)
{
    // Lines, fills, frames and text interleaved in inverting modes: any
    // reordering between the writes and the painter changes the result.
    for (int rop : {R2_XORPEN, R2_NOTXORPEN, R2_NOT}) {
        auto draw = [rop](Dc& dc) {
            dc.SetROP2(rop);
            dc.SelectPen(Pen::Create(PS_SOLID, 0, 0x3366CC));
            dc.SelectBrush(Brush::Solid(0x00FF80));
            dc.MoveTo(0, 0);
            dc.LineTo(96, 70);
            dc.Rectangle(10, 10, 60, 50);
            dc.MoveTo(0, 35);
            dc.LineTo(96, 35);
            Point p[] = {{5, 60}, {50, 2}, {90, 60}};
            dc.Polygon(p, 3);
            dc.LineTo(20, 0);
            dc.SelectPen(Pen::Create(PS_DOT, 0, 0xFF0000));
            dc.Ellipse(20, 5, 80, 65);
            dc.MoveTo(96, 0);
            dc.LineTo(0, 70);
            dc.SelectPen(Pen::Create(PS_SOLID, 3, 0x808080));
            dc.MoveTo(0, 60);
            dc.LineTo(96, 10);
            dc.SelectPen(Pen::Create(PS_DASH, 0, 0x00FFFF));
            dc.MoveTo(0, 10);
            dc.LineTo(96, 60);
            dc.SelectPen(Pen::Null());
            dc.SelectBrush(Brush::Solid(0x123456));
            dc.Rectangle(30, 30, 40, 40);
            dc.SelectPen(Pen::Create(PS_SOLID, 0, 0x3366CC));
            dc.LineTo(48, 0);
        };
        auto [painted, written] = BothWays(draw);
        EXPECT_EQ(painted, written) << "rop " << rop << ": " << FirstDifference(painted, written);

        // Drawn twice, the written lines restore every pixel as well.
        Bitmap b(kW, kH);
        FillGradient(b);
        std::vector<std::uint32_t> before = Bits(b);
        {
            auto dc = CreateBitmapDc(b);
            draw(*dc);
            draw(*dc);
        }
        EXPECT_EQ(Bits(b), before) << "rop " << rop;
    }
}

// Strokes of geometric pens along horizontal and vertical pieces (wall
// bands and faces, room outlines, fitting openings) are written as spans where the painter's
// pixels are known; every other stroke goes to the painter. Both ways give
// the same pixels, near the image and far beyond it, clipped or not, in
// every width, through a line-to, a polyline and a stroked path.
TEST(BitmapDcLines, GeometricStrokesWrittenAsSpansMatchThePainter)
{
    std::mt19937 rng(23);
    std::uniform_int_distribution<int> coord(-30, 125), len(0, 40), pick(0, 99), far(-3000000, 3000000);
    // A run of pieces: mostly horizontal and vertical with right-angle
    // turns; now and then a slanted piece, one without length, one going
    // straight on or back, or a far end.
    auto run = [&](int pieces) {
        std::vector<Point> p{{coord(rng), coord(rng)}};
        bool horizontal = pick(rng) < 50;
        for (int i = 0; i < pieces; ++i) {
            Point q = p.back();
            const int d = (pick(rng) < 50 ? -1 : 1) * len(rng);
            const int k = pick(rng);
            if (k < 4)
                q = {q.x + d, q.y + len(rng)};
            else if (k < 7)
                q = {far(rng), q.y};
            else if (horizontal)
                q.x += d;
            else
                q.y += d;
            if (k >= 10)
                horizontal = !horizontal;
            p.push_back(q);
        }
        return p;
    };
    // A run that ends where it began, turning right angles (a room's
    // outline), from any of its corners; now and then not closed at a
    // right angle.
    auto loop = [&]() {
        const int corners = 2 + pick(rng) % 4;
        std::vector<int> xs, ys;
        for (int i = 0; i < corners; ++i) {
            xs.push_back(coord(rng));
            ys.push_back(coord(rng));
        }
        std::vector<Point> p;
        for (int i = 0; i < corners; ++i) {
            p.push_back({xs[i], ys[i]});
            p.push_back({xs[(i + 1) % corners], ys[i]});
        }
        const std::size_t start = static_cast<std::size_t>(pick(rng)) % p.size();
        std::rotate(p.begin(), p.begin() + static_cast<std::ptrdiff_t>(start), p.end());
        if (pick(rng) < 10)
            p.push_back({p.back().x, p.front().y});
        p.push_back(p.front());
        return p;
    };
    const int caps[] = {PS_ENDCAP_SQUARE, PS_ENDCAP_SQUARE, PS_ENDCAP_FLAT, PS_ENDCAP_FLAT, PS_ENDCAP_ROUND};
    const int joins[] = {PS_JOIN_MITER, PS_JOIN_MITER, PS_JOIN_MITER, PS_JOIN_BEVEL, PS_JOIN_ROUND};
    for (int c = 0; c < 900; ++c) {
        const int width = c % 5 == 0 ? pick(rng) % 2 : 1 + pick(rng) % (c % 3 == 0 ? 40 : 9);
        const Pen pen = Pen::Geometric(PS_SOLID, width, c % 7 == 0 ? PaletteIndex(9) : Rgb(c, 255 - c, 7 * c),
                                       caps[c % 5], joins[(c / 5) % 5]);
        const Point org = c % 3 == 0 ? Point{-13, 22} : Point{0, 0};
        const bool clip = c % 4 == 1;
        const int bkMode = c % 6 < 3 ? OPAQUE : TRANSPARENT;
        const int rop = c % 11 == 5 ? R2_XORPEN : R2_COPYPEN;
        const std::vector<Point> single = run(1), longer = run(1 + pick(rng) % 5), path = run(1 + pick(rng) % 5);
        const std::vector<Point> closed = loop(), closedPath = loop();
        auto draw = [&](Dc& dc) {
            dc.SetViewportOrg(org);
            dc.SetROP2(rop);
            dc.SetBkMode(bkMode);
            if (clip) {
                Point hole[] = {{20, 10}, {60, 15}, {40, 50}};
                Region r = Region::Combine(Region::FromRect(Rect{3, 2, 90, 66}), Region::FromPolygon(hole, 3, WINDING),
                                           RGN_DIFF);
                dc.SelectClipRgn(&r);
            }
            dc.SelectPen(pen);
            dc.MoveTo(single[0].x, single[0].y);
            dc.LineTo(single[1].x, single[1].y);
            dc.Polyline(longer.data(), static_cast<int>(longer.size()));
            dc.BeginPath();
            dc.Polyline(path.data(), static_cast<int>(path.size()));
            dc.EndPath();
            dc.StrokePath();
            dc.Polyline(closed.data(), static_cast<int>(closed.size()));
            dc.BeginPath();
            dc.Polyline(closedPath.data(), static_cast<int>(closedPath.size()) - 1);
            dc.CloseFigure();
            dc.EndPath();
            dc.StrokePath();
        };
        auto [painted, written] = BothWays(draw);
        ASSERT_EQ(painted, written) << "case " << c << " width " << width << " cap " << pen.endCap << " join "
                                    << pen.join << " rop " << rop << " background " << bkMode << " clip " << clip
                                    << ": "
                                    << FirstDifference(painted, written);
    }
}

// Solid fills of rectangles and regions (the room fills) are written as
// spans on images; the painter fills the same pixels.
TEST(BitmapDcLines, SolidFillsWrittenAsSpansMatchThePainter)
{
    std::mt19937 rng(31);
    std::uniform_int_distribution<int> coord(-40, 140), pick(0, 99);
    for (int c = 0; c < 200; ++c) {
        const Point org = c % 3 == 0 ? Point{-13, 22} : Point{0, 0};
        const bool clip = c % 4 == 1;
        const Brush brush = c % 9 == 4 ? Brush::Hatched(HS_CROSS, 0x2040C0) : Brush::Solid(Rgb(c, 3 * c, 255 - c));
        std::vector<Point> polygon(3 + pick(rng) % 6);
        for (Point& p : polygon)
            p = {coord(rng), coord(rng)};
        const Rect rect{coord(rng), coord(rng), coord(rng), coord(rng)};
        auto draw = [&](Dc& dc) {
            dc.SetViewportOrg(org);
            dc.SetROP2(c % 5 == 2 ? R2_XORPEN : R2_COPYPEN);  // fills do not take it
            if (clip) {
                Point hole[] = {{20, 10}, {60, 15}, {40, 50}};
                Region r = Region::Combine(Region::FromRect(Rect{3, 2, 90, 66}), Region::FromPolygon(hole, 3, WINDING),
                                           RGN_DIFF);
                dc.SelectClipRgn(&r);
            }
            dc.FillRect(rect, brush);
            Region region = Region::FromPolygon(polygon.data(), static_cast<int>(polygon.size()), c % 2 ? WINDING : ALTERNATE);
            region.Offset(org.x, org.y);
            dc.FillRgn(region, brush);
        };
        auto [painted, written] = BothWays(draw);
        ASSERT_EQ(painted, written) << "case " << c << ": " << FirstDifference(painted, written);
    }
}

// Arcs of a one-pixel solid pen on images are written from the arc the
// painter drew once in a box of the same size; wherever the box lies, under
// any origin and clip, they keep the painter's pixels.
TEST(BitmapDcLines, ArcsWrittenFromAnArcOfTheSameBoxMatchThePainter)
{
    std::mt19937 rng(41);
    std::uniform_int_distribution<int> coord(-30, 120), size(1, 70), end(-200, 300), pick(0, 99);
    const Point origins[] = {{0, 0}, {-13, 22}, {1000003, -2000001}, {-7654321, 40}};
    for (int c = 0; c < 240; ++c) {
        const Point org = origins[c % 4];
        const bool clip = c % 5 == 2;
        const int style = c % 11 == 7 ? PS_DOT : PS_SOLID;
        const int rop = c % 13 == 5 ? R2_XORPEN : R2_COPYPEN;
        const int width = size(rng), height = pick(rng) < 30 ? width : size(rng);
        // Every box twice: once here, once moved, as the many alike arcs of
        // a plan are.
        const Point at[2] = {{coord(rng) - org.x, coord(rng) - org.y}, {coord(rng) - org.x, coord(rng) - org.y}};
        Point ends[2] = {{end(rng), end(rng)}, {end(rng), end(rng)}};
        if (pick(rng) < 15)
            ends[1] = ends[0];  // the whole ellipse
        auto draw = [&](Dc& dc) {
            dc.SetViewportOrg(org);
            dc.SetROP2(rop);
            dc.SetArcDirection(c % 2 ? AD_CLOCKWISE : AD_COUNTERCLOCKWISE);
            if (clip) {
                Point hole[] = {{20, 10}, {60, 15}, {40, 50}};
                Region r = Region::Combine(Region::FromRect(Rect{3, 2, 90, 66}), Region::FromPolygon(hole, 3, WINDING),
                                           RGN_DIFF);
                dc.SelectClipRgn(&r);
            }
            dc.SelectPen(Pen::Create(style, c % 3 == 1 ? 1 : 0, Rgb(7 * c, 255 - c, 3 * c)));
            for (const Point& p : at) {
                const int left = p.x, top = p.y;
                // The corners given either way round.
                if (c % 7 == 3)
                    dc.Arc(left + width, top + height, left, top, left + ends[0].x - 100, top + ends[0].y - 100,
                           left + ends[1].x - 100, top + ends[1].y - 100);
                else
                    dc.Arc(left, top, left + width, top + height, left + ends[0].x - 100, top + ends[0].y - 100,
                           left + ends[1].x - 100, top + ends[1].y - 100);
            }
        };
        auto [painted, written] = BothWays(draw);
        ASSERT_EQ(painted, written) << "case " << c << " box " << width << "x" << height << " org " << org.x << ","
                                    << org.y << ": " << FirstDifference(painted, written);
    }
}

// A grid is drawn on images from one strip of its columns' pixels laid on
// every row; as lines one by one it gives the same pixels.
TEST(BitmapDcLines, GridLinesMatchTheirLinesDrawnOneByOne)
{
    std::mt19937 rng(37);
    std::uniform_int_distribution<int> coord(-20, 120), pick(0, 99);
    const ColorRef colours[] = {0xC0C0C0, 0x808080, 0xE0E0E0, PaletteIndex(7)};
    for (int c = 0; c < 120; ++c) {
        const Point org = c % 3 == 0 ? Point{-13, 22} : Point{0, 0};
        const bool clip = c % 4 == 1;
        // Mostly about the image, now and then beyond it or empty.
        const Rect box{coord(rng) / 3 - (c % 10 == 7 ? 200 : 0), coord(rng) / 3 - (c % 10 == 8 ? 200 : 0),
                       40 + coord(rng), 30 + coord(rng)};
        std::vector<GridLine> lines(static_cast<std::size_t>(pick(rng)));
        for (GridLine& line : lines)
            line = GridLine{pick(rng) < 50, coord(rng), colours[pick(rng) % 4]};
        auto draw = [&](Dc& dc) {
            dc.SetViewportOrg(org);
            dc.SetROP2(c % 7 == 3 ? R2_XORPEN : R2_COPYPEN);
            if (clip) {
                Point hole[] = {{20, 10}, {60, 15}, {40, 50}};
                Region r = Region::Combine(Region::FromRect(Rect{3, 2, 90, 66}), Region::FromPolygon(hole, 3, WINDING),
                                           RGN_DIFF);
                dc.SelectClipRgn(&r);
            }
            dc.SelectPen(Pen::Create(PS_DOT, 0, 0x0000FF));
            dc.MoveTo(5, 6);
            dc.GridLines(box, lines.data(), static_cast<int>(lines.size()));
            // The pen and the position are the ones before.
            dc.LineTo(90, 60);
        };
        auto [painted, written] = BothWays(draw);
        ASSERT_EQ(painted, written) << "case " << c << ": " << FirstDifference(painted, written);
    }
}

// A shape drawn under a clip takes, inside the clip, the pixels it takes
// with no clip, and leaves every pixel outside it: slanted wide lines
// (plain and with flat ends along a path), filled polygons, ellipses and
// arcs, in the copy and the inverting modes, under one rectangle or two,
// anywhere over the shape, with the device's corners in the clip or not.
TEST(BitmapDcLines, ShapesUnderAClipTakeThePixelsTheyTakeWithoutOne)
{
    std::mt19937 rng(41);
    std::uniform_int_distribution<int> coord(-20, 116), pick(0, 99), width(2, 9);
    for (int round = 0; round < 1000; ++round) {
        const Point a{coord(rng), coord(rng)}, b{coord(rng), coord(rng)}, c{coord(rng), coord(rng)};
        const int kind = round % 5, w = width(rng);
        const int rop = pick(rng) < 25 ? R2_NOTXORPEN : R2_COPYPEN;
        const auto draw = [&](Dc& dc) {
            dc.SetROP2(rop);
            dc.SelectBrush(Brush::Solid(Rgb(20, 160, 90)));
            switch (kind) {
            case 0:
                dc.SelectPen(Pen::Create(PS_SOLID, w, Rgb(200, 30, 40)));
                dc.MoveTo(a.x, a.y);
                dc.LineTo(b.x, b.y);
                break;
            case 1: {
                dc.SelectPen(Pen::Geometric(PS_SOLID, w, Rgb(255, 255, 255), PS_ENDCAP_FLAT, PS_JOIN_MITER));
                const Point run[3] = {a, b, c};
                dc.BeginPath();
                dc.Polyline(run, 2 + round % 2);
                dc.EndPath();
                dc.StrokePath();
                break;
            }
            case 2: {
                dc.SelectPen(Pen::Create(PS_NULL, 1, 0));
                const Point triangle[3] = {a, b, c};
                dc.Polygon(triangle, 3);
                break;
            }
            case 3:
                dc.SelectPen(Pen::Create(PS_SOLID, 1 + w % 3, Rgb(0, 0, 200)));
                dc.Ellipse(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 2, std::max(a.y, b.y) + 2);
                break;
            default:
                dc.SelectPen(Pen::Create(PS_SOLID, 1, Rgb(90, 0, 120)));
                dc.Arc(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 3, std::max(a.y, b.y) + 3, c.x,
                       c.y, a.x, b.y);
                break;
            }
        };
        Bitmap whole(kW, kH);
        FillGradient(whole);
        {
            auto dc = CreateBitmapDc(whole);
            draw(*dc);
        }
        // One rectangle, or two apart; now and then one that holds a corner.
        std::uniform_int_distribution<int> x0(-5, kW - 1), y0(-5, kH - 1), size(1, 60);
        Region clip;
        for (int n = 0; n < 1 + (pick(rng) < 40); ++n) {
            const int x = x0(rng), y = y0(rng);
            clip = Region::Combine(clip, Region::FromRect(Rect{x, y, x + size(rng), y + size(rng)}), RGN_OR);
        }
        if (pick(rng) < 15)
            clip = Region::Combine(clip, Region::FromRect(Rect{kW - 3, kH - 4, kW, kH}), RGN_OR);
        Bitmap clipped(kW, kH);
        FillGradient(clipped);
        const std::vector<std::uint32_t> before = Bits(clipped);
        {
            auto dc = CreateBitmapDc(clipped);
            dc->SelectClipRgn(&clip);
            draw(*dc);
        }
        const std::vector<std::uint32_t> drawn = Bits(clipped), expected = Bits(whole);
        int wrong = 0;
        std::string first;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(clipped.Stride()) +
                                      static_cast<std::size_t>(x);
                const std::uint32_t want = clip.Contains(x, y) ? expected[i] : before[i];
                if (drawn[i] != want && wrong++ == 0)
                    first = "at " + std::to_string(x) + "," + std::to_string(y);
            }
        EXPECT_EQ(wrong, 0) << "round " << round << " kind " << kind << " width " << w << ", first " << first;
    }
}

// One context whose clip is changed between drawings draws what a context
// of its own draws under each clip: the device's corners that the clip
// before left out are not put back over what the next one lets through,
// nor are those it holds drawn over. Each shape crosses both corners.
TEST(BitmapDcLines, ClipsSelectedInTurnOnOneContextDrawAsContextsOfTheirOwn)
{
    const Rect none{20, 15, 70, 50}, first{0, 0, 40, 30}, last{50, 35, kW, kH};
    const Rect both{0, 0, kW, kH};
    struct Case {
        Rect before, after;
    };
    const Case cases[] = {{none, first}, {none, last}, {first, last}, {last, first}, {both, none}, {none, both}};
    enum Shape { thinLine, dashedLine, wideLine, polygon, band };
    const auto draw = [](Dc& dc, Shape shape, ColorRef colour) {
        switch (shape) {
        case thinLine:
        case dashedLine:
            dc.SelectPen(Pen::Create(shape == thinLine ? PS_SOLID : PS_DASH, 1, colour));
            dc.MoveTo(-3, -2);
            dc.LineTo(kW + 4, kH + 3);
            break;
        case wideLine:
            dc.SelectPen(Pen::Create(PS_SOLID, 5, colour));
            dc.MoveTo(-3, -2);
            dc.LineTo(kW + 4, kH + 3);
            break;
        case polygon: {
            dc.SelectPen(Pen::Create(PS_NULL, 1, 0));
            dc.SelectBrush(Brush::Solid(colour));
            const Point p[4] = {{-4, -4}, {30, -2}, {kW + 4, kH + 4}, {-2, 40}};
            dc.Polygon(p, 4);
            break;
        }
        case band:
            dc.SelectPen(Pen::Geometric(PS_SOLID, 3, colour, PS_ENDCAP_FLAT, PS_JOIN_MITER));
            dc.MoveTo(0, 0);
            dc.LineTo(kW - 1, 0);
            dc.LineTo(kW - 1, kH - 1);
            break;
        }
    };
    for (const Shape shape : {thinLine, dashedLine, wideLine, polygon, band}) {
        for (const Case& c : cases) {
            const Region before = Region::FromRect(c.before), after = Region::FromRect(c.after);
            Bitmap apart(kW, kH), together(kW, kH);
            FillGradient(apart);
            FillGradient(together);
            {
                auto dc = CreateBitmapDc(apart);
                dc->SelectClipRgn(&before);
                draw(*dc, shape, Rgb(200, 30, 40));
            }
            {
                auto dc = CreateBitmapDc(apart);
                dc->SelectClipRgn(&after);
                draw(*dc, shape, Rgb(20, 40, 220));
            }
            {
                auto dc = CreateBitmapDc(together);
                dc->SelectClipRgn(&before);
                draw(*dc, shape, Rgb(200, 30, 40));
                dc->SelectClipRgn(&after);
                draw(*dc, shape, Rgb(20, 40, 220));
            }
            const std::vector<std::uint32_t> a = Bits(apart), t = Bits(together);
            EXPECT_EQ(a, t) << "shape " << shape << " clips " << c.before.left << "," << c.before.top << " then "
                            << c.after.left << "," << c.after.top << ": " << FirstDifference(a, t);
        }
    }
}

}  // namespace
}  // namespace qv
