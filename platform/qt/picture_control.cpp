// Picture controls: a sunken frame whose inside the dialog paints through the
// program's device context, the way the property dialogs draw their previews.
#include <QFrame>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>

#include <memory>

#include "platform/bitmap.h"
#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/qt/dialog_controls.h"

namespace qv {

namespace {

// Each paint event runs the painter anew on a bitmap of the frame's inner size. The result is
// copied into a QImage and drawn inside the border, so no picture is kept between paints.
class PictureFrame : public QFrame {
public:
    PictureFrame(QWidget* parent, Dialog::PicturePainter paint) : QFrame(parent), paint_(std::move(paint))
    {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(1);
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QFrame::paintEvent(event);
        // With the one-pixel border, a control of 100 by 60 leaves 98 by 58 here, starting at (1,
        // 1); the painter itself counts from (0, 0).
        const QRect inside = contentsRect();
        if (!paint_ || inside.width() <= 0 || inside.height() <= 0)
            return;
        Bitmap picture(inside.width(), inside.height(), ButtonFaceColor());
        {
            // The context is gone at the end of this block, before the pixels are read.
            std::unique_ptr<Dc> dc = CreateBitmapDc(picture);
            paint_(*dc, Rect{0, 0, inside.width(), inside.height()});
        }
        QImage image(picture.Width(), picture.Height(), QImage::Format_RGB32);
        for (int y = 0; y < picture.Height(); ++y) {
            // Stride() counts pixels, not bytes: with a stride of 12, row 2 starts 24 pixels in.
            // The image may pad its rows differently, so each row is copied on its own.
            const std::uint32_t* row = picture.Bits() + static_cast<std::size_t>(y) * picture.Stride();
            std::copy(row, row + picture.Width(), reinterpret_cast<std::uint32_t*>(image.scanLine(y)));
        }
        QPainter painter(this);
        painter.drawImage(inside.topLeft(), image);
    }

private:
    Dialog::PicturePainter paint_;
};

class PictureControl : public detail::CustomControl {
public:
    explicit PictureControl(Dialog::PicturePainter paint) : paint_(std::move(paint)) {}

    QWidget* Create(QWidget* dialog, std::function<void(Notify)>) override
    {
        return new PictureFrame(dialog, paint_);
    }
    void Simulate(Notify, int) override {}

private:
    Dialog::PicturePainter paint_;
};

}  // namespace

void Dialog::AddPicture(int id, DialogRect rect, PicturePainter paint)
{
    detail::AddCustomControl(*this, id, rect, std::make_shared<PictureControl>(std::move(paint)));
}

}  // namespace qv
