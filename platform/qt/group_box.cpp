// Group boxes: a frame with a caption drawn around other controls of the
// dialog, which stay the dialog's own (the box holds none of them).
#include <QGroupBox>
#include <QPointer>

#include <memory>

#include "platform/dialog.h"
#include "platform/qt/dialog_controls.h"
#include "platform/qt/qt_text.h"

namespace qv {

namespace {

class GroupBoxControl : public detail::CustomControl {
public:
    explicit GroupBoxControl(const std::string& text) : text_(FromCp932(text)) {}

    QWidget* Create(QWidget* dialog, std::function<void(Notify)>) override
    {
        auto* box = new QGroupBox(text_, dialog);
        // The controls inside are siblings drawn over it; the box itself
        // takes no input.
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        box->setFocusPolicy(Qt::NoFocus);
        box_ = box;
        return box;
    }
    void SetText(const QString& text) override
    {
        text_ = text;
        if (box_)
            box_->setTitle(text);
    }
    QString Text() const override { return text_; }
    void Simulate(Notify, int) override {}

private:
    QString text_;
    QPointer<QGroupBox> box_;
};

}  // namespace

void Dialog::AddGroupBox(int id, DialogRect rect, const std::string& text)
{
    detail::AddCustomControl(*this, id, rect, std::make_shared<GroupBoxControl>(text));
}

}  // namespace qv
