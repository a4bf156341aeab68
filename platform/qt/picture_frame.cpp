// Picture frames: a black one-pixel frame around a picture that the dialog
// draws itself (colour swatches, previews). The frame takes neither the focus
// nor the mouse: a click on it reaches the dialog (OnMouseButton).
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <memory>

#include "platform/bitmap.h"
#include "platform/dialog.h"
#include "platform/qt/dialog_controls.h"

namespace qv {

namespace {

class FrameWidget : public QWidget {
public:
    using QWidget::QWidget;
    QImage picture;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        if (!picture.isNull())
            painter.drawImage(0, 0, picture);
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

class PictureFrameControl : public detail::CustomControl {
public:
    QWidget* Create(QWidget* dialog, std::function<void(Notify)>) override
    {
        auto* frame = new FrameWidget(dialog);
        frame->setAttribute(Qt::WA_TransparentForMouseEvents);
        frame->setFocusPolicy(Qt::NoFocus);
        frame_ = frame;
        return frame;
    }
    void Simulate(Notify, int) override {}

    QPointer<FrameWidget> frame_;
};

}  // namespace

void Dialog::AddPictureFrame(int id, DialogRect rect)
{
    detail::AddCustomControl(*this, id, rect, std::make_shared<PictureFrameControl>());
}

void Dialog::SetPictureImage(int id, const Bitmap& image)
{
    auto* control = dynamic_cast<PictureFrameControl*>(detail::FindCustomControl(*this, id));
    if (!control || !control->frame_ || image.Width() <= 0 || image.Height() <= 0)
        return;
    // The bitmap's 0xFFRRGGBB pixels are the image's ARGB32 ones.
    control->frame_->picture =
        QImage(reinterpret_cast<const uchar*>(image.Bits()), image.Width(), image.Height(), image.BytesPerLine(),
               QImage::Format_RGB32)
            .copy();
    control->frame_->repaint();
}

}  // namespace qv
