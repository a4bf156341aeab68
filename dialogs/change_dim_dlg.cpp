/*
 * Edits how a dimension looks. Its values take three routes: decimals goes through DoDataExchange,
 * the text size and the two line lengths go out with ShowNumber and come back through OnOK's field
 * list, and terminator follows the radio buttons' clicks. Such a click also repaints the preview,
 * which draws from terminator.
 */
#include "dialogs/change_dim_dlg.h"

#include "platform/cp932.h"
#include "platform/data_exchange.h"
#include "platform/message_box.h"

CChangeDimDlg::CChangeDimDlg() : CPropertyDialog(240, 180, "寸法線作図属性変更")
{
    AddGroup(-1, {7, 4, 100, 74}, " 作図イメージ ");
    AddPreview(kPreview, {14, 16, 86, 55}, [this](qv::Dc& dc, const qv::Rect& area) { DrawPreview(dc, area); });
    AddGroup(-2, {7, 82, 100, 66}, " 矢頭形状 ");
    const char* names[] = {"な    し", "黒   丸", "片矢印", "矢   印"};
    // The ids follow the order of terminator's values, so a name's position is its value: i = 2
    // makes button 1397, the half arrow.
    for (int i = 0; i < 4; ++i)
        AddRadioButton(kNoTerminatorRadio + i, {16, 95 + 12 * i, 70, 10}, qv::Utf8ToCp932(names[i]), i == 0);

    AddGroup(-3, {114, 4, 119, 48}, " 寸法値サイズ ");
    AddLabel(-4, {121, 18, 66, 8}, "寸法値サイズ");
    AddEdit(kTextSizeEdit, {188, 16, 30, 12}, 10);
    AddLabel(-5, {220, 18, 10, 8}, "㎜");
    AddLabel(-6, {121, 34, 66, 8}, "寸法値少数部桁数");
    AddEdit(kDecimalsEdit, {188, 32, 20, 12});
    AddGroup(-7, {114, 56, 119, 48}, " 引き出し線 ");
    AddLabel(-8, {121, 70, 66, 8}, "上部引出し線長さ");
    AddEdit(kUpperLengthEdit, {188, 68, 30, 12}, 10);
    AddLabel(-9, {220, 70, 10, 8}, "㎜");
    AddLabel(-10, {121, 86, 66, 8}, "下部引出し線長さ");
    AddEdit(kLowerLengthEdit, {188, 84, 30, 12}, 10);
    AddLabel(-11, {220, 86, 10, 8}, "㎜");
    AddGroup(-12, {114, 108, 119, 30}, " 色属性 ");
    AddLabel(-13, {121, 122, 40, 8}, "作図色");
    AddColourButton(kColourButton, {168, 120, 40, 13});
    AddDialogButtons(127, 158);
}

void CChangeDimDlg::DoDataExchange(qv::DataExchange& dx)
{
    dx.Int(kDecimalsEdit, decimals, 0, 4);
}

void CChangeDimDlg::InitControls()
{
    ShowNumber(kTextSizeEdit, textSize);
    ShowNumber(kUpperLengthEdit, upperLength);
    ShowNumber(kLowerLengthEdit, lowerLength);
    // Runs DoDataExchange towards the controls, which shows decimals; the three numbers above are
    // not part of that exchange.
    UpdateData(false);
    // An unknown terminator opens as none. The field itself is corrected, so the checked button
    // and the preview agree.
    if (terminator < 0 || terminator > 3)
        terminator = 0;
    CheckRadioButton(kNoTerminatorRadio, kArrowRadio, kNoTerminatorRadio + terminator);
}

void CChangeDimDlg::OnControl(int id, qv::Notify what)
{
    if (what == qv::Notify::clicked && id >= kNoTerminatorRadio && id <= kArrowRadio) {
        terminator = id - kNoTerminatorRadio;
        RedrawItem(kPreview);
    }
}

void CChangeDimDlg::DrawPreview(qv::Dc& dc, const qv::Rect& area) const
{
    const int cx = (area.left + area.right) / 2;
    const int cy = (area.top + area.bottom) / 2;
    // The offsets are fixed and do not scale with the area. With its middle at (80, 50), the
    // dimension line runs from (30, 70) to (130, 70) and the extension lines from y 10 to y 90.
    const int x1 = cx - 50;
    const int x2 = cx + 50;
    const int y = cy + 20;
    dc.MoveTo(x1, y);
    dc.LineTo(x2, y);
    for (int x : {x1, x2}) {
        dc.MoveTo(x, cy - 40);
        dc.LineTo(x, cy + 40);
    }
    // Keeps the text's background from painting over the lines already drawn.
    dc.SetBkMode(qv::TRANSPARENT);
    dc.TextOut(cx - 20, cy, "123.45");
    auto stroke = [&dc](int ax, int ay, int bx, int by) {
        dc.MoveTo(ax, ay);
        dc.LineTo(bx, by);
    };
    switch (terminator) {
    case 1:
        dc.Ellipse(x1 - 3, y - 3, x1 + 3, y + 3);
        dc.Ellipse(x2 - 3, y - 3, x2 + 3, y + 3);
        break;
    // A full arrow is the half arrow plus two more strokes: this case draws the lower one at the
    // left end and the upper one at the right, then falls through for their opposites. Case 2 must
    // therefore stay directly below.
    case 3:
        stroke(x1, y, x1 + 6, y + 6);
        stroke(x2, y, x2 - 6, y - 6);
        [[fallthrough]];
    case 2:
        stroke(x1, y, x1 + 6, y - 6);
        stroke(x2, y, x2 - 6, y + 6);
        break;
    default: break;
    }
}

void CChangeDimDlg::OnOK()
{
    // The two lengths pass no message of their own, unlike the text size.
    const OkField fields[] = {
        MakeOkField(kTextSizeEdit, "文字サイズ値", &textSize, "文字サイズの入力に誤りがあります！"),
        MakeOkField(kUpperLengthEdit, "上部引出し線長さ", &upperLength),
        MakeOkField(kLowerLengthEdit, "下部引出し線長さ", &lowerLength),
    };
    RunOkSequence(*this, fields);
}
