#include "view/paint_clip.h"

#include <algorithm>
#include <cmath>

#include "platform/checked_cast.h"
#include "platform/dc.h"

namespace {

// One side of the clip rectangle: the points with `coordinate` (x or y)
// on the kept side of `limit`.
struct Side {
    bool vertical;  // a side at x = limit (else y = limit)
    bool keepBelow; // keep coordinates <= limit (else >= limit)
    double limit;

    bool Inside(double x, double y) const
    {
        const double v = vertical ? x : y;
        return keepBelow ? v <= limit : v >= limit;
    }
    // Where the edge p -> q crosses the side.
    void Cross(double px, double py, double qx, double qy, double* x, double* y) const
    {
        if (vertical) {
            const double t = (limit - px) / (qx - px);
            *x = limit;
            *y = py + (qy - py) * t;
        } else {
            const double t = (limit - py) / (qy - py);
            *x = px + (qx - px) * t;
            *y = limit;
        }
    }
};

}  // namespace

qv::Rect PaintBounds(const qv::Dc& dc, int margin)
{
    // The whole device with the clip box: geometry cut to the clip box
    // alone would be cut elsewhere for each box painted again, and a cut
    // vertex, rounded to a pixel, moves the edge it ends (a box of the
    // view would differ from the whole view painted).
    qv::Rect box = dc.GetClipBox();
    const qv::Size device = dc.DeviceSize();
    const qv::Point org = dc.GetViewportOrg();
    if (device.cx > 0 && device.cy > 0)
        box = qv::Rect{std::min(box.left, -org.x), std::min(box.top, -org.y), std::max(box.right, device.cx - org.x),
                       std::max(box.bottom, device.cy - org.y)};
    return qv::Rect{box.left - margin, box.top - margin, box.right + margin, box.bottom + margin};
}

namespace {

// The polygon's points without a point equal to the one before it (nor, at
// the end, to the first); nothing for fewer than three: what is left of a
// polygon after the cut.
std::vector<qv::Point> WithoutRepeats(const std::vector<qv::Point>& points)
{
    std::vector<qv::Point> out;
    out.reserve(points.size());
    for (const qv::Point& p : points)
        if (out.empty() || !(out.back() == p))
            out.push_back(p);
    while (out.size() > 1 && out.back() == out.front())
        out.pop_back();
    if (out.size() < 3)
        out.clear();
    return out;
}

}  // namespace

std::vector<qv::Point> ClipPolygon(const std::vector<qv::Point>& polygon, const qv::Rect& bounds)
{
    // A polygon within the bounds (their edges included) keeps every point
    // and takes none on the sides.
    if (std::all_of(polygon.begin(), polygon.end(), [&](const qv::Point& p) {
            return p.x >= bounds.left && p.x <= bounds.right && p.y >= bounds.top && p.y <= bounds.bottom;
        }))
        return WithoutRepeats(polygon);
    std::vector<double> xs, ys;
    xs.reserve(polygon.size());
    ys.reserve(polygon.size());
    for (const qv::Point& p : polygon) {
        xs.push_back(p.x);
        ys.push_back(p.y);
    }
    const Side sides[4] = {
        {true, false, static_cast<double>(bounds.left)},
        {true, true, static_cast<double>(bounds.right)},
        {false, false, static_cast<double>(bounds.top)},
        {false, true, static_cast<double>(bounds.bottom)},
    };
    std::vector<double> ox, oy;
    for (const Side& side : sides) {
        ox.clear();
        oy.clear();
        const std::size_t n = xs.size();
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t j = (i + 1) % n;
            const bool in = side.Inside(xs[i], ys[i]), nextIn = side.Inside(xs[j], ys[j]);
            if (in) {
                ox.push_back(xs[i]);
                oy.push_back(ys[i]);
            }
            if (in != nextIn) {
                double x, y;
                side.Cross(xs[i], ys[i], xs[j], ys[j], &x, &y);
                ox.push_back(x);
                oy.push_back(y);
            }
        }
        xs.swap(ox);
        ys.swap(oy);
        if (xs.empty())
            break;
    }
    std::vector<qv::Point> cut;
    cut.reserve(xs.size());
    for (std::size_t i = 0; i < xs.size(); ++i)
        cut.push_back(qv::Point{qv::ClampCast(std::round(xs[i])), qv::ClampCast(std::round(ys[i]))});
    return WithoutRepeats(cut);
}

bool ClipSegment(double ax, double ay, double bx, double by, const qv::Rect& bounds, double* t0, double* t1)
{
    double lo = 0.0, hi = 1.0;
    const double dx = bx - ax, dy = by - ay;
    // p t <= q for each of the four sides.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {ax - bounds.left, bounds.right - ax, ay - bounds.top, bounds.bottom - ay};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0.0) {
            if (q[k] < 0.0)
                return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0.0)
            lo = std::max(lo, t);
        else
            hi = std::min(hi, t);
        if (lo > hi)
            return false;
    }
    if (!(lo <= hi))  // no number anywhere
        return false;
    *t0 = lo;
    *t1 = hi;
    return true;
}
