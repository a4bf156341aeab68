/*
 * Asks for a password and ends with OK only if the typed text equals the stored one, both cut to
 * eight bytes.
 */
#include "dialogs/pass_cancel_dlg.h"

#include <utility>

#include "platform/cp932_literal.h"
#include "platform/message_box.h"

CPassCancelDlg::CPassCancelDlg(std::string storedPassword)
    : qv::Dialog(180, 78, "パスワードの解除"_cp932), stored_(std::move(storedPassword))
{
    AddStatic(-1, qv::DialogRect{7, 7, 166, 12}, "この図面のパスワードを入力してください。"_cp932);
    AddStatic(-2, qv::DialogRect{7, 28, 90, 8}, "パスワード （８文字以内）"_cp932);
    AddPasswordEdit(kPasswordEdit, qv::DialogRect{100, 26, 60, 12}, kPasswordBytes);
    AddButton(qv::kIdOk, qv::DialogRect{62, 54, 50, 14}, "実　行"_cp932, true);
    AddButton(qv::kIdCancel, qv::DialogRect{118, 54, 55, 14}, "キャンセル"_cp932);
}

void CPassCancelDlg::OnOK()
{
    // At most eight bytes of each side count; case matters.
    const std::string typed = GetItemText(kPasswordEdit).substr(0, kPasswordBytes);
    // A stored "abcdefghij" is matched by typing "abcdefgh"; an empty stored password is matched
    // only by an empty field.
    if (typed == stored_.substr(0, kPasswordBytes)) {
        EndDialog(qv::kIdOk);
        return;
    }
    qv::MessageBox("パスワードが違っています。"_cp932, std::string(), qv::kMbOk);
}
