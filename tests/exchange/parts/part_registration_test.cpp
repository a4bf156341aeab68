// Part registration and the parts-folder setting in the running program: the
// selection written as a part file of each format into the folder chosen in
// the registration dialog and read back as a part, the drawing left as it
// was; failed writes and a folder too long reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "exchange/parts/inport_folder_dlg.h"
#include "exchange/parts/part_registration.h"
#include "platform/cp932.h"
#include "platform/cp932_literal.h"
#include "platform/dialog.h"
#include "platform/paths.h"
#include "platform/file_dialog.h"
#include "tests/exchange/parts/parts_fixture.h"

namespace {

class PartRegistrationTest : public PartsTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PartsTest::SetUp());
        previousModal = qv::SetModalDialogHook([this](qv::Dialog& d) { return answer ? answer(d) : qv::kIdCancel; });
        previousFile = qv::SetFileDialogHook([this](const qv::FileDialogRequest& r, std::string& path) {
            requests.push_back(r);
            if (fileName.empty())
                return false;
            path = r.folder + "/" + fileName;
            return true;
        });
        previousFolder = qv::SetFolderDialogHook([this](const qv::FolderDialogRequest& r, std::string& path) {
            folderRequests.push_back(r);
            path = chosenFolder;
            return !chosenFolder.empty();
        });
    }
    void TearDown() override
    {
        qv::SetModalDialogHook(previousModal);
        qv::SetFileDialogHook(previousFile);
        qv::SetFolderDialogHook(previousFolder);
        PartsTest::TearDown();
    }

    Entity* Add(int type, int subtype, std::vector<std::int16_t> tags, std::vector<float> values,
                const char* text = nullptr, bool selected = true)
    {
        EntityAttr a;
        a.type = static_cast<std::int16_t>(type);
        a.subtype = static_cast<std::int16_t>(subtype);
        a.valueCount = static_cast<std::int16_t>(values.size());
        Entity* e = doc->AddEntity(a, tags.empty() ? nullptr : tags.data(), 0, values.data(), text, nullptr);
        if (e != nullptr && selected) {
            e->state = kStateSelected;
            selection.push_back(e);
        }
        return e;
    }

    // The registration dialog answered with the format and the folder of the
    // tree reached by `names` (none: the parts folder).
    void Register(int format, std::initializer_list<const char*> names = {})
    {
        answer = [format, names](qv::Dialog& d) {
            auto* r = dynamic_cast<CGaibuDataSaveDlg*>(&d);
            if (r == nullptr)
                return qv::kIdCancel;
            r->SetCurSel(CGaibuDataSaveDlg::kFormatCombo, format);
            if (names.size() > 0) {
                const qv::Dialog::TreeItem item = Item(d, CGaibuDataSaveDlg::kTree, names);
                EXPECT_NE(item, 0);
                d.SimulateNotify(CGaibuDataSaveDlg::kTree, qv::Notify::selectionChanged, item);
            }
            return qv::kIdOk;
        };
        Command(res::kRegisterPart);
        qv::test::ProcessEvents();
    }

    // The entities added selected, selected again.
    void Reselect()
    {
        for (Entity* e : selection)
            e->state = kStateSelected;
    }

    std::vector<Entity*> selection;
    std::function<int(qv::Dialog&)> answer;
    std::string fileName;
    std::string chosenFolder;
    std::vector<qv::FileDialogRequest> requests;
    std::vector<qv::FolderDialogRequest> folderRequests;

private:
    qv::ModalDialogHook previousModal;
    qv::FileDialogHook previousFile;
    qv::FolderDialogHook previousFolder;
};

// Whether the part holds an entity of the type whose values (points less
// the part circle's centre (cx, cy); sizes and angles as they are) are the
// expected ones.
bool Holds(const EntityList& part, float cx, float cy, int type, const std::vector<float>& expected,
           std::size_t points)
{
    for (const Entity* e = part.head; e; e = e->next) {
        if (e->type != type || e->values.size() < expected.size())
            continue;
        bool same = true;
        for (std::size_t i = 0; i < expected.size() && same; ++i) {
            const float origin = i >= 2 * points ? 0.0f : (i % 2 == 0 ? cx : cy);
            same = std::fabs(e->values[i] - origin - expected[i]) < 0.5f;
        }
        if (same)
            return true;
    }
    return false;
}

TEST_F(PartRegistrationTest, TheSelectionIsWrittenInEachFormatAndReadBackAsAPart)
{
    Add(kEntityCircle, 0, {10, 20, 40}, {5000, 6000, 200});
    Add(kEntityLine, 0, {10, 20, 11, 22}, {5100, 6000, 6100, 6500});
    Add(kEntityArc, 1, {10, 20, 40, 50, 51}, {7000, 6000, 300, 0, 90});
    Add(kEntityText, 0, {10, 20, 30, 40, 50}, {5000, 7000, 250, 250, 0}, "部品"_cp932);
    Add(kEntitySpline, 0, {10, 20, 10, 20, 10, 20}, {5000, 5000, 5500, 5500, 6000, 5000});
    Add(kEntityPolygon, 0, {}, {8000, 6000, 8500, 6000, 8500, 6500});
    Add(kEntityLine, 0, {10, 20, 11, 22}, {0, 0, 100, 100}, nullptr, false);  // not selected
    doc->SetModifiedFlag(false);
    const std::size_t count = EntityCount();

    struct Case {
        int format;
        const char* file;
        ExchangeFormat kind;
        bool curvesAsLines;  // the spline and the polygon arrive as lines
    };
    const Case cases[] = {
        {0, "part.dxf", ExchangeFormat::dxf, true},
        {1, "part.pko", ExchangeFormat::pko, false},
        {2, "part.jww", ExchangeFormat::jww, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        requests.clear();
        Reselect();
        fileName = c.file;
        Register(c.format, {"家具"});
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].folder, parts + "/家具");
        EXPECT_EQ(requests[0].defaultExtension, std::string(c.file).substr(5));
        EXPECT_EQ(requests[0].initialName, std::string("未設定ファイル"_cp932));
        EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : qv::Cp932ToUtf8(boxes[0]));
        boxes.clear();
        // The drawing is as it was.
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(EntityCount(), count);

        ASSERT_TRUE(LoadPartFile(parts + "/家具/" + c.file, c.kind).ok);
        const EntityList& part = PartsPreviewList;
        std::vector<int> types;
        const Entity* circle = nullptr;
        for (const Entity* e = part.head; e; e = e->next) {
            types.push_back(e->type);
            if (e->type == kEntityCircle)
                circle = e;
        }
        ASSERT_NE(circle, nullptr);
        const float cx = circle->values[0], cy = circle->values[1];
        EXPECT_FLOAT_EQ(circle->values[2], 200);
        EXPECT_TRUE(Holds(part, cx, cy, kEntityLine, {100, 0, 1100, 500}, 2));
        EXPECT_TRUE(Holds(part, cx, cy, kEntityArc, {2000, 0, 300, 0, 90}, 1));
        EXPECT_TRUE(Holds(part, cx, cy, kEntityText, {0, 1000, 250}, 1));
        const auto count = [&](int type) { return std::count(types.begin(), types.end(), type); };
        EXPECT_FALSE(Holds(part, cx, cy, kEntityLine, {-5000, -6000, -4900, -5900}, 2));
        EXPECT_EQ(count(kEntityCircle), 1);
        EXPECT_EQ(count(kEntityArc), 1);
        EXPECT_EQ(count(kEntityText), 1);
        if (c.curvesAsLines) {
            // The polygon's two sides, the spline from its first point to its
            // last in lines; the line not selected stays out.
            EXPECT_TRUE(Holds(part, cx, cy, kEntityLine, {3000, 0, 3500, 0}, 2));
            EXPECT_TRUE(Holds(part, cx, cy, kEntityLine, {3500, 0, 3500, 500}, 2));
            EXPECT_GE(count(kEntityLine), 1 + 2 + 4);
            EXPECT_EQ(count(kEntitySpline) + count(kEntityPolygon), 0);
        } else {
            EXPECT_TRUE(Holds(part, cx, cy, kEntitySpline, {0, -1000, 500, -500, 1000, -1000}, 3));
            EXPECT_TRUE(Holds(part, cx, cy, kEntityPolygon, {3000, 0, 3500, 0, 3500, 500}, 3));
            EXPECT_EQ(count(kEntityLine), 1);
        }
        FreePartsPreview();
    }
}

TEST_F(PartRegistrationTest, RoomsGoAsTheirWallLinesAndTheDrawingModeAndModifiedFlagStayAsTheyWere)
{
    EntityAttr a;
    a.type = kEntityRoomRect;
    a.valueCount = 10;
    const float v[10] = {0, 0, 3000, 0, 3000, 2000, 0, 2000, 0, 0};
    const std::vector<std::int16_t> tags = {10, 20, 10, 20, 10, 20, 10, 20, 10, 20};
    ASSERT_NE(doc->AddRoomEntity(a, "A", 0, 0x222222, 150, 2400, 6, 1500, 1000, 300, tags.data(), v), nullptr);
    for (int cad : {0, 1}) {
        SCOPED_TRACE(cad);
        if (CadMode != cad) {
            ASSERT_EQ(doc->ToggleCadMode(), 0);
        }
        for (bool modified : {false, true}) {
            for (Entity* e = doc->m_entities.head; e; e = e->next)
                e->state = kStateSelected;
            doc->SetModifiedFlag(modified);
            const std::size_t count = EntityCount();
            fileName = "room.dxf";
            Register(0);
            EXPECT_EQ(CadMode, cad);
            EXPECT_EQ(doc->IsModified(), modified);
            EXPECT_EQ(EntityCount(), count);
            EXPECT_TRUE(boxes.empty());
            ASSERT_TRUE(LoadPartFile(parts + "/room.dxf", ExchangeFormat::dxf).ok);
            int lines = 0;
            for (const Entity* e = PartsPreviewList.head; e; e = e->next)
                lines += e->type == kEntityLine ? 1 : 0;
            EXPECT_GE(lines, 4);
            FreePartsPreview();
        }
    }
}

TEST_F(PartRegistrationTest, AFileThatCannotBeWrittenIsReportedInEveryFormatAndCancelWritesNothing)
{
    Add(kEntityLine, 0, {10, 20, 11, 22}, {0, 0, 1000, 0});
    const char* const names[] = {"no/part.dxf", "no/part.pko", "no/part.jww"};
    for (int format = 0; format < 3; ++format) {
        SCOPED_TRACE(names[format]);
        Reselect();
        boxes.clear();
        fileName = names[format];
        Register(format);
        ASSERT_EQ(boxes.size(), 1u);
        // The format's own message, its cause on the last line.
        const std::string cause = "\nファイルまたはフォルダーが見つかりません。"_cp932;
        EXPECT_GT(boxes[0].size(), cause.size());
        EXPECT_EQ(boxes[0].substr(boxes[0].size() - std::min(cause.size(), boxes[0].size())), cause)
            << qv::Cp932ToUtf8(boxes[0]);
        EXPECT_FALSE(std::filesystem::exists(parts + "/" + names[format]));
    }

    // A writer that gives no message of its own still has its failure told.
    EXPECT_EQ(PartWriteFailedMessage(ExchangeResult::Failed(""), "/x/部品.pko"),
              std::string("部品ファイルを書き込めませんでした。\n/x/部品.pko"_cp932));
    EXPECT_EQ(PartWriteFailedMessage(ExchangeResult::Failed("own"), "/x/a.pko"), "own");

    // Cancelled in the dialog or in the file's name: nothing is asked or
    // written.
    boxes.clear();
    requests.clear();
    answer = [](qv::Dialog&) { return qv::kIdCancel; };
    Command(res::kRegisterPart);
    EXPECT_TRUE(requests.empty());
    Reselect();
    fileName.clear();
    Register(1);
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].folder, parts);  // no folder chosen: the parts folder
    EXPECT_TRUE(boxes.empty());
}

// The parts-folder setting: at most 80 bytes of code page 932, refused with
// a message beyond, never cut; the chooser opens on what is typed.
TEST_F(PartRegistrationTest, ThePartsFolderIsSetWithinItsLengthAndChosenWithTheFolderChooser)
{
    std::string eighty;
    for (int i = 0; i < 40; ++i)
        eighty += "漢"_cp932;
    struct Case {
        std::string typed;
        bool taken;
    };
    const Case cases[] = {{eighty, true}, {eighty + "a", false}, {"a" + eighty, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.size());
        const std::string before = PartsFolder;
        boxes.clear();
        answer = [&](qv::Dialog& d) {
            d.SetItemText(CInportFolderDlg::kFolderEdit, c.typed);
            return qv::kIdOk;
        };
        Command(res::kPartsFolder);
        EXPECT_EQ(PartsFolder, c.taken ? c.typed : before);
        EXPECT_EQ(boxes.size(), c.taken ? 0u : 1u);
    }

    // The chooser opens on the folder typed; the folder chosen shows in the
    // field. One whose name code page 932 cannot hold is refused.
    const std::string typed = parts + "/家具";
    struct Choice {
        std::string chosen;
        std::string shown;
        std::size_t messages;
    };
    const Choice choices[] = {{parts + "/empty", qv::Cp932FromFileSystemPath(parts + "/empty"), 0},
                              {parts + "/\xff", qv::Utf8ToCp932(typed), 1}};
    for (const Choice& c : choices) {
        boxes.clear();
        folderRequests.clear();
        chosenFolder = c.chosen;
        std::string shown;
        answer = [&](qv::Dialog& d) {
            d.SetItemText(CInportFolderDlg::kFolderEdit, qv::Utf8ToCp932(typed));
            d.SimulateNotify(CInportFolderDlg::kBrowseButton, qv::Notify::clicked);
            shown = d.GetItemText(CInportFolderDlg::kFolderEdit);
            return qv::kIdCancel;
        };
        Command(res::kPartsFolder);
        ASSERT_EQ(folderRequests.size(), 1u);
        EXPECT_EQ(folderRequests[0].folder, typed);
        EXPECT_EQ(folderRequests[0].title, std::string("フォルダーを選択してください"_cp932));
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(boxes.size(), c.messages);
    }

    // The settings file keeps a folder of 80 bytes whole for the next start.
    const std::string absolute = "/" + eighty.substr(2) + "a";
    ASSERT_EQ(absolute.size(), 80u);
    PartsFolder = absolute;
    StopProgram();
    PartsFolder.clear();
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    EXPECT_EQ(PartsFolder, absolute);
    // A relative name is no folder the next start can find: it takes the
    // default folder, and no folder of that name is made.
    PartsFolder = eighty;
    StopProgram();
    PartsFolder.clear();
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    qv::UserFolders folders;
    ASSERT_TRUE(qv::DeriveUserFolders(env, folders));
    EXPECT_EQ(PartsFolder, qv::Cp932FromFileSystemPath(folders.parts));
    EXPECT_FALSE(std::filesystem::exists(qv::FileSystemPathFromCp932(eighty)));
}

// The folder chooser opens on the folder typed; where that is none, on the
// folder chosen last, which is kept for the next start; else in the home
// folder.
TEST_F(PartRegistrationTest, TheFolderChooserFallsBackOnTheFolderChosenLast)
{
    auto opensOn = [this](const std::string& typed, const std::string& chosen) {
        folderRequests.clear();
        chosenFolder = chosen;
        answer = [&typed](qv::Dialog& d) {
            d.SetItemText(CInportFolderDlg::kFolderEdit, qv::Cp932FromFileSystemPath(typed));
            d.SimulateNotify(CInportFolderDlg::kBrowseButton, qv::Notify::clicked);
            return qv::kIdCancel;
        };
        Command(res::kPartsFolder);
        EXPECT_EQ(folderRequests.size(), 1u) << typed;
        return folderRequests.empty() ? std::string() : folderRequests[0].folder;
    };
    const std::string missing = parts + "/gone";
    const std::string shelf = parts + "/棚";
    std::filesystem::create_directories(shelf);

    EXPECT_EQ(opensOn(missing, ""), home.Path());
    EXPECT_EQ(opensOn(parts, shelf), parts);
    EXPECT_EQ(opensOn(missing, ""), shelf);
    StopProgram();
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    EXPECT_EQ(opensOn(missing, ""), shelf);
    std::filesystem::remove_all(shelf);
    EXPECT_EQ(opensOn(missing, ""), home.Path());
}

}  // namespace
