// The select tool's object, its press, release, double click, cancel, select
// all and Delete key, click and box selection, and the set-up of a grip drag.
#include <cmath>
#include <cstdlib>
#include <memory>
#include <unordered_set>

#include "dialogs/edit_properties.h"
#include "model/entity_list.h"
#include "model/entity_replacement.h"
#include "model/geometry.h"
#include "model/quorvel2_doc.h"
#include "model/settings_globals.h"
#include "model/snap_list.h"
#include "model/text_utils.h"
#include "model/tool_settings.h"
#include "model/wall_lines.h"
#include "tools/select_tool.h"
#include "view/entity_painter.h"
#include "view/quorvel_view.h"
#include "view/rect_picking.h"

// Turns mouse and key events into selection, dragging and deletion of the drawing's entities,
// steered by a mode: none, shown or dragging. A press with nothing shown starts a rubber box, and
// the release selects by click or by box, depending on how far the pointer went. A press on
// something already selected, or on its grip, starts a drag that the release ends with ApplyMove
// or ApplyGripDeform. The selection itself lives in the state of the list's entities; picked holds
// the single entity a click chose, which the double click and Delete start from.
SelectToolSearches ViewSelectToolSearches()
{
    SelectToolSearches s;
    s.pickEntitySnap = [](CQuorvelView* view, int filter, int sx, int sy, float* x, float* y) -> Entity* {
        return view != nullptr ? view->PickEntitySnap(filter, sx, sy, x, y) : nullptr;
    };
    s.pickRoom = [](CQuorvelView* view, int sx, int sy, float* x, float* y) -> Entity* {
        return view != nullptr ? view->PickRoom(sx, sy, x, y) : nullptr;
    };
    s.findGripAt = [](CQuorvelView* view, int sx, int sy, float* x, float* y, int* kind) -> Entity* {
        return view != nullptr ? view->FindGripAt(sx, sy, x, y, kind) : nullptr;
    };
    s.findSnapPointNearWorld = [](CQuorvelView* view, float x, float y, float* ox, float* oy, float* dist,
                                  const Entity* exclude) -> int {
        return view != nullptr ? view->FindSnapPointNearWorld(x, y, ox, oy, dist, exclude) : -1;
    };
    return s;
}

// The searches are set before the tool object is made (same file, in order).
SelectToolSearches CSelectTool::searches = ViewSelectToolSearches();
// Defined after the searches because objects of one source file are initialised in the order of
// their definitions.
CSelectTool TheSelectTool;

namespace {

// A press-to-release movement of this many pixels in x or y is a box.
constexpr int kBoxThreshold = 10;
// A point is at the grip when x and y each differ by less than this (mm).
constexpr float kAtGrip = 0.05f;

// Tests a square, not a circle: with a grip at (100, 200), a point at (100.04, 200.04) is at the
// grip, one at (100.06, 200) is not.
bool NearGrip(float x, float y, float gx, float gy)
{
    return std::fabs(x - gx) < kAtGrip && std::fabs(y - gy) < kAtGrip;
}

// Relies on the fitting types having consecutive numbers from kEntityFittingFirst to
// kEntityFittingLast, so a new fitting type has to be placed inside that range.
bool IsObjectOwner(int type)
{
    return (type >= kEntityFittingFirst && type <= kEntityFittingLast) || type == kEntityStairs ||
           type == kEntityStairs2 || type == kEntityEquipment || type == kEntityPillar;
}

// The entities that own children: removed or rebuilt together with them.
bool IsCompositeType(int type)
{
    return type == kEntityDimension || type == kEntityPart || IsRoomType(type) || IsObjectOwner(type) ||
           type == kEntityAreaTable || type == kEntityWall;
}

// What picking an entity selects: its owner, but for a room's label, which
// is selected by itself.
Entity* SelectedWith(Entity& found)
{
    // A line whose parent is a room gives the room, while a text whose parent is a room gives the
    // text itself. Only one level is climbed: the parent is returned even if it has a parent of
    // its own.
    if (found.parent == nullptr || (found.type == kEntityText && IsRoomType(found.parent->type)))
        return &found;
    return found.parent;
}

// Whether a double click on the entity opens a dialog: what picking it
// selects has one.
bool OpensADialog(const Entity& e)
{
    // The view's filter hands over a const entity and SelectedWith takes a plain reference, hence
    // the cast; nothing is written through it.
    return HasPropertyDialog(*SelectedWith(const_cast<Entity&>(e)));
}

// Compares addresses only and never reads through the entity argument, so a pointer can be checked
// here before it is dereferenced.
bool InList(const EntityList* list, const Entity* entity)
{
    for (const Entity* e = list->head; e != nullptr; e = e->next)
        if (e == entity)
            return true;
    return false;
}

}  // namespace

CSelectTool::CSelectTool() : CDrawTool(kToolKindSelect)
{
    ToolStepState::rubberShown = 0;
}

CQuorvel2Doc* CSelectTool::Document(CQuorvelView* view) const
{
    // Gives null for a missing view and for a document of another class, so the callers test one
    // result for both cases.
    return view != nullptr ? dynamic_cast<CQuorvel2Doc*>(view->GetDocument()) : nullptr;
}

EntityList* CSelectTool::List(CQuorvelView* view) const
{
    // The list is a member of the document, which owns it; the pointer must not be deleted or kept
    // beyond the document's life.
    CQuorvel2Doc* doc = Document(view);
    return doc != nullptr ? &doc->m_entities : nullptr;
}

void CSelectTool::ShowChange(CQuorvelView* view)
{
    if (view != nullptr)
        view->PaintWindow();
}

// ---------------------------------------------------------------------------
// Press and release

void CSelectTool::OnLButtonDown(CQuorvelView* view, unsigned, qv::Point point)
{
    {
        std::unique_ptr<qv::Dc> dc = view->GetClientDc();
        ToolStepState::savedRop2 = dc->GetROP2();
    }
    // Set back to 0 on each press, so the drag kind of an earlier grip press cannot decide what
    // this release does. BeginGripDrag may raise it from 1 to 2 for a room's edge.
    dragKind = 0;
    buttonDown = 1;
    StartRubber(view, point);
    // With nothing shown the press only starts the rubber, and the choice between click and box
    // waits for the release.
    if (mode != kSelectModeShown)
        return;

    Entity* found = nullptr;
    float gx = 0.0f;
    float gy = 0.0f;
    int gripKind = 0;
    // Grips are tried before entities, because a grip lies on its entity and a plain pick there
    // would start a move instead of a reshaping.
    Entity* grip = searches.findGripAt ? searches.findGripAt(view, point.x, point.y, &gx, &gy, &gripKind) : nullptr;
    if (grip != nullptr) {
        Entity* owner = grip->parent != nullptr ? grip->parent : grip;
        dragKind = 1;
        BeginGripDrag(view, owner, gx, gy, gripKind);
        picked = owner;
        found = owner;
    } else {
        float x = 0.0f;
        float y = 0.0f;
        const int filter = ToolSettings::snapEnabled ? 1 : -999;
        if (searches.pickEntitySnap)
            found = searches.pickEntitySnap(view, filter, point.x, point.y, &x, &y);
        if (found == nullptr && searches.pickRoom)
            found = searches.pickRoom(view, point.x, point.y, &x, &y);
        if (found == nullptr) {
            // Deselect puts the mode back to none but leaves buttonDown at 1, so the release of
            // this same press selects again by click or box. One press and release can thus drop
            // one selection and make another.
            Deselect(view);
            return;
        }
    }
    // Only something already selected can be dragged. Anything else under the pointer just ends
    // the old selection here, and the release picks the new one.
    if (found->state == kStateSelected) {
        StartRubber(view, point);
        // The start of the move in model units, taken after StartRubber has converted the pixel to
        // rubberStartModel.
        pressPoint = rubberStartModel;
        mode = kSelectModeDragging;
    } else {
        Deselect(view);
    }
}

// Resets the tool's own step but touches neither the entities' states nor buttonDown; Deselect
// handles the states first and then calls this.
void CSelectTool::ClearStep()
{
    mode = kSelectModeNone;
    dragKind = 0;
    ToolStep = 0;
    picked = nullptr;
    ToolStepState::editPending = 0;
}

void CSelectTool::Deselect(CQuorvelView* view)
{
    bool any = false;
    if (EntityList* list = List(view)) {
        // Walks the whole list instead of using picked, since a box or select all marks many
        // entities and leaves picked null. The window is painted only if a state really changed.
        for (Entity* e = list->head; e != nullptr; e = e->next) {
            if (e->state == kStateSelected) {
                e->state = kStateNormal;
                any = true;
            }
        }
    }
    if (any)
        ShowChange(view);
    ClearStep();
}

void CSelectTool::OnLButtonUp(CQuorvelView* view, unsigned, qv::Point point)
{
    previewShown = 0;
    if (buttonDown == 1) {
        // With rubberShown at 0, DrawRubberRect strokes just once, at the old rubber end, and does
        // not move that end to the release point. As the stroke inverts the pixels, it takes away
        // a rectangle drawn there before.
        ToolStepState::rubberShown = 0;
        buttonDown = 0;
        if (mode == kSelectModeNone)
            DrawRubberRect(view, point, 0);
    }
    if (mode == kSelectModeNone) {
        // One axis is enough: from (100, 100) an end at (110, 100) makes a box, an end at (109,
        // 109) is still a click. The rubber's end is compared, not the release point.
        if (std::abs(rubberEnd.x - rubberStart.x) >= kBoxThreshold ||
            std::abs(rubberEnd.y - rubberStart.y) >= kBoxThreshold)
            SelectByBox(view, point);
        else
            SelectByClick(view, point);
        if (mode == kSelectModeShown)
            ToolStepState::editPending = 1;
    } else if (mode == kSelectModeDragging) {
        // A press on the entity's body leaves dragKind at 0 and moves it as a whole; 1 and 2 come
        // from a grip and reshape it.
        if (dragKind == 0)
            ApplyMove(view, point);
        else
            ApplyGripDeform(view, point);
        // Either kind of drag ends with mode none and no picked entity, so the next press starts
        // afresh.
        ClearStep();
    }
    buttonDown = 0;
    ToolStepState::rubberShown = 0;
}

// ---------------------------------------------------------------------------
// Selection

void CSelectTool::SelectByClick(CQuorvelView* view, qv::Point point)
{
    if (Entity* chosen = SelectionAt(view, point))
        Select(view, chosen);
}

// Finds what a click would select without changing any entity, so the double click can also use it
// to look for another candidate. Null means nothing to select.
Entity* CSelectTool::SelectionAt(CQuorvelView* view, qv::Point point)
{
    float x = 0.0f;
    float y = 0.0f;
    const int filter = ToolSettings::snapEnabled ? 1 : -999;
    Entity* found = nullptr;
    // Raised only around this one search and lowered straight after, because the flag belongs to
    // the view and would otherwise limit later searches by other callers.
    view->pickCurrentOnly = 1;
    if (searches.pickEntitySnap)
        found = searches.pickEntitySnap(view, filter, point.x, point.y, &x, &y);
    view->pickCurrentOnly = 0;
    // Rooms come second, so an entity drawn inside a room wins over the room around it.
    if (found == nullptr && searches.pickRoom)
        found = searches.pickRoom(view, point.x, point.y, &x, &y);
    if (found == nullptr)
        return nullptr;
    // The room search runs with pickCurrentOnly lowered, so floor and layer are checked here for
    // whatever either search returned.
    if (found->floor != view->currentFloor || found->layer != view->currentLayer)
        return nullptr;
    // CAD drawing mode selects no room, whether the click finds the room
    // itself or one of its children (its label is selected by itself).
    Entity* chosen = SelectedWith(*found);
    // The test is on the chosen owner, not on the entity found: a room's outline leads to its room
    // and is refused, while the label chooses itself and passes.
    if (IsRoomType(chosen->type) && CadMode)
        return nullptr;
    return chosen;
}

// Does not clear an earlier selection; a caller that wants only this entity selected has to call
// Deselect first, as the double click does.
void CSelectTool::Select(CQuorvelView* view, Entity* chosen)
{
    chosen->state = kStateSelected;
    SelectChildrenOf(view, chosen);
    HighlightSelected(view, chosen);
    mode = kSelectModeShown;
    picked = chosen;
}

void CSelectTool::SelectChildrenOf(CQuorvelView* view, Entity* owner)
{
    EntityList* list = List(view);
    if (list == nullptr || owner == nullptr)
        return;
    auto select = [view](Entity* e) {
        e->state = kStateSelected;
        view->QueueRepaint(e);
    };
    // Its children follow it; the lines CAD drawing mode made for a room or
    // a wall stand apart.
    ForEachInOwnerRun(owner, [&](Entity* e) {
        // The walk along the owner's run can meet entities that are not its children, so the
        // parent is checked on each one.
        if (e->parent == owner)
            select(e);
    });
    // These lines do not name the room or wall as their parent, so the walk above misses them and
    // they are matched by the owner they were made for.
    if (CadMode && (IsRoomType(owner->type) || owner->type == kEntityWall))
        SetGeneratedLinesState(
            list, [owner](const Entity* lineOwner) { return lineOwner == owner; }, kStateSelected, select);
}

void CSelectTool::HighlightSelected(CQuorvelView* view, Entity* entity)
{
    // Painted again in its box as a fresh paint shows it: the selected
    // entities over everything, in the drawing's order, whichever was
    // selected first.
    if (entity != nullptr)
        view->QueueRepaint(entity);
}

void CSelectTool::SelectByBox(CQuorvelView* view, qv::Point point)
{
    const int sx1 = std::min(rubberStart.x, point.x);
    const int sx2 = std::max(rubberStart.x, point.x);
    float x1 = (view->panX + sx1) / view->zoom * view->scale;
    float x2 = (view->panX + sx2) / view->zoom * view->scale;
    // Screen y grows downwards and model y upwards, so y is taken from the total height. With
    // height 600, no pan, zoom 2 and scale 1, a start at pixel 100 gives 250 and a release at
    // pixel 300 gives 150; the swap puts them in order.
    float y1 = (view->totalHeight - rubberStart.y + view->panY) / view->zoom * view->scale;
    float y2 = (view->totalHeight - point.y + view->panY) / view->zoom * view->scale;
    if (y1 > y2)
        std::swap(y1, y2);

    // What is selected is painted again once, as a fresh paint shows it,
    // when the release is done (CQuorvelView::QueueRepaint).
    EntityList* list = List(view);
    if (list != nullptr) {
        // Each owner's children are selected once.
        std::unordered_set<const Entity*> owners;
        auto takeChildren = [&owners, view](Entity* owner) {
            if (!owners.insert(owner).second)
                return;
            ForEachInOwnerRun(owner, [owner](Entity* c) {
                if (c->parent == owner)
                    c->state = kStateSelected;
            });
            view->QueueRepaint(owner);
        };
        for (Entity* e = list->head; e != nullptr; e = e->next) {
            if (e->floor != view->currentFloor || e->layer != view->currentLayer)
                continue;
            if (!IsEntityInRect(x1, y1, x2, y2, e))
                continue;
            e->state = kStateSelected;
            view->QueueRepaint(e);
            // A child in the box brings in its owner and all its siblings, even those outside the
            // box, so an owner is never left partly selected.
            if (Entity* p = e->parent) {
                p->state = kStateSelected;
                takeChildren(p);
            }
            // An owner always takes its children: rooms their outline and
            // label, pillars and stairs their figure, walls their CAD
            // drawing lines.
            if (IsRoomType(e->type) || e->type == kEntityPillar || e->type == kEntityStairs ||
                e->type == kEntityStairs2 || e->type == kEntityWall)
                takeChildren(e);
        }
        // Done once after the walk, when the set of owners is complete, instead of searching the
        // list again for each owner.
        if (CadMode && !owners.empty())
            SetGeneratedLinesState(
                list, [&owners](const Entity* owner) { return owners.count(owner) != 0; }, kStateSelected,
                [view](Entity* line) { view->QueueRepaint(line); });
    }
    // A box has no single entity, so picked stays null even if only one was caught; the Delete key
    // then returns without doing anything.
    picked = nullptr;
    mode = kSelectModeShown;
}

void CSelectTool::OnSelectAll(CQuorvelView* view)
{
    if (EntityList* list = List(view)) {
        for (Entity* e = list->head; e != nullptr; e = e->next) {
            // Each child is met in the list itself, so owners need no extra walk to their children
            // here, unlike in the box selection.
            if (e->floor != view->currentFloor || e->layer != view->currentLayer || e->type == kEntityModuleRef)
                continue;
            e->state = kStateSelected;
            HighlightSelected(view, e);
        }
        // Painted at once from the boxes queued in the loop.
        view->RepaintQueuedBoxes();
    }
    picked = nullptr;
    mode = kSelectModeShown;
}

// Drops the pointer without reading any entity or list, unlike Deselect, so it can be called when
// the entities are no longer there.
void CSelectTool::ForgetHeldEntities()
{
    picked = nullptr;
    mode = kSelectModeNone;
    dragKind = 0;
    previewShown = 0;
    buttonDown = 0;
}

void CSelectTool::OnMenuCancel(CQuorvelView* view)
{
    Deselect(view);
}

void CSelectTool::OnRButtonDown(CQuorvelView*, unsigned, qv::Point)
{
    // The right button resets the tool only while cancelAll is set; otherwise the press leaves
    // selection and step as they are.
    if (ToolStepState::cancelAll == 0)
        return;
    ClearStep();
    previewShown = 0;
    buttonDown = 0;
}

// ---------------------------------------------------------------------------
// Double click and Delete

void CSelectTool::OnLButtonDblClk(CQuorvelView* view, unsigned flags, qv::Point point)
{
    // With nothing picked the double click first acts as a release, which may select what is under
    // the pointer. If a box selection is shown, that call selects nothing and picked stays null.
    if (picked == nullptr)
        OnLButtonUp(view, flags, point);
    if (picked == nullptr)
        return;
    Entity* entity = picked;
    // Picked where it has no dialog (a wall across a pillar's square), the
    // nearest entity under the pointer that has one is edited instead.
    if (!HasPropertyDialog(*entity)) {
        // The filter makes the search pass over entities whose selection has no dialog. It must go
        // back to null right after, or later picks in this view would keep skipping them.
        view->pickAccepts = &OpensADialog;
        Entity* other = SelectionAt(view, point);
        view->pickAccepts = nullptr;
        // If nothing better is found, the entity first picked goes on to the editor unchanged.
        if (other != nullptr && other != entity) {
            Deselect(view);
            Select(view, other);
            entity = other;
        }
    }
    // Cleared before the dialog, so the tool holds no pointer to an entity that the edit could
    // replace; the local variable is used from here on.
    picked = nullptr;
    // The selection shown while its dialog is open.
    view->RepaintQueuedBoxes();
    // A result other than zero ends the selection, including all the children selected with the
    // entity. On zero the states and the shown mode stay, though picked remains null.
    if (EditEntityProperties(view, entity) != 0) {
        if (EntityList* list = List(view))
            for (Entity* e = list->head; e != nullptr; e = e->next)
                if (e->state == kStateSelected)
                    e->state = kStateNormal;
        mode = kSelectModeNone;
        ToolStepState::editPending = 0;
    }
    ShowChange(view);
}

void CSelectTool::OnDeleteKey(CQuorvelView* view)
{
    CQuorvel2Doc* doc = Document(view);
    if (doc == nullptr || picked == nullptr)
        return;
    EntityList* list = &doc->m_entities;
    // The order matters: picked is looked up by address before its state is read, so a pointer no
    // longer in the list is not followed.
    if (!InList(list, picked) || picked->state != kStateSelected)
        return;
    if (doc->RefuseIfProtected())
        return;
    DiscardUndo(list);

    // A composite goes with every child it has, wherever the child stands in
    // the list; a room's label clicked by itself takes its room with it.
    Entity* target = picked;
    // A line inside a part climbs to the part and a label to its room, whereas a picked wall or
    // dimension stays the target itself.
    if (!IsCompositeType(target->type) && target->parent != nullptr)
        target = target->parent;
    {
        // The inner block gives the device context back before FinishDeletion runs.
        std::unique_ptr<qv::Dc> dc = view->GetClientDc();
        for (Entity* e = list->head; e != nullptr; e = e->next) {
            if (e == target || e->parent == target) {
                e->state = kStateMarked;
                view->DrawAnyEntity(e, *dc, -1);
            }
        }
    }
    FinishDeletion(*doc);
    doc->SetModifiedFlag(true);
    // The entity is gone from here on; with null here, a second Delete press returns at the first
    // check.
    picked = nullptr;
    ShowChange(view);
}

// ---------------------------------------------------------------------------
// Grip press

bool SelectToolSnapPoint(const Entity* e, int kind, float* x, float* y)
{
    // On false the outputs are left as they were, so callers set them beforehand or check the
    // result.
    if (e == nullptr)
        return false;
    const auto& v = e->values;
    if (e->type == kEntityCircle && v.size() >= 3 && kind >= kSnapQuadrantLeft && kind <= kSnapQuadrantTop) {
        // The values are centre x, centre y and radius: for centre (100, 50) and radius 20 the
        // left quadrant is (80, 50) and the top one (100, 70).
        const float cx = v[0], cy = v[1], r = v[2];
        switch (kind) {
        case kSnapQuadrantLeft: *x = cx - r; *y = cy; break;
        case kSnapQuadrantRight: *x = cx + r; *y = cy; break;
        case kSnapQuadrantBottom: *x = cx; *y = cy - r; break;
        default: *x = cx; *y = cy + r; break;
        }
        return true;
    }
    if (e->type == kEntityArc && v.size() >= 5 && (kind == kSnapArcStart || kind == kSnapArcEnd)) {
        double sx = 0, sy = 0, ex = 0, ey = 0;
        CalcArcEndPoints(v[0], v[1], v[2], v[3], v[4], &sx, &sy, &ex, &ey);
        *x = static_cast<float>(kind == kSnapArcStart ? sx : ex);
        *y = static_cast<float>(kind == kSnapArcStart ? sy : ey);
        return true;
    }
    // The four values are two opposite corners. Corners 1 and 3 are those stored points and 2 and
    // 4 mix their coordinates, so 1 faces 3 and 2 faces 4.
    if (e->type == kEntityImage && v.size() >= 4 && kind >= kSnapImageCorner1 && kind <= kSnapImageCorner4) {
        switch (kind) {
        case kSnapImageCorner1: *x = v[0]; *y = v[1]; break;
        case kSnapImageCorner2: *x = v[0]; *y = v[3]; break;
        case kSnapImageCorner3: *x = v[2]; *y = v[3]; break;
        default: *x = v[2]; *y = v[1]; break;
        }
        return true;
    }
    return false;
}

void CSelectTool::BeginGripDrag(CQuorvelView* view, Entity* o, float gx, float gy, int kind)
{
    (void)view;
    // Point 0 starts as the grip itself; the branches below fill the later points with the fixed
    // points the reshaped figure hangs on, and set ToolStep to match.
    pointX[0] = gx;
    pointY[0] = gy;
    draggedType = o->type;
    gripUsable = 1;
    ToolStep = 0;
    const auto& v = o->values;
    // Counts x, y pairs. For circles and arcs the values are not vertices, and their branches do
    // not use the vertex found below.
    const int n = static_cast<int>(v.size()) / 2;
    auto px = [&](int i) { return v[2 * i]; };
    auto py = [&](int i) { return v[2 * i + 1]; };
    auto setAnchor = [&](int j, int i) {
        pointX[j] = px(i);
        pointY[j] = py(i);
    };
    int vertex = -1;
    // The first match wins, so on a closed outline whose last point repeats the first, a grip
    // there gives vertex 0 and not the last index.
    for (int i = 0; i < n; ++i)
        if (NearGrip(px(i), py(i), gx, gy)) {
            vertex = i;
            break;
        }
    const int type = o->type;

    if ((type == kEntityLine || (type >= kEntityFittingFirst && type <= kEntityFittingLast &&
                                 type != kEntityFittingPolyline)) &&
        n >= 2) {
        // The end that is not held stays fixed: gripping the start anchors point 1 of the line,
        // any other grip anchors its start.
        setAnchor(1, kind == kSnapStart ? 1 : 0);
        ToolStep = 1;
    } else if (type == kEntitySpline) {
        // Keeps ToolStep at 0: a spline needs no fixed point, just the index of the vertex being
        // dragged.
        handleIndex = vertex < 0 ? 0 : vertex;
    } else if (type == kEntityCircle) {
        // The facing quadrant is the fixed point, so the drag works across the diameter and not
        // from the centre.
        const int opposite = kind == kSnapQuadrantLeft     ? kSnapQuadrantRight
                             : kind == kSnapQuadrantRight  ? kSnapQuadrantLeft
                             : kind == kSnapQuadrantBottom ? kSnapQuadrantTop
                                                           : kSnapQuadrantBottom;
        SelectToolSnapPoint(o, opposite, &pointX[1], &pointY[1]);
        ToolStep = 1;
    } else if (type == kEntityArc && v.size() >= 5) {
        ToolStep = 1;
        // Slots 2 and 3 hold no positions for an arc. Slot 2 takes chord length and height; slot 3
        // takes 0 for a gripped start or 1 for an end, and the subtype.
        pointX[3] = kind == kSnapArcStart ? 0.0f : 1.0f;
        SelectToolSnapPoint(o, kind == kSnapArcStart ? kSnapArcEnd : kSnapArcStart, &pointX[1], &pointY[1]);
        // The arc's height over its chord, measured where the chord's
        // perpendicular bisector meets the arc.
        pointX[2] = 0.0f;
        pointY[2] = 0.0f;
        double d = 0.0;
        CalcPointDistance(gx, gy, pointX[1], pointY[1], &d);
        double mx = 0.0, my = 0.0;
        CalcPointAtDistance(gx, gy, pointX[1], pointY[1], d / 2, &mx, &my);
        bool found = false;
        // If both ends coincide the chord has no direction and no bisector, so found stays false
        // and the grip is marked unusable.
        if (d > 0.0) {
            // The bisector: through M, perpendicular to the chord.
            const double dx = pointX[1] - gx, dy = pointY[1] - gy;
            double la = 0, lb = 0, lc = 0;
            // Turns the chord by a right angle at its middle M: for a chord from (0, 0) to (10,
            // 0), M is (5, 0) and the second point (5, 10), a vertical line.
            CalcLineCoefficients(mx, my, mx - dy, my + dx, &la, &lb, &lc);
            int count = 0;
            double ix[2] = {}, iy[2] = {};
            IntersectLineCircle(la, lb, lc, v[0], v[1], v[2], &count, &ix[0], &iy[0], &ix[1], &iy[1]);
            const bool ccw = IsCounterClockwise(o->subtype);
            double sx = 0, sy = 0, ex = 0, ey = 0;
            // The two ends are swapped for an arc that is not counter-clockwise, so the test below
            // gets them in one turning direction whatever the subtype.
            CalcArcEndPoints(v[0], v[1], v[2], ccw ? v[3] : v[4], ccw ? v[4] : v[3], &sx, &sy, &ex, &ey);
            for (int i = 0; i < count && !found; ++i) {
                // The bisector cuts the full circle on both sides of the chord; a result of 0
                // marks the cut that lies on the arc itself. For a half circle of radius 5 the
                // height is 5.
                if (TestPointOnArc(1, ix[i], iy[i], sx, sy, ex, ey, v[0], v[1], v[2]) == 0) {
                    double h = 0.0;
                    CalcPointDistance(mx, my, ix[i], iy[i], &h);
                    pointX[2] = static_cast<float>(d);
                    pointY[2] = static_cast<float>(h);
                    found = true;
                }
            }
        }
        pointY[3] = o->subtype;
        if (!found || !(pointX[2] > 0.0f))
            gripUsable = 0;
    } else if (type == kEntityPart) {
        ToolStep = 1;
        if (EntityList* list = List(view)) {
            // Each selected line with one end at the grip gives its other end as a fixed point.
            // Two such lines fill slots 1 and 2 and leave ToolStep at 3; the loop stops before the
            // point arrays overflow.
            for (Entity* e = list->head; e != nullptr && ToolStep < kToolPointCount; e = e->next) {
                // Lines are found by their selected state, not by parent, so this depends on the
                // part's children having been selected along with it.
                if (e->type != kEntityLine || e->state != kStateSelected || e->values.size() < 4)
                    continue;
                const auto& lv = e->values;
                if (NearGrip(lv[0], lv[1], gx, gy)) {
                    pointX[ToolStep] = lv[2];
                    pointY[ToolStep] = lv[3];
                    ++ToolStep;
                } else if (NearGrip(lv[2], lv[3], gx, gy)) {
                    pointX[ToolStep] = lv[0];
                    pointY[ToolStep] = lv[1];
                    ++ToolStep;
                }
            }
        }
    } else if (type == kEntityImage) {
        const int opposite = kind == kSnapImageCorner1   ? kSnapImageCorner3
                             : kind == kSnapImageCorner3 ? kSnapImageCorner1
                             : kind == kSnapImageCorner2 ? kSnapImageCorner4
                                                         : kSnapImageCorner2;
        SelectToolSnapPoint(o, opposite, &pointX[1], &pointY[1]);
        ToolStep = 1;
    } else if (IsRoomType(type) && kind == kSnapRoomMidpoint && n >= 3) {
        dragKind = 2;
        // The gripped edge: the first edge whose segment holds the grip.
        int edge = -1;
        for (int i = 0; i + 1 < n; ++i)
            if (TestPointOnSegment(gx, gy, px(i), py(i), px(i + 1), py(i + 1)) == 0) {
                edge = i;
                break;
            }
        if (edge < 0) {
            gripUsable = 0;
            return;
        }
        handleIndex = edge;
        // The last point repeats the first, so the last edge starts at n - 2. With 5 points the
        // edges are 0 to 3, and edge 3 runs from point 3 to point 4.
        const int last = n - 2;
        // Slots 0 and 1 become the edge's own ends, replacing the grip; slots 2 and 3 get the
        // outer ends of the edges before and after it.
        setAnchor(0, edge);
        setAnchor(1, edge + 1);
        if (edge > 0) {
            setAnchor(2, edge - 1);
            // With 5 points, edge 3 has point 2 before it and point 1 after it, since point 4 is
            // point 0 again; edge 0 has points 3 and 2.
            setAnchor(3, edge == last ? 1 : edge + 2);
        } else {
            setAnchor(2, last);
            setAnchor(3, n > 2 ? 2 : 1);
        }
        ToolStep = 2;
    } else if ((type == kEntityPolygon || IsRoomType(type)) && vertex >= 0 && n >= 3) {
        handleIndex = vertex;
        if (vertex == 0) {
            // The neighbour before vertex 0 is n - 2, because n - 1 is the same corner again;
            // using it would give a neighbour at zero distance.
            setAnchor(1, n - 2);
            setAnchor(2, 1);
        } else {
            setAnchor(1, vertex - 1);
            setAnchor(2, vertex == n - 1 ? 0 : vertex + 1);
        }
        ToolStep = 2;
    } else if ((type == kEntityFittingPolyline || type == kEntityStairs || type == kEntityStairs2 ||
                type == kEntityWall) &&
               vertex >= 0 && n >= 2) {
        handleIndex = vertex;
        // These figures are open, so nothing wraps round: an end vertex has one neighbour and
        // ToolStep 1, an inner one has two and ToolStep 2.
        if (vertex > 0) {
            setAnchor(1, vertex - 1);
            ToolStep = 1;
            if (vertex < n - 1) {
                setAnchor(2, vertex + 1);
                ToolStep = 2;
            }
        } else {
            setAnchor(1, 1);
            ToolStep = 1;
        }
    }
}
