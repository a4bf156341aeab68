#include "model/entity_offset.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

void OffsetPair(std::vector<float>& v, std::size_t i, float dx, float dy)
{
    if (i + 1 >= v.size())
        return;
    v[i] += dx;
    v[i + 1] += dy;
}

void OffsetAllPairs(std::vector<float>& v, float dx, float dy)
{
    for (std::size_t i = 0; i + 1 < v.size(); i += 2)
        OffsetPair(v, i, dx, dy);
}

// The first value with this tag.
void OffsetTagged(Entity& e, int tag, float d)
{
    const std::size_t n = std::min(e.tags.size(), e.values.size());
    for (std::size_t i = 0; i < n; ++i)
        if (e.tags[i] == tag) {
            e.values[i] += d;
            return;
        }
}

// Boundary records from value `from` on, as long as their first tag is one
// of a record (the closing vertex after the counted ones included).
void OffsetBoundary(Entity& e, std::size_t from, float dx, float dy)
{
    std::vector<float>& v = e.values;
    const std::size_t n = std::min(e.tags.size(), v.size());
    std::size_t i = from;
    while (i < n) {
        const int tag = e.tags[i];
        if ((tag == 0 || tag == 1) && i + 4 < n) {  // arc edge: centre, radius, vertex
            OffsetPair(v, i, dx, dy);
            OffsetPair(v, i + 3, dx, dy);
            i += 5;
        } else if (tag == kTagX && i + 1 < n) {  // straight-edge vertex
            OffsetPair(v, i, dx, dy);
            i += 2;
        } else if (tag == 50 && i + 2 < n) {  // full circle: centre, radius
            OffsetPair(v, i, dx, dy);
            i += 3;
        } else {
            break;
        }
    }
}

// The tags of a dimension that hold an x or a y: the reference measured point
// (21, 22), the angle's centre (23, 24), the value text's position (42, 43)
// and the points along the dimension (40 + 10 k, 41 + 10 k).
bool IsDimensionX(int tag) { return tag == 21 || tag == 23 || tag == 42 || (tag >= 40 && tag % 10 == 0); }
bool IsDimensionY(int tag) { return tag == 22 || tag == 24 || tag == 43 || (tag >= 41 && tag % 10 == 1); }

void OffsetDimension(Entity& e, float dx, float dy)
{
    const std::size_t n = std::min(e.tags.size(), e.values.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (IsDimensionX(e.tags[i]))
            e.values[i] += dx;
        else if (IsDimensionY(e.tags[i]))
            e.values[i] += dy;
    }
}

}  // namespace

void OffsetEntity(Entity* entity, float dx, float dy)
{
    if (entity == nullptr)
        return;
    Entity& e = *entity;
    std::vector<float>& v = e.values;
    switch (e.type) {
    case kEntityModuleRef:
        return;
    case kEntityHGuide:
        if (v.size() >= 4) {
            v[1] += dy;
            v[3] += dy;
        }
        return;
    case kEntityVGuide:
        if (v.size() >= 4) {
            v[0] += dx;
            v[2] += dx;
        }
        return;
    case kEntityCircle:
    case kEntityArc:
        OffsetTagged(e, kTagX, dx);
        OffsetTagged(e, kTagY, dy);
        return;
    case kEntityPoint:
    case kEntityText:
    case kEntityPart:
    case kEntityPillar:
    case kEntityEquipment:
        OffsetPair(v, 0, dx, dy);
        return;
    case kEntityLeaderText:
        // The text, then the leader's start, its bend and its tail's end.
        for (std::size_t i : {0u, 5u, 7u, 9u})
            OffsetPair(v, i, dx, dy);
        return;
    case kEntityImage:
    case kEntityAreaTable:
        OffsetPair(v, 0, dx, dy);
        OffsetPair(v, 2, dx, dy);
        return;
    case kEntityDimension:
        OffsetDimension(e, dx, dy);
        return;
    case kEntityPaint:
        OffsetBoundary(e, 0, dx, dy);
        return;
    case kEntityHatch:
        OffsetPair(v, 3, dx, dy);
        OffsetPair(v, 5, dx, dy);
        OffsetBoundary(e, 7, dx, dy);
        return;
    case kEntityLine:
    case kEntitySpline:
    case kEntityFreehand:
    case kEntityRoomOutline:
    case kEntityPolygon:
    case kEntityRoomRect:
    case kEntityRoomLines:
    case kEntityFittingPolyline:
    case kEntityStairs:
    case kEntityStairs2:
    case kEntityWall:
        OffsetAllPairs(v, dx, dy);
        return;
    default:
        if (e.type >= kEntityFittingFirst && e.type <= kEntityFittingLast) {
            OffsetPair(v, 0, dx, dy);
            OffsetPair(v, 2, dx, dy);
        }
        return;
    }
}

void OffsetEntityList(Entity* first, float dx, float dy)
{
    for (Entity* e = first; e != nullptr; e = e->next)
        OffsetEntity(e, dx, dy);
}
