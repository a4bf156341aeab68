// Dialogs with the few controls the program's bars and small dialogs need:
// static text, edit box, button, drop-down list, check box and spin box.
// Layouts are given in dialog units, as the program's dialog templates are
// (one horizontal unit is a quarter, one vertical unit an eighth of the
// dialog font's average character cell). Texts are CP932 bytes; edit boxes
// count their limits in CP932 bytes too.
//
// A dialog runs modally (DoModal), modeless over the main window
// (CreateModeless, a tool palette when SetToolWindowStyle was called) or as a
// child hosted in a tool bar (CreateInToolBar).
//
// Values move between a dialog's members and its controls through
// DoDataExchange and UpdateData (platform/data_exchange.h).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi_objects.h"

namespace qv {

class Bitmap;
class DataExchange;
class Dc;
class Dialog;
class MainWindow;
class ToolBar;
// Declared with the view window (platform/view_window.h).
enum class MouseButton;

namespace detail {
void* WidgetOf(const Dialog& dialog);
}  // namespace detail

struct DialogRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// What a control reports to its dialog.
enum class Notify {
    clicked,           // a button or check box was clicked
    selectionChanged,  // the user chose an entry of a drop-down list
    changed,           // the text of an edit box was changed by the user
    killFocus,         // an edit box lost the keyboard focus to another control
                       // or window (not for Enter, nor while a menu pops up)
    itemExpanded,      // the user opened an entry of a tree (Dialog::TreeNotifyItem)
    itemCollapsed,     // the user closed one
};

// What an owner-drawn entry of a drop-down list is to show (see
// Dialog::SetComboOwnerDraw). The device context draws into the entry's own
// picture, which `rect` covers.
struct DrawItemInfo {
    int index = -1;  // the entry; -1 when the list has none
    std::uint64_t data = 0;
    Rect rect;
    // What is to be drawn: the whole entry, or only a change of its
    // selection or of its focus.
    bool drawEntire = true;
    bool selectionChanged = false;
    bool focusChanged = false;
    // Its state.
    bool selected = false;
    bool focused = false;
    bool inFace = false;  // drawn in the closed box, not in the dropped list
};
using DrawItemHandler = std::function<void(Dc& dc, const DrawItemInfo& item)>;

// Colours are COLORREF values (0x00BBGGRR).
struct ControlStyle {
    std::uint32_t textColor = 0x000000;
    std::uint32_t backColor = 0xFFFFFF;
    bool opaque = true;
    std::string face;     // CP932 face name; empty for the dialog font
    int pixelHeight = 0;  // 0 for the dialog font's size
    int textX = 0;        // where the text starts inside the control (pixels)
    int textY = 0;
    int inset = 0;        // the painted area is inset by this many pixels
};

class Dialog {
public:
    Dialog(int widthDu, int heightDu, const std::string& title = std::string());
    virtual ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // Layout, before the dialog is created.
    void AddStatic(int id, DialogRect rect, const std::string& text);
    void AddEdit(int id, DialogRect rect, int byteLimit = 0);
    // An edit box whose text is never shown: each character appears as a
    // mask character, and the text cannot be copied out of it.
    void AddPasswordEdit(int id, DialogRect rect, int byteLimit = 0);
    void AddButton(int id, DialogRect rect, const std::string& text, bool isDefault = false);
    void AddComboBox(int id, DialogRect rect);  // a drop-down list
    void AddCheckBox(int id, DialogRect rect, const std::string& text);
    void AddSpin(int id, DialogRect rect, int minimum, int maximum);

    // Runs the dialog modally; the result is what EndDialog was given
    // (kIdOk, kIdCancel from platform/message_box.h).
    int DoModal(MainWindow* owner = nullptr);
    bool CreateModeless(MainWindow* owner = nullptr);
    // Appends the dialog to the tool bar as a child.
    bool CreateInToolBar(ToolBar& bar);
    void DestroyWindow();
    bool IsCreated() const;
    void EndDialog(int result);

    void Show(bool visible);
    bool IsVisible() const;
    // Gives the keyboard focus to a control (0: the one that had it last,
    // else the first that takes it); an edit box's text is selected.
    void SetFocus(int controlId = 0);
    bool HasFocus() const;  // the focus lies in this dialog
    // Pixel size of the dialog's client area (dialog units converted; once
    // created, as the window has it).
    int PixelWidth() const;
    int PixelHeight() const;

    // Controls (after creation; unknown ids are ignored).
    void SetItemText(int id, const std::string& text);
    std::string GetItemText(int id) const;
    void EnableItem(int id, bool enabled);
    bool IsItemEnabled(int id) const;
    // Whether an edit box masks its text (AddPasswordEdit).
    bool IsItemMasked(int id) const;
    void SetCheck(int id, bool checked);
    bool GetCheck(int id) const;
    void ResetContent(int comboId);
    int AddString(int comboId, const std::string& text);  // the new entry's index
    void SetCurSel(int comboId, int index);
    int GetCurSel(int comboId) const;  // -1 when nothing is chosen
    int GetCount(int comboId) const;
    std::string GetLBText(int comboId, int index) const;
    void SetSpinValue(int id, int value);
    int GetSpinValue(int id) const;
    void SetItemStyle(int id, const ControlStyle& style);
    // The tool tip (CP932) a control shows while the pointer rests on it;
    // empty for none.
    void SetItemTip(int id, const std::string& tip);
    std::string GetItemTip(int id) const;
    // Gives every control the tool tip that `tipOf` returns for its id
    // (none where it returns an empty text).
    void SetItemTips(const std::function<std::string(int id)>& tipOf);
    // Paints the control at once.
    void RedrawItem(int id);

    // Tests: what a control reports, as if the user had done it (a choice in
    // a drop-down list or a list box selects the entry first; a radio or
    // picture button is clicked).
    void SimulateNotify(int id, Notify what, int index = -1);

    // ---- tool palettes, the dialog font, list boxes, radio and picture
    // buttons, group boxes (platform/qt/palette_window.cpp, list_box.cpp,
    // radio_buttons.cpp, group_box.cpp)

    // Before creation: CreateModeless makes a tool palette, a small-caption
    // tool window over the main window, without a system menu and so without
    // a close box unless `closeBox`. OnInitDialog runs before it is shown
    // (visible at once, without taking the keyboard focus). A palette is
    // made wide enough for its caption beside the buttons that the window
    // manager puts on the title bar (its controls centred in the width
    // gained); one that would have to grow by more than half its width
    // keeps it and shows the caption as its tool tip instead.
    void SetToolWindowStyle(bool closeBox);
    bool IsToolWindowStyle() const;
    // Before creation: the template's font (a CP932 face and its size in
    // points) for every control; it also sets the dialog units. Without it
    // the user-interface font.
    void SetDialogFont(const std::string& face, int pointSize);
    // A rectangle in dialog units as pixels of this dialog.
    DialogRect MapDialogRect(DialogRect rect) const;
    // The client area of a control, in its own pixels (0, 0, width, height);
    // all zero for an unknown id or before creation.
    DialogRect ItemClientRect(int id) const;

    // The window moved so that its client area's top-left corner lies at the
    // screen point (its size kept).
    void MoveClientTo(int screenX, int screenY);
    // Where the client area's top-left corner lies on the screen.
    void ClientScreenPosition(int* x, int* y) const;
    // A tool palette moved to the top left of the main window's view (the
    // drawing area below the bars), its frame `gap` pixels inside, and kept
    // there while bars that show or hide move the view, until it is moved
    // otherwise (by the user, or MoveClientTo). These moves are not reported
    // to OnMove. False, with nothing moved, when the main window shows no
    // view.
    bool MoveToViewCorner(int gap);
    // The client position nearest to (x, y) at which the whole window, its
    // frame included, lies in the work area of a screen: the screen it
    // overlaps most, else the nearest one.
    void KeepOnScreen(int* x, int* y) const;

    // A list box with a vertical scroll bar, one entry selectable; a choice
    // by the user (not by the program) reports selectionChanged.
    void AddListBox(int id, DialogRect rect);
    void ListResetContent(int id);
    int ListAddString(int id, const std::string& text);  // the new entry's index
    // -1, or an index beyond the entries, selects nothing.
    void ListSetCurSel(int id, int index);
    int ListGetCurSel(int id) const;  // -1 when nothing is selected
    int ListGetCount(int id) const;
    std::string ListGetText(int id, int index) const;

    // Automatic radio buttons: a click checks the button, clears the other
    // buttons of its group and reports clicked. A group is a run of radio
    // buttons in the order they were added; one added with `groupStart`, or
    // after any other control, begins a new one. The program may leave every
    // button of a group clear.
    void AddRadioButton(int id, DialogRect rect, const std::string& text, bool groupStart = false);
    // A push-like radio button showing a picture (SetButtonImage): raised
    // while clear, pressed in while checked.
    void AddPictureRadioButton(int id, DialogRect rect, bool groupStart = false);
    // A push-like check box showing a picture: a click toggles it and
    // reports clicked.
    void AddPictureCheckBox(int id, DialogRect rect);
    // The picture of a picture button, copied from the bitmap; pixels of the
    // colour `transparent` (a COLORREF) let the button's face show through,
    // as the transparent parts of an icon do. On a plain push button the
    // picture shows inside its border (a colour button).
    void SetButtonImage(int id, const Bitmap& image, std::uint32_t transparent = 0xFFFFFFFFu);
    void SetButtonCheck(int id, bool checked);
    bool IsButtonChecked(int id) const;
    // Checks `checkId` and clears the other radio and picture buttons whose
    // ids lie from firstId to lastId; a `checkId` outside clears them all.
    void CheckRadioButton(int firstId, int lastId, int checkId);

    // A group box: a frame with its caption around other controls (add it
    // before them).
    void AddGroupBox(int id, DialogRect rect, const std::string& text);

    // ---- picture controls (platform/qt/picture_control.cpp)

    // A picture control: a sunken frame whose inside `paint` draws on every
    // paint, on a device context of the control's client area (`client`,
    // from 0, 0). RedrawItem paints it again at once; the control takes no
    // input and reports nothing: the mouse goes through it to the dialog
    // (OnMouseButton).
    using PicturePainter = std::function<void(Dc& dc, const Rect& client)>;
    void AddPicture(int id, DialogRect rect, PicturePainter paint);

    // ---- data exchange and owner-drawn lists (platform/qt/data_exchange.cpp,
    // control_events.cpp)

    // Fills the controls from the members (false) or reads and checks the
    // controls into the members (true) through DoDataExchange. False when a
    // control was refused (its message shown, the focus back in it) or the
    // dialog has no window.
    bool UpdateData(bool saveAndValidate = true);

    // The most CP932 bytes the user can type into an edit box (0: no limit).
    void SetItemLimit(int id, int maxBytes);

    // Makes a drop-down list owner-drawn: every entry is `itemHeight`
    // pixels high and `draw` paints it, in the dropped list and in the
    // closed box. Its entries are then added with AddItemData.
    void SetComboOwnerDraw(int comboId, int itemHeight, DrawItemHandler draw);
    // Adds an entry without text that carries `data`; its index, or -1.
    int AddItemData(int comboId, std::uint64_t data);
    std::uint64_t GetItemData(int comboId, int index) const;

    // ---- pages, tab controls and the mouse on the dialog
    // (platform/qt/dialog.cpp, tab_control.cpp)

    // Creates the dialog as a page inside `parent` (created), its client
    // area's top-left corner at the parent's client pixel (x, y): no frame,
    // no caption, its controls in the parent's focus chain. OnInitDialog runs
    // once it shows. Return and Escape go on to the parent. DestroyWindow
    // removes the page; a page whose parent's window goes goes with it.
    bool CreateAsPage(Dialog& parent, int x, int y);

    // A tab control: a row of tabs over a frame in which the dialog shows
    // the page of the tab chosen. A choice by the user (not by the program)
    // reports selectionChanged once the new tab is selected; the dialog may
    // take it back by selecting the old tab again (TabSetCurSel reports
    // nothing).
    void AddTabControl(int id, DialogRect rect);
    void TabDeleteAllItems(int id);
    // Inserts a tab before `index` (at the end when beyond); its index, or -1.
    int TabInsertItem(int id, int index, const std::string& text);
    int TabGetCount(int id) const;
    // -1, or an index beyond the tabs, selects none.
    void TabSetCurSel(int id, int index);
    int TabGetCurSel(int id) const;  // -1 when none is selected
    // Where pages go: the frame below the tabs, in the dialog's client
    // pixels (all zero before creation).
    DialogRect TabPageRect(int id) const;

    // A control's rectangle in the dialog's client pixels (all zero for an
    // unknown id or before creation).
    DialogRect ItemWindowRect(int id) const;

    // ---- tree controls (platform/qt/tree_control.cpp)

    // A tree of CP932 entries, each showing a picture of the tree's image
    // list and another one while it is selected, and carrying a number of
    // the program's. Entries are named by handles (TreeItem) above 0; 0
    // names the top level (as a parent) and no entry (as a result). A
    // choice by the user reports selectionChanged; an entry opened or
    // closed by the user reports itemExpanded or itemCollapsed, with the
    // entry in TreeNotifyItem. The program's own changes report nothing;
    // SimulateNotify(id, what, item) does what the user would.
    using TreeItem = int;
    void AddTreeControl(int id, DialogRect rect);
    // The pictures, copied from the bitmaps; pixels of `transparent` (a
    // COLORREF) let the tree's background show through.
    void TreeSetImageList(int id, const std::vector<const Bitmap*>& images,
                          std::uint32_t transparent = 0xFFFFFFFFu);
    // A new last child of `parent` (0: at the top level); 0 when the
    // parent is unknown.
    TreeItem TreeInsertItem(int id, TreeItem parent, const std::string& text, int image, int selectedImage,
                            std::uint64_t data = 0);
    void TreeDeleteAllItems(int id);
    void TreeExpand(int id, TreeItem item, bool expand = true);
    bool TreeIsExpanded(int id, TreeItem item) const;
    void TreeSetItemImage(int id, TreeItem item, int image, int selectedImage);
    // The entry's image and selected image (-1 for an unknown entry).
    void TreeGetItemImage(int id, TreeItem item, int* image, int* selectedImage) const;
    std::string TreeGetItemText(int id, TreeItem item) const;
    std::uint64_t TreeGetItemData(int id, TreeItem item) const;
    TreeItem TreeGetParent(int id, TreeItem item) const;
    // The children of an entry (of the top level for 0), in order.
    std::vector<TreeItem> TreeGetChildren(int id, TreeItem item) const;
    TreeItem TreeGetSelection(int id) const;
    void TreeSelectItem(int id, TreeItem item);
    // The entry that the last itemExpanded or itemCollapsed was about.
    TreeItem TreeNotifyItem(int id) const;

    enum class MouseAction { down, up, doubleClick };

    struct Impl;

protected:
    // The dialog's controls and members (see platform/data_exchange.h).
    virtual void DoDataExchange(DataExchange& /*dx*/) {}
    // Every key pressed in the dialog or in one of its controls comes here
    // first, as a Windows key code (platform/keys.h); true swallows it.
    virtual bool PreTranslateKey(int /*key*/) { return false; }
    // After the controls exist; false when the dialog set the focus itself.
    virtual bool OnInitDialog() { return true; }
    virtual void OnNotify(int /*id*/, Notify /*what*/) {}
    // The OK button (id 1) and Return; the default ends the dialog with kIdOk.
    virtual void OnOK();
    // The Cancel button (id 2) and Escape; the default ends the dialog with
    // kIdCancel (a modeless dialog is hidden).
    virtual void OnCancel();
    // The close box (or the desktop's close command); the default is
    // OnCancel.
    virtual void OnClose();
    // The window moved, also while it is created and placed: the new screen
    // position of its client area's top-left corner.
    virtual void OnMove(int /*x*/, int /*y*/) {}
    // The window is about to be destroyed (DestroyWindow).
    virtual void OnDestroy() {}
    // A mouse button pressed, released or double-clicked over the dialog's
    // own area or over a control that lets the mouse through (a picture
    // control, a group box), at (x, y) of the dialog's client area. A release
    // comes to the dialog that saw the press, wherever it happens.
    virtual void OnMouseButton(MouseButton /*button*/, MouseAction /*what*/, int /*x*/, int /*y*/) {}

private:
    friend void* detail::WidgetOf(const Dialog& dialog);
    friend struct DialogAccess;
    std::unique_ptr<Impl> impl_;
};

// Tests run modal dialogs without a user: the hook gets the created dialog
// (its controls filled by OnInitDialog) and returns the button to press
// (kIdOk runs OnOK, kIdCancel runs OnCancel). Returns the previous hook.
using ModalDialogHook = std::function<int(Dialog&)>;
ModalDialogHook SetModalDialogHook(ModalDialogHook hook);

// The face colour of buttons (a COLORREF), which pictures drawn for buttons
// fill their background with.
std::uint32_t ButtonFaceColor();

}  // namespace qv
