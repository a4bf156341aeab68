#include "tools/move_tool.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/entity_list.h"
#include "model/label_geometry.h"
#include "model/object_children.h"
#include "model/quorvel2_doc.h"
#include "model/room_label.h"
#include "model/settings_globals.h"
#include "model/snap_list.h"
#include "model/text_utils.h"
#include "model/tool_settings.h"
#include "model/wall_lines.h"
#include "platform/cp932_literal.h"
#include "platform/dc.h"
#include "platform/message_box.h"
#include "tools/edit_support.h"
#include "tools/tool_feedback.h"
#include "view/entity_painter.h"
#include "view/guide_message.h"
#include "view/paint_index.h"
#include "view/quorvel_view.h"
#include "view/view_frame.h"

CMoveTool TheMoveTool;

namespace {

// The outline child of a room, or null.
const Entity* RoomOutlineOf(const Entity& room)
{
    for (const Entity* e = room.next; e != nullptr && IsDescendantOf(e, &room); e = e->next)
        if (e->type == kEntityRoomOutline && e->parent == &room)
            return e;
    return nullptr;
}

// A press and release closer than this in x and in y is a click, not a box.
constexpr int kMinBoxPixels = 10;

constexpr auto& kBoxMove = "移動する図形要素をボックスで囲んでください。"_cp932;
constexpr auto& kBoxCopy = "複写する図形要素をボックスで囲んでください。"_cp932;
constexpr auto& kBoxMirrorVMove = "水平反転 移動する図形要素をボックスで囲んでください。"_cp932;
constexpr auto& kBoxMirrorVCopy = "水平反転 複写する図形要素をボックスで囲んでください。"_cp932;
constexpr auto& kBoxMirrorHMove = "垂直反転 移動する図形要素をボックスで囲んでください。"_cp932;
constexpr auto& kBoxMirrorHCopy = "垂直反転 複写する図形要素をボックスで囲んでください。"_cp932;
constexpr auto& kSecondCorner = "囲む終了位置を指示して下さい。"_cp932;
constexpr auto& kBaseMove = "移動基準位置(点)を指示して下さい。"_cp932;
constexpr auto& kBaseCopy = "複写基準位置(点)を指示して下さい。"_cp932;
constexpr auto& kDestMove = "移動先の位置(点)を指示して下さい。"_cp932;
constexpr auto& kDestCopy = "複写先の位置(点)を指示して下さい。"_cp932;
constexpr auto& kAxisMove = "反転移動する基準位置を選んで下さい。"_cp932;
constexpr auto& kAxisCopy = "反転複写する基準位置を選んで下さい。"_cp932;

CQuorvel2Doc* DocumentOf(CQuorvelView* view)
{
    return view ? dynamic_cast<CQuorvel2Doc*>(view->GetDocument()) : nullptr;
}

// The warning beep, through the document's user interface when there is one.
void Beep(CQuorvelView* view)
{
    if (CQuorvel2Doc* doc = DocumentOf(view))
        doc->Beep();
    else
        qv::MessageBeep(1);
}

bool MoveRow(int row)
{
    return row == kMoveRowMove || row == kMoveRowFlipHorizontalMove || row == kMoveRowFlipVerticalMove;
}

// Draws with a one-pixel pen in the inverting mode, restoring the saved mode.
struct InvertedPen {
    InvertedPen(qv::Dc& dc, int style, COLORREF colour) : dc(dc)
    {
        old = dc.SelectPen(qv::Pen::Create(style, 1, colour));
        dc.SetROP2(qv::R2_NOTXORPEN);
    }
    ~InvertedPen()
    {
        dc.SelectPen(old);
        RestoreSavedRop2(dc);
    }
    qv::Dc& dc;
    qv::Pen old;
};

}  // namespace

CMoveTool::CMoveTool() : CDrawTool(kToolKindMove) {}

const char* CMoveTool::BoxPrompt(int row)
{
    static const char* const prompts[6] = {kBoxMove, kBoxCopy, kBoxMirrorVMove, kBoxMirrorVCopy, kBoxMirrorHMove,
                                           kBoxMirrorHCopy};
    return prompts[row >= kMoveRowMove && row <= kMoveRowFlipVerticalCopy ? row : kMoveRowMove];
}

const char* CMoveTool::BasePrompt(int row)
{
    if (row == kMoveRowMove)
        return kBaseMove;
    if (row == kMoveRowCopy)
        return kBaseCopy;
    return MoveRow(row) ? kAxisMove : kAxisCopy;
}

// ---- input

void CMoveTool::OnTabKey(CQuorvelView*)
{
    if (ToolSubMode == kMoveRowMove || ToolSubMode == kMoveRowCopy)
        if (ViewFrame* frame = CurrentViewFrame())
            frame->FocusOperationBox();
}

void CMoveTool::OnLButtonDown(CQuorvelView* view, unsigned, qv::Point point)
{
    if (ToolStep != 0)
        return;
    StartRubber(view, point);
    ToolStepState::rubberShown = 0;
    pressPending = 1;
    if (ToolStepState::snapMarkKind != 0) {
        pointX[0] = snapModelPoint.x;
        pointY[0] = snapModelPoint.y;
    } else {
        view->ScreenToWorld(&pointX[0], &pointY[0], point.x, point.y);
    }
}

void CMoveTool::OnLButtonUp(CQuorvelView* view, unsigned, qv::Point point)
{
    pressPending = 0;
    if (ToolStep == 1 && std::abs(rubberStart.x - rubberEnd.x) < kMinBoxPixels &&
        std::abs(rubberStart.y - rubberEnd.y) < kMinBoxPixels) {
        // A click without a box: the box starts again at the release.
        EraseRubberBox(view);
        ToolStep = 0;
    }
    switch (ToolSubMode) {
    case kMoveRowMove: HandleMoveCopyClick(point, view, true); break;
    case kMoveRowCopy: HandleMoveCopyClick(point, view, false); break;
    case kMoveRowFlipHorizontalMove: HandleMirrorClick(point, view, false, true); break;
    case kMoveRowFlipHorizontalCopy: HandleMirrorClick(point, view, false, false); break;
    case kMoveRowFlipVerticalMove: HandleMirrorClick(point, view, true, true); break;
    case kMoveRowFlipVerticalCopy: HandleMirrorClick(point, view, true, false); break;
    default: break;
    }
    EraseSnapMarker(view);
}

void CMoveTool::OnMouseMove(CQuorvelView* view, unsigned, qv::Point point)
{
    if (ToolStep == 0) {
        if (pressPending == 0)
            return;
        ToolStep = 1;  // a box dragged from the press point
    }
    pressPending = 0;
    if (ToolStep == 1)
        DrawRubberRect(view, point, 0);
    if (ToolStep == 2 && ToolSubMode >= kMoveRowFlipHorizontalMove)
        DrawMirrorAxis(view, point, ToolSubMode >= kMoveRowFlipVerticalMove);
    if ((ToolStep == 2 || ToolStep == 3) && ToolSettings::snapEnabled != 0)
        TrackSnapMarker(view, point);
}

void CMoveTool::TrackSnapMarker(CQuorvelView* view, qv::Point point) { TrackToolSnapMarker(this, view, point); }

void CMoveTool::OnRButtonDown(CQuorvelView* view, unsigned, qv::Point)
{
    pressPending = 0;
    const int step = ToolStep;
    if (step != 0) {
        // The marker may lie on a picked entity, which is drawn anew below.
        EraseSnapMarker(view);
        if (step == 1)
            EraseRubberBox(view);
        if (step == 2 && ToolSubMode >= kMoveRowFlipHorizontalMove && toolFlags[0] != 0) {
            DrawAxisLine(view, auxPoint1, ToolSubMode >= kMoveRowFlipVerticalMove);
            toolFlags[0] = 0;
        }
        if (step == 3 && ToolSubMode < kMoveRowFlipHorizontalMove)
            DrawCrossAt(view, auxPoint1);
    }
    // The step ends before the picks are undone, whose repaint then has no
    // feedback of it to draw again.
    ToolStep = 0;
    ToolStepState::rubberShown = 0;
    if (step == 2 || step == 3)
        Unpick(view);
    SetGuideMessage(BoxPrompt(ToolSubMode));
    ToolStepState::cancelAll = 1;
}

void CMoveTool::RedrawFeedback(CQuorvelView* view)
{
    CDrawTool::RedrawFeedback(view);
    if (ToolStep == 1)
        RedrawRubber(view);
    if (!view->HasWindow())
        return;
    // The cross on the base point, the mirror axis through the cursor's
    // model point.
    if (ToolStep == 3 && ToolSubMode < kMoveRowFlipHorizontalMove) {
        view->WorldToScreen(pointX[2], pointY[2], &auxPoint1.x, &auxPoint1.y);
        DrawCrossAt(view, auxPoint1);
    }
    if (ToolStep == 2 && ToolSubMode >= kMoveRowFlipHorizontalMove && toolFlags[0] != 0) {
        view->WorldToScreen(axisModel_.x, axisModel_.y, &auxPoint1.x, &auxPoint1.y);
        DrawAxisLine(view, auxPoint1, ToolSubMode >= kMoveRowFlipVerticalMove);
    }
}

void CMoveTool::OnSelectAll(CQuorvelView* view)
{
    CQuorvel2Doc* doc = DocumentOf(view);
    EntityList* list = doc ? &doc->m_entities : view->entities;
    if (list == nullptr)
        return;
    if (doc == nullptr || !doc->IsProtected())
        DiscardUndo(list);
    // Painted again in their boxes as a fresh paint draws what is picked:
    // over everything, in the passes' order.
    for (Entity* e = list->head; e != nullptr; e = e->next) {
        if (e->type == kEntityModuleRef || e->floor != view->currentFloor || e->layer != view->currentLayer)
            continue;
        e->state = kStatePicked;
        view->QueueRepaint(e);
    }
    view->RepaintQueuedBoxes();
    ToolStep = 2;
    SetGuideMessage(BasePrompt(ToolSubMode));
}

// ---- steps

void CMoveTool::ClickPoint(CQuorvelView* view, qv::Point point, float* x, float* y, qv::Point* pixel)
{
    if (ToolStepState::snapMarkKind != 0) {
        *x = snapModelPoint.x;
        *y = snapModelPoint.y;
        *pixel = snapMarkPoint;
        return;
    }
    if (view->PickEntitySnap(0, point.x, point.y, x, y) != nullptr) {
        view->WorldToScreen(*x, *y, &pixel->x, &pixel->y);
        return;
    }
    *pixel = point;
    view->ScreenToWorld(x, y, point.x, point.y);
}

qv::Point CMoveTool::TakeClickPoint(CQuorvelView* view, qv::Point point)
{
    float x = 0, y = 0;
    qv::Point pixel{};
    ClickPoint(view, point, &x, &y, &pixel);
    if (ToolStep < 0 || ToolStep >= kToolPointCount)
        ToolStep = 0;
    pointX[ToolStep] = x;
    pointY[ToolStep] = y;
    return pixel;
}

void CMoveTool::BoxStep(CQuorvelView* view, qv::Point pixel, int row)
{
    if (ToolStep == 0) {
        StartRubber(pixel, ToolModelPoint{pointX[0], pointY[0]});
        ToolStepState::rubberShown = 0;
        ToolStep = 1;
        SetGuideMessage(kSecondCorner);
        return;
    }
    EraseRubberBox(view);
    NormalizeRectF(&pointX[0], &pointX[1], &pointY[0], &pointY[1]);
    CQuorvel2Doc* doc = DocumentOf(view);
    if (doc != nullptr && !doc->IsProtected())
        DiscardUndo(&doc->m_entities);
    if (SelectInRect(view, pointX[0], pointY[0], pointX[1], pointY[1], kStatePicked)) {
        ToolStep = 2;
        SetGuideMessage(BasePrompt(row));
        return;
    }
    Beep(view);
    ToolStep = 0;
    // The mirror rows ask for the box again; the move and copy rows keep the
    // second corner's prompt.
    if (row >= kMoveRowFlipHorizontalMove)
        SetGuideMessage(BoxPrompt(row));
}

void CMoveTool::EndRowForApply(CQuorvelView* view, int row)
{
    EraseSnapMarker(view);
    ToolStep = 0;
    SetGuideMessage(BoxPrompt(row));
}

void CMoveTool::HandleMoveCopyClick(qv::Point point, CQuorvelView* view, bool move)
{
    const int row = move ? kMoveRowMove : kMoveRowCopy;
    if (ToolStep == 3 && !IsUsableScale(ToolSettings::moveScale)) {
        // A scale that would collapse or turn entities inside out: nothing changes.
        Beep(view);
        return;
    }
    const qv::Point pixel = TakeClickPoint(view, point);
    switch (ToolStep) {
    case 0:
    case 1:
        BoxStep(view, pixel, row);
        break;
    case 2:
        auxPoint1 = pixel;
        DrawCrossAt(view, auxPoint1);
        ToolStep = 3;
        SetGuideMessage(move ? kDestMove : kDestCopy);
        break;
    case 3:
        DrawCrossAt(view, auxPoint1);
        EndRowForApply(view, row);
        ApplyMoveCopy(view, move, ToolSettings::moveScale, ToolSettings::moveAngle);
        break;
    default:
        ToolStep = 0;
        break;
    }
}

void CMoveTool::HandleMirrorClick(qv::Point point, CQuorvelView* view, bool horizontalAxis, bool move)
{
    const int row = horizontalAxis ? (move ? kMoveRowFlipVerticalMove : kMoveRowFlipVerticalCopy)
                                   : (move ? kMoveRowFlipHorizontalMove : kMoveRowFlipHorizontalCopy);
    const bool previewShown = toolFlags[0] != 0;
    toolFlags[0] = 0;
    const qv::Point pixel = TakeClickPoint(view, point);
    switch (ToolStep) {
    case 0:
    case 1:
        BoxStep(view, pixel, row);
        break;
    case 2:
        if (previewShown)
            DrawAxisLine(view, auxPoint1, horizontalAxis);
        EndRowForApply(view, row);
        ApplyMirror(view, horizontalAxis, move);
        break;
    default:
        ToolStep = 0;
        break;
    }
}

bool CMoveTool::ApplyMoveCopy(CQuorvelView* view, bool move, double scale, double angle)
{
    if (!IsUsableScale(scale) || !std::isfinite(angle)) {
        Beep(view);
        return false;
    }
    CQuorvel2Doc* doc = DocumentOf(view);
    if (doc == nullptr)
        return false;
    rotation = static_cast<float>(angle);
    const EntityTransform t = MakeMoveTransform(pointX[2], pointY[2], pointX[3], pointY[3], scale, angle);
    return ApplyTransform(doc, view, t, move, view->currentFloor, view->currentLayer);
}

bool CMoveTool::ApplyMirror(CQuorvelView* view, bool horizontalAxis, bool move)
{
    CQuorvel2Doc* doc = DocumentOf(view);
    if (doc == nullptr)
        return false;
    const EntityTransform t = MakeMirrorTransform(pointX[2], pointY[2], horizontalAxis);
    geom[0] = t.axisA;
    geom[1] = t.axisB;
    geom[2] = t.axisC;
    return ApplyTransform(doc, view, t, move, view->currentFloor, view->currentLayer);
}

// ---- the apply pass

void CMoveTool::Record(Entity* created)
{
    if (created != nullptr && firstNewRecorded == 0) {
        firstNew = created;
        firstNewRecorded = 1;
    }
}

void CMoveTool::Retire(Entity* e, bool move)
{
    if (move)
        e->state = kStateMarked;
    else
        Keep(e);
}

void CMoveTool::Keep(Entity* e)
{
    e->state = kStateNormal;
    pickKept_ = true;
}

Entity* CMoveTool::MakeCopy(const CQuorvel2Doc& doc, EntityList* aside, const Entity& e, EntityRebuild& r,
                            const EntityTransform& t, int floor, int layer)
{
    r.attr.floor = static_cast<std::int16_t>(floor);
    r.attr.layer = static_cast<std::int16_t>(layer);
    r.attr.valueCount = static_cast<std::int16_t>(r.values.size());
    const std::int16_t* tags = r.tags.empty() ? nullptr : r.tags.data();
    switch (r.service) {
    case RebuildService::entity:
        // The recipe's tags and values become the copy's.
        return doc.MakeEntity(aside, r.attr, std::move(r.tags), r.colour, std::move(r.values),
                              HasText(r.attr.type) ? r.text.c_str() : nullptr,
                              HasFont(r.attr.type) ? r.font.c_str() : nullptr);
    case RebuildService::composite:
        return doc.MakeCompositeEntity(aside, r.values.data(), r.attr, r.colour, r.aux2, r.aux1, r.aux3);
    case RebuildService::setubi:
        return doc.MakeSetubiEntity(aside, r.values.data(), r.attr, r.colour, r.aux2, r.aux1, r.aux3);
    case RebuildService::room:
        break;
    }
    // The label goes with the room as a text would, keeping its text (unless
    // it shows the area, which the scale changes), its height, font and pen;
    // a room without one gets one placed for its outline.
    const COLORREF outline = RoomOutlineColour(e, ToolSettings::wallColor);
    EntityRebuild label;
    const Entity* oldLabel = FindRoomLabel(e);
    if (oldLabel != nullptr && BuildTransformedEntity(*oldLabel, t, &label) && label.values.size() >= 3) {
        Entity style;
        style.subtype = label.attr.subtype;
        style.word2 = label.attr.word2;
        style.word3 = label.attr.word3;
        style.colour = label.colour;
        style.values = std::move(label.values);
        style.font = std::move(label.font);
        const std::string text = RebuiltRoomLabel(e, oldLabel->text, r.roomAreaMm2, &r.roomLabel);
        return doc.MakeRoomEntity(aside, r.attr, text.c_str(), outline, r.colour, r.aux2, r.aux1, r.roomArea,
                                  style.values[0], style.values[1], style.values[2], tags, r.values.data(), &style);
    }
    const std::size_t n = r.values.size() / 2;
    std::vector<float> xs(n), ys(n);
    for (std::size_t i = 0; i < n; ++i) {
        xs[i] = r.values[2 * i];
        ys[i] = r.values[2 * i + 1];
    }
    float lx = 0, ly = 0;
    CalcLabelPosition(static_cast<int>(n), xs.data(), ys.data(), 170.0f, r.roomLabel, &lx, &ly);
    return doc.MakeRoomEntity(aside, r.attr, r.roomLabel.c_str(), outline, r.colour, r.aux2, r.aux1, r.roomArea, lx,
                              ly - 340.0f, 340.0f, tags, r.values.data());
}

Entity* CMoveTool::EnterCopy(CQuorvel2Doc* doc, EntityList* aside, const PlannedCopy& planned)
{
    using BuiltBy = CQuorvel2Doc::BuiltBy;
    const RebuildService service = planned.recipe.service;
    const BuiltBy by = service == RebuildService::composite ? BuiltBy::composite
                       : service == RebuildService::room    ? BuiltBy::room
                       : service == RebuildService::setubi  ? BuiltBy::setubi
                                                            : BuiltBy::entity;
    return doc->AddBuilt(aside, planned.copy, by);
}

void CMoveTool::RecreatePart(CQuorvel2Doc* doc, EntityList* aside, std::vector<PlannedCopy>& plan,
                             std::size_t header, bool move)
{
    // The header first, then its members (they follow it in the list, so in
    // the plan too), each linked to the new header.
    Entity* const old = plan[header].entity;
    std::size_t end = header + 1;
    while (end < plan.size() && IsDescendantOf(plan[end].entity, old))
        ++end;
    Entity* newHeader = EnterCopy(doc, aside, plan[header]);
    if (newHeader == nullptr) {
        // Without a new header the part stays as it is.
        Keep(old);
        for (std::size_t i = header + 1; i < end; ++i) {
            Entity* m = plan[i].entity;
            if (m->parent == old && m->state == kStatePicked)
                Keep(m);
        }
        return;
    }
    Retire(old, move);
    Record(newHeader);
    for (std::size_t i = header + 1; i < end; ++i) {
        Entity* m = plan[i].entity;
        if (m->parent != old || m->state != kStatePicked)
            continue;
        Entity* copy = EnterCopy(doc, aside, plan[i]);
        if (copy == nullptr) {
            Keep(m);
            continue;
        }
        Retire(m, move);
        copy->parent = newHeader;
        copy->ownerClass = kOwnerPart;
        copy->serial = newHeader->serial;
    }
}

bool CMoveTool::NotesCopy(const PlannedCopy& planned)
{
    const Entity* e = planned.entity;
    return planned.copy != nullptr && planned.recipe.service == RebuildService::entity && HasSnapCrossings(e->type) &&
           (e->parent == nullptr || e->parent->type != kEntityPart);
}

bool CMoveTool::CopiesChildren(const PlannedCopy& planned)
{
    const Entity* e = planned.entity;
    return planned.copy != nullptr && planned.recipe.service == RebuildService::composite &&
           (e->parent == nullptr || e->parent->type != kEntityPart);
}

bool CMoveTool::PlanCopies(CQuorvel2Doc& doc, const EntityTransform& t, int floor, int layer, EntityList* aside,
                           std::vector<PlannedCopy>* plan)
{
    // A scale can carry a figure beyond what the drawing keeps; a move or a
    // mirror within the drawing cannot, but is asked all the same.
    const char* field = !t.mirror && t.scale != 1.0 ? "倍率・縮尺率" : nullptr;
    doc.StartAside(aside);
    for (Entity* e = doc.m_entities.head; e != nullptr; e = e->next) {
        // The children of a picked owner go with it, so that nothing keeps a
        // parent that leaves the list.
        for (const Entity* p = e->parent; e->state != kStatePicked && p != nullptr; p = p->parent)
            if (p->state == kStatePicked)
                e->state = kStatePicked;
        if (e->type == kEntityModuleRef || e->state != kStatePicked)
            continue;
        PlannedCopy& planned = plan->emplace_back();
        planned.entity = e;
        if (IsRebuiltByOwner(*e) || !BuildTransformedEntity(*e, t, &planned.recipe))
            continue;
        planned.built = true;
        if (e->type == kEntityAreaTable) {
            // Built anew from its recipe once the moved rooms have left the
            // list; asked here of a copy built apart.
            EntityList apart;
            doc.StartAside(&apart);
            const Entity* table = MakeCopy(doc, &apart, *e, planned.recipe, t, floor, layer);
            if (table != nullptr && RefusedForLoss(doc, CQuorvel2Doc::FindBuiltLoss(*table), field))
                return false;
            continue;
        }
        // Built whole once, children and all, as it will enter the drawing;
        // the file must keep all of it.
        planned.copy = MakeCopy(doc, aside, *e, planned.recipe, t, floor, layer);
        if (planned.copy == nullptr)
            continue;
        if (RefusedForLoss(doc, CQuorvel2Doc::FindBuiltLoss(*planned.copy), field))
            return false;
        // Freed now (moved out and destroyed), so that the copies still to
        // come reuse its memory.
        const EntityRebuild spent = std::move(planned.recipe);
        planned.recipe.service = spent.service;
    }
    return true;
}

bool CMoveTool::ApplyTransform(CQuorvel2Doc* doc, CQuorvelView* view, const EntityTransform& t, bool move,
                               int floor, int layer)
{
    EntityList* list = &doc->m_entities;
    firstNew = nullptr;
    firstNewRecorded = 0;
    if (list->head == nullptr)
        return false;
    // Refused: every pick given up (those of other layers too), nothing made.
    auto giveUp = [&] {
        Unpick(view);
        for (Entity* e = list->head; e != nullptr; e = e->next)
            if (e->state == kStatePicked)
                e->state = kStateNormal;
        return false;
    };
    if (doc->RefuseIfProtected())
        return giveUp();

    // An owner goes with its children (and they with it, PlanCopies).
    std::size_t picked = 0;
    for (Entity* e = list->head; e != nullptr; e = e->next) {
        if (e->state != kStatePicked)
            continue;
        ++picked;
        for (Entity* p = e->parent; p != nullptr; p = p->parent)
            p->state = kStatePicked;
    }
    // The copies wait aside, each built once, until they enter the drawing
    // one by one; those that never do are freed with the list.
    EntityList aside;
    std::vector<PlannedCopy> plan;
    plan.reserve(picked);
    if (!PlanCopies(*doc, t, floor, layer, &aside, &plan))
        return giveUp();

    // Nothing is drawn entity by entity: the view is painted anew at the end.
    const bool cad = CadMode != 0;
    bool wallShapesChanged = false;
    bool roomsChanged = false;
    std::vector<std::size_t> tables;  // indices into the plan
    doc->m_wallLinesHeld = true;
    pickKept_ = false;

    PaintIndex* moveIndex = nullptr;
    double moveX = 0.0, moveY = 0.0;
    if (view != nullptr && !t.mirror && t.scale == 1.0 && t.angle == 0.0) {
        moveIndex = view->paintIndex.get();
        TransformPoint(t, 0.0, 0.0, &moveX, &moveY);
    }

    // The crossings of two entities of the set go with them: those of a copy
    // are searched only among what stays, when anything of a crossing type
    // does (a copy that fails stays too, which only the allocator's failure
    // brings about after the plan).
    MovedSnapSet snapSet;
    snapSet.map = [t](double x, double y, double* ox, double* oy) { TransformPoint(t, x, y, ox, oy); };
    snapSet.sourcesLeave = move;
    snapSet.translation = !t.mirror && t.scale == 1.0 && t.angle == 0.0;
    snapSet.copies = plan.size();
    if (move) {
        std::size_t crossing = 0;
        for (const Entity* e = list->head; e != nullptr; e = e->next)
            crossing += HasSnapCrossings(e->type) ? 1 : 0;
        // Under a translation the children an owner's copy rebuilds go with
        // the set too (NoteCopiedChildren).
        const Entity* owner = nullptr;
        for (const PlannedCopy& planned : plan) {
            if (NotesCopy(planned)) {
                --crossing;
            } else if (CopiesChildren(planned)) {
                owner = planned.entity;
            } else if (snapSet.translation && owner != nullptr && IsDescendantOf(planned.entity, owner) &&
                       HasSnapCrossings(planned.entity->type)) {
                --crossing;
            }
        }
        snapSet.othersStay = crossing != 0;
    }
    BeginMovedSnapSet(&doc->m_snaps, std::move(snapSet));

    // The plan, not the list: the copies appended meanwhile are not walked.
    for (std::size_t i = 0; i < plan.size(); ++i) {
        Entity* e = plan[i].entity;
        if (e->state != kStatePicked)
            continue;
        if (e->type == kEntityPart) {
            RecreatePart(doc, &aside, plan, i, move);
            continue;
        }
        if (IsRebuiltByOwner(*e) || e->type == kEntityRoomOutline) {
            // Rebuilt with the owner: goes when the owner goes.
            const bool ownerGoes = e->parent != nullptr && e->parent->state == kStateMarked;
            if (move && ownerGoes)
                e->state = kStateMarked;
            else
                Keep(e);
            continue;
        }
        if (e->type == kEntityAreaTable) {
            // Built once the moved rooms have left the list, so that its sums
            // count each room once.
            Retire(e, move);
            tables.push_back(i);
            continue;
        }
        const bool primitive = plan[i].recipe.service == RebuildService::entity;
        if (NotesCopy(plan[i]))
            NoteNextCopyOf(&doc->m_snaps, e);
        Entity* created = EnterCopy(doc, &aside, plan[i]);
        if (created == nullptr) {
            // No transformed form (or nothing could be added): it stays.
            Keep(e);
            continue;
        }
        if (CopiesChildren(plan[i]))
            NoteCopiedChildren(&doc->m_snaps, e, created);
        Retire(e, move);
        Record(created);
        // A primitive, a wall or a room moved without a turn, a scale or a
        // mirror keeps its paint box, moved with it, and so does a room's
        // outline: the figures of these are their points, moved.
        if (moveIndex != nullptr && (primitive || e->type == kEntityWall || IsRoomType(e->type))) {
            moveIndex->NoteMovedCopy(list, *e, *created, moveX, moveY);
            const Entity* outline = IsRoomType(e->type) ? RoomOutlineOf(*e) : nullptr;
            const Entity* outlineCopy = outline != nullptr ? RoomOutlineOf(*created) : nullptr;
            if (outlineCopy != nullptr)
                moveIndex->NoteMovedCopy(list, *outline, *outlineCopy, moveX, moveY);
        }
        if (IsRoomType(e->type) || e->type == kEntityWall)
            wallShapesChanged = true;
        roomsChanged = roomsChanged || IsRoomType(e->type);
    }
    doc->m_wallLinesHeld = false;
    EndMovedSnapSet(&doc->m_snaps);

    // The table shown but left where it is sums the rooms anew within this
    // edit: the old one goes into the undo with the moved entities.
    Entity* shownTable = nullptr;
    if (roomsChanged && AreaTableShown && tables.empty()) {
        shownTable = FindAreaTable(list);
        if (shownTable != nullptr && shownTable->state == kStateNormal) {
            shownTable->state = kStateMarked;
            ForEachInOwnerRun(shownTable, [shownTable](Entity* e) {
                if (e->parent == shownTable)
                    e->state = kStateMarked;
            });
        } else {
            shownTable = nullptr;
        }
    }

    // CAD drawing mode: every wall line is built anew from the rooms and walls
    // now in the list; the old ones go into the undo with the moved entities.
    const bool rebuildLines = cad && wallShapesChanged;
    if (rebuildLines)
        for (Entity* e = list->head; e != nullptr; e = e->next)
            if (IsGeneratedLine(e))
                e->state = kStateMarked;

    // The snap points of what leaves are switched off as it leaves the list
    // (the detach hook); those of picked entities that stay follow their
    // state again.
    if (pickKept_)
        SyncSnapStates(&doc->m_snaps);
    DetachMarkedEntities(list);
    for (std::size_t i : tables) {
        const Entity* table = plan[i].entity;
        EntityRebuild& r = plan[i].recipe;
        Entity* created = nullptr;
        if (table->values.size() >= 9 && plan[i].built) {
            r.attr.floor = static_cast<std::int16_t>(floor);
            r.attr.layer = static_cast<std::int16_t>(layer);
            created = doc->AddAreaTable(r.attr, r.values[0], r.values[1], r.values[4], r.values[5], r.colour, r.aux2,
                                        r.aux1);
        }
        Record(created);
    }
    if (shownTable != nullptr) {
        // Detached into the undo chain, still whole: the new table takes its
        // place, pen, floor and layer.
        Entity* created = doc->AddAreaTableInPlaceOf(*shownTable);
        Record(created);
    }
    if (rebuildLines)
        doc->AppendWallLines();

    if ((move || list->undoHead != nullptr) && list->undoState == kUndoDetached) {
        if (firstNew != nullptr) {
            list->copiesHead = firstNew;
            list->undoState = kUndoReplaced;
        }
    } else if (!move) {
        MarkUndoGroup(list, firstNew);
    }
    if (view != nullptr && view->HasWindow())
        view->PaintWindow();
    return true;
}

// ---- feedback

void CMoveTool::Unpick(CQuorvelView* view)
{
    if (view != nullptr)
        ClearState(view, kStatePicked);
}

void CMoveTool::EraseSnapMarker(CQuorvelView* view)
{
    if (ToolStepState::snapMarkKind == 0)
        return;
    EraseToolSnapMarker(this, view);
    snapMarkPoint = qv::Point{0, 0};
    ToolStepState::rubberShown = 0;
}

void CMoveTool::EraseRubberBox(CQuorvelView* view)
{
    if (ToolStepState::rubberShown != 0) {
        // Drawn once more where it is, which erases it.
        ToolStepState::rubberShown = 0;
        DrawRubberRect(view, rubberEnd, 0);
    }
    ToolStepState::rubberShown = 0;
}

void CMoveTool::DrawCrossAt(CQuorvelView* view, qv::Point at)
{
    auto dc = view->GetClientDc();
    InvertedPen pen(*dc, qv::PS_SOLID, rubberColor);
    view->ToDevicePoint(&at);
    DrawCross(dc.get(), at.x, at.y);
}

void CMoveTool::DrawAxisLine(CQuorvelView* view, qv::Point at, bool horizontalAxis)
{
    auto dc = view->GetClientDc();
    InvertedPen pen(*dc, qv::PS_SOLID, rubberColor);
    qv::Point a = horizontalAxis ? qv::Point{0, at.y} : qv::Point{at.x, 0};
    qv::Point b = horizontalAxis ? qv::Point{view->totalWidth, at.y} : qv::Point{at.x, view->totalHeight};
    view->ToDevicePoint(&a);
    view->ToDevicePoint(&b);
    dc->MoveTo(a.x, a.y);
    dc->LineTo(b.x, b.y);
}

void CMoveTool::DrawMirrorAxis(CQuorvelView* view, qv::Point point, bool horizontalAxis)
{
    if (toolFlags[0] != 0)
        DrawAxisLine(view, auxPoint1, horizontalAxis);
    auxPoint1 = point;
    view->ScreenToWorld(&axisModel_.x, &axisModel_.y, point.x, point.y);
    DrawAxisLine(view, auxPoint1, horizontalAxis);
    toolFlags[0] = 1;
}
