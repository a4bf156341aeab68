// Picking: the entity under a view point, with the point where the click
// lands on it, and the room under a view point.
#include "view/view_picking.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "model/entity.h"
#include "model/entity_list.h"
#include "model/geometry.h"
#include "model/object_children.h"
#include "model/settings_globals.h"
#include "model/snap_list.h"
#include "model/spline.h"
#include "model/text_utils.h"
#include "view/quorvel_view.h"
#include "view/view_snap.h"

namespace {

constexpr double kPi = 3.14159265358973;
constexpr double kTwoPiPick = 6.28318530717946;

// Guide lines run across the whole model.
constexpr float kGuideLength = 10000000.0f;

// A work array that lives on the stack for the usual sizes and grows on the
// heap for larger boundaries, so a drawing's data can never overrun it and
// the usual pick allocates nothing.
template <typename T, std::size_t N>
class WorkArray {
public:
    // The first N elements go to the inline array. The next one copies all N to the heap before it
    // is added, and from then on data() returns the heap. That move, or a later growth of the
    // vector, leaves earlier pointers and references into the array dangling.
    void push_back(const T& v)
    {
        if (size_ < N) {
            inline_[size_++] = v;
            return;
        }
        if (heap_.empty())
            heap_.assign(inline_, inline_ + N);
        heap_.push_back(v);
        ++size_;
    }
    std::size_t size() const { return size_; }
    T* data() { return heap_.empty() ? inline_ : heap_.data(); }
    T& operator[](std::size_t i) { return data()[i]; }

private:
    // Just the first size_ elements have been written; for a plain type such as double the rest
    // are uninitialised.
    T inline_[N];
    std::vector<T> heap_;
    std::size_t size_ = 0;
};

// One element of a closed boundary.
struct BoundaryElement {
    int kind = 0;  // 0 straight, 1 arc, 2 circle
    // The start of the element. Its end is not stored: InsideByCrossings takes the start of the
    // next element, and the first element's start for the last one.
    double sx = 0.0, sy = 0.0;
    double cx = 0.0, cy = 0.0, r = 0.0;
    int direction = 1;
};

using Boundary = WorkArray<BoundaryElement, 128>;

struct Box {
    // The limits start inverted, so the first Add sets all four, and a box to which nothing was
    // added holds no point.
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    void Add(double x, double y)
    {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    bool Holds(double x, double y) const { return x0 <= x && x <= x1 && y0 <= y && y <= y1; }
};

// Reads up to `count` boundary records from value `first` on.
void ReadBoundary(const Entity& e, std::size_t first, int count, Boundary* out, Box* box)
{
    // Values and tags run in parallel, and the shorter one bounds the walk, so neither is read
    // past its end. The tag at a record's first value tells its kind and length: 2 values for a
    // straight element, 5 for an arc, 3 for a circle. An unknown tag or a record cut short ends
    // the reading, and the elements before it are kept.
    const std::size_t n = std::min(e.values.size(), e.tags.size());
    std::size_t i = first;
    for (int k = 0; k < count && i < n; ++k) {
        BoundaryElement el;
        const int tag = e.tags[i];
        if (tag == kTagX) {
            if (i + 2 > n)
                break;
            el.kind = 0;
            el.sx = e.values[i];
            el.sy = e.values[i + 1];
            box->Add(el.sx, el.sy);
            i += 2;
        } else if (tag == 0 || tag == 1) {
            if (i + 5 > n)
                break;
            el.kind = 1;
            el.direction = tag == 0 ? 1 : -1;
            el.cx = e.values[i];
            el.cy = e.values[i + 1];
            el.r = e.values[i + 2];
            el.sx = e.values[i + 3];
            el.sy = e.values[i + 4];
            // The box takes in the arc's whole circle, so it may be larger than the shape. It can
            // rule a point out but cannot prove it inside.
            box->Add(el.cx - el.r, el.cy - el.r);
            box->Add(el.cx + el.r, el.cy + el.r);
            i += 5;
        } else if (tag == 50) {
            if (i + 3 > n)
                break;
            el.kind = 2;
            el.cx = e.values[i];
            el.cy = e.values[i + 1];
            el.r = e.values[i + 2];
            box->Add(el.cx - el.r, el.cy - el.r);
            box->Add(el.cx + el.r, el.cy + el.r);
            i += 3;
        } else {
            break;
        }
        out->push_back(el);
    }
}

// Steps 3 and 4 of the area tests: the crossings of the horizontal line
// through the point, merged, sorted, and counted up to the point.
bool InsideByCrossings(Boundary& boundary, double x, double y)
{
    const std::size_t n = boundary.size();
    if (n == 0)
        return false;
    double a, b, c;
    // Two points at the same height give the horizontal line through the point. The coefficients
    // describe an unbounded line, so the 0 and 10000 do not limit where crossings are found. The
    // geometry helpers called here report success as 0.
    if (CalcLineCoefficients(0.0, y, 10000.0, y, &a, &b, &c) != 0)
        return false;
    WorkArray<double, 20> xs;
    WorkArray<double, 20> ys;
    for (std::size_t i = 0; i < n; ++i) {
        const BoundaryElement& el = boundary[i];
        // The index wraps round, so the last element ends where the first one starts and the
        // boundary is closed: with 4 elements, element 3 ends at element 0.
        const BoundaryElement& next = boundary[(i + 1) % n];
        double px, py, qx, qy;
        switch (el.kind) {
        case 0:
            if (CrossLineSegment(a, b, c, el.sx, el.sy, next.sx, next.sy, &px, &py) == 1) {
                xs.push_back(px);
                ys.push_back(py);
            }
            break;
        case 1: {
            int k = CrossLineArc(a, b, c, el.direction, el.cx, el.cy, el.r, el.sx, el.sy, next.sx, next.sy, &px,
                                 &py, &qx, &qy);
            if (k >= 1) {
                xs.push_back(px);
                ys.push_back(py);
            }
            if (k >= 2) {
                xs.push_back(qx);
                ys.push_back(qy);
            }
            break;
        }
        default:
            // A line that only touches the circle gives no crossing here. Counting the touch once
            // would flip the parity of everything to its right.
            if (CrossLineCircle(a, b, c, el.cx, el.cy, el.r, &px, &py, &qx, &qy) == 2) {
                xs.push_back(px);
                ys.push_back(py);
                xs.push_back(qx);
                ys.push_back(qy);
            }
            break;
        }
    }
    int count = static_cast<int>(xs.size());
    if (count == 0)
        return false;
    // The spans point into the work arrays, so they are taken only once the last crossing has been
    // pushed.
    std::span<double> sx(xs.data(), xs.size());
    std::span<double> sy(ys.data(), ys.size());
    // A line through a corner can meet both elements that share it. Counted twice, that one
    // crossing would turn inside into outside. The call lowers count, and only the first count
    // entries are used from here on.
    RemoveDuplicatePoints(sx, sy, &count);
    SortPointsByX(sx.first(count), sy.first(count));
    int left = 0;
    // For a square from 0 to 4 and a point at x = 2, one crossing (0) lies at or left of it: odd,
    // so inside. At x = 5 both 0 and 4 do: even, so outside. Since a crossing at x itself counts,
    // x = 0 is inside and x = 4 is outside.
    for (int i = 0; i < count; ++i)
        if (sx[i] <= x)
            ++left;
    return left % 2 == 1;
}

// The foot of the perpendicular from (x, y) on the segment, when it lies on
// it.
bool FootOnSegment(double x, double y, double x1, double y1, double x2, double y2, double* fx, double* fy)
{
    double a, b, c;
    // Each of the three helpers returns 0 for success, and the last one 0 for a point on the
    // segment. Callers may use fx and fy only when this function returns true.
    if (CalcLineCoefficients(x1, y1, x2, y2, &a, &b, &c) != 0)
        return false;
    if (CalcFootOfPerpendicular(x, y, a, b, c, fx, fy) != 0)
        return false;
    return TestPointOnSegment(*fx, *fy, x1, y1, x2, y2) == 0;
}

// Polygons and walls: the nearest foot by Euclidean distance.
bool NearestPointOnPairs(const Entity& e, float x, float y, float* dx, float* dy, double* fx, double* fy)
{
    // Values are x, y pairs joined in order. The last point is not joined to the first, so a
    // closed outline has to repeat its first point at the end.
    const std::size_t n = e.values.size() / 2;
    if (n < 2)
        return false;
    // Also the farthest distance at which a foot is accepted. Only perpendicular feet are
    // candidates, never the corner points themselves, so a point diagonally beyond a corner may
    // find nothing on either side of it.
    double best = 99999.9;
    bool found = false;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        double px, py;
        if (!FootOnSegment(x, y, e.values[2 * i], e.values[2 * i + 1], e.values[2 * i + 2], e.values[2 * i + 3],
                           &px, &py))
            continue;
        double d = 0.0;
        CalcPointDistance(x, y, px, py, &d);
        if (d < best) {
            best = d;
            *fx = px;
            *fy = py;
            found = true;
        }
    }
    // Without a foot the four outputs stay as the caller left them.
    if (found) {
        *dx = std::fabs(x - static_cast<float>(*fx));
        *dy = std::fabs(y - static_cast<float>(*fy));
    }
    return found;
}

// Whether an entity's layer can be picked from the view's current floor:
// the current layer always, another one while it is shown.
bool LayerPickable(const CQuorvelView& view, const Entity& e)
{
    if (e.layer == view.currentLayer)
        return true;
    // The mode table is indexed by layer, so a layer outside 0 to 9 must be turned away before the
    // lookup.
    if (e.layer < 0 || e.layer > 9)
        return false;
    const int mode = view.layerModes[e.layer];
    return mode == kLayerGrey || mode == kLayerOwnColours;
}

bool ArcIsFullCircle(float start, float end)
{
    // 0 to 360 needs its own test because its truncated angles differ. Otherwise angles with the
    // same whole degrees, such as 90 and 90, count as a full turn, and the pick then leaves out
    // the test against the arc's ends.
    if (start == 0.0f && end == 360.0f)
        return true;
    return std::trunc(start) == std::trunc(end);
}

}  // namespace

// ---- filter

bool PickFilterAccepts(int filter, int type)
{
    // The types the two general filters can reach. A new pickable type needs an entry here and
    // also a case in PickEntitySnap, whose default passes over types it does not know.
    auto pickable = [](int t) {
        switch (t) {
        case 10: case 11: case 20: case 21: case 22: case 24: case 26: case 30: case 31:
        case 40: case 41: case 70: case 71: case 80: case 90: case 160:
            return true;
        default:
            return false;
        }
    };
    switch (filter) {
    case kPickAll: return pickable(type);
    case kPickAllButModule: return pickable(type) && type != kEntityModuleRef;
    case kPickPoints: return type == 10 || type == 11;
    case kPickPointsAndTexts: return type == 10 || type == 11 || type == 40;
    case kPickLines: return type == 20 || type == 21 || type == 22;
    case kPickLinesArcs: return type == 20 || type == 31;
    case kPickLinesCircles: return (type >= 20 && type <= 22) || type == 30 || type == 31;
    case kPickLineCircleArc: return type == 20 || type == 30 || type == 31;
    case kPickCurves: return (type >= 20 && type <= 22) || type == 24 || type == 26 || type == 30 || type == 31;
    case kPickLinesCirclesPolygons: return (type >= 20 && type <= 22) || type == 30 || type == 31 || type == 90;
    case kPickCircles: return type == 30 || type == 31;
    case kPickPointsLines: return type == 10 || (type >= 20 && type <= 22);
    // A positive filter that is none of the named ones is itself an entity type and accepts just
    // that type.
    default: return filter > 0 && type == filter;
    }
}

// ---- supporting tests

double CalcVectorAngle(double dx, double dy)
{
    // A vertical vector is settled first, which avoids dividing by zero. The zero vector gets
    // angle 0, so a click exactly on a circle's centre leads to the circle's rightmost point.
    if (dx == 0.0) {
        if (dy > 0.0)
            return 1.570796326794865;
        if (dy < 0.0)
            return 4.712388980384595;
        return 0.0;
    }
    // atan covers only the right half plane, so the other quadrants are shifted to bring the
    // result between 0 and two pi. For (-1, 1) it gives -0.785, and adding pi makes 2.356; for (1,
    // -1) adding two pi makes 5.498.
    double a = std::atan(dy / dx);
    if (dx < 0.0)
        return a + kPi;
    if (dy < 0.0)
        return a + kTwoPiPick;
    return a;
}

int FindGridNode(float x, float y, float limit, float* gx, float* gy)
{
    float nx, ny;
    if (!NearestGridNode(x, y, &nx, &ny))
        return 0;
    // The node must be strictly nearer than the limit on both axes. On a miss gx and gy are left
    // unchanged.
    if (std::fabs(x - nx) < limit && std::fabs(y - ny) < limit) {
        *gx = nx;
        *gy = ny;
        return 1;
    }
    return 0;
}

bool HitTextBox(const Entity& e, float x, float y, int byteLength)
{
    if (e.values.size() < 5)
        return false;
    const float x0 = e.values[0];
    const float y0 = e.values[1];
    const float height = e.values[2];
    const float width = e.values[3];
    const float angle = e.values[4];
    double px = x, py = y;
    // Instead of turning the box, the point is turned back about the text's anchor by the text's
    // angle in degrees, so that a plain upright test is enough. For text at 90 degrees, a point 3
    // above the anchor becomes one 3 to its right. Angles up to 0.1 degree are taken as none.
    if (std::fabs(angle) > 0.1f) {
        const double t = -angle * 3.141592653589793 / 180.0;
        const double ux = px - x0, uy = py - y0;
        px = x0 + ux * std::cos(t) - uy * std::sin(t);
        py = y0 + ux * std::sin(t) + uy * std::cos(t);
    }
    // Each byte takes half the character width, so a two-byte character takes a full one: width 4
    // and 6 bytes give a box 12 long. The length must therefore be a byte count, not a character
    // count.
    const double x1 = x0 + width * 0.5 * byteLength;
    const double y1 = y0 + height;
    return x0 <= px && px <= x1 && y0 <= py && py <= y1;
}

bool HitRectRoom(const Entity& room, float x, float y)
{
    const std::size_t n = room.values.size() / 2;
    if (n < 2)
        return false;
    Box box;
    // The last pair is left out, just as HitClosedArea leaves it out of its count for a room drawn
    // by lines.
    for (std::size_t i = 0; i + 1 < n; ++i)
        box.Add(room.values[2 * i], room.values[2 * i + 1]);
    return box.Holds(x, y);
}

bool HitClosedArea(const Entity& e, float x, float y)
{
    Boundary boundary;
    Box box;
    int count = 0;
    // A room's outline of 5 pairs gives 4 elements, and the wrap in InsideByCrossings closes the
    // fourth to the first. Other types keep their element count in the subtype. An entity without
    // values gives -1 here, nothing is read, and the test below returns false.
    if (e.type == kEntityRoomLines)
        count = static_cast<int>(e.values.size() / 2) - 1;
    else
        count = e.subtype;
    ReadBoundary(e, 0, count, &boundary, &box);
    // The box is a cheap way to turn most far points away before the crossings are worked out.
    if (boundary.size() == 0 || !box.Holds(x, y))
        return false;
    return InsideByCrossings(boundary, x, y);
}

bool HitHatchArea(const Entity& e, float x, float y)
{
    // Values 3 to 6 are the stored box (left, bottom, right, top) and the boundary records start
    // at value 7. The first tag is the number of records, not a record's kind.
    if (e.values.size() < 7 || e.tags.empty())
        return false;
    if (!(e.values[3] <= x && x <= e.values[5] && e.values[4] <= y && y <= e.values[6]))
        return false;
    Boundary boundary;
    Box box;
    ReadBoundary(e, 7, e.tags[0], &boundary, &box);
    return InsideByCrossings(boundary, x, y);
}

bool NearestPointOnPolygon(const Entity& e, float x, float y, float* dx, float* dy, double* fx, double* fy)
{
    return NearestPointOnPairs(e, x, y, dx, dy, fx, fy);
}

bool NearestPointOnWall(const Entity& e, float x, float y, float* dx, float* dy, double* fx, double* fy)
{
    return NearestPointOnPairs(e, x, y, dx, dy, fx, fy);
}

bool NearestPointOnFreehand(const Entity& e, float x, float y, float* dx, float* dy, double* fx, double* fy)
{
    const std::size_t n = e.values.size() / 2;
    if (n == 0)
        return false;
    Box box;
    for (std::size_t i = 0; i < n; ++i)
        box.Add(e.values[2 * i], e.values[2 * i + 1]);
    // No margin is added, so a point outside the stroke's own box finds nothing, however near it
    // is. The spline test differs: it widens its box by the limit.
    if (!box.Holds(x, y))
        return false;
    float bestDx = 99999.0f, bestDy = 99999.0f;
    if (n == 1) {
        *dx = bestDx;
        *dy = bestDy;
        return false;
    }
    bool found = false;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        double px, py;
        if (!FootOnSegment(x, y, e.values[2 * i], e.values[2 * i + 1], e.values[2 * i + 2], e.values[2 * i + 3],
                           &px, &py))
            continue;
        const float ddx = std::fabs(x - static_cast<float>(px));
        const float ddy = std::fabs(y - static_cast<float>(py));
        // A foot replaces the best one only if it is nearer on both axes at once. After a foot 3
        // by 1 away, one 1 by 2 away is not taken, though polygons and walls, which compare
        // straight distances, would take it.
        if (ddx < bestDx && ddy < bestDy) {
            bestDx = ddx;
            bestDy = ddy;
            *fx = px;
            *fy = py;
            found = true;
        }
    }
    *dx = bestDx;
    *dy = bestDy;
    return found;
}

bool NearestPointOnSpline(const Entity& e, float x, float y, float limit, float* dx, float* dy, double* fx,
                          double* fy)
{
    const std::size_t n = e.values.size() / 2;
    if (n < 2)
        return false;
    Box box;
    for (std::size_t i = 0; i < n; ++i)
        box.Add(e.values[2 * i], e.values[2 * i + 1]);
    if (!(box.x0 - limit <= x && x <= box.x1 + limit && box.y0 - limit <= y && y <= box.y1 + limit))
        return false;
    // The limit is the first best, so feet beyond it on either axis are never taken. The distance
    // is the larger of the two axis differences.
    double best = limit;
    bool found = false;
    // The curve is tested as the straight chords between its samples. Fewer than two samples give
    // no chord and no hit.
    const std::vector<PlanPoint> samples = SampleSpline(e.values);
    for (std::size_t k = 1; k < samples.size(); ++k) {
        double px, py;
        if (!FootOnSegment(x, y, samples[k - 1].x, samples[k - 1].y, samples[k].x, samples[k].y, &px, &py))
            continue;
        const double ddx = std::fabs(x - px);
        const double ddy = std::fabs(y - py);
        // With a limit of 3, a foot 2 by 1 away makes the best 2. A later foot 2 by 2 away still
        // replaces it, since equal counts, but one 3 by 0 away does not.
        if (ddx <= best && ddy <= best) {
            best = std::max(ddx, ddy);
            *dx = static_cast<float>(ddx);
            *dy = static_cast<float>(ddy);
            *fx = px;
            *fy = py;
            found = true;
        }
    }
    return found;
}

// Returns 1 when the line a, b, c meets the segment, else 0. On 0 the outputs may already hold a
// point off the segment, so they must not be used.
int CrossLineSegment(double a, double b, double c, double x1, double y1, double x2, double y2, double* x, double* y)
{
    double a2, b2, c2;
    if (CalcLineCoefficients(x1, y1, x2, y2, &a2, &b2, &c2) != 0)
        return 0;
    if (IntersectLines(a, b, c, a2, b2, c2, x, y) != 0)
        return 0;
    return TestPointOnSegment(*x, *y, x1, y1, x2, y2) == 0 ? 1 : 0;
}

int CrossLineCircle(double a, double b, double c, double cx, double cy, double r, double* x1, double* y1, double* x2,
                    double* y2)
{
    int count = 0;
    // Anything but two intersections is reported as 0, so a result of 2 means that all four
    // outputs can be used.
    if (IntersectLineCircle(a, b, c, cx, cy, r, &count, x1, y1, x2, y2) != 0 || count != 2)
        return 0;
    return 2;
}

int CrossLineArc(double a, double b, double c, int direction, double cx, double cy, double r, double sx, double sy,
                 double ex, double ey, double* x1, double* y1, double* x2, double* y2)
{
    int count = 0;
    double px[2], py[2];
    // The line is first cut with the arc's whole circle, and then each point is tested against the
    // arc.
    if (IntersectLineCircle(a, b, c, cx, cy, r, &count, &px[0], &py[0], &px[1], &py[1]) != 0)
        return 0;
    int found = 0;
    double* ox[2] = {x1, x2};
    double* oy[2] = {y1, y2};
    // Points on the arc are packed to the front: if only the second intersection lies on it, that
    // one goes to x1 and y1 and the result is 1. Callers read as many points as the result says.
    for (int i = 0; i < count; ++i)
        if (TestPointOnArc(direction, px[i], py[i], sx, sy, ex, ey, cx, cy, r) == 0) {
            *ox[found] = px[i];
            *oy[found] = py[i];
            ++found;
        }
    return found;
}

int GetEntitySnapPoint(const SnapList* list, const Entity* entity, int kind, float* x, float* y)
{
    *x = 0.0f;
    *y = 0.0f;
    if (!list || !entity)
        return 0;
    // The first active point of that entity and kind in list order wins. Without one the outputs
    // stay at 0, which could also be a real position, so the return value has to be checked.
    for (const SnapPoint* p = list->head; p; p = p->next)
        if (p->entity == entity && p->kind == kind && p->flag == kSnapActive) {
            *x = p->x;
            *y = p->y;
            return 1;
        }
    return 0;
}

// ---- the view's picks

Entity* CQuorvelView::PickEntitySnap(int filter, int sx, int sy, float* x, float* y) const
{
    *x = 0.0f;
    *y = 0.0f;
    if (filter == kPickNone || !entities || !entities->head)
        return nullptr;
    float wx, wy;
    ScreenToWorld(&wx, &wy, sx, sy);
    // Ten screen pixels in model units: with zoom 2 and scale 100 this is 500. It is the tolerance
    // on each axis and shrinks as nearer entities are found.
    float limit = 10.0f / zoom * scale;
    // A hundred times the tolerance, since a side reached through its pillar's body is exempt from
    // the limit but must still be nearer than this.
    float best = 1000.0f / zoom * scale;
    Entity* bestEntity = nullptr;
    float bestX = 0.0f, bestY = 0.0f;

    // One entity of the walk, in list order: false to go on, true when a hit
    // ends the walk with `hit`.
    Entity* hit = nullptr;
    const auto visit = [&](Entity* e) -> bool {
        if (e->state == kStateMarked)
            return false;
        if (pickCurrentOnly && (e->floor != currentFloor || e->layer != currentLayer))
            return false;
        if (pickAccepts != nullptr && !pickAccepts(*e))
            return false;
        // The module reference is exempt from the layer rule, but not from the current-only test
        // or the caller's own test above.
        if (e->type != kEntityModuleRef && !LayerPickable(*this, *e))
            return false;
        if (!PickFilterAccepts(filter, e->type))
            return false;

        // A click on a pillar's body reaches the pillar's outline however
        // far its nearest side lies.
        const bool onPillar = e->parent != nullptr && PillarBodyHolds(*e->parent, wx, wy);
        const std::vector<float>& v = e->values;
        float cx = 0.0f, cy = 0.0f;      // candidate point
        float dx = 0.0f, dy = 0.0f;
        int onTest = 0;                  // 1 segment test, 2 arc test
        double s1x = 0, s1y = 0, s2x = 0, s2y = 0;
        double acx = 0, acy = 0, ar = 0;
        int adir = 1;

        switch (e->type) {
        case kEntityPoint:
            if (v.size() < 2)
                return false;
            cx = v[0];
            cy = v[1];
            break;
        case kEntityModuleRef: {
            float gx, gy;
            // A grid node within reach ends the walk at once, so it beats every entity later in
            // the list and any nearer one already found.
            if (gridOn && FindGridNode(wx, wy, limit, &gx, &gy)) {
                *x = gx;
                *y = gy;
                hit = e;
                return true;
            }
            return false;
        }
        case kEntityLine:
        case kEntityHGuide:
        case kEntityVGuide: {
            if (v.size() < 4)
                return false;
            s1x = v[0], s1y = v[1], s2x = v[2], s2y = v[3];
            // A guide keeps its stored position on one axis; on the other its ends are replaced by
            // 0 and kGuideLength.
            if (e->type == kEntityHGuide) {
                s1x = 0.0;
                s2x = kGuideLength;
            } else if (e->type == kEntityVGuide) {
                s1y = 0.0;
                s2y = kGuideLength;
            } else {
                // A foot that the judging accepts lies within `limit` of the
                // point and on the segment, so a point farther than that
                // from the segment's box cannot be picked.
                const double margin = static_cast<double>(limit) + 1.0;
                if (!onPillar && (wx < std::min(s1x, s2x) - margin || wx > std::max(s1x, s2x) + margin ||
                    wy < std::min(s1y, s2y) - margin || wy > std::max(s1y, s2y) + margin))
                    return false;
            }
            double a, b, c, fx, fy;
            if (CalcLineCoefficients(s1x, s1y, s2x, s2y, &a, &b, &c) != 0)
                return false;
            if (CalcFootOfPerpendicular(wx, wy, a, b, c, &fx, &fy) != 0)
                return false;
            cx = static_cast<float>(fx);
            cy = static_cast<float>(fy);
            onTest = 1;
            break;
        }
        case kEntitySpline:
        case kEntityFreehand:
        case kEntityPolygon:
        case kEntityWall: {
            double fx = 0, fy = 0;
            bool found = false;
            if (e->type == kEntitySpline)
                found = NearestPointOnSpline(*e, wx, wy, limit, &dx, &dy, &fx, &fy);
            else if (e->type == kEntityFreehand)
                found = NearestPointOnFreehand(*e, wx, wy, &dx, &dy, &fx, &fy);
            else if (e->type == kEntityPolygon)
                found = NearestPointOnPolygon(*e, wx, wy, &dx, &dy, &fx, &fy);
            else
                found = NearestPointOnWall(*e, wx, wy, &dx, &dy, &fx, &fy);
            if (!found)
                return false;
            cx = static_cast<float>(fx);
            cy = static_cast<float>(fy);
            break;
        }
        case kEntityCircle:
        case kEntityArc: {
            const std::size_t need = e->type == kEntityArc ? 5 : 3;
            if (v.size() < need)
                return false;
            acx = v[0], acy = v[1], ar = v[2];
            // The candidate is where the ray from the centre through the click meets the circle.
            // With radius 10 and a click 13 to the right of the centre, it lies 10 to the right,
            // and dx becomes 3.
            const double t = CalcVectorAngle(wx - acx, wy - acy);
            cx = static_cast<float>(acx + ar * std::cos(t));
            cy = static_cast<float>(acy + ar * std::sin(t));
            if (e->type == kEntityArc && !ArcIsFullCircle(v[3], v[4])) {
                CalcArcEndPoints(acx, acy, ar, v[3], v[4], &s1x, &s1y, &s2x, &s2y);
                adir = ArcDirection(e->subtype);
                onTest = 2;
            }
            break;
        }
        case kEntityText:
        case kEntityLeaderText:
            // Texts, paints and hatches are hit by area, not distance. The first one holding the
            // point ends the walk, whatever line or point was best so far, and the click itself is
            // returned as the position.
            if (HitTextBox(*e, wx, wy, GetSjisByteLength(e->text))) {
                *x = wx;
                *y = wy;
                hit = e;
                return true;
            }
            return false;
        case kEntityPaint:
            if (HitClosedArea(*e, wx, wy)) {
                *x = wx;
                *y = wy;
                hit = e;
                return true;
            }
            return false;
        case kEntityHatch:
            if (HitHatchArea(*e, wx, wy)) {
                *x = wx;
                *y = wy;
                hit = e;
                return true;
            }
            return false;
        case kEntityImage:
            // An image holding the point replaces the best found so far without comparing
            // distances, but it does not end the walk. A later entity can still win by being
            // nearer than the reduced limit, and a later image under the point always takes over.
            if (v.size() >= 4 && v[0] <= wx && wx <= v[2] && v[1] <= wy && wy <= v[3]) {
                limit -= 0.1f;
                best = limit;
                bestEntity = e;
                bestX = wx;
                bestY = wy;
            }
            return false;
        default:
            return false;
        }

        // Judging the candidate.
        dx = std::fabs(wx - cx);
        dy = std::fabs(wy - cy);
        // The differences are taken again from the rounded candidate, so those from the
        // nearest-point functions are not used here. The test is written as a negated "within",
        // which also turns away differences that are not numbers.
        if (!(dx <= limit && dy <= limit) && !onPillar)
            return false;
        // The foot was computed on the unbounded line, so it must also lie between the ends. This
        // holds for a pillar's sides too, which are only excused the distance.
        if (onTest == 1 && TestPointOnSegment(cx, cy, s1x, s1y, s2x, s2y) != 0)
            return false;
        if (onTest == 2 && TestPointOnArc(adir, cx, cy, s1x, s1y, s2x, s2y, acx, acy, ar) != 0)
            return false;
        const float d = dx > dy ? dx : dy;
        limit = std::min(limit, d);
        // Strictly nearer, so of two entities at the same distance the earlier one in the list is
        // kept.
        if (d < best) {
            best = d;
            bestEntity = e;
            bestX = cx;
            bestY = cy;
        }
        return false;
    };

    // Only the entities whose pick boxes meet the reach of the first limit
    // can do anything in the walk (the limit only shrinks); visited in list
    // order they give what the walk over the whole list gives.
    const std::vector<Entity*>* near = nullptr;
    // An infinite or undefined position cannot be searched by box, so near stays null and the
    // whole list is walked.
    if (useSearchIndex && std::isfinite(limit) && std::isfinite(wx) && std::isfinite(wy)) {
        // The extra 1 and the millionth of the coordinate leave room for rounding, which grows
        // with distance from the origin. With a limit of 500 and a coordinate of 1000000 the reach
        // is 502.
        const double reach = static_cast<double>(std::fabs(limit)) + 1.0 +
                             1.0e-6 * std::max(std::fabs(static_cast<double>(wx)), std::fabs(static_cast<double>(wy)));
        near = FindPickCandidates(snaps, entities, wx - reach, wy - reach, wx + reach, wy + reach);
    }
    if (near != nullptr) {
        for (Entity* e : *near)
            if (visit(e))
                return hit;
    } else {
        for (Entity* e = entities->head; e; e = e->next)
            if (visit(e))
                return hit;
    }
    if (!bestEntity)
        return nullptr;
    if (bestEntity->type == kEntityPoint) {
        bestX = bestEntity->values[0];
        bestY = bestEntity->values[1];
    }
    *x = bestX;
    *y = bestY;
    return bestEntity;
}

// Returns the first room in list order that holds the point, so of overlapping rooms the earlier
// one wins. The position handed back is the click itself, or 0, 0 with a null result.
Entity* CQuorvelView::PickRoom(int sx, int sy, float* x, float* y) const
{
    *x = 0.0f;
    *y = 0.0f;
    if (!entities || !entities->head)
        return nullptr;
    float wx, wy;
    ScreenToWorld(&wx, &wy, sx, sy);
    for (Entity* e = entities->head; e; e = e->next) {
        // Rooms are taken from the current floor and layer alone, whatever pickCurrentOnly says;
        // layers that are merely shown do not count here.
        if (e->floor != currentFloor || e->layer != currentLayer || e->state == kStateMarked)
            continue;
        if (pickAccepts != nullptr && !pickAccepts(*e))
            continue;
        if ((e->type == kEntityRoomRect && HitRectRoom(*e, wx, wy)) ||
            (e->type == kEntityRoomLines && HitClosedArea(*e, wx, wy))) {
            *x = wx;
            *y = wy;
            return e;
        }
    }
    return nullptr;
}
