// What the view and the tools ask of the frame that holds them: the palettes
// of the tool groups, the routing of a chosen menu command, the pointer's
// coordinates in the status bar, the grid bar's list, the owner of the view's
// dialogs, the message bar's prompt, the view itself and the operation box.
// The frame implements it and installs itself while it exists; without one
// the view and the tools do without.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace qv {
class Dialog;
class MainWindow;
}  // namespace qv

class CViewBase;

class ViewFrame {
public:
    // Makes a palette (not yet created).
    using PaletteFactory = std::function<std::unique_ptr<qv::Dialog>()>;

    // The palettes are made by their own tool groups, which register them
    // here by PopupKind; the frame makes them from here when it opens one.
    // Returns the factory the kind had before (tests put it back).
    static PaletteFactory RegisterPalette(int popupKind, PaletteFactory factory);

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

    // The view the frame holds (null before it has one).
    virtual CViewBase* View() const = 0;

    // The operation box of the kind (1..14) in the operation bar, 0 none;
    // the keyboard focus to the box shown.
    virtual void SetOperationBox(int kind) = 0;
    virtual void FocusOperationBox() = 0;

protected:
    ~ViewFrame() = default;

    // A new palette of the kind from its registered factory (null when none
    // is registered).
    static std::unique_ptr<qv::Dialog> MakePalette(int popupKind);
};

// The frame that holds the view, or null.
ViewFrame* CurrentViewFrame();
void SetViewFrame(ViewFrame* frame);
