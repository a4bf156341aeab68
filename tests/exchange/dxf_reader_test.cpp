/*
 * Feeds short DXF texts to the reader and compares the entities, header values and messages that
 * come out with exact expectations. A test builds its text from the shared helpers; Read puts it
 * into a temporary folder and runs ReadDxfFile on it, which fills the list, the state and the
 * message, and Entities or Only then looks at the list. Read starts the state and the message
 * afresh but leaves the list alone, so a test that reads again and looks at the entities empties
 * the list first. For refused files the list and the state must stay as they were.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/dxf_reader.h"
#include "exchange/exchange_extents.h"
#include "model/entity.h"
#include "model/entity_list.h"
#include "platform/cp932.h"
#include "platform/cp932_literal.h"
#include "platform/file.h"
#include "tests/exchange/dxf_fixture.h"
#include "tests/platform/temp_folder.h"

namespace {

// gtest builds a new fixture object for each test, so the folder, the list and the state of one
// test never reach another.
class DxfReaderTest : public ::testing::Test {
protected:
    // Reads `text` as the file "drawing.dxf".
    int Read(const std::string& text, int openAsDrawing = 0)
    {
        // The write is checked by EXPECT because gtest's ASSERT macros return without a value,
        // which a function returning int does not allow.
        const std::string path = folder / "drawing.dxf";
        EXPECT_TRUE(qv::WriteFileAtomically(path, text.data(), text.size()));
        message.clear();
        state = DxfFileState{};
        return ReadDxfFile(&state, path, openAsDrawing, &list, &message);
    }
    // The pointers belong to the list and dangle once FreeAllEntities has run, so they are
    // collected again after each read.
    std::vector<const Entity*> Entities() const
    {
        std::vector<const Entity*> out;
        for (const Entity* e = list.head; e != nullptr; e = e->next)
            out.push_back(e);
        return out;
    }
    const Entity& Only()
    {
        const std::vector<const Entity*> all = Entities();
        EXPECT_EQ(all.size(), 1u);
        // The reference returned has to outlive the call even when the list is empty. The caller
        // then compares against a blank entity, and the test has already failed at the size check
        // instead of crashing.
        static const Entity none;
        return all.empty() ? none : *all.front();
    }

    TempFolder folder;
    EntityList list;
    DxfFileState state;
    std::string message;
};

// One entity of each kind the reader takes, in the file's order. The text is given a height of 250
// and no width, so its values hold 250 twice: start, height, width, angle.
TEST_F(DxfReaderTest, TakesThePointsLinesCirclesArcsAndTextsOfTheEntitiesSection)
{
    ASSERT_EQ(Read(DxfFile(DxfPoint(5, 6) + DxfLine(1, 2, 3, 4) + DxfCircle(10, 20, 30) + DxfArc(1, 2, 3, 30, 120) +
                           DxfText(100, 200, 250, "AB"))),
              0);
    const std::vector<const Entity*> e = Entities();
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(state.entityCount, 5);
    struct Expect {
        int type, subtype;
        std::vector<std::int16_t> tags;
        std::vector<float> values;
    };
    const Expect expected[] = {
        {kEntityPoint, 0, {10, 20}, {5, 6}},
        {kEntityLine, 0, {10, 20, 11, 22}, {1, 2, 3, 4}},
        {kEntityCircle, 0, {10, 20, 40}, {10, 20, 30}},
        {kEntityArc, 1, {10, 20, 40, 50, 51}, {1, 2, 3, 30, 120}},  // counter-clockwise
        {kEntityText, 0, {10, 20, 30, 40, 50}, {100, 200, 250, 250, 0}},
    };
    for (std::size_t i = 0; i < e.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(e[i]->type, expected[i].type);
        EXPECT_EQ(e[i]->subtype, expected[i].subtype);
        EXPECT_EQ(e[i]->tags, expected[i].tags);
        EXPECT_EQ(e[i]->values, expected[i].values);
        // These groups are absent from the file, so line type, pen, colour, floor and layer have
        // to come out as zero.
        EXPECT_EQ(e[i]->word3, 0);
        EXPECT_EQ(e[i]->colour, 0u);
        EXPECT_EQ(e[i]->floor, 0);
        EXPECT_EQ(e[i]->layer, 0);
    }
    EXPECT_EQ(e[4]->text, "AB");
    EXPECT_TRUE(message.empty());
}

// A scale the file lacks, or one as small as 0.0005, becomes 100, while 0.001 is still taken as it
// stands. Of two values under one variable the later wins: 3, then 250, gives 250.
TEST_F(DxfReaderTest, HeaderVariablesAndTheLineTypeScale)
{
    struct Case {
        const char* header;
        float ltScale;
    };
    const Case cases[] = {
        {"", 100},
        {"  9\n$LTSCALE\n 40\n0.0005\n", 100},
        {"  9\n$LTSCALE\n 40\n0.001\n", 0.001f},
        {"  9\n$LTSCALE\n 40\n3\n 40\n250.0\n", 250},  // the last value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        const std::string header = std::string("  0\nSECTION\n  2\nHEADER\n") + c.header +
                                   "  9\n$EXTMIN\n 10\n-5\n 20\n-6\n 30\n-7\n  9\n$LIMMAX\n 10\n420\n 20\n297\n"
                                   "  0\nENDSEC\n";
        // The list is not emptied between the cases and gains a point each time, which does no
        // harm here: the checks look at the state alone.
        ASSERT_EQ(Read(header + DxfFile(DxfPoint(0, 0))), 0);
        EXPECT_FLOAT_EQ(state.ltScale, c.ltScale);
        EXPECT_EQ(state.extMin[0], -5);
        EXPECT_EQ(state.extMin[1], -6);
        EXPECT_EQ(state.extMin[2], -7);
        EXPECT_EQ(state.limMax[0], 420);
        EXPECT_EQ(state.limMax[1], 297);
    }
}

// The line type sits in the tens of word3: DASHED gives 20. Names are compared byte for byte, so
// small letters or a trailing blank make the name unknown, and an unknown name counts as
// continuous, 0.
TEST_F(DxfReaderTest, LineTypesByTheirExactNames)
{
    const std::pair<const char*, int> cases[] = {
        {"CONTINUOUS", 0}, {"HIDDEN", 10}, {"DASHED", 20}, {"CENTER", 30},
        {"PHANTOM", 40},   {"dashed", 0},  {"DASHED ", 0}, {"BYLAYER", 0},
    };
    for (const auto& [name, pen] : cases) {
        SCOPED_TRACE(name);
        FreeAllEntities(&list);
        ASSERT_EQ(Read(DxfFile(DxfLine(0, 0, 1, 1, std::string("  6\n") + name + "\n"))), 0);
        EXPECT_EQ(Only().word3, pen);
    }
}

// Values are taken by their group codes: a thickness, an elevation, an
// extrusion or a handle before the coordinates leaves them in place, as do
// the z coordinates of an arc. The arc's extrusion (0, 0, -1) mirrors it: its
// centre's x and its angles (start 180 - 90, end 180 - 270).
TEST_F(DxfReaderTest, EachValueByItsGroupCode)
{
    const std::string line = "  0\nLINE\n  5\n1F\n  8\nWALLS\n 39\n12.5\n 62\n3\n 10\n100\n 20\n200\n 30\n7\n"
                             " 11\n300\n 21\n400\n 31\n8\n210\n0\n220\n0\n230\n1\n";
    // The extrusion stands between the radius and the angles, so the mirroring has to wait until
    // the whole entity is read; done on the spot, it would miss the angles that follow.
    const std::string arc = "  0\nARC\n 39\n5\n 10\n10\n 20\n20\n 30\n99\n 40\n5\n210\n0\n220\n0\n230\n-1\n"
                            " 50\n270\n 51\n90\n";
    ASSERT_EQ(Read(DxfFile(line + arc)), 0);
    const std::vector<const Entity*> e = Entities();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0]->values, (std::vector<float>{100, 200, 300, 400}));
    // Mirroring swaps the ends of the arc as well, which keeps it counter-clockwise (subtype 1).
    // The end stays at -90 and is not brought into the range from 0 to 360.
    EXPECT_EQ(e[1]->values, (std::vector<float>{-10, 20, 5, 90, -90}));
    EXPECT_EQ(e[1]->subtype, 1);
}

// A TEXT of width factor about 1 is as wide as it is high; a larger value
// is the width itself. Every TEXT starts from the DXF defaults (width factor
// 1, rotation 0): nothing carries over from the one before.
TEST_F(DxfReaderTest, TextWidthRuleAndDefaultsForEachText)
{
    // The order of the three texts matters: if values carried over, B would be turned by 30
    // degrees and C would be 300 wide.
    const std::string a = DxfText(0, 0, 250, "A", " 41\n1.0\n 50\n30\n");
    const std::string b = DxfText(0, 0, 250, "B", " 41\n300\n");
    const std::string c = DxfText(0, 0, 200, "C");
    ASSERT_EQ(Read(DxfFile(a + b + c)), 0);
    const std::vector<const Entity*> e = Entities();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0]->values, (std::vector<float>{0, 0, 250, 250, 30}));
    EXPECT_EQ(e[1]->values, (std::vector<float>{0, 0, 250, 300, 0}));
    EXPECT_EQ(e[2]->values, (std::vector<float>{0, 0, 200, 200, 0}));
}

// A text aligned by a point it gives only in group 10 is placed by that
// point; one without an alignment, or aligned between two points, starts
// there.
TEST_F(DxfReaderTest, ATextWithoutAnAlignmentPointIsAlignedAtItsGroup10)
{
    // "ABCD" is four bytes of half the width each, 4 x 50 = 200 long, so aligned right at 1000 it
    // starts at 800. Aligned at the top, it starts one height lower, at 900.
    const std::string right = DxfText(1000, 1000, 100, "ABCD", " 72\n2\n");
    const std::string top = DxfText(1000, 1000, 100, "ABCD", " 73\n3\n");
    const std::string aligned = DxfText(1000, 1000, 100, "ABCD", " 72\n3\n 11\n1400\n 21\n1000\n");
    ASSERT_EQ(Read(DxfFile(right + top + aligned + DxfText(1000, 1000, 100, "ABCD"))), 0);
    const std::vector<const Entity*> e = Entities();
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0]->values, (std::vector<float>{800, 1000, 100, 100, 0}));
    EXPECT_EQ(e[1]->values, (std::vector<float>{1000, 900, 100, 100, 0}));
    EXPECT_EQ(e[2]->values, (std::vector<float>{1000, 1000, 100, 100, 0}));
    EXPECT_EQ(e[3]->values, (std::vector<float>{1000, 1000, 100, 100, 0}));
}

TEST_F(DxfReaderTest, OtherEntitiesBetweenLinesAreSkippedAndChangeNothing)
{
    // Each skipped entity carries groups that a line or a text would use too: a line type,
    // coordinates, a factor, a height. If any of them leaked, the second line would show it, for
    // example as word3 30 from CENTER. Its 0 also proves that DASHED does not pass on from the
    // first line.
    const std::string lw = "  0\nLWPOLYLINE\n  6\nCENTER\n 90\n2\n 10\n5\n 20\n5\n 10\n9\n 20\n9\n";
    const std::string insert = "  0\nINSERT\n  2\nDOOR\n 10\n77\n 20\n77\n 41\n3\n";
    const std::string mtext = "  0\nMTEXT\n  1\nnot a text of ours\n 10\n1\n 20\n1\n 40\n9\n";
    ASSERT_EQ(Read(DxfFile(DxfLine(0, 0, 1, 1, "  6\nDASHED\n") + lw + insert + mtext + DxfLine(2, 3, 4, 5))), 0);
    const std::vector<const Entity*> e = Entities();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0]->word3, 20);
    EXPECT_EQ(e[1]->word3, 0);
    EXPECT_EQ(e[1]->values, (std::vector<float>{2, 3, 4, 5}));
    EXPECT_TRUE(message.empty());
}

// The limit counts bytes of code page 932, where "あ" takes two. After 125 letters it would fill
// bytes 126 and 127, so it is dropped whole and 125 remain; after 124 it ends exactly at 126 and
// stays.
TEST_F(DxfReaderTest, TextsUpTo126BytesAreKeptLongerOnesCutAtACharacter)
{
    const std::string a = "あ"_cp932;
    struct Case {
        std::string text;
        std::string kept;
    };
    const Case cases[] = {
        {std::string(126, 'x'), std::string(126, 'x')},
        {std::string(127, 'x'), std::string(126, 'x')},
        {std::string(125, 'x') + a, std::string(125, 'x')},  // the double-byte character is not split
        {std::string(124, 'x') + a + "y", std::string(124, 'x') + a},
    };
    for (const Case& c : cases) {
        FreeAllEntities(&list);
        ASSERT_EQ(Read(DxfFile(DxfText(0, 0, 10, c.text))), 0);
        EXPECT_EQ(Only().text, c.kept);
    }
}

// Lines up to 64 KiB (far more than a DXF value holds) with either line
// end; a longer one is no DXF and is refused where it stands, however far
// the file goes on (the reader holds a chunk of it and that line, never more).
TEST_F(DxfReaderTest, LinesUpTo64KiBWithCrLfOrLf)
{
    // Group 999 is a DXF comment, so its value is skipped, but it still has to pass through the
    // line buffer. 65536 bytes is exactly the longest line allowed.
    const std::string comment = "999\n" + std::string(65536, 'c') + "\n";
    const std::string lf = comment + DxfFile(DxfLine(1, 2, 3, 4) + DxfText(0, 0, 5, std::string(300, 't')));
    std::string crlf;
    // With CR LF the comment line is 65537 bytes up to its LF and still has to pass: the CR
    // belongs to the line end and does not count towards the limit.
    for (char ch : lf) {
        if (ch == '\n')
            crlf += '\r';
        crlf += ch;
    }
    // The cast gives both pointers the same type, without which the braced list has no common
    // element type and the loop does not compile.
    for (const std::string* text : {&lf, static_cast<const std::string*>(&crlf)}) {
        FreeAllEntities(&list);
        ASSERT_EQ(Read(*text), 0) << message;
        const std::vector<const Entity*> e = Entities();
        ASSERT_EQ(e.size(), 2u);
        EXPECT_EQ(e[0]->values, (std::vector<float>{1, 2, 3, 4}));
        EXPECT_EQ(e[1]->text, std::string(126, 't'));
    }
    // The last line may lack its line end.
    std::string noEnd = lf;
    noEnd.pop_back();
    FreeAllEntities(&list);
    EXPECT_EQ(Read(noEnd), 0);

    // One byte over the limit. The comment's text is the second line of the file, hence the 2 in
    // the message, and the sound line entity behind it is not read.
    const std::string longer = "999\n" + std::string(65537, 'c') + "\n" + DxfFile(DxfLine(1, 2, 3, 4));
    FreeAllEntities(&list);
    EXPECT_EQ(Read(longer), 1);
    EXPECT_EQ(qv::Cp932ToUtf8(message), "「drawing.dxf」\nＤＸＦファイルが壊れています（2 行目）。");
    EXPECT_EQ(list.head, nullptr);
}

TEST_F(DxfReaderTest, OpenedAsADrawingItIsCentredAtTheUserOrigin)
{
    const std::string text = DxfFile(DxfLine(1000, 2000, 11000, 7000) + DxfCircle(0, 0, 10));
    ASSERT_EQ(Read(text, 1), 0);
    // The extents are worked out again from the list after the read, over line and circle
    // together, so the test sees where the drawing really lies.
    const ExchangeExtents e = GetExchangeExtents(list.head, ExtentsFormat::dxf);
    EXPECT_FLOAT_EQ((e.minX + e.maxX) / 2, kUserOriginX);
    EXPECT_FLOAT_EQ((e.minY + e.maxY) / 2, kUserOriginY);

    // As a part it keeps the file's coordinates.
    FreeAllEntities(&list);
    ASSERT_EQ(Read(text, 0), 0);
    EXPECT_EQ(list.head->values, (std::vector<float>{1000, 2000, 11000, 7000}));
}

// A file that is not a complete DXF text is refused whole, with a message
// that names it; the list keeps what it held.
TEST_F(DxfReaderTest, DamagedFilesAreRefusedWithTheirMessage)
{
    const std::string good = DxfFile(DxfLine(0, 0, 1, 1) + DxfPoint(3, 4));
    // The line's y values are 0 and 1, so the first match is the y of the point, and the text ends
    // after the point's x.
    const std::string cut = good.substr(0, good.find(" 20\n4"));
    std::string random;
    // A fixed formula instead of a random generator gives the same bytes on every run, so a
    // failure can be repeated.
    for (int i = 0; i < 4096; ++i)
        random += static_cast<char>((i * 7919 + 13) % 256);
    struct Case {
        const char* name;
        std::string text;
    };
    // Several cases put a sound line before the damage, so entities already read have to be
    // dropped again. "1O0.5" holds a letter O, and a parser that stops at the first bad character
    // would take it for 1; "nan" is something the C library's number parser accepts. Cutting off
    // the last "EOF" leaves its code 0 without a value.
    const Case cases[] = {
        {"empty", ""},
        {"cut in the middle of an entity", cut},
        {"no EOF", good.substr(0, good.rfind("  0\nEOF"))},
        {"a bad number", DxfFile(DxfLine(0, 0, 1, 1) + "  0\nPOINT\n 10\n1O0.5\n 20\n4\n")},
        {"a number that is none", DxfFile("  0\nPOINT\n 10\nnan\n 20\n4\n")},
        {"a code without a value", good.substr(0, good.rfind("EOF"))},
        {"a code that is no number", "  0\nSECTION\n  2\nENTITIES\nLINE\n  0\nENDSEC\n  0\nEOF\n"},
        {"a space that is no number", DxfFile(DxfLine(0, 0, 1, 1, " 67\npaper\n"))},
        {"an alignment that is no number", DxfFile(DxfText(0, 0, 250, "A", " 72\ncentre\n"))},
        {"random bytes", random},
        {"only a header", "  0\nSECTION\n  2\nHEADER\n  9\n$LTSCALE\n 40\n100\n  0\nENDSEC\n  0\nEOF\n"},
    };
    const std::string name = "「drawing.dxf」"_cp932;
    std::vector<std::string> messages;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list already holds one point at (0, 0). Reading with openAsDrawing set would also
        // show a centring that went ahead in spite of the refusal, since it would move that point.
        EntityAttr a;
        a.type = kEntityPoint;
        a.valueCount = 2;
        FreeAllEntities(&list);
        ASSERT_EQ(CreateEntity(a, nullptr, &list, nullptr, 0, nullptr, nullptr), 0);
        EXPECT_EQ(Read(c.text, 1), 1);
        // Head and tail being the same entity means that the list still holds just one.
        EXPECT_EQ(list.head, list.tail) << "entities were added";
        EXPECT_EQ(list.head->values, (std::vector<float>{0, 0}));
        // A refused file leaves the state as Read reset it, even the last case, whose header gives
        // a scale of 100.
        EXPECT_EQ(state.ltScale, 0.0f);
        EXPECT_NE(message.find(name), std::string::npos) << qv::Cp932ToUtf8(message);
        messages.push_back(message);
    }
    // The header alone says that the drawing is missing, not that the file is damaged.
    EXPECT_NE(messages.back(), messages.front());
}

TEST_F(DxfReaderTest, AFileThatCannotBeOpenedSaysSo)
{
    // A missing file and a folder in place of a file. Both ways into the reader, ReadDxfFile and
    // ReadDxfDrawing, have to give the same message.
    for (const std::string& path : {folder / "missing.dxf", folder.Path()}) {
        std::string why;
        DxfFileState s;
        EXPECT_EQ(ReadDxfFile(&s, path, 1, &list, &why), 1);
        EXPECT_EQ(list.head, nullptr);
        EXPECT_FALSE(why.empty());
        const ExchangeResult r = ReadDxfDrawing(path, true, &list);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, why);
    }
}

}  // namespace
