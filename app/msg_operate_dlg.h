// The message bar's dialog: one static control that shows the current prompt
// in blue, or in red when it is an alert, on white.
#pragma once

#include <string>

#include "platform/dialog.h"

class CMsgOperateDlg : public qv::Dialog {
public:
    CMsgOperateDlg();

    // Shows `text` in the control at once.
    void OnPaint();

    // Set: the text is drawn in the alert colour. Every prompt writer clears it.
    int alertFlag = 0;
    // The prompt, CP932, at most 127 bytes.
    std::string text;

protected:
    bool OnInitDialog() override;
};
