// The standard colour dialog with its sixteen custom colours.
#pragma once

#include <array>
#include <functional>

#include "platform/gdi_objects.h"

namespace qv {

class MainWindow;

using CustomColors = std::array<ColorRef, 16>;

// Runs the colour dialog starting on `initial`; true with `chosen` set when
// the user confirms. The dialog offers `custom` as its custom colours and
// hands them back as the user left them, whether the dialog was confirmed
// or cancelled. Without an array the dialog keeps a set of its own that
// lasts as long as the program runs (white at first).
bool ChooseColor(ColorRef initial, ColorRef& chosen, CustomColors* custom, MainWindow* owner = nullptr);

// Tests stand in for the user: the hook sees the dialog as it was opened,
// may change its colours as the user would, and returns kIdOk or kIdCancel
// (platform/message_box.h). Returns the previous hook.
class ColorDialogControl {
public:
    virtual ~ColorDialogControl() = default;
    virtual ColorRef Current() const = 0;
    virtual void SetCurrent(ColorRef colour) = 0;
    virtual ColorRef Custom(int index) const = 0;
    virtual void SetCustom(int index, ColorRef colour) = 0;
};
using ColorDialogHook = std::function<int(ColorDialogControl&)>;
ColorDialogHook SetColorDialogHook(ColorDialogHook hook);

}  // namespace qv
