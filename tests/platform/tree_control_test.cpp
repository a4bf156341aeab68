// Tree controls: entries with the program's numbers and pictures, the user's
// choices, openings and closings reported, the program's own changes not.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/bitmap.h"
#include "platform/cp932_literal.h"
#include "platform/dialog.h"
#include "platform/window_test_support.h"
#include "tests/platform/modeless_host_test.h"

namespace qv {
namespace {

// Fills one tree control through the dialog's own calls and checks what can be read back, what is
// drawn and what is reported. The host's OnNotify appends each report from the tree to a list. The
// tests compare that list first after changes by the program, which must leave it empty, and then
// after choices made as a user would.
constexpr int kTree = 10;

class TreeHost : public Dialog {
public:
    TreeHost() : Dialog(120, 120) { AddTreeControl(kTree, DialogRect{4, 4, 110, 110}); }

    // In order of arrival; the tests compare the whole list, so an extra or repeated report fails
    // as well.
    std::vector<std::pair<Notify, TreeItem>> reports;

protected:
    void OnNotify(int id, Notify what) override
    {
        if (id != kTree)
            return;
        // An opened or closed entry need not be the selected one, so its item comes from the
        // notification; a selection change reads the new selection instead.
        reports.emplace_back(what, what == Notify::selectionChanged ? TreeGetSelection(kTree) : TreeNotifyItem(kTree));
    }
};

using TreeControlTest = ModelessHostTest<TreeHost>;

TEST_F(TreeControlTest, EntriesKeepTheirTextsNumbersPicturesAndPlaces)
{
    const Bitmap red(16, 16, 0x0000FF), green(16, 16, 0x00FF00);
    host.TreeSetImageList(kTree, {&red, &green});
    // Parent 0 puts the entry at the top level; the last three arguments are its picture, its
    // picture when selected, and the program's number.
    const Dialog::TreeItem root = host.TreeInsertItem(kTree, 0, "部品"_cp932, 0, 0, 7);
    const Dialog::TreeItem a = host.TreeInsertItem(kTree, root, "a", 0, 1, 8);
    const Dialog::TreeItem b = host.TreeInsertItem(kTree, root, "b", 1, 1, 9);
    // A parent that does not exist gives item 0 and adds nothing: the top level holds only the
    // root below.
    EXPECT_EQ(host.TreeInsertItem(kTree, 999, "orphan", 0, 0), 0);
    EXPECT_EQ(host.TreeGetItemText(kTree, root), "部品"_cp932);
    EXPECT_EQ(host.TreeGetItemData(kTree, b), 9u);
    EXPECT_EQ(host.TreeGetParent(kTree, a), root);
    EXPECT_EQ(host.TreeGetParent(kTree, root), 0);
    EXPECT_EQ(host.TreeGetChildren(kTree, root), (std::vector<Dialog::TreeItem>{a, b}));
    EXPECT_EQ(host.TreeGetChildren(kTree, 0), std::vector<Dialog::TreeItem>{root});
    int image = -1, selected = -1;
    // The entry was inserted with 0 and 1; swapping them shows that the values read back are the
    // new ones.
    host.TreeSetItemImage(kTree, a, 1, 0);
    host.TreeGetItemImage(kTree, a, &image, &selected);
    EXPECT_EQ(image, 1);
    EXPECT_EQ(selected, 0);

    // The picture shows beside the text: the entry of image 1 shows green.
    host.TreeExpand(kTree, root);
    test::ProcessEvents();
    std::unique_ptr<Bitmap> shot = test::GrabControl(host, kTree);
    ASSERT_TRUE(shot);
    int greens = 0;
    for (int y = 0; y < shot->Height(); ++y)
        for (int x = 0; x < shot->Width(); ++x)
            greens += shot->GetPixel(x, y) == 0x00FF00 ? 1 : 0;
    // Both children now show picture 1, so 2 * 256 = 512 green pixels are due, with 8 allowed to
    // be missing; the root shows picture 0.
    EXPECT_GE(greens, 2 * 16 * 16 - 8);

    host.TreeDeleteAllItems(kTree);
    EXPECT_TRUE(host.TreeGetChildren(kTree, 0).empty());
    // An item already deleted reads as empty text.
    EXPECT_EQ(host.TreeGetItemText(kTree, a), "");
}

TEST_F(TreeControlTest, TheUsersChoicesAndOpeningsAreReportedAndTheProgramsAreNot)
{
    const Dialog::TreeItem root = host.TreeInsertItem(kTree, 0, "root", 0, 0);
    const Dialog::TreeItem folder = host.TreeInsertItem(kTree, root, "folder", 0, 0);
    const Dialog::TreeItem file = host.TreeInsertItem(kTree, folder, "file", 0, 0);
    host.TreeExpand(kTree, root);
    host.TreeExpand(kTree, folder);
    host.TreeSelectItem(kTree, root);
    host.TreeExpand(kTree, folder, false);
    host.TreeExpand(kTree, folder);
    EXPECT_TRUE(host.reports.empty());
    EXPECT_TRUE(host.TreeIsExpanded(kTree, folder));
    EXPECT_EQ(host.TreeGetSelection(kTree), root);

    // Whatever the program's changes left queued arrives before the click, and would then spoil
    // the exact list compared at the end.
    test::ProcessEvents();
    test::ClickTreeItem(host, kTree, file);
    host.SimulateNotify(kTree, Notify::itemCollapsed, folder);
    host.SimulateNotify(kTree, Notify::itemExpanded, folder);
    const std::vector<std::pair<Notify, Dialog::TreeItem>> expected = {
        {Notify::selectionChanged, file}, {Notify::itemCollapsed, folder}, {Notify::itemExpanded, folder}};
    EXPECT_EQ(host.reports, expected);
    EXPECT_EQ(host.TreeGetSelection(kTree), file);
}

}  // namespace
}  // namespace qv
