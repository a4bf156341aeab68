/*
 * Offers the grid divisions of the current module in a combo box and keeps GridDivisions in step
 * with the choice. A change made by the user is announced to the frame as a command; a refill
 * resets the value without one.
 */
#include "app/grig_bar_dlg.h"

#include <cstdio>

#include "app/app_globals.h"
#include "app/main_frame.h"
#include "model/settings_globals.h"
#include "res/resource_ids.h"

CGrigBarDlg::CGrigBarDlg() : qv::Dialog(53, 24)
{
    AddComboBox(res::kGridDivisionCombo, qv::DialogRect{0, 0, 48, 176});
}

bool CGrigBarDlg::OnInitDialog()
{
    FillEntries();
    return true;
}

void CGrigBarDlg::FillEntries()
{
    ResetContent(res::kGridDivisionCombo);
    // The module is shown truncated toward zero (910.9 lists as 910).
    int module = static_cast<int>(ModuleValue);
    for (int division = 1; division <= 10; ++division) {
        char entry[32];
        std::snprintf(entry, sizeof entry, " %d / %d", module, division);
        AddString(res::kGridDivisionCombo, entry);
    }
    SetCurSel(res::kGridDivisionCombo, 0);
    divisionIndex = 0;
}

void CGrigBarDlg::FillDivisionCombo()
{
    // The reset of GridDivisions is kept out of FillEntries, so OnInitDialog fills the list
    // without touching the global.
    FillEntries();
    GridDivisions = 1;
}

void CGrigBarDlg::OnNotify(int id, qv::Notify what)
{
    if (id == res::kGridDivisionCombo && what == qv::Notify::selectionChanged)
        OnSelchangeDivision();
}

void CGrigBarDlg::OnSelchangeDivision()
{
    int index = GetCurSel(res::kGridDivisionCombo);
    divisionIndex = index;
    // Index 3, the entry ending in "/ 4", means 4 divisions. No selection (-1) or an unchanged
    // count sends no command.
    if (index == -1 || GridDivisions == index + 1)
        return;
    GridDivisions = index + 1;
    if (CMainFrame* frame = CMainFrame::Get())
        frame->SendCommand(res::kGridDivisionChanged);
}
