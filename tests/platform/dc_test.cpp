// Pixel rules of the bitmap device context.
#include "platform/dc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/gui_test_support.h"

namespace qv {
namespace {

constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kBlack = 0x000000;
constexpr ColorRef kRed = 0x0000FF;

int CountColor(const Bitmap& b, ColorRef c)
{
    int n = 0;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            n += b.GetPixel(x, y) == c;
    return n;
}

int CountNot(const Bitmap& b, ColorRef c) { return b.Width() * b.Height() - CountColor(b, c); }

// A background that is not uniform, so that inverting modes show every error.
void FillGradient(Bitmap& b)
{
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            b.SetPixel(x, y, Rgb(x * 5, y * 7, (x * y) & 0xFF));
}

std::vector<ColorRef> Pixels(const Bitmap& b)
{
    std::vector<ColorRef> v;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            v.push_back(b.GetPixel(x, y));
    return v;
}

TEST(BitmapDc, LineToLeavesTheLastPixel)
{
    Bitmap b(20, 20);
    auto dc = CreateBitmapDc(b);
    dc->MoveTo(2, 5);
    dc->LineTo(10, 5);
    EXPECT_EQ(b.GetPixel(2, 5), kBlack);
    EXPECT_EQ(b.GetPixel(9, 5), kBlack);
    EXPECT_EQ(b.GetPixel(10, 5), kWhite);
    EXPECT_EQ(CountColor(b, kBlack), 8);
    EXPECT_EQ(dc->GetCurrentPosition(), (Point{10, 5}));

    // A diagonal too, and a polyline paints each vertex once.
    b.Fill(kWhite);
    dc->MoveTo(0, 0);
    dc->LineTo(6, 6);
    EXPECT_EQ(CountColor(b, kBlack), 6);
    EXPECT_EQ(b.GetPixel(6, 6), kWhite);
}

TEST(BitmapDc, ASolidLineCoversTheDashedLineOfTheSameEnds)
{
    // Erasing draws an entity again with a solid pen in the background
    // colour: on slanted lines too it must cover every dash pixel.
    const Point ends[][2] = {{{3, 4}, {173, 141}}, {{160, 5}, {7, 90}}, {{10, 130}, {150, 2}}, {{5, 5}, {60, 170}}};
    for (int style : {PS_DOT, PS_DASH, PS_DASHDOT, PS_DASHDOTDOT}) {
        for (const auto& e : ends) {
            Bitmap b(180, 180);
            auto dc = CreateBitmapDc(b);
            dc->SelectPen(Pen::Create(style, 1, kBlack));
            dc->MoveTo(e[0].x, e[0].y);
            dc->LineTo(e[1].x, e[1].y);
            ASSERT_GT(CountColor(b, kBlack), 0);
            dc->SelectPen(Pen::Create(PS_SOLID, 1, kWhite));
            dc->MoveTo(e[0].x, e[0].y);
            dc->LineTo(e[1].x, e[1].y);
            EXPECT_EQ(CountNot(b, kWhite), 0) << "style " << style << " from " << e[0].x << "," << e[0].y;
        }
    }
}

TEST(BitmapDc, LinesInEveryDirectionPaintTheirStartButNotTheirEnd)
{
    const Point ends[] = {{12, 0}, {12, 5}, {12, 12}, {5, 12}, {0, 12}, {-5, 12}, {-12, 12}, {-12, 5},
                          {-12, 0}, {-12, -5}, {-12, -12}, {-5, -12}, {0, -12}, {5, -12}, {12, -12}, {12, -5}};
    for (int style : {PS_SOLID, PS_DASH}) {
        for (Point d : ends) {
            Bitmap b(41, 41);
            auto dc = CreateBitmapDc(b);
            dc->SelectPen(Pen::Create(style, 0, kBlack));
            dc->MoveTo(20, 20);
            dc->LineTo(20 + d.x, 20 + d.y);
            EXPECT_EQ(b.GetPixel(20, 20), kBlack) << d.x << "," << d.y;
            EXPECT_EQ(b.GetPixel(20 + d.x, 20 + d.y), kWhite) << d.x << "," << d.y;
            EXPECT_EQ(CountColor(b, kBlack), 12) << style << ": " << d.x << "," << d.y;
        }
    }
}

TEST(BitmapDc, LinesFarOutsideTheDeviceAreCut)
{
    for (int style : {PS_SOLID, PS_DOT}) {
        Bitmap b(50, 10);
        auto dc = CreateBitmapDc(b);
        dc->SetBkMode(TRANSPARENT);
        dc->SelectPen(Pen::Create(style, 0, kBlack));
        dc->MoveTo(-9999999, 4);
        dc->LineTo(9999999, 4);
        dc->MoveTo(25, -9999999);
        dc->LineTo(25, 9999999);
        int row = 0;
        for (int x = 0; x < 50; ++x)
            row += b.GetPixel(x, 4) == kBlack;
        EXPECT_EQ(row, style == PS_SOLID ? 50 : 25) << style;
        int column = 0;
        for (int y = 0; y < 10; ++y)
            column += b.GetPixel(25, y) == kBlack;
        EXPECT_GE(column, style == PS_SOLID ? 10 : 4) << style;
    }
}

TEST(BitmapDc, XorLineTosKeepEveryCorner)
{
    // Four line-tos around a square in the inverting mode: each corner is
    // the start of one side and the unpainted end of another.
    Bitmap b(20, 20);
    auto dc = CreateBitmapDc(b);
    dc->SetROP2(R2_NOTXORPEN);
    dc->MoveTo(3, 3);
    dc->LineTo(12, 3);
    dc->LineTo(12, 12);
    dc->LineTo(3, 12);
    dc->LineTo(3, 3);
    for (Point p : {Point{3, 3}, Point{12, 3}, Point{12, 12}, Point{3, 12}})
        EXPECT_EQ(b.GetPixel(p.x, p.y), kBlack) << p.x << "," << p.y;
    EXPECT_EQ(CountColor(b, kBlack), 36);
}

TEST(BitmapDc, InvertingFiguresDrawnTwiceRestoreEveryPixel)
{
    const std::vector<std::pair<const char*, std::function<void(Dc&)>>> figures = {
        {"lines", [](Dc& dc) { dc.MoveTo(1, 1); dc.LineTo(37, 23); dc.LineTo(5, 30); dc.LineTo(1, 1); }},
        {"polyline", [](Dc& dc) { Point p[] = {{2, 2}, {30, 2}, {30, 30}, {2, 2}}; dc.Polyline(p, 4); }},
        {"rectangle", [](Dc& dc) { dc.SelectBrush(Brush::Null()); dc.Rectangle(4, 4, 30, 20); }},
        {"thin rectangle", [](Dc& dc) { dc.SelectBrush(Brush::Null()); dc.Rectangle(4, 4, 5, 20); }},
        {"ellipse", [](Dc& dc) { dc.SelectBrush(Brush::Null()); dc.Ellipse(3, 3, 33, 25); }},
        {"circle arc", [](Dc& dc) { dc.Arc(5, 5, 26, 26, 5, 5, 5, 5); }},
        {"dotted line", [](Dc& dc) { dc.SelectPen(Pen::Create(PS_DOT, 0, 0)); dc.MoveTo(0, 7); dc.LineTo(39, 33); }},
        {"opaque hatched rectangle", [](Dc& dc) {
             dc.SelectBrush(Brush::Hatched(HS_DIAGCROSS, 0x0000FF));
             dc.SetBkColor(0x00FF00);
             dc.Rectangle(3, 4, 31, 27);
         }},
        {"transparent hatched ellipse", [](Dc& dc) {
             dc.SetBkMode(TRANSPARENT);
             dc.SelectBrush(Brush::Hatched(HS_CROSS, 0x0000FF));
             dc.Ellipse(3, 4, 31, 27);
         }},
        {"filled polygon", [](Dc& dc) {
             dc.SelectBrush(Brush::Solid(0x00FF00));
             Point p[] = {{2, 2}, {30, 5}, {12, 30}};
             dc.Polygon(p, 3);
         }},
    };
    for (const auto& [name, draw] : figures) {
        Bitmap b(40, 35);
        FillGradient(b);
        std::vector<ColorRef> before = Pixels(b);
        auto dc = CreateBitmapDc(b);
        dc->SetROP2(R2_NOTXORPEN);
        draw(*dc);
        EXPECT_NE(Pixels(b), before) << name;
        draw(*dc);
        EXPECT_EQ(Pixels(b), before) << name;
    }
}

TEST(BitmapDc, RasterOperationsFollowTheirFormula)
{
    // Pen P = 0x0F3C5A over destination D = 0x33CC99 (as RGB bytes).
    const std::uint32_t P = 0x5A3C0F, D = 0x99CC33;  // COLORREF byte order
    struct Case {
        int rop;
        std::uint32_t expected;
    };
    const std::uint32_t m = 0xFFFFFF;
    const Case cases[] = {
        {R2_BLACK, 0},          {R2_NOTMERGEPEN, ~(P | D) & m}, {R2_MASKNOTPEN, D & ~P & m},
        {R2_NOTCOPYPEN, ~P & m}, {R2_MASKPENNOT, P & ~D & m},     {R2_NOT, ~D & m},
        {R2_XORPEN, P ^ D},     {R2_NOTMASKPEN, ~(P & D) & m},  {R2_MASKPEN, P & D},
        {R2_NOTXORPEN, ~(P ^ D) & m}, {R2_NOP, D},              {R2_MERGENOTPEN, (D | ~P) & m},
        {R2_COPYPEN, P},        {R2_MERGEPENNOT, (P | ~D) & m}, {R2_MERGEPEN, P | D},
        {R2_WHITE, m},
    };
    for (const Case& c : cases) {
        Bitmap b(10, 10, D);
        auto dc = CreateBitmapDc(b);
        dc->SelectPen(Pen::Create(PS_SOLID, 0, P));
        dc->SetROP2(c.rop);
        dc->MoveTo(1, 4);
        dc->LineTo(8, 4);
        EXPECT_EQ(b.GetPixel(3, 4), c.expected) << "rop " << c.rop;
        EXPECT_EQ(b.GetPixel(3, 5), D) << "rop " << c.rop;
    }
}

TEST(BitmapDc, RectangleAndEllipseCoverLeftToRightMinusOne)
{
    Bitmap b(30, 30);
    auto dc = CreateBitmapDc(b);
    dc->SelectBrush(Brush::Solid(kRed));
    dc->Rectangle(5, 6, 15, 20);  // frame black, inside red
    EXPECT_EQ(CountNot(b, kWhite), 10 * 14);
    EXPECT_EQ(b.GetPixel(5, 6), kBlack);
    EXPECT_EQ(b.GetPixel(14, 19), kBlack);
    EXPECT_EQ(b.GetPixel(15, 19), kWhite);
    EXPECT_EQ(b.GetPixel(14, 20), kWhite);
    EXPECT_EQ(b.GetPixel(6, 7), kRed);
    EXPECT_EQ(CountColor(b, kRed), 8 * 12);

    // Without a pen the filled area is one pixel smaller.
    b.Fill(kWhite);
    dc->SelectPen(Pen::Null());
    dc->Rectangle(5, 6, 15, 20);
    EXPECT_EQ(CountColor(b, kRed), 9 * 13);

    // A polygon fills its inside without the right and bottom edges.
    b.Fill(kWhite);
    Point square[] = {{5, 6}, {15, 6}, {15, 20}, {5, 20}};
    dc->Polygon(square, 4);
    EXPECT_EQ(CountColor(b, kRed), 10 * 14);
    EXPECT_EQ(b.GetPixel(14, 19), kRed);
    dc->SelectPen(Pen::Create(PS_SOLID, 0, kBlack));
    dc->Polygon(square, 4);  // the outline covers both ends of every edge
    EXPECT_EQ(CountColor(b, kBlack), 2 * 11 + 2 * 13);
    EXPECT_EQ(b.GetPixel(15, 20), kBlack);

    // An ellipse touches its box's edges at l, r - 1, t and b - 1 only.
    b.Fill(kWhite);
    dc->SelectPen(Pen::Create(PS_SOLID, 0, kBlack));
    dc->SelectBrush(Brush::Null());
    dc->Ellipse(4, 4, 25, 25);
    int minX = 99, maxX = -1, minY = 99, maxY = -1;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            if (b.GetPixel(x, y) == kBlack) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    EXPECT_EQ(minX, 4);
    EXPECT_EQ(maxX, 24);
    EXPECT_EQ(minY, 4);
    EXPECT_EQ(maxY, 24);
}

TEST(BitmapDc, PolyPolygonFillModes)
{
    // Two squares one inside the other, both clockwise.
    const Point pts[] = {{2, 2}, {22, 2}, {22, 22}, {2, 22}, {7, 7}, {17, 7}, {17, 17}, {7, 17}};
    const int counts[] = {4, 4};
    for (int mode : {ALTERNATE, WINDING}) {
        Bitmap b(25, 25);
        auto dc = CreateBitmapDc(b);
        dc->SelectPen(Pen::Null());
        dc->SelectBrush(Brush::Solid(kRed));
        dc->SetPolyFillMode(mode);
        dc->PolyPolygon(pts, counts, 2);
        EXPECT_EQ(b.GetPixel(12, 12), mode == ALTERNATE ? kWhite : kRed);
        EXPECT_EQ(b.GetPixel(4, 4), kRed);
        EXPECT_EQ(CountColor(b, kRed), mode == ALTERNATE ? 400 - 100 : 400);
    }
}

TEST(BitmapDc, HatchIsAnchoredToTheDeviceOrigin)
{
    for (int hatch : {HS_HORIZONTAL, HS_VERTICAL, HS_FDIAGONAL, HS_BDIAGONAL, HS_CROSS, HS_DIAGCROSS}) {
        Bitmap plain(32, 32), moved(32, 32);
        auto a = CreateBitmapDc(plain);
        a->FillRect(Rect{0, 0, 32, 32}, Brush::Hatched(hatch, kBlack));
        auto dc = CreateBitmapDc(moved);
        dc->SetViewportOrg(Point{3, 5});
        dc->FillRect(Rect{-3, -5, 29, 27}, Brush::Hatched(hatch, kBlack));
        EXPECT_EQ(Pixels(plain), Pixels(moved)) << "hatch " << hatch;
        // Shapes filled with the brush show the same pattern.
        Bitmap shape(32, 32);
        auto s = CreateBitmapDc(shape);
        s->SetViewportOrg(Point{-6, 1});
        s->SelectPen(Pen::Null());
        s->SelectBrush(Brush::Hatched(hatch, kBlack));
        s->Rectangle(6, -1, 39, 32);
        Point square[] = {{6, -1}, {38, -1}, {38, 31}, {6, 31}};
        s->Polygon(square, 4);
        EXPECT_EQ(Pixels(shape), Pixels(plain)) << "hatch " << hatch;
        EXPECT_GT(CountColor(plain, kBlack), 32 * 2) << "hatch " << hatch;
        EXPECT_GT(CountColor(plain, kWhite), 32 * 16) << "hatch " << hatch;
    }

    // The diagonals: forward goes down from left to right.
    Bitmap b(16, 16);
    auto dc = CreateBitmapDc(b);
    dc->FillRect(Rect{0, 0, 16, 16}, Brush::Hatched(HS_FDIAGONAL, kBlack));
    int downRight = 0, upRight = 0;
    for (int y = 0; y + 1 < 16; ++y)
        for (int x = 0; x + 1 < 16; ++x)
            if (b.GetPixel(x, y) == kBlack) {
                downRight += b.GetPixel(x + 1, y + 1) == kBlack;
                upRight += y > 0 && b.GetPixel(x + 1, y - 1) == kBlack;
            }
    EXPECT_GT(downRight, upRight);
}

TEST(BitmapDc, OpaqueHatchFillsItsGapsWithTheBackground)
{
    Bitmap b(16, 16, kRed);
    auto dc = CreateBitmapDc(b);
    dc->SetBkColor(0x00FF00);
    dc->SelectPen(Pen::Null());
    dc->SelectBrush(Brush::Hatched(HS_CROSS, kBlack));
    dc->SetBkMode(OPAQUE);
    dc->Rectangle(0, 0, 9, 9);
    EXPECT_EQ(CountColor(b, kRed), 16 * 16 - 64);
    EXPECT_EQ(CountColor(b, 0x00FF00) + CountColor(b, kBlack), 64);
    int green = CountColor(b, 0x00FF00);
    int red = CountColor(b, kRed);
    dc->SetBkMode(TRANSPARENT);
    dc->Rectangle(8, 8, 17, 17);
    EXPECT_LE(CountColor(b, 0x00FF00), green);  // no new background pixels
    EXPECT_LT(CountColor(b, kRed), red);
    EXPECT_GT(CountColor(b, kRed), red - 64 + 8);  // the gaps kept their red
}

// The background mode fills the gaps of dashes and hatches only: a figure
// without gaps (solid pens, solid and empty brushes) takes the same pixels
// in either mode, small circles and ellipses, arcs, polygons and wide lines.
TEST(BitmapDc, FiguresWithoutGapsTakeTheSamePixelsInEitherBackgroundMode)
{
    const struct {
        const char* what;
        std::function<void(Dc&, int)> draw;
    } figures[] = {
        {"filled circles", [](Dc& dc, int r) { dc.Ellipse(20 - r, 20 - r, 21 + r, 21 + r); }},
        {"ellipses", [](Dc& dc, int r) { dc.Ellipse(3, 20 - r / 2, 37, 21 + r); }},
        {"circles without a fill",
         [](Dc& dc, int r) {
             dc.SelectBrush(Brush::Null());
             dc.Ellipse(20 - r, 20 - r, 20 + r, 20 + r);
         }},
        {"arcs", [](Dc& dc, int r) { dc.Arc(20 - r, 20 - r, 21 + r, 21 + r, 20 + r, 20, 20, 20 - r); }},
        {"polygons",
         [](Dc& dc, int r) {
             const Point p[4] = {{20, 20 - r}, {20 + r, 21}, {19, 20 + r}, {20 - r, 22}};
             dc.Polygon(p, 4);
         }},
        {"wide lines",
         [](Dc& dc, int r) {
             dc.SelectPen(Pen::Create(PS_SOLID, 1 + r % 4, kBlack));
             dc.MoveTo(3, 5);
             dc.LineTo(25 + r / 2, 34);
         }},
    };
    for (const auto& figure : figures)
        for (int r = 1; r <= 16; ++r) {
            std::vector<ColorRef> drawn[2];
            for (int mode = 0; mode < 2; ++mode) {
                Bitmap b(41, 41, kRed);
                {
                    auto dc = CreateBitmapDc(b);
                    dc->SetBkColor(kWhite);
                    dc->SetBkMode(mode == 0 ? OPAQUE : TRANSPARENT);
                    dc->SelectPen(Pen::Create(PS_SOLID, 1, kBlack));
                    dc->SelectBrush(Brush::Solid(0x00FF00));
                    figure.draw(*dc, r);
                }
                drawn[mode] = Pixels(b);
            }
            int differing = 0;
            for (std::size_t i = 0; i < drawn[0].size(); ++i)
                differing += drawn[0][i] != drawn[1][i];
            EXPECT_EQ(differing, 0) << figure.what << ", size " << r;
        }
}

// Where an arc's end lies: the pixel of the arc farthest along its direction.
TEST(BitmapDc, ArcEndsAreRadial)
{
    // A flat ellipse 60 x 20 centred on (30, 10) (box 0..60 x 0..20). The
    // ray at 45 degrees meets it where |x - cx| = |y - cy| (about 9.5),
    // while a parametric 45 degrees would end near x = cx + 21.
    Bitmap b(61, 21);
    auto dc = CreateBitmapDc(b);
    dc->Arc(0, 0, 61, 21, 60, 10, 40, 0);  // from the right end to the 45 degree ray, counter-clockwise
    int maxY = -1, minX = 99;
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 61; ++x)
            if (b.GetPixel(x, y) == kBlack) {
                maxY = std::max(maxY, y);
                minX = std::min(minX, x);
            }
    EXPECT_LE(maxY, 10);            // only the upper right quarter
    EXPECT_GE(minX, 37);            // ends near the ray ...
    EXPECT_LE(minX, 42);            // ... not at the parametric point
    EXPECT_EQ(b.GetPixel(30, 0), kWhite);

    // Clockwise: the same end points give the rest of the ellipse.
    Bitmap c(61, 21);
    auto cw = CreateBitmapDc(c);
    cw->SetArcDirection(AD_CLOCKWISE);
    cw->Arc(0, 0, 61, 21, 60, 10, 40, 0);
    EXPECT_EQ(c.GetPixel(30, 0), kBlack);
    EXPECT_EQ(c.GetPixel(30, 20), kBlack);
    EXPECT_EQ(c.GetPixel(0, 10), kBlack);
}

TEST(BitmapDc, ArcsTooLargeToDrawAreTheirChordOrNothing)
{
    // A flat ellipse 2.4e9 pixels wide, more than the integers span, its
    // top running along row 0 of the device: the arc between the rays
    // through (100, 0) and (-100, 0) strays far less than a pixel from its
    // chord, and is drawn as that line. The long way round, or the whole
    // ellipse, is not drawn: nothing lands off the row the ellipse runs on.
    struct Case {
        const char* what;
        int direction;
        int toX;       // the second ray's point on row 0
        bool inPath;
        bool line;     // row 0 drawn across the device
    };
    const Case cases[] = {
        {"the short way", AD_COUNTERCLOCKWISE, -100, false, true},
        {"the short way, in a path", AD_COUNTERCLOCKWISE, -100, true, true},
        {"the long way", AD_CLOCKWISE, -100, false, false},
        {"the whole ellipse", AD_COUNTERCLOCKWISE, 100, false, false},
    };
    for (const Case& c : cases) {
        Bitmap b(100, 20);
        auto dc = CreateBitmapDc(b);
        dc->SetArcDirection(c.direction);
        if (c.inPath)
            dc->BeginPath();
        dc->Arc(-1200000000, 0, 1200000000, 2000, 100, 0, c.toX, 0);
        if (c.inPath) {
            dc->EndPath();
            dc->StrokePath();
        }
        int row0 = 0;
        for (int x = 0; x < 100; ++x)
            row0 += b.GetPixel(x, 0) == kBlack;
        if (c.line) {
            EXPECT_EQ(row0, 100) << c.what;
        }
        EXPECT_EQ(CountColor(b, kBlack), row0) << c.what << ": pixels off the ellipse";
        EXPECT_EQ(dc->GetCurrentPosition(), (Point{0, 0})) << c.what;
    }
}

TEST(BitmapDc, ClipRegionWithAKnockOut)
{
    Bitmap b(40, 40);
    auto dc = CreateBitmapDc(b);
    dc->SetViewportOrg(Point{2, 2});  // the region stays in device pixels
    Point hole[] = {{10, 10}, {30, 10}, {30, 30}, {10, 30}};
    Region clip = Region::Combine(Region::FromRect(Rect{5, 5, 35, 35}), Region::FromPolygon(hole, 4, WINDING),
                                  RGN_DIFF);
    dc->SelectClipRgn(&clip);
    EXPECT_EQ(dc->GetClipBox(), (Rect{3, 3, 33, 33}));
    dc->FillRect(Rect{-2, -2, 38, 38}, Brush::Solid(kRed));
    EXPECT_EQ(b.GetPixel(4, 4), kWhite);
    EXPECT_EQ(b.GetPixel(5, 5), kRed);
    EXPECT_EQ(b.GetPixel(34, 34), kRed);
    EXPECT_EQ(b.GetPixel(35, 35), kWhite);
    EXPECT_EQ(b.GetPixel(20, 20), kWhite);  // the knock-out
    EXPECT_EQ(b.GetPixel(9, 20), kRed);
    EXPECT_EQ(CountColor(b, kRed), 30 * 30 - 20 * 20);
    EXPECT_EQ(dc->GetPixel(18, 18), kInvalidColor);  // outside the clip
    dc->SetPixel(18, 18, kBlack);
    dc->SetPixel(3, 3, kBlack);
    EXPECT_EQ(b.GetPixel(20, 20), kWhite);
    EXPECT_EQ(b.GetPixel(5, 5), kBlack);
    EXPECT_EQ(dc->GetPixel(3, 3), kBlack);

    // Lines are clipped too; without a region everything draws again.
    dc->MoveTo(0, 18);
    dc->LineTo(36, 18);
    EXPECT_EQ(b.GetPixel(20, 20), kWhite);
    EXPECT_EQ(b.GetPixel(6, 20), kBlack);
    dc->SelectClipRgn(nullptr);
    dc->LineTo(36, 19);
    EXPECT_EQ(b.GetPixel(38, 20), kBlack);

    // ExtSelectClipRgn combines with the clip in place.
    b.Fill(kWhite);
    Region left = Region::FromRect(Rect{0, 0, 20, 40});
    dc->SelectClipRgn(&left);
    dc->ExtSelectClipRgn(Region::FromRect(Rect{0, 0, 40, 10}), RGN_AND);
    dc->FillRect(Rect{-2, -2, 38, 38}, Brush::Solid(kRed));
    EXPECT_EQ(CountColor(b, kRed), 20 * 10);
}

TEST(BitmapDc, DashedCosmeticLineRunsAndRunsOnAcrossVertices)
{
    auto runs = [](const Bitmap& b, int y, int from, int to) {
        std::vector<int> r;
        ColorRef last = b.GetPixel(from, y);
        int n = 0;
        for (int x = from; x < to; ++x) {
            ColorRef c = b.GetPixel(x, y);
            if (c != last) {
                r.push_back(n);
                n = 0;
                last = c;
            }
            ++n;
        }
        r.push_back(n);
        return r;
    };
    Bitmap b(120, 10);
    auto dc = CreateBitmapDc(b);
    dc->SetBkMode(TRANSPARENT);
    dc->SelectPen(Pen::Create(PS_DASH, 0, kBlack));
    dc->MoveTo(0, 2);
    dc->LineTo(100, 2);
    EXPECT_EQ(runs(b, 2, 0, 101), (std::vector<int>{18, 6, 18, 6, 18, 6, 18, 6, 4, 1}));

    // Two segments continue one pattern: a dash begun on the first ends on
    // the second.
    dc->MoveTo(0, 5);
    dc->LineTo(10, 5);
    dc->LineTo(40, 5);
    EXPECT_EQ(runs(b, 5, 0, 41), (std::vector<int>{18, 6, 16, 1}));

    // In OPAQUE mode the gaps take the background colour.
    Bitmap o(40, 3, kRed);
    auto odc = CreateBitmapDc(o);
    odc->SelectPen(Pen::Create(PS_DOT, 0, kBlack));
    odc->SetBkColor(kWhite);
    odc->MoveTo(0, 1);
    odc->LineTo(12, 1);
    EXPECT_EQ(runs(o, 1, 0, 13), (std::vector<int>{3, 3, 3, 3, 1}));
    EXPECT_EQ(o.GetPixel(4, 1), kWhite);

    // A dashed pen wider than one pixel draws solid.
    Bitmap w(40, 10);
    auto wdc = CreateBitmapDc(w);
    wdc->SelectPen(Pen::Create(PS_DASH, 2, kBlack));
    wdc->MoveTo(2, 5);
    wdc->LineTo(37, 5);
    for (int x = 4; x < 35; ++x)
        EXPECT_EQ(w.GetPixel(x, 5), kBlack) << x;
}

TEST(BitmapDc, GeometricPenOfWidthFiveHasRoundCaps)
{
    Bitmap b(40, 20);
    auto dc = CreateBitmapDc(b);
    dc->SelectPen(Pen::Geometric(PS_SOLID, 5, kBlack, PS_ENDCAP_ROUND, PS_JOIN_ROUND));
    dc->MoveTo(10, 10);
    dc->LineTo(30, 10);
    // The band is 5 pixels high along the line and reaches about 2 pixels
    // beyond each end on the axis, but not into the corners a square cap
    // would fill.
    int column = 0;
    for (int y = 0; y < 20; ++y)
        column += b.GetPixel(20, y) == kBlack;

    EXPECT_EQ(column, 5);
    EXPECT_EQ(b.GetPixel(8, 10), kBlack);
    EXPECT_EQ(b.GetPixel(32, 10), kBlack);
    EXPECT_EQ(b.GetPixel(8, 8), kWhite);
    EXPECT_EQ(b.GetPixel(32, 12), kWhite);
    EXPECT_EQ(b.GetPixel(5, 10), kWhite);

    // Square caps reach the corners; a mitred corner is sharp, a round one not.
    b.Fill(kWhite);
    dc->SelectPen(Pen::Geometric(PS_SOLID, 5, kBlack, PS_ENDCAP_SQUARE, PS_JOIN_MITER));
    Point corner[] = {{5, 15}, {25, 15}, {25, 5}};
    dc->Polyline(corner, 3);
    EXPECT_EQ(b.GetPixel(27, 17), kBlack);  // the mitre's tip
    EXPECT_EQ(b.GetPixel(3, 13), kBlack);   // a square cap's corner
    b.Fill(kWhite);
    dc->SelectPen(Pen::Geometric(PS_SOLID, 5, kBlack, PS_ENDCAP_ROUND, PS_JOIN_ROUND));
    dc->Polyline(corner, 3);
    EXPECT_EQ(b.GetPixel(27, 17), kWhite);
    EXPECT_EQ(b.GetPixel(26, 16), kBlack);

    // User dash runs are in logical units whatever the width.
    b.Fill(kWhite);
    dc->SelectPen(Pen::Geometric(PS_USERSTYLE, 3, kBlack, PS_ENDCAP_FLAT, PS_JOIN_MITER, {10, 5}));
    dc->MoveTo(2, 10);
    dc->LineTo(34, 10);
    std::string row;
    for (int x = 2; x < 34; ++x)
        row += b.GetPixel(x, 10) == kBlack ? '#' : '.';
    EXPECT_EQ(row, "##########.....##########.....##");
    EXPECT_EQ(b.GetPixel(5, 9), kBlack);
    EXPECT_EQ(b.GetPixel(5, 12), kWhite);

    // Flat caps end at the end points.
    b.Fill(kWhite);
    dc->SelectPen(Pen::Geometric(PS_SOLID, 5, kBlack, PS_ENDCAP_FLAT, PS_JOIN_MITER));
    dc->MoveTo(10, 10);
    dc->LineTo(30, 10);
    EXPECT_EQ(b.GetPixel(8, 10), kWhite);
    EXPECT_EQ(b.GetPixel(11, 8), kBlack);
}

TEST(BitmapDc, PathsStrokeAndFill)
{
    Bitmap b(40, 40);
    auto dc = CreateBitmapDc(b);
    dc->BeginPath();
    dc->MoveTo(5, 5);
    dc->LineTo(35, 5);
    dc->LineTo(35, 35);
    dc->CloseFigure();
    dc->EndPath();
    EXPECT_EQ(CountNot(b, kWhite), 0);  // nothing drawn while building
    dc->SelectBrush(Brush::Solid(kRed));
    dc->FillPath();
    EXPECT_EQ(b.GetPixel(30, 10), kRed);
    EXPECT_EQ(b.GetPixel(10, 30), kWhite);
    dc->StrokePath();  // the path was used up
    EXPECT_EQ(CountColor(b, kBlack), 0);

    // A mitred geometric stroke of a curve and lines.
    dc->BeginPath();
    dc->MoveTo(5, 35);
    Point bez[] = {{5, 20}, {20, 20}, {20, 35}};
    dc->PolyBezierTo(bez, 3);
    dc->EndPath();
    dc->SelectPen(Pen::Geometric(PS_SOLID, 3, kBlack, PS_ENDCAP_SQUARE, PS_JOIN_MITER));
    dc->StrokePath();
    EXPECT_EQ(b.GetPixel(12, 24), kBlack);
    EXPECT_EQ(dc->GetCurrentPosition(), (Point{20, 35}));
}

TEST(BitmapDc, ContextsOnOneBitmapShareItsPainterButNotTheirState)
{
    Bitmap b(30, 30);
    auto client = CreateBitmapDc(b);
    client->SetROP2(R2_NOTXORPEN);
    client->SetViewportOrg(Point{10, 0});
    {
        auto paint = CreateBitmapDc(b);
        EXPECT_EQ(paint->GetROP2(), R2_COPYPEN);
        paint->SelectPen(Pen::Create(PS_SOLID, 0, kRed));
        paint->MoveTo(0, 2);
        paint->LineTo(5, 2);
        client->MoveTo(0, 4);
        client->LineTo(5, 4);
        paint->LineTo(5, 6);
    }
    EXPECT_EQ(b.GetPixel(0, 2), kRed);
    EXPECT_EQ(b.GetPixel(10, 4), kBlack);
    EXPECT_EQ(b.GetPixel(0, 4), kWhite);
    EXPECT_EQ(b.GetPixel(5, 5), kRed);
    EXPECT_FALSE(b.Resize(10, 10));  // still open through `client`
    client.reset();
    EXPECT_TRUE(b.Resize(10, 10));
}

TEST(BitmapDc, BitBltCopiesAndInverts)
{
    Bitmap label(6, 4, kBlack);
    label.SetPixel(2, 1, 0x00FFFF);
    auto src = CreateBitmapDc(label);
    Bitmap view(20, 20);
    FillGradient(view);
    std::vector<ColorRef> before = Pixels(view);
    auto dc = CreateBitmapDc(view);
    ColorRef under = view.GetPixel(7, 6);
    EXPECT_TRUE(dc->BitBlt(5, 5, 6, 4, *src, 0, 0, SRCINVERT));
    EXPECT_EQ(view.GetPixel(7, 6), under ^ 0x00FFFF);
    EXPECT_EQ(view.GetPixel(5, 5), before[5 * 20 + 5]);  // black changes nothing
    EXPECT_TRUE(dc->BitBlt(5, 5, 6, 4, *src, 0, 0, SRCINVERT));
    EXPECT_EQ(Pixels(view), before);
    EXPECT_TRUE(dc->StretchBlt(0, 0, 12, 8, *src, 0, 0, 6, 4, SRCCOPY));
    EXPECT_EQ(view.GetPixel(4, 2), 0x00FFFF);
    EXPECT_EQ(view.GetPixel(11, 7), kBlack);
}

TEST(BitmapDc, ImagesStretchAndFadeThroughAColourMatrix)
{
    Image img(2, 1);
    img.SetPixel(0, 0, 0xFFFF0000);  // red
    img.SetPixel(1, 0, 0xFF0000FF);  // blue
    Bitmap b(20, 10);
    auto dc = CreateBitmapDc(b);
    dc->DrawImage(img, 0, 0, 20, 10);
    EXPECT_EQ(b.GetPixel(2, 5), kRed);
    EXPECT_EQ(b.GetPixel(17, 5), 0xFF0000u);

    // 80 % colour at 40 % opacity over white: 255 * 0.8 * 0.4 + 255 * 0.6.
    b.Fill(kWhite);
    ColorMatrix grey = ColorMatrix::Scale(0.8f, 0.8f, 0.8f, 0.4f);
    dc->DrawImage(img, 0, 0, 20, 10, &grey);
    ColorRef c = b.GetPixel(2, 5);
    EXPECT_NEAR(RedOf(c), 235, 2);
    EXPECT_NEAR(GreenOf(c), 153, 2);
    EXPECT_NEAR(BlueOf(c), 153, 2);

    EXPECT_FALSE(img.Load("/nonexistent/picture.png"));
    EXPECT_TRUE(img.IsNull());
}

TEST(BitmapDc, ImagesOfEveryFormatReadBack)
{
    Bitmap b(16, 8, Rgb(10, 200, 30));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            b.SetPixel(x, y, kRed);
    for (const char* ext : {"bmp", "png", "jpg", "jpeg", "tif", "tiff"}) {
        std::string path = testing::TempDir() + "dc_test_save." + ext;
        ASSERT_TRUE(b.Save(path)) << ext;
        Image img;
        ASSERT_TRUE(img.Load(path)) << ext;
        EXPECT_EQ(img.Width(), 16);
        EXPECT_EQ(img.Height(), 8);
        std::uint32_t red = img.Pixel(1, 1), green = img.Pixel(14, 6);
        EXPECT_NEAR(static_cast<int>((red >> 16) & 0xFF), 255, 8) << ext;
        EXPECT_NEAR(static_cast<int>((red >> 8) & 0xFF), 0, 8) << ext;
        EXPECT_NEAR(static_cast<int>((green >> 8) & 0xFF), 200, 8) << ext;
    }
    EXPECT_FALSE(b.Save(testing::TempDir() + "dc_test_save.xyz"));

    // GIF is read too (one red pixel).
    const unsigned char gif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00,
                                 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00,
                                 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
    std::string gifPath = testing::TempDir() + "dc_test_pixel.gif";
    FILE* f = std::fopen(gifPath.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(gif, 1, sizeof gif, f);
    std::fclose(f);
    Image img;
    ASSERT_TRUE(img.Load(gifPath));
    EXPECT_EQ(img.Pixel(0, 0), 0xFFFF0000u);

    // Not an image: refused, left empty.
    std::string junk = testing::TempDir() + "dc_test_junk.png";
    f = std::fopen(junk.c_str(), "wb");
    std::fputs("not a picture", f);
    std::fclose(f);
    EXPECT_FALSE(img.Load(junk));
    EXPECT_TRUE(img.IsNull());
}

TEST(Gdi, PaletteIndexesResolveThroughTheSystemPalette)
{
    EXPECT_EQ(ResolveColor(PaletteIndex(7)), Rgb(192, 192, 192));
    EXPECT_EQ(ResolveColor(PaletteIndex(17)), Rgb(255, 0, 255));
    EXPECT_EQ(ResolveColor(PaletteIndex(15)), Rgb(255, 255, 0));
    EXPECT_EQ(ResolveColor(PaletteIndex(0)), kBlack);
    EXPECT_EQ(ResolveColor(PaletteIndex(19)), kWhite);
    EXPECT_EQ(ResolveColor(Rgb(1, 2, 3)), Rgb(1, 2, 3));

    Bitmap b(10, 10);
    auto dc = CreateBitmapDc(b);
    dc->SelectPen(Pen::Create(PS_SOLID, 0, PaletteIndex(17)));
    dc->MoveTo(0, 0);
    dc->LineTo(5, 0);
    EXPECT_EQ(b.GetPixel(1, 0), Rgb(255, 0, 255));
}

TEST(Region, CombinesPolygonsAndRectangles)
{
    Point tri[] = {{0, 0}, {10, 0}, {0, 10}};
    Region t = Region::FromPolygon(tri, 3, ALTERNATE);
    EXPECT_TRUE(t.Contains(1, 1));
    EXPECT_FALSE(t.Contains(9, 9));
    Region box = Region::FromRect(Rect{0, 0, 10, 10});
    Region rest = Region::Combine(box, t, RGN_DIFF);
    EXPECT_TRUE(rest.Contains(9, 9));
    EXPECT_FALSE(rest.Contains(1, 1));
    EXPECT_EQ(Region::Combine(rest, t, RGN_OR), box);
    EXPECT_TRUE(Region::Combine(rest, t, RGN_AND).IsEmpty());
    EXPECT_EQ(Region::Combine(box, box, RGN_XOR).IsEmpty(), true);
    EXPECT_EQ(box.Bounds(), (Rect{0, 0, 10, 10}));

    // A self-overlapping star: its centre is outside under ALTERNATE only.
    Point star[] = {{10, 0}, {16, 20}, {0, 7}, {20, 7}, {4, 20}};
    EXPECT_FALSE(Region::FromPolygon(star, 5, ALTERNATE).Contains(10, 10));
    EXPECT_TRUE(Region::FromPolygon(star, 5, WINDING).Contains(10, 10));
}

// A rectangle with upright sides, from any corner either way round and
// under either rule, is the region of the same polygon with its first corner
// given twice (a polygon of five points).
TEST(Region, UprightRectanglesCoverWhatTheirPolygonCovers)
{
    const Rect boxes[] = {{0, 0, 10, 10}, {-7, 3, 20, 4}, {5, 5, 5, 9}, {3, -2, 4, -1}, {30, 40, -20, -10},
                          {-16777216, -100, 16777216, 100}, {2, 2, 3, 3}};
    for (const Rect& b : boxes) {
        const Point corners[4] = {{b.left, b.top}, {b.right, b.top}, {b.right, b.bottom}, {b.left, b.bottom}};
        for (int start = 0; start < 4; ++start)
            for (int step : {1, 3})
                for (int rule : {ALTERNATE, WINDING}) {
                    Point four[4];
                    for (int k = 0; k < 4; ++k)
                        four[k] = corners[(start + step * k) % 4];
                    Point five[5] = {four[0], four[0], four[1], four[2], four[3]};
                    EXPECT_EQ(Region::FromPolygon(four, 4, rule), Region::FromPolygon(five, 5, rule))
                        << b.left << "," << b.top << " " << b.right << "," << b.bottom << " from " << start << " by "
                        << step << " rule " << rule;
                }
    }
}

}  // namespace
}  // namespace qv
