/*
 * Tests whether an entity lies wholly within an axis-parallel rectangle by reducing its figure to
 * a few points or boxes. Control enters through the type switch, which passes the rectangle and
 * the entity on to one test per family of types; splines go on to the shared pair box, and leader
 * texts begin with the plain text test. The tests keep no state and only read the entity. They do
 * not sort the rectangle's edges: with x1 > x2 or y1 > y2 no point counts as inside.
 */
#include "view/rect_picking.h"

#include <algorithm>
#include <cstddef>

#include "model/entity.h"
#include "model/geometry.h"
#include "model/text_utils.h"

namespace {

// A missing value reads as 0, so a short entity is tested at coordinate 0 instead of reading past
// the vector's end.
float Value(const Entity& e, std::size_t i) { return i < e.values.size() ? e.values[i] : 0.0f; }

// A coordinate that is not a number fails the comparisons and so counts as outside.
bool Inside(float x1, float y1, float x2, float y2, double x, double y)
{
    return x1 <= x && x <= x2 && y1 <= y && y <= y2;
}

// Two opposite corners settle it: centre (100, 100) with r 30 needs (70, 70) and (130, 130)
// inside. A negative r only swaps them.
bool SquareInside(float x1, float y1, float x2, float y2, double cx, double cy, double r)
{
    return Inside(x1, y1, x2, y2, cx - r, cy - r) && Inside(x1, y1, x2, y2, cx + r, cy + r);
}

}  // namespace

int IsEntityInRect(float x1, float y1, float x2, float y2, const Entity* e)
{
    switch (e->type) {
    case kEntityPoint:
    case kEntityPillar: return IsPointEntityInRect(x1, y1, x2, y2, e);
    case kEntityLine:
    case kEntityImage: return IsLineInRect(x1, y1, x2, y2, e);
    case kEntitySpline: return IsSplineInRect(x1, y1, x2, y2, e);
    case kEntityFreehand:
    case kEntityPolygon:
    case kEntityWall:
    // Stairs by their path, so that stairs without a figure are reached too.
    case kEntityStairs:
    case kEntityStairs2: return IsPointsInRect(x1, y1, x2, y2, e);
    case kEntityCircle: return IsCircleInRect(x1, y1, x2, y2, e);
    case kEntityArc: return IsArcInRect(x1, y1, x2, y2, e);
    case kEntityText: return IsTextInRect(x1, y1, x2, y2, CountSjisChars(e->text), e);
    case kEntityLeaderText: return IsLeaderTextInRect(x1, y1, x2, y2, CountSjisChars(e->text), e);
    case kEntityPaint: return IsFillInRect(1, x1, y1, x2, y2, e);
    case kEntityHatch: return IsFillInRect(0, x1, y1, x2, y2, e);
    case kEntityRoomRect:
    case kEntityRoomLines: return IsRoomInRect(x1, y1, x2, y2, e);
    default: return 0;
    }
}

int IsPointEntityInRect(float x1, float y1, float x2, float y2, const Entity* e)
{
    return Inside(x1, y1, x2, y2, Value(*e, 0), Value(*e, 1)) ? 1 : 0;
}

int IsLineInRect(float x1, float y1, float x2, float y2, const Entity* e)
{
    // The rectangle is convex, so two ends inside put the whole segment inside; a line that merely
    // crosses is not taken.
    return Inside(x1, y1, x2, y2, Value(*e, 0), Value(*e, 1)) && Inside(x1, y1, x2, y2, Value(*e, 2), Value(*e, 3))
               ? 1
               : 0;
}

int IsSplineInRect(float x1, float y1, float x2, float y2, const Entity* e)
{
    // The curve is built from the control points with the first and the last
    // repeated, so the box of the control points holds it.
    return IsPointsInRect(x1, y1, x2, y2, e);
}

int IsPointsInRect(float x1, float y1, float x2, float y2, const Entity* e)
{
    // The limits start inverted: without a pair, minX stays 9999999 and the test fails for a
    // rectangle ending below that.
    float minX = 9999999.0f, minY = 9999999.0f, maxX = -999999.0f, maxY = -999999.0f;
    // Halving drops an unpaired last value: 7 values give 3 pairs.
    const std::size_t n = e->values.size() / 2;
    for (std::size_t i = 0; i < n; ++i) {
        minX = std::min(minX, e->values[2 * i]);
        maxX = std::max(maxX, e->values[2 * i]);
        minY = std::min(minY, e->values[2 * i + 1]);
        maxY = std::max(maxY, e->values[2 * i + 1]);
    }
    return Inside(x1, y1, x2, y2, minX, minY) && Inside(x1, y1, x2, y2, maxX, maxY) ? 1 : 0;
}

int IsArcInRect(float x1, float y1, float x2, float y2, const Entity* e)
{
    const double cx = TaggedValue(*e, kTagX), cy = TaggedValue(*e, kTagY), r = TaggedValue(*e, kTagRadius);
    double sx, sy, ex, ey;
    CalcArcEndPoints(cx, cy, r, TaggedValue(*e, kTagStartAngle), TaggedValue(*e, kTagEndAngle), &sx, &sy, &ex, &ey);
    const int direction = ArcDirection(e->subtype);
    double length = 0.0, mx = sx, my = sy;
    CalcArcLength(direction, sx, sy, ex, ey, cx, cy, &length);
    // When no point at half the length is found, the start stands in for it and the two ends
    // decide.
    if (CalcPointAtArcLength(direction, sx, sy, cx, cy, r, length * 0.5, &mx, &my) != 0) {
        mx = sx;
        my = sy;
    }
    return Inside(x1, y1, x2, y2, sx, sy) && Inside(x1, y1, x2, y2, ex, ey) && Inside(x1, y1, x2, y2, mx, my) ? 1
                                                                                                            : 0;
}

int IsCircleInRect(float x1, float y1, float x2, float y2, const Entity* e)
{
    return SquareInside(x1, y1, x2, y2, TaggedValue(*e, kTagX), TaggedValue(*e, kTagY), TaggedValue(*e, kTagRadius)) ? 1 : 0;
}

int IsTextInRect(float x1, float y1, float x2, float y2, int charCount, const Entity* e)
{
    const float x = Value(*e, 0), y = Value(*e, 1), h = Value(*e, 2);
    // With x 0, y 0, h 200 and 4 characters the far corner is (400, 200).
    return Inside(x1, y1, x2, y2, x, y) && Inside(x1, y1, x2, y2, x + h * 0.5f * charCount, y + h) ? 1 : 0;
}

int IsLeaderTextInRect(float x1, float y1, float x2, float y2, int charCount, const Entity* e)
{
    if (!IsTextInRect(x1, y1, x2, y2, charCount, e))
        return 0;
    return Inside(x1, y1, x2, y2, Value(*e, 5), Value(*e, 6)) && Inside(x1, y1, x2, y2, Value(*e, 7), Value(*e, 8))
               ? 1
               : 0;
}

int IsFillInRect(int isPaint, float x1, float y1, float x2, float y2, const Entity* e)
{
    const std::size_t n = std::min(e->values.size(), e->tags.size());
    // A paint keeps its element count in subtype and its elements from index 0; a hatch keeps the
    // count in tags[0] and its elements from index 7.
    int count = isPaint ? e->subtype : (e->tags.empty() ? 0 : e->tags[0]);
    std::size_t i = isPaint ? 0 : 7;
    // The tag at an element's first slot gives its length of 5, 2 or 3 slots, and i must advance
    // by exactly that to land on the next tag. An element outside returns 0 at once; a cut-off
    // element or an unknown tag ends the walk, leaving the result to those before it.
    for (int k = 0; k < count && i < n; ++k) {
        const int tag = e->tags[i];
        if (tag == 0 || tag == 1) {
            if (i + 5 > n)
                break;
            const double cx = e->values[i], cy = e->values[i + 1], r = e->values[i + 2];
            if (!Inside(x1, y1, x2, y2, e->values[i + 3], e->values[i + 4]) || !SquareInside(x1, y1, x2, y2, cx, cy, r))
                return 0;
            i += 5;
        } else if (tag == kTagX) {
            if (i + 2 > n)
                break;
            if (!Inside(x1, y1, x2, y2, e->values[i], e->values[i + 1]))
                return 0;
            i += 2;
        } else if (tag == 50) {
            if (i + 3 > n)
                break;
            if (!SquareInside(x1, y1, x2, y2, e->values[i], e->values[i + 1], e->values[i + 2]))
                return 0;
            i += 3;
        } else {
            break;
        }
    }
    return 1;
}

int IsRoomInRect(float x1, float y1, float x2, float y2, const Entity* e)
{
    const std::size_t pairs = e->values.size() / 2;
    if (pairs < 2)
        return 0;
    // The bound stops before the last pair: an outline of 5 pairs has 4 tested.
    for (std::size_t i = 0; i + 1 < pairs; ++i)
        if (!Inside(x1, y1, x2, y2, e->values[2 * i], e->values[2 * i + 1]))
            return 0;
    return 1;
}
