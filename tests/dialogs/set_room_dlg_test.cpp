// The room type settings in the running program: the swatches under the
// mouse, the check, radios and kind list, what OK writes, what Cancel puts
// back (whatever the file), the palette colours, the preview, and a folder
// that cannot be written.
#include "dialogs/set_room_dlg.h"

#include <memory>

#include "model/tool_settings.h"
#include "tools/arch/pop_room_dlg.h"
#include "platform/bitmap.h"
#include "platform/view_window.h"
#include "platform/window_test_support.h"
#include "res/resource_ids.h"
#include "tests/dialogs/settings_fixture.h"
#include "tests/view/dialog_mouse.h"

namespace {

using Action = qv::Dialog::MouseAction;

class RoomSettingsTest : public SettingsProgramTest {
protected:
    static void MiddleDoubleClick(CSetRoomDlg& d, int on)
    {
        MouseOnControl(d, on, qv::MouseButton::middle, Action::doubleClick);
    }

    static std::vector<std::uint8_t> Encoded(const std::vector<RoomInfo>& records)
    {
        std::vector<std::uint8_t> bytes;
        for (const RoomInfo& r : records) {
            const auto one = EncodeRoomInfo(r);
            bytes.insert(bytes.end(), one.begin(), one.end());
        }
        return bytes;
    }
};

TEST_F(RoomSettingsTest, TypeChangesGoIntoTheCatalogueAndOkWritesThem)
{
    ASSERT_GE(TheRoomInfoList.Size(), 3u);
    // The room palette open on the type edited.
    ToolSettings::roomTypeIndex = 2;
    Frame().OpenRoomPopup();
    ASSERT_NE(Frame().Popup(kPopupRoom), nullptr);
    ASSERT_TRUE(Frame().Popup(kPopupRoom)->GetCheck(CPopRoomDlg::kDrawNameCheck));
    const RoomInfo before = TheRoomInfoList.records[2];
    ASSERT_EQ(before.roomClass, 2);
    ASSERT_EQ(before.showName, 1);
    Run<CSetRoomDlg>(res::kRoomAttr, [&](CSetRoomDlg& d) {
        qv::test::ClickListEntry(d, CSetRoomDlg::kTypeList, 2);
        EXPECT_EQ(d.Selected(), 2);
        EXPECT_EQ(d.GetCurSel(CSetRoomDlg::kKindList), 0);  // 通常部屋
        // Pressed on one colour and released on another: nothing.
        PressAndRelease(d, CSetRoomDlg::kFirstColourSwatch + 3, CSetRoomDlg::kFirstColourSwatch + 4);
        EXPECT_EQ(TheRoomInfoList.records[2].colourIndex, before.colourIndex);
        ClickControl(d, CSetRoomDlg::kFirstColourSwatch + 9);
        ClickControl(d, CSetRoomDlg::kFirstHatchSwatch + 4);
        d.SimulateNotify(CSetRoomDlg::kDrawNameCheck, qv::Notify::clicked);
        d.SimulateNotify(CSetRoomDlg::kSizeAndJo, qv::Notify::clicked);
        d.SimulateNotify(CSetRoomDlg::kKindList, qv::Notify::selectionChanged, 2);  // バルコニー タイプ
        // In the catalogue at once.
        EXPECT_EQ(TheRoomInfoList.records[2].roomClass, 1);
        d.SimulateNotify(CSetRoomDlg::kKindList, qv::Notify::selectionChanged, 0);
        EXPECT_EQ(TheRoomInfoList.records[2].roomClass, 2);
        d.SimulateNotify(CSetRoomDlg::kKindList, qv::Notify::selectionChanged, 3);  // ポーチ タイプ
        return qv::kIdOk;
    });
    const RoomInfo& after = TheRoomInfoList.records[2];
    EXPECT_EQ(after.colourIndex, 9);
    EXPECT_EQ(after.hatchCode, 4);
    EXPECT_EQ(after.showName, 0);
    EXPECT_EQ(after.sizeMode, 2);
    EXPECT_EQ(after.roomClass, 0);
    EXPECT_EQ(after.name, before.name);

    // The palette shows the type as it is now.
    ASSERT_NE(Frame().Popup(kPopupRoom), nullptr);
    EXPECT_FALSE(Frame().Popup(kPopupRoom)->GetCheck(CPopRoomDlg::kDrawNameCheck));
    EXPECT_TRUE(Frame().Popup(kPopupRoom)->IsButtonChecked(CPopRoomDlg::kSizeAndJo));

    const std::vector<std::uint8_t> file = ReadBytes(RoomInfoFile());
    EXPECT_EQ(file, Encoded(TheRoomInfoList.records));
    const std::size_t at = 2 * kRoomInfoSize;
    EXPECT_EQ(I16At(file, at + 2), 9);
    EXPECT_EQ(I16At(file, at + 4), 4);
    EXPECT_EQ(I16At(file, at + 6), 0);
    EXPECT_EQ(I16At(file, at + 8), 2);
    EXPECT_EQ(I16At(file, at + 10), 0);
}

TEST_F(RoomSettingsTest, CancelPutsBackTheCatalogueEvenWithoutItsFileAndKeepsThePalette)
{
    const std::vector<RoomInfo> opened = TheRoomInfoList.records;
    const COLORREF swatch5 = Doc().m_settings.roomColors[5];
    std::vector<COLORREF> openedOn;
    onColour = [&openedOn](qv::ColorDialogControl& c) {
        openedOn.push_back(c.Current());
        c.SetCustom(0, 0x0A0B0C);
        c.SetCurrent(0x445566);
        return qv::kIdOk;
    };
    Run<CSetRoomDlg>(res::kRoomAttr, [&](CSetRoomDlg& d) {
        ClickControl(d, CSetRoomDlg::kFirstHatchSwatch + 2);
        EXPECT_EQ(TheRoomInfoList.records[0].hatchCode, 2);
        // A middle double click on a hatch swatch opens nothing; on a colour
        // swatch the colour dialog on that colour.
        MiddleDoubleClick(d, CSetRoomDlg::kFirstHatchSwatch + 1);
        EXPECT_TRUE(openedOn.empty());
        MiddleDoubleClick(d, CSetRoomDlg::kFirstColourSwatch + 5);
        EXPECT_EQ(d.roomColours[5], 0x445566u);
        // The file is gone (or cannot be read) by the time of Cancel.
        std::filesystem::remove(RoomInfoFile());
        std::filesystem::create_directory(RoomInfoFile());
        return qv::kIdCancel;
    });
    EXPECT_EQ(openedOn, std::vector<COLORREF>{swatch5});
    EXPECT_EQ(TheRoomInfoList.records, opened);
    EXPECT_EQ(Doc().m_settings.roomColors[5], 0x445566u);
    EXPECT_EQ(CustomColorTable[0], 0x0A0B0Cu);
}

TEST_F(RoomSettingsTest, PreviewShowsTheRoomKindAndTheLabel)
{
    // The first type, 和室, as each kind and with or without its label.
    struct Case {
        int kind;         // entry of the kind list
        bool drawName;    // the check ticked
        int sizeRadio;
        bool inset;       // the thin frame 8 pixels inside (balcony)
        bool wall;        // the 8-pixel outline (ordinary and tatami rooms)
        bool tatami;      // the tatami lines 34 pixels inside
        bool label;
    };
    const Case cases[] = {
        {1, true, CSetRoomDlg::kSizeOnly, false, true, true, true},
        {0, true, CSetRoomDlg::kSizeOnly, false, true, false, true},
        {2, false, CSetRoomDlg::kSizeNone, true, false, false, false},
        {3, false, CSetRoomDlg::kSizeAndJo, false, false, false, true},
    };
    std::vector<std::string> failures;
    Run<CSetRoomDlg>(res::kRoomAttr, [&](CSetRoomDlg& d) {
        for (const Case& c : cases) {
            d.SimulateNotify(CSetRoomDlg::kKindList, qv::Notify::selectionChanged, c.kind);
            if ((d.Edited().showName != 0) != c.drawName)
                d.SimulateNotify(CSetRoomDlg::kDrawNameCheck, qv::Notify::clicked);
            d.SimulateNotify(c.sizeRadio, qv::Notify::clicked);
            std::unique_ptr<qv::Bitmap> p = qv::test::GrabControl(d, CSetRoomDlg::kPreview);
            // Inside the control's one-pixel frame, the picture drawn on it
            // is a pixel smaller on each side again.
            const int w = p->Width(), h = p->Height();
            auto black = [&](int x, int y) { return p->GetPixel(2 + x, y) == 0x000000u; };
            int ink = 0;
            for (int y = h / 2 - 10; y < h / 2 + 10; ++y)
                for (int x = w / 2 - 20; x < w / 2 + 20; ++x)
                    ink += black(x, y);
            const std::string what = "kind " + std::to_string(c.kind);
            if (black(8, h / 2 - 4) != c.inset)
                failures.push_back(what + ": inset frame");
            if (black(4, h / 2 - 4) != c.wall)
                failures.push_back(what + ": wall");
            if (black(34, 20) != c.tatami)
                failures.push_back(what + ": tatami");
            if ((ink > 0) != c.label)
                failures.push_back(what + ": label");
        }
        return qv::kIdCancel;
    });
    EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
}

TEST_F(RoomSettingsTest, FolderThatCannotBeWrittenKeepsTheFileAndTheDialog)
{
    const std::vector<std::uint8_t> before = ReadBytes(RoomInfoFile());
    const std::vector<RoomInfo> opened = TheRoomInfoList.records;
    Run<CSetRoomDlg>(res::kRoomAttr, [&](CSetRoomDlg& d) {
        ClickControl(d, CSetRoomDlg::kFirstHatchSwatch + 6);
        UnwritableFolder locked(AppDataFolder);
        d.SimulateNotify(qv::kIdOk, qv::Notify::clicked);
        return qv::kIdCancel;
    });
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "部屋属性ファイルの書き込みに失敗しました。\nアクセスが拒否されました。");
    EXPECT_EQ(ReadBytes(RoomInfoFile()), before);
    EXPECT_EQ(TheRoomInfoList.records, opened);  // the Cancel after it
}

}  // namespace
