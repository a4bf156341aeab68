// Reading small JWC files built by hand in both layouts.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "exchange/jwc_reader.h"
#include "jwc_fixture.h"
#include "jww_fixture.h"
#include "model/entity_list.h"
#include "platform/cp932_literal.h"
#include "tests/platform/temp_folder.h"

namespace {

// The result starts at -1, which is neither the 0 of a good read nor the 1 of a failed one, so a
// result that was never set can't pass for either.
struct Read {
    int result = -1;
    std::string message;
    JwwReadContext context;
};

Read Decode(const std::vector<std::uint8_t>& bytes, EntityList* list)
{
    Read r;
    r.result = DecodeJwcFile(&r.context, bytes, list, &r.message);
    return r;
}

// Gives one entity of each type the reader makes: the arc record whose start and end are both 0
// comes back as a circle, the one from 90 to 180 as an arc. The truncation table further down
// counts on exactly these records and on the five letters of the text.
JwcSpec OneOfEach(bool newer)
{
    JwcSpec s;
    s.newer = newer;
    s.lines = {{1, 2, 3, 4, 3, 1, 12}};
    s.arcs = {{5, 6, 2, 0, 0, 0, 7, 3, 2}, {5, 6, 2, 90, 180, 0}};
    s.texts = {{1, 1, 11, 1, 0, 4, "abcde"}};
    return s;
}

}  // namespace

TEST(JwcRead, BothLayouts)
{
    for (bool newer : {true, false}) {
        EntityList list;
        const Read r = Decode(JwcFile(OneOfEach(newer)), &list);
        ASSERT_EQ(r.result, 0) << newer << " " << r.message;
        EXPECT_EQ(r.context.jwcScale, 100.0);
        const auto e = Entities(list);
        ASSERT_EQ(e.size(), 4u) << newer;
        // Read at 100 times the file's units, then moved as a whole.
        const float dx = e[0]->values[0] - 100.0f, dy = e[0]->values[1] - 200.0f;
        EXPECT_EQ(e[0]->type, kEntityLine);
        // The shift is taken from the start of the first line, so these checks don't depend on
        // where the drawing is centred; they do require that every entity moved by the same
        // amount. The values are whole numbers small enough for a float to hold exactly, hence the
        // plain comparison.
        EXPECT_EQ(e[0]->values, (std::vector<float>{100 + dx, 200 + dy, 300 + dx, 400 + dy})) << newer;
        EXPECT_EQ(e[0]->word3, 20);  // style 3: dashed, pen 0
        EXPECT_EQ(e[0]->colour, 0x0100000Bu);
        // The file says layer 12; layers above 9 end up on 9.
        EXPECT_EQ(e[0]->layer, 9);
        EXPECT_EQ(e[1]->type, kEntityCircle);
        EXPECT_EQ(e[1]->word2, 1);
        EXPECT_EQ(e[1]->word3, 40);
        EXPECT_EQ(e[1]->colour, 0x0100000Eu);
        EXPECT_EQ(e[1]->layer, 2);
        // The radius is scaled, 2 to 200, but takes no part in the shift.
        EXPECT_EQ(e[1]->values, (std::vector<float>{500 + dx, 600 + dy, 200}));
        EXPECT_EQ(e[2]->type, kEntityArc);
        EXPECT_EQ(e[2]->subtype, 1);
        EXPECT_EQ(e[2]->values, (std::vector<float>{500 + dx, 600 + dy, 200, 90, 180}));
        EXPECT_EQ(e[3]->type, kEntityText);
        EXPECT_EQ(e[3]->text, "abcde");
        EXPECT_EQ(e[3]->layer, 4);
    }
}

// Centred by the lines, circles and arcs alone, texts left out; a drawing
// of texts alone by its texts.
TEST(JwcRead, CentredAtTheUserOrigin)
{
    JwcSpec s;
    s.scale = "1";
    s.lines = {{0, 0, 1000, 500}};
    s.texts = {{5000, 5000, 5010, 5000, 0, 0, "far"}};
    EntityList list;
    ASSERT_EQ(Decode(JwcFile(s), &list).result, 0);
    // The line's middle is (500, 250), and that point lands on (160160, 68250).
    EXPECT_EQ(list.head->values, (std::vector<float>{160160 - 500, 68250 - 250, 160160 + 500, 68250 + 250}));
    // The text still moves with the rest: 5000 - 500 = 4500 to the right of the origin. Had it
    // counted for the centre, the line above would have landed elsewhere too.
    EXPECT_EQ(list.tail->values[0], 160160 + 4500);

    JwcSpec texts;
    texts.scale = "1";
    texts.texts = {{0, 0, 300, 0, 0, 0, "abc"}};  // 100 wide and 200 high
    EntityList only;
    ASSERT_EQ(Decode(JwcFile(texts), &only).result, 0);
    // From (0, 0) to (3 x 0.5 x 200, 200).
    EXPECT_FLOAT_EQ(only.head->values[0], 160160.0f - 150.0f);
    EXPECT_FLOAT_EQ(only.head->values[1], 68250.0f - 100.0f);
}

// The factor is scale * paper width / divisor. Paper 3 is 420 wide, so 100 * 420 / 420 = 100;
// paper 4 is 297 wide, so 1 * 297 / 29.7 = 10. Papers 7, 12, -1 and 3.5 all count as 10000 wide,
// so a number that is negative or not whole is no error.
TEST(JwcRead, FactorFromScalePaperAndDivisor)
{
    struct Case {
        const char *scale, *paper, *divisor;
        double factor;
    };
    const std::vector<Case> cases = {
        {"100", "3", "420", 100}, {"50", "0", "1189", 50},   {"1", "4", "29.7", 10},
        {"1", "7", "100", 100},   {"1", "12", "1000", 10},  {"1", "-1", "10000", 1}, {"1", "3.5", "10000", 1},
    };
    for (const Case& c : cases) {
        JwcSpec s;
        s.scale = c.scale;
        s.paper = c.paper;
        s.divisor = c.divisor;
        EntityList list;
        const Read r = Decode(JwcFile(s), &list);
        ASSERT_EQ(r.result, 0) << c.paper << " " << r.message;
        // A tolerance is needed because a divisor such as 29.7 has no exact binary form.
        EXPECT_NEAR(r.context.jwcScale, c.factor, 1e-5) << c.paper;
    }
}

// Start and end are judged separately: a value up to 360 is plain degrees, a larger one is in
// 65536ths of a degree. So 360 stays 360 while 361 becomes about 0.0055, and one arc can mix both
// forms. The offset 10 * 65536 + 32768 is 10.5 degrees and is added to both, giving 55.5 and
// 370.5; the sum is not brought back under 360.
TEST(JwcRead, ArcAngles)
{
    struct Case {
        std::uint32_t start, end, offset;
        float expectedStart, expectedEnd;
    };
    const std::vector<Case> cases = {
        {90, 180, 0, 90, 180},
        {90 * 65536, 180, 0, 90, 180},
        {361, 0, 0, 361 / 65536.0f, 0},
        {45, 360, 10 * 65536 + 32768, 55.5f, 370.5f},
        {0, 270, 0, 0, 270},
    };
    for (const Case& c : cases) {
        JwcSpec s;
        s.arcs = {{0, 0, 1, c.start, c.end, c.offset}};
        EntityList list;
        ASSERT_EQ(Decode(JwcFile(s), &list).result, 0);
        ASSERT_EQ(list.head->type, kEntityArc) << c.start;
        EXPECT_FLOAT_EQ(list.head->values[3], c.expectedStart) << c.start;
        EXPECT_FLOAT_EQ(list.head->values[4], c.expectedEnd) << c.start;
    }
}

// A text of n bytes on a base line of length L is L / n wide and twice that
// high; an empty one takes the height of its kind.
TEST(JwcRead, TextSizing)
{
    // Scale 1 on paper 3 with divisor 420 gives a factor of 1, so the sizes below are in the
    // file's own units.
    JwcSpec s;
    s.scale = "1";
    s.divisor = "420";
    s.texts = {{0, 0, 600, 800, 0, 0, "ABCDE"},  // base line 1000 long
               {0, 0, 10, 0, 3, 0, ""},
               {0, 0, 10, 0, 200, 0, ""}};  // an index beyond the table: kind 0
    EntityList list;
    const Read r = Decode(JwcFile(s), &list);
    ASSERT_EQ(r.result, 0) << r.message;
    const auto e = Entities(list);
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0]->subtype, 1);
    EXPECT_EQ(e[0]->word3, 0);
    EXPECT_EQ(e[0]->colour, 0u);
    EXPECT_EQ(e[0]->font, kDefaultFontFace);
    // One tag for each of the five letters, rising by 10.
    EXPECT_EQ(e[0]->tags, (std::vector<std::int16_t>{10, 20, 30, 40, 50}));
    // The base line is 1000 long for 5 bytes, so the text is 200 wide and 400 high. The height
    // comes first in the values, then the width, then the angle of the base line in degrees.
    EXPECT_FLOAT_EQ(e[0]->values[2], 400.0f);
    EXPECT_FLOAT_EQ(e[0]->values[3], 200.0f);
    EXPECT_NEAR(e[0]->values[4], 53.1301f, 1e-3);
    EXPECT_FLOAT_EQ(e[1]->values[2], 4.0f);  // 40 tenths
    // An empty text has no width of its own: as wide as high, as a drawing
    // file reads it back.
    EXPECT_FLOAT_EQ(e[1]->values[3], 4.0f);
    // Kind 0 is 25 tenths high.
    EXPECT_FLOAT_EQ(e[2]->values[2], 2.5f);
}

// A string runs to its NUL, up to 4096 bytes (which bounds what a file's
// texts can need); a text keeps 126 bytes of it.
TEST(JwcRead, LongTextsAreCutAndStringsRunToTheirEnd)
{
    // The single-byte letter in front puts each two-byte character at an odd offset, so the limit
    // of 126 bytes falls in the middle of one.
    std::string long1 = "x";
    for (int i = 0; i < 200; ++i)
        long1 += "壁"_cp932;  // 401 bytes, longer than any buffer of the format
    JwcSpec s;
    s.texts = {{0, 0, 10, 0, 0, 0, long1}, {0, 0, 10, 0, 0, 0, "next"}};
    EntityList list;
    const Read r = Decode(JwcFile(s), &list);
    ASSERT_EQ(r.result, 0) << r.message;
    // 1 + 62 * 2 = 125: the 126th byte would be the first half of a character, so it is dropped as
    // well.
    EXPECT_EQ(list.head->text, long1.substr(0, 125));
    // Shows that the reader goes on after the NUL of the long string and not after the bytes it
    // kept; otherwise this text would start inside the previous one.
    EXPECT_EQ(list.tail->text, "next");

    // 4096 bytes are still allowed, 4097 are not. The failure is reported like a text section that
    // ends too early, and the text read before it is dropped too.
    s.texts = {{0, 0, 10, 0, 0, 0, std::string(4096, 'x')}, {0, 0, 10, 0, 0, 0, std::string(4097, 'y')}};
    EntityList longer;
    EXPECT_EQ(Decode(JwcFile(s), &longer).message, std::string("ERROR:READ 文字要素の読み込み"_cp932));
    EXPECT_EQ(longer.head, nullptr);
}

TEST(JwcRead, LineStylesAndColours)
{
    // Indexed by the style byte, 0 to 11; word3 is ten times the entry. The last three lines carry
    // style 200, beyond the table, and get type 0.
    const int types[] = {0, 0, 1, 2, 2, 3, 3, 4, 4, 1, 0, 0};
    // Indexed by the colour byte. The entry is added to 0x01000000, the form a Windows COLORREF
    // has for a palette index; colours 11 to 14 give entry 0.
    const COLORREF entries[] = {0, 11, 0, 14, 11, 17, 16, 13, 15, 14, 18, 0, 0, 0, 0};
    JwcSpec s;
    for (std::uint8_t i = 0; i < 15; ++i)
        s.lines.push_back({0, 0, 1, 1, static_cast<std::uint8_t>(i < 12 ? i : 200), i, i});
    EntityList list;
    ASSERT_EQ(Decode(JwcFile(s), &list).result, 0);
    const auto e = Entities(list);
    ASSERT_EQ(e.size(), 15u);
    for (std::size_t i = 0; i < e.size(); ++i) {
        EXPECT_EQ(e[i]->word3, 10 * (i < 12 ? types[i] : 0)) << i;
        EXPECT_EQ(e[i]->colour, 0x01000000u + entries[i]) << i;
        // Layers 0 to 9 are kept, and 10 to 14 all go to layer 9.
        EXPECT_EQ(e[i]->layer, i <= 9 ? static_cast<std::int16_t>(i) : 9) << i;
    }
}

TEST(JwcRead, HeaderNumbers)
{
    struct Case {
        std::string block;
        bool ok;
        std::vector<float> numbers;
    };
    // The length 8 keeps the bytes after the embedded NUL in the string, and the space after \0
    // keeps the 5 from joining the escape. The two long numbers mark the limit: 11 characters are
    // read, 12 make the parse fail, with the numbers before them kept and the rest 0.
    const std::vector<Case> cases = {
        {"1,2,3,", true, {1, 2, 3, 0}},
        {"1,2,3", true, {1, 2, 0, 0}},  // the last number has no comma
        {" 4.5,-2,abc,+7,", true, {4.5f, -2, 0, 7}},
        {std::string("1,2,\0 5,", 8), true, {1, 2, 0, 0}},
        {"12345678901,1,", true, {12345678901.0f, 1, 0, 0}},
        {"1,123456789012,1,", false, {1, 0, 0, 0}},
        {"1,2,3,4,5,6,", true, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        // Filled with 9 so that a slot the parser leaves untouched shows up: the slots without a
        // number must come back as 0.
        float out[4] = {9, 9, 9, 9};
        EXPECT_EQ(ParseCommaNumbers(out, c.block, 4), c.ok) << c.block;
        EXPECT_EQ(std::vector<float>(out, out + 4), c.numbers) << c.block;
    }
    // Only the first 200 characters count: a comma beyond them ends nothing.
    std::string wide = "7,";
    for (int i = 0; i < 98; ++i)
        wide += "1,";
    // "7," and 98 times "1," take 198 characters, so the two digits are the 199th and 200th. The
    // number is left without a comma, which counts as 0 in out[99] but is not an error.
    wide += "88,";  // its comma is the 201st character
    float out[100] = {};
    EXPECT_TRUE(ParseCommaNumbers(out, wide, 100));
    EXPECT_EQ(out[0], 7.0f);
    EXPECT_EQ(out[98], 1.0f);
    EXPECT_EQ(out[99], 0.0f);
}

TEST(JwcRead, HeadersNoDrawingHas)
{
    // An empty countText leaves the block as JwcFile wrote it; otherwise it replaces the line
    // count, the first number of the block.
    struct Case {
        const char* what;
        std::string scale, divisor;
        std::string countText;
    };
    const std::vector<Case> cases = {
        {"divisor 0", "100", "0", ""},
        {"scale 0", "0", "420", ""},
        {"negative scale", "-100", "420", ""},
        {"number too long", "100", "420.000000000", ""},
        {"negative count", "100", "420", "-1"},
        {"fractional count", "100", "420", "1.5"},
    };
    for (const Case& c : cases) {
        JwcSpec s;
        s.scale = c.scale;
        s.divisor = c.divisor;
        std::vector<std::uint8_t> b = JwcFile(s);
        if (!c.countText.empty()) {
            // substr(2) drops the leading "0,", so "-1" gives "-1,0,0," and so on, with the later
            // numbers still in their places.
            std::string block1 = c.countText + "," + Block1(0, 0, 0, s).substr(2);
            // PutBlock doesn't pad, so the old numbers are cleared first; a shorter block would
            // otherwise keep the end of the old one.
            std::memset(&b[200], 0, 200);
            PutBlock(b, 200, block1);
        }
        EntityList list;
        const Read r = Decode(b, &list);
        EXPECT_EQ(r.result, 1) << c.what;
        EXPECT_EQ(r.message, kJwcHeaderErrorMessage) << c.what;
    }
}

// A file cut anywhere reports the table or section in which it ends, and
// keeps nothing.
TEST(JwcRead, EveryTruncationNamesWhereTheDataEnded)
{
    struct Case {
        std::size_t cut;
        const char* message;  // CP932
    };
    // Most cuts leave a section one byte short. The text heights, for example, take bytes 1753 to
    // 1774, so a file of 1774 bytes lacks the last of them. A cut exactly at the end of a section,
    // such as 2421 or 2421 + 22, has to name the next one, for which the header still counts
    // records.
    const std::vector<Case> newer = {
        {0, "ERROR:1002 JWC_HEADER#1 CAN'T RAED"_cp932},
        {199, "ERROR:1002 JWC_HEADER#1 CAN'T RAED"_cp932},
        {200, "*ERROR:Read!"_cp932},
        {799, "*ERROR:Read!"_cp932},
        {1203, "ERROR:READ (01) 仮点のＸ座標"_cp932},
        {1607, "ERROR:READ (02) 仮点のＹ座標"_cp932},
        {1708, "ERROR:READ (03) 仮点のレイヤ"_cp932},
        {1730, "ERROR:READ (04) 文字のペン番号"_cp932},
        {1752, "ERROR:READ (05) 文字の幅"_cp932},
        {1774, "ERROR:READ (06) 文字の高さ"_cp932},
        {1796, "ERROR:READ (07) 文字の間隔"_cp932},
        {1860, "ERROR:READ (08) レイヤグループのスケール"_cp932},
        {1876, "ERROR:READ (09) サーチレイヤーグループ"_cp932},
        {2132, "ERROR:READ (09) サーチレイヤ"_cp932},
        {2148, "ERROR:READ  (11) 表示レイヤグループ"_cp932},
        {2404, "ERROR:READ  (12) 表示レイヤ"_cp932},
        {2420, "ERROR:READ  // (13) 表示レイヤ"_cp932},
        {2421, "ERROR:READ 線要素の読み込み"_cp932},
        {2421 + 21, "ERROR:READ 線要素の読み込み"_cp932},
        {2421 + 22, "ERROR:READ 円弧要素の読み込み"_cp932},
        {2421 + 22 + 63, "ERROR:READ 円弧要素の読み込み"_cp932},
        {2421 + 22 + 64, "ERROR:READ 文字要素の読み込み"_cp932},
        {2421 + 22 + 64 + 23, "ERROR:READ 文字要素の読み込み"_cp932},
        {2421 + 22 + 64 + 24 + 5, "ERROR:READ 文字要素の読み込み"_cp932},  // the string without its NUL
    };
    const std::vector<std::uint8_t> whole = JwcFile(OneOfEach(true));
    // Ties the offsets in the table to the records of OneOfEach: if those change, this stops the
    // test before it compares messages against the wrong places.
    ASSERT_EQ(whole.size(), 2421u + 22 + 64 + 24 + 6);
    for (const Case& c : newer) {
        EntityList list;
        const Read r = Decode(std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<long>(c.cut)), &list);
        EXPECT_EQ(r.result, 1) << c.cut;
        EXPECT_EQ(r.message, c.message) << c.cut;
        // Records read before the cut must not stay in the list: at 2421 + 22 the line was
        // complete.
        EXPECT_EQ(list.head, nullptr) << c.cut;
    }
    // In the older layout the layer group scales are 32 bytes and all after
    // them 32 bytes earlier.
    const std::vector<std::uint8_t> older = JwcFile(OneOfEach(false));
    // The scales take bytes 1797 to 1828 here, so 1828 bytes are one short and 1829 hold them all.
    // The last two cuts are those of the newer layout less 32: 2420 becomes 2388 and 2421 becomes
    // 2389.
    for (const Case& c : std::vector<Case>{{1828, "ERROR:READ (08) レイヤグループのスケール"_cp932},
                                            {1829, "ERROR:READ (09) サーチレイヤーグループ"_cp932},
                                            {2388, "ERROR:READ  // (13) 表示レイヤ"_cp932},
                                            {2389, "ERROR:READ 線要素の読み込み"_cp932}}) {
        EntityList list;
        const Read r = Decode(std::vector<std::uint8_t>(older.begin(), older.begin() + static_cast<long>(c.cut)), &list);
        EXPECT_EQ(r.message, c.message) << c.cut;
    }

    // Counts beyond the data are cut sections too.
    JwcSpec s;
    std::vector<std::uint8_t> b = JwcFile(s);
    std::memset(&b[200], 0, 200);
    // substr(4) drops "0,0,", the line and arc counts. 2000000000 has 10 digits and fits a signed
    // 32-bit number, so the header itself is accepted, but at 32 bytes each the arcs would need
    // 64000000000 bytes and the file holds none.
    PutBlock(b, 200, "0,2000000000," + Block1(0, 0, 0, s).substr(4));
    EntityList list;
    EXPECT_EQ(Decode(b, &list).message, std::string("ERROR:READ 円弧要素の読み込み"_cp932));
}

TEST(JwcRead, AFileThatCannotBeOpened)
{
    EntityList list;
    JwwReadContext context;
    std::string message;
    EXPECT_EQ(ReadJwcFile(&context, "/nonexistent/plan.jwc", &list, &message), 1);
    EXPECT_EQ(message, kJwcOpenErrorMessage);
}

// A file on disk reads as its bytes decode: the head once and the rest after
// it, in both layouts, with bytes beyond what the header counts, cut short
// in its records and shorter than the head.
TEST(JwcRead, AFileReadsAsItsBytesDecode)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<std::uint8_t> longer = JwcFile(OneOfEach(true));
    // The added bytes contain no NUL, so a reader that went past the counted records would find no
    // end to a string there.
    longer.insert(longer.end(), 5000, std::uint8_t{'x'});
    const std::vector<std::uint8_t> whole = JwcFile(OneOfEach(true));
    // DecodeJwcFile on the same bytes sets the expected outcome, so the failing cases need no
    // messages of their own. Cutting 3 bytes leaves "abc" of the last text without a NUL, and 300
    // bytes end inside the block with the counts.
    const Case cases[] = {
        {"newer", JwcFile(OneOfEach(true))},
        {"older", JwcFile(OneOfEach(false))},
        {"bytes beyond the records", longer},
        {"cut in the texts", std::vector<std::uint8_t>(whole.begin(), whole.end() - 3)},
        {"shorter than the head", std::vector<std::uint8_t>(whole.begin(), whole.begin() + 300)},
        {"empty", {}},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        const std::string path = folder / "plan.jwc";
        {
            // The inner scope closes the stream, which writes out its buffer, before ReadJwcFile
            // opens the same path. Each case reuses that path, so trunc is needed to drop the
            // longer contents of the case before.
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
        }
        EntityList fromBytes;
        const Read expected = Decode(c.bytes, &fromBytes);
        EntityList fromFile;
        Read got;
        got.result = ReadJwcFile(&got.context, path, &fromFile, &got.message);
        EXPECT_EQ(got.result, expected.result) << c.name;
        EXPECT_EQ(got.message, expected.message) << c.name;
        const auto want = Entities(fromBytes);
        const auto have = Entities(fromFile);
        // Stops before the loop below indexes both lists by the same count. Where both reads fail,
        // the lists are empty and the loop does nothing.
        ASSERT_EQ(have.size(), want.size()) << c.name;
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(have[i]->type, want[i]->type) << c.name << " " << i;
            EXPECT_EQ(have[i]->values, want[i]->values) << c.name << " " << i;
            EXPECT_EQ(have[i]->text, want[i]->text) << c.name << " " << i;
        }
    }
}
