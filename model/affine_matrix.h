// A 3 x 3 matrix of doubles acting on row vectors [x y 1]. Each operation puts
// its factor in front of the matrix, so the operation added last acts first on
// a point: translate, then rotate, and a point is rotated first and moved
// second.
#pragma once

#include <span>

struct AffineMatrix {
    // Row-major: [x y 1] x M gives x' = x*m00 + y*m10 + m20, y' = x*m01 + y*m11 + m21.
    double m00 = 1, m01 = 0, m02 = 0;
    double m10 = 0, m11 = 1, m12 = 0;
    double m20 = 0, m21 = 0, m22 = 1;
};

// A point to transform: w is carried along (1 by convention) and not read.
struct MatrixPoint {
    double x = 0;
    double y = 0;
    double w = 1;
};

void MatrixCopy(const AffineMatrix& source, AffineMatrix* destination);

// result = factor x m. The result may be either operand.
void MatrixMultiply(const AffineMatrix& m, AffineMatrix* result, const AffineMatrix& factor);

// m becomes T x m, T moving by (dx, dy).
void MatrixTranslate(AffineMatrix* m, float dx, float dy);

// m becomes diag(sx, sy, 1) x m.
void MatrixScale(double sx, double sy, AffineMatrix* m);

// m becomes R x m, R turning counter-clockwise by the angle in degrees; angles
// smaller than kMinRotationDegrees leave m unchanged.
void MatrixRotate(AffineMatrix* m, float angleDegrees);

// Replaces every point's (x, y) by its image; w is left as it is.
void MatrixTransformPoints(const AffineMatrix& m, std::span<MatrixPoint> points);
