/*
 * Edits the shape, side, wall option and width of stairs. The shape is kept as two bits, high and
 * low, which OnControl splits from the clicked button and InitControls joins again; the side is
 * tracked by clicks too. The wall option and the width pass through DoDataExchange, where a width
 * that would leave no figure is refused.
 */
#include "dialogs/change_stairs_dlg.h"

#include "model/stairs_geometry.h"
#include "platform/bitmap.h"
#include "platform/cp932.h"
#include "platform/cp932_literal.h"
#include "platform/data_exchange.h"
#include "platform/message_box.h"
#include "res/plan_icons.h"

namespace {

constexpr float kMaxWidth = 9999.0f;

// A stored choice other than 0 or 1 opens as 0.
int Binary(int value)
{
    return value == 1 ? 1 : 0;
}

}  // namespace

CChangeStairsDlg::CChangeStairsDlg() : CPropertyDialog(166, 124, "階段作図属性変更")
{
    AddGroup(-1, {7, 4, 152, 36}, " 階段形状 ");
    for (int shape = 0; shape < 4; ++shape)
        AddPictureRadioButton(kShapeButtons[shape], {16 + 35 * shape, 15, 24, 22}, shape == 0);
    AddGroup(-2, {7, 44, 152, 26}, "配置方向");
    AddRadioButton(kRightSideRadio, {16, 55, 60, 10}, "右側配置"_cp932, true);
    AddRadioButton(kLeftSideRadio, {86, 55, 60, 10}, "左側配置"_cp932);
    AddGroup(-3, {7, 74, 152, 28}, "入力属性");
    AddCheckBox(kWallCheck, {16, 86, 52, 10}, "壁厚考慮"_cp932);
    AddLabel(-4, {74, 86, 26, 8}, "階段幅");
    AddEdit(kWidthEdit, {100, 84, 40, 12});
    AddLabel(-5, {142, 86, 10, 8}, "㎜");
    AddDialogButtons(53, 106);
}

void CChangeStairsDlg::DoDataExchange(qv::DataExchange& dx)
{
    // The wall option is exchanged before the width, because the check below needs its new value.
    dx.Check(kWallCheck, wallCheck);
    // Remembered so that a refused width does not stay in the member.
    const float before = width;
    dx.Float(kWidthEdit, width, 0.0f, kMaxWidth);
    // Stairs this narrow would have nothing to show (nor to pick again).
    if (dx.Saving() && !dx.Failed() && !StairsHaveFigure(width, wallCheck != 0, wallThickness)) {
        width = before;
        dx.Fail(kWidthEdit, qv::Utf8ToCp932(kBadStairsWidth));
    }
}

void CChangeStairsDlg::InitControls()
{
    // The bits are brought to 0 or 1 before they are used to compute a button index and a radio
    // id.
    high = Binary(high);
    low = Binary(low);
    side = Binary(side);
    wallCheck = wallCheck != 0 ? 1 : 0;
    // The shape index is low + 2 x high, so cut stairs without a walking line (high 1, low 0)
    // check button 2.
    const int chosen = low + 2 * high;
    for (int shape = 0; shape < 4; ++shape) {
        qv::Bitmap icon;
        DrawStairsShapeIcon(icon, shape);
        SetButtonImage(kShapeButtons[shape], icon, kIconTransparentColour);
        SetButtonCheck(kShapeButtons[shape], shape == chosen);
    }
    CheckRadioButton(kRightSideRadio, kLeftSideRadio, kRightSideRadio + side);
    UpdateData(false);
}

void CChangeStairsDlg::OnControl(int id, qv::Notify what)
{
    if (what != qv::Notify::clicked)
        return;
    for (int shape = 0; shape < 4; ++shape)
        if (id == kShapeButtons[shape]) {
            // The reverse of the sum in InitControls: shape 3 gives low 1 and high 1, shape 2
            // gives low 0 and high 1.
            low = shape % 2;
            high = shape / 2;
            return;
        }
    if (id == kRightSideRadio || id == kLeftSideRadio)
        side = id - kRightSideRadio;
}

void CChangeStairsDlg::OnOK()
{
    // A refused width makes the exchange fail, and the dialog stays open for another try.
    if (UpdateData(true))
        EndDialog(qv::kIdOk);
}
