#include "tools/arch/palette_pictures.h"

#include <memory>

#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/ui_font.h"

namespace {

// PALETTEINDEX(19) and PALETTEINDEX(0): white and black of the system palette.
constexpr qv::ColorRef kEmbossLight = 0x01000013;
constexpr qv::ColorRef kEmbossText = 0x01000000;

constexpr int kIconSize = 32;

void Line(qv::Dc& dc, int x1, int y1, int x2, int y2)
{
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

}  // namespace

void DrawPillarKindPicture(qv::Bitmap& bitmap, int kind, const std::string& name)
{
    std::unique_ptr<qv::Dc> dc = qv::CreateBitmapDc(bitmap);
    dc->FillRect(qv::Rect{0, 0, bitmap.Width(), bitmap.Height()}, qv::Brush::Solid(qv::ButtonFaceColor()));
    const qv::Font oldFont = dc->SelectFont(qv::IconTitleFont());
    const qv::Point square[5] = {{9, 7}, {16, 7}, {16, 14}, {9, 14}, {9, 7}};
    switch (kind) {
    case 0: dc->Rectangle(7, 5, 19, 17); break;
    case 1:
        dc->Rectangle(7, 5, 19, 17);
        Line(*dc, 7, 5, 19, 17);
        Line(*dc, 19, 5, 7, 17);
        break;
    case 2: dc->Ellipse(7, 5, 19, 17); break;
    case 3:
        dc->Ellipse(7, 5, 19, 17);
        dc->Polygon(square, 4);
        break;
    case 4:
        dc->Ellipse(5, 3, 21, 19);
        dc->Polygon(square, 4);
        Line(*dc, 9, 7, 16, 14);
        Line(*dc, 16, 7, 9, 14);
        break;
    default: break;
    }
    dc->SetBkMode(qv::TRANSPARENT);
    dc->SetTextColor(kEmbossLight);
    dc->TextOut(29, 6, name);
    dc->SetTextColor(kEmbossText);
    dc->TextOut(28, 5, name);
    dc->SelectFont(oldFont);
}

void DrawStairsShapeIcon(qv::Bitmap& bitmap, int shape)
{
    bitmap.Resize(kIconSize, kIconSize, kIconTransparentColour);
    std::unique_ptr<qv::Dc> dc = qv::CreateBitmapDc(bitmap);
    const bool cut = shape >= 2;
    const bool walkingLine = shape == 1 || shape == 3;
    // The stairs seen from above: a band of treads from left to right.
    const int left = 3, right = 29, top = 7, bottom = 25;
    dc->SelectBrush(qv::Brush::Solid(0xFFFFFF));
    dc->SelectPen(qv::Pen::Create(qv::PS_SOLID, 1, 0x000000));
    if (!cut) {
        dc->Rectangle(left, top, right, bottom);
        for (int x = left + 4; x < right - 1; x += 4)
            Line(*dc, x, top, x, bottom);
    } else {
        // Cut by a break line from (19, top) to (13, bottom): the treads
        // beyond it are not shown.
        const qv::Point outline[5] = {{19, top}, {left, top}, {left, bottom - 1}, {13, bottom - 1}, {19, top}};
        dc->Polygon(outline, 4);
        for (int x = left + 4; x < 19; x += 4) {
            // Each tread runs from the top to where the break line passes.
            const int yEnd = x <= 13 ? bottom - 1 : top + (19 - x) * (bottom - 1 - top) / 6;
            Line(*dc, x, top, x, yEnd);
        }
        // The break line with its zigzag.
        Line(*dc, 20, top - 2, 17, 14);
        Line(*dc, 17, 14, 19, 17);
        Line(*dc, 19, 17, 12, bottom + 2);
    }
    if (walkingLine) {
        const int y = (top + bottom) / 2;
        const int end = cut ? 15 : right - 3;
        dc->SelectPen(qv::Pen::Create(qv::PS_SOLID, 1, 0x0000C0));
        Line(*dc, left + 2, y, end, y);
        Line(*dc, end, y, end - 4, y - 3);
        Line(*dc, end, y, end - 4, y + 3);
        dc->Ellipse(left + 1, y - 1, left + 4, y + 2);
    }
}
