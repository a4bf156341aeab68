// The document's user interface in the running program: the platform's
// message boxes and beep, the drawing-information dialog and the framework's
// Save As.
#pragma once

#include <string>

#include "model/document_ui.h"

class CSingleDocTemplate;

class CAppDocumentUi : public DocumentUi {
public:
    // Save As goes through the template once it is set (before that the
    // command does nothing).
    void SetTemplate(CSingleDocTemplate* docTemplate) { template_ = docTemplate; }

    int MessageBox(const std::string& textCp932, unsigned type) override;
    void Beep() override;
    bool RunPlanInfoDialog(PlanInfoForm& form) override;
    void RunSaveAs() override;

private:
    CSingleDocTemplate* template_ = nullptr;
};
