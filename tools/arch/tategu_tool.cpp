/*
 * Places fittings from clicks, moves and typed distances. ToolStep counts the points held in
 * pointX and pointY, phase tells whether a run is complete, and side holds the code of the figure
 * on screen. Clicks, moves and single right-button steps first let TakeKindChange compare the
 * palette's kind with placingId_, then branch on the way that kind is placed. All ways end in
 * AddFitting, which resets this state and hands the points to the document. Feedback is erased by
 * drawing it a second time, so it must go before the state that describes it is changed.
 */
#include "tools/arch/tategu_tool.h"

#include <algorithm>
#include <cmath>

#include "model/entity.h"
#include "model/offset_polyline.h"
#include "model/quorvel2_doc.h"
#include "model/tool_settings.h"
#include "platform/cp932_literal.h"
#include "tools/arch/plan_input.h"
#include "tools/tool_feedback.h"
#include "view/guide_message.h"
#include "view/quorvel_view.h"
#include "view/view_prompts.h"

namespace {

constexpr auto& kEndPrompt = "終了位置をクリックしてください。"_cp932;
constexpr auto& kSidePrompt = "作図方向をクリックしてください。"_cp932;
constexpr auto& kNextRunPointPrompt = "次点:クリック／終点:ダブルクリック／キャンセル:右クリック"_cp932;
constexpr auto& kRunAgainPrompt = "次点:クリック／終点:Ｗクリック／キャンセル:右クリック"_cp932;
constexpr auto& kRunSidePrompt = "方向をクリック／キャンセル:右クリック"_cp932;

// Registered at start-up like every tool object.
[[maybe_unused]] CTateguTool& g_fittingTool = CTateguTool::Instance();

// Everything an event needs from one fitting id; the placement is derived from type and subtype,
// so the three always belong together.
struct DecodedKind {
    int type = 0;
    int subtype = 0;
    FittingPlacement placement = FittingPlacement::none;
};

DecodedKind Decode(int id)
{
    DecodedKind k;
    DecodeTateguId(id, &k.type, &k.subtype);
    k.placement = PlacementOf(k.type, k.subtype);
    return k;
}

PlanPoint CursorModelPoint(const CQuorvelView* view, qv::Point point)
{
    float x, y;
    view->ScreenToWorld(&x, &y, point.x, point.y);
    return PlanPoint{x, y};
}

// Whether the pointer lies off the line through a and b by a view pixel or
// more, so that it tells a side of it.
bool TellsSide(const CQuorvelView* view, PlanPoint a, PlanPoint b, PlanPoint cursor)
{
    // The cross product divided by the length is the cursor's perpendicular distance from the
    // line. One pixel is scale / zoom in model units: at scale 100 and zoom 2 it is 50, so a
    // cursor 40 away tells no side and one 60 away does. Coinciding points or a zoom of zero give
    // no answer either.
    const PlanPoint d = b - a;
    const double length = Length(d);
    if (!(length > 0.0) || !(view->zoom > 0.0f))
        return false;
    const double pixel = static_cast<double>(view->scale) / view->zoom;
    return std::fabs(Cross(d, cursor - a)) / length >= pixel;
}

}  // namespace

CTateguTool::CTateguTool() : CDrawTool(kToolKindFitting) {}

CTateguTool& CTateguTool::Instance()
{
    // Built on the first call, so the registration above works whatever the order of start-up
    // initialisation.
    static CTateguTool tool;
    return tool;
}

std::vector<PlanPoint> CTateguTool::HeldPoints() const
{
    std::vector<PlanPoint> points;
    // The clamp keeps the loop inside the point arrays whatever ToolStep holds.
    const int n = std::clamp(ToolStep, 0, kToolPointCount);
    for (int i = 0; i < n; ++i)
        points.push_back(PlanPoint{pointX[i], pointY[i]});
    return points;
}

// ---- the kind on screen

void CTateguTool::EraseFigure(CQuorvelView* view)
{
    // Draws the figure once more in the colour it was first drawn with, since rubberColor may have
    // changed in between. With side at -1 nothing is on screen, and drawing would leave a figure
    // instead of removing one.
    if (side >= 0)
        DrawFittingFigure(view, figure_, figureColour_);
    figure_ = FittingFigure{};
    side = -1;
}

void CTateguTool::DropPlacement(CQuorvelView* view, FittingPlacement placement)
{
    EraseFigure(view);
    EraseRubberLine(this, view);
    // The run's segments are drawn over themselves while ToolStep and the points still describe
    // them; the resets come after.
    if (placement == FittingPlacement::run)
        DrawPointsPolyline(view, this);
    ToolStep = 0;
    phase = 0;
    SetGuideMessage(kFittingPrompt);
}

void CTateguTool::CancelPlacement(CQuorvelView* view)
{
    // An idle tool skips the drop, so its guide message is left as it is.
    if (ToolStep > 0 || phase != 0 || side >= 0)
        DropPlacement(view, PlacementOfId(placingId_));
    phase = 0;
    side = -1;
    ToolStep = 0;
}

bool CTateguTool::TakeKindChange(CQuorvelView* view, const qv::Point* cursor)
{
    // Compares the palette's kind with the one on screen. A start-and-side placement switched to a
    // run, for example, is dropped and the event ends with true. If the way is the same, or
    // nothing is open, only placingId_ changes and the event continues with false.
    const int id = ToolSettings::tateguId;
    if (id == placingId_)
        return false;
    const FittingPlacement was = PlacementOfId(placingId_);
    const FittingPlacement now = PlacementOfId(id);
    const bool open = ToolStep > 0 || phase != 0;
    EraseFigure(view);
    if (open && was != now) {
        DropPlacement(view, was);
        placingId_ = id;
        return true;
    }
    placingId_ = id;
    // The old kind's figure has just been erased, so a placement waiting for its side shows the
    // new kind's figure at once. The right button passes no cursor and gets no preview.
    if (cursor && ((now == FittingPlacement::startEndSide && ToolStep >= 2) ||
                   (now == FittingPlacement::run && phase == 1)))
        PreviewSide(view, *cursor);
    return false;
}

bool CTateguTool::SideLine(PlanPoint* a, PlanPoint* b) const
{
    // Outside a run the line is the opening itself, which exists once both ends are held.
    if (Decode(placingId_).placement != FittingPlacement::run) {
        if (ToolStep < 2)
            return false;
        *a = PlanPoint{pointX[0], pointY[0]};
        *b = PlanPoint{pointX[1], pointY[1]};
        return true;
    }
    // The last leg of the run, the side of which the figure takes.
    const std::vector<PlanPoint> held = HeldPoints();
    // A repeated last corner would give a leg of no length and so no side; with repeats dropped,
    // the last two points are a real leg.
    const std::vector<PlanPoint> points = DropRepeatedPoints(held);
    if (points.size() < 2)
        return false;
    *a = points[points.size() - 2];
    *b = points.back();
    return true;
}

void CTateguTool::PreviewSide(CQuorvelView* view, qv::Point point)
{
    const PlanPoint cursor = CursorModelPoint(view, point);
    // On the opening's line the pointer tells no side: no figure, as a
    // click there places none.
    PlanPoint a, b;
    if (!SideLine(&a, &b) || !TellsSide(view, a, b, cursor)) {
        EraseFigure(view);
        return;
    }
    int code = -1;
    FittingFigure figure;
    bool shown;
    // The run preview works from all held corners, the other from the two ends, the kind and the
    // current wall thickness. Both hand back the side code along with the figure.
    if (Decode(placingId_).placement == FittingPlacement::run)
        shown = RunFittingPreview(HeldPoints(), cursor, &code, &figure);
    else
        shown = ToolStep >= 2 && StraightFittingPreview(placingId_, PlanPoint{pointX[0], pointY[0]},
                                                        PlanPoint{pointX[1], pointY[1]}, cursor,
                                                        ToolSettings::wallThickness, &code, &figure);
    // The side already shown must not be drawn again, as a second drawing would erase it.
    if (!shown || code == side)
        return;
    EraseFigure(view);
    figure_ = std::move(figure);
    // The colour is stored with the figure so that EraseFigure can repeat exactly this drawing.
    figureColour_ = rubberColor;
    DrawFittingFigure(view, figure_, figureColour_);
    side = code;
}

// ---- clicks

void CTateguTool::OnLButtonDown(CQuorvelView* view, unsigned flags, qv::Point point)
{
    SaveRop2OnLButtonDown(view, flags, point);
}

void CTateguTool::OnLButtonUp(CQuorvelView* view, unsigned, qv::Point point)
{
    if (!TakeKindChange(view, &point)) {
        const DecodedKind kind = Decode(placingId_);
        switch (kind.placement) {
        case FittingPlacement::startEndSide: ClickOpening(view, point, true); break;
        case FittingPlacement::startEnd: ClickOpening(view, point, false); break;
        case FittingPlacement::run:
            // A run's clicks add corners until phase becomes 1; the next accepted click chooses
            // the side.
            if (phase == 0)
                AddRunPoint(view, point);
            else
                CreateRunFitting(view, point);
            break;
        case FittingPlacement::none: break;
        }
    }
    // A refused click leaves the rubber line drawn: it goes too, and the next
    // move draws it again.
    EraseRubberLine(this, view);
}

bool CTateguTool::TakeSideClick(CQuorvelView* view, qv::Point point, const char* prompt)
{
    // The side is the direction of the pointer itself, not of a grid node
    // (which may be the start itself).
    PreviewSide(view, point);
    if (side >= 0)
        return true;
    // No side to take: the click is refused aloud and the prompt stays, so
    // that the next click is still taken as the side.
    BeepRefusal();
    SetGuideMessage(prompt);
    return false;
}

void CTateguTool::ClickOpening(CQuorvelView* view, qv::Point point, bool withSide)
{
    // A kind with a side takes three clicks: the start, the end, which sets ToolStep to 2, and the
    // side, recognised here by that 2.
    const bool sideClick = withSide && ToolStep >= 2;
    if (sideClick) {
        if (!TakeSideClick(view, point, kSidePrompt))
            return;
    } else if (!TakeFirstPoint(this, PlanClickPoint(view, point), kEndPrompt)) {
        return;
    }
    // Only at step 1 does the pointer supply the end. With ToolStep already 2, as HoldOpening
    // leaves it, the held end stays and the code goes straight on to the fitting.
    if (ToolStep == 1) {
        const PlanClick p = PlanClickPoint(view, point);
        pointX[1] = p.x;
        pointY[1] = p.y;
        if (withSide) {
            ToolStep = 2;
            EraseRubberLine(this, view);
            side = -1;
            SetGuideMessage(kSidePrompt);
            return;
        }
    }
    // The end clicked, the side chosen, or the end typed along a room edge
    // held: the fitting is made.
    const int code = withSide ? side : 0;
    SetGuideMessage(kFittingPrompt);
    EraseRubberLine(this, view);
    EraseToolSnapMarker(this, view);
    // This sets side to -1, which is why the code was copied beforehand.
    EraseFigure(view);
    const DecodedKind kind = Decode(placingId_);
    // Passes a count of 2 outright, because ToolStep is still 1 for a kind placed by start and
    // end.
    AddFitting(view, kind.type, kind.subtype, code, 2);
}

void CTateguTool::AddRunPoint(CQuorvelView* view, qv::Point point)
{
    if (ToolStep == 0)
        phase = 0;
    // AddRunCorner decides what the click means. A refused or ignored click changes neither phase
    // nor prompt, so the run stays open.
    switch (AddRunCorner(this, view, point)) {
    case RunCorner::ended:  // the last corner clicked again: the run is complete
        phase = 1;
        side = -1;
        SetGuideMessage(kRunSidePrompt);
        break;
    case RunCorner::added: SetGuideMessage(kNextRunPointPrompt); break;
    case RunCorner::refused:
    case RunCorner::ignored: break;
    }
}

void CTateguTool::CreateRunFitting(CQuorvelView* view, qv::Point point)
{
    if (!TakeSideClick(view, point, kRunSidePrompt))
        return;
    // Copied before EraseFigure clears side; the segments are likewise erased before AddFitting
    // resets ToolStep.
    const int code = side;
    SetGuideMessage(kFittingPrompt);
    EraseFigure(view);
    DrawPointsPolyline(view, this);
    EraseToolSnapMarker(this, view);
    AddFitting(view, kEntityFittingPolyline, 0, code, ToolStep);
}

void CTateguTool::AddFitting(CQuorvelView* view, int type, int subtype, int word2, int pointCount)
{
    pointCount = std::clamp(pointCount, 0, kToolPointCount);
    float values[2 * kToolPointCount];
    // The points are packed as x, y pairs: two points become x0, y0, x1, y1, and the attributes
    // give their length as 4.
    for (int i = 0; i < pointCount; ++i) {
        values[2 * i] = pointX[i];
        values[2 * i + 1] = pointY[i];
    }
    // The placement is closed before the document is asked for, so the tool is ready for a new
    // start even when BeginPlanAdd gives none.
    phase = 0;
    side = -1;
    ToolStep = 0;
    CQuorvel2Doc* doc = BeginPlanAdd(view);
    if (!doc)
        return;
    // The side code travels as word2, or 0 for kinds without a side; the wall-thickness option is
    // reduced to 0 or 1.
    const EntityAttr attr = PlanAttr(view, type, subtype, word2, ToolSettings::considerWallThickness != 0 ? 1 : 0,
                                     2 * pointCount);
    view->QueueRepaint(
        doc->AddCompositeEntity(values, attr, 0, ToolSettings::wallThickness, ToolSettings::objectHeight));
}

// ---- mouse moves

void CTateguTool::OnMouseMove(CQuorvelView* view, unsigned, qv::Point point)
{
    if (TakeKindChange(view, &point))
        return;
    // Each way shows a rubber line while a point is awaited and the side's figure once only the
    // side is missing.
    switch (Decode(placingId_).placement) {
    case FittingPlacement::startEndSide:
        if (ToolStep == 1)
            DrawRubberLine(view, point);
        else if (ToolStep >= 2)
            PreviewSide(view, point);
        break;
    case FittingPlacement::startEnd:
        if (ToolStep > 0)
            DrawRubberLine(view, point);
        break;
    case FittingPlacement::run:
        if (phase == 0 && ToolStep > 0)
            DrawRubberLine(view, point);
        else if (phase == 1)
            PreviewSide(view, point);
        break;
    case FittingPlacement::none: break;
    }
    ToolModelPoint node;
    FollowGridMarker(this, view, point, &node);
}

// ---- the right button

void CTateguTool::BackToStart(CQuorvelView* view)
{
    RemoveLastPoint(this, view);
    SetGuideMessage(kFittingPrompt);
}

void CTateguTool::BackToEnd(CQuorvelView* view)
{
    // The figure goes while side still marks it as drawn. Step 1 then keeps the start, from which
    // the rubber line begins again.
    EraseFigure(view);
    EraseRubberLine(this, view);
    ToolStep = 1;
    StartRubberAtPoint(this, view, 0);
    SetGuideMessage(kEndPrompt);
}

void CTateguTool::OnRButtonDown(CQuorvelView* view, unsigned, qv::Point)
{
    // Cancelling everything comes before the kind check, so it drops the placement whether or not
    // the palette has changed.
    if (ToolStepState::cancelAll == 1) {
        CancelPlacement(view);
        return;
    }
    if (TakeKindChange(view, nullptr))
        return;
    if (ToolStep > 0) {
        switch (Decode(placingId_).placement) {
        case FittingPlacement::startEndSide:
        case FittingPlacement::startEnd:
            if (ToolStep == 1)
                BackToStart(view);
            else
                BackToEnd(view);
            break;
        case FittingPlacement::run:
            // In a completed run the button takes back only its completion: the corners stay, and
            // phase 0 below lets more be added. In an open run it removes the last corner, and the
            // prompt depends on whether one remains.
            if (phase == 1) {
                EraseFigure(view);
            } else {
                RemoveLastPoint(this, view);
            }
            SetGuideMessage(ToolStep > 0 ? kRunAgainPrompt : kFittingPrompt);
            break;
        case FittingPlacement::none:
            EraseRubberLine(this, view);
            ToolStep = 0;
            break;
        }
    }
    phase = 0;
    side = -1;
}

void CTateguTool::RedrawFeedback(CQuorvelView* view)
{
    // The run's segments are asked for from two corners on, since one corner has none.
    RedrawPlanFeedback(this, view, PlacementOfId(placingId_) == FittingPlacement::run && ToolStep >= 2);
    if (side >= 0 && view->HasWindow())
        DrawFittingFigure(view, figure_, figureColour_);
}

void CTateguTool::ForgetHeldEntities()
{
    // Nothing is erased here. With side at -1 a later EraseFigure draws nothing, and clearing
    // placingId_ makes the next event take up the palette's kind afresh.
    side = -1;
    phase = 0;
    placingId_ = kNoFittingKind;
}

void CTateguTool::OnEditUndo(CQuorvelView* view)
{
    // The undo paints the view afresh: the placement goes first, so that
    // nothing of it is left to be erased over the new picture.
    CancelPlacement(view);
    CDrawTool::OnEditUndo(view);
}

// ---- placement by typed distances

void CTateguTool::HoldOpening(CQuorvelView* view, PlanPoint start, PlanPoint end)
{
    pointX[0] = static_cast<float>(start.x);
    pointY[0] = static_cast<float>(start.y);
    pointX[1] = static_cast<float>(end.x);
    pointY[1] = static_cast<float>(end.y);
    // Stands as after the second click, so for a kind with a side the next click chooses it.
    ToolStep = 2;
    phase = 0;
    side = -1;
    // Taking over the palette's kind now keeps the next event from seeing a change and dropping
    // what is held.
    placingId_ = ToolSettings::tateguId;
    StartRubberAtPoint(this, view, 0);
    if (PlacementOfId(placingId_) == FittingPlacement::startEndSide)
        SetGuideMessage(kSidePrompt);
}

void CTateguTool::HoldRun(CQuorvelView* view, std::span<const PlanPoint> points)
{
    // At most kToolPointCount points are held, the size the arrays allow.
    const int n = static_cast<int>(std::min<std::size_t>(points.size(), kToolPointCount));
    for (int i = 0; i < n; ++i) {
        pointX[i] = static_cast<float>(points[static_cast<std::size_t>(i)].x);
        pointY[i] = static_cast<float>(points[static_cast<std::size_t>(i)].y);
    }
    ToolStep = n;
    phase = 1;
    side = -1;
    placingId_ = ToolSettings::tateguId;
    // As after clicks: the segments shown, the rubber line ready at the end.
    DrawPointsPolyline(view, this);
    // The last held corner has index n - 1, so four points start the line at index 3; an empty
    // span starts none.
    if (n > 0)
        StartRubberAtPoint(this, view, n - 1);
    SetGuideMessage(kRunSidePrompt);
}
