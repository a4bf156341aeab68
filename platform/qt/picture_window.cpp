/*
 * Shows a copy of the caller's pixels in a frameless window that stays on top and does not take
 * the activation. Create builds, places and shows the widget; Destroy hides it and leaves its
 * deletion to the event loop. The widget pointer in Impl is the shared state: while it is set
 * Create refuses, and while it is null the size queries give 0.
 */
#include "platform/picture_window.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include "platform/main_window.h"

namespace qv {

class PictureWidget : public QWidget {
public:
    PictureWidget(QImage picture, QWidget* owner)
        : QWidget(owner, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
          picture_(std::move(picture))
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFixedSize(picture_.size());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, picture_);
    }

private:
    QImage picture_;
};

struct PictureWindow::Impl {
    PictureWidget* widget = nullptr;
};

PictureWindow::PictureWindow() : impl_(std::make_unique<Impl>()) {}

PictureWindow::~PictureWindow()
{
    Destroy();
}

bool PictureWindow::Create(const std::uint32_t* pixels, int width, int height, int stride, MainWindow* owner)
{
    if (impl_->widget || !pixels || width <= 0 || height <= 0 || stride < width)
        return false;
    // This only wraps the caller's pixels, with the stride turned from pixels into bytes (640
    // becomes 2560). The copy() below gives the widget its own, so the caller may free the buffer
    // after Create.
    QImage picture(reinterpret_cast<const uchar*>(pixels), width, height, stride * 4, QImage::Format_RGB32);
    QWidget* ownerWidget = owner ? static_cast<QWidget*>(detail::WidgetOf(*owner)) : nullptr;
    impl_->widget = new PictureWidget(picture.copy(), ownerWidget);
    // Centred over the owner when it is on screen, else over the screen.
    QRect area;
    if (ownerWidget && ownerWidget->isVisible())
        area = ownerWidget->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    // For an area of 1920 by 1080 at (0, 0) the centre is (959, 539), so a 400 by 300 picture goes
    // to (759, 389).
    if (area.isValid())
        impl_->widget->move(area.center() - QPoint(width / 2, height / 2));
    impl_->widget->show();
    return true;
}

void PictureWindow::Destroy()
{
    // The window may be the receiver of the event that closes it: hide it
    // now and let it go once that event is done.
    if (!impl_->widget)
        return;
    impl_->widget->hide();
    impl_->widget->deleteLater();
    // Cleared at once, so that Create works again even before the old widget is deleted.
    impl_->widget = nullptr;
}

bool PictureWindow::IsCreated() const
{
    return impl_->widget != nullptr;
}

int PictureWindow::Width() const
{
    return impl_->widget ? impl_->widget->width() : 0;
}

int PictureWindow::Height() const
{
    return impl_->widget ? impl_->widget->height() : 0;
}

void PictureWindow::UpdateNow()
{
    if (impl_->widget)
        impl_->widget->repaint();
}

}  // namespace qv
