/*
 * Clears a picture's inner area and leaves the ink selected for drawing on it.
 */
#include "dialogs/preview_picture.h"

qv::Rect BeginPreviewPicture(qv::Dc& dc, const qv::Rect& client)
{
    const qv::Rect r{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
    dc.SelectPen(qv::Pen::Create(qv::PS_SOLID, 1, kPreviewBackground));
    dc.SelectBrush(qv::Brush::Solid(kPreviewBackground));
    dc.Rectangle(r.left, r.top, r.right, r.bottom);
    // Selected only now, since Rectangle draws with whatever pen and brush are current.
    dc.SelectPen(qv::Pen::Create(qv::PS_SOLID, 1, kPreviewInk));
    dc.SelectBrush(qv::Brush::Solid(kPreviewInk));
    return r;
}
