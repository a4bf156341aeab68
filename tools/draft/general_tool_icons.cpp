/*
 * Draws the palette button pictures from strokes and shapes laid out on a 16 by 16 grid, so one
 * set of coordinates serves every requested size. The entry point resizes the caller's bitmap with
 * the key colour as its ground, selects a black pen and a black brush on a device context over it,
 * and hands over to a switch on the picture number. The pen holds for the whole picture, while the
 * outlined shapes swap the brush for a null one first, so that the key colour stays visible inside
 * them.
 */
#include "tools/draft/general_tool_icons.h"

#include <memory>

#include "platform/cp932.h"
#include "platform/dc.h"
#include "platform/ui_font.h"

namespace {

// Coordinates on a 16 x 16 grid scaled to the picture.
struct Grid {
    int size;
    // Multiplies before dividing, so the fraction is dropped once, at the end: at size 24 the
    // coordinate 3 gives 72 / 16 = 4. At size 16 the grid coordinates are the pixels themselves.
    int operator()(int v) const { return v * size / 16; }
};

void Line(qv::Dc& dc, const Grid& g, int x1, int y1, int x2, int y2)
{
    dc.MoveTo(g(x1), g(y1));
    dc.LineTo(g(x2), g(y2));
}

void DrawIcon(qv::Dc& dc, int icon, const Grid& g)
{
    switch (icon) {
    case 0:  // point: a dot with its cross
        Line(dc, g, 3, 8, 14, 8);
        Line(dc, g, 8, 3, 8, 14);
        dc.Ellipse(g(6), g(6), g(11), g(11));
        break;
    case 1:  // line
        Line(dc, g, 2, 13, 14, 3);
        break;
    case 2: {  // curve
        // Two control points and the end; the start is the current position set by MoveTo. The
        // controls lie outside the grid, at y -2 and 18, to bend the curve into an S that itself
        // stays inside.
        const qv::Point bezier[3] = {{g(6), g(-2)}, {g(10), g(18)}, {g(14), g(4)}};
        dc.MoveTo(g(2), g(12));
        dc.PolyBezierTo(bezier, 3);
        break;
    }
    case 3:  // circle
        // The caller leaves a solid black brush selected; without the null brush this would be a
        // filled disc.
        dc.SelectBrush(qv::Brush::Null());
        dc.Ellipse(g(2), g(2), g(15), g(15));
        break;
    case 4:  // box
        dc.SelectBrush(qv::Brush::Null());
        dc.Rectangle(g(2), g(4), g(15), g(13));
        break;
    case 5: {  // text
        qv::Font font = qv::IconTitleFont();
        // A negative height asks for the character height and not the cell height, which would add
        // the internal leading.
        font.height = -g(13);
        font.weight = qv::FW_BOLD;
        dc.SelectFont(font);
        // In opaque mode the letter's background would be painted over the key colour.
        dc.SetBkMode(qv::TRANSPARENT);
        dc.SetTextColor(0);
        dc.TextOut(g(3), g(1), "A");
        break;
    }
    case 6:  // dimension: a measured span with its extension lines
        Line(dc, g, 2, 4, 2, 14);
        Line(dc, g, 14, 4, 14, 14);
        Line(dc, g, 2, 10, 15, 10);
        Line(dc, g, 2, 10, 5, 8);
        Line(dc, g, 2, 10, 5, 12);
        Line(dc, g, 14, 10, 11, 8);
        Line(dc, g, 14, 10, 11, 12);
        break;
    case 7:  // extend, cut and join: a line stopped at a boundary
        Line(dc, g, 11, 2, 11, 15);
        Line(dc, g, 2, 8, 9, 8);
        Line(dc, g, 7, 6, 9, 8);
        Line(dc, g, 7, 10, 9, 8);
        break;
    case 8:  // corner
        Line(dc, g, 3, 2, 3, 10);
        // The bounding box comes first, then the start and end points: the arc takes over where
        // the vertical stroke stops at (3, 10) and meets the horizontal one at (7, 14).
        dc.Arc(g(3), g(6), g(11), g(15), g(3), g(10), g(7), g(14));
        Line(dc, g, 7, 14, 15, 14);
        break;
    case 9:  // move: the four arrows
        Line(dc, g, 8, 1, 8, 16);
        Line(dc, g, 1, 8, 16, 8);
        Line(dc, g, 8, 1, 6, 3);
        Line(dc, g, 8, 1, 10, 3);
        Line(dc, g, 8, 15, 6, 13);
        Line(dc, g, 8, 15, 10, 13);
        Line(dc, g, 1, 8, 3, 6);
        Line(dc, g, 1, 8, 3, 10);
        Line(dc, g, 15, 8, 13, 6);
        Line(dc, g, 15, 8, 13, 10);
        break;
    case 10:  // hatching
        dc.SelectBrush(qv::Brush::Null());
        dc.Rectangle(g(2), g(2), g(15), g(15));
        Line(dc, g, 2, 10, 10, 2);
        Line(dc, g, 2, 14, 14, 2);
        Line(dc, g, 6, 14, 14, 6);
        break;
    case 11:  // image: a framed landscape
        dc.SelectBrush(qv::Brush::Null());
        dc.Rectangle(g(1), g(3), g(16), g(14));
        Line(dc, g, 2, 12, 6, 7);
        Line(dc, g, 6, 7, 9, 10);
        Line(dc, g, 9, 10, 11, 8);
        Line(dc, g, 11, 8, 15, 12);
        dc.Ellipse(g(11), g(4), g(14), g(7));
        break;
    case kSnapIcon:  // snap: a target
        dc.SelectBrush(qv::Brush::Null());
        dc.Ellipse(g(3), g(3), g(14), g(14));
        Line(dc, g, 8, 1, 8, 16);
        Line(dc, g, 1, 8, 16, 8);
        break;
    // An unknown number leaves the bitmap in the key colour alone, an entirely transparent
    // picture.
    default: break;
    }
}

}  // namespace

void DrawGeneralToolIcon(int icon, int size, qv::Bitmap& bitmap)
{
    // Zero and negative sizes become a bitmap of one pixel.
    if (size < 1)
        size = 1;
    bitmap.Resize(size, size, kGeneralIconTransparent);
    std::unique_ptr<qv::Dc> dc = qv::CreateBitmapDc(bitmap);
    dc->SelectPen(qv::Pen::Create(qv::PS_SOLID, size >= 24 ? 2 : 1, 0));
    // Picture 0 is the one that fills a shape with this brush, for its dot.
    dc->SelectBrush(qv::Brush::Solid(0));
    DrawIcon(*dc, icon, Grid{size});
}
