// "多角形作図属性変更": a polygon's line type and colour.
#pragma once

#include "dialogs/property_dialog.h"

class CChangePolyDlg : public CPropertyDialog {
public:
    CChangePolyDlg();

    static constexpr int kLineTypeList = 1457;
    static constexpr int kColourButton = 1458;
};
