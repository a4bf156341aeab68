#include "model/offset_polyline.h"

#include <cmath>

#include "model/geometry.h"
#include "model/tolerance.h"

namespace {

PlanPoint UnitDirection(PlanPoint a, PlanPoint b)
{
    const double len = Length(b - a);
    return len > 0 ? (1.0 / len) * (b - a) : PlanPoint{};
}

// The point moved by `distance` at right angles to the direction of the
// segment a -> b, on `side` (> 0 left, < 0 right).
PlanPoint OffsetPoint(PlanPoint p, PlanPoint a, PlanPoint b, double distance, int side)
{
    const PlanPoint d = UnitDirection(a, b);
    const PlanPoint n = side > 0 ? TurnLeft(d) : TurnRight(d);
    return p + distance * n;
}

// The crossing of the lines through a1-a2 and b1-b2; false when they are
// parallel or a line has no direction.
bool CrossLines(PlanPoint a1, PlanPoint a2, PlanPoint b1, PlanPoint b2, PlanPoint* out)
{
    double ca = 0, cb = 0, cc = 0, da = 0, db = 0, dc = 0;
    if (CalcLineCoefficients(a1.x, a1.y, a2.x, a2.y, &ca, &cb, &cc) != 0 ||
        CalcLineCoefficients(b1.x, b1.y, b2.x, b2.y, &da, &db, &dc) != 0)
        return false;
    // Collinear or reversed segments: the offset lines never meet (or meet
    // anywhere); CalcLineCoefficients may also have squared a nearly level
    // line, so decide on the segments' own directions as well.
    const PlanPoint u = UnitDirection(a1, a2);
    const PlanPoint v = UnitDirection(b1, b2);
    if (std::fabs(Cross(u, v)) < 1e-9)
        return false;
    PlanPoint p;
    if (IntersectLines(ca, cb, cc, da, db, dc, &p.x, &p.y) != 0 || !IsFinite(p))
        return false;
    *out = p;
    return true;
}

} // namespace

std::vector<PlanPoint> PointsFromValues(const float* values, int valueCount)
{
    std::vector<PlanPoint> points;
    if (values == nullptr || valueCount <= 0)
        return points;
    points.reserve(static_cast<std::size_t>(valueCount / 2));
    for (int i = 0; i + 1 < valueCount; i += 2)
        points.push_back({values[i], values[i + 1]});
    return points;
}

std::vector<PlanPoint> DropRepeatedPoints(std::span<const PlanPoint> points, bool keepLast)
{
    std::vector<PlanPoint> out;
    out.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const PlanPoint p = points[i];
        if (!IsFinite(p))
            continue;
        if (!out.empty() && std::fabs(p.x - out.back().x) < kCoincidenceTolerance &&
            std::fabs(p.y - out.back().y) < kCoincidenceTolerance) {
            if (keepLast && i + 1 == points.size() && out.size() > 1)
                out.back() = p;
            continue;
        }
        out.push_back(p);
    }
    return out;
}

std::vector<PlanPoint> OffsetPolyline(std::span<const PlanPoint> points, double distance, int side,
                                      bool closed)
{
    const std::size_t n = points.size();
    std::vector<PlanPoint> out(points.begin(), points.end());
    if (n < 2)
        return out;
    // Offset segment j runs from s[j] to e[j].
    std::vector<PlanPoint> s(n - 1), e(n - 1);
    for (std::size_t j = 0; j + 1 < n; ++j) {
        s[j] = OffsetPoint(points[j], points[j], points[j + 1], distance, side);
        e[j] = OffsetPoint(points[j + 1], points[j], points[j + 1], distance, side);
    }
    out[0] = s[0];
    out[n - 1] = e[n - 2];
    for (std::size_t k = 1; k + 1 < n; ++k) {
        PlanPoint p;
        out[k] = CrossLines(s[k - 1], e[k - 1], s[k], e[k], &p) ? p : e[k - 1];
    }
    if (closed && n > 2) {
        PlanPoint p;
        const PlanPoint join = CrossLines(s[n - 2], e[n - 2], s[0], e[0], &p) ? p : e[n - 2];
        out[0] = join;
        out[n - 1] = join;
    }
    return out;
}

std::vector<PlanPoint> TrimPolylineEnd(std::span<const PlanPoint> points, double distance)
{
    std::vector<PlanPoint> out(points.begin(), points.end());
    double left = distance;
    while (out.size() >= 2) {
        const PlanPoint a = out[out.size() - 2];
        const PlanPoint b = out.back();
        const double len = Length(b - a);
        if (len > left + kCoincidenceTolerance) {
            out.back() = b + left * UnitDirection(b, a);
            return out;
        }
        left -= len;
        out.pop_back();
    }
    out.clear();
    return out;
}
