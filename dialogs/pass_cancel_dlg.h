// The password question ("パスワードの解除") asked before a password-protected
// drawing loses its protection or gets another password. It ends with OK only
// when the password typed matches the stored one; a wrong one is reported and
// the question stays open for another try.
#pragma once

#include <string>

#include "platform/dialog.h"

class CPassCancelDlg : public qv::Dialog {
public:
    // `storedPassword` is the drawing's password (CP932); it is only compared.
    explicit CPassCancelDlg(std::string storedPassword);

    static constexpr int kPasswordEdit = 1306;
    static constexpr int kPasswordBytes = 8;

protected:
    void OnOK() override;

private:
    std::string stored_;
};
