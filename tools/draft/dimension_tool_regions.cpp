// The dimension tool's closed regions: the perimeter (row 3) and the area
// (row 7).

#include <cmath>

#include "model/dimension_children.h"
#include "model/geometry.h"
#include "model/tolerance.h"
#include "model/tool_settings.h"
#include "tools/draft/annotation_prompts.h"
#include "tools/draft/dimension_tool.h"
#include "view/guide_message.h"
#include "view/view_picking.h"

namespace {

// Measures closed boundaries and makes perimeter and area dimensions from them. Picks gather in
// region_, and the result of each pick tells a row whether to wait for more or go on. The area is
// created by the click that completes the region, while the perimeter then enters position mode
// for its leader. Both rows measure before they release the region, and both measuring functions
// rely on vertex i being the point where element i begins in the outline.
constexpr double kPi = 3.141592653589793;

float F(double v) { return static_cast<float>(v); }

}  // namespace

// Adds the elements one by one: a rectangle of 30 by 20 gives 30 + 20 + 30 + 20 = 100. An empty
// region gives 0.
double RegionPerimeter(const BoundaryPick& region)
{
    const std::vector<HeldEntity>& elements = region.Elements();
    const std::vector<EditPoint>& v = region.Vertices();
    const std::size_t n = elements.size();
    double perimeter = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const Entity& e = *elements[i];
        const EditPoint& a = v[i];
        // The index wraps, so the last element runs back to the first vertex.
        const EditPoint& b = v[(i + 1) % n];
        if (e.type == kEntityCircle) {
            perimeter += 2.0 * kPi * ArcOf(e).r;
        } else if (e.type == kEntityArc) {
            const EditArc arc = ArcOf(e);
            double length = 0.0;
            // The direction depends on the vertex at which the outline enters the arc. For a
            // quarter arc of radius 10 the right way gives about 15.7, the other way round about
            // 47.1.
            CalcArcLength(BoundaryArcDirection(e, a), a.x, a.y, b.x, b.y, arc.cx, arc.cy, &length);
            perimeter += length;
        } else if (e.type == kEntityPolygon) {
            const std::vector<EditPoint> p = PolygonPoints(e);
            for (std::size_t k = 0; k + 1 < p.size(); ++k)
                perimeter += Distance(p[k], p[k + 1]);
        } else if (IsLineType(e.type)) {
            perimeter += Distance(a, b);
        }
    }
    return perimeter;
}

// A circle is computed directly; a polygon or an outline is first spread into parallel arrays with
// one entry for each edge. Callers must go by the result, since the outputs can hold values even
// when it is false.
bool RegionAreaAndCentroid(const BoundaryPick& region, double* area, double* cx, double* cy)
{
    *area = *cx = *cy = 0.0;
    const std::vector<HeldEntity>& elements = region.Elements();
    if (elements.empty())
        return false;
    const Entity& first = *elements.front();
    if (first.type == kEntityCircle) {
        const EditArc c = ArcOf(first);
        *area = kPi * c.r * c.r;
        *cx = c.cx;
        *cy = c.cy;
        // A circle of radius 0.001 has an area of about 0.000003 and counts as no region.
        return *area >= kOutlineAreaEpsilon;
    }
    std::vector<double> xs, ys, centreXs, centreYs, radii;
    std::vector<int> arcCodes;
    if (first.type == kEntityPolygon) {
        // Every point, the closing repeat left out and the outline closed
        // back to the first.
        std::vector<EditPoint> p = PolygonPoints(first);
        // The first point is appended again further down, so a stored repeat would add an edge of
        // no length.
        if (p.size() >= 2 && SamePoint(p.front(), p.back(), 0.0))
            p.pop_back();
        for (const EditPoint& q : p) {
            xs.push_back(q.x);
            ys.push_back(q.y);
        }
        arcCodes.assign(p.size(), 0);
    } else {
        const std::vector<EditPoint>& v = region.Vertices();
        for (std::size_t i = 0; i < elements.size(); ++i) {
            const Entity& e = *elements[i];
            xs.push_back(v[i].x);
            ys.push_back(v[i].y);
            if (e.type == kEntityArc) {
                const EditArc arc = ArcOf(e);
                arcCodes.push_back(BoundaryArcDirection(e, v[i]));
                centreXs.push_back(arc.cx);
                centreYs.push_back(arc.cy);
                radii.push_back(arc.r);
                continue;
            }
            // A line takes zeros in the arc arrays to keep all of them on the same index as its
            // vertex.
            arcCodes.push_back(0);
            centreXs.push_back(0.0);
            centreYs.push_back(0.0);
            radii.push_back(0.0);
        }
    }
    const int edges = static_cast<int>(xs.size());
    // Two edges can enclose an area, such as an arc and its chord.
    if (edges < 2)
        return false;
    // Fills the arc arrays for a polygon, which leaves them empty; for an outline they already
    // have this size.
    centreXs.resize(xs.size(), 0.0);
    centreYs.resize(xs.size(), 0.0);
    radii.resize(xs.size(), 0.0);
    // The points now number one more than the edges, five for a four-sided outline, so edges has
    // to be counted before this.
    xs.push_back(xs.front());
    ys.push_back(ys.front());
    double signedArea = 0.0;
    if (CalcOutlineAreaCentroid(edges, xs, ys, arcCodes, centreXs, centreYs, radii, &signedArea, cx, cy) != 0)
        return false;
    *area = std::fabs(signedArea);
    // The sign that tells the outline's sense is dropped, so the order of picking does not matter
    // to the size.
    return *area >= kOutlineAreaEpsilon;
}

// ---- row 3, perimeter

void CDimensionTool::ClickPerimeterElement(CQuorvelView* view, qv::Point point)
{
    positionMode_ = false;
    // Read before Pick, which may add the element and make the region no longer empty.
    const bool first = region_.Empty();
    switch (region_.Pick(*this, view, point, kPickLinesCircles)) {
    case BoundaryPick::Result::refused: return;
    case BoundaryPick::Result::added:
        if (first)
            rubberStart = rubberEnd = ToPixel(view, region_.FirstPick().x, region_.FirstPick().y);
        ToolStep = region_.Count();
        return;
    case BoundaryPick::Result::single:
    case BoundaryPick::Result::closed:
        // The bend starts at the first pick until the pointer moves.
        rubberStart = rubberEnd = ToPixel(view, region_.FirstPick().x, region_.FirstPick().y);
        // Also stores the model point, from which CreatePerimeterDimension takes the bend.
        SetDimPosition(view, rubberEnd);
        ToolStep = region_.Count();
        positionMode_ = true;
        SetGuideMessage(kPromptDimLinePosition);
        return;
    }
}

void CDimensionTool::CreatePerimeterDimension(CQuorvelView* view)
{
    positionMode_ = false;
    // The length and the first pick are taken while region_ still holds its elements; Release
    // comes after.
    const double perimeter = RegionPerimeter(region_);
    const EditPoint first = region_.FirstPick();
    EraseFigures(view);
    region_.Release(view);
    const EditPoint bend{dimPositionModel_.x, dimPositionModel_.y};
    const bool left = bend.x < first.x;
    const int decimals = ToolSettings::dimDecimals;
    const double h = ToolSettings::dimTextSize;
    const double k = static_cast<double>(FormatDimValue(perimeter, decimals).size()) + 1.0;
    // The leader ends in a level stretch as long as the text, turned away from the first pick.
    // With the bend at x 30 to its left, size 3 and a five-character value, k is 6 and the stretch
    // ends at 12. The text starts at 13.5, because it reads from the left end on either side.
    const double x2 = left ? bend.x - k * h : bend.x + k * h;
    const double tx = (left ? x2 : bend.x) + h / 2.0;
    const double ty = bend.y + h / 3.0;
    // The points go in as the leader runs: first pick, bend, end of the level stretch, then the
    // text's place.
    AddDimension(view, kDimPerimeter, {10, 11, 12, 13, 14, 40, 41, 50, 51, 60, 61, 42, 43},
                 {F(perimeter), ToolSettings::dimTextSize, 0.0f, 1000.0f, 1000.0f, F(first.x), F(first.y),
                  F(bend.x), F(bend.y), F(x2), F(bend.y), F(tx), F(ty)});
}

// ---- row 7, area

void CDimensionTool::ClickArea(CQuorvelView* view, qv::Point point)
{
    // There is no position step here; the pick that completes the region falls through to the
    // calculation.
    switch (region_.Pick(*this, view, point, kPickLinesCirclesPolygons)) {
    case BoundaryPick::Result::refused: return;
    case BoundaryPick::Result::added:
        ToolStep = region_.Count();
        SetGuideMessage(kPromptAreaNext);
        return;
    case BoundaryPick::Result::single:
    case BoundaryPick::Result::closed: break;
    }
    double area = 0.0, cx = 0.0, cy = 0.0;
    const bool found = RegionAreaAndCentroid(region_, &area, &cx, &cy);
    region_.Release(view);
    // Reset before the result is tested, so a region without area also leaves the tool ready for a
    // new pick.
    ToolStep = 0;
    SetGuideMessage(StartPrompt());
    if (!found) {
        // No area to show, and no centroid to show it at.
        Beep(view);
        return;
    }
    AddDimension(view, kDimArea, {10, 11, 12, 13, 40, 41},
                 {F(area), ToolSettings::dimTextSize, 0.0f, DimStyleWord1(ToolSettings::dimDecimals), F(cx), F(cy)});
}
