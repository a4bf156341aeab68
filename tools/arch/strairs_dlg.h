// The stairs palette (dialog 261 "階段作図"): four push-like picture buttons
// for the stairs shape (ToolSettings::stairsShapeLow and stairsShapeHigh), the
// side (ToolSettings::setubiItem, 0 右側配置 right, 1 左側配置 left), the
// wall-thickness option (considerWallThickness) and the stairs width
// (stairsWidth, 0..9999, taken when the field loses the focus).
#pragma once

#include <string>

#include "tools/tool_palette.h"

class CStrairsDlg : public CToolPalette {
public:
    // Shapes 0..3 (low + 2 x high).
    static constexpr int kShapeButtons[4] = {1091, 1092, 1447, 1448};
    static constexpr int kRightSide = 1096;
    static constexpr int kLeftSide = 1097;
    static constexpr int kWallCheck = 1094;
    static constexpr int kWidthEdit = 1095;

    CStrairsDlg();

    int check = 0;       // 壁厚考慮
    float width = 0.0f;  // 階段幅, 0..9999

protected:
    void OnInitPalette() override;
    void DoDataExchange(qv::DataExchange& dx) override;
    void OnNotify(int id, qv::Notify what) override;

private:
    void OnShapeRadio(int shape);
    void OnDirectionRadio(int side);
    void OnWallCheck();
    void OnWidthChange();
};
