/*
 * Checks the text, date, point and folder helpers, mostly with tables of inputs and expected
 * results. Texts are CP932 bytes, so a character may take one or two of them and a trail byte may
 * look like an ASCII character. Several helpers change their arguments in place, so the tests read
 * the results back from the same variables. Two tests reach beyond their own data: one writes to
 * the temporary folder, the other switches the numeric locale of the whole process and sets it to
 * "C" afterwards.
 */
#include "model/text_utils.h"

#include <gtest/gtest.h>

#include <clocale>
#include <ctime>
#include <filesystem>
#include <unistd.h>
#include <string>
#include <vector>

#include "model/geometry.h"
#include "platform/cp932_literal.h"

namespace {

// Zeros are dropped only behind a decimal point, and the point goes too when nothing is left after
// it: "3.00" becomes "3", but "100" keeps its zeros.
TEST(TrimTrailingZeros, NumberTexts) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"12.50", "12.5"}, {"3.00", "3"}, {"0.0", "0"},   {"100.0", "100"}, {"-2.500", "-2.5"},
        {"0.05", "0.05"},  {"100", "100"}, {"0", "0"},    {"", ""},
    };
    for (const auto& c : cases) {
        std::string text = c.in;
        TrimTrailingZeros(&text);
        EXPECT_EQ(text, c.out) << c.in;
    }
}

// A result of 0 means that the text is not empty and holds only allowed characters. Their order is
// not looked at, so "--..-" passes and a 0 does not promise a number that parses.
TEST(CheckNumericText, OnlyDigitsMinusAndPoint) {
    const struct {
        const char* text;
        int result;
    } cases[] = {
        {"", 1},   {"-12.5", 0}, {"1e3", 1}, {"--..-", 0}, {"910", 0},
        {" 12", 1}, {"12,5", 1}, {"+3", 1},  {"０"_cp932, 1},  // full-width zero
    };
    for (const auto& c : cases) EXPECT_EQ(CheckNumericText(c.text), c.result) << c.text;
}

// Two bytes count as one character only if the second is a valid trail for that lead; otherwise
// each counts alone. So 0x83 0x97 gives 2, while 0x83 with a Greek letter's trail gives 1.
TEST(Cp932Length, CharactersAndBytes) {
    const struct {
        const char* name;
        std::string text;
        int chars;
    } cases[] = {
        {"two letters and a hiragana", "abあ"_cp932, 3},
        {"half-width katakana are single bytes", "ｱｲﾟ"_cp932, 3},
        {"lone lead byte at the end", "a\x82", 2},
        {"lead 0x82 with a trail below its range", "\x82\x40", 2},
        {"lead 0x83 with a trail in its gap", "\x83\x97", 2},
        {"lead 0x83 with a Greek letter", "Α"_cp932, 1},
        {"lead 0x84 with a trail past its range", "\x84\xbf", 2},
        {"kanji", "亜唖"_cp932, 2},
        {"extension kanji with a high lead", "髙"_cp932, 1},
        {"full-width blank", "　"_cp932, 1},
        {"trail byte equal to a backslash", "表"_cp932, 1},
        {"0x80 and 0xa0 stand alone", "\x80\xa0", 2},
        {"empty", "", 0},
    };
    for (const auto& c : cases) {
        // The case is reported by its name, as some of the texts are malformed bytes that would
        // not print readably.
        EXPECT_EQ(CountSjisChars(c.text), c.chars) << c.name;
        EXPECT_EQ(GetSjisByteLength(c.text), static_cast<int>(c.text.size())) << c.name;
    }
}

// The full-width blank is 0x81 0x40, so blanks must be sought character by character: a plain byte
// search would also hit the end of one character followed by '@'.
TEST(StripBlanks, AsciiAndFullWidthBlanks) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"a b　c"_cp932, "abc"},
        {"ＭＳ ゴシック"_cp932, "ＭＳゴシック"_cp932},
        // A character whose trail byte is 0x81 followed by '@' holds no blank.
        {"梶@"_cp932, "梶@"_cp932},
        {"　　"_cp932, ""},
        {"tab\tstays", "tab\tstays"},
    };
    for (const auto& c : cases) {
        // Starts with content to show that the output is replaced, not appended to.
        std::string out = "junk";
        StripBlanks(&out, c.in);
        EXPECT_EQ(out, c.out);
    }
}

// The extension is all that follows the first point, in either case of letters: "a.b.dxf" has the
// extension "b.dxf", which is unknown and gives -1.
TEST(GetFileTypeByExt, ExtensionAfterTheFirstPoint) {
    const struct {
        const char* name;
        int type;
    } cases[] = {
        {"plan.dxf", 1}, {"plan.Jww", 3}, {"plan.jwc", 4}, {"plan.PKO", 2}, {"plan.qvm", 0},
        {"a.b.dxf", -1}, {"plan.dxfx", -1}, {"plan.", -1}, {"plan", -1}, {"", -1},
        {"plan.qvl", -1}, {"図.dxf"_cp932, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(GetFileTypeByExt(c.name), c.type) << c.name;
}

// The year counts from 1900 before 2000 and from 2000 after it. Leading zeros vanish (2000-01-01
// gives 101) and 2100 gives seven digits. Values from either side of 2000 do not sort by date:
// 991231 is larger than 240305.
TEST(Dates, ShortForm) {
    EXPECT_EQ(EncodeYYMMDD(2024, 3, 5), 240305);
    EXPECT_EQ(EncodeYYMMDD(1999, 12, 31), 991231);
    EXPECT_EQ(EncodeYYMMDD(2000, 1, 1), 101);
    EXPECT_EQ(EncodeYYMMDD(2100, 6, 30), 1000630);

    const auto today = [] {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return EncodeYYMMDD(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    };
    // Today is taken before and after the call, so a run that passes midnight still matches one of
    // the two.
    const int before = today();
    const int value = GetTodayYYMMDD();
    const int after = today();
    EXPECT_TRUE(value == before || value == after);
}

TEST(SortPointsByX, StableInStep) {
    // The key 1 occurs twice, with partners 10 and 11, which must keep that order.
    std::vector<double> keys = {3, 1, 2, 1, 0.5};
    std::vector<double> partners = {30, 10, 20, 11, 5};
    SortPointsByX(keys, partners);
    EXPECT_EQ(keys, (std::vector<double>{0.5, 1, 1, 2, 3}));
    EXPECT_EQ(partners, (std::vector<double>{5, 10, 11, 20, 30}));
    std::vector<double> one = {4}, other = {9};
    SortPointsByX(one, other);
    EXPECT_EQ(other[0], 9);
}

TEST(RemoveDuplicatePoints, KeepsTheFirstOfEveryCluster) {
    // Points are compared with those already kept, not with their neighbours: 0.04 goes because of
    // 0, but 0.08 stays, since 0.04 is no longer there. The last point goes because of the first,
    // although others lie between.
    std::vector<double> xs = {0, 0.04, 0.08, 5, 5.01, 0.01};
    std::vector<double> ys = {0, 0, 0, 1, 1.2, 0.03};
    int count = 6;
    RemoveDuplicatePoints(xs, ys, &count);
    ASSERT_EQ(count, 4);
    EXPECT_EQ(xs[0], 0);
    EXPECT_EQ(xs[1], 0.08);
    EXPECT_EQ(xs[2], 5);
    EXPECT_EQ(xs[3], 5.01);  // 0.2 away in y
    // A count beyond the arrays is taken as their length.
    std::vector<double> a = {1, 1}, b = {1, 1};
    count = 40;
    RemoveDuplicatePoints(a, b, &count);
    EXPECT_EQ(count, 1);
}

// The first two arguments form one pair and the last two another; each pair is put in ascending
// order by itself.
TEST(NormalizeRect, IntAndFloat) {
    int a = 5, b = 1, c = -2, d = -7;
    NormalizeRect(&a, &b, &c, &d);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 5);
    EXPECT_EQ(c, -7);
    EXPECT_EQ(d, -2);
    float e = 1.5f, f = 0.5f, g = 1, h = 2;
    NormalizeRectF(&e, &f, &g, &h);
    EXPECT_EQ(e, 0.5f);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(g, 1);
    EXPECT_EQ(h, 2);
}

TEST(CalcPolygonCentroid, SquareEitherWayAndDegenerate) {
    const std::vector<float> xs = {0, 10, 10, 0, 0}, ys = {0, 0, 10, 10, 0};
    // Reversing the points turns the winding round, which flips the sign of a plain area sum; the
    // expected area is 100 both ways.
    const std::vector<float> rxs(xs.rbegin(), xs.rend()), rys(ys.rbegin(), ys.rend());
    for (const auto* p : {&xs, &rxs}) {
        const auto& x = *p;
        const auto& y = (p == &xs) ? ys : rys;
        float cx = 0, cy = 0;
        double area = 0;
        EXPECT_EQ(CalcPolygonCentroid(5, x, y, &cx, &cy, &area), 0);
        EXPECT_FLOAT_EQ(cx, 5);
        EXPECT_FLOAT_EQ(cy, 5);
        EXPECT_DOUBLE_EQ(area, 100);
    }
    // Plan coordinates far from the origin keep their precision.
    const std::vector<float> px = {160000, 163640, 163640, 160000, 160000};
    // Products of these coordinates reach about 1.2e10, far more than a float holds exactly, so
    // sums kept in float would miss the tolerance below.
    const std::vector<float> py = {68000, 68000, 70730, 70730, 68000};
    float cx = 0, cy = 0;
    double area = 0;
    EXPECT_EQ(CalcPolygonCentroid(5, px, py, &cx, &cy, &area), 0);
    EXPECT_FLOAT_EQ(cx, 161820);
    EXPECT_FLOAT_EQ(cy, 69365);
    EXPECT_NEAR(area, 3640.0 * 2730.0, 1e-3);

    // All points on one line enclose no area: the result is -2 and the outputs are zeroed, not
    // left at the values of the previous call.
    const std::vector<float> line = {0, 10, 0}, flat = {0, 0, 0};
    EXPECT_EQ(CalcPolygonCentroid(3, line, flat, &cx, &cy, &area), -2);
    EXPECT_EQ(cx, 0);
    EXPECT_EQ(cy, 0);
    EXPECT_EQ(area, 0);
    EXPECT_EQ(CalcPolygonCentroid(9, xs, ys, &cx, &cy, &area), 0);  // count past the arrays
}

TEST(CreatePartsFolder, CreatesWhenMissingAndLeavesAnExistingOne) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's folder.
    const fs::path root = fs::temp_directory_path() / ("qv_parts_" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path folder = root / "parts";
    // The root was just removed, so this call has to create both levels.
    CreatePartsFolder(folder.string());
    EXPECT_TRUE(fs::is_directory(folder));
    const fs::path marker = folder / "kept.dxf";
    { std::FILE* f = std::fopen(marker.c_str(), "w"); ASSERT_NE(f, nullptr); std::fclose(f); }
    CreatePartsFolder(folder.string());
    EXPECT_TRUE(fs::exists(marker));
    // An empty name must simply be tolerated; an exception here would fail the test.
    CreatePartsFolder("");
    fs::remove_all(root);
}

TEST(NumberTexts, DecimalCommaLocale) {
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr &&
        std::setlocale(LC_NUMERIC, "de_DE.utf8") == nullptr)
        GTEST_SKIP() << "no German locale installed";
    // The texts are made while the comma locale is active and compared after the reset. A decimal
    // comma in them would make CheckNumericText return 1, as it does for "12,5".
    std::string length = FormatDecimals(1, 12.0);
    TrimTrailingZeros(&length);
    std::string area = FormatDecimals(2, 7.5);
    TrimTrailingZeros(&area);
    const int numeric = CheckNumericText(FormatDecimals(3, -0.25));
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(length, "12");
    EXPECT_EQ(area, "7.5");
    EXPECT_EQ(numeric, 0);
}

}  // namespace
