// The pen settings in the running program: the two pages and their tab, what
// "設定保存" writes and puts into effect, the factory settings (kept across a
// restart), Cancel, a refused width, and a folder that cannot be written.
#include "dialogs/initial_set_dlg.h"

#include <algorithm>

#include "model/tool_settings.h"
#include "platform/cp932.h"
#include "platform/window_test_support.h"
#include "res/resource_ids.h"
#include "tests/dialogs/settings_fixture.h"

namespace {

// The tests follow a pen setting through three places: the fields on the dialog's pages, the
// tables and ToolSettings values in force, and the bytes of the settings file at these offsets.
// Edits stay in the dialog while the tab changes pages, and OK moves them to the other two places
// together; Cancel drops them, even after a factory reset. Changing the tab replaces the page, so
// PenPage or MemberPage has to be asked for again afterwards. Table entries take four bytes, so
// entry i lies at the offset plus 4 * i.
constexpr std::size_t kPenColours = 236;
constexpr std::size_t kPenWidths = 300;
constexpr std::size_t kWallPen = 68;
constexpr std::size_t kSetubiPen = 104;
constexpr std::size_t kStairsPen = 92;

using PenSettingsTest = SettingsProgramTest;

TEST_F(PenSettingsTest, SavedPensAreWrittenAndTakeEffectAtOnce)
{
    // A longer file keeps what follows the record.
    std::vector<std::uint8_t> file = ReadBytes(SettingsFile());
    // The file must be exactly one record long, or the four bytes added next would not lie right
    // behind it.
    ASSERT_EQ(file.size(), kDocSettingsSize);
    file.insert(file.end(), {'t', 'a', 'i', 'l'});
    WriteBytes(SettingsFile(), file);
    // A setting of this run that is not in the file yet survives the save.
    ToolSettings::circleRadius = 4321.0f;

    onColour = [](qv::ColorDialogControl& c) {
        c.SetCurrent(0x123456);
        return qv::kIdOk;
    };
    std::string equipmentWidth, stairsWidth;
    Run<CInitialSetDlg>(res::kPenNumbers, [&](CInitialSetDlg& d) {
        EXPECT_EQ(d.PageShown(), CInitialSetDlg::kPenPage);
        // Good until the tab is clicked below, when this page goes away.
        CInitPenDlg* pens = d.PenPage();
        EXPECT_EQ(pens->GetItemText(CInitPenDlg::kWidthEdits[2]), "0.35");
        pens->SetItemText(CInitPenDlg::kWidthEdits[2], "0.4");
        pens->SimulateNotify(CInitPenDlg::ColourButton(3), qv::Notify::clicked);
        // Leaving the page hands its edits to the dialog; without that, the 0.4 would be lost with
        // the page.
        qv::test::ClickTab(d, CInitialSetDlg::kTabs, 1);
        EXPECT_EQ(d.PageShown(), CInitialSetDlg::kMemberPage);
        EXPECT_EQ(d.PenPage(), nullptr);  // only the page shown exists
        CInitRoomPenDlg* members = d.MemberPage();
        // The pens in the colours in force, not those being edited.
        EXPECT_EQ(members->GetItemData(CInitRoomPenDlg::kPenCombos[0], 3), 0xFFFF00u);
        // Gives list 5 the pen 2, whose width was edited on the other page but is not yet in
        // force.
        members->SimulateNotify(CInitRoomPenDlg::kPenCombos[5], qv::Notify::selectionChanged, 2);
        equipmentWidth = qv::Cp932ToUtf8(members->GetItemText(CInitRoomPenDlg::kWidthTexts[5]));
        // List 4 was not touched, so its text must not follow the change in list 5.
        stairsWidth = qv::Cp932ToUtf8(members->GetItemText(CInitRoomPenDlg::kWidthTexts[4]));
        members->SimulateNotify(CInitRoomPenDlg::kPenCombos[0], qv::Notify::selectionChanged, 7);
        return qv::kIdOk;
    });
    // The equipment's width text follows its own list, at the width edited.
    EXPECT_EQ(equipmentWidth, "0.4 ㎜ ");
    EXPECT_EQ(stairsWidth, "0.1 ㎜ ");

    const std::vector<std::uint8_t> b = ReadBytes(SettingsFile());
    ASSERT_EQ(b.size(), kDocSettingsSize + 4);
    // The save replaces the record and puts the old tail back behind it.
    EXPECT_TRUE(std::equal(b.end() - 4, b.end(), file.end() - 4));
    // Entry 2 of the widths, at 300 + 8 = 308.
    EXPECT_EQ(F32At(b, kPenWidths + 8), 0.4f);
    EXPECT_EQ(U32At(b, kPenColours + 12), 0x123456u);
    EXPECT_EQ(U32At(b, kSetubiPen), 2u);
    EXPECT_EQ(U32At(b, kWallPen), 7u);
    // Set in memory alone before the dialog opened. It is in the file at 148 because the save
    // takes up the settings in force and not just the pens.
    EXPECT_EQ(F32At(b, 120 + 4 * 7), 4321.0f);
    EXPECT_EQ(PenWidthTable[2], 0.4f);
    EXPECT_EQ(PenColorTable[3], 0x123456u);
    EXPECT_EQ(ToolSettings::setubiPen, 2);
    EXPECT_EQ(ToolSettings::wallPen, 7);
    EXPECT_EQ(ToolSettings::circleRadius, 4321.0f);
    // The document's own copy of the settings has to match what was written, or a later save from
    // it would bring back old values.
    EXPECT_EQ(EncodeDocSettings(Doc().m_settings), std::vector<std::uint8_t>(b.begin(), b.begin() + 920));
    EXPECT_TRUE(messages.empty());
}

TEST_F(PenSettingsTest, CancelAndAFactoryResetCancelledChangeNothing)
{
    const std::vector<std::uint8_t> before = ReadBytes(SettingsFile());
    const auto colours = PenColorTable;
    // This and the next value are in force but not in the file, so a Cancel that restored settings
    // from the file would show.
    PenWidthTable[1] = 0.3f;
    ToolSettings::stairsPen = 4;
    Run<CInitialSetDlg>(res::kPenNumbers, [](CInitialSetDlg& d) {
        d.PenPage()->SetItemText(CInitPenDlg::kWidthEdits[0], "2");
        d.SimulateNotify(CInitialSetDlg::kFactoryButton, qv::Notify::clicked);
        // The reset replaces the typed "2" in the open page right away; the tables wait for OK.
        EXPECT_EQ(d.PenPage()->GetItemText(CInitPenDlg::kWidthEdits[0]), "0.13");
        return qv::kIdCancel;
    });
    EXPECT_EQ(ReadBytes(SettingsFile()), before);
    EXPECT_EQ(PenColorTable, colours);
    EXPECT_EQ(PenWidthTable[1], 0.3f);
    EXPECT_EQ(ToolSettings::stairsPen, 4);
}

TEST_F(PenSettingsTest, FactoryResetIsSavedAndSurvivesTheProgramsExit)
{
    // These settings are moved away from their factory values first, so that each check below
    // shows a real reset.
    PenColorTable[0] = 0x0000FF;
    ToolSettings::stairsPen = 5;
    ToolSettings::wallThickness = 120.0f;
    Doc().m_settings.roomColors[0] = 0x010101;
    ModuleValue = 1820.0f;
    Doc().m_settings.moduleValue = 1820.0f;
    std::string shownWidth;
    Run<CInitialSetDlg>(res::kPenNumbers, [&](CInitialSetDlg& d) {
        // The reset is pressed on the second page and still covers the pen colours, whose page
        // does not exist at that moment.
        qv::test::ClickTab(d, CInitialSetDlg::kTabs, 1);
        d.SimulateNotify(CInitialSetDlg::kFactoryButton, qv::Notify::clicked);
        CInitRoomPenDlg* members = d.MemberPage();
        EXPECT_EQ(members->GetCurSel(CInitRoomPenDlg::kPenCombos[4]), 0);
        shownWidth = qv::Cp932ToUtf8(members->GetItemText(CInitRoomPenDlg::kWidthTexts[4]));
        return qv::kIdOk;
    });
    EXPECT_EQ(shownWidth, "0.1 ㎜ ");
    EXPECT_EQ(PenColorTable[0], 0x000000u);
    EXPECT_EQ(ToolSettings::stairsPen, 0);
    EXPECT_EQ(ToolSettings::wallThickness, 150.0f);
    EXPECT_EQ(ModuleValue, 1820.0f);  // the drawing keeps its module
    // The setting to be saved goes back to 910 while the drawing in hand works on with 1820.
    EXPECT_EQ(Doc().m_settings.moduleValue, 910.0f);
    std::vector<std::uint8_t> b = ReadBytes(SettingsFile());
    EXPECT_EQ(U32At(b, kStairsPen), 0u);
    EXPECT_EQ(F32At(b, 116), 910.0f);
    // The first room colour, which was 0x010101 before the reset.
    EXPECT_EQ(U32At(b, 424), 0xD2FFFFu);

    // The program's exit may save settings too; if it wrote values from before the reset, the
    // bytes read next would show them.
    ASSERT_NO_FATAL_FAILURE(Restart());
    b = ReadBytes(SettingsFile());
    EXPECT_EQ(U32At(b, kPenColours), 0x000000u);
    EXPECT_EQ(U32At(b, kStairsPen), 0u);
    EXPECT_EQ(F32At(b, 228), 150.0f);
    EXPECT_EQ(F32At(b, 116), 910.0f);
    EXPECT_EQ(U32At(b, 424), 0xD2FFFFu);
    EXPECT_EQ(PenColorTable[0], 0x000000u);
    EXPECT_EQ(ToolSettings::stairsPen, 0);
    // The new run starts from the saved setting, so the module is 910 now.
    EXPECT_EQ(ModuleValue, 910.0f);
    EXPECT_EQ(Doc().m_settings.roomColors[0], 0xD2FFFFu);
}

TEST_F(PenSettingsTest, RefusedWidthKeepsItsPageAndWritesNothing)
{
    const std::vector<std::uint8_t> before = ReadBytes(SettingsFile());
    int pageAfterTab = -1;
    int tabAfterTab = -1;
    Run<CInitialSetDlg>(res::kPenNumbers, [&](CInitialSetDlg& d) {
        d.PenPage()->SetItemText(CInitPenDlg::kWidthEdits[4], "99.5");
        // Changing the tab checks the page being left. On a refusal the tab control must go back
        // to 0, or it would disagree with the page shown.
        qv::test::ClickTab(d, CInitialSetDlg::kTabs, 1);
        pageAfterTab = d.PageShown();
        tabAfterTab = d.TabGetCurSel(CInitialSetDlg::kTabs);
        d.SimulateNotify(qv::kIdOk, qv::Notify::clicked);
        return qv::kIdCancel;
    });
    EXPECT_EQ(pageAfterTab, CInitialSetDlg::kPenPage);
    EXPECT_EQ(tabAfterTab, 0);
    // The indexing below needs at least one message.
    ASSERT_EQ(messages.size(), 2u);  // on the tab and on "設定保存"
    EXPECT_EQ(messages[0], "0 から 99 までの数値を入力してください。");
    EXPECT_EQ(ReadBytes(SettingsFile()), before);
    // The width in force stays as it was, although the field held 99.5.
    EXPECT_EQ(PenWidthTable[4], 0.7f);
}

TEST_F(PenSettingsTest, FolderThatCannotBeWrittenKeepsTheFileAndTheDialog)
{
    const std::vector<std::uint8_t> before = ReadBytes(SettingsFile());
    // Starts as true, so the check below fails if the dialog never got as far as setting it.
    bool written = true;
    Run<CInitialSetDlg>(res::kPenNumbers, [&](CInitialSetDlg& d) {
        d.PenPage()->SetItemText(CInitPenDlg::kWidthEdits[1], "0.6");
        {
            // The lock ends with this block, before OK is tried a second time.
            UnwritableFolder locked(AppDataFolder);
            d.SimulateNotify(qv::kIdOk, qv::Notify::clicked);
        }
        // Has to be compared before the second OK, which does write the file.
        written = ReadBytes(SettingsFile()) != before;
        // Still open: the user can try again once the folder allows it.
        d.SimulateNotify(qv::kIdOk, qv::Notify::clicked);
        // The second OK has already saved the width, and closing with Cancel does not take it
        // back.
        return qv::kIdCancel;
    });
    EXPECT_FALSE(written);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "設定ファイルの書き込みに失敗しました。\nアクセスが拒否されました。");
    EXPECT_EQ(F32At(ReadBytes(SettingsFile()), kPenWidths + 4), 0.6f);
    EXPECT_EQ(PenWidthTable[1], 0.6f);
}

}  // namespace
