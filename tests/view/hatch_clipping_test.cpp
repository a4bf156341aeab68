// The hatch painter against the clipping it had before its edge lines were
// kept per boundary, the edges missing a line skipped, its buffers kept
// between lines and its line families laid out across the whole box: the
// hatches of a set of complex boundaries (arcs, holes, circles, many lines,
// every pattern and the angles at which the earlier layout reached across the
// box) must draw exactly the same pixels. The earlier clipping is kept below
// as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <vector>

#include "model/entity.h"
#include "model/geometry.h"
#include "model/text_utils.h"
#include "model/tolerance.h"
#include "platform/dc.h"
#include "tests/view/painter_fixture.h"
#include "view/entity_painter.h"
#include "view/fill_painter.h"
#include "view/paint_style.h"

namespace reference {
namespace {

void OldRemoveDuplicatePoints(std::span<double> xs, std::span<double> ys, int* count)
{
    const std::size_t n = std::min({static_cast<std::size_t>(std::max(*count, 0)), xs.size(), ys.size()});
    std::vector<bool> dropped(n, false);
    std::size_t w = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (dropped[i])
            continue;
        const double x = xs[i];
        const double y = ys[i];
        xs[w] = x;
        ys[w] = y;
        ++w;
        for (std::size_t j = i + 1; j < n; ++j) {
            if (std::fabs(xs[j] - x) < kDuplicatePointTolerance && std::fabs(ys[j] - y) < kDuplicatePointTolerance)
                dropped[j] = true;
        }
    }
    *count = static_cast<int>(w);
}

constexpr double kPi = 3.141592653589793;
constexpr double kNear = 0.05;       // points closer than this in x and y are one
constexpr double kProbeStep = 5.0;   // mm between the probes of the segment test
// A hatch family or a joint with more lines or pieces than this is not drawn:
// its pitch is far too small for its size (a damaged file).
constexpr double kMaxPatternLines = 100000.0;

// Boundary element kinds.
enum ElementKind : int { kStraight = 0, kCounterClockwise = 1, kClockwise = -1, kCircle = 2 };

// A decoded boundary: n elements and, at index n, a copy of element 0.
struct Boundary {
    int n = 0;
    std::vector<int> kind;
    std::vector<double> x, y;    // the vertex where the element begins
    std::vector<double> cx, cy;  // centre of arcs and circles
    std::vector<double> r;

    void Add(int k, double vx, double vy, double ccx, double ccy, double rr)
    {
        kind.push_back(k);
        x.push_back(vx);
        y.push_back(vy);
        cx.push_back(ccx);
        cy.push_back(ccy);
        r.push_back(rr);
    }
    void Close()
    {
        n = static_cast<int>(kind.size());
        if (n > 0)
            Add(kind[0], x[0], y[0], cx[0], cy[0], r[0]);
    }
};

// Reads boundary records from value `first` on: at most `maxElements`
// elements; a record of another first tag, or one cut short by the end of
// the values, ends the boundary.
Boundary DecodeBoundary(const Entity& e, std::size_t first, int maxElements)
{
    Boundary b;
    std::size_t count = std::min(e.tags.size(), e.values.size());
    std::size_t i = first;
    const auto& v = e.values;
    while (i < count && static_cast<int>(b.kind.size()) < maxElements) {
        int tag = e.tags[i];
        if (tag == kTagX && i + 1 < count) {
            b.Add(kStraight, v[i], v[i + 1], 0, 0, 0);
            i += 2;
        } else if ((tag == 0 || tag == 1) && i + 4 < count) {
            b.Add(tag == 0 ? kCounterClockwise : kClockwise, v[i + 3], v[i + 4], v[i], v[i + 1], v[i + 2]);
            i += 5;
        } else if (tag == 50 && i + 2 < count) {
            b.Add(kCircle, 0, 0, v[i], v[i + 1], v[i + 2]);
            i += 3;
        } else {
            break;
        }
    }
    b.Close();
    return b;
}

struct Crossings {
    std::vector<double> x, y;
    void Add(double px, double py)
    {
        x.push_back(px);
        y.push_back(py);
    }
    int Size() const { return static_cast<int>(x.size()); }
    // Merges points within kNear and sorts by x (byY false) or by y, ties by
    // the other coordinate.
    void MergeAndSort(bool byY)
    {
        int n = Size();
        OldRemoveDuplicatePoints(x, y, &n);
        x.resize(n);
        y.resize(n);
        if (byY) {
            SortPointsByX(x, y);
            SortPointsByX(y, x);
        } else {
            SortPointsByX(y, x);
            SortPointsByX(x, y);
        }
    }
};

// The crossings of the line a x + b y + c = 0 with the boundary; circles
// only when `withCircles`.
Crossings CrossBoundary(const Boundary& b, double a, double bb, double c, bool withCircles)
{
    Crossings out;
    std::span<const double> xs(b.x), ys(b.y), cxs(b.cx), cys(b.cy), rs(b.r);
    std::span<const int> dirs(b.kind);
    for (int i = 0; i < b.n; ++i) {
        double x1, y1, x2, y2;
        int count = 0;
        switch (b.kind[i]) {
        case kStraight:
            if (IntersectLineWithEdge(a, bb, c, i, xs, ys, &x1, &y1) == 1)
                out.Add(x1, y1);
            break;
        case kCounterClockwise:
        case kClockwise:
            if (IntersectLineWithArcEdge(a, bb, c, i, xs, ys, cxs, cys, rs, dirs, &count, &x1, &y1, &x2, &y2) == 1) {
                if (count >= 1)
                    out.Add(x1, y1);
                if (count >= 2)
                    out.Add(x2, y2);
            }
            break;
        case kCircle:
            if (withCircles && IntersectLineCircle(a, bb, c, b.cx[i], b.cy[i], b.r[i], &count, &x1, &y1, &x2, &y2) == 0 &&
                count == 2) {
                out.Add(x1, y1);
                out.Add(x2, y2);
            }
            break;
        default: break;
        }
    }
    return out;
}

bool Near(double ax, double ay, double bx, double by)
{
    return std::fabs(ax - bx) < kNear && std::fabs(ay - by) < kNear;
}

bool NearVertex(const Boundary& b, double px, double py)
{
    for (int i = 0; i < b.n; ++i)
        if (Near(px, py, b.x[i], b.y[i]))
            return true;
    return false;
}

// Whether the segment between two consecutive crossings lies inside: -1 not
// drawn, 0 undecided (the alternation decides), 1 inside. Probes across the
// segment are sorted by y when `probeByY`, else by x.
int SegmentTest(const Boundary& b, double px, double py, double qx, double qy, bool probeByY)
{
    if (Near(px, py, qx, qy))
        return -1;
    if (!NearVertex(b, px, py))
        return 0;
    double len = std::hypot(qx - px, qy - py);
    int steps = static_cast<int>(len / kProbeStep);
    if (steps == 0)
        return -1;
    double ux = (qx - px) / len, uy = (qy - py) / len;
    for (int k = 1; k <= steps; ++k) {
        double tx = px + kProbeStep * k * ux, ty = py + kProbeStep * k * uy;
        // The probe line through T at right angles to PQ.
        Crossings c = CrossBoundary(b, ux, uy, -(ux * tx + uy * ty), false);
        if (c.Size() == 0)
            continue;
        c.MergeAndSort(probeByY);
        bool onVertex = false;
        for (int i = 0; i < c.Size() && !onVertex; ++i)
            onVertex = NearVertex(b, c.x[i], c.y[i]);
        if (onVertex)
            continue;
        c.Add(tx, ty);
        c.MergeAndSort(probeByY);
        for (int i = 0; i < c.Size(); ++i)
            if (Near(c.x[i], c.y[i], tx, ty))
                return (i % 2 == 1) ? 1 : -1;
        return -1;
    }
    return -1;
}

// Walks the sorted crossings of one pattern line pair by pair and hands the
// pairs that lie inside to `draw`.
template <class Draw>
void WalkPairs(const Boundary& b, const Crossings& c, bool probeByY, Draw draw)
{
    bool previousDrawn = false;
    for (int j = 0; j + 1 < c.Size(); ++j) {
        int test = SegmentTest(b, c.x[j], c.y[j], c.x[j + 1], c.y[j + 1], probeByY);
        bool drawIt;
        if (test == -1)
            drawIt = false;
        else if (test == 0)
            drawIt = !previousDrawn;
        else
            drawIt = true;
        previousDrawn = drawIt;
        if (drawIt)
            draw(c.x[j], c.y[j], c.x[j + 1], c.y[j + 1]);
    }
}

struct HatchHeader {
    double pv = 0, ph = 0, theta = 0;  // pitches and angle (degrees)
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
};

// The angle in [0, 360) for the case tests.
double NormalDegrees(double a)
{
    double d = std::fmod(a, 360.0);
    return d < 0 ? d + 360.0 : d;
}

// A family of parallel lines over the boundary's box: the reference line
// through `ref` with direction `u`, moved by multiples of `pitch` as far as
// the two corners reach. `line(k, a, b, c)` receives each line.
template <class Line>
void ForEachFamilyLine(double refX, double refY, double ux, double uy, double q1x, double q1y, double q2x,
                       double q2y, double pitch, Line line)
{
    double a, b, c0;
    if (!(pitch > 0.0) || CalcLineCoefficients(refX, refY, refX + 2000.0 * ux, refY + 2000.0 * uy, &a, &b, &c0) != 0)
        return;
    // The lines on each side of the reference line; -1 when they would be
    // more than any hatch can show (a pitch far too small for its box, or a
    // box that is no box at all).
    auto count = [&](double qx, double qy) {
        double fx, fy, d;
        if (CalcFootOfPerpendicular(qx, qy, a, b, c0, &fx, &fy) != 0)
            return 0;
        CalcPointDistance(qx, qy, fx, fy, &d);
        double n = d / pitch;
        if (!(n < kMaxPatternLines))
            return -1;
        return static_cast<int>(n) + 1;
    };
    int c1 = count(q1x, q1y), c2 = count(q2x, q2y);
    if (c1 < 0 || c2 < 0)
        return;
    double nn = std::sqrt(a * a + b * b);
    for (int k = 0; k < c2; ++k)
        line(k, a, b, c0 - k * pitch * nn);
    for (int k = 1; k < c1; ++k)
        line(k, a, b, c0 + k * pitch * nn);
}

void FamilyCorners(bool familyH, double theta, const HatchHeader& h, double* q1x, double* q1y, double* q2x,
                   double* q2y)
{
    bool caseA = (theta >= 0 && theta < 90) || (theta >= 180 && theta < 270);
    if (!familyH) {
        *q1x = h.xmin;
        *q2x = h.xmax;
        *q1y = caseA ? h.ymin : h.ymax;
        *q2y = caseA ? h.ymax : h.ymin;
    } else if (caseA) {
        *q1x = h.xmin, *q1y = h.ymax, *q2x = h.xmax, *q2y = h.ymin;
    } else {
        *q1x = h.xmax, *q1y = h.ymax, *q2x = h.xmin, *q2y = h.ymin;
    }
}

// The reference point of the pattern lines: on the bottom of the box, at the
// right for angles in (0, 90] and (180, 270], else at the left.
double ReferenceX(double theta, const HatchHeader& h)
{
    bool right = (theta > 0 && theta <= 90) || (theta > 180 && theta <= 270);
    return right ? h.xmax : h.xmin;
}

class HatchPainter {
public:
    HatchPainter(const CQuorvelView& view, qv::Dc& dc, int toDevice, const Boundary& b, const HatchHeader& h)
        : view_(view), dc_(dc), toDevice_(toDevice), b_(b), h_(h), theta_(NormalDegrees(h.theta)),
          rad_(h.theta * kPi / 180.0)
    {
    }

    // Family H (along the angle, pitch pv) or V (across it, pitch ph).
    void Family(bool familyH)
    {
        double ux = familyH ? std::cos(rad_) : -std::sin(rad_);
        double uy = familyH ? std::sin(rad_) : std::cos(rad_);
        double q1x, q1y, q2x, q2y;
        FamilyCorners(familyH, theta_, h_, &q1x, &q1y, &q2x, &q2y);
        ForEachFamilyLine(ReferenceX(theta_, h_), h_.ymin, ux, uy, q1x, q1y, q2x, q2y, familyH ? h_.pv : h_.ph,
                          [&](int, double a, double b, double c) {
                              Crossings cr = CrossBoundary(b_, a, b, c, true);
                              if (cr.Size() == 0)
                                  return;
                              cr.MergeAndSort(!familyH);
                              WalkPairs(b_, cr, familyH, [&](double x1, double y1, double x2, double y2) {
                                  Segment(x1, y1, x2, y2);
                              });
                          });
    }

    // The joints of a running bond: every ph / 2 across the courses, each
    // drawn in alternate courses of height pv.
    void BrickJoints()
    {
        double d = h_.pv, q = h_.ph / 2.0;
        if (!(d > 0.0))
            return;
        double jx = -std::sin(rad_), jy = std::cos(rad_);
        // The course reference line (family H's).
        double la, lb, lc;
        double rx = ReferenceX(theta_, h_), ry = h_.ymin;
        if (CalcLineCoefficients(rx, ry, rx + 2000.0 * std::cos(rad_), ry + 2000.0 * std::sin(rad_), &la, &lb, &lc) != 0)
            return;
        double q1x, q1y, q2x, q2y;
        FamilyCorners(false, theta_, h_, &q1x, &q1y, &q2x, &q2y);
        ForEachFamilyLine(h_.xmin, h_.ymin, jx, jy, q1x, q1y, q2x, q2y, q, [&](int k, double a, double b, double c) {
            double ox, oy;
            if (IntersectLines(a, b, c, la, lb, lc, &ox, &oy) != 0)
                return;
            Crossings cr = CrossBoundary(b_, a, b, c, true);
            if (cr.Size() == 0)
                return;
            cr.MergeAndSort(true);
            WalkPairs(b_, cr, false, [&](double x1, double y1, double x2, double y2) {
                StaggeredJoint(x1, y1, x2, y2, ox, oy, k % 2, d, jx, jy);
            });
        });
    }

private:
    void Segment(double x1, double y1, double x2, double y2)
    {
        qv::Point a = MapPoint(view_, static_cast<float>(x1), static_cast<float>(y1), toDevice_);
        qv::Point b = MapPoint(view_, static_cast<float>(x2), static_cast<float>(y2), toDevice_);
        dc_.MoveTo(a.x, a.y);
        dc_.LineTo(b.x, b.y);
    }

    // The pieces of a joint segment between the cuts at whole multiples of
    // d from the course reference point O along the joint direction (jx, jy);
    // piece j is drawn when j + parity is even.
    void StaggeredJoint(double x1, double y1, double x2, double y2, double ox, double oy, int parity, double d,
                        double jx, double jy)
    {
        double t1 = (x1 - ox) * jx + (y1 - oy) * jy;
        double t2 = (x2 - ox) * jx + (y2 - oy) * jy;
        if (t2 < t1) {  // walk in the joint direction so that the cuts line up with the courses
            std::swap(x1, x2);
            std::swap(y1, y2);
            std::swap(t1, t2);
        }
        double length = std::hypot(x2 - x1, y2 - y1);
        if (length <= kNear || !(length / d < kMaxPatternLines) || !(std::fabs(t1) / d < kMaxPatternLines))
            return;
        double ux = (x2 - x1) / length, uy = (y2 - y1) / length;
        double t = std::max(t1, 0.0);
        int m = static_cast<int>(t / d);
        double r = t - m * d;
        auto piece = [&](double from, double to, int index) {
            if (to - from <= kNear || (index + parity) % 2 != 0)
                return;
            Segment(x1 + ux * from, y1 + uy * from, x1 + ux * to, y1 + uy * to);
        };
        double pos = 0.0;
        int index = m;
        if (r > kNear) {
            double end = std::min(d - r, length);
            piece(0.0, end, index);
            pos = end;
            ++index;
        }
        int whole = static_cast<int>((length - pos) / d);
        for (int i = 0; i < whole; ++i, ++index) {
            piece(pos, pos + d, index);
            pos += d;
        }
        if (length - pos > kNear)
            piece(pos, length, index);
    }

    const CQuorvelView& view_;
    qv::Dc& dc_;
    int toDevice_;
    const Boundary& b_;
    const HatchHeader& h_;
    double theta_;  // degrees in [0, 360)
    double rad_;
};


void DrawHatchEntity(const CQuorvelView& view, qv::Dc& dc, const Entity& e, int mode, int toDevice)
{
    std::size_t count = std::min(e.tags.size(), e.values.size());
    if (count < 7 || e.subtype < 0 || e.subtype > 3)
        return;
    HatchHeader h;
    h.pv = e.values[0];
    h.ph = e.values[1];
    h.theta = e.values[2];
    h.xmin = e.values[3];
    h.ymin = e.values[4];
    h.xmax = e.values[5];
    h.ymax = e.values[6];
    Boundary b = DecodeBoundary(e, 7, std::max<int>(e.tags[0], 0));
    if (b.n == 0)
        return;

    mode = ResolveDrawMode(view, e, mode);
    COLORREF colour = DrawModeColour(view, mode, e.colour);
    ScopedPen pen(dc, qv::Pen::Create(qv::PS_SOLID, view.drawTarget, colour));
    HatchPainter painter(view, dc, toDevice, b, h);
    switch (e.subtype) {
    case 0: painter.Family(false); break;
    case 1: painter.Family(true); break;
    case 2:
        painter.Family(false);
        painter.Family(true);
        break;
    case 3:
        painter.Family(true);
        painter.BrickJoints();
        break;
    default: break;
    }
}

}  // namespace
}  // namespace reference

namespace {

constexpr int kSize = 600;  // pixels; the view maps 10 mm to a pixel

// A hatch entity of `pattern` over the boundary records `tags` / `values`
// (the header's box is the boundary's box, given by the caller).
Entity MakeHatch(int pattern, float pv, float ph, float angle, float xmin, float ymin, float xmax, float ymax,
                 int elements, const std::vector<int>& tags, const std::vector<float>& values)
{
    Entity e;
    e.type = kEntityHatch;
    e.subtype = static_cast<std::int16_t>(pattern);
    for (int t : std::vector<int>{elements, 0, 0, 60, 61, 62, 63})
        e.tags.push_back(static_cast<std::int16_t>(t));
    for (int t : tags)
        e.tags.push_back(static_cast<std::int16_t>(t));
    e.values = {pv, ph, angle, xmin, ymin, xmax, ymax};
    e.values.insert(e.values.end(), values.begin(), values.end());
    e.valueCount = static_cast<std::int16_t>(e.values.size());
    return e;
}

// The boundaries: a star of straight edges, a square with a square hole
// (the hole's edges after the outline's), a rounded rectangle of arc corners,
// slots of two half circles, a square around a circle, a circle, a
// boundary whose edges run through the pattern lines' crossings exactly
// (corners on the 45-degree lines) and one with edges shorter than the
// tolerances.
std::vector<Entity> Boundaries(int pattern, float pv, float ph, float angle)
{
    std::vector<Entity> out;
    {
        std::vector<int> tags;
        std::vector<float> v;
        const int points = 14;
        for (int i = 0; i < points; ++i) {
            double a = 2 * 3.141592653589793 * i / points;
            double r = (i % 2 == 0) ? 2500 : 1100;
            tags.push_back(10);
            tags.push_back(20);
            v.push_back(static_cast<float>(3000 + r * std::cos(a)));
            v.push_back(static_cast<float>(3000 + r * std::sin(a)));
        }
        out.push_back(MakeHatch(pattern, pv, ph, angle, 500, 500, 5500, 5500, points, tags, v));
    }
    {
        std::vector<int> tags(16, 10);
        for (std::size_t i = 1; i < tags.size(); i += 2)
            tags[i] = 20;
        std::vector<float> v = {500,  500,  5500, 500,  5500, 5500, 500,  5500,
                                2000, 2000, 2000, 4000, 4000, 4000, 4000, 2000};
        out.push_back(MakeHatch(pattern, pv, ph, angle, 500, 500, 5500, 5500, 8, tags, v));
    }
    {
        // A rounded rectangle: straight edges and counter-clockwise corner
        // arcs of radius 800. An arc record is its centre, radius and start;
        // it ends where the next element begins.
        std::vector<int> t = {10, 20, 0, 2, 3, 4, 5, 10, 20, 0, 2, 3, 4, 5,
                              10, 20, 0, 2, 3, 4, 5, 10, 20, 0, 2, 3, 4, 5};
        std::vector<float> v = {1300, 600,  4700, 1400, 800, 4700, 600,  5500, 1400, 4700, 4600, 800, 5500, 4600,
                                4700, 5400, 1300, 4600, 800, 1300, 5400, 500,  4600, 1300, 1400, 800, 500,  1400};
        out.push_back(MakeHatch(pattern, pv, ph, angle, 500, 600, 5500, 5400, 8, t, v));
    }
    {
        // A slot: half circles at both ends, once counter-clockwise and once
        // clockwise.
        std::vector<int> t = {10, 20, 0, 2, 3, 4, 5, 10, 20, 0, 2, 3, 4, 5};
        std::vector<float> ccw = {1500, 2000, 4500, 3000, 1000, 4500, 2000,
                                  4500, 4000, 1500, 3000, 1000, 1500, 4000};
        out.push_back(MakeHatch(pattern, pv, ph, angle, 500, 2000, 5500, 4000, 4, t, ccw));
        std::vector<int> tc = {10, 20, 1, 2, 3, 4, 5, 10, 20, 1, 2, 3, 4, 5};
        std::vector<float> cw = {1500, 4000, 4500, 3000, 1000, 4500, 4000,
                                 4500, 2000, 1500, 3000, 1000, 1500, 2000};
        out.push_back(MakeHatch(pattern, pv, ph, angle, 500, 2000, 5500, 4000, 4, tc, cw));
    }
    {
        std::vector<int> t = {10, 20, 10, 20, 10, 20, 10, 20, 50, 51, 52};
        std::vector<float> v = {600, 600, 5400, 600, 5400, 5400, 600, 5400, 3000, 3000, 1500};
        out.push_back(MakeHatch(pattern, pv, ph, angle, 600, 600, 5400, 5400, 5, t, v));
    }
    out.push_back(MakeHatch(pattern, pv, ph, angle, 700, 700, 5300, 5300, 1, {50, 51, 52}, {3000, 3000, 2300}));
    {
        // A diamond and square corners on the lines of a 45-degree hatch of
        // pitch 100 from the box's corner.
        std::vector<int> t = {10, 20, 10, 20, 10, 20, 10, 20, 10, 20, 10, 20};
        std::vector<float> v = {1000, 1000, 3000, 1000, 5000, 3000, 3000, 5000, 1000, 3000, 1000, 1000};
        out.push_back(MakeHatch(pattern, pv, ph, angle, 1000, 1000, 5000, 5000, 6, t, v));
    }
    {
        std::vector<int> t = {10, 20, 10, 20, 10, 20, 10, 20, 10, 20, 10, 20};
        std::vector<float> v = {800, 800, 5200, 800, 5200.02f, 800.03f, 5200, 5200, 800, 5200, 800.01f, 800};
        out.push_back(MakeHatch(pattern, pv, ph, angle, 800, 800, 5200, 5200, 6, t, v));
    }
    return out;
}

TEST(HatchClipping, DrawsTheSamePixelsAsTheEarlierClipping)
{
    CQuorvelView view = TestView(kSize);
    qv::Bitmap expected(kSize, kSize), actual(kSize, kSize);
    std::unique_ptr<qv::Dc> expectedDc = qv::CreateBitmapDc(expected);
    std::unique_ptr<qv::Dc> actualDc = qv::CreateBitmapDc(actual);
    struct Pitches {
        float pv, ph;
    };
    const Pitches pitches[] = {{100, 100}, {37, 53}, {250, 90}};
    const float angles[] = {0, 30, 45, 271.5f, -60};
    int compared = 0, inked = 0;
    for (int pattern = 0; pattern <= 3; ++pattern)
        for (const Pitches& p : pitches)
            for (float angle : angles) {
                std::vector<Entity> hatches = Boundaries(pattern, p.pv, p.ph, angle);
                for (std::size_t k = 0; k < hatches.size(); ++k) {
                    SCOPED_TRACE(::testing::Message() << "pattern " << pattern << " pitches " << p.pv << " " << p.ph
                                                      << " angle " << angle << " boundary " << k);
                    expected.Fill(0xFFFFFF);
                    actual.Fill(0xFFFFFF);
                    reference::DrawHatchEntity(view, *expectedDc, hatches[k], 0, 0);
                    DrawHatchEntity(view, *actualDc, hatches[k], 0, 0);
                    const std::uint32_t* e = expected.Bits();
                    const std::uint32_t* a = actual.Bits();
                    const int pixels = expected.Stride() * kSize;
                    int differing = 0, ink = 0;
                    for (int i = 0; i < pixels; ++i) {
                        differing += e[i] != a[i];
                        ink += e[i] != e[0];
                    }
                    EXPECT_EQ(differing, 0);
                    ++compared;
                    inked += ink > 300;
                }
            }
    // The boundaries are hatched at all (a comparison of two blank images
    // would prove nothing).
    EXPECT_GT(inked, compared * 3 / 4);
}

}  // namespace
