// Openings, pocket doors (125/0..5) and accordion doors (125/6, 125/7).
#include <cmath>
#include <vector>

#include "model/fitting_frame.h"
#include "model/fitting_geometry.h"

namespace {

// A remainder of the zigzag up to this length keeps the step at T.
constexpr double kZigzagRemainder = 10.0;

void AddPocketDoor(const FittingFrame& f, int side, ChildBuilder& out)
{
    // The pocket is the half from the middle q to z, the doorway the half from y to q. With L =
    // 1600 each is 800 long.
    const PlanPoint q = f.p1 + (f.length / 2) * f.d;
    const PlanPoint m = side == 0 || side == 3 ? f.l : f.r;
    const bool towardsP2 = side == 0 || side == 1;
    const PlanPoint z = towardsP2 ? f.p2 : f.p1;
    const PlanPoint y = towardsP2 ? f.p1 : f.p2;
    const PlanPoint panel = (f.wall / 4) * m;
    // The pocket's wall line starts on the face opposite to m, reaches the centre line at q and
    // follows it to the end z.
    out.Line(q - f.half * m, q);
    out.Line(q, z);
    // The panel lies a quarter of the wall thickness off the centre line, 30 for a wall of 120:
    // solid across the doorway, dotted where it slides into the pocket.
    out.Line(y + panel, q + panel);
    out.Line(q + panel, z + panel, kHiddenLinePen);
}

void AddDoublePocketDoor(const FittingFrame& f, int side, ChildBuilder& out)
{
    // With L = 1800 the outer thirds, 0 to 600 and 1200 to 1800, are pockets, and the panels are
    // drawn solid across the middle 600.
    const PlanPoint q1 = f.p1 + (f.length / 3) * f.d;
    const PlanPoint q2 = f.p1 + (2 * f.length / 3) * f.d;
    const PlanPoint m = side == 0 ? f.l : f.r;
    const PlanPoint panel = (f.wall / 4) * m;
    if (side == 0) {
        out.Line(q1 - f.half * m, q1);
        out.Line(q1, f.p1);
    } else {
        out.Line(f.p1, q1);
        out.Line(q1, q1 - f.half * m);
    }
    out.Line(q2 - f.half * m, q2);
    out.Line(q2, f.p2);
    out.Line(q1 + panel, q2 + panel);
    out.Line(f.p1 + panel, q1 + panel, kHiddenLinePen);
    out.Line(q2 + panel, f.p2 + panel, kHiddenLinePen);
}

void DrawOpening(const FittingFrame& f, const EntityAttr& attr, ChildBuilder& out)
{
    switch (attr.subtype) {
    case 0:
        AddFrameBCDA(f, out);
        break;
    case 1:
        out.Line(f.b, f.c, kHiddenLinePen);
        out.Line(f.c, f.dCorner);
        out.Line(f.dCorner, f.a, kHiddenLinePen);
        out.Line(f.a, f.b);
        break;
    case 2:
        AddFrameBCDA(f, out);
        AddPocketDoor(f, FourSidedSide(attr.word2), out);
        break;
    case 3:
        AddFrameBCDA(f, out);
        AddDoublePocketDoor(f, TwoSidedSide(attr.word2), out);
        break;
    case 4:
        AddFrameBCDA(f, out);
        out.Line(f.p1, f.p2, kHiddenLinePen);
        break;
    case 5:
        // Only the two faces are drawn, both dotted; unlike subtype 1 there are no lines closing
        // the ends.
        out.Line(f.b, f.c, kHiddenLinePen);
        out.Line(f.a, f.dCorner, kHiddenLinePen);
        break;
    default:
        break;
    }
}

void DrawAccordion(const FittingFrame& f, const EntityAttr& attr, ChildBuilder& out)
{
    if (attr.subtype == 7)
        AddFrameBCDA(f, out);
    // Without a wall thickness there is nothing to fold across.
    if (!(f.wall > 0))
        return;
    const double folds = std::trunc(f.length / f.wall);
    // An opening shorter than the wall is thick has no whole fold, so a single diagonal stands for
    // the door. Returning here also avoids dividing by zero folds below.
    if (folds < 1) {
        out.Line(f.p1, f.c);
        return;
    }
    const double remainder = f.length - folds * f.wall;
    // A larger remainder is spread over the folds: L = 1000 and T = 120 give 8 folds with 40 left,
    // so the step is 125 and the last vertex falls at 1000. With L = 965 only 5 is left, the step
    // stays 120 and the last vertex falls at 960.
    const double step = remainder > kZigzagRemainder ? f.wall + remainder / folds : f.wall;
    std::vector<PlanPoint> zigzag{f.p1};
    const int count = static_cast<int>(folds);
    for (int k = 1; k <= count; ++k) {
        // Odd vertices lie on the left face and even ones on the right, so the line crosses the
        // full wall thickness at each fold after the first, which starts from P1 on the centre
        // line.
        const PlanPoint offset = (k % 2 == 1 ? f.half : -f.half) * f.l;
        zigzag.push_back(f.p1 + (k * step) * f.d + offset);
    }
    // The zigzag ends at the P2-end corner on the last vertex's side; a last
    // vertex that falls on P2 is that corner.
    const PlanPoint corner = count % 2 == 1 ? f.dCorner : f.c;
    // In the first example above the eighth vertex is already C and is set to it exactly, which
    // avoids a tiny extra segment. In the second, C is 5 away and is added as a closing point.
    if (Length(corner - zigzag.back()) < 0.001)
        zigzag.back() = corner;
    else
        zigzag.push_back(corner);
    out.Polyline(zigzag);
}

} // namespace

void BuildOpeningGeometry(const float* values, EntityList* list, Entity* parent,
                          const EntityAttr& attr, float wallThickness)
{
    BuildOnFittingFrame(values, list, parent, attr, wallThickness, DrawOpening);
}

void BuildAccordionGeometry(const float* values, EntityList* list, Entity* parent,
                            const EntityAttr& attr, float wallThickness)
{
    BuildOnFittingFrame(values, list, parent, attr, wallThickness, DrawAccordion);
}
