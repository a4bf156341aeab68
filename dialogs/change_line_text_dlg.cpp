/*
 * Edits a leader text: its string, font, sizes, angle, leader shape and terminator. InitControls
 * fills the controls from the public fields; after that style, terminator and face are updated by
 * OnControl as the user chooses, while the string and the three numbers are read back in OnOK.
 * DrawPreview draws from style and terminator, so a change to either one asks for a redraw.
 */
#include "dialogs/change_line_text_dlg.h"

#include "platform/cp932.h"
#include "platform/cp932_literal.h"
#include "platform/message_box.h"

CChangeLineTextDlg::CChangeLineTextDlg() : CPropertyDialog(250, 196, "指示線付き文字作図属性変更")
{
    AddGroup(-1, {7, 4, 90, 74}, " 作図イメージ ");
    AddPreview(kPreview, {14, 16, 76, 55}, [this](qv::Dc& dc, const qv::Rect& area) { DrawPreview(dc, area); });
    AddGroup(-2, {7, 82, 90, 56}, " 引き出し線形状 ");
    AddRadioButton(kFreeLeaderRadio, {14, 95, 80, 10}, "任意直線"_cp932, true);
    AddRadioButton(kAuxiliaryLineRadio, {14, 108, 80, 10}, "文字補助線付き"_cp932);
    AddRadioButton(kUnderlineRadio, {14, 121, 80, 10}, "文字下線付き"_cp932);

    AddGroup(-3, {104, 4, 139, 30}, " 文字列 ");
    AddEdit(kStringEdit, {111, 15, 125, 12});
    AddGroup(-4, {104, 38, 139, 30}, " フォント ");
    AddComboBox(kFontList, {111, 49, 125, 120});
    AddGroup(-5, {104, 72, 139, 62}, " 文字サイズ ");
    const struct {
        int label, edit, unit, y, limit;
        const char* text;
    } rows[] = {
        {-6, kHeightEdit, -7, 84, 14, "文字高さ"},
        {-8, kWidthEdit, -9, 99, 0, "文字幅"},
        {-10, kAngleEdit, 0, 114, 14, "回転角度"},
    };
    for (const auto& r : rows) {
        AddLabel(r.label, {111, r.y + 2, 36, 8}, r.text);
        AddEdit(r.edit, {149, r.y, 60, 12}, r.limit);
        // A unit id of 0 marks a row without a unit label, as for the angle, which is not in
        // millimetres.
        if (r.unit != 0)
            AddLabel(r.unit, {212, r.y + 2, 12, 8}, "㎜");
    }
    AddGroup(-11, {7, 142, 236, 30}, " 矢頭形状・色属性 ");
    AddLabel(-12, {14, 156, 36, 8}, "矢頭形状");
    AddComboBox(kTerminatorList, {52, 154, 70, 80});
    AddLabel(-13, {134, 156, 36, 8}, "作図色");
    AddColourButton(kColourButton, {172, 154, 40, 13});
    AddDialogButtons(137, 176);
}

void CChangeLineTextDlg::InitControls()
{
    SetItemText(kStringEdit, text);
    ShowNumber(kHeightEdit, height);
    ShowNumber(kWidthEdit, width);
    ShowNumber(kAngleEdit, angle);
    // Keeps the id computed below within the three radio buttons.
    if (style < 0 || style > 2)
        style = 0;
    CheckRadioButton(kFreeLeaderRadio, kUnderlineRadio, kFreeLeaderRadio + style);
    ResetContent(kTerminatorList);
    // The position in this list is the value stored in terminator, so the order must match the
    // cases in DrawPreview: none, dot, half arrow, arrow.
    for (const char* name : {"な   し", "黒   丸", "片矢印", "矢   印"})
        AddString(kTerminatorList, qv::Utf8ToCp932(name));
    SetCurSel(kTerminatorList, terminator);
    // The names are gathered before the combo box is filled from them; OnControl later turns a
    // combo index back into a face through the same fonts_ object.
    fonts_.Fill();
    fonts_.FillCombo(*this, kFontList, face);
}

void CChangeLineTextDlg::OnControl(int id, qv::Notify what)
{
    if (what == qv::Notify::clicked && id >= kFreeLeaderRadio && id <= kUnderlineRadio) {
        // The radio ids are consecutive, so 1363 - 1361 gives style 2, the underlined text.
        style = id - kFreeLeaderRadio;
        RedrawItem(kPreview);
    } else if (what == qv::Notify::selectionChanged && id == kTerminatorList && GetCurSel(id) >= 0) {
        terminator = GetCurSel(id);
        RedrawItem(kPreview);
    } else if (what == qv::Notify::selectionChanged && id == kFontList && GetCurSel(id) >= 0) {
        // The preview does not use the face, so no redraw is needed here.
        face = fonts_.FaceAt(GetCurSel(id));
    }
}

void CChangeLineTextDlg::DrawPreview(qv::Dc& dc, const qv::Rect& area) const
{
    // The leader runs from (10, a) at the lower left to the middle. In an area from (0, 0) to
    // (120, 90), cx is 60, cy is 45 and a is 80, so it goes from (10, 80) to (60, 45).
    const int cx = (area.right - area.left) / 2;
    const int cy = (area.bottom - area.top) / 2;
    const int a = area.bottom - 10;
    dc.MoveTo(10, a);
    dc.LineTo(cx, cy);
    // Letters are drawn without a filled background, so they do not blot out the leader already
    // drawn.
    dc.SetBkMode(qv::TRANSPARENT);
    switch (style) {
    case 1:
        // This continues from (cx, cy), where the LineTo above left the current position; no other
        // move may come between them. Style 1 adds a short stroke before the text, style 2 a long
        // one beneath it.
        dc.LineTo(cx + 10, cy);
        dc.TextOut(cx + 15, cy - 5, "ABCDE");
        break;
    case 2:
        dc.LineTo(cx + 50, cy);
        dc.TextOut(cx + 10, cy - 15, "ABCDE");
        break;
    default: dc.TextOut(cx + 5, cy - 5, "ABCDEFG"); break;
    }
    // The terminator sits on the leader's outer end. The dot is a circle of radius 3 around (10,
    // a); the half arrow has a single barb, and the full arrow adds a second one along the
    // horizontal.
    switch (terminator) {
    case 1: dc.Ellipse(7, a - 3, 13, a + 3); break;
    case 2:
        dc.MoveTo(10, a);
        dc.LineTo(13, a - 6);
        break;
    case 3:
        dc.MoveTo(10, a);
        dc.LineTo(16, a);
        dc.MoveTo(10, a);
        dc.LineTo(13, a - 6);
        break;
    default: break;
    }
}

void CChangeLineTextDlg::OnOK()
{
    const OkField fields[] = {
        MakeOkField(kStringEdit, "文字列", nullptr),
        MakeOkField(kHeightEdit, "文字高さ", &height),
        MakeOkField(kWidthEdit, "Ｘ方向相対尺度", &width),
        MakeOkField(kAngleEdit, "文字の回転角度", &angle),
    };
    // The string's entry above has no number to fill, so its text is fetched separately.
    text = GetItemText(kStringEdit);
    // The extra check works on the members height and width, not on the edit texts. The width is
    // examined only when the height has not been refused.
    RunOkSequence(*this, fields, {}, [this] {
        return !RefusedSize(kHeightEdit, "文字高さ", height) && !RefusedSize(kWidthEdit, "Ｘ方向相対尺度", width);
    });
}
