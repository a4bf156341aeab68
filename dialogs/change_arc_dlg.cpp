/*
 * Edits a circle or an arc through the dialog's public fields. InitControls shows them in the
 * controls; a click on a radio button changes kind or direction at once, while the numbers are
 * read back in OnOK. There the centre and radius come first, then the radius is checked, and the
 * two angles follow for an arc alone.
 */
#include "dialogs/change_arc_dlg.h"

#include "platform/cp932_literal.h"
#include "platform/message_box.h"

CChangeArcDlg::CChangeArcDlg() : CPropertyDialog(240, 194, "円作図属性変更")
{
    AddGroup(-1, {7, 4, 86, 74}, " 作図イメージ ");
    AddPreview(kPreview, {14, 16, 72, 55}, [this](qv::Dc& dc, const qv::Rect& area) {
        const qv::Rect r{area.left + 10, area.top + 10, area.right - 10, area.bottom - 10};
        const int cx = (r.left + r.right) / 2;
        const int cy = (r.top + r.bottom) / 2;
        dc.SetArcDirection(qv::AD_COUNTERCLOCKWISE);
        // Counter-clockwise from the top middle to the right middle leaves out the upper right
        // quarter, so an arc shows as three quarters of the ellipse. Equal start and end points
        // give the whole of it.
        if (kind == 1)
            dc.Arc(r.left, r.top, r.right, r.bottom, cx, r.top, r.right, cy);
        else
            dc.Arc(r.left, r.top, r.right, r.bottom, r.right, cy, r.right, cy);
    });
    AddGroup(-2, {7, 82, 86, 44}, " 作図種別 ");
    AddRadioButton(kCircleRadio, {16, 95, 60, 10}, "真　円"_cp932, true);
    AddRadioButton(kArcRadio, {16, 108, 60, 10}, "円　弧"_cp932);
    AddGroup(-3, {7, 130, 86, 44}, " 回転方向 ");
    AddRadioButton(kClockwiseRadio, {16, 143, 66, 10}, "時計回り"_cp932, true);
    AddRadioButton(kCounterClockwiseRadio, {16, 156, 66, 10}, "反時計回り"_cp932);

    AddGroup(-4, {100, 4, 133, 60}, " 座標・半径 ");
    // A unit of 0 means no unit label, as for the two angles. One loop fills two group boxes, and
    // y alone decides in which of them a row lands.
    const struct {
        int label, edit, unit, y;
        const char* text;
    } rows[] = {
        {-5, kCentreXEdit, -6, 16, "中心Ｘ座標"},
        {-7, kCentreYEdit, -8, 31, "中止Ｙ座標"},
        {-9, kRadiusEdit, -10, 46, "半        径"},
        {-12, kStartAngleEdit, 0, 80, "開始角度"},
        {-13, kEndAngleEdit, 0, 95, "終了角度"},
    };
    AddGroup(-11, {100, 68, 133, 44}, " 円弧角度 ");
    for (const auto& r : rows) {
        AddLabel(r.label, {108, r.y + 2, 42, 8}, r.text);
        AddEdit(r.edit, {152, r.y, 56, 12}, 14);
        if (r.unit != 0)
            AddLabel(r.unit, {211, r.y + 2, 14, 8}, "㎜");
    }
    AddGroup(-14, {100, 116, 133, 48}, " 線種・色属性 ");
    AddLabel(-15, {108, 130, 42, 8}, "線   種");
    AddLineTypeList(kLineTypeList, {152, 128, 74, 100});
    AddLabel(-16, {108, 146, 42, 8}, "作図色");
    AddColourButton(kColourButton, {152, 144, 40, 13});
    AddDialogButtons(127, 174);
}

void CChangeArcDlg::InitControls()
{
    ShowNumber(kCentreXEdit, centreX);
    ShowNumber(kCentreYEdit, centreY);
    ShowNumber(kRadiusEdit, radius);
    ShowNumber(kStartAngleEdit, startAngle);
    ShowNumber(kEndAngleEdit, endAngle);
    // Put in range before use, because the button to check is computed from it: kind 1 gives 1336
    // + 1, which is kArcRadio.
    if (kind < 0 || kind > 1)
        kind = 0;
    CheckRadioButton(kCircleRadio, kArcRadio, kCircleRadio + kind);
    // Direction 0 passes 0, the id of neither button. A value other than 1 and 0 checks the
    // clockwise button without changing the field.
    const int checked = direction == 1 ? kCounterClockwiseRadio : direction == 0 ? 0 : kClockwiseRadio;
    CheckRadioButton(kClockwiseRadio, kCounterClockwiseRadio, checked);
    // An arc without a direction keeps none until one is chosen: an OK
    // with nothing changed changes nothing.
    EnableByKind(false);
}

void CChangeArcDlg::EnableByKind(bool kindChosen)
{
    const bool arc = kind == 1;
    EnableItems({kStartAngleEdit, kEndAngleEdit, kClockwiseRadio, kCounterClockwiseRadio}, arc);
    // A click on the arc button with direction 0 sets -1 and checks the matching button, so field
    // and display agree. Going back to the circle disables the direction buttons but keeps the
    // direction.
    if (kindChosen && arc && direction == 0) {
        direction = -1;
        CheckRadioButton(kClockwiseRadio, kCounterClockwiseRadio, kClockwiseRadio);
    }
}

void CChangeArcDlg::OnControl(int id, qv::Notify what)
{
    if (what != qv::Notify::clicked)
        return;
    switch (id) {
    case kCircleRadio:
    case kArcRadio:
        kind = id == kArcRadio ? 1 : 0;
        EnableByKind(true);
        // Comes after kind is set, since the preview's painter reads kind while it draws.
        RedrawItem(kPreview);
        break;
    case kClockwiseRadio: direction = -1; break;
    case kCounterClockwiseRadio: direction = 1; break;
    default: break;
    }
}

void CChangeArcDlg::OnOK()
{
    const OkField centre[] = {
        MakeOkField(kCentreXEdit, "中心Ｘ座標値", &centreX, "中心Ｘ座標の入力に誤りがあります！"),
        MakeOkField(kCentreYEdit, "中心Ｙ座標値", &centreY, "中心Ｙ座標の入力に誤りがあります！"),
        MakeOkField(kRadiusEdit, "半径値", &radius, "半径の入力に誤りがあります！"),
    };
    // The final check looks at radius itself, so it needs the first three fields to be stored
    // already. Its negated comparison also turns away a NaN, which `radius <= 0` would let
    // through.
    RunOkSequence(*this, centre, {}, [this] {
        // A circle of no size cannot be drawn or picked.
        if (!(radius > 0.0f)) {
            qv::MessageBox("半径の入力に誤りがあります！"_cp932, std::string(), qv::kMbOk);
            SetFocus(kRadiusEdit);
            return false;
        }
        // A circle's angle fields are disabled, so their text is not read, and startAngle and
        // endAngle stay as they were.
        if (kind != 1)
            return true;
        const OkField angles[] = {
            MakeOkField(kStartAngleEdit, "開始角度値", &startAngle, "開始角度の入力に誤りがあります！"),
            MakeOkField(kEndAngleEdit, "終了角度値", &endAngle, "終了角度の入力に誤りがあります！"),
        };
        return CheckOkStage(*this, angles);
    });
}
