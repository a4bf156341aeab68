// The mouse on a dialog's controls, as the user's hand works it: each
// press, release or double click lands in the middle of a control, on what
// lies under it there.
#pragma once

#include "platform/dialog.h"
#include "platform/window_test_support.h"

// `button` pressed, released or double-clicked in the middle of control
// `id`.
inline void MouseOnControl(qv::Dialog& dialog, int id, qv::MouseButton button, qv::Dialog::MouseAction action)
{
    const qv::DialogRect r = dialog.ItemWindowRect(id);
    qv::test::MouseOnDialog(dialog, button, action, r.x + r.width / 2, r.y + r.height / 2);
}

// `button` pressed in the middle of one control and released in the middle
// of another (or the same).
inline void PressAndRelease(qv::Dialog& dialog, int pressOn, int releaseOn,
                            qv::MouseButton button = qv::MouseButton::left)
{
    MouseOnControl(dialog, pressOn, button, qv::Dialog::MouseAction::down);
    MouseOnControl(dialog, releaseOn, button, qv::Dialog::MouseAction::up);
}

// A click of the left button in the middle of a control.
inline void ClickControl(qv::Dialog& dialog, int id) { PressAndRelease(dialog, id, id); }
