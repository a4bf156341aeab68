// "直線作図属性変更": the kind of a line (free line, horizontal or vertical
// guide line), its two ends relative to the user origin, its line type and
// its colour.
#pragma once

#include "dialogs/property_dialog.h"

class CChangeLineDlg : public CPropertyDialog {
public:
    CChangeLineDlg();

    static constexpr int kPreview = 1315;
    static constexpr int kFreeRadio = 1320;
    static constexpr int kHorizontalRadio = 1321;
    static constexpr int kVerticalRadio = 1322;
    static constexpr int kStartXEdit = 1309;
    static constexpr int kStartYEdit = 1310;
    static constexpr int kEndXEdit = 1311;
    static constexpr int kEndYEdit = 1312;
    static constexpr int kLineTypeList = 1314;
    static constexpr int kColourButton = 1313;

    int kind = 0;  // 0 free line, 1 horizontal, 2 vertical guide line
    float startX = 0.0f;
    float startY = 0.0f;
    float endX = 0.0f;
    float endY = 0.0f;

protected:
    void InitControls() override;
    void OnControl(int id, qv::Notify what) override;
    void OnOK() override;

private:
    // The fields of the kind enabled, each with its label.
    void EnableByKind();
    void DrawPreview(qv::Dc& dc, const qv::Rect& area) const;
};
