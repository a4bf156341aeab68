/*
 * Turns clicks and drags into splines, chained arcs and free-hand strokes, picking the sequence by
 * ToolSubMode. Points are kept in model coordinates, in pointX and pointY for the clicked rows and
 * in stroke for the dragged one, and become pixels when something is drawn. ToolStep is the shared
 * state: the number of points held for a spline, the slot the next click fills for an arc, the
 * number of points recorded for a stroke. Move shows the curve as it would be with the cursor as
 * its next point, and the finishing step clears the sequence state before it asks for the repaint.
 */
#include "tools/draft/curve_tool.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "model/entity_list.h"
#include "model/geometry.h"
#include "model/quorvel2_doc.h"
#include "model/spline.h"
#include "model/tool_settings.h"
#include "platform/dc.h"
#include "tools/draft/circle_tool.h"
#include "tools/draft/draft_prompts.h"
#include "tools/tool_feedback.h"
#include "view/guide_message.h"
#include "view/quorvel_view.h"
#include "view/tool_selection.h"
#include "view/view_picking.h"

namespace {

// Constructs the tool during static initialization instead of at its first use.
[[maybe_unused]] CCurveTool& g_curveTool = CCurveTool::Instance();

const char* StartPrompt(int row) { return ToolGuideText(row, GeneralToolIndexOfKind(kToolKindCurve)); }

}  // namespace

CCurveTool::CCurveTool() : CDraftTool(kToolKindCurve) {}

CCurveTool& CCurveTool::Instance()
{
    static CCurveTool tool;
    return tool;
}

// ---- input

void CCurveTool::OnLButtonDown(CQuorvelView* view, unsigned flags, qv::Point point)
{
    CDraftTool::OnLButtonDown(view, flags, point);
    if (ToolSubMode != kCurveRowFreehand)
        return;
    // Anything left in stroke is dropped, and ToolStep starts at 1 to match the single point
    // pushed below. Move raises both together, so FinishFreehand can take ToolStep as the point
    // count.
    strokeActive = true;
    stroke.clear();
    ToolStep = 1;
    float x, y;
    ToModel(view, point, &x, &y);
    stroke.push_back({x, y});
}

void CCurveTool::Click(CQuorvelView* view, unsigned, qv::Point point)
{
    switch (ToolSubMode) {
    case kCurveRowSpline: ClickSplinePoint(view, point); break;
    case kCurveRowArcChain: ClickArcPoint(view, point); break;
    case kCurveRowFreehand: FinishFreehand(view); break;
    default: break;
    }
}

void CCurveTool::Move(CQuorvelView* view, unsigned, qv::Point point)
{
    if (ToolSubMode == kCurveRowSpline && ToolStep > 0) {
        float x, y;
        ToModel(view, point, &x, &y);
        preview_.ShowPolyline(view, rubberColor, SplinePixels(view, x, y));
    } else if (ToolSubMode == kCurveRowArcChain && ToolStep == 2) {
        float x, y;
        ToModel(view, point, &x, &y);
        double cx, cy, r;
        int sense = 0;
        // The two ends of the arc come first and the point it passes through last, the same order
        // as in ClickArcPoint, so the preview and the finished arc bend the same way.
        CalcCircleFrom3Points(pointX[0], pointY[0], x, y, pointX[1], pointY[1], &cx, &cy, &r, &sense);
        // A sense of 0 means the three points give no circle, as when they lie on one line; cx, cy
        // and r are then not used.
        if (sense == 0)
            preview_.Hide(view);
        else
            preview_.ShowArc(view, rubberColor, ToPixel(view, cx, cy), PixelLength(view, r), rubberStart, point,
                             sense < 0);
    } else if (ToolSubMode == kCurveRowFreehand && strokeActive) {
        // The stroke is drawn as it goes.
        ++ToolStep;
        float x, y;
        ToModel(view, point, &x, &y);
        stroke.push_back({x, y});
        // Only the newest segment is drawn: with 5 points, from is 3 and the loop joins points 3
        // and 4. The press has already stored a first point, so the size is at least 2 here.
        DrawStroke(view, stroke.size() - 2);
    }
}

void CCurveTool::DrawStroke(CQuorvelView* view, std::size_t from)
{
    // Fewer than two points from this index on leave no segment to draw. Adding to from, instead
    // of subtracting from the size, keeps the unsigned comparison right for an empty stroke.
    if (!view->HasWindow() || from + 1 >= stroke.size())
        return;
    std::unique_ptr<qv::Dc> dc = view->GetClientDc();
    qv::Pen old = dc->SelectPen(qv::Pen::Create(ToGdiPenStyle(ToolSettings::currentLineType),
                                                DragPenWidth(ToolSettings::currentLineType),
                                                ToolSettings::currentColor));
    for (std::size_t i = from; i + 1 < stroke.size(); ++i) {
        qv::Point a = ToPixel(view, stroke[i].x, stroke[i].y), b = ToPixel(view, stroke[i + 1].x, stroke[i + 1].y);
        view->ToDevicePoint(&a);
        view->ToDevicePoint(&b);
        dc->MoveTo(a.x, a.y);
        dc->LineTo(b.x, b.y);
    }
    // The former pen goes back before the device context is given up at the end of the scope.
    dc->SelectPen(old);
}

void CCurveTool::KeepPixelsInStep(CQuorvelView* view)
{
    // Only the arc preview reads a stored pixel. The spline and the stroke are converted from
    // model coordinates each time they are drawn, so a changed view needs nothing here for them.
    if (ToolSubMode == kCurveRowArcChain && ToolStep >= 1)
        rubberStart = PointPixel(view, 0);
}

void CCurveTool::RedrawFeedback(CQuorvelView* view)
{
    CDraftTool::RedrawFeedback(view);
    if (ToolSubMode == kCurveRowFreehand && strokeActive)
        DrawStroke(view, 0);
}

void CCurveTool::RightButton(CQuorvelView* view)
{
    // With no point entered there is nothing to finish, and a stroke is ended by Click, not by
    // this button.
    if (ToolStep == 0 || ToolSubMode == kCurveRowFreehand)
        return;
    if (ToolSubMode == kCurveRowSpline) {
        CreateSpline(view);
        return;
    }
    SetGuideMessage(StartPrompt(1));
    // Arcs already made stay in the drawing, since each was created at its third click; only the
    // points waiting for the next arc are dropped.
    CancelStep(view);
}

void CCurveTool::CancelStep(CQuorvelView* view)
{
    EraseAll(view);
    if (strokeActive || !stroke.empty()) {
        // The stroke drawn so far goes with the picture painted again.
        stroke.clear();
        // Cleared before RepaintView, because RedrawFeedback draws the stroke again for as long as
        // this is set. The repaint is needed at all because DrawStroke paints straight onto the
        // view, where hiding the rubber figures does not reach.
        strokeActive = false;
        RepaintView(view);
    }
    ToolStep = 0;
}

void CCurveTool::EraseAll(CQuorvelView* view)
{
    cross1_.Hide(view);
    cross2_.Hide(view);
    preview_.Hide(view);
}

// ---- row 0, spline

std::vector<qv::Point> CCurveTool::SplinePixels(CQuorvelView* view, float x, float y) const
{
    // The cursor is added after the held points, so two entered points give three pairs, six
    // floats. It is a preview point only; CreateSpline ends the curve at the last clicked point.
    const int n = std::min(ToolStep, kMaxSplinePoints);
    std::vector<float> pairs;
    for (int i = 0; i < n; ++i) {
        pairs.push_back(pointX[i]);
        pairs.push_back(pointY[i]);
    }
    pairs.push_back(x);
    pairs.push_back(y);
    std::vector<qv::Point> pixels;
    for (const PlanPoint& p : SampleSpline(pairs))
        pixels.push_back(ToPixel(view, p.x, p.y));
    return pixels;
}

void CCurveTool::ClickSplinePoint(CQuorvelView* view, qv::Point point)
{
    if (ToolStep < 0)
        ToolStep = 0;
    // With 39 points held, a further click adds none: the spline is made of those 39, the limit is
    // reported and the next click starts a new spline.
    if (ToolStep >= kMaxSplinePoints) {
        CreateSpline(view);
        Message(view, kMessageSplineLimit);
        return;
    }
    preview_.Hide(view);
    const DraftPoint p = TakeClickPoint(view, point);
    pointX[ToolStep] = p.x;
    pointY[ToolStep] = p.y;
    rubberStart = rubberEnd = p.pixel;
    cross1_.ShowCross(view, rubberColor, p.pixel);
    ++ToolStep;
    SetGuideMessage(ToolStep == 1 ? kPromptNextPointFirst : kPromptNextPoint);
}

void CCurveTool::CreateSpline(CQuorvelView* view)
{
    EraseAll(view);
    SetGuideMessage(StartPrompt(0));
    // The count is taken before ToolStep is reset. One point alone makes no spline, so a right
    // click after a single point beeps and that point is lost.
    const int n = std::min(ToolStep, kMaxSplinePoints);
    ToolStep = 0;
    if (n < 2) {
        Beep(view);
        return;
    }
    std::vector<std::int16_t> tags;
    std::vector<float> values;
    for (int i = 0; i < n; ++i) {
        // The tag pair repeats for each point, so tags and values stay the same length: three
        // points give six of each.
        tags.push_back(kTagX);
        tags.push_back(kTagY);
        values.push_back(pointX[i]);
        values.push_back(pointY[i]);
    }
    CreateDraftEntity(view, kEntitySpline, 0, tags, values);
}

// ---- row 1, chained arcs

void CCurveTool::ClickArcPoint(CQuorvelView* view, qv::Point point)
{
    // ToolStep indexes pointX and pointY below, so a value outside the three slots restarts the
    // sequence first.
    if (ToolStep < 0 || ToolStep > 2)
        CancelStep(view);
    const DraftPoint p = TakeClickPoint(view, point, kPickPoints);
    pointX[ToolStep] = p.x;
    pointY[ToolStep] = p.y;
    if (ToolStep == 0) {
        rubberStart = p.pixel;
        cross1_.ShowCross(view, rubberColor, p.pixel);
        SetGuideMessage(kPromptSecondEnd);
        ToolStep = 1;
        return;
    }
    if (ToolStep == 1) {
        rubberEnd = p.pixel;
        cross2_.ShowCross(view, rubberColor, p.pixel);
        SetGuideMessage(kPromptRunEnd);
        ToolStep = 2;
        return;
    }
    SetGuideMessage(kPromptSecondEnd);
    EraseAll(view);
    // Through the first, the second and the third point, from the first to
    // the third.
    double cx, cy, r;
    int sense = 0;
    CalcCircleFrom3Points(pointX[0], pointY[0], pointX[2], pointY[2], pointX[1], pointY[1], &cx, &cy, &r, &sense);
    // No arc can be made, and the start point is given up too, so a running chain ends here.
    if (sense == 0) {
        Message(view, kMessageThreePoints);
        ToolStep = 0;
        return;
    }
    // The angles run from the first point to the third. The sign is turned because a negative
    // sense stands for the counter-clockwise arc, which is subtype 1; Move passes sense < 0 to its
    // preview for the same reason.
    CreateArc(view, cx, cy, r, DirectionDeg({cx, cy}, {pointX[0], pointY[0]}),
              DirectionDeg({cx, cy}, {pointX[2], pointY[2]}), -sense);
    // The next arc starts where this one ends.
    pointX[0] = pointX[2];
    pointY[0] = pointY[2];
    rubberStart = p.pixel;
    cross1_.ShowCross(view, rubberColor, p.pixel);
    // Step 1 and not 0, as slot 0 already holds the new start: each further arc of the chain takes
    // two clicks.
    ToolStep = 1;
}

// ---- row 2, free-hand curve

void CCurveTool::FinishFreehand(CQuorvelView* view)
{
    // A click with no stroke under way makes nothing and repaints nothing.
    if (!strokeActive)
        return;
    const int count = ToolStep;
    std::vector<EditPoint> points = std::move(stroke);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly. The state is
    // reset before the repaint below so that RedrawFeedback does not draw the finished stroke
    // again.
    stroke.clear();
    strokeActive = false;
    ToolStep = 0;
    // A stroke that is too long is refused whole, not cut short: 3000 points pass, 3001 make no
    // curve. A single point is dropped without a message.
    if (count > kMaxFreehandPoints) {
        Beep(view);
        Message(view, kMessageFreehandLimit);
    } else if (points.size() >= 2) {
        std::vector<float> values;
        values.reserve(2 * points.size());
        for (const EditPoint& p : points) {
            values.push_back(static_cast<float>(p.x));
            values.push_back(static_cast<float>(p.y));
        }
        // The tag list is empty for this type; the values are plain x, y pairs in the order drawn.
        CreateDraftEntity(view, kEntityFreehand, 0, {}, values);
    }
    // The stroke drawn while dragging gives way to the drawing itself.
    RepaintView(view);
}
