/*
 * Edits an equipment symbol's category, item, angle and reference point, together with the two
 * fill colours of its category. The members category and item drive the item list, the preview and
 * the colour buttons, so a change of category refreshes all three. Angle and reference point pass
 * through DoDataExchange instead, and reach the members when OnOK calls UpdateData. The fill
 * colours live in the global SetubiFillColors table, not in the dialog.
 */
#include "dialogs/change_setubi_dlg.h"

#include "dialogs/setubi_preview.h"
#include "model/settings_globals.h"
#include "model/setubi_catalogue.h"
#include "platform/bitmap.h"
#include "platform/cp932.h"
#include "platform/data_exchange.h"
#include "platform/message_box.h"
#include "res/plan_icons.h"

namespace {

constexpr int kCategoryCount = 12;
constexpr float kMaxAngle = 360.0f;

}  // namespace

CChangeSetubiDlg::CChangeSetubiDlg() : CPropertyDialog(236, 190, "設備作図属性変更")
{
    AddGroup(-1, {7, 4, 116, 82}, " 設備分類 ");
    // Twelve buttons in three rows of four: category 5 is in column 1 of row 1, at x 13 + 26 = 39
    // and y 15 + 24 = 39.
    for (int c = 0; c < kCategoryCount; ++c)
        AddPictureRadioButton(kCategoryButtons[c], {13 + 26 * (c % 4), 15 + 24 * (c / 4), 24, 22}, c == 0);
    AddGroup(-2, {130, 4, 99, 82}, " 作図イメージ ");
    AddPicture(kPreview, {141, 15, 76, 66}, [this](qv::Dc& dc, const qv::Rect& client) {
        // Category and item are read at each paint, so RedrawItem is enough to show a new choice.
        DrawSetubiPreview(dc, client, category, item, SetubiDialogPlacement(category, item));
    });
    AddListBox(kItemList, {7, 92, 116, 74});
    AddLabel(-3, {130, 94, 30, 8}, "  角 度");
    AddEdit(kAngleEdit, {162, 92, 40, 12});
    AddLabel(-4, {204, 94, 20, 8}, "度");
    AddComboBox(kAnchorCombo, {130, 110, 99, 80});
    AddLabel(-5, {130, 131, 34, 8}, "　塗色１");
    AddButton(kFill1Button, {166, 128, 40, 13}, std::string());
    AddLabel(-6, {130, 149, 34, 8}, "　塗色２");
    AddButton(kFill2Button, {166, 146, 40, 13}, std::string());
    AddDialogButtons(123, 172);
}

void CChangeSetubiDlg::DoDataExchange(qv::DataExchange& dx)
{
    dx.Float(kAngleEdit, angle, 0.0f, kMaxAngle);
    dx.ComboIndex(kAnchorCombo, anchorIndex);
}

void CChangeSetubiDlg::InitControls()
{
    // This comes first because category and item are used below to choose the item names and to
    // index the colour table.
    KeepSetubiChoice(&category, &item);
    if (anchorIndex < 0 || anchorIndex >= kSetubiAnchorCount)
        anchorIndex = 0;
    for (int c = 0; c < kCategoryCount; ++c) {
        qv::Bitmap icon;
        DrawSetubiCategoryIcon(icon, c);
        SetButtonImage(kCategoryButtons[c], icon, kIconTransparentColour);
        SetButtonCheck(kCategoryButtons[c], c == category);
    }
    FillItemList();
    ResetContent(kAnchorCombo);
    for (const char* name : kSetubiAnchorNamesUtf8)
        AddString(kAnchorCombo, qv::Utf8ToCp932(name));
    // The colour 0 given here is a placeholder; ShowFillColours sets the category's own colours
    // straight after.
    fills_[0].Attach(*this, kFill1Button, 0);
    fills_[1].Attach(*this, kFill2Button, 0);
    ShowFillColours();
    // The reference point can be selected only after its combo box has been filled, so the
    // exchange comes last.
    UpdateData(false);
}

void CChangeSetubiDlg::FillItemList()
{
    ListResetContent(kItemList);
    for (int i = 0; i < SetubiItemCount(category); ++i)
        ListAddString(kItemList, SetubiItemName(category, i));
    ListSetCurSel(kItemList, item);
}

void CChangeSetubiDlg::ShowFillColours()
{
    for (int which = 0; which < 2; ++which)
        fills_[which].SetColour(SetubiFillColors[static_cast<std::size_t>(which)][static_cast<std::size_t>(category)]);
}

void CChangeSetubiDlg::ChooseFillColour(int which)
{
    // When no colour is chosen, the table and the preview stay as they are.
    if (!fills_[which].Choose())
        return;
    SetubiFillColors[static_cast<std::size_t>(which)][static_cast<std::size_t>(category)] = fills_[which].Colour();
    RedrawItem(kPreview);
}

void CChangeSetubiDlg::OnControl(int id, qv::Notify what)
{
    if (what == qv::Notify::clicked) {
        for (int c = 0; c < kCategoryCount; ++c)
            if (id == kCategoryButtons[c]) {
                category = c;
                // The old index belongs to the previous category's list and might not exist in the
                // new one. It is reset before FillItemList, which selects the entry of item.
                item = 0;
                FillItemList();
                ShowFillColours();
                RedrawItem(kPreview);
                return;
            }
        // The two button ids are consecutive, so their difference is the colour's index, 0 or 1.
        if (id == kFill1Button || id == kFill2Button)
            ChooseFillColour(id - kFill1Button);
        return;
    }
    if (id == kItemList && what == qv::Notify::selectionChanged) {
        const int selection = ListGetCurSel(kItemList);
        // With no entry selected the index is negative, and item keeps its value.
        if (selection >= 0) {
            item = selection;
            RedrawItem(kPreview);
        }
    }
}

void CChangeSetubiDlg::OnOK()
{
    // The dialog stays open when the exchange fails. Category and item are already up to date from
    // OnControl.
    if (UpdateData(true))
        EndDialog(qv::kIdOk);
}
