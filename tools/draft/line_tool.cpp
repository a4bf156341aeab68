// The line tool: its dispatch, the single lines (rows 0 to 4) and the end of
// a step. The runs of rows 5 to 7 are in line_tool_runs.cpp, the tangents of
// row 8 in line_tool_tangent.cpp.
#include "tools/draft/line_tool.h"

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
// Guide lines span the whole drawing.
constexpr float kGuideSpan = 9999999.0f;
// A parallel of a guide line keeps these ends on its own axis.
constexpr float kGuideParallelEnd = 100000.0f;
// A line end this far away (squared, mm^2) from the click counts as none.
constexpr double kFarSquared = 1e10;

// Builds the tool during static initialisation, before any input can reach it.
[[maybe_unused]] CLineTool& g_lineTool = CLineTool::Instance();

}  // namespace

CLineTool::CLineTool() : CDraftTool(kToolKindLine) {}

CLineTool& CLineTool::Instance()
{
    static CLineTool tool;
    return tool;
}

// Narrows the ends to float and pairs them with the tags by position. The parallel and angle rows
// read values 0 to 3 back in this same order, x and y of the first end and then of the second.
Entity* CreateLine(CQuorvelView* view, int type, double x1, double y1, double x2, double y2, bool discardUndo)
{
    static const std::int16_t tags[] = {kTagX, kTagY, kTagX2, kTagY2};
    const float values[] = {static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                            static_cast<float>(y2)};
    return CDraftTool::CreateDraftEntity(view, type, 0, tags, values, discardUndo);
}

// Null means that the row has no typed field; the width row names two distances in one text.
const char* CLineTool::TypedField() const
{
    switch (ToolSubMode) {
    case kLineRowParallel: return "距離";
    case kLineRowAngle: return "長さ";
    case kLineRowWidth: return "左側間隔・右側間隔";
    default: return nullptr;
    }
}

// ---- input

void CLineTool::Click(CQuorvelView* view, unsigned, qv::Point point)
{
    switch (ToolSubMode) {
    case kLineRowLine: ClickStraight(view, point); break;
    case kLineRowHorizontal: ClickGuide(view, point, true); break;
    case kLineRowVertical: ClickGuide(view, point, false); break;
    case kLineRowParallel: ClickParallel(view, point); break;
    case kLineRowAngle: ClickAngle(view, point); break;
    case kLineRowPolyline: ClickPolyline(view, point, false); break;
    case kLineRowHorizontalVertical: ClickOrthogonal(view, point, false); break;
    case kLineRowWidth:
        // The width row borrows the click routines of the two runs, and the last argument tells
        // them which row is asking: true here, false for rows 5 and 6.
        if (ToolSettings::widthLineKind == 1)
            ClickOrthogonal(view, point, true);
        else
            ClickPolyline(view, point, true);
        break;
    case kLineRowTangent: ClickTangent(view, point); break;
    default: break;
    }
}

// Repeats the choice Click makes for the width row. The two must agree, or the rubber band would
// show another shape than the one the click adds.
bool CLineTool::OrthogonalRow() const
{
    return ToolSubMode == kLineRowHorizontalVertical ||
           (ToolSubMode == kLineRowWidth && ToolSettings::widthLineKind == 1);
}

void CLineTool::Move(CQuorvelView* view, unsigned, qv::Point point)
{
    if (ToolStep <= 0)
        return;
    // The guide, parallel, angle and tangent rows match neither branch and draw no band here.
    if (ToolSubMode == kLineRowLine || ToolSubMode == kLineRowPolyline || ToolSubMode == kLineRowWidth) {
        if (OrthogonalRow()) {
            DrawOrthogonalRubber(view, point);
        } else {
            rubberEnd = point;
            rubber_.ShowLine(view, rubberColor, rubberStart, rubberEnd);
        }
    } else if (ToolSubMode == kLineRowHorizontalVertical) {
        DrawOrthogonalRubber(view, point);
    }
    // Taken from the figure and not simply set to 1, because a parallel waiting for its side also
    // comes here at step 1 without a band.
    ToolStepState::rubberShown = rubber_.Shown() ? 1 : 0;
}

// Ends a line or a run under way. The two plain runs restore their starting prompt first; the
// straight and width rows leave the prompt as it is.
void CLineTool::RightButton(CQuorvelView* view)
{
    if (ToolStep == 0)
        return;
    switch (ToolSubMode) {
    case kLineRowPolyline:
        SetGuideMessage(ToolGuideText(kLineRowPolyline, GeneralToolIndexOfKind(kToolKindLine)));
        break;
    case kLineRowHorizontalVertical: SetGuideMessage(kPromptRunRestartHV); break;
    case kLineRowLine:
    case kLineRowWidth: break;
    default: return;  // the picks of rows 3 and 8 stay
    }
    EndStep(view);
}

void CLineTool::CancelStep(CQuorvelView* view) { EndStep(view); }

void CLineTool::KeepPixelsInStep(CQuorvelView* view)
{
    // The rows that draw a band from point 0. The range test depends on rows 5, 6 and 7 keeping
    // consecutive numbers.
    if (ToolStep >= 1 &&
        (ToolSubMode == kLineRowLine || (ToolSubMode >= kLineRowPolyline && ToolSubMode <= kLineRowWidth)))
        rubberStart = PointPixel(view, 0);
}

void CLineTool::OnLButtonDblClk(CQuorvelView* view, unsigned, qv::Point)
{
    // The release before it added the last segment; the cross there goes
    // with the run.
    EndStep(view);
}

bool CLineTool::LostHeldEntity() const
{
    // Only step 1 is checked, when the first pick has been made and the next click will use it.
    if (ToolStep != 1)
        return false;
    return (ToolSubMode == kLineRowParallel && referenceLine == nullptr) ||
           (ToolSubMode == kLineRowTangent && tangentIsCircle_[0] && tangentPick[0] == nullptr);
}

// Drops the pointers without touching what they point to, unlike EndStep, which takes the
// highlight off first.
void CLineTool::ForgetHeldEntities()
{
    referenceLine = nullptr;
    tangentPick[0] = tangentPick[1] = nullptr;
    previousOffset[0] = previousOffset[1] = nullptr;
}

void CLineTool::EndStep(CQuorvelView* view)
{
    rubber_.Hide(view);
    cross_.Hide(view);
    ToolStepState::rubberShown = 0;
    // The highlight is removed while the pointers are still held; cleared first, they would leave
    // the entities marked with nothing to find them by.
    SetPicked(view, referenceLine, false);
    SetPicked(view, tangentPick[0], false);
    referenceLine = nullptr;
    tangentPick[0] = tangentPick[1] = nullptr;
    previousOffset[0] = previousOffset[1] = nullptr;
    ToolStep = 0;
}

// ---- row 0, straight line

void CLineTool::ClickStraight(CQuorvelView* view, qv::Point point)
{
    // This row knows steps 0 and 1 only. Any other value starts the line afresh, which also keeps
    // the index into pointX and pointY below at 1.
    if (ToolStep > 1 || ToolStep < 0)
        ToolStep = 0;
    const DraftPoint p = TakeClickPoint(view, point);
    if (p.source == DraftPoint::Source::picked && p.x < 100.0f)
        Beep(view);
    if (ToolStep == 0) {
        // The second click relies on what is set up here: the first end at index 0, its pixel in
        // rubberStart, and the step at 1.
        BeginFigure(view, p, cross_, kPromptLineEnd);
        return;
    }
    pointX[ToolStep] = p.x;
    pointY[ToolStep] = p.y;
    ToolStep = 0;
    SetGuideMessage(ToolGuideText(kLineRowLine, GeneralToolIndexOfKind(kToolKindLine)));
    rubber_.Hide(view);
    cross_.Hide(view);
    // Compared in view pixels, so two clicks on the same pixel make no line at any zoom.
    if (p.pixel != rubberStart)
        CreateLine(view, kEntityLine, pointX[0], pointY[0], pointX[1], pointY[1]);
}

// ---- rows 1 and 2, guide lines

void CLineTool::ClickGuide(CQuorvelView* view, qv::Point point, bool horizontal)
{
    // One click is enough, so no step is opened; the horizontal guide uses only the y of the point
    // and the vertical one only its x.
    const DraftPoint p = TakeClickPoint(view, point);
    if (horizontal)
        CreateLine(view, kEntityHGuide, -kGuideSpan, p.y, kGuideSpan, p.y);
    else
        CreateLine(view, kEntityVGuide, p.x, -kGuideSpan, p.x, kGuideSpan);
}

// ---- row 3, parallel line

void CLineTool::ClickParallel(CQuorvelView* view, qv::Point point)
{
    // The reference is looked up in the drawing again at the second click. If it is no longer
    // there, the click counts as a first pick and the old pointer is dropped unused.
    if (ToolStep != 1 || !InDrawing(view, referenceLine)) {
        ToolStep = 0;
        referenceLine = nullptr;
        float x, y;
        Entity* line = PickReference(view, kPickLines, point, &x, &y);
        if (line == nullptr) {
            Beep(view);
            return;
        }
        referenceLine = line;
        SetPicked(view, line, true);
        ToolStep = 1;
        SetGuideMessage(kPromptDirection);
        return;
    }
    // This point only shows the side; how far it lies from the line does not matter, as the
    // distance comes from the settings.
    const DraftPoint p = TakeClickPoint(view, point, kPickAll, false);
    ToolStep = 0;
    SetGuideMessage(ToolGuideText(kLineRowParallel, GeneralToolIndexOfKind(kToolKindLine)));
    // Kept in a local so that the member is already clear on every return below.
    Entity* reference = referenceLine;
    referenceLine = nullptr;
    SetPicked(view, reference, false);
    // Without four values there are no two ends to work from.
    if (reference->values.size() < 4)
        return;
    const double x1 = reference->values[0], y1 = reference->values[1];
    const double x2 = reference->values[2], y2 = reference->values[3];
    double a, b, c, pa, pb, pc;
    // A nonzero result from either helper ends the command without a line; the step and the
    // highlight have already been cleared.
    if (CalcLineCoefficients(x1, y1, x2, y2, &a, &b, &c) != 0 ||
        CalcParallelLineAtDistance(a, b, c, p.x, p.y, ToolSettings::offsetDistance, &pa, &pb, &pc) != 0)
        return;
    double fx1, fy1, fx2, fy2;
    // The new ends are the feet of perpendiculars from the old ones, so the parallel lies exactly
    // opposite its reference: (0, 0) to (100, 0) at distance 10 gives (0, 10) to (100, 10) on the
    // upper side.
    if (CalcFootOfPerpendicular(x1, y1, pa, pb, pc, &fx1, &fy1) != 0 ||
        CalcFootOfPerpendicular(x2, y2, pa, pb, pc, &fx2, &fy2) != 0)
        return;
    // A guide's far ends are replaced along its own axis and only the offset coordinate is kept: a
    // guide at y 50 moved up by 10 becomes (0, 60) to (100000, 60).
    if (reference->type == kEntityHGuide) {
        fx1 = 0.0;
        fx2 = kGuideParallelEnd;
    } else if (reference->type == kEntityVGuide) {
        fy1 = 0.0;
        fy2 = kGuideParallelEnd;
    }
    // The reference's type is passed on, so the parallel of a guide is a guide again.
    CreateLine(view, reference->type, fx1, fy1, fx2, fy2);
}

// ---- row 4, line by angle

void CLineTool::ClickAngle(CQuorvelView* view, qv::Point point)
{
    Entity* reference = nullptr;
    float px = 0.0f, py = 0.0f;
    // A snap marker decides before any picking: the entity is looked up at the marker's point, and
    // that point becomes the base. The lookup may find nothing, which the type tests below turn
    // into a beep.
    if (MarkerKindAtClick() != 0) {
        const ToolModelPoint m = MarkerPointAtClick();
        reference = view->FindEntityAtSnapPoint(MarkerKindAtClick(), m.x, m.y);
        px = m.x;
        py = m.y;
    } else {
        // Points are tried before lines, so a point lying on a line can still be chosen as the
        // base.
        reference = PickReference(view, kPickPoints, point, &px, &py);
        if (reference == nullptr)
            reference = PickReference(view, kEntityLine, point, &px, &py);
    }
    const bool isPoint =
        reference != nullptr && (reference->type == kEntityPoint || reference->type == kEntityModuleRef);
    const bool isLine = reference != nullptr && reference->type == kEntityLine && reference->values.size() >= 4;
    if (!isPoint && !isLine) {
        Beep(view);
        return;
    }
    // A module reference serves as a base point but is not highlighted, and so must not be
    // unmarked at the end either.
    const bool highlight = reference->type != kEntityModuleRef;
    if (highlight)
        SetPicked(view, reference, true);
    SetGuideMessage(isPoint ? kPromptAngleLength : kPromptAngle);

    // The setting is in degrees, while std::cos and std::sin take radians.
    const double a = ToolSettings::angleLineAngle * kPi / 180.0;
    double bx, by, ex, ey;
    if (isPoint) {
        bx = px;
        by = py;
        // From a base at (0, 0), length 100 and angle 30 end at about (86.6, 50).
        ex = bx + ToolSettings::angleLineLength * std::cos(a);
        ey = by + ToolSettings::angleLineLength * std::sin(a);
    } else {
        // The reference turned about its end nearer to the raw click.
        float cx, cy;
        ToModel(view, point, &cx, &cy);
        const double e0x = reference->values[0], e0y = reference->values[1];
        const double e1x = reference->values[2], e1y = reference->values[3];
        // Squared distances are enough to compare the two ends and save the roots; on a tie the
        // first end becomes the base.
        const double d0 = (e0x - cx) * (e0x - cx) + (e0y - cy) * (e0y - cy);
        const double d1 = (e1x - cx) * (e1x - cx) + (e1y - cy) * (e1y - cy);
        bool baseIsFirst = d0 <= d1;
        // The limit is the square of 100000 mm. When both ends are beyond it the user is warned,
        // but the line is still made, turned about the first end.
        if (d0 >= kFarSquared && d1 >= kFarSquared) {
            Beep(view);
            Message(view, kMessageAngleError);
            baseIsFirst = true;
        }
        bx = baseIsFirst ? e0x : e1x;
        by = baseIsFirst ? e0y : e1y;
        // The vector from the base to the other end, turned by the angle: (100, 0) turned by 90
        // degrees becomes (0, 100). The new line is as long as its reference, and the typed length
        // plays no part.
        const double ox = (baseIsFirst ? e1x : e0x) - bx, oy = (baseIsFirst ? e1y : e0y) - by;
        ex = bx + ox * std::cos(a) - oy * std::sin(a);
        ey = by + ox * std::sin(a) + oy * std::cos(a);
    }
    // Let go, it is painted again in its place under the entities after it.
    if (highlight)
        SetPicked(view, reference, false);
    CreateLine(view, kEntityLine, bx, by, ex, ey);
}
