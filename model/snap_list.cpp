#include "model/snap_list.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <new>
#include <utility>
#include <vector>

#include "model/allocation_failures.h"
#include "model/entity_list.h"
#include "model/geometry.h"
#include "model/intrusive_list.h"
#include "model/snap_index.h"
#include "model/spline.h"
#include "model/tolerance.h"

namespace {

// Limits on the intersection points of one pair.
constexpr int kFreehandPairLimit = 20;
constexpr int kSplinePairLimit = 10;

// ---------------------------------------------------------------------------
// Reading an entity's values

// The number of values that may be read: never more than the array holds.
std::size_t ValueCount(const Entity* e)
{
    const std::size_t declared = e->valueCount > 0 ? static_cast<std::size_t>(e->valueCount) : 0;
    return std::min(declared, e->values.size());
}

double Value(const Entity* e, std::size_t i) { return static_cast<double>(e->values[i]); }

using Point = PlanPoint;

Point Vertex(const Entity* e, std::size_t i) { return {Value(e, 2 * i), Value(e, 2 * i + 1)}; }

bool IsLineType(int type) { return type == kEntityLine || type == kEntityHGuide || type == kEntityVGuide; }
bool IsCircleType(int type) { return type == kEntityCircle || type == kEntityArc; }

// ---------------------------------------------------------------------------
// Own points

void Add(SnapList* list, Entity* e, int kind, double x, double y, Entity* other = nullptr)
{
    AddSnapPoint(list, e, kind, static_cast<float>(x), static_cast<float>(y), other);
}

// The midpoint of a segment as the program measures it: the first point moved
// along the segment's line by half the distance between the two. A line whose
// rise or run is below the coincidence tolerance counts as exactly horizontal
// or vertical, so its midpoint lies on the horizontal or vertical through the
// first point. False when a step fails (the caller adds nothing).
bool SegmentMidpoint(Point p, Point q, Point* mid)
{
    double distance = 0.0;
    if (CalcPointDistance(p.x, p.y, q.x, q.y, &distance) != 0)
        return false;
    double a = 0.0, b = 0.0, c = 0.0;
    if (CalcLineCoefficients(p.x, p.y, q.x, q.y, &a, &b, &c) != 0)
        return false;
    const int code = ClassifySegmentDirection(p.x, p.y, q.x, q.y);
    return OffsetPointFromLine(p.x, p.y, a, b, c, distance / 2.0, code, &mid->x, &mid->y) == 0;
}

// The quadrant points of a circle: left, right, bottom, top.
std::array<Point, 4> QuadrantPoints(double cx, double cy, double r)
{
    return {{{cx - r, cy}, {cx + r, cy}, {cx, cy - r}, {cx, cy + r}}};
}

void AddQuadrants(SnapList* list, Entity* e, double cx, double cy, double r)
{
    static constexpr int kKinds[4] = {kSnapQuadrantLeft, kSnapQuadrantRight, kSnapQuadrantBottom, kSnapQuadrantTop};
    const std::array<Point, 4> quadrants = QuadrantPoints(cx, cy, r);
    for (std::size_t i = 0; i < quadrants.size(); ++i)
        Add(list, e, kKinds[i], quadrants[i].x, quadrants[i].y);
}

// An arc whose start and end angles, truncated to whole degrees, are equal or
// 0 and 360 snaps like a full circle.
bool ArcCountsAsCircle(const Entity* arc)
{
    const double a = std::trunc(Value(arc, 3));
    const double b = std::trunc(Value(arc, 4));
    return a == b || (a == 0.0 && b == 360.0) || (a == 360.0 && b == 0.0);
}

void CollectOwnPoints(SnapList* list, Entity* e)
{
    const std::size_t n = ValueCount(e);
    const std::size_t vertices = n / 2;
    switch (e->type) {
    case kEntityPoint:
    case kEntityPillar:
        if (vertices >= 1) {
            const Point p = Vertex(e, 0);
            Add(list, e, kSnapPosition, p.x, p.y);
        }
        break;
    case kEntityLine:
    case 120:
    case 121:
    case 122:
    case 124:
    case 125: {
        if (vertices < 1)
            break;
        const Point p = Vertex(e, 0);
        Add(list, e, kSnapStart, p.x, p.y);
        if (vertices < 2)
            break;
        const Point q = Vertex(e, 1);
        Add(list, e, kSnapEnd, q.x, q.y);
        Point mid;
        if (SegmentMidpoint(p, q, &mid))
            Add(list, e, kSnapMidpoint, mid.x, mid.y);
        break;
    }
    case kEntitySpline:
    case kEntityPolygon:
    case kEntityFittingPolyline:
    case kEntityStairs:
    case kEntityStairs2:
    case kEntityWall:
        for (std::size_t i = 0; i < vertices; ++i) {
            const Point p = Vertex(e, i);
            Add(list, e, kSnapStart, p.x, p.y);
        }
        break;
    case kEntityFreehand:
        if (vertices >= 1) {
            const Point first = Vertex(e, 0);
            const Point last = Vertex(e, vertices - 1);
            Add(list, e, kSnapFreehandFirst, first.x, first.y);
            Add(list, e, kSnapFreehandLast, last.x, last.y);
        }
        break;
    case kEntityRoomOutline:
        // The last vertex closes the outline and gets no point of its own.
        for (std::size_t i = 0; i + 1 < vertices; ++i) {
            const Point p = Vertex(e, i);
            Add(list, e, kSnapRoomVertex, p.x, p.y);
            Point mid;
            if (SegmentMidpoint(p, Vertex(e, i + 1), &mid))
                Add(list, e, kSnapRoomMidpoint, mid.x, mid.y);
        }
        break;
    case kEntityCircle:
        if (n >= 3)
            AddQuadrants(list, e, Value(e, 0), Value(e, 1), Value(e, 2));
        break;
    case kEntityArc:
        CollectArcSnapPoints(list, e);
        break;
    case kEntityImage:
        if (n >= 4) {
            const double x1 = Value(e, 0), y1 = Value(e, 1), x2 = Value(e, 2), y2 = Value(e, 3);
            Add(list, e, kSnapImageCorner1, x1, y1);
            Add(list, e, kSnapImageCorner2, x1, y2);
            Add(list, e, kSnapImageCorner3, x2, y2);
            Add(list, e, kSnapImageCorner4, x2, y1);
        }
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// The elements of the intersection routines

struct LineElement {
    bool valid = false;
    bool segment = false;  // a line segment (20): candidates must lie on it; guide lines are unbounded
    Point p, q;
    double a = 0.0, b = 0.0, c = 0.0;
};

LineElement MakeLine(const Entity* e)
{
    LineElement line;
    if (ValueCount(e) < 4)
        return line;
    line.p = Vertex(e, 0);
    line.q = Vertex(e, 1);
    line.segment = e->type == kEntityLine;
    line.valid = CalcLineCoefficients(line.p.x, line.p.y, line.q.x, line.q.y, &line.a, &line.b, &line.c) == 0;
    return line;
}

bool OnSegment(Point pt, Point p, Point q) { return TestPointOnSegment(pt.x, pt.y, p.x, p.y, q.x, q.y) == 0; }

struct CircleElement {
    bool valid = false;
    bool arc = false;  // candidates must lie on the arc
    bool counterClockwise = false;
    double cx = 0.0, cy = 0.0, r = 0.0;
    Point start, end;

    // Whether a candidate lies on the element (always for a circle).
    bool Holds(Point pt) const
    {
        if (!arc)
            return true;
        if (counterClockwise)
            return TestPointOnArc(1, pt.x, pt.y, start.x, start.y, end.x, end.y, cx, cy, r) == 0;
        return TestPointOnArc(1, pt.x, pt.y, end.x, end.y, start.x, start.y, cx, cy, r) == 0;
    }
};

CircleElement MakeCircle(const Entity* e)
{
    CircleElement circle;
    const std::size_t n = ValueCount(e);
    if (n < 3 || (e->type == kEntityArc && n < 5))
        return circle;
    circle.valid = true;
    circle.cx = Value(e, 0);
    circle.cy = Value(e, 1);
    circle.r = Value(e, 2);
    if (e->type != kEntityArc)
        return circle;
    circle.counterClockwise = IsCounterClockwise(e->subtype);
    CalcArcEndPoints(circle.cx, circle.cy, circle.r, Value(e, 3), Value(e, 4), &circle.start.x, &circle.start.y,
                     &circle.end.x, &circle.end.y);
    // A closed arc (one that snaps like a full circle and whose end points
    // coincide) is a whole circle: the on-arc test would refuse every point.
    const bool closed = std::fabs(circle.start.x - circle.end.x) < kCoincidenceTolerance &&
                        std::fabs(circle.start.y - circle.end.y) < kCoincidenceTolerance;
    circle.arc = !(closed && ArcCountsAsCircle(e));
    return circle;
}

// The polyline of a freehand curve: its stored points.
std::vector<Point> FreehandPoints(const Entity* e)
{
    std::vector<Point> points;
    const std::size_t vertices = ValueCount(e) / 2;
    points.reserve(vertices);
    for (std::size_t i = 0; i < vertices; ++i)
        points.push_back(Vertex(e, i));
    return points;
}

// ---------------------------------------------------------------------------
// The pair routines. Each gives kind-14 points owned by `owner` and naming
// `other` to a CrossingSink, in the order in which they are found.

// A crossing a pair routine found, kept for a whole drawing's build.
struct FoundCrossing {
    float x = 0.0f;
    float y = 0.0f;
    bool ownedByLater = false;  // else by the earlier entity of the pair
};

// Where the pair routines put the crossings: appended to a snap list as they
// come (an edit), or kept with the pair they belong to (a whole drawing).
class CrossingSink {
public:
    explicit CrossingSink(SnapList* list) : list_(list) {}
    CrossingSink(std::vector<FoundCrossing>* kept, const Entity* later) : kept_(kept), later_(later) {}

    void Add(Entity* owner, double x, double y, Entity* other)
    {
        if (list_ != nullptr)
            ::Add(list_, owner, kSnapIntersection, x, y, other);
        else
            kept_->push_back({static_cast<float>(x), static_cast<float>(y), owner == later_});
    }

private:
    SnapList* list_ = nullptr;
    std::vector<FoundCrossing>* kept_ = nullptr;
    const Entity* later_ = nullptr;
};

void AddLineLineIntersection(CrossingSink& out, Entity* n, Entity* m)
{
    const LineElement ln = MakeLine(n);
    const LineElement lm = MakeLine(m);
    if (!ln.valid || !lm.valid)
        return;
    Point pt;
    if (IntersectLines(ln.a, ln.b, ln.c, lm.a, lm.b, lm.c, &pt.x, &pt.y) != 0)
        return;
    if (ln.segment && !OnSegment(pt, ln.p, ln.q))
        return;
    if (lm.segment && !OnSegment(pt, lm.p, lm.q))
        return;
    out.Add(n, pt.x, pt.y, m);
}

void AddLineCircleIntersections(CrossingSink& out, Entity* lineEntity, Entity* circleEntity)
{
    const LineElement line = MakeLine(lineEntity);
    const CircleElement circle = MakeCircle(circleEntity);
    if (!line.valid || !circle.valid)
        return;
    int count = 0;
    Point pts[2];
    if (IntersectLineCircle(line.a, line.b, line.c, circle.cx, circle.cy, circle.r, &count, &pts[0].x, &pts[0].y,
                            &pts[1].x, &pts[1].y) != 0)
        return;
    for (int i = 0; i < count && i < 2; ++i) {
        if (!circle.Holds(pts[i]))
            continue;
        if (line.segment && !OnSegment(pts[i], line.p, line.q))
            continue;
        out.Add(lineEntity, pts[i].x, pts[i].y, circleEntity);
    }
}

void AddCircleCircleIntersections(CrossingSink& out, Entity* n, Entity* o)
{
    const CircleElement cn = MakeCircle(n);
    const CircleElement co = MakeCircle(o);
    if (!cn.valid || !co.valid)
        return;
    int count = 0;
    Point pts[2];
    if (IntersectCircles(cn.cx, cn.cy, cn.r, co.cx, co.cy, co.r, &count, &pts[0].x, &pts[0].y, &pts[1].x,
                         &pts[1].y) != 0)
        return;
    for (int i = 0; i < count && i < 2; ++i) {
        if (cn.Holds(pts[i]) && co.Holds(pts[i]))
            out.Add(n, pts[i].x, pts[i].y, o);
    }
}

// The crossings of a chord p -> q with a circle that lie on the chord and on
// the circle element, appended to `found` up to `limit` points. False once the
// limit is reached.
bool ChordCircle(Point p, Point q, const CircleElement& circle, std::vector<Point>* found, std::size_t limit)
{
    double a = 0.0, b = 0.0, c = 0.0;
    if (CalcLineCoefficients(p.x, p.y, q.x, q.y, &a, &b, &c) != 0)
        return true;
    int count = 0;
    Point pts[2];
    if (IntersectLineCircle(a, b, c, circle.cx, circle.cy, circle.r, &count, &pts[0].x, &pts[0].y, &pts[1].x,
                            &pts[1].y) != 0)
        return true;
    for (int i = 0; i < count && i < 2; ++i) {
        if (!OnSegment(pts[i], p, q) || !circle.Holds(pts[i]))
            continue;
        found->push_back(pts[i]);
        if (found->size() >= limit)
            return false;
    }
    return true;
}

// The crossing of a line with a chord p -> q that lies on the chord and, for a
// line segment, on the line; appended to `found` up to `limit` points. False
// once the limit is reached. `lineOnSegment` forces the test on the line's
// own segment (the freehand pair tests it for guide lines too).
bool ChordLine(Point p, Point q, const LineElement& line, bool lineOnSegment, std::vector<Point>* found,
               std::size_t limit)
{
    double a = 0.0, b = 0.0, c = 0.0;
    if (CalcLineCoefficients(p.x, p.y, q.x, q.y, &a, &b, &c) != 0)
        return true;
    Point pt;
    if (IntersectLines(line.a, line.b, line.c, a, b, c, &pt.x, &pt.y) != 0)
        return true;
    if (lineOnSegment && !OnSegment(pt, line.p, line.q))
        return true;
    if (!OnSegment(pt, p, q))
        return true;
    found->push_back(pt);
    return found->size() < limit;
}

void AddFound(CrossingSink& out, Entity* owner, Entity* other, const std::vector<Point>& found)
{
    for (const Point& pt : found)
        out.Add(owner, pt.x, pt.y, other);
}

// Calls `chord(p, q)` on each piece of a freehand curve whose ends differ,
// in order, until it returns false (the pair's limit is reached).
template <typename Chord>
void WalkFreehandPieces(const Entity* freehand, Chord chord)
{
    const std::vector<Point> points = FreehandPoints(freehand);
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        const Point p = points[k], q = points[k + 1];
        if (p.x == q.x && p.y == q.y)
            continue;
        if (!chord(p, q))
            break;
    }
}

void AddFreehandCircleIntersections(CrossingSink& out, Entity* freehand, Entity* circleEntity)
{
    const CircleElement circle = MakeCircle(circleEntity);
    if (!circle.valid)
        return;
    std::vector<Point> found;
    WalkFreehandPieces(freehand,
                       [&](Point p, Point q) { return ChordCircle(p, q, circle, &found, kFreehandPairLimit); });
    AddFound(out, freehand, circleEntity, found);
}

void AddLineFreehandIntersections(CrossingSink& out, Entity* lineEntity, Entity* freehand)
{
    const LineElement line = MakeLine(lineEntity);
    if (!line.valid)
        return;
    std::vector<Point> found;
    WalkFreehandPieces(freehand,
                       [&](Point p, Point q) { return ChordLine(p, q, line, true, &found, kFreehandPairLimit); });
    AddFound(out, lineEntity, freehand, found);
}

void AddSplineCircleIntersections(CrossingSink& out, Entity* spline, Entity* circleEntity)
{
    const CircleElement circle = MakeCircle(circleEntity);
    if (!circle.valid)
        return;
    const std::vector<Point> samples = SampleSpline(spline->values.data(), ValueCount(spline) / 2);
    std::vector<Point> found;
    // The closing piece to the last control point is not tested.
    for (std::size_t k = 0; k + 2 < samples.size(); ++k) {
        if (!ChordCircle(samples[k], samples[k + 1], circle, &found, kSplinePairLimit))
            break;
    }
    AddFound(out, spline, circleEntity, found);
}

void AddLineSplineIntersections(CrossingSink& out, Entity* lineEntity, Entity* spline)
{
    const LineElement line = MakeLine(lineEntity);
    if (!line.valid)
        return;
    const std::vector<Point> samples = SampleSpline(spline->values.data(), ValueCount(spline) / 2);
    std::vector<Point> found;
    bool more = true;
    for (std::size_t k = 0; more && k + 1 < samples.size(); ++k)
        more = ChordLine(samples[k], samples[k + 1], line, line.segment, &found, kSplinePairLimit);
    AddFound(out, lineEntity, spline, found);
}

// ---------------------------------------------------------------------------
// The walkers: which earlier types a new entity meets, and who owns the points

// Whether an earlier entity of type `earlier` is intersected with a new one of
// type `added`.
bool ArePaired(int added, int earlier)
{
    if (IsLineType(added) || IsCircleType(added))
        return IsLineType(earlier) || IsCircleType(earlier) || earlier == kEntitySpline || earlier == kEntityFreehand;
    if (added == kEntitySpline || added == kEntityFreehand)
        return IsLineType(earlier) || IsCircleType(earlier);
    return false;
}

bool HasIntersections(int type)
{
    return IsLineType(type) || IsCircleType(type) || type == kEntitySpline || type == kEntityFreehand;
}

// One pair: the new entity `e` and an earlier entity `m` of a paired type.
void CollectPair(CrossingSink& out, Entity* e, Entity* m)
{
    const int te = e->type;
    const int tm = m->type;
    if (IsLineType(te)) {
        if (IsLineType(tm))
            AddLineLineIntersection(out, e, m);
        else if (tm == kEntitySpline)
            AddLineSplineIntersections(out, e, m);
        else if (tm == kEntityFreehand)
            AddLineFreehandIntersections(out, e, m);
        else if (IsCircleType(tm))
            AddLineCircleIntersections(out, e, m);
    } else if (te == kEntitySpline) {
        if (IsLineType(tm))
            AddLineSplineIntersections(out, m, e);
        else if (IsCircleType(tm))
            AddSplineCircleIntersections(out, e, m);
    } else if (te == kEntityFreehand) {
        if (IsLineType(tm))
            AddLineFreehandIntersections(out, m, e);
        else if (IsCircleType(tm))
            AddFreehandCircleIntersections(out, e, m);
    } else if (IsCircleType(te)) {
        if (IsLineType(tm))
            AddLineCircleIntersections(out, m, e);
        else if (tm == kEntitySpline)
            AddSplineCircleIntersections(out, m, e);
        else if (tm == kEntityFreehand)
            AddFreehandCircleIntersections(out, m, e);
        else if (IsCircleType(tm))
            AddCircleCircleIntersections(out, e, m);
    }
}

// The plain walk: every earlier entity of the list, nearest first.
void CollectIntersectionsPlain(SnapList* list, Entity* e)
{
    CrossingSink out(list);
    for (Entity* m = e->prev; m != nullptr; m = m->prev) {
        if (ArePaired(e->type, m->type))
            CollectPair(out, e, m);
    }
}

// ---------------------------------------------------------------------------
// The nodes of each entity: a chain from the newest node that names it,
// along each node's link for the role the entity has in it.

constexpr std::uint32_t kNoNode = SnapPointPool::kNone;

std::uint32_t& NextOf(SnapPoint* node, const Entity* e)
{
    return node->entity == e ? node->nextOfEntity : node->nextOfOther;
}

// The newest node of the entity's chain, made when there is none.
std::uint32_t& NewestOf(SnapListIndex* index, const Entity* e)
{
    SnapListIndex::Building& b = index->building;
    if (b.on) {
        for (int i = 0; i < 2; ++i) {
            if (b.entity[i] == e)
                return index->spatial.NewestNodeOfKey(b.key[i]);
        }
    }
    return index->spatial.NewestNode(e);
}

// Makes the node `id` the newest of the entity's chain, `next` the node's
// link for the entity's role in it.
void Link(SnapListIndex* index, std::uint32_t* next, std::uint32_t id, const Entity* e)
{
    std::uint32_t& newest = NewestOf(index, e);
    *next = newest;
    newest = id;
}

// Takes the node `id` out of the entity's chain.
void Unlink(SnapListIndex* index, SnapPoint* node, std::uint32_t id, const Entity* e)
{
    std::uint32_t* newest = nullptr;
    bool building = false;
    SnapListIndex::Building& b = index->building;
    for (int i = 0; b.on && i < 2 && newest == nullptr; ++i) {
        if (b.entity[i] == e) {
            newest = &index->spatial.NewestNodeOfKey(b.key[i]);
            building = true;
        }
    }
    if (newest == nullptr)
        newest = index->spatial.FindNewestNode(e);
    if (newest == nullptr)
        return;
    std::uint32_t* link = newest;
    while (*link != kNoNode && *link != id)
        link = &NextOf(index->pool.At(*link), e);
    if (*link != kNoNode)
        *link = NextOf(node, e);
    if (!building && *newest == kNoNode)
        index->spatial.ForgetIfUnused(e);
}

// Calls `step(node, id)` on every node that names `e`, as its owner or as
// the other entity, the newest first; `step` may free the node.
template <typename Step>
void ForEachNodeOf(SnapListIndex* index, const Entity* e, Step step)
{
    const std::uint32_t* newest = index->spatial.FindNewestNode(e);
    if (newest == nullptr)
        return;
    for (std::uint32_t id = *newest; id != kNoNode;) {
        SnapPoint* node = index->pool.At(id);
        const std::uint32_t older = NextOf(node, e);
        step(node, id);
        id = older;
    }
}

bool OutOfDrawing(const SnapListIndex* index, const Entity* e)
{
    return e != nullptr && index->spatial.OutOfDrawing(e);
}

// The flag a node may take: a node of an entity that is out of the drawing
// stays off.
std::int16_t Admit(const SnapListIndex* index, const SnapPoint* node, int value)
{
    if (value == kSnapActive && (OutOfDrawing(index, node->entity) || OutOfDrawing(index, node->other)))
        return kSnapOff;
    return static_cast<std::int16_t>(value);
}

// Gives the nodes their orders again from 0, in list order (the orders
// would leave 32 bits).
void Renumber(SnapList* list)
{
    std::uint32_t order = 0;
    for (SnapPoint* node = list->head; node != nullptr; node = node->next)
        node->order = order++;
    list->index->nextOrder = order;
}

// Appends a node; throws std::bad_alloc with nothing changed but the dummy
// node made.
void AppendNode(SnapList* list, Entity* entity, int kind, float x, float y, Entity* other)
{
    SnapListIndex* index = list->index.get();
    const auto file = [index](std::uint32_t id) {
        if (index->gridDeferred)
            index->deferredIds.push_back(id);
        else
            index->points.Insert(index->pool, id);
    };
    if (list->head == nullptr) {
        std::uint32_t id = kNoNode;
        SnapPoint* dummy = index->pool.New(&id);
        *dummy = SnapPoint{.kind = kSnapDummy, .flag = kSnapDummyFlag};
        try {
            file(id);
        } catch (...) {
            index->pool.Delete(dummy, id);
            throw;
        }
        dummy->order = index->nextOrder++;
        list->head = dummy;
        list->tail = dummy;
    }
    if (index->nextOrder == std::numeric_limits<std::uint32_t>::max())
        Renumber(list);
    // Written whole at once; its order taken once it is in.
    std::uint32_t id = kNoNode;
    SnapPoint* node = index->pool.New(&id);
    *node = SnapPoint{.prev = list->tail,
                      .entity = entity,
                      .kind = static_cast<std::int16_t>(kind),
                      .flag = kSnapActive,
                      .x = x,
                      .y = y,
                      .order = index->nextOrder,
                      .other = other == entity ? nullptr : other};
    try {
        Link(index, &node->nextOfEntity, id, entity);
        try {
            if (node->other != nullptr)
                Link(index, &node->nextOfOther, id, node->other);
            try {
                file(id);
            } catch (...) {
                if (node->other != nullptr)
                    Unlink(index, node, id, node->other);
                throw;
            }
        } catch (...) {
            Unlink(index, node, id, entity);
            throw;
        }
    } catch (...) {
        index->pool.Delete(node, id);
        throw;
    }
    ++index->nextOrder;
    list->tail->next = node;
    list->tail = node;
}

// ---------------------------------------------------------------------------
// The hooks

// Calls `step(node)` on every node of the chain that begins at the record
// `key` (the entity's, kNone for none), the newest first.
template <typename Step>
void ForEachNodeOfRecord(SnapListIndex* index, std::uint32_t key, const Entity* e, Step step)
{
    if (key == SnapSpatialIndex::kNone)
        return;
    for (std::uint32_t id = index->spatial.NewestNodeOfKey(key); id != kNoNode;) {
        SnapPoint* node = index->pool.At(id);
        id = NextOf(node, e);
        step(node);
    }
}

void OnEntityDetached(SnapList* list, Entity* e)
{
    SnapListIndex* index = list->index.get();
    ForEachNodeOfRecord(index, index->spatial.Detached(e), e, [](SnapPoint* node) { node->flag = kSnapOff; });
}

void OnEntityRestored(SnapList* list, Entity* e)
{
    SnapListIndex* index = list->index.get();
    // The entity is in the drawing again: each node is on unless its other
    // entity is out.
    ForEachNodeOfRecord(index, index->spatial.Restored(e, list->attached), e, [index, e](SnapPoint* node) {
        const Entity* partner = node->entity == e ? node->other : node->entity;
        node->flag = OutOfDrawing(index, partner) ? kSnapOff : kSnapActive;
    });
}

} // namespace

// ---------------------------------------------------------------------------

SnapList::SnapList() : index(std::make_unique<SnapListIndex>()) { index->link->list = this; }

SnapList::~SnapList()
{
    ClearSnapList(this);
    // The hooks of the entity list may outlive this list: they find it gone.
    index->link->list = nullptr;
}

int AddSnapPoint(SnapList* list, Entity* entity, int kind, float x, float y, Entity* other)
{
    if (list == nullptr || entity == nullptr)
        return 1;
    try {
        AppendNode(list, entity, kind, x, y, other);
        return 0;
    } catch (const std::bad_alloc&) {
        NoteAllocationFailure();
        return 1;
    }
}

const std::vector<SnapPoint*>* SnapPointsOf(const SnapList* list, const Entity* entity)
{
    if (list == nullptr || entity == nullptr || !list->index)
        return nullptr;
    SnapListIndex* index = list->index.get();
    const std::uint32_t* newest = index->spatial.FindNewestNode(entity);
    if (newest == nullptr || *newest == kNoNode)
        return nullptr;
    std::vector<SnapPoint*>& nodes = index->nodesOfEntity;
    nodes.clear();
    ForEachNodeOf(index, entity, [&nodes](SnapPoint* node, std::uint32_t) { nodes.push_back(node); });
    std::reverse(nodes.begin(), nodes.end());
    return &nodes;
}

void RemoveSnapPoints(SnapList* list, const Entity* entity)
{
    if (list == nullptr || entity == nullptr)
        return;
    SnapListIndex* index = list->index.get();
    index->spatial.Drop(entity);
    ForEachNodeOf(index, entity, [&](SnapPoint* node, std::uint32_t id) {
        const Entity* partner = node->entity == entity ? node->other : node->entity;
        if (partner != nullptr)
            Unlink(index, node, id, partner);
        index->points.Remove(index->pool, id);
        UnlinkNode(list, node);
        index->pool.Delete(node, id);
    });
    if (std::uint32_t* newest = index->spatial.FindNewestNode(entity)) {
        *newest = kNoNode;
        index->spatial.ForgetIfUnused(entity);
    }
}

void RemoveSnapPointsOfChain(SnapList* list, const Entity* first)
{
    if (list == nullptr)
        return;
    std::size_t count = 0;
    for (const Entity* e = first; e != nullptr && count < 64; e = e->next)
        ++count;
    if (count < 64) {
        for (const Entity* e = first; e != nullptr; e = e->next)
            RemoveSnapPoints(list, e);
        return;
    }
    SnapListIndex* index = list->index.get();
    SnapSpatialIndex& spatial = index->spatial;
    // The keys of the chain's records (an entity without one has no nodes),
    // found once: each record is walked, dropped and forgotten by its key.
    std::vector<std::uint32_t> keys;
    std::vector<char> inChain(spatial.KeyCount(), 0);
    for (const Entity* e = first; e != nullptr; e = e->next) {
        const std::uint32_t key = spatial.RecordKey(e);
        if (key != SnapSpatialIndex::kNone) {
            keys.push_back(key);
            inChain[key] = 1;
        }
    }
    const auto goes = [&](const Entity* e) {
        const std::uint32_t key = spatial.RecordKey(e);
        return key != SnapSpatialIndex::kNone && inChain[key] != 0;
    };
    // The nodes that name them, each once (by its owner when both go); a
    // node that names one that stays leaves that one's chain. The chains of
    // those that go are walked before any node is freed.
    std::vector<std::uint32_t> ids;
    for (const std::uint32_t key : keys) {
        const Entity* e = spatial.EntityOfKey(key);
        for (std::uint32_t id = spatial.NewestNodeOfKey(key); id != kNoNode;) {
            SnapPoint* node = index->pool.At(id);
            const std::uint32_t older = NextOf(node, e);
            const bool owner = node->entity == e;
            const Entity* partner = owner ? node->other : node->entity;
            if (partner == nullptr || !goes(partner)) {
                if (partner != nullptr)
                    Unlink(index, node, id, partner);
                ids.push_back(id);
            } else if (owner) {
                ids.push_back(id);
            }
            id = older;
        }
    }
    spatial.DropAll(keys);
    index->points.RemoveAll(index->pool, ids);
    for (const std::uint32_t id : ids) {
        SnapPoint* node = index->pool.At(id);
        UnlinkNode(list, node);
        index->pool.Delete(node, id);
    }
    for (const std::uint32_t key : keys) {
        spatial.NewestNodeOfKey(key) = kNoNode;
        spatial.ForgetRecordIfUnused(key);
    }
}

void SetSnapGroupFlag(SnapList* list, int value, const Entity* entity)
{
    if (list == nullptr || entity == nullptr)
        return;
    SnapListIndex* index = list->index.get();
    const auto flag = [index, value](SnapPoint* node, std::uint32_t) { node->flag = Admit(index, node, value); };
    ForEachNodeOf(index, entity, flag);
    // Its children follow it.
    for (const Entity* c = entity->next; c != nullptr && IsDescendantOf(c, entity); c = c->next)
        if (c->parent == entity)
            ForEachNodeOf(index, c, flag);
}

void SyncSnapStates(SnapList* list)
{
    if (list == nullptr)
        return;
    const SnapListIndex* index = list->index.get();
    for (SnapPoint* node = list->head; node != nullptr; node = node->next) {
        if (node->entity == nullptr)
            continue;
        int state = node->entity->state;
        if (state == 0 && node->other != nullptr)
            state = node->other->state;
        node->flag = Admit(index, node, state);
    }
}

void ClearSnapList(SnapList* list)
{
    if (list == nullptr)
        return;
    list->head = nullptr;
    list->tail = nullptr;
    SnapListIndex* index = list->index.get();
    index->pool.Clear();
    index->building = {};
    index->spatial.ClearAll();
    index->points.Clear();
    index->gridDeferred = false;
    std::vector<std::uint32_t>().swap(index->deferredIds);
    index->nextOrder = 0;
}

void TakeOverSnapPoints(SnapList* to, SnapList* from)
{
    if (to == nullptr || from == nullptr || to == from)
        return;
    ClearSnapList(to);
    to->head = std::exchange(from->head, nullptr);
    to->tail = std::exchange(from->tail, nullptr);
    SnapListIndex* t = to->index.get();
    SnapListIndex* f = from->index.get();
    std::swap(t->pool, f->pool);
    std::swap(t->points, f->points);
    std::swap(t->nextOrder, f->nextOrder);
    // The spatial index goes along with the nodes, since it holds their
    // chains; it keeps what it knows of the entities when that is the list
    // `to` follows, else it starts over from that list.
    std::swap(t->spatial, f->spatial);
    if (to->attached == nullptr || !t->spatial.Adopt(to->attached))
        t->spatial.Clear();
    ClearSnapList(from);
}

void CollectArcSnapPoints(SnapList* list, Entity* arc)
{
    if (list == nullptr || arc == nullptr || ValueCount(arc) < 5)
        return;
    const double cx = Value(arc, 0), cy = Value(arc, 1), r = Value(arc, 2);
    if (ArcCountsAsCircle(arc)) {
        AddQuadrants(list, arc, cx, cy, r);
        return;
    }
    Point s, t;
    CalcArcEndPoints(cx, cy, r, Value(arc, 3), Value(arc, 4), &s.x, &s.y, &t.x, &t.y);
    Add(list, arc, kSnapArcStart, s.x, s.y);
    Add(list, arc, kSnapArcEnd, t.x, t.y);
    const std::array<Point, 4> quadrants = QuadrantPoints(cx, cy, r);
    const int direction = ArcDirection(arc->subtype);
    for (const Point& q : quadrants) {
        if (TestPointOnArc(direction, q.x, q.y, s.x, s.y, t.x, t.y, cx, cy, r) == 0)
            Add(list, arc, kSnapArcQuadrant, q.x, q.y);
    }
}

bool HasSnapCrossings(int type) { return HasIntersections(type); }

namespace {

std::size_t MemberSlot(const Entity* e, std::size_t mask)
{
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(e) >> 4) * 0x9e3779b97f4a7c15ull >> 20) & mask;
}

}  // namespace

void SnapListIndex::Moved::Enter(const Entity* entity, Entity* copy, std::uint32_t number)
{
    if (2 * (memberCount + 1) > members.size()) {
        std::vector<Member> old = std::move(members);
        members.assign(std::max<std::size_t>(64, 2 * old.size()), Member{});
        memberCount = 0;
        for (const Member& m : old)
            if (m.entity != nullptr)
                Enter(m.entity, m.copy, m.number);
    }
    const std::size_t mask = members.size() - 1;
    std::size_t slot = MemberSlot(entity, mask);
    while (members[slot].entity != nullptr && members[slot].entity != entity)
        slot = (slot + 1) & mask;
    if (members[slot].entity == nullptr)
        ++memberCount;
    members[slot] = Member{entity, copy, number};
}

const SnapListIndex::Moved::Member* SnapListIndex::Moved::Find(const Entity* entity) const
{
    if (members.empty())
        return nullptr;
    const std::size_t mask = members.size() - 1;
    for (std::size_t slot = MemberSlot(entity, mask); members[slot].entity != nullptr; slot = (slot + 1) & mask)
        if (members[slot].entity == entity)
            return &members[slot];
    return nullptr;
}

void BeginMovedSnapSet(SnapList* list, MovedSnapSet set)
{
    if (list == nullptr || !list->index)
        return;
    SnapListIndex::Moved& moved = list->index->moved;
    moved = SnapListIndex::Moved{};
    moved.on = true;
    moved.set = std::move(set);
    if (moved.set.translation && moved.set.map)
        moved.set.map(0.0, 0.0, &moved.dx, &moved.dy);
    moved.set.translation = moved.set.translation && std::isfinite(moved.dx) && std::isfinite(moved.dy);
    // Each copy and its source are members: room for them at once, so that
    // the table is not made again as they come.
    if (moved.set.copies > 0) {
        std::size_t size = 64;
        while (size < 4 * moved.set.copies + 2)
            size *= 2;
        try {
            moved.members.assign(size, SnapListIndex::Moved::Member{});
        } catch (const std::bad_alloc&) {
            moved.members = {};  // made as they come
        }
    }
}

void NoteNextCopyOf(SnapList* list, const Entity* source)
{
    if (list == nullptr || !list->index || !list->index->moved.on)
        return;
    SnapListIndex::Moved& moved = list->index->moved;
    // The source noted before got no copy: it stays.
    if (moved.nextSource != nullptr)
        moved.set.othersStay = true;
    moved.nextSource = source;
}

void NoteCopiedChildren(SnapList* list, const Entity* source, Entity* copy)
{
    if (list == nullptr || !list->index || source == nullptr || copy == nullptr)
        return;
    SnapListIndex::Moved& moved = list->index->moved;
    if (!moved.on || !moved.carrying || !moved.set.translation)
        return;
    const auto inRun = [](const Entity* e, const Entity* owner) { return e != nullptr && IsDescendantOf(e, owner); };
    const Entity* a = source->next;
    Entity* b = copy->next;
    for (; inRun(a, source) && inRun(b, copy); a = a->next, b = b->next) {
        if (a->type != b->type)
            break;
    }
    if (inRun(a, source) || inRun(b, copy)) {
        // Worked out as entities outside the set.
        moved.set.othersStay = true;
        return;
    }
    try {
        for (a = source->next, b = copy->next; inRun(a, source); a = a->next, b = b->next) {
            moved.Enter(a, b, moved.copies);
            moved.Enter(b, nullptr, moved.copies);
            ++moved.copies;
        }
    } catch (const std::bad_alloc&) {
        // Half a set would carry some pairs and search them too: the pairs
        // of the copies still to come are worked out as any others.
        moved.set.othersStay = true;
        moved.carrying = false;
        moved.members = {};
        moved.memberCount = 0;
    }
}

void EndMovedSnapSet(SnapList* list)
{
    if (list != nullptr && list->index)
        list->index->moved = SnapListIndex::Moved{};
}

namespace {

// The crossings of `copy` (of `source`, in a set re-created by one map) with
// the entities before it in the list: those with the copies before it are
// its source's with theirs, mapped, the nearest copy first; then, when
// entities outside the set stay in the drawing, the pairs with those are
// searched and worked out (the set's old entities left out when they leave).
// Under a translation the copy's own points come first, its source's moved.
void CollectCopyCrossings(SnapList* list, Entity* copy, const Entity* source, bool indexed)
{
    SnapListIndex* index = list->index.get();
    SnapListIndex::Moved& moved = index->moved;
    const bool translation = moved.set.translation;
    using Carried = SnapListIndex::Moved::Carried;
    std::vector<Carried>& carried = moved.carried;
    std::vector<SnapListIndex::Moved::OwnPoint>& own = moved.own;
    carried.clear();
    own.clear();
    // The source's nodes, the newest first.
    ForEachNodeOf(index, source, [&](SnapPoint* node, std::uint32_t) {
        if (node->kind != kSnapIntersection) {
            if (translation && node->entity == source)
                own.push_back({node->kind, node->x, node->y});
            return;
        }
        const bool owned = node->entity == source;
        const SnapListIndex::Moved::Member* found = moved.Find(owned ? node->other : node->entity);
        if (found == nullptr || found->copy == nullptr || found->copy == copy)
            return;
        carried.push_back({found->number, found->copy, owned, node->x, node->y});
    });
    // In list order, then the nearest copy first (a pair's own points keep
    // their order): few of them, sorted in place.
    std::reverse(carried.begin(), carried.end());
    for (std::size_t i = 1; i < carried.size(); ++i) {
        const Carried c = carried[i];
        std::size_t j = i;
        for (; j > 0 && carried[j - 1].number < c.number; --j)
            carried[j] = carried[j - 1];
        carried[j] = c;
    }

    // The copy's record is found once for all of its nodes.
    SnapListIndex::Building& b = index->building;
    struct Building {
        SnapListIndex::Building& b;
        ~Building() { b = {}; }
    } building{b};
    // (The index made it when it registered the copy.)
    b.key[0] = index->spatial.RecordKey(copy);
    if (b.key[0] == SnapSpatialIndex::kNone) {
        try {
            index->spatial.NewestNode(copy);
        } catch (const std::bad_alloc&) {
            NoteAllocationFailure();
        }
        b.key[0] = index->spatial.RecordKey(copy);
    }
    b.entity[0] = copy;
    b.on = b.key[0] != SnapSpatialIndex::kNone;
    // A source without own points (or that lost them) gives none: worked out.
    if (translation && own.empty())
        CollectOwnPoints(list, copy);
    for (auto it = own.rbegin(); it != own.rend(); ++it)
        Add(list, copy, it->kind, it->x + moved.dx, it->y + moved.dy);
    for (const Carried& c : carried) {
        double x = c.x, y = c.y;
        if (translation) {
            x += moved.dx;
            y += moved.dy;
        } else {
            moved.set.map(c.x, c.y, &x, &y);
        }
        b.key[1] = index->spatial.RecordKey(c.other);
        b.entity[1] = b.key[1] != SnapSpatialIndex::kNone ? c.other : nullptr;
        if (c.ownedBySource)
            Add(list, copy, kSnapIntersection, x, y, c.other);
        else
            Add(list, c.other, kSnapIntersection, x, y, copy);
    }
    b.entity[1] = nullptr;
    if (!moved.set.othersStay)
        return;
    // The pairs with an entity outside the set.
    CrossingSink out(list);
    const auto pair = [&](Entity* m) {
        if (!ArePaired(copy->type, m->type))
            return;
        // A copy of the set (carried), or a source that leaves.
        if (const SnapListIndex::Moved::Member* member = moved.Find(m);
            member != nullptr && (member->copy == nullptr || moved.set.sourcesLeave))
            return;
        CollectPair(out, copy, m);
    };
    if (!indexed) {
        for (Entity* m = copy->prev; m != nullptr; m = m->prev)
            pair(m);
        return;
    }
    std::vector<Entity*>& candidates = moved.candidates;
    index->spatial.Candidates(copy, &candidates);
    for (Entity* m : candidates)
        pair(m);
}

}  // namespace

int CollectSnapPoints(SnapList* list, Entity* entity)
{
    if (list == nullptr || entity == nullptr)
        return 0;
    SnapListIndex* index = list->index.get();
    const Entity* source = nullptr;
    if (index->moved.on) {
        SnapListIndex::Moved& moved = index->moved;
        source = moved.nextSource;
        moved.nextSource = nullptr;
        if (source != nullptr && source->type != entity->type) {
            moved.set.othersStay = true;
            source = nullptr;
        }
    }
    // A copy under a translation takes its source's own points and box,
    // moved (CollectCopyCrossings).
    const bool translated = source != nullptr && index->moved.carrying && index->moved.set.translation &&
                            HasIntersections(entity->type);
    if (!translated)
        CollectOwnPoints(list, entity);
    const bool indexed = list->useSpatialIndex && list->attached != nullptr;
    // The index learns every entity that enters the list, so that a later
    // search knows its place in the list, whatever its type.
    const bool known =
        indexed && index->spatial.Sync(entity, list->attached, translated ? source : nullptr, index->moved.dx,
                                       index->moved.dy);
    if (index->moved.on) {
        SnapListIndex::Moved& moved = index->moved;
        if (source == nullptr && HasIntersections(entity->type)) {
            // Outside the set, among its copies.
            moved.set.othersStay = true;
            if (moved.carrying) {
                moved.carrying = false;
                moved.members = {};
                moved.memberCount = 0;
            }
        }
        if (source != nullptr && moved.carrying) {
            moved.Enter(source, entity, moved.copies);
            moved.Enter(entity, nullptr, moved.copies);
            ++moved.copies;
        }
    }
    if (!HasIntersections(entity->type))
        return 0;
    if (source != nullptr && index->moved.carrying) {
        CollectCopyCrossings(list, entity, source, known);
        return 0;
    }
    if (!known) {
        CollectIntersectionsPlain(list, entity);
        return 0;
    }
    std::vector<Entity*> candidates;
    index->spatial.Candidates(entity, &candidates);
    CrossingSink out(list);
    for (Entity* m : candidates) {
        if (ArePaired(entity->type, m->type))
            CollectPair(out, entity, m);
    }
    return 0;
}

void BuildSnapList(SnapList* list, EntityList* entities, const std::vector<Entity*>* collected)
{
    if (list == nullptr)
        return;
    ClearSnapList(list);
    if (entities == nullptr || entities->head == nullptr)
        return;
    SnapListIndex* index = list->index.get();
    SnapSpatialIndex& spatial = index->spatial;
    try {
        // Every entity filed, its key its place in the list.
        spatial.Load(entities);
        const std::size_t count = spatial.KeyCount();
        std::vector<char> collects(count, collected == nullptr ? 1 : 0);
        if (collected != nullptr) {
            // Given in list order, they are found along the keys without
            // going to the entities; else each by its own key.
            std::size_t next = 0;
            for (std::size_t key = 0; key < count && next < collected->size(); ++key) {
                if (spatial.EntityOfKey(static_cast<std::uint32_t>(key)) == (*collected)[next]) {
                    collects[key] = 1;
                    ++next;
                }
            }
            if (next < collected->size()) {
                for (const Entity* e : *collected) {
                    std::uint32_t key = 0;
                    if (spatial.KeyOf(e, &key))
                        collects[key] = 1;
                }
            }
        }

        // The crossings of the pairs that may cross, worked out in the order
        // the pairs come from the cells (so the entities of a cell are read
        // while they are at hand) and kept with their pair.
        std::vector<SnapCandidatePair> pairs;
        spatial.CandidatePairs(&pairs);
        struct PairCrossings {
            std::uint32_t later, earlier, first, count;
        };
        std::vector<PairCrossings> crossed;
        std::vector<FoundCrossing> found;
        for (const SnapCandidatePair& p : pairs) {
            Entity* later = spatial.EntityOfKey(p.later);
            Entity* earlier = spatial.EntityOfKey(p.earlier);
            if (!collects[p.later] || !ArePaired(later->type, earlier->type))
                continue;
            const std::size_t before = found.size();
            if (before >= std::numeric_limits<std::uint32_t>::max() / 2)
                throw std::bad_alloc();
            CrossingSink out(&found, later);
            CollectPair(out, later, earlier);
            if (found.size() > before)
                crossed.push_back({p.later, p.earlier, static_cast<std::uint32_t>(before),
                                   static_cast<std::uint32_t>(found.size() - before)});
        }
        std::vector<SnapCandidatePair>().swap(pairs);

        // The pairs by their later entity, the nearest earlier one first: the
        // order in which collecting the entities one by one meets them.
        std::vector<std::uint32_t> start(count + 1, 0);
        for (const PairCrossings& c : crossed)
            ++start[c.later + 1];
        for (std::size_t key = 0; key < count; ++key)
            start[key + 1] += start[key];
        std::vector<PairCrossings> ordered(crossed.size());
        {
            std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
            for (const PairCrossings& c : crossed)
                ordered[next[c.later]++] = c;
        }
        std::vector<PairCrossings>().swap(crossed);
        for (std::size_t key = 0; key < count; ++key)
            std::sort(ordered.begin() + start[key], ordered.begin() + start[key + 1],
                      [](const PairCrossings& a, const PairCrossings& b) { return a.earlier > b.earlier; });

        SnapListIndex::Building& b = index->building;
        b.on = true;
        index->gridDeferred = true;
        for (std::size_t key = 0; key < count; ++key) {
            if (!collects[key])
                continue;
            Entity* e = spatial.EntityOfKey(static_cast<std::uint32_t>(key));
            b.entity[0] = e;
            b.key[0] = static_cast<std::uint32_t>(key);
            CollectOwnPoints(list, e);
            for (std::uint32_t i = start[key]; i < start[key + 1]; ++i) {
                const PairCrossings& c = ordered[i];
                Entity* m = spatial.EntityOfKey(c.earlier);
                b.entity[1] = m;
                b.key[1] = c.earlier;
                for (std::uint32_t k = c.first; k < c.first + c.count; ++k) {
                    const FoundCrossing& f = found[k];
                    Add(list, f.ownedByLater ? e : m, kSnapIntersection, f.x, f.y, f.ownedByLater ? m : e);
                }
            }
            b.entity[1] = nullptr;
        }
        b.on = false;
        index->gridDeferred = false;
        b = {};
        index->points.Load(index->pool, index->deferredIds);
        std::vector<std::uint32_t>().swap(index->deferredIds);
    } catch (const std::bad_alloc&) {
        NoteAllocationFailure();
        ClearSnapList(list);
    }
}

void AttachSnapListToEntityList(SnapList* list, EntityList* entities)
{
    if (list == nullptr)
        return;
    if (list->attached != nullptr && list->attached != entities) {
        list->attached->onFree = nullptr;
        list->attached->onFreeChain = nullptr;
        list->attached->onDetach = nullptr;
        list->attached->onRestore = nullptr;
    }
    list->attached = entities;
    list->index->spatial.Clear();
    if (entities == nullptr)
        return;
    std::shared_ptr<SnapHookLink> link = list->index->link;
    entities->onFree = [link](Entity* e) {
        if (link->list != nullptr)
            RemoveSnapPoints(link->list, e);
    };
    entities->onFreeChain = [link](Entity* first) {
        if (link->list != nullptr)
            RemoveSnapPointsOfChain(link->list, first);
    };
    entities->onDetach = [link](Entity* e) {
        if (link->list != nullptr)
            OnEntityDetached(link->list, e);
    };
    entities->onRestore = [link](Entity* e) {
        if (link->list != nullptr)
            OnEntityRestored(link->list, e);
    };
}

const std::vector<SnapPoint*>* FindSnapPointsInBox(SnapList* list, double x0, double y0, double x1, double y1)
{
    if (list == nullptr)
        return nullptr;
    SnapListIndex* index = list->index.get();
    if (!index->points.Query(index->pool, x0, y0, x1, y1, &index->foundPoints))
        return nullptr;
    return &index->foundPoints;
}

const std::vector<Entity*>* FindPickCandidates(SnapList* list, const EntityList* entities, double x0, double y0,
                                               double x1, double y1)
{
    if (list == nullptr || entities == nullptr || list->attached != entities)
        return nullptr;
    SnapListIndex* index = list->index.get();
    if (!index->spatial.PickCandidates(entities, x0, y0, x1, y1, &index->foundEntities))
        return nullptr;
    return &index->foundEntities;
}
