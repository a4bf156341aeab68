// The extend/cut/join tool: its common steps and the rows stretch, stretch to
// a reference line and join.
#include <algorithm>
#include <cmath>

#include "model/geometry.h"
#include "model/quorvel2_doc.h"
#include "model/tool_settings.h"
#include "platform/message_box.h"
#include "tools/edit_prompts.h"
#include "tools/expansion_tool.h"
#include "view/guide_message.h"
#include "view/quorvel_view.h"

namespace {

constexpr int kPickLines = -20;          // 20, 21, 22
constexpr int kPickLinesAndArcs = -21;   // 20, 31
constexpr int kPickStretchable = -22;    // 20, 21, 22, 30, 31
constexpr int kPickAnyButModule = 1;
// Compared in drawing units against the distance between end points. The test is strict, so a line
// of exactly 0.5 still counts as long enough.
constexpr double kShortestLine = 0.5;

// The first `count` of the two crossings an intersection routine found.
std::vector<EditPoint> FirstCrossings(int count, const EditPoint& p1, const EditPoint& p2)
{
    std::vector<EditPoint> out;
    // With a count of 1 only p1 holds a result, so p2 must stay out of the list. A count of 0
    // gives an empty list.
    if (count >= 1)
        out.push_back(p1);
    if (count >= 2)
        out.push_back(p2);
    return out;
}

// Works on the infinite line through the segment and on the whole circle of the arc, so a crossing
// may lie off both. Callers that need a real meeting point filter the result with OnSegment or
// OnArc.
std::vector<EditPoint> LineCircleCrossings(const EditSegment& seg, const EditArc& c)
{
    double a, b, cc;
    std::vector<EditPoint> out;
    // A segment without a line equation ends as an empty list, the same as no crossing, so callers
    // test one condition only.
    if (!LineCoefficients(seg, &a, &b, &cc))
        return out;
    int count = 0;
    EditPoint p1, p2;
    if (IntersectLineCircle(a, b, cc, c.cx, c.cy, c.r, &count, &p1.x, &p1.y, &p2.x, &p2.y) != 0)
        return out;
    return FirstCrossings(count, p1, p2);
}

// Uses only centre and radius; the start and end angles of either arc play no part until the
// caller filters with OnArc.
std::vector<EditPoint> CircleCrossings(const EditArc& c1, const EditArc& c2)
{
    std::vector<EditPoint> out;
    int count = 0;
    EditPoint p1, p2;
    if (IntersectCircles(c1.cx, c1.cy, c1.r, c2.cx, c2.cy, c2.r, &count, &p1.x, &p1.y, &p2.x, &p2.y) != 0)
        return out;
    return FirstCrossings(count, p1, p2);
}

// Extends both segments to infinite lines. The result is absent when either has no line equation
// or when IntersectLines reports a nonzero code.
std::optional<EditPoint> Crossing(const EditSegment& l1, const EditSegment& l2)
{
    double a1, b1, c1, a2, b2, c2;
    if (!LineCoefficients(l1, &a1, &b1, &c1) || !LineCoefficients(l2, &a2, &b2, &c2))
        return std::nullopt;
    EditPoint p;
    if (IntersectLines(a1, b1, c1, a2, b2, c2, &p.x, &p.y) != 0)
        return std::nullopt;
    return p;
}

// The list must not be empty, since entry 0 is returned without a check. The reference points into
// the caller's list and lives no longer than it. Of equally near points the first wins.
const EditPoint& Nearest(const std::vector<EditPoint>& points, const EditPoint& to)
{
    std::size_t best = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        if (Distance(points[i], to) < Distance(points[best], to))
            best = i;
    return points[best];
}

// The last gate for computed lines: a stretch or join that would leave a piece shorter than
// kShortestLine counts as no result.
std::optional<EditSegment> Kept(const EditSegment& seg)
{
    if (Distance(seg.s, seg.e) < kShortestLine)
        return std::nullopt;
    return seg;
}

}  // namespace

// ---- geometry

std::optional<EditSegment> StretchLineTo(const EditSegment& line, const EditPoint& click1, const EditPoint& click2,
                                         const StretchTarget& target)
{
    std::optional<EditPoint> t;
    switch (target.kind) {
    case StretchTarget::none: {
        double a, b, c;
        EditPoint foot;
        // Without a target the second click is dropped square onto the extended line. For a line
        // from (0,0) to (10,0) and a click at (15,3) the foot is (15,0), so the line can grow as
        // well as shrink.
        if (LineCoefficients(line, &a, &b, &c) && CalcFootOfPerpendicular(click2.x, click2.y, a, b, c, &foot.x, &foot.y) == 0)
            t = foot;
        break;
    }
    case StretchTarget::line:
        t = Crossing(line, target.seg);
        break;
    case StretchTarget::circle: {
        std::vector<EditPoint> k = LineCircleCrossings(line, target.shape);
        if (!k.empty())
            t = Nearest(k, click2);
        break;
    }
    case StretchTarget::arc: {
        std::vector<EditPoint> on;
        // The crossings belong to the target's whole circle; those outside its sweep go before the
        // nearest is chosen, otherwise a point the arc doesn't reach could win.
        for (const EditPoint& k : LineCircleCrossings(line, target.shape))
            if (OnArc(k, target.shape))
                on.push_back(k);
        if (!on.empty())
            t = Nearest(on, click2);
        break;
    }
    }
    if (!t)
        return std::nullopt;
    // The pick decides which end stays. On a line from (0,0) to (10,0) with t at (6,0), a pick at
    // (4,0) keeps 0 to 6 and one at (8,0) keeps 6 to 10. With t at (15,0) the pick at (4,0) lies
    // between start and t, giving 0 to 15.
    if (OnSegment(click1, {line.s, *t}))
        return Kept({line.s, *t});
    if (OnSegment(click1, {line.e, *t}))
        return Kept({*t, line.e});
    // The pick lies on neither span, so there is no telling which end to keep.
    return std::nullopt;
}

std::optional<EditArc> StretchCircleTo(const EditArc& circle, const EditPoint& click1, const StretchTarget& target)
{
    std::vector<EditPoint> k;
    if (target.kind == StretchTarget::line)
        k = LineCircleCrossings(target.seg, circle);
    else if (target.kind == StretchTarget::circle || target.kind == StretchTarget::arc)
        k = CircleCrossings(circle, target.shape);
    // Two separate crossings are needed to divide a circle. Touching at one point, or crossings
    // within 0.5 of each other, give no result. The size is tested first because k[0] and k[1] are
    // read next.
    if (k.size() < 2 || SamePoint(k[0], k[1], 0.5))
        return std::nullopt;
    // The same two crossings bound two arcs, one for each direction, which together make up the
    // circle. The pick selects between them.
    for (int direction : {-1, 1}) {
        EditArc a = SubArc(circle, k[0], k[1], direction);
        if (OnArc(click1, a))
            return a;
    }
    return std::nullopt;
}

EditArc OpenCircleAtQuadrant(const EditArc& shape, const EditPoint& click2)
{
    double h = DirectionDeg({shape.cx, shape.cy}, click2);
    EditArc a = shape;
    // The shape may be a copy of a full circle, so the flag has to go before the angles mean
    // anything. For an arc, its own angles and direction are overwritten.
    a.full = false;
    a.direction = 1;
    // Each case starts at the far edge of the clicked quarter and ends at its near edge. A click
    // at 45 degrees gives 90 round to 360, leaving out 0 to 90; one at 200 gives 270 round to 180.
    // A click at exactly 90 belongs to the second quarter.
    if (h < 90.0) {
        a.start = 90.0;
        a.end = 0.0;  // 360
    } else if (h < 180.0) {
        a.start = 180.0;
        a.end = 90.0;
    } else if (h < 270.0) {
        a.start = 270.0;
        a.end = 180.0;
    } else {
        a.start = 0.0;
        a.end = 270.0;
    }
    return a;
}

std::optional<EditArc> StretchArcTo(const EditArc& arc, const EditPoint& click1, const StretchTarget& target)
{
    const EditPoint s = arc.StartPoint();
    const EditPoint e = arc.EndPoint();
    const int d = arc.direction;
    // Splits the arc at one point and returns the part holding the pick, trying the part from the
    // start first. A part whose two ends are within 0.5 of each other is not offered.
    auto single = [&](const EditPoint& k) -> std::optional<EditArc> {
        EditArc first = SubArc(arc, s, k, d);
        if (!SamePoint(s, k, 0.5) && OnArc(click1, first))
            return first;
        EditArc second = SubArc(arc, k, e, d);
        if (!SamePoint(k, e, 0.5) && OnArc(click1, second))
            return second;
        return std::nullopt;
    };
    auto twice = [&](EditPoint k1, EditPoint k2) -> std::optional<EditArc> {
        // The crossings come in no order tied to this arc. They are sorted by distance along the
        // sweep so that the bounds below run s, k1, k2, e.
        if (LengthFromStart(arc, k2) < LengthFromStart(arc, k1))
            std::swap(k1, k2);
        const EditPoint bounds[4] = {s, k1, k2, e};
        // Looks through the three consecutive parts for the pick. On an arc from 0 to 180 degrees
        // crossed at 60 and 120, a pick at 90 keeps the middle part, 60 to 120.
        for (int i = 0; i < 3; ++i) {
            if (SamePoint(bounds[i], bounds[i + 1], 0.5))
                continue;
            EditArc part = SubArc(arc, bounds[i], bounds[i + 1], d);
            if (OnArc(click1, part))
                return part;
        }
        return std::nullopt;
    };
    auto onArc = [&](const std::vector<EditPoint>& ks) {
        std::vector<EditPoint> on;
        for (const EditPoint& k : ks)
            if (OnArc(k, arc))
                on.push_back(k);
        return on;
    };

    if (target.kind == StretchTarget::line) {
        std::vector<EditPoint> k = LineCircleCrossings(target.seg, arc);
        if (k.empty())
            return std::nullopt;
        // Here the target counts only between its own end points. Other line targets skip this and
        // act as infinite lines.
        if (target.segmentOnly) {
            std::vector<EditPoint> onSeg;
            for (const EditPoint& p : k)
                if (OnSegment(p, target.seg))
                    onSeg.push_back(p);
            if (onSeg.empty())
                return std::nullopt;
            // The only crossing the segment reaches decides alone: if it lies off the arc there is
            // no result, even when the other crossing is on the arc.
            if (onSeg.size() == 1)
                return OnArc(onSeg[0], arc) ? single(onSeg[0]) : std::nullopt;
        }
        // A line can only cut an arc back. Crossings off the arc are dropped here, and with none
        // left the arc is not extended.
        std::vector<EditPoint> on = onArc(k);
        if (on.empty())
            return std::nullopt;
        return on.size() == 1 ? single(on[0]) : twice(on[0], on[1]);
    }
    if (target.kind != StretchTarget::circle && target.kind != StretchTarget::arc)
        return std::nullopt;

    std::vector<EditPoint> k = CircleCrossings(arc, target.shape);
    if (k.empty())
        return std::nullopt;
    std::vector<EditPoint> on = onArc(k);
    // The arc doesn't reach the target circle, so this is the extending case. Both ends are
    // replaced, which takes two crossings.
    if (on.empty()) {
        if (k.size() < 2)
            return std::nullopt;
        // Extended to both crossings, through the pick.
        double cx, cy, r;
        int direction = 0;
        // Only the direction is used: it tells which way round leads from k[0] through the pick to
        // k[1]. The centre and radius found here are dropped, and SubArc keeps the arc's own
        // circle.
        if (CalcCircleFrom3Points(k[0].x, k[0].y, click1.x, click1.y, k[1].x, k[1].y, &cx, &cy, &r, &direction) != 0)
            return std::nullopt;
        return SubArc(arc, k[0], k[1], direction);
    }
    if (target.kind == StretchTarget::arc) {
        std::vector<EditPoint> onTarget;
        for (const EditPoint& p : k)
            if (OnArc(p, target.shape))
                onTarget.push_back(p);
        if (onTarget.empty())
            return std::nullopt;
        // Both crossings lie on the arc being stretched. If the target arc reaches both, they
        // divide it in three; if it reaches one, only that one cuts.
        if (on.size() == 2)
            return onTarget.size() == 2 ? twice(on[0], on[1]) : single(onTarget[0]);
        // One crossing lies on each arc but they are different points, so the two arcs do not
        // actually meet.
        if (onTarget.size() == 1 && !SamePoint(on[0], onTarget[0], 0.5))
            return std::nullopt;
        return single(on[0]);
    }
    return on.size() == 1 ? single(on[0]) : twice(on[0], on[1]);
}

std::optional<EditSegment> StretchToReference(const EditSegment& reference, const EditSegment& line,
                                              const EditPoint& click)
{
    // The reference acts as an infinite line; its end points do not limit where the other line may
    // be stretched to.
    std::optional<EditPoint> i = Crossing(reference, line);
    if (!i)
        return std::nullopt;
    // Same choice by the pick as in StretchLineTo. Both results run from the start side to the end
    // side, so the line keeps its direction.
    if (OnSegment(click, {line.s, *i}))
        return Kept({line.s, *i});
    if (OnSegment(click, {*i, line.e}))
        return Kept({*i, line.e});
    return std::nullopt;
}

std::vector<EditSegment> JoinLines(const EditSegment& l1, const EditPoint& click1, const EditSegment& l2,
                                   const EditPoint& click2)
{
    double a1, b1, c1;
    if (!LineCoefficients(l1, &a1, &b1, &c1) || Distance(l2.s, l2.e) < kShortestLine)
        return {};
    // Both ends of the second line must lie on the first one's infinite line; one end alone is
    // just a corner or a T.
    bool collinear = TestPointOnLine(l2.s.x, l2.s.y, a1, b1, c1) == 1 && TestPointOnLine(l2.e.x, l2.e.y, a1, b1, c1) == 1;
    if (collinear) {
        // One line over everything the two covered: the extreme end points
        // along the first line's direction.
        double dx = l1.e.x - l1.s.x, dy = l1.e.y - l1.s.y;
        const EditPoint pts[4] = {l1.s, l1.e, l2.s, l2.e};
        int lo = 0, hi = 0;
        for (int i = 1; i < 4; ++i) {
            // The projection onto the first line's direction is left unscaled, which is enough for
            // comparing. With l1 from (0,0) to (10,0) and l2 from (30,0) to (20,0) the values are
            // 0, 100, 300 and 200, so the result runs from (0,0) to (30,0) and the gap is filled.
            double t = (pts[i].x - l1.s.x) * dx + (pts[i].y - l1.s.y) * dy;
            if (t < (pts[lo].x - l1.s.x) * dx + (pts[lo].y - l1.s.y) * dy)
                lo = i;
            if (t > (pts[hi].x - l1.s.x) * dx + (pts[hi].y - l1.s.y) * dy)
                hi = i;
        }
        std::optional<EditSegment> one = Kept({pts[lo], pts[hi]});
        if (!one)
            return {};
        return {*one};
    }
    std::optional<EditPoint> i = Crossing(l1, l2);
    if (!i)
        return {};
    // If the crossing lies off the line, the farther end stays and the line is extended: 0 to 10
    // with a crossing at 15 keeps 0. If it lies on the line, the clicked side stays: a crossing at
    // 6 and a click at 8 keep the end at 10.
    auto keptEnd = [&](const EditSegment& l, const EditPoint& click) {
        if (!OnSegment(*i, l))
            return Distance(l.s, *i) >= Distance(l.e, *i) ? l.s : l.e;
        return OnSegment(click, {l.s, *i}) ? l.s : l.e;
    };
    std::optional<EditSegment> n1 = Kept({keptEnd(l1, click1), *i});
    std::optional<EditSegment> n2 = Kept({keptEnd(l2, click2), *i});
    // Both or nothing: one piece that is too short refuses the whole join, so neither line is
    // altered alone.
    if (!n1 || !n2)
        return {};
    return {*n1, *n2};
}

// ---- the tool: common steps

CExpansionTool::CExpansionTool() : CDrawTool(kToolKindExpansion)
{
    ToolStep = 0;
    toolFlags[0] = 0;
    toolFlags[3] = 0;
}

CExpansionTool& CExpansionTool::Instance()
{
    static CExpansionTool tool;
    return tool;
}

namespace {
// Calls Instance during static initialisation, so the tool is constructed at start-up and not at
// first use.
[[maybe_unused]] CExpansionTool& g_expansionTool = CExpansionTool::Instance();
}  // namespace

const char* CExpansionTool::StartPrompt(int mode)
{
    switch (mode) {
    case kExpansionRowStretchToLine: return kRefStretchStartPrompt;
    case kExpansionRowCut: return kCutStartPrompt;
    case kExpansionRowCutBetweenLines: return kCutBetweenStartPrompt;
    case kExpansionRowJoin: return kJoinStartPrompt;
    default: return kStretchStartPrompt;
    }
}

void CExpansionTool::DropElement(CQuorvelView* view)
{
    ErasePreviews(view);
    CQuorvel2Doc* doc = EditDocument(view);
    // The element may have left the drawing since it was picked, so it is looked up in the
    // document's list before its state is read.
    if (element != nullptr && IsInList(doc, element)) {
        // Only the states listed here are put back to normal. An element in some other state keeps
        // it and is just redrawn.
        if (element->state == kStatePicked || element->state == kStateCutting ||
            element->state == kStateFirstBoundary || element->state == kStateNormal)
            SetStateAndDraw(view, element, kStateNormal);
        else
            DrawEditEntity(view, element, 0);
    }
    element = nullptr;
    activeMode_ = -1;
}

// A row under way whose element has left the drawing.
bool CExpansionTool::LostHeldEntity() const
{
    // DropElement clears the element and activeMode_ together, so a null element with a row still
    // recorded during a step was not let go by the tool itself.
    return ToolStep != 0 && activeMode_ >= 0 && element == nullptr;
}

void CExpansionTool::ForgetHeldEntities()
{
    element = nullptr;
    activeMode_ = -1;
    // Without a view nothing can be erased on screen. The figures are only marked as not shown, so
    // that a later erase does not draw them again.
    for (Figure* f : {&tick_, &cutLine_, &radial_, &sweepArc_})
        f->shown = false;
    crossShown_ = false;
}

void CExpansionTool::Resync(CQuorvelView* view)
{
    // Two signs of an outside change: an element held although the step is back at 0, or a row
    // other than the one it was picked in.
    if (element != nullptr && (ToolStep == 0 || ToolSubMode != activeMode_)) {
        DropElement(view);
        ToolStep = 0;
    }
}

void CExpansionTool::Cancel(CQuorvelView* view)
{
    DropElement(view);
    SetGuideMessage(StartPrompt(ToolSubMode));
    ToolStep = 0;
}

void CExpansionTool::EndTool(CQuorvelView* view)
{
    CDrawTool::EndTool(view);
    // Cancel runs only with something pending, so ending an idle tool does not bring up a start
    // prompt.
    if (element != nullptr || ToolStep != 0)
        Cancel(view);
}

void CExpansionTool::OnEditUndo(CQuorvelView* view)
{
    if (element != nullptr || ToolStep != 0)
        Cancel(view);
    CDrawTool::OnEditUndo(view);
}

void CExpansionTool::OnLButtonDown(CQuorvelView* view, unsigned, qv::Point)
{
    // The press itself picks nothing; picking and editing happen on button release.
    SaveRop2(view);
}

void CExpansionTool::OnRButtonDown(CQuorvelView* view, unsigned, qv::Point)
{
    if (ToolStep != 0 || element != nullptr)
        Cancel(view);
}

void CExpansionTool::OnMouseMove(CQuorvelView* view, unsigned, qv::Point point)
{
    // Must come before the preview, which would otherwise work on an element picked in another
    // row.
    Resync(view);
    if (ToolSubMode == kExpansionRowCut && ToolStep != 0 && element != nullptr)
        PreviewCut(view, point);
}

void CExpansionTool::OnLButtonUp(CQuorvelView* view, unsigned, qv::Point point)
{
    Resync(view);
    // The step selects the branch below and serves OnJoinClick as an array index, so a value
    // outside 0 to 2 restarts the row.
    if (ToolStep < 0 || ToolStep > 2)
        ToolStep = 0;
    switch (ToolSubMode) {
    case kExpansionRowStretch: OnStretchClick(view, point); break;
    case kExpansionRowStretchToLine:
        if (ToolStep == 0)
            PickReference(view, point);
        else
            StretchToReferenceClick(view, point);
        break;
    case kExpansionRowCut:
        if (ToolStep == 0)
            PickCutElement(view, point);
        else
            CutClick(view, point);
        break;
    case kExpansionRowCutBetweenLines: OnCutBetweenClick(view, point); break;
    case kExpansionRowJoin: OnJoinClick(view, point); break;
    default: break;
    }
}

bool CExpansionTool::Apply(CQuorvelView* view, const std::vector<Entity*>& olds, const std::vector<NewEntity>& news)
{
    CQuorvel2Doc* doc = EditDocument(view);
    if (doc == nullptr)
        return false;
    // Asked before anything is replaced. On refusal Cancel also releases a reference line still
    // held by row 1.
    if (doc->RefuseIfProtected()) {
        Cancel(view);
        return false;
    }
    ReplaceEntities(*doc, view, olds, news);
    return true;
}

// ---- row 0: stretch

void CExpansionTool::OnStretchClick(CQuorvelView* view, qv::Point point)
{
    float x, y;
    if (ToolStep == 0) {
        Entity* e = EditPickEntity(view, kPickStretchable, point, &x, &y);
        if (e == nullptr || view == nullptr || !IsEditableEntity(e, *view)) {
            qv::MessageBeep();
            return;
        }
        element = e;
        // Remembers the row so that Resync can notice a later change of ToolSubMode.
        activeMode_ = kExpansionRowStretch;
        SetStateAndDraw(view, e, kStatePicked);
        pointX[0] = x;
        pointY[0] = y;
        ToolStep = 1;
        SetGuideMessage(kStretchTargetPrompt);
        return;
    }

    Entity* target = EditPickEntity(view, kPickAnyButModule, point, &x, &y);
    // A click on empty space still counts: its world position gives the foot for a line or the
    // quarter to open for a circle or arc.
    if (target == nullptr)
        view->ScreenToWorld(&x, &y, point.x, point.y);
    pointX[1] = x;
    pointY[1] = y;
    // The step is over from here on, whatever the geometry yields. The tool lets go of the element
    // before Apply replaces it, and e carries it through the rest of the method.
    Entity* e = element;
    element = nullptr;
    activeMode_ = -1;
    SetGuideMessage(kStretchStartPrompt);
    ToolStep = 0;
    SetStateAndDraw(view, e, kStateNormal);

    StretchTarget t;
    // The kind stays none for a miss, for the element itself and for types not handled below.
    if (target != nullptr && target != e) {
        if (IsLineType(target->type)) {
            t.kind = StretchTarget::line;
            t.seg = LineOf(*target);
            t.segmentOnly = target->type == kEntityLine;
        } else if (target->type == kEntityCircle || target->type == kEntityArc) {
            t.kind = target->type == kEntityCircle ? StretchTarget::circle : StretchTarget::arc;
            t.shape = ArcOf(*target);
        }
    }
    const EditPoint click1{pointX[0], pointY[0]};
    const EditPoint click2{pointX[1], pointY[1]};
    // The new entity takes pen, floor and layer from the old one, but its colour from the current
    // tool settings.
    std::int16_t pen = e->word3;
    COLORREF colour = ToolSettings::currentColor;
    std::vector<NewEntity> news;
    if (IsLineType(e->type)) {
        if (auto seg = StretchLineTo(LineOf(*e), click1, click2, t))
            news.push_back(MakeLine(seg->s, seg->e, 0, pen, colour, e->floor, e->layer));
    } else {
        const EditArc shape = ArcOf(*e);
        std::optional<EditArc> a;
        // Has to come before the test for kind none, which is true for these targets as well.
        // After it, none means a target of some other type.
        if (target == nullptr || target == e || target->type == kEntityPoint || target->type == kEntityModuleRef)
            a = OpenCircleAtQuadrant(shape, click2);
        else if (e->type == kEntityCircle)
            a = StretchCircleTo(shape, click1, t);
        else if (t.kind == StretchTarget::none)
            a = shape;  // a target of another kind changes only the attributes
        else
            a = StretchArcTo(shape, click1, t);
        if (a)
            news.push_back(MakeArc(a->cx, a->cy, a->r, a->start, a->end, a->direction, pen, colour, e->floor, e->layer));
    }
    // With no result the drawing stays as it was; an empty list passed on would replace the
    // element by nothing.
    if (!news.empty())
        Apply(view, {e}, news);
}

// ---- row 1: stretch to a reference line

void CExpansionTool::PickReference(CQuorvelView* view, qv::Point point)
{
    float x, y;
    Entity* e = EditPickEntity(view, kPickLines, point, &x, &y);
    // The reference is not altered by the edit, so it isn't put through IsEditableEntity; it only
    // has to have no parent.
    if (e == nullptr || e->parent != nullptr) {
        qv::MessageBeep();
        return;
    }
    element = e;
    activeMode_ = kExpansionRowStretchToLine;
    SetStateAndDraw(view, e, kStateFirstBoundary);
    ToolStep = 1;
    SetGuideMessage(kRefStretchNextPrompt);
}

void CExpansionTool::StretchToReferenceClick(CQuorvelView* view, qv::Point point)
{
    float x, y;
    Entity* e = EditPickEntity(view, kPickLines, point, &x, &y);
    if (e == nullptr) {
        qv::MessageBeep();
        return;
    }
    // A click on the reference itself is ignored without a beep, and the step goes on.
    if (e == element)
        return;
    if (view == nullptr || !IsEditableEntity(e, *view)) {
        qv::MessageBeep();
        return;
    }
    std::optional<EditSegment> seg = StretchToReference(LineOf(*element), LineOf(*e), {x, y});
    if (!seg)
        return;
    // The element and the step are left alone, so further lines can be stretched to the same
    // reference until the row is cancelled or changed.
    Apply(view, {e}, {MakeLine(seg->s, seg->e, 0, e->word3, ToolSettings::currentColor, e->floor, e->layer)});
}

// ---- row 4: join

void CExpansionTool::OnJoinClick(CQuorvelView* view, qv::Point point)
{
    if (ToolStep == 0)
        element = nullptr;
    float x, y;
    Entity* e = EditPickEntity(view, kPickLinesAndArcs, point, &x, &y);
    // A second pick must be a plain line. An arc is accepted only as the first pick, where it is
    // closed at once.
    bool usable = e != nullptr && view != nullptr && IsEditableEntity(e, *view) &&
                  (e->type == kEntityLine || (ToolStep == 0 && e->type == kEntityArc));
    // Joining a line with itself would leave nothing of it.
    if (!usable || e == element) {
        qv::MessageBeep();
        return;
    }
    // Slot 0 holds the first pick and slot 1 the second; JoinLines uses them to choose which side
    // of a crossing stays.
    pointX[ToolStep] = x;
    pointY[ToolStep] = y;
    if (ToolStep == 0 && e->type == kEntityLine) {
        element = e;
        activeMode_ = kExpansionRowJoin;
        SetStateAndDraw(view, e, kStatePicked);
        ToolStep = 1;
        SetGuideMessage(kJoinNextPrompt);
        return;
    }
    ToolStep = 0;
    SetGuideMessage(kJoinStartPrompt);
    // An arc needs no second pick: a circle with the same centre and radius replaces it.
    if (e->type == kEntityArc) {
        const EditArc a = ArcOf(*e);
        Apply(view, {e}, {MakeCircle(a.cx, a.cy, a.r, e->word3, ToolSettings::currentColor, e->floor, e->layer)});
        return;
    }
    Entity* first = element;
    element = nullptr;
    activeMode_ = -1;
    SetStateAndDraw(view, first, kStateNormal);
    std::vector<EditSegment> joined =
        JoinLines(LineOf(*first), {pointX[0], pointY[0]}, LineOf(*e), {pointX[1], pointY[1]});
    if (joined.empty())
        return;
    std::vector<NewEntity> news;
    // Both new lines take pen, floor and layer from the first line picked, including the one that
    // replaces the second.
    for (const EditSegment& s : joined)
        news.push_back(MakeLine(s.s, s.e, 0, first->word3, ToolSettings::currentColor, first->floor, first->layer));
    Apply(view, {first, e}, news);
}
