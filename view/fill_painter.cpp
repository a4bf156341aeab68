#include "view/fill_painter.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/entity.h"
#include "model/geometry.h"
#include "model/text_utils.h"
#include "model/tolerance.h"
#include "platform/checked_cast.h"
#include "platform/file.h"
#include "platform/image.h"
#include "platform/paths.h"
#include "view/paint_style.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kNear = 0.05;       // points closer than this in x and y are one
constexpr double kProbeStep = 5.0;   // mm between the probes of the segment test
constexpr int kArcStepDegrees = 5;   // arc edges of a paint as chords of this sweep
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
        // The lines of the straight edges, computed once for every pattern
        // and probe line that crosses them.
        edgeA.assign(n, 0.0);
        edgeB.assign(n, 0.0);
        edgeC.assign(n, 0.0);
        edgeLine.assign(n, 0);
        for (int i = 0; i < n; ++i)
            if (kind[i] == kStraight)
                edgeLine[i] = CalcLineCoefficients(x[i], y[i], x[i + 1], y[i + 1], &edgeA[i], &edgeB[i], &edgeC[i]) == 0;
    }

    std::vector<double> edgeA, edgeB, edgeC;  // the line of straight edge i
    std::vector<char> edgeLine;               // whether edge i has a line (its ends differ)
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
    void Clear()
    {
        x.clear();
        y.clear();
    }
    // Merges points within kNear and sorts by x (byY false) or by y, ties by
    // the other coordinate.
    void MergeAndSort(bool byY)
    {
        int n = Size();
        RemoveDuplicatePoints(x, y, &n);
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

// A crossing lies within kCoincidenceTolerance of its edge's line and
// hardly beyond its ends, and on the crossing line itself up to rounding: an
// edge whose two ends lie farther than this from the line on the same side
// has no crossing with it.
constexpr double kEdgeMissMargin = 2.0 * kCoincidenceTolerance;

// The crossings of the line a x + b y + c = 0 with the boundary, into `out`
// (cleared first); circles only when `withCircles`.
void CrossBoundary(const Boundary& b, double a, double bb, double c, bool withCircles, Crossings* out)
{
    out->Clear();
    std::span<const double> xs(b.x), ys(b.y), cxs(b.cx), cys(b.cy), rs(b.r);
    std::span<const int> dirs(b.kind);
    const double miss = kEdgeMissMargin * std::sqrt(a * a + bb * bb);
    for (int i = 0; i < b.n; ++i) {
        double x1, y1, x2, y2;
        int count = 0;
        switch (b.kind[i]) {
        case kStraight: {
            if (!b.edgeLine[i])
                break;
            double s1 = a * b.x[i] + bb * b.y[i] + c, s2 = a * b.x[i + 1] + bb * b.y[i + 1] + c;
            if ((s1 > miss && s2 > miss) || (s1 < -miss && s2 < -miss))
                break;
            if (IntersectLines(a, bb, c, b.edgeA[i], b.edgeB[i], b.edgeC[i], &x1, &y1) == 0 &&
                TestPointOnSegment(x1, y1, b.x[i], b.y[i], b.x[i + 1], b.y[i + 1]) == 0)
                out->Add(x1, y1);
            break;
        }
        case kCounterClockwise:
        case kClockwise:
            if (IntersectLineWithArcEdge(a, bb, c, i, xs, ys, cxs, cys, rs, dirs, &count, &x1, &y1, &x2, &y2) == 1) {
                if (count >= 1)
                    out->Add(x1, y1);
                if (count >= 2)
                    out->Add(x2, y2);
            }
            break;
        case kCircle:
            if (withCircles && IntersectLineCircle(a, bb, c, b.cx[i], b.cy[i], b.r[i], &count, &x1, &y1, &x2, &y2) == 0 &&
                count == 2) {
                out->Add(x1, y1);
                out->Add(x2, y2);
            }
            break;
        default: break;
        }
    }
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
int SegmentTest(const Boundary& b, double px, double py, double qx, double qy, bool probeByY, Crossings& c)
{
    if (Near(px, py, qx, qy))
        return -1;
    if (!NearVertex(b, px, py))
        return 0;
    double len = std::hypot(qx - px, qy - py);
    // A segment too long to probe (or of no length at all) is left to the
    // alternation.
    if (!(len / kProbeStep < kMaxPatternLines))
        return 0;
    int steps = qv::ClampCast(len / kProbeStep);
    if (steps == 0)
        return -1;
    double ux = (qx - px) / len, uy = (qy - py) / len;
    for (int k = 1; k <= steps; ++k) {
        double tx = px + kProbeStep * k * ux, ty = py + kProbeStep * k * uy;
        // The probe line through T at right angles to PQ.
        CrossBoundary(b, ux, uy, -(ux * tx + uy * ty), false, &c);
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
// pairs that lie inside to `draw`; `probe` holds the crossings of the probes.
template <class Draw>
void WalkPairs(const Boundary& b, const Crossings& c, bool probeByY, Crossings& probe, Draw draw)
{
    bool previousDrawn = false;
    for (int j = 0; j + 1 < c.Size(); ++j) {
        int test = SegmentTest(b, c.x[j], c.y[j], c.x[j + 1], c.y[j + 1], probeByY, probe);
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
                              Crossings& cr = line_;
                              CrossBoundary(b_, a, b, c, true, &cr);
                              if (cr.Size() == 0)
                                  return;
                              cr.MergeAndSort(!familyH);
                              WalkPairs(b_, cr, familyH, probe_, [&](double x1, double y1, double x2, double y2) {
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
            Crossings& cr = line_;
            CrossBoundary(b_, a, b, c, true, &cr);
            if (cr.Size() == 0)
                return;
            cr.MergeAndSort(true);
            WalkPairs(b_, cr, false, probe_, [&](double x1, double y1, double x2, double y2) {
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
    Crossings line_, probe_;  // kept between lines for their storage
};

// Reads the image file of an image entity. Only a plain file is opened: a
// folder, a device or a pipe named by a drawing would fail, never end or
// block the paint. A file that failed to load is not read again (nor does
// its decoder complain again) on later paints until it changes.
bool LoadPlanImage(const std::string& path, qv::Image* image)
{
    struct Failure {
        std::int64_t size;
        std::int64_t modified;
    };
    static std::unordered_map<std::string, Failure> failures;
    qv::FileStatus status;
    if (!qv::GetFileStatus(path, &status) || !status.isRegular)
        return false;
    auto known = failures.find(path);
    if (known != failures.end()) {
        if (known->second.size == status.size && known->second.modified == status.modified)
            return false;
        failures.erase(known);
    }
    if (image->Load(path))
        return true;
    constexpr std::size_t kMaxRemembered = 256;
    if (failures.size() >= kMaxRemembered)
        failures.clear();
    failures.emplace(path, Failure{status.size, status.modified});
    return false;
}

}  // namespace

// ---------------------------------------------------------------------------

void DrawPaintEntity(const CQuorvelView& view, qv::Dc& dc, const Entity& e, int mode, int toDevice)
{
    mode = ResolveDrawMode(view, e, mode);
    COLORREF colour = DrawModeColour(view, mode, e.colour);
    std::size_t count = std::min(e.tags.size(), e.values.size());
    if (count == 0)
        return;
    ScopedPen pen(dc, qv::Pen::Create(qv::PS_SOLID, 1, colour));
    ScopedBrush brush(dc, qv::Brush::Solid(colour));

    if (e.tags[0] == 50 && count >= 3) {
        float cx = e.values[0], cy = e.values[1], r = e.values[2];
        qv::Point a = MapPoint(view, cx - r, cy - r, toDevice);
        qv::Point b = MapPoint(view, cx + r, cy + r, toDevice);
        dc.Ellipse(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
        return;
    }

    // The boundary: an object's paint reads at most `subtype` values and
    // ends at a zero tag; a drawn paint reads `subtype` elements, its arc
    // edges entering the outline as chords.
    bool objectChild = e.ownerClass == kOwnerObject;
    std::vector<double> xs, ys;
    std::vector<int> arcDirection;  // 0 straight, else the arc's direction to the next vertex
    std::vector<double> arcCx, arcCy;
    std::size_t limit = count;
    if (objectChild)
        limit = std::min(count, static_cast<std::size_t>(std::max<int>(e.subtype, 0)));
    int maxRecords = objectChild ? static_cast<int>(limit) : std::max<int>(e.subtype, 0);
    std::size_t i = 0;
    int records = 0;
    while (i < limit && records < maxRecords) {
        int tag = e.tags[i];
        if (tag == kTagX && i + 1 < limit) {
            xs.push_back(e.values[i]);
            ys.push_back(e.values[i + 1]);
            arcDirection.push_back(0);
            arcCx.push_back(0);
            arcCy.push_back(0);
            i += 2;
        } else if (!objectChild && (tag == 0 || tag == 1) && i + 4 < limit && e.tags[i + 1] == 2) {
            xs.push_back(e.values[i + 3]);
            ys.push_back(e.values[i + 4]);
            arcDirection.push_back(tag == 0 ? 1 : -1);
            arcCx.push_back(e.values[i]);
            arcCy.push_back(e.values[i + 1]);
            i += 5;
        } else {
            break;
        }
        ++records;
    }
    std::vector<qv::Point> pts;
    int n = static_cast<int>(xs.size());
    for (int k = 0; k < n; ++k) {
        pts.push_back(MapPoint(view, static_cast<float>(xs[k]), static_cast<float>(ys[k]), toDevice));
        if (arcDirection[k] == 0)
            continue;
        int next = (k + 1) % n;
        double sweep = 0.0;
        CalcSweepAngle(arcDirection[k], xs[k], ys[k], xs[next], ys[next], arcCx[k], arcCy[k], &sweep);
        double r = std::hypot(xs[k] - arcCx[k], ys[k] - arcCy[k]);
        double a0 = std::atan2(ys[k] - arcCy[k], xs[k] - arcCx[k]);
        // Sweeps are 0 to 360 degrees; one that is no number gives no chords.
        int steps = qv::ClampCast(std::ceil(std::clamp(sweep, 0.0, 360.0) / kArcStepDegrees));
        for (int s = 1; s < steps; ++s) {
            double a = a0 + arcDirection[k] * (sweep * s / steps) * kPi / 180.0;
            pts.push_back(MapPoint(view, static_cast<float>(arcCx[k] + r * std::cos(a)),
                                   static_cast<float>(arcCy[k] + r * std::sin(a)), toDevice));
        }
    }
    if (pts.size() >= 2)
        dc.Polygon(pts.data(), static_cast<int>(pts.size()));
}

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

void DrawImageEntity(const CQuorvelView& view, qv::Dc& dc, const Entity& e, int mode, int toDevice)
{
    if (e.values.size() < 4)
        return;
    qv::Point a = MapPoint(view, e.values[0], e.values[1], toDevice);
    qv::Point b = MapPoint(view, e.values[2], e.values[3], toDevice);
    mode = ResolveDrawMode(view, e, mode);
    if (mode != kDrawNormal && mode != kDrawGrey) {
        COLORREF colour = DrawModeColour(view, mode, e.colour);
        ScopedPen pen(dc, qv::Pen::Create(qv::PS_SOLID, 1, colour));
        ScopedBrush brush(dc, qv::Brush::Solid(colour));
        dc.Rectangle(a.x, a.y, b.x, b.y);
    } else {
        qv::Image image;
        if (LoadPlanImage(qv::FileSystemPathFromCp932(e.text), &image)) {
            int left = std::min(a.x, b.x), right = std::max(a.x, b.x);
            int top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
            double w = right - left, h = bottom - top;
            if (mode == kDrawNormal) {
                dc.DrawImage(image, left, top, w, h);
            } else {
                qv::ColorMatrix faded = qv::ColorMatrix::Scale(0.8f, 0.8f, 0.8f, 0.4f);
                dc.DrawImage(image, left, top, static_cast<int>(w), static_cast<int>(h), &faded);
            }
        }
    }
    if (e.state == kStateSelected)
        view.DrawEntityGrips(dc, &e, toDevice);
}
