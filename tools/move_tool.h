// The move tool (kToolKindMove): entities of the current floor and layer taken
// with a box (or Edit/Select all) are moved or copied from a base point to a
// destination, scaled and turned by ToolSettings::moveScale and moveAngle
// about the base point (rows 0 and 1 of its palette list), or mirrored in a
// vertical (rows 2, 3) or horizontal (rows 4, 5) axis through a clicked point,
// moved (rows 2, 4) or copied (rows 3, 5).
//
// Every entity is re-created transformed through the document's add
// services (tools/entity_transform.h); the edit is undone in one step.
#pragma once

#include <vector>

#include "model/held_entity.h"
#include "tools/draw_tool.h"
#include "tools/entity_transform.h"

class CQuorvel2Doc;

class CMoveTool : public CDrawTool {
public:
    CMoveTool();

    void OnTabKey(CQuorvelView* view) override;
    void OnLButtonDown(CQuorvelView* view, unsigned flags, qv::Point point) override;
    void OnLButtonUp(CQuorvelView* view, unsigned flags, qv::Point point) override;
    void OnMouseMove(CQuorvelView* view, unsigned flags, qv::Point point) override;
    void OnRButtonDown(CQuorvelView* view, unsigned flags, qv::Point point) override;
    void OnSelectAll(CQuorvelView* view) override;
    // The box, the base point's cross, the mirror axis and the snap marker
    // drawn again after a repaint, where their model points now lie.
    void RedrawFeedback(CQuorvelView* view) override;

    // The steps of rows 0 (move) and 1 (copy).
    void HandleMoveCopyClick(qv::Point point, CQuorvelView* view, bool move);
    // The steps of rows 2 to 5.
    void HandleMirrorClick(qv::Point point, CQuorvelView* view, bool horizontalAxis, bool move);
    // The move or copy of every picked entity with the given scale and angle.
    // A scale that is not a number above zero changes nothing: a beep, false.
    bool ApplyMoveCopy(CQuorvelView* view, bool move, double scale, double angle);
    // The mirror of every picked entity in the axis through the entered point.
    bool ApplyMirror(CQuorvelView* view, bool horizontalAxis, bool move);
    // The axis preview through the cursor, drawn inverted (the previous one
    // erased first).
    void DrawMirrorAxis(CQuorvelView* view, qv::Point point, bool horizontalAxis);

    // The apply pass over every entity of `doc` in state 1 (picked), with the
    // new entities on `floor` and `layer`: false, changing nothing, when the
    // drawing is protected (its message once, the picks undone) or when the
    // drawing file would not keep a copy (KeptByDrawingFile, naming the
    // scale's field). `view` may be null (nothing is drawn).
    bool ApplyTransform(CQuorvel2Doc* doc, CQuorvelView* view, const EntityTransform& t, bool move, int floor,
                        int layer);

    // The row's prompts.
    static const char* BoxPrompt(int row);
    static const char* BasePrompt(int row);

    HeldEntity firstNew;  // the first entity created by the current apply pass
    int firstNewRecorded = 0;
    int pressPending = 0;        // a press at step 0 waits for a move or the release

private:
    // A picked entity and the recipe of its copy; the children that their
    // owner's copy rebuilds (IsRebuiltByOwner) get none. A plan lives within
    // one apply pass (ApplyTransform), so its entity is a plain pointer.
    struct PlannedCopy {
        Entity* entity = nullptr;
        // Spent once the copy is built, but for an area table's (built once
        // the moved rooms have left) and its service.
        EntityRebuild recipe;
        bool built = false;  // false: no transformed form, or rebuilt by its owner
        // The copy with its children, built aside, entered by AddBuilt; null
        // when there is none to enter (nor for an area table).
        Entity* copy = nullptr;
    };
    // Every picked entity of the list (the children of picked owners picked
    // too), in list order, each with its copy built once into `aside`, on
    // `floor` and `layer`: false when the drawing file would not keep a copy
    // (its message once, naming the scale's field).
    // Whether the apply pass tells the snap list that the copy of a planned
    // entity is one (of a crossing type, re-created alone, not as a part's
    // member): the crossings of such copies go with the set's map.
    static bool NotesCopy(const PlannedCopy& planned);
    // Whether the copy of a planned entity is an owner built with the
    // children it rebuilds (a wall, an object; re-created alone, not as a
    // part's member), whose children go with the set's map as the owner's do.
    static bool CopiesChildren(const PlannedCopy& planned);
    bool PlanCopies(CQuorvel2Doc& doc, const EntityTransform& t, int floor, int layer, EntityList* aside,
                    std::vector<PlannedCopy>* plan);
    // The copy of `e` (transformed by `t`, its recipe `r`) on `floor` and
    // `layer`, built into `aside` by the document's add service for it; the
    // new entity (the owner for composites), or null.
    static Entity* MakeCopy(const CQuorvel2Doc& doc, EntityList* aside, const Entity& e, EntityRebuild& r,
                            const EntityTransform& t, int floor, int layer);
    // Enters the planned copy built aside (AddBuilt, by its service); the
    // new entity, or null when there is none.
    static Entity* EnterCopy(CQuorvel2Doc* doc, EntityList* aside, const PlannedCopy& planned);
    // The part header plan[header] and its picked members, which follow it
    // in the plan as in the list, entered from `aside`.
    void RecreatePart(CQuorvel2Doc* doc, EntityList* aside, std::vector<PlannedCopy>& plan, std::size_t header,
                      bool move);
    // The entity re-created leaves with the edit (move) or stays as it was.
    void Retire(Entity* e, bool move);
    // A picked entity stays in the list, back in its normal state.
    void Keep(Entity* e);
    void Record(Entity* created);
    // The world and pixel point of a click (snap marker, entity snap, or the
    // point itself).
    void ClickPoint(CQuorvelView* view, qv::Point point, float* x, float* y, qv::Point* pixel);
    // The click point stored as the entered point of the step; its pixel
    // point back.
    qv::Point TakeClickPoint(CQuorvelView* view, qv::Point point);
    // Steps 0 and 1 of every row: the box's first corner, then its second
    // corner and the pick.
    void BoxStep(CQuorvelView* view, qv::Point pixel, int row);
    // The last step of a row, before its edit is applied: the snap marker
    // goes (the apply paints the view anew) and the row starts over at the
    // box.
    void EndRowForApply(CQuorvelView* view, int row);
    // Draws or erases the snap marker as the cursor comes near a snap point
    // or leaves it (steps 2 and 3).
    void TrackSnapMarker(CQuorvelView* view, qv::Point point);
    void EraseSnapMarker(CQuorvelView* view);
    // Erases the dotted box shown (DrawRubberRect once more).
    void EraseRubberBox(CQuorvelView* view);
    // The cross on the base point, inverted, solid, in rubberColor.
    void DrawCrossAt(CQuorvelView* view, qv::Point at);
    void DrawAxisLine(CQuorvelView* view, qv::Point at, bool horizontalAxis);
    void Unpick(CQuorvelView* view);

    // The model point of the mirror axis's cursor (auxPoint1).
    ToolModelPoint axisModel_;
    // Whether the apply pass kept a picked entity in the list (Keep).
    bool pickKept_ = false;
};

extern CMoveTool TheMoveTool;
