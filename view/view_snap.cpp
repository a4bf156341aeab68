// Snap search over the drawing's snap points and rounding to the grid.
#include "view/view_snap.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/entity.h"
#include "model/geometry.h"
#include "model/settings_globals.h"
#include "model/snap_list.h"
#include "view/quorvel_view.h"

namespace {

// Snap points farther than this from the cursor in model mm are never
// found, whatever the zoom.
constexpr double kSnapSearchRadius = 100.0;
// Grips farther than this in model mm are never found.
constexpr double kGripSearchRadius = 200.0;
constexpr double kSnapPixelRadius = 10.0;

float GridPitch()
{
    if (GridDivisions < 1)
        return 0.0f;
    return ModuleValue / static_cast<float>(GridDivisions);
}

// One axis of the grid's rounding.
float RoundToNode(float v, float pitch, float half)
{
    float i = std::trunc(v / pitch);
    const float r = v - i * pitch;
    if (i >= 0.0f) {
        if (r > half)
            i += 1.0f;
    } else if (std::fabs(r) > half) {
        i -= 1.0f;
    }
    return i * pitch;
}

// The distance of two snap coordinates, in doubles.
double Distance(double x1, double y1, double x2, double y2)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}

// A node within `best` of the point in both x and y: the only ones whose
// distance can be below `best` (the distance is never below either
// difference).
inline bool WithinBox(const SnapPoint& p, double x, double y, double best)
{
    return std::fabs(p.x - x) < best && std::fabs(p.y - y) < best;
}

// Calls `test` for every node that a search for nodes closer than `radius`
// to (x, y) must look at, in list order: through the snap list's grid the
// nodes near the point (a node farther than the radius in x or y fails
// WithinBox whatever the best so far), else every node.
template <typename Test>
void ForEachNodeNear(const CQuorvelView& view, double x, double y, double radius, Test test)
{
    if (view.useSearchIndex && std::isfinite(radius) && std::isfinite(x) && std::isfinite(y)) {
        const double reach = std::fabs(radius) + 1.0 + 1.0e-6 * std::max(std::fabs(x), std::fabs(y));
        if (const std::vector<SnapPoint*>* nodes = FindSnapPointsInBox(view.snaps, x - reach, y - reach, x + reach,
                                                                       y + reach)) {
            for (const SnapPoint* p : *nodes)
                test(*p);
            return;
        }
    }
    for (const SnapPoint* p = view.snaps->head; p; p = p->next)
        test(*p);
}

// The active node nearest to (x, y) that `accept` takes and that is closer
// than `*best`, the first in search order among equally near ones; `*best`
// becomes its distance. Null when there is none.
template <typename Accept>
const SnapPoint* NearestActiveNode(const CQuorvelView& view, double x, double y, double* best, Accept accept)
{
    const SnapPoint* found = nullptr;
    ForEachNodeNear(view, x, y, *best, [&](const SnapPoint& p) {
        if (p.flag != kSnapActive || !accept(p) || !WithinBox(p, x, y, *best))
            return;
        const double d = Distance(x, y, p.x, p.y);
        if (d < *best) {
            *best = d;
            found = &p;
        }
    });
    return found;
}

// Whether the node shows within the snap radius of client pixel (sx, sy).
bool WithinPixelRadius(const CQuorvelView& view, int sx, int sy, const SnapPoint& p)
{
    int px, py;
    view.WorldToScreen(p.x, p.y, &px, &py);
    double pixels = 0.0;
    CalcPointDistance(sx, sy, px, py, &pixels);
    return !(pixels > kSnapPixelRadius);
}

// The entity types whose children offer no grips.
bool IsGriplessOwner(const Entity* parent)
{
    if (!parent)
        return false;
    const int t = parent->type;
    return t == kEntityDimension || (t >= kEntityFittingFirst && t <= kEntityFittingLast) || t == kEntityStairs ||
           t == kEntityStairs2 || t == kEntityEquipment || t == kEntityPillar;
}

}  // namespace

bool NearestGridNode(float x, float y, float* gx, float* gy)
{
    const float pitch = GridPitch();
    if (!(pitch > 0.0f) || !std::isfinite(pitch))
        return false;
    const float half = pitch * 0.5f;
    *gx = RoundToNode(x, pitch, half);
    *gy = RoundToNode(y, pitch, half);
    return true;
}

int SnapToGrid(float x, float y, float* gx, float* gy)
{
    float nx, ny;
    if (!NearestGridNode(x, y, &nx, &ny))
        return 0;
    const float half = GridPitch() * 0.5f;
    if (std::fabs(x - nx) < half && std::fabs(y - ny) < half) {
        *gx = nx;
        *gy = ny;
        return 1;
    }
    return 0;
}

int FindNearestSubGridPoint(float x, float y, float* gx, float* gy, float* dist)
{
    float nx = x, ny = y;
    NearestGridNode(x, y, &nx, &ny);
    *gx = nx;
    *gy = ny;
    *dist = static_cast<float>(Distance(x, y, nx, ny));
    return 1;
}

// ---- the view's snap searches

int CQuorvelView::FindSnapPointNear(int sx, int sy, float* x, float* y) const
{
    *x = 0.0f;
    *y = 0.0f;
    if (!snaps || !snaps->head)
        return -1;
    float wx, wy;
    ScreenToWorld(&wx, &wy, sx, sy);
    double best = kSnapSearchRadius;
    const SnapPoint* found = NearestActiveNode(*this, wx, wy, &best, [](const SnapPoint&) { return true; });
    if (!found)
        return -1;
    if (!WithinPixelRadius(*this, sx, sy, *found))
        return 0;
    *x = found->x;
    *y = found->y;
    return found->kind;
}

int CQuorvelView::FindSnapPointNearWorld(float x, float y, float* ox, float* oy, float* dist,
                                         const Entity* exclude) const
{
    if (!snaps)
        return -1;
    double best = *dist;
    const SnapPoint* found =
        NearestActiveNode(*this, x, y, &best, [exclude](const SnapPoint& p) { return p.entity != exclude; });
    if (!found)
        return -1;
    *ox = found->x;
    *oy = found->y;
    *dist = static_cast<float>(best);
    return found->kind;
}

Entity* CQuorvelView::FindEntityAtSnapPoint(int kind, float x, float y) const
{
    if (!snaps)
        return nullptr;
    double best = 1.0;
    const SnapPoint* found =
        NearestActiveNode(*this, x, y, &best, [kind](const SnapPoint& p) { return p.kind == kind; });
    return found ? found->entity : nullptr;
}

Entity* CQuorvelView::FindGripAt(int sx, int sy, float* x, float* y, int* kind) const
{
    *x = 0.0f;
    *y = 0.0f;
    if (!snaps)
        return nullptr;
    float wx, wy;
    ScreenToWorld(&wx, &wy, sx, sy);
    double best = kGripSearchRadius;
    // Selected entities' own points, not the helper kinds, and none of the
    // children of the grip-less owners.
    const SnapPoint* found = NearestActiveNode(*this, wx, wy, &best, [](const SnapPoint& p) {
        if (!p.entity || p.entity->state != kStateSelected)
            return false;
        if (p.kind == kSnapPosition || p.kind == kSnapMidpoint || p.kind == kSnapArcQuadrant ||
            p.kind == kSnapIntersection)
            return false;
        return !IsGriplessOwner(p.entity->parent);
    });
    if (!found || !WithinPixelRadius(*this, sx, sy, *found))
        return nullptr;
    *x = found->x;
    *y = found->y;
    *kind = found->kind;
    return found->entity;
}
