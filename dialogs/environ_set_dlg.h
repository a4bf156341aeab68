// The pillar and wall settings ("柱・壁属性設定"): the captions of the five
// pillar kinds, the pillar size, the wall thickness and the wall colour that
// the pillar and wall tools use from their next placement on. OK takes them
// into the globals once every field passes (names of at most 12 bytes, sizes
// from 0 to 99999 mm); Cancel changes nothing.
#pragma once

#include <array>
#include <string>

#include "dialogs/colour_button.h"
#include "model/colour.h"
#include "platform/dialog.h"

class CEnvironSetDlg : public qv::Dialog {
public:
    // The name fields of pillar kinds 0..4.
    static constexpr int kNameEdits[5] = {1419, 1420, 1421, 1422, 1424};
    static constexpr int kFirstPicture = 1500;  // pictures of kinds 0..4
    static constexpr int kSizeEdit = 1418;
    static constexpr int kThicknessEdit = 1183;
    static constexpr int kColourButton = 1185;
    static constexpr int kNameBytes = 12;
    static constexpr float kMaximum = 99999.0f;

    // The members start from the globals.
    CEnvironSetDlg();

    std::array<std::string, 5> names;
    float pillarSize = 0.0f;
    float wallThickness = 0.0f;
    COLORREF wallColour = 0;

protected:
    void DoDataExchange(qv::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnNotify(int id, qv::Notify what) override;
    void OnOK() override;

private:
    CColourButton colour_;
};
