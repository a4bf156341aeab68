// Writing JWW files: the fixed header at its offsets, the colour table, the
// objects as bytes, and round trips through the reader.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "exchange/jww_reader.h"
#include "exchange/jww_writer.h"
#include "jww_fixture.h"
#include "model/entity_list.h"
#include "platform/cp932_literal.h"

namespace {

constexpr double kPi = 3.14159265358979;

using Bytes = std::vector<std::uint8_t>;

std::uint16_t U16(const Bytes& b, std::size_t at) { return static_cast<std::uint16_t>(b.at(at) | (b.at(at + 1) << 8)); }
std::uint32_t U32(const Bytes& b, std::size_t at)
{
    return static_cast<std::uint32_t>(U16(b, at)) | (static_cast<std::uint32_t>(U16(b, at + 2)) << 16);
}
double F64(const Bytes& b, std::size_t at)
{
    const std::uint64_t u = static_cast<std::uint64_t>(U32(b, at)) | (static_cast<std::uint64_t>(U32(b, at + 4)) << 32);
    double d;
    std::memcpy(&d, &u, 8);
    return d;
}
std::string Text(const Bytes& b, std::size_t at, std::size_t n)
{
    return std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + n));
}

Entity* Add(EntityList& list, std::int16_t type, std::vector<float> values, COLORREF colour = 0,
            std::int16_t subtype = 0, std::int16_t penAttr = 0, const char* text = nullptr)
{
    static const std::int16_t kTags[] = {10, 20, 30, 40, 50, 60, 61, 70, 71, 80, 81, 10, 20, 10, 20, 10, 20};
    EntityAttr a;
    a.type = type;
    a.subtype = subtype;
    a.word3 = penAttr;
    a.valueCount = static_cast<std::int16_t>(values.size());
    Entity* e = nullptr;
    std::vector<std::int16_t> tags(values.size(), 10);
    if (type == kEntityText || type == kEntityLeaderText)
        tags.assign(kTags, kTags + values.size());
    CreateEntity(a, text, &list, tags.data(), colour, values.data(), nullptr, &e);
    return e;
}

Bytes Encode(const EntityList& list, double scale = 100.0, bool selectedOnly = false)
{
    JwwReadContext context;
    context.scale = scale;
    context.selectedOnly = selectedOnly;
    ArchiveWriter archive;
    EncodeJwwFile(archive, &context, list.head);
    return archive.Bytes();
}

// Reads a written file back through the reader; "" when it reads.
std::string ReadBack(const Bytes& bytes, EntityList* back, JwwReadContext* context = nullptr)
{
    JwwReadContext local;
    std::string message;
    ArchiveReader archive(bytes);
    if (ReadJwwFile(back, context ? context : &local, archive, &message) != 0)
        return message.empty() ? "refused" : message;
    return "";
}

// Where the first object starts: after the header and the count word.
constexpr std::size_t kFirstObject = kJwwHeaderSize + 2;
// A class header "CDataSen" or "CDataTen": tag, schema, length, 8 letters.
constexpr std::size_t kClassHeader8 = 14;
constexpr std::size_t kBase = 13;

}  // namespace

// Each item of the header at its offset, with the values the header fixes.
TEST(JwwWrite, HeaderAtItsOffsets)
{
    EntityList list;
    Add(list, kEntityLine, {0, 0, 1, 1}, 0x000000);
    const Bytes b = Encode(list, 50.0);
    ASSERT_GE(b.size(), kJwwHeaderSize);
    EXPECT_EQ(Text(b, 0, 8), "JwwData.");
    EXPECT_EQ(U32(b, 8), 230u);
    EXPECT_EQ(b[12], 0);  // empty memo
    EXPECT_EQ(U32(b, 13), 4u);
    EXPECT_EQ(U32(b, 17), 0u);
    // H6: group 0 written, the others editable; layer 0 of each written.
    EXPECT_EQ(U32(b, 21), 3u);
    EXPECT_EQ(F64(b, 29), 50.0);
    EXPECT_EQ(U32(b, 41), 3u);
    EXPECT_EQ(U32(b, 49), 2u);
    EXPECT_EQ(U32(b, 21 + 148), 2u);
    EXPECT_EQ(F64(b, 21 + 148 + 8), 50.0);
    EXPECT_EQ(U32(b, 2389), 24800u);
    EXPECT_EQ(U32(b, 2389 + 19 * 4), 9494u);
    EXPECT_EQ(F64(b, 2473 + 16), 1.0);
    EXPECT_EQ(U32(b, 2473 + 28), 1u);
    EXPECT_EQ(F64(b, 2473 + 64), -105.0);
    EXPECT_EQ(Bytes(b.begin() + 2545, b.begin() + 2817), Bytes(272, 0));
    EXPECT_EQ(F64(b, 2817 + 8), 36.0);
    EXPECT_EQ(F64(b, 2849), 1.0);
    EXPECT_EQ(F64(b, 2849 + 6 * 8 + 3 * 24), 1.0);
    EXPECT_EQ(F64(b, 2993), 4900.0);
    EXPECT_EQ(F64(b, 2993 + 9 * 8), 2850.0);
    EXPECT_EQ(U32(b, 3081), 0xFFFFFFu);  // the background
    EXPECT_EQ(U32(b, 3081 + 4), 1u);
    EXPECT_EQ(U32(b, 3081 + 8), 0x000000u);  // the line's colour first
    EXPECT_EQ(U32(b, 3081 + 16), 0x00C0C000u);
    EXPECT_EQ(U32(b, 3161), 0xFFFFFFu);
    EXPECT_EQ(F64(b, 3161 + 8 * 16 + 8), 0.5);  // printer pen 8
    EXPECT_EQ(U32(b, 3161 + 8 * 16), 0x0000E1u);
    EXPECT_EQ(U32(b, 3321), 0x99999999u);
    EXPECT_EQ(U32(b, 3321 + 7 * 16 + 4), 4u);
    EXPECT_EQ(U32(b, 3321 + 128 + 4 * 20 + 16), 25u);
    EXPECT_EQ(U32(b, 3321 + 228 + 3 * 16 + 8), 4u);
    EXPECT_EQ(static_cast<std::int32_t>(U32(b, 3613 + 13 * 4)), -4500);
    EXPECT_EQ(F64(b, 3613 + 64 + 32), 35.264389682755);
    EXPECT_EQ(U32(b, 3613 + 136 + 4), 0xFF8000u);
    EXPECT_EQ(F64(b, 3757), 2.0);
    EXPECT_EQ(U32(b, 3757 + 9 * 28 + 24), 5u);
    EXPECT_EQ(F64(b, 4037), 2.5);
    EXPECT_EQ(F64(b, 4037 + 92), 1.0);
    EXPECT_EQ(U16(b, kJwwHeaderSize), 1u);  // the object count

    // Our reader takes it as the version 230 layout it is.
    ArchiveReader archive(b);
    JwwReadContext context;
    std::string message;
    ASSERT_EQ(ReadJwwHeader(&context, archive, &message), 0) << message;
    EXPECT_EQ(archive.Position(), kJwwHeaderSize);
    EXPECT_EQ(context.scale, 50.0);

    // A scale below 1 is written as 100.
    EXPECT_EQ(F64(Encode(list, 0.5), 29), 100.0);
}

// Colour 0 is the file's screen background, white; the colours most used
// follow from colour 1 on; the entities' own states do not matter for the
// table. (The drawing's most used colour was colour 0: the owner's program
// took it for its background, and our reader takes a dark one for a dark
// screen.)
TEST(JwwWrite, ColourTableByUse)
{
    EntityList list;
    Add(list, kEntityLine, {0, 0, 1, 1}, 0x0000FF);
    Add(list, kEntityCircle, {0, 0, 5}, 0x00FF00);
    Add(list, kEntityPoint, {0, 0}, 0x00FF00);
    Add(list, kEntityArc, {0, 0, 5, 0, 90}, 0xFF0000, 1);
    Add(list, kEntityText, {0, 0, 2, 2, 0}, 0xFF0000, 0, 0, "a");
    Add(list, kEntityLine, {0, 0, 1, 1}, 0xFF0000)->state = kStateMarked;
    Add(list, kEntityPolygon, {0, 0, 1, 1}, 0x123456);  // polygons take no part
    JwwReadContext context;
    BuildJwwColorTable(&context, list.head);
    EXPECT_EQ(context.penColors[0], 0xFFFFFFu);
    EXPECT_EQ(context.penColors[1], 0xFF0000u);
    EXPECT_EQ(context.penColors[2], 0x00FF00u);
    EXPECT_EQ(context.penColors[3], 0x0000FFu);
    for (std::size_t i = 4; i < 10; ++i)
        EXPECT_EQ(context.penColors[i], 0x00C0C000u) << i;

    // Objects carry the position of their colour; the polygon's (0x123456)
    // is not in the table and takes the nearest there, 0x0000FF.
    const Bytes b = Encode(list);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(U32(b, 3081 + 8 * i), context.penColors[i]);
    EXPECT_EQ(U16(b, kFirstObject + kClassHeader8 + 5), 3u);  // the line
    EXPECT_EQ(U16(b, kFirstObject + 2 * kClassHeader8 + kBase + 32 + 5), 3u);  // the polygon's edge
}

TEST(JwwWrite, LinesPolygonsAndContinuationTags)
{
    EntityList list;
    Add(list, kEntityLine, {160160, 68250, 161160, 68750}, 0, 0, MakePenAttr(2, 3));
    Add(list, kEntityPolygon, {160160, 68250, 160260, 68250, 160260, 68350, 160160, 68350});
    Add(list, kEntityPolygon, {160160, 68250});  // one point: nothing
    Add(list, kEntityPolygon, {});
    Add(list, kEntityLine, {0, 0, 1, 1}, 0, 0, MakePenAttr(6, 0));
    const Bytes b = Encode(list);
    EXPECT_EQ(U16(b, kJwwHeaderSize), 5u);
    std::size_t at = kFirstObject;
    const std::size_t lineObject = kBase + 32;
    // The first object: the class header, base part, the coordinates.
    EXPECT_EQ(U16(b, at), 0xFFFFu);
    EXPECT_EQ(U16(b, at + 2), 230u);
    EXPECT_EQ(U16(b, at + 4), 8u);
    EXPECT_EQ(Text(b, at + 6, 8), "CDataSen");
    EXPECT_EQ(U32(b, at + 14), 0u);
    EXPECT_EQ(b[at + 18], 4);  // dashed
    EXPECT_EQ(F64(b, at + kClassHeader8 + kBase), 0.0);
    EXPECT_EQ(F64(b, at + kClassHeader8 + kBase + 16), 10.0);
    EXPECT_EQ(F64(b, at + kClassHeader8 + kBase + 24), 5.0);
    at += kClassHeader8 + lineObject;
    // The polygon: a class header, then two references to the first class.
    EXPECT_EQ(U16(b, at), 0xFFFFu);
    at += kClassHeader8 + lineObject;
    EXPECT_EQ(U16(b, at), 0x8001u);
    EXPECT_EQ(F64(b, at + 2 + kBase + 8), 0.0);
    EXPECT_EQ(F64(b, at + 2 + kBase + 24), 1.0);
    at += 2 + lineObject;
    EXPECT_EQ(U16(b, at), 0x8001u);
    at += 2 + lineObject;
    // The thick line: class header again, style 0.
    EXPECT_EQ(U16(b, at), 0xFFFFu);
    EXPECT_EQ(b[at + kClassHeader8 + 4], 0);
    at += kClassHeader8 + lineObject;
    EXPECT_EQ(U16(b, at), 0u);  // the empty block list
    EXPECT_EQ(b.size(), at + 2);
}

// A spline of three points is written as the ten chords of its drawn curve:
// one chain from the first point to the last, all but the first chord
// referring back to the first line class.
TEST(JwwWrite, SplinesAsTheChordsOfTheirCurve)
{
    EntityList list;
    Add(list, kEntitySpline, {160160, 68250, 161160, 69250, 162160, 68250});
    Add(list, kEntitySpline, {160160, 68250});  // one point: nothing
    const Bytes b = Encode(list);
    ASSERT_EQ(U16(b, kJwwHeaderSize), 10u);
    std::size_t at = kFirstObject;
    double lastX = 0, lastY = 0;
    for (int i = 0; i < 10; ++i) {
        const std::uint16_t tag = U16(b, at);
        EXPECT_EQ(tag, i == 0 ? 0xFFFFu : 0x8001u) << i;
        at += (tag == 0xFFFF ? kClassHeader8 : 2) + kBase;
        const double x1 = F64(b, at), y1 = F64(b, at + 8);
        if (i == 0) {
            EXPECT_EQ(x1, 0.0);
            EXPECT_EQ(y1, 0.0);
        } else {
            EXPECT_EQ(x1, lastX) << i;
            EXPECT_EQ(y1, lastY) << i;
        }
        lastX = F64(b, at + 16);
        lastY = F64(b, at + 24);
        at += 32;
    }
    EXPECT_EQ(lastX, 20.0);
    EXPECT_EQ(lastY, 0.0);
    EXPECT_EQ(U16(b, at), 0u);
    EXPECT_EQ(b.size(), at + 2);
}

TEST(JwwWrite, NothingToExportIsAValidEmptyDrawing)
{
    EntityList list;
    Add(list, kEntityPolygon, {5, 5});
    Add(list, kEntitySpline, {});
    Add(list, kEntityHGuide, {0, 0, 1, 1});
    const Bytes b = Encode(list);
    ASSERT_EQ(b.size(), kJwwHeaderSize + 4);
    EXPECT_EQ(U16(b, kJwwHeaderSize), 0u);
    EXPECT_EQ(U16(b, kJwwHeaderSize + 2), 0u);
    EntityList back;
    EXPECT_EQ(ReadBack(b, &back), "");
    EXPECT_EQ(back.head, nullptr);
}

// Circles: a fixed start and a whole turn. Arcs run counter-clockwise in the
// file: a clockwise arc from 30 to 120 degrees is written from 120 with 270.
TEST(JwwWrite, CircleAndArcAngles)
{
    struct Case {
        std::int16_t type, subtype;
        float start, end;
        double fileStart, fileSweep;
        std::uint32_t whole;
    };
    const std::vector<Case> cases = {
        {kEntityCircle, 0, 0, 0, -0.70125992286628, 6.2831853071796, 1},
        {kEntityArc, 1, 30, 120, 30, 90, 0},
        {kEntityArc, -1, 30, 120, 120, 270, 0},
        {kEntityArc, 1, 300, 60, 300, 120, 0},
        {kEntityArc, 0, 300, 60, 60, 240, 0},
    };
    for (const Case& c : cases) {
        EntityList list;
        if (c.type == kEntityCircle)
            Add(list, kEntityCircle, {161160, 68250, 500});
        else
            Add(list, kEntityArc, {161160, 68250, 500, c.start, c.end}, 0, c.subtype);
        const Bytes b = Encode(list);
        const std::size_t at = kFirstObject + 15 + kBase;  // "CDataEnko" has 9 letters
        EXPECT_EQ(Text(b, kFirstObject + 6, 9), "CDataEnko");
        EXPECT_EQ(F64(b, at), 10.0);
        EXPECT_EQ(F64(b, at + 16), 5.0);
        const double factor = c.type == kEntityCircle ? 1.0 : kPi / 180.0;
        EXPECT_DOUBLE_EQ(F64(b, at + 24), c.fileStart * factor) << c.start << " " << c.subtype;
        EXPECT_DOUBLE_EQ(F64(b, at + 32), c.fileSweep * factor) << c.start << " " << c.subtype;
        EXPECT_EQ(F64(b, at + 40), 0.0);
        EXPECT_EQ(F64(b, at + 48), 1.0);
        EXPECT_EQ(U32(b, at + 56), c.whole);
    }
}

// Four double-byte characters 250 wide at the user origin, at 15 degrees:
// the end point lies on the base line, 4 x 2.5 paper millimetres along it;
// size x is the width, size y the height.
TEST(JwwWrite, TextRecord)
{
    EntityList list;
    Add(list, kEntityText, {160160, 68250, 300, 250, 15}, 0, 0, 0, "玄関ホー"_cp932);
    const Bytes b = Encode(list);
    std::size_t at = kFirstObject;
    EXPECT_EQ(Text(b, at + 6, 9), "CDataMoji");
    at += 15 + kBase;
    EXPECT_EQ(F64(b, at), 0.0);
    EXPECT_EQ(F64(b, at + 8), 0.0);
    EXPECT_NEAR(F64(b, at + 16), 10.0 * std::cos(15 * kPi / 180), 1e-9);
    EXPECT_NEAR(F64(b, at + 24), 10.0 * std::sin(15 * kPi / 180), 1e-9);
    EXPECT_EQ(U32(b, at + 32), 2u);
    EXPECT_EQ(F64(b, at + 36), 2.5);
    EXPECT_EQ(F64(b, at + 44), 3.0);
    EXPECT_EQ(F64(b, at + 52), 0.0);
    EXPECT_EQ(F64(b, at + 60), 15.0);
    at += 68;
    const std::string font = kDefaultFontFace;
    EXPECT_EQ(b[at], font.size());
    EXPECT_EQ(Text(b, at + 1, font.size()), font);
    at += 1 + font.size();
    EXPECT_EQ(b[at], 8);
    EXPECT_EQ(Text(b, at + 1, 8), std::string("玄関ホー"_cp932));
}

// Every text saved, read back from the file: its end lies on its base line,
// at its angle, as far from its start as the JWW programs make the text long
// (single-byte characters half as wide as double-byte ones).
TEST(JwwWrite, TextEndsLieOnTheBaseLineAtTheTextsLength)
{
    struct Case {
        const char* text;  // CP932
        float width, angle;
        double length;     // paper millimetres at 1:50
    };
    const Case cases[] = {
        {"和室６帖"_cp932, 250, 0, 20.0},
        {"LDK 12.5"_cp932, 200, 90, 16.0},
        {"階段"_cp932, 300, 200, 12.0},
        {"浴室 2F"_cp932, 150, -37.5, 10.5},
        {"x"_cp932, 100, 45, 1.0},
    };
    EntityList list;
    for (const Case& c : cases)
        Add(list, kEntityText, {150000, 61000, 300, c.width, c.angle}, 0, 0, 0, c.text);
    std::vector<JwwTextRecord> records;
    JwwReadContext read;
    read.textRecords = &records;
    EntityList back;
    ASSERT_EQ(ReadBack(Encode(list, 50.0), &back, &read), "");
    ASSERT_EQ(records.size(), std::size(cases));
    for (std::size_t i = 0; i < records.size(); ++i) {
        const JwwTextRecord& r = records[i];
        SCOPED_TRACE(cases[i].text);
        EXPECT_EQ(r.text, cases[i].text);
        EXPECT_NEAR(JwwTextLength(r.text, r.width, r.spacing), cases[i].length, 1e-12);
        const double a = cases[i].angle * kPi / 180;
        EXPECT_NEAR(r.endX - r.startX, cases[i].length * std::cos(a), 1e-9);
        EXPECT_NEAR(r.endY - r.startY, cases[i].length * std::sin(a), 1e-9);
    }
}

TEST(JwwWrite, OnlyTheSelectedWithSelectedOnlyAndNeverTheMarked)
{
    EntityList list;
    Add(list, kEntityLine, {0, 0, 1, 1}, 0x0000FF);
    Add(list, kEntityLine, {0, 0, 2, 2}, 0x00FF00)->state = kStateSelected;
    Add(list, kEntityLine, {0, 0, 3, 3}, 0x00FF00)->state = kStateMarked;
    Add(list, kEntityLeaderText, {0, 0, 2, 2, 0, 5, 5, 6, 6}, 0, 0, 0, "x")->state = kStateSelected;
    JwwReadContext all;
    EXPECT_EQ(CountJwwEntities(list.head, all), 4u);
    JwwReadContext selected;
    selected.selectedOnly = true;
    EXPECT_EQ(CountJwwEntities(list.head, selected), 3u);
    const Bytes b = Encode(list, 100.0, true);
    EXPECT_EQ(U16(b, kJwwHeaderSize), 3u);
    EXPECT_EQ(U32(b, 3081 + 8), 0x00FF00u);  // the unselected colours still count
    EntityList back;
    ASSERT_EQ(ReadBack(b, &back), "");
    std::vector<int> types;
    for (Entity* e : Entities(back))
        types.push_back(e->type);
    EXPECT_EQ(types, (std::vector<int>{kEntityLine, kEntityLine, kEntityText}));
}

// What the writer writes, the reader reads back: every point, line, circle,
// arc and text, in the writer's order, moved as a whole.
TEST(JwwWrite, RoundTripThroughTheReader)
{
    EntityList list;
    Add(list, kEntityPoint, {150000, 60000}, 0x0000FF);
    Add(list, kEntityText, {151000, 61000, 300, 150, 30}, 0x00FF00, 0, MakePenAttr(1, 0), "洋室６帖"_cp932);
    Add(list, kEntityArc, {152000, 62000, 450, 30, 120}, 0xFF0000, -1, MakePenAttr(3, 0));
    Add(list, kEntityCircle, {153000, 63000, 910}, 0x0000FF, 0, MakePenAttr(4, 0));
    Add(list, kEntityLine, {150000, 60000, 170000, 75000}, 0x0000FF, 0, MakePenAttr(2, 0))->layer = 7;
    Add(list, kEntityArc, {154000, 64000, 300, 300, 60}, 0xFF0000, 1);

    JwwReadContext out;
    out.scale = 50.0;
    ArchiveWriter archive;
    EncodeJwwFile(archive, &out, list.head);
    EntityList back;
    JwwReadContext in;
    ASSERT_EQ(ReadBack(archive.Bytes(), &back, &in), "");
    EXPECT_EQ(in.scale, 50.0);

    const auto e = Entities(back);
    ASSERT_EQ(e.size(), 6u);
    // Lines, circles, arcs, points, texts.
    const std::vector<const Entity*> expected = {list.head->next->next->next->next, list.head->next->next->next,
                                                 list.head->next->next, list.tail, list.head, list.head->next};
    const float dx = e[0]->values[0] - 150000.0f, dy = e[0]->values[1] - 60000.0f;
    for (std::size_t i = 0; i < e.size(); ++i) {
        const Entity& a = *expected[i];
        const Entity& r = *e[i];
        EXPECT_EQ(r.type, a.type) << i;
        EXPECT_EQ(r.colour, a.colour) << i;
        EXPECT_EQ(r.layer, a.layer) << i;
        EXPECT_EQ(PenLineType(r.word3), PenLineType(a.word3)) << i;
        ASSERT_EQ(r.values.size(), a.values.size()) << i;
        EXPECT_NEAR(r.values[0], a.values[0] + dx, 0.01) << i;
        EXPECT_NEAR(r.values[1], a.values[1] + dy, 0.01) << i;
        if (a.type == kEntityLine) {
            EXPECT_NEAR(r.values[2], a.values[2] + dx, 0.01);
            EXPECT_NEAR(r.values[3], a.values[3] + dy, 0.01);
        }
        if (a.type == kEntityText) {
            EXPECT_EQ(r.text, a.text);
            EXPECT_EQ(r.font, a.font);
            EXPECT_NEAR(r.values[2], 300.0f, 1e-3);  // height
            EXPECT_NEAR(r.values[3], 150.0f, 1e-3);  // width
            EXPECT_NEAR(r.values[4], 30.0f, 1e-4);
        }
        if (a.type == kEntityCircle || a.type == kEntityArc) {
            EXPECT_NEAR(r.values[2], a.values[2], 1e-3) << i;
        }
    }
    // The clockwise arc from 30 to 120 comes back counter-clockwise from
    // 120 round to 390: the same arc.
    EXPECT_EQ(e[2]->subtype, 1);
    EXPECT_NEAR(e[2]->values[3], 120.0f, 1e-3);
    EXPECT_NEAR(e[2]->values[4], 390.0f, 1e-3);
    EXPECT_NEAR(e[3]->values[3], 300.0f, 1e-3);
    EXPECT_NEAR(e[3]->values[4], 420.0f, 1e-3);
}

// 65,535 objects and more need the archive's long count, both ways.
TEST(JwwWrite, LongObjectCounts)
{
    EntityList list;
    for (int i = 0; i < 70000; ++i)
        Add(list, kEntityPoint, {static_cast<float>(160160 + i), 68250});
    const Bytes b = Encode(list);
    EXPECT_EQ(U16(b, kJwwHeaderSize), 0xFFFFu);
    EXPECT_EQ(U32(b, kJwwHeaderSize + 2), 70000u);
    EntityList back;
    ASSERT_EQ(ReadBack(b, &back), "");
    EXPECT_EQ(Entities(back).size(), 70000u);
}

TEST(JwwWrite, FileWrittenWholeOrNotAtAll)
{
    EntityList list;
    Add(list, kEntityLine, {0, 0, 1, 1});
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "qv-jww-write";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "plan.jww").string();
    JwwReadContext context;
    context.scale = 100;
    qv::FileError cause = qv::FileError::none;
    ASSERT_EQ(WriteJwwFile(path, &context, list.head, &cause), JwwWriteResult::ok);
    EXPECT_EQ(std::filesystem::file_size(path), kJwwHeaderSize + 2 + kClassHeader8 + kBase + 32 + 2);

    EXPECT_EQ(WriteJwwFile((folder / "missing" / "plan.jww").string(), &context, list.head, &cause),
              JwwWriteResult::writeFailed);
    EXPECT_NE(cause, qv::FileError::none);
    // Nothing but the one file is left in the folder.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1);
    std::filesystem::remove_all(folder);
}
