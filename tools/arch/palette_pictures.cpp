#include "tools/arch/palette_pictures.h"

#include <memory>
#include <tuple>

#include "platform/dc.h"

namespace {

void Line(qv::Dc& dc, int x1, int y1, int x2, int y2)
{
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

// A dimension arrow between two points on a horizontal or vertical line,
// with a head at each end: two strokes 3 pixels back along the line and 2
// aside.
void DimensionArrow(qv::Dc& dc, int x1, int y1, int x2, int y2)
{
    Line(dc, x1, y1, x2, y2);
    const int dx = (x2 > x1) - (x2 < x1), dy = (y2 > y1) - (y2 < y1);
    for (const auto& [x, y, back] : {std::tuple{x1, y1, 1}, std::tuple{x2, y2, -1}}) {
        Line(dc, x, y, x + 3 * back * dx + 2 * dy, y + 3 * back * dy + 2 * dx);
        Line(dc, x, y, x + 3 * back * dx - 2 * dy, y + 3 * back * dy - 2 * dx);
    }
}

}  // namespace

void DrawFittingDistancePicture(qv::Bitmap& bitmap, int which)
{
    constexpr int n = kFittingDistancePictureSize;
    bitmap.Resize(n, n, 0xFFFFFF);
    std::unique_ptr<qv::Dc> dc = qv::CreateBitmapDc(bitmap);
    if (!dc)
        return;
    const qv::Pen ink = qv::Pen::Create(qv::PS_SOLID, 1, 0x000000);
    const qv::Pen red = qv::Pen::Create(qv::PS_SOLID, 1, 0x0000C0);
    const qv::Brush wall = qv::Brush::Solid(0x909090);
    const qv::Brush fitting = qv::Brush::Solid(0xF0D8A0);
    dc->SelectPen(ink);
    if (which == 0) {
        // The wall with an opening from x = 30 to 56 and a door swinging up.
        dc->SelectBrush(wall);
        dc->Rectangle(4, 44, 31, 53);
        dc->Rectangle(56, 44, 71, 53);
        dc->SelectBrush(fitting);
        dc->Rectangle(30, 44, 57, 53);
        Line(*dc, 30, 48, 30, 22);
        dc->Arc(4, 22, 57, 75, 56, 48, 30, 22);
        // The distance from the wall's start, then the fitting's length.
        dc->SelectPen(red);
        Line(*dc, 4, 54, 4, 68);
        Line(*dc, 30, 54, 30, 68);
        Line(*dc, 56, 54, 56, 68);
        DimensionArrow(*dc, 4, 64, 30, 64);
        DimensionArrow(*dc, 30, 64, 56, 64);
    } else {
        // A wall along the bottom turning up at the right, the fitting from
        // x = 24 round the corner up to y = 24.
        dc->SelectBrush(wall);
        const qv::Point outline[6] = {{4, 52}, {52, 52}, {52, 4}, {60, 4}, {60, 60}, {4, 60}};
        dc->Polygon(outline, 6);
        dc->SelectBrush(fitting);
        const qv::Point band[6] = {{24, 46}, {46, 46}, {46, 24}, {52, 24}, {52, 52}, {24, 52}};
        dc->Polygon(band, 6);
        dc->SelectPen(red);
        Line(*dc, 4, 61, 4, 71);
        Line(*dc, 24, 53, 24, 71);
        DimensionArrow(*dc, 4, 68, 24, 68);
        Line(*dc, 61, 60, 71, 60);
        Line(*dc, 53, 24, 71, 24);
        DimensionArrow(*dc, 68, 60, 68, 24);
    }
}
