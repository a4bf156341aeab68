// Writing drawing files: the bytes against the format's tables, a drawing
// saved and read again, failed saves, and the document's steps around a read.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "file_fixture.h"
#include "platform/cp932_literal.h"
#include "stored_aux.h"
#include "model/entity_list.h"
#include "model/qvl_file.h"
#include "model/settings_globals.h"
#include "tests/model/doc_builders.h"

namespace {

const std::string kMsGothic = "ＭＳゴシック"_cp932;

using Tags = std::vector<std::int16_t>;
using Values = std::vector<float>;

Entity* Add(EntityList& list, int type, const Values& values, const Tags& tags = {}, const char* text = nullptr,
            const char* font = nullptr, int subtype = 0, COLORREF colour = 0)
{
    EntityAttr a;
    a.type = static_cast<std::int16_t>(type);
    a.subtype = static_cast<std::int16_t>(subtype);
    a.word3 = 23;
    a.floor = 2;
    a.layer = 9;
    a.valueCount = static_cast<std::int16_t>(values.size());
    Entity* e = nullptr;
    EXPECT_EQ(CreateEntity(a, text, &list, tags.empty() ? nullptr : tags.data(), colour,
                           values.empty() ? nullptr : values.data(), font, &e),
              0);
    return e;
}

Entity* AddChild(EntityList& list, Entity* parent, int type, const Values& values, const Tags& tags = {},
                 const char* text = nullptr)
{
    EntityAttr a;
    a.type = static_cast<std::int16_t>(type);
    a.floor = parent->floor;
    a.layer = parent->layer;
    a.valueCount = static_cast<std::int16_t>(values.size());
    Entity* e = nullptr;
    EXPECT_EQ(CreateChildEntity(nullptr, a, &list, parent->ownerClass, tags.empty() ? nullptr : tags.data(), 0,
                                values.data(), text, parent, &e),
              0);
    return e;
}

QvlHeader SampleHeader()
{
    QvlHeader h;
    h.planInfo.name = "無　題"_cp932;
    h.planInfo.author = "Author";
    h.planInfo.password = "secret12";
    h.planInfo.protection = 1;
    h.planInfo.createdDate = 240101;
    h.planInfo.updatedDate = 20240202;
    h.planInfo.scale = 100;
    h.reserved[3] = 4.5f;
    h.layerModes[4] = -1;
    h.layerModes[100] = 7;
    h.lowerFloorMode = 0;
    return h;
}

// One entity of every stored layout, with values that survive the trip.
void FillDrawing(EntityList& list)
{
    Add(list, 11, {0, 0, 1820}, {10, 20, 30});
    Add(list, 10, {1, 2}, {10, 20}, nullptr, nullptr, 0, 0xFF);
    Add(list, 20, {1, 2, 3, 4}, {10, 20, 11, 22});
    Add(list, 21, {-9999999, 7, 9999999, 7}, {10, 20, 11, 22});
    Add(list, 22, {7, -9999999, 7, 9999999}, {10, 20, 11, 22});
    Add(list, 24, {0, 0, 1, 1, 2, 0}, {10, 20, 10, 20, 10, 20});
    Add(list, 26, {0, 0, 1, 1, 2, 2});
    Add(list, 30, {5, 5, 10}, {10, 20, 40}, nullptr, nullptr, -1);
    Add(list, 31, {5, 5, 10, 0, 90}, {10, 20, 40, 50, 51}, nullptr, nullptr, 1);
    Add(list, 40, {1, 2, 300, 250, 30}, {10, 20, 30, 40, 50}, "文字"_cp932, nullptr, 4);
    Add(list, 40, {1, 2, 300, 250, 30}, {10, 20, 30, 40, 50}, "", "Sans");
    Add(list, 41, {1, 2, 300, 250, 0, 5, 6, 7, 8, 9, 10}, {10, 20, 30, 40, 50, 60, 61, 70, 71, 80, 81}, "leader",
        nullptr, 21);
    Add(list, 50, {0, 0, 1000, 0, 500}, {10, 20, 11, 22, 30}, nullptr, nullptr, 99);
    Add(list, 61, {100, 200, 1, 45}, {10, 20, 11, 22});
    Add(list, 70, {0, 0, 10, 0, 10, 10}, {10, 20, 10, 20, 10, 20}, nullptr, nullptr, 3, 0xCCCCCC);
    Add(list, 71, {100, 100, 45, 0, 0, 10, 10, 1, 0, 0}, {60, 61, 62, 63, 1, 1, 1, 1, 1, 1});
    Add(list, 80, {0, 0, 640, 480}, {10, 20, 11, 22}, "images/plan.png");
    Add(list, 90, {0, 0, 10, 0, 5, 8}, {}, nullptr, nullptr, 1);

    Entity* room = Add(list, 110, {0, 0, 3640, 0, 3640, 2730, 0, 2730}, {10, 20, 10, 20, 10, 20, 10, 20}, nullptr,
                       nullptr, 2, 0xD2FFFF);
    room->aux1 = 2400;
    room->aux2 = 150;
    room->aux3 = 6.0f;
    AddChild(list, room, 27, {0, 0, 3640, 0, 3640, 2730, 0, 2730}, {1, 1, 1, 1, 1, 1, 1, 1});
    AddChild(list, room, 40, {1820, 1365, 200, 200, 0}, {10, 20, 30, 40, 50}, "LDK");

    Entity* pillar = Add(list, 150, {910, 910, 120, 0}, {}, nullptr, nullptr, 1);
    pillar->aux1 = 2400;
    pillar->aux2 = 120;
    AddChild(list, pillar, 20, {850, 850, 970, 970}, {10, 20, 11, 22});

    Entity* table = Add(list, 200, {0, 0, 3600, 1200, 400, 1, 12.5f, 0, 0});
    table->word2 = 3;
    AddChild(list, table, 20, {0, 400, 3600, 400}, {10, 20, 11, 22});
    AddChild(list, table, 40, {10, 10, 200, 200, 0}, {10, 20, 30, 40, 50}, "1F");

    Entity* fitting = Add(list, 121, {0, 0, 910, 0});
    fitting->word2 = 2;
    fitting->aux1 = 2000;
    Entity* equipment = Add(list, 140, {500, 500, 90, 0, 0}, {}, nullptr, nullptr, 304);
    equipment->aux1 = 600;
    equipment->aux2 = 900;
    Add(list, 160, {0, 0, 3640, 0, 3640, 3640});
}

void ExpectSameEntity(const Entity& a, const Entity& b)
{
    EXPECT_EQ(a.type, b.type);
    EXPECT_EQ(a.subtype, b.subtype);
    EXPECT_EQ(a.word2, b.word2);
    EXPECT_EQ(a.word3, b.word3);
    EXPECT_EQ(a.state, b.state);
    EXPECT_EQ(a.floor, b.floor);
    EXPECT_EQ(a.layer, b.layer);
    EXPECT_EQ(a.valueCount, b.valueCount);
    EXPECT_EQ(a.ownerClass, b.ownerClass);
    EXPECT_EQ(a.serial, b.serial);
    const float aux[3] = {a.aux1, a.aux2, a.aux3};
    const float back[3] = {b.aux1, b.aux2, b.aux3};
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(back[k], k < StoredAux(a.type) ? aux[k] : 0.0f) << "aux" << k + 1;
    EXPECT_EQ(a.colour, b.colour);
    EXPECT_EQ(a.tags, b.tags);
    EXPECT_EQ(a.values, b.values);
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.font, b.font);
    EXPECT_EQ(a.parent == nullptr, b.parent == nullptr);
}

class QvlFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(folder.Path().empty());
        ModuleValue = 910;
    }
    void TearDown() override { ModuleValue = 910; }
    TempFolder folder;
};

}  // namespace

// A text "ABCD" in the default font: count 8, word2 16, "ABCD" and four zero
// bytes, then the font name padded to 16.
TEST_F(QvlFileTest, TextRecordBytes)
{
    EntityList list;
    Add(list, 40, {1, 2, 300, 250, 0}, {10, 20, 30, 40, 50}, "ABCD");
    std::vector<std::uint8_t> b;
    ASSERT_EQ(EncodeQvlFile(list.head, QvlHeader(), b), QvlResult::ok);
    ASSERT_EQ(b.size(), 352u + 48 + 8 + 16);
    EXPECT_EQ(I16At(b, 352), 40);
    EXPECT_EQ(I16At(b, 352 + 4), 16);
    EXPECT_EQ(U32At(b, 352 + 20), 8u);
    EXPECT_EQ(U32At(b, 352 + 24), 400u);
    EXPECT_EQ(F32At(b, 352 + 28 + 8), 300.0f);
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 400, b.begin() + 408),
              (std::vector<std::uint8_t>{'A', 'B', 'C', 'D', 0, 0, 0, 0}));
    EXPECT_EQ(TextAt(b, 408, 16), kMsGothic);
    EXPECT_EQ(b.back(), 0);
}

// A spline of 5 control points: count 10, tags 20 bytes + 4 zero bytes, 40
// bytes of values; aux1 and aux2 inline.
TEST_F(QvlFileTest, SplineRecordBytes)
{
    EntityList list;
    Entity* s = Add(list, 24, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {10, 20, 10, 20, 10, 20, 10, 20, 10, 20});
    s->aux1 = 1.5f;
    std::vector<std::uint8_t> b;
    ASSERT_EQ(EncodeQvlFile(list.head, QvlHeader(), b), QvlResult::ok);
    ASSERT_EQ(b.size(), 400u + 24 + 40);
    EXPECT_EQ(U32At(b, 352 + 20), 10u);
    EXPECT_EQ(U32At(b, 352 + 24), 400u);
    EXPECT_EQ(F32At(b, 352 + 28), 1.5f);
    EXPECT_EQ(I16At(b, 400), 10);
    EXPECT_EQ(I16At(b, 418), 20);
    EXPECT_EQ(U32At(b, 420), 0u);
    EXPECT_EQ(F32At(b, 424), 0.0f);
    EXPECT_EQ(F32At(b, 424 + 36), 9.0f);
}

// The header: magic, version 2, byte 127 zero, the password in its field,
// the layer modes, and the directory with the count twice.
TEST_F(QvlFileTest, HeaderAndDirectoryBytes)
{
    EntityList list;
    Add(list, 10, {1, 2}, {10, 20});
    Add(list, 20, {1, 2, 3, 4}, {10, 20, 11, 22});
    QvlHeader h = SampleHeader();
    h.planInfo.byte127 = 9;
    h.planInfo.version = 1;
    h.planInfo.reserved128[13] = 0x44;
    std::vector<std::uint8_t> b;
    ASSERT_EQ(EncodeQvlFile(list.head, h, b), QvlResult::ok);
    ASSERT_EQ(b.size(), 352u + 96);
    EXPECT_EQ(TextAt(b, 0, 4), "QVM");
    EXPECT_EQ(b[3], 0);
    EXPECT_EQ(TextAt(b, 4, 61), h.planInfo.name);
    EXPECT_EQ(TextAt(b, 65, 41), "Author");
    EXPECT_EQ(TextAt(b, 117, 9), "secret12");
    EXPECT_EQ(b[125], 0);
    EXPECT_EQ(b[126], 1);
    EXPECT_EQ(b[127], 0);
    EXPECT_EQ(b[141], 0x44);
    EXPECT_EQ(I16At(b, 142), 2);
    EXPECT_EQ(U32At(b, 144), 240101u);
    EXPECT_EQ(U32At(b, 148), 20240202u);
    EXPECT_EQ(F32At(b, 152), 100.0f);
    EXPECT_EQ(F32At(b, 168 + 12), 4.5f);
    EXPECT_EQ(b[200], 1);
    EXPECT_EQ(b[204], 0xFF);
    EXPECT_EQ(b[300], 7);
    EXPECT_EQ(I16At(b, 328), 0);
    EXPECT_EQ(I16At(b, 330), 0);
    EXPECT_EQ(U32At(b, 332), 0u);
    EXPECT_EQ(I16At(b, 336), 1);
    EXPECT_EQ(I16At(b, 338), 1);
    EXPECT_EQ(U32At(b, 340), 352u);
    EXPECT_EQ(U32At(b, 344), 2u);
    EXPECT_EQ(U32At(b, 348), 2u);
    // Inline values, no data.
    EXPECT_EQ(U32At(b, 352 + 48 + 20), 4u);
    EXPECT_EQ(U32At(b, 352 + 48 + 24), 0u);
    EXPECT_EQ(F32At(b, 352 + 48 + 28 + 12), 4.0f);
}

// Generated entities (owner class 0 with a parent: dimension children, wall
// and tatami lines) are not stored; a drawing of nothing else writes no file.
TEST_F(QvlFileTest, GeneratedEntitiesAreNotStored)
{
    EntityList list;
    Entity* room = Add(list, 110, {0, 0, 10, 0, 10, 10}, {10, 20, 10, 20, 10, 20});
    Entity* wallLine = Add(list, 20, {0, 0, 10, 0}, {10, 20, 11, 22});
    wallLine->parent = room;
    Entity* dim = Add(list, 50, {0, 0, 1000, 0, 500}, {10, 20, 11, 22, 30});
    Entity* dimLine = Add(list, 20, {0, 0, 1000, 0}, {10, 20, 11, 22});
    dimLine->parent = dim;
    std::vector<std::uint8_t> b;
    ASSERT_EQ(EncodeQvlFile(list.head, QvlHeader(), b), QvlResult::ok);
    EXPECT_EQ(U32At(b, 348), 2u);
    EXPECT_EQ(I16At(b, 352), 110);
    EXPECT_EQ(I16At(b, 400), 50);

    EntityList generatedOnly;
    Entity* owner = Add(generatedOnly, 20, {0, 0, 1, 1}, {10, 20, 11, 22});
    Entity* g = Add(generatedOnly, 20, {0, 0, 1, 1}, {10, 20, 11, 22});
    g->parent = owner;
    // From the generated line on there is nothing to store.
    EXPECT_EQ(EncodeQvlFile(g, QvlHeader(), b), QvlResult::emptyDrawing);
    EXPECT_TRUE(b.empty());
}

// Strings beyond the format's limits are cut at a character boundary.
TEST_F(QvlFileTest, LongStringsAreCut)
{
    EntityList list;
    const std::string kanji = "漢"_cp932;
    std::string text = "a";
    for (int i = 0; i < 70; ++i)
        text += kanji;  // 141 bytes; 126 would cut a character in two
    const std::string path(150, 'p');
    Add(list, 40, {0, 0, 200, 200, 0}, {10, 20, 30, 40, 50}, text.c_str());
    Add(list, 80, {0, 0, 1, 1}, {10, 20, 11, 22}, path.c_str());
    const std::string file = folder.File("long.qvl");
    ASSERT_EQ(WriteQvlFile(list.head, file, QvlHeader()), QvlResult::ok);
    EntityList back;
    ASSERT_EQ(ReadQvlFile(file, nullptr, &back), QvlResult::ok);
    const auto e = Entities(back);
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0]->text, text.substr(0, 125));
    EXPECT_EQ(e[1]->text, path.substr(0, 99));
}

// A drawing saved and read again compares equal entity by entity, children
// linked to the same owners, header and all.
TEST_F(QvlFileTest, SavedDrawingReadsBackEqual)
{
    EntityList list;
    FillDrawing(list);
    const QvlHeader h = SampleHeader();
    const std::string file = folder.File("plan.qvl");
    qv::FileError cause = qv::FileError::generic;
    ASSERT_EQ(WriteQvlFile(list.head, file, h, &cause), QvlResult::ok);
    EXPECT_EQ(cause, qv::FileError::none);

    EntityList back;
    QvlHeader hb;
    ASSERT_EQ(ReadQvlFile(file, &hb, &back), QvlResult::ok);
    QvlHeader want = h;
    want.planInfo.magic = {'Q', 'V', 'M', 0};
    want.planInfo.version = 2;
    EXPECT_TRUE(hb == want);
    EXPECT_EQ(hb.planInfo.password, "secret12");

    const auto a = Entities(list);
    const auto b = Entities(back);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE("entity " + std::to_string(i) + " type " + std::to_string(a[i]->type));
        ExpectSameEntity(*a[i], *b[i]);
        if (a[i]->parent != nullptr) {
            std::size_t owner = 0;
            while (a[owner] != a[i]->parent)
                ++owner;
            EXPECT_EQ(b[i]->parent, b[owner]);
        }
    }
    EXPECT_EQ(back.nextRoomSerial, list.nextRoomSerial);
    EXPECT_EQ(back.nextObjectSerial, list.nextObjectSerial);
    EXPECT_EQ(back.nextPartSerial, list.nextPartSerial);

    // And the second generation is byte for byte the first.
    std::vector<std::uint8_t> first, second;
    ASSERT_EQ(EncodeQvlFile(list.head, h, first), QvlResult::ok);
    ASSERT_EQ(EncodeQvlFile(back.head, hb, second), QvlResult::ok);
    EXPECT_EQ(first, second);
}

// Offsets of leader texts are kept as floats; beyond 64 MiB the writer moves
// the data to an offset a float holds exactly.
TEST_F(QvlFileTest, LeaderTextBeyond64MiBKeepsItsData)
{
    EntityList list;
    const Values big(32000, 1.0f);  // 128000 bytes each
    for (int i = 0; i < 525; ++i)
        Add(list, 26, big);
    Add(list, 26, {1.0f});  // puts the next offset on an odd multiple of 4
    Add(list, 41, {1, 2, 300, 250, 0, 5, 6, 7, 8}, {10, 20, 30, 40, 50, 60, 61, 70, 71}, "far away");
    std::vector<std::uint8_t> b;
    ASSERT_EQ(EncodeQvlFile(list.head, QvlHeader(), b), QvlResult::ok);
    ASSERT_GT(b.size(), std::size_t{1} << 26);
    EntityList back;
    ASSERT_EQ(DecodeQvlFile(b, nullptr, &back), QvlResult::ok);
    ASSERT_NE(back.tail, nullptr);
    EXPECT_EQ(back.tail->type, 41);
    EXPECT_EQ(back.tail->text, "far away");
    EXPECT_EQ(back.tail->values, (Values{1, 2, 300, 250, 0, 5, 6, 7, 8}));
}

// An empty drawing writes no file (an existing one stays as it was); a save
// that fails leaves the previous file intact.
TEST_F(QvlFileTest, EmptyAndFailedSaves)
{
    const std::string file = folder.File("keep.qvl");
    EntityList empty;
    EXPECT_EQ(WriteQvlFile(empty.head, file, QvlHeader()), QvlResult::emptyDrawing);
    EXPECT_FALSE(qv::GetFileStatus(file));

    EntityList list;
    Add(list, 10, {1, 2}, {10, 20});
    ASSERT_EQ(WriteQvlFile(list.head, file, QvlHeader()), QvlResult::ok);
    const auto before = ReadBytes(file);
    EXPECT_EQ(WriteQvlFile(empty.head, file, QvlHeader()), QvlResult::emptyDrawing);
    EXPECT_EQ(ReadBytes(file), before);

    qv::FileError cause = qv::FileError::none;
    EXPECT_EQ(WriteQvlFile(list.head, folder.File("no/such/folder/x.qvl"), QvlHeader(), &cause),
              QvlResult::writeFailed);
    EXPECT_NE(cause, qv::FileError::none);

    // A path that is a folder cannot be replaced; nothing is left behind.
    ASSERT_TRUE(qv::CreateFolders(folder.File("dir.qvl")));
    EXPECT_EQ(WriteQvlFile(list.head, folder.File("dir.qvl"), QvlHeader()), QvlResult::writeFailed);
    qv::FileStatus st;
    ASSERT_TRUE(qv::GetFileStatus(folder.File("dir.qvl"), &st));
    EXPECT_TRUE(st.isDirectory);
    EXPECT_EQ(ReadBytes(file), before);
}

// ---------------------------------------------------------------------------
// The document's steps after a read

TEST(QvlModuleValue, AcceptedRange)
{
    struct Case {
        float stored, want;
    };
    const Case cases[] = {{300, 910},  {449.9f, 910}, {450, 450},   {910, 910},   {2000, 2000},
                          {2500, 2500}, {3000, 3000}, {3000.5f, 910}, {-1000, 910},
                          {std::numeric_limits<float>::quiet_NaN(), 910},
                          {std::numeric_limits<float>::infinity(), 910}};
    for (const Case& c : cases)
        EXPECT_EQ(AcceptedModuleValue(c.stored), c.want) << c.stored;
}

// A module value the user can set survives a save and reopen; one outside
// the accepted range becomes 910, also in the drawing's reference point.
TEST_F(QvlFileTest, ModuleValueFromTheDrawing)
{
    for (float stored : {2500.0f, 300.0f}) {
        EntityList list;
        Add(list, 11, {0, 0, stored}, {10, 20, 30});
        Add(list, 20, {0, 0, 1, 1}, {10, 20, 11, 22});
        const std::string file = folder.File("module.qvl");
        ASSERT_EQ(WriteQvlFile(list.head, file, QvlHeader()), QvlResult::ok);
        EntityList back;
        ASSERT_EQ(ReadQvlFile(file, nullptr, &back), QvlResult::ok);
        ModuleValue = 1234;
        EXPECT_TRUE(ApplyDrawingModuleValue(&back));
        const float want = stored == 2500.0f ? 2500.0f : 910.0f;
        EXPECT_EQ(ModuleValue, want);
        EXPECT_EQ(back.head->values[2], want);
    }
    // Not the first entity: the module is left alone.
    EntityList other;
    Add(other, 20, {0, 0, 1, 1}, {10, 20, 11, 22});
    Add(other, 11, {0, 0, 300}, {10, 20, 30});
    ModuleValue = 1234;
    EXPECT_FALSE(ApplyDrawingModuleValue(&other));
    EXPECT_EQ(ModuleValue, 1234.0f);
}

// The list read replaces the document's drawing and its undo; the document
// list keeps its hooks and takes over the serial counters.
TEST(QvlTakeOver, ReplacesTheDrawing)
{
    EntityList doc;
    int messages = 0;
    doc.onMessage = [&](const std::string&, bool) { ++messages; };
    Add(doc, 20, {0, 0, 1, 1}, {10, 20, 11, 22});
    Add(doc, 150, {0, 0, 100, 0});
    DetachEntityForUndo(doc.tail, &doc);
    ASSERT_NE(doc.undoHead, nullptr);

    EntityList read;
    Add(read, 110, {0, 0, 1, 0, 1, 1}, {10, 20, 10, 20, 10, 20});
    Add(read, 110, {0, 0, 1, 0, 1, 1}, {10, 20, 10, 20, 10, 20});
    Entity* first = read.head;
    TakeOverEntities(&doc, &read);
    EXPECT_EQ(doc.head, first);
    EXPECT_EQ(doc.tail, first->next);
    EXPECT_EQ(doc.undoHead, nullptr);
    EXPECT_EQ(doc.undoState, kUndoNone);
    EXPECT_EQ(doc.nextRoomSerial, 3);
    EXPECT_EQ(doc.nextObjectSerial, 1);
    EXPECT_TRUE(static_cast<bool>(doc.onMessage));
    EXPECT_EQ(read.head, nullptr);
    EXPECT_EQ(read.tail, nullptr);
    EXPECT_EQ(read.nextRoomSerial, 1);
}

// Serials are 16 bits and never reused in memory; after 65,536 creations a
// new owner takes the serial of one still in the drawing. The file numbers
// the owners afresh, so every child reads back with its own owner.
TEST_F(QvlFileTest, OwnersSharingASerialKeepTheirOwnChildren)
{
    EntityList list;
    Entity* first = Add(list, 150, {0, 0, 120, 0});
    AddChild(list, first, 20, {0, 0, 1, 1}, {10, 20, 11, 22});
    list.nextObjectSerial = 65536 + first->serial;  // wraps round to the first's serial
    Entity* second = Add(list, 150, {500, 0, 120, 0});
    AddChild(list, second, 20, {500, 0, 501, 1}, {10, 20, 11, 22});
    ASSERT_EQ(second->serial, first->serial);
    list.nextRoomSerial = 32767;  // one room below, one above the signed words' turn
    Entity* roomA = Add(list, 110, {0, 0, 1, 0, 1, 1, 0, 0}, {10, 20, 10, 20, 10, 20, 10, 20});
    AddChild(list, roomA, 40, {0, 0, 200, 200, 0}, {10, 20, 30, 40, 50}, "A");
    Entity* roomB = Add(list, 110, {5, 0, 6, 0, 6, 1, 5, 0}, {10, 20, 10, 20, 10, 20, 10, 20});
    AddChild(list, roomB, 40, {5, 0, 200, 200, 0}, {10, 20, 30, 40, 50}, "B");
    const std::string file = folder.File("wrapped.qvl");
    ASSERT_EQ(WriteQvlFile(list.head, file, QvlHeader{}), QvlResult::ok);
    // Memory is left as it was.
    EXPECT_EQ(second->serial, first->serial);
    EXPECT_EQ(roomA->serial, 32767);

    EntityList back;
    ASSERT_EQ(ReadQvlFile(file, nullptr, &back), QvlResult::ok);
    const std::vector<Entity*> b = Entities(back);
    ASSERT_EQ(b.size(), 8u);
    for (std::size_t owner : {0u, 2u, 4u, 6u}) {
        SCOPED_TRACE(owner);
        EXPECT_EQ(b[owner]->parent, nullptr);
        EXPECT_EQ(b[owner + 1]->parent, b[owner]);
    }
    EXPECT_NE(b[0]->serial, b[2]->serial);
    // Owners drawn after the read take serials no owner read has.
    Entity* next = Add(back, 150, {900, 0, 120, 0});
    for (std::size_t owner : {0u, 2u})
        EXPECT_NE(next->serial, b[owner]->serial);
}

// A damaged file can give a child an owner of another class (a room read
// with the objects' class, then given children of the rooms' class): the
// child is written with no owner, so that what is read back saves back to
// the same file.
TEST_F(QvlFileTest, ChildOfAnOwnerOfAnotherClassIsWrittenWithoutOwner)
{
    EntityList list;
    Entity* room = Add(list, 110, {0, 0, 1, 0, 1, 1, 0, 0}, {10, 20, 10, 20, 10, 20, 10, 20});
    room->ownerClass = kOwnerObject;
    AddChild(list, room, 40, {0, 0, 200, 200, 0}, {10, 20, 30, 40, 50}, "A");
    Entity* child = Entities(list).back();
    child->ownerClass = kOwnerRoom;
    std::vector<std::uint8_t> first, second;
    ASSERT_EQ(EncodeQvlFile(list.head, QvlHeader{}, first), QvlResult::ok);
    EXPECT_EQ(I16At(first, 352 + 48 + 14), 0);  // the child's serial: no owner
    EntityList back;
    QvlHeader header;
    ASSERT_EQ(DecodeQvlFile(first, &header, &back), QvlResult::ok);
    EXPECT_EQ(Entities(back)[1]->parent, nullptr);
    ASSERT_EQ(EncodeQvlFile(back.head, header, second), QvlResult::ok);
    EXPECT_EQ(second, first);
}

TEST_F(QvlFileTest, AClassOfMoreOwnersThanSixteenBitsNumberIsNotSaved)
{
    EntityList list;
    EntityAttr a;
    a.type = kEntityPillar;
    for (int i = 0; i < kQvlMaxOwnersPerClass; ++i)
        ASSERT_EQ(CreateEntity(a, nullptr, &list, nullptr, 0, nullptr, nullptr), 0);
    a.type = kEntityRoomRect;
    ASSERT_EQ(CreateEntity(a, nullptr, &list, nullptr, 0, nullptr, nullptr), 0);
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(EncodeQvlFile(list.head, QvlHeader{}, bytes), QvlResult::ok);  // 65,535 objects and a room
    a.type = kEntityPillar;
    ASSERT_EQ(CreateEntity(a, nullptr, &list, nullptr, 0, nullptr, nullptr), 0);
    EXPECT_EQ(EncodeQvlFile(list.head, QvlHeader{}, bytes), QvlResult::tooManyOwners);
    EXPECT_TRUE(bytes.empty());
    const std::string file = folder.File("many.qvl");
    EXPECT_EQ(WriteQvlFile(list.head, file, QvlHeader{}), QvlResult::tooManyOwners);
    EXPECT_FALSE(std::filesystem::exists(file));
}
