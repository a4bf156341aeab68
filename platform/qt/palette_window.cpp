// Tool palettes: their window style, their width against their caption, and
// where their client area lies on the screen: at the top left of the main
// window's view, kept there while the bars move the view, or brought into a
// screen's work area.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMoveEvent>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <climits>

#include "platform/dialog.h"
#include "platform/qt/dialog_controls.h"

namespace qv {

namespace detail {

Qt::WindowFlags PaletteWindowFlags(bool closeBox)
{
    Qt::WindowFlags flags = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (closeBox)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    return flags;
}

}  // namespace detail

namespace {

QWidget* WindowOf(const Dialog& dialog)
{
    return static_cast<QWidget*>(detail::WidgetOf(dialog));
}

// The main window a palette belongs to, and the client area of its view.
QMainWindow* MainWindowOf(const QWidget& palette)
{
    return qobject_cast<QMainWindow*>(palette.parentWidget());
}

QWidget* ViewAreaOf(const QWidget& palette)
{
    QMainWindow* main = MainWindowOf(palette);
    QWidget* view = main ? main->centralWidget() : nullptr;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(view))
        return area->viewport();
    return view;
}

// What the window manager's frame adds around a window's client area. A
// palette not yet on the screen has no frame yet: the main window's stands
// in for it, as the palettes have the same caption.
QMargins FrameOf(const QWidget& window)
{
    auto margins = [](const QWidget& w) {
        const QRect frame = w.frameGeometry();
        const QRect client = w.geometry();
        return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                        frame.bottom() - client.bottom());
    };
    if (window.isVisible()) {
        const QMargins own = margins(window);
        if (!own.isNull())
            return own;
    }
    if (const QMainWindow* main = MainWindowOf(window); main && main->isVisible())
        return margins(*main);
    return QMargins();
}

// The height of a caption: the frame's top, or what a caption in the
// user-interface font takes where no frame can tell.
int CaptionHeight(const QWidget& window)
{
    const int top = FrameOf(window).top();
    return top > 0 ? top : QFontMetrics(QApplication::font()).height() + 8;
}

long long Overlap(const QRect& a, const QRect& b)
{
    const QRect both = a.intersected(b);
    return both.isEmpty() ? 0 : static_cast<long long>(both.width()) * both.height();
}

long long DistanceSquared(const QRect& a, const QRect& b)
{
    const long long dx = std::max({0, b.left() - a.right(), a.left() - b.right()});
    const long long dy = std::max({0, b.top() - a.bottom(), a.top() - b.bottom()});
    return dx * dx + dy * dy;
}

// `start` moved into [low, high - size], or to low where it does not fit.
int Within(int start, int size, int low, int high)
{
    return std::max(low, std::min(start, high - size));
}

// The client position nearest to `client` at which the whole window, its
// frame included, lies in the work area of a screen: the one it overlaps
// most, else the nearest one.
QPoint OnScreen(const QWidget& window, QPoint client)
{
    const QMargins frame = FrameOf(window);
    const QRect whole = QRect(client, window.size()).marginsAdded(frame);
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return client;
    // The screen it lies on most, else the nearest one.
    QRect area;
    long long bestOverlap = 0;
    long long bestDistance = LLONG_MAX;
    for (const QScreen* screen : screens) {
        const QRect work = screen->availableGeometry();
        const long long overlap = Overlap(whole, work);
        const long long distance = DistanceSquared(whole, work);
        if (overlap > bestOverlap || (bestOverlap == 0 && overlap == 0 && distance < bestDistance)) {
            area = work;
            bestOverlap = overlap;
            bestDistance = distance;
        }
    }
    const int left = Within(whole.left(), whole.width(), area.left(), area.left() + area.width());
    const int top = Within(whole.top(), whole.height(), area.top(), area.top() + area.height());
    return QPoint(left + frame.left(), top + frame.top());
}

// The client position at which the window, frame included, starts `gap`
// pixels inside the top-left corner of its main window's view (as near to
// it as the screen lets it).
bool ViewCornerPosition(const QWidget& window, int gap, QPoint* client)
{
    QWidget* view = ViewAreaOf(window);
    if (view == nullptr || !view->isVisible())
        return false;
    const QMargins frame = FrameOf(window);
    // A palette taller than the view still goes wholly on the screen.
    *client = OnScreen(window, view->mapToGlobal(QPoint(0, 0)) + QPoint(gap + frame.left(), gap + frame.top()));
    return true;
}

// Keeps a palette at the top left of the view: the view's moves and resizes
// (bars shown or hidden above it) move the palette along, and the moves
// this makes are not reported to the dialog. A move to anywhere else (the
// user's, or the program's) lets the palette go, and is reported.
class ViewCornerKeeper : public QObject {
public:
    static constexpr const char* kName = "viewCornerKeeper";

    ViewCornerKeeper(QWidget& palette, QWidget& view, int gap)
        : QObject(&palette), palette_(&palette), view_(&view), gap_(gap)
    {
        setObjectName(kName);
        view.installEventFilter(this);
        palette.installEventFilter(this);
    }
    ~ViewCornerKeeper() override
    {
        if (view_)
            view_->removeEventFilter(this);
    }

    // Moves the palette to the corner; false when the view cannot say where.
    bool Place()
    {
        QPoint client;
        if (!palette_ || !ViewCornerPosition(*palette_, gap_, &client))
            return false;
        target_ = client;
        if (palette_->geometry().topLeft() != client)
            palette_->setGeometry(QRect(client, palette_->size()));
        return true;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == view_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
            Place();
            return false;
        }
        if (watched == palette_) {
            if (event->type() == QEvent::Show) {
                // On the screen its own frame is known: the corner is taken
                // again with it.
                QMetaObject::invokeMethod(this, [this] { Place(); }, Qt::QueuedConnection);
            } else if (event->type() == QEvent::Move) {
                if (palette_->geometry().topLeft() == target_)
                    return true;
                Release();
                deleteLater();
            }
        }
        return false;
    }

private:
    void Release()
    {
        setObjectName(QString());
        if (view_)
            view_->removeEventFilter(this);
        if (palette_)
            palette_->removeEventFilter(this);
        view_ = nullptr;
        palette_ = nullptr;
    }

    QPointer<QWidget> palette_;
    QPointer<QWidget> view_;
    int gap_;
    QPoint target_;
};

void LetGoOfViewCorner(QWidget& window)
{
    // (The keeper has no meta-object of its own to be found by.)
    delete window.findChild<QObject*>(QString::fromLatin1(ViewCornerKeeper::kName), Qt::FindDirectChildrenOnly);
}

}  // namespace

namespace detail {

int PaletteWidthForCaption(const QWidget& window, const QString& caption, int width)
{
    if (caption.isEmpty())
        return width;
    QFont font = QApplication::font();
    font.setBold(true);
    // The window manager puts the window's icon and up to three buttons
    // beside the caption, each about as wide as the caption is high, with
    // gaps between them that add up to about one more, and keeps a margin
    // at either end and around the text.
    const int buttons = 5 * CaptionHeight(window);
    const int margins = 2 * QFontMetrics(font).height();
    return std::max(width, QFontMetrics(font).horizontalAdvance(caption) + buttons + margins);
}

}  // namespace detail

void Dialog::MoveClientTo(int screenX, int screenY)
{
    QWidget* window = WindowOf(*this);
    if (!window)
        return;
    LetGoOfViewCorner(*window);
    // A window's geometry is that of its client area on the screen; the
    // frame, where there is one, goes around it.
    const QPoint old = window->geometry().topLeft();
    window->setGeometry(screenX, screenY, window->width(), window->height());
    if (!window->isVisible() && window->testAttribute(Qt::WA_PendingMoveEvent)) {
        // A hidden window hears of the move at once, as a shown one does,
        // not only when it is shown later.
        window->setAttribute(Qt::WA_PendingMoveEvent, false);
        QMoveEvent event(window->geometry().topLeft(), old);
        QApplication::sendEvent(window, &event);
    }
}

bool Dialog::MoveToViewCorner(int gap)
{
    QWidget* window = WindowOf(*this);
    QWidget* view = window ? ViewAreaOf(*window) : nullptr;
    if (!view || !view->isVisible())
        return false;
    LetGoOfViewCorner(*window);
    auto* keeper = new ViewCornerKeeper(*window, *view, gap);
    if (!keeper->Place()) {
        delete keeper;
        return false;
    }
    // A hidden window's move is not reported: it was not the user's.
    window->setAttribute(Qt::WA_PendingMoveEvent, false);
    return true;
}

void Dialog::KeepOnScreen(int* x, int* y) const
{
    if (QWidget* window = WindowOf(*this)) {
        const QPoint p = OnScreen(*window, QPoint(*x, *y));
        *x = p.x();
        *y = p.y();
    }
}

void Dialog::ClientScreenPosition(int* x, int* y) const
{
    *x = 0;
    *y = 0;
    if (QWidget* window = WindowOf(*this)) {
        const QPoint p = window->isWindow() ? window->geometry().topLeft() : window->mapToGlobal(QPoint(0, 0));
        *x = p.x();
        *y = p.y();
    }
}

std::uint32_t ButtonFaceColor()
{
    const QColor c = QApplication::palette().color(QPalette::Button);
    return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
           (static_cast<std::uint32_t>(c.blue()) << 16);
}

}  // namespace qv
