/*
 * Edits the drawing's information on a working copy and writes it back to the caller's form only
 * when OK succeeds. Opening fills the copy and the fields from the form, with the password
 * blanked; radio clicks change the protection mode separately, outside the field exchange. OK
 * first settles whether the stored password must be asked for, then reads the fields, then merges
 * the copy, the password and the mode into the form. Any failed step returns with the dialog open
 * and the form untouched.
 */
#include "dialogs/plan_info_dlg.h"

#include "dialogs/pass_cancel_dlg.h"
#include "model/drawing_protection.h"
#include "platform/cp932.h"
#include "platform/cp932_literal.h"
#include "platform/data_exchange.h"
#include "platform/message_box.h"

namespace {

constexpr int kLabelX = 7;
constexpr int kGroupLabelX = 14;  // a label inside a group box
constexpr int kFieldX = 52;

qv::DialogRect Row(int x, int y, int width) { return qv::DialogRect{x, y, width, 12}; }
// The 8-unit label is set 2 units lower than the 12-unit field, so both centre on the same line:
// (12 - 8) / 2 = 2.
qv::DialogRect Label(int x, int y, int width) { return qv::DialogRect{x, y + 2, width, 8}; }

}  // namespace

CPlanInfoDlg::CPlanInfoDlg(PlanInfoForm& form) : qv::Dialog(236, 204, "図面情報"_cp932), form_(form)
{
    AddStatic(-1, Label(kLabelX, 7, 44), " 図面名称 "_cp932);
    AddEdit(kNameEdit, Row(kFieldX, 7, 176), 60);
    AddStatic(-2, Label(kLabelX, 23, 44), "作者名称"_cp932);
    AddEdit(kAuthorEdit, Row(kFieldX, 23, 120), 40);

    // The two dates, each as year, month and day.
    const int dateIds[2][3] = {{kCreatedYearEdit, kCreatedMonthEdit, kCreatedDayEdit},
                               {kUpdatedYearEdit, kUpdatedMonthEdit, kUpdatedDayEdit}};
    const char* dateLabels[2] = {"作成日付", "更新日付"};
    AddGroupBox(kDatesGroup, qv::DialogRect{kLabelX, 38, 222, 44}, " 日付 "_cp932);
    for (int row = 0; row < 2; ++row) {
        const int y = 50 + row * 15;
        // Each row takes four label ids: -10 to -13 for the first, -14 to -17 for the second. A
        // third row would run into kAreaGroup (-19).
        AddStatic(-10 - row * 4, Label(kGroupLabelX, y, 36), qv::Utf8ToCp932(dateLabels[row]));
        AddEdit(dateIds[row][0], Row(kFieldX, y, 26), 4);
        AddStatic(-11 - row * 4, Label(kFieldX + 28, y, 10), "年"_cp932);
        AddEdit(dateIds[row][1], Row(kFieldX + 40, y, 16), 2);
        AddStatic(-12 - row * 4, Label(kFieldX + 58, y, 10), "月"_cp932);
        AddEdit(dateIds[row][2], Row(kFieldX + 70, y, 16), 2);
        AddStatic(-13 - row * 4, Label(kFieldX + 88, y, 10), "日"_cp932);
    }

    AddGroupBox(kAreaGroup, qv::DialogRect{kLabelX, 85, 222, 28}, " 面積値 "_cp932);
    AddStatic(-20, Label(kGroupLabelX, 97, 36), "建築面積"_cp932);
    AddEdit(kBuildingAreaEdit, Row(kFieldX, 97, 60), 14);
    AddStatic(-21, Label(kFieldX + 62, 97, 14), "㎡"_cp932);

    AddGroupBox(-30, qv::DialogRect{kLabelX, 116, 222, 66}, " 図面保護 "_cp932);
    // The three radio ids must stay consecutive and in this order, because the mode is computed as
    // the id minus kProtectNone.
    AddRadioButton(kProtectNone, qv::DialogRect{14, 128, 100, 10}, "図面の保護をしない"_cp932, true);
    AddRadioButton(kProtectWrite, qv::DialogRect{14, 142, 100, 10}, "図面の書きこみ禁止"_cp932);
    AddRadioButton(kProtectPassword, qv::DialogRect{14, 156, 100, 10}, "パスワード保護"_cp932);
    AddStatic(-31, Label(118, 154, 40), "パスワード"_cp932);
    AddPasswordEdit(kPasswordEdit, Row(160, 154, 60), 8);
    AddStatic(-32, Label(160, 166, 60), "（８文字以内）"_cp932);

    AddButton(qv::kIdOk, qv::DialogRect{118, 186, 52, 14}, "設　定"_cp932, true);
    AddButton(qv::kIdCancel, qv::DialogRect{176, 186, 53, 14}, "キャンセル"_cp932);
}

// Serves both directions: UpdateData(false) fills the controls from fields_, UpdateData(true)
// reads them back. The lengths repeat the limits given to the edit boxes in the constructor, so
// change both together.
void CPlanInfoDlg::DoDataExchange(qv::DataExchange& dx)
{
    dx.Text(kNameEdit, fields_.name, 60);
    dx.Text(kAuthorEdit, fields_.author, 40);
    dx.Text(kCreatedYearEdit, fields_.createdYear, 4);
    dx.Text(kCreatedMonthEdit, fields_.createdMonth, 2);
    dx.Text(kCreatedDayEdit, fields_.createdDay, 2);
    dx.Text(kUpdatedYearEdit, fields_.updatedYear, 4);
    dx.Text(kUpdatedMonthEdit, fields_.updatedMonth, 2);
    dx.Text(kUpdatedDayEdit, fields_.updatedDay, 2);
    dx.Text(kBuildingAreaEdit, fields_.buildingArea, 14);
    // The field holds only what the user types; it starts empty.
    dx.Text(kPasswordEdit, fields_.password, 8);
}

bool CPlanInfoDlg::OnInitDialog()
{
    fields_ = form_;
    // Must come before UpdateData(false), or the stored password would be put into the field.
    fields_.password.clear();
    UpdateData(false);
    protection_ = form_.protection;
    protectionOnEntry_ = form_.protection;
    // A mode outside 0..2 yields 0, which is no radio's id. protection_ still holds that mode, and
    // OK writes it back unless a radio is clicked.
    const int radio = protection_ >= 0 && protection_ <= 2 ? kProtectNone + protection_ : 0;
    CheckRadioButton(kProtectNone, kProtectPassword, radio);
    if (form_.infoEntered) {
        for (int id : {kAuthorEdit, kCreatedYearEdit, kCreatedMonthEdit, kCreatedDayEdit})
            EnableItem(id, false);
    }
    return true;
}

void CPlanInfoDlg::OnNotify(int id, qv::Notify what)
{
    // A radio takes its mode at once, without reading the fields.
    if (what == qv::Notify::clicked && id >= kProtectNone && id <= kProtectPassword)
        protection_ = static_cast<std::int16_t>(id - kProtectNone);
}

void CPlanInfoDlg::OnOK()
{
    // Leaving password protection, or typing a new password, needs the
    // password the drawing had when the dialog opened.
    const bool typed = !GetItemText(kPasswordEdit).empty();
    // The test uses the mode at opening, not the current one: switching from password to none and
    // back again without typing asks nothing, while a drawing that opened unprotected never asks.
    if (protectionOnEntry_ == kProtectionPassword && (protection_ != kProtectionPassword || typed)) {
        CPassCancelDlg question(form_.password);
        if (question.DoModal() != qv::kIdOk)
            return;
    }
    if (!UpdateData(true))
        return;
    // Saved first because the next assignment overwrites the whole form, including its password,
    // with the working copy. The mode is set afterwards for the same reason: fields_ still carries
    // the one from opening.
    const std::string stored = form_.password;
    form_ = fields_;
    form_.password = fields_.password.empty() ? stored : fields_.password;
    form_.protection = protection_;
    EndDialog(qv::kIdOk);
}
