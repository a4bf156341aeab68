/*
 * Starts the program and checks what is there before the user does anything: menus, bars, panes,
 * icons, folders, defaults and the handling of the command line. Most tests call Start() first and
 * then read the window, the frame and what the fixture's view, document and message box list have
 * recorded. The icon and command line tests need no running frame. Texts the program shows are
 * kept in CP932, so Japanese expectations are written as _cp932 literals.
 */
#include <cstdlib>

#include "app/app_globals.h"
#include "app/msg_operate_dlg.h"
#include "app/splash_wnd.h"
#include "model/settings_globals.h"
#include "platform/cp932_literal.h"
#include "res/resource_ids.h"
#include "res/resources.h"
#include "tests/app/ui_fixture.h"

namespace {

TEST_F(FrameTest, StartUpBuildsFrameWithMenusBarsAndPanes)
{
    ASSERT_TRUE(Start());
    qv::MainWindow& window = Window();
    EXPECT_TRUE(window.IsVisible());
    EXPECT_EQ(window.Title(), std::string("無題 - Quorvel2"_cp932));

    std::vector<std::string> titles = window.MenuTitles();
    std::vector<std::string> expected = {"ファイル(&F)"_cp932, "編集(&E)"_cp932, "表示(&V)"_cp932,
                                         "作図(&D)"_cp932,     "設定(&S)"_cp932, "ヘルプ(&H)"_cp932};
    // Compares the order of the menus as well as their texts.
    EXPECT_EQ(titles, expected);
    for (int command : {qv::cmd::kFileNew, qv::cmd::kFileSaveAs, res::kOpenDxf, res::kToolSelect,
                        res::kToolDelete, res::kModuleValue, qv::cmd::kAppAbout, qv::cmd::kAppExit})
        EXPECT_TRUE(window.HasCommand(command)) << command;

    // The bars: main 128 and grid 134 at the top, message 130 and layer
    // 32792 at the bottom, the operation bar 155 hidden.
    for (int id : {res::kMainResource, res::kGridToolBar, res::kMsgToolBar, res::kLayerToolBar, res::kOperationBar})
        ASSERT_NE(window.FindToolBar(id), nullptr) << id;
    EXPECT_TRUE(window.FindToolBar(res::kMainResource)->IsVisible());
    EXPECT_FALSE(window.FindToolBar(res::kOperationBar)->IsVisible());
    qv::ToolBar& main = *window.FindToolBar(res::kMainResource);
    EXPECT_EQ(main.ButtonCommand(0), qv::cmd::kFileNew);
    EXPECT_EQ(main.ButtonCommand(main.ButtonCount() - 1), res::kCadMode);
    EXPECT_EQ(window.FindToolBar(res::kLayerToolBar)->ButtonCommand(7), res::kLayer0);

    ASSERT_EQ(window.PaneCount(), 7);
    // The start texts are laid out differently from those ShowPointerCoordinates writes later,
    // which begin with "X :" and give the number seven places.
    EXPECT_EQ(window.PaneText(1), "X:          0");
    EXPECT_EQ(window.PaneText(2), "Y:          0");
    EXPECT_EQ(window.PaneText(6), "SCRL");

    // The framework's commands work, the view's are greyed until it handles them.
    window.UpdateCommandStates();
    EXPECT_TRUE(window.ShownState(qv::cmd::kFileOpen).enabled);
    EXPECT_FALSE(window.ShownState(res::kToolWall).enabled);
    EXPECT_FALSE(window.ShownState(qv::cmd::kFileMruFirst).enabled);  // no recent files yet

    // The grid bar lists the module's ten subdivisions; the view got its first update.
    ASSERT_TRUE(Frame().gridDialog);
    EXPECT_EQ(Frame().gridDialog->GetCount(res::kGridDivisionCombo), 10);
    // Index 9 is the last of the ten rows, the module of 910 divided by 10.
    EXPECT_EQ(Frame().gridDialog->GetLBText(res::kGridDivisionCombo, 9), " 910 / 10");
    // Exactly one first update and one new document: a start that ran either twice would fail
    // here.
    EXPECT_EQ(view->initialUpdates, 1);
    EXPECT_EQ(doc->newCount, 1);

    // With QUORVEL_SCREENSHOT set to a path, the started window is saved there to be looked at;
    // nothing is checked on the picture.
    if (const char* shot = std::getenv("QUORVEL_SCREENSHOT"))
        window.SaveScreenshot(shot);
}

TEST_F(FrameTest, EveryMenuTitleOpensWithItsMnemonic)
{
    ASSERT_TRUE(Start());
    qv::MainWindow& window = Window();
    const std::vector<std::string> titles = window.MenuTitles();
    ASSERT_FALSE(titles.empty());
    for (std::size_t i = 0; i < titles.size(); ++i) {
        SCOPED_TRACE(titles[i]);
        // The titles end like "(&F)", so the letter stands two bytes after the bracket. Neither
        // "(" nor "&" can be the second byte of a CP932 character, so a search by bytes cannot
        // match inside one.
        const std::size_t amp = titles[i].find("(&");
        ASSERT_NE(amp, std::string::npos) << "no mnemonic";
        const char letter = titles[i][amp + 2];
        // Read again on each pass: opening and closing the earlier menus must leave the titles as
        // they were.
        ASSERT_EQ(window.MenuTitles()[i], titles[i]);
        qv::test::PressAltKey(window, letter);
        EXPECT_EQ(qv::test::OpenMenuIndex(window), static_cast<int>(i));
        // Closed before the next letter is pressed, so each title is tried with no menu open; -1
        // means none is.
        qv::test::CloseMenus(window);
        EXPECT_EQ(qv::test::OpenMenuIndex(window), -1);
    }
}

TEST_F(FrameTest, MessageBoxesAndDialogsAskForACloseButtonOnly)
{
    ASSERT_TRUE(Start());
    // The fixture's hook answers message boxes without showing them. It is taken out so that real
    // windows appear, and kept to be put back.
    qv::MessageBoxHook answer = qv::SetMessageBoxHook(nullptr);
    std::vector<qv::test::TitleButtons> seen;
    auto look = [&](const qv::test::TitleButtons& b) { seen.push_back(b); };
    for (unsigned type : {qv::kMbOk, qv::kMbOkCancel | qv::kMbIconExclamation, qv::kMbYesNoCancel | qv::kMbIconQuestion}) {
        // Set before every box, since it serves the next modal window only and the call that opens
        // the window does not return until it is closed.
        qv::test::InspectNextModalWindow(look);
        qv::MessageBox("text", std::string(), type, &Window());
    }
    qv::test::InspectNextModalWindow(look);
    Window().SendCommand(qv::cmd::kAppAbout);  // a dialog of the program
    // Put back before the ASSERT below, which would leave the test at once on failure.
    qv::SetMessageBoxHook(std::move(answer));
    // Three message boxes and the About dialog. A window that was never inspected would show here
    // as a missing entry.
    ASSERT_EQ(seen.size(), 4u);
    for (const qv::test::TitleButtons& b : seen) {
        EXPECT_FALSE(b.minimize);
        EXPECT_FALSE(b.maximize);
        EXPECT_TRUE(b.close);
    }
    // The last entry is the About dialog, the only one also checked for a fixed size.
    EXPECT_TRUE(seen.back().fixedSize);
}

TEST_F(FrameTest, ToolBarButtonsShowIconsWithTipsAndFitA1366PixelWindow)
{
    ASSERT_TRUE(Start());
    qv::test::ResizeMainWindow(Window(), 1366, 768);
    const std::vector<qv::test::ShownToolButton> buttons = qv::test::ShownToolButtons(Window());
    int commands = 0;
    for (const qv::test::ShownToolButton& b : buttons) {
        SCOPED_TRACE(testing::Message() << "bar " << b.bar << " command " << b.command);
        EXPECT_TRUE(b.inWindow);
        // Entries with command 0 must lie inside the window too, but have no icon or tip to check
        // and are left out of the count.
        if (b.command == 0)
            continue;
        ++commands;
        EXPECT_TRUE(b.icon);
        EXPECT_FALSE(b.tip.empty());
    }
    // The main, grid, message and layer bars: 23 + 1 + 1 + 15 buttons.
    EXPECT_EQ(commands, 40);
}

// The message pane shows a tool-bar button's hint while the pointer rests on
// the button, and the idle message again once the pointer has left the bar.
TEST_F(FrameTest, ToolBarHintGoesWhenThePointerLeavesTheBar)
{
    ASSERT_TRUE(Start());
    const std::string idle = Window().PaneText(0);
    EXPECT_EQ(idle, std::string("レディ"_cp932));
    qv::test::HoverToolButton(Window(), res::kCadMode);
    EXPECT_EQ(Window().PaneText(0), std::string("部屋・壁を線に変換したCAD図面を表示します。"_cp932));
    qv::test::LeaveToolBars(Window());
    EXPECT_EQ(Window().PaneText(0), idle);
}

// Goes straight to the tool bar resources without starting the program, so it has to make sure of
// the application object itself before rendering.
TEST(ToolBarIcons, EveryButtonHasItsOwnArtDrawnAtAnySize)
{
    qv::test::EnsureApplication();
    std::vector<std::vector<std::uint32_t>> seen;
    for (int bar : {res::kMainResource, res::kGridToolBar, res::kMsgToolBar, res::kLayerToolBar})
        for (const qv::ToolButton& button : res::LoadToolBar(bar).buttons) {
            if (button.command == 0)
                continue;
            SCOPED_TRACE(button.command);
            ASSERT_FALSE(button.icon.empty());
            for (int size : {16, 20, 64}) {
                const std::vector<std::uint32_t> pixels = qv::test::RenderIcon(button.icon, size);
                ASSERT_EQ(pixels.size(), static_cast<std::size_t>(size * size));
                // A pixel counts as drawn when its top byte is above 0x80. More than a twentieth
                // of the square must be drawn: at size 16 that is 256 / 20 = 12, so at least 13
                // pixels; at size 64 it is 4096 / 20 = 204, so at least 205.
                int drawn = 0;
                for (std::uint32_t p : pixels)
                    drawn += (p >> 24) > 0x80;
                EXPECT_GT(drawn, size * size / 20) << size;
            }
            // Compared at the one size of 32 with all buttons before it, across the four bars.
            // Only a picture equal in every pixel counts as the same art.
            const std::vector<std::uint32_t> art = qv::test::RenderIcon(button.icon, 32);
            for (const auto& other : seen)
                EXPECT_NE(art, other) << "two buttons look alike";
            seen.push_back(art);
        }
}

TEST_F(FrameTest, StartUpSetsFoldersAndDefaults)
{
    // Set to something other than the default, so that the 1 expected below proves that starting
    // resets it.
    GridDivisions = 5;
    ASSERT_TRUE(Start());
    EXPECT_EQ(AppDataFolder, home.Path() + "/.local/share/TEMBRO/Quorvel2");
    qv::FileStatus status;
    EXPECT_TRUE(qv::GetFileStatus(AppDataFolder, &status) && status.isDirectory);
    // AppDataFolder keeps the path as the file system has it, while PartsFolder is held in CP932,
    // so the home path is converted before comparing.
    EXPECT_EQ(PartsFolder, qv::Cp932FromFileSystemPath(home.Path()) + std::string("/部品データ"_cp932));
    EXPECT_EQ(GridDivisions, 1);
    EXPECT_EQ(PenColorTable[4], 0x0000FFu);
    EXPECT_EQ(PillarNames[1], std::string("管柱"_cp932));
}

TEST_F(FrameTest, MissingHomeShowsInstallMessageAndExitsWithOne)
{
    qv::UserFolders folders;
    // Called directly first, to check the return value and the box without a frame; the same
    // failure is then taken through a whole start.
    EXPECT_EQ(CQuorvel2App::SetUpFolders(qv::UserEnvironment{}, folders), 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, std::string("インストーラーより正しくインストールしてください！"_cp932));
    // The low four bits of a message box type hold its set of buttons, so an icon flag makes no
    // difference here.
    EXPECT_EQ(boxes[0].type & 0x0Fu, qv::kMbOk);

    // Start takes its user folders from env, so it is emptied before the call.
    env = qv::UserEnvironment{};
    EXPECT_FALSE(Start());
    EXPECT_EQ(app->ExitCode(), 1);
    EXPECT_EQ(app->Frame(), nullptr);
    // The list still holds the box of the direct call, so the failed start has added exactly one.
    EXPECT_EQ(boxes.size(), 2u);
}

// The first name given is the file and later ones are dropped: "a.qvl" wins over "b.qvl". Switches
// may begin with "/" or "-" in any case of letters. An unknown "-" word is ignored, but an unknown
// "/" word is taken as a file, because an absolute path such as "/plan.qvl" begins the same way.
TEST(CommandLineTest, FileAndSplashSwitches)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string file;
        bool splash;
    };
    const Case cases[] = {
        {{}, "", true},
        {{"/home/u/plan.qvl"}, "/home/u/plan.qvl", true},
        {{"/nologo"}, "", false},
        {{"-NoLogo", "a.qvl", "b.qvl"}, "a.qvl", false},
        {{"/Embedding"}, "", false},
        {{"-unknown", "c.qvl"}, "c.qvl", true},
        {{"/plan.qvl"}, "/plan.qvl", true},
    };
    for (const Case& c : cases) {
        CommandLineInfo info = CQuorvel2App::ParseCommandLine(c.arguments);
        EXPECT_EQ(info.fileName, c.file);
        EXPECT_EQ(info.showSplash, c.splash);
    }
}

TEST_F(FrameTest, PointerCoordinatesInStatusBar)
{
    ASSERT_TRUE(Start());
    struct Case {
        float value;
        const char* shown;
    };
    // Fractions are cut off toward zero, not rounded: 0.99 and -0.99 both show 0, the latter
    // without a minus sign. Numbers are set to the right in seven places, which -150000 fills
    // completely.
    const Case cases[] = {{0.0f, "      0"}, {0.99f, "      0"}, {-0.99f, "      0"},
                          {-1.0f, "     -1"}, {12345.4f, "  12345"}, {-150000.0f, "-150000"}};
    for (const Case& c : cases) {
        Frame().ShowPointerCoordinates(c.value, -c.value);
        EXPECT_EQ(Window().PaneText(1), std::string("X :") + c.shown) << c.value;
    }
}

}  // namespace
