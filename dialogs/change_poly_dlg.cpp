/*
 * Lays out a line type list and a colour button, and leaves their handling to CPropertyDialog.
 */
#include "dialogs/change_poly_dlg.h"

CChangePolyDlg::CChangePolyDlg() : CPropertyDialog(160, 82, "多角形作図属性変更")
{
    AddGroup(-1, {7, 4, 146, 48}, " 線種・色属性 ");
    AddLabel(-2, {15, 18, 30, 8}, "線　種");
    AddLineTypeList(kLineTypeList, {50, 16, 96, 100});
    AddLabel(-3, {15, 35, 30, 8}, "作図色");
    AddColourButton(kColourButton, {50, 33, 40, 13});
    AddDialogButtons(47, 60);
}
