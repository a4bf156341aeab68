// Stairs are drawn in a band beside their path. The band's first side F is
// the path (or, with the wall flag, the path moved half a wall thickness
// towards the stairs, onto the wall face); its second side S lies the band
// width further. Each segment is divided into treads of about a quarter of
// the module; the landings at the turns are split into three winder steps.
#include "model/stairs_geometry.h"

#include <cmath>
#include <vector>

#include "model/child_builder.h"
#include "model/geometry.h"
#include "model/offset_polyline.h"
#include "model/settings_globals.h"
#include "model/tool_settings.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A remainder of a run up to this length stays after the last tread.
constexpr double kTreadRemainder = 10.0;
// Turns smaller than this (degrees) get no landing.
constexpr double kMinLandingTurn = 1.0;
// A U-turn's inner segment this close to the wall thickness goes round a wall end.
constexpr double kWallEndTolerance = 10.0;
// Arrowhead: back along the arrow and out to either side.
constexpr double kArrowBack = 200.0;
constexpr double kArrowSide = 100.0;
// A band narrower than this (mm) has nothing to draw.
constexpr double kMinBandWidth = 0.5;

PlanPoint Direction(PlanPoint a, PlanPoint b)
{
    const double len = Length(b - a);
    return len > 0 ? (1.0 / len) * (b - a) : PlanPoint{};
}

// The crossing of two segments, when it lies on both.
bool SegmentsCross(PlanPoint a1, PlanPoint a2, PlanPoint b1, PlanPoint b2, PlanPoint* out)
{
    double ca = 0, cb = 0, cc = 0, da = 0, db = 0, dc = 0;
    if (CalcLineCoefficients(a1.x, a1.y, a2.x, a2.y, &ca, &cb, &cc) != 0 ||
        CalcLineCoefficients(b1.x, b1.y, b2.x, b2.y, &da, &db, &dc) != 0)
        return false;
    PlanPoint p;
    if (IntersectLines(ca, cb, cc, da, db, dc, &p.x, &p.y) != 0 || !IsFinite(p))
        return false;
    if (TestPointOnSegment(p.x, p.y, a1.x, a1.y, a2.x, a2.y) != 0 ||
        TestPointOnSegment(p.x, p.y, b1.x, b1.y, b2.x, b2.y) != 0)
        return false;
    *out = p;
    return true;
}

struct Band {
    std::vector<PlanPoint> path;
    std::vector<PlanPoint> f;  // first side
    std::vector<PlanPoint> s;  // second side
    double width = 0;          // B
    int side = -1;             // +1 stairs on the left of travel, -1 on the right
    bool wallFlag = false;
    double wallThickness = 0;  // T
    double module = 0;         // M

    std::size_t Segments() const { return path.size() - 1; }
    PlanPoint Dir(std::size_t j) const { return Direction(path[j], path[j + 1]); }
    // Unit normal from F towards S on segment j.
    PlanPoint TowardsS(std::size_t j) const
    {
        return side > 0 ? TurnLeft(Dir(j)) : TurnRight(Dir(j));
    }
    // The band's left edge (relative to travel) is F when the stairs lie on
    // the right, S when they lie on the left.
    bool LeftEdgeIsF() const { return side < 0; }
};

struct Break {
    bool present = false;
    PlanPoint start;  // on F
    PlanPoint end;    // on S
    PlanPoint cut;    // C, on the left edge
};

// Type 131: where the band's left edge is cut and the break line across it.
Break MakeBreak(const Band& band)
{
    Break br;
    br.present = true;
    const std::vector<PlanPoint>& edge = band.LeftEdgeIsF() ? band.f : band.s;
    const PlanPoint last = edge.back();
    const PlanPoint prev = edge[edge.size() - 2];
    const double len = Length(last - prev);
    br.cut = last;
    if (len > band.module / 2) {
        // A last segment shorter than the cut distance is cut at its start,
        // never beyond it.
        const double back = std::fmin(0.75 * band.module, len);
        br.cut = last + back * Direction(last, prev);
    }
    if (band.LeftEdgeIsF()) {
        br.start = br.cut;
        br.end = band.s.back();
    } else {
        br.start = band.f.back();
        br.end = br.cut;
    }
    return br;
}

void BuildTreads(const Band& band, const Break& br, ChildBuilder& out)
{
    const double q = band.module / 4;
    if (!(q > 0))
        return;
    const std::size_t segments = band.Segments();
    for (std::size_t j = 0; j < segments; ++j) {
        const PlanPoint d = band.Dir(j);
        // Lengths along the path's direction: a side that the mitres have
        // turned round counts as having no run at all.
        const double lenF = Dot(band.f[j + 1] - band.f[j], d);
        const double lenS = Dot(band.s[j + 1] - band.s[j], d);
        const bool onF = lenF < lenS - 1e-6;
        const double runLength = onF ? lenF : lenS;
        if (!(runLength >= q))
            continue;
        const double count = std::trunc(runLength / q);
        const double remainder = runLength - count * q;
        const double spacing = remainder > kTreadRemainder ? q + remainder / count : q;
        const PlanPoint start = onF ? band.f[j] : band.s[j];
        const PlanPoint across = (onF ? band.width : -band.width) * band.TowardsS(j);
        // With the stairs on the right S is the band's right edge, else F.
        const bool startOnRightEdge = onF != band.LeftEdgeIsF();
        const bool lastSegment = j + 1 == segments;
        for (int i = 0; i < static_cast<int>(count); ++i) {
            const PlanPoint a = start + (i * spacing) * d;
            const PlanPoint b = a + across;
            PlanPoint x;
            if (br.present && lastSegment && SegmentsCross(a, b, br.start, br.end, &x)) {
                if (startOnRightEdge)
                    out.Line(a, x);
                else
                    out.Line(x, b);
            } else {
                out.Line(a, b);
            }
        }
    }
}

void BuildLandings(const Band& band, ChildBuilder& out)
{
    for (std::size_t k = 1; k + 1 < band.path.size(); ++k) {
        const PlanPoint dIn = band.Dir(k - 1);
        const PlanPoint dOut = band.Dir(k);
        const double cross = Cross(dIn, dOut);
        const double turn = std::atan2(std::fabs(cross), Dot(dIn, dOut)) * 180.0 / kPi;
        if (turn < kMinLandingTurn)
            continue;
        const int turnSide = cross > 0 ? 1 : -1;  // +1 left turn
        const bool towardsStairs = turnSide == band.side;
        const PlanPoint inner = towardsStairs ? band.s[k] : band.f[k];
        const PlanPoint outer = towardsStairs ? band.f[k] : band.s[k];
        // From the inner side towards the outer one.
        const double outward = towardsStairs ? -1.0 : 1.0;
        const PlanPoint q1 = inner + (band.width * outward) * band.TowardsS(k - 1);
        const PlanPoint q2 = inner + (band.width * outward) * band.TowardsS(k);
        PlanPoint boundaryFrom = inner;
        PlanPoint boundaryTo = q1;
        if (towardsStairs && band.wallFlag) {
            const double incoming = Length(band.s[k] - band.s[k - 1]);
            if (std::fabs(incoming - band.wallThickness) <= kWallEndTolerance) {
                const PlanPoint back = (-band.wallThickness / 2) * dIn;
                boundaryFrom = boundaryFrom + back;
                boundaryTo = boundaryTo + back;
            }
        }
        out.Line(boundaryFrom, boundaryTo);
        out.Line(inner, Midpoint(q1, outer));
        out.Line(inner, Midpoint(outer, q2));
    }
}

void BuildSidesAndEnd(const Band& band, const Break& br, ChildBuilder& out)
{
    std::vector<PlanPoint> f = band.f;
    std::vector<PlanPoint> s = band.s;
    if (br.present)
        (band.LeftEdgeIsF() ? f : s).back() = br.cut;
    out.Polyline(f);
    out.Polyline(s);
    if (!br.present) {
        out.Line(band.f.back(), band.s.back());
        return;
    }
    const double length = Length(br.end - br.start);
    const PlanPoint u = Direction(br.start, br.end);
    const PlanPoint v = TurnLeft(u);
    const double g = band.module / 8;
    const double d1 = length / 2 - g / 2;
    const double d2 = d1 + g / 3;
    const double d3 = d2 + 2 * g / 3;
    const double d4 = d3 + g / 3;
    const PlanPoint notch[] = {
        br.start,
        br.start + d1 * u,
        br.start + d2 * u + (d2 / 4) * v,
        br.start + d3 * u - (d3 / 5) * v,
        br.start + d4 * u,
        br.end,
    };
    out.Polyline(notch);
}

void BuildArrow(const Band& band, bool withBreak, std::int16_t startPen, ChildBuilder& out)
{
    std::vector<PlanPoint> centre = OffsetPolyline(band.f, band.width / 2, band.side, false);
    if (withBreak)
        centre = TrimPolylineEnd(centre, band.module / 2);
    if (centre.size() < 2)
        return;
    out.Polyline(centre);
    const PlanPoint tip = centre.back();
    const PlanPoint d = Direction(centre[centre.size() - 2], tip);
    const PlanPoint back = tip - kArrowBack * d;
    out.Line(tip, back + kArrowSide * TurnRight(d));
    out.Line(tip, back + kArrowSide * TurnLeft(d));
    out.Point(centre.front(), startPen);
}

} // namespace

void BuildStairsGeometry(const float* values, EntityList* list, Entity* parent,
                         const EntityAttr& attr, float width)
{
    if (parent == nullptr)
        return;
    Band band;
    band.path = DropRepeatedPoints(PointsFromValues(values, attr.valueCount));
    if (band.path.size() < 2)
        return;
    band.side = attr.word2 == 1 ? 1 : -1;
    band.wallFlag = StairsOnWall(attr.subtype);
    band.wallThickness = band.wallFlag ? StairsWallThickness(*parent) : 0.0;
    band.module = ModuleValue;
    if (!std::isfinite(band.module) || !std::isfinite(band.wallThickness) || !std::isfinite(width))
        return;
    if (!StairsHaveFigure(width, band.wallFlag, static_cast<float>(band.wallThickness)))
        return;
    band.f = band.wallFlag ? OffsetPolyline(band.path, band.wallThickness / 2, band.side, false)
                           : band.path;
    band.width = band.wallFlag ? width - band.wallThickness : width;
    band.s = OffsetPolyline(band.f, band.width, band.side, false);

    const bool withBreak = attr.type == kEntityStairs2;
    const Break br = withBreak ? MakeBreak(band) : Break{};
    ChildBuilder out(list, parent, attr, static_cast<std::int16_t>(ToolSettings::stairsPen), 0);
    BuildTreads(band, br, out);
    BuildLandings(band, out);
    BuildSidesAndEnd(band, br, out);
    if (attr.subtype % 10 == 1)
        BuildArrow(band, withBreak, attr.word3, out);
}

bool StairsOnWall(int subtype)
{
    return (subtype / 10) % 10 == 1;
}

float StairsWallThickness(const Entity& stairs)
{
    if (!StairsOnWall(stairs.subtype))
        return 0.0f;
    return stairs.aux3 > 0.0f ? stairs.aux3 : ToolSettings::wallThickness;
}

bool StairsHaveFigure(float width, bool onWall, float wallThickness)
{
    const double band = onWall ? static_cast<double>(width) - wallThickness : static_cast<double>(width);
    return band >= kMinBandWidth;
}
