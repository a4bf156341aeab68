// "寸法線作図属性変更": a dimension's terminator, value-text size, number of
// decimals, extension-line lengths and colour.
#pragma once

#include "dialogs/property_dialog.h"

class CChangeDimDlg : public CPropertyDialog {
public:
    CChangeDimDlg();

    static constexpr int kPreview = 1399;
    static constexpr int kNoTerminatorRadio = 1395;  // then dot, half arrow, arrow
    static constexpr int kArrowRadio = 1398;
    static constexpr int kTextSizeEdit = 1393;
    static constexpr int kDecimalsEdit = 1394;
    static constexpr int kUpperLengthEdit = 1400;
    static constexpr int kLowerLengthEdit = 1401;
    static constexpr int kColourButton = 1402;

    int terminator = 0;  // 0 none, 1 dot, 2 half arrow, 3 arrow
    int decimals = 0;    // 0 to 4
    float textSize = 0.0f;
    float upperLength = 0.0f;
    float lowerLength = 0.0f;

protected:
    void DoDataExchange(qv::DataExchange& dx) override;
    void InitControls() override;
    void OnControl(int id, qv::Notify what) override;
    void OnOK() override;

private:
    void DrawPreview(qv::Dc& dc, const qv::Rect& area) const;
};
