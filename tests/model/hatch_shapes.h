// Hatch boundaries for the tests of the pattern lines: a rectangle, a circle
// and a rectangle under a half circle (a boundary with an arc), each with
// its distance function, inside 2000 x 2000 mm.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "model/entity.h"

struct HatchShape {
    const char* name;
    std::vector<std::int16_t> tags;  // of the boundary records
    std::vector<float> records;
    int elements;
    float box[4];  // xmin, ymin, xmax, ymax
    // Signed distance from the boundary in mm, negative inside.
    std::function<double(double x, double y)> distance;
};

inline double RectangleDistance(double x, double y, double x0, double y0, double x1, double y1)
{
    const double dx = std::max(x0 - x, x - x1), dy = std::max(y0 - y, y - y1);
    if (dx <= 0 && dy <= 0)
        return std::max(dx, dy);
    return std::hypot(std::max(dx, 0.0), std::max(dy, 0.0));
}

inline std::vector<HatchShape> HatchShapes()
{
    return {
        {"rectangle",
         {10, 20, 10, 20, 10, 20, 10, 20},
         {300, 400, 1700, 400, 1700, 1300, 300, 1300},
         4,
         {300, 400, 1700, 1300},
         [](double x, double y) { return RectangleDistance(x, y, 300, 400, 1700, 1300); }},
        {"circle",
         {50, 51, 52},
         {1000, 1000, 700},
         1,
         {300, 300, 1700, 1700},
         [](double x, double y) { return std::hypot(x - 1000, y - 1000) - 700; }},
        {"rectangle under a half circle",
         {10, 20, 10, 20, 0, 2, 3, 4, 5, 10, 20},
         {300, 300, 1700, 300, 1000, 1000, 700, 1700, 1000, 300, 1000},
         4,
         {300, 300, 1700, 1700},
         [](double x, double y) {
             return std::min(RectangleDistance(x, y, 300, 300, 1700, 1000), std::hypot(x - 1000, y - 1000) - 700);
         }},
    };
}

// A hatch of `pattern` over `elements` boundary records (`tags`, `values`),
// the header's pitches, angle and box as given.
inline Entity MakeHatch(int pattern, float pv, float ph, float angle, const std::vector<float>& box, int elements,
                        const std::vector<std::int16_t>& tags, const std::vector<float>& values)
{
    Entity e;
    e.type = kEntityHatch;
    e.subtype = static_cast<std::int16_t>(pattern);
    e.tags = {static_cast<std::int16_t>(elements), 0, 0, 60, 61, 62, 63};
    e.tags.insert(e.tags.end(), tags.begin(), tags.end());
    e.values = {pv, ph, angle};
    e.values.insert(e.values.end(), box.begin(), box.end());
    e.values.insert(e.values.end(), values.begin(), values.end());
    e.valueCount = static_cast<std::int16_t>(e.values.size());
    return e;
}

// A hatch of the pattern over the shape, both pitches `pitch`.
inline Entity MakeShapeHatch(const HatchShape& s, int pattern, float pitch, float angle, int word3 = 0)
{
    Entity e = MakeHatch(pattern, pitch, pitch, angle, {s.box[0], s.box[1], s.box[2], s.box[3]}, s.elements, s.tags,
                         s.records);
    e.word3 = static_cast<std::int16_t>(word3);
    return e;
}
