/*
 * Draws the four pictures of the parts tree with lines and filled polygons. DrawPartsTreeImage
 * clears the bitmap to the transparent colour, opens a drawing context on it and passes that to
 * one shape function. Each shape selects its own pen and brush before it draws.
 */
#include "res/parts_icons.h"

#include <memory>

#include "platform/dc.h"

namespace {

constexpr qv::ColorRef kInk = 0x404040;
// The bytes run blue, green, red from the high end: 0x40C0F0 is red F0, green C0, blue 40.
constexpr qv::ColorRef kFolder = 0x40C0F0;      // yellow
constexpr qv::ColorRef kFolderDark = 0x2090C8;
constexpr qv::ColorRef kPaper = 0xFFFFFF;
constexpr qv::ColorRef kLines = 0xC08040;       // blue strokes of a drawing
constexpr qv::ColorRef kSelected = 0xD07030;

void Pen(qv::Dc& dc, qv::ColorRef colour) { dc.SelectPen(qv::Pen::Create(qv::PS_SOLID, 1, colour)); }
void Brush(qv::Dc& dc, qv::ColorRef colour) { dc.SelectBrush(qv::Brush::Solid(colour)); }

void Line(qv::Dc& dc, int x1, int y1, int x2, int y2)
{
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

void ClosedFolder(qv::Dc& dc)
{
    Pen(dc, kInk);
    Brush(dc, kFolder);
    const qv::Point tab[] = {{1, 3}, {6, 3}, {7, 5}, {14, 5}, {14, 13}, {1, 13}};
    dc.Polygon(tab, 6);
}

void OpenFolder(qv::Dc& dc)
{
    Pen(dc, kInk);
    Brush(dc, kFolderDark);
    const qv::Point back[] = {{1, 3}, {6, 3}, {7, 5}, {13, 5}, {13, 13}, {1, 13}};
    dc.Polygon(back, 6);
    Brush(dc, kFolder);
    // Painted after the back so that it covers the lower part of it. It leans two pixels to the
    // right, from 1..13 at the bottom to 3..15 at the top; 15 is the picture's last column.
    const qv::Point front[] = {{3, 8}, {15, 8}, {13, 13}, {1, 13}};
    dc.Polygon(front, 4);
}

void PartFile(qv::Dc& dc, qv::ColorRef strokes)
{
    Pen(dc, kInk);
    Brush(dc, kPaper);
    const qv::Point sheet[] = {{3, 1}, {10, 1}, {13, 4}, {13, 14}, {3, 14}};
    dc.Polygon(sheet, 5);
    Line(dc, 10, 1, 10, 4);
    Line(dc, 10, 4, 13, 4);
    // A small plan on the sheet.
    Pen(dc, strokes);
    dc.SelectBrush(qv::Brush::Null());
    dc.Rectangle(5, 6, 12, 12);
    Line(dc, 5, 9, 9, 9);
    Line(dc, 9, 6, 9, 12);
}

}  // namespace

void DrawPartsTreeImage(qv::Bitmap& bitmap, int image)
{
    // Done before the null check, so the bitmap has its size and fill even when no context can be
    // made.
    bitmap.Resize(kPartsTreeImageSize, kPartsTreeImageSize, kPartsTreeTransparent);
    std::unique_ptr<qv::Dc> dc = qv::CreateBitmapDc(bitmap);
    if (!dc)
        return;
    switch (image) {
    case kPartsImageFolder: ClosedFolder(*dc); break;
    case kPartsImageOpenFolder: OpenFolder(*dc); break;
    case kPartsImageFile: PartFile(*dc, kLines); break;
    case kPartsImageSelectedFile: PartFile(*dc, kSelected); break;
    default: break;
    }
}
