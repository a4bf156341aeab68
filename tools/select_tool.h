// The select tool (tool kind 0): the tool that is current whenever no
// drawing tool is chosen. A click or a dragged box selects entities of the
// current floor and layer (an owner always with its children), a drag of the
// selection moves it, a drag of one grip deforms the selected entities that
// have a handle there, a double click opens the entity's property dialog,
// Delete removes the clicked entity, Select All selects the current floor and
// layer and Cancel drops the selection.
//
// The selection lives in the entities: a selected entity has state 3.
// A move or deform is one edit: the old entities are marked -1, their
// replacements are added through the document's add services, and the marked
// ones go into the one-level undo chain.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/held_entity.h"
#include "model/tool_kinds.h"
#include "tools/draw_tool.h"

class CQuorvel2Doc;

// The view's entity searches that the select tool asks. They start as the
// view's own picking and snap searches (ViewSelectToolSearches); tests may
// put others in their place. A search that is not installed finds nothing.
struct SelectToolSearches {
    // The nearest pickable entity within ten view pixels of a logical point,
    // filtered by a PickFilter (-999: no search); the snapped model point.
    std::function<Entity*(CQuorvelView* view, int filter, int sx, int sy, float* x, float* y)> pickEntitySnap;
    // The first room of the current floor and layer whose area holds the point.
    std::function<Entity*(CQuorvelView* view, int sx, int sy, float* x, float* y)> pickRoom;
    // The grip of a selected entity within ten pixels: its entity, model
    // point and snap kind.
    std::function<Entity*(CQuorvelView* view, int sx, int sy, float* x, float* y, int* kind)> findGripAt;
    // The nearest active snap point to a model point closer than *dist, not
    // belonging to `exclude`: its kind (dist and the point updated), or -1.
    std::function<int(CQuorvelView* view, float x, float y, float* ox, float* oy, float* dist,
                      const Entity* exclude)>
        findSnapPointNearWorld;
};

// The searches of the view itself: CQuorvelView::PickEntitySnap, PickRoom,
// FindGripAt and FindSnapPointNearWorld.
SelectToolSearches ViewSelectToolSearches();

class CSelectTool : public CDrawTool {
public:
    CSelectTool();

    // ---- input
    void OnLButtonDown(CQuorvelView* view, unsigned flags, qv::Point point) override;
    void OnLButtonDblClk(CQuorvelView* view, unsigned flags, qv::Point point) override;
    void OnLButtonUp(CQuorvelView* view, unsigned flags, qv::Point point) override;
    void OnMouseMove(CQuorvelView* view, unsigned flags, qv::Point point) override;
    void OnMenuCancel(CQuorvelView* view) override;
    // The right button does nothing; the cancel of a tool switch (or of the
    // end of a step, CQuorvelView::EndToolStep) forgets the picked entity
    // and the drag with the step.
    void OnRButtonDown(CQuorvelView* view, unsigned flags, qv::Point point) override;
    void OnDeleteKey(CQuorvelView* view) override;
    void OnSelectAll(CQuorvelView* view) override;
    void ForgetHeldEntities() override;
    // The box being dragged, or the previews of the drag, drawn again after
    // a repaint where their model points now lie.
    void RedrawFeedback(CQuorvelView* view) override;

    // ---- selection
    void SelectByClick(CQuorvelView* view, qv::Point point);
    // What a click at the point selects: the entity picked there on the
    // current floor and layer, as its owner takes it (a room's label by
    // itself); null for nothing, or for a room's part in CAD drawing mode.
    Entity* SelectionAt(CQuorvelView* view, qv::Point point);
    // Selects the entity with its children, queued to be painted selected
    // once the input at hand is done.
    void Select(CQuorvelView* view, Entity* chosen);
    void SelectByBox(CQuorvelView* view, qv::Point point);
    // Every entity whose parent is `owner` (its run, and in CAD drawing mode
    // the lines made for a room or wall) gets state 3 and is queued to be
    // painted again.
    void SelectChildrenOf(CQuorvelView* view, Entity* owner);
    // Queues one entity (with its run) to be painted again where it lies, as
    // a fresh paint draws the selection.
    void HighlightSelected(CQuorvelView* view, Entity* entity);
    // Prepares the drag of a grip of `owner` at the model point (gx, gy).
    void BeginGripDrag(CQuorvelView* view, Entity* owner, float gx, float gy, int gripKind);
    // Every selected entity back to 0 (the view repainted when any was);
    // mode 0, nothing picked, no selection pending.
    void Deselect(CQuorvelView* view);

    // ---- drag previews
    void DrawMovePreview(CQuorvelView* view, qv::Point point);
    void DrawGripPreview(CQuorvelView* view, qv::Point point);
    void DrawEdgePreview(CQuorvelView* view, qv::Point point);
    // The preview of the drag kind at the cursor, one of the three above.
    void DrawDragPreview(CQuorvelView* view, qv::Point point);
    // The snapped offset of a move or room-edge drag, or the target point of
    // a grip drag, in model millimetres.
    void SnapDragOffset(CQuorvelView* view, qv::Point point, float* a, float* b);

    // ---- applying a drag
    void ApplyMove(CQuorvelView* view, qv::Point point);
    void ApplyGripDeform(CQuorvelView* view, qv::Point point);
    // The edit itself with a given offset (move) or target point (deform),
    // after the protection check and the snapping.
    void ApplyMoveBy(CQuorvelView* view, float a, float b);
    void ApplyDeformTo(CQuorvelView* view, float a, float b);

    // The searches in use, the view's own from the start (see
    // SelectToolSearches).
    static SelectToolSearches searches;

    // ---- fields
    std::int16_t draggedType = 0;  // type of the entity whose grip was pressed
    int mode = kSelectModeNone;    // SelectToolMode
    int dragKind = 0;              // 0 move, 1 one grip, 2 one edge of a room
    ToolModelPoint pressPoint;     // model mm of the press that started the drag
    HeldEntity picked;             // the click-selected entity; during an edit the first new one
    int firstNewRecorded = 0;
    int previewShown = 0;
    int buttonDown = 0;
    int handleIndex = 0;
    // 0 when the pressed grip gives nothing to drag (an arc whose height over
    // its chord cannot be measured): the drag then changes nothing.
    int gripUsable = 1;

private:
    CQuorvel2Doc* Document(CQuorvelView* view) const;
    EntityList* List(CQuorvelView* view) const;
    // The protection check of every edit: message once, selection dropped.
    bool RefuseProtected(CQuorvelView* view);
    void ShowChange(CQuorvelView* view);
    // Back to no step: no mode, no drag, step 0, nothing picked, no edit
    // pending.
    void ClearStep();

    // The move and deform frame.
    struct EditRun;
    void RunEdit(CQuorvelView* view, float a, float b, bool deform);
    void ApplyMoveRule(EditRun& run, Entity* e, float a, float b);
    void ApplyDeformRule(EditRun& run, Entity* e, float a, float b);
    void Record(EditRun& run, Entity* created, Entity* old);

    // Movers.
    void MovePrimitive(EditRun& run, Entity* e, float a, float b);
    void MovePolyline(EditRun& run, Entity* e, float a, float b);
    void MoveCircle(EditRun& run, Entity* e, float a, float b);
    void MoveText(EditRun& run, Entity* e, float a, float b);
    void MoveLeaderText(EditRun& run, Entity* e, float a, float b);
    void MoveDimension(EditRun& run, Entity* e, float a, float b);
    void MovePart(EditRun& run, Entity* e, float a, float b);
    void MovePaint(EditRun& run, Entity* e, float a, float b);
    void MoveHatch(EditRun& run, Entity* e, float a, float b);
    void MoveImage(EditRun& run, Entity* e, float a, float b);
    void MoveRoom(EditRun& run, Entity* e, float a, float b);
    void MoveFitting(EditRun& run, Entity* e, float a, float b);
    void MoveObjectPolyline(EditRun& run, Entity* e, float a, float b);
    void MoveSetubi(EditRun& run, Entity* e, float a, float b);
    void MovePillar(EditRun& run, Entity* e, float a, float b);
    void MoveWall(EditRun& run, Entity* e, float a, float b);
    void MoveAreaTable(EditRun& run, Entity* e, float a, float b);

    // Deformers.
    void DeformLine(EditRun& run, Entity* e, float a, float b);
    void DeformPolygon(EditRun& run, Entity* e, float a, float b);
    void DeformObjectPolyline(EditRun& run, Entity* e, float a, float b);
    void DeformCircle(EditRun& run, Entity* e, float a, float b);
    void DeformArc(EditRun& run, Entity* e, float a, float b);
    void DeformImage(EditRun& run, Entity* e, float a, float b);
    void DeformRoom(EditRun& run, Entity* e, float a, float b);

    // The room rebuild shared by the room move and deform: the room with
    // the points `values`, its outline in the colour it had, its label with
    // the text RebuiltRoomLabel gives and the style it had, moved by
    // `labelShift` (dx, dy) or, without one, placed anew for the outline.
    void RebuildRoom(EditRun& run, Entity* room, const std::vector<float>& values, const float* labelShift);

    // Previews of one entity shifted by (dx, dy). A line, circle or arc of
    // equipment (`ofEquipment`) previews as a free one, without the centre
    // cross of a free circle.
    void PreviewMoveEntity(CQuorvelView* view, qv::Dc& dc, const Entity* e, float dx, float dy,
                           bool ofEquipment = false);
    void PreviewMovePillar(CQuorvelView* view, qv::Dc& dc, const Entity* e, float dx, float dy);
};

// The point of a grip, an arc's ends, a circle's quadrants and an image's
// corners: the kind's point computed from the entity's values, as the snap
// list holds it. False when the entity has no point of that kind.
bool SelectToolSnapPoint(const Entity* entity, int kind, float* x, float* y);

// The one select tool object.
extern CSelectTool TheSelectTool;
