// What the tests of the user interface need of the toolkit, without naming
// it: the application object, the event loop, and input delivered the way
// the toolkit delivers the user's (so the application's input filter sees
// it too).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/vector_icon.h"
#include "platform/view_window.h"

namespace qv {
class Bitmap;
class Dialog;
class MainWindow;
class PictureWindow;
}  // namespace qv

namespace qv::test {

// The application object of the test binary (made once).
void EnsureApplication();
// Handles waiting events; with `milliseconds` keeps doing so that long, so
// that timers can fire.
void ProcessEvents(int milliseconds = 0);

// A key press and release (a Windows key code) on the window that has the
// focus, else on the main window.
void PressKey(MainWindow& window, int key);
// A press and release of a mouse button on the main window's menu bar area.
void ClickMainWindow(MainWindow& window);
// Mouse input on the view's client area, as the user's would arrive.
void MouseDown(ViewWindow& view, MouseButton button, int x, int y, unsigned flags = 0);
void MouseUp(ViewWindow& view, MouseButton button, int x, int y, unsigned flags = 0);
void MouseDoubleClick(ViewWindow& view, MouseButton button, int x, int y, unsigned flags = 0);
void MouseMove(ViewWindow& view, int x, int y, unsigned flags = 0);
// The wheel turned by `delta` (120 a notch, positive away from the user);
// `flags` holds kMkShift and kMkControl as the user holds them.
void MouseWheel(ViewWindow& view, int delta, int x, int y, unsigned flags = 0);
void KeyOnView(ViewWindow& view, int key, unsigned modifiers = 0);
// Text typed into the view's in-place edit box as the desktop's input method
// hands it over (a committed composition, UTF-8), at the cursor.
void TypeInViewEditBox(ViewWindow& view, const std::string& utf8);
// A key press and release (a Windows key code) in the in-place edit box, as
// the toolkit delivers it: the shortcut query first, then the key itself
// unless a shortcut took it.
void KeyInViewEditBox(ViewWindow& view, int key);

// Alt and a letter typed on the main window, as the user types them: a menu
// title's mnemonic opens its menu.
void PressAltKey(MainWindow& window, char letter);
// The index of the menu bar's menu that is open, or -1; CloseMenus closes it.
int OpenMenuIndex(MainWindow& window);
void CloseMenus(MainWindow& window);

// The title-bar buttons a window asks the window manager for.
struct TitleButtons {
    bool minimize = false;
    bool maximize = false;
    bool close = false;
    bool fixedSize = false;
};
// Looks at the next modal window (a message box, or a dialog run without a
// modal hook) once it shows, hands what it asks for to `inspect`, and closes
// it as its Escape key would.
void InspectNextModalWindow(std::function<void(const TitleButtons&)> inspect);

// Gives the main window this size (not maximised) and lays it out.
void ResizeMainWindow(MainWindow& window, int width, int height);
// What each tool-bar button shows, bar by bar in the window; a dialog hosted
// in a bar comes with command 0.
struct ShownToolButton {
    int bar = 0;           // the tool bar's id
    int command = 0;
    bool icon = false;     // shows an icon and no text
    std::string tip;       // CP932
    bool inWindow = false; // shown whole within the window (not in an overflow menu)
};
std::vector<ShownToolButton> ShownToolButtons(MainWindow& window);
// The pointer come to rest on the tool-bar button of `command`, and then
// gone off the tool bars.
void HoverToolButton(MainWindow& window, int command);
void LeaveToolBars(MainWindow& window);

// The pixels (ARGB, row by row) of a vector icon drawn at size x size.
std::vector<std::uint32_t> RenderIcon(const VectorIcon& icon, int size);

// Drops files (file system paths) on the main window.
void DropFiles(MainWindow& window, const std::vector<std::string>& paths);
// The desktop's session about to end, as its session manager asks the
// program (with leave to interact); false when the program asked it to stop.
bool EndSession(MainWindow& window);

// Presses a tool bar button (the first one with the command).
bool ClickToolButton(MainWindow& window, int command);

// Dialogs and tool palettes.
// The close box of a dialog's window pressed: the close request it sends.
void PressCloseBox(Dialog& dialog);
// A key press and release on the control of the dialog that has the focus
// (the dialog's window when none has).
// `modifiers`: kMkShift and kMkControl of platform/keys.h.
void PressKeyInDialog(Dialog& dialog, int key, unsigned modifiers = 0);
// The window's style: a tool window, and whether its caption has a close box.
bool IsToolWindow(const Dialog& dialog);
bool HasCloseBox(const Dialog& dialog);

// Where windows lie on the screen (its own pixels).
// The tool bars the main window shows, each by its id.
struct ShownToolBar {
    int bar = 0;
    DialogRect rect;
};
std::vector<ShownToolBar> ShownToolBars(MainWindow& window);
// The work areas of the screens.
std::vector<DialogRect> ScreenWorkAreas();
// A dialog's window, its frame included.
DialogRect WindowRect(const Dialog& dialog);
// The user drags the window so that its client area starts at the screen
// point.
void DragWindowTo(Dialog& dialog, int x, int y);
// The window's own tool tip (CP932), and the width its caption needs beside
// the title bar's buttons.
std::string WindowTip(const Dialog& dialog);
int WidthForCaption(const Dialog& dialog);
// A control as it is painted now; null for an unknown id or before creation.
std::unique_ptr<Bitmap> GrabControl(const Dialog& dialog, int id);
// The dialog's whole client area as it is painted now; null before creation.
std::unique_ptr<Bitmap> GrabDialog(const Dialog& dialog);
// A click of the left mouse button on an entry of a list box.
void ClickListEntry(Dialog& dialog, int id, int index);
// The control that holds the dialog's keyboard focus (the last one given
// it, also while the window is not shown); 0 when none.
int FocusedControl(const Dialog& dialog);
// What a modal dialog's window was ended with (EndDialog); 0 while it
// runs.
int EndedWith(const Dialog& dialog);
// The control of a dialog loses the focus to a click elsewhere.
void TakeFocusFromControl(Dialog& dialog, int id);
// A mouse button pressed, released or double-clicked at a point of the
// dialog's client area, delivered to what lies under it (a picture frame
// lets it through to the dialog).
void MouseOnDialog(Dialog& dialog, MouseButton button, Dialog::MouseAction action, int x, int y);
// A click of the left mouse button on a tab of a tab control.
void ClickTab(Dialog& dialog, int id, int index);
// A click of the left mouse button on an entry of a tree control (scrolled
// into view first).
void ClickTreeItem(Dialog& dialog, int id, Dialog::TreeItem item);

}  // namespace qv::test
