// "ハッチング作図属性変更": a hatch's pattern, its two spacings, its angle and
// its colour.
#pragma once

#include "dialogs/property_dialog.h"

class CChangeHatDlg : public CPropertyDialog {
public:
    CChangeHatDlg();

    static constexpr int kPreview = 1376;
    static constexpr int kVerticalLinesRadio = 1368;  // then horizontal, grid, brick
    static constexpr int kBrickRadio = 1371;
    static constexpr int kVerticalSpacingEdit = 1372;
    static constexpr int kHorizontalSpacingEdit = 1373;
    static constexpr int kAngleEdit = 1374;
    static constexpr int kColourButton = 1375;

    // The spacings the hatch operation box accepts; a smaller one would
    // make the hatch lines countless.
    static constexpr float kMinSpacing = 50.0f;
    static constexpr float kMaxSpacing = 10000.0f;

    int pattern = 0;  // 0 vertical lines, 1 horizontal lines, 2 grid, 3 brick
    float verticalSpacing = 0.0f;
    float horizontalSpacing = 0.0f;
    float angle = 0.0f;

protected:
    void InitControls() override;
    void OnControl(int id, qv::Notify what) override;
    void OnOK() override;

private:
    void DrawPreview(qv::Dc& dc) const;
};
