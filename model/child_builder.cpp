/*
 * Turns plan geometry in doubles into child entities of one parent object. Line, Circle, Arc and
 * Text first turn away degenerate input; then a fixed tag list and the matching values go to
 * Append, which converts the values to floats, fills in the attributes and creates the child.
 * Failures are not reported to the caller: Count() shows how many children were really added.
 */
#include "model/child_builder.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

// Ends closer than this are one point: the line would have no length.
constexpr double kSamePointTolerance = 1e-6;

// Stops at the first value that does not fit a float, such as 1e39, leaving out partly filled; out
// must be at least as long as values.
bool ToFloats(std::span<const double> values, std::span<float> out)
{
    for (std::size_t i = 0; i < values.size(); ++i) {
        const float f = static_cast<float>(values[i]);
        if (!std::isfinite(f))
            return false;
        out[i] = f;
    }
    return true;
}

} // namespace

double DirectionDegrees(PlanPoint v)
{
    double a = std::atan2(v.y, v.x) * 180.0 / std::numbers::pi;
    if (a < 0)
        a += 360.0;
    // A tiny negative angle such as -1e-20 becomes exactly 360 when 360 is added, so it is brought
    // back to 0.
    if (a >= 360.0)
        a -= 360.0;
    return a == 0.0 ? 0.0 : a;  // no negative zero
}

ChildBuilder::ChildBuilder(EntityList* list, Entity* parent, const EntityAttr& parentAttr,
                           std::int16_t pen, COLORREF colour)
    : list_(list), parent_(parent), floor_(parentAttr.floor), layer_(parentAttr.layer), pen_(pen),
      colour_(colour)
{
}

void ChildBuilder::Append(std::int16_t type, std::int16_t subtype, std::int16_t pen,
                          std::span<const std::int16_t> tags, std::span<const double> values,
                          const char* text)
{
    if (list_ == nullptr || parent_ == nullptr)
        return;
    std::array<float, 8> f{};
    // The size test comes first because ToFloats writes into the eight floats without a bound of
    // its own.
    if (values.size() > f.size() || !ToFloats(values, std::span<float>(f.data(), values.size())))
        return;
    EntityAttr attr;
    attr.type = type;
    attr.subtype = subtype;
    attr.word2 = 0;
    attr.word3 = pen;
    attr.floor = floor_;
    attr.layer = layer_;
    // The tags are passed on without a length, so callers must give one tag per value.
    attr.valueCount = static_cast<std::int16_t>(values.size());
    // A result of 0 means the child was created.
    if (CreateChildEntity(nullptr, attr, list_, kOwnerObject, tags.data(), colour_, f.data(), text,
                          parent_) == 0)
        ++count_;
}

void ChildBuilder::Line(PlanPoint a, PlanPoint b, std::int16_t pen)
{
    if (Length(b - a) < kSamePointTolerance)
        return;
    static constexpr std::int16_t tags[] = {kTagX, kTagY, kTagX2, kTagY2};
    const double values[] = {a.x, a.y, b.x, b.y};
    Append(kEntityLine, 0, pen, tags, values, nullptr);
}

void ChildBuilder::Polyline(std::span<const PlanPoint> points)
{
    // Written as i + 1 so that an empty span does not wrap; three points give two lines.
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        Line(points[i], points[i + 1]);
}

void ChildBuilder::Circle(PlanPoint centre, double radius)
{
    // Negated so that a NaN radius is refused as well.
    if (!(radius > 0))
        return;
    static constexpr std::int16_t tags[] = {kTagX, kTagY, kTagRadius};
    const double values[] = {centre.x, centre.y, radius};
    Append(kEntityCircle, 0, pen_, tags, values, nullptr);
}

void ChildBuilder::Arc(PlanPoint centre, double radius, double startDegrees, double endDegrees,
                       std::int16_t subtype)
{
    if (!(radius > 0))
        return;
    static constexpr std::int16_t tags[] = {kTagX, kTagY, kTagRadius, kTagStartAngle, kTagEndAngle};
    const double values[] = {centre.x, centre.y, radius, startDegrees, endDegrees};
    Append(kEntityArc, subtype, pen_, tags, values, nullptr);
}

void ChildBuilder::ArcBetween(PlanPoint centre, double radius, PlanPoint from, PlanPoint to,
                              std::int16_t subtype)
{
    // An end on the centre has no direction. The ends give just the angles; the radius is the one
    // passed in.
    if (Length(from - centre) < kSamePointTolerance || Length(to - centre) < kSamePointTolerance)
        return;
    Arc(centre, radius, DirectionDegrees(from - centre), DirectionDegrees(to - centre), subtype);
}

void ChildBuilder::Text(PlanPoint at, double height, double width, double angleDegrees,
                        const std::string& text)
{
    if (!(height > 0) || !(width > 0))
        return;
    static constexpr std::int16_t tags[] = {kTagX, kTagY, kTagHeight, kTagWidth, kTagAngle};
    const double values[] = {at.x, at.y, height, width, angleDegrees};
    Append(kEntityText, 0, pen_, tags, values, text.c_str());
}

void ChildBuilder::Point(PlanPoint at, std::int16_t pen)
{
    static constexpr std::int16_t tags[] = {kTagX, kTagY};
    const double values[] = {at.x, at.y};
    Append(kEntityPoint, 0, pen, tags, values, nullptr);
}
