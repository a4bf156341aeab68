/*
 * Lays out two number fields and moves them to and from the members through one exchange routine
 * that runs in both directions. OnInitDialog fills the fields with whatever the members hold, so
 * both must be set before the dialog opens; OnOK reads back and closes only when the read
 * succeeds.
 */
#include "dialogs/init_set_dlg.h"

#include "platform/cp932_literal.h"
#include "platform/data_exchange.h"
#include "platform/message_box.h"

CInitSetDlg::CInitSetDlg() : qv::Dialog(170, 74, "モジュール値設定"_cp932)
{
    AddStatic(-1, qv::DialogRect{8, 10, 80, 8}, "現図面のモジュール値"_cp932);
    AddEdit(kCurrentEdit, qv::DialogRect{90, 8, 52, 12});
    AddStatic(-2, qv::DialogRect{146, 10, 16, 8}, "㎜"_cp932);
    AddStatic(-3, qv::DialogRect{8, 28, 80, 8}, "モジュール設定値"_cp932);
    AddEdit(kValueEdit, qv::DialogRect{90, 26, 52, 12});
    AddStatic(-4, qv::DialogRect{146, 28, 16, 8}, "㎜"_cp932);
    AddButton(qv::kIdOk, qv::DialogRect{40, 50, 56, 16}, "設　定"_cp932, true);
    AddButton(qv::kIdCancel, qv::DialogRect{104, 50, 56, 16}, "キャンセル"_cp932);
}

void CInitSetDlg::DoDataExchange(qv::DataExchange& dx)
{
    // The value in use is shown, never read back.
    if (!dx.Saving())
        dx.Float(kCurrentEdit, currentValue);
    dx.Float(kValueEdit, moduleValue, kMinimum, kMaximum);
}

bool CInitSetDlg::OnInitDialog()
{
    UpdateData(false);
    // Disabled after the fill, so the value can be seen but not typed over.
    EnableItem(kCurrentEdit, false);
    return true;
}

void CInitSetDlg::OnOK()
{
    if (UpdateData(true))
        EndDialog(qv::kIdOk);
}
