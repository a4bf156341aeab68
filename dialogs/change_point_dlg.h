// "点作図属性変更": a point's position relative to the user origin, its
// marker size and its colour.
#pragma once

#include "dialogs/line_combo_box.h"
#include "dialogs/property_dialog.h"

class CChangePointDlg : public CPropertyDialog {
public:
    CChangePointDlg();

    static constexpr int kPreview = 1327;
    static constexpr int kXEdit = 1323;
    static constexpr int kYEdit = 1324;
    static constexpr int kMarkerList = 1325;
    static constexpr int kColourButton = 1326;

    // The marker list's entry for a point's marker code (the tens digit of
    // its word3): 4 or less the first entry, 5, 6, 7 the next three; and
    // the code an entry gives back (the first 0).
    static int MarkerIndexOfCode(int code);
    static int CodeOfMarkerIndex(int index);

    float x = 0.0f;
    float y = 0.0f;
    int markerIndex = 0;

protected:
    void InitControls() override;
    void OnControl(int id, qv::Notify what) override;
    void OnOK() override;

private:
    CLineComboBox markers_;
};
