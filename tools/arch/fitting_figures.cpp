#include "tools/arch/fitting_figures.h"

#include <cmath>
#include <limits>

#include "model/fitting_kinds.h"
#include "model/geometry.h"
#include "model/offset_polyline.h"
#include "platform/dc.h"
#include "tools/tool_feedback.h"
#include "view/quorvel_view.h"

namespace {

// 120/3: the leaf leaves the hinge at right angles to the wall turned this
// far towards the other end, so that it stands 40 degrees off the wall.
constexpr double kAjarTurn = 0.8726646259971648;  // 50 degrees
// The band of the run along walls lies this far beside the run.
constexpr double kRunBandDepth = 450.0;
// The nearest-candidate search starts with this distance (mm).
constexpr double kFarAway = 999999.9;

// The opening: P0, P1, its length, direction and normals.
struct Opening {
    PlanPoint p0, p1, d, left, right;
    double w = 0.0;
};

bool MakeOpening(PlanPoint p0, PlanPoint p1, Opening* o)
{
    o->p0 = p0;
    o->p1 = p1;
    o->w = Length(p1 - p0);
    if (!(o->w >= kShortestFigureOpening) || !std::isfinite(o->w))
        return false;
    o->d = (1.0 / o->w) * (p1 - p0);
    o->left = TurnLeft(o->d);
    o->right = TurnRight(o->d);
    return true;
}

// The candidate distance of a straight kind; negative for a kind without a
// straight figure.
double CandidateDistance(int id, double w)
{
    switch (id) {
    case 0:
    case 3:
    case 14:
    case 15:
    case 18:
    case 19: return w;
    case 1: return w / 2.0;
    case 2: return 2.0 * w / 3.0;
    case 8: return 600.0;
    case 9:
    case 12: return 450.0;
    case 10:
    case 11: return 350.0;
    default: return -1.0;
    }
}

// The normal of a candidate's side.
PlanPoint NormalOf(const Opening& o, int index) { return index == 0 || index == 3 ? o.left : o.right; }

// The arc about the centre from one point to the other, the short way.
FigureArc ShortArc(PlanPoint centre, double radius, PlanPoint from, PlanPoint to)
{
    return FigureArc{centre, radius, from, to, Cross(from - centre, to - centre) > 0.0};
}

void AddLine(FittingFigure* f, std::initializer_list<PlanPoint> points) { f->polylines.emplace_back(points); }

// A door leaf from its hinge to the tip, with its swing of the leaf's length
// from the tip to `swingEnd`.
void AddLeaf(FittingFigure* f, PlanPoint hinge, PlanPoint tip, PlanPoint swingEnd)
{
    AddLine(f, {hinge, tip});
    f->arcs.push_back(ShortArc(hinge, Length(tip - hinge), tip, swingEnd));
}

}  // namespace

bool FittingCandidates(int id, PlanPoint p0, PlanPoint p1, PlanPoint candidates[4])
{
    Opening o;
    if (!MakeOpening(p0, p1, &o))
        return false;
    const double k = CandidateDistance(id, o.w);
    if (k < 0.0)
        return false;
    candidates[0] = p0 + k * o.left;
    candidates[1] = p0 + k * o.right;
    candidates[2] = p1 + k * o.right;
    candidates[3] = p1 + k * o.left;
    return true;
}

int NearestCandidate(std::span<const PlanPoint> candidates, PlanPoint point)
{
    int best = 0;
    double bestDistance = kFarAway;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const double distance = Length(candidates[i] - point);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

int SideCodeOfCandidate(int id, int index)
{
    if (FittingSideCount(id) == 4)
        return index;
    return index == 1 || index == 2 ? 1 : 0;
}

FittingFigure StraightFittingFigure(int id, PlanPoint p0, PlanPoint p1, int index, double wallThickness)
{
    FittingFigure f;
    Opening o;
    if (!MakeOpening(p0, p1, &o) || CandidateDistance(id, o.w) < 0.0 || index < 0 || index > 3)
        return f;
    const double w = o.w;
    const PlanPoint n = NormalOf(o, index);
    const PlanPoint middle = Midpoint(p0, p1);
    // The end a four-sided kind's candidate lies at, and the other one.
    const bool atStart = index == 0 || index == 1;
    const PlanPoint nearEnd = atStart ? p0 : p1;
    const PlanPoint farEnd = atStart ? p1 : p0;
    const PlanPoint towardFar = atStart ? o.d : -o.d;
    switch (id) {
    case 0:  // one leaf hinged at the nearer end
        AddLeaf(&f, nearEnd, nearEnd + w * n, farEnd);
        break;
    case 1:  // two equal leaves meeting in the middle
        AddLeaf(&f, p0, p0 + (w / 2.0) * n, middle);
        AddLeaf(&f, p1, p1 + (w / 2.0) * n, middle);
        break;
    case 2: {  // a large leaf at the nearer end, a small one at the other
        const PlanPoint meet = nearEnd + (2.0 * w / 3.0) * towardFar;
        AddLeaf(&f, nearEnd, nearEnd + (2.0 * w / 3.0) * n, meet);
        AddLeaf(&f, farEnd, farEnd + (w / 3.0) * n, meet);
        break;
    }
    case 3: {  // one leaf drawn partly open, hinged at the end away from the cursor
        const PlanPoint hinge = farEnd;
        const PlanPoint towardOther = -towardFar;
        const PlanPoint leaf = std::cos(kAjarTurn) * n + std::sin(kAjarTurn) * towardOther;
        AddLeaf(&f, hinge, hinge + w * leaf, nearEnd);
        break;
    }
    case 8:  // triangular bay
        AddLine(&f, {p0, middle + 600.0 * n, p1});
        break;
    case 9:  // rectangular bay
        AddLine(&f, {p0, p0 + 450.0 * n, p1 + 450.0 * n, p1});
        break;
    case 10:
    case 11: {  // splayed bay, 122/3 with its side leaves
        const PlanPoint a = p0 + 350.0 * (n + o.d);
        const PlanPoint b = p1 + 350.0 * (n - o.d);
        AddLine(&f, {p0, a, b, p1});
        if (id == 11) {
            const PlanPoint c = p0 + 350.0 * (n - o.d);
            const PlanPoint dd = p1 + 350.0 * (n + o.d);
            AddLine(&f, {p0, c});
            AddLine(&f, {p1, dd});
            const double r = Length(a - p0);
            f.arcs.push_back(ShortArc(p0, r, c, a));
            f.arcs.push_back(ShortArc(p1, r, dd, b));
        }
        break;
    }
    case 12: {  // arc bay through the apex
        const PlanPoint apex = middle + 450.0 * n;
        double cx = 0, cy = 0, r = 0;
        int direction = 0;
        if (CalcCircleFrom3Points(p0.x, p0.y, apex.x, apex.y, p1.x, p1.y, &cx, &cy, &r, &direction) == 0)
            f.arcs.push_back(FigureArc{{cx, cy}, r, p0, p1, direction > 0});
        break;
    }
    case 14:  // folding door: one fold hinged at the nearer end
        AddLine(&f, {nearEnd, nearEnd + (w / 4.0) * towardFar + (w / 2.0) * n, middle});
        break;
    case 15:  // folding door: a fold at each end
        AddLine(&f, {p0, p0 + (w / 8.0) * o.d + (w / 4.0) * n, p0 + (w / 4.0) * o.d});
        AddLine(&f, {p1, p1 - (w / 8.0) * o.d + (w / 4.0) * n, p1 - (w / 4.0) * o.d});
        break;
    case 18:
    case 19: {  // pocket doors: the leaf line and the pocket on the other face
        const double t = wallThickness;
        AddLine(&f, {p0 + (t / 4.0) * n, p1 + (t / 4.0) * n});
        const PlanPoint face = -(t / 2.0) * n;
        if (id == 18) {
            // Over the half away from the chosen end.
            const PlanPoint end = farEnd;
            AddLine(&f, {middle + face, middle, end, end + face, middle + face});
        } else {
            for (const auto& [end, along] : {std::pair{p0, o.d}, std::pair{p1, -o.d}}) {
                const PlanPoint third = end + (w / 3.0) * along;
                AddLine(&f, {end, end + face, third + face, third, end});
            }
        }
        break;
    }
    default: break;
    }
    return f;
}

bool StraightFittingPreview(int id, PlanPoint p0, PlanPoint p1, PlanPoint cursor, double wallThickness,
                            int* code, FittingFigure* figure)
{
    PlanPoint candidates[4];
    if (!FittingCandidates(id, p0, p1, candidates))
        return false;
    const int index = NearestCandidate(candidates, cursor);
    *code = SideCodeOfCandidate(id, index);
    *figure = StraightFittingFigure(id, p0, p1, index, wallThickness);
    return true;
}

namespace {

bool IsClosedRun(std::span<const PlanPoint> run)
{
    return run.size() > 2 && run.front().x == run.back().x && run.front().y == run.back().y;
}

}  // namespace

FittingFigure RunFittingFigure(std::span<const PlanPoint> run, int code)
{
    FittingFigure f;
    bool closed = IsClosedRun(run);
    const std::vector<PlanPoint> points = DropRepeatedPoints(run, closed);
    if (points.size() < 2)
        return f;
    if (closed && points.size() < 4)
        closed = false;
    const std::vector<PlanPoint> band = OffsetPolyline(points, kRunBandDepth, code == 1 ? 1 : -1, closed);
    f.polylines.push_back(band);
    if (!closed) {
        AddLine(&f, {points.front(), band.front()});
        AddLine(&f, {points.back(), band.back()});
    }
    return f;
}

bool RunFittingPreview(std::span<const PlanPoint> run, PlanPoint cursor, int* code, FittingFigure* figure)
{
    const std::vector<PlanPoint> points = DropRepeatedPoints(run, IsClosedRun(run));
    if (points.size() < 2)
        return false;
    Opening last;
    if (!MakeOpening(points[points.size() - 2], points.back(), &last))
        return false;
    const PlanPoint candidates[4] = {last.p0 + kRunBandDepth * last.right, last.p0 + kRunBandDepth * last.left,
                                     last.p1 + kRunBandDepth * last.right, last.p1 + kRunBandDepth * last.left};
    *code = NearestCandidate(candidates, cursor) % 2;
    *figure = RunFittingFigure(run, *code);
    return true;
}

namespace {

qv::Point DevicePoint(const CQuorvelView* view, PlanPoint p)
{
    qv::Point q;
    view->WorldToScreen(static_cast<float>(p.x), static_cast<float>(p.y), &q.x, &q.y);
    view->ToDevicePoint(&q);
    return q;
}

bool Drawable(PlanPoint p)
{
    constexpr double kLimit = 1.0e9;
    return IsFinite(p) && std::fabs(p.x) < kLimit && std::fabs(p.y) < kLimit;
}

}  // namespace

void DrawFittingFigure(CQuorvelView* view, const FittingFigure& figure, COLORREF colour)
{
    if (figure.Empty())
        return;
    InvertedFigure fig(view, qv::Pen::Create(qv::PS_SOLID, 1, colour));
    qv::Dc& dc = fig.dc();
    for (const std::vector<PlanPoint>& line : figure.polylines) {
        std::vector<qv::Point> points;
        points.reserve(line.size());
        for (const PlanPoint& p : line)
            if (Drawable(p))
                points.push_back(DevicePoint(view, p));
        if (points.size() >= 2)
            dc.Polyline(points.data(), static_cast<int>(points.size()));
    }
    const int oldDirection = dc.SetArcDirection(qv::AD_COUNTERCLOCKWISE);
    for (const FigureArc& arc : figure.arcs) {
        const double pixels = arc.radius * view->zoom / view->scale + 0.5;
        if (!Drawable(arc.centre) || !Drawable(arc.from) || !Drawable(arc.to) || !(pixels >= 1.0) ||
            pixels > static_cast<double>(std::numeric_limits<int>::max() / 4))
            continue;
        const int r = static_cast<int>(std::trunc(pixels));
        const qv::Point c = DevicePoint(view, arc.centre);
        const qv::Point from = DevicePoint(view, arc.from);
        const qv::Point to = DevicePoint(view, arc.to);
        // The platform's arc runs counter-clockwise from its first point.
        if (arc.counterClockwise)
            dc.Arc(c.x - r, c.y - r, c.x + r, c.y + r, from.x, from.y, to.x, to.y);
        else
            dc.Arc(c.x - r, c.y - r, c.x + r, c.y + r, to.x, to.y, from.x, from.y);
    }
    dc.SetArcDirection(oldDirection);
}
