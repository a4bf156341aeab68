#include "model/label_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/text_utils.h"

namespace {

TEST(LabelGeometry, RoomLabelPlacement)
{
    float x, y;
    const float rect[4] = {0, 0, 4000, 2000};
    CenterTextInRect(rect, 170, "ABCD", &x, &y);
    EXPECT_FLOAT_EQ(x, 2000 - 4 * 85 + 85);
    EXPECT_FLOAT_EQ(y, 1000 + 170);
    CenterTextInRect(rect, 170, "", &x, &y);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);

    // An L-shaped room: the label halfway between the middle of the longest
    // horizontal edge and the edge straight above it.
    const float lx[] = {0, 4000, 4000, 2000, 2000, 0, 0};
    const float ly[] = {0, 0, 1000, 1000, 3000, 3000, 0};
    EXPECT_EQ(HasObliqueEdge(7, lx, ly), 0);
    CalcLabelPosOrtho(7, lx, ly, &x, &y);
    EXPECT_FLOAT_EQ(x, 2000);
    EXPECT_FLOAT_EQ(y, 500);
    CalcLabelPosition(7, lx, ly, 100, "AB", &x, &y);
    EXPECT_FLOAT_EQ(x, 2000 - 100 + 50);
    EXPECT_FLOAT_EQ(y, 600);
    CalcLabelPosition(7, lx, ly, 100, "", &x, &y);
    EXPECT_EQ(x, 0.0f);

    // An edge at 7 degrees is oblique, one at 5.9 degrees is not.
    const float d7 = std::tan(7.0f * 3.14159265f / 180.0f) * 4000;
    const float d59 = std::tan(5.9f * 3.14159265f / 180.0f) * 4000;
    const float ox[] = {0, 4000, 4000, 0, 0};
    const float oy7[] = {0, d7, 2000, 2000, 0};
    const float oy59[] = {0, d59, 2000, 2000, 0};
    EXPECT_EQ(HasObliqueEdge(5, ox, oy7), 1);
    EXPECT_EQ(HasObliqueEdge(5, ox, oy59), 0);
    float cx, cy;
    double area;
    CalcPolygonCentroid(5, ox, oy7, &cx, &cy, &area);
    CalcLabelPosition(5, ox, oy7, 100, "A", &x, &y);
    EXPECT_FLOAT_EQ(x, cx);
    EXPECT_FLOAT_EQ(y, cy + 100);

    // A centroid of 40 points, beyond any fixed work array: a regular
    // 39-gon, closed by its first point.
    std::vector<float> px, py;
    for (int i = 0; i <= 39; ++i) {
        const double a = 2.0 * 3.141592653589793 * (i % 39) / 39.0;
        px.push_back(static_cast<float>(1000.0 + 300.0 * std::cos(a)));
        py.push_back(static_cast<float>(500.0 + 300.0 * std::sin(a)));
    }
    CalcPolygonCentroid(40, px, py, &cx, &cy, &area);
    EXPECT_NEAR(cx, 1000, 0.01);
    EXPECT_NEAR(cy, 500, 0.01);
    EXPECT_NEAR(area, 39.0 / 2.0 * 300.0 * 300.0 * std::sin(2.0 * 3.141592653589793 / 39.0), 1.0);
}

}  // namespace
