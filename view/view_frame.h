// What the view asks of the frame that holds it: the palettes of the tool
// groups, the routing of a chosen menu command, the pointer's coordinates in
// the status bar, the grid bar's list, the owner of the view's dialogs and the
// message bar's prompt. The frame implements it and installs itself while it
// exists; without one the view does without.
#pragma once

#include <string>

namespace qv {
class Dialog;
class MainWindow;
}  // namespace qv

class ViewFrame {
public:
    // The palette of the group (PopupKind): opened when it does not exist,
    // closed, and the one that is open (null when none).
    virtual void OpenPopup(int popupKind) = 0;
    virtual void ClosePopup(int popupKind) = 0;
    virtual qv::Dialog* Popup(int popupKind) const = 0;

    // Sends a command through the frame's routing, as the menu would.
    virtual void SendCommand(int id) = 0;

    // The pointer's model coordinates relative to the user origin.
    virtual void ShowPointerCoordinates(float x, float y) = 0;

    // The module value changed: the grid bar lists its subdivisions anew.
    virtual void RefillGridBar() = 0;

    // The window the view's dialogs and message boxes belong to.
    virtual qv::MainWindow& Window() = 0;

    // The message bar: shows the prompt (already cut to its length) with the
    // alert flag cleared and repaints at once; the prompt it shows.
    virtual void ShowPrompt(const std::string& text) = 0;
    virtual std::string Prompt() const = 0;

protected:
    ~ViewFrame() = default;
};

// The frame that holds the view, or null.
ViewFrame* CurrentViewFrame();
void SetViewFrame(ViewFrame* frame);
