// Clipping regions: sets of device pixels built from rectangles and polygons
// and combined with the five region operations. A region is a plain value
// (its pixels as disjoint rectangles), so backends and metafile writers can
// read it directly.
#pragma once

#include <vector>

#include "platform/gdi_objects.h"

namespace qv {

class Region {
public:
    Region() = default;
    static Region FromRect(const Rect& r);
    // The pixels inside the polygon under ALTERNATE or WINDING; like a
    // filled polygon, the right and bottom edges are left out.
    static Region FromPolygon(const Point* points, int count, int fillMode);
    static Region FromPolyPolygon(const Point* points, const int* counts, int polygonCount,
                                  int fillMode);
    // a <mode> b for RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF (a minus b) and
    // RGN_COPY (a itself).
    static Region Combine(const Region& a, const Region& b, int mode);

    bool IsEmpty() const { return rects_.empty(); }
    bool Contains(int x, int y) const;
    Rect Bounds() const;
    void Offset(int dx, int dy);
    const std::vector<Rect>& Rects() const { return rects_; }
    // The rectangles as a region holds them: disjoint and in bands, top to
    // bottom, left to right (as Rects() gives them). Overlapping ones make a
    // wrong clip; combine those with Combine.
    static Region FromRects(std::vector<Rect> rects);

    friend bool operator==(const Region&, const Region&) = default;

private:
    std::vector<Rect> rects_;
};

}  // namespace qv
