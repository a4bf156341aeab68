#include "app/app_document_services.h"

#include "app/exchange_commands.h"
#include "dialogs/input_num_dlg.h"
#include "platform/mail.h"
#include "platform/message_box.h"

bool CAppDocumentServices::Provides(DocumentService service) const
{
    ExchangeFormat format;
    bool save = false;
    if (GetExchangeService(service, &format, &save))
        return (save || template_ != nullptr) && IsExchangeProvided(format, save);
    switch (service) {
    case DocumentService::sendFileByMail:
    case DocumentService::inputNumber:
        return true;
    default:
        return false;
    }
}

void CAppDocumentServices::OpenDxf(CQuorvel2Doc& doc)
{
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

bool CAppDocumentServices::InputNumber(CQuorvel2Doc&, int kind, float& value)
{
    CInputNumDlg dialog;
    dialog.inputKind = static_cast<std::int16_t>(kind);
    if (dialog.DoModal() != qv::kIdOk)
        return false;
    value = dialog.value;
    return true;
}
