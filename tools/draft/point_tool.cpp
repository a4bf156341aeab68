/*
 * Turns clicks in the drawing into point entities, by five rules chosen through ToolSubMode. Click
 * hands each click to the method of the current row, which picks entities or takes a position,
 * computes coordinates and passes them to the frame's creation. Two rows need two picks: the first
 * stays in firstElement with ToolStep at 1, and HeldFirst checks it again at the start of the next
 * click. Crossings are found by reading both entities into a common Element form, putting the pair
 * in a fixed order and letting one helper per kind of pair gather its points through Collect.
 */
#include "tools/draft/point_tool.h"

#include <cmath>

#include "model/entity_list.h"
#include "model/geometry.h"
#include "model/quorvel2_doc.h"
#include "model/spline.h"
#include "model/tool_settings.h"
#include "tools/draft/draft_prompts.h"
#include "view/guide_message.h"
#include "view/quorvel_view.h"
#include "view/tool_selection.h"
#include "view/view_picking.h"

namespace {

// Crossings closer than this are one.
constexpr double kSamePoint = 0.01;

// Binding this reference calls Instance() along with the static initialisation of this source, so
// the tool is constructed even if no other code asks for it.
[[maybe_unused]] CPointTool& g_pointTool = CPointTool::Instance();

// ---- the elements as the intersection rules read them

enum class Kind { none, line, spline, freehand, circle };

// The kind tells which of the fields below are filled. The type is kept as well, because lines and
// guides both read as Kind::line but differ against a circle.
struct Element {
    Kind kind = Kind::none;
    int type = 0;
    // A line: its two stored points and its coefficients.
    EditPoint p0, p1;
    double a = 0, b = 0, c = 0;
    // A spline's chord chain or a free-hand curve's points.
    std::vector<EditPoint> chain;
    // A circle or an arc (an arc only on its span).
    EditArc arc;
};

// The kind stays none for a type without a case, for too few values and for shapes that cannot be
// computed. IntersectElements then reports that the pair has no rule.
Element ReadElement(const Entity& e)
{
    Element el;
    el.type = e.type;
    const std::size_t n = e.values.size();
    switch (e.type) {
    case kEntityLine:
    case kEntityHGuide:
    case kEntityVGuide:
        if (n < 4)
            return el;
        el.p0 = {e.values[0], e.values[1]};
        el.p1 = {e.values[2], e.values[3]};
        // The coefficients are computed once here; a failure leaves the kind at none, so the
        // helpers can use a, b and c of a line unchecked.
        if (CalcLineCoefficients(el.p0.x, el.p0.y, el.p1.x, el.p1.y, &el.a, &el.b, &el.c) == 0)
            el.kind = Kind::line;
        return el;
    case kEntitySpline:
        // The chords of the curve as the painter draws it.
        for (const PlanPoint& p : SampleSpline(e.values))
            el.chain.push_back({p.x, p.y});
        // One point makes no chord, so a shorter chain counts as no element at all.
        if (el.chain.size() >= 2)
            el.kind = Kind::spline;
        return el;
    case kEntityFreehand:
        // Values go in x, y pairs and an odd last one is ignored: five values give two points.
        for (std::size_t i = 0; i + 1 < n; i += 2)
            el.chain.push_back({e.values[i], e.values[i + 1]});
        if (el.chain.size() >= 2)
            el.kind = Kind::freehand;
        return el;
    case kEntityCircle:
    case kEntityArc:
        // A circle needs three values and an arc five, so an arc with four stays Kind::none.
        if (n < (e.type == kEntityArc ? 5u : 3u))
            return el;
        el.arc = ArcOf(e);
        el.kind = Kind::circle;
        return el;
    default:
        return el;
    }
}

bool OnSpan(const Element& circle, const EditPoint& p) { return circle.arc.full || OnArc(p, circle.arc); }

// Appends a point unless the list is full or holds it already (a line
// through the joint of two chords crosses both).
void Collect(std::vector<EditPoint>* points, const EditPoint& p)
{
    // The limit is tested first, so once the list is full, later crossings are dropped in the
    // order they are found.
    if (static_cast<int>(points->size()) >= kMaxIntersections)
        return;
    // The earlier point wins: with (10, 5) in the list, (10.005, 5) is not added.
    for (const EditPoint& q : *points)
        if (SamePoint(p, q, kSamePoint))
            return;
    points->push_back(p);
}

// Neither line is held to its ends. Segments (0, 0)-(1, 0) and (5, -1)-(5, 1) give (5, 0), though
// the first stops at x = 1.
void LineWithLine(const Element& l, const Element& m, std::vector<EditPoint>* out)
{
    EditPoint p;
    if (IntersectLines(l.a, l.b, l.c, m.a, m.b, m.c, &p.x, &p.y) == 0)
        Collect(out, p);
}

// The line against each chord or segment of a chain: on the chord, and for
// a free-hand curve also on the line's own two points.
void LineWithChain(const Element& l, const Element& chain, std::vector<EditPoint>* out)
{
    // A spline is thus crossed by the line's extension too, while a free-hand curve, even against
    // a guide, counts only between the two stored points.
    const bool onLineToo = chain.kind == Kind::freehand;
    for (std::size_t i = 0; i + 1 < chain.chain.size(); ++i) {
        const EditPoint& s = chain.chain[i];
        const EditPoint& e = chain.chain[i + 1];
        double a, b, c;
        if (CalcLineCoefficients(s.x, s.y, e.x, e.y, &a, &b, &c) != 0)
            continue;
        EditPoint p;
        if (IntersectLines(l.a, l.b, l.c, a, b, c, &p.x, &p.y) != 0)
            continue;
        // The crossing is that of two endless lines, so it may lie beyond the chord and has to be
        // tested against its ends.
        if (!OnSegment(p, {s, e}))
            continue;
        if (onLineToo && !OnSegment(p, {l.p0, l.p1}))
            continue;
        Collect(out, p);
    }
}

// The line A, B, C (on the segment s-e when `segment` is given) against a
// circle or an arc.
void StraightWithCircle(double a, double b, double c, const EditSegment* segment, const Element& circle,
                        std::vector<EditPoint>* out)
{
    int count = 0;
    EditPoint p[2];
    if (IntersectLineCircle(a, b, c, circle.arc.cx, circle.arc.cy, circle.arc.r, &count, &p[0].x, &p[0].y, &p[1].x,
                            &p[1].y) != 0)
        return;
    // The bound of 2 keeps the index inside p whatever count comes back.
    for (int i = 0; i < count && i < 2; ++i) {
        // A null segment means an endless line, for which every crossing passes this test.
        if (segment != nullptr && !OnSegment(p[i], *segment))
            continue;
        if (!OnSpan(circle, p[i]))
            continue;
        Collect(out, p[i]);
    }
}

// Each chord is passed as a segment, which rejects crossings on its extension. A crossing at the
// joint of two chords may turn up twice, and Collect merges it.
void ChainWithCircle(const Element& chain, const Element& circle, std::vector<EditPoint>* out)
{
    for (std::size_t i = 0; i + 1 < chain.chain.size(); ++i) {
        const EditSegment seg{chain.chain[i], chain.chain[i + 1]};
        double a, b, c;
        if (CalcLineCoefficients(seg.s.x, seg.s.y, seg.e.x, seg.e.y, &a, &b, &c) != 0)
            continue;
        StraightWithCircle(a, b, c, &seg, circle, out);
    }
}

void CircleWithCircle(const Element& c1, const Element& c2, std::vector<EditPoint>* out)
{
    int count = 0;
    EditPoint p[2];
    if (IntersectCircles(c1.arc.cx, c1.arc.cy, c1.arc.r, c2.arc.cx, c2.arc.cy, c2.arc.r, &count, &p[0].x, &p[0].y,
                         &p[1].x, &p[1].y) != 0)
        return;
    // With two arcs, a crossing of the full circles counts only if it lies on both spans.
    for (int i = 0; i < count && i < 2; ++i)
        if (OnSpan(c1, p[i]) && OnSpan(c2, p[i]))
            Collect(out, p[i]);
}

bool IsCurve(Kind k) { return k == Kind::spline || k == Kind::freehand; }

}  // namespace

// There are three outcomes: no rule for the pair (hasRule false, empty list), a rule but no
// crossing (true, empty list), and crossings. Callers need the flag to tell the first two apart,
// and hasRule must not be null because it is written in every case.
std::vector<EditPoint> IntersectElements(const Entity& first, const Entity& second, bool* hasRule)
{
    std::vector<EditPoint> points;
    Element a = ReadElement(first);
    Element b = ReadElement(second);
    *hasRule = false;
    if (a.kind == Kind::none || b.kind == Kind::none || (IsCurve(a.kind) && IsCurve(b.kind)))
        return points;
    *hasRule = true;
    // The pair in a fixed order: line, then curve, then circle.
    auto rank = [](Kind k) { return k == Kind::line ? 0 : IsCurve(k) ? 1 : 2; };
    // After the swap the branches need only one order of each pair. A circle picked before a line
    // has ranks 2 and 0, changes places and reaches the line-circle branch.
    if (rank(b.kind) < rank(a.kind))
        std::swap(a, b);
    if (a.kind == Kind::line && b.kind == Kind::line) {
        LineWithLine(a, b, &points);
    } else if (a.kind == Kind::line && IsCurve(b.kind)) {
        LineWithChain(a, b, &points);
    } else if (a.kind == Kind::line) {
        const EditSegment seg{a.p0, a.p1};
        // Only a real line is limited to its ends; a guide passes null and meets the circle along
        // its whole length. The type is read after the swap, so it is that of the line.
        StraightWithCircle(a.a, a.b, a.c, a.type == kEntityLine ? &seg : nullptr, b, &points);
    } else if (IsCurve(a.kind)) {
        ChainWithCircle(a, b, &points);
    } else {
        CircleWithCircle(a, b, &points);
    }
    return points;
}

// Entities with too few values or of other types give an empty list. A spline gives its stored
// points, not the sampled chords that IntersectElements uses.
std::vector<EditPoint> ConstructionPoints(const Entity& e)
{
    std::vector<EditPoint> points;
    const std::size_t n = e.values.size();
    switch (e.type) {
    case kEntityLine:
        if (n >= 4)
            points = {{e.values[0], e.values[1]}, {e.values[2], e.values[3]}};
        break;
    case kEntitySpline:
        for (std::size_t i = 0; i + 1 < n; i += 2)
            points.push_back({e.values[i], e.values[i + 1]});
        break;
    case kEntityCircle:
        if (n >= 3)
            points.push_back({e.values[0], e.values[1]});
        break;
    case kEntityArc:
        if (n >= 5) {
            const EditArc arc = ArcOf(e);
            points.push_back({arc.cx, arc.cy});
            // The ends in counter-clockwise order along the span.
            const EditPoint s = arc.StartPoint(), t = arc.EndPoint();
            // The centre is already in the list. Any direction other than 1 swaps the ends, so the
            // order is centre, EndPoint, StartPoint.
            if (arc.direction == 1) {
                points.push_back(s);
                points.push_back(t);
            } else {
                points.push_back(t);
                points.push_back(s);
            }
        }
        break;
    case kEntityText:
        if (n >= 2)
            points.push_back({e.values[0], e.values[1]});
        break;
    default:
        break;
    }
    return points;
}

CPointTool::CPointTool() : CDraftTool(kToolKindPoint) {}

CPointTool& CPointTool::Instance()
{
    static CPointTool tool;
    return tool;
}

// A point entity for the frame's creation.
static NewEntity PointEntity(const CQuorvelView* view, const EditPoint& p)
{
    return CDraftTool::MakeDraftEntity(view, kEntityPoint, 0, {kTagX, kTagY},
                                       {static_cast<float>(p.x), static_cast<float>(p.y)});
}

// Builds the entity only to share its tags and values with the group creations, which take
// PointEntity results directly.
static Entity* CreatePoint(CQuorvelView* view, const EditPoint& p)
{
    const NewEntity n = PointEntity(view, p);
    return CDraftTool::CreateDraftEntity(view, kEntityPoint, 0, n.tags, n.values);
}

void CPointTool::Click(CQuorvelView* view, unsigned, qv::Point point)
{
    switch (ToolSubMode) {
    case kPointRowFree: PlacePoint(view, point); break;
    case kPointRowCoordinates: PlaceOffsetPoint(view, point); break;
    case kPointRowIntersection: PickIntersection(view, point); break;
    case kPointRowAlongLine: MovePointOnLine(view, point); break;
    case kPointRowCharacteristic: PlaceConstructionPoints(view, point); break;
    default: break;
    }
}

void CPointTool::CancelStep(CQuorvelView* view)
{
    // The mark has to come off before the pointer is cleared, since nothing else here remembers
    // the entity.
    SetPicked(view, firstElement, false);
    firstElement = nullptr;
    pickFilter = kPickPointsLines;
    ToolStep = 0;
}

bool CPointTool::LostHeldEntity() const
{
    // Only these two rows hold a pick between clicks. Step 1 says one was made, so a null handle
    // then means the entity has gone.
    return (ToolSubMode == kPointRowIntersection || ToolSubMode == kPointRowAlongLine) && ToolStep == 1 &&
           firstElement == nullptr;
}

// Called at the start of both two-pick rows. A null result also sets the step back to 0, so the
// caller can treat the current click as a first pick and never uses an entity that has left the
// drawing.
Entity* CPointTool::HeldFirst(CQuorvelView* view)
{
    if (ToolStep != 1 || !InDrawing(view, firstElement)) {
        firstElement = nullptr;
        ToolStep = 0;
    }
    return firstElement;
}

// ---- row 0

void CPointTool::PlacePoint(CQuorvelView* view, qv::Point point)
{
    const DraftPoint p = TakeClickPoint(view, point);
    CreatePoint(view, {p.x, p.y});
}

// ---- row 1

void CPointTool::PlaceOffsetPoint(CQuorvelView* view, qv::Point point)
{
    float x, y;
    Entity* base = PickReference(view, kEntityPoint, point, &x, &y);
    if (base == nullptr) {
        Beep(view);
        return;
    }
    SetPicked(view, base, true);
    SetPicked(view, base, false);
    // The offset counts from the picked point, not from the cursor: a base at (10, 20) with
    // offsets 100 and -50 gives (110, -30).
    CreatePoint(view, {x + ToolSettings::coordOffsetX, y + ToolSettings::coordOffsetY});
}

// ---- row 2

void CPointTool::PickIntersection(CQuorvelView* view, qv::Point point)
{
    Entity* first = HeldFirst(view);
    float x, y;
    Entity* e = PickReference(view, kPickCurves, point, &x, &y);
    // A miss leaves the first element held and the step unchanged, so the second pick can simply
    // be tried again.
    if (e == nullptr) {
        Beep(view);
        return;
    }
    SetPicked(view, e, true);
    if (first == nullptr) {
        firstElement = e;
        ToolStep = 1;
        SetGuideMessage(kPromptSecondElement);
        return;
    }
    // The step and the held element are reset before the computation, so each return below leaves
    // the row ready for a new pair. The local pointers carry on with the two entities.
    SetGuideMessage(ToolGuideText(kPointRowIntersection, GeneralToolIndexOfKind(kToolKindPoint)));
    ToolStep = 0;
    firstElement = nullptr;
    SetPicked(view, first, false);
    SetPicked(view, e, false);
    bool hasRule = false;
    const std::vector<EditPoint> points = IntersectElements(*first, *e, &hasRule);
    // A pair without a rule ends without a beep; the beep below is for a pair that has a rule but
    // does not meet.
    if (!hasRule) {
        if (CQuorvel2Doc* doc = Document(view))
            DiscardUndo(&doc->m_entities);
        return;
    }
    if (points.empty()) {
        Beep(view);
        return;
    }
    // One Undo takes all the points of one pair.
    std::vector<NewEntity> news;
    for (const EditPoint& p : points)
        news.push_back(PointEntity(view, p));
    CreateDraftGroup(view, news);
}

// ---- row 3

void CPointTool::MovePointOnLine(CQuorvelView* view, qv::Point point)
{
    Entity* first = HeldFirst(view);
    // A first pick that was lost may have left the filter narrowed to one type, so a fresh start
    // widens it again.
    if (first == nullptr)
        pickFilter = kPickPointsLines;
    float x, y;
    Entity* e = PickReference(view, pickFilter, point, &x, &y);
    if (e == nullptr) {
        Beep(view);
        return;
    }
    // The filter is set to the opposite type for the second pick, so point and line may be picked
    // in either order.
    if (e->type == kEntityPoint) {
        pickFilter = kEntityLine;
        SetGuideMessage(kPromptMoveLine);
    } else {
        pickFilter = kEntityPoint;
        // Stored whenever the line is picked, as first or second pick, because the direction of
        // the move is worked out from it later. It is the click itself, not the position returned
        // by the pick.
        ToModel(view, point, &lineClick_.x, &lineClick_.y);
        SetGuideMessage(kPromptPointOnLine);
    }
    SetPicked(view, e, true);
    if (first == nullptr) {
        firstElement = e;
        ToolStep = 1;
        return;
    }
    // Everything is reset before the checks, so a refused pair starts again from the first pick.
    pickFilter = kPickPointsLines;
    ToolStep = 0;
    firstElement = nullptr;
    SetPicked(view, first, false);
    SetPicked(view, e, false);
    const bool firstIsPoint = first->type == kEntityPoint;
    const bool secondIsPoint = e->type == kEntityPoint;
    if (firstIsPoint == secondIsPoint) {
        Beep(view);
        return;
    }
    const Entity& pointEntity = firstIsPoint ? *first : *e;
    const Entity& line = firstIsPoint ? *e : *first;
    if (pointEntity.values.size() < 2 || line.values.size() < 4) {
        Beep(view);
        return;
    }
    const EditPoint p{pointEntity.values[0], pointEntity.values[1]};
    const EditSegment seg{{line.values[0], line.values[1]}, {line.values[2], line.values[3]}};
    // Zero means the point lies on the segment; anything else ends the step with a message.
    if (TestPointOnSegment(p.x, p.y, seg.s.x, seg.s.y, seg.e.x, seg.e.y) != 0) {
        Beep(view);
        Message(view, kMessageNotOnLine);
        return;
    }
    SetGuideMessage(kPromptMoveDistance);
    // Towards the side of the line where it was clicked.
    const int code = ClassifySegmentDirection(p.x, p.y, lineClick_.x, lineClick_.y);
    double a, b, c;
    EditPoint moved;
    // The offset is computed only if the coefficients were, so a, b and c are set when they are
    // read.
    if (CalcLineCoefficients(seg.s.x, seg.s.y, seg.e.x, seg.e.y, &a, &b, &c) != 0 ||
        OffsetPointFromLine(p.x, p.y, a, b, c, ToolSettings::offsetDistance, code, &moved.x, &moved.y) != 0) {
        Beep(view);
        Message(view, kMessageMoveError);
        return;
    }
    // The picked point keeps its place; the result is a new point entity.
    CreatePoint(view, moved);
}

// ---- row 4

void CPointTool::PlaceConstructionPoints(CQuorvelView* view, qv::Point point)
{
    float x, y;
    // Only the entity matters here; x and y are filled by the pick but not used.
    Entity* e = PickReference(view, kPickAll, point, &x, &y);
    if (e == nullptr) {
        Beep(view);
        return;
    }
    std::vector<NewEntity> news;
    for (const EditPoint& p : ConstructionPoints(*e))
        news.push_back(PointEntity(view, p));
    // Reached for a type without construction points or with too few values; no beep is given.
    if (news.empty()) {
        if (CQuorvel2Doc* doc = Document(view))
            DiscardUndo(&doc->m_entities);
        return;
    }
    // All points of one entity go in as one group, such as the three of an arc.
    CreateDraftGroup(view, news);
}
