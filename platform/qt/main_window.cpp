/*
 * Builds the program's main window on QMainWindow and passes what the user does in it to a
 * MainWindowHandler. Every menu item and tool-bar button becomes a QAction filed under its command
 * number, so one answer from the handler sets the state of all actions of that command. Actions,
 * accelerators and SendCommand meet in RunCommand, which refreshes the states afterwards; a timer
 * and the opening of a menu refresh them as well. Window texts are CP932 on the outside and
 * QString within. The key translation used for the accelerators is here too.
 */
#include "platform/main_window.h"
#include "platform/qt/qt_text.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QKeySequence>
#include <QLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPixmap>
#include <QSessionManager>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <map>
#include <utility>

#include "platform/application.h"
#include "platform/cp932.h"
#include "platform/qt/guarded_application.h"
#include "platform/qt/key_codes.h"
#include "platform/qt/vector_icon.h"
#include "platform/view_window.h"

namespace qv {

namespace {

// The side of a tool-bar icon, in the window's pixels.
constexpr int kToolBarIconSize = 20;

// Menu texts may give the access key after the shortcut ("開く...\tCtrl+O(&O)");
// the toolkit shows everything after the tab as the shortcut, so the access
// key moves in front of it.
QString MenuText(const std::string& cp932)
{
    QString text = FromCp932(cp932);
    int tab = text.indexOf(QLatin1Char('\t'));
    if (tab < 0)
        return text;
    // For "開く...\tCtrl+O(&O)" the tail is "Ctrl+O(&O)" and `open` is 6; the key "(&O)" is cut off
    // and the result is "開く...(&O)\tCtrl+O". A tail that does not end in a bracket is left alone.
    QString tail = text.mid(tab + 1);
    int open = tail.indexOf(QStringLiteral("(&"));
    if (open >= 0 && tail.endsWith(QLatin1Char(')'))) {
        QString key = tail.mid(open);
        tail.truncate(open);
        return text.left(tab) + key + QLatin1Char('\t') + tail;
    }
    return text;
}

// Calls `onLeave` when the pointer leaves the object watched: a tool bar's
// button hint goes when the pointer leaves the bar.
class LeaveWatcher : public QObject {
public:
    // The watched object becomes the parent, so Qt deletes the watcher along with it and nobody
    // else has to keep the pointer.
    LeaveWatcher(QObject* watched, std::function<void()> onLeave) : QObject(watched), onLeave_(std::move(onLeave))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Leave)
            onLeave_();
        // The event is only observed; the watched object still receives it.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onLeave_;
};

// A pair of key numbers that no arithmetic connects.
struct KeyName {
    int vk;
    Qt::Key key;
};

// Searched from the front in both directions. Digits, letters and function keys are missing
// because the functions below compute them.
const KeyName kKeys[] = {
    {vk::kBack, Qt::Key_Backspace}, {vk::kTab, Qt::Key_Tab},       {vk::kReturn, Qt::Key_Return},
    {vk::kEscape, Qt::Key_Escape},  {vk::kSpace, Qt::Key_Space},   {vk::kPrior, Qt::Key_PageUp},
    {vk::kNext, Qt::Key_PageDown},  {vk::kEnd, Qt::Key_End},       {vk::kHome, Qt::Key_Home},
    {vk::kLeft, Qt::Key_Left},      {vk::kUp, Qt::Key_Up},         {vk::kRight, Qt::Key_Right},
    {vk::kDown, Qt::Key_Down},      {vk::kInsert, Qt::Key_Insert}, {vk::kDelete, Qt::Key_Delete},
    {vk::kAdd, Qt::Key_Plus},       {vk::kSubtract, Qt::Key_Minus},
};

}  // namespace

int QtKeyOfVirtualKey(int key)
{
    // Digits and capital letters have the same numbers on both sides.
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        return key;
    // The function keys run in sequence on both sides, so F5 is F1 + 4 in each. Only F1 to F12 are
    // translated.
    if (key >= vk::kF1 && key < vk::kF1 + 12)
        return Qt::Key_F1 + (key - vk::kF1);
    for (const KeyName& k : kKeys)
        if (k.vk == key)
            return k.key;
    return 0;
}

int VirtualKeyOfQtKey(int key)
{
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        return key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return vk::kF1 + (key - Qt::Key_F1);
    // The keypad's Enter and the Backtab that Qt reports for Shift+Tab fold into Return and Tab.
    // The way back gives the plain keys, so the two functions are not exact inverses.
    if (key == Qt::Key_Enter)
        return vk::kReturn;
    if (key == Qt::Key_Backtab)
        return vk::kTab;
    for (const KeyName& k : kKeys)
        if (k.key == key)
            return k.vk;
    return 0;
}

// The Qt side of the window: turns close and drop events into handler calls. It refers to the Impl
// without owning it, so it has to be deleted before the Impl is.
class FrameWidget : public QMainWindow {
public:
    explicit FrameWidget(MainWindow::Impl& impl) : impl_(impl) {}

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    MainWindow::Impl& impl_;
};

// The QToolBar belongs to the frame. `commands` holds a 0 for each separator, which keeps its
// indexes equal to those of the specification.
struct ToolBar::Impl {
    QToolBar* bar = nullptr;
    std::vector<int> commands;
};

// What the main window's methods share. The widgets and actions are plain pointers owned by their
// Qt parents, so a pointer has to leave these containers before or together with its object.
struct MainWindow::Impl {
    MainWindowHandler& handler;
    FrameWidget* widget = nullptr;
    std::map<int, std::vector<QAction*>> actions;  // menu items and buttons by command
    std::vector<QAction*> menuActions;              // the menu bar's own
    // Kept apart from `actions`: InstallAccelerators deletes and rebuilds them, and UpdateStates
    // does not touch them.
    std::vector<QAction*> accelerators;
    // Kept so that the keys can be installed again when the view changes.
    std::vector<Accelerator> acceleratorTable;
    std::vector<std::unique_ptr<ToolBar>> toolBars;
    // In the order of SetStatusPanes. Hints go to the first one, whatever its kind.
    std::vector<QLabel*> panes;
    QString idleMessage;
    // Not owned; the destructor and SetView detach its widget from the frame.
    ViewWindow* view = nullptr;
    QTimer updateTimer;
    bool acceptDrops = false;

    explicit Impl(MainWindowHandler& h) : handler(h) {}

    // An empty text means that no hint applies and brings the idle message back.
    void ShowHint(const std::string& text)
    {
        if (!panes.empty())
            panes[0]->setText(text.empty() ? idleMessage : FromCp932(text));
    }

    // Makes an action and files it under its command. The parent decides how long the action
    // lives, and ForgetActionsOf finds it by that parent. With the frame as the receiver, both
    // connections end when the frame is deleted.
    QAction* CommandAction(QObject* parent, int command, const QString& text, const std::string& status)
    {
        auto* action = new QAction(text, parent);
        action->setData(command);
        QObject::connect(action, &QAction::triggered, widget, [this, command] { RunCommand(command); });
        QObject::connect(action, &QAction::hovered, widget, [this, status] { ShowHint(status); });
        actions[command].push_back(action);
        return action;
    }

    void RunCommand(int command)
    {
        // Chosen by the user the command comes through an event; sent by the
        // program it does not: either way nothing it throws goes further.
        detail::RunGuarded([this, command] {
            handler.OnCommand(command);
            // The command may have closed the window.
            if (widget)
                UpdateStates();
        });
    }

    void ApplyState(QAction* action, const CommandState& state)
    {
        action->setEnabled(state.enabled);
        // Qt ignores a tick on an action that is not checkable, so this comes first. Clicking a
        // ticked action makes Qt remove the tick itself; the UpdateStates after the command puts
        // back what the handler says.
        action->setCheckable(state.checked);
        action->setChecked(state.checked);
    }

    void UpdateStates()
    {
        // The handler is asked once per command, however many actions show it. It must not replace
        // the menu from OnUpdateCommand, since that would change this map during the loop.
        for (auto& [command, list] : actions) {
            CommandState state = handler.OnUpdateCommand(command);
            for (QAction* action : list)
                ApplyState(action, state);
        }
    }

    // Runs just before a menu opens, so its items are current and not as old as the last timer
    // tick. Submenus are passed over, as they update when they open themselves.
    void UpdateMenu(QMenu* menu)
    {
        for (QAction* action : menu->actions()) {
            if (action->menu())
                continue;
            // A separator carries no data, so its conversion fails and it is skipped.
            bool ok = false;
            int command = action->data().toInt(&ok);
            if (ok && command != 0)
                ApplyState(action, handler.OnUpdateCommand(command));
        }
    }

    void FillMenu(QMenu* menu, const std::vector<MenuItem>& items)
    {
        for (const MenuItem& item : items) {
            if (item.IsSeparator()) {
                menu->addSeparator();
            } else if (item.IsPopup()) {
                QMenu* sub = menu->addMenu(MenuText(item.text));
                WireMenu(sub);
                // Each level is wired on its own, so a submenu updates its items when it opens and
                // clears the hint when it closes.
                FillMenu(sub, item.items);
            } else {
                menu->addAction(CommandAction(menu, item.command, MenuText(item.text), item.statusText));
            }
        }
    }

    void WireMenu(QMenu* menu)
    {
        QObject::connect(menu, &QMenu::aboutToShow, widget, [this, menu] { UpdateMenu(menu); });
        QObject::connect(menu, &QMenu::aboutToHide, widget, [this] { ShowHint(std::string()); });
    }

    // Drops the actions that live below `owner` without deleting them. An action's parent is its
    // menu, and that menu may sit in other menus, so the whole chain of parents is climbed. The
    // objects must still exist at this point.
    void ForgetActionsOf(QObject* owner)
    {
        for (auto it = actions.begin(); it != actions.end();) {
            auto& list = it->second;
            std::erase_if(list, [owner](QAction* a) {
                for (QObject* o = a->parent(); o; o = o->parent())
                    if (o == owner)
                        return true;
                return false;
            });
            // A command left with no action is erased, which lets HasCommand test for the key
            // alone.
            it = list.empty() ? actions.erase(it) : std::next(it);
        }
    }

    void InstallAccelerators()
    {
        // Deleting an action also takes it off the widget it was added to.
        for (QAction* action : accelerators)
            delete action;
        accelerators.clear();
        QWidget* viewWidget = view ? static_cast<QWidget*>(detail::WidgetOf(*view)) : nullptr;
        for (const Accelerator& entry : acceleratorTable) {
            int key = QtKeyOfVirtualKey(entry.key);
            if (key == 0)
                continue;
            // Key and modifiers share one integer, as QKeySequence takes them: 'O' with
            // kModControl becomes 'O' | Qt::CTRL, that is Ctrl+O.
            int combined = key;
            if (entry.modifiers & kModShift)
                combined |= Qt::SHIFT;
            if (entry.modifiers & kModControl)
                combined |= Qt::CTRL;
            if (entry.modifiers & kModAlt)
                combined |= Qt::ALT;
            // Shift alone still counts as plain. Plain keys such as Delete or the arrows work only
            // while the view or a child of it has the focus, so they are not taken from a text
            // field elsewhere. Keys with Ctrl or Alt work in the whole window. Without a view the
            // frame is the host for both.
            bool plain = (entry.modifiers & (kModControl | kModAlt)) == 0;
            QWidget* host = plain && viewWidget ? viewWidget : widget;
            auto* action = new QAction(host);
            action->setShortcut(QKeySequence(combined));
            action->setShortcutContext(plain ? Qt::WidgetWithChildrenShortcut : Qt::WindowShortcut);
            int command = entry.command;
            QObject::connect(action, &QAction::triggered, widget, [this, command] { RunCommand(command); });
            host->addAction(action);
            accelerators.push_back(action);
        }
    }
};

void FrameWidget::closeEvent(QCloseEvent* event)
{
    // Refused until the handler says yes: one that fails on the way (its
    // save ran out of memory) leaves the window and the drawing.
    event->ignore();
    // The user's close and MainWindow::Close both arrive here, so the handler can refuse either.
    if (impl_.handler.OnClose()) {
        impl_.updateTimer.stop();
        event->accept();
    }
}

void FrameWidget::dragEnterEvent(QDragEnterEvent* event)
{
    if (impl_.acceptDrops && event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void FrameWidget::dropEvent(QDropEvent* event)
{
    if (!impl_.acceptDrops)
        return;
    // Paths go out as the bytes the file system uses, not as CP932 like the window's texts. URLs
    // that are not local files are left out, and the handler hears nothing if none remain.
    std::vector<std::string> paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
    event->acceptProposedAction();
    if (!paths.empty())
        impl_.handler.OnDropFiles(paths);
}

ToolBar::ToolBar(int id, std::unique_ptr<Impl> impl) : id_(id), impl_(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
ToolBar::~ToolBar() = default;

void ToolBar::SetVisible(bool visible)
{
    impl_->bar->setVisible(visible);
    // The frame lays its bars and client area out again at once, not at the
    // next turn of the event loop: the view takes its new size and place
    // before the program's next step reads them (a fit or zoom right after
    // a bar came or went fits the client area as it is).
    if (QWidget* frame = impl_->bar->window())
        if (QLayout* layout = frame->layout())
            layout->activate();
}

bool ToolBar::IsVisible() const
{
    // Asks for the bar's own setting: a bar that is switched on counts as visible even while the
    // frame itself is not shown.
    return !impl_->bar->isHidden();
}

// Separators count as buttons.
int ToolBar::ButtonCount() const
{
    return static_cast<int>(impl_->commands.size());
}

int ToolBar::ButtonCommand(int index) const
{
    // A separator and an index out of range both give 0.
    if (index < 0 || index >= ButtonCount())
        return 0;
    return impl_->commands[static_cast<std::size_t>(index)];
}

namespace detail {
void* WidgetOf(const MainWindow& window)
{
    return window.impl_->widget;
}
void* WidgetOf(const ToolBar& bar)
{
    return bar.impl_->bar;
}
void* OwnerWidgetOf(MainWindow* owner)
{
    // Without an owner the application's main window stands in; the result is null when there is
    // none either.
    if (!owner && Application::Instance())
        owner = Application::Instance()->GetMainWindow();
    return owner ? WidgetOf(*owner) : nullptr;
}
}  // namespace detail

MainWindow::MainWindow(MainWindowHandler& handler) : impl_(std::make_unique<Impl>(handler))
{
    // Made before the connections below, which all use the frame as their receiver.
    impl_->widget = new FrameWidget(*impl_);
    impl_->widget->resize(1024, 768);
    impl_->widget->setDockOptions(QMainWindow::AnimatedDocks);
    // Asks for the command states four times a second while the window is visible, so changes made
    // outside any command show up too.
    QObject::connect(&impl_->updateTimer, &QTimer::timeout, impl_->widget, [this] {
        if (impl_->widget->isVisible())
            impl_->UpdateStates();
    });
    impl_->updateTimer.start(250);
    // Logging out asks the program first, as a close does; the toolkit
    // itself closes no window then.
    if (qApp != nullptr)
        QObject::connect(qApp, &QGuiApplication::commitDataRequest, impl_->widget,
                         [this](QSessionManager& manager) {
                             // When the session manager allows no questions, the handler is not
                             // asked and the logout is not held up.
                             if (!manager.allowsInteraction())
                                 return;
                             const bool ending = detail::QueryEndSession(*this);
                             // Gives up the right to interact before any cancel, so that other
                             // programs can ask their own questions.
                             manager.release();
                             if (!ending)
                                 manager.cancel();
                         });
}

bool detail::QueryEndSession(MainWindow& window)
{
    // Stays false if the handler throws, so a failed save on the way stops the logout.
    bool ending = false;
    detail::RunGuarded([&] { ending = window.impl_->handler.OnQueryEndSession(); });
    return ending;
}

// Stops the timer, takes the view out, then deletes the frame while the Impl that it refers to
// still exists.
MainWindow::~MainWindow()
{
    impl_->updateTimer.stop();
    if (impl_->view) {
        // The view belongs to its own object; take it out before the frame goes.
        auto* viewWidget = static_cast<QWidget*>(detail::WidgetOf(*impl_->view));
        if (viewWidget && viewWidget->parent() == impl_->widget)
            impl_->widget->takeCentralWidget();
    }
    FrameWidget* widget = impl_->widget;
    impl_->widget = nullptr;
    delete widget;
}

void MainWindow::SetTitle(const std::string& title)
{
    impl_->widget->setWindowTitle(FromCp932(title));
}

std::string MainWindow::Title() const
{
    return ToCp932(impl_->widget->windowTitle());
}

void MainWindow::SetMenu(const std::vector<MenuItem>& menuBar)
{
    // A new bar in place of the old one, which goes with its menus and actions.
    impl_->ForgetActionsOf(impl_->widget->menuBar());
    // The old actions are already out of the map at this point, since setMenuBar disposes of the
    // old bar and they go with it. Tool-bar actions of the same commands stay filed.
    auto* bar = new QMenuBar;
    impl_->widget->setMenuBar(bar);
    for (const MenuItem& item : menuBar) {
        if (item.IsPopup()) {
            QMenu* menu = bar->addMenu(MenuText(item.text));
            impl_->WireMenu(menu);
            // An item directly on the bar works as a command too; separators at this level are
            // dropped.
            impl_->FillMenu(menu, item.items);
        } else if (!item.IsSeparator()) {
            bar->addAction(impl_->CommandAction(bar, item.command, MenuText(item.text), item.statusText));
        }
    }
}

void MainWindow::SetAccelerators(const std::vector<Accelerator>& table)
{
    impl_->acceleratorTable = table;
    impl_->InstallAccelerators();
}

ToolBar& MainWindow::AddToolBar(const ToolBarSpec& spec)
{
    Qt::ToolBarArea area = spec.side == DockSide::top ? Qt::TopToolBarArea : Qt::BottomToolBarArea;
    // The break has to be in place before the bar is added, or the bar would join the previous
    // row.
    if (spec.newRow)
        impl_->widget->addToolBarBreak(area);
    auto* bar = new QToolBar(FromCp932(spec.caption), impl_->widget);
    // Qt's saveState and restoreState know a tool bar by its object name, so ids should be unique.
    bar->setObjectName(QStringLiteral("toolbar%1").arg(spec.id));
    // Buttons with icons show them alone, the label as the tip when the
    // button has no tip of its own.
    const bool icons = std::any_of(spec.buttons.begin(), spec.buttons.end(),
                                   [](const ToolButton& b) { return !b.icon.empty(); });
    bar->setToolButtonStyle(icons ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly);
    if (icons)
        bar->setIconSize(QSize(kToolBarIconSize, kToolBarIconSize));
    // A click on the bar leaves the focus with the view, where the plain accelerators need it.
    bar->setFocusPolicy(Qt::NoFocus);
    // The hint of the button under the pointer goes with the pointer, as the
    // menu items' hints go with their menu.
    new LeaveWatcher(bar, [frame = impl_.get()] { frame->ShowHint(std::string()); });
    if (spec.dockTopBottomOnly)
        bar->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    auto impl = std::make_unique<ToolBar::Impl>();
    impl->bar = bar;
    for (const ToolButton& button : spec.buttons) {
        // Entered for separators too, before the test for 0, so ButtonCommand's index matches the
        // specification.
        impl->commands.push_back(button.command);
        if (button.command == 0) {
            bar->addSeparator();
            continue;
        }
        // The bar is the parent, so the button's action goes when the bar goes.
        QAction* action = impl_->CommandAction(bar, button.command, FromCp932(button.label), button.statusText);
        if (!button.icon.empty())
            action->setIcon(IconOf(button.icon));
        if (!button.tip.empty())
            action->setToolTip(FromCp932(button.tip));
        bar->addAction(action);
    }
    impl_->widget->addToolBar(area, bar);
    impl_->toolBars.push_back(std::unique_ptr<ToolBar>(new ToolBar(spec.id, std::move(impl))));
    // The reference stays valid when more bars are added, since the vector holds pointers and not
    // the bars themselves.
    return *impl_->toolBars.back();
}

ToolBar* MainWindow::FindToolBar(int id) const
{
    // With duplicate ids the bar added first is found.
    for (const auto& bar : impl_->toolBars)
        if (bar->Id() == id)
            return bar.get();
    return nullptr;
}

void MainWindow::SetStatusPanes(const std::vector<StatusPane>& panes)
{
    QStatusBar* status = impl_->widget->statusBar();
    for (QLabel* label : impl_->panes) {
        // removeWidget only takes the label out of the status bar, so it is deleted separately.
        status->removeWidget(label);
        delete label;
    }
    impl_->panes.clear();
    for (const StatusPane& pane : panes) {
        QString text;
        switch (pane.kind) {
        case PaneKind::kana: text = QStringLiteral("KANA"); break;
        case PaneKind::caps: text = QStringLiteral("CAP"); break;
        case PaneKind::num: text = QStringLiteral("NUM"); break;
        case PaneKind::scroll: text = QStringLiteral("SCRL"); break;
        default: text = FromCp932(pane.text); break;
        }
        auto* label = new QLabel(text);
        // The message pane takes all the width left over, and its text becomes the idle message.
        // The other panes are permanent widgets at the right, which temporary messages do not
        // cover.
        if (pane.kind == PaneKind::message) {
            impl_->idleMessage = text;
            status->addWidget(label, 1);
        } else {
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            // The text given here sets the minimum width, with 8 pixels to spare; SetPaneText does
            // not measure again.
            label->setMinimumWidth(label->fontMetrics().horizontalAdvance(text) + 8);
            // The lock states are not known to the program; the indicators
            // stay greyed, as Windows shows a lock that is off.
            if (pane.kind != PaneKind::text)
                label->setEnabled(false);
            status->addPermanentWidget(label);
        }
        impl_->panes.push_back(label);
    }
}

int MainWindow::PaneCount() const
{
    return static_cast<int>(impl_->panes.size());
}

// An index out of range is ignored. In pane 0 the text lasts only until the next hint or the
// return of the idle message.
void MainWindow::SetPaneText(int index, const std::string& text)
{
    if (index >= 0 && index < PaneCount())
        impl_->panes[static_cast<std::size_t>(index)]->setText(FromCp932(text));
}

std::string MainWindow::PaneText(int index) const
{
    if (index < 0 || index >= PaneCount())
        return std::string();
    return ToCp932(impl_->panes[static_cast<std::size_t>(index)]->text());
}

void MainWindow::SetIdleMessage(const std::string& text)
{
    impl_->idleMessage = FromCp932(text);
    // Shows the new message at once, in place of any hint now displayed.
    impl_->ShowHint(std::string());
}

// The old view must still exist here: its widget is looked up, and the accelerators hanging on it
// are deleted. Null leaves the frame without a view.
void MainWindow::SetView(ViewWindow* view)
{
    if (impl_->view) {
        auto* old = static_cast<QWidget*>(detail::WidgetOf(*impl_->view));
        // Taken out first, because setCentralWidget would delete the widget it replaces.
        if (old && impl_->widget->centralWidget() == old)
            impl_->widget->takeCentralWidget();
    }
    impl_->view = view;
    if (view)
        impl_->widget->setCentralWidget(static_cast<QWidget*>(detail::WidgetOf(*view)));
    // Comes after the new view is stored, so the plain keys move to its widget.
    impl_->InstallAccelerators();
}

void MainWindow::SetAcceptDrops(bool accept)
{
    impl_->acceptDrops = accept;
    // Qt delivers drag events only with this set; the flag above is what the event handlers test.
    impl_->widget->setAcceptDrops(accept);
}

void MainWindow::Show(bool maximized)
{
    if (maximized)
        impl_->widget->showMaximized();
    else
        impl_->widget->show();
    // The timer skips a hidden window, so the states may be out of date when it appears.
    impl_->UpdateStates();
}

bool MainWindow::IsVisible() const
{
    return impl_->widget->isVisible();
}

void MainWindow::Close()
{
    impl_->widget->close();
}

void MainWindow::UpdateNow()
{
    // Paints before returning, without waiting for the event loop.
    impl_->widget->repaint();
}

void MainWindow::UpdateCommandStates()
{
    impl_->UpdateStates();
}

// Reads the state last applied and does not ask the handler. The command's first action stands for
// the others; an unknown command counts as disabled and unticked.
CommandState MainWindow::ShownState(int command) const
{
    auto it = impl_->actions.find(command);
    if (it == impl_->actions.end() || it->second.empty())
        return CommandState{false, false};
    return CommandState{it->second.front()->isEnabled(), it->second.front()->isChecked()};
}

bool MainWindow::HasCommand(int command) const
{
    // Commands reachable only through an accelerator are not in this map and give false.
    return impl_->actions.count(command) != 0;
}

std::vector<std::string> MainWindow::MenuTitles() const
{
    std::vector<std::string> titles;
    // The titles keep their "&" marks, and items placed directly on the bar are included.
    for (QAction* action : impl_->widget->menuBar()->actions())
        titles.push_back(ToCp932(action->text()));
    return titles;
}

std::vector<MenuItem> MainWindow::MenuItems(int popupIndex) const
{
    std::vector<MenuItem> items;
    QList<QAction*> top = impl_->widget->menuBar()->actions();
    // An index out of range and an item without a menu both give an empty list.
    if (popupIndex < 0 || popupIndex >= top.size() || !top[popupIndex]->menu())
        return items;
    for (QAction* action : top[popupIndex]->menu()->actions()) {
        MenuItem item;
        if (!action->isSeparator()) {
            item.text = ToCp932(action->text());
            // A submenu is listed by its text with command 0, without its own items. A separator
            // stays a default MenuItem, so positions match the menu.
            item.command = action->menu() ? 0 : action->data().toInt();
        }
        items.push_back(item);
    }
    return items;
}

void MainWindow::SendCommand(int command)
{
    // Takes the same way as a user's choice, but without testing whether the command is enabled.
    impl_->RunCommand(command);
}

bool MainWindow::SaveScreenshot(const std::string& path) const
{
    // Renders the widget itself instead of copying the screen, so windows in front of it do not
    // appear in the picture.
    return impl_->widget->grab().save(QFile::decodeName(QByteArray::fromStdString(path)), "PNG");
}

}  // namespace qv
