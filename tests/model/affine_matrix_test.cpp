/*
 * Pins down how matrix operations combine, which angles a rotation ignores, how degrees become
 * radians and what happens to a point's weight. The tests start from default-constructed matrices,
 * which must act as the identity, and mostly judge the result by sending a point through it. Where
 * order matters, the figures are chosen so that the opposite order gives a different answer.
 */
#include "model/affine_matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

MatrixPoint Apply(const AffineMatrix& m, double x, double y) {
    MatrixPoint p{x, y, 1};
    MatrixTransformPoints(m, std::span<MatrixPoint>(&p, 1));
    return p;
}

TEST(AffineMatrix, OperationAddedLastActsFirst) {
    AffineMatrix m;
    MatrixTranslate(&m, 10, 20);
    MatrixScale(2, 2, &m);
    MatrixPoint p = Apply(m, 1, 1);  // scaled to (2, 2), then moved
    // The opposite order would move first and give (22, 42).
    EXPECT_DOUBLE_EQ(p.x, 12);
    EXPECT_DOUBLE_EQ(p.y, 22);

    AffineMatrix r;
    MatrixTranslate(&r, 100, 0);
    MatrixRotate(&r, 90);
    p = Apply(r, 1, 0);  // turned to (0, 1), then moved
    EXPECT_NEAR(p.x, 100, 1e-9);
    EXPECT_NEAR(p.y, 1, 1e-9);

    AffineMatrix s;
    MatrixRotate(&s, 90);
    MatrixTranslate(&s, 100, 0);
    p = Apply(s, 1, 0);  // moved to (101, 0), then turned
    // The conversion uses a rounded 2 pi, so 90 degrees misses the right angle by about 2e-10; at
    // a distance of 101 that is about 2e-8, too much for the 1e-9 used above.
    EXPECT_NEAR(p.x, 0, 1e-6);
    EXPECT_NEAR(p.y, 101, 1e-6);
}

// (1, 0) is scaled to (2, 0), then moved to 12; the other way round it would reach 22.
TEST(AffineMatrix, MultiplyPutsTheFactorInFront) {
    AffineMatrix move;
    MatrixTranslate(&move, 10, 0);
    AffineMatrix scale;
    MatrixScale(2, 1, &scale);
    AffineMatrix product;
    MatrixMultiply(move, &product, scale);
    MatrixPoint p = Apply(product, 1, 0);
    EXPECT_DOUBLE_EQ(p.x, 12);
    // The result may be the matrix itself.
    MatrixMultiply(move, &move, scale);
    p = Apply(move, 1, 0);
    EXPECT_DOUBLE_EQ(p.x, 12);
    AffineMatrix copy;
    MatrixCopy(move, &copy);
    EXPECT_DOUBLE_EQ(Apply(copy, 1, 0).x, 12);
}

TEST(AffineMatrix, RotationThresholdAndAngleConversion) {
    AffineMatrix m;
    MatrixRotate(&m, 0.004f);
    // Turns of 0.004 degrees leave the matrix untouched, while -0.006 takes effect, so the
    // threshold goes by magnitude.
    EXPECT_EQ(m.m00, 1);
    EXPECT_EQ(m.m01, 0);
    MatrixRotate(&m, -0.006f);
    EXPECT_LT(m.m01, 0);

    AffineMatrix r;
    MatrixRotate(&r, 30);
    const double a = 6.283185308 / (360.0 / 30.0);
    // Compared exactly: a more precise value of pi in the rotation would fail here.
    EXPECT_EQ(r.m00, std::cos(a));
    EXPECT_EQ(r.m01, std::sin(a));
    EXPECT_EQ(r.m10, -std::sin(a));
}

TEST(AffineMatrix, TransformKeepsTheCarriedWeight) {
    AffineMatrix m;
    MatrixTranslate(&m, 1.5f, -2);
    std::vector<MatrixPoint> points = {{0, 0, 1}, {10, 10, 7}};
    MatrixTransformPoints(m, points);
    EXPECT_DOUBLE_EQ(points[0].x, 1.5);
    EXPECT_DOUBLE_EQ(points[0].y, -2);
    // The move is added unscaled by the weight: 10 + 1.5, not 10 + 7 x 1.5.
    EXPECT_DOUBLE_EQ(points[1].x, 11.5);
    EXPECT_DOUBLE_EQ(points[1].w, 7);
}

}  // namespace
