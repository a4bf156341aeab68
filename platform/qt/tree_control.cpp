// Tree controls: CP932 entries with a picture of the tree's image list (one
// while the entry is selected, one otherwise) and a number of the
// program's; the user's choice, opening and closing reported to the dialog.
#include <QHeaderView>
#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QTreeWidget>

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/bitmap.h"
#include "platform/dialog.h"
#include "platform/qt/dialog_controls.h"
#include "platform/qt/qt_text.h"

namespace qv {

namespace {

// Each entry carries its handle, the program's number and its two image indexes in column 0 under
// these roles, so they must stay distinct.
constexpr int kHandleRole = Qt::UserRole;
constexpr int kDataRole = Qt::UserRole + 1;
constexpr int kImageRole = Qt::UserRole + 2;
constexpr int kSelectedImageRole = Qt::UserRole + 3;

// The program names entries by handle: items_ leads from a handle to the widget's item, and
// kHandleRole leads back. Handle 0 stands for no entry, or for the top level when it is given as a
// parent. The signals of the widget reach the program only while no ByProgram guard is in force.
class TreeControl : public detail::CustomControl {
public:
    QWidget* Create(QWidget* dialog, std::function<void(Notify)> notify) override
    {
        auto* tree = new QTreeWidget(dialog);
        tree->setColumnCount(1);
        tree->setHeaderHidden(true);
        tree->setSelectionMode(QAbstractItemView::SingleSelection);
        tree->setIconSize(QSize(16, 16));
        // The column takes the width of its contents instead of stretching to the view, so long
        // entries bring up the horizontal scroll bar rather than being cut.
        tree->header()->setStretchLastSection(false);
        tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
        tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // The widget may outlive this object by a little (it is deleted
        // later), so its handlers keep what they need themselves.
        std::shared_ptr<State> state = state_;
        // The item is null when the tree loses its current entry, which is not reported. Unlike
        // the two handlers below, this one leaves notifyItem alone; Selection gives the entry
        // chosen.
        QObject::connect(tree, &QTreeWidget::currentItemChanged, tree, [state, notify](QTreeWidgetItem* item) {
            if (!state->byProgram && item != nullptr && notify)
                notify(Notify::selectionChanged);
        });
        QObject::connect(tree, &QTreeWidget::itemExpanded, tree, [state, notify](QTreeWidgetItem* item) {
            if (state->byProgram || item == nullptr)
                return;
            // Set before the notification, so the program can ask TreeNotifyItem from within its
            // handler.
            state->notifyItem = item->data(0, kHandleRole).toInt();
            if (notify)
                notify(Notify::itemExpanded);
        });
        QObject::connect(tree, &QTreeWidget::itemCollapsed, tree, [state, notify](QTreeWidgetItem* item) {
            if (state->byProgram || item == nullptr)
                return;
            state->notifyItem = item->data(0, kHandleRole).toInt();
            if (notify)
                notify(Notify::itemCollapsed);
        });
        tree_ = tree;
        return tree;
    }

    // No ByProgram guard here, on purpose: the signals must run through the handlers as they do
    // for the user. An entry already in the state asked for reports nothing.
    void Simulate(Notify what, int item) override
    {
        QTreeWidgetItem* entry = Find(item);
        if (!tree_ || entry == nullptr)
            return;
        switch (what) {
        case Notify::selectionChanged:
            if (tree_->currentItem() != entry)
                tree_->setCurrentItem(entry);  // reports through currentItemChanged
            break;
        case Notify::itemExpanded: entry->setExpanded(true); break;
        case Notify::itemCollapsed: entry->setExpanded(false); break;
        default: break;
        }
    }

    // Entries hold indexes, not pictures, so those inserted before the list was set, or under an
    // older list, get their icons here.
    void SetImages(std::vector<QPixmap> images)
    {
        images_ = std::move(images);
        for (auto& [handle, entry] : items_)
            ShowImage(entry);
    }

    Dialog::TreeItem Insert(Dialog::TreeItem parent, const QString& text, int image, int selectedImage,
                            std::uint64_t data)
    {
        // 0 reports failure, for a missing widget as for an unknown parent; real handles start at
        // 1.
        if (!tree_)
            return 0;
        QTreeWidgetItem* owner = parent == 0 ? nullptr : Find(parent);
        if (parent != 0 && owner == nullptr)
            return 0;
        // Quiet until the method returns, so that a signal caused by adding the entry is not taken
        // for the user's choice.
        ByProgram quiet(*state_);
        // The constructor appends the entry to its parent or to the tree, which then owns it;
        // items_ only points to it.
        auto* entry = owner ? new QTreeWidgetItem(owner) : new QTreeWidgetItem(tree_);
        const int handle = nextHandle_++;
        entry->setText(0, text);
        entry->setData(0, kHandleRole, handle);
        // Data reads it back as the same type, so all 64 bits are kept.
        entry->setData(0, kDataRole, QVariant::fromValue<qulonglong>(data));
        entry->setData(0, kImageRole, image);
        entry->setData(0, kSelectedImageRole, selectedImage);
        ShowImage(entry);
        items_[handle] = entry;
        return handle;
    }

    void Clear()
    {
        if (!tree_)
            return;
        ByProgram quiet(*state_);
        // This deletes the items, so the map of pointers to them must be emptied with it, and
        // notifyItem must not go on naming an entry that is gone.
        tree_->clear();
        items_.clear();
        state_->notifyItem = 0;
    }

    void Expand(Dialog::TreeItem item, bool expand)
    {
        if (QTreeWidgetItem* entry = Find(item)) {
            // Opening or closing by the program neither notifies nor changes notifyItem.
            ByProgram quiet(*state_);
            entry->setExpanded(expand);
        }
    }
    bool IsExpanded(Dialog::TreeItem item) const
    {
        const QTreeWidgetItem* entry = Find(item);
        return entry != nullptr && entry->isExpanded();
    }

    void SetItemImage(Dialog::TreeItem item, int image, int selectedImage)
    {
        if (QTreeWidgetItem* entry = Find(item)) {
            entry->setData(0, kImageRole, image);
            entry->setData(0, kSelectedImageRole, selectedImage);
            ShowImage(entry);
        }
    }
    // An unknown entry gives -1 for both, which Image takes as no picture. Both pointers must be
    // valid; TreeGetItemImage passes its own variables.
    void ItemImage(Dialog::TreeItem item, int* image, int* selectedImage) const
    {
        const QTreeWidgetItem* entry = Find(item);
        *image = entry ? entry->data(0, kImageRole).toInt() : -1;
        *selectedImage = entry ? entry->data(0, kSelectedImageRole).toInt() : -1;
    }

    QString Text(Dialog::TreeItem item) const
    {
        const QTreeWidgetItem* entry = Find(item);
        return entry ? entry->text(0) : QString();
    }
    std::uint64_t Data(Dialog::TreeItem item) const
    {
        const QTreeWidgetItem* entry = Find(item);
        return entry ? entry->data(0, kDataRole).value<qulonglong>() : 0;
    }
    // 0 for an entry at the top level as well as for an unknown one.
    Dialog::TreeItem Parent(Dialog::TreeItem item) const
    {
        const QTreeWidgetItem* entry = Find(item);
        return entry && entry->parent() ? Handle(entry->parent()) : 0;
    }
    // Item 0 asks for the top-level entries; an unknown item gives an empty list.
    std::vector<Dialog::TreeItem> Children(Dialog::TreeItem item) const
    {
        std::vector<Dialog::TreeItem> children;
        if (!tree_)
            return children;
        if (item == 0) {
            for (int i = 0; i < tree_->topLevelItemCount(); ++i)
                children.push_back(Handle(tree_->topLevelItem(i)));
        } else if (const QTreeWidgetItem* entry = Find(item)) {
            for (int i = 0; i < entry->childCount(); ++i)
                children.push_back(Handle(entry->child(i)));
        }
        return children;
    }

    Dialog::TreeItem Selection() const { return tree_ && tree_->currentItem() ? Handle(tree_->currentItem()) : 0; }
    void Select(Dialog::TreeItem item)
    {
        if (!tree_)
            return;
        ByProgram quiet(*state_);
        // For 0 or an unknown handle Find gives null, which leaves the tree without a current
        // entry.
        tree_->setCurrentItem(Find(item));
    }
    Dialog::TreeItem NotifyItem() const { return state_->notifyItem; }

private:
    // Shared by the control and the widget's handlers, so it lives as long as either needs it.
    struct State {
        bool byProgram = false;
        Dialog::TreeItem notifyItem = 0;
    };
    // Puts the former value back rather than false, so a guard inside another does not end the
    // outer one: the inner one finds true and restores true. A copy would restore a second time,
    // hence no copying.
    class ByProgram {
    public:
        explicit ByProgram(State& state) : state_(state), was_(state.byProgram) { state_.byProgram = true; }
        ~ByProgram() { state_.byProgram = was_; }
        ByProgram(const ByProgram&) = delete;
        ByProgram& operator=(const ByProgram&) = delete;

    private:
        State& state_;
        bool was_;
    };

    static Dialog::TreeItem Handle(const QTreeWidgetItem* entry) { return entry->data(0, kHandleRole).toInt(); }

    QTreeWidgetItem* Find(Dialog::TreeItem item) const
    {
        // Once the widget is gone its items are deleted too and the pointers in items_ are stale,
        // so the map must not be consulted.
        if (!tree_)
            return nullptr;
        auto it = items_.find(item);
        return it == items_.end() ? nullptr : it->second;
    }

    // With three images the indexes 0 to 2 give a picture; -1 or 3 gives a null pixmap.
    QPixmap Image(int index) const
    {
        return index >= 0 && static_cast<std::size_t>(index) < images_.size() ? images_[static_cast<std::size_t>(index)]
                                                                                : QPixmap();
    }

    // Builds the icon anew from the stored indexes, so it must be called after either index or the
    // list changes. A null pixmap is left out; with neither picture the entry gets an empty icon.
    void ShowImage(QTreeWidgetItem* entry) const
    {
        const QPixmap normal = Image(entry->data(0, kImageRole).toInt());
        const QPixmap selected = Image(entry->data(0, kSelectedImageRole).toInt());
        QIcon icon;
        if (!normal.isNull())
            icon.addPixmap(normal, QIcon::Normal);
        if (!selected.isNull())
            icon.addPixmap(selected, QIcon::Selected);
        entry->setIcon(0, icon);
    }

    QPointer<QTreeWidget> tree_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
    std::unordered_map<Dialog::TreeItem, QTreeWidgetItem*> items_;
    std::vector<QPixmap> images_;
    // Clear does not set this back, so a handle from before it finds nothing instead of a newer
    // entry.
    Dialog::TreeItem nextHandle_ = 1;
};

// Null when the id names no tree; the functions below then do nothing or return 0, false or an
// empty value.
TreeControl* TreeOf(const Dialog& dialog, int id)
{
    return dynamic_cast<TreeControl*>(detail::FindCustomControl(dialog, id));
}

}  // namespace

void Dialog::AddTreeControl(int id, DialogRect rect)
{
    detail::AddCustomControl(*this, id, rect, std::make_shared<TreeControl>());
}

void Dialog::TreeSetImageList(int id, const std::vector<const Bitmap*>& images, std::uint32_t transparent)
{
    TreeControl* tree = TreeOf(*this, id);
    if (tree == nullptr)
        return;
    std::vector<QPixmap> pixmaps;
    // A null image still takes its place, so later indexes do not shift: in {a, null, c} index 2
    // remains c.
    for (const Bitmap* image : images)
        pixmaps.push_back(image ? QPixmap::fromImage(detail::PictureOf(*image, transparent)) : QPixmap());
    tree->SetImages(std::move(pixmaps));
}

Dialog::TreeItem Dialog::TreeInsertItem(int id, TreeItem parent, const std::string& text, int image,
                                        int selectedImage, std::uint64_t data)
{
    TreeControl* tree = TreeOf(*this, id);
    return tree ? tree->Insert(parent, FromCp932(text), image, selectedImage, data) : 0;
}

void Dialog::TreeDeleteAllItems(int id)
{
    if (TreeControl* tree = TreeOf(*this, id))
        tree->Clear();
}

void Dialog::TreeExpand(int id, TreeItem item, bool expand)
{
    if (TreeControl* tree = TreeOf(*this, id))
        tree->Expand(item, expand);
}

bool Dialog::TreeIsExpanded(int id, TreeItem item) const
{
    TreeControl* tree = TreeOf(*this, id);
    return tree && tree->IsExpanded(item);
}

void Dialog::TreeSetItemImage(int id, TreeItem item, int image, int selectedImage)
{
    if (TreeControl* tree = TreeOf(*this, id))
        tree->SetItemImage(item, image, selectedImage);
}

void Dialog::TreeGetItemImage(int id, TreeItem item, int* image, int* selectedImage) const
{
    // Either result pointer may be null; both values start at -1, the answer when there is no such
    // tree.
    int a = -1, b = -1;
    if (TreeControl* tree = TreeOf(*this, id))
        tree->ItemImage(item, &a, &b);
    if (image)
        *image = a;
    if (selectedImage)
        *selectedImage = b;
}

std::string Dialog::TreeGetItemText(int id, TreeItem item) const
{
    TreeControl* tree = TreeOf(*this, id);
    return tree ? ToCp932(tree->Text(item)) : std::string();
}

std::uint64_t Dialog::TreeGetItemData(int id, TreeItem item) const
{
    TreeControl* tree = TreeOf(*this, id);
    return tree ? tree->Data(item) : 0;
}

Dialog::TreeItem Dialog::TreeGetParent(int id, TreeItem item) const
{
    TreeControl* tree = TreeOf(*this, id);
    return tree ? tree->Parent(item) : 0;
}

std::vector<Dialog::TreeItem> Dialog::TreeGetChildren(int id, TreeItem item) const
{
    TreeControl* tree = TreeOf(*this, id);
    return tree ? tree->Children(item) : std::vector<TreeItem>{};
}

Dialog::TreeItem Dialog::TreeGetSelection(int id) const
{
    TreeControl* tree = TreeOf(*this, id);
    return tree ? tree->Selection() : 0;
}

// Makes the entry current without sending selectionChanged to the program.
void Dialog::TreeSelectItem(int id, TreeItem item)
{
    if (TreeControl* tree = TreeOf(*this, id))
        tree->Select(item);
}

// The entry the user opened or closed last, 0 before the first time and after TreeDeleteAllItems.
// It is not the selected entry.
Dialog::TreeItem Dialog::TreeNotifyItem(int id) const
{
    TreeControl* tree = TreeOf(*this, id);
    return tree ? tree->NotifyItem() : 0;
}

}  // namespace qv
