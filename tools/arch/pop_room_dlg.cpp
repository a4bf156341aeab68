/*
 * Lets the user choose a room type and edit that type's label options in place. Two kinds of state
 * are involved: the choice is an index in ToolSettings, while the options belong to the RoomInfo
 * records in TheRoomInfoList. The handlers go through ChosenType, which checks the index against
 * the list, and ShowTypeOptions brings the check and radios back in line with the record. Edits
 * are handed to UpdateRoomInfo as a changed copy.
 */
#include "tools/arch/pop_room_dlg.h"

#include "model/room_info.h"
#include "model/tool_settings.h"
#include "platform/cp932_literal.h"
#include "platform/data_exchange.h"
#include "view/popup_kind.h"
#include "view/view_frame.h"

namespace {

constexpr auto& kTitle = "部屋作図"_cp932;
constexpr auto& kDrawNameText = "部屋名を作図"_cp932;
constexpr auto& kSizeNoneText = "サイズ作図なし"_cp932;
constexpr auto& kSizeOnlyText = "サイズ作図のみ"_cp932;
constexpr auto& kSizeAndJoText = "サイズ+帖作図"_cp932;

// The chosen room type in the list, or null.
RoomInfo* ChosenType()
{
    // The index is kept apart from the list, so it is checked at each use: with 5 records, 0 to 4
    // give a record, and -1 or 5 give null.
    const int i = ToolSettings::roomTypeIndex;
    if (i < 0 || static_cast<std::size_t>(i) >= TheRoomInfoList.records.size())
        return nullptr;
    return &TheRoomInfoList.records[static_cast<std::size_t>(i)];
}

[[maybe_unused]] const bool g_registered = [] {
    ViewFrame::RegisterPalette(kPopupRoom, [] { return std::make_unique<CPopRoomDlg>(); });
    return true;
}();

}  // namespace

CPopRoomDlg::CPopRoomDlg() : CToolPalette(kPopupRoom, 96, 146, kTitle, false)
{
    AddListBox(kTypeList, qv::DialogRect{4, 4, 88, 84});
    AddCheckBox(kDrawNameCheck, qv::DialogRect{6, 92, 86, 10}, kDrawNameText);
    AddRadioButton(kSizeNone, qv::DialogRect{6, 106, 86, 10}, kSizeNoneText, true);
    AddRadioButton(kSizeOnly, qv::DialogRect{6, 118, 86, 10}, kSizeOnlyText);
    AddRadioButton(kSizeAndJo, qv::DialogRect{6, 130, 86, 10}, kSizeAndJoText);
}

void CPopRoomDlg::OnInitPalette()
{
    FillTypeList();
    ShowTypeOptions();
}

void CPopRoomDlg::FillTypeList()
{
    ListResetContent(kTypeList);
    for (const RoomInfo& info : TheRoomInfoList.records)
        ListAddString(kTypeList, info.name);
    ListSetCurSel(kTypeList, ChosenType() ? ToolSettings::roomTypeIndex : -1);
}

void CPopRoomDlg::ShowTypeOptions()
{
    RoomInfo* info = ChosenType();
    if (!info) {
        drawName = 0;
        // Id 0 lies outside the radio range, so no radio stays checked.
        CheckRadioButton(kSizeNone, kSizeAndJo, 0);
    } else {
        if (info->sizeMode < 0 || info->sizeMode > 2)
            info->sizeMode = 0;
        drawName = info->showName != 0 ? 1 : 0;
        // The radio ids run in mode order: mode 2 checks 1050 + 2 = 1052, which is why the mode
        // must be brought into 0..2 first.
        CheckRadioButton(kSizeNone, kSizeAndJo, kSizeNone + info->sizeMode);
    }
    // Only the check goes through the data exchange; the radios were set directly above.
    UpdateData(false);
}

void CPopRoomDlg::DoDataExchange(qv::DataExchange& dx)
{
    dx.Check(kDrawNameCheck, drawName);
}

void CPopRoomDlg::OnNotify(int id, qv::Notify what)
{
    switch (id) {
    case kTypeList:
        if (what == qv::Notify::selectionChanged)
            OnTypeListChange();
        break;
    case kDrawNameCheck: OnDrawNameCheck(); break;
    case kSizeNone:
    case kSizeOnly:
    case kSizeAndJo: OnSizeModeRadio(id - kSizeNone); break;
    default: break;
    }
}

void CPopRoomDlg::OnTypeListChange()
{
    const int selection = ListGetCurSel(kTypeList);
    if (selection < 0)
        return;
    // Ending the step comes before the index changes, and selecting the same type again does not
    // interrupt it.
    if (selection != ToolSettings::roomTypeIndex)
        EndToolStep();
    ToolSettings::roomTypeIndex = selection;
    ShowTypeOptions();
}

void CPopRoomDlg::OnDrawNameCheck()
{
    RoomInfo* info = ChosenType();
    if (!info) {
        ShowTypeOptions();  // nothing to store: the check shows cleared again
        return;
    }
    if (!UpdateData(true))
        return;
    const std::int16_t flag = drawName != 0 ? 1 : 0;
    // Both sides are compared as truth values, so a stored showName of 5 counts as already shown
    // and causes no update.
    if ((info->showName != 0) == (flag != 0))
        return;
    RoomInfo changed = *info;
    changed.showName = flag;
    UpdateRoomInfo(static_cast<std::size_t>(ToolSettings::roomTypeIndex), changed);
}

void CPopRoomDlg::OnSizeModeRadio(int mode)
{
    RoomInfo* info = ChosenType();
    // The click may have marked a radio though there is no record to hold the mode, so the display
    // is cleared again.
    if (!info) {
        ShowTypeOptions();
        return;
    }
    if (info->sizeMode == mode)
        return;
    RoomInfo changed = *info;
    changed.sizeMode = static_cast<std::int16_t>(mode);
    UpdateRoomInfo(static_cast<std::size_t>(ToolSettings::roomTypeIndex), changed);
}
