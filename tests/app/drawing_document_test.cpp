// The running program with its drawing document: drawings written by the
// document open from the command line and by a drop and show in the view; a
// damaged file leaves the drawing shown before; New empties the view; the
// drawing-information dialog and the mail hand-over; the settings file at
// shutdown; a save that runs out of memory ends nothing; the copies that
// saves in place keep. Every folder the program uses lies in temporary
// folders.
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/app_document_services.h"
#include "app/single_doc_template.h"
#include "dialogs/pass_cancel_dlg.h"
#include "dialogs/plan_info_dlg.h"
#include "model/doc_settings.h"
#include "model/entity_list.h"
#include "model/qvl_file.h"
#include "model/quorvel2_doc.h"
#include "model/settings_globals.h"
#include "model/tool_settings.h"
#include "platform/cp932.h"
#include "platform/cp932_literal.h"
#include "platform/dialog.h"
#include "platform/file.h"
#include "platform/file_name_label.h"
#include "platform/mail.h"
#include "res/resource_ids.h"
#include "tests/app/ui_fixture.h"
#include "tests/platform/answer_in_turn.h"
#define FAILING_NEW_HOOK_ONLY
#include "tests/platform/failing_new.h"
#include "view/quorvel_view.h"

namespace {

constexpr COLORREF kRed = 0x0000FF;
// Model heights of the test lines: near the top of the client area that the
// first update scrolls to (its top-left corner is model (150000, 75000)).
constexpr float kLineA = 72000.0f;
constexpr float kLineB = 70000.0f;

class DrawingDocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qv::test::EnsureApplication();
        env.home = home.Path();
        env.xdgDataHome = home / "data";
        env.xdgConfigHome = home / "config";
        previousBox = qv::SetMessageBoxHook(
            AnswerInTurn(answers, qv::kIdOk, [this](const qv::MessageBoxRequest& box) { boxes.push_back(box); }));
        previousFileDialog = qv::SetFileDialogHook(ChooseFile(dialogPath));
        previousDialog = qv::SetModalDialogHook([this](qv::Dialog& dialog) {
            ++dialogs;
            return dialogAnswer ? dialogAnswer(dialog) : qv::kIdCancel;
        });
    }

    void TearDown() override
    {
        app.reset();
        qv::test::ProcessEvents();
        qv::SetMessageBoxHook(previousBox);
        qv::SetFileDialogHook(previousFileDialog);
        qv::SetModalDialogHook(previousDialog);
        InitSettingsGlobals(std::string(), std::string());
    }

    // A drawing written by the document: the module reference point with a
    // module of 1000 and one red horizontal line at `y` across the view.
    std::string WriteDrawing(const std::string& name, float y, std::int16_t protection = 0,
                             const std::string& password = std::string())
    {
        std::string path = home / name;
        // No folder: the document reads and writes no settings here.
        InitSettingsGlobals(std::string(), std::string());
        CQuorvel2Doc doc;
        EXPECT_TRUE(doc.OnNewDocument());
        EntityAttr ref;
        ref.type = kEntityModuleRef;
        ref.valueCount = 3;
        const std::int16_t refTags[] = {kTagX, kTagY, kTagHeight};
        const float refValues[] = {0.0f, 0.0f, 1000.0f};
        CreateEntity(ref, nullptr, &doc.m_entities, refTags, 0, refValues, nullptr);
        EntityAttr line;
        line.type = kEntityLine;
        line.valueCount = 4;
        const std::int16_t tags[] = {kTagX, kTagY, kTagX2, kTagY2};
        const float values[] = {100000.0f, y, 250000.0f, y};
        EXPECT_NE(doc.AddEntity(line, tags, kRed, values, nullptr, nullptr), nullptr);
        doc.m_infoEntered = 1;
        doc.m_planInfo.password = password;
        doc.m_planInfo.protection = static_cast<std::uint8_t>(protection);
        EXPECT_TRUE(doc.OnSaveDocument(path));
        return path;
    }

    bool Start(std::vector<std::string> arguments)
    {
        arguments.push_back("/nologo");
        app = std::make_unique<CQuorvel2App>();
        bool started = app->InitInstance(arguments, env);
        qv::test::ProcessEvents();
        return started;
    }

    CQuorvel2Doc& Doc() { return *dynamic_cast<CQuorvel2Doc*>(app->Document()); }
    CQuorvelView& View() { return *dynamic_cast<CQuorvelView*>(app->View()); }
    qv::MainWindow& Window() { return app->Frame()->Window(); }

    // Whether the view's picture is red where a line at model height `y`
    // crosses the middle of the client area.
    bool ShowsLineAt(float y)
    {
        CQuorvelView& view = View();
        float x, unused;
        view.ScreenToWorld(&x, &unused, view.scrollX + view.Window().ClientWidth() / 2, view.scrollY);
        qv::Point p;
        view.WorldToScreen(x, y, &p.x, &p.y);
        view.ToDeviceXY(&p.x, &p.y);
        EXPECT_GT(p.y, 0);
        EXPECT_LT(p.y, view.Window().ClientHeight());
        return view.Window().Image().GetPixel(p.x, p.y) == kRed;
    }

    int LineCount()
    {
        int n = 0;
        for (const Entity* e = Doc().m_entities.head; e; e = e->next)
            n += e->type == kEntityLine;
        return n;
    }

    TempFolder home;
    qv::UserEnvironment env;
    // The program's own look-ups of the folders meet only temporary ones.
    ScopedEnv homeVar{"HOME", home.Path()};
    ScopedEnv dataVar{"XDG_DATA_HOME", home / "data"};
    ScopedEnv configVar{"XDG_CONFIG_HOME", home / "config"};
    std::unique_ptr<CQuorvel2App> app;
    std::vector<qv::MessageBoxRequest> boxes;
    std::deque<int> answers;
    std::string dialogPath;
    int dialogs = 0;
    std::function<int(qv::Dialog&)> dialogAnswer;

private:
    qv::MessageBoxHook previousBox;
    qv::FileDialogHook previousFileDialog;
    qv::ModalDialogHook previousDialog;
};

TEST_F(DrawingDocumentTest, DrawingOpensFromTheCommandLineAndByADrop)
{
    std::string a = WriteDrawing("a.qvl", kLineA);
    std::string b = WriteDrawing("b.qvl", kLineB);
    ASSERT_TRUE(Start({a}));
    EXPECT_EQ(Doc().PathName(), a);
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(View().entities, &Doc().m_entities);
    EXPECT_EQ(LineCount(), 1);
    EXPECT_FLOAT_EQ(ModuleValue, 1000.0f);  // from the drawing's reference point
    EXPECT_TRUE(ShowsLineAt(kLineA));
    EXPECT_FALSE(ShowsLineAt(kLineB));
    // The view's grips come from the document's snap points: the line's
    // ends and midpoint.
    ASSERT_TRUE(View().gripPointsOf);
    const Entity* line = Doc().m_entities.head->next;
    ASSERT_NE(line, nullptr);
    std::vector<std::pair<float, float>> grips;
    View().gripPointsOf(line, &grips);
    EXPECT_EQ(grips.size(), 3u);

    qv::test::DropFiles(Window(), {b});
    EXPECT_EQ(Doc().PathName(), b);
    EXPECT_EQ(Window().Title(), "b.qvl - Quorvel2");
    EXPECT_EQ(LineCount(), 1);
    EXPECT_TRUE(ShowsLineAt(kLineB));
    EXPECT_FALSE(ShowsLineAt(kLineA));
    EXPECT_TRUE(boxes.empty());
    if (const char* shot = std::getenv("QUORVEL_SCREENSHOT")) {
        EXPECT_TRUE(Window().SaveScreenshot(shot));
    }
}

// The window opens maximised: the sizes it passes through on the way are
// not drawn, the drawing is painted once, at the size it shows at.
TEST_F(DrawingDocumentTest, StartUpPaintsTheDrawingOnceAtTheSizeTheWindowShowsAt)
{
    std::string a = WriteDrawing("a.qvl", kLineA);
    const std::uint64_t before = CQuorvelView::screenPaints;
    ASSERT_TRUE(Start({a}));
    EXPECT_EQ(CQuorvelView::screenPaints - before, 1u);
    qv::ViewWindow& window = View().Window();
    EXPECT_EQ(window.Image().Width(), window.ClientWidth());
    EXPECT_EQ(window.Image().Height(), window.ClientHeight());
    EXPECT_TRUE(ShowsLineAt(kLineA));

    // Once shown, a new size is painted at once.
    const std::uint64_t shown = CQuorvelView::screenPaints;
    qv::test::ResizeMainWindow(Window(), 700, 500);
    EXPECT_GT(CQuorvelView::screenPaints, shown);
    EXPECT_EQ(window.Image().Width(), window.ClientWidth());
    EXPECT_EQ(window.Image().Height(), window.ClientHeight());
    EXPECT_TRUE(ShowsLineAt(kLineA));
}

TEST_F(DrawingDocumentTest, ViewTakesTheDocumentsLayerModes)
{
    std::string a = WriteDrawing("a.qvl", kLineA);
    ASSERT_TRUE(Start({}));
    Doc().m_layerModes[3] = kLayerHidden;
    Doc().m_lowerFloorMode = kLayerOwnColours;
    qv::test::DropFiles(Window(), {a});  // the file's modes replace these
    EXPECT_EQ(View().layerModes[3], kLayerGrey);
    EXPECT_EQ(View().lowerFloorMode, kLayerGrey);

    Doc().m_layerModes[3] = kLayerHidden;
    Doc().m_lowerFloorMode = kLayerOwnColours;
    Doc().m_currentLayer = 4;
    Window().SendCommand(qv::cmd::kFileNew);  // New keeps the modes
    EXPECT_EQ(View().layerModes[3], kLayerHidden);
    EXPECT_EQ(View().lowerFloorMode, kLayerOwnColours);
    EXPECT_EQ(View().currentLayer, 0);
}

TEST_F(DrawingDocumentTest, DamagedFileLeavesTheDrawingShownBefore)
{
    std::string a = WriteDrawing("a.qvl", kLineA);
    // A drawing cut short inside its records, and a file that is no drawing.
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(qv::ReadWholeFile(a, bytes, 1 << 30));
    std::string cut = home / "cut.qvl";
    ASSERT_TRUE(qv::WriteFileAtomically(cut, bytes.data(), 352 + 30));
    std::string text = home / "notes.qvl";
    ASSERT_TRUE(qv::WriteFileAtomically(text, "hello, world", 12));

    ASSERT_TRUE(Start({a}));
    qv::test::DropFiles(Window(), {cut});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, FileNameLabel(cut) + kDamagedDrawingMessage);
    EXPECT_EQ(Doc().PathName(), a);
    EXPECT_EQ(Window().Title(), "a.qvl - Quorvel2");
    EXPECT_EQ(LineCount(), 1);
    EXPECT_TRUE(ShowsLineAt(kLineA));
    EXPECT_EQ(app->Template()->RecentFiles().Count(), 1u);

    // A modified drawing whose changes the user gave up stays modified when
    // the file does not open.
    Doc().SetModifiedFlag(true);
    answers = {qv::kIdNo, qv::kIdOk};
    qv::test::DropFiles(Window(), {text});
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[2].text, FileNameLabel(text) + kNotDrawingFileMessage);
    EXPECT_EQ(Doc().PathName(), a);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_TRUE(ShowsLineAt(kLineA));
}

TEST_F(DrawingDocumentTest, NewEmptiesTheView)
{
    std::string a = WriteDrawing("a.qvl", kLineA);
    ASSERT_TRUE(Start({a}));
    ASSERT_TRUE(ShowsLineAt(kLineA));
    Window().SendCommand(qv::cmd::kFileNew);
    EXPECT_TRUE(Doc().PathName().empty());
    EXPECT_EQ(LineCount(), 0);
    EXPECT_FALSE(ShowsLineAt(kLineA));
    // Only the module reference point, outside the add services.
    ASSERT_NE(Doc().m_entities.head, nullptr);
    EXPECT_EQ(Doc().m_entities.head->type, kEntityModuleRef);
    EXPECT_EQ(Doc().m_entities.head->next, nullptr);
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(DrawingDocumentTest, CloseSavesAModifiedDrawingAfterTheDrawingInformation)
{
    ASSERT_TRUE(Start({}));
    EntityAttr line;
    line.type = kEntityLine;
    line.valueCount = 4;
    const std::int16_t tags[] = {kTagX, kTagY, kTagX2, kTagY2};
    const float values[] = {150000.0f, kLineA, 160000.0f, kLineA};
    ASSERT_NE(Doc().AddEntity(line, tags, kRed, values, nullptr, nullptr), nullptr);
    ASSERT_TRUE(Doc().IsModified());

    bool masked = false, authorEditable = false;
    dialogAnswer = [&](qv::Dialog& dialog) {
        masked = dialog.IsItemMasked(CPlanInfoDlg::kPasswordEdit);
        authorEditable = dialog.IsItemEnabled(CPlanInfoDlg::kAuthorEdit);
        dialog.SetItemText(CPlanInfoDlg::kNameEdit, "平屋"_cp932);
        return qv::kIdOk;
    };
    dialogPath = home / "saved.qvl";
    answers = {qv::kIdYes};
    Window().SendCommand(qv::cmd::kAppExit);
    qv::test::ProcessEvents();
    EXPECT_FALSE(Window().IsVisible());
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(masked);
    EXPECT_TRUE(authorEditable);
    app.reset();

    // The file holds the drawing and the name entered.
    InitSettingsGlobals(std::string(), std::string());
    CQuorvel2Doc reread;
    ASSERT_TRUE(reread.OnOpenDocument(dialogPath));
    EXPECT_EQ(reread.m_planInfo.name, std::string("平屋"_cp932));
    int lines = 0;
    for (const Entity* e = reread.m_entities.head; e; e = e->next)
        lines += e->type == kEntityLine;
    EXPECT_EQ(lines, 1);
}

TEST_F(DrawingDocumentTest, LeavingPasswordProtectionAsksForThePassword)
{
    std::string locked = WriteDrawing("locked.qvl", kLineA, kProtectionPassword, "Secret1");
    ASSERT_TRUE(Start({locked}));
    ASSERT_EQ(Doc().m_protection, kProtectionPassword);

    std::string typed;
    bool authorEditable = true, questionMasked = false;
    dialogAnswer = [&](qv::Dialog& dialog) {
        if (dynamic_cast<CPassCancelDlg*>(&dialog)) {
            questionMasked = dialog.IsItemMasked(CPassCancelDlg::kPasswordEdit);
            dialog.SetItemText(CPassCancelDlg::kPasswordEdit, typed);
            return qv::kIdOk;
        }
        authorEditable = dialog.IsItemEnabled(CPlanInfoDlg::kAuthorEdit);
        EXPECT_TRUE(dialog.IsItemMasked(CPlanInfoDlg::kPasswordEdit));
        dialog.SimulateNotify(CPlanInfoDlg::kProtectWrite, qv::Notify::clicked);
        return qv::kIdOk;
    };

    // A wrong password (case counts) is refused and nothing is taken.
    typed = "secret1";
    Window().SendCommand(res::kPlanInfo);
    EXPECT_EQ(dialogs, 2);
    EXPECT_TRUE(questionMasked);
    EXPECT_FALSE(authorEditable);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, std::string("パスワードが違っています。"_cp932));
    EXPECT_EQ(Doc().m_protection, kProtectionPassword);
    EXPECT_FALSE(Doc().IsModified());

    typed = "Secret1";
    Window().SendCommand(res::kPlanInfo);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Doc().m_protection, kProtectionWrite);
    EXPECT_TRUE(Doc().IsModified());

    // Switching between no protection and write protection asks nothing.
    dialogs = 0;
    dialogAnswer = [](qv::Dialog& dialog) {
        dialog.SimulateNotify(CPlanInfoDlg::kProtectNone, qv::Notify::clicked);
        return qv::kIdOk;
    };
    Window().SendCommand(res::kPlanInfo);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(Doc().m_protection, kProtectionNone);
}

TEST_F(DrawingDocumentTest, SendMailSavesAndHandsTheFileToTheMailProgram)
{
    // A mail helper that notes what it was given.
    std::string bin = home / "bin";
    ASSERT_EQ(::mkdir(bin.c_str(), 0700), 0);
    std::string log = home / "mail.log";
    {
        std::ofstream script(bin + "/xdg-email");
        script << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << log << "'\n";
    }
    ASSERT_EQ(::chmod((bin + "/xdg-email").c_str(), 0700), 0);
    ScopedEnv path("PATH", bin + ":/usr/bin:/bin");

    std::string a = WriteDrawing("a.qvl", kLineA);
    ASSERT_TRUE(Start({a}));
    Window().UpdateCommandStates();
    EXPECT_TRUE(Window().ShownState(qv::cmd::kFileSendMail).enabled);
    EXPECT_TRUE(Window().ShownState(res::kPlanInfo).enabled);
    dialogPath = home / "to send.qvl";
    Window().SendCommand(qv::cmd::kFileSendMail);
    EXPECT_TRUE(qv::GetFileStatus(dialogPath));
    std::shared_ptr<const qv::MailHandOver> mail = app->DocumentServiceProvider().LastMail();
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(mail->Wait(20000), qv::MailState::handedOver);
    std::vector<std::uint8_t> args;
    ASSERT_TRUE(qv::ReadWholeFile(log, args, 1 << 30));
    std::string text(args.begin(), args.end());
    EXPECT_NE(text.find("--attach\n" + dialogPath + "\n"), std::string::npos) << text;

    // Cancelling Save As sends nothing.
    dialogPath.clear();
    Window().SendCommand(qv::cmd::kFileSendMail);
    EXPECT_EQ(app->DocumentServiceProvider().LastMail(), mail);
}

TEST_F(DrawingDocumentTest, SettingsFileIsWrittenAtShutdown)
{
    ASSERT_TRUE(Start({}));
    const std::string settings = AppDataFolder + "/quorvel.pr2";
    EXPECT_EQ(AppDataFolder, home / "data/TEMBRO/Quorvel2");
    EXPECT_TRUE(qv::GetFileStatus(AppDataFolder + "/roominfo"));
    PenColorTable[1] = 0x123456;
    ToolSettings::wallThickness = 120.0f;
    app.reset();

    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(qv::ReadWholeFile(settings, bytes, 1 << 30));
    ASSERT_EQ(bytes.size(), kDocSettingsSize);
    DocSettings record;
    ASSERT_EQ(LoadDocSettings(record), 0);
    EXPECT_EQ(record.penColors[1], 0x123456u);
    EXPECT_FLOAT_EQ(record.wallThickness, 120.0f);

    // The next start reads them back.
    ASSERT_TRUE(Start({}));
    EXPECT_EQ(PenColorTable[1], 0x123456u);
    EXPECT_FLOAT_EQ(ToolSettings::wallThickness, 120.0f);
}

// A save that runs out of memory did not happen: whichever way the program
// was to end or let the drawing go, it stops there, the drawing shown and
// still modified, the file as it was, and the user is told why. The limit
// fails every allocation larger than it, as an address space nearly used up
// does; the drawing's file needs far more.
TEST_F(DrawingDocumentTest, ASaveThatRanOutOfMemoryEndsNothing)
{
    constexpr std::size_t kLimit = std::size_t{1} << 19;
    const std::string a = WriteDrawing("a.qvl", kLineA);
    const std::string b = WriteDrawing("b.qvl", kLineB);
    std::vector<std::uint8_t> saved;
    ASSERT_TRUE(qv::ReadWholeFile(a, saved, 1 << 30));
    ASSERT_TRUE(Start({a}));
    EntityAttr line;
    line.type = kEntityLine;
    line.valueCount = 4;
    const std::int16_t tags[] = {kTagX, kTagY, kTagX2, kTagY2};
    for (int i = 0; i < 30000; ++i) {
        const float y = 60000.0f + static_cast<float>(i % 100) * 50.0f;
        const float values[] = {150000.0f + static_cast<float>(i), y, 151000.0f + static_cast<float>(i), y};
        ASSERT_NE(Doc().AddEntity(line, tags, kRed, values, nullptr, nullptr), nullptr);
    }
    const int lines = LineCount();

    struct Way {
        const char* name;
        std::function<void()> end;
    };
    const Way ways[] = {
        {"File > Exit", [&] { Window().SendCommand(qv::cmd::kAppExit); }},
        {"the window's close button", [&] { Window().Close(); }},
        {"File > New", [&] { Window().SendCommand(qv::cmd::kFileNew); }},
        {"File > Open", [&] { Window().SendCommand(qv::cmd::kFileOpen); }},
        {"a dropped drawing", [&] { qv::test::DropFiles(Window(), {b}); }},
        {"the desktop's session ending", [&] { EXPECT_FALSE(qv::test::EndSession(Window())); }},
    };
    dialogPath = b;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        boxes.clear();
        answers = {qv::kIdYes};  // save the changes
        {
            failing_new::Scope limit(0, kLimit);
            way.end();
            qv::test::ProcessEvents();
        }
        qv::test::ProcessEvents();
        EXPECT_TRUE(Window().IsVisible());
        EXPECT_TRUE(Doc().IsModified());
        EXPECT_EQ(Doc().PathName(), a);
        EXPECT_EQ(LineCount(), lines);
        EXPECT_TRUE(ShowsLineAt(kLineA));
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[0].type & 0xF, qv::kMbYesNoCancel);
        EXPECT_EQ(boxes[1].text,
                  qv::FailedWriteMessage(kQvlWriteFailedMessage, qv::FileError::outOfMemory));
        std::vector<std::uint8_t> now;
        ASSERT_TRUE(qv::ReadWholeFile(a, now, 1 << 30));
        EXPECT_EQ(now, saved);
    }

    // With the memory it needs, the same close saves and ends.
    answers = {qv::kIdYes};
    Window().SendCommand(qv::cmd::kAppExit);
    qv::test::ProcessEvents();
    EXPECT_FALSE(Window().IsVisible());
    qv::FileStatus written;
    ASSERT_TRUE(qv::GetFileStatus(a, &written));
    EXPECT_GT(written.size, static_cast<std::int64_t>(2 * kLimit));
}

// A copy a save in place kept of a file whose save was cut off: the
// program that reads the file whole removes the copy; one that cannot read
// the file names the copy, where the old content is, and leaves it.
TEST_F(DrawingDocumentTest, ACopyKeptByASaveInPlaceIsNamedOrRemovedWhenTheFileIsRead)
{
    ScopedEnv cacheVar{"XDG_CACHE_HOME", home / "cache"};
    const std::string a = WriteDrawing("a.qvl", kLineA);
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(qv::ReadWholeFile(a, bytes, 1 << 30));
    const std::string cut = home / "cut.qvl";
    ASSERT_TRUE(qv::WriteFileAtomically(cut, bytes.data(), 352 + 30));
    // The settings file, cut short by a save in place, and one whole.
    ASSERT_TRUE(qv::CreateFolders(home / "data/TEMBRO/Quorvel2"));
    const std::string settings = home / "data/TEMBRO/Quorvel2/quorvel.pr2";
    ASSERT_TRUE(qv::WriteFileAtomically(settings, "cut", 3));
    const auto keepCopy = [&](const std::string& path) {
        const std::string copy = qv::KeptCopyPath(path);
        EXPECT_EQ(copy.rfind(home / "cache/", 0), 0u) << copy;
        EXPECT_TRUE(qv::CreateFolders(copy.substr(0, copy.rfind('/'))));
        EXPECT_TRUE(qv::WriteFileAtomically(copy, bytes.data(), bytes.size()));
        return copy;
    };
    const std::string aCopy = keepCopy(a), cutCopy = keepCopy(cut), settingsCopy = keepCopy(settings);

    // The start: the settings file cannot be read; it is not written over
    // then, and its copy is named.
    ASSERT_TRUE(Start({a}));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, qv::Utf8ToCp932(kSettingsDamagedUtf8) + qv::KeptCopyNote(settingsCopy));
    EXPECT_NE(boxes[0].text.find(qv::Cp932FromFileSystemPath(settingsCopy)), std::string::npos);
    EXPECT_TRUE(qv::GetFileStatus(settingsCopy));
    std::vector<std::uint8_t> settingsNow;
    ASSERT_TRUE(qv::ReadWholeFile(settings, settingsNow, 1 << 20));
    EXPECT_EQ(std::string(settingsNow.begin(), settingsNow.end()), "cut");
    // The drawing opened read whole: its copy is gone.
    EXPECT_EQ(LineCount(), 1);
    EXPECT_FALSE(qv::GetFileStatus(aCopy));

    // A drawing that cannot be read says where its old content is.
    boxes.clear();
    qv::test::DropFiles(Window(), {cut});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, FileNameLabel(cut) + kDamagedDrawingMessage + qv::KeptCopyNote(cutCopy));
    EXPECT_TRUE(qv::GetFileStatus(cutCopy));
    EXPECT_EQ(Doc().PathName(), a);

    // The next start reads the settings written at the end of this one:
    // whole again, their copy goes.
    app.reset();
    EXPECT_FALSE(qv::GetFileStatus(settingsCopy));
    keepCopy(settings);
    boxes.clear();
    ASSERT_TRUE(Start({}));
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(qv::GetFileStatus(qv::KeptCopyPath(settings)));
}

}  // namespace
