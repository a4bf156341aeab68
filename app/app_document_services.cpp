/*
 * Carries out the document's requests by passing each to a free function or dialog that does the
 * work. Provides tells the caller beforehand which requests can be met, so its answers have to
 * stay in step with the methods below. The only state kept is the template, which the imports
 * need, and the result of the last mail hand-over.
 */
#include "app/app_document_services.h"

#include "app/exchange_commands.h"
#include "app/settings_commands.h"
#include "dialogs/input_num_dlg.h"
#include "exchange/parts/inport_folder_dlg.h"
#include "exchange/parts/part_registration.h"
#include "platform/mail.h"
#include "platform/message_box.h"

bool CAppDocumentServices::Provides(DocumentService service) const
{
    ExchangeFormat format;
    bool save = false;
    // Exchange services are settled here and do not reach the switch. An import also needs the
    // template, because it starts a new drawing: without one openDxf gives false even when a DXF
    // reader exists, while saveDxf depends on the writer alone.
    if (GetExchangeService(service, &format, &save))
        return (save || template_ != nullptr) && IsExchangeProvided(format, save);
    switch (service) {
    case DocumentService::sendFileByMail:
    case DocumentService::inputNumber:
    case DocumentService::roomAttributes:
    case DocumentService::wallAttributes:
    case DocumentService::penNumbers:
    case DocumentService::setubiColors:
    case DocumentService::layerModes:
    case DocumentService::moduleValue:
    case DocumentService::partsFolder:
    case DocumentService::registerPart:
        return true;
    default:
        return false;
    }
}

void CAppDocumentServices::OpenDxf(CQuorvel2Doc& doc)
{
    // RunExchangeOpen takes the template by reference, so a null pointer has to stop here. The
    // other three imports keep the same guard, which matches the condition in Provides.
    if (template_)
        RunExchangeOpen(doc, *template_, ExchangeFormat::dxf);
}
void CAppDocumentServices::OpenPko(CQuorvel2Doc& doc)
{
    if (template_)
        RunExchangeOpen(doc, *template_, ExchangeFormat::pko);
}
void CAppDocumentServices::OpenJwc(CQuorvel2Doc& doc)
{
    if (template_)
        RunExchangeOpen(doc, *template_, ExchangeFormat::jwc);
}
void CAppDocumentServices::OpenJww(CQuorvel2Doc& doc)
{
    if (template_)
        RunExchangeOpen(doc, *template_, ExchangeFormat::jww);
}
void CAppDocumentServices::SaveDxf(CQuorvel2Doc& doc) { RunExchangeSave(doc, ExchangeFormat::dxf); }
void CAppDocumentServices::SavePko(CQuorvel2Doc& doc) { RunExchangeSave(doc, ExchangeFormat::pko); }
void CAppDocumentServices::SaveJww(CQuorvel2Doc& doc) { RunExchangeSave(doc, ExchangeFormat::jww); }

void CAppDocumentServices::SendFileByMail(const std::string& path)
{
    // The mail program opens its own window; the outcome is not reported.
    lastMail_ = qv::SendFileByMail(path);
}

void CAppDocumentServices::SetPartsFolder(CQuorvel2Doc&) { RunPartsFolderSetting(); }
void CAppDocumentServices::RegisterPart(CQuorvel2Doc& doc) { RunPartRegistration(doc); }

bool CAppDocumentServices::InputNumber(CQuorvel2Doc&, int kind, float& value)
{
    CInputNumDlg dialog;
    dialog.inputKind = static_cast<std::int16_t>(kind);
    // Any result but OK leaves the caller's value as it was; false tells the caller not to use it
    // as new input.
    if (dialog.DoModal() != qv::kIdOk)
        return false;
    value = dialog.value;
    return true;
}

void CAppDocumentServices::SetRoomAttributes(CQuorvel2Doc&, std::array<COLORREF, 32>& roomColours,
                                             std::array<COLORREF, 16>& customColours)
{
    // Both arrays are the caller's own and are handed on by reference, so changes made by the
    // settings code land directly in them.
    RunRoomSettings(roomColours, customColours);
}
void CAppDocumentServices::SetWallAttributes(CQuorvel2Doc&) { RunWallSettings(); }
void CAppDocumentServices::SetPenNumbers(CQuorvel2Doc& doc) { RunPenSettings(doc); }
void CAppDocumentServices::SetSetubiColors(CQuorvel2Doc& doc) { RunSetubiColourSettings(doc); }

bool CAppDocumentServices::EditLayerModes(CQuorvel2Doc&, std::array<signed char, 10>& layerModes,
                                          std::int16_t& lowerFloorMode)
{
    return RunLayerDialog(layerModes, lowerFloorMode);
}

bool CAppDocumentServices::EditModuleValue(CQuorvel2Doc&, float& moduleValue, float current)
{
    return RunModuleValueDialog(moduleValue, current);
}
