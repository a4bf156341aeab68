// The drawing-information dialog ("図面情報"): name, author, the creation and
// update dates, the building area, the protection and the password of the
// drawing, edited on a PlanInfoForm. Once the information has been shown
// (infoEntered set) the author and the creation date are fixed. Leaving
// password protection or changing the password first asks for the stored
// password.
//
// The password is never shown: its field is masked and starts empty. A text
// typed into it becomes the password on OK; left empty, the stored password
// stays.
#pragma once

#include <cstdint>
#include <string>

#include "model/document_ui.h"
#include "platform/dialog.h"

class CPlanInfoDlg : public qv::Dialog {
public:
    // The form is read when the dialog opens and written only on OK.
    explicit CPlanInfoDlg(PlanInfoForm& form);

    static constexpr int kNameEdit = 1294;
    static constexpr int kAuthorEdit = 1295;
    static constexpr int kCreatedYearEdit = 1296;
    static constexpr int kCreatedMonthEdit = 1297;
    static constexpr int kCreatedDayEdit = 1298;
    static constexpr int kUpdatedYearEdit = 1299;
    static constexpr int kUpdatedMonthEdit = 1300;
    static constexpr int kUpdatedDayEdit = 1301;
    // The protection radios: none, write-protected, password.
    static constexpr int kProtectNone = 1302;
    static constexpr int kProtectWrite = 1303;
    static constexpr int kProtectPassword = 1304;
    static constexpr int kPasswordEdit = 1305;
    static constexpr int kBuildingAreaEdit = 1417;
    // The group boxes " 日付 " (both dates) and " 面積値 " (the building area).
    static constexpr int kDatesGroup = -9;
    static constexpr int kAreaGroup = -19;

protected:
    void DoDataExchange(qv::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnNotify(int id, qv::Notify what) override;
    void OnOK() override;

private:
    PlanInfoForm& form_;
    PlanInfoForm fields_;  // what the fields hold
    std::int16_t protection_ = 0;
    std::int16_t protectionOnEntry_ = 0;
};
