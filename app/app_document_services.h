// The document's commands that the program carries out outside the model.
// For now only the hand-over of a saved drawing to the mail program; the
// imports, exports and settings dialogs keep doing nothing.
#pragma once

#include <memory>
#include <string>

#include "model/document_services.h"

namespace qv {
class MailHandOver;
}

class CAppDocumentServices : public DocumentServices {
public:
    void SendFileByMail(const std::string& path) override;

    // The last hand-over (null before the first), for tests.
    std::shared_ptr<const qv::MailHandOver> LastMail() const { return lastMail_; }

private:
    std::shared_ptr<const qv::MailHandOver> lastMail_;
};
