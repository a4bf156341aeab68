// The equipment palette (dialog 259 "設備作図"): twelve push-like picture
// buttons for the category (ToolSettings::setubiCategory), the list of the
// category's items (setubiItem), a preview of the chosen symbol, the
// reference point (setubiAnchor) and the check 壁厚を考慮する
// (considerWallThickness). The equipment tool reads them at its next move.
#pragma once

#include "tools/tool_palette.h"

class CPopSetubiDlg : public CToolPalette {
public:
    static constexpr int kCategoryButtons[12] = {1079, 1080, 1081, 1083, 1084, 1085,
                                                 1086, 1087, 1010, 1012, 1013, 1014};
    static constexpr int kPreview = 1090;
    static constexpr int kItemList = 1089;
    static constexpr int kAnchorCombo = 1103;
    static constexpr int kWallCheck = 1102;

    CPopSetubiDlg();

    int check = 0;        // 壁厚を考慮する
    int anchorIndex = 0;  // the reference point 0..4

protected:
    void OnInitPalette() override;
    void DoDataExchange(qv::DataExchange& dx) override;
    void OnNotify(int id, qv::Notify what) override;

private:
    // The category's item names, the entry of `item` selected.
    void FillItemList(int category, int item);
    void OnCategoryButton(int category);
    void OnItemListChange();
    void OnAnchorChange();
    void OnWallCheck();
};
