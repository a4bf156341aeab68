// "階段作図属性変更": the stairs' shape (the four shapes of the stairs
// palette: plain, with the walking line, cut, cut with the walking line),
// the side they are laid on, the wall-thickness option and their width.
#pragma once

#include "dialogs/property_dialog.h"

// What the dialog and the stairs palette say to a width that leaves the
// stairs no figure (UTF-8).
inline constexpr char kBadStairsWidth[] = "階段幅の入力に誤りがあります！";

class CChangeStairsDlg : public CPropertyDialog {
public:
    CChangeStairsDlg();

    // The shape buttons, shape index 0..3 (low + 2 x high) from left to
    // right.
    static constexpr int kShapeButtons[4] = {1267, 1449, 1268, 1451};
    static constexpr int kRightSideRadio = 1269;  // side 0
    static constexpr int kLeftSideRadio = 1270;   // side 1
    static constexpr int kWallCheck = 1271;
    static constexpr int kWidthEdit = 1273;

    int high = 0;  // the shape's high bit (cut stairs), 0 or 1
    int low = 0;   // the shape's low bit (the walking line), 0 or 1
    int side = 0;  // 0 right, 1 left
    int wallCheck = 0;
    float width = 0.0f;  // 0..9999, wide enough for a figure (StairsHaveFigure)
    // The wall thickness the stairs take into account on a wall.
    float wallThickness = 0.0f;

protected:
    void DoDataExchange(qv::DataExchange& dx) override;
    void InitControls() override;
    void OnControl(int id, qv::Notify what) override;
    void OnOK() override;
};
