#include "dialogs/plan_info_dlg.h"

#include "dialogs/pass_cancel_dlg.h"
#include "model/drawing_protection.h"
#include "platform/cp932.h"
#include "platform/message_box.h"

namespace {

constexpr int kLabelX = 7;
constexpr int kFieldX = 52;

qv::DialogRect Row(int x, int y, int width) { return qv::DialogRect{x, y, width, 12}; }
qv::DialogRect Label(int x, int y, int width) { return qv::DialogRect{x, y + 2, width, 8}; }

}  // namespace

CPlanInfoDlg::CPlanInfoDlg(PlanInfoForm& form) : qv::Dialog(236, 160, qv::Utf8ToCp932("図面情報")), form_(form)
{
    AddStatic(-1, Label(kLabelX, 7, 44), qv::Utf8ToCp932("図面名称"));
    AddEdit(kNameEdit, Row(kFieldX, 7, 176), 60);
    AddStatic(-2, Label(kLabelX, 23, 44), qv::Utf8ToCp932("作者名称"));
    AddEdit(kAuthorEdit, Row(kFieldX, 23, 120), 40);

    // The two dates, each as year, month and day.
    const int dateIds[2][3] = {{kCreatedYearEdit, kCreatedMonthEdit, kCreatedDayEdit},
                               {kUpdatedYearEdit, kUpdatedMonthEdit, kUpdatedDayEdit}};
    const char* dateLabels[2] = {"作成日付", "更新日付"};
    for (int row = 0; row < 2; ++row) {
        const int y = 43 + row * 16;
        AddStatic(-10 - row * 4, Label(kLabelX, y, 44), qv::Utf8ToCp932(dateLabels[row]));
        AddEdit(dateIds[row][0], Row(kFieldX, y, 26), 4);
        AddStatic(-11 - row * 4, Label(kFieldX + 28, y, 10), qv::Utf8ToCp932("年"));
        AddEdit(dateIds[row][1], Row(kFieldX + 40, y, 16), 2);
        AddStatic(-12 - row * 4, Label(kFieldX + 58, y, 10), qv::Utf8ToCp932("月"));
        AddEdit(dateIds[row][2], Row(kFieldX + 70, y, 16), 2);
        AddStatic(-13 - row * 4, Label(kFieldX + 88, y, 10), qv::Utf8ToCp932("日"));
    }

    AddStatic(-20, Label(kLabelX, 79, 44), qv::Utf8ToCp932("建築面積"));
    AddEdit(kBuildingAreaEdit, Row(kFieldX, 79, 60), 14);
    AddStatic(-21, Label(kFieldX + 62, 79, 14), qv::Utf8ToCp932("㎡"));

    AddStatic(-30, Label(kLabelX, 99, 44), qv::Utf8ToCp932("図面保護"));
    AddComboBox(kProtectionList, qv::DialogRect{kFieldX, 99, 120, 60});
    AddStatic(-31, Label(kLabelX, 115, 44), qv::Utf8ToCp932("パスワード"));
    AddPasswordEdit(kPasswordEdit, Row(kFieldX, 115, 60), 8);
    AddStatic(-32, Label(kFieldX + 62, 115, 60), qv::Utf8ToCp932("（８文字以内）"));

    AddButton(qv::kIdOk, qv::DialogRect{118, 139, 52, 14}, qv::Utf8ToCp932("設　定"), true);
    AddButton(qv::kIdCancel, qv::DialogRect{176, 139, 53, 14}, qv::Utf8ToCp932("キャンセル"));
}

bool CPlanInfoDlg::OnInitDialog()
{
    SetItemText(kNameEdit, form_.name);
    SetItemText(kAuthorEdit, form_.author);
    SetItemText(kCreatedYearEdit, form_.createdYear);
    SetItemText(kCreatedMonthEdit, form_.createdMonth);
    SetItemText(kCreatedDayEdit, form_.createdDay);
    SetItemText(kUpdatedYearEdit, form_.updatedYear);
    SetItemText(kUpdatedMonthEdit, form_.updatedMonth);
    SetItemText(kUpdatedDayEdit, form_.updatedDay);
    SetItemText(kBuildingAreaEdit, form_.buildingArea);
    SetItemText(kPasswordEdit, form_.password);

    ResetContent(kProtectionList);
    AddString(kProtectionList, qv::Utf8ToCp932("図面の保護をしない"));
    AddString(kProtectionList, qv::Utf8ToCp932("図面の書きこみ禁止"));
    AddString(kProtectionList, qv::Utf8ToCp932("パスワード保護"));
    protection_ = form_.protection;
    protectionOnEntry_ = form_.protection;
    SetCurSel(kProtectionList, protection_ >= 0 && protection_ <= 2 ? protection_ : -1);

    if (form_.infoEntered) {
        for (int id : {kAuthorEdit, kCreatedYearEdit, kCreatedMonthEdit, kCreatedDayEdit})
            EnableItem(id, false);
    }
    return true;
}

void CPlanInfoDlg::OnNotify(int id, qv::Notify what)
{
    if (id == kProtectionList && what == qv::Notify::selectionChanged) {
        const int chosen = GetCurSel(kProtectionList);
        if (chosen >= 0)
            protection_ = static_cast<std::int16_t>(chosen);
    }
}

void CPlanInfoDlg::OnOK()
{
    // Leaving password protection, or changing the password, needs the
    // password the drawing had when the dialog opened.
    if (form_.infoEntered == 1 && protectionOnEntry_ == kProtectionPassword &&
        (protection_ != kProtectionPassword || GetItemText(kPasswordEdit) != form_.password)) {
        CPassCancelDlg question(form_.password);
        if (question.DoModal() != qv::kIdOk)
            return;
    }
    form_.name = GetItemText(kNameEdit);
    form_.author = GetItemText(kAuthorEdit);
    form_.password = GetItemText(kPasswordEdit);
    form_.createdYear = GetItemText(kCreatedYearEdit);
    form_.createdMonth = GetItemText(kCreatedMonthEdit);
    form_.createdDay = GetItemText(kCreatedDayEdit);
    form_.updatedYear = GetItemText(kUpdatedYearEdit);
    form_.updatedMonth = GetItemText(kUpdatedMonthEdit);
    form_.updatedDay = GetItemText(kUpdatedDayEdit);
    form_.buildingArea = GetItemText(kBuildingAreaEdit);
    form_.protection = protection_;
    EndDialog(qv::kIdOk);
}
