#include "view/fill_painter.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/dc.h"
#include "platform/gui_test_support.h"
#include "tests/platform/temp_folder.h"
#include "tests/view/painter_fixture.h"
#include "view/entity_painter.h"
#include "view/paint_style.h"

namespace {

constexpr qv::ColorRef kWhite = 0xFFFFFF;
constexpr qv::ColorRef kRed = 0x0000FF;

// A hatch over the rectangle 200..1200 x 200..800 mm (pixels 20..120 x 120..180).
Entity MakeRectHatch(int pattern, float pv, float ph, float angle)
{
    Entity e = MakeEntity(kEntityHatch, 0, {4, 0, 0, 60, 61, 62, 63, 10, 20, 10, 20, 10, 20, 10, 20},
                          {pv, ph, angle, 200, 200, 1200, 800, 200, 200, 1200, 200, 1200, 800, 200, 800});
    e.subtype = static_cast<std::int16_t>(pattern);
    return e;
}

struct FillTest : ::testing::Test {
    qv::Bitmap bitmap{200, 200};
    std::unique_ptr<qv::Dc> dc = qv::CreateBitmapDc(bitmap);
    CQuorvelView view = TestView(200);
    void Draw(const Entity& e, int mode = 0) { DrawEntity(mode, *dc, &e, view, nullptr); }
    int RowInk(int row) const { return CountInk(bitmap, 0, row, 200, row + 1); }
};

TEST_F(FillTest, HorizontalHatchStaysInsideItsRectangle)
{
    Draw(MakeRectHatch(1, 100, 100, 0));
    for (int row = 120; row <= 170; row += 10)
        EXPECT_GE(RowInk(row), 95) << "row " << row;  // ymin + 100 .. ymin + 600, the top edge included
    EXPECT_EQ(RowInk(180), 0);                          // the line on the bottom edge
    for (int row : {125, 135, 175})
        EXPECT_EQ(RowInk(row), 0) << "row " << row;
    EXPECT_EQ(CountInk(bitmap, 0, 0, 19, 200) + CountInk(bitmap, 122, 0, 200, 200), 0);
    EXPECT_EQ(CountInk(bitmap, 0, 0, 200, 119) + CountInk(bitmap, 0, 182, 200, 200), 0);
}

// Header values read from a damaged file: a pitch of 0, no number or far
// too small for the box, a box that is no number. Such a hatch draws nothing
// (or the family that can be drawn) and ends; the line after it paints.
TEST_F(FillTest, HatchWithUnusablePitchOrBoxEndsAndTheRestPaints)
{
    const float nan = std::nanf("");
    struct Case {
        int pattern;
        float pv, ph;
        float xmin;
    };
    const Case cases[] = {
        {1, 0, 100, 200},     {0, 100, 0, 200},    {2, nan, nan, 200},    {1, 1e-6f, 100, 200},
        {0, 100, 1e-9f, 200}, {3, 1e-6f, 100, 200}, {3, 200, 1e-7f, 200}, {2, 100, 100, nan},
        {1, -50, 100, 200},   {3, 200, nan, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pattern " << c.pattern << " pitches " << c.pv << " " << c.ph);
        Entity e = MakeRectHatch(c.pattern, c.pv, c.ph, 30);
        e.values[3] = c.xmin;
        bitmap.Fill(kWhite);
        Draw(e);
        Draw(MakeLine(100, 1900, 1900, 1900, 0, kRed));
        EXPECT_GT(CountColour(bitmap, kRed, 0, 5, 200, 15), 150);
        EXPECT_EQ(CountInk(bitmap, 0, 0, 200, 5), 0);
    }
}

TEST_F(FillTest, GridAndAngledHatchKeepToTheBoundary)
{
    Draw(MakeRectHatch(2, 100, 100, 30));
    EXPECT_GT(CountInk(bitmap, 21, 121, 120, 180), 300);
    EXPECT_EQ(CountInk(bitmap, 0, 0, 19, 200) + CountInk(bitmap, 122, 0, 200, 200), 0);
    EXPECT_EQ(CountInk(bitmap, 0, 0, 200, 119) + CountInk(bitmap, 0, 182, 200, 200), 0);
}

TEST_F(FillTest, CircleBoundaryHatch)
{
    Entity e = MakeEntity(kEntityHatch, 0, {1, 0, 0, 60, 61, 62, 63, 50, 51, 52},
                          {100, 100, 0, 500, 500, 1500, 1500, 1000, 1000, 500});
    e.subtype = 0;  // vertical lines every 10 pixels
    Draw(e);
    int inside = 0, outside = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if (bitmap.GetPixel(x, y) != kWhite)
                (std::hypot(x - 100.0, y - 100.0) <= 52.0 ? inside : outside)++;
    EXPECT_GT(inside, 500);
    EXPECT_EQ(outside, 0);
    EXPECT_NE(bitmap.GetPixel(100, 100), kWhite);
}

TEST_F(FillTest, BrickJointsAlternateBetweenCourses)
{
    // Courses of 200 mm (20 pixels), joints every 200 mm shifted by 100 mm.
    Draw(MakeRectHatch(3, 200, 200, 0));
    for (int row : {160, 140})
        EXPECT_GE(RowInk(row), 95) << "course line at row " << row;
    // Course 0 (rows 160..180): joints at x = 40, 60, 80, 100.
    for (int x : {40, 60, 80, 100}) {
        EXPECT_NE(bitmap.GetPixel(x, 170), kWhite) << x;
        EXPECT_EQ(bitmap.GetPixel(x, 150), kWhite) << x;
    }
    // Course 1 (rows 140..160): joints at x = 30, 50, 70, 90, 110.
    for (int x : {30, 50, 70, 90, 110}) {
        EXPECT_NE(bitmap.GetPixel(x, 150), kWhite) << x;
        EXPECT_EQ(bitmap.GetPixel(x, 170), kWhite) << x;
    }
}

TEST_F(FillTest, PaintFillsItsPolygonAndCircle)
{
    Entity square = MakeEntity(kEntityPaint, 0, {10, 20, 10, 20, 10, 20, 10, 20},
                               {500, 500, 1500, 500, 1500, 1500, 500, 1500}, kRed);
    square.subtype = 4;
    Draw(square);
    EXPECT_EQ(CountColour(bitmap, kRed, 55, 55, 145, 145), 90 * 90);
    EXPECT_EQ(CountInk(bitmap, 0, 0, 48, 200) + CountInk(bitmap, 152, 0, 200, 200), 0);

    bitmap.Fill(kWhite);
    Entity circle = MakeEntity(kEntityPaint, 0, {50, 51, 52}, {1000, 1000, 300}, kRed);
    circle.subtype = 1;
    Draw(circle);
    EXPECT_EQ(bitmap.GetPixel(100, 100), kRed);
    EXPECT_EQ(bitmap.GetPixel(100, 60), kWhite);
}

TEST_F(FillTest, ObjectPaintStopsAtItsFirstZeroTag)
{
    Entity e = MakeEntity(kEntityPaint, 0, {10, 20, 10, 20, 10, 20, 0, 0, 10, 20},
                          {500, 500, 1500, 500, 1000, 1500, 0, 0, 1900, 100}, kRed);
    e.ownerClass = kOwnerObject;
    e.subtype = 10;
    DrawObjectChildrenOf(view, nullptr, *dc, nullptr, 0);  // no object: nothing
    Draw(e);
    EXPECT_EQ(bitmap.GetPixel(100, 120), kRed);  // inside the triangle
    EXPECT_EQ(CountInk(bitmap, 152, 0, 200, 200), 0);
}

TEST_F(FillTest, ImagesByMode)
{
    qv::EnsureGuiForTests();
    std::string path = ::testing::TempDir() + "quorvel_paint_image.png";
    {
        qv::Bitmap red(4, 4, kRed);
        ASSERT_TRUE(red.Save(path));
    }
    Entity image = MakeEntity(kEntityImage, 0, {10, 20, 11, 22}, {500, 500, 1500, 1500});
    image.text = path;  // an ASCII path reads the same in code page 932

    // Selected, the picture still shows, framed in the selection's colour.
    Draw(image, kDrawSelected);
    EXPECT_EQ(bitmap.GetPixel(100, 100), kRed);
    EXPECT_GT(CountColour(bitmap, qv::ResolveColor(qv::PaletteIndex(17)), 0, 0, 300, 300), 300);

    bitmap.Fill(kWhite);
    Draw(image, kDrawNormal);
    EXPECT_EQ(bitmap.GetPixel(100, 100), kRed);
    EXPECT_EQ(bitmap.GetPixel(40, 40), kWhite);

    bitmap.Fill(kWhite);
    Draw(image, kDrawGrey);  // 80 % colour at 40 % opacity over white
    qv::ColorRef faded = bitmap.GetPixel(100, 100);
    EXPECT_NEAR(qv::RedOf(faded), 235, 3);
    EXPECT_NEAR(qv::GreenOf(faded), 153, 3);

    bitmap.Fill(kWhite);
    image.text = path + ".missing";
    Draw(image, kDrawNormal);
    EXPECT_EQ(CountInk(bitmap, 0, 0, 200, 200), 0);
    std::remove(path.c_str());
}

// Paths that name no regular file are not opened at all (a named pipe would
// block the paint, /dev/zero never ends) and draw nothing; a damaged file
// draws nothing and its decoder complains once, not on every paint. The rest
// of the drawing still paints.
TEST_F(FillTest, ImagePathThatIsNoRegularFileDrawsNothingQuietly)
{
    qv::EnsureGuiForTests();
    TempFolder folder;
    const std::string pipe = folder / "pipe.png";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string damaged = folder / "damaged.png";
    {
        std::FILE* f = std::fopen(damaged.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("\x89PNG\r\n\x1a\n not really", f);
        std::fclose(f);
    }
    for (const std::string& path : {folder.Path(), folder / "missing.png", std::string("/dev/zero"), pipe, damaged}) {
        SCOPED_TRACE(path);
        Entity image = MakeEntity(kEntityImage, 0, {10, 20, 11, 22}, {500, 500, 1500, 1500});
        image.text = path;
        Entity line = MakeLine(100, 1000, 1900, 1000, 0, kRed);
        bitmap.Fill(kWhite);
        Draw(image, kDrawNormal);  // the first try of a damaged file may complain
        ::testing::internal::CaptureStderr();
        for (int paint = 0; paint < 3; ++paint) {
            Draw(image, kDrawNormal);
            Draw(image, kDrawGrey);
        }
        Draw(line);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(CountInk(bitmap, 0, 0, 200, 95), 0);
        EXPECT_GT(CountColour(bitmap, kRed, 0, 95, 200, 105), 150);
    }
    // The damaged file mended is read again.
    ASSERT_TRUE(qv::Bitmap(4, 4, kRed).Save(damaged));
    Entity image = MakeEntity(kEntityImage, 0, {10, 20, 11, 22}, {500, 500, 1500, 1500});
    image.text = damaged;
    bitmap.Fill(kWhite);
    Draw(image, kDrawNormal);
    EXPECT_EQ(bitmap.GetPixel(100, 80), kRed);
}

}  // namespace
