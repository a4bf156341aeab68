// Appends the children of one composite object (fitting, stairs, pillar, area
// table) to the entity list: lines, circles, arcs, texts and points, each a
// child of owner class 2 with the object as its parent, the object's serial,
// its three floats, floor and layer, subtype 0 unless given and word2 0.
//
// A child that cannot be allocated is skipped. So is a child whose values
// would not be finite as 32-bit floats, a line whose ends are the same point
// and a circle or arc without a positive radius: degenerate input yields no
// child for the degenerate part rather than a figure that cannot be drawn.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "model/colour.h"
#include "model/entity.h"
#include "model/plan_point.h"

class ChildBuilder {
public:
    // `pen` is the word3 and `colour` the colour of every child unless a call
    // gives its own pen.
    ChildBuilder(EntityList* list, Entity* parent, const EntityAttr& parentAttr, std::int16_t pen,
                 COLORREF colour);

    void Line(PlanPoint a, PlanPoint b) { Line(a, b, pen_); }
    void Line(PlanPoint a, PlanPoint b, std::int16_t pen);
    // One line per segment of the polyline.
    void Polyline(std::span<const PlanPoint> points);
    void Circle(PlanPoint centre, double radius);
    // An arc with its angles in degrees; subtype 1 counter-clockwise, 0 clockwise.
    void Arc(PlanPoint centre, double radius, double startDegrees, double endDegrees,
             std::int16_t subtype);
    // An arc around `centre` from the direction of `from` to that of `to`.
    void ArcBetween(PlanPoint centre, double radius, PlanPoint from, PlanPoint to,
                    std::int16_t subtype);
    // A text (CP932 bytes) with the default font face.
    void Text(PlanPoint at, double height, double width, double angleDegrees, const std::string& text);
    void Point(PlanPoint at, std::int16_t pen);

    // Number of children appended so far.
    int Count() const { return count_; }

private:
    void Append(std::int16_t type, std::int16_t subtype, std::int16_t pen,
                std::span<const std::int16_t> tags, std::span<const double> values,
                const char* text);

    EntityList* list_;
    Entity* parent_;
    std::int16_t floor_;
    std::int16_t layer_;
    std::int16_t pen_;
    COLORREF colour_;
    int count_ = 0;
};

// The direction of a vector in degrees within [0, 360), as arc angles are
// stored.
double DirectionDegrees(PlanPoint v);
