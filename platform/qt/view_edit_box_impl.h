// The toolkit side of the view's in-place edit box, which the view's window
// makes. Private to the Qt implementation.
#pragma once

#include <memory>

#include "platform/view_edit_box.h"
#include "platform/view_window.h"

class QLineEdit;
class QWidget;

namespace qv {

struct ViewEditBox::Impl {
    QLineEdit* edit = nullptr;  // owned by its parent widget
};

// The box as a hidden, disabled child of `parent`; Enter in it calls the
// handler's OnEditBoxEnter.
std::unique_ptr<ViewEditBox> MakeViewEditBox(QWidget* parent, ViewHandler& handler);

}  // namespace qv
