/*
 * Joins two picked lines in a sharp, cut or rounded corner. ComputeCorner does the geometry
 * without touching the drawing; the tool collects the lines and carries out the result.
 * OnLButtonUp calls PickCornerLine, and when the second line brings ToolStep to 2, MakeCorner
 * computes the corner and replaces the entities in one call. Between the clicks picked[0] points
 * into the document, so cancelling, undo and ForgetHeldEntities clear it.
 */
#include "tools/corner_tool.h"

#include <cmath>
#include <vector>

#include "model/geometry.h"
#include "model/quorvel2_doc.h"
#include "model/tool_settings.h"
#include "platform/message_box.h"
#include "tools/edit_prompts.h"
#include "view/guide_message.h"
#include "view/quorvel_view.h"

namespace {

// PickFilter of lines (20, 21, 22).
constexpr int kPickLines = -20;
// The shortest line a corner leaves, mm.
constexpr double kShortestLine = 0.5;

// Goes the given distance from one point along the line a, b, c, on the side where the other point
// lies. Empty when the two points give no direction or the offset fails.
std::optional<EditPoint> PointAlongLine(const EditPoint& from, const EditPoint& towards, double a, double b,
                                        double c, double distance)
{
    int code = ClassifySegmentDirection(from.x, from.y, towards.x, towards.y);
    EditPoint p;
    if (code < 0 || OffsetPointFromLine(from.x, from.y, a, b, c, distance, code, &p.x, &p.y) != 0)
        return std::nullopt;
    return p;
}

}  // namespace

std::optional<CornerResult> ComputeCorner(const EditSegment& l1, const EditPoint& pick1, const EditSegment& l2,
                                          const EditPoint& pick2, int kind, double distance, bool trim1,
                                          bool trim2, CornerFailure* why)
{
    // Gives each failure the same exit: the reason is stored if the caller asked for one, and the
    // result is empty.
    auto fail = [&](CornerFailure f) -> std::optional<CornerResult> {
        if (why)
            *why = f;
        return std::nullopt;
    };
    if (why)
        *why = CornerFailure::none;
    double a1, b1, c1, a2, b2, c2;
    if (!LineCoefficients(l1, &a1, &b1, &c1) || !LineCoefficients(l2, &a2, &b2, &c2))
        return fail(CornerFailure::degenerate);
    EditPoint corner;
    if (IntersectLines(a1, b1, c1, a2, b2, c2, &corner.x, &corner.y) != 0)
        return fail(CornerFailure::parallel);
    // Both ends of the second line lying on the first means one common line, which has no corner
    // even if an intersection was computed.
    if (TestPointOnLine(l2.s.x, l2.s.y, a1, b1, c1) == 1 && TestPointOnLine(l2.e.x, l2.e.y, a1, b1, c1) == 1)
        return fail(CornerFailure::collinear);

    CornerResult result;
    // With any kind other than 1 or 2 both ends stay at the intersection, which gives a sharp
    // corner.
    EditPoint end1 = corner;
    EditPoint end2 = corner;
    if (kind == 1 || kind == 2) {
        std::optional<EditPoint> p1 = PointAlongLine(corner, pick1, a1, b1, c1, distance);
        std::optional<EditPoint> p2 = PointAlongLine(corner, pick2, a2, b2, c2, distance);
        if (!p1 || !p2)
            return fail(CornerFailure::degenerate);
        if (kind == 1) {
            result.chamfer = EditSegment{*p1, *p2};
            end1 = *p1;
            end2 = *p2;
        } else {
            // The rounding lies in the angle between the two picked parts.
            double theta = DirectionDeg(corner, *p2) - DirectionDeg(corner, *p1);
            // Brings the turn from the first part to the second into 0 to 360: directions 350 and
            // 80 give -270, hence 90. Up to 180 the rounding lies left of the first part and right
            // of the second; beyond that the sides and the arc's direction swap.
            if (theta < 0.0)
                theta += 360.0;
            double da1, db1, dc1, da2, db2, dc2;
            // The lines are set up again from the corner outwards, so that left and right do not
            // depend on which way the entities were drawn.
            if (!LineCoefficients({corner, *p1}, &da1, &db1, &dc1) || !LineCoefficients({corner, *p2}, &da2, &db2, &dc2))
                return fail(CornerFailure::degenerate);
            // A negative line value lies left of the direction travelled.
            int side1 = theta <= 180.0 ? -1 : 1;
            int side2 = -side1;
            int direction = theta <= 180.0 ? -1 : 1;
            EditArc arc;
            double radius;
            EditPoint t1, t2;
            if (CalcFilletCircle(side1, side2, da1, db1, dc1, da2, db2, dc2, distance, &arc.cx, &arc.cy, &radius,
                                 &t1.x, &t1.y, &t2.x, &t2.y) != 0)
                return fail(CornerFailure::degenerate);
            arc.r = distance;
            arc.start = DirectionDeg({arc.cx, arc.cy}, t1);
            arc.end = DirectionDeg({arc.cx, arc.cy}, t2);
            arc.direction = direction;
            arc.full = false;
            result.round = arc;
            // The lines must end where the arc touches them, which is not the distance measured
            // along them: with radius 10 and 60 degrees between the parts, the touching points lie
            // about 17.3 from the corner.
            end1 = t1;
            end2 = t2;
        }
    }

    auto trimmed = [&](const EditSegment& line, const EditPoint& pick,
                       const EditPoint& newEnd) -> std::optional<EditSegment> {
        // Keeps the end on the pick's side of the corner. On a line from 0 to 100 with the corner
        // at 60, a pick at 20 keeps 0 and one at 80 keeps 100. With the corner at 120, a pick at
        // 20 keeps 0 and the line is lengthened to 120.
        EditPoint kept = OnSegment(pick, EditSegment{line.s, corner}) ? line.s : line.e;
        if (Distance(kept, newEnd) < kShortestLine)
            return std::nullopt;
        return EditSegment{kept, newEnd};
    };
    // Without trimming the segment stays empty, which tells MakeCorner to leave that line as it
    // is.
    if (trim1) {
        result.line1 = trimmed(l1, pick1, end1);
        if (!result.line1)
            return fail(CornerFailure::degenerate);
    }
    if (trim2) {
        result.line2 = trimmed(l2, pick2, end2);
        if (!result.line2)
            return fail(CornerFailure::degenerate);
    }
    return result;
}

CCornerTool::CCornerTool() : CDrawTool(kToolKindCorner)
{
    ToolStep = 0;
    toolFlags[2] = 0;
}

CCornerTool& CCornerTool::Instance()
{
    static CCornerTool tool;
    return tool;
}

namespace {
[[maybe_unused]] CCornerTool& g_cornerTool = CCornerTool::Instance();
}  // namespace

void CCornerTool::EndTool(CQuorvelView* view)
{
    CDrawTool::EndTool(view);
    if (ToolStep != 0)
        Cancel(view);
}

void CCornerTool::OnMouseMove(CQuorvelView*, unsigned, qv::Point) {}

void CCornerTool::OnRButtonDown(CQuorvelView* view, unsigned, qv::Point)
{
    if (ToolStep != 0)
        Cancel(view);
}

void CCornerTool::OnEditUndo(CQuorvelView* view)
{
    // Cancelling first restores the picked line's state, and no held pointer outlives the undo.
    if (ToolStep != 0)
        Cancel(view);
    picked[0] = picked[1] = nullptr;
    CDrawTool::OnEditUndo(view);
}

// True after ForgetHeldEntities has cleared the pointers while ToolStep still says that a first
// line is held.
bool CCornerTool::LostHeldEntity() const { return ToolStep == 1 && picked[0] == nullptr; }

void CCornerTool::ForgetHeldEntities() { picked[0] = picked[1] = nullptr; }

void CCornerTool::Cancel(CQuorvelView* view)
{
    CQuorvel2Doc* doc = EditDocument(view);
    // Membership is tested before the state is read, so a line that has left the document is not
    // touched through its pointer.
    if (picked[0] != nullptr && IsInList(doc, picked[0]) && picked[0]->state == kStatePicked)
        SetStateAndDraw(view, picked[0], kStateNormal);
    picked[0] = picked[1] = nullptr;
    SetGuideMessage(kCornerStartPrompt);
    ToolStep = 0;
}

void CCornerTool::OnLButtonUp(CQuorvelView* view, unsigned, qv::Point point)
{
    PickCornerLine(view, point);
    if (ToolStep == 2)
        MakeCorner(view);
}

void CCornerTool::PickCornerLine(CQuorvelView* view, qv::Point point)
{
    // A cut or rounding needs a distance of at least 0.01; below that the click is ignored. A
    // sharp corner uses no distance.
    if (ToolSettings::cornerKind != 0 && ToolSettings::cornerDistance < 0.01f)
        return;
    if (ToolStep <= 0 || ToolStep > 1) {
        // The first pick; a step left over from another tool starts afresh.
        ToolStep = 0;
        picked[0] = picked[1] = nullptr;
    }
    float x, y;
    Entity* line = EditPickEntity(view, kPickLines, point, &x, &y);
    // The first line cannot be its own partner. A refused click beeps and keeps ToolStep, so the
    // second line can be tried again.
    if (line == nullptr || view == nullptr || !IsLineType(line->type) || !IsEditableEntity(line, *view) ||
        line == picked[0]) {
        qv::MessageBeep();
        return;
    }
    picked[ToolStep] = line;
    // The picked position is kept beside the line because it decides which part of the line
    // survives.
    pointX[ToolStep] = x;
    pointY[ToolStep] = y;
    ++ToolStep;
    if (ToolStep == 1) {
        SetStateAndDraw(view, line, kStatePicked);
        SetGuideMessage(kCornerNextPrompt);
    } else {
        // The first line loses its picked state here, before MakeCorner may replace it.
        SetStateAndDraw(view, picked[0], kStateNormal);
    }
}

void CCornerTool::MakeCorner(CQuorvelView* view)
{
    CQuorvel2Doc* doc = EditDocument(view);
    Entity* l1 = picked[0];
    Entity* l2 = picked[1];
    // Whatever happens, the tool waits for a new first line afterwards.
    ToolStep = 0;
    picked[0] = picked[1] = nullptr;
    SetGuideMessage(kCornerStartPrompt);
    if (doc == nullptr || l1 == nullptr || l2 == nullptr)
        return;

    bool trim1 = ToolSettings::cornerTrim1 != 0;
    bool trim2 = ToolSettings::cornerTrim2 != 0;
    std::optional<CornerResult> corner =
        ComputeCorner(LineOf(*l1), {pointX[0], pointY[0]}, LineOf(*l2), {pointX[1], pointY[1]},
                      ToolSettings::cornerKind, ToolSettings::cornerDistance, trim1, trim2);
    if (!corner)
        return;
    if (corner->round) {
        geom[0] = corner->round->cx;
        geom[1] = corner->round->cy;
    }
    // Protection is asked about only once a corner is known to exist, and before any entity is
    // made.
    if (doc->RefuseIfProtected())
        return;

    std::vector<Entity*> olds;
    std::vector<NewEntity> news;
    // The cut or arc takes the current pen and colour with the first line's floor and layer,
    // whereas trimmed lines keep their own attributes.
    std::int16_t pen = MakePenAttr(ToolSettings::currentLineType, ToolSettings::currentPen);
    if (corner->chamfer)
        news.push_back(MakeLine(corner->chamfer->s, corner->chamfer->e, 0, pen, ToolSettings::currentColor,
                                l1->floor, l1->layer));
    if (corner->round) {
        const EditArc& a = *corner->round;
        news.push_back(MakeArc(a.cx, a.cy, a.r, a.start, a.end, a.direction, pen, ToolSettings::currentColor,
                               l1->floor, l1->layer));
    }
    // Pairs an old line with its trimmed successor. Cutting a corner with both trims gives two old
    // and three new entities; the new ends go to indices 2 and 3, beside the picks at 0 and 1.
    auto replace = [&](Entity* old, const std::optional<EditSegment>& seg, int index) {
        if (!seg)
            return;
        olds.push_back(old);
        news.push_back(MakeLine(seg->s, seg->e, old->subtype, old->word3, old->colour, old->floor, old->layer));
        pointX[index] = static_cast<float>(seg->e.x);
        pointY[index] = static_cast<float>(seg->e.y);
    };
    replace(l1, corner->line1, 2);
    replace(l2, corner->line2, 3);
    // A sharp corner with both trims off changes nothing, so the document is left alone.
    if (news.empty())
        return;
    ReplaceEntities(*doc, view, olds, news);
}
