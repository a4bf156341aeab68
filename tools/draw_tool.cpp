#include "tools/draw_tool.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "model/entity.h"
#include "model/entity_list.h"
#include "model/geometry.h"
#include "model/quorvel2_doc.h"
#include "model/settings_globals.h"
#include "model/snap_list.h"
#include "model/text_utils.h"
#include "model/tool_settings.h"
#include "model/wall_lines.h"
#include "tools/draft/drafting_frame.h"
#include "tools/tool_feedback.h"
#include "view/quorvel_view.h"
#include "view/rect_picking.h"

std::vector<CDrawTool*>& CDrawTool::Registry()
{
    // Made by the first tool of any translation unit during static
    // initialisation.
    static auto* const tools = new std::vector<CDrawTool*>;
    return *tools;
}

namespace {

// The value of the first value tagged `tag`, or 0 when there is none.
float TagValue(const Entity& e, int tag)
{
    const std::size_t n = std::min(e.tags.size(), e.values.size());
    for (std::size_t i = 0; i < n; ++i)
        if (e.tags[i] == tag)
            return e.values[i];
    return 0.0f;
}

// A line or arc as IntersectEntities reads it.
struct Element {
    bool arc = false;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // segment, or the arc's start and end points
    double cx = 0, cy = 0, r = 0;
    int direction = 1;
};

bool ReadElement(const Entity& e, Element* out)
{
    if (e.type == kEntityLine || e.type == kEntityHGuide || e.type == kEntityVGuide) {
        if (e.values.size() < 4)
            return false;
        out->arc = false;
        out->x1 = e.values[0];
        out->y1 = e.values[1];
        out->x2 = e.values[2];
        out->y2 = e.values[3];
        return true;
    }
    if (e.type == kEntityArc) {
        out->arc = true;
        out->cx = TagValue(e, kTagX);
        out->cy = TagValue(e, kTagY);
        out->r = TagValue(e, kTagRadius);
        CalcArcEndPoints(out->cx, out->cy, out->r, TagValue(e, kTagStartAngle), TagValue(e, kTagEndAngle), &out->x1,
                         &out->y1, &out->x2, &out->y2);
        out->direction = ArcDirection(e.subtype);
        return true;
    }
    return false;
}

bool OnSegment(const Element& s, double x, double y) { return TestPointOnSegment(x, y, s.x1, s.y1, s.x2, s.y2) == 0; }

bool OnArc(const Element& a, double x, double y)
{
    return TestPointOnArc(a.direction, x, y, a.x1, a.y1, a.x2, a.y2, a.cx, a.cy, a.r) == 0;
}

// The length on the arc's circle from a point to the reference point, turning
// in `direction`; the reference point is taken where the ray from the centre
// through it meets the circle.
double LengthToReference(const Element& arc, int direction, double px, double py, double rx, double ry)
{
    const double d = std::hypot(rx - arc.cx, ry - arc.cy);
    if (d > 0.0) {
        rx = arc.cx + (rx - arc.cx) * arc.r / d;
        ry = arc.cy + (ry - arc.cy) * arc.r / d;
    }
    double length = 0.0;
    CalcArcLength(direction, px, py, rx, ry, arc.cx, arc.cy, &length);
    return length;
}

// The arc rule: candidate 1 when the length from candidate 2 to the reference
// point against w exceeds the length from candidate 1 with w; else 2.
int ArcRule(const Element& arc, int w, const double* cx, const double* cy, double rx, double ry)
{
    const double l1 = LengthToReference(arc, w, cx[0], cy[0], rx, ry);
    const double l2 = LengthToReference(arc, -w, cx[1], cy[1], rx, ry);
    return l2 > l1 ? 0 : 1;
}

// The candidate numbered by a code of 1 or 2.
int ByCode(int code) { return code == 1 ? 0 : 1; }

}  // namespace

CDrawTool::CDrawTool(int kind) : kind(kind)
{
    ToolStepState::editPending = 0;
    ToolStepState::symbolImageShown = 0;
    ToolStepState::rubberShown = 0;
    ToolStepState::snapMarkKind = 0;
    Registry().push_back(this);
}

CDrawTool::~CDrawTool() { std::erase(Registry(), this); }

CDrawTool* CDrawTool::FindTool()
{
    for (CDrawTool* tool : Registry())
        if (tool->kind == ToolKind)
            return tool;
    return nullptr;
}

void SwitchTool(CQuorvelView* view, int newKind, int subMode)
{
    if (CDrawTool* old = CDrawTool::FindTool()) {
        old->EndTool(view);
        ToolStepState::cancelAll = 1;
        old->OnRButtonDown(view, 0, qv::Point{0, 0});
        ToolStepState::cancelAll = 0;
        old->snapMarkPoint = qv::Point{0, 0};
        // Ended and cancelled, the old tool has taken its feedback away.
        view->RepaintQueuedBoxes();
    }
    ToolKind = newKind;
    ToolSubMode = subMode;
    ToolStep = 0;
    ToolStepState::snapMarkKind = 0;
}

// ---- input events: nothing unless a tool overrides them

void CDrawTool::OnEnterKey(CQuorvelView*) {}
void CDrawTool::OnTabKey(CQuorvelView*) {}
void CDrawTool::OnLButtonDown(CQuorvelView*, unsigned, qv::Point) {}
void CDrawTool::OnLButtonDblClk(CQuorvelView*, unsigned, qv::Point) {}
void CDrawTool::OnLButtonUp(CQuorvelView*, unsigned, qv::Point) {}
void CDrawTool::OnMouseMove(CQuorvelView*, unsigned, qv::Point) {}
void CDrawTool::OnRButtonDown(CQuorvelView*, unsigned, qv::Point) {}
void CDrawTool::Reserved8(CQuorvelView*) {}
void CDrawTool::ResetToSelect() { ToolKind = kToolKindSelect; }
void CDrawTool::OnMenuCancel(CQuorvelView*) {}
void CDrawTool::OnDeleteKey(CQuorvelView*) {}
void CDrawTool::OnSelectAll(CQuorvelView*) {}

bool CDrawTool::LostHeldEntity() const { return false; }
void CDrawTool::ForgetHeldEntities() {}

void CDrawTool::ForgetAllHeldEntities()
{
    for (CDrawTool* tool : Registry()) {
        tool->ForgetHeldEntities();
        tool->ForgetStep();
    }
    RubberFigure::ForgetAll();
}

void CDrawTool::ForgetStep()
{
    rubberStart = rubberEnd = auxPoint1 = auxPoint2 = snapMarkPoint = qv::Point{};
    rubberStartModel = rubberEndModel = labelPoint = snapModelPoint = ToolModelPoint{};
    std::fill(std::begin(toolFlags), std::end(toolFlags), 0);
    sweepDir = sweepQuadrant = 0;
    std::fill(std::begin(geom), std::end(geom), 0.0);
    std::fill(std::begin(toolInts), std::end(toolInts), 0);
    rotation = toolFloat = 0.0f;
    std::fill(std::begin(pointX), std::end(pointX), 0.0f);
    std::fill(std::begin(pointY), std::end(pointY), 0.0f);
    rubberFigure_ = 0;
}

void CDrawTool::RedrawFeedback(CQuorvelView* view)
{
    RedrawWipedSnapMarker(this, view);
    RedrawWipedOutline(this, view);
}

void CDrawTool::EndTool(CQuorvelView* view)
{
    // What the tool no longer picks shows again as a fresh paint shows it,
    // once whatever ends the tool is done with the screen.
    if (view->entities) {
        for (Entity* e = view->entities->head; e; e = e->next) {
            if (e->state != kStatePicked && e->state != kStateSelected)
                continue;
            e->state = kStateNormal;
            view->QueueRepaint(e);
        }
    }
    if (ToolStepState::editPending && view->TextBoxShown())
        view->HideTextBox();
    EraseToolSnapMarker(this, view);
    if (ToolStepState::symbolImageShown) {
        if (ToolStep != 0)
            DrawOutlineRotated(view, rotation);
        else
            DrawOutlineAt(view, snapMarkPoint);
        ToolStepState::symbolImageShown = 0;
    }
    snapMarkPoint = qv::Point{0, 0};
}

bool CDrawTool::CanEditUndo(const EntityList* list)
{
    if (!list || !HasUndo(list))
        return false;
    return !(list->undoState == kUndoNone && list->tail && list->tail->type == kEntityModuleRef);
}

void CDrawTool::OnEditUndo(CQuorvelView* view)
{
    EntityList* list = view->entities;
    if (!CanEditUndo(list))
        return;
    // Undo and redo change the drawing: refused while it is protected.
    CQuorvel2Doc* doc = view->GetDrawingDocument();
    if (doc && doc->RefuseIfProtected())
        return;
    if (doc && list == &doc->m_entities)
        doc->ToggleUndo();
    else
        ToggleUndo(list);
    if (doc)
        doc->SetModifiedFlag(true);
    // The entities back in the list show as they were before the edit (the
    // replaced ones left it in state 0, DetachMarkedEntities); the view is
    // painted anew below, not entity by entity.
    if (list->undoState == kUndoChildReplaceUndone && list->undoHead != nullptr)
        list->undoHead->state = kStateNormal;
    // The marker goes with the repaint: cleared first, so that the repaint
    // does not draw it again.
    ToolStepState::snapMarkKind = 0;
    view->PaintWindow();
}

// ---- selection by rectangle

bool CDrawTool::SelectInRect(CQuorvelView* view, float x1, float y1, float x2, float y2, int state)
{
    EntityList* list = view->entities;
    if (!list)
        return false;
    bool any = false;
    // Each owner is marked once: those reached through a child of theirs
    // (their children picked), and those taken whole from the box. Children
    // follow their owner, so an owner reached stays open while the walk is
    // within its run (the innermost last). CAD drawing mode's lines stand
    // apart from their owners: in that mode the owners reached and taken are
    // kept in sets for them.
    const bool cad = CadMode != 0;
    std::vector<const Entity*> openRuns;
    std::unordered_set<const Entity*> reached;
    std::unordered_set<const Entity*> taken;
    const auto firstReach = [&](const Entity* child) {
        const Entity* owner = child->parent;
        if (IsGeneratedLine(child))
            return reached.insert(owner).second;
        while (!openRuns.empty() && !IsDescendantOf(child, openRuns.back()))
            openRuns.pop_back();
        if (std::find(openRuns.begin(), openRuns.end(), owner) != openRuns.end())
            return false;
        openRuns.push_back(owner);
        if (cad)
            reached.insert(owner);
        return true;
    };
    // Each entity is queued to be painted once: an owner is queued with its
    // run (QueueRepaint), the last such owner is `queuedRun`, and a child
    // within it is not queued again.
    const Entity* queuedRun = nullptr;
    const auto queueWithRun = [&](const Entity* owner) {
        view->QueueRepaint(owner);
        queuedRun = owner;
    };
    for (Entity* e = list->head; e; e = e->next) {
        if (e->floor != view->currentFloor || e->layer != view->currentLayer)
            continue;
        if (!IsEntityInRect(x1, y1, x2, y2, e))
            continue;
        any = true;
        e->state = static_cast<std::int16_t>(state);
        Entity* owner = e->parent;
        const bool apart = IsGeneratedLine(e);
        if (owner == nullptr)
            queueWithRun(e);
        else if (apart)
            view->QueueRepaint(e);
        if (owner != nullptr) {
            if (firstReach(e)) {
                SelectChildren(view, owner);
                owner->state = static_cast<std::int16_t>(state);
                if (apart || !IsDescendantOf(e, queuedRun))
                    queueWithRun(owner);
            } else if (!apart) {
                // One of the children picked with the owner's first.
                e->state = kStatePicked;
            }
        } else if (IsRoomType(e->type) || IsObjectType(e->type)) {
            // An owner takes its children, wherever the box leaves them.
            if (cad)
                taken.insert(e);
            ForEachInOwnerRun(e, [&](Entity* c) {
                if (c->parent == e)
                    c->state = static_cast<std::int16_t>(state);
            });
        }
    }
    // The lines CAD drawing mode made for the rooms and walls taken.
    if (cad && !taken.empty())
        SetGeneratedLinesState(
            list, [&taken](const Entity* owner) { return taken.count(owner) != 0; }, state,
            [view](Entity* line) { view->QueueRepaint(line); });
    return any;
}

void CDrawTool::SelectChildren(CQuorvelView*, Entity* parent)
{
    if (!parent)
        return;
    for (Entity* e = parent->next; e && e->parent == parent; e = e->next)
        e->state = kStatePicked;
}

void CDrawTool::ClearState(CQuorvelView* view, int state)
{
    EntityList* list = view->entities;
    if (!list)
        return;
    // Painted again once, when the input at hand is done.
    for (Entity* e = list->head; e; e = e->next) {
        if (e->layer != view->currentLayer || e->state != state)
            continue;
        e->state = kStateNormal;
        view->QueueRepaint(e);
        if (view->snaps)
            SetSnapGroupFlag(view->snaps, kSnapActive, e);
    }
}

// ---- the corner of two boundary elements

int CDrawTool::IntersectEntities(const Entity* a, const Entity* b, float* x, float* y)
{
    Element ea, eb;
    if (!a || !b || !ReadElement(*a, &ea) || !ReadElement(*b, &eb))
        return 0;
    const double rx = *x, ry = *y;
    double cx[2] = {0, 0}, cy[2] = {0, 0};
    int chosen = -1;

    if (!ea.arc && !eb.arc) {
        double a1, b1, c1, a2, b2, c2, ix, iy;
        if (CalcLineCoefficients(ea.x1, ea.y1, ea.x2, ea.y2, &a1, &b1, &c1) != 0 ||
            CalcLineCoefficients(eb.x1, eb.y1, eb.x2, eb.y2, &a2, &b2, &c2) != 0 ||
            IntersectLines(a1, b1, c1, a2, b2, c2, &ix, &iy) != 0)
            return 0;
        if (!OnSegment(ea, ix, iy) || !OnSegment(eb, ix, iy))
            return 0;
        cx[0] = ix;
        cy[0] = iy;
        chosen = 0;
    } else if (ea.arc != eb.arc) {
        const Element& seg = ea.arc ? eb : ea;
        const Element& arc = ea.arc ? ea : eb;
        double la, lb, lc;
        if (CalcLineCoefficients(seg.x1, seg.y1, seg.x2, seg.y2, &la, &lb, &lc) != 0)
            return 0;
        int count = 0;
        if (IntersectLineCircle(la, lb, lc, arc.cx, arc.cy, arc.r, &count, &cx[0], &cy[0], &cx[1], &cy[1]) != 0 ||
            count == 0)
            return 0;
        int segCode = 0, arcCode = 0;
        for (int i = 0; i < count; ++i) {
            if (OnSegment(seg, cx[i], cy[i]))
                segCode += i + 1;
            if (OnArc(arc, cx[i], cy[i]))
                arcCode += i + 1;
        }
        if (segCode == 0)
            return 0;
        if (segCode != 3 && (arcCode == 0 || arcCode == 3)) {
            chosen = ByCode(segCode);
        } else if (arcCode == 1 || arcCode == 2) {
            chosen = ByCode(arcCode);
        } else {
            // Both candidates lie on the segment, and on the arc or on
            // neither: the arc rule decides.
            int w = arc.direction;
            if (!ea.arc) {
                double fromEnd = 0.0, fromStart = 0.0;
                CalcArcLength(-arc.direction, arc.x2, arc.y2, cx[0], cy[0], arc.cx, arc.cy, &fromEnd);
                CalcArcLength(arc.direction, arc.x1, arc.y1, cx[0], cy[0], arc.cx, arc.cy, &fromStart);
                if (fromEnd < fromStart)
                    w = -arc.direction;
            }
            chosen = ArcRule(arc, w, cx, cy, rx, ry);
        }
    } else {
        int count = 0;
        if (IntersectCircles(ea.cx, ea.cy, ea.r, eb.cx, eb.cy, eb.r, &count, &cx[0], &cy[0], &cx[1], &cy[1]) != 0 ||
            count == 0)
            return 0;
        int codeA = 0, codeB = 0;
        for (int i = 0; i < count; ++i) {
            if (OnArc(ea, cx[i], cy[i]))
                codeA += i + 1;
            if (OnArc(eb, cx[i], cy[i]))
                codeB += i + 1;
        }
        if (codeA == 0 || codeB == 0)
            return 0;
        if (codeA == 1 || codeA == 2)
            chosen = ByCode(codeA);
        else if (codeB == 1 || codeB == 2)
            chosen = ByCode(codeB);
        else
            chosen = ArcRule(ea, ea.direction, cx, cy, rx, ry);
    }
    *x = static_cast<float>(cx[chosen]);
    *y = static_cast<float>(cy[chosen]);
    return 1;
}
