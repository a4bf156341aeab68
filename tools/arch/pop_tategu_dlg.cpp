/*
 * Offers the fitting kinds as a grid of picture buttons and keeps the chosen one in
 * ToolSettings::tateguId. KindButtonId is the single mapping between kinds and control ids:
 * construction, initial checking and click handling all go through it. The wall check uses the
 * same setting as the equipment palette, and is loaded when this palette opens.
 */
#include "tools/arch/pop_tategu_dlg.h"

#include <memory>

#include "model/fitting_kinds.h"
#include "model/tool_settings.h"
#include "platform/bitmap.h"
#include "platform/cp932_literal.h"
#include "platform/data_exchange.h"
#include "res/plan_icons.h"
#include "view/popup_kind.h"
#include "view/view_frame.h"

namespace {

[[maybe_unused]] const bool g_registered = [] {
    ViewFrame::RegisterPalette(kPopupFitting, [] { return std::make_unique<CPopTateguDlg>(); });
    return true;
}();

}  // namespace

int CPopTateguDlg::KindButtonId(int id)
{
    if (id < 0 || id >= kFittingKindCount)
        return 0;
    // The ids skip 1056, the one after the second button: kind 1 gives 1055, kind 2 gives 1057 and
    // kind 23 gives 1078.
    return id < 2 ? 1054 + id : 1055 + id;
}

CPopTateguDlg::CPopTateguDlg() : CToolPalette(kPopupFitting, 74, 131, "建具作図"_cp932, true)
{
    AddGroupBox(kGroupBox, qv::DialogRect{3, 0, 66, 127}, "");
    constexpr int kColumns[4] = {7, 22, 36, 51};
    // Kinds fill the grid row by row: kind 5 takes column 1 of row 1, at x = 22, y = 25.
    for (int id = 0; id < kFittingKindCount; ++id)
        AddPictureRadioButton(KindButtonId(id), qv::DialogRect{kColumns[id % 4], 9 + 16 * (id / 4), 14, 16},
                              id == 0);
    AddCheckBox(kWallCheck, qv::DialogRect{7, 111, 57, 10}, "壁厚を考慮する"_cp932);
}

void CPopTateguDlg::OnInitPalette()
{
    for (int id = 0; id < kFittingKindCount; ++id) {
        qv::Bitmap icon;
        DrawFittingKindIcon(icon, id);
        SetButtonImage(KindButtonId(id), icon, kIconTransparentColour);
        SetButtonCheck(KindButtonId(id), id == ToolSettings::tateguId);
    }
    check = ToolSettings::considerWallThickness != 0 ? 1 : 0;
    UpdateData(false);
}

void CPopTateguDlg::DoDataExchange(qv::DataExchange& dx)
{
    dx.Check(kWallCheck, check);
}

void CPopTateguDlg::OnNotify(int id, qv::Notify what)
{
    if (what != qv::Notify::clicked)
        return;
    if (id == kWallCheck) {
        OnWallCheck();
        return;
    }
    // The kind is found by trying each one's id, which keeps the gap in the ids inside
    // KindButtonId.
    for (int kind = 0; kind < kFittingKindCount; ++kind)
        if (id == KindButtonId(kind)) {
            // Only a real change of kind ends the step, and it does so before the setting is
            // replaced.
            if (kind != ToolSettings::tateguId)
                EndToolStep();
            ToolSettings::tateguId = static_cast<std::int16_t>(kind);
            return;
        }
}

void CPopTateguDlg::OnWallCheck()
{
    if (UpdateData(true))
        ToolSettings::considerWallThickness = check != 0 ? 1 : 0;
}
