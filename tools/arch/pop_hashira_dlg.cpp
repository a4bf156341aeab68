/*
 * Enters the pillar palette in the view frame's registry during static initialisation, then
 * builds, paints and answers its row of radio buttons. A button's id is kFirstKindButton plus its
 * kind, so notifications turn back into kinds by subtraction, while kTopToBottom decides only
 * where each button lies. A click goes straight into ToolSettings::pillarKind, with no confirming
 * step.
 */
#include "tools/arch/pop_hashira_dlg.h"

#include "model/settings_globals.h"
#include "model/tool_settings.h"
#include "platform/bitmap.h"
#include "platform/cp932_literal.h"
#include "tools/arch/palette_pictures.h"
#include "view/popup_kind.h"
#include "view/view_frame.h"

namespace {

constexpr auto& kTitle = "柱作図"_cp932;
constexpr int kGroupBox = 1226;

// The buttons from top to bottom: square, circle, square with diagonals, and
// the two stair-side and through pillars.
constexpr int kTopToBottom[PopHashiraDlg::kKindCount] = {0, 2, 1, 3, 4};

[[maybe_unused]] const bool g_registered = [] {
    ViewFrame::RegisterPalette(kPopupPillar, [] { return std::make_unique<PopHashiraDlg>(); });
    return true;
}();

}  // namespace

PopHashiraDlg::PopHashiraDlg() : CToolPalette(kPopupPillar, 78, 104, kTitle, false)
{
    AddGroupBox(kGroupBox, qv::DialogRect{3, 1, 72, 100}, "");
    // The row sets the position and the table the id: row 1 holds kind 2, so button 1223 lies at y
    // = 27.
    for (int row = 0; row < kKindCount; ++row)
        AddPictureRadioButton(kFirstKindButton + kTopToBottom[row], qv::DialogRect{7, 9 + 18 * row, 64, 16},
                              row == 0);
}

void PopHashiraDlg::OnInitPalette()
{
    for (int kind = 0; kind < kKindCount; ++kind) {
        DrawKindBitmaps(kind);
        SetButtonCheck(kFirstKindButton + kind, kind == ToolSettings::pillarKind);
    }
}

void PopHashiraDlg::DrawKindBitmaps(int kind)
{
    const qv::DialogRect client = ItemClientRect(kFirstKindButton + kind);
    if (client.width <= 0 || client.height <= 0)
        return;
    qv::Bitmap picture(client.width, client.height);
    DrawPillarKindPicture(picture, kind, PillarNames[static_cast<std::size_t>(kind)]);
    SetButtonImage(kFirstKindButton + kind, picture);
    RedrawItem(kFirstKindButton + kind);
}

void PopHashiraDlg::OnNotify(int id, qv::Notify what)
{
    if (what != qv::Notify::clicked || id < kFirstKindButton || id >= kFirstKindButton + kKindCount)
        return;
    const int kind = id - kFirstKindButton;
    // The step in progress ends before the new kind is stored; clicking the kind already chosen
    // leaves that step running.
    if (kind != ToolSettings::pillarKind)
        EndToolStep();
    ToolSettings::pillarKind = static_cast<std::int16_t>(kind);
}
