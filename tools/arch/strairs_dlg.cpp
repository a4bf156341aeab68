/*
 * Keeps the stairs palette and ToolSettings in step. OnInitPalette loads the stored choices into
 * the controls, and OnNotify then passes button clicks, the check box and the width field's loss
 * of focus to handlers that write the settings back. Shape and side changes also end the tool's
 * open step, while the check box and the width must first pass DoDataExchange.
 */
#include "tools/arch/strairs_dlg.h"

#include "dialogs/change_stairs_dlg.h"
#include "model/stairs_geometry.h"
#include "model/tool_settings.h"
#include "platform/bitmap.h"
#include "platform/cp932.h"
#include "platform/cp932_literal.h"
#include "platform/data_exchange.h"
#include "tools/arch/palette_pictures.h"
#include "view/popup_kind.h"
#include "view/view_frame.h"

namespace {

constexpr auto& kTitle = "階段作図"_cp932;
constexpr auto& kSideGroupText = "配置方向"_cp932;
constexpr auto& kRightSideText = " 右側配置"_cp932;
constexpr auto& kLeftSideText = " 左側配置"_cp932;
constexpr auto& kInputGroupText = "入力属性"_cp932;
constexpr auto& kWallCheckText = " 壁厚考慮"_cp932;
constexpr auto& kWidthLabelText = "階段幅"_cp932;
constexpr int kSideGroup = 1098;
constexpr int kInputGroup = 1099;
constexpr int kWidthLabel = 1100;
constexpr float kMaxWidth = 9999.0f;

// Initialised at start-up for its side effect, which makes the palette known to ViewFrame under
// kPopupStairs.
[[maybe_unused]] const bool g_registered = [] {
    ViewFrame::RegisterPalette(kPopupStairs, [] { return std::make_unique<CStrairsDlg>(); });
    return true;
}();

// A stored choice other than 0 or 1 becomes 0.
void KeepBinary(std::int16_t* value)
{
    if (*value != 0 && *value != 1)
        *value = 0;
}

}  // namespace

CStrairsDlg::CStrairsDlg() : CToolPalette(kPopupStairs, 116, 106, kTitle, false)
{
    for (int shape = 0; shape < 4; ++shape)
        AddPictureRadioButton(kShapeButtons[shape], qv::DialogRect{6 + 26 * shape, 5, 24, 22}, shape == 0);
    AddGroupBox(kSideGroup, qv::DialogRect{4, 31, 108, 26}, kSideGroupText);
    AddRadioButton(kRightSide, qv::DialogRect{10, 42, 46, 10}, kRightSideText, true);
    AddRadioButton(kLeftSide, qv::DialogRect{58, 42, 46, 10}, kLeftSideText);
    AddGroupBox(kInputGroup, qv::DialogRect{4, 60, 108, 42}, kInputGroupText);
    AddCheckBox(kWallCheck, qv::DialogRect{10, 71, 90, 10}, kWallCheckText);
    AddStatic(kWidthLabel, qv::DialogRect{10, 86, 30, 10}, kWidthLabelText);
    AddEdit(kWidthEdit, qv::DialogRect{42, 84, 50, 12});
}

void CStrairsDlg::OnInitPalette()
{
    width = ToolSettings::stairsWidth;
    KeepBinary(&ToolSettings::stairsShapeHigh);
    KeepBinary(&ToolSettings::setubiItem);
    KeepBinary(&ToolSettings::considerWallThickness);
    KeepBinary(&ToolSettings::stairsShapeLow);
    check = ToolSettings::considerWallThickness != 0 ? 1 : 0;
    // Two binary settings form one index: low 1 and high 1 give 1 + 2 x 1 = 3, the fourth picture.
    // KeepBinary must run first, since a stored 5 would match no button.
    const int chosen = ToolSettings::stairsShapeLow + 2 * ToolSettings::stairsShapeHigh;
    for (int shape = 0; shape < 4; ++shape) {
        qv::Bitmap icon;
        DrawStairsShapeIcon(icon, shape);
        SetButtonImage(kShapeButtons[shape], icon, kIconTransparentColour);
        SetButtonCheck(kShapeButtons[shape], shape == chosen);
    }
    // The stored side serves as an offset between consecutive ids: 1096 + 1 = 1097, the left
    // button.
    CheckRadioButton(kRightSide, kLeftSide, kRightSide + ToolSettings::setubiItem);
    UpdateData(false);
}

void CStrairsDlg::DoDataExchange(qv::DataExchange& dx)
{
    dx.Check(kWallCheck, check);
    const float before = width;
    dx.Float(kWidthEdit, width, 0.0f, kMaxWidth);
    // Stairs this narrow would have nothing to show (nor to pick again).
    if (dx.Saving() && !dx.Failed() && !StairsHaveFigure(width, check != 0, ToolSettings::wallThickness)) {
        // The member returns to the value it had before the exchange, so a refused width is
        // neither kept nor stored later.
        width = before;
        dx.Fail(kWidthEdit, qv::Utf8ToCp932(kBadStairsWidth));
    }
}

void CStrairsDlg::OnNotify(int id, qv::Notify what)
{
    for (int shape = 0; shape < 4; ++shape)
        if (id == kShapeButtons[shape]) {
            OnShapeRadio(shape);
            return;
        }
    switch (id) {
    case kRightSide: OnDirectionRadio(0); break;
    case kLeftSide: OnDirectionRadio(1); break;
    case kWallCheck: OnWallCheck(); break;
    case kWidthEdit:
        // Waiting for the focus to leave keeps a half-typed number from being checked.
        if (what == qv::Notify::killFocus)
            OnWidthChange();
        break;
    default: break;
    }
}

void CStrairsDlg::OnShapeRadio(int shape)
{
    // Choosing the current shape again leaves the open step alone. A real change ends the step
    // while the settings still hold the old shape.
    if (shape != ToolSettings::stairsShapeLow + 2 * ToolSettings::stairsShapeHigh)
        EndToolStep();
    // Splits the index again: shape 2 gives low 0 and high 1.
    ToolSettings::stairsShapeLow = static_cast<std::int16_t>(shape % 2);
    ToolSettings::stairsShapeHigh = static_cast<std::int16_t>(shape / 2);
}

void CStrairsDlg::OnDirectionRadio(int side)
{
    if (side != ToolSettings::setubiItem)
        EndToolStep();
    ToolSettings::setubiItem = static_cast<std::int16_t>(side);
}

void CStrairsDlg::OnWallCheck()
{
    // UpdateData exchanges the width as well, so the new option is stored only if the width in the
    // field is valid with it.
    if (UpdateData(true))
        ToolSettings::considerWallThickness = check != 0 ? 1 : 0;
}

void CStrairsDlg::OnWidthChange()
{
    if (UpdateData(true))
        ToolSettings::stairsWidth = width;
}
