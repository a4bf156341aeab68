// The module value dialog ("モジュール値設定"): the grid pitch of the drawing.
// It shows the module value in use and takes the value to set, from 500 to
// 3000 mm; a value outside that range, or no number, is refused with the
// data exchange's message and the dialog stays open.
#pragma once

#include "platform/dialog.h"

class CInitSetDlg : public qv::Dialog {
public:
    static constexpr int kValueEdit = 1460;
    static constexpr int kCurrentEdit = 1461;
    static constexpr float kMinimum = 500.0f;
    static constexpr float kMaximum = 3000.0f;

    CInitSetDlg();

    float moduleValue = 0.0f;   // the value to set; the value typed after OK
    float currentValue = 0.0f;  // the drawing's, shown only

protected:
    void DoDataExchange(qv::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;
};
