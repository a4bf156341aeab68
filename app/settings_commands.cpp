#include "app/settings_commands.h"

#include <string>

#include "app/main_frame.h"
#include "dialogs/environ_set_dlg.h"
#include "dialogs/init_set_dlg.h"
#include "dialogs/init_setubi_dlg.h"
#include "dialogs/initial_set_dlg.h"
#include "dialogs/layer_dlg.h"
#include "dialogs/set_room_dlg.h"
#include "model/doc_settings.h"
#include "model/quorvel2_doc.h"
#include "model/room_info.h"
#include "model/settings_globals.h"
#include "platform/cp932.h"
#include "platform/file.h"
#include "platform/message_box.h"

namespace {

// The message of a file that could not be written, with its cause and any
// copy of the old file a save in place kept.
void ShowWriteFailure(const char* headlineUtf8, qv::FileError cause, const std::string& keptCopy)
{
    qv::MessageBox(qv::FailedWriteMessage(qv::Utf8ToCp932(headlineUtf8), cause, keptCopy), std::string(),
                   qv::kMbOk | qv::kMbIconExclamation);
}

constexpr char kRoomInfoWriteFailed[] = "部屋属性ファイルの書き込みに失敗しました。";

// Writes `next` as the settings file; on success it becomes the document's
// record.
bool WriteSettings(CQuorvel2Doc& doc, const DocSettings& next)
{
    qv::FileError cause = qv::FileError::none;
    std::string kept;
    if (!WriteDocSettingsFile(next, &cause, &kept)) {
        ShowWriteFailure(kSettingsWriteFailedUtf8, cause, kept);
        return false;
    }
    doc.m_settings = next;
    return true;
}

// A palette that is open is made again, so that it shows what changed.
void ReopenPalette(int popupKind)
{
    CMainFrame* frame = CMainFrame::Get();
    if (!frame || !frame->Popup(popupKind))
        return;
    frame->ClosePopup(popupKind);
    frame->OpenPopup(popupKind);
}

}  // namespace

void RunPenSettings(CQuorvel2Doc& doc)
{
    CInitialSetDlg dialog([&doc](const DocSettings& edited, bool factoryReset) {
        // What the document would write now, so that no setting of this run
        // is lost, with what the dialog set.
        DocSettings next = CurrentDocSettings(doc.m_settings);
        if (factoryReset)
            ApplyFactorySettings(next);
        next.penColors = edited.penColors;
        next.penWidths = edited.penWidths;
        for (std::size_t i = 0; i < next.memberPens.size(); ++i)
            next.memberPens[i].pen = edited.memberPens[i].pen;
        if (!WriteSettings(doc, next))
            return false;
        // The globals follow the record, so that the document's write at its
        // end writes the same; the drawing keeps its module value.
        const float moduleInUse = ModuleValue;
        CopySettingsToGlobals(doc.m_settings);
        ModuleValue = moduleInUse;
        return true;
    });
    dialog.record = ReadDocSettingsOver(doc.m_settings);
    dialog.DoModal();
}

void RunSetubiColourSettings(CQuorvel2Doc& doc)
{
    CInitSetubiDlg dialog([&doc] { return WriteSettings(doc, CurrentDocSettings(doc.m_settings)); });
    dialog.DoModal();
}

void RunRoomSettings(std::array<COLORREF, 32>& roomColours, std::array<COLORREF, 16>& customColours)
{
    CSetRoomDlg dialog(roomColours, customColours, [] {
        qv::FileError cause = qv::FileError::none;
        std::string kept;
        if (TheRoomInfoList.Save(&cause, &kept) != 0) {
            ShowWriteFailure(kRoomInfoWriteFailed, cause, kept);
            return false;
        }
        return true;
    });
    dialog.DoModal();
    roomColours = dialog.roomColours;
    customColours = dialog.customColours;
    ReopenPalette(kPopupRoom);
}

void RunWallSettings()
{
    CEnvironSetDlg dialog;
    if (dialog.DoModal() == qv::kIdOk)
        ReopenPalette(kPopupPillar);
}

bool RunLayerDialog(std::array<signed char, 10>& layerModes, std::int16_t& lowerFloorMode)
{
    CLayerDlg dialog;
    dialog.layerModes = layerModes;
    dialog.lowerFloorMode = lowerFloorMode;
    if (dialog.DoModal() != qv::kIdOk)
        return false;
    layerModes = dialog.layerModes;
    lowerFloorMode = dialog.lowerFloorMode;
    return true;
}

bool RunModuleValueDialog(float& moduleValue, float current)
{
    CInitSetDlg dialog;
    dialog.moduleValue = moduleValue;
    dialog.currentValue = current;
    if (dialog.DoModal() != qv::kIdOk)
        return false;
    moduleValue = dialog.moduleValue;
    return true;
}
