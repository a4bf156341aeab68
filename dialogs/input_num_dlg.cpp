/*
 * Shows one number field under a label picked from the input kind. OnInitDialog has to set the
 * label before UpdateData(false), because the exchange puts both label and value on screen. OnOK
 * runs the same exchange the other way and closes only when it succeeds.
 */
#include "dialogs/input_num_dlg.h"

#include "platform/cp932_literal.h"
#include "platform/data_exchange.h"
#include "platform/message_box.h"

CInputNumDlg::CInputNumDlg() : qv::Dialog(124, 62, "数値入力"_cp932)
{
    AddStatic(kLabelStatic, qv::DialogRect{8, 8, 108, 9}, std::string());
    AddEdit(kValueEdit, qv::DialogRect{8, 20, 108, 13});
    AddButton(qv::kIdOk, qv::DialogRect{8, 41, 50, 14}, "実 行"_cp932, true);
    AddButton(qv::kIdCancel, qv::DialogRect{66, 41, 50, 14}, "ｷｬﾝｾﾙ"_cp932);
}

std::string CInputNumDlg::LabelOfKind(int kind)
{
    switch (kind) {
    case 1: return "半径入力 （mm）"_cp932;
    case 2: return "開始角度  (°) "_cp932;
    case 3: return "角度 (開始角度±)"_cp932;
    case 4: return "傾斜角度  (°) "_cp932;
    case 5: return "縦長さ （mm）"_cp932;
    default: return "長さ入力 （mm）"_cp932;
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
    // With no limits given, zero and negative numbers are accepted as well.
    dx.Float(kValueEdit, value);
    dx.Text(kLabelStatic, label);
}

void CInputNumDlg::OnOK()
{
    if (UpdateData(true))
        EndDialog(qv::kIdOk);
}
