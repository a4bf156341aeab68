// Tab controls with pages made and removed on a change (and a change taken
// back), picture controls that let the mouse through to the dialog, and the
// masked edit box that keeps its text to itself.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/clipboard.h"
#include "platform/cp932.h"
#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/keys.h"
#include "platform/view_window.h"
#include "platform/window_test_support.h"
#include "tests/platform/modeless_host_test.h"

namespace qv {
namespace {

// The tests drive one modeless dialog, the fixture's host, whose tab control, picture and masked
// edit box are built in its constructor. A tab click arrives in OnNotify, which records the new
// selection and then either replaces the page or puts the old selection back. Mouse input over the
// picture arrives in OnMouseButton and is stored for the test to read. The recorded changes, mice
// and cancelled count are what the tests compare with the input they sent, so an event reported
// twice or not at all shows up as a wrong count.
constexpr int kTabs = 10;
constexpr int kPageEdit = 20;
constexpr int kFrame = 30;
constexpr int kSecret = 40;

// The edit box shows the page's number, so its text tells both which page was built and that
// OnInitDialog ran.
class Page : public Dialog {
public:
    explicit Page(int number) : Dialog(100, 40), number(number) { AddEdit(kPageEdit, DialogRect{4, 4, 60, 12}); }
    int number;
    bool initialised = false;

protected:
    bool OnInitDialog() override
    {
        initialised = true;
        SetItemText(kPageEdit, std::to_string(number));
        return true;
    }
};

class Host : public Dialog {
public:
    Host() : Dialog(140, 120)
    {
        AddTabControl(kTabs, DialogRect{4, 4, 130, 70});
        AddPicture(kFrame, DialogRect{4, 80, 40, 20},
                   [](Dc& dc, const Rect& client) { dc.FillRect(client, Brush::Solid(0x0000FF)); });
        AddPasswordEdit(kSecret, DialogRect{60, 80, 60, 12}, 8);
    }

    // Owned here and null until OnInitDialog makes the first page.
    std::unique_ptr<Page> page;
    bool refuse = false;
    // The number of the page on view; OnNotify needs it to return the tabs to that page after a
    // refusal.
    int shown = 0;
    std::vector<int> changes;
    struct Mouse {
        MouseButton button;
        MouseAction what;
        int x, y;
    };
    std::vector<Mouse> mice;
    int cancelled = 0;

    void ShowPage(int number)
    {
        // The old window goes while its object still exists; the assignment below deletes that
        // object only after the new one is constructed.
        if (page)
            page->DestroyWindow();
        page = std::make_unique<Page>(number);
        // Only the position is taken from the tab control. The page keeps the size given in its
        // own constructor.
        const DialogRect r = TabPageRect(kTabs);
        page->CreateAsPage(*this, r.x, r.y);
        shown = number;
    }

protected:
    bool OnInitDialog() override
    {
        TabInsertItem(kTabs, 0, "one");
        TabInsertItem(kTabs, 1, "two");
        TabSetCurSel(kTabs, 0);
        // The first page is made directly. The selection set above must not be reported, since the
        // test expects changes to hold just 1 after its first click.
        ShowPage(0);
        return true;
    }
    void OnNotify(int id, Notify what) override
    {
        if (id != kTabs || what != Notify::selectionChanged)
            return;
        // The control has already moved its selection when it notifies, so this is the new choice,
        // and a refused one is recorded too.
        changes.push_back(TabGetCurSel(kTabs));
        if (refuse) {
            // With page 1 on view and tab 0 clicked, changes gains 0 and the selection goes back
            // to 1, while the page is left untouched.
            TabSetCurSel(kTabs, shown);  // taken back
            return;
        }
        ShowPage(TabGetCurSel(kTabs));
    }
    void OnCancel() override
    {
        ++cancelled;
        Dialog::OnCancel();
    }
    void OnMouseButton(MouseButton button, MouseAction what, int x, int y) override
    {
        mice.push_back(Mouse{button, what, x, y});
    }
};

using DialogPagesTest = ModelessHostTest<Host>;

TEST_F(DialogPagesTest, ChosenTabMakesItsPageAndARefusedChoiceKeepsTheOld)
{
    ASSERT_TRUE(host.page && host.page->IsCreated());
    EXPECT_TRUE(host.page->initialised);
    EXPECT_EQ(host.page->GetItemText(kPageEdit), "0");
    // The page lies in the frame under the tabs, inside the dialog.
    const DialogRect frame = host.TabPageRect(kTabs);
    const DialogRect tabs = host.ItemWindowRect(kTabs);
    EXPECT_GT(frame.y, tabs.y);
    EXPECT_LE(frame.y + frame.height, tabs.y + tabs.height);
    const DialogRect edit = host.page->ItemWindowRect(kPageEdit);
    // Both sides are relative to the page, not the host: the edit box was placed at 4, 4 in dialog
    // units, and MapDialogRect turns these into the page's pixels.
    EXPECT_EQ(edit.x, host.page->MapDialogRect(DialogRect{4, 4, 0, 0}).x);

    test::ClickTab(host, kTabs, 1);
    EXPECT_EQ(host.changes, std::vector<int>{1});
    ASSERT_TRUE(host.page);
    EXPECT_EQ(host.page->number, 1);
    EXPECT_EQ(host.TabGetCurSel(kTabs), 1);

    host.refuse = true;
    test::ClickTab(host, kTabs, 0);
    EXPECT_EQ(host.changes, (std::vector<int>{1, 0}));
    EXPECT_EQ(host.TabGetCurSel(kTabs), 1);  // the program's reselection reports nothing
    EXPECT_EQ(host.page->number, 1);

    // A click on the tab already chosen is no change.
    test::ClickTab(host, kTabs, 1);
    EXPECT_EQ(host.changes.size(), 2u);
    EXPECT_EQ(host.TabGetCount(kTabs), 2);
    // Removing the selected tab along with the others must not count as a change either.
    host.TabDeleteAllItems(kTabs);
    EXPECT_EQ(host.TabGetCount(kTabs), 0);
    EXPECT_EQ(host.changes.size(), 2u);
}

TEST_F(DialogPagesTest, EscapeInAPageCancelsTheDialogItLiesIn)
{
    host.page->SetFocus(kPageEdit);
    test::PressKeyInDialog(*host.page, vk::kEscape);
    EXPECT_EQ(host.cancelled, 1);
    // The key went to the page, but only the host is cancelled, and the page's window outlives
    // that.
    EXPECT_TRUE(host.page->IsCreated());
}

TEST_F(DialogPagesTest, PictureControlPassesTheMouseOnToTheDialog)
{
    std::unique_ptr<Bitmap> shown = test::GrabControl(host, kFrame);
    ASSERT_TRUE(shown);
    // The middle of the picture must have the colour its paint callback filled it with.
    EXPECT_EQ(shown->GetPixel(shown->Width() / 2, shown->Height() / 2), 0x0000FFu);

    const DialogRect at = host.ItemWindowRect(kFrame);
    const int x = at.x + 3;
    const int y = at.y + 2;
    test::MouseOnDialog(host, MouseButton::left, Dialog::MouseAction::down, x, y);
    test::MouseOnDialog(host, MouseButton::left, Dialog::MouseAction::up, x + 100, y);
    test::MouseOnDialog(host, MouseButton::middle, Dialog::MouseAction::doubleClick, x, y);
    ASSERT_EQ(host.mice.size(), 3u);
    EXPECT_EQ(host.mice[0].what, Dialog::MouseAction::down);
    // The position arrives in the dialog's coordinates, so it is at.x + 3 and not 3.
    EXPECT_EQ(host.mice[0].x, x);
    EXPECT_EQ(host.mice[0].y, y);
    EXPECT_EQ(host.mice[1].what, Dialog::MouseAction::up);
    EXPECT_EQ(host.mice[1].x, x + 100);
    EXPECT_EQ(host.mice[2].button, MouseButton::middle);
    EXPECT_EQ(host.mice[2].what, Dialog::MouseAction::doubleClick);
}

TEST_F(DialogPagesTest, MaskedTextCannotBeCopiedOrCutOut)
{
    EXPECT_TRUE(host.IsItemMasked(kSecret));
    host.SetItemText(kSecret, "hunter2");
    host.SetFocus(kSecret);  // selects the text
    test::PressKeyInDialog(host, 'C', kMkControl);
    test::PressKeyInDialog(host, 'X', kMkControl);
    const std::vector<std::uint8_t> copied = ClipboardData("text/plain");
    // The clipboard may hold something else from before, so the test asks only that the secret is
    // not in it.
    EXPECT_EQ(std::string(copied.begin(), copied.end()).find("hunter2"), std::string::npos);
    EXPECT_EQ(host.GetItemText(kSecret), "hunter2");  // nothing cut either
}

}  // namespace
}  // namespace qv
