// "建具作図属性変更": a fitting's kind (any of the 24 kinds, into or out of
// the run along walls as well), the side it opens to and whether its ends
// keep clear of the wall's thickness, with a sketch of the kind opened to
// the side chosen. Coordinates are not shown.
#pragma once

#include "dialogs/property_dialog.h"

class CChangeTateguDlg : public CPropertyDialog {
public:
    CChangeTateguDlg();

    static constexpr int kFirstKindButton = 1232;  // kinds 0..23
    static constexpr int kLastKindButton = 1255;
    static constexpr int kSketch = 1256;
    static constexpr int kFirstDirection = 1262;  // ① .. ④, sides 0..3
    static constexpr int kLastDirection = 1265;
    static constexpr int kWallCheck = 1290;

    // The fitting's type and subtype when the dialog opens; after OK those
    // of the kind chosen.
    int type = 0;
    int subtype = 0;
    // The side the fitting opens to, as the dialog numbers the sides (for
    // the run along walls 0 is its left, the band above the line).
    int entrySide = 0;
    int side = 0;            // the side chosen, 0..3
    int kindId = 0;          // 0..23
    int directionCount = 0;  // the sides the kind has: 0, 2 or 4
    int wallCheck = 0;

protected:
    void DoDataExchange(qv::DataExchange& dx) override;
    void InitControls() override;
    void OnControl(int id, qv::Notify what) override;
    void OnOK() override;

private:
    // The direction buttons of the kind, the fitting's own side checked.
    void UpdateDirections();
};
