// The fitting palette (dialog 262 "建具作図"): 24 push-like picture buttons,
// one per fitting kind (model/fitting_kinds.h), the one of
// ToolSettings::tateguId checked (none while the id chooses no kind), and
// the check 壁厚を考慮する (ToolSettings::considerWallThickness). It has a
// close box. The fitting tool reads both at its next click or move.
#pragma once

#include "tools/tool_palette.h"

class CPopTateguDlg : public CToolPalette {
public:
    static constexpr int kWallCheck = 1289;
    static constexpr int kGroupBox = 1053;

    // The button of kind 0..23: 1054, 1055, then 1057..1078 (1056 is not
    // used); 0 for any other id.
    static int KindButtonId(int id);

    CPopTateguDlg();

    int check = 0;  // 壁厚を考慮する

protected:
    void OnInitPalette() override;
    void DoDataExchange(qv::DataExchange& dx) override;
    void OnNotify(int id, qv::Notify what) override;

private:
    void OnWallCheck();
};
