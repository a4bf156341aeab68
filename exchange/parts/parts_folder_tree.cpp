/*
 * Lists the parts folder through qv::ListFolderTree and copies the result, depth first, into a
 * dialog's tree control. Each folder or file gets a Node in nodes_, and its tree item carries the
 * node's position plus one, by which NodeOf finds it again. Fill must run before the other
 * methods, as it sets the control's id that they use. Filling again rebuilds nodes_, so a Node
 * pointer must not be kept across it.
 */
#include "exchange/parts/parts_folder_tree.h"

#include "exchange/parts/parts_preview_list.h"
#include "platform/cp932.h"
#include "platform/folder_tree.h"
#include "platform/paths.h"
#include "res/parts_icons.h"

struct PartsTreeFiller {
    PartsFolderTree& tree;
    qv::Dialog& dialog;

    qv::Dialog::TreeItem Insert(qv::Dialog::TreeItem parent, const std::string& name, const PartsFolderTree::Node& node,
                                int image, int selectedImage)
    {
        // Stored before the item is inserted, so that size() is already the index plus one: the
        // first node gets data 1 and lies at nodes_[0].
        tree.nodes_.push_back(node);
        return dialog.TreeInsertItem(tree.treeId_, parent, qv::Cp932FromFileSystemPath(name), image, selectedImage,
                                     tree.nodes_.size());
    }

    void AddChildren(qv::Dialog::TreeItem parent, const qv::FolderEntry& folder)
    {
        for (const qv::FolderEntry& entry : folder.children) {
            PartsFolderTree::Node node;
            node.path = entry.path;
            node.isFolder = entry.isFolder;
            if (!entry.isFolder) {
                // The result needs no test: the filter set in Fill lets only names through for
                // which the same function gives a format.
                GetPartFileFormat(entry.name, &node.format);
                Insert(parent, entry.name, node, kPartsImageFile, kPartsImageSelectedFile);
                continue;
            }
            const qv::Dialog::TreeItem item = Insert(parent, entry.name, node, kPartsImageFolder, kPartsImageFolder);
            AddChildren(item, entry);
            // A cut folder counts as having children even when none were listed, since SayCut has
            // put its notice below it.
            Open(item, !entry.children.empty() || entry.cut != qv::FolderCut::none);
        }
        SayCut(parent, folder);
    }

    // A folder that was not listed whole ends with an entry that says so,
    // so that nothing below it goes missing without a word. The entry
    // leads nowhere.
    void SayCut(qv::Dialog::TreeItem parent, const qv::FolderEntry& folder)
    {
        const char* text = nullptr;
        switch (folder.cut) {
        case qv::FolderCut::none: return;
        case qv::FolderCut::entries: text = "（項目が多すぎるため、ここから先は表示していません）"; break;
        case qv::FolderCut::depth: text = "（階層が深すぎるため、このフォルダーの中は表示していません）"; break;
        }
        dialog.TreeInsertItem(tree.treeId_, parent, qv::Utf8ToCp932(text), -1, -1);
    }

    // Every folder of the tree is opened.
    void Open(qv::Dialog::TreeItem item, bool hasChildren)
    {
        dialog.TreeExpand(tree.treeId_, item);
        if (hasChildren)
            dialog.TreeSetItemImage(tree.treeId_, item, kPartsImageOpenFolder, kPartsImageOpenFolder);
    }
};

void PartsFolderTree::Fill(qv::Dialog& dialog, int treeId, const std::string& partsFolderCp932, bool withFiles)
{
    treeId_ = treeId;
    // Until the old items are deleted below, their data points past the emptied vector, and NodeOf
    // answers null for them.
    nodes_.clear();
    std::vector<const qv::Bitmap*> images;
    for (int i = 0; i < kPartsTreeImageCount; ++i) {
        // images_ has four places and the index is not checked, so kPartsTreeImageCount must not
        // exceed four.
        DrawPartsTreeImage(images_[static_cast<std::size_t>(i)], i);
        images.push_back(&images_[static_cast<std::size_t>(i)]);
    }
    dialog.TreeSetImageList(treeId, images, kPartsTreeTransparent);
    dialog.TreeDeleteAllItems(treeId);

    qv::FolderTreeOptions options;
    if (withFiles)
        options.acceptFile = [](const std::string& name) {
            // Needed only as the call's output; the format is worked out again when the node is
            // made.
            ExchangeFormat format;
            return GetPartFileFormat(name, &format);
        };
    qv::FolderEntry folder;
    qv::ListFolderTree(qv::FileSystemPathFromCp932(partsFolderCp932), options, &folder);

    PartsTreeFiller filler{*this, dialog};
    Node top;
    // Empty when the folder could not be read; the entry then shows a name but its node holds no
    // path.
    top.path = folder.path;
    // A folder that cannot be read still shows by the name it was given.
    const std::string shown = folder.path.empty() ? qv::FileSystemPathFromCp932(partsFolderCp932) : folder.path;
    root_ = filler.Insert(0, shown, top, kPartsImageFolder, kPartsImageFolder);
    filler.AddChildren(root_, folder);
    filler.Open(root_, !folder.children.empty() || folder.cut != qv::FolderCut::none);
}

const PartsFolderTree::Node* PartsFolderTree::NodeOf(const qv::Dialog& dialog, qv::Dialog::TreeItem item) const
{
    if (item == 0)
        return nullptr;
    const std::uint64_t index = dialog.TreeGetItemData(treeId_, item);
    // Data 0 means an entry without a node. With three nodes, data 3 gives nodes_[2] and data 4
    // gives null.
    if (index == 0 || index > nodes_.size())
        return nullptr;
    return &nodes_[static_cast<std::size_t>(index - 1)];
}

void PartsFolderTree::OnExpansionChanged(qv::Dialog& dialog, bool expanded)
{
    const qv::Dialog::TreeItem item = dialog.TreeNotifyItem(treeId_);
    const Node* node = NodeOf(dialog, item);
    if (node == nullptr || !node->isFolder)
        return;
    const int image = expanded ? kPartsImageOpenFolder : kPartsImageFolder;
    // The same picture for both states, so selecting a folder does not change how it looks.
    dialog.TreeSetItemImage(treeId_, item, image, image);
}
