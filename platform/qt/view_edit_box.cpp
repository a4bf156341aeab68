#include "platform/view_edit_box.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>

#include <cmath>

#include "platform/cp932.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/view_edit_box_impl.h"

namespace qv {

namespace {

bool IsEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }
bool IsOwnKey(int key) { return IsEnterKey(key) || key == Qt::Key_Escape; }

// The line edit: Enter and Escape are its own keys (it answers the toolkit's
// shortcut query for them), so that the view's accelerators do not run as
// well, and they go to the view's handler. While the input method composes, the
// method takes Enter itself to end the composition.
class InPlaceEdit : public QLineEdit {
public:
    InPlaceEdit(QWidget* parent, ViewHandler& handler) : QLineEdit(parent), handler_(handler)
    {
        setObjectName(QStringLiteral("viewEditBox"));
        setFrame(true);
        setAttribute(Qt::WA_InputMethodEnabled);
        connect(this, &QLineEdit::returnPressed, this, [this] { handler_.OnEditBoxEnter(); });
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride && IsOwnKey(static_cast<QKeyEvent*>(event)->key())) {
            event->accept();
            return true;
        }
        return QLineEdit::event(event);
    }
    // Escape gives the box up, as it gives up a dialog.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape) {
            handler_.OnEditBoxEscape();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

private:
    ViewHandler& handler_;
};

}  // namespace

std::unique_ptr<ViewEditBox> MakeViewEditBox(QWidget* parent, ViewHandler& handler)
{
    auto impl = std::make_unique<ViewEditBox::Impl>();
    impl->edit = new InPlaceEdit(parent, handler);
    impl->edit->setGeometry(0, 0, 0, 0);
    impl->edit->setEnabled(false);
    impl->edit->hide();
    return std::make_unique<ViewEditBox>(std::move(impl));
}

namespace detail {
void* WidgetOf(const ViewEditBox& box)
{
    return box.impl_->edit;
}
}  // namespace detail

ViewEditBox::ViewEditBox(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// The line edit is a child of the view's widget, which deletes it.
ViewEditBox::~ViewEditBox() = default;

namespace {

double Ratio(const QWidget* w) { return w->devicePixelRatioF() > 0 ? w->devicePixelRatioF() : 1.0; }

int ToWidget(const QWidget* w, int devicePixels) { return static_cast<int>(std::lround(devicePixels / Ratio(w))); }

int ToDevice(const QWidget* w, int widgetPixels) { return static_cast<int>(std::lround(widgetPixels * Ratio(w))); }

}  // namespace

void ViewEditBox::Move(int left, int top, int width, int height)
{
    QLineEdit* e = impl_->edit;
    e->setGeometry(ToWidget(e, left), ToWidget(e, top), ToWidget(e, width), ToWidget(e, height));
}

Rect ViewEditBox::Geometry() const
{
    const QLineEdit* e = impl_->edit;
    const QRect g = e->geometry();
    return Rect{ToDevice(e, g.left()), ToDevice(e, g.top()), ToDevice(e, g.left() + g.width()),
                ToDevice(e, g.top() + g.height())};
}

void ViewEditBox::Show(bool shown)
{
    QLineEdit* e = impl_->edit;
    if (shown) {
        e->show();
        e->raise();
    } else {
        // The focus goes back to the view rather than to nowhere.
        const bool hadFocus = e->hasFocus();
        e->hide();
        if (hadFocus && e->parentWidget())
            e->parentWidget()->setFocus(Qt::OtherFocusReason);
    }
}

bool ViewEditBox::IsShown() const { return impl_->edit->isVisibleTo(impl_->edit->parentWidget()); }

void ViewEditBox::Enable(bool enabled) { impl_->edit->setEnabled(enabled); }

bool ViewEditBox::IsEnabled() const { return impl_->edit->isEnabled(); }

void ViewEditBox::SetText(const std::string& cp932) { impl_->edit->setText(FromCp932(cp932)); }

bool ViewEditBox::GetText(std::string* cp932) const
{
    int errors = 0;
    *cp932 = Utf16ToCp932(impl_->edit->text().toStdU16String(), &errors);
    return errors == 0;
}

void ViewEditBox::SetFocus()
{
    impl_->edit->setFocus(Qt::OtherFocusReason);
    impl_->edit->end(false);
}

bool ViewEditBox::HasFocus() const { return impl_->edit->hasFocus(); }

Size ViewEditBox::TextExtent(const std::string& cp932) const
{
    const QLineEdit* e = impl_->edit;
    const QFontMetrics metrics(e->font());
    const QString text = FromCp932(cp932);
    return Size{ToDevice(e, metrics.horizontalAdvance(text)), ToDevice(e, metrics.height())};
}

}  // namespace qv
