// The view: a child of the main window whose picture is a retained bitmap of
// its client area. The program draws into the bitmap at any time (through a
// device context from CreateBitmapDc) and then calls Invalidate or
// UpdateNow; painting only copies the bitmap to the screen. The bitmap
// follows the client area's size (device pixels) and is filled white when it
// is resized.
//
// Input arrives as the program's handler expects it from Windows: points in
// client pixels, the MK_* key-state flags, and a double click as down, up,
// double click, up. Scroll bars work in the manner of a scroll view: a total
// size, a page and a line step per axis, and a scroll position.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/main_window.h"
#include "platform/view_edit_box.h"

namespace qv {

class ViewWindow;

namespace detail {
void* WidgetOf(const ViewWindow& view);
}  // namespace detail

enum class MouseButton { left, right, middle };

class ViewHandler {
public:
    virtual ~ViewHandler() = default;
    virtual void OnButtonDown(MouseButton, unsigned /*flags*/, int /*x*/, int /*y*/) {}
    virtual void OnButtonUp(MouseButton, unsigned /*flags*/, int /*x*/, int /*y*/) {}
    virtual void OnButtonDblClk(MouseButton, unsigned /*flags*/, int /*x*/, int /*y*/) {}
    virtual void OnMouseMove(unsigned /*flags*/, int /*x*/, int /*y*/) {}
    // `delta` in the wheel's units (120 per notch, positive away from the user).
    virtual void OnMouseWheel(unsigned /*flags*/, int /*delta*/, int /*x*/, int /*y*/) {}
    // Windows key codes and kMod* flags; keys that are accelerators arrive as
    // commands instead.
    virtual void OnKeyDown(int /*key*/, unsigned /*modifiers*/) {}
    virtual void OnKeyUp(int /*key*/, unsigned /*modifiers*/) {}
    // Typed text, CP932.
    virtual void OnChar(const std::string& /*text*/) {}
    // The client area has a new size; the bitmap has been resized and filled
    // white, so the handler draws it again. Before the client area is first
    // on the screen, only the size it shows at is reported, as it shows.
    // The scroll position may have changed with it (ScrollX, ScrollY): the
    // range follows the size, and a client area that the frame's bars moved
    // within the window keeps the picture where it was on the screen.
    virtual void OnSize(int /*width*/, int /*height*/) {}
    // The scroll position changed (by the user, by ScrollTo, or because the
    // frame's bars moved the client area without resizing it).
    virtual void OnScroll(int /*x*/, int /*y*/) {}
    // Enter was pressed in the in-place edit box.
    virtual void OnEditBoxEnter() {}
    // Escape was pressed in the in-place edit box.
    virtual void OnEditBoxEscape() {}
};

class ViewWindow {
public:
    explicit ViewWindow(ViewHandler& handler);
    ~ViewWindow();
    ViewWindow(const ViewWindow&) = delete;
    ViewWindow& operator=(const ViewWindow&) = delete;

    // The client area's picture, in device pixels.
    Bitmap& Image();
    int ClientWidth() const;
    int ClientHeight() const;
    // Where the client area's top-left corner lies on the screen (the
    // screen's own pixels, in which dialogs are placed).
    void ClientScreenPosition(int* x, int* y) const;

    // Shows the bitmap again, later (Invalidate) or at once (UpdateNow).
    void Invalidate();
    void UpdateNow();

    // Scroll sizes in client pixels; a total no larger than the client area
    // hides that axis's scroll bar.
    void SetScrollSizes(int totalWidth, int totalHeight, int pageWidth, int pageHeight,
                        int lineWidth, int lineHeight);
    void ScrollTo(int x, int y);
    int ScrollX() const;
    int ScrollY() const;

    void SetFocus();
    bool HasFocus() const;
    // Mouse capture in the manner of SetCapture/ReleaseCapture: while it is
    // held, moves and releases outside the client area still arrive.
    void SetCapture();
    void ReleaseCapture();
    bool HasCapture() const;

    // A context menu at a client point; the command chosen, 0 for none.
    // While a popup-menu hook is set, the hook answers instead.
    int TrackPopupMenu(const std::vector<MenuItem>& items, int x, int y);

    // The in-place edit box over the client area (hidden until shown).
    ViewEditBox& EditBox();

    struct Impl;

private:
    friend void* detail::WidgetOf(const ViewWindow& view);
    std::unique_ptr<Impl> impl_;
};

// The lines one notch of the mouse wheel scrolls, as the desktop sets it.
int WheelScrollLines();

// Answers TrackPopupMenu in place of the user (tests): the items and the
// client point, the command chosen or 0. Returns the previous hook.
using PopupMenuHook = std::function<int(const std::vector<MenuItem>& items, int x, int y)>;
PopupMenuHook SetPopupMenuHook(PopupMenuHook hook);

}  // namespace qv
