/*
 * Supplies two things the toolkit's controls lack: a look at keys before the widget gets them,
 * with notice of lost focus, and combo boxes whose entries the program draws. The event filter
 * offers each key press to preTranslate and passes focus losses on by control id. For a combo, a
 * delegate paints the list and an event filter the closed box; both go through PaintEntry, where
 * the handler draws into an off-screen bitmap that is then copied to the widget.
 */
#include "platform/qt/control_events.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>

#include "platform/bitmap.h"
#include "platform/dc.h"
#include "platform/qt/key_codes.h"

namespace qv {

ControlEventFilter::ControlEventFilter(QObject* parent, std::function<bool(int key)> preTranslate,
                                       std::function<void(int id)> focusLost)
    : QObject(parent), preTranslate_(std::move(preTranslate)), focusLost_(std::move(focusLost))
{
}

void ControlEventFilter::Watch(QWidget* widget)
{
    widget->installEventFilter(this);
}

// Only records the id; the focus events arrive only if this filter is also installed on the edit.
// A second call for the same edit replaces its id.
void ControlEventFilter::WatchFocus(QWidget* edit, int id)
{
    focusIds_[edit] = id;
}

// The event's address alone would not tell, since a later event may be built at the same address.
// So the receiver must also be an ancestor of the last one. Each call remembers its receiver,
// which follows the event up from child to parent to grandparent; it must therefore run exactly
// once per delivery.
bool ControlEventFilter::IsFirstReceiver(const QObject* watched, const QEvent* event)
{
    // A key press that a widget leaves goes on to its parents as the same
    // event: it is taken where it first meets the filter.
    const bool passedOn = event == lastKey_ && lastReceiver_ && watched != lastReceiver_ &&
                          watched->isWidgetType() && static_cast<const QWidget*>(watched)->isAncestorOf(lastReceiver_);
    lastKey_ = event;
    lastReceiver_ = watched->isWidgetType() ? const_cast<QWidget*>(static_cast<const QWidget*>(watched)) : nullptr;
    return !passedOn;
}

bool ControlEventFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // preTranslate has already declined this press at the child, so the parent just handles it
        // in the normal way.
        if (!IsFirstReceiver(watched, event))
            return false;
        const int key = VirtualKeyOfQtKey(static_cast<QKeyEvent*>(event)->key());
        // A key without a virtual key code is not offered and goes straight to the widget.
        if (key != 0 && preTranslate_ && preTranslate_(key)) {
            event->accept();
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::KeyRelease)
        lastKey_ = nullptr;  // the press before it has gone its way
    if (event->type() == QEvent::FocusOut) {
        auto it = focusIds_.find(watched);
        // A popup, such as a context menu, borrows the focus only for a while, so that does not
        // count as leaving the edit.
        if (it != focusIds_.end() && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason &&
            focusLost_)
            focusLost_(it->second);
    }
    return false;
}

namespace {

// Copies row by row because the two pictures may pad their rows differently. The result owns its
// pixels and can outlive the bitmap.
QImage ImageOfBitmap(const Bitmap& bitmap)
{
    QImage image(bitmap.Width(), bitmap.Height(), QImage::Format_RGB32);
    for (int y = 0; y < bitmap.Height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        const std::uint32_t* source = bitmap.Bits() + static_cast<std::size_t>(y) * bitmap.Stride();
        std::copy(source, source + bitmap.Width(), row);
    }
    return image;
}

// Draws one entry through the program's handler into a picture of the
// entry's size and puts the picture at `target`.
void PaintEntry(QPainter& painter, const QRect& target, DrawItemInfo info, const DrawItemHandler& draw)
{
    // Calling an empty handler would throw, so without one nothing is painted.
    if (target.width() <= 0 || target.height() <= 0 || !draw)
        return;
    Bitmap picture(target.width(), target.height(), 0xFFFFFF);
    {
        std::unique_ptr<Dc> dc = CreateBitmapDc(picture);
        // The handler sees its entry at (0, 0) wherever it lies in the widget; info is a copy, so
        // the caller's rectangle is untouched.
        info.rect = Rect{0, 0, target.width(), target.height()};
        draw(*dc, info);
    }
    painter.drawImage(target.topLeft(), ImageOfBitmap(picture));
}

// An index outside the list, such as -1, keeps the default data; an entry whose data is not a
// number gives 0.
DrawItemInfo EntryInfo(const QComboBox& combo, int index)
{
    DrawItemInfo info;
    info.index = index;
    if (index >= 0 && index < combo.count())
        info.data = combo.itemData(index).toULongLong();
    return info;
}

// Being a child of the combo, it is deleted with it, and its reference to the combo needs no other
// care.
class OwnerDrawDelegate : public QStyledItemDelegate {
public:
    OwnerDrawDelegate(QComboBox& combo, int itemHeight, DrawItemHandler draw)
        : QStyledItemDelegate(&combo), combo_(combo), itemHeight_(itemHeight), draw_(std::move(draw))
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        DrawItemInfo info = EntryInfo(combo_, index.row());
        info.selected = (option.state & QStyle::State_Selected) != 0;
        // A selected entry counts as focused even when the view does not mark it so.
        info.focused = (option.state & QStyle::State_HasFocus) != 0 || info.selected;
        PaintEntry(*painter, option.rect, info, draw_);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return QSize(option.rect.width(), itemHeight_);
    }

    // Lets the style draw frame and arrow, then the handler the current entry on top. The result
    // is true on every path: it makes FacePainter swallow the paint event, since the combo's own
    // painting would otherwise cover this.
    bool PaintFace()
    {
        QPainter painter(&combo_);
        QStyleOptionComboBox option;
        option.initFrom(&combo_);
        option.editable = false;
        option.frame = true;
        option.subControls = QStyle::SC_All;
        QStyle* style = combo_.style();
        style->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, &combo_);
        const int index = combo_.currentIndex();
        // With nothing selected the bare box is the finished picture.
        if (index < 0)
            return true;
        // The handler gets only the field beside the arrow, so it cannot draw over the frame.
        QRect field = style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo_);
        DrawItemInfo info = EntryInfo(combo_, index);
        info.inFace = true;
        info.selected = combo_.hasFocus();
        info.focused = combo_.hasFocus();
        PaintEntry(painter, field, info, draw_);
        return true;
    }

private:
    QComboBox& combo_;
    int itemHeight_;
    DrawItemHandler draw_;
};

// The closed box shows its entry through the delegate too.
class FacePainter : public QObject {
public:
    FacePainter(QComboBox& combo, OwnerDrawDelegate& delegate) : QObject(&combo), delegate_(delegate) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // PaintFace runs for paint events only; any other event gives false and goes on to the
        // combo.
        return event->type() == QEvent::Paint && delegate_.PaintFace();
    }

private:
    OwnerDrawDelegate& delegate_;
};

}  // namespace

void ShowBitmapOnButton(QPushButton& button, const Bitmap& bitmap)
{
    // An empty bitmap takes away the icon shown before.
    if (bitmap.Width() <= 0 || bitmap.Height() <= 0) {
        button.setIcon(QIcon());
        return;
    }
    button.setIcon(QIcon(QPixmap::fromImage(ImageOfBitmap(bitmap))));
    // Inside the button's border.
    QSize room = button.size() - QSize(8, 8);
    // A 40 by 30 button leaves room for 32 by 22, so a 48 by 16 bitmap gets an icon size of 32 by
    // 16. The lower bound of 1 by 1 matters for buttons under 9 pixels, where the room would be
    // zero or negative.
    button.setIconSize(QSize(bitmap.Width(), bitmap.Height()).boundedTo(room.expandedTo(QSize(1, 1))));
}

// The height applies to the list entries only; the closed box keeps its own size. Delegate and
// face painter are both children of the combo, which frees them.
void MakeComboOwnerDrawn(QComboBox& combo, int itemHeight, DrawItemHandler draw)
{
    auto* delegate = new OwnerDrawDelegate(combo, itemHeight, std::move(draw));
    combo.setItemDelegate(delegate);
    combo.installEventFilter(new FacePainter(combo, *delegate));
    combo.update();
}

}  // namespace qv
