#include "dialogs/input_num_dlg.h"

#include "platform/cp932.h"
#include "platform/data_exchange.h"
#include "platform/message_box.h"

CInputNumDlg::CInputNumDlg() : qv::Dialog(124, 62, qv::Utf8ToCp932("数値入力"))
{
    AddStatic(kLabelStatic, qv::DialogRect{8, 8, 108, 9}, std::string());
    AddEdit(kValueEdit, qv::DialogRect{8, 20, 108, 13});
    AddButton(qv::kIdOk, qv::DialogRect{8, 41, 50, 14}, qv::Utf8ToCp932("実 行"), true);
    AddButton(qv::kIdCancel, qv::DialogRect{66, 41, 50, 14}, qv::Utf8ToCp932("ｷｬﾝｾﾙ"));
}

std::string CInputNumDlg::LabelOfKind(int kind)
{
    switch (kind) {
    case 1: return qv::Utf8ToCp932("半径入力 （mm）");
    case 2: return qv::Utf8ToCp932("開始角度  (°) ");
    case 3: return qv::Utf8ToCp932("角度 (開始角度±)");
    case 4: return qv::Utf8ToCp932("傾斜角度  (°) ");
    case 5: return qv::Utf8ToCp932("縦長さ （mm）");
    default: return qv::Utf8ToCp932("長さ入力 （mm）");
    }
}

bool CInputNumDlg::OnInitDialog()
{
    label = LabelOfKind(inputKind);
    UpdateData(false);
    return true;
}

void CInputNumDlg::DoDataExchange(qv::DataExchange& dx)
{
    dx.Float(kValueEdit, value);
    dx.Text(kLabelStatic, label);
}

void CInputNumDlg::OnOK()
{
    if (UpdateData(true))
        EndDialog(qv::kIdOk);
}
