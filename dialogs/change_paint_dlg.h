// "塗潰し作図属性変更": the colour of a solid fill.
#pragma once

#include "dialogs/property_dialog.h"

class CChangePaintDlg : public CPropertyDialog {
public:
    CChangePaintDlg();

    static constexpr int kPreview = 1378;
    static constexpr int kColourButton = 1377;

protected:
    void OnControl(int id, qv::Notify what) override;
};
