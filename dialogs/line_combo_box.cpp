/*
 * Draws combo box entries as line or marker samples instead of text. Attach has to come first: it
 * records the dialog and id that AddItem uses and registers DrawItem as the painter. An entry
 * carries only an integer code, which DrawItem turns into a pen and a shape at painting time.
 */
#include "dialogs/line_combo_box.h"

#include "platform/dc.h"
#include "platform/sys_color.h"

namespace {

// The dotted frame of the entry with the keyboard focus, inverting what is
// under it.
void DrawFocusFrame(qv::Dc& dc, const qv::Rect& r)
{
    // R2_NOT inverts the pixels whatever the pen colour, so the 0 has no effect and the frame
    // shows on plain and highlighted rows alike. The null brush leaves the inside as it is.
    qv::Pen oldPen = dc.SelectPen(qv::Pen::Create(qv::PS_DOT, 1, 0));
    qv::Brush oldBrush = dc.SelectBrush(qv::Brush::Null());
    const int oldRop = dc.SetROP2(qv::R2_NOT);
    const int oldMode = dc.SetBkMode(qv::TRANSPARENT);
    dc.Rectangle(r.left, r.top, r.right, r.bottom);
    dc.SetBkMode(oldMode);
    dc.SetROP2(oldRop);
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
}

qv::Pen PenOfCode(int code, qv::ColorRef colour)
{
    switch (code) {
    case 30001: return qv::Pen::Create(qv::PS_SOLID, 2, colour);
    case 30002: return qv::Pen::Create(qv::PS_SOLID, 4, colour);
    case 30003: return qv::Pen::Create(qv::PS_SOLID, 8, colour);
    case 40001: return qv::Pen::Create(qv::PS_SOLID, 1, colour);
    case 40002: return qv::Pen::Create(qv::PS_SOLID, 2, colour);
    case 40003: return qv::Pen::Create(qv::PS_SOLID, 4, colour);
    case 40004: return qv::Pen::Create(qv::PS_SOLID, 8, colour);
    default: break;
    }
    // A code from PS_SOLID to PS_DASHDOTDOT is itself the pen style. Any other code left over
    // falls back to solid, so 99 draws a plain line of width 1.
    const int style = code >= qv::PS_SOLID && code <= qv::PS_DASHDOTDOT ? code : qv::PS_SOLID;
    return qv::Pen::Create(style, 1, colour);
}

}  // namespace

void CLineComboBox::Attach(qv::Dialog& dialog, int id)
{
    dialog_ = &dialog;
    id_ = id;
    dialog.SetComboOwnerDraw(id, MeasureItem(), &CLineComboBox::DrawItem);
}

int CLineComboBox::AddItem(int code)
{
    // Before Attach there is no list to add to, and the result is -1.
    return dialog_ ? dialog_->AddItemData(id_, static_cast<std::uint64_t>(code)) : -1;
}

void CLineComboBox::AddLineTypes()
{
    for (int code : kLineTypeCodes)
        AddItem(code);
}

void CLineComboBox::AddPointMarkers()
{
    for (int code : kMarkerCodes)
        AddItem(code);
}

void CLineComboBox::DrawItem(qv::Dc& dc, const qv::DrawItemInfo& item)
{
    if (!item.drawEntire && !item.selectionChanged && !item.focusChanged)
        return;
    const qv::Rect& r = item.rect;
    qv::ColorRef ink;
    if (item.selected) {
        dc.FillRect(r, qv::Brush::Solid(qv::GetSysColor(qv::COLOR_HIGHLIGHT)));
        ink = qv::GetSysColor(qv::COLOR_HIGHLIGHTTEXT);
    } else {
        dc.FillRect(r, qv::Brush::Solid(0xFFFFFF));
        ink = qv::GetSysColor(qv::COLOR_MENUTEXT);
    }
    // The background has just been filled, so the frame is inverted once on a fresh row, and an
    // entry that loses the focus has its old frame painted over.
    if (item.focused)
        DrawFocusFrame(dc, r);

    const int code = static_cast<int>(item.data);
    qv::Pen oldPen = dc.SelectPen(PenOfCode(code, ink));
    qv::Brush oldBrush = dc.SelectBrush(qv::Brush::Solid(ink));
    const int oldMode = dc.SetBkMode(qv::TRANSPARENT);
    const int cx = (r.left + r.right) / 2;
    const int cy = (r.top + r.bottom) / 2;
    // The marker rectangle has the same corners for each code; the pen width makes the sizes
    // differ, from 1 for 40001 to 8 for 40004.
    if (code >= 40000) {
        dc.Rectangle(cx - 2, cy - 2, cx + 2, cy + 2);
    } else {
        // Two strokes one pixel apart thicken the sample: with top 0 and bottom 16 they run at y =
        // 8 and y = 9.
        for (int y : {(r.top + r.bottom) / 2, (r.top + r.bottom + 2) / 2}) {
            dc.MoveTo(r.left, y);
            dc.LineTo(r.right, y);
        }
    }
    // The old settings go back in before the pen and brush made here are released, so the dc is
    // not left using them.
    dc.SetBkMode(oldMode);
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
}
