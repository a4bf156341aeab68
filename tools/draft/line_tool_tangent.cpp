// Row 8 of the line tool: a line from a point touching a circle, or touching
// two circles, or between two points.
#include <array>
#include <cmath>

#include "model/geometry.h"
#include "model/tool_settings.h"
#include "tools/draft/line_tool.h"
#include "view/view_picking.h"

namespace {

// Radii closer than this count as equal.
constexpr double kEqualRadii = 0.05;

struct TouchPair {
    EditPoint onLarger;
    EditPoint onSmaller;
};

double Squared(const EditPoint& p, const EditPoint& q) { return (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y); }

// The two tangent points from p to the circle; false unless there are two.
bool TwoTangentPoints(const EditPoint& p, double cx, double cy, double r, EditPoint* t1, EditPoint* t2)
{
    int count = 0;
    if (CalcTangentPoints(p.x, p.y, cx, cy, r, &count, &t1->x, &t1->y, &t2->x, &t2->y) != 0)
        return false;
    return count == 2;
}

EditPoint Along(const EditPoint& from, const EditPoint& through, double length, const EditPoint& base)
{
    const double d = std::hypot(through.x - from.x, through.y - from.y);
    return {base.x + (through.x - from.x) / d * length, base.y + (through.y - from.y) / d * length};
}

}  // namespace

std::optional<EditSegment> TangentFromPoint(const EditPoint& p, const TangentCircle& circle, const EditPoint& click)
{
    EditPoint t1, t2;
    if (!TwoTangentPoints(p, circle.cx, circle.cy, circle.r, &t1, &t2))
        return std::nullopt;
    const EditPoint t = Squared(t1, click) < Squared(t2, click) ? t1 : t2;
    return EditSegment{p, t};
}

std::optional<EditSegment> TangentOfCircles(const TangentCircle& c1, const EditPoint& click1,
                                            const TangentCircle& c2, const EditPoint& click2)
{
    const bool firstLarger = std::fabs(c1.r - c2.r) < kEqualRadii || c1.r > c2.r;
    const TangentCircle& large = firstLarger ? c1 : c2;
    const TangentCircle& small = firstLarger ? c2 : c1;
    const EditPoint clickLarge = firstLarger ? click1 : click2;
    const EditPoint clickSmall = firstLarger ? click2 : click1;
    const EditPoint cl{large.cx, large.cy}, cs{small.cx, small.cy};
    const double R = large.r, r = small.r;

    // The inner tangents: from the tangent points of the smaller centre on
    // the circle of R + r about the larger one. Two of them exist only for
    // circles lying apart, which every construction here needs.
    EditPoint u1, u2;
    if (!TwoTangentPoints(cs, cl.x, cl.y, R + r, &u1, &u2))
        return std::nullopt;
    std::array<TouchPair, 2> inner;
    for (int i = 0; i < 2; ++i) {
        const EditPoint& t = i == 0 ? u1 : u2;
        inner[i] = {Along(cl, t, R, cl), Along(cl, t, -r, cs)};
    }

    std::array<TouchPair, 2> outer;
    if (std::fabs(R - r) < kEqualRadii) {
        const double d = std::hypot(cs.x - cl.x, cs.y - cl.y);
        const EditPoint n{-(cs.y - cl.y) / d, (cs.x - cl.x) / d};
        outer[0] = {{cl.x + R * n.x, cl.y + R * n.y}, {cs.x + R * n.x, cs.y + R * n.y}};
        outer[1] = {{cl.x - R * n.x, cl.y - R * n.y}, {cs.x - R * n.x, cs.y - R * n.y}};
    } else {
        EditPoint t1, t2;
        if (!TwoTangentPoints(cs, cl.x, cl.y, R - r, &t1, &t2))
            return std::nullopt;
        for (int i = 0; i < 2; ++i) {
            const EditPoint& t = i == 0 ? t1 : t2;
            outer[i] = {Along(cl, t, R, cl), Along(cl, t, r, cs)};
        }
    }

    // Clicked on facing sides (the line through the clicks crossing between
    // the centres): an inner tangent.
    bool useInner = false;
    double ka, kb, kc, ca, cb, cc;
    if (CalcLineCoefficients(click1.x, click1.y, click2.x, click2.y, &ka, &kb, &kc) == 0 &&
        CalcLineCoefficients(cl.x, cl.y, cs.x, cs.y, &ca, &cb, &cc) == 0) {
        double ix, iy;
        if (IntersectLines(ka, kb, kc, ca, cb, cc, &ix, &iy) == 0)
            useInner = TestPointOnSegment(ix, iy, cl.x, cl.y, cs.x, cs.y) == 0;
    }
    const std::array<TouchPair, 2>& pair = useInner ? inner : outer;
    // The line of the pair whose touch points lie nearest the two clicks.
    const double d0 = Squared(pair[0].onLarger, clickLarge) + Squared(pair[0].onSmaller, clickSmall);
    const double d1 = Squared(pair[1].onLarger, clickLarge) + Squared(pair[1].onSmaller, clickSmall);
    const TouchPair& chosen = d1 < d0 ? pair[1] : pair[0];
    return EditSegment{chosen.onLarger, chosen.onSmaller};
}

void CLineTool::ClickTangent(CQuorvelView* view, qv::Point point)
{
    // A circle picked first that has left the drawing leaves nothing to go on.
    if (ToolStep != 1 || (tangentIsCircle_[0] && !InDrawing(view, tangentPick[0]))) {
        ToolStep = 0;
        tangentPick[0] = tangentPick[1] = nullptr;
    }
    const int step = ToolStep;
    DraftPoint p = RawPoint(view, point);
    if (ToolSettings::snapEnabled != 0) {
        float x, y;
        if (Entity* e = PickReference(view, kPickAll, point, &x, &y)) {
            p.entity = e;
            p.x = x;
            p.y = y;
        }
    }
    pointX[step] = p.x;
    pointY[step] = p.y;
    tangentPick[step] = p.entity;
    tangentIsCircle_[step] = p.entity != nullptr && p.entity->type == kEntityCircle && p.entity->values.size() >= 3;
    if (step == 0) {
        SetPicked(view, p.entity, true);
        ToolStep = 1;
        return;
    }
    ToolStep = 0;
    SetPicked(view, tangentPick[0], false);
    Entity* picks[2] = {tangentPick[0], tangentPick[1]};
    tangentPick[0] = tangentPick[1] = nullptr;

    auto circleOf = [&](int i) {
        return TangentCircle{picks[i]->values[0], picks[i]->values[1], picks[i]->values[2]};
    };
    const EditPoint q0{pointX[0], pointY[0]}, q1{pointX[1], pointY[1]};
    std::optional<EditSegment> line;
    if (tangentIsCircle_[0] && tangentIsCircle_[1]) {
        line = TangentOfCircles(circleOf(0), q0, circleOf(1), q1);
    } else if (tangentIsCircle_[0] || tangentIsCircle_[1]) {
        const int onCircle = tangentIsCircle_[0] ? 0 : 1;
        const EditPoint& from = onCircle == 0 ? q1 : q0;
        // From P to the tangent point, whichever was picked first.
        line = TangentFromPoint(from, circleOf(onCircle), onCircle == 0 ? q0 : q1);
    } else {
        line = EditSegment{q0, q1};
    }
    if (!line || SamePoint(line->s, line->e, 0.01))
        return;
    CreateLine(view, kEntityLine, line->s.x, line->s.y, line->e.x, line->e.y);
}
