#include "platform/view_window.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QAction>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/cp932.h"
#include "platform/qt/key_codes.h"
#include "platform/qt/view_edit_box_impl.h"

namespace qv {

namespace {

unsigned MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    unsigned flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= kMkLButton;
    if (buttons & Qt::RightButton)
        flags |= kMkRButton;
    if (buttons & Qt::MiddleButton)
        flags |= kMkMButton;
    if (modifiers & Qt::ShiftModifier)
        flags |= kMkShift;
    if (modifiers & Qt::ControlModifier)
        flags |= kMkControl;
    return flags;
}

unsigned KeyModifiers(Qt::KeyboardModifiers modifiers)
{
    unsigned result = 0;
    if (modifiers & Qt::ShiftModifier)
        result |= kModShift;
    if (modifiers & Qt::ControlModifier)
        result |= kModControl;
    if (modifiers & Qt::AltModifier)
        result |= kModAlt;
    return result;
}

bool ButtonOf(Qt::MouseButton button, MouseButton& out)
{
    switch (button) {
    case Qt::LeftButton: out = MouseButton::left; return true;
    case Qt::RightButton: out = MouseButton::right; return true;
    case Qt::MiddleButton: out = MouseButton::middle; return true;
    default: return false;
    }
}

void FillMenu(QMenu& menu, const std::vector<MenuItem>& items)
{
    for (const MenuItem& item : items) {
        if (item.IsSeparator()) {
            menu.addSeparator();
        } else if (item.IsPopup()) {
            QMenu* sub = menu.addMenu(QString::fromStdU16String(Cp932ToUtf16(item.text)));
            FillMenu(*sub, item.items);
        } else {
            QAction* action = menu.addAction(QString::fromStdU16String(Cp932ToUtf16(item.text)));
            action->setData(item.command);
        }
    }
}

}  // namespace

class ViewWidget : public QAbstractScrollArea {
public:
    ViewWidget(ViewHandler& handler, Bitmap& image) : handler_(handler), image_(image)
    {
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::StrongFocus);
        viewport()->setFocusProxy(this);
        viewport()->setMouseTracking(true);
        viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { Scrolled(); });
        connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { Scrolled(); });
    }

    int total[2] = {0, 0};
    int page[2] = {0, 0};
    int line[2] = {1, 1};

    double Ratio() const { return viewport()->devicePixelRatioF(); }
    int ToDevice(double v) const { return static_cast<int>(std::floor(v * Ratio())); }

    // The scroll bars' ranges follow the total size less the client size.
    void UpdateBars()
    {
        QScrollBar* bars[2] = {horizontalScrollBar(), verticalScrollBar()};
        int client[2] = {image_.Width(), image_.Height()};
        for (int axis = 0; axis < 2; ++axis) {
            bars[axis]->blockSignals(true);
            bars[axis]->setRange(0, std::max(0, total[axis] - client[axis]));
            bars[axis]->setPageStep(std::max(1, page[axis]));
            bars[axis]->setSingleStep(std::max(1, line[axis]));
            bars[axis]->blockSignals(false);
        }
    }

    void ResizeImage()
    {
        int width = ToDevice(viewport()->width());
        int height = ToDevice(viewport()->height());
        if (width == image_.Width() && height == image_.Height())
            return;
        if (!image_.Resize(width, height))
            return;  // a device context is open on it; the next resize catches up
        UpdateBars();
        // Until the client area is first on the screen, the sizes it passes
        // through on the way (the frame's first size, then maximised) are
        // not drawn: the size it shows at is reported when it shows.
        if (!shown_) {
            sizeToReport_ = true;
            return;
        }
        // The size report carries the scroll position with it.
        scrollToReport_ = false;
        handler_.OnSize(image_.Width(), image_.Height());
    }

    // Where the client area lies in its window (device-independent pixels).
    QPoint PlaceInWindow() const { return viewport()->mapTo(window(), QPoint(0, 0)); }

    // The frame's bars moved the client area within the window (a bar shown
    // or hidden above it): the picture stays where it was on the screen, so
    // the scroll position moves by as much. A resize that comes with the
    // move reports the new position with the size; a move alone reports it
    // once the move is done.
    void FollowPlaceInWindow()
    {
        const QPoint place = PlaceInWindow();
        if (!shown_ || !placeKnown_) {
            place_ = place;
            placeKnown_ = true;
            return;
        }
        const QPoint moved = place - place_;
        place_ = place;
        if (moved.isNull())
            return;
        QScrollBar* bars[2] = {horizontalScrollBar(), verticalScrollBar()};
        const int by[2] = {ToDevice(moved.x()), ToDevice(moved.y())};
        for (int axis = 0; axis < 2; ++axis) {
            bars[axis]->blockSignals(true);
            bars[axis]->setValue(bars[axis]->value() + by[axis]);
            bars[axis]->blockSignals(false);
        }
        if (scrollToReport_)
            return;
        scrollToReport_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!scrollToReport_)
                    return;
                scrollToReport_ = false;
                Scrolled();
            },
            Qt::QueuedConnection);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!shown_) {
            shown_ = true;
            place_ = PlaceInWindow();
            placeKnown_ = true;
            if (sizeToReport_) {
                sizeToReport_ = false;
                handler_.OnSize(image_.Width(), image_.Height());
            }
        }
        QPainter painter(viewport());
        if (image_.Width() == 0 || image_.Height() == 0) {
            painter.fillRect(viewport()->rect(), Qt::white);
            return;
        }
        QImage picture(reinterpret_cast<const uchar*>(image_.Bits()), image_.Width(), image_.Height(),
                       image_.BytesPerLine(), QImage::Format_RGB32);
        picture.setDevicePixelRatio(Ratio());
        painter.drawImage(0, 0, picture);
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QAbstractScrollArea::resizeEvent(event);
        FollowPlaceInWindow();
        ResizeImage();
    }

    void moveEvent(QMoveEvent* event) override
    {
        QAbstractScrollArea::moveEvent(event);
        FollowPlaceInWindow();
    }

    // The program draws every picture itself: scrolling only reports.
    void scrollContentsBy(int, int) override {}

    void mousePressEvent(QMouseEvent* event) override
    {
        MouseButton button;
        if (ButtonOf(event->button(), button))
            handler_.OnButtonDown(button, MouseFlags(event->buttons(), event->modifiers()), X(event), Y(event));
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        MouseButton button;
        if (ButtonOf(event->button(), button))
            handler_.OnButtonUp(button, MouseFlags(event->buttons(), event->modifiers()), X(event), Y(event));
    }
    // The toolkit sends press, release, double click, release: the same
    // order as Windows, the double click standing in for the second press.
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        MouseButton button;
        if (ButtonOf(event->button(), button))
            handler_.OnButtonDblClk(button, MouseFlags(event->buttons(), event->modifiers()), X(event), Y(event));
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        handler_.OnMouseMove(MouseFlags(event->buttons(), event->modifiers()), X(event), Y(event));
    }
    // The wheel scrolls the view as the framework's scrolling view does:
    // vertically, horizontally with Shift held or when there is nothing to
    // scroll vertically; one notch is the desktop's wheel lines times the
    // view's line step. Not with Ctrl held.
    void wheelEvent(QWheelEvent* event) override
    {
        QPointF p = event->position();
        const QPoint angle = event->angleDelta();
        const int delta = angle.y() != 0 ? angle.y() : angle.x();
        handler_.OnMouseWheel(MouseFlags(event->buttons(), event->modifiers()), delta, ToDevice(p.x()),
                              ToDevice(p.y()));
        event->accept();
        if (event->modifiers() & Qt::ControlModifier)
            return;
        const bool horizontal = (event->modifiers() & Qt::ShiftModifier) || verticalScrollBar()->maximum() == 0 ||
                                (angle.y() == 0 && angle.x() != 0);
        // Fine-grained wheels send parts of a notch: they add up.
        wheelRemainder_ += delta;
        const int notches = wheelRemainder_ / kWheelNotch;
        wheelRemainder_ -= notches * kWheelNotch;
        if (notches == 0)
            return;
        QScrollBar* bar = horizontal ? horizontalScrollBar() : verticalScrollBar();
        const int axis = horizontal ? 0 : 1;
        bar->setValue(bar->value() - notches * WheelScrollLines() * std::max(1, line[axis]));
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        int key = VirtualKeyOfQtKey(event->key());
        if (key != 0)
            handler_.OnKeyDown(key, KeyModifiers(event->modifiers()));
        QString text = event->text();
        if (!text.isEmpty() && text.at(0).isPrint())
            handler_.OnChar(Utf16ToCp932(text.toStdU16String()));
    }
    void keyReleaseEvent(QKeyEvent* event) override
    {
        int key = VirtualKeyOfQtKey(event->key());
        if (key != 0 && !event->isAutoRepeat())
            handler_.OnKeyUp(key, KeyModifiers(event->modifiers()));
    }
    // Tab is the program's key here, not the focus chain's.
    bool focusNextPrevChild(bool) override { return false; }

public:
    void Scrolled() { handler_.OnScroll(horizontalScrollBar()->value(), verticalScrollBar()->value()); }

private:
    int X(QMouseEvent* e) const { return ToDevice(e->position().x()); }
    int Y(QMouseEvent* e) const { return ToDevice(e->position().y()); }

    static constexpr int kWheelNotch = 120;

    ViewHandler& handler_;
    Bitmap& image_;
    int wheelRemainder_ = 0;
    // Whether the client area has been on the screen, and whether a size
    // reached before that is still to be reported.
    bool shown_ = false;
    bool sizeToReport_ = false;
    // Where the client area last lay in its window, and whether a scroll
    // position that followed it is still to be reported.
    QPoint place_;
    bool placeKnown_ = false;
    bool scrollToReport_ = false;
};

struct ViewWindow::Impl {
    Bitmap image;
    ViewWidget* widget = nullptr;
    bool capture = false;
    std::unique_ptr<ViewEditBox> editBox;
};

namespace detail {
void* WidgetOf(const ViewWindow& view)
{
    return view.impl_->widget;
}
}  // namespace detail

ViewWindow::ViewWindow(ViewHandler& handler) : impl_(std::make_unique<Impl>())
{
    impl_->widget = new ViewWidget(handler, impl_->image);
    impl_->editBox = MakeViewEditBox(impl_->widget->viewport(), handler);
}

ViewWindow::~ViewWindow()
{
    // The edit box's control goes with the widget.
    impl_->editBox.reset();
    delete impl_->widget;
}

ViewEditBox& ViewWindow::EditBox()
{
    return *impl_->editBox;
}

Bitmap& ViewWindow::Image()
{
    return impl_->image;
}

int ViewWindow::ClientWidth() const
{
    return impl_->image.Width();
}

int ViewWindow::ClientHeight() const
{
    return impl_->image.Height();
}

void ViewWindow::ClientScreenPosition(int* x, int* y) const
{
    const QPoint p = impl_->widget->viewport()->mapToGlobal(QPoint(0, 0));
    *x = p.x();
    *y = p.y();
}

void ViewWindow::Invalidate()
{
    impl_->widget->viewport()->update();
}

void ViewWindow::UpdateNow()
{
    impl_->widget->viewport()->repaint();
}

void ViewWindow::SetScrollSizes(int totalWidth, int totalHeight, int pageWidth, int pageHeight, int lineWidth,
                                int lineHeight)
{
    ViewWidget& w = *impl_->widget;
    w.total[0] = totalWidth;
    w.total[1] = totalHeight;
    w.page[0] = pageWidth;
    w.page[1] = pageHeight;
    w.line[0] = lineWidth;
    w.line[1] = lineHeight;
    w.UpdateBars();
}

void ViewWindow::ScrollTo(int x, int y)
{
    ViewWidget& w = *impl_->widget;
    // One report for both axes.
    QScrollBar* bars[2] = {w.horizontalScrollBar(), w.verticalScrollBar()};
    int values[2] = {x, y};
    for (int axis = 0; axis < 2; ++axis) {
        bars[axis]->blockSignals(true);
        bars[axis]->setValue(values[axis]);
        bars[axis]->blockSignals(false);
    }
    w.Scrolled();
}

int ViewWindow::ScrollX() const
{
    return impl_->widget->horizontalScrollBar()->value();
}

int ViewWindow::ScrollY() const
{
    return impl_->widget->verticalScrollBar()->value();
}

void ViewWindow::SetFocus()
{
    impl_->widget->setFocus(Qt::OtherFocusReason);
}

bool ViewWindow::HasFocus() const
{
    return impl_->widget->hasFocus();
}

void ViewWindow::SetCapture()
{
    // The toolkit keeps the mouse for the widget from a press to its release
    // by itself; the flag answers the program's questions.
    impl_->capture = true;
}

void ViewWindow::ReleaseCapture()
{
    impl_->capture = false;
}

bool ViewWindow::HasCapture() const
{
    return impl_->capture;
}

int WheelScrollLines()
{
    return QApplication::wheelScrollLines();
}

namespace {
PopupMenuHook g_popupMenuHook;
}  // namespace

PopupMenuHook SetPopupMenuHook(PopupMenuHook hook)
{
    PopupMenuHook previous = std::move(g_popupMenuHook);
    g_popupMenuHook = std::move(hook);
    return previous;
}

int ViewWindow::TrackPopupMenu(const std::vector<MenuItem>& items, int x, int y)
{
    if (g_popupMenuHook)
        return g_popupMenuHook(items, x, y);
    QMenu menu(impl_->widget);
    FillMenu(menu, items);
    double ratio = impl_->widget->Ratio();
    QAction* chosen = menu.exec(impl_->widget->viewport()->mapToGlobal(QPoint(static_cast<int>(x / ratio),
                                                                              static_cast<int>(y / ratio))));
    return chosen ? chosen->data().toInt() : 0;
}

}  // namespace qv
