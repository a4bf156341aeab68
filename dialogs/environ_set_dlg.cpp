/*
 * Carries the pillar and wall settings from the globals to the dialog and back. The constructor
 * copies the globals into the members and lays out the controls; OnInitDialog then sends the
 * members to the controls, and OnOK reads them back before it touches a global. The wall colour
 * takes another path: colour_ holds it from OnInitDialog until OnOK fetches it.
 */
#include "dialogs/environ_set_dlg.h"

#include "dialogs/pillar_picture.h"
#include "dialogs/pillar_size.h"
#include "model/record_file.h"
#include "model/settings_globals.h"
#include "model/tool_settings.h"
#include "platform/cp932_literal.h"
#include "platform/data_exchange.h"
#include "platform/message_box.h"

namespace {

// The kinds from the top of the dialog down.
constexpr int kScreenOrder[5] = {0, 2, 1, 3, 4};

}  // namespace

CEnvironSetDlg::CEnvironSetDlg() : qv::Dialog(196, 150, "柱・壁属性設定"_cp932)
{
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = PillarNames[i];
    pillarSize = ToolSettings::pillarSize;
    wallThickness = ToolSettings::wallThickness;

    AddGroupBox(-1, qv::DialogRect{7, 5, 96, 114}, " 柱名称設定 "_cp932);
    for (int row = 0; row < 5; ++row) {
        // Ids and stored names go by kind, not by row: row 1 shows kind 2, so it gets picture 1502
        // and edit 1421.
        const int kind = kScreenOrder[row];
        const int y = 18 + row * 20;
        AddPicture(kFirstPicture + kind, qv::DialogRect{14, y, 18, 15}, [kind](qv::Dc& dc, const qv::Rect& client) {
            DrawPillarKindPicture(dc, client, kind, std::string());
        });
        AddEdit(kNameEdits[kind], qv::DialogRect{36, y + 1, 60, 12}, kNameBytes);
    }
    AddGroupBox(-2, qv::DialogRect{109, 5, 80, 36}, " 柱サイズ "_cp932);
    AddStatic(-3, qv::DialogRect{115, 21, 22, 8}, "サイズ"_cp932);
    AddEdit(kSizeEdit, qv::DialogRect{139, 19, 34, 12});
    AddStatic(-4, qv::DialogRect{175, 21, 10, 8}, "㎜"_cp932);
    AddGroupBox(-5, qv::DialogRect{109, 47, 80, 72}, " 壁属性 "_cp932);
    AddStatic(-6, qv::DialogRect{115, 63, 24, 8}, " 壁　幅 "_cp932);
    AddEdit(kThicknessEdit, qv::DialogRect{139, 61, 34, 12});
    AddStatic(-7, qv::DialogRect{175, 63, 10, 8}, "㎜"_cp932);
    AddStatic(-8, qv::DialogRect{115, 87, 24, 8}, " 壁の色 "_cp932);
    AddButton(kColourButton, qv::DialogRect{139, 82, 34, 18}, std::string());
    AddButton(qv::kIdOk, qv::DialogRect{70, 128, 56, 16}, "設　定"_cp932, true);
    AddButton(qv::kIdCancel, qv::DialogRect{133, 128, 56, 16}, "キャンセル"_cp932);
}

void CEnvironSetDlg::DoDataExchange(qv::DataExchange& dx)
{
    for (int kind : kScreenOrder)
        dx.Text(kNameEdits[kind], names[static_cast<std::size_t>(kind)], kNameBytes);
    // The exchange overwrites pillarSize before IsPillarSize can judge it, so the earlier value is
    // kept here and put back on a refusal. The range 0 to 99999 is only the first test.
    const float size = pillarSize;
    dx.Float(kSizeEdit, pillarSize, 0.0f, kMaximum);
    // Checked only when saving and when nothing has failed yet, so that an earlier failure is not
    // followed by a second one.
    if (dx.Saving() && !dx.Failed() && !IsPillarSize(pillarSize)) {
        pillarSize = size;
        dx.Fail(kSizeEdit, kBadPillarSizeMessage);
    }
    dx.Float(kThicknessEdit, wallThickness, 0.0f, kMaximum);
}

bool CEnvironSetDlg::OnInitDialog()
{
    UpdateData(false);
    // The button starts from the global; the member wallColour stays 0 until OnOK.
    colour_.Attach(*this, kColourButton, ToolSettings::wallColor);
    return true;
}

void CEnvironSetDlg::OnNotify(int id, qv::Notify what)
{
    // The wall colour with the colour dialog's own custom colours.
    if (id == kColourButton && what == qv::Notify::clicked)
        colour_.Choose(nullptr);
}

void CEnvironSetDlg::OnOK()
{
    // A failed exchange leaves the dialog open and the globals as they were.
    if (!UpdateData(true))
        return;
    wallColour = colour_.Colour();
    ToolSettings::pillarSize = pillarSize;
    ToolSettings::wallThickness = wallThickness;
    ToolSettings::wallColor = wallColour;
    // Twelve bytes hold six full-width characters.
    for (std::size_t i = 0; i < names.size(); ++i)
        PillarNames[i] = FitCp932(names[i], kNameBytes);
    EndDialog(qv::kIdOk);
}
