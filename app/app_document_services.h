// The document's commands that the program carries out outside the model:
// the imports and exports of the other drawing formats and the hand-over of
// a saved drawing to the mail program, the settings dialogs
// (app/settings_commands.h), and the dialogs of the view's commands (layers,
// module value, numeric input), and the parts library's folder setting and
// part registration (exchange/parts/).
#pragma once

#include <memory>
#include <string>

#include "model/document_services.h"

class CSingleDocTemplate;

namespace qv {
class MailHandOver;
}

class CAppDocumentServices : public DocumentServices {
public:
    // The imports start a new drawing through the template once it is set
    // (before that they do nothing).
    void SetTemplate(CSingleDocTemplate* docTemplate) { template_ = docTemplate; }

    bool Provides(DocumentService service) const override;

    void OpenDxf(CQuorvel2Doc& doc) override;
    void OpenPko(CQuorvel2Doc& doc) override;
    void OpenJwc(CQuorvel2Doc& doc) override;
    void OpenJww(CQuorvel2Doc& doc) override;
    void SaveDxf(CQuorvel2Doc& doc) override;
    void SavePko(CQuorvel2Doc& doc) override;
    void SaveJww(CQuorvel2Doc& doc) override;

    void SendFileByMail(const std::string& path) override;

    // The parts library: the parts-folder dialog and the registration of the
    // selection as a part.
    void SetPartsFolder(CQuorvel2Doc& doc) override;
    void RegisterPart(CQuorvel2Doc& doc) override;

    // The numeric input dialog (CInputNumDlg) of the view's command.
    bool InputNumber(CQuorvel2Doc& doc, int kind, float& value) override;

    // The settings dialogs.
    void SetRoomAttributes(CQuorvel2Doc& doc, std::array<COLORREF, 32>& roomColours,
                           std::array<COLORREF, 16>& customColours) override;
    void SetWallAttributes(CQuorvel2Doc& doc) override;
    void SetPenNumbers(CQuorvel2Doc& doc) override;
    void SetSetubiColors(CQuorvel2Doc& doc) override;
    bool EditLayerModes(CQuorvel2Doc& doc, std::array<signed char, 10>& layerModes,
                        std::int16_t& lowerFloorMode) override;
    bool EditModuleValue(CQuorvel2Doc& doc, float& moduleValue, float current) override;

    // The last hand-over (null before the first), for tests.
    std::shared_ptr<const qv::MailHandOver> LastMail() const { return lastMail_; }

private:
    CSingleDocTemplate* template_ = nullptr;
    std::shared_ptr<const qv::MailHandOver> lastMail_;
};
