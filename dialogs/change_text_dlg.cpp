/*
 * Builds the controls of the text property dialog and moves values between them and the public
 * members. The caller sets the members before the dialog opens, and InitControls shows them. A
 * font choice goes into face at once through OnControl, while the string is taken over only in
 * OnOK, after the numbers have passed their checks.
 */
#include "dialogs/change_text_dlg.h"

#include "platform/message_box.h"

CChangeTextDlg::CChangeTextDlg() : CPropertyDialog(250, 190, "文字列作図属性変更")
{
    AddGroup(-1, {7, 4, 236, 30}, " 文字列 ");
    AddEdit(kStringEdit, {14, 15, 222, 12});
    AddGroup(-2, {7, 38, 236, 30}, " フォント ");
    AddComboBox(kFontList, {14, 49, 222, 120});

    const struct {
        int label, edit, unit, x, y;
        const char* text;
    } rows[] = {
        {-4, kHeightEdit, -5, 14, 84, "文字高さ"},
        {-6, kWidthEdit, -7, 14, 99, "文字幅"},
        {-8, kAngleEdit, 0, 14, 114, "回転角度"},
        {-10, kXEdit, -11, 134, 84, "Ｘ座標値"},
        {-12, kYEdit, -13, 134, 99, "Ｙ座標値"},
    };
    AddGroup(-3, {7, 72, 116, 62}, " 文字サイズ ");
    AddGroup(-9, {127, 72, 116, 46}, " 作図位置 ");
    for (const auto& r : rows) {
        AddLabel(r.label, {r.x, r.y + 2, 36, 8}, r.text);
        AddEdit(r.edit, {r.x + 38, r.y, 50, 12}, 14);
        // A unit id of 0 means no unit: the angle row gets a label and an edit but no ㎜.
        if (r.unit != 0)
            AddLabel(r.unit, {r.x + 91, r.y + 2, 12, 8}, "㎜");
    }
    AddGroup(-14, {127, 120, 116, 30}, " 色属性 ");
    AddLabel(-15, {134, 134, 36, 8}, "作図色");
    AddColourButton(kColourButton, {172, 132, 40, 13});
    AddDialogButtons(137, 166);
}

void CChangeTextDlg::InitControls()
{
    SetItemText(kStringEdit, text);
    ShowNumber(kHeightEdit, height);
    ShowNumber(kWidthEdit, width);
    ShowNumber(kAngleEdit, angle);
    ShowNumber(kXEdit, x);
    ShowNumber(kYEdit, y);
    fonts_.Fill();
    fonts_.FillCombo(*this, kFontList, face);
}

void CChangeTextDlg::OnControl(int id, qv::Notify what)
{
    // GetCurSel is negative when the list has no choice, which must not reach FaceAt as an index.
    if (id == kFontList && what == qv::Notify::selectionChanged && GetCurSel(kFontList) >= 0)
        face = fonts_.FaceAt(GetCurSel(kFontList));
}

void CChangeTextDlg::OnOK()
{
    const OkRules rules{.empty = OkRules::Empty::textDialog};
    const OkField size[] = {
        MakeOkField(kStringEdit, "文字列", nullptr),
        MakeOkField(kHeightEdit, "文字高さ", &height),
        MakeOkField(kWidthEdit, "文字幅", &width),
        MakeOkField(kAngleEdit, "回転角", &angle),
    };
    const OkField position[] = {
        MakeOkField(kXEdit, "Ｘ座標値", &x),
        MakeOkField(kYEdit, "Ｙ座標値", &y),
    };
    // The size, whole, before the position.
    RunOkSequence(*this, size, rules, [&] {
        // Runs once the size fields have passed, so height and width already hold the typed
        // values. The || chain stops at the first refusal, so one bad field gives one message.
        if (RefusedSize(kHeightEdit, "文字高さ", height) || RefusedSize(kWidthEdit, "文字幅", width) ||
            !CheckOkStage(*this, position, rules))
            return false;
        // Read last, so a refused field leaves the old string in the member.
        text = GetItemText(kStringEdit);
        return true;
    });
}
