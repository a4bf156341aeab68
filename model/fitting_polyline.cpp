// The polyline fitting (123): a band along a run of wall, drawn as an outer
// line, an inner line and the wall face, each an offset of the clicked run.
#include <cmath>
#include <vector>

#include "model/fitting_frame.h"
#include "model/fitting_geometry.h"
#include "model/offset_polyline.h"

namespace {

// How far the band's outer line lies beyond the wall face.
constexpr double kBandDepth = 450.0;

} // namespace

void BuildPolylineFittingGeometry(const float* values, EntityList* list, Entity* parent,
                                  const EntityAttr& attr, float wallThickness)
{
    const std::vector<PlanPoint> given = PointsFromValues(values, attr.valueCount);
    if (given.size() < 2 || !std::isfinite(wallThickness))
        return;
    const bool closed = given.size() > 2 && given.front().x == given.back().x &&
                        given.front().y == given.back().y;
    const std::vector<PlanPoint> points = DropRepeatedPoints(given, closed);
    if (points.size() < 2 || (closed && points.size() < 4))
        return;
    const double half = wallThickness / 2.0;
    const int bandSide = TwoSidedSide(attr.word2) == 1 ? 1 : -1;
    const std::vector<PlanPoint> outer =
        OffsetPolyline(points, half + kBandDepth, bandSide, closed);
    const std::vector<PlanPoint> inner =
        OffsetPolyline(points, kBandDepth - wallThickness, bandSide, closed);
    const std::vector<PlanPoint> face = OffsetPolyline(points, half, -bandSide, closed);
    ChildBuilder out = FittingChildBuilder(list, parent, attr);
    out.Polyline(outer);
    out.Polyline(inner);
    if (!closed) {
        out.Line(outer.front(), face.front());
        out.Line(outer.back(), face.back());
    }
    out.Polyline(face);
}
