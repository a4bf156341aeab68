/*
 * Turns clicks into plan points and keeps the inverted feedback in step with them. A point is the
 * grid node when there is one, otherwise the cursor's own position; it goes into the tool's pointX
 * and pointY, and ToolStep counts the points held. An inverted line vanishes when drawn again with
 * the same ends, so the rubber line has to be erased before its ends change, and a flag in
 * ToolStepState tells whether it is on screen.
 */
#include "tools/arch/plan_input.h"

#include <algorithm>
#include <cmath>

#include "model/entity_list.h"
#include "model/quorvel2_doc.h"
#include "model/tool_settings.h"
#include "platform/cp932_literal.h"
#include "platform/message_box.h"
#include "tools/tool_feedback.h"
#include "view/guide_message.h"
#include "view/quorvel_view.h"
#include "view/view_snap.h"

namespace {

constexpr auto& kCornerOverflowMessage = "最大コーナー数をオーバーしました。"_cp932;

}  // namespace

PlanClick PlanClickPoint(const CQuorvelView* view, qv::Point point)
{
    PlanClick p;
    if (CursorGridNode(view, point, &p.x, &p.y, &p.view))
        return p;
    view->ScreenToWorld(&p.x, &p.y, point.x, point.y);
    p.view = point;
    return p;
}

bool SameWholeMillimetres(float ax, float ay, float bx, float by)
{
    return std::trunc(ax) == std::trunc(bx) && std::trunc(ay) == std::trunc(by);
}

bool CursorGridNode(const CQuorvelView* view, qv::Point point, float* x, float* y, qv::Point* nodeView)
{
    if (!view->gridOn)
        return false;
    float wx, wy;
    view->ScreenToWorld(&wx, &wy, point.x, point.y);
    if (!SnapToGrid(wx, wy, x, y))
        return false;
    view->WorldToScreen(*x, *y, &nodeView->x, &nodeView->y);
    return true;
}

MarkerChange FollowGridMarker(CDrawTool* tool, CQuorvelView* view, qv::Point point, ToolModelPoint* node)
{
    float gx = 0.0f, gy = 0.0f;
    qv::Point at;
    const bool hasNode = CursorGridNode(view, point, &gx, &gy, &at);
    const bool shown = ToolStepState::snapMarkKind != 0;
    if (!hasNode && !shown)
        return MarkerChange::none;
    if (hasNode && shown && tool->snapMarkPoint == at)
        return MarkerChange::none;
    // A marker that moves to another node takes two calls: this one erases it at the old point and
    // leaves *node unset, the next finds nothing shown and draws the new one.
    if (shown) {
        EraseToolSnapMarker(tool, view);
        return MarkerChange::erased;
    }
    tool->snapMarkPoint = at;
    tool->snapModelPoint = ToolModelPoint{gx, gy};
    ToolStepState::snapMarkKind = 1;
    DrawToolSnapMarker(tool, view);
    *node = ToolModelPoint{gx, gy};
    return MarkerChange::shown;
}


void EraseRubberLine(CDrawTool* tool, CQuorvelView* view)
{
    if (ToolStepState::rubberShown != 1)
        return;
    DrawInvertedLine(view, tool->rubberStart, tool->rubberEnd, tool->rubberColor, qv::PS_SOLID);
    ToolStepState::rubberShown = 0;
}

void EraseRubberRect(CDrawTool* tool, CQuorvelView* view)
{
    if (ToolStepState::rubberShown != 1)
        return;
    DrawInvertedRectangle(view, tool->rubberStart, tool->rubberEnd, tool->rubberColor, qv::PS_DOT);
    ToolStepState::rubberShown = 0;
}

void DrawFixedSegment(CDrawTool* tool, CQuorvelView* view, qv::Point a, qv::Point b)
{
    DrawInvertedLine(view, a, b, tool->rubberColor, qv::PS_SOLID);
}

void RemoveLastPoint(CDrawTool* tool, CQuorvelView* view)
{
    EraseRubberLine(tool, view);
    if (ToolStep <= 1) {
        ToolStep = 0;
        return;
    }
    // With three points held the step becomes 2, the segment from point 1 to point 2 is drawn over
    // itself, and the rubber line starts again at point 1.
    --ToolStep;
    DrawFixedSegment(tool, view, EnteredPointView(tool, view, ToolStep - 1), EnteredPointView(tool, view, ToolStep));
    StartRubberAtPoint(tool, view, ToolStep - 1);
}

void StartRubberAtPoint(CDrawTool* tool, const CQuorvelView* view, int i)
{
    tool->StartRubber(EnteredPointView(tool, view, i), ToolModelPoint{tool->pointX[i], tool->pointY[i]});
}

void RedrawPlanFeedback(CDrawTool* tool, CQuorvelView* view, bool segments)
{
    // The qualified name bypasses the virtual call; a tool whose override comes here would
    // otherwise call itself without end.
    tool->CDrawTool::RedrawFeedback(view);
    tool->RedrawRubber(view);
    if (segments && view->HasWindow())
        CDrawTool::DrawPointsPolyline(view, tool);
}

qv::Point EnteredPointView(const CDrawTool* tool, const CQuorvelView* view, int i)
{
    qv::Point p;
    view->WorldToScreen(tool->pointX[i], tool->pointY[i], &p.x, &p.y);
    return p;
}

bool TakeFirstPoint(CDrawTool* tool, const PlanClick& p, const char* prompt)
{
    if (ToolStep == 0) {
        tool->pointX[0] = p.x;
        tool->pointY[0] = p.y;
        tool->StartRubber(p.view, ToolModelPoint{p.x, p.y});
        ToolStep = 1;
        SetGuideMessage(prompt);
        return false;
    }
    // True only for a usable second point; clicking the first one again gives false, as the first
    // click did.
    return !SameWholeMillimetres(p.x, p.y, tool->pointX[0], tool->pointY[0]);
}

RunCorner AddRunCorner(CDrawTool* tool, CQuorvelView* view, qv::Point point)
{
    if (ToolStep >= kMaxRunPoints) {
        ShowCornerOverflow();
        return RunCorner::refused;
    }
    const PlanClick p = PlanClickPoint(view, point);
    const int n = std::max(ToolStep, 0);
    if (n == 1 && SameWholeMillimetres(p.x, p.y, tool->pointX[0], tool->pointY[0]))
        return RunCorner::ignored;
    // Ending needs two corners already held. The repeated corner is not stored and ToolStep stays,
    // so a run of three corners ended by a fourth click still counts three.
    const bool ends = n >= 2 && SameWholeMillimetres(p.x, p.y, tool->pointX[n - 1], tool->pointY[n - 1]);
    if (!ends) {
        tool->pointX[n] = p.x;
        tool->pointY[n] = p.y;
    }
    // The old rubber line goes before StartRubber below replaces its ends. The new corner is
    // stored by now, because the segment reads it back from the arrays.
    if (n > 0) {
        EraseRubberLine(tool, view);
        if (!ends)
            DrawFixedSegment(tool, view, EnteredPointView(tool, view, n - 1), EnteredPointView(tool, view, n));
    }
    tool->StartRubber(p.view, ToolModelPoint{p.x, p.y});
    if (ends)
        return RunCorner::ended;
    ToolStep = n + 1;
    return RunCorner::added;
}

EntityAttr PlanAttr(const CQuorvelView* view, int type, int subtype, int word2, int word3, int valueCount)
{
    EntityAttr attr;
    attr.type = static_cast<std::int16_t>(type);
    attr.subtype = static_cast<std::int16_t>(subtype);
    attr.word2 = static_cast<std::int16_t>(word2);
    attr.word3 = static_cast<std::int16_t>(word3);
    attr.floor = static_cast<std::int16_t>(view->currentFloor);
    attr.layer = static_cast<std::int16_t>(view->currentLayer);
    attr.valueCount = static_cast<std::int16_t>(valueCount);
    return attr;
}

CQuorvel2Doc* BeginPlanAdd(CQuorvelView* view)
{
    CQuorvel2Doc* doc = view->GetDrawingDocument();
    // A protected document keeps its undo data but is still returned, so a caller's null check
    // catches only a missing document.
    if (doc && !doc->IsProtected())
        DiscardUndo(&doc->m_entities);
    return doc;
}

void ShowCornerOverflow()
{
    qv::MessageBox(kCornerOverflowMessage, std::string(), qv::kMbOk);
}

void BeepRefusal()
{
    qv::MessageBeep(1);
}
