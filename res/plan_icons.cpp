#include "res/plan_icons.h"

#include <cmath>
#include <memory>
#include <vector>

#include "platform/dc.h"

namespace {

constexpr qv::ColorRef kInk = 0x000000;
constexpr qv::ColorRef kWall = 0x808080;
constexpr qv::ColorRef kPaper = 0xFFFFFF;
constexpr qv::ColorRef kPale = 0xE0E0E0;
constexpr qv::ColorRef kBlue = 0xC08040;
constexpr qv::ColorRef kGreen = 0x40A040;
constexpr qv::ColorRef kRed = 0x2020C0;

// The opening of the fitting icons: from x = 9 to x = 23 on the wall's
// centre line y = 21, the wall's faces at y = 18 and y = 24. The palette's
// buttons show about the middle 20 x 22 pixels of an icon; the walls run on
// beyond them.
constexpr int kLeft = 9, kRight = 23, kMiddle = 16, kCentre = 21, kFaceTop = 18, kFaceBottom = 24;
constexpr int kWidth = kRight - kLeft;

void Line(qv::Dc& dc, int x1, int y1, int x2, int y2)
{
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

void Polyline(qv::Dc& dc, std::initializer_list<qv::Point> points)
{
    dc.Polyline(points.begin(), static_cast<int>(points.size()));
}

void Pen(qv::Dc& dc, qv::ColorRef colour, int style = qv::PS_SOLID)
{
    dc.SelectPen(qv::Pen::Create(style, 1, colour));
}

void Brush(qv::Dc& dc, qv::ColorRef colour)
{
    dc.SelectBrush(qv::Brush::Solid(colour));
}

void NoBrush(qv::Dc& dc)
{
    dc.SelectBrush(qv::Brush::Null());
}

// A door leaf from its hinge `r` pixels up, and its quarter swing down to
// the opening `r` pixels to the side (towards +x when `toRight`).
void Leaf(qv::Dc& dc, int hingeX, int r, bool toRight)
{
    Line(dc, hingeX, kCentre, hingeX, kCentre - r);
    const qv::Point tip{hingeX, kCentre - r};
    const qv::Point end{toRight ? hingeX + r : hingeX - r, kCentre};
    // The arc runs counter-clockwise on the screen from its first point.
    const qv::Point from = toRight ? end : tip;
    const qv::Point to = toRight ? tip : end;
    dc.Arc(hingeX - r, kCentre - r, hingeX + r + 1, kCentre + r + 1, from.x, from.y, to.x, to.y);
}

// The wall on both sides of the opening.
void WallStubs(qv::Dc& dc)
{
    Pen(dc, kInk);
    Brush(dc, kWall);
    dc.Rectangle(0, kFaceTop, kLeft + 1, kFaceBottom + 1);
    dc.Rectangle(kRight, kFaceTop, 32, kFaceBottom + 1);
}

// A bar across the opening between the faces.
void Bar(qv::Dc& dc)
{
    Pen(dc, kInk);
    Brush(dc, kPaper);
    dc.Rectangle(kLeft, kFaceTop, kRight + 1, kFaceBottom + 1);
}

// A zigzag across the opening between two heights.
void Zigzag(qv::Dc& dc, int top, int bottom)
{
    std::vector<qv::Point> points{{kLeft, kCentre}};
    bool up = true;
    for (int x = kLeft + 2; x < kRight; x += 2, up = !up)
        points.push_back(qv::Point{x, up ? top : bottom});
    points.push_back(qv::Point{kRight, kCentre});
    dc.Polyline(points.data(), static_cast<int>(points.size()));
}

void DrawFitting(qv::Dc& dc, int id)
{
    WallStubs(dc);
    Pen(dc, kInk);
    NoBrush(dc);
    switch (id) {
    case 0:  // one leaf with its swing
        Leaf(dc, kLeft, kWidth, true);
        break;
    case 1:  // two equal leaves
        Leaf(dc, kLeft, kWidth / 2, true);
        Leaf(dc, kRight, kWidth / 2, false);
        break;
    case 2:  // a large and a small leaf
        Leaf(dc, kLeft, 2 * kWidth / 3, true);
        Leaf(dc, kRight, kWidth - 2 * kWidth / 3, false);
        break;
    case 3: {  // one leaf partly open: 40 degrees off the wall
        const int tipX = kRight - static_cast<int>(std::lround(kWidth * std::cos(0.6981317)));
        const int tipY = kCentre - static_cast<int>(std::lround(kWidth * std::sin(0.6981317)));
        Line(dc, kRight, kCentre, tipX, tipY);
        dc.Arc(kRight - kWidth, kCentre - kWidth, kRight + kWidth + 1, kCentre + kWidth + 1, tipX, tipY, kLeft,
               kCentre);
        break;
    }
    case 4:
    case 5:
    case 6:
    case 7: {  // two stacked rows of sliding panels
        const int panels = id - 3;
        for (int row = 0; row < 2; ++row) {
            const int top = row == 0 ? kFaceTop : kCentre;
            const int left = row == 0 ? kLeft : kLeft + 2;
            const int right = row == 0 ? kRight - 2 : kRight;
            Brush(dc, kPaper);
            dc.Rectangle(left, top, right + 1, top + 4);
            for (int i = 1; i < panels; ++i) {
                const int x = left + (right - left) * i / panels;
                Line(dc, x, top, x, top + 3);
            }
        }
        break;
    }
    case 8:  // triangular bay
        Polyline(dc, {{kLeft, kFaceTop}, {kMiddle, 6}, {kRight, kFaceTop}});
        Line(dc, kLeft, kCentre, kRight, kCentre);
        break;
    case 9:  // rectangular bay
        Polyline(dc, {{kLeft, kFaceTop}, {kLeft, 9}, {kRight, 9}, {kRight, kFaceTop}});
        Line(dc, kLeft, kCentre, kRight, kCentre);
        break;
    case 10:  // splayed bay
        Polyline(dc, {{kLeft, kFaceTop}, {kLeft + 4, 10}, {kRight - 4, 10}, {kRight, kFaceTop}});
        Line(dc, kLeft, kCentre, kRight, kCentre);
        break;
    case 11:  // splayed bay with small triangles at its foot
        Polyline(dc, {{kLeft, kFaceTop}, {kLeft + 4, 10}, {kRight - 4, 10}, {kRight, kFaceTop}});
        Line(dc, kLeft, kCentre, kRight, kCentre);
        Polyline(dc, {{kLeft, kFaceTop}, {kLeft - 3, 14}, {kLeft + 2, 14}});
        Polyline(dc, {{kRight, kFaceTop}, {kRight + 3, 14}, {kRight - 2, 14}});
        break;
    case 12:  // arc bay
        dc.Arc(kLeft, 8, kRight + 1, 29, kRight, kFaceTop, kLeft, kFaceTop);
        Line(dc, kLeft, kCentre, kRight, kCentre);
        break;
    case 13: {  // a band along a wall turning a corner
        Pen(dc, kIconTransparentColour);
        Brush(dc, kIconTransparentColour);
        dc.Rectangle(kLeft, kFaceTop, 32, 32);
        Pen(dc, kInk);
        Brush(dc, kWall);
        const qv::Point wall[6] = {{0, kFaceTop}, {kRight, kFaceTop}, {kRight, 32},
                                   {kRight - 6, 32}, {kRight - 6, kFaceBottom}, {0, kFaceBottom}};
        dc.Polygon(wall, 6);
        Brush(dc, kPale);
        const qv::Point band[6] = {{6, 9}, {kRight + 4, 9}, {kRight + 4, 28}, {kRight + 1, 28},
                                   {kRight + 1, kFaceTop - 1}, {6, kFaceTop - 1}};
        dc.Polygon(band, 6);
        break;
    }
    case 14:  // folding door: one fold
        Line(dc, kLeft, kCentre, kRight, kCentre);
        Polyline(dc, {{kLeft, kCentre}, {kLeft + 4, 12}, {kMiddle, kCentre}});
        break;
    case 15:  // folding door: a fold at each end
        Line(dc, kLeft, kCentre, kRight, kCentre);
        Polyline(dc, {{kLeft, kCentre}, {kLeft + 2, 15}, {kLeft + 4, kCentre}});
        Polyline(dc, {{kRight, kCentre}, {kRight - 2, 15}, {kRight - 4, kCentre}});
        break;
    case 16:  // plain opening
        Bar(dc);
        break;
    case 17:  // a bar notched along both edges
        Bar(dc);
        for (int x = kLeft + 2; x < kRight - 1; x += 3) {
            Line(dc, x, kFaceTop, x, kFaceTop + 2);
            Line(dc, x, kFaceBottom, x, kFaceBottom - 2);
        }
        break;
    case 18:  // a line and a block over half the length
        Bar(dc);
        Line(dc, kLeft, kFaceTop + 2, kRight, kFaceTop + 2);
        Brush(dc, kWall);
        dc.Rectangle(kMiddle, kCentre, kRight + 1, kFaceBottom + 1);
        break;
    case 19:  // blocks at both ends and in the middle
        Bar(dc);
        Line(dc, kLeft, kFaceTop + 2, kRight, kFaceTop + 2);
        Brush(dc, kWall);
        dc.Rectangle(kLeft, kCentre, kLeft + 4, kFaceBottom + 1);
        dc.Rectangle(kMiddle - 2, kCentre, kMiddle + 2, kFaceBottom + 1);
        dc.Rectangle(kRight - 3, kCentre, kRight + 1, kFaceBottom + 1);
        break;
    case 20:  // a bar with a dotted line inside
        Bar(dc);
        Pen(dc, kInk, qv::PS_DOT);
        Line(dc, kLeft + 1, kCentre, kRight, kCentre);
        break;
    case 21:  // two dotted lines
        Pen(dc, kInk, qv::PS_DOT);
        Line(dc, kLeft, kFaceTop, kRight + 1, kFaceTop);
        Line(dc, kLeft, kFaceBottom, kRight + 1, kFaceBottom);
        break;
    case 22:  // a zigzag line
        Zigzag(dc, kFaceTop, kFaceBottom);
        break;
    case 23:  // a bar with a zigzag inside
        Bar(dc);
        Zigzag(dc, kFaceTop + 1, kFaceBottom - 1);
        break;
    default: break;
    }
}

void DrawCategory(qv::Dc& dc, int category)
{
    Pen(dc, kInk);
    Brush(dc, kPaper);
    switch (category) {
    case 0:  // kitchen unit: the counter, its sink and two burners
        dc.Rectangle(1, 9, 31, 23);
        Brush(dc, kPale);
        dc.Rectangle(4, 11, 13, 21);
        NoBrush(dc);
        dc.Ellipse(18, 11, 23, 16);
        dc.Ellipse(24, 16, 29, 21);
        break;
    case 1:  // wash basin: the counter with its oval bowl
        dc.Rectangle(3, 5, 29, 27);
        Brush(dc, kPale);
        dc.Ellipse(7, 10, 25, 24);
        Line(dc, 16, 6, 16, 10);
        break;
    case 2:  // bath tub
        dc.Rectangle(2, 6, 30, 26);
        Brush(dc, kPale);
        dc.Ellipse(5, 9, 27, 23);
        break;
    case 3:  // toilet: the tank and the bowl
        dc.Rectangle(9, 2, 23, 8);
        Brush(dc, kPale);
        dc.Ellipse(8, 8, 24, 30);
        NoBrush(dc);
        dc.Ellipse(11, 12, 21, 26);
        break;
    case 4:  // bed: the frame, the pillow and the turned-down cover
        dc.Rectangle(6, 1, 26, 31);
        Brush(dc, kPale);
        dc.Rectangle(9, 3, 23, 8);
        Line(dc, 6, 12, 26, 12);
        Line(dc, 6, 12, 12, 17);
        break;
    case 5:  // table with four chairs
        Brush(dc, kPale);
        dc.Rectangle(8, 8, 24, 24);
        Brush(dc, kPaper);
        dc.Rectangle(11, 2, 21, 7);
        dc.Rectangle(11, 25, 21, 30);
        dc.Rectangle(2, 11, 7, 21);
        dc.Rectangle(25, 11, 30, 21);
        break;
    case 6:  // sofa set: a long sofa, an armchair and the low table
        dc.Rectangle(2, 2, 30, 10);
        dc.Rectangle(2, 14, 10, 30);
        Brush(dc, kPale);
        dc.Rectangle(13, 14, 28, 27);
        break;
    case 7:  // general symbol: a square with a cross
        dc.Rectangle(4, 4, 28, 28);
        Line(dc, 4, 4, 27, 27);
        Line(dc, 27, 4, 4, 27);
        break;
    case 8:  // tree: the crown and its branches
        Pen(dc, kGreen);
        Brush(dc, 0xC0F0C0);
        dc.Ellipse(3, 3, 29, 29);
        Line(dc, 16, 4, 16, 28);
        Line(dc, 4, 16, 28, 16);
        Line(dc, 8, 8, 24, 24);
        Line(dc, 24, 8, 8, 24);
        break;
    case 9: {  // car seen from above
        Pen(dc, kBlue);
        Brush(dc, 0xF0D0B0);
        const qv::Point body[8] = {{11, 2}, {21, 2}, {24, 6}, {24, 27}, {21, 30}, {11, 30}, {8, 27}, {8, 6}};
        dc.Polygon(body, 8);
        Brush(dc, kPaper);
        dc.Rectangle(10, 8, 23, 13);
        dc.Rectangle(10, 21, 23, 25);
        break;
    }
    case 10:  // direction mark: a circle with the arrow to the north
        dc.Ellipse(3, 3, 29, 29);
        Brush(dc, kInk);
        {
            const qv::Point arrow[4] = {{16, 4}, {22, 22}, {16, 18}, {10, 22}};
            dc.Polygon(arrow, 4);
        }
        break;
    case 11:  // electrical fitting: a lamp (circle with a cross) and an outlet
        Pen(dc, kRed);
        dc.Ellipse(2, 2, 20, 20);
        Line(dc, 5, 5, 17, 17);
        Line(dc, 17, 5, 5, 17);
        Pen(dc, kInk);
        dc.Ellipse(19, 19, 30, 30);
        Line(dc, 23, 22, 23, 27);
        Line(dc, 26, 22, 26, 27);
        break;
    default: break;
    }
}

template <typename Draw>
void DrawIcon(qv::Bitmap& bitmap, Draw draw)
{
    bitmap.Resize(kPlanIconSize, kPlanIconSize, kIconTransparentColour);
    std::unique_ptr<qv::Dc> dc = qv::CreateBitmapDc(bitmap);
    if (dc)
        draw(*dc);
}

}  // namespace

void DrawFittingKindIcon(qv::Bitmap& bitmap, int id)
{
    DrawIcon(bitmap, [id](qv::Dc& dc) { DrawFitting(dc, id); });
}

void DrawSetubiCategoryIcon(qv::Bitmap& bitmap, int category)
{
    DrawIcon(bitmap, [category](qv::Dc& dc) { DrawCategory(dc, category); });
}

void DrawStairsShapeIcon(qv::Bitmap& bitmap, int shape)
{
    bitmap.Resize(kPlanIconSize, kPlanIconSize, kIconTransparentColour);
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
