// Texts drawn from the glyph runs the device context keeps must give the
// pixels of texts shaped again on every call, in every font, size, width,
// escapement, alignment and background mode.
#include "platform/dc.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/cp932_literal.h"
#include "platform/gui_test_support.h"
#include "platform/region.h"

namespace qv {
namespace {

const std::string kMsGothic = "ＭＳ ゴシック"_cp932;
const std::string kMsMincho = "ＭＳ 明朝"_cp932;

const std::vector<std::string> kTexts = {
    "Wall 3,640",
    "あいうカナ"_cp932,
    "日本語住"_cp932,
    "ｱｲｳﾃﾞﾝ"_cp932,  // half-width
    "6丈 LDK 一階"_cp932,  // mixed
    "延床面積"_cp932,  // slanted strokes
};

struct Style {
    int size;       // pixels
    int widthDiv;   // width = size / widthDiv, 0 = natural
    bool decorated; // underline and strike-out
    bool mincho;
};

const Style kStyles[] = {
    {8, 0, false, false},  {11, 0, false, true},  {13, 4, false, false}, {16, 0, true, false},
    {17, 1, false, true},  {24, 0, false, false}, {31, 0, true, true},   {37, 3, false, false},
    {45, 0, false, true},  {60, 0, false, false}, {60, 1, true, false},
    {64, 0, false, false}, {80, 0, false, false}, {96, 0, false, true},
};

constexpr int kEscapements[] = {0, 300, 900, 2700};
constexpr int kHorizontal[] = {TA_LEFT, TA_CENTER, TA_RIGHT};
constexpr int kVertical[] = {TA_TOP, TA_BASELINE, TA_BOTTOM};

constexpr int kW = 640;
constexpr int kH = 640;

void FillGradient(Bitmap& b)
{
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            b.SetPixel(x, y, Rgb((x * 3) & 0xFF, (y * 5) & 0xFF, (x ^ y) & 0xFF));
}

// Draws every text in one style and escapement, each alignment and
// background mode at its own spot of a picture.
std::vector<std::uint32_t> Draw(const Style& style, int escapement, bool kept)
{
    SetKeptGlyphRunsForTests(kept);
    Bitmap b(kW, kH);
    FillGradient(b);
    {
        auto dc = CreateBitmapDc(b);
        Font f;
        f.height = -style.size;
        f.width = style.widthDiv ? style.size / style.widthDiv : 0;
        f.escapement = escapement;
        f.orientation = escapement;
        f.underline = f.strikeOut = style.decorated;
        f.faceName = style.mincho ? kMsMincho : kMsGothic;
        dc->SelectFont(f);
        // Drawn under a translation, as views are scrolled.
        dc->SetViewportOrg(Point{7, -5});
        dc->SetTextColor(Rgb(20, 40, 200));
        dc->SetBkColor(Rgb(250, 240, 100));
        int spot = 0;
        for (const std::string& text : kTexts)
            for (int h : kHorizontal)
                for (int v : kVertical)
                    for (int mode : {TRANSPARENT, OPAQUE}) {
                        dc->SetTextAlign(h | v);
                        dc->SetBkMode(mode);
                        // Spots on a 9 x 10 grid, shifted by odd amounts.
                        int x = 20 + (spot % 9) * 67 + spot % 5;
                        int y = 20 + (spot / 9) % 10 * 61 + spot % 3;
                        dc->TextOut(x, y, text);
                        ++spot;
                    }
    }
    SetKeptGlyphRunsForTests(true);
    return std::vector<std::uint32_t>(b.Bits(), b.Bits() + static_cast<std::size_t>(b.Stride()) * b.Height());
}

class DcTextRuns : public testing::Test {
protected:
    static void SetUpTestSuite() { EnsureGuiForTests(); }
};

TEST_F(DcTextRuns, KeptRunsDrawThePixelsOfShapedText)
{
    for (const Style& style : kStyles)
        for (int escapement : kEscapements) {
            // Shaped first, so that the kept runs are made during the
            // second drawing and reused by the third.
            std::vector<std::uint32_t> shaped = Draw(style, escapement, false);
            for (int pass = 0; pass < 2; ++pass) {
                std::vector<std::uint32_t> kept = Draw(style, escapement, true);
                std::size_t differing = 0, first = 0;
                for (std::size_t i = 0; i < shaped.size(); ++i)
                    if (shaped[i] != kept[i] && differing++ == 0)
                        first = i;
                EXPECT_EQ(differing, 0u) << "size " << style.size << " width 1/" << style.widthDiv
                                         << (style.decorated ? " decorated" : "")
                                         << (style.mincho ? " mincho" : " gothic") << " escapement "
                                         << escapement << " pass " << pass << " first at "
                                         << first % kW << "," << first / kW;
            }
        }
}

// One text colour, background, clip and smoothing of a picture whose texts
// run over every edge of the device and of the clip.
struct Look {
    ColorRef color;
    bool white;   // white background, else a gradient
    int clip;     // 0 none, 1 one rectangle, 2 several rectangles
    bool smooth;
};

const Look kLooks[] = {
    {Rgb(0, 0, 0), true, 0, false},         {Rgb(200, 30, 10), false, 0, false},
    {Rgb(255, 255, 255), false, 1, false},  {Rgb(20, 160, 90), true, 2, false},
    {Rgb(90, 90, 250), false, 2, false},    {Rgb(0, 0, 0), true, 1, true},
    {Rgb(120, 0, 120), false, 2, true},
};

const std::vector<Rect> kSeveralRects = {Rect{0, 0, 120, 90}, Rect{140, 40, 300, 130}, Rect{25, 160, 210, 285}};

// The clip of a look: one rectangle, several, or the whole picture.
Region ClipOf(const Look& look)
{
    return look.clip == 1   ? Region::FromRect(Rect{31, 17, 263, 251})
           : look.clip == 2 ? Region::FromRects(kSeveralRects)
                            : Region::FromRect(Rect{0, 0, 300, 300});
}

// How many pixels of two pictures drawn by DrawLook differ within `rects`,
// and the first of them.
std::size_t DifferingIn(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b,
                        const std::vector<Rect>& rects, std::size_t* first)
{
    std::size_t differing = 0;
    *first = 0;
    for (const Rect& r : rects)
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * 300 + static_cast<std::size_t>(x);
                if (a[i] != b[i] && differing++ == 0)
                    *first = i;
            }
    return differing;
}

// The texts of a look at the same pixels of the device, drawn under the
// viewport origin moved by `shift` and at points moved back by it.
std::vector<std::uint32_t> DrawLook(const Style& style, const Look& look, bool kept, Point shift = Point{0, 0})
{
    SetKeptGlyphRunsForTests(kept);
    constexpr int kSide = 300;
    Bitmap b(kSide, kSide);
    if (look.white) {
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                b.SetPixel(x, y, Rgb(255, 255, 255));
    } else {
        FillGradient(b);
    }
    {
        auto dc = CreateBitmapDc(b);
        Font f;
        f.height = -style.size;
        f.width = style.widthDiv ? style.size / style.widthDiv : 0;
        f.underline = f.strikeOut = style.decorated;
        f.quality = look.smooth ? ANTIALIASED_QUALITY : NONANTIALIASED_QUALITY;
        f.faceName = style.mincho ? kMsMincho : kMsGothic;
        dc->SelectFont(f);
        if (look.clip != 0) {
            Region r = ClipOf(look);
            dc->SelectClipRgn(&r);
        }
        dc->SetViewportOrg(Point{-3 + shift.x, 4 + shift.y});
        dc->SetTextColor(look.color);
        dc->SetBkColor(Rgb(250, 240, 100));
        dc->SetTextAlign(TA_LEFT | TA_BASELINE);
        int spot = 0;
        for (int row = -1; row * 37 < kSide + 40; ++row)
            for (const std::string& text : kTexts) {
                dc->SetBkMode(spot % 7 == 3 ? OPAQUE : TRANSPARENT);
                const int x = -40 + (spot * 53) % (kSide + 40) + spot % 4;
                dc->TextOut(x - shift.x, row * 37 + spot % 5 - shift.y, text);
                ++spot;
            }
    }
    SetKeptGlyphRunsForTests(true);
    return std::vector<std::uint32_t>(b.Bits(), b.Bits() + static_cast<std::size_t>(b.Stride()) * b.Height());
}

TEST_F(DcTextRuns, KeptTextsDrawThePixelsOfShapedTextInEveryColourAndClip)
{
    for (const Style& style : kStyles)
        for (const Look& look : kLooks) {
            std::vector<std::uint32_t> shaped = DrawLook(style, look, false);
            for (int pass = 0; pass < 2; ++pass) {
                std::vector<std::uint32_t> kept = DrawLook(style, look, true);
                std::size_t differing = 0, first = 0;
                for (std::size_t i = 0; i < shaped.size(); ++i)
                    if (shaped[i] != kept[i] && differing++ == 0)
                        first = i;
                EXPECT_EQ(differing, 0u) << "size " << style.size << " width 1/" << style.widthDiv
                                         << (style.decorated ? " decorated" : "") << " colour " << std::hex
                                         << look.color << std::dec << (look.white ? " on white" : " on colours")
                                         << " clip " << look.clip << (look.smooth ? " smooth" : "") << " pass "
                                         << pass << " first at " << first % 300 << "," << first / 300;
            }
        }
}

// A view repaints the boxes of what changed under one clip of several
// rectangles: within them the texts are the pixels the same texts drawn
// without a clip show, shaped each time or drawn from what is kept.
TEST_F(DcTextRuns, TextsUnderAClipOfSeveralRectanglesAreThePixelsOfTheUnclippedTexts)
{
    for (const Style& style : kStyles)
        for (const Look& look : kLooks) {
            if (look.clip != 2)
                continue;
            Look whole = look;
            whole.clip = 0;
            for (bool kept : {false, true}) {
                const std::vector<std::uint32_t> unclipped = DrawLook(style, whole, kept);
                // Twice: the second drawing of a kept text blends its cover.
                for (int pass = 0; pass < 2; ++pass) {
                    const std::vector<std::uint32_t> clipped = DrawLook(style, look, kept);
                    std::size_t first = 0;
                    const std::size_t differing = DifferingIn(clipped, unclipped, kSeveralRects, &first);
                    EXPECT_EQ(differing, 0u) << "size " << style.size << " width 1/" << style.widthDiv
                                             << (style.decorated ? " decorated" : "") << " colour " << std::hex
                                             << look.color << std::dec << (look.smooth ? " smooth" : "")
                                             << (kept ? " kept" : " shaped") << " pass " << pass << " first at "
                                             << first % 300 << "," << first / 300;
                }
            }
        }
}

// A view fitted to a small entity draws its texts under a viewport origin
// thousands of pixels away, and paints a box again under another clip: the
// same text on the same pixels is the same pixels under any origin, in the
// clip as without one, glyphs drawn as outlines included.
TEST_F(DcTextRuns, TheSameTextOnTheSamePixelsIsTheSamePixelsUnderAnyOrigin)
{
    // Outlines of every kind: narrowed and widened glyphs among them, as a
    // table's cells draw them.
    const Style outlineStyles[] = {
        {64, 0, false, false}, {70, 2, false, false}, {86, 2, false, false}, {92, 2, false, false},
        {93, 3, false, true}, {100, 2, false, true}, {120, 1, false, false}, {130, 3, false, false},
        {150, 2, true, false}, {150, 2, false, false},
    };
    const Point shifts[] = {Point{-7253, -3626}, Point{4113, -20011}};
    for (const Style& style : outlineStyles)
        for (const Look& look : kLooks) {
            Look whole = look;
            whole.clip = 0;
            for (bool kept : {false, true}) {
                const std::vector<std::uint32_t> unshifted = DrawLook(style, whole, kept);
                for (const Point shift : shifts) {
                    const std::vector<std::uint32_t> shifted = DrawLook(style, look, kept, shift);
                    std::size_t first = 0;
                    const std::size_t differing = DifferingIn(shifted, unshifted, ClipOf(look).Rects(), &first);
                    EXPECT_EQ(differing, 0u) << "size " << style.size << " width 1/" << style.widthDiv
                                             << (style.decorated ? " decorated" : "")
                                             << (style.mincho ? " mincho" : " gothic") << " colour " << std::hex
                                             << look.color << std::dec << " clip " << look.clip
                                             << (look.smooth ? " smooth" : "") << (kept ? " kept" : " shaped")
                                             << " origin moved by " << shift.x << "," << shift.y << " first at "
                                             << first % 300 << "," << first / 300;
                }
            }
        }
}

}  // namespace
}  // namespace qv
