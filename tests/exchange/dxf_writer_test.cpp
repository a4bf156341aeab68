/*
 * Formats small drawings as DXF text and checks the groups that come out, from the header and the
 * tables to the lines that hatches, dimensions and leaders are broken into. A test adds entities
 * to the list, and Write runs FormatDxf on it with a fresh state; Written splits the result into
 * entities. The writer moves the drawing so that the corner of its extents becomes the origin, and
 * leaves that origin in the state. At adds it back, so it fits the entities of the latest Write
 * and no others. Some tests go through a file and the reader as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "exchange/dxf_reader.h"
#include "exchange/dxf_writer.h"
#include "model/entity.h"
#include "model/entity_list.h"
#include "model/hatch_lines.h"
#include "platform/cp932.h"
#include "platform/cp932_literal.h"
#include "platform/file.h"
#include "tests/exchange/dxf_fixture.h"
#include "tests/model/hatch_shapes.h"
#include "tests/platform/temp_folder.h"

namespace {

constexpr double kPi = 3.141592653589793;

class DxfWriterTest : public ::testing::Test {
protected:
    // Hands back the new entity, so that a test can still change it, for example mark it as
    // selected.
    Entity* Add(int type, std::vector<float> values, std::vector<std::int16_t> tags = {}, int subtype = 0,
                int word3 = 0, const char* text = nullptr)
    {
        return AddListEntity(list, type, std::move(values), std::move(tags), subtype, word3, text);
    }
    Entity* AddPoint(float x, float y) { return Add(kEntityPoint, {x, y}, {10, 20}); }
    Entity* AddLine(float x1, float y1, float x2, float y2, int word3 = 0)
    {
        return Add(kEntityLine, {x1, y1, x2, y2}, {10, 20, 11, 22}, 0, word3);
    }

    // The state is reset on each call because FormatDxf stores the origin in it; two calls on the
    // same list therefore give the same text.
    std::string Write()
    {
        state = DxfFileState{};
        state.ltScale = scale;
        return FormatDxf(&state, &list);
    }
    std::vector<DxfEntity> Written() { return DxfEntities(Write()); }
    void Clear() { FreeAllEntities(&list); }
    // A coordinate of a written entity back in the drawing's millimetres.
    double At(const DxfEntity& e, int code) const
    {
        // Codes 10 and 11 divided by ten give 1 and take the x origin; 20 and 21 give 2 and take
        // the y origin. Radii and angles (40, 50) must not go through here, as they would be
        // shifted by the y origin.
        return e.Number(code) + (code / 10 == 1 ? state.originX : state.originY);
    }
    // Formats the whole drawing again and keeps the entities of this name in the order written.
    std::vector<DxfEntity> Written(const char* name)
    {
        std::vector<DxfEntity> all = Written(), out;
        std::copy_if(all.begin(), all.end(), std::back_inserter(out), [&](const DxfEntity& e) { return e.name == name; });
        return out;
    }

    EntityList list;
    DxfFileState state;
    float scale = 100.0f;
};

// The groups of the text from the first one with this code and value on.
std::vector<DxfGroup> From(const std::vector<DxfGroup>& groups, int code, const std::string& value, std::size_t n)
{
    // The matching group is the first of the n returned, and near the end of the file there may be
    // fewer. Without a match the result is empty, which Joined turns into an empty text, so the
    // comparison fails and shows what was expected.
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (groups[i].code == code && groups[i].value == value)
            return std::vector<DxfGroup>(groups.begin() + static_cast<long>(i),
                                         groups.begin() + static_cast<long>(std::min(groups.size(), i + n)));
    return {};
}

// Puts code and value of each group into one text, so that a single comparison checks values,
// order and completeness together.
std::string Joined(const std::vector<DxfGroup>& groups)
{
    std::string s;
    for (const DxfGroup& g : groups)
        s += std::to_string(g.code) + "=" + g.value + ";";
    return s;
}

// The points span 10000 x 5000 and get a margin of 1000 on every side, so the corner (1000, 2000)
// moves out to the origin (0, 1000). The file holds drawing minus origin: the first point becomes
// (1000, 1000), and the upper right corner (12000, 8000) becomes (12000, 7000).
TEST_F(DxfWriterTest, TheExtentsLowerLeftCornerBecomesTheOrigin)
{
    AddPoint(1000, 2000);
    AddPoint(11000, 7000);
    const std::vector<DxfGroup> groups = DxfGroups(Write());
    EXPECT_EQ(Joined(From(groups, 9, "$EXTMIN", 3)), "9=$EXTMIN;10=0;20=0;");
    EXPECT_EQ(Joined(From(groups, 9, "$EXTMAX", 3)), "9=$EXTMAX;10=12000;20=7000;");
    EXPECT_EQ(Joined(From(groups, 9, "$LIMMAX", 3)), "9=$LIMMAX;10=64000;20=64000;");
    EXPECT_EQ(Joined(From(groups, 9, "$LTSCALE", 2)), "9=$LTSCALE;40=100.0000;");
    const std::vector<DxfEntity> points = DxfEntities(Write());
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].Text(10), "1000");
    EXPECT_EQ(points[0].Text(20), "1000");
    EXPECT_EQ(points[1].Text(10), "11000");
    EXPECT_EQ(points[1].Text(20), "6000");
    EXPECT_EQ(state.originX, 0.0f);
    EXPECT_EQ(state.originY, 1000.0f);
}

// Without entities there are no extents to work with, and still the file has to be complete: both
// ends and all three sections in their order. The 14 bytes at the start are two lines with their
// CR LF, 5 + 9, and the 10 at the end are 5 + 5.
TEST_F(DxfWriterTest, AnEmptyDrawingIsAWholeFileWithCrLfLineEnds)
{
    bool crlf = false;
    const std::string text = Write();
    const std::vector<DxfGroup> groups = DxfGroups(text, &crlf);
    EXPECT_TRUE(crlf);
    EXPECT_EQ(text.substr(0, 14), "  0\r\nSECTION\r\n");
    EXPECT_EQ(text.substr(text.size() - 10), "  0\r\nEOF\r\n");
    std::vector<std::string> sections;
    for (std::size_t i = 0; i + 1 < groups.size(); ++i)
        if (groups[i].code == 0 && groups[i].value == "SECTION")
            sections.push_back(groups[i + 1].value);
    EXPECT_EQ(sections, (std::vector<std::string>{"HEADER", "TABLES", "ENTITIES"}));
    EXPECT_TRUE(DxfEntities(text).empty());
}

TEST_F(DxfWriterTest, TheTablesOfLineTypesLayersAndTheTextStyle)
{
    const std::vector<DxfGroup> groups = DxfGroups(Write());
    EXPECT_EQ(Joined(From(groups, 2, "LTYPE", 2)), "2=LTYPE;70=5;");
    // In each pattern 73 counts the dashes and gaps, a gap being negative, and 40 is their length
    // in total. For CENTER that is 4 elements and 700 + 100 + 100 + 100 = 1000; a change to one
    // element has to be followed in the other two values.
    const std::pair<const char*, const char*> ltypes[] = {
        {"CONTINUOUS", "3=実線;72=65;73=0;40=0;"},
        {"HIDDEN", "3=点線;72=65;73=2;40=250;49=125;49=-125;"},
        {"CENTER", "3=一点鎖線;72=65;73=4;40=1000;49=700;49=-100;49=100;49=-100;"},
        {"PHANTOM", "3=二点鎖線;72=65;73=6;40=1000;49=500;49=-100;49=100;49=-100;49=100;49=-100;"},
        {"DASHED", "3=破線;72=65;73=2;40=400;49=300;49=-100;"},
    };
    std::vector<std::string> order;
    for (std::size_t i = 0; i + 1 < groups.size(); ++i)
        if (groups[i].code == 0 && groups[i].value == "LTYPE")
            order.push_back(groups[i + 1].value);
    EXPECT_EQ(order, (std::vector<std::string>{"CONTINUOUS", "HIDDEN", "CENTER", "PHANTOM", "DASHED"}));
    for (const auto& [name, rest] : ltypes) {
        // Twenty groups are more than one line type has, so the row runs on into what follows; the
        // loop below stops at the next code 0, where the next table entry begins.
        std::vector<DxfGroup> row = From(groups, 2, name, 20);
        ASSERT_GE(row.size(), 3u);
        row.erase(row.begin(), row.begin() + 2);  // its name and its flags
        std::string text;
        for (const DxfGroup& g : row) {
            if (g.code == 0)
                break;
            text += std::to_string(g.code) + "=" + qv::Cp932ToUtf8(g.value) + ";";
        }
        EXPECT_EQ(text, rest) << name;
    }
    const char* colours[8] = {"3", "2", "4", "3", "3", "3", "3", "7"};
    // Pens count from 0 in the drawing and from 1 in the layer names, so pen 0 is PEN1 and has the
    // first colour.
    for (int pen = 0; pen < 8; ++pen) {
        const std::string name = "PEN" + std::to_string(pen + 1);
        EXPECT_EQ(Joined(From(groups, 2, name, 4)), "2=" + name + ";70=0;62=" + colours[pen] + ";6=CONTINUOUS;");
    }
    EXPECT_EQ(Joined(From(groups, 2, "BIGFONT", 10)), "2=BIGFONT;70=64;40=0.0;41=1.0;50=0.0;71=0;42=0.2;3=;4=bigfont;0=ENDTAB;");
}

TEST_F(DxfWriterTest, LayerAndLineTypeOfEachEntityFromItsPen)
{
    // The units of word3 are the pen and the tens the line type: 12 is pen 2, so PEN3, with type
    // 1, HIDDEN. A units digit beyond the eight pens falls back to PEN1 (19), and a tens digit
    // beyond the five types to CONTINUOUS (51, 66, 75).
    struct Case {
        int word3;
        const char* layer;
        const char* lineType;
    };
    const Case cases[] = {{0, "PEN1", "CONTINUOUS"}, {12, "PEN3", "HIDDEN"}, {27, "PEN8", "DASHED"},
                          {33, "PEN4", "CENTER"},    {40, "PEN1", "PHANTOM"}, {51, "PEN2", "CONTINUOUS"},
                          {66, "PEN7", "CONTINUOUS"}, {75, "PEN6", "CONTINUOUS"}, {19, "PEN1", "HIDDEN"}};
    for (const Case& c : cases)
        AddLine(0, 0, 1000, 1000, c.word3);
    const std::vector<DxfEntity> lines = Written("LINE");
    ASSERT_EQ(lines.size(), std::size(cases));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].Text(8), cases[i].layer) << cases[i].word3;
        EXPECT_EQ(lines[i].Text(6), cases[i].lineType) << cases[i].word3;
    }
}

// Subtype -1 runs clockwise from 30 to 120 degrees. The same curve run counter-clockwise goes from
// 120 to 30, so the angles change places, while the arc of subtype 1 keeps them.
TEST_F(DxfWriterTest, ArcsRunCounterClockwiseInTheFile)
{
    AddPoint(0, 0);
    Add(kEntityArc, {500, 500, 100, 30, 120}, {10, 20, 40, 50, 51}, -1);
    Add(kEntityArc, {500, 500, 100, 30, 120}, {10, 20, 40, 50, 51}, 1);
    Add(kEntityCircle, {500, 500, 99.6f}, {10, 20, 40});
    const std::vector<DxfEntity> arcs = Written("ARC");
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_EQ(arcs[0].Text(50), "120");
    EXPECT_EQ(arcs[0].Text(51), "30");
    EXPECT_EQ(arcs[1].Text(50), "30");
    EXPECT_EQ(arcs[1].Text(51), "120");
    EXPECT_EQ(arcs[0].Text(40), "100");
    const std::vector<DxfEntity> circles = Written("CIRCLE");
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0].Text(40), "99.6");
    EXPECT_EQ(circles[0].Text(8), "PEN1");
    EXPECT_EQ(circles[0].Text(6), "CONTINUOUS");
}

TEST_F(DxfWriterTest, TextsWithTheirFormatsAndTheirWholeText)
{
    // The text is 126 bytes long, the most the reader keeps, and ends in a double-byte character,
    // so a shorter buffer in the writer would cut it or split that character.
    const std::string long126 = std::string(124, 'x') + std::string("あ"_cp932);
    Add(kEntityText, {0, 0, 250, 300, 12.6f}, {10, 20, 30, 40, 50}, 0, 0, long126.c_str());
    const std::vector<DxfEntity> texts = Written("TEXT");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Text(40), "250");
    // The width of 300 does not reach the file: the factor is 1.00, not 300 / 250 = 1.2.
    EXPECT_EQ(texts[0].Text(41), "1.00");
    EXPECT_EQ(texts[0].Text(50), "12.6");
    EXPECT_EQ(texts[0].Text(7), "BIGFONT");
    EXPECT_EQ(texts[0].Text(1), long126);
    EXPECT_EQ(texts[0].Text(6), "CONTINUOUS");
}

// Texts are drawn solid whatever their pen's line type, and so they are
// written: a reader that strokes a text by its line type breaks a dotted
// pen's "3,700" into "3,7". A dimension's value is written so too; the lines
// beside them keep the pen's line type.
TEST_F(DxfWriterTest, TextsAreWrittenSolidWhateverThePensLineType)
{
    Add(kEntityText, {0, 0, 250, 250, 0}, {10, 20, 30, 40, 50}, 0, 12, "3,700");
    Add(kEntityDimension, {3700, 250, 0, 1111, 33011, 100, 100, 100, 100, 0, 0, 0, 0, 3700, 0},
        {10, 11, 12, 13, 14, 15, 16, 18, 19, 21, 22, 40, 41, 50, 51}, 0, 23);
    // Added last so that it comes last among the lines written, behind those of the dimension;
    // back() below depends on that.
    AddLine(0, 0, 1000, 0, 12);
    const std::vector<DxfEntity> texts = Written("TEXT");
    ASSERT_EQ(texts.size(), 2u);
    for (const DxfEntity& t : texts) {
        SCOPED_TRACE(t.Text(1));
        EXPECT_EQ(t.Text(6), "CONTINUOUS");
    }
    // The dimension's 23 means pen 3 and DASHED. Its value text keeps the layer of the pen, and
    // only the line type is replaced.
    EXPECT_EQ(texts[1].Text(8), "PEN4");
    std::vector<std::string> lineTypes;
    for (const DxfEntity& l : Written("LINE"))
        lineTypes.push_back(l.Text(6));
    EXPECT_NE(std::find(lineTypes.begin(), lineTypes.end(), "DASHED"), lineTypes.end());
    EXPECT_EQ(lineTypes.back(), "HIDDEN");
}

// Every number is written as the float it is, in the C locale whatever the
// process's, so a drawing read back is the drawing written: whole
// millimetres rounded each end of a line on its own, and a 5 mm line between
// half-millimetre ends came out 6 mm long.
TEST_F(DxfWriterTest, NumbersAreWrittenAsTheirFloatsAndReadBackUnchanged)
{
    // The two points fix the extents, since everything added after them lies between them. With
    // the origin at -100, the line from 0.5 to 5.5 stands in the file as 100.5 to 105.5.
    AddPoint(0, 0);
    AddPoint(1000, 1000);  // the origin: (-100, -100), the margin's corner
    AddLine(0.5f, 0.5f, 5.5f, 0.5f);
    Add(kEntityCircle, {300.25f, 400.75f, 99.6f}, {10, 20, 40});
    Add(kEntityArc, {200.125f, 300.5f, 123.4567f, 33.333f, 271.07f}, {10, 20, 40, 50, 51}, 1);
    // Height and width are equal because the file holds a width factor of 1, from which the reader
    // makes the width equal to the height; another width would not come back.
    Add(kEntityText, {100.5f, 100.5f, 2.55f, 2.55f, 12.6f}, {10, 20, 30, 40, 50}, 0, 0, "T");

    // setlocale returns a pointer into storage that its next call may overwrite, so the name is
    // copied before the locale is changed.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string kept = previous != nullptr ? previous : "C";
    // The locale goes by either spelling, depending on the system. Where neither is installed the
    // comma check is left out, and the rest of the test still holds.
    const bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr ||
                       std::setlocale(LC_NUMERIC, "de_DE.utf8") != nullptr;
    const std::string text = Write();
    // Put back before the first check, since a failing ASSERT leaves the test at once and the
    // number parsing below should run in the usual locale.
    std::setlocale(LC_NUMERIC, kept.c_str());
    if (comma) {
        EXPECT_EQ(text.find(','), std::string::npos);
    }

    const std::vector<DxfEntity> written = DxfEntities(text);
    ASSERT_EQ(written.size(), 6u);
    EXPECT_EQ(written[2].Text(10), "100.5");
    EXPECT_EQ(written[2].Text(11), "105.5");
    EXPECT_EQ(written[3].Text(40), "99.6");
    EXPECT_EQ(written[4].Text(40), "123.4567");
    EXPECT_EQ(written[4].Text(50), "33.333");
    EXPECT_EQ(written[4].Text(51), "271.07");
    EXPECT_EQ(written[5].Text(40), "2.55");
    EXPECT_EQ(written[5].Text(50), "12.6");

    // Read back (as the parts preview reads, uncentred) and moved back by
    // the origin, every value is the float it was.
    TempFolder folder;
    const std::string path = folder / "plan.dxf";
    ASSERT_TRUE(qv::WriteFileAtomically(path, text.data(), text.size()));
    EntityList back;
    DxfFileState read;
    ASSERT_EQ(ReadDxfFile(&read, path, 0, &back), 0);
    const Entity* b = back.head;
    // Both lists are walked side by side, so the reader has to return the entities in the order
    // written and without gaps.
    for (const Entity* e = list.head; e != nullptr; e = e->next, b = b->next) {
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(b->values.size(), e->values.size());
        for (std::size_t i = 0; i < e->values.size(); ++i) {
            float v = b->values[i];
            // A line has four coordinates, the other kinds here two, followed by radii, sizes and
            // angles that no origin moves. The even ones are x and the odd ones y. The coordinates
            // were chosen so that adding and taking away 100 loses nothing in a float, and an
            // exact comparison is possible.
            if (i < (e->type == kEntityLine ? 4u : 2u))
                v += i % 2 == 0 ? state.originX : state.originY;
            EXPECT_EQ(v, e->values[i]) << "type " << e->type << " value " << i;
        }
    }
    // Nothing may be left over: the reader must not have found more entities than were written.
    EXPECT_EQ(b, nullptr);
    FreeAllEntities(&back);
}

TEST_F(DxfWriterTest, PolygonsAndSplinesAsTheirLines)
{
    AddPoint(0, 0);
    Add(kEntityPolygon, {0, 0, 1000, 0, 1000, 500, 0, 0}, {}, 1, 22);
    std::vector<DxfEntity> lines = Written("LINE");
    ASSERT_EQ(lines.size(), 3u);  // the values close the outline: no edge is added
    EXPECT_EQ(At(lines[2], 10), 1000);
    EXPECT_EQ(At(lines[2], 21), 0);
    EXPECT_EQ(lines[2].Text(8), "PEN3");
    EXPECT_EQ(lines[2].Text(6), "DASHED");

    Clear();
    AddPoint(0, 0);
    Add(kEntitySpline, {0, 0, 1000, 1000, 2000, 0}, {10, 20, 10, 20, 10, 20});
    lines = Written("LINE");
    // Two spans of five samples: nine sample lines, one of them where the
    // spans meet of no length, and the line to the last point.
    ASSERT_EQ(lines.size(), 10u);
    // Lines of no length are counted by comparing the texts of both ends, so the ends have to be
    // equal as written, not merely close.
    int empty = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        empty += lines[i].Text(10) == lines[i].Text(11) && lines[i].Text(20) == lines[i].Text(21);
        // Each line begins exactly where the one before ended, which makes the pieces one unbroken
        // curve.
        if (i > 0) {
            EXPECT_EQ(lines[i].Text(10), lines[i - 1].Text(11));
            EXPECT_EQ(lines[i].Text(20), lines[i - 1].Text(21));
        }
        EXPECT_EQ(lines[i].Text(6), "CONTINUOUS");
    }
    EXPECT_EQ(empty, 1);
    EXPECT_EQ(At(lines.front(), 10), 0);
    EXPECT_EQ(At(lines.front(), 20), 0);
    EXPECT_EQ(At(lines.back(), 11), 2000);
    EXPECT_EQ(At(lines.back(), 21), 0);
    // The curve stays below its middle control point.
    for (const DxfEntity& l : lines)
        EXPECT_LT(At(l, 21), 1000);
}

// The three lines differ in their x extent, 1, 2 and 3, which tells them apart in the file. In the
// ordinary case the marked one is left out and two remain.
TEST_F(DxfWriterTest, SelectedOnlyAndMarkedEntities)
{
    AddLine(0, 0, 1, 1)->state = kStateSelected;
    AddLine(0, 0, 2, 2);
    AddLine(0, 0, 3, 3)->state = kStateMarked;
    EXPECT_EQ(Written("LINE").size(), 2u);
    // FormatDxf is called directly because Write resets the state and would clear selectedOnly
    // again.
    state = DxfFileState{};
    state.selectedOnly = 1;
    const std::vector<DxfEntity> selected = DxfEntities(FormatDxf(&state, &list));
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0].Number(11) - selected[0].Number(10), 1);
}

// The wing lines and dot circles of terminators.
struct Marks {
    std::vector<DxfEntity> wings, circles;
};

TEST_F(DxfWriterTest, LeaderTextsWithTheirTerminators)
{
    AddPoint(-1000, -1000);  // the origin at (-1100, -1100) after the margin
    const char text[] = "LEADER";
    // The leader runs from (0, 0) to (1000, 0), with the text above its start. In the subtype the
    // units choose the terminator (3 wings, 1 dots, 0 none) and the tens a tail, as the cases
    // below show.
    Add(kEntityLeaderText, {0, 100, 250, 250, 0, 0, 0, 1000, 0}, {10, 20, 30, 40, 50, 60, 61, 70, 71}, 3, 2, text);
    std::vector<DxfEntity> all = Written();
    std::vector<DxfEntity> lines;
    for (const DxfEntity& e : all)
        if (e.name == "LINE")
            lines.push_back(e);
    ASSERT_EQ(lines.size(), 3u);  // the leader and two wings
    EXPECT_EQ(lines[0].Number(11) - lines[0].Number(10), 1000);
    std::vector<std::pair<double, double>> ends;
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(At(lines[i], 10), 0);
        EXPECT_EQ(At(lines[i], 20), 0);
        EXPECT_EQ(lines[i].Text(8), "PEN3");
        // Wings carry the layer of the pen but no line type; the leader's text has none either,
        // unlike a text of its own, which is written as CONTINUOUS.
        EXPECT_EQ(lines[i].Text(6), "");
        ends.push_back({At(lines[i], 11), At(lines[i], 21)});
    }
    // Both ends have the same x, 173.2, so after sorting the lower wing comes first whichever was
    // written first.
    std::sort(ends.begin(), ends.end());
    // Wings of 200 at 30 degrees off the leader.
    EXPECT_NEAR(ends[0].first, 200 * std::cos(kPi / 6), 1e-3);
    EXPECT_NEAR(ends[0].second, -100.0, 1e-3);
    EXPECT_NEAR(ends[1].first, 200 * std::cos(kPi / 6), 1e-3);
    EXPECT_NEAR(ends[1].second, 100.0, 1e-3);
    ASSERT_EQ(all[1].name, "TEXT");
    EXPECT_EQ(all[1].Text(1), "LEADER");
    EXPECT_EQ(all[1].Text(6), "");

    // With a tail: two leader lines; terminator kind 0: none; a dot: two circles.
    Clear();
    Add(kEntityLeaderText, {0, 100, 250, 250, 0, 0, 0, 1000, 0, 1500, 0}, {10, 20, 30, 40, 50, 60, 61, 70, 71, 80, 81},
        10, 0, text);
    EXPECT_EQ(Written("LINE").size(), 2u);
    Clear();
    Add(kEntityLeaderText, {0, 100, 250, 250, 0, 0, 0, 1000, 0}, {10, 20, 30, 40, 50, 60, 61, 70, 71}, 1, 0, text);
    const std::vector<DxfEntity> dots = Written("CIRCLE");
    ASSERT_EQ(dots.size(), 2u);
    // Two thirds and one third of the scale of 100, printed with the digits that give back the
    // same float.
    EXPECT_EQ(dots[0].Text(40), "66.666664");
    EXPECT_EQ(dots[1].Text(40), "33.333332");
    EXPECT_EQ(dots[0].Text(8), "");
}

TEST_F(DxfWriterTest, DimensionTerminatorsByTheirCode)
{
    // Counts the lines that start at (x, y) and are 200 long, the size of a wing at scale 100. The
    // dimension line starts at the same point, but its length keeps it out.
    auto wingsAt = [&](const std::vector<DxfEntity>& lines, double x, double y) {
        int n = 0;
        for (const DxfEntity& l : lines)
            n += std::fabs(At(l, 10) - x) < 1 && std::fabs(At(l, 20) - y) < 1 &&
                 std::fabs(std::hypot(l.Number(11) - l.Number(10), l.Number(21) - l.Number(20)) - 200) < 1;
        return n;
    };
    // A distance from (0, 0) to (3000, 0), arrows at both ends.
    const std::vector<std::int16_t> linear = {10, 11, 12, 13, 14, 15, 16, 18, 19, 21, 22, 40, 41, 50, 51};
    Add(kEntityDimension, {3000, 250, 0, 1111, 33011, 100, 100, 100, 100, 0, 0, 0, 0, 3000, 0}, linear, 0);
    std::vector<DxfEntity> lines = Written("LINE");
    EXPECT_EQ(wingsAt(lines, 0, 0), 2);
    EXPECT_EQ(wingsAt(lines, 3000, 0), 2);

    // A horizontal chain of four points: the ends once, the inner points twice.
    Clear();
    std::vector<std::int16_t> chain;
    for (int t = 10; t <= 22; ++t)
        chain.push_back(static_cast<std::int16_t>(t));
    std::vector<float> values = {0, 250, 0, 1111, 33311, 100, 100, 100, 100, 100, 100, 0, 0};
    // Tags and values grow in step, two of each per point: 40 and 41 hold (0, 0), 50 and 51 hold
    // (1000, 0), and so on up to 70 and 71.
    for (int k = 0; k < 4; ++k) {
        chain.push_back(static_cast<std::int16_t>(40 + 10 * k));
        chain.push_back(static_cast<std::int16_t>(41 + 10 * k));
        values.push_back(1000.0f * k);
        values.push_back(0);
    }
    Add(kEntityDimension, values, chain, 1);
    lines = Written("LINE");
    EXPECT_EQ(wingsAt(lines, 0, 0), 2);
    // An inner point ends one distance and begins the next, so it gets two arrows, which makes
    // four wings.
    EXPECT_EQ(wingsAt(lines, 1000, 0), 4);
    EXPECT_EQ(wingsAt(lines, 2000, 0), 4);
    EXPECT_EQ(wingsAt(lines, 3000, 0), 2);

    // Size indexes beyond their tables take the largest entry: dots of 6 / 3
    // of the scale.
    Clear();
    Add(kEntityDimension, {3000, 250, 0, 1111, 11099, 100, 100, 100, 100, 0, 0, 0, 0, 3000, 0}, linear, 0);
    const std::vector<DxfEntity> circles = Written("CIRCLE");
    // Two circles for each of the two ends, the first with a radius of 6 / 3 x 100 = 200.
    ASSERT_EQ(circles.size(), 4u);
    EXPECT_EQ(circles[0].Text(40), "200");

    // Terminators no larger than 0.1 mm are left out: only the wings go.
    Clear();
    Add(kEntityDimension, {3000, 250, 0, 1111, 33011, 100, 100, 100, 100, 0, 0, 0, 0, 3000, 0}, linear, 0);
    const std::size_t withWings = Written("LINE").size();
    // The arrows shrink with the scale: 200 at 100 becomes 0.02 at 0.01, below the limit. Two
    // wings at each of the two ends make the 4 that go, and the other lines remain.
    scale = 0.01f;
    EXPECT_EQ(Written("LINE").size(), withWings - 4);
}

TEST_F(DxfWriterTest, AngleAndAreaDimensions)
{
    // An angle from 0 to 90 degrees on an arc of radius 1000 about (0, 0):
    // arrows along the arc at (1000, 0) and (0, 1000).
    const std::vector<std::int16_t> angle = {10, 11, 12, 13, 14, 15, 16, 18, 19, 23, 24, 25, 26, 27, 42, 43};
    AddPoint(-2000, -2000);
    // The values from tag 23 on are the centre (0, 0), the radius 1000 and the angles 0 and 90,
    // then the place of the value.
    Add(kEntityDimension, {90, 250, 0, 1111, 33011, 0, 0, 0, 0, 0, 0, 1000, 0, 90, 500, 500}, angle, 6);
    const std::string text = Write();
    int atStart = 0, atEnd = 0;
    for (const DxfEntity& l : DxfEntities(text)) {
        if (l.name != "LINE")
            continue;
        const double x = At(l, 10), y = At(l, 20);
        const double dx = l.Number(11) - l.Number(10), dy = l.Number(21) - l.Number(20);
        // Keeps the lines as long as a wing and passes over the pieces of the arc and the other
        // lines.
        if (std::hypot(dx, dy) < 199 || std::hypot(dx, dy) > 201)
            continue;
        // At the start the arrow points clockwise (down), so its wings go up.
        if (std::fabs(x - 1000) < 1 && std::fabs(y) < 1)
            atStart += dy > 0;
        // At the end the arc runs to the left, so the arrow points left and its wings go to the
        // right.
        if (std::fabs(x) < 1 && std::fabs(y - 1000) < 1)
            atEnd += dx > 0;
    }
    EXPECT_EQ(atStart, 2);
    EXPECT_EQ(atEnd, 2);

    // An arc too small to give a direction, and an area: no terminator.
    Clear();
    // The radius is 0.2 here. Both dimensions ask for dots, so a terminator drawn in spite of that
    // would show up as a circle.
    Add(kEntityDimension, {90, 250, 0, 1111, 11011, 0, 0, 0, 0, 0, 0, 0.2f, 0, 90, 500, 500}, angle, 6);
    Add(kEntityDimension, {12.5f, 250, 0, 1111, 11011, 0}, {10, 11, 12, 13, 14, 40}, 8);
    EXPECT_TRUE(Written("CIRCLE").empty());
}

// --- Hatches ------------------------------------------------------------------

// The length of the line through (x, y) in the direction (ux, uy) whose
// points lie no farther than `limit` outside the (convex) shape, inside for
// a limit below 0: stepped along to its ends, which are then bisected.
double Chord(const HatchShape& s, double x, double y, double ux, double uy, double limit = 1e-6)
{
    // The point at t millimetres along the line counts as in as long as it is within the limit.
    auto in = [&](double t) { return s.distance(x + t * ux, y + t * uy) <= limit; };
    double first = 0, last = 0;
    bool found = false;
    // The steps of 1 mm cover 5000 to either side of (x, y), so the shape has to lie within that
    // reach, and a chord shorter than a step may be missed. Keeping just the first and the last
    // hit is enough because the shape is convex.
    for (double t = -5000; t <= 5000; t += 1.0)
        if (in(t)) {
            if (!found)
                first = t;
            last = t;
            found = true;
        }
    if (!found)
        return 0;
    // One end stays in the shape and the other out of it while the gap of 1 mm is halved 30 times,
    // down to about a millionth of a thousandth. The conditional picks the variable that the
    // middle replaces.
    auto edge = [&](double inside, double outside) {
        for (int i = 0; i < 30; ++i) {
            const double mid = (inside + outside) / 2;
            (in(mid) ? inside : outside) = mid;
        }
        return inside;
    };
    return edge(last, last + 1.0) - edge(first, first - 1.0);
}

TEST_F(DxfWriterTest, HatchesReachAcrossTheirBoundaryAtEveryAngle)
{
    const float pitch = 100;
    // Every combination of shape, pattern and angle gets its own drawing. The expected lines are
    // not listed but worked out from the shape by Chord, independently of the writer.
    for (const HatchShape& shape : HatchShapes())
        for (int pattern : {kHatchVertical, kHatchHorizontal})
            for (float degrees : {0.0f, 45.0f, 90.0f, 135.0f}) {
                SCOPED_TRACE(::testing::Message() << shape.name << ", pattern " << pattern << ", " << degrees);
                Clear();
                const Entity hatch = MakeShapeHatch(shape, pattern, pitch, degrees);
                Add(kEntityHatch, hatch.values, hatch.tags, pattern, 1);
                const std::vector<DxfEntity> lines = Written("LINE");

                // The lines' direction, and across them.
                const double t = degrees * kPi / 180.0;
                // The unit vector along the lines; turned by 90 degrees it is (-uy, ux), the
                // direction across them. Horizontal at 0 degrees gives (1, 0), vertical gives (0,
                // 1).
                const double ux = pattern == kHatchHorizontal ? std::cos(t) : -std::sin(t);
                const double uy = pattern == kHatchHorizontal ? std::sin(t) : std::cos(t);
                struct Across {
                    double length = 0, offsets = 0;
                    int pieces = 0;
                };
                // A hatch line may arrive in several pieces; they share a key and their lengths
                // add up. Lines a pitch of 100 apart are ten keys apart and cannot mix.
                std::map<long, Across> at;  // by the offset across, to 10 mm
                for (const DxfEntity& l : lines) {
                    const double x1 = At(l, 10), y1 = At(l, 20), x2 = At(l, 11), y2 = At(l, 21);
                    EXPECT_EQ(l.Text(8), "PEN2");
                    EXPECT_EQ(l.Text(6), "CONTINUOUS");
                    const double len = std::hypot(x2 - x1, y2 - y1);
                    ASSERT_GT(len, 0.5);
                    // The cross product with the unit vector is how far the end strays sideways
                    // from the direction of the pattern, in millimetres.
                    EXPECT_LT(std::fabs((x2 - x1) * uy - (y2 - y1) * ux), 1.5) << "not along the pattern";
                    EXPECT_LE(shape.distance((x1 + x2) / 2, (y1 + y2) / 2), 1.0) << "outside the boundary";
                    // The distance of the line from (0, 0), measured across the pattern; it is the
                    // same for each point of an ideal line.
                    const double offset = -x1 * uy + y1 * ux;
                    Across& a = at[std::lround(offset / 10.0)];
                    a.length += len;
                    a.offsets += offset;
                    ++a.pieces;
                }
                ASSERT_FALSE(at.empty());
                // The lines lie a whole number of pitches apart: their exact
                // places from the common phase of the offsets (the file
                // rounds the ends to whole millimetres).
                double sx = 0, sy = 0;
                // The offsets are averaged as angles, with one pitch as a full turn, so that lines
                // a pitch apart agree. A plain average of the remainders would fail near the wrap:
                // 99.8 and 0.2 would give 50 instead of 0.
                for (const auto& [key, a] : at) {
                    sx += std::cos(2 * kPi * (a.offsets / a.pieces) / pitch);
                    sy += std::sin(2 * kPi * (a.offsets / a.pieces) / pitch);
                }
                const double phase = std::atan2(sy, sx) / (2 * kPi) * pitch;
                // A line every pitch across the whole inside, each as long
                // as the boundary's chord there.
                std::vector<double> offsets;
                for (const auto& [key, a] : at) {
                    const double mean = a.offsets / a.pieces;
                    // The place on the grid nearest to the measured offset: with a phase of 30 and
                    // a mean of 229.6, round(1.996) is 2 and d is 230.
                    const double d = phase + std::round((mean - phase) / pitch) * pitch;
                    EXPECT_NEAR(mean, d, 1.0) << "off the pitch";
                    // (-d * uy, d * ux) is the point at offset d straight across from (0, 0), so
                    // the chord is taken along the very line being checked.
                    EXPECT_NEAR(a.length, Chord(shape, -d * uy, d * ux, ux, uy), 2.5) << "at " << d;
                    offsets.push_back(d);
                }
                // The map is sorted by offset, so neighbours have to be exactly one pitch apart; a
                // missing line would leave a gap of two.
                for (std::size_t i = 1; i < offsets.size(); ++i)
                    EXPECT_NEAR(offsets[i] - offsets[i - 1], pitch, 1e-6);
                // Nothing well inside a pitch beyond the first or the last line.
                for (double d : {offsets.front() - pitch, offsets.back() + pitch})
                    EXPECT_EQ(Chord(shape, -d * uy, d * ux, ux, uy, -2.0), 0.0) << "uncovered at " << d;
            }
}

TEST_F(DxfWriterTest, BrickHatchJointsAlternateFromCourseToCourse)
{
    // Courses 200 high with bricks 400 long, unturned, in a rectangle of 2000 x 1000: 1000 / 200
    // gives five courses.
    Add(kEntityHatch, {200, 400, 0, 0, 0, 2000, 1000, 0, 0, 2000, 0, 2000, 1000, 0, 1000},
        {4, 0, 0, 60, 61, 62, 63, 10, 20, 10, 20, 10, 20, 10, 20}, kHatchBrick, 0);
    std::map<long, std::vector<double>> jointsInCourse;  // x of the joints by the course's bottom
    int courses = 0;
    for (const DxfEntity& l : Written("LINE")) {
        // A line with equal y at both ends is the bed between two courses; any other has to be an
        // upright joint, one course high.
        if (l.Number(20) == l.Number(21)) {
            ++courses;
            continue;
        }
        ASSERT_EQ(l.Number(10), l.Number(11));
        const double y0 = std::min(l.Number(20), l.Number(21)), y1 = std::max(l.Number(20), l.Number(21));
        EXPECT_EQ(y1 - y0, 200);
        jointsInCourse[std::lround(y0)].push_back(l.Number(10));
    }
    EXPECT_EQ(courses, 5);  // y = 200 .. 1000; the bottom edge is left out
    ASSERT_EQ(jointsInCourse.size(), 5u);
    // Inside each course a joint every brick length; from one course to the
    // next they move by half a brick.
    double previous = -1;
    // The map goes through the courses from the bottom up, so each is compared with the one right
    // below it.
    for (auto& [y, xs] : jointsInCourse) {
        std::sort(xs.begin(), xs.end());
        xs.erase(std::remove_if(xs.begin(), xs.end(), [](double x) { return x <= 0 || x >= 2000; }), xs.end());
        ASSERT_GE(xs.size(), 4u) << "course at " << y;
        for (std::size_t i = 1; i < xs.size(); ++i)
            EXPECT_EQ(xs[i] - xs[i - 1], 400) << "course at " << y;
        // The remainder by the brick length is the same for every joint of a course, so it does
        // not matter which comes first. Neighbouring courses give, say, 0 and 200.
        const double phase = std::fmod(xs[0], 400.0);
        // A phase is never negative, so -1 stands for the bottom course, which has none below it.
        if (previous >= 0) {
            EXPECT_EQ(std::fabs(phase - previous), 200) << "course at " << y;
        }
        previous = phase;
    }
}

// Stepping by 0 or backwards would never reach the far side of the shape. NaN needs a case of its
// own because every ordering comparison with it is false, so a plain test for pitch <= 0 lets it
// through.
TEST_F(DxfWriterTest, AHatchWithoutAUsablePitchWritesNothing)
{
    for (float pitch : {0.0f, -100.0f, std::nanf("")}) {
        Clear();
        Add(kEntityHatch, {pitch, pitch, 0, 0, 0, 2000, 1000, 0, 0, 2000, 0, 2000, 1000, 0, 1000},
            {4, 0, 0, 60, 61, 62, 63, 10, 20, 10, 20, 10, 20, 10, 20}, kHatchGrid, 0);
        EXPECT_TRUE(Written().empty()) << pitch;
    }
}

TEST_F(DxfWriterTest, AFailedWriteSaysWhyAndAWrittenFileHoldsTheWholeText)
{
    TempFolder folder;
    AddLine(0, 0, 1, 1);
    DxfFileState s;
    std::string message;
    // The folder of this path does not exist, so opening fails. The message has to give both the
    // reason and the name of the file.
    EXPECT_EQ(WriteDxfFile(&s, folder / "missing/drawing.dxf", &list, &message), 1);
    EXPECT_NE(qv::Cp932ToUtf8(message).find("ＤＸＦファイルの書き込みオープンエラー！"), std::string::npos);
    EXPECT_NE(qv::Cp932ToUtf8(message).find("drawing.dxf"), std::string::npos);

    const std::string path = folder / "drawing.dxf";
    ASSERT_EQ(WriteDxfFile(&s, path, &list, &message), 0);
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(qv::ReadWholeFile(path, bytes, 1 << 30));
    // Formatting again with the state the write has used gives the same bytes, so the file holds
    // the whole text and the first run left nothing behind that changes a second.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), FormatDxf(&s, &list));
}

}  // namespace
