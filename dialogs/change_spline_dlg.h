// "曲線作図属性変更": the line type and colour of a spline or free-hand curve.
#pragma once

#include "dialogs/property_dialog.h"

class CChangeSplineDlg : public CPropertyDialog {
public:
    CChangeSplineDlg();

    static constexpr int kPreview = 1330;
    static constexpr int kLineTypeList = 1328;
    static constexpr int kColourButton = 1329;
};
