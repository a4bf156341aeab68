// The pillar and wall settings in the running program: what OK takes into
// the tools' settings, the name and number limits, and Cancel.
#include "dialogs/environ_set_dlg.h"

#include "model/tool_settings.h"
#include "platform/cp932_literal.h"
#include "res/resource_ids.h"
#include "tests/dialogs/settings_fixture.h"

namespace {

using WallSettingsTest = SettingsProgramTest;

// Fills in the settings dialog and compares the tools' settings before and after it closes. The
// first test ends with OK and expects the values to be taken; the second has OK refused, then
// cancels, and expects the old ones. The colour handler must be set before the dialog runs,
// because the colour button is clicked inside it.
TEST_F(WallSettingsTest, OkTakesEveryFieldAndTwelveBytesPerName)
{
    const std::string twelve = "通し柱通し柱"_cp932;  // six full-width characters
    onColour = [](qv::ColorDialogControl& c) {
        c.SetCurrent(0x00A0FF);
        return qv::kIdOk;
    };
    std::string shown;
    Run<CEnvironSetDlg>(res::kWallAttr, [&](CEnvironSetDlg& d) {
        shown = d.GetItemText(CEnvironSetDlg::kNameEdits[2]);
        // Ten bytes are five full-width characters, so the cut splits none; the digit and the x
        // bring each name to exactly 12 bytes.
        for (int kind = 0; kind < 5; ++kind)
            d.SetItemText(CEnvironSetDlg::kNameEdits[kind], twelve.substr(0, 10) + std::to_string(kind) + "x");
        d.SetItemText(CEnvironSetDlg::kNameEdits[4], twelve);
        d.SetItemText(CEnvironSetDlg::kSizeEdit, "105");
        // 99999 is the largest number the range message allows.
        d.SetItemText(CEnvironSetDlg::kThicknessEdit, "99999");
        d.SimulateNotify(CEnvironSetDlg::kColourButton, qv::Notify::clicked);
        return qv::kIdOk;
    });
    EXPECT_EQ(shown, std::string("円柱"_cp932));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(PillarNames[0], twelve.substr(0, 10) + "0x");
    EXPECT_EQ(PillarNames[4], twelve);
    EXPECT_EQ(ToolSettings::pillarSize, 105.0f);
    EXPECT_EQ(ToolSettings::wallThickness, 99999.0f);
    EXPECT_EQ(ToolSettings::wallColor, 0x00A0FFu);
}

TEST_F(WallSettingsTest, RefusedFieldsAndCancelChangeNothing)
{
    const auto names = PillarNames;
    const float size = ToolSettings::pillarSize;
    const COLORREF colour = ToolSettings::wallColor;
    onColour = [](qv::ColorDialogControl& c) {
        c.SetCurrent(0x00A0FF);
        return qv::kIdOk;
    };
    struct Case {
        int id;
        std::string text;
        const char* message;
    };
    // The first name is 13 bytes, one too many. A size of 0 lies within the range message's limits
    // but is still refused, with a different message.
    const Case cases[] = {
        {CEnvironSetDlg::kNameEdits[3], std::string("通し柱通し柱"_cp932) + "a",
         "12 バイト以内で入力してください（全角文字は２バイトです）。"},
        {CEnvironSetDlg::kSizeEdit, "-1", "0 から 99999 までの数値を入力してください。"},
        {CEnvironSetDlg::kSizeEdit, "0", "柱サイズの入力に誤りがあります！"},
        {CEnvironSetDlg::kThicknessEdit, "abc", "数値を入力してください。"},
    };
    for (const Case& c : cases) {
        messages.clear();
        // The colour and the first name are valid changes made before the bad field, so they would
        // show up if a refused OK stored anything. The refused OK leaves the dialog open, and
        // Cancel then closes it.
        Run<CEnvironSetDlg>(res::kWallAttr, [&](CEnvironSetDlg& d) {
            d.SimulateNotify(CEnvironSetDlg::kColourButton, qv::Notify::clicked);
            d.SetItemText(CEnvironSetDlg::kNameEdits[0], "A");
            d.SetItemText(c.id, c.text);
            d.SimulateNotify(qv::kIdOk, qv::Notify::clicked);
            return qv::kIdCancel;
        });
        ASSERT_EQ(messages.size(), 1u) << c.id;
        EXPECT_EQ(messages[0], c.message);
    }
    EXPECT_EQ(PillarNames, names);
    EXPECT_EQ(ToolSettings::pillarSize, size);
    EXPECT_EQ(ToolSettings::wallColor, colour);
}

}  // namespace
