#include "dialogs/fitting_sketch.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

#include "model/fitting_kinds.h"
#include "platform/cp932_literal.h"
#include "platform/ui_font.h"

namespace {

constexpr qv::ColorRef kInk = qv::PaletteIndex(0);
constexpr qv::ColorRef kPaper = qv::PaletteIndex(19);
// The side numbers: entry 16 of the system palette (blue).
constexpr qv::ColorRef kNumberColour = qv::PaletteIndex(16);

// The opening's line.
constexpr int kY = 57;

class Sketch {
public:
    Sketch(qv::Dc& dc, qv::Point origin) : dc_(dc), o_(origin) { Solid(); }

    void Solid() { dc_.SelectPen(qv::Pen::Create(qv::PS_SOLID, 1, kInk)); }
    // Dotted with white gaps, so that a dotted line over a solid one shows.
    void Dotted()
    {
        dc_.SetBkMode(qv::OPAQUE);
        dc_.SetBkColor(kPaper);
        dc_.SelectPen(qv::Pen::Create(qv::PS_DOT, 1, kInk));
    }

    void Line(int x1, int y1, int x2, int y2)
    {
        dc_.MoveTo(o_.x + x1, o_.y + y1);
        dc_.LineTo(o_.x + x2, o_.y + y2);
    }
    void Path(std::initializer_list<qv::Point> points)
    {
        const qv::Point* p = points.begin();
        for (std::size_t i = 1; i < points.size(); ++i)
            Line(p[i - 1].x, p[i - 1].y, p[i].x, p[i].y);
    }
    void Box(int left, int top, int right, int bottom)
    {
        Path({{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}});
    }
    // The arc of radius r about (cx, cy) between the directions of the two
    // points, the short way round.
    void Arc(int cx, int cy, int r, qv::Point a, qv::Point b)
    {
        // Angles as seen on the screen (y down), counter-clockwise.
        const double aa = std::atan2(-(a.y - cy), a.x - cx);
        const double ab = std::atan2(-(b.y - cy), b.x - cx);
        double sweep = ab - aa;
        while (sweep < 0.0)
            sweep += 2.0 * std::numbers::pi;
        // The device draws counter-clockwise from the first point.
        if (sweep > std::numbers::pi)
            std::swap(a, b);
        dc_.Arc(o_.x + cx - r, o_.y + cy - r, o_.x + cx + r, o_.y + cy + r, o_.x + a.x, o_.y + a.y, o_.x + b.x,
                o_.y + b.y);
    }
    void Number(int x, int y, const char* cp932)
    {
        dc_.TextOut(o_.x + x, o_.y + y, cp932);
    }
    qv::Dc& Dc() { return dc_; }

private:
    qv::Dc& dc_;
    qv::Point o_;
};

// Doors of one leaf (kind 0): the hinge at the start for sides 0 and 1, at
// the end for 2 and 3; the leaf up for 0 and 3, down for 1 and 2.
void SingleDoor(Sketch& s, int side)
{
    const int hinge = side <= 1 ? 30 : 80;
    const int other = side <= 1 ? 80 : 30;
    const int tipY = side == 0 || side == 3 ? kY - 50 : kY + 50;
    s.Line(hinge, kY, other, kY);
    s.Line(hinge, kY, hinge, tipY);
    s.Arc(hinge, kY, 50, {hinge, tipY}, {other, kY});
}

// Two leaves from both ends meeting at `meet`, of radii r1 (at x 20) and
// r2 (at x 90), up or down.
void DoubleDoor(Sketch& s, int r1, int r2, int meet, bool up)
{
    const int y1 = up ? kY - r1 : kY + r1;
    const int y2 = up ? kY - r2 : kY + r2;
    s.Line(20, kY, 90, kY);
    s.Line(20, kY, 20, y1);
    s.Line(90, kY, 90, y2);
    s.Arc(20, kY, r1, {20, y1}, {meet, kY});
    s.Arc(90, kY, r2, {90, y2}, {meet, kY});
}

// A leaf drawn partly open (kind 3): the hinge at the end for sides 0 and
// 1, at the start for 2 and 3.
void WedgeDoor(Sketch& s, int side)
{
    const int hinge = side <= 1 ? 90 : 20;
    const int other = side <= 1 ? 20 : 90;
    constexpr qv::Point kTips[4] = {{26, 27}, {26, 87}, {83, 87}, {83, 27}};
    const qv::Point tip = kTips[side];
    s.Line(hinge, kY, other, kY);
    s.Line(hinge, kY, tip.x, tip.y);
    s.Arc(hinge, kY, 70, tip, {other, kY});
}

// A band of two parallels and its ends (the bay of kind 9, the run of kind
// 13), above the opening for side 0 and below for side 1.
void Band(Sketch& s, bool up, bool tick)
{
    const int outer = up ? 27 : 87;
    const int inner = up ? 37 : 77;
    s.Path({{15, kY}, {15, outer}, {95, outer}, {95, kY}, {15, kY}});
    s.Line(15, inner, 95, inner);
    if (tick) {
        if (up)
            s.Line(55, 22, 55, 42);
        else
            s.Line(55, 92, 55, 72);
    }
}

// A trapezoid bay (kinds 10 and 11); kind 11 adds its side wings with their
// quarter arcs.
void Trapezoid(Sketch& s, int a, int b, bool up, bool wings)
{
    const int y = up ? 37 : 77;
    s.Path({{a, kY}, {a + 20, y}, {b - 20, y}, {b, kY}, {a, kY}});
    if (!wings)
        return;
    s.Line(a, kY, a - 20, y);
    s.Line(b, kY, b + 20, y);
    s.Arc(a, kY, 27, {a - 20, y}, {a + 20, y});
    s.Arc(b, kY, 27, {b + 20, y}, {b - 20, y});
}

// The band of an opening with a shutter line (kinds 18 and 19).
void OpeningBand(Sketch& s)
{
    s.Box(15, 47, 95, 67);
}

// The bar of the sliding panels and openings (kinds 4 to 7, 16, 17, 20 to
// 23).
void Bar(Sketch& s, int id)
{
    if (id != 21 && id != 22)
        s.Box(15, 52, 95, 62);
    if (id >= 4 && id <= 7) {
        s.Line(15, kY, 95, kY);
        auto divider = [&s](int x) { s.Line(x, 49, x, 65); };
        switch (id) {
        case 5: divider(55); break;
        case 6:
            divider(42);
            divider(68);
            break;
        case 7:
            divider(35);
            divider(55);
            divider(75);
            break;
        default: break;
        }
    }
    if (id == 22 || id == 23) {
        for (int x = 15; x < 95; x += 10) {
            const bool down = (x - 15) / 10 % 2 == 0;
            s.Line(x, down ? 62 : 52, x + 10, down ? 52 : 62);
        }
    }
    s.Dotted();
    switch (id) {
    case 17: s.Box(15, 52, 95, 62); break;
    case 20: s.Line(15, kY, 95, kY); break;
    case 21:
        s.Line(15, 52, 95, 52);
        s.Line(15, 62, 95, 62);
        break;
    default: break;
    }
    s.Solid();
}

void Figure(Sketch& s, int id, int side)
{
    const bool up = side == 0;
    switch (id) {
    case 0: SingleDoor(s, side); break;
    case 1: DoubleDoor(s, 35, 35, 55, up); break;
    case 2:
        switch (side) {
        case 0: DoubleDoor(s, 40, 30, 60, true); break;
        case 1: DoubleDoor(s, 40, 30, 60, false); break;
        case 2: DoubleDoor(s, 30, 40, 50, false); break;
        default: DoubleDoor(s, 30, 40, 50, true); break;
        }
        break;
    case 3: WedgeDoor(s, side); break;
    case 8: s.Path({{15, kY}, {55, up ? 17 : 97}, {95, kY}, {15, kY}}); break;
    case 9: Band(s, up, true); break;
    case 13: Band(s, up, false); break;
    case 10: Trapezoid(s, 15, 95, up, false); break;
    case 11: Trapezoid(s, 25, 85, up, true); break;
    case 12:
        s.Line(15, kY, 95, kY);
        s.Arc(55, up ? 87 : 27, 50, {15, kY}, {95, kY});
        break;
    case 14: {
        s.Line(15, kY, 95, kY);
        const bool atStart = side <= 1;
        const int apexY = side == 0 || side == 3 ? 17 : 97;
        if (atStart)
            s.Path({{15, kY}, {25, apexY}, {35, kY}});
        else
            s.Path({{75, kY}, {85, apexY}, {95, kY}});
        break;
    }
    case 15: {
        const int y = up ? 37 : 77;
        s.Path({{15, kY}, {25, y}, {35, kY}, {75, kY}, {85, y}, {95, kY}});
        s.Line(15, kY, 95, kY);
        break;
    }
    case 18: {
        OpeningBand(s);
        const int y = side == 0 || side == 3 ? 52 : 62;
        const bool solidAtStart = side <= 1;
        s.Line(solidAtStart ? 15 : 55, y, solidAtStart ? 55 : 95, y);
        s.Dotted();
        s.Line(solidAtStart ? 55 : 15, y, solidAtStart ? 95 : 55, y);
        s.Solid();
        break;
    }
    case 19: {
        OpeningBand(s);
        const int y = up ? 52 : 62;
        s.Line(15, y, 40, y);
        s.Line(70, y, 95, y);
        s.Dotted();
        s.Line(40, y, 70, y);
        s.Solid();
        break;
    }
    default: Bar(s, id); break;
    }
}

}  // namespace

void DrawFittingSketch(qv::Dc& dc, qv::Point origin, int id, int side)
{
    if (id < 0 || id >= kFittingKindCount)
        return;
    const int sides = FittingSideCount(id);
    if (side < 0 || side >= sides)
        side = 0;
    const qv::Pen oldPen = dc.CurrentPen();
    const qv::Brush oldBrush = dc.CurrentBrush();
    const qv::Font oldFont = dc.CurrentFont();
    const int oldMode = dc.GetBkMode();
    const qv::ColorRef oldBack = dc.GetBkColor();
    const qv::ColorRef oldText = dc.GetTextColor();
    Sketch s(dc, origin);
    if (sides != 0) {
        dc.SelectFont(qv::IconTitleFont());
        dc.SetTextColor(kNumberColour);
        dc.SetBkMode(qv::TRANSPARENT);
        constexpr const char* kOne = "①"_cp932;
        constexpr const char* kTwo = "②"_cp932;
        constexpr const char* kThree = "③"_cp932;
        constexpr const char* kFour = "④"_cp932;
        if (sides == 4) {
            s.Number(5, 5, kOne);
            s.Number(5, 100, kTwo);
            s.Number(95, 5, kFour);
            s.Number(95, 100, kThree);
        } else {
            s.Number(48, 5, kOne);
            s.Number(48, 100, kTwo);
        }
    }
    dc.SelectBrush(qv::Brush::Null());
    Figure(s, id, side);
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);
    dc.SelectFont(oldFont);
    dc.SetBkMode(oldMode);
    dc.SetBkColor(oldBack);
    dc.SetTextColor(oldText);
}
