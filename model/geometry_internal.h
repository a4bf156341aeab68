// Helpers shared by the geometry sources; not part of the library's interface.
#pragma once

namespace geometry_detail {

// An arc's direction as a sign: 1 counter-clockwise, every other value
// (-1 from the drafting tools, 0 from the child generators) clockwise.
inline int ArcDirection(int direction) { return direction == 1 ? 1 : -1; }

// Both coordinates closer than the coincidence tolerance.
bool Coincide(double x1, double y1, double x2, double y2);

// Signed area of the region between an edge and the x axis, with its first
// moments (integral of x dA and of y dA).
struct EdgeMoments {
    double area = 0;
    double mx = 0;
    double my = 0;
};

}  // namespace geometry_detail
