// The numeric input ("数値入力"): the small modal dialog in which the user
// types one number for the step of a tool that waits for a click (a radius,
// an angle, a length), opened from the view's context menu. The caller sets
// the input kind, runs the dialog and, on OK, reads the value; the dialog
// sets no range.
//
//   CInputNumDlg dlg;
//   dlg.inputKind = 1;                     // "半径入力 （mm）"
//   if (dlg.DoModal() == qv::kIdOk) use(dlg.value);
#pragma once

#include <cstdint>
#include <string>

#include "platform/dialog.h"

class CInputNumDlg : public qv::Dialog {
public:
    static constexpr int kLabelStatic = 1100;
    static constexpr int kValueEdit = 1104;

    CInputNumDlg();

    // The label of an input kind (CP932): 0 a length, 1 a radius, 2 a start
    // angle, 3 an angle from the start, 4 a tilt, 5 a height; any other
    // kind the length's.
    static std::string LabelOfKind(int kind);

    float value = 0.0f;
    std::string label;  // CP932; set from the kind when the dialog opens
    std::int16_t inputKind = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(qv::DataExchange& dx) override;
    // OK ("実 行" or Enter) ends the dialog only with a number in the field.
    void OnOK() override;
};
