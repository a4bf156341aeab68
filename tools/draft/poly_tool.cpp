/*
 * Builds closed outlines for three palette rows: boxes, parallelograms and regular polygons.
 * Clicks advance ToolStep and store model points in pointX and pointY, while Move draws previews
 * from the same points. The last click first returns the tool to step 0 and erases the previews,
 * then makes the entity through CreateOutline. Rows 0 and 2 can instead take typed sizes and
 * finish in a single click without leaving step 0. Stored points are in model coordinates and the
 * rubber figures in pixels, so KeepPixelsInStep must rederive the pixels from the points.
 */
#include "tools/draft/poly_tool.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "model/affine_matrix.h"
#include "model/geometry.h"
#include "model/tool_settings.h"
#include "tools/draft/draft_prompts.h"
#include "view/guide_message.h"
#include "view/quorvel_view.h"
#include "view/tool_selection.h"

namespace {

// Typed sizes below this make nothing.
constexpr double kLeastSize = 0.01;
// The vertex counts of a regular polygon that the polygon box offers.
constexpr int kFewestVertices = 3;
// Both limits are themselves allowed. The preview skips a count outside 3 to 24, and the creating
// click refuses it with a beep.
constexpr int kMostVertices = 24;
// The angle step of the vertex rule: 2 pi / 360.
constexpr double kTwoPi = 6.283185308;

// Binding this reference runs Instance() during static initialisation, so the tool object is
// constructed even if no other code names it.
[[maybe_unused]] CPolyTool& g_polyTool = CPolyTool::Instance();

// The palette index is looked up from the tool kind, so the prompts still match if the tools are
// reordered in the palette.
const char* StartPrompt(int row) { return ToolGuideText(row, GeneralToolIndexOfKind(kToolKindBox)); }

// The box's corners from its extreme coordinates: lower left, upper left,
// upper right, lower right.
std::vector<EditPoint> OrderedBox(double x0, double y0, double x1, double y1)
{
    // Sorting the coordinates makes the result independent of which corners were clicked: (8, 2)
    // and (3, 9) give (3, 2), (3, 9), (8, 9), (8, 2).
    const double l = std::min(x0, x1), r = std::max(x0, x1), b = std::min(y0, y1), t = std::max(y0, y1);
    return {{l, b}, {l, t}, {r, t}, {r, b}};
}

}  // namespace

// A count below 1 gives an empty list, which also avoids the division by zero. Vertices follow one
// another by increasing angle: 4 vertices, radius 10 and a first angle of 90 about (0, 0) give
// about (0, 10), (-10, 0), (0, -10), (10, 0).
std::vector<EditPoint> RegularPolygon(const EditPoint& centre, double radius, int vertices, double firstDegrees)
{
    std::vector<EditPoint> points;
    if (vertices < 1)
        return points;
    points.reserve(static_cast<std::size_t>(vertices));
    for (int i = 0; i < vertices; ++i) {
        const double degrees = static_cast<double>(i) * 360.0 / vertices + firstDegrees;
        const double a = kTwoPi * degrees / 360.0;
        points.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return points;
}

// The box is built around the origin, turned there and only then moved to the anchor, which is
// what makes the anchor the centre of the turn. With width 20, height 10, no turn and the anchor
// at (100, 50), kind 0 starts at (90, 45) and any other kind at (100, 50).
std::vector<EditPoint> TypedBox(const EditPoint& anchor, double width, double height, int anchorKind,
                                double degrees)
{
    std::vector<EditPoint> corners =
        anchorKind == 0 ? OrderedBox(-width * 0.5, -height * 0.5, width * 0.5, height * 0.5)
                        : OrderedBox(0.0, 0.0, width, height);
    // The zero translation and unit scale are neutral, so the rotation alone changes the corners.
    // The angle is narrowed to float for the matrix.
    AffineMatrix m;
    MatrixTranslate(&m, 0.0f, 0.0f);
    MatrixScale(1.0, 1.0, &m);
    MatrixRotate(&m, static_cast<float>(degrees));
    std::vector<MatrixPoint> points;
    for (const EditPoint& c : corners)
        points.push_back({c.x, c.y, 1.0});
    MatrixTransformPoints(m, std::span<MatrixPoint>(points));
    for (std::size_t i = 0; i < corners.size(); ++i)
        corners[i] = {anchor.x + points[i].x, anchor.y + points[i].y};
    return corners;
}

CPolyTool::CPolyTool() : CDraftTool(kToolKindBox) {}

CPolyTool& CPolyTool::Instance()
{
    static CPolyTool tool;
    return tool;
}

// Once a figure has begun, the choice made at its first click holds, so changing the setting
// midway cannot send the second click to the typed-size path. The parallelogram has no typed form
// and counts as drawn by mouse whatever the setting.
bool CPolyTool::ByMouse() const
{
    if (ToolStep != 0)
        return byMouse_;
    return ToolSubMode == kBoxRowParallelogram || ToolSettings::shapeByMouse != 0;
}

// Returns null for an empty list, which also keeps the modulo below from dividing by zero.
Entity* CPolyTool::CreateOutline(CQuorvelView* view, int subtype, const std::vector<EditPoint>& points)
{
    if (points.empty())
        return nullptr;
    std::vector<float> values;
    values.reserve(2 * (points.size() + 1));
    // The loop runs one past the end, and the modulo brings it back to the first point. Four
    // corners thus become 5 pairs, or 10 values.
    for (std::size_t i = 0; i <= points.size(); ++i) {
        const EditPoint& p = points[i % points.size()];
        values.push_back(static_cast<float>(p.x));
        values.push_back(static_cast<float>(p.y));
    }
    return CreateDraftEntity(view, kEntityPolygon, subtype, {}, values);
}

// Converts at each call, so previews use the view's current mapping. Closing repeats the first
// pixel, because the polyline does not join its ends by itself.
std::vector<qv::Point> CPolyTool::Pixels(CQuorvelView* view, const std::vector<EditPoint>& points, bool close) const
{
    std::vector<qv::Point> pixels;
    for (const EditPoint& p : points)
        pixels.push_back(ToPixel(view, p.x, p.y));
    if (close && !pixels.empty())
        pixels.push_back(pixels.front());
    return pixels;
}

// ---- input

void CPolyTool::Click(CQuorvelView* view, unsigned, qv::Point point)
{
    // ByMouse must be asked before the handlers change ToolStep. The answer is kept at step 0 for
    // the rest of the figure.
    const bool byMouse = ByMouse();
    if (ToolStep == 0)
        byMouse_ = byMouse;
    switch (ToolSubMode) {
    case kBoxRowBox:
        if (byMouse)
            ClickBox(view, point);
        else
            ClickTypedBox(view, point);
        break;
    case kBoxRowParallelogram: ClickParallelogram(view, point); break;
    case kBoxRowPolygon:
        if (byMouse)
            ClickPolygon(view, point);
        else
            ClickTypedPolygon(view, point);
        break;
    default: break;
    }
}

// The auxiliary pixel is refreshed only from step 2 on, since point 1 of a parallelogram is not
// set before its second click.
void CPolyTool::KeepPixelsInStep(CQuorvelView* view)
{
    if (ToolStep < 1)
        return;
    rubberStart = PointPixel(view, 0);
    if (ToolSubMode == kBoxRowParallelogram && ToolStep >= 2)
        auxPoint1 = PointPixel(view, 1);
}

// Typed figures stay at step 0 and therefore get no preview here.
void CPolyTool::Move(CQuorvelView* view, unsigned, qv::Point point)
{
    if (ToolStep == 0)
        return;
    if (ToolSubMode == kBoxRowBox) {
        rubberEnd = point;
        rubber_.ShowDottedRect(view, rubberColor, rubberStart, rubberEnd);
    } else if (ToolSubMode == kBoxRowParallelogram) {
        if (ToolStep == 1) {
            rubberEnd = point;
            rubber_.ShowLine(view, rubberColor, rubberStart, rubberEnd);
        } else if (ToolStep == 2) {
            float x, y;
            ToModel(view, point, &x, &y);
            const EditPoint p0{pointX[0], pointY[0]}, p1{pointX[1], pointY[1]}, p3{x, y};
            const EditPoint p4 = ParallelogramCorner(p3);
            // The edges P0-P1, P3-P4, P1-P4 and P0-P3 as one closed outline.
            outline_.ShowPolyline(view, rubberColor, Pixels(view, {p0, p1, p4, p3}, true));
        }
    } else if (ToolSubMode == kBoxRowPolygon) {
        if (ToolStep == 1) {
            rubberEnd = point;
            // The radius is measured in pixels and cut to a whole number: offsets (3, 4) give 5,
            // and (2, 2) give 2. It serves the preview circle only; the entity's radius comes from
            // model points.
            const int r = static_cast<int>(std::trunc(std::hypot(rubberEnd.x - rubberStart.x, rubberEnd.y - rubberStart.y)));
            circle_.ShowCircle(view, rubberColor, rubberStart, r);
            rubber_.ShowLine(view, rubberColor, rubberStart, rubberEnd);
        } else if (ToolStep == 2) {
            // The first move off the centre only arms the preview.
            if (!cursorMoved_) {
                if (point != rubberStart)
                    cursorMoved_ = true;
                return;
            }
            rubberEnd = point;
            float x, y;
            ToModel(view, point, &x, &y);
            const EditPoint c{pointX[0], pointY[0]};
            // The radius was fixed by the second click; the cursor now supplies only the direction
            // of the first vertex.
            const double radius = std::hypot(pointX[1] - c.x, pointY[1] - c.y);
            const double theta = DirectionDeg(c, {x, y});
            rubber_.ShowLine(view, rubberColor, rubberStart, rubberEnd);
            if (vertices_ >= kFewestVertices && vertices_ <= kMostVertices)
                outline_.ShowPolyline(view, rubberColor,
                                      Pixels(view, RegularPolygon(c, radius, vertices_, theta), true));
        }
    }
    // The flag follows rubber_ alone; circle_ and outline_ do not count towards it.
    ToolStepState::rubberShown = rubber_.Shown() ? 1 : 0;
}

void CPolyTool::RightButton(CQuorvelView* view)
{
    // Row 2 leaves the button to the view's menu of numeric input.
    if (ToolStep == 0 || ToolSubMode == kBoxRowPolygon)
        return;
    SetGuideMessage(StartPrompt(ToolSubMode));
    CancelStep(view);
}

void CPolyTool::OnMenuCancel(CQuorvelView* view)
{
    if (ToolStep != 0)
        CancelStep(view);
}

// Clearing the pending number keeps a value typed for the abandoned figure from being used by a
// later one.
void CPolyTool::CancelStep(CQuorvelView* view)
{
    EraseAll(view);
    ToolStepState::numericPending = 0;
    ToolStep = 0;
}

void CPolyTool::EraseAll(CQuorvelView* view)
{
    cross_.Hide(view);
    rubber_.Hide(view);
    circle_.Hide(view);
    outline_.Hide(view);
    ToolStepState::rubberShown = 0;
}

// ---- row 0

void CPolyTool::ClickBox(CQuorvelView* view, qv::Point point)
{
    // A step outside this row's range restarts the figure, so the index used below for pointX and
    // pointY is always 1.
    if (ToolStep > 1 || ToolStep < 0)
        ToolStep = 0;
    const DraftPoint p = TakeClickPoint(view, point);
    if (ToolStep == 0) {
        BeginFigure(view, p, cross_, kPromptBoxEnd);
        return;
    }
    pointX[ToolStep] = p.x;
    pointY[ToolStep] = p.y;
    ToolStep = 0;
    SetGuideMessage(StartPrompt(0));
    EraseAll(view);
    // A second click on the starting pixel makes nothing, but the tool has already been reset and
    // is ready for a new box.
    if (p.pixel == rubberStart)
        return;
    CreateOutline(view, 0, OrderedBox(pointX[0], pointY[0], pointX[1], pointY[1]));
}

void CPolyTool::ClickTypedBox(CQuorvelView* view, qv::Point point)
{
    // Negative sizes are refused here too. The check comes before the click point is taken, so a
    // refused click leaves the prompt as it was.
    if (ToolSettings::rectWidth < kLeastSize || ToolSettings::rectHeight < kLeastSize)
        return;
    const DraftPoint p = TakeClickPoint(view, point);
    SetGuideMessage(StartPrompt(0));
    CreateOutline(view, 1,
                  TypedBox({p.x, p.y}, ToolSettings::rectWidth, ToolSettings::rectHeight, ToolSettings::rectAnchor,
                           ToolSettings::shapeAngle));
}

// ---- row 1

EditPoint CPolyTool::ParallelogramCorner(const EditPoint& p3) const
{
    // The side through P3 parallel to the base, of the base's length in its
    // direction.
    return {p3.x + (pointX[1] - pointX[0]), p3.y + (pointY[1] - pointY[0])};
}

// Needs three clicks: both ends of the base, then a point of the opposite side. A base from (0, 0)
// to (10, 0) and a third point (3, 5) put the fourth corner at (13, 5), and the outline runs (0,
// 0), (3, 5), (13, 5), (10, 0).
void CPolyTool::ClickParallelogram(CQuorvelView* view, qv::Point point)
{
    if (ToolStep > 2 || ToolStep < 0)
        ToolStep = 0;
    const DraftPoint p = TakeClickPoint(view, point);
    if (ToolStep == 0) {
        BeginFigure(view, p, cross_, kPromptBaseEnd);
        return;
    }
    if (ToolStep == 1) {
        pointX[1] = p.x;
        pointY[1] = p.y;
        // The base line is hidden because step 2 previews the whole parallelogram with outline_,
        // which includes the base.
        rubber_.Hide(view);
        rubberEnd = auxPoint1 = p.pixel;
        cross_.ShowCross(view, rubberColor, p.pixel);
        CalcLineCoefficients(pointX[0], pointY[0], pointX[1], pointY[1], &geom[0], &geom[1], &geom[2]);
        toolFloat = static_cast<float>(std::hypot(pointX[1] - pointX[0], pointY[1] - pointY[0]));
        ToolStep = 2;
        SetGuideMessage(kPromptBoxEnd);
        return;
    }
    ToolStep = 0;
    SetGuideMessage(StartPrompt(1));
    EraseAll(view);
    const EditPoint p0{pointX[0], pointY[0]}, p1{pointX[1], pointY[1]}, p3{p.x, p.y};
    const EditPoint p4 = ParallelogramCorner(p3);
    pointX[2] = p.x;
    pointY[2] = p.y;
    pointX[3] = static_cast<float>(p4.x);
    pointY[3] = static_cast<float>(p4.y);
    CreateOutline(view, 0, {p0, p3, p4, p1});
}

// ---- row 2

void CPolyTool::ClickPolygon(CQuorvelView* view, qv::Point point)
{
    if (ToolStep > 2 || ToolStep < 0)
        ToolStep = 0;
    // A number left over from before the figure began must not be taken as its radius.
    if (ToolStep == 0)
        ToolStepState::numericPending = 0;
    // The typed value is read and its flag cleared at once, so one entry serves one step: the
    // radius at step 1, the direction at step 2.
    const bool typed = ToolStepState::numericPending != 0;
    const double value = ToolStepState::numericValue;
    ToolStepState::numericPending = 0;
    DraftPoint p;
    // A typed radius yields a computed point and an untyped step takes the click. A typed
    // direction needs no point, so p then keeps its defaults and is not read.
    if (typed && ToolStep == 1) {
        p = TypedOffsetPoint(view);
    } else if (!typed || ToolStep != 2) {
        p = TakeClickPoint(view, point);
    }
    if (ToolStep == 0) {
        BeginFigure(view, p, cross_, kPromptRadiusEnd);
        return;
    }
    const EditPoint centre{pointX[0], pointY[0]};
    if (ToolStep == 1) {
        EraseAll(view);
        // The count is copied now so that the preview and the finished polygon agree even if the
        // setting changes before the last click.
        vertices_ = ToolSettings::polygonVertices;
        pointX[1] = p.x;
        pointY[1] = p.y;
        rubberEnd = rubberStart;
        cursorMoved_ = false;
        ToolStep = 2;
        SetGuideMessage(kPromptPolygonDirection);
        return;
    }
    // The reset precedes the checks, so a refused polygon also leaves the tool at step 0 with its
    // previews erased.
    ToolStep = 0;
    SetGuideMessage(StartPrompt(2));
    EraseAll(view);
    const double radius = std::hypot(pointX[1] - centre.x, pointY[1] - centre.y);
    // A polygon of no size is nothing.
    if (radius < kLeastSize) {
        Beep(view);
        return;
    }
    if (vertices_ < kFewestVertices || vertices_ > kMostVertices) {
        Beep(view);
        return;
    }
    // The angle is in degrees, as RegularPolygon expects, and places the first vertex. An untyped
    // direction runs from the centre to the clicked point.
    const double theta = typed ? value : DirectionDeg(centre, {p.x, p.y});
    CreateOutline(view, 1, RegularPolygon(centre, radius, vertices_, theta));
}

// A radius that is too small is ignored silently, while a vertex count out of range beeps. The
// added 90 degrees put the first vertex straight above the centre when the typed angle is 0.
void CPolyTool::ClickTypedPolygon(CQuorvelView* view, qv::Point point)
{
    if (ToolSettings::polygonRadius < kLeastSize)
        return;
    if (ToolSettings::polygonVertices < kFewestVertices || ToolSettings::polygonVertices > kMostVertices) {
        Beep(view);
        return;
    }
    const DraftPoint p = TakeClickPoint(view, point);
    ToolStep = 0;
    SetGuideMessage(StartPrompt(2));
    CreateOutline(view, 1,
                  RegularPolygon({p.x, p.y}, ToolSettings::polygonRadius, ToolSettings::polygonVertices,
                                 ToolSettings::shapeAngle + 90.0));
}
