// Texts, leader texts and dimension terminators.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/dc.h"
#include "platform/gui_test_support.h"
#include "tests/view/painter_fixture.h"
#include "tests/view/recording_dc.h"
#include "view/dimension_painter.h"
#include "view/entity_painter.h"
#include "view/text_painter.h"

namespace {

constexpr qv::ColorRef kWhite = 0xFFFFFF;

Entity MakeText(float x, float y, float height, float width, float angle, const char* text)
{
    Entity e = MakeEntity(kEntityText, 0, {10, 20, 30, 40, 50}, {x, y, height, width, angle});
    e.text = text;
    e.font = kDefaultFontFace;
    return e;
}

struct AnnotationTest : ::testing::Test {
    static void SetUpTestSuite() { qv::EnsureGuiForTests(); }
    qv::Bitmap bitmap{250, 250};
    std::unique_ptr<qv::Dc> dc = qv::CreateBitmapDc(bitmap);
    CQuorvelView view = TestView(250);
    void Draw(const Entity& e, int mode = 0) { DrawEntity(mode, *dc, &e, view, nullptr); }
};

TEST(TextFontTest, SizeFromHeightWidthAndTextCode)
{
    CQuorvelView view;
    view.zoom = 5.0f;  // zoom / scale 0.05
    Entity e = MakeText(0, 0, 300, 300, 45, "A");
    qv::Font f = TextEntityFont(view, e, false);
    EXPECT_EQ(f.height, 15);
    EXPECT_EQ(f.width, 7);
    EXPECT_EQ(f.escapement, 450);
    EXPECT_EQ(f.charSet, qv::SHIFTJIS_CHARSET);
    EXPECT_EQ(f.pitchAndFamily, qv::FIXED_PITCH);
    EXPECT_EQ(f.faceName, kDefaultFontFace);
    e.subtype = 1;
    f = TextEntityFont(view, e, false);
    EXPECT_EQ(f.height, 30);
    EXPECT_EQ(f.width, 15);
    // A leader text keeps the plain sizes whatever its subtype.
    e.type = kEntityLeaderText;
    f = TextEntityFont(view, e, true);
    EXPECT_EQ(f.height, 15);
    EXPECT_EQ(f.width, 7);
}

TEST_F(AnnotationTest, TextInkLiesWhereItsAngleTurnsIt)
{
    // Base point (1000, 1000) mm = pixel (100, 150); 20-pixel text.
    Draw(MakeText(1000, 1000, 200, 200, 0, "HH"));
    EXPECT_GT(CountInk(bitmap, 100, 130, 130, 151), 20);  // right of the base point, above the base line
    EXPECT_EQ(CountInk(bitmap, 0, 0, 250, 127) + CountInk(bitmap, 0, 154, 250, 250), 0);
    EXPECT_EQ(CountInk(bitmap, 0, 0, 98, 250), 0);

    // At 90 degrees the text runs upwards from (x - height, y).
    bitmap.Fill(kWhite);
    Draw(MakeText(1000, 1000, 200, 200, 90, "HH"));
    EXPECT_GT(CountInk(bitmap, 80, 120, 101, 151), 20);
    EXPECT_EQ(CountInk(bitmap, 103, 0, 250, 250), 0);
    EXPECT_EQ(CountInk(bitmap, 0, 153, 250, 250), 0);
    EXPECT_EQ(CountInk(bitmap, 0, 0, 77, 250), 0);

    // An angle below 0.1 degree is not turned.
    bitmap.Fill(kWhite);
    Draw(MakeText(1000, 1000, 200, 200, 0.05f, "HH"));
    EXPECT_EQ(CountInk(bitmap, 0, 0, 250, 127), 0);
}

TEST_F(AnnotationTest, RoomLabelHasAWhiteShadow)
{
    // Lighter and darker than the grey ground (the glyphs are smoothed).
    auto count = [&](bool light) {
        int n = 0;
        for (int y = 0; y < 250; ++y)
            for (int x = 0; x < 250; ++x) {
                const int g = static_cast<int>(bitmap.GetPixel(x, y) & 0xFF);
                n += light ? g > 0xC0 : g < 0x40;
            }
        return n;
    };
    bitmap.Fill(0x808080);
    Entity label = MakeText(1000, 1000, 200, 200, 0, "HH");
    label.ownerClass = kOwnerRoom;
    Draw(label);
    EXPECT_GT(count(true), 5);
    EXPECT_GT(count(false), 5);
    // A free text has none.
    bitmap.Fill(0x808080);
    label.ownerClass = kOwnerNone;
    Draw(label);
    EXPECT_EQ(count(true), 0);
    EXPECT_GT(count(false), 5);
}

TEST_F(AnnotationTest, LeaderTextDrawsItsLeaderAndTerminator)
{
    auto leader = [](int subtype) {
        Entity e = MakeEntity(kEntityLeaderText, 0, {10, 20, 30, 40, 50, 60, 61, 70, 71, 80, 81},
                              {1500, 2000, 100, 100, 0, 500, 500, 1500, 500, 1500, 1500});
        e.subtype = static_cast<std::int16_t>(subtype);
        e.text = "A";
        e.font = kDefaultFontFace;
        return e;
    };
    Draw(leader(0));  // one segment from (50, 200) to (150, 200), no terminator
    EXPECT_EQ(bitmap.GetPixel(100, 200), 0u);
    EXPECT_EQ(CountInk(bitmap, 150, 110, 152, 195), 0);  // no second segment
    EXPECT_EQ(CountInk(bitmap, 40, 190, 49, 210), 0);

    bitmap.Fill(kWhite);
    Draw(leader(13));  // style 1: two segments; an arrow at the first point
    EXPECT_EQ(bitmap.GetPixel(150, 150), 0u);
    EXPECT_GT(CountInk(bitmap, 52, 194, 58, 199), 0);  // barbs back along the leader
}

// A distance dimension between the pixels (50, 100) and (150, 100).
Entity MakeDistance(int code)
{
    return MakeEntity(kEntityDimension, 0, {10, 11, 12, 13, 14, 15, 16, 18, 19, 21, 22, 40, 41, 50, 51},
                      {1000, 100, 0, 0, static_cast<float>(code), 0, 0, 0, 0, 0, 0, 500, 1500, 1500, 1500});
}

TEST_F(AnnotationTest, LinearDimensionArrowsPointOutwards)
{
    Draw(MakeDistance(33311));  // arrows, 8-pixel barbs
    // Barbs run from each end back into the dimension line.
    EXPECT_GT(CountInk(bitmap, 52, 94, 59, 99), 0);
    EXPECT_GT(CountInk(bitmap, 52, 101, 59, 107), 0);
    EXPECT_GT(CountInk(bitmap, 142, 94, 149, 99), 0);
    EXPECT_EQ(CountInk(bitmap, 30, 80, 49, 120), 0);
    EXPECT_EQ(CountInk(bitmap, 152, 80, 170, 120), 0);
    EXPECT_EQ(CountInk(bitmap, 60, 80, 140, 120), 0);  // the dimension line is a child, not drawn here

    bitmap.Fill(kWhite);
    Draw(MakeDistance(44411));  // reversed: barbs open away from the line
    EXPECT_GT(CountInk(bitmap, 41, 94, 48, 99), 0);
    EXPECT_EQ(CountInk(bitmap, 52, 80, 148, 120), 0);

    bitmap.Fill(kWhite);
    Draw(MakeDistance(11121));  // dots of radius 4 (index 2)
    EXPECT_GT(CountInk(bitmap, 46, 96, 54, 104), 30);
    EXPECT_EQ(CountInk(bitmap, 30, 80, 45, 120), 0);
}

// Terminator codes read from a damaged file: size digits beyond the tables
// take their largest size, a value that is no five-digit code draws nothing.
TEST_F(AnnotationTest, DimensionTerminatorCodesOutsideTheirTables)
{
    Draw(MakeDistance(11191));  // dot size 9 of 0..4: radius 6
    EXPECT_GT(CountInk(bitmap, 45, 95, 55, 105), 60);
    EXPECT_EQ(CountInk(bitmap, 30, 80, 43, 120), 0);

    bitmap.Fill(kWhite);
    Draw(MakeDistance(33319));  // arrow size 9 of 0..4: 15-pixel barbs
    EXPECT_GT(CountInk(bitmap, 52, 90, 66, 99), 0);
    EXPECT_EQ(CountInk(bitmap, 67, 80, 133, 120), 0);

    for (float code : {std::nanf(""), 1e12f, -1e12f, -33311.0f}) {
        SCOPED_TRACE(code);
        Entity e = MakeDistance(0);
        e.values[4] = code;
        bitmap.Fill(kWhite);
        Draw(e);
        EXPECT_EQ(CountInk(bitmap, 0, 0, 250, 250), 0);
    }
}

TEST_F(AnnotationTest, ChainDimensionHasArrowsOnBothSidesOfInnerPoints)
{
    // Kind 1 with four points at x = 25, 75, 125, 175 pixels (row 100).
    Entity e = MakeEntity(kEntityDimension, 0,
                          {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 40, 41, 50, 51, 60, 61, 70, 71},
                          {0, 100, 0, 0, 33311, 0, 0, 0, 0, 0, 0, 0, 0, 250, 1500, 750, 1500, 1250, 1500, 1750, 1500});
    e.subtype = 1;
    Draw(e);
    for (int x : {75, 125}) {
        EXPECT_GT(CountInk(bitmap, x - 8, 94, x - 1, 99), 0) << x;
        EXPECT_GT(CountInk(bitmap, x + 2, 94, x + 9, 99), 0) << x;
    }
    EXPECT_EQ(CountInk(bitmap, 0, 80, 24, 120), 0);
    EXPECT_EQ(CountInk(bitmap, 177, 80, 250, 120), 0);
    // Kind 8 (area) draws nothing.
    bitmap.Fill(kWhite);
    e.subtype = 8;
    Draw(e);
    EXPECT_EQ(CountInk(bitmap, 0, 0, 250, 250), 0);
}

TEST(PrintedTerminatorTest, BarbsScaleToThirdsOfAMillimetre)
{
    qv::Bitmap bitmap(600, 600);
    RecordingDc dc(bitmap, true, 600);
    CQuorvelView view = TestView(600);
    view.penScale = 600 / 25.4f;
    DrawTerminator(0, kTerminatorHalfArrow, view, dc, 0, 1, 3000, 3000, 1000, 3000, 0, 0, 0);
    std::vector<DcCall> moves = dc.Calls(DcCall::kMoveTo), lines = dc.Calls(DcCall::kLineTo);
    ASSERT_EQ(moves.size(), 1u);
    ASSERT_EQ(lines.size(), 1u);
    double len = std::hypot(lines[0].points[0].x - moves[0].points[0].x, lines[0].points[0].y - moves[0].points[0].y);
    EXPECT_NEAR(len, 8 * 23.622 / 3, 1.5);  // about 63 printer pixels
    // The single barb turns clockwise on the screen from the line's direction.
    EXPECT_LT(lines[0].points[0].x, moves[0].points[0].x);
    EXPECT_GT(lines[0].points[0].y, moves[0].points[0].y);  // screen y grows downwards
}

}  // namespace
