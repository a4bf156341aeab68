#include "dialogs/pass_cancel_dlg.h"

#include <utility>

#include "platform/cp932.h"
#include "platform/message_box.h"

CPassCancelDlg::CPassCancelDlg(std::string storedPassword)
    : qv::Dialog(180, 78, qv::Utf8ToCp932("パスワードの解除")), stored_(std::move(storedPassword))
{
    AddStatic(-1, qv::DialogRect{7, 7, 166, 12}, qv::Utf8ToCp932("この図面のパスワードを入力してください。"));
    AddStatic(-2, qv::DialogRect{7, 28, 90, 8}, qv::Utf8ToCp932("パスワード （８文字以内）"));
    AddPasswordEdit(kPasswordEdit, qv::DialogRect{100, 26, 60, 12}, kPasswordBytes);
    AddButton(qv::kIdOk, qv::DialogRect{62, 54, 50, 14}, qv::Utf8ToCp932("実　行"), true);
    AddButton(qv::kIdCancel, qv::DialogRect{118, 54, 55, 14}, qv::Utf8ToCp932("キャンセル"));
}

void CPassCancelDlg::OnOK()
{
    // At most eight bytes of each side count; case matters.
    const std::string typed = GetItemText(kPasswordEdit).substr(0, kPasswordBytes);
    if (typed == stored_.substr(0, kPasswordBytes)) {
        EndDialog(qv::kIdOk);
        return;
    }
    qv::MessageBox(qv::Utf8ToCp932("パスワードが違っています。"), std::string(), qv::kMbOk);
}
