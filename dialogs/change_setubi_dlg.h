// "設備作図属性変更": an equipment symbol's category and item (the
// catalogue of the equipment palette, with its preview), its angle and its
// reference point; and the two fill colours of the category shown, which
// belong to the category, not to the symbol: a colour chosen here is the
// category's at once, also when the dialog is then cancelled.
#pragma once

#include "dialogs/colour_button.h"
#include "dialogs/property_dialog.h"

class CChangeSetubiDlg : public CPropertyDialog {
public:
    CChangeSetubiDlg();

    // The category buttons, categories 0..11.
    static constexpr int kCategoryButtons[12] = {1274, 1275, 1276, 1277, 1278, 1279,
                                                 1280, 1281, 1015, 1016, 1017, 1018};
    static constexpr int kPreview = 1287;
    static constexpr int kItemList = 1282;
    static constexpr int kAngleEdit = 1285;
    static constexpr int kAnchorCombo = 1288;
    static constexpr int kFill1Button = 1019;
    static constexpr int kFill2Button = 1020;

    int category = 0;     // 0..11
    int item = 0;         // within the category
    float angle = 0.0f;   // degrees, 0..360
    int anchorIndex = 0;  // reference point 0..4

protected:
    void DoDataExchange(qv::DataExchange& dx) override;
    void InitControls() override;
    void OnControl(int id, qv::Notify what) override;
    void OnOK() override;

private:
    // The category's item names, the entry of `item` selected.
    void FillItemList();
    // The colour buttons show the category's two fill colours.
    void ShowFillColours();
    // Fill colour `which` (0 or 1) of the category, chosen with the colour
    // dialog.
    void ChooseFillColour(int which);

    CColourButton fills_[2];
};
