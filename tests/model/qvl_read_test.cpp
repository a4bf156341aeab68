// Reading drawing files built by hand from the format's byte tables.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "file_fixture.h"
#include "model/entity_list.h"
#include "model/qvl_file.h"
#include "model/settings_globals.h"
#include "platform/cp932_literal.h"
#include "qvl_image.h"
#include "tests/model/doc_builders.h"
#define FAILING_NEW_HOOK_ONLY
#include "tests/platform/failing_new.h"

namespace {

const std::string kMsGothic = "ＭＳゴシック"_cp932;

using Tags = std::vector<std::int16_t>;
using Values = std::vector<float>;

QvlRec Rec(std::int16_t type, std::int32_t count = 0, std::int32_t offset = 0)
{
    QvlRec r;
    r.type = type;
    r.count = count;
    r.offset = offset;
    return r;
}

}  // namespace

// The header of a file written by another copy of the program, field by field.
TEST(QvlRead, HeaderWithKnownDrawingInformation)
{
    QvlImage img(1);
    auto& b = img.Bytes();
    const std::string name = "山田邸　１階平面図"_cp932;
    const std::string author = "設計室"_cp932;
    PutText(b, 4, name);
    PutText(b, 65, author);
    b[106] = 0x5A;  // reserved bytes are carried
    PutText(b, 117, "pass1234");
    b[126] = 2;
    PutI16(b, 142, 2);
    PutU32(b, 144, 240315);
    PutU32(b, 148, 20250102);
    PutF32(b, 152, 50.0f);
    PutF32(b, 156, 7.5f);
    for (int i = 0; i < 8; ++i)
        PutF32(b, 168 + 4 * static_cast<std::size_t>(i), 0.25f * static_cast<float>(i));
    for (int i = 0; i < 128; ++i)
        b[200 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i < 10 ? (i % 2 ? 0xFF : 2) : 1);
    PutI16(b, 328, -1);
    QvlRec r = Rec(10);
    r.f[0] = 1.0f;
    r.f[1] = 2.0f;
    img.Set(0, r);

    EntityList list;
    QvlHeader h;
    ASSERT_EQ(DecodeQvlFile(b, &h, &list), QvlResult::ok);
    EXPECT_EQ(std::string(h.planInfo.magic.data(), 3), "QVM");
    EXPECT_EQ(h.planInfo.name, name);
    EXPECT_EQ(h.planInfo.author, author);
    EXPECT_EQ(h.planInfo.reserved106[0], 0x5A);
    EXPECT_EQ(h.planInfo.password, "pass1234");
    EXPECT_EQ(h.planInfo.protection, 2);
    EXPECT_EQ(h.planInfo.version, 2);
    EXPECT_EQ(h.planInfo.createdDate, 240315);
    EXPECT_EQ(h.planInfo.updatedDate, 20250102);
    EXPECT_EQ(h.planInfo.scale, 50.0f);
    EXPECT_EQ(h.planInfo.reservedFloats[0], 7.5f);
    EXPECT_EQ(h.reserved[7], 1.75f);
    EXPECT_EQ(h.layerModes[0], 2);
    EXPECT_EQ(h.layerModes[1], -1);
    EXPECT_EQ(h.layerModes[127], 1);
    EXPECT_EQ(h.lowerFloorMode, -1);
    ASSERT_NE(list.head, nullptr);
    EXPECT_EQ(list.head->type, 10);
}

// One record of every layout, as another copy of the program writes them.
TEST(QvlRead, OneRecordOfEachType)
{
    QvlImage img(16);
    int i = 0;
    auto inlineRec = [&](std::int16_t type, std::initializer_list<float> f) {
        QvlRec r = Rec(type, static_cast<std::int32_t>(f.size()));
        int k = 0;
        for (float v : f)
            r.f[k++] = v;
        r.word3 = 12;
        r.floor = 1;
        r.layer = 3;
        r.colour = 0x123456;
        img.Set(i++, r);
    };
    inlineRec(10, {1, 2});
    inlineRec(11, {0, 0, 1820});
    inlineRec(20, {1, 2, 3, 4});
    inlineRec(21, {-9999999, 5, 9999999, 5});
    inlineRec(22, {6, -9999999, 6, 9999999});
    inlineRec(30, {10, 20, 30});
    inlineRec(31, {10, 20, 30, 45, 90});

    // A spline of 5 control points: count 10, a 24-byte tag block, 40 bytes of values.
    {
        QvlRec r = Rec(24, 10);
        r.f[0] = 3.5f;
        r.f[1] = 4.5f;
        r.offset = img.Tags({10, 20, 10, 20, 10, 20, 10, 20, 10, 20});
        img.Floats({0, 0, 1, 1, 2, 0, 3, 1, 4, 0});
        img.Set(i++, r);
    }
    // A freehand curve: values only.
    {
        QvlRec r = Rec(26, 6);
        r.offset = img.Floats({0, 0, 5, 5, 9, 2});
        img.Set(i++, r);
    }
    // A text "ABCD" in the default font whose stored width 1.0 means "the height".
    {
        QvlRec r = Rec(40, 8);
        r.subtype = 3;
        r.f[0] = 100;
        r.f[1] = 200;
        r.f[2] = 300;
        r.f[3] = 1.0f;
        r.f[4] = 15;
        r.word2 = 16;
        r.offset = img.String("ABCD");
        img.String(kMsGothic);
        img.Set(i++, r);
    }
    // A leader text: n, offsets and the text length as floats.
    {
        const Tags tags = {10, 20, 30, 40, 50, 60, 61, 70, 71};
        const Values values = {1, 2, 300, 250, 0, 5, 6, 7, 8};
        const std::string text = "引出し"_cp932;
        const std::string font = "ＭＳ明朝"_cp932;
        QvlRec r = Rec(41);
        r.subtype = 12;
        const std::int32_t tagsAt = img.Tags(tags);
        img.Floats(values);
        const std::int32_t textAt = img.String(text);
        img.String(font);
        r.f[0] = 9;
        r.f[1] = static_cast<float>(tagsAt);
        r.f[2] = static_cast<float>(PaddedSize(text.size()));
        r.f[3] = static_cast<float>(textAt);
        r.offset = tagsAt;
        r.count = 9 + PaddedSize(text.size());
        r.word2 = static_cast<std::int16_t>(PaddedSize(font.size()));
        img.Set(i++, r);
    }
    // An image with its path.
    {
        QvlRec r = Rec(80, PaddedSize(11));
        r.f[0] = 0;
        r.f[1] = 0;
        r.f[2] = 640;
        r.f[3] = 480;
        r.offset = img.String("/p/photo.png");
        r.count = PaddedSize(12);
        img.Set(i++, r);
    }
    // A polygon.
    {
        QvlRec r = Rec(90, 6);
        r.subtype = 1;
        r.offset = img.Floats({0, 0, 10, 0, 5, 8});
        img.Set(i++, r);
    }
    // A room: aux1..aux3 inline, values alone; the tags come back as 10, 20.
    {
        QvlRec r = Rec(110, 8);
        r.subtype = 4;
        r.word2 = 111;
        r.word3 = 2;
        r.ownerClass = 1;
        r.serial = 7;
        r.f[0] = 2400;
        r.f[1] = 150;
        r.f[2] = 13.25f;
        r.offset = img.Floats({0, 0, 3640, 0, 3640, 3640, 0, 3640});
        img.Set(i++, r);
    }
    // A pillar.
    {
        QvlRec r = Rec(150, 4);
        r.subtype = 2;
        r.ownerClass = 2;
        r.serial = 3;
        r.f[0] = 2400;
        r.f[1] = 120;
        r.offset = img.Floats({910, 910, 120, 0});
        img.Set(i++, r);
    }
    // A part header.
    inlineRec(61, {500, 600, 1, 90});
    ASSERT_EQ(i, img.Count());

    EntityList list;
    QvlHeader h;
    ASSERT_EQ(DecodeQvlFile(img.Bytes(), &h, &list), QvlResult::ok);
    const auto e = Entities(list);
    ASSERT_EQ(e.size(), 16u);

    struct Expect {
        int type;
        Tags tags;
        Values values;
    };
    const Expect inlines[] = {
        {10, {10, 20}, {1, 2}},
        {11, {10, 20, 30}, {0, 0, 1820}},
        {20, {10, 20, 11, 22}, {1, 2, 3, 4}},
        {21, {10, 20, 11, 22}, {-9999999, 5, 9999999, 5}},
        {22, {10, 20, 11, 22}, {6, -9999999, 6, 9999999}},
        {30, {10, 20, 40}, {10, 20, 30}},
        {31, {10, 20, 40, 50, 51}, {10, 20, 30, 45, 90}},
    };
    for (std::size_t k = 0; k < 7; ++k) {
        SCOPED_TRACE(inlines[k].type);
        EXPECT_EQ(e[k]->type, inlines[k].type);
        EXPECT_EQ(e[k]->tags, inlines[k].tags);
        EXPECT_EQ(e[k]->values, inlines[k].values);
        EXPECT_EQ(e[k]->valueCount, static_cast<int>(inlines[k].values.size()));
        EXPECT_EQ(e[k]->word3, 12);
        EXPECT_EQ(e[k]->floor, 1);
        EXPECT_EQ(e[k]->layer, 3);
        EXPECT_EQ(e[k]->colour, 0x123456u);
    }
    EXPECT_EQ(e[7]->type, 24);
    EXPECT_EQ(e[7]->valueCount, 10);
    EXPECT_EQ(e[7]->tags, (Tags{10, 20, 10, 20, 10, 20, 10, 20, 10, 20}));
    EXPECT_EQ(e[7]->values, (Values{0, 0, 1, 1, 2, 0, 3, 1, 4, 0}));
    EXPECT_EQ(e[7]->aux1, 3.5f);
    EXPECT_EQ(e[7]->aux2, 4.5f);

    EXPECT_EQ(e[8]->type, 26);
    EXPECT_TRUE(e[8]->tags.empty());
    EXPECT_EQ(e[8]->values, (Values{0, 0, 5, 5, 9, 2}));

    EXPECT_EQ(e[9]->type, 40);
    EXPECT_EQ(e[9]->subtype, 3);
    EXPECT_EQ(e[9]->text, "ABCD");
    EXPECT_EQ(e[9]->font, kMsGothic);
    EXPECT_EQ(e[9]->values, (Values{100, 200, 300, 300, 15}));  // width 1.0 became the height
    EXPECT_EQ(e[9]->tags, (Tags{10, 20, 30, 40, 50}));
    EXPECT_EQ(e[9]->word2, 0);  // the record's word2 held the font name's length

    EXPECT_EQ(e[10]->type, 41);
    EXPECT_EQ(e[10]->subtype, 12);
    EXPECT_EQ(e[10]->valueCount, 9);
    EXPECT_EQ(e[10]->tags, (Tags{10, 20, 30, 40, 50, 60, 61, 70, 71}));
    EXPECT_EQ(e[10]->values, (Values{1, 2, 300, 250, 0, 5, 6, 7, 8}));
    EXPECT_EQ(e[10]->text, std::string("引出し"_cp932));
    EXPECT_EQ(e[10]->font, std::string("ＭＳ明朝"_cp932));
    EXPECT_EQ(e[10]->word2, 0);

    EXPECT_EQ(e[11]->type, 80);
    EXPECT_EQ(e[11]->text, "/p/photo.png");
    EXPECT_TRUE(e[11]->font.empty());
    EXPECT_EQ(e[11]->values, (Values{0, 0, 640, 480}));

    EXPECT_EQ(e[12]->type, 90);
    EXPECT_EQ(e[12]->subtype, 1);
    EXPECT_EQ(e[12]->values, (Values{0, 0, 10, 0, 5, 8}));

    EXPECT_EQ(e[13]->type, 110);
    EXPECT_EQ(e[13]->subtype, 4);
    EXPECT_EQ(e[13]->word2, 111);
    EXPECT_EQ(e[13]->word3, 2);
    EXPECT_EQ(e[13]->ownerClass, 1);
    EXPECT_EQ(e[13]->serial, 7);
    EXPECT_EQ(e[13]->aux1, 2400.0f);
    EXPECT_EQ(e[13]->aux2, 150.0f);
    EXPECT_EQ(e[13]->aux3, 13.25f);
    EXPECT_EQ(e[13]->tags, (Tags{10, 20, 10, 20, 10, 20, 10, 20}));
    EXPECT_EQ(e[13]->values, (Values{0, 0, 3640, 0, 3640, 3640, 0, 3640}));

    EXPECT_EQ(e[14]->type, 150);
    EXPECT_EQ(e[14]->subtype, 2);
    EXPECT_TRUE(e[14]->tags.empty());
    EXPECT_EQ(e[14]->values, (Values{910, 910, 120, 0}));
    EXPECT_EQ(e[14]->aux2, 120.0f);

    EXPECT_EQ(e[15]->type, 61);
    EXPECT_EQ(e[15]->tags, (Tags{10, 20, 11, 22}));
    EXPECT_EQ(e[15]->values, (Values{500, 600, 1, 90}));

    // The serial counters are past every serial read.
    EXPECT_EQ(list.nextRoomSerial, 8);
    EXPECT_EQ(list.nextObjectSerial, 4);
}

TEST(QvlRead, UnknownTypeKeepsItsWordsOnly)
{
    QvlImage img(1);
    QvlRec r = Rec(23, 40, 0);
    r.subtype = 9;
    r.word2 = 5;
    img.Set(0, r);
    EntityList list;
    ASSERT_EQ(DecodeQvlFile(img.Bytes(), nullptr, &list), QvlResult::ok);
    ASSERT_NE(list.head, nullptr);
    EXPECT_EQ(list.head->type, 23);
    EXPECT_EQ(list.head->subtype, 9);
    EXPECT_EQ(list.head->word2, 5);
    EXPECT_EQ(list.head->valueCount, 0);
    EXPECT_TRUE(list.head->values.empty());
}

// Texts: an empty text keeps its font, an empty font becomes the default,
// strings beyond 126 bytes are dropped.
TEST(QvlRead, TextStrings)
{
    const std::string long127(127, 'x');
    struct Case {
        std::string text, font;
        std::string wantText, wantFont;
    };
    const Case cases[] = {
        {"", "ＭＳ明朝"_cp932, "", "ＭＳ明朝"_cp932},
        {"abc", "", "abc", kMsGothic},
        {long127, "F", "", "F"},
        {std::string(126, 'y'), long127, std::string(126, 'y'), kMsGothic},
        // Half a character at the end is dropped, as the writer drops it: a
        // font of nothing else is no font.
        {"AB\x83", "\x83", "AB", kMsGothic},
        {std::string("文字"_cp932) + "\x95", std::string("明朝"_cp932) + "\xe0", "文字"_cp932, "明朝"_cp932},
    };
    for (const Case& c : cases) {
        QvlImage img(1);
        QvlRec r = Rec(40, PaddedSize(c.text.size()));
        r.f[2] = 250;
        r.f[3] = 200;
        r.word2 = static_cast<std::int16_t>(PaddedSize(c.font.size()));
        r.offset = img.String(c.text);
        img.String(c.font);
        img.Set(0, r);
        EntityList list;
        ASSERT_EQ(DecodeQvlFile(img.Bytes(), nullptr, &list), QvlResult::ok);
        ASSERT_NE(list.head, nullptr);
        EXPECT_EQ(list.head->text, c.wantText);
        EXPECT_EQ(list.head->font, c.wantFont);
        EXPECT_EQ(list.head->values[3], 200.0f);  // a width above 1.1 stays
    }
}

TEST(QvlRead, Version1EquipmentSubtypeIsCategoryTimes100)
{
    for (std::int16_t version : {1, 2}) {
        QvlImage img(1, version);
        QvlRec r = Rec(140, 5);
        r.subtype = 23;
        r.ownerClass = 2;
        r.serial = 1;
        r.offset = img.Floats({100, 100, 0, 0, 0});
        img.Set(0, r);
        EntityList list;
        ASSERT_EQ(DecodeQvlFile(img.Bytes(), nullptr, &list), QvlResult::ok);
        ASSERT_NE(list.head, nullptr);
        EXPECT_EQ(list.head->subtype, version == 1 ? 203 : 23);
    }
}

// A drawing with a room (outline and label), a pillar with a line child, an
// area table with its texts, and a free line: after reading, every child
// points to its owner again through class and serial.
TEST(QvlRead, ChildrenRelinkToTheirOwners)
{
    QvlImage img(9);
    auto obj = [&](int i, std::int16_t type, std::int16_t cls, std::int16_t serial, const Values& v) {
        QvlRec r = Rec(type, static_cast<std::int32_t>(v.size()));
        r.ownerClass = cls;
        r.serial = serial;
        r.offset = img.Floats(v);
        img.Set(i, r);
    };
    auto tagged = [&](int i, std::int16_t type, std::int16_t cls, std::int16_t serial, const Tags& t,
                      const Values& v) {
        QvlRec r = Rec(type, static_cast<std::int32_t>(v.size()));
        r.ownerClass = cls;
        r.serial = serial;
        r.offset = img.Tags(t);
        img.Floats(v);
        img.Set(i, r);
    };
    auto child = [&](int i, std::int16_t type, std::int16_t cls, std::int16_t serial) {
        QvlRec r = Rec(type, 4);
        r.ownerClass = cls;
        r.serial = serial;
        r.f[2] = 100;
        r.f[3] = 100;
        img.Set(i, r);
    };
    obj(0, 110, 1, 1, {0, 0, 1820, 0, 1820, 1820, 0, 1820});
    tagged(1, 27, 1, 1, {1, 1, 1, 1, 1, 1, 1, 1}, {0, 0, 1820, 0, 1820, 1820, 0, 1820});
    {
        QvlRec r = Rec(40, 8);
        r.ownerClass = 1;
        r.serial = 1;
        r.f[2] = r.f[3] = 200;
        r.word2 = 4;
        r.offset = img.String("洋室"_cp932);
        img.String("");
        img.Set(2, r);
    }
    obj(3, 150, 2, 1, {910, 910, 120, 0});
    child(4, 20, 2, 1);
    obj(5, 200, 2, 2, {0, 0, 3600, 800, 400, 1, 10, 0, 0});
    child(6, 20, 2, 2);
    child(7, 20, 2, 2);
    child(8, 20, 0, 0);

    EntityList list;
    ASSERT_EQ(DecodeQvlFile(img.Bytes(), nullptr, &list), QvlResult::ok);
    const auto e = Entities(list);
    ASSERT_EQ(e.size(), 9u);
    EXPECT_EQ(e[0]->parent, nullptr);
    EXPECT_EQ(e[1]->parent, e[0]);
    EXPECT_EQ(e[2]->parent, e[0]);
    EXPECT_EQ(e[2]->text, std::string("洋室"_cp932));
    EXPECT_EQ(e[3]->parent, nullptr);
    EXPECT_EQ(e[4]->parent, e[3]);
    EXPECT_EQ(e[5]->parent, nullptr);
    EXPECT_EQ(e[6]->parent, e[5]);
    EXPECT_EQ(e[7]->parent, e[5]);
    EXPECT_EQ(e[8]->parent, nullptr);
    EXPECT_EQ(list.nextRoomSerial, 2);
    EXPECT_EQ(list.nextObjectSerial, 3);
}

// Two owners that share class and serial (a damaged file) never own each
// other: the first one owns all.
TEST(QvlRead, DuplicateOwnersMakeNoCycle)
{
    QvlImage img(3);
    for (int i = 0; i < 2; ++i) {
        QvlRec r = Rec(150, 4);
        r.ownerClass = 2;
        r.serial = 5;
        r.offset = img.Floats({0, 0, 100, 0});
        img.Set(i, r);
    }
    QvlRec c = Rec(20, 4);
    c.ownerClass = 2;
    c.serial = 5;
    img.Set(2, c);
    EntityList list;
    ASSERT_EQ(DecodeQvlFile(img.Bytes(), nullptr, &list), QvlResult::ok);
    const auto e = Entities(list);
    ASSERT_EQ(e.size(), 3u);
    // The first owner owns the later one and the child, which follow it; so
    // the drawing saves and reads back the same.
    EXPECT_EQ(e[0]->parent, nullptr);
    EXPECT_EQ(e[1]->parent, e[0]);
    EXPECT_EQ(e[2]->parent, e[0]);
    EXPECT_EQ(e[2]->type, 20);
    EXPECT_EQ(FindChildOutOfPlace(list), nullptr);
}

// A line out of bounds is skipped, the others are read; the snap hook sees
// each created entity once, as the list's tail.
TEST(QvlRead, RefusedLineIsSkippedAndHookSeesEachTail)
{
    QvlImage img(3);
    for (int i = 0; i < 3; ++i) {
        QvlRec r = Rec(20, 4);
        r.f[0] = static_cast<float>(i);
        r.f[3] = i == 1 ? 200000000.0f : 1.0f;
        img.Set(i, r);
    }
    EntityList list;
    std::vector<float> seen;
    auto hook = [&](EntityList* l, Entity* tail) {
        EXPECT_EQ(l, &list);
        EXPECT_EQ(tail, l->tail);
        seen.push_back(tail->values[0]);
    };
    ASSERT_EQ(DecodeQvlFile(img.Bytes(), nullptr, &list, hook), QvlResult::ok);
    EXPECT_EQ(seen, (Values{0, 2}));
    EXPECT_EQ(Entities(list).size(), 2u);
}

TEST(QvlRead, NoRecordsIsAnEmptyDrawing)
{
    QvlImage img(0);
    EntityList list;
    QvlHeader h;
    h.lowerFloorMode = 9;
    EXPECT_EQ(DecodeQvlFile(img.Bytes(), &h, &list), QvlResult::ok);
    EXPECT_EQ(list.head, nullptr);
    EXPECT_EQ(h.lowerFloorMode, 0);
}

// ---------------------------------------------------------------------------
// Damaged files: a clear failure, the list left empty, the header untouched.

namespace {

// A small valid image with data of every kind (values, tags, texts, path).
QvlImage SampleImage()
{
    QvlImage img(5);
    QvlRec line = Rec(20, 4);
    line.f[2] = 10;
    img.Set(0, line);
    QvlRec spline = Rec(24, 4);
    spline.offset = img.Tags({10, 20, 10, 20});
    img.Floats({0, 0, 5, 5});
    img.Set(1, spline);
    QvlRec text = Rec(40, 8);
    text.word2 = 16;
    text.offset = img.String("ABCD");
    img.String(kMsGothic);
    img.Set(2, text);
    QvlRec room = Rec(110, 4);
    room.ownerClass = 1;
    room.serial = 1;
    room.offset = img.Floats({0, 0, 10, 10});
    img.Set(3, room);
    QvlRec image = Rec(80, 8);
    image.offset = img.String("a.png");
    img.Set(4, image);
    return img;
}

void ExpectFailure(const std::vector<std::uint8_t>& bytes, QvlResult want, const std::string& what)
{
    SCOPED_TRACE(what);
    EntityList list;
    QvlHeader h;
    h.planInfo.name = "keep";
    int hooked = 0;
    EXPECT_EQ(DecodeQvlFile(bytes, &h, &list, [&](EntityList*, Entity*) { ++hooked; }), want);
    EXPECT_EQ(list.head, nullptr);
    EXPECT_EQ(list.tail, nullptr);
    EXPECT_EQ(list.nextRoomSerial, 1);
    EXPECT_EQ(h.planInfo.name, "keep");
}

// A drawing file whose children stand apart from their owners (a room's
// label before the room, a pillar's child after another room): read, every
// child follows its owner, in the order the file gives them.
TEST(OwnerRuns, AnOwnFileIsReadWithEachChildAfterItsOwner)
{
    QvlImage img(6);
    auto rec = [&](int i, std::int16_t type, std::int16_t cls, std::int16_t serial) {
        QvlRec r = Rec(type, 4);
        r.ownerClass = cls;
        r.serial = serial;
        r.offset = img.Floats({0, 0, 100, static_cast<float>(i)});
        r.f[2] = 100;
        r.f[3] = static_cast<float>(i);
        img.Set(i, r);
    };
    rec(0, kEntityLine, kOwnerRoom, 1);       // a child of the room below
    rec(1, kEntityPillar, kOwnerObject, 1);
    rec(2, kEntityRoomRect, kOwnerRoom, 1);
    rec(3, kEntityLine, kOwnerNone, 0);
    rec(4, kEntityLine, kOwnerObject, 1);     // the pillar's
    rec(5, kEntityLine, kOwnerRoom, 1);
    EntityList list;
    ASSERT_EQ(DecodeQvlFile(img.Bytes(), nullptr, &list), QvlResult::ok);
    std::vector<float> order;
    for (const Entity* e = list.head; e; e = e->next)
        order.push_back(e->values.size() >= 4 ? e->values[3] : -1.0f);
    EXPECT_EQ(order, (std::vector<float>{1, 4, 2, 0, 5, 3}));
    EXPECT_EQ(FindChildOutOfPlace(list), nullptr);
}

}  // namespace

TEST(QvlRead, SampleImageIsValid)
{
    QvlImage img = SampleImage();
    EntityList list;
    ASSERT_EQ(DecodeQvlFile(img.Bytes(), nullptr, &list), QvlResult::ok);
    EXPECT_EQ(Entities(list).size(), 5u);
}

// Every byte of the sample is needed: a file cut anywhere fails, before the
// directory as "not a drawing file", after it as damaged.
TEST(QvlRead, TruncatedAnywhereFails)
{
    QvlImage img = SampleImage();
    const auto& full = img.Bytes();
    for (std::size_t size = 0; size < full.size(); ++size) {
        std::vector<std::uint8_t> cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(size));
        ExpectFailure(cut, size < 352 ? QvlResult::notQvlFile : QvlResult::damaged,
                      "cut at " + std::to_string(size));
    }
}

TEST(QvlRead, NotADrawingFile)
{
    std::vector<std::uint8_t> b(400, 0);
    PutText(b, 0, "QVL");
    ExpectFailure(b, QvlResult::notQvlFile, "wrong magic");
    ExpectFailure({}, QvlResult::notQvlFile, "empty");
}

TEST(QvlRead, AbsurdCountsOffsetsAndStrings)
{
    struct Case {
        const char* what;
        std::size_t at;  // byte to patch
        int width;       // 2, 4 or -4 (float)
        double value;
    };
    // Offsets in SampleImage: record i at 352 + 48 i; count at +20, offset
    // at +24, word2 at +4.
    const std::size_t r1 = 352 + 48, r2 = 352 + 96, r3 = 352 + 144, r4 = 352 + 192;
    const Case cases[] = {
        {"record count 2^31-1", 348, 4, 2147483647.0},
        {"record count negative", 348, 4, -1},
        {"first record negative", 340, 4, -352},
        {"first record beyond the end", 340, 4, 100000},
        {"value count above 16 bits", r1 + 20, 4, 40000},
        {"value count negative", r1 + 20, 4, -2},
        {"value count beyond the data", r1 + 20, 4, 1000},
        {"data offset negative", r1 + 24, 4, -8},
        {"data offset beyond the end", r1 + 24, 4, 1 << 30},
        {"text length beyond the end", r2 + 20, 4, 100000},
        {"text length negative", r2 + 20, 4, -4},
        {"font length negative", r2 + 4, 2, -16},
        {"font length beyond the end", r2 + 4, 2, 30000},
        {"room values beyond the end", r3 + 20, 4, 30000},
        {"path length beyond the end", r4 + 20, 4, 65536},
    };
    for (const Case& c : cases) {
        QvlImage img = SampleImage();
        auto& b = img.Bytes();
        if (c.width == 2)
            PutI16(b, c.at, static_cast<std::int16_t>(c.value));
        else
            PutU32(b, c.at, static_cast<std::uint32_t>(static_cast<std::int32_t>(c.value)));
        ExpectFailure(b, QvlResult::damaged, c.what);
    }
}

// Records may not share their data: what they claim, in total, fits in the
// file beyond its header, directory and records (zero-length data counts
// nothing), so that a small file cannot ask for gigabytes.
TEST(QvlRead, RecordsMayNotShareTheirData)
{
    auto image = [](int records, int sharing) {
        QvlImage img(records);
        std::vector<float> values(1000, 1.0f);
        std::int32_t at = 0;
        for (int i = 0; i < records; ++i) {
            if (i < sharing && i > 0) {
                img.Set(i, Rec(26, 1000, at));  // the first record's block again
                continue;
            }
            at = img.Floats(values);
            img.Set(i, Rec(26, 1000, at));
        }
        return img;
    };
    {
        EntityList list;
        ASSERT_EQ(DecodeQvlFile(image(3, 0).Bytes(), nullptr, &list), QvlResult::ok) << "each its own";
    }
    ExpectFailure(image(3, 2).Bytes(), QvlResult::damaged, "two share a block");
    ExpectFailure(image(200, 200).Bytes(), QvlResult::damaged, "all share one block");

    // Records without data claim nothing, whatever offset they name.
    QvlImage empty(3);
    for (int i = 0; i < 3; ++i)
        empty.Set(i, Rec(26, 0, 352));
    EntityList list;
    EXPECT_EQ(DecodeQvlFile(empty.Bytes(), nullptr, &list), QvlResult::ok);
}

// A file may be no larger than its records can need: 352 + count x (48 +
// 262144) bytes.
TEST(QvlRead, FileLargerThanItsCountsCanNeedIsRefused)
{
    EXPECT_EQ(QvlFileSizeLimit(0), 352u);
    EXPECT_EQ(QvlFileSizeLimit(2), 352u + 2 * (48 + 262144));
    QvlImage img(1);
    img.Set(0, Rec(20));
    std::vector<std::uint8_t> b = img.Bytes();
    b.resize(QvlFileSizeLimit(1), 0);
    {
        EntityList list;
        EXPECT_EQ(DecodeQvlFile(b, nullptr, &list), QvlResult::ok) << "at the limit";
    }
    b.push_back(0);
    ExpectFailure(b, QvlResult::damaged, "a byte beyond");
}

TEST(QvlRead, StringWithoutTerminatorFails)
{
    QvlImage text = SampleImage();
    // Fill the text "ABCD" and its padding: the 8-byte block has no NUL.
    const auto at = U32At(text.Bytes(), 352 + 96 + 24);
    PutText(text.Bytes(), at, "ABCDEFGH");
    ExpectFailure(text.Bytes(), QvlResult::damaged, "text");

    QvlImage path = SampleImage();
    const auto pathAt = U32At(path.Bytes(), 352 + 192 + 24);
    PutText(path.Bytes(), pathAt, "a.pngxyz");
    ExpectFailure(path.Bytes(), QvlResult::damaged, "path");
}

// The counts and offsets that leader texts keep as floats.
TEST(QvlRead, LeaderTextFloatsAreChecked)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        int field;
        float value;
    };
    const Case cases[] = {
        {"count NaN", 0, nan},        {"count infinite", 0, inf},   {"count negative", 0, -1},
        {"count 1e30", 0, 1e30f},     {"count 40000", 0, 40000},    {"count beyond the data", 0, 300},
        {"tags at NaN", 1, nan},      {"tags at -4", 1, -4},        {"tags beyond the end", 1, 1e9f},
        {"text length NaN", 2, nan},  {"text length 1e20", 2, 1e20f}, {"text at infinite", 3, -inf},
        {"text at beyond the end", 3, 5000},
    };
    for (const Case& c : cases) {
        QvlImage img(1);
        QvlRec r = Rec(41);
        const std::int32_t tagsAt = img.Tags({10, 20, 30, 40, 50, 60, 61, 70, 71});
        img.Floats({1, 2, 300, 250, 0, 5, 6, 7, 8});
        const std::int32_t textAt = img.String("T");
        img.String("F");
        r.f[0] = 9;
        r.f[1] = static_cast<float>(tagsAt);
        r.f[2] = 4;
        r.f[3] = static_cast<float>(textAt);
        r.offset = tagsAt;
        r.count = 13;
        r.word2 = 4;
        img.Set(0, r);
        {
            EntityList list;
            ASSERT_EQ(DecodeQvlFile(img.Bytes(), nullptr, &list), QvlResult::ok) << "unpatched";
        }
        r.f[c.field] = c.value;
        img.Set(0, r);
        ExpectFailure(img.Bytes(), QvlResult::damaged, c.what);
    }
}

// A damaged record after good ones: nothing of the drawing is kept.
TEST(QvlRead, DamageLateInTheFileDropsEverything)
{
    QvlImage img = SampleImage();
    PutU32(img.Bytes(), 352 + 192 + 24, 0x7FFFFFF0);
    ExpectFailure(img.Bytes(), QvlResult::damaged, "last record");
}

// Records of zero bytes are no records: what a file whose count says more
// than it holds reads from its holes, or what a file zeroed from some point
// on holds. Such a file is damaged, never a drawing of empty entities.
TEST(QvlRead, RecordsOfZeroBytesAreDamage)
{
    auto lines = [](int n) {
        QvlImage img(n);
        for (int i = 0; i < n; ++i) {
            QvlRec line = Rec(20, 4);
            line.f[2] = 10.0f + static_cast<float>(i);
            img.Set(i, line);
        }
        return img;
    };
    std::vector<std::uint8_t> counted = lines(7).Bytes();
    PutU32(counted, 344, 20000);
    PutU32(counted, 348, 20000);
    counted.resize(352 + 48 * 20000, 0);
    std::vector<std::uint8_t> zeroed = SampleImage().Bytes();
    std::fill(zeroed.begin() + 352 + 48 * 2, zeroed.end(), 0);
    std::vector<std::uint8_t> one = lines(1).Bytes();
    PutI16(one, 352, 0);
    const struct {
        const char* what;
        const std::vector<std::uint8_t>& bytes;
    } cases[] = {
        {"7 records, a count of 20,000 and holes", counted},
        {"zeroed after its second record", zeroed},
        {"a line record of type 0", one},
    };
    for (const auto& c : cases)
        ExpectFailure(c.bytes, QvlResult::damaged, c.what);
}

// A file of 3 GiB, nearly all holes, whose count says 20,000 records over
// the 7 it holds, is read as its records lead: it is refused as damaged at
// its first record of holes, with memory for far less than the file.
TEST(QvlRead, AHugeFileIsReadOnlyAsFarAsItsRecordsLead)
{
    TempFolder folder;
    QvlImage img(7);
    for (int i = 0; i < 7; ++i)
        img.Set(i, Rec(20, 4));
    std::vector<std::uint8_t> b = img.Bytes();
    PutU32(b, 344, 20000);
    PutU32(b, 348, 20000);
    const std::string path = folder.File("huge.qvl");
    WriteBytes(path, b);
    std::filesystem::resize_file(path, std::uintmax_t{3} << 30);
    EntityList list;
    QvlResult r = QvlResult::ok;
    {
        failing_new::Scope limit(0, std::size_t{16} << 20);
        r = ReadQvlFile(path, nullptr, &list);
    }
    EXPECT_EQ(r, QvlResult::damaged);
    EXPECT_EQ(list.head, nullptr);
}

TEST(QvlRead, ListMustBeFresh)
{
    QvlImage img = SampleImage();
    EntityList list;
    EntityAttr a;
    a.type = 10;
    a.valueCount = 2;
    ASSERT_EQ(CreateEntity(a, nullptr, &list, nullptr, 0, nullptr, nullptr), 0);
    Entity* old = list.head;
    EXPECT_NE(DecodeQvlFile(img.Bytes(), nullptr, &list), QvlResult::ok);
    EXPECT_EQ(list.head, old);
    EXPECT_EQ(list.tail, old);
}

TEST(QvlRead, Files)
{
    TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    EntityList list;
    qv::FileError cause = qv::FileError::none;
    EXPECT_EQ(ReadQvlFile(folder.File("missing.qvl"), nullptr, &list, {}, &cause), QvlResult::cannotOpen);
    EXPECT_EQ(cause, qv::FileError::fileNotFound);

    WriteBytes(folder.File("short.qvl"), {'Q', 'V'});
    EXPECT_EQ(ReadQvlFile(folder.File("short.qvl"), nullptr, &list), QvlResult::notQvlFile);
    WriteBytes(folder.File("other.qvl"), std::vector<std::uint8_t>(1000, 'x'));
    EXPECT_EQ(ReadQvlFile(folder.File("other.qvl"), nullptr, &list), QvlResult::notQvlFile);

    QvlImage img = SampleImage();
    WriteBytes(folder.File("good.qvl"), img.Bytes());
    QvlHeader h;
    EXPECT_EQ(ReadQvlFile(folder.File("good.qvl"), &h, &list), QvlResult::ok);
    EXPECT_EQ(Entities(list).size(), 5u);
}
