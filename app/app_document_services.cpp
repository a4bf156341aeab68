#include "app/app_document_services.h"

#include "platform/mail.h"

void CAppDocumentServices::SendFileByMail(const std::string& path)
{
    // The mail program opens its own window; the outcome is not reported.
    lastMail_ = qv::SendFileByMail(path);
}
