// Sliding panels (121) and bays (122).
#include <cmath>
#include <vector>

#include "model/fitting_frame.h"
#include "model/fitting_geometry.h"
#include "model/geometry.h"

namespace {

// How far the bays stand out from the wall face.
constexpr double kTriangleBay = 600.0;
constexpr double kRectangleBay = 450.0;
// Serves both outwards and along the wall, so a slanted edge lies at 45 degrees and is 350 *
// sqrt(2), about 495, long. The arc bay uses it as its rise at mid-span.
constexpr double kSplay = 350.0;

// The outline A, B, C, D closed at A with `inserted` points put into the
// bay-side edge (D-A for side 0, B-C for side 1), running from the edge's
// first corner.
void AddOutlineWithBay(const FittingFrame& f, int side, const std::vector<PlanPoint>& inserted,
                       ChildBuilder& out)
{
    std::vector<PlanPoint> outline;
    if (side == 0) {
        outline = {f.a, f.b, f.c, f.dCorner};
        outline.insert(outline.end(), inserted.begin(), inserted.end());
        outline.push_back(f.a);
    } else {
        outline = {f.a, f.b};
        outline.insert(outline.end(), inserted.begin(), inserted.end());
        outline.insert(outline.end(), {f.c, f.dCorner, f.a});
    }
    out.Polyline(outline);
}

// The two slanted corners of a splayed bay, in the order the bay-side edge
// runs (side 0 from D to A, side 1 from B to C).
std::vector<PlanPoint> SplayPoints(const FittingFrame& f, const FrameFace& face, int side)
{
    // Both corners move in along the wall by as much as they move out, so the front edge is 700
    // shorter than the face: 1500 leaves 800.
    const PlanPoint atP1 = face.atP1 + kSplay * face.n + kSplay * f.d;
    const PlanPoint atP2 = face.atP2 + kSplay * face.n - kSplay * f.d;
    if (side == 0)
        return {atP2, atP1};
    return {atP1, atP2};
}

void DrawSlidingPanel(const FittingFrame& f, const EntityAttr& attr, ChildBuilder& out)
{
    AddFrameBCDA(f, out);
    std::vector<double> ticks;
    switch (attr.subtype) {
    case 1: ticks = {0.5}; break;
    case 2: ticks = {1.0 / 3, 2.0 / 3}; break;
    case 3: ticks = {0.5, 0.25, 0.75}; break;
    default: break;
    }
    for (const double fraction : ticks) {
        // Fractions count from p1: with a length of 1500, subtype 2 puts its ticks at 500 and
        // 1000.
        const PlanPoint p = f.p1 + (fraction * f.length) * f.d;
        out.Line(p + f.wall * f.r, p + f.wall * f.l);
    }
    out.Line(f.p1, f.p2);
}

void DrawProjectingBay(const FittingFrame& f, const EntityAttr& attr, ChildBuilder& out)
{
    const int side = TwoSidedSide(attr.word2);
    const FrameFace face = FaceOnSide(f, side == 0);  // the bay side
    if (attr.subtype == 0) {
        AddOutlineWithBay(f, side, {Midpoint(face.atP1, face.atP2) + kTriangleBay * face.n}, out);
        return;
    }
    // Rectangular: the bay-side corners moved out.
    const PlanPoint outP1 = face.atP1 + kRectangleBay * face.n;
    const PlanPoint outP2 = face.atP2 + kRectangleBay * face.n;
    if (side == 0) {
        // outP1 takes the place of A and outP2 that of D; on side 1 they replace B and C instead.
        const PlanPoint outline[] = {outP1, f.b, f.c, outP2, outP1};
        out.Polyline(outline);
    } else {
        const PlanPoint outline[] = {f.a, outP1, outP2, f.dCorner, f.a};
        out.Polyline(outline);
    }
    // This line runs one wall thickness behind the front. The cross line at the middle ends 1.5
    // thicknesses inside, half a thickness past it.
    out.Line(outP1 - f.wall * face.n, outP2 - f.wall * face.n);
    const PlanPoint middle = Midpoint(outP1, outP2);
    out.Line(middle + f.half * face.n, middle - (1.5 * f.wall) * face.n);
}

void DrawSplayedBay(const FittingFrame& f, const EntityAttr& attr, ChildBuilder& out)
{
    const int side = TwoSidedSide(attr.word2);
    const FrameFace face = FaceOnSide(f, side == 0);  // the bay side
    AddOutlineWithBay(f, side, SplayPoints(f, face, side), out);
    if (attr.subtype != 3)
        return;
    // Side leaves, each swinging 90 degrees out from the slanted edge.
    const PlanPoint leafP1 = face.atP1 + kSplay * face.n - kSplay * f.d;
    const PlanPoint leafP2 = face.atP2 + kSplay * face.n + kSplay * f.d;
    // A leaf is as long as the slanted edge, so one arc about the face end passes through both the
    // leaf tip and the slanted corner.
    const double radius = kSplay * std::sqrt(2.0);
    out.Line(face.atP1, leafP1);
    out.Line(face.atP2, leafP2);
    // Arc angles relative to the wall direction.
    const double wallAngle = DirectionDegrees(f.d);
    auto arc = [&](PlanPoint centre, double from, double to, std::int16_t subtype) {
        out.Arc(centre, radius, std::fmod(wallAngle + from, 360.0), std::fmod(wallAngle + to, 360.0),
                subtype);
    };
    if (side == 0) {
        arc(face.atP1, 45, 135, 1);
        // Here the leaf is at 45 and the slanted corner at 135. Code 0 runs clockwise, so 135 to
        // 45 covers the quarter between them and not the other 270 degrees.
        arc(face.atP2, 135, 45, 0);
    } else {
        arc(face.atP1, 225, 315, 1);
        arc(face.atP2, 225, 315, 1);
    }
}

void DrawArcBay(const FittingFrame& f, const EntityAttr& attr, ChildBuilder& out)
{
    const int side = TwoSidedSide(attr.word2);
    const FrameFace face = FaceOnSide(f, side == 0);  // the bay side
    // The polyline stays open along the bay-side edge, D-A or B-C, because the arc drawn below
    // spans that gap.
    if (side == 0) {
        const PlanPoint frame[] = {f.a, f.b, f.c, f.dCorner};
        out.Polyline(frame);
    } else {
        const PlanPoint frame[] = {f.c, f.dCorner, f.a, f.b};
        out.Polyline(frame);
    }
    // Three points fix the arc: the two face ends and a point 350 out from the middle. A face 1400
    // long gives a radius of (700 * 700 + 350 * 350) / 700 = 875.
    const PlanPoint top = Midpoint(face.atP1, face.atP2) + kSplay * face.n;
    PlanPoint centre;
    double radius = 0;
    int direction = 0;
    if (CalcCircleFrom3Points(face.atP1.x, face.atP1.y, top.x, top.y, face.atP2.x, face.atP2.y,
                              &centre.x, &centre.y, &radius, &direction) != 0)
        return;
    // Code 0 is clockwise for both sides, so the ends are swapped on side 1 to make the arc bulge
    // away from the wall there too.
    if (side == 0)
        out.ArcBetween(centre, radius, face.atP1, face.atP2, 0);
    else
        out.ArcBetween(centre, radius, face.atP2, face.atP1, 0);
}

} // namespace

// The four builders differ in the drawing function they pass on, so those functions must keep the
// same signature.
void BuildSlidingPanelGeometry(const float* values, EntityList* list, Entity* parent,
                               const EntityAttr& attr, float wallThickness)
{
    BuildOnFittingFrame(values, list, parent, attr, wallThickness, DrawSlidingPanel);
}

void BuildProjectingBayGeometry(const float* values, EntityList* list, Entity* parent,
                                const EntityAttr& attr, float wallThickness)
{
    BuildOnFittingFrame(values, list, parent, attr, wallThickness, DrawProjectingBay);
}

void BuildSplayedBayGeometry(const float* values, EntityList* list, Entity* parent,
                             const EntityAttr& attr, float wallThickness)
{
    BuildOnFittingFrame(values, list, parent, attr, wallThickness, DrawSplayedBay);
}

void BuildArcBayGeometry(const float* values, EntityList* list, Entity* parent,
                         const EntityAttr& attr, float wallThickness)
{
    BuildOnFittingFrame(values, list, parent, attr, wallThickness, DrawArcBay);
}
