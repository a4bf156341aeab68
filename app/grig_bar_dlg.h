// The grid bar's dialog: a drop-down list of the grid subdivisions of one
// module ("910 / 1" .. "910 / 10").
#pragma once

#include "platform/dialog.h"

class CGrigBarDlg : public qv::Dialog {
public:
    CGrigBarDlg();

    // Lists the ten entries for the current module value, selects the first
    // and sets GridDivisions to 1.
    void FillDivisionCombo();

    // The selected index through data exchange (0 at construction).
    int divisionIndex = 0;

protected:
    bool OnInitDialog() override;
    void OnNotify(int id, qv::Notify what) override;

private:
    void FillEntries();
    void OnSelchangeDivision();
};
