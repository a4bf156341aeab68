// The view's in-place edit box: a single-line edit control (control 1000)
// laid over the view's client area, made hidden with the view's window and
// living as long as it. The program moves, sizes, enables, fills, focuses,
// reads and hides it; the user types into it with the desktop's input
// method (Japanese included). Enter in the box goes to the view's handler
// (ViewHandler::OnEditBoxEnter) and not to the view's accelerators.
//
// Texts cross here as CP932; positions and sizes are the view's device
// pixels (its bitmap's), like every point of the view's input.
#pragma once

#include <memory>
#include <string>

#include "platform/gdi_objects.h"

namespace qv {

class ViewEditBox;

namespace detail {
void* WidgetOf(const ViewEditBox& box);
}  // namespace detail

class ViewEditBox {
public:
    static constexpr int kControlId = 1000;

    ~ViewEditBox();
    ViewEditBox(const ViewEditBox&) = delete;
    ViewEditBox& operator=(const ViewEditBox&) = delete;

    // Left and top in the client area, width and height.
    void Move(int left, int top, int width, int height);
    Rect Geometry() const;
    void Show(bool shown);
    bool IsShown() const;
    void Enable(bool enabled);
    bool IsEnabled() const;

    void SetText(const std::string& cp932);
    // The text typed, in CP932. False when it holds a character that CP932
    // cannot hold (the text then has '?' in its place).
    bool GetText(std::string* cp932) const;

    // The keyboard focus to the box.
    void SetFocus();
    bool HasFocus() const;

    // The extent of a text in the box's font.
    Size TextExtent(const std::string& cp932) const;

    // Made by the view's window only.
    struct Impl;
    explicit ViewEditBox(std::unique_ptr<Impl> impl);

private:
    friend void* detail::WidgetOf(const ViewEditBox& box);
    std::unique_ptr<Impl> impl_;
};

}  // namespace qv
