/*
 * Builds the child entities that draw a parent object: fittings, stairs, pillars and area tables.
 * BuildObjectGeometry is the entry; it checks the input, pulls in the ends of fittings that ask
 * for it and hands over to the builder of the type. FindObjectChildrenLoss runs that same path
 * into a list of its own to test the children against the drawing file. PillarBodyHolds builds
 * nothing and reads a pillar's values the way its builder does, so the two must change together.
 */
#include "model/object_children.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "model/child_builder.h"
#include "model/entity_list.h"
#include "model/fitting_geometry.h"
#include "model/geometry.h"
#include "model/stairs_geometry.h"
#include "model/tolerance.h"
#include "platform/cp932_literal.h"

namespace {

// Word3 value of a fitting whose ends lie on wall centre lines.
constexpr std::int16_t kConsiderWallThickness = 1;

// Texts of the area table, code page 932.
const std::string kBuildingAreaLabel = "建築面積"_cp932;
const std::string kFloorAreaLabel = "延床面積"_cp932;
const std::string kFloorLabels[3] = {
    "１"_cp932,
    "２"_cp932,
    "３"_cp932,
};
const std::string kFloorHeader = "階"_cp932;
const std::string kAreaHeader = "面積　㎡"_cp932;

// Room areas at most this (square metres) count as no rooms.
constexpr float kNoArea = 0.001f;

// Two decimals with a point whatever the locale, so 12.3 gives "12.30"; a value that does not fit
// the buffer gives an empty text.
std::string FormatArea(double value)
{
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

// Pulls the ends of a straight fitting in along its line: the first point
// towards the second, then the second towards the moved first. false when
// that leaves the fitting without length (it is no longer than the pull-in
// twice over), so that it is not built reversed.
bool PullInStraight(std::vector<float>& v, double distance)
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    const double length = std::hypot(v[2] - v[0], v[3] - v[1]);
    // Written as a negation so that a length that is not a number is refused too. With distance
    // 60, a fitting 1000 long keeps 880, while one 100 long would come to -20 and is refused
    // before any point is changed.
    if (!(length - 2 * distance >= kCoincidenceTolerance))
        return false;
    CalcPointAtDistance(v[0], v[1], v[2], v[3], distance, &x1, &y1);
    // Measured towards the moved first point, which still lies on the same line and the same side,
    // so the direction is unchanged.
    CalcPointAtDistance(v[2], v[3], x1, y1, distance, &x2, &y2);
    v[0] = static_cast<float>(x1);
    v[1] = static_cast<float>(y1);
    v[2] = static_cast<float>(x2);
    v[3] = static_cast<float>(y2);
    return true;
}

// Pulls the first point of a polyline fitting along its first segment and
// the last along its last; a segment shorter than the tolerance leaves its
// end where it is.
void PullInPolyline(std::vector<float>& v, double distance)
{
    // Points are x, y pairs; an odd value at the end is ignored.
    const std::size_t n = v.size() / 2;
    if (n < 2)
        return;
    double x = 0, y = 0;
    // A result of 0 means the point was worked out; otherwise x and y are not used.
    if (OffsetPointFromSegment(v[0], v[1], v[2], v[3], distance, 0, &x, &y) == 0) {
        v[0] = static_cast<float>(x);
        v[1] = static_cast<float>(y);
    }
    // Index of the last point's x: with three points last is 4 and before is 2. With only two
    // points, the segment used here already has its first point moved.
    const std::size_t last = 2 * (n - 1);
    const std::size_t before = last - 2;
    if (OffsetPointFromSegment(v[last], v[last + 1], v[before], v[before + 1], distance, 0, &x,
                               &y) == 0) {
        v[last] = static_cast<float>(x);
        v[last + 1] = static_cast<float>(y);
    }
}

// Picks the builder by type, then by subtype. A subtype outside the listed ranges builds nothing;
// negative ones are stopped earlier, in BuildObjectGeometry, which the tests with only an upper
// limit rely on.
void BuildFitting(const float* values, EntityList* list, Entity* parent, const EntityAttr& attr,
                  float width)
{
    const int kind = attr.subtype;
    switch (attr.type) {
    case 120:
        if (kind == 0)
            BuildSwingDoorGeometry(values, list, parent, attr, width);
        else if (kind == 1)
            BuildDoubleSwingDoorGeometry(values, list, parent, attr, width);
        else if (kind == 2)
            BuildUnequalDoubleDoorGeometry(values, list, parent, attr, width);
        else if (kind == 3)
            BuildAjarDoorGeometry(values, list, parent, attr, width);
        break;
    case 121:
        BuildSlidingPanelGeometry(values, list, parent, attr, width);
        break;
    case 122:
        if (kind <= 1)
            BuildProjectingBayGeometry(values, list, parent, attr, width);
        else if (kind <= 3)
            BuildSplayedBayGeometry(values, list, parent, attr, width);
        else if (kind == 4)
            BuildArcBayGeometry(values, list, parent, attr, width);
        break;
    case 123:
        BuildPolylineFittingGeometry(values, list, parent, attr, width);
        break;
    case 124:
        BuildFoldingDoorGeometry(values, list, parent, attr, width);
        break;
    case 125:
        if (kind <= 5)
            BuildOpeningGeometry(values, list, parent, attr, width);
        else if (kind <= 7)
            BuildAccordionGeometry(values, list, parent, attr, width);
        break;
    default:
        break;
    }
}

} // namespace

void BuildObjectGeometry(const float* values, EntityList* list, Entity* parent,
                         const EntityAttr& attr, float width, float buildingArea, const EntityList* rooms)
{
    // valueCount tells how many floats can be read from values, so it must match the array the
    // caller passes.
    if (values == nullptr || list == nullptr || parent == nullptr || attr.valueCount <= 0 ||
        attr.subtype < 0)
        return;
    const int type = attr.type;
    if (type >= kEntityFittingFirst && type <= kEntityFittingLast) {
        // Two points are the least a fitting needs; both pull-in functions read the first four
        // values without a test of their own.
        if (attr.valueCount < 4)
            return;
        // The pull-in works on a copy: the fitting keeps the points it was
        // created with, so re-adding it never shortens it twice.
        std::vector<float> points(values, values + attr.valueCount);
        if (attr.word3 == kConsiderWallThickness) {
            if (type == kEntityFittingPolyline) {
                // Half the width at each end. A polyline is built even when an end could not be
                // moved, while a straight fitting that is too short gets no children at all.
                PullInPolyline(points, width / 2.0);
            } else if (!PullInStraight(points, width / 2.0)) {
                return;
            }
        }
        BuildFitting(points.data(), list, parent, attr, width);
        return;
    }
    switch (type) {
    case kEntityStairs:
    case kEntityStairs2:
        BuildStairsGeometry(values, list, parent, attr, width);
        break;
    case kEntityPillar:
        BuildPillarGeometry(values, list, parent, attr);
        break;
    case kEntityAreaTable:
        BuildAreaTable(values, list, parent, attr, buildingArea, rooms);
        break;
    default:
        // Equipment children come from the equipment add service; walls and
        // the other types have none.
        break;
    }
}

DrawingFileLoss FindObjectChildrenLoss(const float* values, const EntityAttr& attr, float width)
{
    // The children are really built, in a list that lives only for this call, so the test sees
    // what the builders make and the caller's drawing is untouched.
    EntityList scratch;
    Entity parent;
    parent.type = attr.type;
    parent.subtype = attr.subtype;
    // The building area is 0 here, so an area table is tried without its building area row.
    BuildObjectGeometry(values, &scratch, &parent, attr, width, 0.0f);
    DrawingFileLoss loss;
    // Ends at the first child with a loss; that one is returned.
    for (const Entity* e = scratch.head; e != nullptr && !loss; e = e->next)
        loss = FindDrawingFileLoss(e->type, e->values, e->text);
    FreeAllEntities(&scratch);
    return loss;
}

void BuildPillarGeometry(const float* values, EntityList* list, Entity* parent,
                         const EntityAttr& attr)
{
    if (values == nullptr || attr.valueCount < 3)
        return;
    const double x = values[0];
    const double y = values[1];
    const double size = values[2];
    // The negated test also refuses a size that is not a number.
    if (!std::isfinite(x) || !std::isfinite(y) || !(size > 0) || !std::isfinite(size))
        return;
    const int kind = attr.subtype;
    if (kind < 0 || kind > 4)
        return;
    ChildBuilder out(list, parent, attr, attr.word3, 0);
    const double half = size / 2;
    const double left = x - half, right = x + half, bottom = y - half, top = y + half;
    // Subtype 2 is the round pillar; the other four share this square outline.
    if (kind != 2) {
        out.Line({left, bottom}, {left, top});
        out.Line({left, top}, {right, top});
        out.Line({right, top}, {right, bottom});
        out.Line({right, bottom}, {left, bottom});
    }
    // Both diagonals of the square.
    if (kind == 1 || kind == 4) {
        out.Line({left, bottom}, {right, top});
        out.Line({right, bottom}, {left, top});
    }
    switch (kind) {
    case 2:
        out.Circle({x, y}, size / 2);
        break;
    case 3:
        // The radius is the square's diagonal divided by 1.8, a little more than half of it, so
        // the circle passes outside the corners: size 900 gives 707 against 636 from centre to
        // corner.
        out.Circle({x, y}, std::sqrt(std::pow((top - bottom) / 1.8, 2) +
                                     std::pow((right - left) / 1.8, 2)));
        break;
    case 4:
        out.Circle({x, y}, 2 * size);
        break;
    default:
        break;
    }
}

// Tests the body alone: the circles that subtypes 3 and 4 draw outside the square do not count. A
// point on the border is inside.
bool PillarBodyHolds(const Entity& pillar, double x, double y)
{
    if (pillar.type != kEntityPillar || pillar.values.size() < 3 || pillar.subtype < 0 || pillar.subtype > 4)
        return false;
    const double cx = pillar.values[0], cy = pillar.values[1], half = pillar.values[2] / 2.0;
    if (!std::isfinite(cx) || !std::isfinite(cy) || !(half > 0) || !std::isfinite(half))
        return false;
    const double dx = x - cx, dy = y - cy;
    if (pillar.subtype == 2)
        return dx * dx + dy * dy <= half * half;
    return std::fabs(dx) <= half && std::fabs(dy) <= half;
}

void BuildAreaTable(const float* values, EntityList* list, Entity* parent, const EntityAttr& attr,
                    float buildingArea, const EntityList* rooms)
{
    if (values == nullptr || parent == nullptr || attr.valueCount < 5)
        return;
    const double x0 = values[0], y0 = values[1], x1 = values[2], y1 = values[3];
    const double h = values[4];
    if (!(h > 0) || !std::isfinite(h) || !std::isfinite(x0) || !std::isfinite(y0) ||
        !std::isfinite(x1) || !std::isfinite(y1))
        return;
    // Reads the parent's colour, so parent must not be null; a pillar passes 0 in this place.
    ChildBuilder out(list, parent, attr, attr.word3, parent->colour);
    const bool withBuildingArea = buildingArea > 0;

    // Room areas of floors 1, 2 and 3 now, and their values in hundredths.
    float sums[3] = {};
    float hundredths[3] = {};
    float total = 0.0f;
    for (int floor = 0; floor < 3; ++floor) {
        // Without a room list the rooms are taken from the list that receives the children. The
        // sums are worked out before the first child is added.
        sums[floor] = SumRoomArea(rooms != nullptr ? rooms : list, floor);
        if (sums[floor] > kNoArea) {
            // Adding 0.005 before truncating rounds to the nearest hundredth: 12.346 gives 1235.
            // The total adds these rounded values, so it agrees with the floors as printed: 10.006
            // and 20.006 give 10.01, 20.01 and 30.02, not 30.01.
            hundredths[floor] = std::trunc((sums[floor] + 0.005f) * 100.0f);
            total += hundredths[floor];
        }
    }
    total /= 100.0f;

    // Border, column divider and row lines.
    out.Line({x0, y0}, {x0, y1});
    out.Line({x0, y1}, {x1, y1});
    out.Line({x1, y1}, {x1, y0});
    out.Line({x1, y0}, {x0, y0});
    // The label column is four row heights wide; the label positions below count on its middle at
    // 2 * h.
    out.Line({x0 + 4 * h, y0}, {x0 + 4 * h, y1});
    // Counts the row lines upwards from y0. The first closes the bottom row, and a building area
    // adds one more.
    int row = 1;
    out.Line({x0, y0 + row * h}, {x1, y0 + row * h});
    if (withBuildingArea) {
        ++row;
        out.Line({x0, y0 + row * h}, {x1, y0 + row * h});
    }
    for (int floor = 0; floor < 3; ++floor) {
        if (sums[floor] > kNoArea) {
            ++row;
            out.Line({x0, y0 + row * h}, {x1, y0 + row * h});
        }
    }

    // Texts, row by row from the bottom.
    const double f = 0.7 * h;
    // Centres a text of height f in row k, counted from 0 at the bottom: with h 1000, f is 700 and
    // row 1 has its text at y0 + 1150.
    auto rowY = [&](int k) { return y0 + k * h + (h - f) / 2; };
    auto wideLabel = [&](int k, const std::string& text) {
        // Four full-width characters, each f wide, start 2 * f left of the column's middle; a
        // single one, in narrowLabel, starts f / 2 left of it.
        out.Text({x0 + 2 * h - 2 * f, rowY(k)}, f, f, 0, text);
    };
    auto narrowLabel = [&](int k, const std::string& text) {
        out.Text({x0 + 2 * h - f / 2, rowY(k)}, f, f, 0, text);
    };
    auto number = [&](int k, double value) {
        const std::string text = FormatArea(value);
        // Aligned right, half a row height short of x1, each byte f / 2 wide: "12.35" with h 1000
        // is 1750 wide and starts at x1 - 2250.
        out.Text({x1 - static_cast<double>(text.size()) * f / 2 - h / 2, rowY(k)}, f, f, 0, text);
    };
    int k = 0;
    if (withBuildingArea) {
        wideLabel(k, kBuildingAreaLabel);
        number(k, buildingArea);
        ++k;
    }
    wideLabel(k, kFloorAreaLabel);
    number(k, total);
    ++k;
    // Rows are filled upwards, so going from floor 3 to floor 1 makes the table read 1, 2, 3 from
    // the top, under the header and above the total.
    for (int floor = 2; floor >= 0; --floor) {
        const float value = hundredths[floor] / 100.0f;
        // A floor without rooms still has 0 here and takes no text row.
        if (value > kNoArea) {
            narrowLabel(k, kFloorLabels[floor]);
            number(k, value);
            ++k;
        }
    }
    narrowLabel(k, kFloorHeader);
    out.Text({x0 + 6.5 * h - 1.7 * f, rowY(k)}, f, f, 0, kAreaHeader);
}
