// The base of the operation boxes: the small dialogs shown one at a time in
// the main frame's operation bar, in which a tool takes typed values.
//
// A box never calls a tool. It shows values of ToolSettings and writes one
// back when the user has finished with its control: an edit box when it
// loses the focus, a check box, radio button or list when it is clicked.
// Enter and Escape do nothing in a box (they neither commit nor close it).
//
// The main frame makes the box of a kind (CMainFrame::RegisterOperationBox
// and SetOperationBox), creates its window in the operation bar, fills its
// controls (UpdateData(false)) and, when another kind is asked for,
// destroys it without reading it again. The fourteen boxes of the drafting
// and editing tools are in dialogs/operation_boxes.h.
#pragma once

#include "platform/dialog.h"
#include "platform/keys.h"

class COperationBox : public qv::Dialog {
public:
    using qv::Dialog::Dialog;

protected:
    // The one key filter of every box: Enter and Escape go nowhere, every
    // other key (Tab, the arrows) takes the dialog's normal path.
    bool PreTranslateKey(int key) override { return key == qv::vk::kReturn || key == qv::vk::kEscape; }
};
