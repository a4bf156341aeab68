#include "dialogs/pen_combo_box.h"

#include "platform/cp932.h"
#include "platform/dc.h"
#include "platform/ui_font.h"
#include "dialogs/line_combo_box.h"

namespace {

qv::ColorRef Inverted(qv::ColorRef c)
{
    return RGB(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c));
}

void Frame(qv::Dc& dc, const qv::Rect& r, qv::ColorRef colour)
{
    qv::Pen oldPen = dc.SelectPen(qv::Pen::Create(qv::PS_SOLID, 1, colour));
    qv::Brush oldBrush = dc.SelectBrush(qv::Brush::Null());
    dc.Rectangle(r.left, r.top, r.right, r.bottom);
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
}

}  // namespace

void CPenComboBox::Attach(qv::Dialog& dialog, int id)
{
    dialog_ = &dialog;
    id_ = id;
    dialog.SetComboOwnerDraw(id, CLineComboBox::MeasureItem(), &CPenComboBox::DrawItem);
}

int CPenComboBox::AddColorItem(COLORREF colour)
{
    return dialog_ ? dialog_->AddItemData(id_, colour) : -1;
}

void CPenComboBox::AddPenColours(const std::array<COLORREF, 8>& colours)
{
    for (COLORREF colour : colours)
        AddColorItem(colour);
}

void CPenComboBox::DrawItem(qv::Dc& dc, const qv::DrawItemInfo& item)
{
    const qv::ColorRef colour = static_cast<qv::ColorRef>(item.data & 0xFFFFFF);
    const qv::Rect& r = item.rect;
    if (item.drawEntire)
        dc.FillRect(r, qv::Brush::Solid(colour));
    if (item.selected && (item.drawEntire || item.selectionChanged))
        Frame(dc, r, Inverted(colour));
    else if (!item.selected && item.selectionChanged)
        Frame(dc, r, colour);

    qv::Font oldFont = dc.SelectFont(qv::IconTitleFont());
    const qv::ColorRef oldText = dc.SetTextColor(Inverted(colour));
    const int oldMode = dc.SetBkMode(qv::TRANSPARENT);
    dc.TextOut(r.left + 5, r.top + 3, qv::Utf8ToCp932("Pen №" + std::to_string(item.index + 1)));
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldText);
    dc.SelectFont(oldFont);
}
