// The File menu's exchange commands in the running program: a DXF opens
// into a new, centred, untitled and unmodified drawing only after the file
// was read, its snap points built and the drawing shown before was let go;
// what a file holds that is not read is told, and a file of nothing the
// program reads leaves the drawing shown; a DXF is saved in CAD drawing mode,
// the floor on screen only; a PKO saved and opened again comes back centred;
// a command is offered exactly when its format's reader or writer exists;
// an export that runs out of memory says so; a file that cannot be read
// names the copy a save in place kept of it.
#include <algorithm>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "app/exchange_commands.h"
#include "exchange/dxf_reader.h"
#include "exchange/exchange_extents.h"
#include "model/entity.h"
#include "model/entity_list.h"
#include "model/quorvel2_doc.h"
#include "model/settings_globals.h"
#include "platform/cp932.h"
#include "platform/file.h"
#include "platform/file_dialog.h"
#include "res/resource_ids.h"
#include "tests/exchange/dxf_fixture.h"
#include "tests/model/cad_fixture.h"
#include "tests/exchange/jww_fixture.h"
#include "tests/model/doc_builders.h"
#include "tests/platform/answer_in_turn.h"
#define FAILING_NEW_HOOK_ONLY
#include "tests/platform/failing_new.h"
#include "tests/platform/test_env.h"
#include "tests/view/view_fixture.h"
#include "tools/move_tool.h"

namespace {

class ExchangeCommandsTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartProgram(
            {}, AnswerInTurn(answers, qv::kIdOk, [this](const qv::MessageBoxRequest& box) { boxes.push_back(box); })));
        previousDialog = qv::SetFileDialogHook([this](const qv::FileDialogRequest& request, std::string& path) {
            dialogs.push_back(request);
            std::string answer = dialogPath;
            if (!dialogPaths.empty()) {
                answer = dialogPaths.front();
                dialogPaths.pop_front();
            }
            if (answer.empty())
                return false;
            path = answer;
            return true;
        });
    }
    void TearDown() override
    {
        qv::SetFileDialogHook(previousDialog);
        StopProgram();
        CadMode = 0;
    }

    CQuorvel2Doc& Doc() { return *dynamic_cast<CQuorvel2Doc*>(app->Document()); }
    void Send(int id) { Frame().SendCommand(id); }
    bool Enabled(int id) { return Frame().OnUpdateCommand(id).enabled; }

    std::string WriteFile(const std::string& name, const std::string& text)
    {
        const std::string path = home / name;
        EXPECT_TRUE(qv::WriteFileAtomically(path, text.data(), text.size()));
        return path;
    }

    // The drawing as the user left it: one line, not yet saved.
    Entity* DrawLine()
    {
        Entity* line = AddDocLine(Doc(), 150000, 70000, 151000, 70000);
        EXPECT_TRUE(Doc().IsModified());
        return line;
    }

    std::vector<const Entity*> Entities()
    {
        std::vector<const Entity*> out;
        for (const Entity* e = Doc().m_entities.head; e; e = e->next)
            out.push_back(e);
        return out;
    }

    int SnapPointsOf(const Entity* entity)
    {
        int n = 0;
        for (const SnapPoint* p = Doc().m_snaps.head; p; p = p->next)
            n += p->entity == entity;
        return n;
    }
    int SnapPoints()
    {
        int n = 0;
        for (const SnapPoint* p = Doc().m_snaps.head; p; p = p->next)
            ++n;
        return n;
    }

    std::vector<qv::MessageBoxRequest> boxes;
    std::deque<int> answers;
    std::vector<qv::FileDialogRequest> dialogs;
    std::string dialogPath;
    std::deque<std::string> dialogPaths;  // answered first, one per dialog

private:
    qv::FileDialogHook previousDialog;
};

TEST_F(ExchangeCommandsTest, ADxfOpensCentredIntoANewUntitledUnmodifiedDrawing)
{
    DrawLine();
    dialogPath = WriteFile("plan.dxf", DxfFile(DxfLine(0, 0, 1000, 500) + DxfCircle(500, 250, 100)));
    answers = {qv::kIdNo};  // the drawing shown is not saved
    Send(res::kOpenDxf);

    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_FALSE(dialogs[0].save);
    EXPECT_EQ(qv::Cp932ToUtf8(dialogs[0].title), "ＤＸＦファイル指定");
    ASSERT_EQ(boxes.size(), 1u);  // the question to save the drawing shown
    EXPECT_EQ(boxes[0].type & 0xF, qv::kMbYesNoCancel);

    std::vector<const Entity*> e = Entities();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0]->type, kEntityModuleRef);  // the new drawing's
    EXPECT_EQ(e[1]->type, kEntityLine);
    EXPECT_EQ(e[2]->type, kEntityCircle);
    const ExchangeExtents x = GetExchangeExtents(e[1], ExtentsFormat::dxf);
    EXPECT_FLOAT_EQ((x.minX + x.maxX) / 2, kUserOriginX);
    EXPECT_FLOAT_EQ((x.minY + x.maxY) / 2, kUserOriginY);
    EXPECT_GT(SnapPointsOf(e[1]), 0);
    EXPECT_GT(SnapPointsOf(e[2]), 0);
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_TRUE(Doc().PathName().empty());
    EXPECT_EQ(CadMode, 0);

    // The view shows it.
    qv::test::ProcessEvents();
    view->RedrawNow();
    const qv::Point mid = Device(e[1]->values[0] + 250, e[1]->values[1] + 125);
    EXPECT_GT(CountInk(Image(), mid.x - 2, mid.y - 2, mid.x + 3, mid.y + 3), 0);

    // Right after the import there is nothing to undo: Undo is greyed and
    // removes none of what was read.
    EXPECT_FALSE(Enabled(qv::cmd::kEditUndo));
    Send(qv::cmd::kEditUndo);
    EXPECT_EQ(Entities().size(), 3u);
    EXPECT_FALSE(Doc().IsModified());
}

// Cancel at the question, or Yes and then no save (its dialog cancelled):
// the open ends there, the drawing as it was.
TEST_F(ExchangeCommandsTest, NoOpenWithoutTheDrawingShownLetGo)
{
    const Entity* line = DrawLine();
    const std::vector<const Entity*> before = Entities();
    const std::string dxf = WriteFile("plan.dxf", DxfFile(DxfLine(0, 0, 1000, 500)));
    for (int answer : {qv::kIdCancel, qv::kIdYes}) {
        SCOPED_TRACE(answer);
        boxes.clear();
        dialogs.clear();
        answers = {answer};
        dialogPaths = {dxf, ""};
        Send(res::kOpenDxf);
        EXPECT_EQ(boxes.size(), 1u);
        EXPECT_EQ(dialogs.size(), answer == qv::kIdYes ? 2u : 1u);
        EXPECT_EQ(Entities(), before);
        EXPECT_EQ(Doc().m_entities.tail, line);
        EXPECT_TRUE(Doc().IsModified());
    }
}

TEST_F(ExchangeCommandsTest, AFileThatCannotBeReadSaysSoAndAsksNothing)
{
    DrawLine();
    const std::vector<const Entity*> before = Entities();
    const std::string good = DxfFile(DxfLine(0, 0, 1000, 500));
    for (const std::string& path : {WriteFile("cut.dxf", good.substr(0, good.size() / 2)), home / "missing.dxf"}) {
        SCOPED_TRACE(path);
        boxes.clear();
        dialogPath = path;
        Send(res::kOpenDxf);
        ASSERT_EQ(boxes.size(), 1u);  // its message, no question to save
        const std::string name = path.substr(path.rfind('/') + 1);
        EXPECT_NE(qv::Cp932ToUtf8(boxes[0].text).find(name), std::string::npos) << qv::Cp932ToUtf8(boxes[0].text);
        EXPECT_EQ(Entities(), before);
        EXPECT_TRUE(Doc().IsModified());
    }
}

TEST_F(ExchangeCommandsTest, TheWholeChosenPathIsUsed)
{
    std::string folder = home.Path();
    for (int i = 0; i < 3; ++i) {
        folder += "/" + std::string(100, static_cast<char>('a' + i));
        ASSERT_TRUE(qv::CreateFolders(folder));
    }
    dialogPath = folder + "/plan.dxf";
    ASSERT_GT(dialogPath.size(), 300u);
    const std::string text = DxfFile(DxfLine(0, 0, 1000, 500));
    ASSERT_TRUE(qv::WriteFileAtomically(dialogPath, text.data(), text.size()));
    Send(res::kOpenDxf);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Entities().size(), 2u);

    CadMode = 1;
    dialogPath = folder + "/saved.dxf";
    Send(res::kSaveDxf);
    EXPECT_TRUE(qv::GetFileStatus(dialogPath));
}

// Each format's dialogs open in the folder last used for it, opening and
// saving alike, from one start to the next; the home folder before any and
// when the folder kept is gone or no folder any more. A cancelled dialog
// keeps nothing.
// A file of another format whose save in place was cut off: its message
// names the copy of its old content, which stays; read whole, it opens and
// its copy goes.
TEST_F(ExchangeCommandsTest, AKeptCopyIsNamedWhenItsFileCannotBeReadAndGoesWhenItIs)
{
    ScopedEnv cacheVar{"XDG_CACHE_HOME", home / "cache"};
    const std::string good = DxfFile(DxfLine(0, 0, 1000, 500));
    const std::string cut = WriteFile("cut.dxf", good.substr(0, good.size() / 2));
    const std::string whole = WriteFile("whole.dxf", good);
    const auto keepCopy = [&](const std::string& path) {
        const std::string copy = qv::KeptCopyPath(path);
        EXPECT_EQ(copy.rfind(home / "cache/", 0), 0u) << copy;
        EXPECT_TRUE(qv::CreateFolders(copy.substr(0, copy.rfind('/'))));
        EXPECT_TRUE(qv::WriteFileAtomically(copy, good.data(), good.size()));
        return copy;
    };
    const std::string cutCopy = keepCopy(cut), wholeCopy = keepCopy(whole);

    dialogPath = cut;
    Send(res::kOpenDxf);
    ASSERT_EQ(boxes.size(), 1u);
    const std::string note = qv::KeptCopyNote(cutCopy);
    ASSERT_GE(boxes[0].text.size(), note.size());
    EXPECT_EQ(boxes[0].text.substr(boxes[0].text.size() - note.size()), note) << qv::Cp932ToUtf8(boxes[0].text);
    EXPECT_TRUE(qv::GetFileStatus(cutCopy));

    boxes.clear();
    dialogPath = whole;
    Send(res::kOpenDxf);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Entities().size(), 2u);  // the new drawing's module reference point and the line
    EXPECT_FALSE(qv::GetFileStatus(wholeCopy));
}

TEST_F(ExchangeCommandsTest, EachFormatsDialogsOpenInTheFolderLastUsedForIt)
{
    const std::string dxfFolder = home / "dxf";
    const std::string pkoFolder = home / "pko";
    ASSERT_TRUE(qv::CreateFolders(dxfFolder));
    ASSERT_TRUE(qv::CreateFolders(pkoFolder));
    const std::string text = DxfFile(DxfLine(0, 0, 1000, 500));
    ASSERT_TRUE(qv::WriteFileAtomically(dxfFolder + "/plan.dxf", text.data(), text.size()));
    CadMode = 1;
    auto startsIn = [this](int command, const std::string& answer) {
        dialogs.clear();
        dialogPath = answer;
        answers = {qv::kIdNo};
        Send(command);
        EXPECT_EQ(dialogs.size(), 1u) << command;
        return dialogs.empty() ? std::string() : dialogs[0].folder;
    };

    EXPECT_EQ(startsIn(res::kOpenDxf, ""), home.Path());  // cancelled
    EXPECT_EQ(startsIn(res::kOpenDxf, dxfFolder + "/plan.dxf"), home.Path());
    EXPECT_EQ(startsIn(res::kSavePko, pkoFolder + "/plan.pko"), home.Path());
    CadMode = 1;
    EXPECT_EQ(startsIn(res::kSaveDxf, ""), dxfFolder);
    EXPECT_EQ(startsIn(res::kOpenPko, ""), pkoFolder);
    // The other formats have folders of their own.
    EXPECT_EQ(startsIn(res::kOpenJww, ""), home.Path());
    EXPECT_EQ(startsIn(res::kOpenJwc, ""), home.Path());

    // Kept for the next start.
    StopProgram();
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    EXPECT_EQ(startsIn(res::kOpenDxf, ""), dxfFolder);

    // A folder kept that has gone, or is a file now, is none.
    std::filesystem::remove_all(dxfFolder);
    EXPECT_EQ(startsIn(res::kOpenDxf, ""), home.Path());
    std::filesystem::remove_all(pkoFolder);
    ASSERT_TRUE(qv::WriteFileAtomically(pkoFolder, "x", 1));
    EXPECT_EQ(startsIn(res::kOpenPko, ""), home.Path());
}

TEST_F(ExchangeCommandsTest, ADxfIsSavedInCadDrawingModeAndTheDrawingStaysModified)
{
    const Entity* line = DrawLine();
    AddRectRoom(&Doc().m_entities, 160000, 60000, 3640, 2730, 1, 2, 150);
    Doc().SetModifiedFlag(false);
    EXPECT_FALSE(Enabled(res::kSaveDxf));
    Send(res::kCadMode);
    ASSERT_EQ(CadMode, 1);
    EXPECT_TRUE(Enabled(res::kSaveDxf));

    dialogPath = home / "plan.dxf";
    Send(res::kSaveDxf);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(dialogs[0].save);
    EXPECT_EQ(qv::Cp932ToUtf8(dialogs[0].initialName), "未設定ファイル");
    EXPECT_EQ(dialogs[0].defaultExtension, "dxf");
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(Doc().IsModified());  // the drawing itself is not saved

    EntityList back;
    DxfFileState state;
    ASSERT_EQ(ReadDxfFile(&state, dialogPath, 0, &back), 0);
    ASSERT_NE(back.head, nullptr);
    EXPECT_EQ(back.head->type, kEntityLine);
    EXPECT_FLOAT_EQ(back.head->values[2] - back.head->values[0], line->values[2] - line->values[0]);
    // The room travels as its wall lines.
    int lines = 0;
    for (const Entity* e = back.head; e; e = e->next)
        lines += e->type == kEntityLine;
    EXPECT_GE(lines, 1 + 4);
    EXPECT_FLOAT_EQ(state.ltScale, Doc().m_planInfo.scale);

    // A file that cannot be written: the writer's message, nothing changed.
    Doc().SetModifiedFlag(false);
    dialogPath = home / "missing/plan.dxf";
    Send(res::kSaveDxf);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(qv::Cp932ToUtf8(boxes[0].text).find("ＤＸＦファイルの書き込みオープンエラー！"), std::string::npos);
    EXPECT_FALSE(Doc().IsModified());
}

// A format's commands are offered exactly when it has the reader (opens) or
// the writer (saves, in CAD drawing mode as well) that they need.
TEST_F(ExchangeCommandsTest, EachCommandIsOfferedExactlyWhenItsFormatProvidesIt)
{
    struct Command {
        int id;
        ExchangeFormat format;
        bool save;
    };
    const Command commands[] = {
        {res::kOpenDxf, ExchangeFormat::dxf, false}, {res::kSaveDxf, ExchangeFormat::dxf, true},
        {res::kOpenJww, ExchangeFormat::jww, false}, {res::kSaveJww, ExchangeFormat::jww, true},
        {res::kOpenJwc, ExchangeFormat::jwc, false}, {res::kOpenPko, ExchangeFormat::pko, false},
        {res::kSavePko, ExchangeFormat::pko, true},
    };
    EXPECT_TRUE(IsExchangeProvided(ExchangeFormat::dxf, false));
    EXPECT_TRUE(IsExchangeProvided(ExchangeFormat::dxf, true));
    for (int cad : {0, 1}) {
        CadMode = static_cast<std::int16_t>(cad);
        for (const Command& c : commands)
            EXPECT_EQ(Enabled(c.id), IsExchangeProvided(c.format, c.save) && (!c.save || cad == 1))
                << c.id << " in CAD drawing mode " << cad;
    }
}

// A drawing saved as PKO and opened again comes back centred at the user
// origin, every entity in its place around it and drawn in the view.
TEST_F(ExchangeCommandsTest, APkoSavedAndOpenedAgainComesBackCentred)
{
    auto add = [&](EntityType type, std::vector<std::int16_t> tags, std::vector<float> values, COLORREF colour,
                   int layer) {
        EntityAttr a;
        a.type = type;
        a.word3 = 2;
        a.layer = static_cast<std::int16_t>(layer);
        a.valueCount = static_cast<std::int16_t>(values.size());
        Doc().AddEntity(a, tags.data(), colour, values.data(), nullptr, nullptr);
    };
    add(kEntityLine, {10, 20, 11, 22}, {1000, 1000, 5000, 3000}, 0x0000FF, 0);
    add(kEntityCircle, {10, 20, 40}, {6000, 2000, 500}, 0x00FF00, 1);
    add(kEntityPolygon, {}, {0, 0, 800, 0, 400, 600, 0, 0}, 0xFF0000, 0);
    EXPECT_TRUE(Enabled(res::kOpenPko));
    EXPECT_FALSE(Enabled(res::kSavePko));  // only in CAD drawing mode
    Doc().ToggleCadMode();
    ASSERT_TRUE(Enabled(res::kSavePko));

    dialogPath = home / "plan.pko";
    Send(res::kSavePko);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(dialogs[0].save);
    EXPECT_EQ(dialogs[0].defaultExtension, "pko");
    qv::FileStatus status;
    ASSERT_TRUE(qv::GetFileStatus(dialogPath, &status));
    EXPECT_GT(status.size, 524);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_TRUE(boxes.empty());

    answers = {qv::kIdNo};  // New's question: the drawing shown is let go
    Send(res::kOpenPko);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].type & 0xF, qv::kMbYesNoCancel);
    EXPECT_EQ(CadMode, 0);
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_TRUE(Doc().PathName().empty());
    std::vector<const Entity*> lines, circles, polygons;
    for (const Entity* e : Entities()) {
        if (e->type == kEntityLine)
            lines.push_back(e);
        else if (e->type == kEntityCircle)
            circles.push_back(e);
        else if (e->type == kEntityPolygon)
            polygons.push_back(e);
    }
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(circles.size(), 1u);
    ASSERT_EQ(polygons.size(), 1u);
    // The extents (0, 0)..(6500, 3000) with their margin: the centre (3250,
    // 1500) moves to the user origin, everything keeps its place around it.
    const float dx = kUserOriginX - 3250.0f, dy = kUserOriginY - 1500.0f;
    const float line[4] = {1000 + dx, 1000 + dy, 5000 + dx, 3000 + dy};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(lines[0]->values[i], line[i], 0.05) << i;
    EXPECT_NEAR(circles[0]->values[0], 6000 + dx, 0.05);
    EXPECT_NEAR(circles[0]->values[1], 2000 + dy, 0.05);
    EXPECT_EQ(circles[0]->values[2], 500.0f);
    EXPECT_NEAR(polygons[0]->values[4], 400 + dx, 0.05);
    EXPECT_NEAR(polygons[0]->values[5], 600 + dy, 0.05);
    EXPECT_EQ(lines[0]->colour, 0x0000FFu);
    EXPECT_EQ(lines[0]->word3, 2);
    EXPECT_EQ(circles[0]->layer, 1);
    EXPECT_GT(SnapPointsOf(lines[0]), 0);
    qv::test::ProcessEvents();
    const qv::Point mid = Device(3000 + dx, 2000 + dy);
    EXPECT_GT(::CountColour(Image(), 0x0000FF, mid.x - 3, mid.y - 3, mid.x + 4, mid.y + 4), 0);
}

TEST_F(ExchangeCommandsTest, APkoThatCannotBeReadLeavesTheDrawingShown)
{
    Entity* line = DrawLine();
    const char zip[] = "PK\x03\x04 not a drawing at all";
    dialogPath = WriteFile("archive.pko", std::string(zip, sizeof zip));
    Send(res::kOpenPko);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(qv::Cp932ToUtf8(boxes[0].text), "「archive.pko」\nPKO形式のファイルではありません。");
    EXPECT_EQ(Entities().back(), line);
    EXPECT_TRUE(Doc().IsModified());
}

// A file of nothing the program reads (polylines and block insertions,
// solids, nothing at all) would open as an empty drawing: the drawing shown
// stays as it was, nothing is asked, and the message says what the file
// holds.
TEST_F(ExchangeCommandsTest, AFileOfNothingTheProgramReadsLeavesTheDrawingShown)
{
    DrawLine();
    const std::vector<const Entity*> before = Entities();
    const std::string polylines = "  0\nLWPOLYLINE\n 90\n2\n 10\n0\n 20\n0\n 10\n5\n 20\n5\n";
    const std::string insert = "  0\nINSERT\n  2\nDOOR\n 10\n0\n 20\n0\n";
    JwwObjects solids(600);
    solids.NewClass("CDataSolid").Base();
    solids.out.RepeatF64(8, 1.0);
    JwwBytes jww = JwwHeader();
    jww.U16(1);
    jww.b.insert(jww.b.end(), solids.out.b.begin(), solids.out.b.end());
    jww.U16(0);
    struct Case {
        int command;
        std::string path;
        const char* message;
    };
    const Case cases[] = {
        {res::kOpenDxf, WriteFile("polylines.dxf", DxfFile(polylines + polylines + insert)),
         "「polylines.dxf」\nこのファイルには読み込める図形がありません。\n"
         "読み込めない図形：LWPOLYLINE 2、INSERT 1"},
        {res::kOpenDxf, WriteFile("empty.dxf", DxfFile("")),
         "「empty.dxf」\nこのファイルには読み込める図形がありません。"},
        {res::kOpenJww, WriteFile("solids.jww", std::string(jww.b.begin(), jww.b.end())),
         "「solids.jww」\nこのファイルには読み込める図形がありません。\n"
         "読み込めない図形：ソリッド 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        boxes.clear();
        dialogPath = c.path;
        Send(c.command);
        ASSERT_EQ(boxes.size(), 1u);  // no question to save: the drawing is not let go
        EXPECT_EQ(qv::Cp932ToUtf8(boxes[0].text), c.message);
        EXPECT_EQ(Entities(), before);
        EXPECT_TRUE(Doc().IsModified());
    }
}

// What a file holds that is not read is told once the drawing is on screen:
// the message comes after the new drawing has taken the place of the old.
TEST_F(ExchangeCommandsTest, WhatIsPassedOverIsToldOnceTheDrawingIsShown)
{
    DrawLine();
    const std::string polyline = "  0\nLWPOLYLINE\n 90\n2\n 10\n0\n 20\n0\n 10\n5\n 20\n5\n";
    dialogPath = WriteFile("plan.dxf", DxfFile(DxfLine(0, 0, 1000, 500) + polyline + polyline +
                                               "  0\nMTEXT\n  1\nnote\n 10\n1\n 20\n1\n"));
    answers = {qv::kIdNo};
    std::vector<std::size_t> shownWith;  // entities of the drawing at each box
    qv::MessageBoxHook kept = qv::SetMessageBoxHook([&](const qv::MessageBoxRequest& request) {
        boxes.push_back(request);
        shownWith.push_back(Entities().size());
        if (answers.empty())
            return qv::kIdOk;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    });
    Send(res::kOpenDxf);
    qv::SetMessageBoxHook(kept);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].type & 0xF, qv::kMbYesNoCancel);
    EXPECT_EQ(qv::Cp932ToUtf8(boxes[1].text),
              "「plan.dxf」\n次の図形は読み込めないため、読み飛ばしました：\nLWPOLYLINE 2、MTEXT 1");
    EXPECT_EQ(shownWith[1], 2u);  // the new drawing: its module reference point and the line
    ASSERT_EQ(Entities().size(), 2u);
    EXPECT_EQ(Entities()[1]->type, kEntityLine);
    EXPECT_FALSE(Doc().IsModified());
}

// A plan of two storeys is exported as the floor on screen: each floor a
// sheet of its own, as plans are exchanged.
TEST_F(ExchangeCommandsTest, TheFloorOnScreenIsExported)
{
    AddDocLine(Doc(), 150000, 70000, 151000, 70000);
    Entity* upstairs = AddDocLine(Doc(), 150000, 72000, 152000, 72000);
    upstairs->floor = 1;
    Send(res::kCadMode);
    ASSERT_EQ(CadMode, 1);
    for (int floor : {0, 1}) {
        SCOPED_TRACE(floor);
        Send(res::kFloor1 + floor);
        ASSERT_EQ(view->currentFloor, floor);
        dialogPath = home / ("floor" + std::to_string(floor) + ".dxf");
        Send(res::kSaveDxf);
        EntityList back;
        DxfFileState state;
        ASSERT_EQ(ReadDxfFile(&state, dialogPath, 0, &back), 0);
        std::vector<float> lengths;
        for (const Entity* e = back.head; e; e = e->next)
            lengths.push_back(e->values[2] - e->values[0]);
        EXPECT_EQ(lengths, std::vector<float>{floor == 0 ? 1000.0f : 2000.0f});
        FreeAllEntities(&back);
    }
}

// A new drawing holds only its module reference point, which the PKO reader
// skips: nothing is written, and the user is told, with the file's name.
TEST_F(ExchangeCommandsTest, ANewDrawingSavedAsPkoWritesNoFileAndSaysSo)
{
    Doc().ToggleCadMode();
    ASSERT_TRUE(Enabled(res::kSavePko));
    Doc().SetModifiedFlag(false);
    dialogPath = home / "empty.pko";
    Send(res::kSavePko);
    qv::FileStatus status;
    EXPECT_FALSE(qv::GetFileStatus(dialogPath, &status));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(qv::Cp932ToUtf8(boxes[0].text), "「empty.pko」\n保存する図形がありません。");
    EXPECT_FALSE(Doc().IsModified());
}

// A leader text moved in the drawing, saved as PKO and opened again keeps
// its leader: its start is written shifted as its other points are (it was
// written as 1 when the move tagged it 40), and is read by its place.
TEST_F(ExchangeCommandsTest, AMovedLeaderTextComesBackFromPkoWithItsLeader)
{
    EntityAttr a;
    a.type = kEntityLeaderText;
    a.subtype = 3;
    a.valueCount = 9;
    const std::int16_t tags[9] = {10, 20, 30, 40, 50, 60, 61, 70, 71};
    const float v[9] = {151100, 70900, 200, 200, 0, 150000, 70000, 151000, 71000};
    Entity* leader = Doc().AddEntity(a, tags, 0, v, "AB", nullptr);
    ASSERT_NE(leader, nullptr);
    leader->state = kStatePicked;
    ASSERT_TRUE(TheMoveTool.ApplyTransform(&Doc(), view, MakeMoveTransform(0, 0, 2000, 1000, 1.0, 0.0), true, 0, 0));
    Doc().ToggleCadMode();
    dialogPath = home / "leader.pko";
    Send(res::kSavePko);
    ASSERT_TRUE(boxes.empty());

    answers = {qv::kIdNo};
    Send(res::kOpenPko);
    std::vector<const Entity*> leaders;
    for (const Entity* e : Entities())
        if (e->type == kEntityLeaderText)
            leaders.push_back(e);
    ASSERT_EQ(leaders.size(), 1u);
    const Entity& read = *leaders[0];
    EXPECT_EQ(read.tags, (std::vector<std::int16_t>{10, 20, 30, 40, 50, 60, 61, 70, 71}));
    // Centred anew, the leader and the text keep their places to each other.
    const float sx = TaggedValue(read, kTagLeader1X), sy = TaggedValue(read, kTagLeader1Y);
    EXPECT_NEAR(TaggedValue(read, kTagLeader2X) - sx, 1000, 0.05);
    EXPECT_NEAR(TaggedValue(read, kTagLeader2Y) - sy, 1000, 0.05);
    EXPECT_NEAR(TaggedValue(read, kTagX) - sx, 1100, 0.05);
    EXPECT_NEAR(TaggedValue(read, kTagY) - sy, 900, 0.05);
    EXPECT_EQ(TaggedValue(read, kTagWidth), 1.0f);  // PKO keeps no width of a leader text
}

// An export that runs out of memory names the write that failed and says
// why, as the readers do; no file is left. The limit fails every
// allocation larger than it, as an address space nearly used up does; each
// format's file of the drawing needs far more.
TEST_F(ExchangeCommandsTest, AnExportThatRunsOutOfMemorySaysSo)
{
    constexpr std::size_t kLimit = std::size_t{1} << 19;
    for (int i = 0; i < 30000; ++i) {
        const float y = 70000.0f + static_cast<float>(i % 100) * 50.0f;
        AddDocLine(Doc(), 150000.0f + static_cast<float>(i), y, 151000.0f + static_cast<float>(i), y);
    }
    Send(res::kCadMode);
    ASSERT_EQ(CadMode, 1);
    struct Case {
        int command;
        const char* file;
        const char* headline;  // UTF-8, the start of the message
    };
    const Case cases[] = {
        {res::kSaveDxf, "plan.dxf", "ＤＸＦファイルの書き込みエラー！\n「plan.dxf」"},
        {res::kSaveJww, "plan.jww", "JWW File WriteOpen ERROR!"},
        {res::kSavePko, "plan.pko", "「plan.pko」\nPKOファイルの書き込みに失敗しました。"},
    };
    const std::string outOfMemory = "\nメモリが不足しています。";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        boxes.clear();
        dialogPath = home / c.file;
        {
            failing_new::Scope limit(0, kLimit);
            Send(c.command);
            qv::test::ProcessEvents();
        }
        qv::test::ProcessEvents();
        ASSERT_EQ(boxes.size(), 1u);
        const std::string text = qv::Cp932ToUtf8(boxes[0].text);
        EXPECT_EQ(text.rfind(c.headline, 0), 0u) << text;
        ASSERT_GE(text.size(), outOfMemory.size()) << text;
        EXPECT_EQ(text.substr(text.size() - outOfMemory.size()), outOfMemory) << text;
        EXPECT_FALSE(qv::GetFileStatus(dialogPath));

        // With the memory it needs, the same export writes the file.
        boxes.clear();
        Send(c.command);
        EXPECT_TRUE(boxes.empty());
        qv::FileStatus written;
        ASSERT_TRUE(qv::GetFileStatus(dialogPath, &written));
        EXPECT_GT(written.size, static_cast<std::int64_t>(2 * kLimit));
    }
}

}  // namespace
