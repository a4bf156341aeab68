#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "document_fixture.h"
#include "model/doc_settings.h"
#include "model/entity_list.h"
#include "model/qvl_file.h"
#include "model/text_utils.h"
#include "model/tool_settings.h"
#include "platform/command.h"
#include "platform/cp932_literal.h"
#include "platform/file.h"
#include "platform/file_name_label.h"
#include "platform/message_box.h"
#include "res/resource_ids.h"
#include "tests/platform/failing_new.h"

namespace {

namespace fs = std::filesystem;

// --- Construction and destruction ------------------------------------------

TEST_F(DocumentTest, MissingFilesAreCreatedAndLoaded)
{
    CQuorvel2Doc& d = Doc();
    EXPECT_EQ(fs::file_size(folder.File("roominfo")), 22u * 48u);
    EXPECT_EQ(TheRoomInfoList.Size(), 22u);
    EXPECT_EQ(fs::file_size(folder.File("quorvel.pr2")), 920u);
    EXPECT_TRUE(fs::is_directory(folder.Path() + "/parts"));

    EXPECT_EQ(d.m_entities.head, nullptr);
    EXPECT_EQ(d.m_snaps.head, nullptr);
    EXPECT_EQ(d.m_lowerFloorMode, 1);
    for (std::int8_t mode : d.m_layerModes)
        EXPECT_EQ(mode, 1);
    EXPECT_EQ(d.m_planInfo.name, std::string("無　題"_cp932));
    EXPECT_EQ(d.m_planInfo.author, std::string("名称未設定"_cp932));
    EXPECT_EQ(d.m_planInfo.scale, 100.0f);
    EXPECT_EQ(d.m_planInfo.version, 1);
    EXPECT_EQ(d.m_planInfo.createdDate, GetTodayYYMMDD());
    EXPECT_EQ(d.m_planInfo.updatedDate, GetTodayYYMMDD());
    EXPECT_EQ(d.m_infoEntered, 0);
    EXPECT_EQ(d.m_protection, 0);
    EXPECT_FALSE(d.IsModified());
}

TEST_F(DocumentTest, DestructionWritesTheSettingsAndFreesTheRoomTypes)
{
    Doc();
    SetubiFillColors[1][4] = 0x010203;
    CustomColorTable[2] = 0x040506;
    ModuleValue = 1000;  // not copied out: the module-value command writes the record
    doc.reset();
    EXPECT_EQ(TheRoomInfoList.Size(), 0u);
    std::vector<std::uint8_t> b = ReadBytes(folder.File("quorvel.pr2"));
    ASSERT_EQ(b.size(), 920u);
    EXPECT_EQ(U32At(b, 664 + 4 * 4), 0x010203u);
    EXPECT_EQ(U32At(b, 552 + 2 * 4), 0x040506u);
    EXPECT_EQ(F32At(b, 116), 910.0f);

    // The next document takes them from the file.
    InitSettingsGlobals(folder.Path(), "");
    Doc();
    EXPECT_EQ(SetubiFillColors[1][4], 0x010203u);
    EXPECT_EQ(TheRoomInfoList.Size(), 22u);
}

TEST_F(DocumentTest, MissingApplicationDataFolderWritesNothing)
{
    const std::string gone = folder.Path() + "/absent";
    InitSettingsGlobals(gone, "");
    Doc();
    AddLine(0, 0, 1, 1);
    doc.reset();
    EXPECT_FALSE(fs::exists(gone));
    EXPECT_EQ(TheRoomInfoList.Size(), 0u);
}

// Bytes of a file at an offset, read without reading the rest.
std::vector<std::uint8_t> BytesAt(const std::string& path, std::uint64_t at, std::size_t count)
{
    std::ifstream in(path, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(at));
    std::vector<std::uint8_t> b(count);
    in.read(reinterpret_cast<char*>(b.data()), static_cast<std::streamsize>(count));
    b.resize(static_cast<std::size_t>(in.gcount()));
    return b;
}

// A settings file of `size` bytes, sparse: the default record at its start
// and `tail` at its end.
void WriteSparseSettings(const std::string& path, std::uint64_t size, const std::vector<std::uint8_t>& tail)
{
    WriteBytes(path, EncodeDocSettings(DefaultDocSettings()));
    fs::resize_file(path, size);
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(static_cast<std::streamoff>(size - tail.size()));
    out.write(reinterpret_cast<const char*>(tail.data()), static_cast<std::streamsize>(tail.size()));
}

TEST_F(DocumentTest, AHugeSettingsFileKeepsItsRestAtTheEndUnderAMemoryLimit)
{
    // 4 GiB, nearly all of it a hole; the record is written over its start
    // with memory for far less than the file.
    const std::string settings = folder.File("quorvel.pr2");
    const std::uint64_t size = std::uint64_t{1} << 32;
    const std::vector<std::uint8_t> tail = {'T', 'A', 'I', 'L', 'E', 'N', 'D', '!'};
    WriteSparseSettings(settings, size, tail);
    struct stat before {};
    ASSERT_EQ(::stat(settings.c_str(), &before), 0);

    Doc();
    ToolSettings::circleRadius = 321.0f;
    {
        failing_new::Scope limit(0, std::size_t{64} << 20);
        doc.reset();
    }
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(fs::file_size(settings), size);
    EXPECT_EQ(F32At(BytesAt(settings, 0, 920), 120 + 4 * 7), 321.0f);
    EXPECT_EQ(BytesAt(settings, size - tail.size(), tail.size()), tail);
    // The hole was not filled in.
    struct stat after {};
    ASSERT_EQ(::stat(settings.c_str(), &after), 0);
    if (static_cast<std::uint64_t>(before.st_blocks) * 512 < size / 2) {
        EXPECT_LT(static_cast<std::uint64_t>(after.st_blocks) * 512, size / 2);
    }
}

// The document's UI that has memory again for the box it shows.
class MemoryForTheBoxUi : public RecordingUi {
public:
    int MessageBox(const std::string& text, unsigned type) override
    {
        failing_new::Disarm();
        return RecordingUi::MessageBox(text, type);
    }
};

TEST_F(DocumentTest, NothingThrownWhileTheSettingsAreWrittenAtTheEndEscapesTheDocument)
{
    const std::string settings = folder.File("quorvel.pr2");
    std::vector<std::uint8_t> file = EncodeDocSettings(DefaultDocSettings());
    file.resize(2000, 0xEE);
    WriteBytes(settings, file);

    // What the end of a document allocates.
    long total = 0;
    {
        auto counted = std::make_unique<CQuorvel2Doc>(&ui, &services);
        failing_new::Scope count(0);
        counted.reset();
        total = failing_new::Count();
    }
    ASSERT_GT(total, 3);

    const std::string headline = "設定ファイルの書き込みに失敗しました。"_cp932;
    int reported = 0;
    for (long n = 1; n <= total; ++n) {
        SCOPED_TRACE(n);
        MemoryForTheBoxUi boxes;
        auto d = std::make_unique<CQuorvel2Doc>(&boxes, &services);
        ToolSettings::circleRadius = static_cast<float>(1000 + n);
        {
            failing_new::Scope fail(n);
            d.reset();
        }
        const std::vector<std::uint8_t> after = ReadBytes(settings);
        ASSERT_EQ(after.size(), 2000u);
        EXPECT_EQ(std::vector<std::uint8_t>(after.begin() + 920, after.end()), std::vector<std::uint8_t>(1080, 0xEE));
        if (F32At(after, 120 + 4 * 7) == static_cast<float>(1000 + n))
            continue;
        // Not written: said so, when the memory allowed the message.
        ASSERT_LE(boxes.boxes.size(), 1u);
        if (!boxes.boxes.empty()) {
            EXPECT_EQ(boxes.boxes[0].text, headline + "\n" + std::string("メモリが不足しています。"_cp932));
            EXPECT_EQ(boxes.boxes[0].type, qv::kMbOk | qv::kMbIconExclamation);
            ++reported;
        }
    }
    EXPECT_GT(reported, 0);
    TheRoomInfoList.Clear();
}

TEST_F(DocumentTest, ASettingsFileThatCannotBeWrittenAtTheEndIsReported)
{
    Doc();
    const std::string settings = folder.File("quorvel.pr2");
    fs::remove(settings);
    fs::create_directory(settings);
    doc.reset();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, qv::FailedWriteMessage("設定ファイルの書き込みに失敗しました。"_cp932,
                                                       qv::FileError::accessDenied));
}

TEST_F(DocumentTest, ARoomTypeFileThatGivesNoTypesLeavesTheBuiltInOnesAndIsLeftAlone)
{
    const std::string file = folder.File("roominfo");
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const std::vector<Case> cases = {
        {"empty", [&] { WriteBytes(file, {}); }},
        {"one byte", [&] { WriteBytes(file, {0x41}); }},
        {"a folder", [&] { fs::create_directory(file); }},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        {"a link to itself", [&] { fs::create_symlink(file, file); }},
        // Records of zero bytes are no room types, however many.
        {"22 zero records", [&] { WriteBytes(file, std::vector<std::uint8_t>(22 * 48, 0)); }},
        {"4 GiB of holes", [&] {
             WriteBytes(file, {});
             fs::resize_file(file, std::uintmax_t{1} << 32);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(file);
        c.make();
        const fs::file_status made = fs::symlink_status(file);
        const std::uintmax_t madeSize = fs::is_regular_file(made) ? fs::file_size(file) : 0;
        ui.boxes.clear();
        Doc();
        EXPECT_EQ(TheRoomInfoList.records, DefaultRoomInfos());
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, std::string("部屋属性ファイルを使用できませんでした。\n"_cp932) + file +
                                        std::string("\n標準の部屋属性を使用します。"_cp932));
        doc.reset();
        EXPECT_EQ(fs::symlink_status(file).type(), made.type());
        if (fs::is_regular_file(fs::symlink_status(file))) {
            EXPECT_EQ(fs::file_size(file), madeSize);
        }
    }
    // Saved by the user, the types replace the empty file.
    fs::remove_all(file);
    WriteBytes(file, {});
    Doc();
    ASSERT_EQ(TheRoomInfoList.Save(), 0);
    EXPECT_EQ(fs::file_size(file), 22u * 48u);
}

TEST_F(DocumentTest, ListMessagesReachTheUser)
{
    Entity* a = AddLine(0, 0, 1, 1);
    Entity* b = AddLine(0, 0, 2, 2);
    MarkUndoGroup(&Doc().m_entities, a);
    MarkUndoGroup(&Doc().m_entities, b);  // a copy is already pending
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, std::string("011:入換えエラー！"_cp932));
    EXPECT_EQ(ui.beeps, 1);
}

// --- New drawing ------------------------------------------------------------

TEST_F(DocumentTest, NewDocumentResetsTheDrawingButKeepsLayersAndScale)
{
    CQuorvel2Doc& d = Doc();
    AddLine(0, 0, 100, 0);
    AddRoom(0, 4.0f);
    DetachEntityForUndo(d.m_entities.head, &d.m_entities);
    d.m_protection = 2;
    d.m_planInfo.protection = 2;
    d.m_planInfo.password = "secret";
    d.m_planInfo.name = "plan";
    d.m_planInfo.scale = 50.0f;
    d.m_planInfo.reservedFloats[0] = 7.0f;
    d.m_planInfo.createdDate = 990101;
    d.m_infoEntered = 1;
    d.m_currentLayer = 5;
    d.m_buildingArea = 99.0f;
    d.m_layerModes[3] = 0;
    d.m_lowerFloorMode = 2;
    CadMode = 1;
    AreaTableShown = 1;

    EXPECT_TRUE(d.OnNewDocument());
    EXPECT_EQ(d.m_entities.head, nullptr);
    EXPECT_EQ(d.m_entities.undoHead, nullptr);
    EXPECT_EQ(d.m_snaps.head, nullptr);
    EXPECT_EQ(d.m_protection, 0);
    EXPECT_EQ(d.m_planInfo.protection, 0);
    EXPECT_EQ(d.m_planInfo.password, "");
    EXPECT_EQ(d.m_planInfo.name, std::string("無　題"_cp932));
    EXPECT_EQ(d.m_planInfo.reservedFloats[0], 0.0f);
    EXPECT_EQ(d.m_planInfo.createdDate, GetTodayYYMMDD());
    EXPECT_EQ(d.m_planInfo.scale, 50.0f);
    EXPECT_EQ(d.m_infoEntered, 0);
    EXPECT_EQ(d.m_currentLayer, 0);
    EXPECT_EQ(d.m_buildingArea, 0.0f);
    EXPECT_EQ(d.m_layerModes[3], 0);
    EXPECT_EQ(d.m_lowerFloorMode, 2);
    EXPECT_EQ(CadMode, 0);
    EXPECT_EQ(AreaTableShown, 0);

    // The previous drawing's undo is over.
    ToggleUndo(&d.m_entities);
    EXPECT_EQ(d.m_entities.head, nullptr);
    // And the new drawing takes entities again.
    EXPECT_NE(AddLine(0, 0, 1, 1), nullptr);
}

// --- Saving and opening -----------------------------------------------------

TEST_F(DocumentTest, FirstSaveShowsTheDrawingInformationOnceEvenWhenCancelled)
{
    AddLine(0, 0, 1000, 0);
    const std::string path = folder.File("a.qvl");
    EXPECT_TRUE(Doc().OnSaveDocument(path));
    ASSERT_EQ(ui.forms.size(), 1u);
    EXPECT_EQ(ui.forms[0].infoEntered, 0);
    EXPECT_EQ(Doc().m_infoEntered, 1);
    EXPECT_EQ(Doc().m_saveRan, 1);
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(Doc().m_lastSavePath, path);
    EXPECT_TRUE(fs::exists(path));

    EXPECT_TRUE(Doc().OnSaveDocument(path));
    EXPECT_EQ(ui.forms.size(), 1u);
    EXPECT_TRUE(ui.boxes.empty());
}

// The document's snap nodes: owner and second entity by their places in
// the list (-1 for none), kind and point.
std::vector<std::tuple<int, int, int, float, float>> SnapNodes(CQuorvel2Doc& d)
{
    std::vector<std::tuple<int, int, int, float, float>> nodes;
    const auto place = [&d](const Entity* e) {
        int i = 0;
        for (const Entity* x = d.m_entities.head; x != nullptr; x = x->next, ++i) {
            if (x == e)
                return i;
        }
        return -1;
    };
    for (const SnapPoint* p = d.m_snaps.head; p != nullptr; p = p->next)
        nodes.emplace_back(place(p->entity), place(p->other), p->kind, p->x, p->y);
    return nodes;
}

TEST_F(DocumentTest, SavedDrawingOpensWithItsInformationAndSnapPoints)
{
    CQuorvel2Doc& d = Doc();
    d.m_infoEntered = 1;
    EntityAttr ref;
    ref.type = kEntityModuleRef;
    ref.valueCount = 3;
    const std::int16_t refTags[3] = {10, 20, 30};
    const float refValues[3] = {0, 0, 300};  // not a module a drawing may carry
    d.AddEntity(ref, refTags, 0, refValues, nullptr, nullptr);
    AddLine(0, 0, 1000, 0);
    AddLine(500, -500, 500, 500);
    AddRoom(1, 9.0f);
    d.m_planInfo.name = "plan";
    d.m_planInfo.protection = 1;
    d.m_protection = 1;
    d.m_layerModes[2] = -1;
    d.m_lowerFloorMode = 0;
    d.m_reserved[3] = 4.5f;
    const std::string path = folder.File("b.qvl");
    ASSERT_TRUE(d.OnSaveDocument(path));
    const auto snaps = SnapNodes(d);

    d.OnNewDocument();
    ModuleValue = 1200;
    CadMode = 1;
    d.SetModifiedFlag(true);
    ASSERT_TRUE(d.OnOpenDocument(path));
    EXPECT_EQ(Entities().size(), 6u);  // reference, two lines, room, outline, label
    EXPECT_EQ(SnapNodes(d), snaps);
    EXPECT_EQ(d.m_planInfo.name, "plan");
    EXPECT_EQ(d.m_protection, 1);
    EXPECT_EQ(d.m_layerModes[2], -1);
    EXPECT_EQ(d.m_lowerFloorMode, 0);
    EXPECT_EQ(d.m_reserved[3], 4.5f);
    EXPECT_EQ(d.m_infoEntered, 1);
    EXPECT_EQ(CadMode, 0);
    EXPECT_EQ(ModuleValue, 910.0f);
    EXPECT_FALSE(d.IsModified());
    Entity* room = Entities()[3];
    EXPECT_EQ(room->next->parent, room);
    // A line drawn next meets the lines read.
    d.m_protection = 0;
    Entity* across = AddLine(200, 100, 800, -100);
    int crossings = 0;
    for (const SnapPoint* p = d.m_snaps.head; p != nullptr; p = p->next)
        crossings += p->entity == across && p->kind == kSnapIntersection ? 1 : 0;
    EXPECT_EQ(crossings, 2);
    d.m_protection = 1;

    // A drawing read protected refuses adds.
    EXPECT_EQ(AddLine(0, 0, 1, 1), nullptr);
}

// Equipment of drawings written before the symbols kept the wall thickness
// they were moved in by: 0 for every symbol, its children built with half
// the thickness of the setting then. Read back, each symbol rebuilt from
// what it holds gets the children it was read with, on every reference
// point and angle, for symbols with discs too; the symbols of a drawing
// written now keep what they were written with.
TEST_F(DocumentTest, EquipmentReadBackIsRebuiltWithTheChildrenItWasReadWith)
{
    struct Symbol {
        std::int16_t subtype;  // category * 100 + item
        const char* name;
    };
    const Symbol symbols[] = {{0, "a kitchen"}, {200, "a bath"}, {803, "a tree with its crown"}};
    struct Written {
        float builtWith;  // the wall thickness its children were built with
        float kept;       // the one written for it
        const char* name;
    };
    const Written writings[] = {
        {150.0f, 0.0f, "older, moved in"},
        {0.0f, 0.0f, "not moved in"},
        {100.0f, 100.0f, "of now, moved in"},
    };
    const float angles[] = {0.0f, 90.0f, 217.0f};

    CQuorvel2Doc& d = Doc();
    d.m_infoEntered = 1;
    std::vector<std::string> names;
    // Placed in rows round where a new drawing's view shows.
    int placed = 0;
    for (const Symbol& symbol : symbols)
        for (const Written& w : writings)
            for (std::int16_t anchor = 0; anchor <= 4; ++anchor)
                for (const float angle : angles) {
                    EntityAttr a;
                    a.type = kEntityEquipment;
                    a.subtype = symbol.subtype;
                    a.word2 = anchor;
                    a.valueCount = 5;
                    const float values[5] = {150000.0f + 4000.0f * static_cast<float>(placed % 15),
                                             60000.0f + 4000.0f * static_cast<float>(placed / 15), angle, 0.0f,
                                             0.0f};
                    ++placed;
                    Entity* e = d.AddSetubiEntity(values, a, 0, 0.0f, 0.0f, w.builtWith);
                    ASSERT_NE(e, nullptr);
                    e->aux3 = w.kept;
                    names.push_back(std::string(symbol.name) + ", " + w.name + ", reference point " +
                                    std::to_string(anchor) + ", " + std::to_string(static_cast<int>(angle)) +
                                    " degrees");
                }
    const std::string path = folder.File("equipment.qvl");
    ASSERT_TRUE(d.OnSaveDocument(path));
    d.OnNewDocument();
    ASSERT_TRUE(d.OnOpenDocument(path));

    std::vector<Entity*> read;
    for (Entity* e = d.m_entities.head; e != nullptr; e = e->next)
        if (e->type == kEntityEquipment)
            read.push_back(e);
    ASSERT_EQ(read.size(), names.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        SCOPED_TRACE(names[i]);
        Entity* e = read[i];
        std::vector<const Entity*> before;
        ForEachInOwnerRun(e, [&](Entity* c) { before.push_back(c); });
        ASSERT_FALSE(before.empty());
        Entity* rebuilt = d.AddSetubiEntity(e->values.data(), EntityTemplate(*e), e->colour, e->aux2, e->aux1, e->aux3);
        ASSERT_NE(rebuilt, nullptr);
        std::vector<const Entity*> after;
        ForEachInOwnerRun(rebuilt, [&](Entity* c) { after.push_back(c); });
        ASSERT_EQ(after.size(), before.size());
        float worst = 0.0f;
        for (std::size_t k = 0; k < after.size(); ++k) {
            ASSERT_EQ(after[k]->type, before[k]->type);
            ASSERT_EQ(after[k]->values.size(), before[k]->values.size());
            for (std::size_t v = 0; v < after[k]->values.size(); ++v)
                worst = std::max(worst, std::fabs(after[k]->values[v] - before[k]->values[v]));
        }
        EXPECT_LT(worst, 0.05f);  // a few float steps of the coordinates
    }
    // A symbol of a drawing written now keeps what it was written with.
    for (std::size_t i = 0; i < read.size(); ++i)
        if (names[i].find("of now") != std::string::npos) {
            EXPECT_EQ(read[i]->aux3, 100.0f) << names[i];
        }
}

// A file that cannot be read leaves the drawing shown as it was.
TEST_F(DocumentTest, UnreadableFileKeepsTheDrawingShown)
{
    AddLine(0, 0, 1000, 0);
    const std::string good = folder.File("good.qvl");
    Doc().m_infoEntered = 1;
    ASSERT_TRUE(Doc().OnSaveDocument(good));
    std::vector<std::uint8_t> bytes = ReadBytes(good);

    const std::string notQvl = folder.File("text.qvl");
    WriteBytes(notQvl, std::vector<std::uint8_t>(400, 'x'));
    const std::string truncated = folder.File("short.qvl");
    WriteBytes(truncated, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 380));
    // A pipe would block the open for ever; a device would never end.
    const std::string pipe = folder.File("pipe.qvl");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Far larger than its one record can need: refused before it is read
    // (a sparse file, so the test needs no disk for it).
    const std::string huge = folder.File("huge.qvl");
    WriteBytes(huge, bytes);
    ASSERT_EQ(::truncate(huge.c_str(), std::int64_t{64} << 30), 0);
    // Its one record and a count of 20,000, 3 GiB of holes holding the
    // others: read as far as the first record of holes, which is none.
    const std::string counted = folder.File("counted.qvl");
    std::vector<std::uint8_t> promised = bytes;
    for (std::size_t at : {344u, 348u}) {
        const std::uint32_t n = 20000;
        std::memcpy(promised.data() + at, &n, 4);
    }
    WriteBytes(counted, promised);
    ASSERT_EQ(::truncate(counted.c_str(), std::int64_t{3} << 30), 0);
    struct Case {
        std::string path;
        std::string message;
    } cases[] = {
        {notQvl, "図面ファイルではありません。"_cp932},
        {truncated, "図面ファイルが壊れています。"_cp932},
        {folder.File("missing.qvl"), "ファイルを開けませんでした。"_cp932},
        {pipe, "ファイルを開けませんでした。"_cp932},
        {folder.Path(), "ファイルを開けませんでした。"_cp932},
        {"/dev/zero", "ファイルを開けませんでした。"_cp932},
        {huge, "図面ファイルが壊れています。"_cp932},
        {counted, "図面ファイルが壊れています。"_cp932},
    };

    Entity* head = AddLine(5, 5, 6, 6);
    Doc().m_planInfo.name = "shown";
    Doc().m_protection = 0;
    Doc().SetPathName(good);
    ASSERT_TRUE(Doc().IsModified());
    const int snaps = SnapPointCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ui.boxes.clear();
        {
            // Memory for far less than the files.
            failing_new::Scope limit(0, std::size_t{16} << 20);
            EXPECT_FALSE(Doc().OnOpenDocument(c.path));
        }
        ASSERT_EQ(ui.boxes.size(), 1u);
        // The message names the file first.
        EXPECT_EQ(ui.boxes[0].text, FileNameLabel(c.path) + c.message);
        EXPECT_EQ(Entities().size(), 2u);
        EXPECT_EQ(Doc().m_entities.tail, head);
        EXPECT_EQ(SnapPointCount(), snaps);
        EXPECT_EQ(Doc().m_planInfo.name, "shown");
        EXPECT_TRUE(Doc().IsModified());
        EXPECT_EQ(Doc().PathName(), good);
    }
}

// Memory running out at any one allocation of an open fails the open as a
// whole, also where the model only reports the failure as a result (a
// record not created, a dimension without its children, a snap point
// lost): the message says so and the drawing shown stays as it was.
TEST_F(DocumentTest, OpenFailsWholeWhenMemoryRunsOutAnywhere)
{
    AddRoom(0, 6.0f, "A");
    AddLine(0, 0, 1000, 1000);
    AddLine(0, 1000, 1000, 0);
    {
        EntityAttr a;
        a.type = kEntityDimension;
        a.valueCount = 15;
        const std::int16_t tags[15] = {10, 11, 12, 13, 14, 15, 16, 18, 19, 21, 22, 40, 41, 50, 51};
        const float v[15] = {0, 200, 0, 1100, 33300, 300, 300, 100, 100, 0, 1000, 0, 0, 3000, 0};
        ASSERT_NE(Doc().AddEntity(a, tags, 0, v, nullptr, nullptr), nullptr);
    }
    Doc().m_infoEntered = 1;
    const std::string path = folder.File("plan.qvl");
    ASSERT_TRUE(Doc().OnSaveDocument(path));
    const std::size_t stored = Entities().size();

    // What a whole open allocates, counted in a document of its own.
    long total = 0;
    {
        RecordingUi otherUi;
        CQuorvel2Doc other(&otherUi, &services);
        failing_new::Scope count(0);
        ASSERT_TRUE(other.OnOpenDocument(path));
        total = failing_new::Count();
    }
    ASSERT_GT(total, 50);

    ASSERT_TRUE(Doc().OnNewDocument());
    Entity* shown = AddLine(5, 5, 6, 6);
    Doc().m_planInfo.name = "shown";
    const int snaps = SnapPointCount();
    for (long n = 1; n <= total; ++n) {
        SCOPED_TRACE(n);
        ui.boxes.clear();
        bool opened = true;
        {
            failing_new::Scope fail(n);
            opened = Doc().OnOpenDocument(path);
        }
        ASSERT_FALSE(opened);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, FileNameLabel(path) + "メモリが不足しています。"_cp932);
        ASSERT_EQ(Entities().size(), 1u);
        EXPECT_EQ(Doc().m_entities.head, shown);
        EXPECT_EQ(SnapPointCount(), snaps);
        EXPECT_EQ(Doc().m_planInfo.name, "shown");
        EXPECT_TRUE(Doc().IsModified());
    }
    // With memory enough the same file opens whole.
    ui.boxes.clear();
    ASSERT_TRUE(Doc().OnOpenDocument(path));
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(Entities().size(), stored);
}

TEST_F(DocumentTest, FailedSaveKeepsTheDrawingModifiedAndWritesNothing)
{
    const std::string failed = "ファイルの書き込みに失敗しました。"_cp932;
    Doc().m_infoEntered = 1;
    Doc().SetPathName(folder.File("old.qvl"));

    // An empty drawing is not written.
    const std::string empty = folder.File("empty.qvl");
    Doc().SetModifiedFlag(true);
    EXPECT_FALSE(Doc().OnSaveDocument(empty));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, failed);
    EXPECT_FALSE(fs::exists(empty));
    EXPECT_TRUE(Doc().IsModified());

    // A folder that does not exist: the message names the cause.
    AddLine(0, 0, 1, 1);
    const std::string nowhere = folder.Path() + "/no/such/folder/c.qvl";
    EXPECT_FALSE(Doc().OnSaveDocument(nowhere));
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[1].text, failed + "\n" + std::string("ファイルまたはフォルダーが見つかりません。"_cp932));
    EXPECT_EQ(ui.boxes[1].type & 0xF0, qv::kMbIconExclamation);
    EXPECT_EQ(Doc().m_saveRan, 1);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(Doc().PathName(), folder.File("old.qvl"));
}

TEST_F(DocumentTest, SaveOfMoreRoomsThanTheFileNumbersIsRefusedWithItsReason)
{
    Doc().m_infoEntered = 1;
    EntityAttr a;
    a.type = kEntityRoomRect;
    for (int i = 0; i <= kQvlMaxOwnersPerClass; ++i)
        ASSERT_EQ(CreateEntity(a, nullptr, &Doc().m_entities, nullptr, 0, nullptr, nullptr), 0);
    const std::string file = folder.File("rooms.qvl");
    Doc().SetModifiedFlag(true);
    EXPECT_FALSE(Doc().OnSaveDocument(file));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, std::string("部屋・オブジェクト・部品のいずれかが65535個を超えているため、保存できません。"_cp932));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(DocumentTest, SaveOfAValueTheFileDoesNotKeepIsRefusedWithItsReason)
{
    Doc().m_infoEntered = 1;
    AddLine(0, 0, 1000, 1000)->values[3] = std::numeric_limits<float>::quiet_NaN();
    const std::string file = folder.File("nan.qvl");
    Doc().SetModifiedFlag(true);
    EXPECT_FALSE(Doc().OnSaveDocument(file));
    ASSERT_EQ(ui.boxes.size(), 1u);
    // The entity is named, so that the user can find it.
    EXPECT_EQ(ui.boxes[0].text, std::string("ファイルの書き込みに失敗しました。\n"
                                      "図面に、数値でない値または扱える範囲を超える値が含まれています。\n"
                                      "対象：線（1階、レイヤ0、X=-160160、Y=-68250 付近）"_cp932));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(DocumentTest, SavingLeavesCadDrawingMode)
{
    Entity* room = AddRoom(0, 2.0f, "");
    Doc().m_infoEntered = 1;
    ASSERT_EQ(Doc().ToggleCadMode(), 0);
    ASSERT_EQ(CadMode, 1);
    ASSERT_GT(Entities().size(), 2u);  // the room and its wall lines
    ASSERT_TRUE(Doc().OnSaveDocument(folder.File("d.qvl")));
    EXPECT_EQ(CadMode, 0);
    // The outline is back and no wall line is left.
    std::vector<Entity*> all = Entities();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], room);
    EXPECT_EQ(all[1]->type, kEntityRoomOutline);
    EXPECT_EQ(U32At(ReadBytes(folder.File("d.qvl")), 336 + 12), 2u);  // two records
}

// --- Mail -------------------------------------------------------------------

TEST_F(DocumentTest, MailSendsOnlyAFileThatWasWritten)
{
    Doc().m_infoEntered = 1;
    AddLine(0, 0, 1, 1);
    std::string target;
    ui.onSaveAs = [&] {
        if (!target.empty())
            Doc().OnSaveDocument(target);
    };

    // Save As cancelled: nothing is sent.
    Doc().OnCommand(qv::cmd::kFileSendMail);
    EXPECT_TRUE(services.mailed.empty());

    // A failed write: nothing is sent.
    target = folder.Path() + "/missing/x.qvl";
    Doc().OnCommand(qv::cmd::kFileSendMail);
    EXPECT_TRUE(services.mailed.empty());
    EXPECT_EQ(Doc().m_saveRan, 1);

    // Saved: the saved path goes to the mail program, commas and all.
    target = folder.File("a,b.qvl");
    Doc().OnCommand(qv::cmd::kFileSendMail);
    ASSERT_EQ(services.mailed.size(), 1u);
    EXPECT_EQ(services.mailed[0], target);
}

// --- Drawing information ----------------------------------------------------

TEST_F(DocumentTest, DrawingInformationIsEditedThroughTheDialog)
{
    CQuorvel2Doc& d = Doc();
    d.m_planInfo.createdDate = 490315;   // 2049-03-15
    d.m_planInfo.updatedDate = 20240102;
    d.m_buildingArea = 12.345f;
    d.m_planInfo.password = "pw";
    ui.onPlanInfo = [](PlanInfoForm& f) {
        EXPECT_EQ(f.createdYear, "2049");
        EXPECT_EQ(f.createdMonth, "03");
        EXPECT_EQ(f.createdDay, "15");
        EXPECT_EQ(f.updatedYear, "2024");
        EXPECT_EQ(f.updatedDay, "02");
        EXPECT_EQ(f.buildingArea, "12.35");
        EXPECT_EQ(f.infoEntered, 0);
        f.name = std::string(59, 'n') + "あ"_cp932;  // a double-byte character across byte 60
        f.author = "me";
        f.password = "123456789";
        f.buildingArea = "  98.5m2";
        f.createdYear = "2001";
        f.createdMonth = "x";
        f.createdDay = "9";
        f.protection = 2;
        return true;
    };
    d.OnCommand(res::kPlanInfo);
    ASSERT_EQ(ui.forms.size(), 1u);
    EXPECT_EQ(d.m_infoEntered, 1);
    EXPECT_TRUE(d.IsModified());
    EXPECT_EQ(d.m_planInfo.name, std::string(59, 'n'));
    EXPECT_EQ(d.m_planInfo.author, "me");
    EXPECT_EQ(d.m_planInfo.password, "12345678");
    EXPECT_EQ(d.m_buildingArea, 98.5f);
    EXPECT_EQ(d.m_planInfo.createdDate, 20010009);
    EXPECT_EQ(d.m_planInfo.protection, 2);
    EXPECT_EQ(d.m_protection, 2);

    // Cancelled: nothing changes; the second time the dialog locks its fields.
    ui.onPlanInfo = [](PlanInfoForm& f) {
        EXPECT_EQ(f.infoEntered, 1);
        f.name = "other";
        return false;
    };
    d.SetModifiedFlag(false);
    d.OnPlanInfo();
    EXPECT_EQ(d.m_planInfo.name, std::string(59, 'n'));
    EXPECT_FALSE(d.IsModified());
}

// --- Commands ---------------------------------------------------------------

TEST_F(DocumentTest, CommandsReachTheirServices)
{
    CQuorvel2Doc& d = Doc();
    EXPECT_TRUE(d.OnCommand(res::kOpenDxf));
    EXPECT_TRUE(d.OnCommand(res::kSaveJww));
    EXPECT_TRUE(d.OnCommand(res::kPenNumbers));
    EXPECT_TRUE(d.OnCommand(res::kRoomAttr));
    EXPECT_FALSE(d.OnCommand(res::kZoomIn));
    EXPECT_EQ(services.calls,
              (std::vector<std::string>{"OpenDxf", "SaveJww", "SetPenNumbers", "SetRoomAttributes"}));
    EXPECT_EQ(d.m_settings.roomColors[3], 0x123456u);
    EXPECT_EQ(d.m_settings.customColors[0], 0x654321u);
    EXPECT_EQ(CustomColorTable[0], 0x654321u);
}

// A command is offered exactly when its service is provided; the exports
// besides only in CAD drawing mode; the drawing information always.
TEST_F(DocumentTest, ACommandIsEnabledExactlyWhenItsServiceIsProvided)
{
    CQuorvel2Doc& d = Doc();
    struct Case {
        int id;
        DocumentService service;
        bool export_;
    };
    const Case cases[] = {
        {res::kOpenDxf, DocumentService::openDxf, false},     {res::kSaveDxf, DocumentService::saveDxf, true},
        {res::kOpenPko, DocumentService::openPko, false},     {res::kSavePko, DocumentService::savePko, true},
        {res::kOpenJwc, DocumentService::openJwc, false},     {res::kOpenJww, DocumentService::openJww, false},
        {res::kSaveJww, DocumentService::saveJww, true},      {res::kPartsFolder, DocumentService::partsFolder, false},
        {res::kRoomAttr, DocumentService::roomAttributes, false},
        {res::kWallAttr, DocumentService::wallAttributes, false},
        {res::kPenNumbers, DocumentService::penNumbers, false},
        {res::kSetubiColors, DocumentService::setubiColors, false},
        {qv::cmd::kFileSendMail, DocumentService::sendFileByMail, false},
    };
    auto enabled = [&](int id) {
        qv::CommandState state;
        EXPECT_TRUE(d.OnUpdateCommand(id, state)) << id;
        return state.enabled;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        services.provided.clear();
        CadMode = 1;
        EXPECT_FALSE(enabled(c.id));
        services.provided.insert(c.service);
        EXPECT_TRUE(enabled(c.id));
        CadMode = 0;
        EXPECT_EQ(enabled(c.id), !c.export_);
    }
    services.provided.clear();
    EXPECT_TRUE(enabled(res::kPlanInfo));
    // A document without services offers none of them.
    CQuorvel2Doc bare;
    qv::CommandState state;
    ASSERT_TRUE(bare.OnUpdateCommand(res::kOpenDxf, state));
    EXPECT_FALSE(state.enabled);
}

TEST_F(DocumentTest, RebuiltSnapListEqualsTheCollectedOne)
{
    AddLine(0, 0, 1000, 0);
    AddLine(500, -500, 500, 500);
    AddRoom(0, 1.0f);
    std::vector<std::pair<float, float>> before;
    for (SnapPoint* p = Doc().m_snaps.head; p != nullptr; p = p->next)
        before.emplace_back(p->x, p->y);
    Doc().RebuildSnapList();
    std::vector<std::pair<float, float>> after;
    for (SnapPoint* p = Doc().m_snaps.head; p != nullptr; p = p->next)
        after.emplace_back(p->x, p->y);
    EXPECT_EQ(before, after);
}

}  // namespace
