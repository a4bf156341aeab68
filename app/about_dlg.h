// The About box (dialog 100).
#pragma once

#include "platform/dialog.h"

class CAboutDlg : public qv::Dialog {
public:
    CAboutDlg();
};
