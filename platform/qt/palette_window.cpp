// Tool palettes: their window style, and where their client area lies on the
// screen.
#include <QApplication>
#include <QMoveEvent>
#include <QPalette>
#include <QWidget>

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

}  // namespace

void Dialog::MoveClientTo(int screenX, int screenY)
{
    QWidget* window = WindowOf(*this);
    if (!window)
        return;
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
