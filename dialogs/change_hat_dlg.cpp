/*
 * Edits a hatch's pattern, two spacings and angle. InitControls fills the controls, and a radio
 * click sets pattern and repaints the preview, which shows the pattern but not the spacings or the
 * angle. OnOK walks through the number fields itself, so that a spacing is held against its limits
 * before the next field is read.
 */
#include "dialogs/change_hat_dlg.h"

#include "platform/cp932.h"
#include "platform/message_box.h"

CChangeHatDlg::CChangeHatDlg() : CPropertyDialog(222, 160, "ハッチング作図属性変更")
{
    AddGroup(-1, {7, 4, 82, 76}, " 作図イメージ ");
    AddPreview(kPreview, {12, 15, 72, 60}, [this](qv::Dc& dc, const qv::Rect&) { DrawPreview(dc); });
    AddGroup(-2, {7, 84, 82, 66}, " ハッチング形状 ");
    const char* names[] = {"縦  線", "横  線", "格  子", "レンガ"};
    // Button ids follow pattern's values: i = 3 makes 1371, kBrickRadio.
    for (int i = 0; i < 4; ++i)
        AddRadioButton(kVerticalLinesRadio + i, {16, 97 + 12 * i, 60, 10}, qv::Utf8ToCp932(names[i]), i == 0);
    AddGroup(-3, {96, 4, 119, 62}, " 間隔・角度 ");
    // A unit of 0 leaves out the unit label, as for the angle.
    const struct {
        int label, edit, unit, y;
        const char* text;
    } rows[] = {
        {-4, kVerticalSpacingEdit, -5, 16, "縦間隔"},
        {-6, kHorizontalSpacingEdit, -7, 31, "横間隔"},
        {-8, kAngleEdit, 0, 46, "角   度"},
    };
    for (const auto& r : rows) {
        AddLabel(r.label, {104, r.y + 2, 32, 8}, r.text);
        AddEdit(r.edit, {138, r.y, 56, 12}, 14);
        if (r.unit != 0)
            AddLabel(r.unit, {197, r.y + 2, 12, 8}, "㎜");
    }
    AddGroup(-9, {96, 70, 119, 30}, " 色属性 ");
    AddLabel(-10, {104, 84, 32, 8}, "作図色");
    AddColourButton(kColourButton, {138, 82, 40, 13});
    AddDialogButtons(109, 138);
}

void CChangeHatDlg::InitControls()
{
    ShowNumber(kVerticalSpacingEdit, verticalSpacing);
    ShowNumber(kHorizontalSpacingEdit, horizontalSpacing);
    ShowNumber(kAngleEdit, angle);
    // An unknown pattern opens as vertical lines; the field is corrected too, as the preview draws
    // from it.
    if (pattern < 0 || pattern > 3)
        pattern = 0;
    CheckRadioButton(kVerticalLinesRadio, kBrickRadio, kVerticalLinesRadio + pattern);
}

void CChangeHatDlg::OnControl(int id, qv::Notify what)
{
    if (what == qv::Notify::clicked && id >= kVerticalLinesRadio && id <= kBrickRadio) {
        pattern = id - kVerticalLinesRadio;
        RedrawItem(kPreview);
    }
}

void CChangeHatDlg::DrawPreview(qv::Dc& dc) const
{
    dc.SelectPen(qv::Pen::Create(qv::PS_SOLID, 1, 0x000000));
    dc.SelectBrush(qv::Brush::Solid(0xFFFFFF));
    // Fixed coordinates, whatever area the preview is given. The square is 72 wide and high, and
    // the lines below cut it into quarters of 18: x at 33, 51 and 69, y at 30, 48 and 66.
    dc.Rectangle(15, 12, 87, 84);
    auto stroke = [&dc](int x1, int y1, int x2, int y2) {
        dc.MoveTo(x1, y1);
        dc.LineTo(x2, y2);
    };
    // The grid takes both sets of lines. Brick takes the horizontal ones as its courses and adds
    // its own short joints further down.
    const bool vertical = pattern == 0 || pattern == 2;
    const bool horizontal = pattern == 1 || pattern == 2 || pattern == 3;
    for (int x : {33, 51, 69})
        if (vertical)
            stroke(x, 12, x, 84);
    for (int y : {30, 48, 66})
        if (horizontal)
            stroke(15, y, 87, y);
    // Joints alternate from course to course: at x 33 and 69 in the second and fourth, at 51 in
    // the first and third. Bricks are thus 36 long and shifted by half a brick, 18.
    if (pattern == 3) {
        for (int x : {33, 69}) {
            stroke(x, 30, x, 48);
            stroke(x, 66, x, 84);
        }
        stroke(51, 12, 51, 30);
        stroke(51, 48, 51, 66);
    }
}

void CChangeHatDlg::OnOK()
{
    // Each field in turn; one that holds no number only beeps, a spacing
    // the hatch cannot be drawn with says what it may be.
    const OkRules beep{.beepOnly = true};
    const struct {
        int id;
        float* value;
        const char* spacing;  // the spacing's name; null for the angle
    } fields[] = {
        {kHorizontalSpacingEdit, &horizontalSpacing, "横間隔"},
        {kVerticalSpacingEdit, &verticalSpacing, "縦間隔"},
        {kAngleEdit, &angle, nullptr},
    };
    // The horizontal spacing comes first, and each value is stored before the next is read: with
    // 100 and then 20 typed, horizontalSpacing is already 100 when the vertical spacing is
    // refused.
    for (const auto& f : fields) {
        // A working copy, so that a spacing outside the limits never reaches the member.
        float read = *f.value;
        const OkField field[] = {OkField{f.id, std::string(), &read}};
        if (!CheckOkStage(*this, field, beep))
            return;
        // The angle has a null name and skips this test. Both limits are allowed, so 50 passes and
        // 49.5 does not; the negated form also refuses a NaN.
        if (f.spacing && !(read >= kMinSpacing && read <= kMaxSpacing)) {
            // Without the casts std::to_string would print the limits with six decimals, 50.000000
            // instead of 50.
            const std::string range = std::to_string(static_cast<int>(kMinSpacing)) + " から " +
                                      std::to_string(static_cast<int>(kMaxSpacing));
            qv::MessageBox(qv::Utf8ToCp932(std::string(f.spacing) + "は、" + range + " までの値を入力してください。"),
                           std::string(), qv::kMbOk);
            SetFocus(f.id);
            return;
        }
        *f.value = read;
    }
    // Reached only once all three values are stored.
    EndDialog(qv::kIdOk);
}
