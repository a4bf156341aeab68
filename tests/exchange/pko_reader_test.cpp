/*
 * Checks the PKO reader against files built in memory. Inline, Block and Leader make records,
 * PkoTestImage lays them out as bytes, Decode runs the reader on them, and the resulting list is
 * compared through FreeEntities and ExpectEntities. Damaged files are made by patching bytes of a
 * valid image at fixed offsets, so those offsets depend on the layout PkoTestImage writes. A few
 * tests go through a real file instead, where opening, early refusal or the report of skipped
 * entities matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "exchange/pko_file.h"
#include "model/entity_list.h"
#include "platform/cp932_literal.h"
#include "platform/file.h"
#include "tests/exchange/pko_image.h"
#include "tests/model/file_fixture.h"

namespace {

// What one entity should look like after reading, in the program's form and not the file's: the
// values are already floats and the tags those the reader assigns.
struct Expected {
    std::int16_t type;
    std::int16_t subtype;
    std::vector<std::int16_t> tags;
    std::vector<float> values;
    std::string text;
};

// The free entities of a list (a dimension's rebuilt children left out).
std::vector<const Entity*> FreeEntities(const EntityList& list)
{
    std::vector<const Entity*> out;
    // A child has its parent set and stands in the same list, so without this test the indices
    // used below would shift after a dimension.
    for (const Entity* e = list.head; e != nullptr; e = e->next)
        if (e->parent == nullptr)
            out.push_back(e);
    return out;
}

void ExpectEntities(const EntityList& list, const std::vector<Expected>& expected)
{
    const std::vector<const Entity*> got = FreeEntities(list);
    ASSERT_EQ(expected.size(), got.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        // The trace names the entity's place among the free ones, which differs from its record's
        // place once the file holds skipped records.
        SCOPED_TRACE("entity " + std::to_string(i) + " of type " + std::to_string(expected[i].type));
        EXPECT_EQ(expected[i].type, got[i]->type);
        EXPECT_EQ(expected[i].subtype, got[i]->subtype);
        // Polygons and curves such as types 26 and 90 carry no tags, so for them the tags in the
        // table stay empty and are not compared.
        if (IsTaggedType(expected[i].type)) {
            EXPECT_EQ(expected[i].tags, got[i]->tags);
        }
        EXPECT_EQ(expected[i].values, got[i]->values);
        EXPECT_EQ(expected[i].text, got[i]->text);
        EXPECT_EQ(0, got[i]->floor);
    }
}

// Decodes without centring, so coordinates come back as the file gives them. A test that looks at
// the header passes its own context; the others use a fresh local one.
PkoResult Decode(const std::vector<std::uint8_t>& bytes, EntityList& list, PkoContext* context = nullptr)
{
    PkoContext local;
    InitPkoContext(&local);
    return DecodePkoFile(bytes, context != nullptr ? context : &local, false, &list);
}

// A record whose data fits in its six value slots. The count and offset stay 0, so a text made
// this way has no string. Slots not given are 0 and values past the sixth are dropped.
PkoTestRecord Inline(std::int16_t type, std::vector<double> f, std::int16_t subtype = 0)
{
    PkoTestRecord r;
    r.type = type;
    r.subtype = subtype;
    for (std::size_t i = 0; i < f.size() && i < 6; ++i)
        r.f[i] = f[i];
    return r;
}

// A record whose data lies in a block. The count must be passed in the unit of the type: six for a
// paint of three points, but 8 for a text whose padded string takes 8 bytes.
PkoTestRecord Block(std::int16_t type, std::vector<std::uint8_t> block, std::int32_t count, std::int16_t subtype = 0)
{
    PkoTestRecord r;
    r.type = type;
    r.subtype = subtype;
    r.block = std::move(block);
    r.count = count;
    return r;
}

// A leader text: its tags and values, then its text block.
PkoTestRecord Leader(const PkoTestImage& image, const std::vector<std::int16_t>& tags,
                     const std::vector<double>& values, const std::string& text, std::int16_t subtype = 0)
{
    PkoTestRecord r;
    r.type = 41;
    r.subtype = subtype;
    r.leader = true;
    // The image decides whether the values are floats or doubles, so it must be of the kind the
    // record is added to.
    r.block = image.TagsAndValues(tags, values);
    const std::size_t tagsSize = r.block.size();
    const std::vector<std::uint8_t> s = PkoTestImage::String(text);
    r.block.insert(r.block.end(), s.begin(), s.end());
    // Slot 0 holds the number of values, slot 3 the size of the padded string and slot 4 where the
    // string starts. Here slot 4 is relative to the block; Bytes fills slot 1 and makes slot 4
    // absolute. In a drawing, eleven tags and values take 24 + 44 bytes, so the string starts 68
    // bytes into the block.
    r.f[0] = static_cast<double>(tags.size());
    r.f[3] = static_cast<double>(s.size());
    r.f[4] = static_cast<double>(tagsSize);
    r.count = static_cast<std::int32_t>(tags.size() + s.size());
    return r;
}

const std::vector<std::int16_t> kLeaderTags = {10, 20, 30, 40, 50, 60, 61, 70, 71, 80, 81};
const std::vector<double> kLeaderValues = {100, 200, 250, 250, 0, 10, 20, 30, 40, 50, 60};
// Twelve values, one more than the eleven places that have tags of their own.
const std::vector<double> kLeaderValuesAndOneMore = {100, 200, 250, 250, 0, 10, 20, 30, 40, 50, 60, 70};
const std::vector<std::int16_t> kAreaDimTags = {10, 11, 12, 13, 40, 41};
const std::vector<double> kAreaDimValues = {15.5, 300, 0, 1120, 500, 600};

// Every record type of a drawing file as the table gives it, in a file of
// kind 1 and of kind 2.
TEST(PkoReadDrawing, EveryRecordTypeAsTheTableGivesIt)
{
    for (std::uint8_t kind : {1, 2}) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        PkoTestImage image(kind);
        // The third slot is not part of a line: the 7 must not turn up among the four values,
        // which come from slots 0, 1, 3 and 4.
        PkoTestRecord line = Inline(20, {100, 100, 7, 1100, 600});
        line.pen = 23;
        line.layer = 4;
        line.colour = 0x123456;
        // The string is 4 bytes in CP932, two letters and one double-byte character, and is padded
        // to 8, which is the count given.
        PkoTestRecord text = Block(40, PkoTestImage::String("ABあ"_cp932), 8, 1);
        text.f[0] = 50;
        text.f[1] = 60;
        text.f[2] = 300;
        text.f[3] = 250;  // the width: taken as the height
        text.f[4] = 15;
        // The picture's second corner is read from slots 3 and 4 like a line's end, giving 0, 0,
        // 800, 600.
        PkoTestRecord picture = Block(80, PkoTestImage::String("/tmp/a.png"), 12);
        picture.f[3] = 800;
        picture.f[4] = 600;
        image.Add(Inline(10, {1, 2}))
            .Add(line)
            .Add(Inline(21, {-9999999, 5, 0, 9999999, 5}))
            .Add(Inline(22, {5, -9999999, 0, 5, 9999999}))
            .Add(Inline(23, {0, 0, 0, 10, 10}))
            .Add(Inline(30, {10, 20, 5, 99}))
            .Add(Inline(31, {10, 20, 5, 30, 60}, 1))
            .Add(text)
            .Add(Block(24, image.TagsAndValues({10, 20, 10, 20, 10, 20}, {0, 0, 10, 10, 20, 0}), 6))
            .Add(Block(26, image.Values({1, 2, 3, 4}), 4))
            .Add(Block(90, image.Values({0, 0, 10, 0, 10, 10}), 6))
            .Add(Block(50, image.TagsAndValues(kAreaDimTags, kAreaDimValues), 6, 8))
            .Add(Block(70, image.TagsAndValues({10, 20, 50, 51, 52}, {1, 2, 3, 4, 5}), 5, 2))
            .Add(Block(71, image.TagsAndValues({1, 0, 0, 60, 61, 62, 63, 50, 51, 52},
                                               {100, 100, 0, 0, 0, 10, 10, 5, 5, 5}),
                       10, 1))
            .Add(picture)
            .Add(Leader(image, kLeaderTags, kLeaderValues, "note", 11))
            .Add(Inline(11, {0, 0, 910}))  // the module reference: never read
            .Add(Inline(110, {1, 2, 3}))   // a type the program does not read
            .Add(Inline(40, {50, 60, 300, 250, 15}, 1));  // a text without its string

        EntityList list;
        ASSERT_EQ(PkoResult::ok, Decode(image.Bytes(), list));
        // Nineteen records give seventeen entities, since types 11 and 110 are skipped. Type 23
        // comes back as a plain line of type 20, the circle's fourth slot is dropped, and the last
        // text is kept with an empty string.
        ExpectEntities(
            list, {{10, 0, {10, 20}, {1, 2}, ""},
                   {20, 0, {10, 20, 11, 22}, {100, 100, 1100, 600}, ""},
                   {21, 0, {10, 20, 11, 22}, {-9999999, 5, 9999999, 5}, ""},
                   {22, 0, {10, 20, 11, 22}, {5, -9999999, 5, 9999999}, ""},
                   {20, 0, {10, 20, 11, 22}, {0, 0, 10, 10}, ""},
                   {30, 0, {10, 20, 40}, {10, 20, 5}, ""},
                   {31, 1, {10, 20, 40, 50, 51}, {10, 20, 5, 30, 60}, ""},
                   {40, 1, {10, 20, 30, 40, 50}, {50, 60, 300, 300, 15}, "ABあ"_cp932},
                   {24, 0, {10, 20, 10, 20, 10, 20}, {0, 0, 10, 10, 20, 0}, ""},
                   {26, 0, {}, {1, 2, 3, 4}, ""},
                   {90, 0, {}, {0, 0, 10, 0, 10, 10}, ""},
                   {50, 8, kAreaDimTags, {15.5, 300, 0, 1120, 500, 600}, ""},
                   {70, 2, {10, 20, 50, 51, 52}, {1, 2, 3, 4, 5}, ""},
                   {71, 1, {1, 0, 0, 60, 61, 62, 63, 50, 51, 52}, {100, 100, 0, 0, 0, 10, 10, 5, 5, 5}, ""},
                   {80, 0, {10, 20, 11, 22}, {0, 0, 800, 600}, "/tmp/a.png"},
                   {41, 11, kLeaderTags, {100, 200, 250, 250, 0, 10, 20, 30, 40, 50, 60}, "note"},
                   {40, 1, {10, 20, 30, 40, 50}, {50, 60, 300, 300, 15}, ""}});
        // FreeEntities returns a new vector at each call, but its pointers refer to entities owned
        // by the list and stay valid while the list does.
        const Entity* e = FreeEntities(list)[1];
        EXPECT_EQ(23, e->word3);
        EXPECT_EQ(4, e->layer);
        EXPECT_EQ(0x123456u, e->colour);
        EXPECT_EQ(std::string(kDefaultFontFace), FreeEntities(list)[7]->font);
        // The area dimension got its value text again.
        const Entity* dim = FreeEntities(list)[11];
        // The child must directly follow its dimension in the list, since it is looked for at
        // next.
        ASSERT_NE(nullptr, dim->next);
        EXPECT_EQ(dim, dim->next->parent);
        EXPECT_EQ(kEntityText, dim->next->type);
    }
}

// The first point (and a line's second) must lie within -9999999999.9 ..
// 99999999999.9; the types with blocks are not tested.
TEST(PkoReadDrawing, PointsOutsideTheCoordinateRangeAreSkipped)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A record that is not taken is skipped and the file still reads as ok, so each case looks
    // only at whether the list is empty. The limits are tested on the stored floats: 99999999999.9
    // is stored as 99999997952, which is inside. At the low end neighbouring floats are 1024
    // apart, so -9999998976 is inside while the next one, -10000000000, is outside.
    struct Case {
        const char* name;
        PkoTestRecord record;
        bool taken;
    } cases[] = {
        {"largest x", Inline(10, {99999999999.9, 0}), true},
        {"x 1e12", Inline(10, {1e12, 0}), false},
        {"y near the lowest", Inline(10, {0, -9999998976.0}), true},
        {"y -1e10", Inline(10, {0, -1e10}), false},  // exact as a float, below -9999999999.9
        {"y -1e11", Inline(10, {0, -1e11}), false},
        {"NaN", Inline(10, {nan, 0}), false},
        {"line end 1e12", Inline(20, {0, 0, 0, 1e12, 0}), false},
        {"guide end 1e12", Inline(21, {0, 0, 0, 0, 1e12}), false},
        {"circle centre", Inline(30, {0, 1e12, 5}), false},
        {"circle radius", Inline(30, {0, 0, 1e12}), true},
        {"arc", Inline(31, {1e12, 0, 5, 0, 90}), false},
        {"text", Inline(40, {1e12, 0, 10, 10, 0}), false},
        {"spline", Block(24, PkoTestImage(1).TagsAndValues({10, 20}, {1e12, 0}), 2), true},
        {"image", Inline(80, {1e12, 0, 0, 1, 1}), true},
        // A part's double beyond a float reads as an infinity.
        {"dimension with an infinity",
         Block(50, PkoTestImage(1).TagsAndValues(kAreaDimTags, {15.5, 300, 0, 1120, 500, -std::numeric_limits<double>::infinity()}),
               6, 8),
         false},
        {"dimension", Block(50, PkoTestImage(1).TagsAndValues(kAreaDimTags, kAreaDimValues), 6, 8), true},
        // No value of any record may be no number.
        {"text angle NaN", Inline(40, {0, 0, 10, 10, nan}), false},
        {"text angle infinite", Inline(40, {0, 0, 10, 10, std::numeric_limits<double>::infinity()}), false},
        {"text height infinite", Inline(40, {0, 0, std::numeric_limits<double>::infinity(), 10, 0}), false},
        {"arc end angle NaN", Inline(31, {0, 0, 5, 0, nan}), false},
        {"polygon vertex NaN", Block(26, PkoTestImage(1).Values({0, 0, nan, 5}), 4), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EntityList list;
        // Each case gets a file and a list of its own; otherwise an entity taken earlier would
        // make a skipped record look taken.
        ASSERT_EQ(PkoResult::ok, Decode(PkoTestImage(1).Add(c.record).Bytes(), list));
        EXPECT_EQ(c.taken, list.head != nullptr);
    }
    // A leader text has its point in the block, yet the point is held to the range like that of a
    // plain text. It stands apart from the table because Leader needs an image to build the block.
    PkoTestImage image(1);
    EntityList list;
    ASSERT_EQ(PkoResult::ok,
              Decode(image.Add(Leader(image, kLeaderTags, {1e12, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0}, "x")).Bytes(), list));
    EXPECT_EQ(nullptr, list.head);
}

// Strings come back up to the drawing's limits, cut at a character boundary;
// blocks of any size the file holds come back whole.
TEST(PkoReadDrawing, StringsUpToTheLimitsAndBlocksOfAnySize)
{
    const std::string kanji = "漢"_cp932;  // one double-byte character
    std::string text126(126, 'a');
    // The character takes the 126th and 127th bytes, so a cut after 126 bytes would leave half of
    // it. The reader has to drop it whole and keep the 125 letters.
    std::string straddling = std::string(125, 'a') + kanji + "b";  // 128 bytes, the kanji across 126
    std::string path255 = "/" + std::string(254, 'p');
    // Without a terminating NUL the count alone ends the string: all 8 bytes are text.
    std::string noNul(8, 'z');

    PkoTestImage image(1);
    // The counts are the padded sizes: 126 bytes become 128, 128 become 132, 255 become 256 and
    // 257 become 260. The path of 257 bytes is cut to 255, so both pictures end up with the same
    // text.
    image.Add(Block(40, PkoTestImage::String(text126), 128))
        .Add(Block(40, PkoTestImage::String(straddling), 132))
        .Add(Block(40, std::vector<std::uint8_t>(noNul.begin(), noNul.end()), 8))
        .Add(Block(40, {}, 0))
        .Add(Block(80, PkoTestImage::String(path255), 256))
        .Add(Block(80, PkoTestImage::String(path255 + "qq"), 260));
    std::vector<double> curve;
    for (int i = 0; i < 6000; ++i)
        curve.push_back(i);
    image.Add(Block(26, image.Values(curve), 6000));
    // Thirty values beyond the usual eleven make 41, which shows that a leader's values are not
    // limited to the places its style uses. The last one is 29.
    std::vector<std::int16_t> longTags = kLeaderTags;
    std::vector<double> longValues = kLeaderValues;
    for (int i = 0; i < 30; ++i) {
        longTags.push_back(90);
        longValues.push_back(i);
    }
    image.Add(Leader(image, longTags, longValues, text126));

    EntityList list;
    ASSERT_EQ(PkoResult::ok, Decode(image.Bytes(), list));
    const std::vector<const Entity*> e = FreeEntities(list);
    ASSERT_EQ(8u, e.size());
    EXPECT_EQ(text126, e[0]->text);
    EXPECT_EQ(std::string(125, 'a'), e[1]->text);
    EXPECT_EQ(noNul, e[2]->text);
    EXPECT_EQ("", e[3]->text);
    EXPECT_EQ(path255, e[4]->text);
    EXPECT_EQ(path255, e[5]->text);
    // The size is asserted before back() is used, which is undefined on an empty vector.
    ASSERT_EQ(6000u, e[6]->values.size());
    EXPECT_EQ(6000, e[6]->valueCount);
    EXPECT_EQ(5999.0f, e[6]->values.back());
    EXPECT_EQ(41u, e[7]->values.size());
    EXPECT_EQ(29.0f, e[7]->values.back());
    EXPECT_EQ(text126, e[7]->text);
}

// Files refused: not a PKO file, or a count, offset or string that leaves the
// file. Nothing of the file is kept; what the list held before stays.
TEST(PkoReadDrawing, RefusedFilesAddNothing)
{
    // A header, a directory and one point: 524 + 48 = 572 bytes. The cases below change or cut
    // copies of it.
    const std::vector<std::uint8_t> valid = PkoTestImage(1).Add(Inline(10, {1, 2})).Bytes();
    auto with = [&](std::size_t at, std::uint8_t v) {
        std::vector<std::uint8_t> b = valid;
        b.at(at) = v;
        return b;
    };
    // Bytes 2 and 3 follow the letters PK; with these pairs they form the signatures of ZIP
    // archives, which begin with the same two letters.
    auto zip = [&](std::uint8_t a, std::uint8_t b) {
        std::vector<std::uint8_t> z = valid;
        z[2] = a;
        z[3] = b;
        return z;
    };
    auto withI32 = [&](std::vector<std::uint8_t> b, std::size_t at, std::uint32_t v) {
        PutU32(b, at, v);
        return b;
    };
    PkoTestImage damaged(1);
    damaged.Add(Inline(10, {1, 2}));
    PkoTestRecord spline = Block(24, damaged.TagsAndValues({10, 20}, {1, 2}), 2);
    // Add changes the image it is called on and returns a reference to it, so each variant starts
    // from a copy. Otherwise the text and leader files would not have their tested record in
    // second place.
    const std::vector<std::uint8_t> withSpline = PkoTestImage(damaged).Add(spline).Bytes();
    PkoTestRecord text = Block(40, PkoTestImage::String("abc"), 4);
    const std::vector<std::uint8_t> withText = PkoTestImage(damaged).Add(text).Bytes();
    const std::vector<std::uint8_t> withLeader =
        PkoTestImage(damaged).Add(Leader(damaged, kLeaderTags, kLeaderValues, "note")).Bytes();
    // In a drawing's record the value slots start 16 bytes in, the count is at 40 and the offset
    // at 44. The patches below rely on these places.
    const std::size_t second = 524 + 48;  // the second record
    // Seven lines, all but the first two zeroed, as a file cut and padded
    // with zeros holds them.
    std::vector<std::uint8_t> zeroedEnd = [] {
        PkoTestImage seven(1);
        for (int i = 0; i < 7; ++i)
            seven.Add(Inline(20, {0, 0, 0, 10.0 + i, 10}));
        return seven.Bytes();
    }();
    // The directory still promises seven records and the file is long enough for them, so no size
    // check catches this. It is the type 0 of the zeroed records that makes the file damaged.
    std::fill(zeroedEnd.begin() + 524 + 2 * 48, zeroedEnd.end(), 0);

    // The result tells two failures apart: notPkoFile when the first 192 bytes are missing or do
    // not identify a PKO file, damaged when they do but the rest does not hold together. So 191
    // bytes are no PKO file, while 300 bytes are a damaged one. A count of 2 would need 524 + 96 =
    // 620 bytes from a file of 572.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        PkoResult result;
    } cases[] = {
        {"kind 0", with(158, 0), PkoResult::notPkoFile},
        {"kind 4", with(158, 4), PkoResult::notPkoFile},
        {"zip local header", zip(3, 4), PkoResult::notPkoFile},
        {"zip end record", zip(5, 6), PkoResult::notPkoFile},
        {"zip spanned", zip(7, 8), PkoResult::notPkoFile},
        {"no PK", with(1, 'X'), PkoResult::notPkoFile},
        {"191 bytes", std::vector<std::uint8_t>(valid.begin(), valid.begin() + 191), PkoResult::notPkoFile},
        {"empty", {}, PkoResult::notPkoFile},
        {"header cut", std::vector<std::uint8_t>(valid.begin(), valid.begin() + 300), PkoResult::damaged},
        {"directory cut", std::vector<std::uint8_t>(valid.begin(), valid.begin() + 520), PkoResult::damaged},
        {"count past the end", withI32(valid, 520, 2), PkoResult::damaged},
        {"negative count", withI32(valid, 520, 0xFFFFFFFFu), PkoResult::damaged},
        {"first record past the end", withI32(valid, 516, 600), PkoResult::damaged},
        {"values past the end", withI32(withSpline, second + 40, 1000), PkoResult::damaged},
        {"block offset past the end", withI32(withSpline, second + 44, 100000), PkoResult::damaged},
        {"negative block count", withI32(withSpline, second + 40, 0x80000000u), PkoResult::damaged},
        {"text past the end", withI32(withText, second + 40, 64), PkoResult::damaged},
        {"leader values past the end", [&] {
             // The number of values is itself stored as a float in slot 0, so it can be too large
             // or no number at all; both must be refused before it is used as a size.
             std::vector<std::uint8_t> b = withLeader;
             PutF32(b, second + 16, 5000.0f);
             return b;
         }(), PkoResult::damaged},
        {"leader text past the end", [&] {
             std::vector<std::uint8_t> b = withLeader;
             PutF32(b, second + 16 + 12, 4096.0f);
             return b;
         }(), PkoResult::damaged},
        {"leader count not a number", [&] {
             std::vector<std::uint8_t> b = withLeader;
             PutF32(b, second + 16, std::numeric_limits<float>::quiet_NaN());
             return b;
         }(), PkoResult::damaged},
        {"a record of type 0", with(524, 0), PkoResult::damaged},
        {"records zeroed at the end", zeroedEnd, PkoResult::damaged},
        {"leader offset negative", [&] {
             std::vector<std::uint8_t> b = withLeader;
             PutF32(b, second + 20, -4.0f);
             return b;
         }(), PkoResult::damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EntityList list;
        EntityAttr a;
        a.type = kEntityPoint;
        a.valueCount = 2;
        // The list starts with one point, so that a refusal can be told from a reader that clears
        // the list or leaves part of the file in it.
        const float before[] = {7, 8};
        ASSERT_EQ(0, CreateEntity(a, nullptr, &list, nullptr, 0, before, nullptr));
        Entity* kept = list.head;
        EXPECT_EQ(c.result, Decode(c.bytes, list));
        // Head, tail and next together show that nothing was put before or after the point.
        EXPECT_EQ(kept, list.head);
        EXPECT_EQ(kept, list.tail);
        EXPECT_EQ(nullptr, kept->next);
        EXPECT_STRNE("", PkoResultMessage(c.result));
    }
    // Another file beginning "PK" is read.
    EntityList list;
    // Only the third byte differs from a valid file here. The two letters are enough as long as
    // the bytes after them are not one of the ZIP pairs.
    EXPECT_EQ(PkoResult::ok, Decode(with(2, 'x'), list));
    EXPECT_NE(nullptr, list.head);
}

// A hatch or a paint without a boundary (no values, or a hatch's header
// alone) is drawn as nothing: it is passed over and counted, so that no
// writer is later given it; those with a boundary are read.
TEST(PkoReadDrawing, FillsWithoutABoundaryArePassedOver)
{
    PkoTestImage image(1);
    const std::vector<std::int16_t> header = {3, 0, 0, 0, 0, 0, 0};
    // Seven values make up a hatch's header; boundary points come after them. With exactly seven
    // there is no boundary, and with 7 + 6 = 13 there is a triangle.
    const std::vector<double> headerValues = {100, 100, 0, 0, 0, 10, 10};
    std::vector<std::int16_t> hatchTags = header;
    std::vector<double> hatchValues = headerValues;
    for (double v : {0.0, 0.0, 10.0, 0.0, 10.0, 10.0})
        hatchValues.push_back(v);
    for (int i = 0; i < 3; ++i) {
        hatchTags.push_back(10);
        hatchTags.push_back(20);
    }
    const std::vector<std::int16_t> paintTags = {10, 20, 10, 20, 10, 20};
    const std::vector<double> paintValues = {0, 0, 10, 0, 10, 10};
    // Three fills without a boundary come first, then a line, a hatch and a paint that must be
    // kept. The hatch with no values and the one with only its header count as the same kind,
    // hence 2 hatches and 1 paint.
    image.Add(Block(71, {}, 0, 1));
    image.Add(Block(70, {}, 0, 3));
    image.Add(Block(71, image.TagsAndValues(header, headerValues), 7, 1));
    image.Add(Inline(20, {0, 0, 0, 10, 10}));
    image.Add(Block(71, image.TagsAndValues(hatchTags, hatchValues), static_cast<std::int32_t>(hatchTags.size()), 1));
    image.Add(Block(70, image.TagsAndValues(paintTags, paintValues), 6, 3));
    TempFolder folder;
    const std::string path = folder / "fills.pko";
    const std::vector<std::uint8_t> bytes = image.Bytes();
    // ReadPkoForExchange takes a path and is the call that reports what was passed over, so this
    // test needs a file on disk.
    ASSERT_TRUE(qv::WriteFileAtomically(path, bytes.data(), bytes.size()));
    EntityList list;
    const ExchangeResult r = ReadPkoForExchange(path, false, &list);
    ASSERT_TRUE(r.ok) << r.message;
    std::vector<int> types;
    for (const Entity* e = list.head; e != nullptr; e = e->next)
        types.push_back(e->type);
    EXPECT_EQ(types, (std::vector<int>{kEntityLine, kEntityHatch, kEntityPaint}));
    ASSERT_EQ(r.passedOver.kinds.size(), 2u);
    EXPECT_EQ(r.passedOver.kinds[0].name, "境界のないハッチング"_cp932);
    EXPECT_EQ(r.passedOver.kinds[0].count, 2);
    EXPECT_EQ(r.passedOver.kinds[1].name, "境界のない塗りつぶし"_cp932);
    EXPECT_EQ(r.passedOver.kinds[1].count, 1);
    FreeAllEntities(&list);
}

// The header's fields land in the context; a settings colour of 0 becomes
// grey.
TEST(PkoReadDrawing, HeaderFieldsLandInTheContext)
{
    // An image without records is valid: the count is 0 and the file ends after the directory, at
    // 524 bytes.
    std::vector<std::uint8_t> bytes = PkoTestImage(1).Bytes();
    PutText(bytes, 4, "plan");
    PutText(bytes, 65, "me");
    // The settings start at offset 240, so offset 248 is their byte 8. The number is stored low
    // byte first as 1, 2, 3, 0, which puts 1 at byte 8 and 3 at byte 10.
    PutU32(bytes, 248, 0x00030201u);
    PutU32(bytes, 356, 11);
    // The extra numbers are four bytes each from offset 356, so 372 is the one with index 4.
    PutU32(bytes, 372, 15);
    PkoContext context;
    InitPkoContext(&context);
    EntityList list;
    ASSERT_EQ(PkoResult::ok, Decode(bytes, list, &context));
    EXPECT_EQ('p', context.header[4]);
    EXPECT_EQ('m', context.header[65]);
    EXPECT_EQ(1, context.header[158]);
    EXPECT_EQ(3.0, context.sheet[3]);  // the hand-made sheet holds 0, 1, 2, ...
    EXPECT_EQ(11.0, context.sheet[11]);
    EXPECT_EQ(1, context.settings[8]);
    EXPECT_EQ(3, context.settings[10]);
    // Bytes 100 to 103 were zero in the file, at offset 340. Three of them become 154 and the
    // fourth stays 0.
    EXPECT_EQ(154, context.settings[100]);
    EXPECT_EQ(154, context.settings[102]);
    EXPECT_EQ(0, context.settings[103]);
    EXPECT_EQ(11, context.extra[0]);
    EXPECT_EQ(15, context.extra[4]);
}

// Part files: doubles, a hundredfold text subtype with the font name's
// length, dimensions and paints without their first values, name items.
TEST(PkoReadPart, RecordsAndNameItems)
{
    PkoTestImage image(3);
    // Two more than the 128 the context keeps; the surplus is dropped without refusing the file.
    for (int i = 0; i < 130; ++i)
        image.NameItem("item" + std::to_string(i), static_cast<std::uint8_t>(i));
    const std::string font = "ＭＳ Mincho"_cp932;  // 11 bytes
    std::vector<std::uint8_t> textAndFont{'a', 'b', 'c', 0};
    textAndFont.insert(textAndFont.end(), font.begin(), font.end());
    textAndFont.push_back(0);
    // The subtype packs two numbers: 212 is subtype 2 and a font name of 12 bytes, the 11 of the
    // name and its NUL. The count covers only the 4 bytes of the text, and the name follows
    // directly after them.
    PkoTestRecord thin = Block(40, textAndFont, 4, 2 * 100 + 12);
    thin.f[0] = 0.125;
    thin.f[2] = 300;
    thin.f[3] = 1.0;  // below 1.5: the height
    PkoTestRecord wide = thin;
    wide.f[3] = 200;  // kept
    // The remainder of 100 is 0, so the font bytes still in the block are ignored and the text
    // gets the default face.
    wide.subtype = 100;  // no font name
    PkoTestRecord leader = Leader(image, kLeaderTags, kLeaderValues, "ab", 1 * 100 + 0);
    std::vector<std::int16_t> manyTags(256, 90);
    std::vector<double> manyValues(256, 1);
    // Ten records give seven entities. A dimension loses its first three values and a paint its
    // first two, so nine become six and six become four. A dimension with only two values has too
    // few to drop and is skipped, as are the leader with 256 values and the curve with values no
    // float can hold.
    image.Add(Inline(20, {0.1, 0.2, 0, 3, 4}))
        .Add(thin)
        .Add(wide)
        .Add(Block(50, image.TagsAndValues({1, 2, 3, 10, 11, 12, 13, 40, 41}, {9, 9, 9, 15.5, 300, 0, 1120, 500, 600}), 9, 8))
        .Add(Block(70, image.TagsAndValues({7, 7, 10, 20, 10, 20}, {9, 9, 1, 2, 3, 4}), 6, 2))
        .Add(Block(50, image.TagsAndValues({1, 2}, {9, 9}), 2, 8))   // fewer values than it drops
        .Add(leader)
        .Add(Leader(image, manyTags, manyValues, "x"))   // more than 255 values: skipped
        .Add(Block(26, image.Values({1.5, 2.5, 1e300, -1e300}), 4))  // beyond a float: skipped
        .Add(Block(26, image.Values({1.5, 2.5, 3.5, 4.5}), 4));

    PkoContext context;
    InitPkoContext(&context);
    EntityList list;
    ASSERT_EQ(PkoResult::ok, Decode(image.Bytes(), list, &context));
    ExpectEntities(list, {{20, 0, {10, 20, 11, 22}, {0.1f, 0.2f, 3, 4}, ""},
                          {40, 2, {10, 20, 30, 40, 50}, {0.125f, 0, 300, 300, 0}, "abc"},
                          {40, 1, {10, 20, 30, 40, 50}, {0.125f, 0, 300, 200, 0}, "abc"},
                          {50, 8, {10, 11, 12, 13, 40, 41}, {15.5, 300, 0, 1120, 500, 600}, ""},
                          {70, 2, {10, 20, 10, 20}, {1, 2, 3, 4}, ""},
                          {41, 1, kLeaderTags, {100, 200, 250, 250, 0, 10, 20, 30, 40, 50, 60}, "ab"},
                          {26, 0, {}, {1.5, 2.5, 3.5, 4.5}, ""}});
    const std::vector<const Entity*> e = FreeEntities(list);
    EXPECT_EQ(font, e[1]->font);
    EXPECT_EQ(std::string(kDefaultFontFace), e[2]->font);
    EXPECT_EQ(std::string(kDefaultFontFace), e[5]->font);

    EXPECT_EQ(128, context.nameItemCount);
    EXPECT_EQ("item0", context.itemNames[0]);
    EXPECT_EQ("item127", context.itemNames[127]);
    EXPECT_EQ(127, context.itemFlags[127]);
    EXPECT_EQ(0.5, context.sheet[0]);
    EXPECT_EQ(11.5, context.sheet[11]);
    // The part's eight numbers 100 to 107 land in the settings from byte 72 on, four bytes each,
    // so the last is at 72 + 7 * 4 = 100.
    EXPECT_EQ(100u, U32At(std::vector<std::uint8_t>(context.settings.begin(), context.settings.end()), 72));
    EXPECT_EQ(107u, U32At(std::vector<std::uint8_t>(context.settings.begin(), context.settings.end()), 100));
}

TEST(PkoReadPart, RefusedWhenItsCountsLeaveTheFile)
{
    PkoTestImage image(3);
    image.NameItem("a", 0).Add(Inline(10, {1, 2}));
    const std::vector<std::uint8_t> valid = image.Bytes();
    // The part header is 328 bytes, then come 40 for the one name item and 12 for the directory,
    // so the record is at 380. In its 72 bytes the count is at 64 and the offset at 68.
    const std::size_t record = 328 + 40 + 12;
    auto withI32 = [&](std::size_t at, std::uint32_t v) {
        std::vector<std::uint8_t> b = valid;
        PutU32(b, at, v);
        return b;
    };
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"header cut", std::vector<std::uint8_t>(valid.begin(), valid.begin() + 327)},
        {"name items past the end", withI32(324, 1000)},
        {"negative name items", withI32(324, 0xFFFFFFF0u)},
        {"records past the end", withI32(328 + 40 + 8, 2)},
        {"text past the end", [&] {
             std::vector<std::uint8_t> b = valid;
             // The point is turned into a text whose 16 bytes start 8 bytes before the end of the
             // file, so 8 of them are missing.
             PutI16(b, record, 40);
             PutU32(b, record + 64, 16);
             PutU32(b, record + 68, static_cast<std::uint32_t>(valid.size() - 8));
             return b;
         }()},
        {"font past the end", [&] {
             std::vector<std::uint8_t> b = valid;
             PutI16(b, record, 40);
             // Here the 4 bytes of text fit, but subtype 99 means subtype 0 with a font name of 99
             // bytes, which runs past the end. The font needs a check of its own.
             PutI16(b, record + 2, 99);
             PutU32(b, record + 64, 4);
             PutU32(b, record + 68, static_cast<std::uint32_t>(valid.size() - 8));
             return b;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EntityList list;
        EXPECT_EQ(PkoResult::damaged, Decode(c.bytes, list));
        EXPECT_EQ(nullptr, list.head);
    }
}

// Opened as a drawing, the list is centred at the user origin: the centre of
// its extents lands there, and every coordinate of every type moves by the
// same offset.
TEST(PkoReadDrawing, OpenedAsADrawingItIsCentred)
{
    PkoTestImage image(1);
    image.Add(Inline(20, {0, 0, 0, 1000, 500}))
        .Add(Block(90, image.Values({0, 0, 10, 0, 10, 10}), 6))
        .Add(Inline(80, {-50, -60, 0, 70, 80}))
        .Add(Inline(21, {-9999999, 5, 0, 9999999, 5}))
        .Add(Block(70, image.TagsAndValues({10, 20, 0, 2, 3, 4, 5, 50, 51, 52}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),
                   10, 3));
    PkoContext context;
    InitPkoContext(&context);
    EntityList list;
    // The third argument turns the centring on; Decode leaves it off.
    ASSERT_EQ(PkoResult::ok, DecodePkoFile(image.Bytes(), &context, true, &list));
    const ExchangeExtents ext = GetPkoExtents(&list);
    EXPECT_FLOAT_EQ(160160.0f, (ext.minX + ext.maxX) / 2);
    EXPECT_FLOAT_EQ(68250.0f, (ext.minY + ext.maxY) / 2);
    // The centre before the move is that of the first line, (500, 250), so the offset is 159660
    // and 68000. Neither the picture, though it reaches to -50 and -60, nor the ends of the guide
    // line may widen the extents.
    const float dx = 160160 - 500, dy = 68250 - 250;
    const std::vector<const Entity*> e = FreeEntities(list);
    ASSERT_EQ(5u, e.size());
    EXPECT_EQ((std::vector<float>{dx, dy, 1000 + dx, 500 + dy}), e[0]->values);
    EXPECT_EQ((std::vector<float>{dx, dy, 10 + dx, dy, 10 + dx, 10 + dy}), e[1]->values);
    EXPECT_EQ((std::vector<float>{-50 + dx, -60 + dy, 70 + dx, 80 + dy}), e[2]->values);
    // The guide's ends at -9999999 and 9999999 stand for its endless length and must stay exact,
    // so only its y moves.
    EXPECT_EQ((std::vector<float>{-9999999, 5 + dy, 9999999, 5 + dy}), e[3]->values);
    // Which values move is decided by their tags. Those tagged 3 and 52, here 5 and 10, are not
    // coordinates and stay as they are, while the others move in x or y.
    EXPECT_EQ((std::vector<float>{1 + dx, 2 + dy, 3 + dx, 4 + dy, 5, 6 + dx, 7 + dy, 8 + dx, 9 + dy, 10}),
              e[4]->values);
}

// A large file that is no PKO file is refused from its first bytes, without
// reading the rest.
TEST(PkoReadFile, LargeOtherFileIsRefusedUnread)
{
    // The name ends in pko, so the refusal has to come from the content.
    TempFolder folder;
    const std::string path = folder.File("video.pko");
    WriteBytes(path, {'M', 'Z', 0, 0});
    // 4 TiB, sparse: more than any allocation may hold.
    std::filesystem::resize_file(path, std::uintmax_t{4} << 40);
    PkoContext context;
    InitPkoContext(&context);
    EntityList list;
    EXPECT_EQ(PkoResult::notPkoFile, ReadPkoFile(path, &context, true, &list));
}

TEST(PkoReadFile, MissingFileCannotBeOpened)
{
    TempFolder folder;
    PkoContext context;
    InitPkoContext(&context);
    EntityList list;
    qv::FileError cause = qv::FileError::none;
    // The optional last argument receives the reason from the file layer, which the result alone
    // does not give.
    EXPECT_EQ(PkoResult::cannotOpen, ReadPkoFile(folder.File("none.pko"), &context, true, &list, &cause));
    EXPECT_EQ(qv::FileError::fileNotFound, cause);
    EXPECT_EQ(nullptr, list.head);
}

}  // namespace

// Records may point at one data block, but all of them together cannot claim
// more bytes than the file holds: forty polygons on one block of 32767
// values would be five megabytes of values from a file of 130 kilobytes.
TEST(PkoReadDrawing, RecordsClaimingOneBlockBeyondTheFileAreRefused)
{
    const std::vector<double> values(32767, 1000.0);
    for (int sharing : {1, 40}) {
        SCOPED_TRACE(sharing);
        PkoTestImage image(1);
        image.Add(Block(90, image.Values(values), 32767));
        // The shared block follows the last record, so its place depends on how many records there
        // will be. It has to be worked out before the others are added, and the number of records
        // must then match.
        const std::int32_t blockAt = static_cast<std::int32_t>(kPkoFirstRecord + kPkoRecordSize * sharing);
        for (int i = 1; i < sharing; ++i) {
            // The block is left empty, so Bytes writes no data for this record and does not
            // replace the offset set here.
            PkoTestRecord r = Block(90, {}, 32767);
            r.offset = blockAt;
            image.Add(r);
        }
        EntityList list;
        // One record claims 32767 * 4 = 131068 bytes of a slightly larger file and is read. Forty
        // claim 5242720 bytes; each claim alone lies inside the file, so only their sum shows that
        // they are too many.
        EXPECT_EQ(sharing == 1 ? PkoResult::ok : PkoResult::damaged, Decode(image.Bytes(), list));
        EXPECT_EQ(sharing == 1, list.head != nullptr);
    }
}

// A drawing has the layers 0..9: a record on another layer lands on the
// nearest, where it can be seen and picked.
TEST(PkoReadDrawing, LayersBeyondTheTenTakeTheNearest)
{
    PkoTestImage image(1);
    // The values sit below, at and inside the limits, just above them, and at the largest a 16-bit
    // layer can hold.
    for (std::int16_t layer : {-3, 0, 5, 9, 12, 32767}) {
        PkoTestRecord point = Inline(10, {1, 2});
        point.layer = layer;
        image.Add(point);
    }
    EntityList list;
    ASSERT_EQ(PkoResult::ok, Decode(image.Bytes(), list));
    std::vector<int> layers;
    for (const Entity* e : FreeEntities(list))
        layers.push_back(e->layer);
    EXPECT_EQ(layers, (std::vector<int>{0, 0, 5, 9, 9, 9}));
}

// A leader text's points are found by their tags: whatever tags the file
// gives, its values are tagged by their places (a file written after a move
// carried 40, 41, 50, 51 on the leader's points).
TEST(PkoReadDrawing, LeaderTextsAreTaggedByThePlacesOfTheirValues)
{
    for (bool part : {false, true}) {
        SCOPED_TRACE(part ? "part" : "drawing");
        PkoTestImage image(part ? 3 : 1);
        // Nine values are a leader of subtype 1 and the twelve a leader of subtype 11; a part
        // stores these as 100 and 1100. In the second, the file's tag 60 sits on the tenth value,
        // 50, although the first leader point starts at the sixth, 10.
        image.Add(Leader(image, {10, 20, 30, 40, 50, 40, 41, 50, 51}, {100, 200, 250, 250, 0, 10, 20, 30, 40},
                         "free", part ? 100 : 1))
            .Add(Leader(image, {10, 20, 30, 40, 50, 40, 41, 50, 51, 60, 61, 99}, kLeaderValuesAndOneMore, "tail",
                        part ? 1100 : 11));
        EntityList list;
        ASSERT_EQ(PkoResult::ok, Decode(image.Bytes(), list));
        const std::vector<const Entity*> read = FreeEntities(list);
        ASSERT_EQ(read.size(), 2u);
        EXPECT_EQ(read[0]->tags, (std::vector<std::int16_t>{10, 20, 30, 40, 50, 60, 61, 70, 71}));
        // A value beyond the style's eleven keeps its own tag.
        EXPECT_EQ(read[1]->tags, (std::vector<std::int16_t>{10, 20, 30, 40, 50, 60, 61, 70, 71, 80, 81, 99}));
        // Looking the points up by tag shows that the new tags lead to the right values: 10 is the
        // sixth value and 60 the eleventh.
        EXPECT_EQ(TaggedValue(*read[0], kTagLeader1X), 10.0f);
        EXPECT_EQ(TaggedValue(*read[1], kTagLeader3Y), 60.0f);
    }
}
