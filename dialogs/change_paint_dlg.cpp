/*
 * Shows the fill colour as a sample rectangle beside the button that changes it. The preview reads
 * colour when it paints, so OnControl answers a click on the button by requesting a redraw.
 */
#include "dialogs/change_paint_dlg.h"

CChangePaintDlg::CChangePaintDlg() : CPropertyDialog(156, 100, "塗潰し作図属性変更")
{
    AddGroup(-1, {7, 4, 72, 72}, " 作図イメージ ");
    AddPreview(kPreview, {12, 15, 62, 56}, [this](qv::Dc& dc, const qv::Rect& area) {
        // The black outline keeps the sample's edge visible even for a very pale colour.
        dc.SelectPen(qv::Pen::Create(qv::PS_SOLID, 1, 0x000000));
        dc.SelectBrush(qv::Brush::Solid(colour));
        dc.Rectangle(area.left + 10, area.top + 10, area.right - 10, area.bottom - 10);
    });
    AddGroup(-2, {86, 4, 63, 40}, " 色属性 ");
    AddLabel(-3, {93, 16, 50, 8}, "塗つぶし色");
    AddColourButton(kColourButton, {93, 27, 40, 13});
    AddDialogButtons(43, 82);
}

void CChangePaintDlg::OnControl(int id, qv::Notify what)
{
    if (id == kColourButton && what == qv::Notify::clicked)
        RedrawItem(kPreview);
}
