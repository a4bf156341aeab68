// The equipment paint colours in the running program: a colour chosen is in
// effect at once, OK writes both tables, Cancel writes nothing, the factory
// colours, and a folder that cannot be written.
#include "dialogs/init_setubi_dlg.h"

#include <memory>

#include "platform/bitmap.h"
#include "platform/window_test_support.h"
#include "res/resource_ids.h"
#include "tests/dialogs/settings_fixture.h"

namespace {

// The dialog edits the global SetubiFillColors directly, so a chosen colour stays in effect even
// after Cancel, and OK alone carries it to the settings file. The array is indexed by colour first
// and category second. In the file the two tables start at these offsets, 48 bytes apart, which is
// twelve categories of four bytes. The tests therefore compare the array and the file's bytes
// separately.
constexpr std::size_t kFill1 = 616;
constexpr std::size_t kFill2 = 664;

using SetubiColourTest = SettingsProgramTest;

TEST_F(SetubiColourTest, ChosenColourTakesEffectAtOnceAndOkWritesIt)
{
    // Answers the colour dialog in both runs below.
    onColour = [](qv::ColorDialogControl& c) {
        c.SetCurrent(0x102030);
        return qv::kIdOk;
    };
    const std::vector<std::uint8_t> before = ReadBytes(SettingsFile());
    COLORREF during = 0;
    // Cancel: in effect, not written.
    Run<CInitSetubiDlg>(res::kSetubiColors, [&](CInitSetubiDlg& d) {
        // The button takes the category first and the colour second, the reverse of the array: (5,
        // 1) changes SetubiFillColors[1][5].
        d.SimulateNotify(CInitSetubiDlg::ColourButton(5, 1), qv::Notify::clicked);  // テーブル, colour 2
        // Read while the dialog is still open, to show that the colour does not wait for it to
        // close.
        during = SetubiFillColors[1][5];
        return qv::kIdCancel;
    });
    EXPECT_EQ(during, 0x102030u);
    EXPECT_EQ(SetubiFillColors[1][5], 0x102030u);
    EXPECT_EQ(SetubiFillColors[0][5], 0x527CA6u);
    EXPECT_EQ(ReadBytes(SettingsFile()), before);

    Run<CInitSetubiDlg>(res::kSetubiColors, [](CInitSetubiDlg& d) {
        d.SimulateNotify(CInitSetubiDlg::ColourButton(9, 0), qv::Notify::clicked);  // 車, colour 1
        return qv::kIdOk;
    });
    const std::vector<std::uint8_t> b = ReadBytes(SettingsFile());
    // This colour was chosen in the cancelled run. OK writes the tables as they are in effect, so
    // it reaches the file now, at 664 + 20 = 684.
    EXPECT_EQ(U32At(b, kFill2 + 4 * 5), 0x102030u);
    EXPECT_EQ(U32At(b, kFill1 + 4 * 9), 0x102030u);
    EXPECT_EQ(U32At(b, kFill1 + 4 * 5), 0x527CA6u);
}

TEST_F(SetubiColourTest, FactoryColoursKeepTheElectricalSecondColourAndEachCategoryShowsItsPicture)
{
    // Two values that are not factory colours, so an entry the reset leaves alone can be told from
    // one it sets.
    SetubiFillColors[0].fill(0x111111);
    SetubiFillColors[1].fill(0x222222);
    int treeInk = 0;
    Run<CInitSetubiDlg>(res::kSetubiColors, [&](CInitSetubiDlg& d) {
        // Each category shows its picture beside its colours.
        std::unique_ptr<qv::Bitmap> tree = qv::test::GrabControl(d, CInitSetubiDlg::kFirstPicture + 8);
        // Two pixels are left out on each side, so the edge of the control is not counted as ink.
        for (int y = 2; y < tree->Height() - 2; ++y)
            for (int x = 2; x < tree->Width() - 2; ++x)
                treeInk += tree->GetPixel(x, y) != qv::ButtonFaceColor();
        d.SimulateNotify(CInitSetubiDlg::kFactoryButton, qv::Notify::clicked);
        return qv::kIdCancel;  // in effect all the same
    });
    EXPECT_GT(treeInk, 20);
    EXPECT_EQ(SetubiFillColors[0][0], 0xCCCCCCu);
    EXPECT_EQ(SetubiFillColors[1][0], 0x666666u);
    EXPECT_EQ(SetubiFillColors[1][9], 0xFFFF00u);
    EXPECT_EQ(SetubiFillColors[0][11], 0xFFFFFFu);
    // The one second colour that keeps its value, although the first colour of the same category
    // is reset.
    EXPECT_EQ(SetubiFillColors[1][11], 0x222222u);
}

TEST_F(SetubiColourTest, FolderThatCannotBeWrittenKeepsTheFileAndTheDialog)
{
    const std::vector<std::uint8_t> before = ReadBytes(SettingsFile());
    SetubiFillColors[0][2] = 0x333333;
    Run<CInitSetubiDlg>(res::kSetubiColors, [](CInitSetubiDlg& d) {
        // Lasts until this function returns, so the file can be read normally afterwards.
        UnwritableFolder locked(AppDataFolder);
        d.SimulateNotify(qv::kIdOk, qv::Notify::clicked);
        return qv::kIdCancel;
    });
    ASSERT_EQ(messages.size(), 1u);
    // Compares the beginning of the message; what follows it is left open.
    EXPECT_EQ(messages[0].rfind("設定ファイルの書き込みに失敗しました。", 0), 0u) << messages[0];
    EXPECT_EQ(ReadBytes(SettingsFile()), before);
}

}  // namespace
