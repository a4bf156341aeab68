// Reading hand-made JWW files: the header layouts of the versions, the
// refusals, class tags, every record class and every way a file can be
// damaged.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "exchange/exchange_extents.h"
#include "exchange/jww_reader.h"
#include "jww_fixture.h"
#include "model/entity_list.h"
#include "platform/cp932_literal.h"
#include "platform/file.h"
#include "tests/platform/temp_folder.h"

namespace {

constexpr double kPi = 3.14159265358979;

std::vector<std::uint8_t> JwwFile(const JwwHeaderSpec& spec, std::uint16_t count, const JwwObjects& objects)
{
    JwwBytes file = JwwHeader(spec);
    file.U16(count);
    file.b.insert(file.b.end(), objects.out.b.begin(), objects.out.b.end());
    file.U16(0);  // no block definitions
    return file.b;
}

struct Read {
    int result = -1;
    std::string message;
    JwwReadContext context;
};

// The header and the objects as the file places them, not centred.
Read ReadBytes(const std::vector<std::uint8_t>& bytes, EntityList* list)
{
    Read r;
    ArchiveReader archive(bytes);
    r.result = ReadJwwHeader(&r.context, archive, &r.message);
    if (r.result == 0)
        r.result = ReadJwwEntities(archive, &r.context, list, &r.message);
    return r;
}

Read ReadCentred(const std::vector<std::uint8_t>& bytes, EntityList* list)
{
    Read r;
    ArchiveReader archive(bytes);
    r.result = ReadJwwFile(list, &r.context, archive, &r.message);
    return r;
}

// The point the reader makes of a file's paper point: scale 100 and half the
// A3 sheet (42000 x 29700 at 1:100).
float PX(double x) { return static_cast<float>(x * 100.0 + 21000.0); }
float PY(double y) { return static_cast<float>(y * 100.0 + 14850.0); }

}  // namespace

// The version-dependent parts of the header (the longer shadow and view
// settings from 300, the pen width of every record from 351, the extended
// colours and line types from 420) must all be stepped over exactly: a
// line, a text and the screen colours come out right only then.
TEST(JwwRead, HeaderLayoutsOfEveryVersion)
{
    for (std::uint32_t version : {230u, 299u, 300u, 350u, 351u, 419u, 420u, 600u, 700u}) {
        JwwHeaderSpec spec;
        spec.version = version;
        JwwObjects o(version);
        o.NewClass("CDataSen").Line(1, 2, 3, 4, {2, 2, 3});
        o.NewClass("CDataMoji").Text(5, 6, 2.5, 3.5, 30, "北側"_cp932, {1, 4, 1});
        EntityList list;
        const Read r = ReadBytes(JwwFile(spec, 2, o), &list);
        ASSERT_EQ(r.result, 0) << version << " " << r.message;
        EXPECT_EQ(r.context.version, version);
        EXPECT_EQ(r.context.scale, 100.0);
        EXPECT_EQ(r.context.penColors[4], 0x00FFFFu);
        const auto e = Entities(list);
        ASSERT_EQ(e.size(), 2u) << version;
        EXPECT_EQ(e[0]->type, kEntityLine);
        EXPECT_EQ(e[0]->values, (std::vector<float>{PX(1), PY(2), PX(3), PY(4)})) << version;
        EXPECT_EQ(e[0]->word3, 10);  // style 2: dotted
        EXPECT_EQ(e[0]->colour, 0x00FF00u);
        EXPECT_EQ(e[0]->layer, 3);
        EXPECT_EQ(e[1]->type, kEntityText);
        EXPECT_EQ(e[1]->text, std::string("北側"_cp932));
        EXPECT_EQ(e[1]->font, "font");
        // x, y, height, width, angle: size x is the width, size y the height.
        EXPECT_EQ(e[1]->values, (std::vector<float>{PX(5), PY(6), 350.0f, 250.0f, 30.0f})) << version;
        EXPECT_EQ(e[1]->colour, 0x00FFFFu);
    }
}

TEST(JwwRead, RefusesWhatItDoesNotKnow)
{
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::string message;
    };
    auto headed = [](std::uint32_t version) {
        JwwHeaderSpec spec;
        spec.version = version;
        return JwwFile(spec, 0, JwwObjects(version));
    };
    std::vector<std::uint8_t> badMagic = headed(600);
    badMagic[3] = 'X';
    const std::vector<Case> cases = {
        {"empty file", {}, kJwwNotJwwMessage},
        {"no magic", badMagic, kJwwNotJwwMessage},
        {"version 0", headed(0), kJwwNotJwwMessage},
        {"version 5", headed(5), kJwwOldVersionMessage},
        {"version 229", headed(229), kJwwOldVersionMessage},
        {"version 701", headed(701), kJwwNewVersionMessage},
        {"magic only", {'J', 'w', 'w', 'D', 'a', 't', 'a', '.', 0x58}, "JWW Read ERROR! #0003"},
    };
    for (const Case& c : cases) {
        EntityList list;
        const Read r = ReadCentred(c.bytes, &list);
        EXPECT_EQ(r.result, 1) << c.what;
        EXPECT_EQ(r.message, c.message) << c.what;
        EXPECT_EQ(list.head, nullptr) << c.what;
    }
    EntityList list;
    EXPECT_EQ(ReadCentred(headed(230), &list).result, 0);
}

// A drawing opened is centred at the user origin as a whole, by the JWW
// table of the extents rule (texts count, with half their height per
// character).
TEST(JwwRead, OpenedDrawingsAreCentredAtTheUserOrigin)
{
    JwwObjects o(600);
    o.NewClass("CDataSen").Line(-100, -50, 60, 30);
    o.NewClass("CDataMoji").Text(60, 30, 5, 5, 0, "abcd");
    EntityList list;
    const Read r = ReadCentred(JwwFile({}, 2, o), &list);
    ASSERT_EQ(r.result, 0) << r.message;
    const auto e = Entities(list);
    ASSERT_EQ(e.size(), 2u);
    // Extents without margin from (-10000, -5000) to (7000, 3500): the
    // text ends 4 x 0.5 x 500 to the right of (6000, 3000) and 500 above it.
    EXPECT_FLOAT_EQ(e[0]->values[0], 160160.0f - 8500.0f);
    EXPECT_FLOAT_EQ(e[0]->values[1], 68250.0f - 4250.0f);
    EXPECT_FLOAT_EQ(e[0]->values[2], 160160.0f + 7500.0f);
    EXPECT_FLOAT_EQ(e[1]->values[0], 160160.0f + 7500.0f);
    EXPECT_FLOAT_EQ(e[1]->values[1], 68250.0f + 3750.0f);

    EntityList empty;
    EXPECT_EQ(ReadCentred(JwwFile({}, 0, JwwObjects(600)), &empty).result, 0);
    EXPECT_EQ(empty.head, nullptr);
}

// Two classes introduced, then back references by the archive's numbering
// (class 1, its object 2, class 3, its object 4, ...); a class introduced a
// second time is read again.
TEST(JwwRead, NewClassesThenBackReferences)
{
    JwwObjects o(600);
    o.NewClass("CDataSen").Line(0, 0, 1, 0);
    o.NewClass("CDataEnko").Arc(0, 0, 5, 0, 2 * kPi, 0, 1);
    o.Tag(0x8001).Line(0, 0, 2, 0);
    o.Tag(0x8003).Arc(0, 0, 6, 0, 2 * kPi, 0, 1);
    o.Tag(0x8001).Line(0, 0, 3, 0);
    o.NewClass("CDataSen").Line(0, 0, 4, 0);
    o.Tag(0x8008).Line(0, 0, 5, 0);
    EntityList list;
    const Read r = ReadBytes(JwwFile({}, 7, o), &list);
    ASSERT_EQ(r.result, 0) << r.message;
    std::vector<int> types;
    for (Entity* e : Entities(list))
        types.push_back(e->type);
    EXPECT_EQ(types, (std::vector<int>{20, 30, 20, 30, 20, 20, 20}));
    EXPECT_EQ(list.tail->values[2], PX(5));
}

TEST(JwwRead, DamagedObjectListsAreReportedAndNothingIsKept)
{
    struct Case {
        const char* what;
        std::uint16_t tag;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"tag 0", 0x0000, "JWW Read ERROR! #0002"},
        {"reference to the line object", 0x8002, "JWW Read ERROR! #0001"},
        {"reference to a number never given", 0x8005, "JWW Read ERROR! #0001"},
        {"reference to an object", 0x0002, "JWW Read ERROR! #0001"},
    };
    for (const Case& c : cases) {
        JwwObjects o(600);
        o.NewClass("CDataSen").Line(0, 0, 1, 1);
        o.Tag(c.tag).Line(0, 0, 1, 1);
        EntityList list;
        const Read r = ReadBytes(JwwFile({}, 2, o), &list);
        EXPECT_EQ(r.result, 1) << c.what;
        EXPECT_EQ(r.message, c.message) << c.what;
        EXPECT_EQ(list.head, nullptr) << c.what;
    }

    JwwObjects unknown(600);
    unknown.NewClass("CDataSen").Line(0, 0, 1, 1);
    unknown.NewClass("CDataImage").Line(0, 0, 1, 1);
    EntityList list;
    Read r = ReadBytes(JwwFile({}, 2, unknown), &list);
    EXPECT_EQ(r.message, "JWW Read ERROR! #0001");
    EXPECT_EQ(list.head, nullptr);

    // A name is compared whole: "CDataSenX" is no line.
    JwwObjects longer(600);
    longer.NewClass("CDataSenX").Line(0, 0, 1, 1);
    r = ReadBytes(JwwFile({}, 1, longer), &list);
    EXPECT_EQ(r.message, "JWW Read ERROR! #0001");

    JwwObjects infinite(600);
    infinite.NewClass("CDataSen").Line(0, 0, std::numeric_limits<double>::infinity(), 1);
    r = ReadBytes(JwwFile({}, 1, infinite), &list);
    EXPECT_EQ(r.message, "JWW Read ERROR! #0004");
    infinite.Tag(0x8001).Line(0, 0, 1e300, 1);  // beyond a float
    r = ReadBytes(JwwFile({}, 2, infinite), &list);
    EXPECT_EQ(r.message, "JWW Read ERROR! #0004");
    EXPECT_EQ(list.head, nullptr);
}

// A file cut anywhere after its version is reported, whatever it held up to
// the cut.
TEST(JwwRead, EveryTruncationIsReported)
{
    JwwObjects o(600);
    o.NewClass("CDataSen").Line(1, 2, 3, 4);
    o.NewClass("CDataEnko").Arc(0, 0, 5, 0, 1, 0, 0);
    o.NewClass("CDataTen").Point(1, 1);
    o.NewClass("CDataMoji").Text(5, 6, 2.5, 2.5, 0, "abc");
    o.NewClass("CDataSolid").Base({1, 10, 0});
    o.out.RepeatF64(8, 1.0).U32(0xFF);
    const std::vector<std::uint8_t> whole = JwwFile({}, 5, o);
    EntityList full;
    ASSERT_EQ(ReadBytes(whole, &full).result, 0);
    ASSERT_EQ(Entities(full).size(), 4u);
    // The last two bytes are the empty block list, which is not read.
    for (std::size_t cut = 12; cut + 2 < whole.size(); ++cut) {
        const std::vector<std::uint8_t> part(whole.begin(), whole.begin() + static_cast<long>(cut));
        EntityList list;
        const Read r = ReadBytes(part, &list);
        ASSERT_EQ(r.result, 1) << cut;
        ASSERT_EQ(r.message, "JWW Read ERROR! #0003") << cut;
        ASSERT_EQ(list.head, nullptr) << cut;
    }
}

TEST(JwwRead, CountsInTheLongFormAndCountsBeyondTheData)
{
    JwwObjects o(600);
    o.NewClass("CDataSen").Line(0, 0, 1, 1).Tag(0x8001).Line(0, 0, 2, 2);
    JwwBytes file = JwwHeader();
    file.U16(0xFFFF).U32(2);
    file.b.insert(file.b.end(), o.out.b.begin(), o.out.b.end());
    EntityList list;
    Read r = ReadBytes(file.b, &list);
    ASSERT_EQ(r.result, 0) << r.message;
    EXPECT_EQ(Entities(list).size(), 2u);

    JwwBytes huge = JwwHeader();
    huge.U16(0xFFFF).U32(0xFFFFFFFF);
    huge.b.insert(huge.b.end(), o.out.b.begin(), o.out.b.end());
    EntityList none;
    r = ReadBytes(huge.b, &none);
    EXPECT_EQ(r.message, "JWW Read ERROR! #0003");
    EXPECT_EQ(none.head, nullptr);
}

TEST(JwwRead, CirclesAndArcs)
{
    JwwObjects o(600);
    o.NewClass("CDataEnko").Arc(10, 20, 5, 0.3, 2 * kPi, 0, 1);
    o.Tag(0x8001).Arc(10, 20, 5, 0, kPi / 2, kPi / 4, 0, {3, 1, 0});  // 45 to 135
    o.Tag(0x8001).Arc(10, 20, 5, kPi, -kPi / 2, 0, 0);              // clockwise 180 to 90
    EntityList list;
    const Read r = ReadBytes(JwwFile({}, 3, o), &list);
    ASSERT_EQ(r.result, 0) << r.message;
    const auto e = Entities(list);
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0]->type, kEntityCircle);
    EXPECT_EQ(e[0]->subtype, 0);
    EXPECT_EQ(e[0]->tags, (std::vector<std::int16_t>{10, 20, 40}));
    EXPECT_EQ(e[0]->values, (std::vector<float>{PX(10), PY(20), 500.0f}));
    EXPECT_EQ(e[1]->type, kEntityArc);
    EXPECT_EQ(e[1]->subtype, 1);
    EXPECT_EQ(e[1]->word3, 20);
    EXPECT_EQ(e[1]->tags, (std::vector<std::int16_t>{10, 20, 40, 50, 51}));
    EXPECT_NEAR(e[1]->values[3], 45.0f, 1e-4);
    EXPECT_NEAR(e[1]->values[4], 135.0f, 1e-4);
    EXPECT_EQ(e[2]->subtype, -1);
    EXPECT_NEAR(e[2]->values[3], 180.0f, 1e-4);
    EXPECT_NEAR(e[2]->values[4], 90.0f, 1e-4);
}

// Colour numbers above 9 take colour 0; layers above 9 go to layer 9. The
// file's white (here its background, colour 0) is the view's background: it
// comes in black.
TEST(JwwRead, ColoursAndLayersOutsideTheTables)
{
    struct Case {
        std::uint16_t colour, layer;
        COLORREF expectedColour;
        std::int16_t expectedLayer;
    };
    const std::vector<Case> cases = {
        {0, 0, 0x000000, 0}, {9, 9, 0xC0C0C0, 9}, {12, 10, 0x000000, 9}, {356, 15, 0x000000, 9}, {3, 0xFFFF, 0xFF0000, 9},
        {5, 1, 0x00FF00FF, 1},
    };
    for (const Case& c : cases) {
        JwwObjects o(600);
        o.NewClass("CDataSen").Line(0, 0, 1, 1, {1, c.colour, c.layer});
        JwwHeaderSpec spec;
        spec.colours[5] = 0x01FF00FF;  // the file's colours are RGB values: the top byte is dropped
        EntityList list;
        ASSERT_EQ(ReadBytes(JwwFile(spec, 1, o), &list).result, 0);
        EXPECT_EQ(list.head->colour, c.expectedColour) << c.colour;
        EXPECT_EQ(list.head->layer, c.expectedLayer) << c.layer;
        EXPECT_EQ(list.head->floor, 0);
    }
}

// A drawing saved by a program set up with a dark screen (its background,
// colour 0, dark; its colour 2 white) comes in with its printer colours, as
// on paper; one of a light screen with its screen colours. Neither ever
// gives an entity the view's white background.
TEST(JwwRead, ColoursForTheWhiteView)
{
    struct Case {
        const char* name;
        COLORREF background, colour2, printer2;
        COLORREF expected2, expected3;
    };
    const Case cases[] = {
        {"dark screen", 0x000000, 0xFFFFFF, 0x123456, 0x123456, 0x000080},
        {"dark blue screen", 0x400000, 0xFFFFFF, 0xFFFFFF, 0x000000, 0x000080},  // the printer's white too
        {"light screen", 0xFFFFFF, 0x00FF00, 0x123456, 0x00FF00, 0xFF0000},
        {"light screen with a white pen", 0xF0F0F0, 0xFFFFFF, 0x123456, 0x000000, 0xFF0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JwwHeaderSpec spec;
        spec.colours[0] = c.background;
        spec.colours[2] = c.colour2;
        spec.printerColours[2] = c.printer2;
        JwwObjects o(600);
        o.NewClass("CDataSen").Line(0, 0, 1, 1, {1, 2, 0});
        o.Tag(0x8001).Line(0, 0, 2, 2, {1, 3, 0});
        EntityList list;
        const Read r = ReadBytes(JwwFile(spec, 2, o), &list);
        ASSERT_EQ(r.result, 0) << r.message;
        const auto e = Entities(list);
        ASSERT_EQ(e.size(), 2u);
        EXPECT_EQ(e[0]->colour, c.expected2);
        EXPECT_EQ(e[1]->colour, c.expected3);
        for (COLORREF colour : r.context.penColors)
            EXPECT_NE(colour, kViewBackground);
    }
}

// Our earlier writer put the drawing's most used colour in colour 0 (black
// in a plan of black lines) and its fixed printer table after it, whose
// colours 1 and 2 are cyan and black. A dark colour 0 that objects are drawn
// in is no screen background: such a file keeps its screen colours, red and
// blue included.
TEST(JwwRead, ADrawingOfTheEarlierWriterKeepsItsColours)
{
    JwwHeaderSpec spec;
    spec.version = 230;
    const COLORREF black = 0x000000, red = 0x0000FF, blue = 0xFF0000, unused = 0xC0C000;
    const COLORREF screen[10] = {black, red, blue, unused, unused, unused, unused, unused, unused, unused};
    const COLORREF printer[10] = {0xFFFFFF, 0xFFFF00, 0x000000, 0x00FF00, 0x00FFFF,
                                  0xFF00FF, 0xFF0000, 0x808000, 0x0000E1, 0xC0C0C0};
    std::copy(std::begin(screen), std::end(screen), spec.colours);
    std::copy(std::begin(printer), std::end(printer), spec.printerColours);
    struct Case {
        const char* name;
        std::vector<std::uint16_t> colours;  // of the lines, in order
        std::vector<COLORREF> expected;
    };
    const Case cases[] = {
        {"black, red and blue lines", {0, 0, 1, 2}, {black, black, red, blue}},
        {"black lines alone", {0, 0}, {black, black}},
        // Nothing in colour 0: a dark background after all, and paper's colours.
        {"red and blue lines alone", {1, 2}, {0xFFFF00, 0x000000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JwwObjects o(spec.version);
        for (std::size_t i = 0; i < c.colours.size(); ++i) {
            if (i == 0)
                o.NewClass("CDataSen", 230);
            else
                o.Tag(0x8001);
            o.Line(0, 0, 1.0 + static_cast<double>(i), 1, {1, c.colours[i], 0});
        }
        EntityList list;
        const Read r = ReadBytes(JwwFile(spec, static_cast<std::uint16_t>(c.colours.size()), o), &list);
        ASSERT_EQ(r.result, 0) << r.message;
        std::vector<COLORREF> got;
        for (const Entity* e : Entities(list))
            got.push_back(e->colour);
        EXPECT_EQ(got, c.expected);
        FreeAllEntities(&list);
    }
}

TEST(JwwRead, LineStyles)
{
    const int expected[] = {0, 0, 1, 2, 2, 3, 3, 4, 4, 1, 0};
    for (int style = 0; style <= 10; ++style)
        EXPECT_EQ(MapJwwLineStyle(style), expected[style]) << style;
    EXPECT_EQ(MapJwwLineStyle(100), 0);
}

// Points with a marker carry a code, an angle and a scale; temporary points
// stay points; a solid of colour 10 carries its own colour. The line after
// each proves the record was stepped over exactly.
TEST(JwwRead, PointAndSolidRecords)
{
    JwwObjects o(600);
    o.NewClass("CDataTen").Point(1, 2, 0, {100, 1, 0});
    o.NewClass("CDataSen").Line(7, 7, 8, 8);
    o.Tag(0x8001).Point(3, 4, 1);
    o.NewClass("CDataSolid").Base({1, 10, 0});
    o.out.RepeatF64(8, 1.0).U32(0x123456);
    o.Tag(0x8003).Line(7, 7, 8, 9);
    o.Tag(0x8006).Base({1, 2, 0});
    o.out.RepeatF64(8, 1.0);
    o.Tag(0x8003).Line(7, 7, 8, 10);
    EntityList list;
    const Read r = ReadBytes(JwwFile({}, 7, o), &list);
    ASSERT_EQ(r.result, 0) << r.message;
    const auto e = Entities(list);
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0]->type, kEntityPoint);
    EXPECT_EQ(e[0]->values, (std::vector<float>{PX(1), PY(2)}));
    EXPECT_EQ(e[1]->values[3], PY(8));
    EXPECT_EQ(e[2]->type, kEntityPoint);
    EXPECT_EQ(e[2]->values, (std::vector<float>{PX(3), PY(4)}));
    EXPECT_EQ(e[3]->values[3], PY(9));
    EXPECT_EQ(e[4]->values[3], PY(10));
    // The solids are passed over, and counted.
    ASSERT_EQ(r.context.passedOver.kinds.size(), 1u);
    EXPECT_EQ(r.context.passedOver.kinds[0].name, std::string("ソリッド"_cp932));
    EXPECT_EQ(r.context.passedOver.kinds[0].count, 2);
}

// A dimension gives its line and its text; from version 420 a word and two
// lines and four points follow it, which are stepped over.
TEST(JwwRead, DimensionRecords)
{
    for (std::uint32_t version : {351u, 420u, 700u}) {
        JwwHeaderSpec spec;
        spec.version = version;
        JwwObjects o(version);
        o.NewClass("CDataSunpou").Base({0, 0, 2});
        o.Line(0, 0, 10, 0, {1, 2, 2});
        o.Text(4, 1, 2.5, 2.5, 0, "1,000", {1, 3, 2});
        if (version >= 420) {
            o.out.U16(0);
            o.Line(0, 0, 0, -2).Line(10, 0, 10, -2);
            o.Point(0, 0, 0, {100, 1, 0}).Point(10, 0).Point(0, -2).Point(10, -2);
        }
        o.NewClass("CDataSen").Line(1, 1, 2, 2);
        EntityList list;
        const Read r = ReadBytes(JwwFile(spec, 2, o), &list);
        ASSERT_EQ(r.result, 0) << version << " " << r.message;
        const auto e = Entities(list);
        ASSERT_EQ(e.size(), 3u) << version;
        EXPECT_EQ(e[0]->type, kEntityLine);
        EXPECT_EQ(e[0]->values[2], PX(10));
        EXPECT_EQ(e[0]->colour, 0x00FF00u);
        EXPECT_EQ(e[0]->layer, 2);
        EXPECT_EQ(e[1]->type, kEntityText);
        EXPECT_EQ(e[1]->text, "1,000");
        EXPECT_EQ(e[2]->values[3], PY(2)) << version;
    }
}

// Block insertions and definitions in the list are stepped over with their
// members; nothing of them is shown.
TEST(JwwRead, BlocksAreSteppedOver)
{
    JwwObjects o(600);
    o.NewClass("CDataBlock").Base();
    o.out.RepeatF64(5, 1.0).U32(0);
    o.NewClass("CDataList").Base();
    o.out.U32(0).U32(1).U32(0x6A850F12).Str("block");
    o.out.U16(1);
    o.NewClass("CDataSen").Line(50, 50, 60, 60);  // a member, dropped
    o.Tag(0x8005).Line(1, 1, 2, 2);
    EntityList list;
    const Read r = ReadBytes(JwwFile({}, 3, o), &list);
    ASSERT_EQ(r.result, 0) << r.message;
    ASSERT_EQ(Entities(list).size(), 1u);
    EXPECT_EQ(list.head->values[0], PX(1));
    // The insertion is counted as passed over; the definition's members show
    // only through insertions.
    ASSERT_EQ(r.context.passedOver.kinds.size(), 1u);
    EXPECT_EQ(r.context.passedOver.kinds[0].name, std::string("ブロック図形"_cp932));
    EXPECT_EQ(r.context.passedOver.kinds[0].count, 1);

    // A definition inside a definition is no drawing.
    JwwObjects nested(600);
    nested.NewClass("CDataList").Base();
    nested.out.U32(0).U32(1).U32(0).Str("outer").U16(1);
    nested.Tag(0x8001).Base();
    nested.out.U32(1).U32(1).U32(0).Str("inner").U16(0);
    EntityList none;
    EXPECT_EQ(ReadBytes(JwwFile({}, 1, nested), &none).message, "JWW Read ERROR! #0004");
}

TEST(JwwRead, TextsAndNamesAreCutAtACharacterBoundary)
{
    std::string longText = "x";
    for (int i = 0; i < 70; ++i)
        longText += "間"_cp932;  // 141 bytes
    std::string longFont = "a";
    for (int i = 0; i < 30; ++i)
        longFont += "明"_cp932;  // 61 bytes
    JwwObjects o(600);
    o.NewClass("CDataMoji").Text(0, 0, 2, 2, 0, longText, {}, longFont);
    o.Tag(0x8001).Text(0, 0, 2, 2, 0, "");
    EntityList list;
    const Read r = ReadBytes(JwwFile({}, 2, o), &list);
    ASSERT_EQ(r.result, 0) << r.message;
    EXPECT_EQ(list.head->text, longText.substr(0, 125));
    EXPECT_EQ(list.head->font, longFont.substr(0, 43));
    EXPECT_EQ(list.tail->text, "");
}

TEST(JwwRead, Utf16StringsAreConvertedAndReplacementsCounted)
{
    JwwHeaderSpec spec;
    spec.version = 700;
    JwwObjects o(700);
    o.NewClass("CDataMoji").Base();
    o.out.F64(0).F64(0).F64(1).F64(0).U32(2).F64(2).F64(2).F64(0).F64(0);
    o.out.Str16(u"ＭＳ ゴシック").Str16(u"居間\u00e9\u00e8");
    EntityList list;
    const Read r = ReadBytes(JwwFile(spec, 1, o), &list);
    ASSERT_EQ(r.result, 0) << r.message;
    EXPECT_EQ(list.head->text, std::string("居間"_cp932) + "??");
    EXPECT_EQ(list.head->font, std::string("ＭＳ ゴシック"_cp932));
    EXPECT_EQ(r.context.replacedCharacters, 2);
}

TEST(JwwRead, SheetAndScaleFromTheHeader)
{
    struct Case {
        std::uint32_t paper;
        double scale;
        double width, height;
    };
    const std::vector<Case> cases = {
        {0, 50, 1189 * 50, 840 * 50}, {4, 100, 29700, 21000},  {8, 1, 2378, 1680},
        {11, 1, 1189 * 16, 840 * 16}, {14, 1, 100000, 100000}, {6, 100, 29700, 21000},
        {99, 1, 297, 210},            {3, 0, 420, 297},        {3, -5, 420, 297},
    };
    for (const Case& c : cases) {
        JwwHeaderSpec spec;
        spec.paper = c.paper;
        spec.scale = c.scale;
        const std::vector<std::uint8_t> bytes = JwwFile(spec, 0, JwwObjects(600));
        ArchiveReader archive(bytes);
        JwwReadContext context;
        std::string message;
        ASSERT_EQ(ReadJwwHeader(&context, archive, &message), 0);
        EXPECT_EQ(context.sheetWidth, c.width) << c.paper << " " << c.scale;
        EXPECT_EQ(context.sheetHeight, c.height) << c.paper << " " << c.scale;
    }
}

TEST(JwwRead, AFileThatCannotBeOpened)
{
    EntityList list;
    JwwReadContext context;
    std::string message;
    EXPECT_EQ(ReadJwwFile(&list, &context, std::string("/nonexistent/drawing.jww"), &message), 1);
    EXPECT_EQ(message, kJwwOpenErrorMessage);
}

// Another file is refused from its first bytes, never read whole: 4 TiB
// (sparse) would be more than any allocation may hold.
TEST(JwwRead, LargeOtherFileIsRefusedUnread)
{
    TempFolder folder;
    const std::string path = folder / "video.jww";
    const char head[] = "MZ not a drawing";
    ASSERT_TRUE(qv::WriteFileAtomically(path, head, sizeof head));
    std::filesystem::resize_file(path, std::uintmax_t{4} << 40);
    EntityList list;
    JwwReadContext context;
    std::string message;
    EXPECT_EQ(ReadJwwFile(&list, &context, path, &message), 1);
    EXPECT_EQ(message, kJwwNotJwwMessage);
    EXPECT_EQ(nullptr, list.head);
}
