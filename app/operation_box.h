// The base of the operation boxes: the small dialogs shown one at a time in
// the main frame's operation bar, in which a tool takes typed values.
#pragma once

#include "platform/dialog.h"

class COperationBox : public qv::Dialog {
public:
    using qv::Dialog::Dialog;

    // Data exchange: false loads the controls from the box's members, true
    // stores (and checks) the controls' values into them. False when a
    // value is refused.
    virtual bool UpdateData(bool saveAndValidate) = 0;
};
