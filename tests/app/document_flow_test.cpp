/*
 * Drives the program from start-up to exit and checks how it opens, saves, replaces and closes
 * drawings. Each test starts the program through the fixture, acts as a user would, by commands,
 * dropped files or closing the window, and then reads what the fixture recorded: paths opened and
 * saved, message boxes and file dialogs. Replies to those boxes and dialogs are set before the
 * action that needs them. The last test removes the fixture's dialog hook and examines the
 * toolkit's own file dialog.
 */
#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>

#include "app/single_doc_template.h"
#include "platform/cp932_literal.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "tests/app/ui_fixture.h"

namespace {

// Reads the list through a new Profile on each call, so the tests see what has been stored on disk
// and not what the running program holds in memory.
std::vector<std::string> StoredRecentFiles(const TempFolder& home)
{
    qv::Profile profile(home.Path() + "/.config");
    return profile.LoadRecentFiles().Files();
}

TEST_F(FrameTest, CommandLineFileOpensIntoDocument)
{
    std::string path = WriteDrawing("plan.qvl");
    ASSERT_TRUE(Start({path, "/nologo"}));
    ASSERT_EQ(doc->opened.size(), 1u);
    EXPECT_EQ(doc->opened[0], path);
    EXPECT_EQ(doc->PathName(), path);
    EXPECT_EQ(Window().Title(), "plan.qvl - Quorvel2");
    EXPECT_EQ(StoredRecentFiles(home), std::vector<std::string>{path});
    EXPECT_EQ(view->initialUpdates, 1);
}

TEST_F(FrameTest, CommandLineFileThatCannotBeOpenedEndsStartUp)
{
    EXPECT_FALSE(Start({home / "missing.qvl", "/nologo"}));
    // Start-up stops, but the exit code stays 0, and the missing file must not enter the recent
    // list.
    EXPECT_EQ(app->ExitCode(), 0);
    EXPECT_TRUE(StoredRecentFiles(home).empty());
}

TEST_F(FrameTest, DroppedFileOpensAndLeadsTheRecentFiles)
{
    std::string first = WriteDrawing("one.qvl");
    std::string second = WriteDrawing("two & more.qvl");
    ASSERT_TRUE(Start({first, "/nologo"}));
    qv::test::DropFiles(Window(), {second, first});
    // Two files were dropped, yet only one open is added to the one from the command line: the
    // first path of the drop counts.
    ASSERT_EQ(doc->opened.size(), 2u);
    EXPECT_EQ(doc->opened[1], second);
    EXPECT_EQ(Window().Title(), "two & more.qvl - Quorvel2");
    EXPECT_EQ(StoredRecentFiles(home), (std::vector<std::string>{second, first}));

    // The File menu lists them, the newest first, each with its number.
    std::vector<qv::MenuItem> file = Window().MenuItems(0);
    std::vector<std::string> recent;
    // The one placeholder of the menu table has been replaced by the list, so the entries are
    // picked out by their range of ids.
    for (const qv::MenuItem& item : file)
        if (item.command >= qv::cmd::kFileMruFirst && item.command <= qv::cmd::kFileMruLast)
            recent.push_back(item.text);
    ASSERT_EQ(recent.size(), 2u);
    // A single & in a menu text marks the access key, so one in a file name has to be doubled; the
    // name was given an & for this check.
    EXPECT_NE(recent[0].find("two && more.qvl"), std::string::npos);
    EXPECT_EQ(recent[0].substr(0, 2), "&1");
    Window().UpdateCommandStates();
    EXPECT_TRUE(Window().ShownState(qv::cmd::kFileMruFirst + 1).enabled);

    // Choosing the second entry opens it again and moves it to the front.
    Window().SendCommand(qv::cmd::kFileMruFirst + 1);
    EXPECT_EQ(doc->opened.back(), first);
    EXPECT_EQ(StoredRecentFiles(home), (std::vector<std::string>{first, second}));
}

TEST_F(FrameTest, RecentFileThatIsGoneLeavesTheList)
{
    std::string kept = WriteDrawing("kept.qvl");
    std::string gone = WriteDrawing("gone.qvl");
    ASSERT_TRUE(Start({kept, "/nologo"}));
    qv::test::DropFiles(Window(), {gone});
    // Removed only after it was opened, so that the stored list still has it in front when the
    // entry is chosen.
    qv::RemoveFile(gone);
    Window().SendCommand(qv::cmd::kFileMruFirst);  // gone.qvl
    EXPECT_EQ(StoredRecentFiles(home), std::vector<std::string>{kept});
    // The drawing shown before stays, with its path.
    EXPECT_EQ(doc->PathName(), gone);
    // The failed open must not put a new, empty drawing in place of the current one.
    EXPECT_EQ(doc->newCount, 0);
}

TEST_F(FrameTest, ModifiedDrawingAsksBeforeItIsReplaced)
{
    std::string path = WriteDrawing("next.qvl");
    ASSERT_TRUE(Start());
    doc->SetModifiedFlag(true);

    // The same drop is made twice and only the reply differs: Cancel keeps the changed drawing, No
    // gives it up and opens the file without saving.
    answers = {qv::kIdCancel};
    qv::test::DropFiles(Window(), {path});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, std::string("無題 への変更を保存しますか？"_cp932));
    // The low four bits of the type hold the set of buttons; the mask drops the icon and other
    // flags.
    EXPECT_EQ(boxes[0].type & 0x0Fu, qv::kMbYesNoCancel);
    EXPECT_TRUE(doc->opened.empty());
    EXPECT_TRUE(doc->IsModified());

    answers = {qv::kIdNo};
    qv::test::DropFiles(Window(), {path});
    EXPECT_EQ(doc->opened, std::vector<std::string>{path});
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(doc->saved.empty());
}

TEST_F(FrameTest, SaveOfUntitledDrawingAsksForName)
{
    ASSERT_TRUE(Start());
    dialogPath = home / "saved.qvl";
    Window().SendCommand(qv::cmd::kFileSave);
    ASSERT_EQ(fileDialogs.size(), 1u);
    EXPECT_TRUE(fileDialogs[0].save);
    EXPECT_EQ(fileDialogs[0].initialName, std::string("無題.qvl"_cp932));
    EXPECT_EQ(fileDialogs[0].defaultExtension, "qvl");
    EXPECT_EQ(doc->saved, std::vector<std::string>{dialogPath});
    EXPECT_EQ(Window().Title(), "saved.qvl - Quorvel2");
    EXPECT_EQ(StoredRecentFiles(home), std::vector<std::string>{dialogPath});

    // A later save goes to the same file without a dialog.
    doc->SetModifiedFlag(true);
    Window().SendCommand(qv::cmd::kFileSave);
    // Still one dialog but two saves: the path chosen the first time was used again.
    EXPECT_EQ(fileDialogs.size(), 1u);
    EXPECT_EQ(doc->saved.size(), 2u);
    EXPECT_FALSE(doc->IsModified());

    // Save As asks again; cancelling it writes nothing.
    dialogPath.clear();
    // The emptied dialogPath acts as a cancelled dialog, so the number of dialogs rises to 2 while
    // that of the saves remains 2.
    Window().SendCommand(qv::cmd::kFileSaveAs);
    EXPECT_EQ(fileDialogs.size(), 2u);
    EXPECT_EQ(doc->saved.size(), 2u);
}

TEST_F(FrameTest, CloseAsksForModifiedDrawing)
{
    ASSERT_TRUE(Start());
    doc->SetModifiedFlag(true);
    answers = {qv::kIdCancel};
    Window().Close();
    qv::test::ProcessEvents();
    EXPECT_TRUE(Window().IsVisible());

    answers = {qv::kIdNo};
    Window().SendCommand(qv::cmd::kAppExit);
    qv::test::ProcessEvents();
    EXPECT_FALSE(Window().IsVisible());
    // One box for Close and one for the Exit command: both ways out have to ask.
    EXPECT_EQ(boxes.size(), 2u);
}

}  // namespace

namespace {

TEST_F(FrameTest, FileDialogsSpeakJapaneseAndNameEachFilterOnce)
{
    ASSERT_TRUE(Start());
    // Without the hook the toolkit's own dialog runs and reports to the probe. The old hook is
    // kept to be put back at the end.
    qv::FileDialogHook hook = qv::SetFileDialogHook(nullptr);
    std::vector<qv::FileDialogView> shown;
    qv::SetFileDialogProbeForTests([&](const qv::FileDialogView& view) { shown.push_back(view); });

    // File/Open of the program: in the home folder, never in the program's
    // working folder; every label, button, column title and tip in the
    // toolkit's own Japanese.
    Window().SendCommand(qv::cmd::kFileOpen);
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_FALSE(shown[0].filters.empty());
    EXPECT_EQ(shown[0].filters[0], "Quorvel2 Files (*.qvl)");
    EXPECT_EQ(shown[0].folder, home.Path());
    EXPECT_GE(shown[0].labels.size(), 10u);
    // Japanese characters in CP932 contain bytes with the top bit set and ASCII has none, so one
    // such byte is enough to pass.
    for (const std::string& label : shown[0].labels)
        EXPECT_TRUE(std::any_of(label.begin(), label.end(), [](char c) { return (c & 0x80) != 0; }))
            << "not Japanese: " << label;

    // A folder with a drawing: its size and date in the Japanese manner, in
    // columns wide enough for them; a filter whose name shows its patterns.
    TempFolder folder;
    // 1536 bytes are 1.5 times 1024, hence the "1.5 KB" expected below.
    std::string bytes(1536, 'x');
    qv::WriteFileAtomically(folder.Path() + "/plan.qvl", bytes.data(), bytes.size());
    qv::FileDialogRequest request;
    request.folder = folder.Path();
    // The name carries its pattern in capitals on purpose: the dialog has to show the real
    // pattern, *.qvl, and once only.
    request.filters = {{"図面 (*.QVL)"_cp932, "*.qvl"}};
    std::string path;
    EXPECT_FALSE(qv::RunFileDialog(request, path));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].filters, std::vector<std::string>{"図面 (*.qvl)"_cp932});
    ASSERT_EQ(shown[1].rows.size(), 1u);
    // The cells are name, size, type and date, in that order.
    const qv::FileDialogView::Row& row = shown[1].rows[0];
    EXPECT_EQ(row.cells[0], "plan.qvl");
    EXPECT_EQ(row.cells[1], "1.5 KB");
    EXPECT_TRUE(std::regex_match(row.cells[3], std::regex("20[0-9][0-9]/[01][0-9]/[0-3][0-9] [0-9]+:[0-5][0-9]")))
        << row.cells[3];
    EXPECT_TRUE(row.fits);

    // The types in Japanese too: a folder, and a file by its extension.
    std::filesystem::create_directory(folder.Path() + "/parts");
    request.filters = {{"すべて (*.*)"_cp932, "*"}};
    EXPECT_FALSE(qv::RunFileDialog(request, path));
    ASSERT_EQ(shown.size(), 3u);
    // Keyed by name, so the check doesn't depend on the order of the rows.
    std::map<std::string, std::string> types;
    for (const qv::FileDialogView::Row& r : shown[2].rows)
        types[r.cells[0]] = r.cells[2];
    EXPECT_EQ(types["parts"], std::string("フォルダ"_cp932));
    EXPECT_EQ(types["plan.qvl"], std::string("QVL ファイル"_cp932));

    // The probe refers to the local list, so it is removed before that list goes out of scope.
    qv::SetFileDialogProbeForTests(nullptr);
    qv::SetFileDialogHook(std::move(hook));
}

}  // namespace
