#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "exchange/pko_file.h"
#include "model/settings_globals.h"
#include "platform/cp932_literal.h"
#include "tests/exchange/pko_fixture.h"
#include "tests/model/file_fixture.h"

namespace {

constexpr std::size_t kRecord0 = 524;

std::vector<std::uint8_t> Encode(const EntityList& list, bool selectedOnly = false, PkoContext* context = nullptr)
{
    PkoContext local;
    InitPkoContext(&local);
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(PkoResult::ok, EncodePkoFile(context != nullptr ? *context : local, list.head, selectedOnly, bytes));
    return bytes;
}

struct RecordView {
    const std::vector<std::uint8_t>& b;
    std::size_t at;
    std::int16_t Type() const { return I16At(b, at); }
    float F(int i) const { return F32At(b, at + 16 + 4 * static_cast<std::size_t>(i)); }
    std::uint32_t Count() const { return U32At(b, at + 40); }
    std::uint32_t Offset() const { return U32At(b, at + 44); }
};

RecordView Record(const std::vector<std::uint8_t>& b, std::size_t i)
{
    return RecordView{b, kRecord0 + 48 * i};
}

// One point: header, directory, one record at the extents' own corner.
TEST(PkoWrite, OnePointMakesA572ByteFile)
{
    const float savedModule = ModuleValue;
    ModuleValue = 1000.0f;
    EntityList list;
    AddPkoEntity(list, kEntityPoint, {10, 20}, {1000, 2000});
    PkoContext context;
    InitPkoContext(&context);
    // A name beyond 60 bytes is cut before the character that would cross it.
    SetPkoDrawingInfo(&context, std::string(59, 'n') + "漢"_cp932 + "tail", "author");
    context.extra = {1, 2, 3, 4, 5};
    const std::vector<std::uint8_t> b = Encode(list, false, &context);
    ModuleValue = savedModule;

    ASSERT_EQ(572u, b.size());
    EXPECT_EQ(0x004F4B50u, U32At(b, 0));  // "PKO" and a NUL
    EXPECT_EQ(std::string(59, 'n'), TextAt(b, 4, 61));
    EXPECT_EQ("author", TextAt(b, 65, 41));
    EXPECT_EQ(1, b[158]);
    EXPECT_EQ(3, I16At(b, 160));
    EXPECT_EQ(100.0f, F32At(b, 184));
    EXPECT_EQ(29700.0f, F32At(b, 204));
    EXPECT_EQ(21000.0f, F32At(b, 208));
    // The settings block.
    const std::vector<std::pair<std::size_t, std::uint32_t>> words = {
        {240, 0}, {244, 0}, {248, 0x00010001}, {252, 0x00030001}, {256, 0x00030003}, {260, 0},
        {312, 0x00FFFFFF}, {316, 0x00A8A8A8}, {320, 0x0100000D}, {324, 0x01000010}, {328, 0x01000011},
        {332, 0x0100000B}, {336, 0x01000012}, {340, 0}, {352, 1}, {356, 1}, {372, 5}, {376, 0}, {508, 0}};
    for (const auto& [at, v] : words)
        EXPECT_EQ(v, U32At(b, at)) << "at " << at;
    const std::vector<std::pair<std::size_t, float>> floats = {
        {264, 200}, {284, 200}, {288, 200}, {292, 1000}, {296, 1000}, {300, 0}, {304, 200}, {308, 1}};
    for (const auto& [at, v] : floats)
        EXPECT_EQ(v, F32At(b, at)) << "at " << at;
    // The directory and the record.
    EXPECT_EQ(1, I16At(b, 512));
    EXPECT_EQ(1, I16At(b, 514));
    EXPECT_EQ(524u, U32At(b, 516));
    EXPECT_EQ(1u, U32At(b, 520));
    const RecordView r = Record(b, 0);
    EXPECT_EQ(10, r.Type());
    EXPECT_EQ(12, I16At(b, kRecord0 + 4));  // the pen attribute
    EXPECT_EQ(3, I16At(b, kRecord0 + 6));   // the layer
    EXPECT_EQ(0x00C08040u, U32At(b, kRecord0 + 8));
    EXPECT_EQ(0.0f, r.F(0));
    EXPECT_EQ(0.0f, r.F(1));
    EXPECT_EQ(0u, r.Count());
    EXPECT_EQ(0u, r.Offset());
}

// Coordinates are written from the extents' lower left corner, margin
// included; strings and tag blocks are padded as the format pads them.
TEST(PkoWrite, ShiftAndBlockPadding)
{
    EntityList list;
    AddPkoLine(list, 0, 0, 1000, 500);
    AddPkoEntity(list, kEntityText, {10, 20, 30, 40, 50}, {0, 0, 10, 10, 0}, "abcd");
    AddPkoEntity(list, kEntityText, {10, 20, 30, 40, 50}, {0, 0, 10, 10, 0}, "abcde");
    AddPkoEntity(list, kEntitySpline, {10, 20, 30}, {10, 20, 7});
    AddPkoEntity(list, kEntitySpline, {10, 20, 10, 20}, {10, 20, 30, 40});
    const std::vector<std::uint8_t> b = Encode(list);

    const RecordView line = Record(b, 0);
    EXPECT_EQ(100.0f, line.F(0));
    EXPECT_EQ(100.0f, line.F(1));
    EXPECT_EQ(0.0f, line.F(2));
    EXPECT_EQ(1100.0f, line.F(3));
    EXPECT_EQ(600.0f, line.F(4));

    const std::size_t data = kRecord0 + 48 * 5;
    EXPECT_EQ(8u, Record(b, 1).Count());
    EXPECT_EQ(data, Record(b, 1).Offset());
    EXPECT_EQ("abcd", TextAt(b, data, 8));
    EXPECT_EQ(0, b[data + 4]);
    EXPECT_EQ(8u, Record(b, 2).Count());
    EXPECT_EQ(data + 8, Record(b, 2).Offset());
    EXPECT_EQ("abcde", TextAt(b, data + 8, 8));

    // Three tags take 8 bytes, four take 12; the values follow them.
    const RecordView odd = Record(b, 3), even = Record(b, 4);
    EXPECT_EQ(3u, odd.Count());
    EXPECT_EQ(data + 16, odd.Offset());
    EXPECT_EQ(30, I16At(b, odd.Offset() + 4));
    EXPECT_EQ(0, I16At(b, odd.Offset() + 6));
    EXPECT_EQ(110.0f, F32At(b, odd.Offset() + 8));
    EXPECT_EQ(120.0f, F32At(b, odd.Offset() + 12));
    EXPECT_EQ(7.0f, F32At(b, odd.Offset() + 16));
    EXPECT_EQ(odd.Offset() + 8 + 12, even.Offset());
    EXPECT_EQ(110.0f, F32At(b, even.Offset() + 12));
    EXPECT_EQ(140.0f, F32At(b, even.Offset() + 24));
    EXPECT_EQ(even.Offset() + 12 + 16, b.size());
}

// Which entities are written: never a dimension's children nor what is
// marked for deletion; with the selected-only flag only the selection, still
// placed by the whole drawing's extents.
TEST(PkoWrite, DimensionChildrenMarkedAndUnselectedEntitiesAreLeftOut)
{
    EntityList list;
    AddPkoLine(list, 0, 0, 1000, 500);
    Entity* dim = AddPkoChainDimension(list, 0, 0);
    ASSERT_NE(dim, list.tail);  // its children follow it
    AddPkoLine(list, 5, 5, 6, 6)->state = kStateMarked;

    AddPkoLine(list, 200, 300, 400, 300);
    std::vector<std::uint8_t> b = Encode(list);
    ASSERT_EQ(3u, U32At(b, 520));
    EXPECT_EQ(20, Record(b, 0).Type());
    EXPECT_EQ(50, Record(b, 1).Type());
    EXPECT_EQ(21u, Record(b, 1).Count());
    EXPECT_EQ(20, Record(b, 2).Type());
    EXPECT_EQ(b.size(), Record(b, 1).Offset() + 44 + 4 * 21);  // the dimension's block is the only one

    EntityList drawing;
    AddPkoLine(drawing, 0, 0, 1000, 500);
    AddPkoLine(drawing, 200, 300, 400, 300)->state = kStateSelected;
    b = Encode(drawing, true);
    ASSERT_EQ(1u, U32At(b, 520));
    EXPECT_EQ(300.0f, Record(b, 0).F(0));
    EXPECT_EQ(400.0f, Record(b, 0).F(1));
    EXPECT_EQ(500.0f, Record(b, 0).F(3));
}

// A leader text: its tags and values, then its text, both offsets in the
// record as floats; the width is stored as 1.0.
TEST(PkoWrite, LeaderTextKeepsItsOffsetsInTheRecord)
{
    EntityList list;
    AddPkoEntity(list, kEntityLeaderText, {10, 20, 30, 40, 50, 60, 61, 70, 71},
                 {100, 200, 250, 300, 0, 0, 0, 50, 60}, "note!", 1);
    const std::vector<std::uint8_t> b = Encode(list);
    const RecordView r = Record(b, 0);
    const std::size_t data = kRecord0 + 48;
    EXPECT_EQ(9.0f, r.F(0));
    EXPECT_EQ(static_cast<float>(data), r.F(1));
    EXPECT_EQ(0.0f, r.F(2));
    EXPECT_EQ(8.0f, r.F(3));
    const std::size_t textAt = data + 20 + 36;
    EXPECT_EQ(static_cast<float>(textAt), r.F(4));
    EXPECT_EQ(9u + 8u, r.Count());
    EXPECT_EQ(data, r.Offset());
    EXPECT_EQ(60, I16At(b, data + 10));
    // From the leader's start at (0, 0) to the text's end at (725, 450):
    // the margin is 72.5.
    EXPECT_EQ(172.5f, F32At(b, data + 20));
    EXPECT_EQ(1.0f, F32At(b, data + 20 + 12));  // the width
    EXPECT_EQ(72.5f, F32At(b, data + 20 + 20));
    EXPECT_EQ("note!", TextAt(b, textAt, 8));
    EXPECT_EQ(textAt + 8, b.size());
}

// Blocks are as large as the entity: a free-hand curve of 3000 points, an
// image path of 255 bytes and a text of 126 come out whole; longer strings
// are cut at a character boundary.
TEST(PkoWrite, LargeEntitiesAreWrittenWhole)
{
    EntityList list;
    std::vector<float> curve;
    for (int i = 0; i < 6000; ++i)
        curve.push_back(static_cast<float>(i % 2 == 0 ? i : 0));
    AddPkoEntity(list, kEntityFreehand, {}, curve);
    const std::string path = "/" + std::string(254, 'p');
    AddPkoEntity(list, kEntityImage, {10, 20, 11, 22}, {0, 0, 10, 10}, path);
    AddPkoEntity(list, kEntityText, {10, 20, 30, 40, 50}, {0, 0, 10, 10, 0}, std::string(125, 't') + "漢"_cp932);
    const std::vector<std::uint8_t> b = Encode(list);

    EXPECT_EQ(6000u, Record(b, 0).Count());
    EXPECT_EQ(256u, Record(b, 1).Count());
    EXPECT_EQ(path, TextAt(b, Record(b, 1).Offset(), 256));
    EXPECT_EQ(128u, Record(b, 2).Count());
    EXPECT_EQ(std::string(125, 't'), TextAt(b, Record(b, 2).Offset(), 128));
}

// A drawing in which nothing counts for the extents (an image alone) keeps
// its coordinates.
TEST(PkoWrite, NothingInTheExtentsKeepsTheCoordinates)
{
    EntityList list;
    AddPkoEntity(list, kEntityImage, {10, 20, 11, 22}, {160000, 68000, 161000, 69000}, "a.png");
    const std::vector<std::uint8_t> b = Encode(list);
    EXPECT_EQ(160000.0f, Record(b, 0).F(0));
    EXPECT_EQ(69000.0f, Record(b, 0).F(4));
}

// Nothing to write is said so and leaves an earlier file as it was; a file
// that cannot be written is reported.
TEST(PkoWrite, NothingToWriteAndFailedWritesAreReported)
{
    TempFolder folder;
    const std::string path = folder.File("plan.pko");
    WriteBytes(path, {1, 2, 3});
    PkoContext context;
    InitPkoContext(&context);

    EntityList empty;
    EXPECT_EQ(PkoResult::emptyDrawing, WritePkoFile(context, path, empty.head, false));
    EntityList marked;
    AddPkoLine(marked, 0, 0, 1, 1)->state = kStateMarked;
    EXPECT_EQ(PkoResult::emptyDrawing, WritePkoFile(context, path, marked.head, false));
    EntityList unselected;
    AddPkoLine(unselected, 0, 0, 1, 1);
    EXPECT_EQ(PkoResult::emptyDrawing, WritePkoFile(context, path, unselected.head, true));
    // A new drawing holds its module reference alone, which the reader
    // skips: the file would open empty.
    EntityList newDrawing;
    AddPkoEntity(newDrawing, kEntityModuleRef, {10, 20, 30}, {160160, 68250, 910});
    EXPECT_EQ(PkoResult::emptyDrawing, WritePkoFile(context, path, newDrawing.head, false));
    EXPECT_EQ((std::vector<std::uint8_t>{1, 2, 3}), ReadBytes(path));

    qv::FileError cause = qv::FileError::none;
    EXPECT_EQ(PkoResult::writeFailed, WritePkoFile(context, folder.File("missing/plan.pko"), unselected.head,
                                                   false, &cause));
    EXPECT_NE(qv::FileError::none, cause);

    EXPECT_EQ(PkoResult::ok, WritePkoFile(context, path, unselected.head, false));
    EXPECT_EQ(572u, ReadBytes(path).size());
}

// The exchange commands' pair: failures named by the file, a failed write by its cause.
TEST(PkoExchange, FailuresNameTheFile)
{
    TempFolder folder;
    EntityList list;
    AddPkoLine(list, 0, 0, 1000, 500);
    ExchangeWriteRequest request;
    request.list = &list;
    request.name = "plan";
    request.path = folder.File("missing/plan.pko");
    ExchangeResult r = WritePkoForExchange(request);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(std::string("「plan.pko」\nPKOファイルの書き込みに失敗しました。\n"
                          "ファイルまたはフォルダーが見つかりません。"_cp932),
              r.message);

    request.path = folder.File("plan.pko");
    ASSERT_TRUE(WritePkoForExchange(request).ok);
    EXPECT_EQ("plan", TextAt(ReadBytes(request.path), 4, 61));
    request.selectedOnly = true;
    r = WritePkoForExchange(request);
    EXPECT_EQ(std::string("「plan.pko」\n保存する図形がありません。"_cp932), r.message);

    WriteBytes(folder.File("short.pko"), {'P', 'K', 'O', 0});
    EntityList read;
    r = ReadPkoForExchange(folder.File("short.pko"), true, &read);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(std::string("「short.pko」\nPKO形式のファイルではありません。"_cp932), r.message);
    EXPECT_TRUE(ReadPkoForExchange(request.path, true, &read).ok);
    EXPECT_NE(nullptr, read.head);
}

// A save in place (a writable file in a folder where nothing can be made)
// that fails keeps the old file's copy, and the message names it with the
// cause. The write fails by the file-size limit.
TEST(PkoExchange, AFailedSaveInPlaceNamesTheKeptCopy)
{
    TempFolder folder;
    const bool root = ::geteuid() == 0;
    const std::string locked = folder.File("locked");
    const std::string cache = folder.File("cache");
    ASSERT_EQ(0, ::chmod(folder.Path().c_str(), 0755));
    ASSERT_EQ(0, ::mkdir(locked.c_str(), 0755));
    ASSERT_EQ(0, ::mkdir(cache.c_str(), 0777));
    ASSERT_EQ(0, ::chmod(cache.c_str(), 0777));
    const std::string path = locked + "/plan.pko";
    WriteBytes(path, {'o', 'l', 'd'});
    // Root acts as another user, who owns the file but not the folder.
    ASSERT_TRUE(!root || ::chown(path.c_str(), 65534, 65534) == 0);
    ASSERT_EQ(0, ::chmod(locked.c_str(), 0555));

    EntityList list;
    for (int i = 0; i < 200; ++i)
        AddPkoLine(list, 0, static_cast<float>(i), 1000, static_cast<float>(i));
    ExchangeWriteRequest request;
    request.list = &list;
    request.name = "plan";
    request.path = path;

    const char* oldCache = std::getenv("XDG_CACHE_HOME");
    const std::string savedCache = oldCache != nullptr ? oldCache : "";
    ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    struct rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    const struct rlimit savedLimit = limit;
    limit.rlim_cur = 4096;
    const auto savedSignal = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const bool asOther = !root || ::seteuid(65534) == 0;
    const ExchangeResult r = WritePkoForExchange(request);
    if (root && asOther)
        (void)::seteuid(0);
    ::setrlimit(RLIMIT_FSIZE, &savedLimit);
    std::signal(SIGXFSZ, savedSignal);
    if (oldCache != nullptr)
        ::setenv("XDG_CACHE_HOME", savedCache.c_str(), 1);
    else
        ::unsetenv("XDG_CACHE_HOME");
    ::chmod(locked.c_str(), 0755);
    ASSERT_TRUE(asOther);

    EXPECT_FALSE(r.ok);
    const std::string headline = "「plan.pko」\nPKOファイルの書き込みに失敗しました。\n"
                                                 "ディスクの空き容量が足りません。\n"_cp932;
    ASSERT_EQ(0u, r.message.rfind(headline, 0)) << r.message;
    const std::string::size_type at = r.message.find(cache + "/");
    ASSERT_NE(std::string::npos, at) << r.message;
    EXPECT_EQ((std::vector<std::uint8_t>{'o', 'l', 'd'}), ReadBytes(r.message.substr(at)));
    int inFolder = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(locked))
        ++inFolder;
    EXPECT_EQ(1, inFolder);  // the drawing alone, no temporary beside it
}

}  // namespace
