/*
 * Draws a pillar symbol with its name beside it, using fixed pixel offsets from the top-left
 * corner of the target area. The bitmap form wraps the image in a device context and hands over to
 * the other form, which does all the drawing.
 */
#include "dialogs/pillar_picture.h"

#include <memory>

#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/ui_font.h"

namespace {

// PALETTEINDEX(19) and PALETTEINDEX(0): white and black of the system palette.
constexpr qv::ColorRef kEmbossLight = 0x01000013;
constexpr qv::ColorRef kEmbossText = 0x01000000;

void Line(qv::Dc& dc, int x1, int y1, int x2, int y2)
{
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

}  // namespace

void DrawPillarKindPicture(qv::Bitmap& bitmap, int kind, const std::string& name)
{
    std::unique_ptr<qv::Dc> dc = qv::CreateBitmapDc(bitmap);
    DrawPillarKindPicture(*dc, qv::Rect{0, 0, bitmap.Width(), bitmap.Height()}, kind, name);
}

void DrawPillarKindPicture(qv::Dc& on, const qv::Rect& area, int kind, const std::string& name)
{
    qv::Dc* dc = &on;
    // Moving the origin lets the fixed coordinates below serve an area anywhere; the old origin is
    // kept because it must be put back at the end.
    const qv::Point origin = dc->GetViewportOrg();
    dc->SetViewportOrg(qv::Point{origin.x + area.left, origin.y + area.top});
    dc->FillRect(qv::Rect{0, 0, area.right - area.left, area.bottom - area.top},
                 qv::Brush::Solid(qv::ButtonFaceColor()));
    const qv::Font oldFont = dc->SelectFont(qv::IconTitleFont());
    // The fifth point repeats the first, but Polygon closes the figure itself, so four points are
    // passed.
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
    // An unknown kind gets no symbol, yet its name is still drawn.
    default: break;
    }
    dc->SetBkMode(qv::TRANSPARENT);
    // The light copy goes first, one pixel right and down; the dark copy then covers most of it
    // and leaves a light edge.
    dc->SetTextColor(kEmbossLight);
    dc->TextOut(29, 6, name);
    dc->SetTextColor(kEmbossText);
    dc->TextOut(28, 5, name);
    dc->SelectFont(oldFont);
    dc->SetViewportOrg(origin);
}
