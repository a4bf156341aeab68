// Automatic radio buttons (with a text, or push-like with a picture) and
// push-like picture check boxes. A radio group is a run of radio buttons in
// the order of the layout, begun by one added with `groupStart` or by any
// other control before it; the layer keeps a group exclusive itself, so that
// the program can also leave every button of it clear.
#include <QAbstractButton>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

#include "platform/bitmap.h"
#include "platform/dialog.h"
#include "platform/qt/control_events.h"
#include "platform/qt/dialog_controls.h"
#include "platform/qt/qt_text.h"

namespace qv {

namespace {

// A push-like button that shows a picture on its face: raised while clear,
// pressed in (the picture moved by a pixel) while held down or checked.
class PictureButton : public QAbstractButton {
public:
    explicit PictureButton(QWidget* parent) : QAbstractButton(parent)
    {
        setCheckable(true);
        setAutoExclusive(false);
        // The Tab key reaches the button, but a mouse click does not move the focus to it.
        setFocusPolicy(Qt::TabFocus);
    }

    void SetPicture(const QImage& picture)
    {
        picture_ = picture;
        update();
    }
    bool HasPicture() const { return !picture_.isNull(); }

    // The 4 extra pixels leave 2 on each side for the edge lines: a 16x16 picture asks for 20x20
    // and is painted at (2, 2), or at (3, 3) while pressed in.
    QSize sizeHint() const override { return picture_.isNull() ? QSize(24, 24) : picture_.size() + QSize(4, 4); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect r = rect();
        painter.fillRect(r, palette().color(QPalette::Button));
        const bool in = isDown() || isChecked();
        if (!picture_.isNull()) {
            const int shift = in ? 1 : 0;
            painter.drawImage(QPoint((width() - picture_.width()) / 2 + shift, (height() - picture_.height()) / 2 + shift),
                              picture_);
        }
        // The edges are drawn after the picture, so a picture as large as the button does not
        // cover them.
        const QColor light = palette().color(QPalette::Light);
        const QColor mid = palette().color(QPalette::Mid);
        const QColor shadow = palette().color(QPalette::Shadow);
        const QColor topLeft = in ? shadow : light;
        const QColor bottomRight = in ? light : shadow;
        // QRect::right() and bottom() name the last pixel inside, 19 for a width of 20, so these
        // lines stay within the widget.
        const int x0 = r.left(), y0 = r.top(), x1 = r.right(), y1 = r.bottom();
        painter.setPen(topLeft);
        painter.drawLine(x0, y0, x1, y0);
        painter.drawLine(x0, y0, x0, y1);
        painter.setPen(bottomRight);
        painter.drawLine(x0, y1, x1, y1);
        painter.drawLine(x1, y0, x1, y1);
        painter.setPen(mid);
        // The second, inner line goes on the dark side: top and left while pressed in, bottom and
        // right while raised.
        if (in) {
            painter.drawLine(x0 + 1, y0 + 1, x1 - 1, y0 + 1);
            painter.drawLine(x0 + 1, y0 + 1, x0 + 1, y1 - 1);
        } else {
            painter.drawLine(x0 + 1, y1 - 1, x1 - 1, y1 - 1);
            painter.drawLine(x1 - 1, y0 + 1, x1 - 1, y1 - 1);
        }
    }

private:
    QImage picture_;
};

enum class ButtonKind { textRadio, pictureRadio, pictureCheck };

// Text and picture are kept here as well as in the widget, so they can be set before Create and
// are applied by it. The checked state lives in the widget alone: before Create, or once the
// widget is gone, SetChecked does nothing and IsChecked is false.
class ButtonControl : public detail::CustomControl {
public:
    ButtonControl(Dialog& dialog, int id, ButtonKind kind, const std::string& text, bool groupStart)
        : dialog_(&dialog), id_(id), kind_(kind), text_(FromCp932(text)), groupStart_(groupStart)
    {
    }
    ~ButtonControl() override { *live_ = false; }

    bool IsRadio() const { return kind_ != ButtonKind::pictureCheck; }
    bool GroupStart() const { return groupStart_; }

    QWidget* Create(QWidget* dialog, std::function<void(Notify)> notify) override
    {
        QAbstractButton* button = nullptr;
        if (kind_ == ButtonKind::textRadio) {
            auto* radio = new QRadioButton(text_, dialog);
            // A QRadioButton is exclusive by default, which would tie together the radio buttons
            // of one parent across groups and keep a checked one from being cleared. Clicked looks
            // after the group instead.
            radio->setAutoExclusive(false);
            button = radio;
        } else {
            auto* picture = new PictureButton(dialog);
            if (!picture_.isNull())
                picture->SetPicture(picture_);
            button = picture;
        }
        // The button belongs to the dialog's widget and may outlast this control, while the
        // handler captures a plain this. The flag is tested first, through a weak pointer, so a
        // click after the destructor returns without touching the control.
        std::weak_ptr<bool> live = live_;
        QObject::connect(button, &QAbstractButton::clicked, button, [this, live, notify] {
            if (live.expired() || !*live.lock())
                return;
            // The group is settled before the notification, so a program that asks IsButtonChecked
            // in its handler sees the final state.
            Clicked();
            if (notify)
                notify(Notify::clicked);
        });
        button_ = button;
        return button;
    }

    void SetText(const QString& text) override
    {
        text_ = text;
        if (button_ && kind_ == ButtonKind::textRadio)
            button_->setText(text);
    }
    QString Text() const override { return text_; }
    // click() sends the same signal as the user's click, so the toggle, the group and the
    // notification all follow. Both arguments are ignored.
    void Simulate(Notify, int) override
    {
        if (button_)
            button_->click();
    }

    void SetPicture(const QImage& picture)
    {
        picture_ = picture;
        // For a text radio button the cast gives null and the picture is merely kept.
        if (auto* button = dynamic_cast<PictureButton*>(button_.data()))
            button->SetPicture(picture);
    }
    // setChecked does not send clicked, so a change by the program neither notifies nor clears the
    // rest of the group.
    void SetChecked(bool checked)
    {
        if (button_)
            button_->setChecked(checked);
    }
    bool IsChecked() const { return button_ && button_->isChecked(); }

private:
    // After the click toggled the button: a radio button stays checked and
    // clears the others of its group.
    void Clicked()
    {
        if (!IsRadio() || !button_)
            return;
        // A click on a radio button already checked has just toggled it clear, so it is checked
        // again here.
        button_->setChecked(true);
        const std::vector<int> ids = detail::ControlIds(*dialog_);
        std::vector<ButtonControl*> run;  // the radio buttons in layout order, null for other controls
        std::size_t self = ids.size();
        for (std::size_t i = 0; i < ids.size(); ++i) {
            auto* b = dynamic_cast<ButtonControl*>(detail::FindCustomControl(*dialog_, ids[i]));
            // A picture check box counts as null too, so it parts two groups like any other
            // control.
            run.push_back(b && b->IsRadio() ? b : nullptr);
            if (ids[i] == id_)
                self = i;
        }
        // Without a place in the layout there is no group to search, and run[self] would lie past
        // the end.
        if (self == ids.size())
            return;
        std::size_t first = self;
        // In a run A (groupStart), B, C, D (groupStart), E, a click on C walks back to A and stops
        // there. The walk forward stays at C, because D begins the next group, so A and B are
        // cleared.
        while (!run[first]->GroupStart() && first > 0 && run[first - 1])
            --first;
        std::size_t last = self;
        while (last + 1 < run.size() && run[last + 1] && !run[last + 1]->GroupStart())
            ++last;
        for (std::size_t i = first; i <= last; ++i)
            if (i != self)
                run[i]->SetChecked(false);
    }

    // Not owned; Clicked lists the controls through it, so the dialog must still exist when a
    // click arrives.
    Dialog* dialog_;
    int id_;
    ButtonKind kind_;
    QString text_;
    bool groupStart_;
    QImage picture_;
    // Becomes null by itself when the widget is deleted, hence the tests before each use.
    QPointer<QAbstractButton> button_;
    std::shared_ptr<bool> live_ = std::make_shared<bool>(true);
};

// Null when the id belongs to another kind of control or to none, so the check functions below
// then do nothing or answer false.
ButtonControl* ButtonOf(const Dialog& dialog, int id)
{
    return dynamic_cast<ButtonControl*>(detail::FindCustomControl(dialog, id));
}

}  // namespace

// Copies the bitmap into an ARGB image in which pixels of the transparent colour become 0, fully
// clear. With kInvalidColor the pixels are copied as they are. An empty bitmap gives a null image,
// which PictureButton treats as no picture.
QImage detail::PictureOf(const Bitmap& bitmap, std::uint32_t transparent)
{
    if (bitmap.Width() <= 0 || bitmap.Height() <= 0)
        return QImage();
    QImage image(bitmap.Width(), bitmap.Height(), QImage::Format_ARGB32);
    // The key has the layout of a pixel with full alpha: red 255, green 0, blue 255 gives
    // 0xFFFF00FF. The comparison takes in the alpha byte, so a pixel of that colour with another
    // alpha is kept.
    const std::uint32_t key = transparent == kInvalidColor ? 0u : 0xFF000000u | (RedOf(transparent) << 16) |
                                                                    (GreenOf(transparent) << 8) | BlueOf(transparent);
    for (int y = 0; y < bitmap.Height(); ++y) {
        auto* line = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        // Stride counts pixels, not bytes, since it advances a pointer to 32-bit values.
        const std::uint32_t* source = bitmap.Bits() + static_cast<std::size_t>(y) * bitmap.Stride();
        for (int x = 0; x < bitmap.Width(); ++x)
            line[x] = transparent != kInvalidColor && source[x] == key ? 0u : source[x];
    }
    return image;
}

void Dialog::AddRadioButton(int id, DialogRect rect, const std::string& text, bool groupStart)
{
    detail::AddCustomControl(*this, id, rect,
                             std::make_shared<ButtonControl>(*this, id, ButtonKind::textRadio, text, groupStart));
}

void Dialog::AddPictureRadioButton(int id, DialogRect rect, bool groupStart)
{
    detail::AddCustomControl(*this, id, rect,
                             std::make_shared<ButtonControl>(*this, id, ButtonKind::pictureRadio, "", groupStart));
}

void Dialog::AddPictureCheckBox(int id, DialogRect rect)
{
    // The false has no effect, as Clicked asks GroupStart of radio buttons alone.
    detail::AddCustomControl(*this, id, rect,
                             std::make_shared<ButtonControl>(*this, id, ButtonKind::pictureCheck, "", false));
}

void Dialog::SetButtonImage(int id, const Bitmap& image, std::uint32_t transparent)
{
    if (ButtonControl* button = ButtonOf(*this, id))
        button->SetPicture(detail::PictureOf(image, transparent));
    else if (auto* push = qobject_cast<QPushButton*>(detail::ControlWidget(*this, id)))
        ShowBitmapOnButton(*push, image);
}

void Dialog::SetButtonCheck(int id, bool checked)
{
    if (ButtonControl* button = ButtonOf(*this, id))
        button->SetChecked(checked);
}

bool Dialog::IsButtonChecked(int id) const
{
    ButtonControl* button = ButtonOf(*this, id);
    return button && button->IsChecked();
}

// Goes by the range of ids, not by groups, and skips check boxes. With 10 to 12 and checkId 11,
// button 11 is checked and 10 and 12 are cleared; a checkId outside the range clears all three.
void Dialog::CheckRadioButton(int firstId, int lastId, int checkId)
{
    for (int id : detail::ControlIds(*this)) {
        if (id < firstId || id > lastId)
            continue;
        ButtonControl* button = ButtonOf(*this, id);
        if (button && button->IsRadio())
            button->SetChecked(id == checkId);
    }
}

}  // namespace qv
