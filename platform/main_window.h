// The program's main window: a menu bar built from the program's menu
// tables, tool bars docked at the top or the bottom (buttons with command
// numbers, and dialogs hosted in them), a status bar of panes, one central
// view, dropped files and the close question.
//
// Texts are CP932 bytes; dropped paths are file system bytes (UTF-8).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/command.h"
#include "platform/keys.h"
#include "platform/vector_icon.h"

namespace qv {

class MainWindow;
class ToolBar;
class ViewWindow;

namespace detail {
// The toolkit's widget behind a window of the layer (for the layer's own
// implementation files only).
void* WidgetOf(const MainWindow& window);
void* WidgetOf(const ToolBar& bar);
// The widget that owns a dialog or message box: that of `owner`, or of the
// application's main window when no owner is given; null when there is none.
void* OwnerWidgetOf(MainWindow* owner);
// What the window does when the desktop's session is about to end (the
// user logs out): asks the handler, which may ask and save; false when the
// ending should stop.
bool QueryEndSession(MainWindow& window);
}  // namespace detail

// One item of a menu. A command of 0 with items is a pop-up, a command of 0
// without text a separator. In the text "&" marks the access key and "\t"
// begins the shortcut shown at the right.
struct MenuItem {
    int command = 0;
    std::string text;
    std::string statusText;  // shown in the message pane while highlighted
    std::vector<MenuItem> items;

    bool IsSeparator() const { return command == 0 && text.empty() && items.empty(); }
    bool IsPopup() const { return command == 0 && !text.empty(); }
};

// One button of a tool bar; a command of 0 is a separator.
struct ToolButton {
    int command = 0;
    std::string label;       // short text on the button (its name where no icon shows)
    std::string tip;         // tool tip
    std::string statusText;  // shown in the message pane while the pointer is on it
    VectorIcon icon;         // when given, the button shows it in place of the label
};

enum class DockSide { top, bottom };

struct ToolBarSpec {
    int id = 0;
    std::string caption;     // shown while the bar floats
    DockSide side = DockSide::top;
    bool newRow = false;     // starts a new row instead of docking right of the previous bar
    bool dockTopBottomOnly = false;
    std::vector<ToolButton> buttons;
};

class ToolBar {
public:
    ~ToolBar();
    ToolBar(const ToolBar&) = delete;
    ToolBar& operator=(const ToolBar&) = delete;

    int Id() const { return id_; }
    void SetVisible(bool visible);
    bool IsVisible() const;  // shown (it may still lie outside the screen offscreen)
    int ButtonCount() const;  // separators included
    int ButtonCommand(int index) const;

    struct Impl;

private:
    friend class MainWindow;
    friend void* detail::WidgetOf(const ToolBar& bar);
    ToolBar(int id, std::unique_ptr<Impl> impl);
    int id_;
    std::unique_ptr<Impl> impl_;
};

enum class PaneKind {
    message,  // the framework's message pane: prompts of menus and buttons
    text,     // a pane the program writes
    kana,     // the lock indicators
    caps,
    num,
    scroll,
};

struct StatusPane {
    PaneKind kind = PaneKind::text;
    std::string text;  // the first text; it also sets the pane's width
};

// What the window asks of the program.
class MainWindowHandler {
public:
    virtual ~MainWindowHandler() = default;
    virtual void OnCommand(int id) = 0;
    // The state of a menu item or button; asked before a menu opens and
    // while tool bars are shown.
    virtual CommandState OnUpdateCommand(int id) = 0;
    virtual void OnDropFiles(const std::vector<std::string>& paths) = 0;
    // The user (or Close) wants the window closed; false keeps it open.
    // A handler that fails on the way keeps it open too.
    virtual bool OnClose() = 0;
    // The desktop's session is about to end: the program may ask and save
    // what the user has not saved; false asks the desktop not to end it.
    // The window stays either way (the session may go on).
    virtual bool OnQueryEndSession() { return true; }
};

class MainWindow {
public:
    explicit MainWindow(MainWindowHandler& handler);
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    void SetTitle(const std::string& title);
    std::string Title() const;

    // Replaces the whole menu bar.
    void SetMenu(const std::vector<MenuItem>& menuBar);
    // Plain keys (no Ctrl or Alt) act only while the view or the frame has
    // the keyboard focus, so that they keep their meaning in hosted dialogs.
    void SetAccelerators(const std::vector<Accelerator>& table);

    ToolBar& AddToolBar(const ToolBarSpec& spec);
    ToolBar* FindToolBar(int id) const;

    void SetStatusPanes(const std::vector<StatusPane>& panes);
    int PaneCount() const;
    void SetPaneText(int index, const std::string& text);
    std::string PaneText(int index) const;
    // The message pane's text while nothing is highlighted.
    void SetIdleMessage(const std::string& text);

    void SetView(ViewWindow* view);
    void SetAcceptDrops(bool accept);

    void Show(bool maximized);
    bool IsVisible() const;
    // Asks the handler, then closes.
    void Close();
    // Paints what is pending at once.
    void UpdateNow();

    // Asks the handler for the state of every command in the menus and the
    // tool bars and shows it (also done on a timer while the window is up).
    void UpdateCommandStates();
    // The state shown for a command (its first menu item or button).
    CommandState ShownState(int command) const;
    bool HasCommand(int command) const;
    // The texts of the menu bar's pop-ups, in order.
    std::vector<std::string> MenuTitles() const;
    // The items of a pop-up of the menu bar as built, by position.
    std::vector<MenuItem> MenuItems(int popupIndex) const;
    // Sends a command as if it had been chosen.
    void SendCommand(int command);

    // Writes the window's current picture as PNG.
    bool SaveScreenshot(const std::string& path) const;

    struct Impl;

private:
    friend void* detail::WidgetOf(const MainWindow& window);
    friend bool detail::QueryEndSession(MainWindow& window);
    std::unique_ptr<Impl> impl_;
};

}  // namespace qv
