// Hatches drawn at every multiple of 45 degrees over a rectangle, a circle
// and a boundary with an arc, checked against the boundary's geometry: the
// lines of each family leave no gap wider than their pitch inside, and no
// ink lies more than a pixel outside.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "model/entity.h"
#include "platform/dc.h"
#include "tests/view/painter_fixture.h"
#include "view/fill_painter.h"

namespace {

constexpr int kSize = 200;        // pixels; 10 mm to the pixel
constexpr float kPitch = 100.0f;  // mm: 10 pixels
constexpr double kPi = 3.141592653589793;

struct Shape {
    const char* name;
    std::vector<std::int16_t> tags;
    std::vector<float> records;
    int elements;
    float box[4];
    // Signed distance from the boundary in mm, negative inside.
    std::function<double(double x, double y)> distance;
};

double RectangleDistance(double x, double y, double x0, double y0, double x1, double y1)
{
    const double dx = std::max(x0 - x, x - x1), dy = std::max(y0 - y, y - y1);
    if (dx <= 0 && dy <= 0)
        return std::max(dx, dy);
    return std::hypot(std::max(dx, 0.0), std::max(dy, 0.0));
}

std::vector<Shape> Shapes()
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

Entity MakeHatch(const Shape& s, int pattern, float angle)
{
    Entity e;
    e.type = kEntityHatch;
    e.subtype = static_cast<std::int16_t>(pattern);
    e.tags = {static_cast<std::int16_t>(s.elements), 0, 0, 60, 61, 62, 63};
    e.tags.insert(e.tags.end(), s.tags.begin(), s.tags.end());
    e.values = {kPitch, kPitch, angle, s.box[0], s.box[1], s.box[2], s.box[3]};
    e.values.insert(e.values.end(), s.records.begin(), s.records.end());
    e.valueCount = static_cast<std::int16_t>(e.values.size());
    return e;
}

// The model point at the centre of a pixel, and the pixel of a model point.
double ModelX(int px) { return px * 10.0; }
double ModelY(int py) { return (kSize - py) * 10.0; }

TEST(HatchAngles, EveryFamilyCoversTheInsideAndStaysWithinTheBoundary)
{
    CQuorvelView view = TestView(kSize);
    qv::Bitmap bitmap(kSize, kSize);
    std::unique_ptr<qv::Dc> dc = qv::CreateBitmapDc(bitmap);
    for (const Shape& shape : Shapes())
        for (int pattern = 0; pattern <= 3; ++pattern)
            for (int degrees = 0; degrees < 360; degrees += 45) {
                SCOPED_TRACE(::testing::Message() << shape.name << ", pattern " << pattern << ", " << degrees << " degrees");
                bitmap.Fill(0xFFFFFF);
                DrawHatchEntity(view, *dc, MakeHatch(shape, pattern, static_cast<float>(degrees)), 0, 0);

                // Ink, and ink within a pixel (the rasterised line wanders
                // half a pixel either side of the true one).
                std::vector<char> ink(kSize * kSize, 0), nearInk(kSize * kSize, 0);
                int outside = 0;
                for (int py = 0; py < kSize; ++py)
                    for (int px = 0; px < kSize; ++px)
                        if (bitmap.GetPixel(px, py) != 0xFFFFFF) {
                            ink[py * kSize + px] = 1;
                            outside += shape.distance(ModelX(px), ModelY(py)) > 15.0;
                        }
                EXPECT_EQ(outside, 0) << "pixels more than one pixel outside the boundary";
                for (int py = 1; py + 1 < kSize; ++py)
                    for (int px = 1; px + 1 < kSize; ++px)
                        for (int dy = -1; dy <= 1; ++dy)
                            for (int dx = -1; dx <= 1; ++dx)
                                nearInk[py * kSize + px] |= ink[(py + dy) * kSize + px + dx];

                // The families drawn and the direction across each one's
                // lines: along the angle (patterns 1, 2, 3) and across it
                // (0 and 2; the brick joints stand in alternate courses only).
                const double t = degrees * kPi / 180.0;
                std::vector<std::pair<double, double>> normals;
                if (pattern != 0)
                    normals.push_back({-std::sin(t), std::cos(t)});
                if (pattern == 0 || pattern == 2)
                    normals.push_back({std::cos(t), std::sin(t)});
                // From every inside point, walking half a pitch and a pixel
                // either way across a family's lines meets its ink.
                const double reach = kPitch / 2 + 15.0;
                int probed = 0, gaps = 0;
                for (const auto& [nx, ny] : normals)
                    for (int py = 0; py < kSize; py += 3)
                        for (int px = 0; px < kSize; px += 3) {
                            const double x = ModelX(px), y = ModelY(py);
                            if (shape.distance(x - reach * nx, y - reach * ny) > -10.0 ||
                                shape.distance(x + reach * nx, y + reach * ny) > -10.0)
                                continue;
                            ++probed;
                            bool met = false;
                            for (double d = -reach; d <= reach && !met; d += 5.0) {
                                const int sx = static_cast<int>(std::lround((x + d * nx) / 10.0));
                                const int sy = kSize - static_cast<int>(std::lround((y + d * ny) / 10.0));
                                met = nearInk[sy * kSize + sx] != 0;
                            }
                            gaps += !met;
                        }
                EXPECT_GT(probed, 500);
                EXPECT_EQ(gaps, 0) << "inside points more than half a pitch from the nearest line";
            }
}

}  // namespace
