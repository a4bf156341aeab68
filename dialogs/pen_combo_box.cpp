#include "dialogs/pen_combo_box.h"

#include <cmath>
#include <cstdint>

#include "platform/cp932_literal.h"
#include "platform/dc.h"
#include "platform/ui_font.h"
#include "dialogs/line_combo_box.h"

namespace {

// The share of a channel's light (the sRGB curve undone).
double Linear(std::uint8_t channel)
{
    const double v = channel / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// Black on light colours, white on dark ones: whichever stands out more
// from the swatch by the ratio of their relative luminances (black gives
// (L + 0.05) / 0.05, white 1.05 / (L + 0.05)).
qv::ColorRef InkOn(qv::ColorRef c)
{
    const double luminance =
        0.2126 * Linear(GetRValue(c)) + 0.7152 * Linear(GetGValue(c)) + 0.0722 * Linear(GetBValue(c));
    return (luminance + 0.05) * (luminance + 0.05) >= 1.05 * 0.05 ? RGB(0, 0, 0) : RGB(255, 255, 255);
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
    // The frame of the selection and the text in the ink that reads on the
    // swatch.
    const qv::ColorRef ink = InkOn(colour);
    if (item.selected && (item.drawEntire || item.selectionChanged))
        Frame(dc, r, ink);
    else if (!item.selected && item.selectionChanged)
        Frame(dc, r, colour);

    qv::Font oldFont = dc.SelectFont(qv::IconTitleFont());
    const qv::ColorRef oldText = dc.SetTextColor(ink);
    const int oldMode = dc.SetBkMode(qv::TRANSPARENT);
    dc.TextOut(r.left + 5, r.top + 3, "Pen №"_cp932 + std::to_string(item.index + 1));
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldText);
    dc.SelectFont(oldFont);
}
