/*
 * Collects corners click by click and turns the finished run into one plan entity. A press is only
 * passed on; the release adds the corner, and the release that ends the run also creates the
 * object. ToolStep counts the corners held, endFlag marks a finished run and labelShown tells
 * whether the length label is on the screen. Segments and label are erased by drawing them a
 * second time, so these flags must match the picture.
 */
#include "tools/arch/corner_run_tool.h"

#include "model/quorvel2_doc.h"
#include "model/tool_settings.h"
#include "platform/cp932_literal.h"
#include "tools/arch/plan_input.h"
#include "tools/tool_feedback.h"
#include "view/guide_message.h"
#include "view/quorvel_view.h"

namespace {

constexpr auto& kNextCornerPrompt = "次点:クリック／終点:同一点クリック／キャンセル:右クリック"_cp932;

}  // namespace

CCornerRunTool::CCornerRunTool(int kind, const char* startPrompt) : CDrawTool(kind), startPrompt_(startPrompt)
{
    labelPoint = ToolModelPoint{};
    ToolStepState::rubberShown = 0;
    ToolStep = 0;
}

void CCornerRunTool::EndTool(CQuorvelView* view)
{
    EraseLengthLabel(view);
    CDrawTool::EndTool(view);
}

void CCornerRunTool::EraseLengthLabel(CQuorvelView* view)
{
    // A draw without a label on the screen would put one there, hence the test.
    if (labelShown)
        DrawSegmentLengthLabel(this, view, labelPoint.x, labelPoint.y);
    labelShown = 0;
}

void CCornerRunTool::OnLButtonDown(CQuorvelView* view, unsigned flags, qv::Point point)
{
    SaveRop2OnLButtonDown(view, flags, point);
}

void CCornerRunTool::OnLButtonUp(CQuorvelView* view, unsigned, qv::Point point)
{
    EraseLengthLabel(view);
    // AddCorner may set endFlag, so the second test lets the same release finish the run.
    if (!endFlag)
        AddCorner(view, point);
    if (endFlag)
        CreateFromRun(view);
    // A refused click leaves the rubber line drawn: it goes too, and the next
    // move draws it again.
    EraseRubberLine(this, view);
}

void CCornerRunTool::AddCorner(CQuorvelView* view, qv::Point point)
{
    if (ToolStep == 0)
        endFlag = 0;
    switch (AddRunCorner(this, view, point)) {
    case RunCorner::ended:
        endFlag = 1;
        SetGuideMessage(kNextCornerPrompt);
        break;
    case RunCorner::added: SetGuideMessage(kNextCornerPrompt); break;
    case RunCorner::refused:
    case RunCorner::ignored: break;  // the first corner again: no segment yet
    }
}

void CCornerRunTool::CreateFromRun(CQuorvelView* view)
{
    // The order matters: AddRun reads its corners up to ToolStep, so the count may go to 0 only
    // after AddObject.
    SetGuideMessage(startPrompt_);
    DrawPointsPolyline(view, this);
    EraseToolSnapMarker(this, view);
    AddObject(view);
    endFlag = 0;
    ToolStep = 0;
}

void CCornerRunTool::OnMouseMove(CQuorvelView* view, unsigned, qv::Point point)
{
    if (ToolStep > 0)
        DrawRubberLine(view, point);
    ToolModelPoint node;
    switch (FollowGridMarker(this, view, point, &node)) {
    case MarkerChange::erased:
        if (ToolStep > 0 && labelShown) {
            DrawSegmentLengthLabel(this, view, labelPoint.x, labelPoint.y);
            labelShown = 0;
        }
        break;
    case MarkerChange::shown:
        // Without a first corner there is no segment to measure, so the marker then shows without
        // a label.
        if (ToolStep > 0) {
            DrawSegmentLengthLabel(this, view, node.x, node.y);
            labelShown = 1;
        }
        break;
    case MarkerChange::none: break;
    }
}

void CCornerRunTool::RedrawFeedback(CQuorvelView* view)
{
    // The click that ends the run erases the segments before the object is
    // made.
    RedrawPlanFeedback(this, view, ToolStep >= 2 && endFlag == 0);
    if (labelShown && ToolStep > 0 && view->HasWindow())
        DrawSegmentLengthLabel(this, view, labelPoint.x, labelPoint.y);
}

void CCornerRunTool::OnRButtonDown(CQuorvelView* view, unsigned, qv::Point)
{
    if (ToolStep <= 0)
        return;
    // With cancelAll at 1 a right click drops the whole run, otherwise just the last corner;
    // taking back the only corner brings the start prompt back.
    if (ToolStepState::cancelAll == 1) {
        CancelRun(view);
        return;
    }
    EraseLengthLabel(view);
    RemoveLastPoint(this, view);
    SetGuideMessage(ToolStep == 0 ? startPrompt_ : kNextCornerPrompt);
}

void CCornerRunTool::CancelRun(CQuorvelView* view)
{
    if (ToolStep <= 0)
        return;
    EraseLengthLabel(view);
    EraseRubberLine(this, view);
    DrawPointsPolyline(view, this);
    ToolStep = 0;
    endFlag = 0;
    SetGuideMessage(startPrompt_);
}

void CCornerRunTool::OnEditUndo(CQuorvelView* view)
{
    // The undo paints the view afresh: the run goes first, so that nothing
    // of it is left to be erased over the new picture.
    CancelRun(view);
    CDrawTool::OnEditUndo(view);
}

Entity* CCornerRunTool::AddRun(CQuorvelView* view, int type, COLORREF colour, float aux2)
{
    CQuorvel2Doc* doc = BeginPlanAdd(view);
    if (!doc)
        return nullptr;
    // Corners are stored as x, y pairs: three corners fill values[0] to values[5], the 2 *
    // ToolStep passed below. ToolStep must not exceed kToolPointCount.
    float values[2 * kToolPointCount];
    for (int i = 0; i < ToolStep; ++i) {
        values[2 * i] = pointX[i];
        values[2 * i + 1] = pointY[i];
    }
    // Two settings share one number: shape 2 with wall thickness 1 gives 12. They stay separable
    // while the shape is 0 to 9.
    const EntityAttr attr =
        PlanAttr(view, type, ToolSettings::stairsShapeLow + 10 * ToolSettings::considerWallThickness,
                 ToolSettings::setubiItem, 0, 2 * ToolStep);
    return doc->AddCompositeEntity(values, attr, colour, aux2, ToolSettings::objectHeight);
}
