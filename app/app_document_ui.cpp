/*
 * Forwards the document's user-interface requests to the platform and to the dialogs. Message
 * boxes get an empty caption argument, and the plan information dialog reports true only for OK.
 */
#include "app/app_document_ui.h"

#include "app/single_doc_template.h"
#include "dialogs/plan_info_dlg.h"
#include "platform/dialog.h"
#include "platform/message_box.h"

int CAppDocumentUi::MessageBox(const std::string& textCp932, unsigned type)
{
    return qv::MessageBox(textCp932, std::string(), type);
}

void CAppDocumentUi::Beep()
{
    qv::MessageBeep();
}

bool CAppDocumentUi::RunPlanInfoDialog(PlanInfoForm& form)
{
    CPlanInfoDlg dialog(form);
    return dialog.DoModal() == qv::kIdOk;
}

void CAppDocumentUi::RunSaveAs()
{
    if (template_)
        template_->OnFileSaveAs();
}
