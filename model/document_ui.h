// What the document needs of the user interface: message boxes, the beep,
// the drawing-information dialog and the framework's Save As command. The
// application implements it with the platform's boxes and dialogs; tests
// substitute a fake that records what would have been shown.
#pragma once

#include <cstdint>
#include <string>

// The fields of the drawing-information dialog, as texts the dialog edits.
// All texts are CP932. The password is the drawing owner's secret: the dialog
// never shows it and only compares it; nothing may log or print it.
struct PlanInfoForm {
    std::string name;      // at most 60 bytes are kept
    std::string author;    // at most 40
    // In: the stored password. Out: the same, or the new one typed (cut to
    // 8 bytes on a character boundary when stored).
    std::string password;
    std::string createdYear, createdMonth, createdDay;  // "%04d", "%02d", "%02d"
    std::string updatedYear, updatedMonth, updatedDay;
    std::string buildingArea;  // square metres, "%0.2f"
    std::int16_t protection = 0;   // ProtectionMode
    // 1 once the information has been shown: the dialog then locks the
    // author and the created date, and asks for the stored password before a
    // password protection is changed.
    std::int16_t infoEntered = 0;
};

class DocumentUi {
public:
    virtual ~DocumentUi() = default;

    // A modal message box (type: the qv::kMb* buttons and icons of
    // platform/message_box.h); returns the button pressed (qv::kId*).
    virtual int MessageBox(const std::string& textCp932, unsigned type) = 0;
    virtual void Beep() = 0;
    // Runs the drawing-information dialog on `form`; true when it ended with
    // OK (the form then holds what the user entered).
    virtual bool RunPlanInfoDialog(PlanInfoForm& form) = 0;
    // Runs the framework's Save As command to its end (its dialog, then the
    // document's OnSaveDocument when the user chose a file).
    virtual void RunSaveAs() = 0;
};
