/*
 * Shows the equipment catalogue as category buttons, an item list and a preview, and writes each
 * choice straight to ToolSettings. Opening the palette first brings the stored choices into range,
 * then fills the controls from them. Category and item changes end the tool's current step and
 * redraw the preview, whereas the reference point and wall check are stored without ending it.
 * Those two travel through DoDataExchange, so either handler reads both controls into the members.
 */
#include "tools/arch/pop_setubi_dlg.h"

#include <memory>

#include "dialogs/setubi_preview.h"
#include "model/setubi_catalogue.h"
#include "model/tool_settings.h"
#include "platform/bitmap.h"
#include "platform/cp932.h"
#include "platform/cp932_literal.h"
#include "platform/data_exchange.h"
#include "res/plan_icons.h"
#include "view/popup_kind.h"
#include "view/view_frame.h"

namespace {

constexpr int kAnchorCount = kSetubiAnchorCount;

[[maybe_unused]] const bool g_registered = [] {
    ViewFrame::RegisterPalette(kPopupEquipment, [] { return std::make_unique<CPopSetubiDlg>(); });
    return true;
}();

}  // namespace

CPopSetubiDlg::CPopSetubiDlg()
    : CToolPalette(kPopupEquipment, 116, 240, "設備作図"_cp932, false),
      anchorIndex(ToolSettings::setubiAnchor)
{
    // Four columns by three rows: category 5 falls in column 1, row 1, at x = 32, y = 29.
    for (int c = 0; c < 12; ++c)
        AddPictureRadioButton(kCategoryButtons[c], qv::DialogRect{6 + 26 * (c % 4), 5 + 24 * (c / 4), 24, 22},
                              c == 0);
    // The painter captures nothing and reads the settings whenever it runs, so a handler has only
    // to store the new choice and redraw the item.
    AddPicture(kPreview, qv::DialogRect{20, 79, 76, 66}, [](qv::Dc& dc, const qv::Rect& client) {
        const int category = ToolSettings::setubiCategory, item = ToolSettings::setubiItem;
        DrawSetubiPreview(dc, client, category, item, SetubiPalettePlacement(category, item));
    });
    AddListBox(kItemList, qv::DialogRect{6, 149, 104, 56});
    AddComboBox(kAnchorCombo, qv::DialogRect{6, 209, 104, 80});
    AddCheckBox(kWallCheck, qv::DialogRect{6, 225, 100, 10}, "壁厚を考慮する"_cp932);
}

void CPopSetubiDlg::OnInitPalette()
{
    // What the palette shows is what the tool places: a choice the
    // catalogue does not have becomes its first.
    int category = ToolSettings::setubiCategory, item = ToolSettings::setubiItem;
    KeepSetubiChoice(&category, &item);
    ToolSettings::setubiCategory = static_cast<std::int16_t>(category);
    ToolSettings::setubiItem = static_cast<std::int16_t>(item);
    if (ToolSettings::setubiAnchor < 0 || ToolSettings::setubiAnchor >= kAnchorCount)
        ToolSettings::setubiAnchor = 0;
    // The constructor copied the anchor before this range check, so the member is taken again from
    // the corrected setting.
    anchorIndex = ToolSettings::setubiAnchor;

    FillItemList(category, item);
    for (int c = 0; c < 12; ++c) {
        qv::Bitmap icon;
        DrawSetubiCategoryIcon(icon, c);
        SetButtonImage(kCategoryButtons[c], icon, kIconTransparentColour);
        SetButtonCheck(kCategoryButtons[c], c == category);
    }
    ResetContent(kAnchorCombo);
    // The names are stored as UTF-8 and converted for the combo box. They are added in anchor
    // order, since the entry's position is the value stored.
    for (const char* name : kSetubiAnchorNamesUtf8)
        AddString(kAnchorCombo, qv::Utf8ToCp932(name));
    check = ToolSettings::considerWallThickness != 0 ? 1 : 0;
    // This follows the filling of the combo box, because anchorIndex selects one of its entries.
    UpdateData(false);
}

void CPopSetubiDlg::DoDataExchange(qv::DataExchange& dx)
{
    dx.Check(kWallCheck, check);
    dx.ComboIndex(kAnchorCombo, anchorIndex);
}

void CPopSetubiDlg::FillItemList(int category, int item)
{
    if (SetubiItemCount(category) == 0)
        return;
    ListResetContent(kItemList);
    for (int i = 0; i < SetubiItemCount(category); ++i)
        ListAddString(kItemList, SetubiItemName(category, i));
    ListSetCurSel(kItemList, item);
}

void CPopSetubiDlg::OnNotify(int id, qv::Notify what)
{
    // The category ids have gaps, so the table is searched instead of subtracting a base: id 1083
    // is category 3, not 4.
    for (int c = 0; c < 12; ++c)
        if (id == kCategoryButtons[c]) {
            if (what == qv::Notify::clicked)
                OnCategoryButton(c);
            return;
        }
    switch (id) {
    case kItemList:
        if (what == qv::Notify::selectionChanged)
            OnItemListChange();
        break;
    case kAnchorCombo:
        if (what == qv::Notify::selectionChanged)
            OnAnchorChange();
        break;
    case kWallCheck:
        if (what == qv::Notify::clicked)
            OnWallCheck();
        break;
    default: break;
    }
}

void CPopSetubiDlg::OnCategoryButton(int category)
{
    // The step ends even when the same category is clicked, since the click also puts the item
    // back to 0.
    EndToolStep();
    ToolSettings::setubiCategory = static_cast<std::int16_t>(category);
    ToolSettings::setubiItem = 0;
    FillItemList(category, 0);
    RedrawItem(kPreview);
}

void CPopSetubiDlg::OnItemListChange()
{
    const int selection = ListGetCurSel(kItemList);
    // A negative index means nothing is selected; the stored item then stays as it was.
    if (selection < 0)
        return;
    if (selection != ToolSettings::setubiItem)
        EndToolStep();
    ToolSettings::setubiItem = static_cast<std::int16_t>(selection);
    RedrawItem(kPreview);
}

void CPopSetubiDlg::OnAnchorChange()
{
    // The index is checked before it is narrowed and stored, so an empty combo selection cannot
    // replace a valid anchor.
    if (UpdateData(true) && anchorIndex >= 0 && anchorIndex < kAnchorCount)
        ToolSettings::setubiAnchor = static_cast<std::int16_t>(anchorIndex);
}

void CPopSetubiDlg::OnWallCheck()
{
    if (UpdateData(true))
        ToolSettings::considerWallThickness = check != 0 ? 1 : 0;
}
