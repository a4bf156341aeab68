#include "platform/region.h"

#include <QPolygon>
#include <QRect>
#include <QRegion>

#include <algorithm>
#include <cstdlib>

namespace qv {

namespace {

QRegion ToQRegion(const std::vector<Rect>& rects)
{
    QRegion r;
    if (rects.empty())
        return r;
    std::vector<QRect> q;
    q.reserve(rects.size());
    for (const Rect& x : rects)
        q.emplace_back(x.left, x.top, x.right - x.left, x.bottom - x.top);
    r.setRects(q.data(), static_cast<int>(q.size()));
    return r;
}

Region FromQRegion(const QRegion& q)
{
    std::vector<Rect> rects;
    for (const QRect& r : q)
        rects.push_back(Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()});
    return Region::FromRects(std::move(rects));
}

// Calls `take` with each polygon of the list that has three points or more,
// in order (`counts` holds the number of points of each).
template <typename Take>
void ForEachPolygon(const Point* points, const int* counts, int polygonCount, Take take)
{
    int offset = 0;
    for (int i = 0; i < polygonCount; ++i) {
        if (counts[i] < 3) {
            offset += std::max(counts[i], 0);
            continue;
        }
        QPolygon one;
        for (int k = 0; k < counts[i]; ++k)
            one << QPoint(points[offset + k].x, points[offset + k].y);
        offset += counts[i];
        take(one);
    }
}

}  // namespace

Region Region::FromRects(std::vector<Rect> rects)
{
    Region r;
    for (const Rect& x : rects) {
        if (!x.IsEmpty())
            r.rects_.push_back(x);
    }
    return r;
}

Region Region::FromRect(const Rect& r)
{
    Rect n{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
           std::max(r.top, r.bottom)};
    return FromRects({n});
}

Region Region::FromPolygon(const Point* points, int count, int fillMode)
{
    return FromPolyPolygon(points, &count, 1, fillMode);
}

Region Region::FromPolyPolygon(const Point* points, const int* counts, int polygonCount, int fillMode)
{
    if (polygonCount == 1 && counts[0] == 4) {
        // A rectangle with its sides upright (a room of most plans) covers
        // the pixels from its least corner up to its greatest, as the
        // toolkit's region of the polygon does under either rule.
        constexpr int kReach = 1 << 24;
        const Point* p = points;
        const bool reached = std::all_of(p, p + 4, [](Point q) { return std::abs(q.x) <= kReach && std::abs(q.y) <= kReach; });
        const bool across = p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x;
        const bool down = p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y;
        if (reached && (across || down))
            return FromRect(Rect{p[0].x, p[0].y, p[2].x, p[2].y});
    }
    QRegion result;
    Qt::FillRule rule = fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
    if (fillMode == WINDING || polygonCount == 1) {
        // One polygon, or all of them under one winding count.
        QPolygon poly;
        ForEachPolygon(points, counts, polygonCount, [&](const QPolygon& one) {
            if (polygonCount == 1)
                poly = one;
            else
                result = result.united(QRegion(one, rule));
        });
        if (polygonCount == 1 && poly.size() >= 3)
            result = QRegion(poly, rule);
    } else {
        // Alternate over several polygons: a pixel inside an odd number of them.
        ForEachPolygon(points, counts, polygonCount,
                       [&](const QPolygon& one) { result = result.xored(QRegion(one, rule)); });
    }
    return FromQRegion(result);
}

Region Region::Combine(const Region& a, const Region& b, int mode)
{
    QRegion qa = ToQRegion(a.rects_);
    QRegion qb = ToQRegion(b.rects_);
    switch (mode) {
    case RGN_AND: return FromQRegion(qa.intersected(qb));
    case RGN_OR: return FromQRegion(qa.united(qb));
    case RGN_XOR: return FromQRegion(qa.xored(qb));
    case RGN_DIFF: return FromQRegion(qa.subtracted(qb));
    default: return a;
    }
}

bool Region::Contains(int x, int y) const
{
    for (const Rect& r : rects_) {
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
            return true;
    }
    return false;
}

Rect Region::Bounds() const
{
    return BoundsOfRects(rects_);
}

void Region::Offset(int dx, int dy)
{
    for (Rect& r : rects_) {
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    }
}

}  // namespace qv
