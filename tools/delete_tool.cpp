#include "tools/delete_tool.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>
#include <vector>

#include "model/entity_list.h"
#include "model/entity_replacement.h"
#include "model/quorvel2_doc.h"
#include "model/settings_globals.h"
#include "model/snap_list.h"
#include "model/tool_settings.h"
#include "model/wall_lines.h"
#include "platform/message_box.h"
#include "tools/edit_support.h"
#include "view/quorvel_view.h"

namespace {

// A press-to-release movement of this many logical pixels in x or in y
// deletes by window; less in both is a click.
constexpr int kWindowDragPixels = 10;

// Marks the lines CAD drawing mode generated for the rooms and walls that
// are marked for deletion.
void MarkLinesOfMarkedOwners(EntityList* list)
{
    SetGeneratedLinesState(list, [](const Entity* owner) { return owner->state == kStateMarked; }, kStateMarked);
}

// Types deleted together with every entity whose parent they are.
bool IsGroupType(int type)
{
    return type == kEntityDimension || type == kEntityPart || IsRoomType(type) || IsObjectType(type);
}

// Marks the children of `parent` (they follow it) for deletion; with
// `cadLines`, in CAD drawing mode, the lines generated for it too.
void MarkChildrenOf(EntityList* list, Entity* parent, bool cadLines)
{
    ForEachInOwnerRun(parent, [parent](Entity* e) {
        if (e->parent == parent)
            e->state = kStateMarked;
    });
    if (cadLines && CadMode)
        MarkLinesOfMarkedOwners(list);
}

// Switches off the snap points of every marked entity (and of its children),
// so that the deleted entities no longer attract the snap marker.
void SwitchOffMarkedSnaps(CQuorvel2Doc& doc)
{
    for (Entity* e = doc.m_entities.head; e != nullptr; e = e->next)
        if (e->state == kStateMarked)
            SetSnapGroupFlag(&doc.m_snaps, kSnapOff, e);
}

}  // namespace

CDeleteTool::CDeleteTool() : CDrawTool(kToolKindDelete)
{
    pressArmed = 0;
    ToolStep = 0;
    ToolStepState::rubberShown = 0;
}

CDeleteTool& CDeleteTool::Instance()
{
    static CDeleteTool tool;
    return tool;
}

namespace {
// Registered at start-up like every tool object.
[[maybe_unused]] CDeleteTool& g_deleteTool = CDeleteTool::Instance();
}  // namespace

void CDeleteTool::OnLButtonDown(CQuorvelView* view, unsigned, qv::Point point)
{
    SaveRop2(view);
    StartRubber(view, point);
    pressArmed = 1;
}

void CDeleteTool::RedrawFeedback(CQuorvelView* view)
{
    CDrawTool::RedrawFeedback(view);
    if (pressArmed)
        RedrawRubber(view);
}

void CDeleteTool::OnMouseMove(CQuorvelView* view, unsigned, qv::Point point)
{
    if (pressArmed)
        DrawRubberRect(view, point, 0);
}

void CDeleteTool::OnLButtonUp(CQuorvelView* view, unsigned, qv::Point point)
{
    if (pressArmed) {
        // Drawing the last rectangle once more erases it.
        ToolStepState::rubberShown = 0;
        DrawRubberRect(view, point, 0);
        pressArmed = 0;
    }
    // The drag is judged by where the button went up, so that a quick drag
    // without intermediate moves still deletes by window.
    if (std::abs(point.x - rubberStart.x) >= kWindowDragPixels ||
        std::abs(point.y - rubberStart.y) >= kWindowDragPixels)
        DeleteInWindow(view, rubberStart, point);
    else
        DeleteAtPoint(view, point);
    pressArmed = 0;
    ToolStepState::rubberShown = 0;
}

void CDeleteTool::DeleteInWindow(CQuorvelView* view, qv::Point a, qv::Point b)
{
    CQuorvel2Doc* doc = EditDocument(view);
    if (doc == nullptr || view == nullptr)
        return;
    float ax, ay, bx, by;
    view->ScreenToWorld(&ax, &ay, a.x, a.y);
    view->ScreenToWorld(&bx, &by, b.x, b.y);
    if (doc->RefuseIfProtected())
        return;
    EntityList* list = &doc->m_entities;
    DiscardUndo(list);
    if (!SelectInRect(view, std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by), 1))
        return;

    // Nothing is drawn entity by entity: the view is painted anew at the end.
    // Each owner's children are marked once.
    std::unordered_set<const Entity*> owners;
    for (Entity* e = list->head; e != nullptr; e = e->next) {
        if (e->layer != view->currentLayer)
            continue;
        if (e->state == kStatePicked && e->type != kEntityModuleRef)
            e->state = kStateMarked;
        if (e->state == kStateMarked) {
            if (e->parent != nullptr) {
                // A member takes its whole object with it.
                Entity* parent = e->parent;
                if (owners.insert(parent).second)
                    MarkChildrenOf(list, parent, false);
                parent->state = kStateMarked;
            } else if (IsRoomType(e->type) && owners.insert(e).second) {
                MarkChildrenOf(list, e, false);
            }
        } else if (e->state == kStatePicked) {
            // The module reference point is never deleted.
            e->state = kStateNormal;
        }
    }
    if (CadMode)
        MarkLinesOfMarkedOwners(list);
    // Picked entities of other layers (a parent's children) go back to normal.
    for (Entity* e = list->head; e != nullptr; e = e->next)
        if (e->state == kStatePicked)
            e->state = kStateNormal;
    SwitchOffMarkedSnaps(*doc);
    FinishDeletion(*doc);
    RepaintView(view);
}

void CDeleteTool::DeleteAtPoint(CQuorvelView* view, qv::Point point)
{
    CQuorvel2Doc* doc = EditDocument(view);
    if (doc == nullptr || view == nullptr)
        return;
    float x, y;
    Entity* entity = EditPickEntity(view, 1, point, &x, &y);
    if (entity == nullptr)
        entity = EditPickRoom(view, point, &x, &y);
    if (entity == nullptr) {
        qv::MessageBeep();
        return;
    }
    if (entity->parent != nullptr)
        entity = entity->parent;
    if (entity->floor != view->currentFloor || entity->layer != view->currentLayer ||
        entity->type == kEntityModuleRef) {
        qv::MessageBeep();
        return;
    }
    if (doc->RefuseIfProtected())
        return;

    EntityList* list = &doc->m_entities;
    DiscardUndo(list);
    DrawEditEntity(view, entity, -1);
    SetSnapGroupFlag(&doc->m_snaps, kSnapOff, entity);
    if (IsGroupType(entity->type)) {
        entity->state = kStateMarked;
        MarkChildrenOf(list, entity, true);
        FinishDeletion(*doc);
    } else if (entity->parent != nullptr) {
        // A child of a child: its owner's whole group goes.
        DetachGroupForUndo(entity->parent, list);
        for (Entity* e = list->undoHead; e != nullptr; e = e->next) {
            DrawEditEntity(view, e, -1);
            SetSnapGroupFlag(&doc->m_snaps, kSnapOff, e);
        }
    } else {
        DetachEntityForUndo(entity, list);
    }
    RepaintView(view);
}
