// The program's texts written in UTF-8 and kept in CP932
// (platform/cp932_literal.h): its table is the C library's converter,
// character by character, and every text the program had written as bytes
// comes out with the same bytes (tests/platform/cp932_texts.txt, taken before
// the texts were written in UTF-8; the string table's texts are in it too).
#include "platform/cp932_literal.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp932.h"

namespace {

using qv::cp932_literal::Cp932Code;
using qv::cp932_literal::EncodeCp932;
using qv::cp932_literal::kNotEncoded;

// The bytes EncodeCp932 gives, or "<none>".
std::string Encoded(std::string_view utf8)
{
    std::string out(utf8.size(), '\0');
    const std::size_t n = EncodeCp932(utf8, out.data());
    if (n == kNotEncoded)
        return "<none>";
    out.resize(n);
    return out;
}

std::string Hex(std::string_view bytes)
{
    std::string out;
    char part[3];
    for (unsigned char b : bytes) {
        std::snprintf(part, sizeof(part), "%02x", b);
        out += part;
    }
    return out;
}

// The compile-time form: constant arrays of the bytes, in constant tables.
constexpr auto& kRoomWord = "部屋"_cp932;
static_assert(sizeof(kRoomWord) == 5);
static_assert(sizeof("ABC"_cp932) == 4 && sizeof(""_cp932) == 1);
static_assert(sizeof("ｸﾛｰｾﾞｯﾄ"_cp932) == 8);  // half-width katakana are single bytes
constexpr const char* kTable[] = {"和室"_cp932, "a\nb"_cp932};
static_assert(kTable[0][0] == '\x98' && kTable[0][1] == '\x61' && kTable[0][4] == '\0');

TEST(Cp932Literal, TextsAreTheirCp932Bytes)
{
    EXPECT_EQ(std::string(kRoomWord), "\x95\x94\x89\xae");
    EXPECT_EQ(std::string(kTable[1]), "a\nb");
    EXPECT_EQ(std::string("部屋の終了位置をクリックしてください。"_cp932), Encoded("部屋の終了位置をクリックしてください。"));
    // A trail byte equal to a backslash, the full-width blank, a character
    // of the NEC row and one of the IBM rows (the pair the converter gives).
    EXPECT_EQ(std::string("表　①ⅰ"_cp932), "\x95\x5c\x81\x40\x87\x40\xfa\x40");
    EXPECT_EQ(Encoded("€"), "<none>");              // not in CP932
    EXPECT_EQ(Encoded("\xe9\x83"), "<none>");       // cut short
    EXPECT_EQ(Encoded("\xc0\xaf"), "<none>");       // overlong
    EXPECT_EQ(Encoded("\xed\xa0\x80"), "<none>");   // a surrogate
    EXPECT_EQ(Encoded("\xf0\x9f\x98\x80"), "<none>");  // beyond the first plane
}

TEST(Cp932Literal, TableIsTheConvertersForEveryCharacter)
{
    std::vector<std::string> differing;
    for (char32_t c = 1; c <= 0xFFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const std::string utf8 = qv::Utf16ToUtf8(std::u16string(1, static_cast<char16_t>(c)));
        int errors = 0;
        const std::string converted = qv::Utf8ToCp932(utf8, &errors);
        const std::string encoded = Encoded(utf8);
        if (errors != 0 ? encoded != "<none>" : encoded != converted) {
            char where[16];
            std::snprintf(where, sizeof(where), "U+%04X", static_cast<unsigned>(c));
            differing.push_back(std::string(where) + ": " + Hex(encoded) + ", the converter " +
                                (errors != 0 ? "none" : Hex(converted)));
        }
        if (c >= 0x80) {
            EXPECT_EQ(Cp932Code(c) != 0, errors == 0) << static_cast<unsigned>(c);
        }
    }
    EXPECT_TRUE(differing.empty()) << differing.size() << " characters, the first " << differing.front();
}

// "\n", "\r", "\t" and "\\" stand for themselves in the dump.
std::string Unescaped(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char e = text[++i];
            out += e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string Bytes(const std::string& hex)
{
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

TEST(Cp932Literal, TheProgramsTextsKeepTheBytesTheyHad)
{
    std::ifstream in(QUORVEL_TEST_DATA "/platform/cp932_texts.txt", std::ios::binary);
    ASSERT_TRUE(in);
    std::string line;
    int texts = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        const std::size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        const std::string bytes = Bytes(line.substr(0, tab));
        const std::string text = Unescaped(line.substr(tab + 1));
        EXPECT_EQ(Hex(Encoded(text)), Hex(bytes)) << text;
        EXPECT_EQ(Hex(qv::Utf8ToCp932(text)), Hex(bytes)) << text;
        ++texts;
    }
    EXPECT_GT(texts, 0);
}

}  // namespace
