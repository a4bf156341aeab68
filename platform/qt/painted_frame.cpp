// Painted frames: a static frame whose inside the dialog paints itself (a
// preview, a picture). Each paint draws through a device context over a
// memory picture of the frame's inside, so that the program's drawing rules
// (arcs, raster operations, palette colours) hold, and the picture is then
// shown inside the border.
#include <QFrame>
#include <QImage>
#include <QPainter>
#include <QPointer>

#include <memory>

#include "platform/bitmap.h"
#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/qt/dialog_controls.h"

namespace qv {

namespace {

class PaintedFrameWidget : public QFrame {
public:
    PaintedFrameWidget(QWidget* parent, bool sunken, Dialog::PaintHandler paint)
        : QFrame(parent), paint_(std::move(paint))
    {
        if (sunken) {
            setFrameShape(QFrame::Panel);
            setFrameShadow(QFrame::Sunken);
            setLineWidth(1);
        } else {
            setFrameShape(QFrame::NoFrame);
        }
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QFrame::paintEvent(event);
        const QRect inside = contentsRect();
        if (!paint_ || inside.width() <= 0 || inside.height() <= 0)
            return;
        Bitmap picture(inside.width(), inside.height(), ButtonFaceColor());
        {
            std::unique_ptr<Dc> dc = CreateBitmapDc(picture);
            if (!dc)
                return;
            paint_(*dc, Rect{0, 0, inside.width(), inside.height()});
        }
        const QImage image(reinterpret_cast<const uchar*>(picture.Bits()), picture.Width(), picture.Height(),
                           picture.BytesPerLine(), QImage::Format_RGB32);
        QPainter painter(this);
        painter.drawImage(inside.topLeft(), image);
    }

private:
    Dialog::PaintHandler paint_;
};

class PaintedFrameControl : public detail::CustomControl {
public:
    PaintedFrameControl(bool sunken, Dialog::PaintHandler paint) : sunken_(sunken), paint_(std::move(paint)) {}

    QWidget* Create(QWidget* dialog, std::function<void(Notify)>) override
    {
        return new PaintedFrameWidget(dialog, sunken_, paint_);
    }
    void Simulate(Notify, int) override {}

private:
    bool sunken_;
    Dialog::PaintHandler paint_;
};

}  // namespace

void Dialog::AddPaintedFrame(int id, DialogRect rect, bool sunken, PaintHandler paint)
{
    detail::AddCustomControl(*this, id, rect, std::make_shared<PaintedFrameControl>(sunken, std::move(paint)));
}

}  // namespace qv
