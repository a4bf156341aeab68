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
#include "tests/model/hatch_shapes.h"
#include "tests/view/painter_fixture.h"
#include "view/fill_painter.h"

namespace {

constexpr int kSize = 200;        // pixels; 10 mm to the pixel
constexpr float kPitch = 100.0f;  // mm: 10 pixels
constexpr double kPi = 3.141592653589793;

// The model point at the centre of a pixel, and the pixel of a model point.
double ModelX(int px) { return px * 10.0; }
double ModelY(int py) { return (kSize - py) * 10.0; }

TEST(HatchAngles, EveryFamilyCoversTheInsideAndStaysWithinTheBoundary)
{
    CQuorvelView view = TestView(kSize);
    qv::Bitmap bitmap(kSize, kSize);
    std::unique_ptr<qv::Dc> dc = qv::CreateBitmapDc(bitmap);
    for (const HatchShape& shape : HatchShapes())
        for (int pattern = 0; pattern <= 3; ++pattern)
            for (int degrees = 0; degrees < 360; degrees += 45) {
                SCOPED_TRACE(::testing::Message() << shape.name << ", pattern " << pattern << ", " << degrees << " degrees");
                bitmap.Fill(0xFFFFFF);
                DrawHatchEntity(view, *dc, MakeShapeHatch(shape, pattern, kPitch, static_cast<float>(degrees)), 0, 0);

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
