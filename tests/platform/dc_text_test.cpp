// Text output of the bitmap device context: code page 932 in, Japanese
// fonts found, alignment, width and escapement.
#include "platform/dc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp932_literal.h"
#include "platform/font_map.h"
#include "platform/gui_test_support.h"

namespace qv {
namespace {

// Draws short texts into small bitmaps through a device context and judges them by the pixels left
// behind and by the measured extents. Each drawing test makes a bitmap, opens a context on it,
// selects a font and sets modes before TextOut, then reads the bitmap back, either as a count and
// bounding box of non-white pixels or as a full pixel list to compare. This relies on a new bitmap
// being white, since none is filled first. The font map test needs no drawing: it checks the
// family lists returned for face names.
constexpr ColorRef kWhite = 0xFFFFFF;

const std::string kNihongo = "日本語"_cp932;
const std::string kMsGothic = "ＭＳ ゴシック"_cp932;

struct Ink {
    int count = 0;
    // Starts inverted so that the first inked pixel sets all four edges; with no ink it stays
    // inverted and count is 0. Right and bottom are exclusive: a single pixel at (3, 4) gives 3,
    // 4, 4, 5.
    Rect box{1 << 20, 1 << 20, -1, -1};
};

Ink InkOf(const Bitmap& b)
{
    Ink ink;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (b.GetPixel(x, y) != kWhite) {
                ++ink.count;
                ink.box.left = std::min(ink.box.left, x);
                ink.box.top = std::min(ink.box.top, y);
                ink.box.right = std::max(ink.box.right, x + 1);
                ink.box.bottom = std::max(ink.box.bottom, y + 1);
            }
    return ink;
}

// A negative height asks for the em size, a positive one for the whole cell; width 0 keeps the
// natural proportions.
Font Gothic(int height, int width = 0)
{
    Font f;
    f.height = height;
    f.width = width;
    f.faceName = kMsGothic;
    return f;
}

class DcText : public testing::Test {
protected:
    // gtest runs this once, before the first test of the suite, so the helpers that draw text are
    // called only from TEST_F bodies.
    static void SetUpTestSuite() { EnsureGuiForTests(); }
};

TEST_F(DcText, KanjiGiveInkInTheMappedFont)
{
    Bitmap b(120, 40);
    auto dc = CreateBitmapDc(b);
    dc->SelectFont(Gothic(-24));
    dc->SetBkMode(TRANSPARENT);
    dc->TextOut(10, 5, kNihongo);
    Ink ink = InkOf(b);
    EXPECT_GT(ink.count, 60);
    // Three full-width characters of a 24-pixel em, drawn from the top left.
    EXPECT_GE(ink.box.left, 10);
    EXPECT_LE(ink.box.right, 10 + 72 + 1);
    EXPECT_GT(ink.box.Width(), 60);
    EXPECT_GE(ink.box.top, 5);
    EXPECT_LE(ink.box.bottom, 5 + 28);
    Size extent = dc->GetTextExtent(kNihongo);
    EXPECT_EQ(extent.cx, 72);
    // No antialiasing: only the text colour appears.
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            ASSERT_TRUE(b.GetPixel(x, y) == kWhite || b.GetPixel(x, y) == 0) << x << "," << y;
}

TEST_F(DcText, DifferentKanjiGiveDifferentGlyphs)
{
    // A font without kanji would draw the same missing-glyph box for both.
    auto glyph = [](const std::string& text) {
        Bitmap b(40, 40);
        auto dc = CreateBitmapDc(b);
        dc->SelectFont(Gothic(-32));
        dc->TextOut(4, 4, text);
        std::vector<bool> ink;
        // White background does not count as ink, so the lists compare glyph shapes even though no
        // background mode is set here.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                ink.push_back(b.GetPixel(x, y) != kWhite);
        return ink;
    };
    EXPECT_NE(glyph("日"_cp932), glyph("本"_cp932));
    EXPECT_NE(glyph("本"_cp932), glyph("語"_cp932));
}

TEST_F(DcText, BadBytesNeverBreakTheText)
{
    Bitmap b(10, 10);
    auto dc = CreateBitmapDc(b);
    dc->SelectFont(Gothic(-20));
    // A trailing lead byte and an undecodable byte each show as one mark,
    // never silently dropped.
    EXPECT_GT(dc->GetTextExtent("AB\x82").cx, dc->GetTextExtent("AB").cx);
    EXPECT_GT(dc->GetTextExtent("AB\xa0").cx, dc->GetTextExtent("AB").cx);
    dc->TextOut(0, 0, "\x82");
    // The explicit length keeps the leading NUL and the "A" after it; built from the bare literal,
    // the string would be empty. These two calls have no expectation: they pass by returning.
    dc->TextOut(0, 0, std::string("\x00\x41", 2));
}

TEST_F(DcText, WidthStretchesAndCellHeightMapsToTheEm)
{
    Bitmap b(10, 10);
    auto dc = CreateBitmapDc(b);
    dc->SelectFont(Gothic(-20));
    // Half-width glyphs take half the em: 2 x 10 = 20. An explicit width replaces that advance, so
    // 20 gives 40 and 5 gives 10 below.
    EXPECT_EQ(dc->GetTextExtent("AB").cx, 20);
    dc->SelectFont(Gothic(-20, 20));  // half-width glyphs twice as wide
    EXPECT_EQ(dc->GetTextExtent("AB").cx, 40);
    dc->SelectFont(Gothic(-20, 5));
    EXPECT_EQ(dc->GetTextExtent("AB").cx, 10);

    // A positive height is the cell: ascent + descent.
    dc->SelectFont(Gothic(33));
    TextMetrics m = dc->GetTextMetrics();
    EXPECT_NEAR(m.height, 33, 1);
}

TEST_F(DcText, AlignmentAndEscapementMoveTheInk)
{
    // Four half-width letters of a 20-pixel em make a run about 40 pixels long, which leaves room
    // on every side of (100, 100) in the 200-pixel bitmap. Escapement is in tenths of a degree.
    auto inkFor = [](int align, int escapement) {
        Bitmap b(200, 200);
        auto dc = CreateBitmapDc(b);
        Font f = Gothic(-20);
        f.escapement = escapement;
        dc->SelectFont(f);
        dc->SetTextAlign(align);
        dc->SetBkMode(TRANSPARENT);
        dc->TextOut(100, 100, "MMMM");
        return InkOf(b).box;
    };
    Rect topLeft = inkFor(TA_LEFT | TA_TOP, 0);
    EXPECT_GE(topLeft.left, 100);
    EXPECT_GE(topLeft.top, 100);
    Rect bottomRight = inkFor(TA_RIGHT | TA_BOTTOM, 0);
    EXPECT_LE(bottomRight.right, 101);
    EXPECT_LE(bottomRight.bottom, 101);
    Rect baseline = inkFor(TA_CENTER | TA_BASELINE, 0);
    EXPECT_NEAR((baseline.left + baseline.right) / 2, 100, 2);
    EXPECT_LE(baseline.bottom, 101);
    // "M" has no descender, so its ink must end close to the baseline at y = 100; a text hung from
    // its top or bottom would miss this range.
    EXPECT_GT(baseline.bottom, 95);
    // 90 degrees: the text runs upwards from the reference point, its top
    // towards the left.
    Rect up = inkFor(TA_LEFT | TA_TOP, 900);
    EXPECT_LE(up.bottom, 101);
    EXPECT_GE(up.left, 100);
    // Turned upright, the 40-pixel run becomes the height and the 20-pixel cell the width;
    // unrotated text would fail both checks.
    EXPECT_GT(up.Height(), 30);
    EXPECT_LT(up.Width(), 25);
}

TEST_F(DcText, OpaqueBackgroundFillsTheCell)
{
    Bitmap b(100, 40);
    auto dc = CreateBitmapDc(b);
    dc->SelectFont(Gothic(-20));
    dc->SetBkColor(0x00FF00);
    dc->SetTextColor(0x0000FF);
    // R2_NOP leaves the destination untouched for ordinary drawing, so if text obeyed it, neither
    // the green cell nor the red glyph would appear.
    dc->SetROP2(R2_NOP);  // text ignores the drawing mode
    dc->TextOut(5, 5, "A");
    Size cell = dc->GetTextExtent("A");
    EXPECT_EQ(b.GetPixel(5, 5), 0x00FF00u);
    EXPECT_EQ(b.GetPixel(5 + cell.cx - 1, 5 + cell.cy - 1), 0x00FF00u);
    // The fill stops at the measured extent: a 10-pixel cell covers x = 5 to 14, and x = 15 is
    // still white.
    EXPECT_EQ(b.GetPixel(5 + cell.cx, 5), kWhite);
    int red = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 100; ++x)
            red += b.GetPixel(x, y) == 0x0000FF;
    EXPECT_GT(red, 10);
}

TEST(FontMap, WindowsFacesGoToJapaneseFamilies)
{
    EXPECT_EQ(FontFamiliesForFace("ＭＳ ゴシック", FIXED_PITCH).front(), "IPAGothic");
    EXPECT_EQ(FontFamiliesForFace("ＭＳゴシック", FIXED_PITCH).back(), "Noto Sans Mono CJK JP");
    // The proportional face wins over the FIXED_PITCH passed with it.
    EXPECT_EQ(FontFamiliesForFace("ＭＳ Ｐゴシック", FIXED_PITCH).front(), "IPAPGothic");
    EXPECT_EQ(FontFamiliesForFace("ＭＳ 明朝", FIXED_PITCH),
              (std::vector<std::string>{"IPAMincho", "Noto Serif CJK JP"}));
    // An unknown face stays first in the list, with the fixed-pitch Gothic families behind it as
    // fallbacks.
    EXPECT_EQ(FontFamiliesForFace("Other", FIXED_PITCH),
              (std::vector<std::string>{"Other", "IPAGothic", "Noto Sans Mono CJK JP"}));
    EXPECT_EQ(FontFamiliesForFace("", VARIABLE_PITCH).front(), "IPAPGothic");
}

// The pixels of "日本語" drawn in a face.
std::vector<ColorRef> KanjiIn(const std::string& face, int height = -24)
{
    Bitmap b(100, 36);
    auto dc = CreateBitmapDc(b);
    Font f;
    f.height = height;
    f.faceName = face;
    dc->SelectFont(f);
    dc->SetBkMode(TRANSPARENT);
    dc->TextOut(4, 4, kNihongo);
    std::vector<ColorRef> v;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            v.push_back(b.GetPixel(x, y));
    return v;
}

TEST_F(DcText, GothicAndMinchoFacesDrawTheirOwnFamilies)
{
    // The default face of texts, and the Mincho face with and without the
    // space.
    const std::string msGothic = "ＭＳゴシック"_cp932;
    const std::string msMincho = "ＭＳ明朝"_cp932;
    const std::string msMinchoSpaced = "ＭＳ 明朝"_cp932;
    // Both signs of height are covered, so em and cell sizing must each pick the same family.
    for (int height : {-24, -13, 30}) {
        const auto gothic = KanjiIn(msGothic, height);
        EXPECT_EQ(gothic, KanjiIn("IPAGothic", height)) << height;
        EXPECT_EQ(gothic, KanjiIn(kMsGothic, height)) << height;
        // Without this, the equalities would also hold if every face ended up in one and the same
        // font.
        EXPECT_NE(gothic, KanjiIn("IPAMincho", height)) << height;
        EXPECT_EQ(KanjiIn(msMincho, height), KanjiIn("IPAMincho", height)) << height;
        EXPECT_EQ(KanjiIn(msMinchoSpaced, height), KanjiIn("IPAMincho", height)) << height;
    }
}

}  // namespace
}  // namespace qv
