/*
 * Drives the Qt widgets behind the platform layer's windows, views and dialogs from test code, and
 * reads their state back. Most functions take a platform object, get its widget through
 * detail::WidgetOf or detail::ControlWidget, build an event and hand it to
 * QApplication::sendEvent, which runs the receiving handlers before it returns. Work that Qt only
 * posts needs the event loop, so some functions also process events before returning, and a test
 * can do the same with ProcessEvents. The reading functions turn what Qt reports into plain
 * structs, CP932 strings or bitmaps. An application object has to exist first, which
 * EnsureApplication sees to.
 */
#include "platform/window_test_support.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QTabBar>
#include <QMainWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QGuiApplication>
#include <QAbstractScrollArea>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>
#include <QWheelEvent>

#include "platform/application.h"
#include "platform/bitmap.h"
#include "platform/cp932.h"
#include "platform/dialog.h"
#include "platform/gui_test_support.h"
#include "platform/main_window.h"
#include "platform/qt/dialog_controls.h"
#include "platform/qt/key_codes.h"
#include "platform/qt/vector_icon.h"

// The toolkit's own entry for shortcuts of synthetic key presses (what its
// test library calls).
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text = QString(), bool autorep = false,
                                               ushort count = 1);

namespace qv::test {

namespace {

// The viewport is the child that shows the scroll area's contents, so its coordinates start at the
// client area's corner and leave out the scroll bars. WidgetOf returns an untyped pointer: nothing
// checks this cast if the view's widget class changes.
QWidget* ViewportOf(ViewWindow& view)
{
    return static_cast<QAbstractScrollArea*>(detail::WidgetOf(view))->viewport();
}

Qt::MouseButton QtButton(MouseButton button)
{
    switch (button) {
    case MouseButton::left: return Qt::LeftButton;
    case MouseButton::right: return Qt::RightButton;
    default: return Qt::MiddleButton;
    }
}

// Takes the MK_* flags and reads only shift and control; button bits are ignored here, and
// MouseMove turns those into held buttons itself.
Qt::KeyboardModifiers QtModifiers(unsigned flags)
{
    Qt::KeyboardModifiers m;
    if (flags & kMkShift)
        m |= Qt::ShiftModifier;
    if (flags & kMkControl)
        m |= Qt::ControlModifier;
    return m;
}

// `button` is the one that changed and `held` the ones down after the event. A press therefore
// passes its button twice, a release passes NoButton as held, and a move passes NoButton as the
// button. `at` is in the target's own coordinates; the global position is derived from it.
void SendMouse(QWidget* target, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint at,
               Qt::KeyboardModifiers modifiers)
{
    QPointF local(at);
    QMouseEvent event(type, local, target->mapToGlobal(local), button, held, modifiers);
    QApplication::sendEvent(target, &event);
}

}  // namespace

// Can be called at the start of every test: the Application is made only when there is no instance
// yet.
void EnsureApplication()
{
    EnsureGuiForTests();
    if (!Application::Instance()) {
        // Static, so that the argument strings stay valid for as long as the application object
        // does.
        static char name[] = "quorvel2-test";
        static char* argv[] = {name, nullptr};
        // Lives as long as the test binary.
        static Application* application = new Application(1, argv);
        (void)application;
    }
}

// One pass over the pending events, then, for a positive time, further passes until that time has
// elapsed, so that timers falling due in the interval fire too. Zero or a negative value gives the
// single pass only.
void ProcessEvents(int milliseconds)
{
    QApplication::processEvents();
    if (milliseconds <= 0)
        return;
    QElapsedTimer clock;
    clock.start();
    // The 10 asks Qt to hand control back after about 10 ms, so that the clock is looked at again
    // even when events keep coming.
    while (clock.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
}

// The key goes to whatever widget has the application's focus, even one outside `window`; the
// window is only the fallback when nothing has it. The events carry no text and no modifiers.
void PressKey(MainWindow& window, int key)
{
    QWidget* target = QApplication::focusWidget();
    if (!target)
        target = static_cast<QWidget*>(detail::WidgetOf(window));
    int qtKey = QtKeyOfVirtualKey(key);
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

// Sending a key event does not by itself consult Qt's shortcut map, so the shortcut entry is tried
// first and the plain press and release follow only when no shortcut took the key. `letter` must
// be a Latin letter, in either case.
void PressAltKey(MainWindow& window, char letter)
{
    auto* frame = static_cast<QWidget*>(detail::WidgetOf(window));
    // The frame's own focus widget is used, not the application's, so this works while the window
    // is not the active one.
    QWidget* target = frame->focusWidget() ? frame->focusWidget() : frame;
    const QChar c = QChar::fromLatin1(letter).toLower();
    // Qt's letter keys are consecutive: 'F' is lowered to 'f', which is 5 past 'a', giving Key_A +
    // 5 = Key_F.
    const int key = Qt::Key_A + (c.toLatin1() - 'a');
    if (qt_sendShortcutOverrideEvent(target, 0, key, Qt::AltModifier, QString(c)))
        return;
    QKeyEvent press(QEvent::KeyPress, key, Qt::AltModifier, QString(c));
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::AltModifier, QString(c));
    QApplication::sendEvent(target, &release);
}

// The index counts the menu bar's actions from 0, those without a menu included; -1 means that no
// menu is open.
int OpenMenuIndex(MainWindow& window)
{
    auto* frame = static_cast<QMainWindow*>(detail::WidgetOf(window));
    const QList<QAction*> top = frame->menuBar()->actions();
    for (int i = 0; i < top.size(); ++i)
        if (top[i]->menu() && top[i]->menu()->isVisible())
            return i;
    return -1;
}

// Hides the open menus without choosing anything in them, then processes events so that what
// follows from the hiding is done on return.
void CloseMenus(MainWindow& window)
{
    auto* frame = static_cast<QMainWindow*>(detail::WidgetOf(window));
    for (QAction* action : frame->menuBar()->actions())
        if (action->menu() && action->menu()->isVisible())
            action->menu()->hide();
    QApplication::processEvents();
}

// Call this before opening the modal window, since opening it usually blocks the caller in a
// nested event loop. The timer keeps ticking inside that loop, finds the window, passes its
// title-bar features to `inspect` and then dismisses it, which lets the blocked caller go on.
void InspectNextModalWindow(std::function<void(const TitleButtons&)> inspect)
{
    auto* timer = new QTimer(qApp);
    // On the heap because the ticks come after this function has returned; the final tick deletes
    // it.
    auto* clock = new QElapsedTimer;
    clock->start();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, clock, inspect = std::move(inspect)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) {
            // Until 3000 ms have passed, a tick without a visible modal window just waits for the
            // next one. After that the timer is given up and `inspect` is never called.
            if (clock->elapsed() < 3000)
                return;
        } else {
            const Qt::WindowFlags flags = modal->windowFlags();
            TitleButtons buttons;
            buttons.minimize = flags.testFlag(Qt::WindowMinimizeButtonHint);
            buttons.maximize = flags.testFlag(Qt::WindowMaximizeButtonHint);
            buttons.close = flags.testFlag(Qt::WindowCloseButtonHint);
            // Equal minimum and maximum sizes leave the user nothing to resize.
            buttons.fixedSize = modal->minimumSize() == modal->maximumSize();
            inspect(buttons);
            // reject() ends a QDialog with the Rejected result; a modal window of another class is
            // closed.
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        }
        timer->stop();
        // Deleted later, not here, because the timer is still emitting the signal that runs this
        // lambda.
        timer->deleteLater();
        delete clock;
    });
    timer->start(10);
}

// A maximised or minimised window is put back to normal before the size is set. The events are
// processed so that the new layout is in place on return.
void ResizeMainWindow(MainWindow& window, int width, int height)
{
    auto* frame = static_cast<QMainWindow*>(detail::WidgetOf(window));
    frame->showNormal();
    frame->resize(width, height);
    QApplication::processEvents();
}

// Triggers the action's hovered signal without moving the pointer. Only the first match is
// hovered, and an unknown command does nothing. Separators are skipped because a separator without
// data would read as command 0.
void HoverToolButton(MainWindow& window, int command)
{
    auto* frame = static_cast<QMainWindow*>(detail::WidgetOf(window));
    for (QToolBar* bar : frame->findChildren<QToolBar*>())
        for (QAction* action : bar->actions())
            if (!action->isSeparator() && action->data().toInt() == command) {
                action->hover();
                return;
            }
}

// Every tool bar under the frame gets the event, whether or not something in it was hovered
// before.
void LeaveToolBars(MainWindow& window)
{
    auto* frame = static_cast<QMainWindow*>(detail::WidgetOf(window));
    for (QToolBar* bar : frame->findChildren<QToolBar*>()) {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(bar, &leave);
    }
}

// Lists the entries of the visible tool bars in action order, leaving out separators and actions
// without a widget. An entry that does not fit is still listed, with `inWindow` false.
std::vector<ShownToolButton> ShownToolButtons(MainWindow& window)
{
    auto* frame = static_cast<QMainWindow*>(detail::WidgetOf(window));
    std::vector<ShownToolButton> shown;
    for (QToolBar* bar : frame->findChildren<QToolBar*>()) {
        if (!bar->isVisible())
            continue;
        // The prefix "toolbar" is 7 characters long, so "toolbar12" gives 12. ShownToolBars relies
        // on the same object names.
        const int id = bar->objectName().mid(7).toInt();  // "toolbar<id>"
        for (QAction* action : bar->actions()) {
            QWidget* widget = bar->widgetForAction(action);
            if (widget == nullptr || action->isSeparator())
                continue;
            ShownToolButton b;
            b.bar = id;
            // A hosted dialog counts with command 0.
            if (auto* button = qobject_cast<QToolButton*>(widget)) {
                b.command = action->data().toInt();
                // Counts as an icon only when the button shows nothing else; a button with text
                // beside its icon gives false.
                b.icon = !action->icon().isNull() && button->toolButtonStyle() == Qt::ToolButtonIconOnly;
                b.tip = Utf16ToCp932(action->toolTip().toStdU16String());
            }
            // Mapped to the frame's coordinates, so that the test below demands the whole widget
            // inside the window and not just a part of it.
            const QRect r(widget->mapTo(frame, QPoint(0, 0)), widget->size());
            b.inWindow = widget->isVisible() && frame->rect().contains(r);
            shown.push_back(b);
        }
    }
    return shown;
}

// Pixels come row by row from the top as 0xAARRGGBB, not premultiplied by alpha. In a
// 16-pixel-wide image the pixel at x 3, y 2 is element 2 * 16 + 3 = 35.
std::vector<std::uint32_t> RenderIcon(const VectorIcon& icon, int size)
{
    const QImage image = IconOf(icon).pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            pixels.push_back(image.pixel(x, y));
    return pixels;
}

// The click goes to the menu bar, near its top-left corner, so neither the view nor a tool bar is
// its target.
void ClickMainWindow(MainWindow& window)
{
    auto* frame = static_cast<QMainWindow*>(detail::WidgetOf(window));
    QWidget* target = frame->menuBar();
    SendMouse(target, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(2, 2), Qt::NoModifier);
    SendMouse(target, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPoint(2, 2), Qt::NoModifier);
}

// `x` and `y` are viewport pixels. The held button comes from `button`, so `flags` matters only
// for shift and control.
void MouseDown(ViewWindow& view, MouseButton button, int x, int y, unsigned flags)
{
    SendMouse(ViewportOf(view), QEvent::MouseButtonPress, QtButton(button), QtButton(button), QPoint(x, y),
              QtModifiers(flags));
}

void MouseUp(ViewWindow& view, MouseButton button, int x, int y, unsigned flags)
{
    SendMouse(ViewportOf(view), QEvent::MouseButtonRelease, QtButton(button), Qt::NoButton, QPoint(x, y),
              QtModifiers(flags));
}

// Sends the double-click event alone. A test that wants the full sequence of down, up, double
// click, up sends the others with MouseDown and MouseUp.
void MouseDoubleClick(ViewWindow& view, MouseButton button, int x, int y, unsigned flags)
{
    SendMouse(ViewportOf(view), QEvent::MouseButtonDblClick, QtButton(button), QtButton(button), QPoint(x, y),
              QtModifiers(flags));
}

// Here `flags` also says which buttons are held: kMkLButton | kMkShift becomes a move with the
// left button down and the shift modifier. Only the left and right button bits are read.
void MouseMove(ViewWindow& view, int x, int y, unsigned flags)
{
    Qt::MouseButtons held;
    if (flags & kMkLButton)
        held |= Qt::LeftButton;
    if (flags & kMkRButton)
        held |= Qt::RightButton;
    SendMouse(ViewportOf(view), QEvent::MouseMove, Qt::NoButton, held, QPoint(x, y), QtModifiers(flags));
}

// `delta` is passed as the vertical angle delta, 120 to a notch, so -240 is two notches towards
// the user. The pixel delta stays empty, which leaves the angle as the only measure of the scroll.
void MouseWheel(ViewWindow& view, int delta, int x, int y, unsigned flags)
{
    QWidget* target = ViewportOf(view);
    QPointF local(x, y);
    QWheelEvent event(local, target->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton,
                      QtModifiers(flags), Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

// Takes kMod* flags, unlike the mouse functions with their MK_* flags, and sends to the view's
// widget itself, not to its viewport.
void KeyOnView(ViewWindow& view, int key, unsigned modifiers)
{
    auto* target = static_cast<QWidget*>(detail::WidgetOf(view));
    Qt::KeyboardModifiers m;
    if (modifiers & kModShift)
        m |= Qt::ShiftModifier;
    if (modifiers & kModControl)
        m |= Qt::ControlModifier;
    if (modifiers & kModAlt)
        m |= Qt::AltModifier;
    QString text;
    // Only letters without control or alt carry text. Key 'A' gives "A" with shift and 'A' - 'A' +
    // 'a' = "a" without; other keys arrive with empty text.
    if (key >= 'A' && key <= 'Z' && !(modifiers & (kModControl | kModAlt)))
        text = QChar((modifiers & kModShift) ? key : key - 'A' + 'a');
    QKeyEvent press(QEvent::KeyPress, QtKeyOfVirtualKey(key), m, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, QtKeyOfVirtualKey(key), m, text);
    QApplication::sendEvent(target, &release);
}

// Plays an input method: the first event shows the text as a composition, the second commits it.
// The commit event has an empty composition string, so the composing text is replaced and not
// doubled.
void TypeInViewEditBox(ViewWindow& view, const std::string& utf8)
{
    auto* edit = static_cast<QLineEdit*>(detail::WidgetOf(view.EditBox()));
    QInputMethodEvent composing(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())), {});
    QApplication::sendEvent(edit, &composing);
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
    QApplication::sendEvent(edit, &commit);
}

// Asks the box first, as Qt does for a real key, whether it wants the key ahead of the window's
// shortcuts. Press and release are sent only if it does.
void KeyInViewEditBox(ViewWindow& view, int key)
{
    auto* edit = static_cast<QLineEdit*>(detail::WidgetOf(view.EditBox()));
    const int qtKey = QtKeyOfVirtualKey(key);
    QKeyEvent query(QEvent::ShortcutOverride, qtKey, Qt::NoModifier);
    // The query starts out refused, so that an accepted state afterwards can only come from a
    // handler.
    query.ignore();
    QApplication::sendEvent(edit, &query);
    if (!query.isAccepted())
        return;  // a shortcut of the window would take it
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
    QApplication::sendEvent(edit, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier);
    QApplication::sendEvent(edit, &release);
}

bool EndSession(MainWindow& window)
{
    return detail::QueryEndSession(window);
}

// Offers the files as a copy drag over the middle of the window. `data` must outlive both events,
// which only point to it.
void DropFiles(MainWindow& window, const std::vector<std::string>& paths)
{
    auto* frame = static_cast<QWidget*>(detail::WidgetOf(window));
    QMimeData data;
    QList<QUrl> urls;
    // The path bytes are decoded as Qt decodes local file names, then wrapped as file URLs, the
    // form in which a desktop delivers dropped files.
    for (const std::string& path : paths)
        urls << QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(path)));
    data.setUrls(urls);
    QPointF at(frame->width() / 2.0, frame->height() / 2.0);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame, &enter);
    // A window that refuses the drag on entry gets no drop, as with a real drag.
    if (!enter.isAccepted())
        return;
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame, &drop);
}

// True means that the click was delivered, not that the command did anything. The first action
// with the command decides: if its widget is missing, disabled or not a tool button, the result is
// false.
bool ClickToolButton(MainWindow& window, int command)
{
    auto* frame = static_cast<QWidget*>(detail::WidgetOf(window));
    for (QToolBar* bar : frame->findChildren<QToolBar*>()) {
        for (QAction* action : bar->actions()) {
            if (action->data().toInt() != command)
                continue;
            auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
            if (!button || !button->isEnabled())
                return false;
            QPoint centre = button->rect().center();
            SendMouse(button, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, centre, Qt::NoModifier);
            SendMouse(button, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, centre, Qt::NoModifier);
            return true;
        }
    }
    return false;
}

namespace {

// Can be null, so the callers test the result before using it.
QWidget* DialogWidget(const Dialog& dialog)
{
    return static_cast<QWidget*>(detail::WidgetOf(dialog));
}

}  // namespace

// Sends the close event directly instead of calling close(), so the dialog's own handler decides
// what happens and this call does not hide the window by itself.
void PressCloseBox(Dialog& dialog)
{
    if (QWidget* window = DialogWidget(dialog)) {
        QCloseEvent event;
        QApplication::sendEvent(window, &event);
    }
}

void PressKeyInDialog(Dialog& dialog, int key, unsigned modifiers)
{
    QWidget* window = DialogWidget(dialog);
    if (!window)
        return;
    QWidget* target = QApplication::focusWidget();
    // Focus in another window does not count: the key then goes to the dialog's window, never to a
    // widget outside it.
    if (!target || (target != window && !window->isAncestorOf(target)))
        target = window;
    const int qtKey = QtKeyOfVirtualKey(key);
    QKeyEvent press(QEvent::KeyPress, qtKey, QtModifiers(modifiers));
    // The key may close the dialog, and delete it: only the widget, which
    // outlives it a little, is touched after.
    QPointer<QWidget> guard = target;
    QApplication::sendEvent(target, &press);
    if (!guard)
        return;
    QKeyEvent release(QEvent::KeyRelease, qtKey, QtModifiers(modifiers));
    QApplication::sendEvent(target, &release);
}

bool IsToolWindow(const Dialog& dialog)
{
    QWidget* window = DialogWidget(dialog);
    // Window types share bits, so the whole type is compared. Qt::Dialog is 0x3 and Qt::Tool 0xB;
    // a simple bit test would take a plain dialog for a tool window.
    return window && (window->windowFlags() & Qt::WindowType_Mask) == Qt::Tool;
}

bool HasCloseBox(const Dialog& dialog)
{
    QWidget* window = DialogWidget(dialog);
    return window && (window->windowFlags() & Qt::WindowCloseButtonHint);
}

namespace {

// The last two values are width and height, not the right and bottom edges.
DialogRect RectOf(const QRect& r)
{
    return DialogRect{r.x(), r.y(), r.width(), r.height()};
}

}  // namespace

// Rectangles are in screen coordinates, for comparison with ScreenWorkAreas and WindowRect; hidden
// bars are left out.
std::vector<ShownToolBar> ShownToolBars(MainWindow& window)
{
    auto* frame = static_cast<QMainWindow*>(detail::WidgetOf(window));
    std::vector<ShownToolBar> shown;
    for (QToolBar* bar : frame->findChildren<QToolBar*>()) {
        if (!bar->isVisible())
            continue;
        ShownToolBar b;
        b.bar = bar->objectName().mid(7).toInt();  // "toolbar<id>"
        b.rect = RectOf(QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size()));
        shown.push_back(b);
    }
    return shown;
}

// One area per screen, in Qt's screen order, without the space the desktop reserves for things
// such as a task bar.
std::vector<DialogRect> ScreenWorkAreas()
{
    std::vector<DialogRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.push_back(RectOf(screen->availableGeometry()));
    return areas;
}

// Includes the window's frame and title bar.
DialogRect WindowRect(const Dialog& dialog)
{
    QWidget* window = DialogWidget(dialog);
    return window ? RectOf(window->frameGeometry()) : DialogRect{};
}

// Moves the window without any mouse events and keeps its size. setGeometry places the area inside
// the frame, so `x` and `y` are that area's corner, while WindowRect reports the frame's. Events
// are processed so that handlers of the move have run on return.
void DragWindowTo(Dialog& dialog, int x, int y)
{
    if (QWidget* window = DialogWidget(dialog)) {
        window->setGeometry(QRect(QPoint(x, y), window->size()));
        QApplication::processEvents();
    }
}

std::string WindowTip(const Dialog& dialog)
{
    QWidget* window = DialogWidget(dialog);
    return window ? Utf16ToCp932(window->toolTip().toStdU16String()) : std::string();
}

int WidthForCaption(const Dialog& dialog)
{
    QWidget* window = DialogWidget(dialog);
    return window ? detail::PaletteWidthForCaption(*window, window->windowTitle(), 0) : 0;
}

namespace {

// Renders the widget into a new bitmap owned by the caller; null for a null widget. The bitmap
// takes its size from the grabbed image, which on a scaled screen can have more pixels than the
// widget's logical size.
std::unique_ptr<Bitmap> GrabWidget(QWidget* widget)
{
    if (!widget)
        return nullptr;
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    auto bitmap = std::make_unique<Bitmap>(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        // Copied row by row because the image and the bitmap may pad their rows differently.
        // Stride() counts in pixels here: with a stride of 100, row 2 starts at element 200.
        std::copy(line, line + image.width(), bitmap->Bits() + static_cast<std::size_t>(y) * bitmap->Stride());
    }
    return bitmap;
}

}  // namespace

std::unique_ptr<Bitmap> GrabControl(const Dialog& dialog, int id)
{
    return GrabWidget(detail::ControlWidget(dialog, id));
}

std::unique_ptr<Bitmap> GrabDialog(const Dialog& dialog)
{
    return GrabWidget(static_cast<QWidget*>(detail::WidgetOf(dialog)));
}

// Does nothing when the control is not a list or the index is out of range. Item rectangles are in
// viewport coordinates, so the click is sent to the viewport.
void ClickListEntry(Dialog& dialog, int id, int index)
{
    auto* list = qobject_cast<QListWidget*>(detail::ControlWidget(dialog, id));
    if (!list || index < 0 || index >= list->count())
        return;
    const QPoint at = list->visualItemRect(list->item(index)).center();
    SendMouse(list->viewport(), QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, at, Qt::NoModifier);
    SendMouse(list->viewport(), QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, at, Qt::NoModifier);
}

// Uses the focus widget the window remembers, which is also valid while the window is inactive. 0
// means that no listed control has the focus.
int FocusedControl(const Dialog& dialog)
{
    const QWidget* window = static_cast<const QWidget*>(detail::WidgetOf(dialog));
    const QWidget* focus = window ? window->focusWidget() : nullptr;
    if (!focus)
        return 0;
    for (int id : detail::ControlIds(dialog)) {
        const QWidget* control = detail::ControlWidget(dialog, id);
        // A control may be built from several widgets; focus on one inside it counts as focus on
        // the control.
        if (control && (control == focus || control->isAncestorOf(focus)))
            return id;
    }
    return 0;
}

// 0 is both QDialog's Rejected result and the answer when there is no dialog window.
int EndedWith(const Dialog& dialog)
{
    const auto* window = qobject_cast<const QDialog*>(static_cast<const QWidget*>(detail::WidgetOf(dialog)));
    return window ? window->result() : 0;
}

// Only the focus-out event is delivered; the keyboard focus itself stays where it is.
void TakeFocusFromControl(Dialog& dialog, int id)
{
    if (QWidget* control = detail::ControlWidget(dialog, id)) {
        QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
        QApplication::sendEvent(control, &out);
    }
}

// `x` and `y` are relative to the dialog; the event goes to the child under the point, or to the
// dialog's widget where there is no child.
void MouseOnDialog(Dialog& dialog, MouseButton button, Dialog::MouseAction action, int x, int y)
{
    auto* widget = static_cast<QWidget*>(detail::WidgetOf(dialog));
    if (!widget)
        return;
    // As the toolkit does, the widget that took a press takes the release.
    static QPointer<QWidget> pressed;
    QPoint at(x, y);
    QWidget* target = widget->childAt(at);
    if (!target)
        target = widget;
    // A guarded pointer turns null if the widget is deleted in between, and the release then goes
    // to whatever lies under the point.
    if (action == Dialog::MouseAction::up && pressed)
        target = pressed;
    pressed = action == Dialog::MouseAction::down ? target : nullptr;
    // The result may lie outside the target. With the pressed child at (40, 30), a release at (5,
    // 5) reaches it as (-35, -25), which lets it see that the pointer has left.
    const QPoint local = target->mapFrom(widget, at);
    const Qt::MouseButton b = QtButton(button);
    switch (action) {
    case Dialog::MouseAction::down: SendMouse(target, QEvent::MouseButtonPress, b, b, local, Qt::NoModifier); break;
    case Dialog::MouseAction::up: SendMouse(target, QEvent::MouseButtonRelease, b, Qt::NoButton, local, Qt::NoModifier); break;
    case Dialog::MouseAction::doubleClick:
        SendMouse(target, QEvent::MouseButtonDblClick, b, b, local, Qt::NoModifier);
        break;
    }
}

// The tab bar is looked up as a child of the control. A control without one, or an index out of
// range, is ignored.
void ClickTab(Dialog& dialog, int id, int index)
{
    QWidget* control = detail::ControlWidget(dialog, id);
    QTabBar* bar = control ? control->findChild<QTabBar*>() : nullptr;
    if (!bar || index < 0 || index >= bar->count())
        return;
    const QPoint at = bar->tabRect(index).center();
    SendMouse(bar, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, at, Qt::NoModifier);
    SendMouse(bar, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, at, Qt::NoModifier);
}

// Searches the whole tree, entries under collapsed parents included, and clicks the first one with
// the handle. An unknown handle does nothing.
void ClickTreeItem(Dialog& dialog, int id, Dialog::TreeItem item)
{
    auto* tree = qobject_cast<QTreeWidget*>(detail::ControlWidget(dialog, id));
    if (!tree)
        return;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        // The tree control keeps an entry's handle in Qt::UserRole.
        if ((*it)->data(0, Qt::UserRole).toInt() != item)
            continue;
        // Has to come before the rectangle is read: scrolling opens collapsed parents and moves
        // the entry, and an entry not laid out has no usable rectangle.
        tree->scrollToItem(*it);
        const QPoint at = tree->visualItemRect(*it).center();
        SendMouse(tree->viewport(), QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, at, Qt::NoModifier);
        SendMouse(tree->viewport(), QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, at, Qt::NoModifier);
        return;
    }
}

}  // namespace qv::test
