/*
 * Works out where a label's text is inserted, in a rectangle or inside an outline.
 * CalcLabelPosition takes its point from the centroid or from CalcLabelPosOrtho, as HasObliqueEdge
 * decides, then shifts it by the size of the text. Edges are read only between neighbouring
 * points, so the closing point must be among those counted.
 */
#include "model/label_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

#include "model/geometry.h"
#include "model/text_utils.h"

namespace {

constexpr double kPi = 3.141592653589793;

// The centroid of the outline through the first `count` points.
void PolygonCentroid(int count, const float* xs, const float* ys, float* cx, float* cy)
{
    // A negative count gives empty spans instead of a huge unsigned size.
    const std::size_t n = count > 0 ? static_cast<std::size_t>(count) : 0;
    double area = 0.0;
    CalcPolygonCentroid(count, std::span<const float>(xs, n), std::span<const float>(ys, n), cx, cy, &area);
}

}  // namespace

void CenterTextInRect(const float* rect, float height, const std::string& text, float* x, float* y)
{
    if (text.empty()) {
        *x = rect[0];
        *y = rect[1];
        return;
    }
    // Bytes, not characters. Four bytes at height 200 put the point 300 left of the rectangle's
    // middle and 200 above it.
    const float n = static_cast<float>(text.size());
    *x = rect[0] + (rect[2] - rect[0]) * 0.5f - n * height * 0.5f + height * 0.5f;
    *y = rect[1] + (rect[3] - rect[1]) * 0.5f + height;
}

void CalcLabelPosition(int count, const float* xs, const float* ys, float height, const std::string& text, float* x,
                       float* y)
{
    if (count <= 0) {
        *x = 0.0f;
        *y = 0.0f;
        return;
    }
    if (text.empty()) {
        *x = xs[0];
        *y = ys[0];
        return;
    }
    const float w = static_cast<float>(text.size()) * height * 0.5f;
    float cx = 0.0f, cy = 0.0f;
    if (HasObliqueEdge(count, xs, ys)) {
        PolygonCentroid(count, xs, ys, &cx, &cy);
    } else {
        CalcLabelPosOrtho(count, xs, ys, &cx, &cy);
    }
    *x = cx - w + height * 0.5f;
    *y = cy + height;
}

int HasObliqueEdge(int count, const float* xs, const float* ys)
{
    for (int i = 0; i + 1 < count; ++i) {
        const double a = std::fabs(std::atan2(static_cast<double>(ys[i + 1]) - ys[i],
                                              static_cast<double>(xs[i + 1]) - xs[i]) * 180.0 / kPi);
        // Truncation moves the upper ends: 84.9 degrees becomes 84 and is oblique, while 5.9
        // becomes 5 and is not. A repeated point gives angle 0, not oblique.
        const int deg = static_cast<int>(std::trunc(a));
        if ((deg >= 6 && deg <= 84) || (deg >= 96 && deg <= 174))
            return 1;
    }
    return 0;
}

void CalcLabelPosOrtho(int count, const float* xs, const float* ys, float* x, float* y)
{
    auto centroid = [&] { PolygonCentroid(count, xs, ys, x, y); };
    if (count < 2) {
        if (count == 1) {
            *x = xs[0];
            *y = ys[0];
        } else {
            *x = *y = 0.0f;
        }
        return;
    }
    // The widest edge in x; the first one stays on equal widths.
    int widest = 1;
    // Below every width, so the first edge is taken even when all of them are vertical.
    double widestDx = -1.0;
    for (int i = 1; i < count; ++i) {
        const double d = std::fabs(static_cast<double>(xs[i]) - xs[i - 1]);
        if (d > widestDx) {
            widestDx = d;
            widest = i;
        }
    }
    double lx = xs[widest - 1], ly = ys[widest - 1], rx = xs[widest], ry = ys[widest];
    if (rx < lx) {
        std::swap(lx, rx);
        std::swap(ly, ry);
    }
    // For a rectangle 4000 wide and 3000 high whose bottom edge comes first, the vertical stands
    // at 2000, meets the top edge at 3000 and gives the point (2000, 1500) from the corner.
    const double mx = lx + (rx - lx) * 0.5;
    double va, vb, vc;
    CalcLineCoefficients(mx, ly, mx, ly + 100.0, &va, &vb, &vc);
    // Stays the base point when the widest edge has no line or the vertical does not meet it.
    double bx = mx, by = ly;
    {
        double ea, eb, ec, ix, iy;
        if (CalcLineCoefficients(lx, ly, rx, ry, &ea, &eb, &ec) == 0 &&
            IntersectLines(va, vb, vc, ea, eb, ec, &ix, &iy) == 0) {
            bx = ix;
            by = iy;
        }
    }
    // The crossings of the vertical line with the other edges.
    double cxs[5], cys[5];
    int crossings = 0;
    // Stops at five crossings, the size of cxs and cys; edges after that are not looked at.
    for (int j = 0; j + 1 < count && crossings < 5; ++j) {
        double ea, eb, ec, ix, iy;
        if (CalcLineCoefficients(xs[j], ys[j], xs[j + 1], ys[j + 1], &ea, &eb, &ec) != 0)
            continue;
        if (IntersectLines(va, vb, vc, ea, eb, ec, &ix, &iy) != 0)
            continue;
        if (TestPointOnSegment(ix, iy, xs[j], ys[j], xs[j + 1], ys[j + 1]) != 0)
            continue;
        // TestPointOnSegment gives 0 for a point on the segment. Edges through the base point, the
        // widest one among them, are passed over, or the nearest crossing would be the base
        // itself.
        if (TestPointOnSegment(bx, by, xs[j], ys[j], xs[j + 1], ys[j + 1]) == 0)
            continue;
        cxs[crossings] = ix;
        cys[crossings] = iy;
        ++crossings;
    }
    if (crossings == 0) {
        centroid();
        return;
    }
    double best = 9999999999.0;
    int nearest = -1;
    for (int k = 0; k < crossings; ++k) {
        if (cxs[k] == bx && cys[k] == by)
            continue;
        const double d = std::hypot(cxs[k] - bx, cys[k] - by);
        if (d < best) {
            best = d;
            nearest = k;
        }
    }
    if (nearest < 0 || best == 0.0) {
        *x = static_cast<float>(bx);
        *y = static_cast<float>(by);
        return;
    }
    *x = static_cast<float>((bx + cxs[nearest]) * 0.5);
    *y = static_cast<float>((by + cys[nearest]) * 0.5);
}
