/*
 * Checks how entity records are built and linked into an EntityList, from a type template, a file
 * record, a chain of points or as a child of another entity. The tests hand over attributes, tags
 * and values, then read back the new entity through the out pointer and the counters kept in the
 * list. Those counters are shared state: an entity with an owner class takes its serial from them,
 * and a serial read from a record pushes them on. Refused input must return 1 and add nothing to
 * the list. A last test covers the small helpers for arcs, pens and colours.
 */
#include <gtest/gtest.h>

#include <limits>

#include <string>
#include <vector>

#include "model/dimension_children.h"
#include "model/drawing_file_loss.h"
#include "model/entity.h"
#include "platform/cp932_literal.h"
#include "tests/model/doc_builders.h"

namespace {

// The suffix turns the literal into CP932 bytes, so comparisons with the stored font face are byte
// for byte, whatever the encoding of the source.
const std::string kMsGothic = "ＭＳゴシック"_cp932;

// Floor 1 and layer 4 are fixed and differ from zero, so a test can see that they reach the
// entity. The int parameters spare the callers a cast to the 16-bit fields.
EntityAttr Attr(int type, int valueCount, int subtype = 0, int word3 = 0)
{
    EntityAttr a;
    a.type = static_cast<std::int16_t>(type);
    a.subtype = static_cast<std::int16_t>(subtype);
    a.word3 = static_cast<std::int16_t>(word3);
    a.floor = 1;
    a.layer = 4;
    a.valueCount = static_cast<std::int16_t>(valueCount);
    return a;
}

} // namespace

// Every type from its template: which arrays it gets, its strings and its
// owner class.
struct TypeCase {
    int type;
    int valueCount;
    bool tagged;     // gets tags
    // Can be lower than valueCount: a type outside the template lists asks for 4 values and keeps
    // 0.
    int values;      // values kept
    bool text;       // keeps the text
    bool font;       // gets a font face
    // Zero means no owner class, and then the serial must be 0 too.
    int ownerClass;  // given by the type
};

class EntityTypeTemplate : public ::testing::TestWithParam<TypeCase> {};

TEST_P(EntityTypeTemplate, BuildsRecordFromTemplate)
{
    const TypeCase c = GetParam();
    std::vector<float> values;
    std::vector<std::int16_t> tags;
    // Values run 0.5, 1.5, 2.5 and tags 10, 11, 12, so a shifted, swapped or truncated copy shows
    // up.
    for (int i = 0; i < c.valueCount; ++i) {
        values.push_back(static_cast<float>(i) + 0.5f);
        tags.push_back(static_cast<std::int16_t>(10 + i));
    }
    EntityList list;
    Entity* e = nullptr;
    // Passes a text but no font to every type; the template decides whether the text is kept and
    // whether the default font is filled in.
    ASSERT_EQ(0, CreateEntity(Attr(c.type, c.valueCount, 3, 25), "abc", &list, tags.data(), RGB(10, 20, 30),
                              values.data(), nullptr, &e));
    ASSERT_NE(nullptr, e);
    // A dimension is followed by its children.
    EXPECT_EQ(e, c.type == kEntityDimension ? list.tail->parent : list.tail);
    EXPECT_EQ(c.type, e->type);
    EXPECT_EQ(3, e->subtype);
    EXPECT_EQ(25, e->word3);
    EXPECT_EQ(1, e->floor);
    EXPECT_EQ(4, e->layer);
    EXPECT_EQ(kStateNormal, e->state);
    EXPECT_EQ(RGB(10, 20, 30), e->colour);
    EXPECT_EQ(0.0f, e->aux1);
    // Even a type with an owner class of its own has no parent; the link is set only when an
    // entity is created as a child.
    EXPECT_EQ(nullptr, e->parent);
    // The stored count has to agree with the vector, because code that walks the values by count
    // would otherwise read past the end.
    EXPECT_EQ(c.values, e->valueCount);
    ASSERT_EQ(static_cast<std::size_t>(c.values), e->values.size());
    for (int i = 0; i < c.values; ++i)
        EXPECT_EQ(values[i], e->values[i]);
    EXPECT_EQ(c.tagged ? tags.size() : 0u, e->tags.size());
    if (c.tagged) {
        EXPECT_EQ(tags, e->tags);
    }
    EXPECT_EQ(c.text ? "abc" : "", e->text);
    // With a null font, types 40 and 41 fall back to the default face; type 80 keeps its text yet
    // gets no font.
    EXPECT_EQ(c.font ? kMsGothic : "", e->font);
    EXPECT_EQ(c.ownerClass, e->ownerClass);
    // The list is new for each case, so the first entity of an owner class receives serial 1.
    EXPECT_EQ(c.ownerClass != 0 ? 1 : 0, e->serial);
}

// Types are written as plain numbers, which pins the values themselves and not just the constant
// names. Each type may appear once only, since the test name is made from it, as in "Type40".
INSTANTIATE_TEST_SUITE_P(
    AllTypes, EntityTypeTemplate,
    ::testing::Values(TypeCase{10, 2, true, 2, false, false, 0}, TypeCase{11, 3, true, 3, false, false, 0},
                      TypeCase{20, 4, true, 4, false, false, 0}, TypeCase{21, 4, true, 4, false, false, 0},
                      TypeCase{22, 4, true, 4, false, false, 0}, TypeCase{24, 6, true, 6, false, false, 0},
                      TypeCase{25, 2, true, 2, false, false, 0}, TypeCase{26, 6, false, 6, false, false, 0},
                      TypeCase{27, 10, true, 10, false, false, 0}, TypeCase{30, 3, true, 3, false, false, 0},
                      TypeCase{31, 5, true, 5, false, false, 0}, TypeCase{40, 5, true, 5, true, true, 0},
                      TypeCase{41, 9, true, 9, true, true, 0}, TypeCase{50, 15, true, 15, false, false, 0},
                      TypeCase{61, 4, true, 4, false, false, 3}, TypeCase{70, 6, true, 6, false, false, 0},
                      TypeCase{71, 17, true, 17, false, false, 0}, TypeCase{80, 4, true, 4, true, false, 0},
                      TypeCase{90, 8, false, 8, false, false, 0}, TypeCase{110, 10, true, 10, false, false, 1},
                      TypeCase{111, 10, true, 10, false, false, 1}, TypeCase{120, 4, false, 4, false, false, 2},
                      TypeCase{123, 6, false, 6, false, false, 2}, TypeCase{125, 4, false, 4, false, false, 2},
                      TypeCase{130, 6, false, 6, false, false, 2}, TypeCase{131, 6, false, 6, false, false, 2},
                      TypeCase{140, 5, false, 5, false, false, 2}, TypeCase{150, 4, false, 4, false, false, 2},
                      TypeCase{160, 6, false, 6, false, false, 2}, TypeCase{200, 9, false, 9, false, false, 2},
                      // Outside both lists: neither array, and no count left
                      // that would point past the values.
                      TypeCase{23, 4, false, 0, false, false, 0}, TypeCase{0, 2, false, 0, false, false, 0}),
    [](const ::testing::TestParamInfo<TypeCase>& info) { return "Type" + std::to_string(info.param.type); });

// Compares the constant's bytes with the CP932 literal, as the other tests rely on both being
// equal.
TEST(EntityStrings, DefaultFontIsMsGothicInCp932)
{
    EXPECT_EQ(kMsGothic, std::string(kDefaultFontFace));
}

// Covers a given text and font, an image that keeps its path but drops the font passed with it,
// and null for both, which gives an empty text and the default face.
TEST(EntityStrings, TextFontAndImagePath)
{
    EntityList list;
    const float v[5] = {};
    const std::int16_t t[5] = {10, 20, 30, 40, 50};
    Entity* text = nullptr;
    Entity* image = nullptr;
    Entity* nullText = nullptr;
    ASSERT_EQ(0, CreateEntity(Attr(40, 5), "あ"_cp932, &list, t, 0, v, "明朝"_cp932, &text));
    ASSERT_EQ(0, CreateEntity(Attr(80, 4), "/tmp/a.png", &list, t, 0, v, "ignored", &image));
    ASSERT_EQ(0, CreateEntity(Attr(41, 5), nullptr, &list, t, 0, v, nullptr, &nullText));
    EXPECT_EQ("あ"_cp932, text->text);
    EXPECT_EQ("明朝"_cp932, text->font);
    EXPECT_EQ("/tmp/a.png", image->text);
    EXPECT_EQ("", image->font);
    EXPECT_EQ("", nullText->text);
    EXPECT_EQ(kMsGothic, nullText->font);
}

// Null arrays still yield full-size ones: four values of zero and four tags. A count of -3 is
// stored as 0 with no values, so it never turns into a huge size.
TEST(EntityCreation, NullValuesAndNegativeCountAreSafe)
{
    EntityList list;
    Entity* zeros = nullptr;
    Entity* negative = nullptr;
    ASSERT_EQ(0, CreateEntity(Attr(20, 4), nullptr, &list, nullptr, 0, nullptr, nullptr, &zeros));
    ASSERT_EQ(0, CreateEntity(Attr(20, -3), nullptr, &list, nullptr, 0, nullptr, nullptr, &negative));
    EXPECT_EQ(std::vector<float>(4, 0.0f), zeros->values);
    EXPECT_EQ(4u, zeros->tags.size());
    EXPECT_EQ(0, negative->valueCount);
    EXPECT_TRUE(negative->values.empty());
}

// The order of creation is the order in the list, with the first entity's prev null and the tail
// on the newest one.
TEST(EntityCreation, LinksInAppendOrder)
{
    EntityList list;
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(0, CreateEntity(Attr(10, 0), nullptr, &list, nullptr, 0, nullptr, nullptr));
    const auto all = Entities(list);
    ASSERT_EQ(3u, all.size());
    EXPECT_EQ(nullptr, all[0]->prev);
    EXPECT_EQ(all[0], all[1]->prev);
    EXPECT_EQ(all[1], all[2]->prev);
    EXPECT_EQ(all[2], list.tail);
}

// Types 61, 110 and 150 fall into the part, room and object classes, and each starts at serial 1
// without regard to the others.
TEST(EntitySerials, EachOwnerClassCountsOnItsOwn)
{
    EntityList list;
    Entity* part = nullptr;
    Entity* room = nullptr;
    Entity* pillar = nullptr;
    Entity* line = nullptr;
    Entity* pillar2 = nullptr;
    CreateEntity(Attr(61, 0), nullptr, &list, nullptr, 0, nullptr, nullptr, &part);
    CreateEntity(Attr(110, 0), nullptr, &list, nullptr, 0, nullptr, nullptr, &room);
    CreateEntity(Attr(150, 0), nullptr, &list, nullptr, 0, nullptr, nullptr, &pillar);
    // A plain line between the two pillars has no owner class and must not use up a serial, so the
    // second pillar gets 2.
    CreateEntity(Attr(20, 0), nullptr, &list, nullptr, 0, nullptr, nullptr, &line);
    CreateEntity(Attr(150, 0), nullptr, &list, nullptr, 0, nullptr, nullptr, &pillar2);
    EXPECT_EQ(kOwnerPart, part->ownerClass);
    EXPECT_EQ(kOwnerRoom, room->ownerClass);
    EXPECT_EQ(kOwnerObject, pillar->ownerClass);
    EXPECT_EQ(1, part->serial);
    EXPECT_EQ(1, room->serial);
    EXPECT_EQ(1, pillar->serial);
    EXPECT_EQ(0, line->ownerClass);
    EXPECT_EQ(0, line->serial);
    EXPECT_EQ(kOwnerObject, pillar2->ownerClass);
    EXPECT_EQ(2, pillar2->serial);
    // The counters hold the serial to be given next: one part and one room leave 2, two objects
    // leave 3.
    EXPECT_EQ(2, list.nextPartSerial);
    EXPECT_EQ(2, list.nextRoomSerial);
    EXPECT_EQ(3, list.nextObjectSerial);
}

// A counter ends up one past the highest serial read for its class, so entities created after
// loading cannot repeat a serial from the file.
TEST(EntityFromRecord, RaisesCountersPastSerialsRead)
{
    EntityList list;
    // Reading 1, 2 and 5 must leave 6; the gap at 3 and 4 is not filled later.
    for (int serial : {1, 2, 5}) {
        RecordAttr r{150, 0, 0, 0, 0, 0, 0, kOwnerObject, static_cast<std::int16_t>(serial)};
        ASSERT_EQ(0, CreateEntityFromRecord(r, &list, 0, 0, 0, nullptr, 0, nullptr, nullptr, nullptr));
    }
    // A child record carries its owner's serial; a lower serial leaves the counter.
    RecordAttr child{20, 0, 0, 0, 0, 0, 0, kOwnerObject, 3};
    ASSERT_EQ(0, CreateEntityFromRecord(child, &list, 0, 0, 0, nullptr, 0, nullptr, nullptr, nullptr));
    // Room serial 7 moves the room counter to 8 and leaves the object counter at 6 and the part
    // counter at 1.
    RecordAttr room{110, 0, 0, 0, 0, 0, 0, kOwnerRoom, 7};
    ASSERT_EQ(0, CreateEntityFromRecord(room, &list, 0, 0, 0, nullptr, 0, nullptr, nullptr, nullptr));
    EXPECT_EQ(6, list.nextObjectSerial);
    EXPECT_EQ(8, list.nextRoomSerial);
    EXPECT_EQ(1, list.nextPartSerial);
    // New objects continue after every serial read.
    Entity* pillar = nullptr;
    CreateEntity(Attr(150, 0), nullptr, &list, nullptr, 0, nullptr, nullptr, &pillar);
    EXPECT_EQ(6, pillar->serial);
}

// Type 40 has no owner class by its template, so room class 4 can only come from the record. The
// three extra floats must arrive unchanged, and a null font still gives the default face.
TEST(EntityFromRecord, KeepsClassSerialFloatsAndStrings)
{
    EntityList list;
    RecordAttr r{40, 2, 0, 13, 2, 9, 5, kOwnerRoom, 4};
    const float v[5] = {1, 2, 3, 4, 5};
    const std::int16_t t[5] = {10, 20, 30, 40, 50};
    Entity* e = nullptr;
    ASSERT_EQ(0, CreateEntityFromRecord(r, &list, 2400, 120, 13.5f, t, RGB(1, 2, 3), v, "x", nullptr, &e));
    EXPECT_EQ(kOwnerRoom, e->ownerClass);
    EXPECT_EQ(4, e->serial);
    EXPECT_EQ(2400, e->aux1);
    EXPECT_EQ(120, e->aux2);
    EXPECT_EQ(13.5f, e->aux3);
    EXPECT_EQ("x", e->text);
    EXPECT_EQ(kMsGothic, e->font);
    EXPECT_EQ(2, e->floor);
    EXPECT_EQ(9, e->layer);
}

struct BoundCase {
    int type;
    // Passed as exactly four values, matching the count of 4 in the record that the test builds.
    float values[4];
    int result;
};

class EntityRecordBounds : public ::testing::TestWithParam<BoundCase> {};

// Checks the return code and the list together: a refused record must not leave a half-built
// entity linked.
TEST_P(EntityRecordBounds, RefusesOutOfRangeLinesAndDimensions)
{
    const BoundCase c = GetParam();
    EntityList list;
    RecordAttr r{static_cast<std::int16_t>(c.type), 0, 0, 0, 0, 0, 4, 0, 0};
    const std::int16_t t[4] = {10, 20, 11, 22};
    EXPECT_EQ(c.result, CreateEntityFromRecord(r, &list, 0, 0, 0, t, 0, c.values, nullptr, nullptr));
    EXPECT_EQ(c.result == 0, list.head != nullptr);
}

// For types 20 and 50 the range is not symmetric: 100000000 and -9999999 pass, 100000016 and
// -10000001 are refused. Floats near 100000000 are 8 apart, so the upper test value must lie at
// least that far above the limit to differ from it. NaN compares false with everything, so a plain
// check for too low or too high would let it through; it has its own rows.
INSTANTIATE_TEST_SUITE_P(
    Values, EntityRecordBounds,
    ::testing::Values(BoundCase{20, {0, 0, 10, 10}, 0},
                      BoundCase{20, {0, 100000016.0f, 10, 10}, 1},  // not the first value
                      BoundCase{20, {0, 100000000.0f, 10, 10}, 0},
                      BoundCase{20, {-9999999.0f, 0, 10, 10}, 0},           // the lowest bound itself
                      BoundCase{20, {0, 0, -10000001.0f, 10}, 1},
                      BoundCase{50, {0, 0, 0, 200000000.0f}, 1},
                      BoundCase{20, {0, std::numeric_limits<float>::quiet_NaN(), 10, 10}, 1},
                      BoundCase{50, {0, 0, std::numeric_limits<float>::quiet_NaN(), 0}, 1},
                      BoundCase{30, {0, 0, 0, 200000000.0f}, 0},  // other types are not bounded
                      // ... but hold numbers only, as every type does.
                      BoundCase{30, {0, 0, std::numeric_limits<float>::infinity(), 0}, 1},
                      BoundCase{40, {0, 0, 10, std::numeric_limits<float>::quiet_NaN()}, 1},
                      BoundCase{31, {0, 0, 10, -std::numeric_limits<float>::infinity()}, 1}));

// The values are sound here, so the refusal can only come from the extra floats: NaN in the second
// one, infinity in the third.
TEST(EntityRecordBounds, RefusesFloatsThatAreNoNumbers)
{
    EntityList list;
    RecordAttr r{kEntityWall, 0, 0, 0, 0, 0, 4, 0, 0};
    const float values[4] = {0, 0, 1000, 0};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(1, CreateEntityFromRecord(r, &list, 0, nan, 0, nullptr, 0, values, nullptr, nullptr));
    EXPECT_EQ(1, CreateEntityFromRecord(r, &list, 0, 0, std::numeric_limits<float>::infinity(), nullptr, 0, values,
                                        nullptr, nullptr));
    EXPECT_EQ(nullptr, list.head);
    EXPECT_EQ(0, CreateEntityFromRecord(r, &list, 0, 150, 0, nullptr, 0, values, nullptr, nullptr));
    ASSERT_NE(nullptr, list.head);
    // Null means that no entity from this one on is beyond what the drawing file takes.
    EXPECT_EQ(nullptr, FirstEntityBeyondDrawingFile(list.head));
    // Written straight into the entity, past the check made at creation, so that the search has
    // something to find.
    list.head->aux3 = nan;
    EXPECT_EQ(list.head, FirstEntityBeyondDrawingFile(list.head));
}

// The count in the attributes is in points, while the entity counts floats: 3 points become 6
// values, x before y. Type 26 is untagged, so no tags are made.
TEST(EntityFromPoints, TakesThePointsInOrder)
{
    PointList points;
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(0, AppendPoint(&points, static_cast<float>(i), static_cast<float>(10 * i)));
    EntityList list;
    Entity* e = nullptr;
    ASSERT_EQ(0, CreateEntityFromPoints(Attr(26, 3), &list, RGB(0, 0, 255), points.head, nullptr, &e));
    EXPECT_EQ(6, e->valueCount);
    EXPECT_EQ((std::vector<float>{0, 0, 1, 10, 2, 20}), e->values);
    EXPECT_TRUE(e->tags.empty());
    EXPECT_EQ(RGB(0, 0, 255), e->colour);
    EXPECT_EQ(0, e->ownerClass);
}

// The walk ends at whichever comes first: the given last node, the count or the end of the chain.
TEST(EntityFromPoints, StopsAtLastNodeOrCountAndRefusesNull)
{
    PointList points;
    for (int i = 0; i < 5; ++i)
        AppendPoint(&points, static_cast<float>(i), 0);
    EntityList list;
    Entity* toLast = nullptr;
    Entity* toCount = nullptr;
    Entity* shortList = nullptr;
    // The last node is included, so the head and its successor give 2 points and 4 values even
    // though 5 were asked for.
    ASSERT_EQ(0, CreateEntityFromPoints(Attr(26, 5), &list, 0, points.head, points.head->next, &toLast));
    ASSERT_EQ(0, CreateEntityFromPoints(Attr(26, 2), &list, 0, points.head, nullptr, &toCount));
    // Asks for 9 points where the chain has 5; the entity must record the 10 floats it really
    // holds, not 18.
    ASSERT_EQ(0, CreateEntityFromPoints(Attr(26, 9), &list, 0, points.head, nullptr, &shortList));
    EXPECT_EQ(4, toLast->valueCount);
    EXPECT_EQ(4, toCount->valueCount);
    EXPECT_EQ(10, shortList->valueCount);
    EXPECT_EQ(10u, shortList->values.size());
    // Without a first point there is nothing to build, and the call returns 1.
    EXPECT_EQ(1, CreateEntityFromPoints(Attr(26, 1), &list, 0, nullptr));
    // Both ends have to be reset, or a later append would hang on to a node that is gone.
    ClearPointList(&points);
    EXPECT_EQ(nullptr, points.head);
    EXPECT_EQ(nullptr, points.tail);
}

TEST(EntityChild, OwnerClassLinksParentAndSerial)
{
    EntityList list;
    Entity* room = nullptr;
    CreateEntity(Attr(110, 0), nullptr, &list, nullptr, 0, nullptr, nullptr, &room);
    // A second room replaces the first in the pointer, so the owner has serial 2 and a child that
    // wrongly got 1 would be noticed.
    CreateEntity(Attr(110, 0), nullptr, &list, nullptr, 0, nullptr, nullptr, &room);
    room->aux1 = 2400;
    room->aux2 = 105;
    room->aux3 = 9.9f;
    const float v[5] = {};
    const std::int16_t t[5] = {10, 20, 30, 40, 50};
    Entity* label = nullptr;
    Entity* free = nullptr;
    // With the room class the child takes over the parent link, the class and the serial, along
    // with the three extra floats.
    ASSERT_EQ(0, CreateChildEntity(nullptr, Attr(40, 5), &list, kOwnerRoom, t, 0, v, "a", room, &label));
    // With no owner class the room serves only as a source for the extra floats: 2400 is copied,
    // but parent, class and serial stay empty.
    ASSERT_EQ(0, CreateChildEntity(nullptr, Attr(20, 0), &list, kOwnerNone, t, 0, v, nullptr, room, &free));
    EXPECT_EQ(room, label->parent);
    EXPECT_EQ(kOwnerRoom, label->ownerClass);
    EXPECT_EQ(2, label->serial);
    EXPECT_EQ(2400, label->aux1);
    EXPECT_EQ(105, label->aux2);
    EXPECT_EQ(9.9f, label->aux3);
    EXPECT_EQ(kMsGothic, label->font);
    EXPECT_EQ(nullptr, free->parent);
    EXPECT_EQ(0, free->ownerClass);
    EXPECT_EQ(0, free->serial);
    EXPECT_EQ(2400, free->aux1);
    // A child takes no serial of its own.
    EXPECT_EQ(3, list.nextRoomSerial);
    // A null owner is accepted even with the object class: the entity is created with no parent
    // and with zero for the first extra float.
    Entity* orphan = nullptr;
    ASSERT_EQ(0, CreateChildEntity(nullptr, Attr(20, 0), &list, kOwnerObject, t, 0, v, nullptr, nullptr, &orphan));
    EXPECT_EQ(0.0f, orphan->aux1);
    EXPECT_EQ(nullptr, orphan->parent);
}

// Children are appended after the dimension, so the tail is one of them; the out pointer must
// still name the dimension, which is the head of this list.
TEST(EntityDimension, CreatedPointsAtTheDimensionItself)
{
    EntityList list;
    Entity* dim = nullptr;
    ASSERT_EQ(0, CreateEntity(Attr(50, 0, 3), nullptr, &list, nullptr, 0, nullptr, nullptr, &dim));
    EXPECT_EQ(list.head, dim);
    EXPECT_EQ(kEntityDimension, dim->type);
}

TEST(EntityVocabulary, ArcDirectionAndPenAttr)
{
    // Only subtype 1 counts as counter-clockwise; -1, 0 and 2 all give direction -1.
    struct { std::int16_t subtype; int direction; } arcs[] = {{1, 1}, {-1, -1}, {0, -1}, {2, -1}};
    for (const auto& a : arcs) {
        EXPECT_EQ(a.direction, ArcDirection(a.subtype)) << a.subtype;
        EXPECT_EQ(a.direction == 1, IsCounterClockwise(a.subtype)) << a.subtype;
    }
    // The line type sits in the tens and the pen in the units: 2 and 5 make 25, which splits back
    // into 2 and 5. Line type 0 leaves the pen number alone, as with 7.
    EXPECT_EQ(25, MakePenAttr(2, 5));
    EXPECT_EQ(2, PenLineType(25));
    EXPECT_EQ(5, PenNumber(25));
    EXPECT_EQ(7, PenNumber(MakePenAttr(0, 7)));
    // Red is in the lowest byte and blue in the third, so 1, 2, 3 packs to 0x00030201.
    EXPECT_EQ(0x00030201u, RGB(1, 2, 3));
    EXPECT_EQ(3, GetBValue(RGB(1, 2, 3)));
}
