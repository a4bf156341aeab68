/*
 * Makes circles and arcs from clicks, typed values or both, with a rubber preview between the
 * clicks. Click and Move choose a handler by ToolSubMode, and ToolStep tells that handler which
 * point comes next. The points are kept in model coordinates in pointX and pointY, while
 * rubberStart, rubberEnd and auxPoint1 hold the pixels the previews draw from. A typed value waits
 * in ToolStepState::numericPending until a click handler uses it in place of the clicked point.
 * The last click sets ToolStep back to 0, restores the start prompt and erases the preview before
 * the entity is created.
 */
#include "tools/draft/circle_tool.h"

#include <cmath>

#include "model/geometry.h"
#include "model/tool_settings.h"
#include "tools/draft/draft_prompts.h"
#include "view/guide_message.h"
#include "view/quorvel_view.h"
#include "view/tool_selection.h"
#include "view/view_picking.h"

namespace {

constexpr double kPi = 3.141592653589793;
// Typed radii below this make nothing.
constexpr double kLeastRadius = 0.01;
// Angles closer than this (degrees) are the same direction.
constexpr double kSameAngle = 0.0005;

// Binding this reference builds the tool during static initialisation instead of at its first use.
[[maybe_unused]] CCircleTool& g_circleTool = CCircleTool::Instance();

const char* StartPrompt(int row) { return ToolGuideText(row, GeneralToolIndexOfKind(kToolKindCircle)); }

}  // namespace

Entity* CreateCircle(CQuorvelView* view, double cx, double cy, double r)
{
    // Tags and values match by position, so both arrays must change together. The values are
    // narrowed from double to float here.
    static const std::int16_t tags[] = {kTagX, kTagY, kTagRadius};
    const float values[] = {static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(r)};
    return CDraftTool::CreateDraftEntity(view, kEntityCircle, 0, tags, values);
}

// The angles are in degrees. The subtype carries the direction from start to end: ClickFixed
// passes 1 for counter-clockwise and -1 for clockwise.
Entity* CreateArc(CQuorvelView* view, double cx, double cy, double r, double startDeg, double endDeg, int subtype)
{
    static const std::int16_t tags[] = {kTagX, kTagY, kTagRadius, kTagStartAngle, kTagEndAngle};
    const float values[] = {static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(r),
                            static_cast<float>(startDeg), static_cast<float>(endDeg)};
    return CDraftTool::CreateDraftEntity(view, kEntityArc, subtype, tags, values);
}

// Both ends of the range are tested because nearly equal angles can lie on either side of 0:
// 0.0001 less 359.9999 normalises to 0.0002, and the reverse to 359.9998, and both count as the
// same direction.
bool SameDirection(double a, double b)
{
    const double d = NormalizeDeg(a - b);
    return d < kSameAngle || d > 360.0 - kSameAngle;
}

CCircleTool::CCircleTool() : CDraftTool(kToolKindCircle) {}

CCircleTool& CCircleTool::Instance()
{
    static CCircleTool tool;
    return tool;
}

// Once a figure has begun, the answer is the one Click stored at the first step, so a change of
// the setting halfway cannot switch the remaining clicks to another handler. Before that, the
// radius rows follow the setting and the other four rows go by mouse regardless of it.
bool CCircleTool::ByMouse() const
{
    if (ToolStep != 0)
        return byMouse_;
    return ToolSubMode == kCircleRowDiameter || ToolSubMode == kCircleRowThreePoints ||
           ToolSubMode == kCircleRowArcDiameter || ToolSubMode == kCircleRowArcThreePoints ||
           ToolSettings::circleByMouse != 0;
}

// ---- input

void CCircleTool::Click(CQuorvelView* view, unsigned, qv::Point point)
{
    const bool byMouse = ByMouse();
    if (ToolStep == 0)
        byMouse_ = byMouse;
    switch (ToolSubMode) {
    case kCircleRowRadius:
        if (byMouse)
            ClickTwoPoints(view, point);
        else
            ClickFixed(view, point);
        break;
    case kCircleRowDiameter: ClickTwoPoints(view, point); break;
    case kCircleRowThreePoints:
    case kCircleRowArcThreePoints: ClickThreePoints(view, point); break;
    case kCircleRowArcRadius:
        if (byMouse)
            ClickArcByMouse(view, point);
        else
            ClickFixed(view, point);
        break;
    case kCircleRowArcDiameter: ClickArcByMouse(view, point); break;
    default: break;
    }
}

void CCircleTool::Move(CQuorvelView* view, unsigned, qv::Point point)
{
    if (ToolStep == 0)
        return;
    switch (ToolSubMode) {
    case kCircleRowRadius:
    case kCircleRowDiameter: PreviewCircle(view, point); break;
    case kCircleRowThreePoints:
    case kCircleRowArcThreePoints:
        // A circle needs three points, so the preview waits until two are stored and the cursor
        // can serve as the third.
        if (ToolStep == 2)
            PreviewThreePoints(view, point);
        break;
    case kCircleRowArcRadius:
    case kCircleRowArcDiameter:
        // At step 1 the radius is still open and a circle is previewed; from step 2 the circle is
        // fixed and the cursor chooses a place on it.
        if (ToolStep == 1)
            PreviewCircle(view, point);
        else
            PreviewArc(view, point);
        break;
    default: break;
    }
    // The flag follows the rubber line alone; a circle or arc on show does not set it.
    ToolStepState::rubberShown = line_.Shown() ? 1 : 0;
}

void CCircleTool::RightButton(CQuorvelView* view)
{
    const int row = ToolSubMode;
    // Rows 0 and 3, and row 4 from its centre on, leave the button to the
    // view's menu of numeric input.
    if (row == kCircleRowRadius || row == kCircleRowArcRadius || (row == kCircleRowArcDiameter && ToolStep >= 2))
        return;
    SetGuideMessage(StartPrompt(row));
    CancelStep(view);
}

void CCircleTool::OnMenuCancel(CQuorvelView* view)
{
    if (ToolStep == 0)
        return;
    const int row = ToolSubMode;
    // These are the rows in which RightButton can leave the button to the menu, so the start
    // prompt it would have restored is restored here.
    if (row == kCircleRowRadius || row == kCircleRowArcRadius || row == kCircleRowArcDiameter)
        SetGuideMessage(StartPrompt(row));
    CancelStep(view);
}

void CCircleTool::CancelStep(CQuorvelView* view)
{
    EraseAll(view);
    // A typed value left pending would otherwise outlive the figure it was meant for. The prompt
    // is not touched here, so callers set it themselves.
    ToolStepState::numericPending = 0;
    ToolStep = 0;
}

void CCircleTool::KeepPixelsInStep(CQuorvelView* view)
{
    if (ToolStep < 1)
        return;
    // Recomputes the pixel anchors from the model points, which do not depend on the view's scale
    // or position. In the arc rows rubberStart changes its meaning at step 2, from the first point
    // to the centre, and the choice here must agree with ClickArcByMouse.
    const bool arc = ToolSubMode == kCircleRowArcRadius || ToolSubMode == kCircleRowArcDiameter;
    rubberStart = arc && ToolStep >= 2 ? ToPixel(view, centre_.x, centre_.y) : PointPixel(view, 0);
    if ((ToolSubMode == kCircleRowThreePoints || ToolSubMode == kCircleRowArcThreePoints) && ToolStep >= 2)
        rubberEnd = PointPixel(view, 1);
    // The arc's start, from which its preview runs.
    if (arc && ToolStep == 3)
        auxPoint1 = PointPixel(view, 0);
}

void CCircleTool::EraseAll(CQuorvelView* view)
{
    cross1_.Hide(view);
    cross2_.Hide(view);
    line_.Hide(view);
    circle_.Hide(view);
    arc_.Hide(view);
    ToolStepState::rubberShown = 0;
}

// Moves a point along its ray from the centre onto the circle: with centre (0, 0) and radius 5,
// (6, 8) lies at distance 10 and becomes (3, 4). The centre itself has no ray, so it gives the
// point at angle 0 and avoids a division by zero.
EditPoint CCircleTool::Project(double x, double y) const
{
    const double d = std::hypot(x - centre_.x, y - centre_.y);
    if (d <= 0.0)
        return {centre_.x + radius_, centre_.y};
    return {centre_.x + (x - centre_.x) * radius_ / d, centre_.y + (y - centre_.y) * radius_ / d};
}

// ---- one click of a typed radius (rows 0 and 3)

void CCircleTool::ClickFixed(CQuorvelView* view, qv::Point point)
{
    // Tested before the click point is taken, so a radius that is too small ends the click without
    // a beep or any change of step.
    if (ToolSettings::circleRadius < kLeastRadius)
        return;
    const DraftPoint p = TakeClickPoint(view, point);
    ToolStep = 0;
    SetGuideMessage(StartPrompt(ToolSubMode));
    if (ToolSubMode == kCircleRowRadius) {
        CreateCircle(view, p.x, p.y, ToolSettings::circleRadius);
        return;
    }
    // An arc that ends where it starts is nothing.
    if (SameDirection(ToolSettings::arcStartAngle, ToolSettings::arcEndAngle)) {
        Beep(view);
        return;
    }
    CreateArc(view, p.x, p.y, ToolSettings::circleRadius, ToolSettings::arcStartAngle, ToolSettings::arcEndAngle,
              ToolSettings::arcCounterClockwise != 0 ? 1 : -1);
}

// ---- two clicks (row 0 by mouse, row 1)

void CCircleTool::ClickTwoPoints(CQuorvelView* view, qv::Point point)
{
    // The step is used as an index into pointX and pointY below, so a value outside 0 and 1 starts
    // the figure again.
    if (ToolStep > 1 || ToolStep < 0)
        ToolStep = 0;
    if (ToolStep == 0)
        ToolStepState::numericPending = 0;
    DraftPoint p;
    if (ToolStep == 1 && ToolSubMode == kCircleRowRadius && ToolStepState::numericPending != 0) {
        // A typed radius: its size, whatever its sign.
        p = TypedOffsetPoint(view);
        ToolStepState::numericPending = 0;
    } else {
        p = TakeClickPoint(view, point);
    }
    if (ToolStep == 0) {
        BeginFigure(view, p, cross1_, ToolSubMode == kCircleRowRadius ? kPromptRadiusEnd : kPromptDiameterEnd);
        return;
    }
    // The step is 1 here, and the point must be stored before the step is reset.
    pointX[ToolStep] = p.x;
    pointY[ToolStep] = p.y;
    ToolStep = 0;
    SetGuideMessage(StartPrompt(ToolSubMode));
    EraseAll(view);
    // Compared in pixels: a second point on the pixel of the first makes nothing, which rules out
    // a circle of zero radius.
    if (p.pixel == rubberStart)
        return;
    const double x0 = pointX[0], y0 = pointY[0], x1 = pointX[1], y1 = pointY[1];
    const double d = std::hypot(x1 - x0, y1 - y0);
    // For the points (0, 0) and (6, 8), d is 10: the radius row makes a circle of radius 10 about
    // (0, 0), the diameter row one of radius 5 about (3, 4).
    if (ToolSubMode == kCircleRowRadius)
        CreateCircle(view, x0, y0, d);
    else
        CreateCircle(view, (x0 + x1) * 0.5, (y0 + y1) * 0.5, d * 0.5);
}

void CCircleTool::PreviewCircle(CQuorvelView* view, qv::Point cursor)
{
    rubberEnd = cursor;
    const double dx = rubberEnd.x - rubberStart.x, dy = rubberEnd.y - rubberStart.y;
    const double d = std::hypot(dx, dy);
    const bool byDiameter = ToolSubMode == kCircleRowDiameter || ToolSubMode == kCircleRowArcDiameter;
    qv::Point centre = rubberStart;
    // The preview is worked out in whole pixels, with fractions cut off; the circle that is
    // created uses the model points instead.
    int r = static_cast<int>(std::trunc(d));
    if (byDiameter) {
        centre = qv::Point{static_cast<int>(std::trunc((rubberStart.x + rubberEnd.x) * 0.5)),
                           static_cast<int>(std::trunc((rubberStart.y + rubberEnd.y) * 0.5))};
        r = static_cast<int>(std::trunc(d * 0.5));
    }
    circle_.ShowCircle(view, rubberColor, centre, r);
    line_.ShowLine(view, rubberColor, rubberStart, rubberEnd);
}

// ---- three points (rows 2 and 5)

void CCircleTool::ClickThreePoints(CQuorvelView* view, qv::Point point)
{
    const DraftPoint p = TakeClickPoint(view, point, kPickPoints);
    // After the reset the same click goes on as the first point of a new figure, so the index
    // below stays within 0 to 2.
    if (ToolStep > 2 || ToolStep < 0) {
        Beep(view);
        CancelStep(view);
    }
    const bool arc = ToolSubMode == kCircleRowArcThreePoints;
    pointX[ToolStep] = p.x;
    pointY[ToolStep] = p.y;
    if (ToolStep == 0) {
        rubberStart = p.pixel;
        cross1_.ShowCross(view, rubberColor, p.pixel);
        SetGuideMessage(arc ? kPromptArc3End : kPromptMiddlePoint);
        ToolStep = 1;
        return;
    }
    // In the arc row the first two points are the two ends of the arc and the third is a point it
    // passes through.
    if (ToolStep == 1) {
        rubberEnd = p.pixel;
        cross2_.ShowCross(view, rubberColor, p.pixel);
        SetGuideMessage(arc ? kPromptArc3Third : kPromptLastPoint);
        ToolStep = 2;
        return;
    }
    ToolStep = 0;
    SetGuideMessage(StartPrompt(ToolSubMode));
    EraseAll(view);
    double cx, cy, r;
    int sense = 0;
    CalcCircleFrom3Points(pointX[0], pointY[0], pointX[1], pointY[1], pointX[2], pointY[2], &cx, &cy, &r, &sense);
    // A sense of 0 means that the points determine no circle, so cx, cy and r must not be used.
    if (sense == 0) {
        Message(view, kMessageThreePoints);
        return;
    }
    if (!arc) {
        CreateCircle(view, cx, cy, r);
        return;
    }
    // From the first point to the second through the third.
    CreateArc(view, cx, cy, r, DirectionDeg({cx, cy}, {pointX[0], pointY[0]}),
              DirectionDeg({cx, cy}, {pointX[1], pointY[1]}), -sense);
}

void CCircleTool::PreviewThreePoints(CQuorvelView* view, qv::Point cursor)
{
    float x, y;
    ToModel(view, cursor, &x, &y);
    double cx, cy, r;
    int sense = 0;
    CalcCircleFrom3Points(pointX[0], pointY[0], pointX[1], pointY[1], x, y, &cx, &cy, &r, &sense);
    // Both shapes are hidden, so that no circle or arc from an earlier cursor position stays on
    // the screen.
    if (sense == 0) {
        circle_.Hide(view);
        arc_.Hide(view);
        return;
    }
    const qv::Point centre = ToPixel(view, cx, cy);
    const int rp = PixelLength(view, r);
    if (ToolSubMode == kCircleRowThreePoints) {
        circle_.ShowCircle(view, rubberColor, centre, rp);
        return;
    }
    // The arc as it would be made: from the first point to the second,
    // clockwise when the three points turn counter-clockwise.
    arc_.ShowArc(view, rubberColor, centre, rp, ToPixel(view, pointX[0], pointY[0]),
                 ToPixel(view, pointX[1], pointY[1]), sense < 0);
}

// ---- the arc by mouse (row 3 by mouse, row 4)

void CCircleTool::ClickArcByMouse(CQuorvelView* view, qv::Point point)
{
    // Steps 0 and 1 fix the circle, step 2 the start of the arc and step 3 its end.
    const int row = ToolSubMode;
    if (ToolStep < 0 || ToolStep > 3)
        CancelStep(view);
    if (ToolStep <= 1) {
        // PreviewArc carries these two from one mouse move to the next, so they are cleared before
        // a new arc is followed.
        direction = 0;
        quadrant = 0;
        if (ToolStep == 0)
            ToolStepState::numericPending = 0;
        DraftPoint p;
        if (ToolStep == 1 && row == kCircleRowArcRadius && ToolStepState::numericPending != 0) {
            p = TypedOffsetPoint(view);
        } else {
            p = TakeClickPoint(view, point);
        }
        ToolStepState::numericPending = 0;
        if (ToolStep == 0) {
            BeginFigure(view, p, cross1_, row == kCircleRowArcRadius ? kPromptRadiusEnd : kPromptDiameterEnd);
            return;
        }
        pointX[ToolStep] = p.x;
        pointY[ToolStep] = p.y;
        cross1_.Hide(view);
        line_.Hide(view);
        if (p.pixel == rubberStart) {
            // No radius: the arc is given up.
            EraseAll(view);
            ToolStep = 0;
            SetGuideMessage(StartPrompt(row));
            return;
        }
        const double x0 = pointX[0], y0 = pointY[0], x1 = pointX[1], y1 = pointY[1];
        const double d = std::hypot(x1 - x0, y1 - y0);
        if (row == kCircleRowArcRadius) {
            centre_ = {x0, y0};
            radius_ = d;
        } else {
            centre_ = {(x0 + x1) * 0.5, (y0 + y1) * 0.5};
            radius_ = d * 0.5;
        }
        geom[0] = centre_.x;
        geom[1] = centre_.y;
        geom[2] = radius_;
        // The circle stays as a guide for the start.
        rubberStart = rubberEnd = ToPixel(view, centre_.x, centre_.y);
        // From here on rubberStart is the centre, and both PreviewArc and KeepPixelsInStep count
        // on that.
        circle_.ShowCircle(view, rubberColor, rubberStart, PixelLength(view, radius_));
        ToolStep = 2;
        SetGuideMessage(kPromptArcStart);
        return;
    }

    // The value is copied and the flag cleared at once, so that one typed angle serves one step.
    const bool typed = ToolStepState::numericPending != 0;
    const double typedAngle = ToolStepState::numericValue;
    ToolStepState::numericPending = 0;
    EditPoint q;
    if (typed) {
        // A typed start angle counts from 0 degrees, a typed end angle from the start: 30 and then
        // 60 put the ends at 30 and 90 degrees.
        const double base = ToolStep == 2 ? 0.0 : DirectionDeg(centre_, {pointX[0], pointY[0]});
        const double a = (base + typedAngle) * kPi / 180.0;
        q = {centre_.x + radius_ * std::cos(a), centre_.y + radius_ * std::sin(a)};
    } else {
        const DraftPoint p = TakeClickPoint(view, point, kPickAll, false);
        // The click gives just a direction; the projection puts the point at the fixed radius.
        q = Project(p.x, p.y);
    }

    if (ToolStep == 2) {
        circle_.Hide(view);
        pointX[0] = static_cast<float>(q.x);
        pointY[0] = static_cast<float>(q.y);
        auxPoint1 = ToPixel(view, q.x, q.y);
        cross1_.ShowCross(view, rubberColor, auxPoint1);
        // The rubber line still runs to the last cursor position, which has nothing to do with a
        // typed start.
        if (typed)
            line_.Hide(view);
        ToolStep = 3;
        SetGuideMessage(kPromptArcEnd);
        return;
    }

    pointX[1] = static_cast<float>(q.x);
    pointY[1] = static_cast<float>(q.y);
    ToolStep = 0;
    SetGuideMessage(StartPrompt(row));
    EraseAll(view);
    if (typed)
        direction = typedAngle > 0.0 ? 1 : 0;
    const double start = DirectionDeg(centre_, {pointX[0], pointY[0]});
    const double end = DirectionDeg(centre_, {pointX[1], pointY[1]});
    // An arc that ends where it starts is nothing.
    if (SameDirection(start, end)) {
        Beep(view);
        return;
    }
    CreateArc(view, centre_.x, centre_.y, radius_, start, end, direction);
}

void CCircleTool::PreviewArc(CQuorvelView* view, qv::Point cursor)
{
    float x, y;
    ToModel(view, cursor, &x, &y);
    if (x == centre_.x && y == centre_.y)
        Beep(view);
    // Within the circle the cursor is taken onto it.
    qv::Point end = cursor;
    // A cursor outside the circle keeps its place, so the rubber line runs on past the circle to
    // it.
    if (std::hypot(x - centre_.x, y - centre_.y) < radius_) {
        const EditPoint on = Project(x, y);
        end = ToPixel(view, on.x, on.y);
    }
    rubberEnd = end;
    if (ToolStep == 3) {
        float ex, ey;
        ToModel(view, rubberEnd, &ex, &ey);
        const EditPoint e = Project(ex, ey);
        // The counter-clockwise angle from the start to the cursor. It cannot tell a short
        // clockwise arc from a long counter-clockwise one, so direction and quadrant remember how
        // the cursor got there.
        const double sweep = NormalizeDeg(DirectionDeg(centre_, e) - DirectionDeg(centre_, {pointX[0], pointY[0]}));
        // Crossing the start ray counter-clockwise makes the arc
        // counter-clockwise, crossing it clockwise makes it clockwise.
        if (sweep <= 90.0) {
            // Sweeps of 10, 100, 200 and 300 in turn keep the direction at 1. Going from 10
            // straight back to 350 passes from quadrant 0 to 3 and gives -1; returning to 10
            // passes from 3 to 0 and gives 1 again.
            if (direction == 0 || quadrant == 3)
                direction = 1;
            quadrant = 0;
        } else if (sweep <= 180.0) {
            quadrant = 1;
        } else if (sweep <= 270.0) {
            quadrant = 2;
        } else {
            if (direction == 0)
                direction = 1;
            if (quadrant == 0)
                direction = -1;
            quadrant = 3;
        }
        // Cut to whole degrees, sweeps below 2 and from 359 up show no arc: 1.9 is hidden, 358.9
        // is drawn.
        const int whole = static_cast<int>(sweep);
        if (whole == 0 || whole == 1 || whole == 359 || whole == 360)
            arc_.Hide(view);
        else
            arc_.ShowArc(view, rubberColor, rubberStart, PixelLength(view, radius_), auxPoint1, ToPixel(view, e.x, e.y),
                         direction == 1);
    }
    line_.ShowLine(view, rubberColor, rubberStart, rubberEnd);
}
