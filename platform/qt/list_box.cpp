// List boxes: one column of CP932 entries, at most one selected, a choice by
// the user reported as selectionChanged.
#include <QListWidget>
#include <QPointer>

#include <memory>

#include "platform/dialog.h"
#include "platform/qt/dialog_controls.h"
#include "platform/qt/qt_text.h"

namespace qv {

namespace {

class ListBoxControl : public detail::CustomControl {
public:
    QWidget* Create(QWidget* dialog, std::function<void(Notify)> notify) override
    {
        auto* list = new QListWidget(dialog);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The widget may outlive this object by a little (it is deleted
        // later), so its handler keeps what it needs itself.
        std::shared_ptr<bool> byProgram = settingByProgram_;
        // After the selection has changed: a click makes the entry current
        // before it selects it.
        QObject::connect(list, &QListWidget::itemSelectionChanged, list, [byProgram, notify] {
            if (!*byProgram && notify)
                notify(Notify::selectionChanged);
        });
        list_ = list;
        return list;
    }

    void Simulate(Notify, int index) override
    {
        if (!list_)
            return;
        if (index >= 0 && index < list_->count()) {
            // Choosing the entry already chosen changes nothing, as a click
            // on it would not.
            if (index == CurrentSelection())
                return;
            list_->setCurrentRow(index);  // reports through itemSelectionChanged
        }
    }

    // The program's own changes report nothing.
    void SetSelection(int index)
    {
        if (!list_)
            return;
        *settingByProgram_ = true;
        if (index >= 0 && index < list_->count()) {
            list_->setCurrentRow(index);
        } else {
            list_->setCurrentRow(-1);
            list_->clearSelection();
        }
        *settingByProgram_ = false;
    }
    int CurrentSelection() const
    {
        if (!list_)
            return -1;
        const QList<QListWidgetItem*> selected = list_->selectedItems();
        return selected.isEmpty() ? -1 : list_->row(selected.front());
    }
    void Clear()
    {
        if (!list_)
            return;
        *settingByProgram_ = true;
        list_->clear();
        *settingByProgram_ = false;
    }
    int Add(const QString& text)
    {
        if (!list_)
            return -1;
        *settingByProgram_ = true;
        list_->addItem(text);
        *settingByProgram_ = false;
        return list_->count() - 1;
    }
    int Count() const { return list_ ? list_->count() : 0; }
    QString TextAt(int index) const
    {
        return list_ && index >= 0 && index < list_->count() ? list_->item(index)->text() : QString();
    }

private:
    QPointer<QListWidget> list_;
    std::shared_ptr<bool> settingByProgram_ = std::make_shared<bool>(false);
};

ListBoxControl* ListOf(const Dialog& dialog, int id)
{
    return dynamic_cast<ListBoxControl*>(detail::FindCustomControl(dialog, id));
}

}  // namespace

void Dialog::AddListBox(int id, DialogRect rect)
{
    detail::AddCustomControl(*this, id, rect, std::make_shared<ListBoxControl>());
}

void Dialog::ListResetContent(int id)
{
    if (ListBoxControl* list = ListOf(*this, id))
        list->Clear();
}

int Dialog::ListAddString(int id, const std::string& text)
{
    ListBoxControl* list = ListOf(*this, id);
    return list ? list->Add(FromCp932(text)) : -1;
}

void Dialog::ListSetCurSel(int id, int index)
{
    if (ListBoxControl* list = ListOf(*this, id))
        list->SetSelection(index);
}

int Dialog::ListGetCurSel(int id) const
{
    ListBoxControl* list = ListOf(*this, id);
    return list ? list->CurrentSelection() : -1;
}

int Dialog::ListGetCount(int id) const
{
    ListBoxControl* list = ListOf(*this, id);
    return list ? list->Count() : 0;
}

std::string Dialog::ListGetText(int id, int index) const
{
    ListBoxControl* list = ListOf(*this, id);
    return list ? ToCp932(list->TextAt(index)) : std::string();
}

}  // namespace qv
