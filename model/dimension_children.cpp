#include "model/dimension_children.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <new>

#include "model/allocation_failures.h"
#include "model/entity.h"
#include "model/geometry.h"
#include "platform/cp932_literal.h"

namespace {

constexpr auto& kDiameterSign = "φ"_cp932;
constexpr auto& kDegreeSign = "°"_cp932;

// The first tag that no longer names a dimension-line point (point 41).
constexpr int kPointTagLimit = 450;

// Overshoots at or below this draw no overshoot.
constexpr double kMinOvershoot = 0.05;

struct Point {
    double x = 0.0;
    double y = 0.0;
};

// A dimension's values by tag, read in one pass. A missing tag reads 0.
struct DimValues {
    std::array<double, kPointTagLimit> byTag{};
    int pointsHeld = 0;     // highest point index tagged + 1
    bool highTag = false;   // some tag is 450 or above

    double operator[](int tag) const { return byTag[static_cast<std::size_t>(tag)]; }
    // Point i of the dimension line, 0 <= i <= 40.
    Point point(int i) const { return {byTag[static_cast<std::size_t>(40 + 10 * i)],
                                       byTag[static_cast<std::size_t>(41 + 10 * i)]}; }
};

// Tags 40 + 10 i and 41 + 10 i are the x and y of point i; 42, 43 and the
// other units digits are not points.
bool IsPointTag(int tag)
{
    return tag >= 40 && tag < kPointTagLimit && (tag - 40) % 10 <= 1;
}

DimValues ReadDimValues(const Entity& dim)
{
    DimValues d;
    const std::size_t count = std::min(dim.values.size(), dim.tags.size());
    for (std::size_t k = 0; k < count; ++k) {
        const int tag = dim.tags[k];
        if (tag >= kPointTagLimit) {
            d.highTag = true;
            continue;
        }
        if (tag < 0)
            continue;
        d.byTag[static_cast<std::size_t>(tag)] = dim.values[k];
        if (IsPointTag(tag))
            d.pointsHeld = std::max(d.pointsHeld, (tag - 40) / 10 + 1);
    }
    return d;
}

// The style code read digit by digit from the left: thousands K, hundreds H,
// tens D. Worked in doubles so that any stored float decodes safely.
struct DimStyle {
    bool firstExtension = false;  // K != 0
    bool lastExtension = false;   // H != 0
    int decimals = 0;             // D when 1..4, else 0
};

DimStyle DecodeDimStyle(double code)
{
    const double k = std::trunc(code / 1000.0);
    const double h = std::trunc((code - 1000.0 * k) / 100.0);
    const double d = std::trunc((code - 1000.0 * k - 100.0 * h) / 10.0);
    DimStyle s;
    s.firstExtension = k != 0.0;
    s.lastExtension = h != 0.0;
    s.decimals = (d >= 1.0 && d <= 4.0) ? static_cast<int>(d) : 0;
    return s;
}

std::string FormatDimValue(const DimValues& d, double value)
{
    return FormatDecimals(DecodeDimStyle(d[13]).decimals, value);
}

double Distance(Point a, Point b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

// The end of an extension line at `distance` from p, at right angles to the
// segment p -> toward (mode > 0 to its left, < 0 to its right); p itself
// when the segment is too short to give a direction.
Point PerpendicularFrom(Point p, Point toward, double distance, int mode)
{
    Point out;
    if (OffsetPointFromSegment(p.x, p.y, toward.x, toward.y, distance, mode, &out.x, &out.y) != 0)
        return p;
    return out;
}

// `p` moved by `distance` along the line from `from` through `p`, in the
// direction class of from -> p; p itself when that direction is degenerate.
Point AlongLine(Point from, Point p, double distance)
{
    double a = 0, b = 0, c = 0;
    if (CalcLineCoefficients(from.x, from.y, p.x, p.y, &a, &b, &c) != 0)
        return p;
    Point out;
    if (OffsetPointFromLine(p.x, p.y, a, b, c, distance, ClassifySegmentDirection(from.x, from.y, p.x, p.y),
                            &out.x, &out.y) != 0)
        return p;
    return out;
}

// A segment's value text, centred on the segment by an estimate of its width
// (each byte half the size wide) and lifted by a third of the size to the left
// of the direction A -> B.
int AddSegmentText(const std::string& text, Entity* dim, EntityList* list, Point a, Point b, double size,
                   double angle)
{
    const double len = static_cast<double>(text.size());
    const double along = Distance(a, b) / 2.0 - len * size / 4.0;
    // From A along the line A -> B, measured in A -> B's direction class.
    Point t = a;
    double la = 0, lb = 0, lc = 0;
    if (CalcLineCoefficients(a.x, a.y, b.x, b.y, &la, &lb, &lc) == 0) {
        Point moved;
        if (OffsetPointFromLine(a.x, a.y, la, lb, lc, along, ClassifySegmentDirection(a.x, a.y, b.x, b.y),
                                &moved.x, &moved.y) == 0)
            t = moved;
    }
    // When T lies on B there is no direction to lift by: T stays.
    const Point lifted = PerpendicularFrom(t, b, size / 3.0, +1);
    return AddDimText(text, dim, list, lifted.x, lifted.y, size, angle);
}

// An extension line at point p of the dimension line, perpendicular to the
// segment p -> p0: the inner end `length` towards the object side, the outer
// end `overshoot` on the other side (p itself for an overshoot of 0.05 or
// less). Both ends are p when p lies on p0.
int AddExtensionLine(Entity* dim, EntityList* list, Point p, Point p0, double length, double overshoot,
                     int objectMode)
{
    const Point inner = PerpendicularFrom(p, p0, length, objectMode);
    const Point outer = overshoot > kMinOvershoot ? PerpendicularFrom(p, p0, overshoot, -objectMode) : p;
    return AddDimLine(dim, list, inner.x, inner.y, outer.x, outer.y);
}

// Runs a builder, turning exhausted memory in its own work into result 1.
template <typename Fn>
int Guarded(Fn fn)
{
    try {
        return fn();
    } catch (const std::bad_alloc&) {
        NoteAllocationFailure();
        return 1;
    }
}

EntityAttr ChildAttr(const Entity& dim, int type, int subtype, int valueCount)
{
    EntityAttr a;
    a.type = static_cast<std::int16_t>(type);
    a.subtype = static_cast<std::int16_t>(subtype);
    a.word2 = dim.word2;
    a.word3 = dim.word3;
    a.floor = dim.floor;
    a.layer = dim.layer;
    a.valueCount = static_cast<std::int16_t>(valueCount);
    return a;
}

// Appends one child of the dimension: owner class 0 and serial 0, the
// dimension's three floats, and the dimension as its parent.
int AddChild(Entity* dim, EntityList* list, int type, int subtype, const std::int16_t* tags,
             const float* values, int count, const char* text)
{
    if (dim == nullptr || list == nullptr)
        return 1;
    Entity* child = nullptr;
    if (CreateChildEntity(kDefaultFontFace, ChildAttr(*dim, type, subtype, count), list, kOwnerNone, tags,
                          dim->colour, values, text, dim, &child) != 0)
        return 1;
    child->parent = dim;
    return 0;
}

} // namespace

int AddDimLine(Entity* dimension, EntityList* list, double x1, double y1, double x2, double y2)
{
    if (dimension == nullptr)
        return 1;
    const std::int16_t tags[] = {kTagX, kTagY, kTagX2, kTagY2};
    const float values[] = {static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                            static_cast<float>(y2)};
    return AddChild(dimension, list, kEntityLine, dimension->subtype, tags, values, 4, nullptr);
}

int AddDimArc(Entity* dimension, EntityList* list, double cx, double cy, double radius, double startDegrees,
              double endDegrees)
{
    const std::int16_t tags[] = {kTagX, kTagY, kTagRadius, kTagStartAngle, kTagEndAngle};
    const float values[] = {static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(radius),
                            static_cast<float>(startDegrees), static_cast<float>(endDegrees)};
    return AddChild(dimension, list, kEntityArc, 1, tags, values, 5, nullptr);
}

int AddDimText(const std::string& text, Entity* dimension, EntityList* list, double x, double y, double size,
               double angle)
{
    const std::int16_t tags[] = {kTagX, kTagY, kTagHeight, kTagWidth, kTagAngle};
    const float values[] = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(size),
                            static_cast<float>(size), static_cast<float>(angle)};
    return AddChild(dimension, list, kEntityText, 0, tags, values, 5, text.c_str());
}

int GetDimObjectSide(double x0, double y0, double x1, double y1, double qx, double qy)
{
    const int g = ClassifySegmentDirection(x0, y0, x1, y1);
    const int h = ClassifySegmentDirection(x0, y0, qx, qy);
    if (g < 1 || h < 1)
        return 1;
    switch (g) {
    case 1: return h == 3 ? 0 : 1;
    case 2: return h == 4 ? 0 : 1;
    case 3:
        if (h == 3)
            return std::atan2(y1 - y0, x1 - x0) < 0.0 ? 3 : 0;
        return h == 1 ? 1 : 0;
    default: return h == 1 ? 0 : 1;
    }
}

int GetDimTextOrder(double x0, double y0, double x1, double y1, double qx, double qy)
{
    const int g = ClassifySegmentDirection(x0, y0, x1, y1);
    const int h = ClassifySegmentDirection(x0, y0, qx, qy);
    if (g == 1 && h == 3)
        return 2;
    if ((g == 2 && h == 4) || (g == 4 && h == 1) || (g == 4 && h == 2))
        return 1;
    return 0;
}

int BuildLinearDimension(EntityList* list, int chain, Entity* dimension)
{
    if (list == nullptr || dimension == nullptr)
        return 0;
    return Guarded([&] {
        const DimValues d = ReadDimValues(*dimension);
        if (d.highTag)
            return 0;
        // The number of points follows from the value count; it never
        // exceeds the points the dimension actually carries.
        const int fixed = chain != 0 ? 13 : 11;
        const int n = std::min((dimension->valueCount - fixed) / 2, d.pointsHeld);
        if (n < 2)
            return 0;

        int failed = 0;
        const int subtype = dimension->subtype;
        const Point p0 = d.point(0);
        const Point last = d.point(n - 1);
        const Point q{d[21], d[22]};
        const double size = d[11];
        const double angle = d[12];
        const DimStyle style = DecodeDimStyle(d[13]);

        failed |= AddDimLine(dimension, list, p0.x, p0.y, last.x, last.y);

        if (style.firstExtension) {
            Point inner, outer = p0;
            CalcPointAtDistance(p0.x, p0.y, q.x, q.y, d[15], &inner.x, &inner.y);
            if (d[18] > kMinOvershoot)
                CalcPointAtDistance(p0.x, p0.y, q.x, q.y, -d[18], &outer.x, &outer.y);
            failed |= AddDimLine(dimension, list, inner.x, inner.y, outer.x, outer.y);
        }

        // Extension lines run towards the object: to the right of the
        // dimension line's direction when the object lies there, else to its
        // left. Measured against the reversed segment p -> P0, right of the
        // line is left of that segment.
        const int side = GetDimObjectSide(p0.x, p0.y, last.x, last.y, q.x, q.y);
        const int objectMode = side == 0 ? +1 : -1;
        if (style.lastExtension)
            failed |= AddExtensionLine(dimension, list, last, p0, d[16], d[19], objectMode);

        const int order = subtype != kDimRadius ? GetDimTextOrder(p0.x, p0.y, last.x, last.y, q.x, q.y) : 0;
        auto segmentText = [&](int i, const std::string& text) {
            const Point a = d.point(i);
            const Point b = d.point(i + 1);
            return order == 1 ? AddSegmentText(text, dimension, list, b, a, size, angle)
                              : AddSegmentText(text, dimension, list, a, b, size, angle);
        };

        if (subtype == kDimRadius)
            failed |= AddDimText(std::string("R").append(FormatDecimals(style.decimals, d[10])), dimension, list,
                                 d[42], d[43], size, angle);
        else if (subtype == kDimDiameter)
            failed |= segmentText(0, kDiameterSign + FormatDecimals(style.decimals, d[10]));
        else
            failed |= segmentText(0, FormatDecimals(style.decimals, Distance(p0, d.point(1))));

        for (int i = 1; i <= n - 2; ++i) {
            failed |= AddExtensionLine(dimension, list, d.point(i), p0, d[17], d[20], objectMode);
            failed |= segmentText(i, FormatDecimals(style.decimals, Distance(d.point(i), d.point(i + 1))));
        }
        return failed;
    });
}

int BuildDimTextAndLeaders(Entity* dimension, EntityList* list)
{
    if (list == nullptr || dimension == nullptr)
        return 0;
    return Guarded([&] {
        const DimValues d = ReadDimValues(*dimension);
        int failed = AddDimText(FormatDimValue(d, d[10]), dimension, list, d[42], d[43], d[11], d[12]);
        const Point p0 = d.point(0), p1 = d.point(1), p2 = d.point(2);
        failed |= AddDimLine(dimension, list, p0.x, p0.y, p1.x, p1.y);
        failed |= AddDimLine(dimension, list, p1.x, p1.y, p2.x, p2.y);
        return failed;
    });
}

int BuildAngleDimension(EntityList* list, Entity* dimension)
{
    if (list == nullptr || dimension == nullptr)
        return 0;
    return Guarded([&] {
        const DimValues d = ReadDimValues(*dimension);
        const Point centre{d[23], d[24]};
        const double radius = d[25];
        int failed = AddDimArc(dimension, list, centre.x, centre.y, radius, d[26], d[27]);
        failed |= AddDimText(FormatDimValue(d, d[10]) + kDegreeSign, dimension, list, d[42], d[43], d[11], d[12]);
        if (dimension->subtype == kDimAngleRadial) {
            Point ends[2];
            CalcArcEndPoints(centre.x, centre.y, radius, d[26], d[27], &ends[0].x, &ends[0].y, &ends[1].x,
                             &ends[1].y);
            for (const Point& end : ends) {
                const Point outer = AlongLine(centre, end, d[18]);
                failed |= AddDimLine(dimension, list, centre.x, centre.y, outer.x, outer.y);
            }
        }
        return failed;
    });
}

int BuildDimTextOnly(EntityList* list, Entity* dimension)
{
    if (list == nullptr || dimension == nullptr)
        return 0;
    return Guarded([&] {
        const DimValues d = ReadDimValues(*dimension);
        return AddDimText(FormatDimValue(d, d[10]), dimension, list, d[40], d[41], d[11], d[12]);
    });
}

int BuildDimensionChildren(Entity* dimension, EntityList* list)
{
    if (dimension == nullptr || list == nullptr || dimension->type != kEntityDimension)
        return 0;
    switch (dimension->subtype) {
    case kDimDistance:
    case kDimRadius:
    case kDimDiameter:
        return BuildLinearDimension(list, 0, dimension);
    case kDimHorizontalChain:
    case kDimVerticalChain:
        return BuildLinearDimension(list, 1, dimension);
    case kDimPerimeter:
        return BuildDimTextAndLeaders(dimension, list);
    case kDimAngle:
    case kDimAngleRadial:
        return BuildAngleDimension(list, dimension);
    case kDimArea:
        return BuildDimTextOnly(list, dimension);
    default:
        return 0;
    }
}
