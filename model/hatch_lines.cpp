#include "model/hatch_lines.h"

#include <algorithm>
#include <limits>
#include <cmath>
#include <span>

#include "model/geometry.h"
#include "model/text_utils.h"
#include "model/tolerance.h"
#include "platform/checked_cast.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kNear = 0.05;      // points closer than this in x and y are one
constexpr double kProbeStep = 5.0;  // mm between the probes of the segment test
constexpr double kDirectionLength = 2000.0;  // the reference line runs from R to R + 2000 u
// A family or a joint with more lines or pieces than this is not laid out:
// its pitch is far too small for its size (a damaged drawing).
constexpr double kMaxPatternLines = 100000.0;

// A crossing lies within kCoincidenceTolerance of its edge's line and
// hardly beyond its ends, and on the crossing line itself up to rounding: an
// edge whose two ends lie farther than this from the line on the same side
// has no crossing with it.
constexpr double kEdgeMissMargin = 2.0 * kCoincidenceTolerance;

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

bool Near(double ax, double ay, double bx, double by)
{
    return std::fabs(ax - bx) < kNear && std::fabs(ay - by) < kNear;
}

// The crossings of an arc element with the line: those of the circle's two
// that lie on the arc. A line tangent to the circle only touches the
// boundary and adds none, unless it touches at one of the arc's ends: there
// the boundary goes on along an edge, and the vertex decides as any other.
void CrossArc(const HatchBoundary& b, int i, double a, double bb, double c, Crossings* out)
{
    int count = 0;
    double px[2] = {0, 0}, py[2] = {0, 0};
    if (IntersectLineCircle(a, bb, c, b.cx[i], b.cy[i], b.r[i], &count, &px[0], &py[0], &px[1], &py[1]) != 0)
        return;
    if (count == 1) {
        if (Near(px[0], py[0], b.x[i], b.y[i]) || Near(px[0], py[0], b.x[i + 1], b.y[i + 1]))
            out->Add(px[0], py[0]);
        return;
    }
    const int direction = b.kind[i] == kHatchArcCcw ? 1 : -1;
    for (int k = 0; k < count; ++k)
        if (TestPointOnArc(direction, px[k], py[k], b.x[i], b.y[i], b.x[i + 1], b.y[i + 1], b.cx[i], b.cy[i],
                           b.r[i]) == 0)
            out->Add(px[k], py[k]);
}

// The crossings of the line a x + b y + c = 0 with the boundary, into `out`
// (cleared first); circles only when `withCircles`.
void CrossBoundary(const HatchBoundary& b, double a, double bb, double c, bool withCircles, Crossings* out)
{
    out->Clear();
    const double miss = kEdgeMissMargin * std::sqrt(a * a + bb * bb);
    for (int i = 0; i < b.n; ++i) {
        switch (b.kind[i]) {
        case kHatchStraight: {
            if (!b.edgeLine[i])
                break;
            double s1 = a * b.x[i] + bb * b.y[i] + c, s2 = a * b.x[i + 1] + bb * b.y[i + 1] + c;
            if ((s1 > miss && s2 > miss) || (s1 < -miss && s2 < -miss))
                break;
            double x1, y1;
            if (IntersectLines(a, bb, c, b.edgeA[i], b.edgeB[i], b.edgeC[i], &x1, &y1) == 0 &&
                TestPointOnSegment(x1, y1, b.x[i], b.y[i], b.x[i + 1], b.y[i + 1]) == 0)
                out->Add(x1, y1);
            break;
        }
        case kHatchArcCcw:
        case kHatchArcCw:
            CrossArc(b, i, a, bb, c, out);
            break;
        case kHatchCircle: {
            int count = 0;
            double x1, y1, x2, y2;
            if (withCircles && IntersectLineCircle(a, bb, c, b.cx[i], b.cy[i], b.r[i], &count, &x1, &y1, &x2, &y2) == 0 &&
                count == 2) {
                out->Add(x1, y1);
                out->Add(x2, y2);
            }
            break;
        }
        default: break;
        }
    }
}

bool NearVertex(const HatchBoundary& b, double px, double py)
{
    for (int i = 0; i < b.n; ++i)
        if (Near(px, py, b.x[i], b.y[i]))
            return true;
    return false;
}

// Whether the piece between two consecutive crossings lies inside: -1 not
// drawn, 0 undecided (the alternation decides), 1 inside. A piece that
// starts at a vertex is probed across at 5 mm steps; the probes' crossings
// are sorted by y when `probeByY`, else by x.
int SegmentTest(const HatchBoundary& b, double px, double py, double qx, double qy, bool probeByY, Crossings& c)
{
    if (Near(px, py, qx, qy))
        return -1;
    if (!NearVertex(b, px, py))
        return 0;
    double len = std::hypot(qx - px, qy - py);
    // A piece too long to probe (or of no length at all: no number) is left
    // to the alternation.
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
// pairs that lie inside to `take`; `probe` holds the crossings of the probes.
template <class Take>
void WalkPairs(const HatchBoundary& b, const Crossings& c, bool probeByY, Crossings& probe, Take take)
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
            take(c.x[j], c.y[j], c.x[j + 1], c.y[j + 1]);
    }
}

// The angle in [0, 360) for the case test of the reference point.
double NormalDegrees(double a)
{
    double d = std::fmod(a, 360.0);
    return d < 0 ? d + 360.0 : d;
}

bool IsFiniteBox(const HatchBox& box)
{
    return std::isfinite(box.xmin) && std::isfinite(box.ymin) && std::isfinite(box.xmax) && std::isfinite(box.ymax);
}

// The box of the decoded boundary (arcs by their whole circles); false when
// it holds no finite point.
// A box grown by the points the elements of a boundary reach: their
// vertices, arcs and circles by their whole circles.
struct BoundaryBoxGrower {
    HatchBox* box;
    bool any = false;

    void Add(double x, double y)
    {
        if (!std::isfinite(x) || !std::isfinite(y))
            return;
        if (!any) {
            *box = HatchBox{x, y, x, y};
            any = true;
            return;
        }
        box->xmin = std::min(box->xmin, x);
        box->ymin = std::min(box->ymin, y);
        box->xmax = std::max(box->xmax, x);
        box->ymax = std::max(box->ymax, y);
    }
    void Element(int kind, double x, double y, double cx, double cy, double r)
    {
        if (kind != kHatchCircle)
            Add(x, y);
        if (kind != kHatchStraight) {
            const double radius = std::fabs(r);
            Add(cx - radius, cy - radius);
            Add(cx + radius, cy + radius);
        }
    }
};

bool BoundaryBox(const HatchBoundary& b, HatchBox* box)
{
    BoundaryBoxGrower grown{box};
    for (int i = 0; i < b.n; ++i)
        grown.Element(b.kind[i], b.x[i], b.y[i], b.cx[i], b.cy[i], b.r[i]);
    return grown.any;
}

class HatchClipper {
public:
    HatchClipper(const HatchBoundary& b, const HatchBox& stored, const HatchBox& cover, double pv, double ph,
                 double angle, const HatchSegmentSink& sink)
        : b_(b), stored_(stored), cover_(cover), pv_(pv), ph_(ph), theta_(NormalDegrees(angle)),
          rad_(angle * kPi / 180.0), sink_(sink)
    {
    }

    // The lines along the angle (pitch pv) or across it (pitch ph).
    void Family(bool alongAngle)
    {
        double ux = alongAngle ? std::cos(rad_) : -std::sin(rad_);
        double uy = alongAngle ? std::sin(rad_) : std::cos(rad_);
        LayOutHatchFamily(ReferenceX(), stored_.ymin, ux, uy, cover_, alongAngle ? pv_ : ph_, &lines_);
        for (const HatchLine& l : lines_) {
            CrossBoundary(b_, l.a, l.b, l.c, true, &line_);
            if (line_.Size() == 0)
                continue;
            line_.MergeAndSort(!alongAngle);
            WalkPairs(b_, line_, alongAngle, probe_, sink_);
        }
    }

    // The joints of a running bond: every ph / 2 across the courses, each
    // drawn in alternate courses of height pv.
    void BrickJoints()
    {
        const double d = pv_, q = ph_ / 2.0;
        if (!(d > 0.0))
            return;
        const double jx = -std::sin(rad_), jy = std::cos(rad_);
        // The course reference line (that of the lines along the angle).
        double la, lb, lc;
        const double rx = ReferenceX(), ry = stored_.ymin;
        if (CalcLineCoefficients(rx, ry, rx + kDirectionLength * std::cos(rad_),
                                 ry + kDirectionLength * std::sin(rad_), &la, &lb, &lc) != 0)
            return;
        LayOutHatchFamily(stored_.xmin, stored_.ymin, jx, jy, cover_, q, &lines_);
        for (const HatchLine& l : lines_) {
            double ox, oy;
            if (IntersectLines(l.a, l.b, l.c, la, lb, lc, &ox, &oy) != 0)
                continue;
            CrossBoundary(b_, l.a, l.b, l.c, true, &line_);
            if (line_.Size() == 0)
                continue;
            line_.MergeAndSort(true);
            const int parity = l.index % 2;
            WalkPairs(b_, line_, false, probe_, [&](double x1, double y1, double x2, double y2) {
                StaggeredJoint(x1, y1, x2, y2, ox, oy, parity, d, jx, jy);
            });
        }
    }

private:
    // The reference point of the pattern lines: on the bottom of the box, at
    // the right for angles in (0, 90] and (180, 270], else at the left.
    double ReferenceX() const
    {
        bool right = (theta_ > 0 && theta_ <= 90) || (theta_ > 180 && theta_ <= 270);
        return right ? stored_.xmax : stored_.xmin;
    }

    // The pieces of a joint between the cuts at whole multiples of d from
    // the course reference point O along the joint direction (jx, jy), on
    // either side of O; piece j (from j d to (j + 1) d) is drawn when
    // j + parity is even.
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
        int m = static_cast<int>(std::floor(t1 / d));
        double r = t1 - m * d;
        auto piece = [&](double from, double to, int index) {
            if (to - from <= kNear || ((index + parity) & 1) != 0)
                return;
            sink_(x1 + ux * from, y1 + uy * from, x1 + ux * to, y1 + uy * to);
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

    const HatchBoundary& b_;
    HatchBox stored_;  // the header's box: the reference points
    HatchBox cover_;   // the box the lines must cross
    double pv_, ph_;
    double theta_;  // degrees in [0, 360)
    double rad_;
    const HatchSegmentSink& sink_;
    std::vector<HatchLine> lines_;  // kept between families for their storage
    Crossings line_, probe_;        // kept between lines for their storage
};

}  // namespace

// ---------------------------------------------------------------------------

void HatchBoundary::Add(int k, double vx, double vy, double centreX, double centreY, double radius)
{
    kind.push_back(k);
    x.push_back(vx);
    y.push_back(vy);
    cx.push_back(centreX);
    cy.push_back(centreY);
    r.push_back(radius);
}

void HatchBoundary::Close()
{
    n = static_cast<int>(kind.size());
    if (n > 0)
        Add(kind[0], x[0], y[0], cx[0], cy[0], r[0]);
    // The lines of the straight edges, computed once for every pattern and
    // probe line that crosses them.
    edgeA.assign(n, 0.0);
    edgeB.assign(n, 0.0);
    edgeC.assign(n, 0.0);
    edgeLine.assign(n, 0);
    for (int i = 0; i < n; ++i)
        if (kind[i] == kHatchStraight)
            edgeLine[i] = CalcLineCoefficients(x[i], y[i], x[i + 1], y[i + 1], &edgeA[i], &edgeB[i], &edgeC[i]) == 0;
}

namespace {

// Walks the boundary records as DecodeHatchBoundary reads them, calling
// `element(kind, i)` with the index of each record's first value.
template <class Element>
void WalkHatchBoundary(const Entity& e, std::size_t first, int maxElements, Element element)
{
    std::size_t count = std::min(e.tags.size(), e.values.size());
    std::size_t i = first;
    int elements = 0;
    while (i < count && elements < maxElements) {
        int tag = e.tags[i];
        if (tag == kTagX && i + 1 < count) {
            element(kHatchStraight, i);
            i += 2;
        } else if ((tag == 0 || tag == 1) && i + 4 < count) {
            element(tag == 0 ? kHatchArcCcw : kHatchArcCw, i);
            i += 5;
        } else if (tag == 50 && i + 2 < count) {
            element(kHatchCircle, i);
            i += 3;
        } else {
            break;
        }
        ++elements;
    }
}

// Calls `element(kind, x, y, cx, cy, r)` for each boundary element as
// DecodeHatchBoundary decodes it, with (ox, oy) taken from every point
// (exact in doubles for the floats a drawing holds).
template <class Element>
void ForEachHatchElement(const Entity& e, std::size_t first, int maxElements, double ox, double oy, Element element)
{
    const auto& v = e.values;
    WalkHatchBoundary(e, first, maxElements, [&](int kind, std::size_t i) {
        if (kind == kHatchStraight)
            element(kHatchStraight, v[i] - ox, v[i + 1] - oy, 0.0, 0.0, 0.0);
        else if (kind == kHatchCircle)
            element(kHatchCircle, 0.0, 0.0, v[i] - ox, v[i + 1] - oy, static_cast<double>(v[i + 2]));
        else
            element(kind, v[i + 3] - ox, v[i + 4] - oy, v[i] - ox, v[i + 1] - oy, static_cast<double>(v[i + 2]));
    });
}

HatchBoundary DecodeInFrame(const Entity& e, std::size_t first, int maxElements, double ox, double oy)
{
    HatchBoundary b;
    ForEachHatchElement(e, first, maxElements, ox, oy,
                        [&b](int kind, double x, double y, double cx, double cy, double r) {
                            b.Add(kind, x, y, cx, cy, r);
                        });
    b.Close();
    return b;
}

// The corner the pieces are worked out from: that of the header's box (the
// reference of the pattern lines), else the origin.
void FrameOf(const Entity& e, double* ox, double* oy)
{
    *ox = *oy = 0.0;
    if (e.values.size() >= 7 && std::isfinite(e.values[3]) && std::isfinite(e.values[4])) {
        *ox = e.values[3];
        *oy = e.values[4];
    }
}

}  // namespace

HatchBoundary DecodeHatchBoundary(const Entity& e, std::size_t first, int maxElements)
{
    return DecodeInFrame(e, first, maxElements, 0.0, 0.0);
}

bool HasFillBoundary(const Entity& e)
{
    constexpr int kAnyNumber = std::numeric_limits<int>::max();
    switch (e.type) {
    case kEntityHatch:
        return std::min(e.tags.size(), e.values.size()) >= 7 &&
               DecodeHatchBoundary(e, 7, std::max<int>(e.tags[0], 0)).n > 0;
    case kEntityPaint:
        return DecodeHatchBoundary(e, 0, kAnyNumber).n > 0;
    default:
        return true;
    }
}

void LayOutHatchFamily(double refX, double refY, double ux, double uy, const HatchBox& box, double pitch,
                       std::vector<HatchLine>* lines)
{
    lines->clear();
    double a, b, c0;
    if (!(pitch > 0.0) || !IsFiniteBox(box) ||
        CalcLineCoefficients(refX, refY, refX + kDirectionLength * ux, refY + kDirectionLength * uy, &a, &b, &c0) != 0)
        return;
    const double nn = std::sqrt(a * a + b * b);
    if (!(nn > 0.0) || !std::isfinite(c0))
        return;
    // The farthest corner on each side of the reference line: the lines on
    // the side towards (a, b) are c0 - k pitch nn, the others c0 + k pitch nn.
    double towards = 0.0, away = 0.0;
    for (double x : {box.xmin, box.xmax})
        for (double y : {box.ymin, box.ymax}) {
            const double s = (a * x + b * y + c0) / nn;
            towards = std::max(towards, s);
            away = std::max(away, -s);
        }
    const double nTowards = towards / pitch, nAway = away / pitch;
    if (!(nTowards < kMaxPatternLines) || !(nAway < kMaxPatternLines))
        return;
    const int c2 = static_cast<int>(nTowards) + 1, c1 = static_cast<int>(nAway) + 1;
    lines->reserve(static_cast<std::size_t>(c1 + c2));
    for (int k = 0; k < c2; ++k)
        lines->push_back(HatchLine{a, b, c0 - k * pitch * nn, k});
    for (int k = 1; k < c1; ++k)
        lines->push_back(HatchLine{a, b, c0 + k * pitch * nn, k});
}

bool HatchSegmentBox(const Entity& e, HatchBox* box)
{
    std::size_t count = std::min(e.tags.size(), e.values.size());
    if (count < 7 || e.subtype < kHatchVertical || e.subtype > kHatchBrick)
        return false;
    // The decoded boundary's box, worked out without decoding it.
    BoundaryBoxGrower grown{box};
    int elements = 0;
    ForEachHatchElement(e, 7, std::max<int>(e.tags[0], 0), 0.0, 0.0,
                        [&](int kind, double x, double y, double cx, double cy, double r) {
                            ++elements;
                            grown.Element(kind, x, y, cx, cy, r);
                        });
    if (elements == 0 || !grown.any)
        return false;
    // Crossings count within the coincidence tolerance of their elements.
    box->xmin -= 2.0 * kCoincidenceTolerance;
    box->ymin -= 2.0 * kCoincidenceTolerance;
    box->xmax += 2.0 * kCoincidenceTolerance;
    box->ymax += 2.0 * kCoincidenceTolerance;
    return true;
}

namespace {

// ForEachHatchSegment with (ox, oy) taken from every point and from the
// pieces given.
void ForEachSegmentInFrame(const Entity& e, double ox, double oy, const HatchSegmentSink& sink)
{
    std::size_t count = std::min(e.tags.size(), e.values.size());
    if (count < 7 || e.subtype < kHatchVertical || e.subtype > kHatchBrick)
        return;
    HatchBoundary b = DecodeInFrame(e, 7, std::max<int>(e.tags[0], 0), ox, oy);
    if (b.n == 0)
        return;
    const std::vector<float>& v = e.values;
    HatchBox stored{v[3] - ox, v[4] - oy, v[5] - ox, v[6] - oy};
    HatchBox cover;
    if (!BoundaryBox(b, &cover))
        return;
    if (IsFiniteBox(stored)) {
        cover.xmin = std::min(cover.xmin, stored.xmin);
        cover.ymin = std::min(cover.ymin, stored.ymin);
        cover.xmax = std::max(cover.xmax, stored.xmax);
        cover.ymax = std::max(cover.ymax, stored.ymax);
    } else {
        stored = cover;
    }
    HatchClipper clipper(b, stored, cover, v[0], v[1], v[2], sink);
    switch (e.subtype) {
    case kHatchVertical: clipper.Family(false); break;
    case kHatchHorizontal: clipper.Family(true); break;
    case kHatchGrid:
        clipper.Family(false);
        clipper.Family(true);
        break;
    case kHatchBrick:
        clipper.Family(true);
        clipper.BrickJoints();
        break;
    default: break;
    }
}

// The values of a hatch as the pieces in its frame depend on them: the
// points less the frame's corner, the rest as they are.
std::vector<double> ShapeOf(const Entity& e, double ox, double oy)
{
    std::vector<double> shape(e.values.begin(), e.values.end());
    if (shape.size() >= 7) {
        shape[3] -= ox;
        shape[4] -= oy;
        shape[5] -= ox;
        shape[6] -= oy;
    }
    if (e.tags.empty())
        return shape;
    WalkHatchBoundary(e, 7, std::max<int>(e.tags[0], 0), [&](int kind, std::size_t i) {
        shape[i] -= ox;
        shape[i + 1] -= oy;
        if (kind == kHatchArcCcw || kind == kHatchArcCw) {
            shape[i + 3] -= ox;
            shape[i + 4] -= oy;
        }
    });
    return shape;
}

std::size_t HashOf(std::int16_t subtype, const std::vector<std::int16_t>& tags, const std::vector<double>& shape)
{
    std::size_t h = std::hash<int>()(subtype);
    const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    for (std::int16_t t : tags)
        mix(std::hash<int>()(t));
    for (double d : shape)
        mix(std::hash<double>()(d));
    return h;
}

void PiecesInFrame(const Entity& e, double ox, double oy, std::vector<HatchSegment>* pieces)
{
    ForEachSegmentInFrame(e, ox, oy, [pieces](double x1, double y1, double x2, double y2) {
        pieces->push_back({static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                           static_cast<float>(y2)});
    });
}

// The pieces in the frame moved to it.
void PlacePieces(const std::vector<HatchSegment>& inFrame, double ox, double oy, std::vector<HatchSegment>* placed)
{
    placed->clear();
    placed->reserve(inFrame.size());
    for (const HatchSegment& s : inFrame)
        placed->push_back({static_cast<float>(s.x1 + ox), static_cast<float>(s.y1 + oy),
                           static_cast<float>(s.x2 + ox), static_cast<float>(s.y2 + oy)});
}

}  // namespace

void ForEachHatchSegment(const Entity& e, const HatchSegmentSink& sink) { ForEachSegmentInFrame(e, 0.0, 0.0, sink); }

void HatchPieces(const Entity& e, std::vector<HatchSegment>* pieces)
{
    double ox, oy;
    FrameOf(e, &ox, &oy);
    std::vector<HatchSegment> inFrame;
    PiecesInFrame(e, ox, oy, &inFrame);
    PlacePieces(inFrame, ox, oy, pieces);
}

std::uint32_t HatchSegmentCache::SlotOf(const Entity* hatch)
{
    auto [it, made] = slots_.try_emplace(hatch, kNoSlot);
    if (made) {
        try {
            if (free_.empty()) {
                entries_.emplace_back();
                it->second = static_cast<std::uint32_t>(entries_.size() - 1);
            } else {
                it->second = free_.back();
                free_.pop_back();
            }
        } catch (...) {
            slots_.erase(it);
            throw;
        }
        entries_[it->second].hatch = hatch;
    }
    entries_[it->second].sweep = sweep_;
    return it->second;
}

const std::vector<HatchSegment>& HatchSegmentCache::Segments(std::uint32_t slot, const Entity& hatch)
{
    Entry& entry = entries_[slot];
    entry.sweep = sweep_;
    if (entry.shape && entry.subtype == hatch.subtype && entry.tags == hatch.tags && entry.values == hatch.values)
        return entry.segments;
    entry.shape.reset();
    entry.segments.clear();
    entry.subtype = hatch.subtype;
    entry.tags = hatch.tags;
    entry.values = hatch.values;
    double ox, oy;
    FrameOf(hatch, &ox, &oy);
    std::vector<double> values = ShapeOf(hatch, ox, oy);
    const std::size_t hash = HashOf(hatch.subtype, hatch.tags, values);
    // The pieces of a hatch of the same shape elsewhere (moved, copied or
    // put back by the undo), else worked out now.
    auto [first, last] = shapes_.equal_range(hash);
    for (auto it = first; it != last && !entry.shape; ++it) {
        const Shape& s = *it->second;
        if (s.subtype == hatch.subtype && s.tags == hatch.tags && s.values == values)
            entry.shape = it->second;
    }
    if (!entry.shape) {
        auto shape = std::make_shared<Shape>();
        shape->subtype = hatch.subtype;
        shape->tags = hatch.tags;
        shape->values = std::move(values);
        PiecesInFrame(hatch, ox, oy, &shape->pieces);
        // A shape with a value that is no number equals no other.
        if (std::none_of(shape->values.begin(), shape->values.end(), [](double d) { return std::isnan(d); }))
            shapes_.emplace(hash, shape);
        entry.shape = std::move(shape);
    }
    PlacePieces(entry.shape->pieces, ox, oy, &entry.segments);
    return entry.segments;
}

void HatchSegmentCache::BeginSweep()
{
    ++sweep_;
}

void HatchSegmentCache::Keep(const Entity* hatch)
{
    auto it = slots_.find(hatch);
    if (it != slots_.end())
        entries_[it->second].sweep = sweep_;
}

void HatchSegmentCache::EndSweep()
{
    // Those of the sweep before stay for this one more: a hatch out of the
    // drawing for the undo comes back with the next.
    for (auto it = slots_.begin(); it != slots_.end();) {
        Entry& entry = entries_[it->second];
        if (entry.sweep + 1 >= sweep_) {
            ++it;
            continue;
        }
        free_.push_back(it->second);
        entry = Entry{};
        it = slots_.erase(it);
    }
    for (auto it = shapes_.begin(); it != shapes_.end();)
        it = it->second.use_count() == 1 ? shapes_.erase(it) : std::next(it);
}
