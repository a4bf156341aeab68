// Tab controls: a row of tabs over a frame that the dialog fills with the
// page of the tab chosen (a dialog made with CreateAsPage). The control holds
// no pages itself; the dialog makes and removes them when the user chooses a
// tab, and may refuse the choice by selecting the old tab again.
#include <QFrame>
#include <QPointer>
#include <QTabBar>
#include <QVBoxLayout>

#include <memory>

#include "platform/dialog.h"
#include "platform/qt/dialog_controls.h"
#include "platform/qt/qt_text.h"

namespace qv {

namespace {

class TabControl : public detail::CustomControl {
public:
    QWidget* Create(QWidget* dialog, std::function<void(Notify)> notify) override
    {
        auto* box = new QWidget(dialog);
        auto* layout = new QVBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto* bar = new QTabBar(box);
        bar->setDrawBase(false);
        bar->setExpanding(false);
        auto* frame = new QFrame(box);
        frame->setFrameShape(QFrame::StyledPanel);
        frame->setFrameShadow(QFrame::Raised);
        // The pages are the dialog's own widgets laid over the frame.
        frame->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(bar);
        layout->addWidget(frame, 1);
        std::shared_ptr<bool> byProgram = byProgram_;
        QObject::connect(bar, &QTabBar::currentChanged, bar, [byProgram, notify](int) {
            if (!*byProgram && notify)
                notify(Notify::selectionChanged);
        });
        box_ = box;
        bar_ = bar;
        frame_ = frame;
        return box;
    }

    void Simulate(Notify, int index) override
    {
        // What a click on the tab does: a tab already chosen changes nothing.
        if (bar_ && index >= 0 && index < bar_->count() && index != bar_->currentIndex())
            bar_->setCurrentIndex(index);
    }

    template <typename F> void ByProgram(F&& change)
    {
        *byProgram_ = true;
        change();
        *byProgram_ = false;
    }

    QPointer<QWidget> box_;
    QPointer<QTabBar> bar_;
    QPointer<QFrame> frame_;

private:
    std::shared_ptr<bool> byProgram_ = std::make_shared<bool>(false);
};

TabControl* FindTabs(const Dialog& dialog, int id)
{
    auto* tabs = dynamic_cast<TabControl*>(detail::FindCustomControl(dialog, id));
    return tabs && tabs->bar_ ? tabs : nullptr;
}

}  // namespace

void Dialog::AddTabControl(int id, DialogRect rect)
{
    detail::AddCustomControl(*this, id, rect, std::make_shared<TabControl>());
}

void Dialog::TabDeleteAllItems(int id)
{
    if (TabControl* tabs = FindTabs(*this, id))
        tabs->ByProgram([&] {
            while (tabs->bar_->count() > 0)
                tabs->bar_->removeTab(tabs->bar_->count() - 1);
        });
}

int Dialog::TabInsertItem(int id, int index, const std::string& text)
{
    TabControl* tabs = FindTabs(*this, id);
    if (!tabs)
        return -1;
    int at = -1;
    tabs->ByProgram([&] { at = tabs->bar_->insertTab(index < 0 ? tabs->bar_->count() : index, FromCp932(text)); });
    return at;
}

int Dialog::TabGetCount(int id) const
{
    TabControl* tabs = FindTabs(*this, id);
    return tabs ? tabs->bar_->count() : 0;
}

void Dialog::TabSetCurSel(int id, int index)
{
    if (TabControl* tabs = FindTabs(*this, id))
        tabs->ByProgram([&] { tabs->bar_->setCurrentIndex(index >= 0 && index < tabs->bar_->count() ? index : -1); });
}

int Dialog::TabGetCurSel(int id) const
{
    TabControl* tabs = FindTabs(*this, id);
    return tabs ? tabs->bar_->currentIndex() : -1;
}

DialogRect Dialog::TabPageRect(int id) const
{
    TabControl* tabs = FindTabs(*this, id);
    if (!tabs || !tabs->frame_)
        return DialogRect{};
    // The layout places the frame only when it is shown; do it now.
    tabs->box_->layout()->activate();
    const DialogRect box = ItemWindowRect(id);
    const QRect frame = tabs->frame_->geometry();
    // Inside the frame's border.
    const int border = tabs->frame_->frameWidth();
    return DialogRect{box.x + frame.x() + border, box.y + frame.y() + border, frame.width() - 2 * border,
                      frame.height() - 2 * border};
}

}  // namespace qv
