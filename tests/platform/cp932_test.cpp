/*
 * Checks the conversions between CP932 bytes, UTF-16 and UTF-8, first with tables of known pairs
 * and bad inputs, then with a sweep over the code space. Table rows run in a loop that names the
 * row with SCOPED_TRACE, converts it, and compares both the result and the number of errors.
 * Decoding puts U+FFFD where bytes name no character, and encoding puts a question mark where a
 * character has no code. The UTF-8 functions are held to the same results as the UTF-16 ones.
 */
#include "platform/cp932.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using qv::Cp932ToUtf16;
using qv::Cp932ToUtf8;
using qv::Utf16ToCp932;
using qv::Utf8ToCp932;

// A row is checked in both directions: cp932 must decode to text, and text must encode to the
// bytes in reencoded or, failing those, in cp932.
struct CodeCase {
    const char* what;
    std::string cp932;
    std::u16string text;
    // The bytes the text encodes back to; empty when they are the same as cp932.
    std::string reencoded;
};

// Takes ints so that loop counters and values above 0x7F can be listed without a cast for each
// one; Bytes({0x82, 0xA0}) gives the two bytes of one character.
std::string Bytes(std::initializer_list<int> list)
{
    std::string s;
    for (int b : list)
        s += static_cast<char>(b);
    return s;
}

const CodeCase kCodes[] = {
    {"ASCII", "plan-1.qvl", u"plan-1.qvl", ""},
    {"backslash stays a backslash", "\x5C", u"\\", ""},
    {"tilde stays a tilde", "\x7E", u"~", ""},
    {"hiragana a", "\x82\xA0", u"\u3042", ""},
    {"katakana ka", "\x83\x4A", u"\u30AB", ""},
    {"katakana so, trail byte 0x5C", "\x83\x5C", u"\u30BD", ""},
    {"kanji hyo, trail byte 0x5C", "\x95\x5C", u"\u8868", ""},
    {"kanji kan", "\x8A\xBF", u"\u6F22", ""},
    {"full-width blank", "\x81\x40", u"\u3000", ""},
    {"wave dash", "\x81\x60", u"\uFF5E", ""},
    {"half-width katakana a", "\xB1", u"\uFF71", ""},
    {"half-width katakana handakuten", "\xDF", u"\uFF9F", ""},
    {"circled one", "\x87\x40", u"\u2460", ""},
    {"square metre", "\x87\x75", u"\u33A1", ""},
    {"numero sign", "\x87\x82", u"\u2116", ""},
    {"parenthesised kabushiki", "\x87\x8A", u"\u3231", ""},
    {"IBM extension taka", "\xFB\xFC", u"\u9AD9", ""},
    {"IBM extension saki", "\xFA\xB1", u"\uFA11", ""},
    {"user-defined area", "\xF0\x40", u"\uE000", ""},
    // Duplicates: the text comes back as the preferred pair.
    {"NEC row 13 nearly-equal", "\x87\x90", u"\u2252", "\x81\xE0"},
    {"NEC-selected IBM extension", "\xED\x40", u"\u7E8A", "\xFA\x5C"},
    {"NEC-selected IBM not-sign", "\xEE\xF9", u"\uFFE2", "\x81\xCA"},
    {"IBM roman numeral one", "\xFA\x4A", u"\u2160", "\x87\x54"},
    {"mixed line", "\x82\xA0" "A\xB1\x87\x40" "1", u"\u3042A\uFF71\u24601", ""},
};

TEST(Cp932, DecodesAndEncodesTheTable)
{
    for (const CodeCase& c : kCodes) {
        SCOPED_TRACE(c.what);
        // Starting from -1 shows that the converter writes a zero itself when nothing is wrong.
        int errors = -1;
        EXPECT_EQ(Cp932ToUtf16(c.cp932, &errors), c.text);
        EXPECT_EQ(errors, 0);
        // For 87 90 this picks 81 E0: the pair decodes to U+2252, which encodes to the preferred
        // pair instead of the one it came from.
        std::string expectedBytes = c.reencoded.empty() ? c.cp932 : c.reencoded;
        EXPECT_EQ(Utf16ToCp932(c.text, &errors), expectedBytes);
        EXPECT_EQ(errors, 0);
        // The UTF-8 forms agree with the UTF-16 ones.
        std::string utf8 = Cp932ToUtf8(c.cp932, &errors);
        EXPECT_EQ(qv::Utf8ToUtf16(utf8), c.text);
        EXPECT_EQ(Utf8ToCp932(utf8, &errors), expectedBytes);
        EXPECT_EQ(errors, 0);
    }
}

// errors counts the replacements made, not the bytes consumed: 85 40 is two bytes but one error.
struct BadInput {
    const char* what;
    std::string cp932;
    std::u16string text;
    int errors;
};

TEST(Cp932, BadBytesBecomeReplacementsAndAreCounted)
{
    // A lead byte takes the next byte along only if that byte can trail. 82 0D gives one U+FFFD
    // and keeps the CR, while in 82 41 7A the 41 can trail, so the "A" goes with the pair and only
    // "z" is left. The NUL row gives its length, because a string built from a plain literal would
    // stop at the zero.
    const BadInput cases[] = {
        {"lead byte cut off at the end", "A\x82", u"A\uFFFD", 1},
        {"lead byte alone at the end", "\x95", u"\uFFFD", 1},
        {"lead byte before a byte that cannot trail keeps that byte", "\x82\r\n", u"\uFFFD\r\n", 1},
        {"lead byte and a letter that can trail form one unassigned pair", "\x82" "Az", u"\uFFFDz", 1},
        {"lead byte before a blank", "\x82 x", u"\uFFFD x", 1},
        {"bytes that are never CP932", "\x80\xA0\xFD\xFE\xFF", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD", 5},
        {"well-shaped pair naming no character is one replacement", "a\x85\x40z", u"a\uFFFDz", 1},
        {"unassigned lead byte 0xEB", "\xEB\x40", u"\uFFFD", 1},
        {"a NUL byte is a character", std::string("a\0b", 3), std::u16string(u"a\0b", 3), 0},
    };
    for (const BadInput& c : cases) {
        SCOPED_TRACE(c.what);
        int errors = -1;
        EXPECT_EQ(Cp932ToUtf16(c.cp932, &errors), c.text);
        EXPECT_EQ(errors, c.errors);
        EXPECT_EQ(qv::Utf8ToUtf16(Cp932ToUtf8(c.cp932, &errors)), c.text);
        EXPECT_EQ(errors, c.errors);
    }
}

TEST(Cp932, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    struct Case {
        const char* what;
        std::u16string text;
        std::string cp932;
        int errors;
    };
    const Case cases[] = {
        {"euro sign", u"a\u20ACb", "a?b", 1},
        {"emoji outside the basic plane, one mark for the pair", u"x\U0001F600y", "x?y", 1},
        {"lone high surrogate", std::u16string(u"a") + char16_t(0xD800) + u"b", "a?b", 1},
        {"lone low surrogate at the end", std::u16string(u"a") + char16_t(0xDC00), "a?", 1},
        {"the replacement character itself", u"\uFFFD", "?", 1},
        {"kanji around a hangul syllable", u"\u6F22\uAC00\u8868", "\x8A\xBF?\x95\x5C", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int errors = -1;
        EXPECT_EQ(Utf16ToCp932(c.text, &errors), c.cp932);
        EXPECT_EQ(errors, c.errors);
    }
}

TEST(Cp932, IllFormedUtf8BecomesOneQuestionMarkPerSequence)
{
    struct Case {
        const char* what;
        std::string utf8;
        std::string cp932;
        int errors;
    };
    // The number of marks depends on how far the bytes could still begin a character. E3 81 is a
    // proper start cut short, so it gives one mark. C0 begins nothing, A0 may not follow ED, and
    // 90 may not follow F4, so there each byte gets a mark of its own.
    const Case cases[] = {
        {"cut-off sequence at the end", "ab\xE3\x81", "ab?", 1},
        {"stray continuation byte", "a\x80" "b", "a?b", 1},
        {"overlong slash", "\xC0\xAF", "??", 2},
        {"encoded surrogate", "\xED\xA0\x80", "???", 3},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "????", 4},
        {"good text after a bad byte", "\xFF\xE3\x81\x82", "?\x82\xA0", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int errors = -1;
        EXPECT_EQ(Utf8ToCp932(c.utf8, &errors), c.cp932);
        EXPECT_EQ(errors, c.errors);
    }
}

TEST(Cp932, EmptyTextsAndNoErrorCounter)
{
    int errors = -1;
    EXPECT_EQ(Cp932ToUtf16("", &errors), u"");
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(Utf8ToCp932("", &errors), "");
    EXPECT_EQ(errors, 0);
    // Without a counter the replacement is still made; only the count is dropped.
    EXPECT_EQ(Cp932ToUtf16("\x82"), u"\uFFFD");
    EXPECT_EQ(Utf16ToCp932(u"\u20AC"), "?");
}

// Every two-byte code and every single byte: each one that decodes gives one
// character, and that character encodes to a code that decodes to it again.
// Exactly the known duplicates of the NEC and IBM rows come back as another
// code; a different table (plain Shift_JIS) fails here.
TEST(Cp932, WholeCodeSpaceRoundTripsExceptTheKnownDuplicates)
{
    int decodable = 0;
    int changed = 0;
    // Codes that name no character are skipped, not failed. An ASSERT in here leaves only the
    // lambda, so the sweep goes on with the next code.
    auto check = [&](const std::string& code) {
        int errors = 0;
        std::u16string text = Cp932ToUtf16(code, &errors);
        if (errors != 0)
            return;
        ++decodable;
        ASSERT_EQ(text.size(), 1u) << std::hex << int(std::uint8_t(code[0]));
        std::string back = Utf16ToCp932(text, &errors);
        ASSERT_EQ(errors, 0);
        // The character has to survive, not the bytes: 87 90 comes back as 81 E0, which passes
        // here and adds one to changed.
        ASSERT_EQ(Cp932ToUtf16(back), text);
        if (back != code)
            ++changed;
    };
    // Lead bytes are left out because one alone is a pair cut short.
    for (int b = 0; b < 0x100; ++b) {
        if (!qv::IsSjisLeadByte(static_cast<std::uint8_t>(b)))
            check(Bytes({b}));
    }
    for (int lead = 0; lead < 0x100; ++lead) {
        if (!qv::IsSjisLeadByte(static_cast<std::uint8_t>(lead)))
            continue;
        // Trail bytes run from 0x40 to 0xFC without 0x7F, which makes 188 codes for each lead
        // byte.
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail != 0x7F)
                check(Bytes({lead, trail}));
        }
    }
    EXPECT_EQ(changed, 398);
    // The early return above hides codes that wrongly fail to decode; this floor catches a decoder
    // that refuses many of them.
    EXPECT_GT(decodable, 9000);
}

TEST(Cp932, LeadByteRanges)
{
    for (int b = 0; b < 0x100; ++b) {
        // The gap between the two ranges holds the half-width katakana, such as B1, which are
        // complete in one byte.
        bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        EXPECT_EQ(qv::IsSjisLeadByte(static_cast<std::uint8_t>(b)), lead) << std::hex << b;
    }
}

}  // namespace
