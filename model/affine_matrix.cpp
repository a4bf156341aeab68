/*
 * Composes 2D transforms and applies them to points. MatrixTranslate, MatrixScale and MatrixRotate
 * build a factor matrix and hand it to MatrixMultiply, which puts it in front of the existing one.
 * Translating by (10, 0) and then rotating by 90 degrees sends (1, 0) first to (0, 1), then to
 * (10, 1).
 */
#include "model/affine_matrix.h"

#include <cmath>

#include "model/tolerance.h"

void MatrixCopy(const AffineMatrix& source, AffineMatrix* destination) { *destination = source; }

void MatrixMultiply(const AffineMatrix& m, AffineMatrix* result, const AffineMatrix& factor) {
    const AffineMatrix& f = factor;
    // Collected apart from the operands, since the callers below pass the same matrix as m and
    // result.
    AffineMatrix p;
    p.m00 = f.m00 * m.m00 + f.m01 * m.m10 + f.m02 * m.m20;
    p.m01 = f.m00 * m.m01 + f.m01 * m.m11 + f.m02 * m.m21;
    p.m02 = f.m00 * m.m02 + f.m01 * m.m12 + f.m02 * m.m22;
    p.m10 = f.m10 * m.m00 + f.m11 * m.m10 + f.m12 * m.m20;
    p.m11 = f.m10 * m.m01 + f.m11 * m.m11 + f.m12 * m.m21;
    p.m12 = f.m10 * m.m02 + f.m11 * m.m12 + f.m12 * m.m22;
    p.m20 = f.m20 * m.m00 + f.m21 * m.m10 + f.m22 * m.m20;
    p.m21 = f.m20 * m.m01 + f.m21 * m.m11 + f.m22 * m.m21;
    p.m22 = f.m20 * m.m02 + f.m21 * m.m12 + f.m22 * m.m22;
    *result = p;
}

void MatrixTranslate(AffineMatrix* m, float dx, float dy) {
    AffineMatrix t;
    t.m20 = dx;
    t.m21 = dy;
    MatrixMultiply(*m, m, t);
}

void MatrixScale(double sx, double sy, AffineMatrix* m) {
    AffineMatrix s;
    s.m00 = sx;
    s.m11 = sy;
    MatrixMultiply(*m, m, s);
}

void MatrixRotate(AffineMatrix* m, float angleDegrees) {
    // A zero angle leaves here too, before it would be a divisor.
    if (std::fabs(angleDegrees) < kMinRotationDegrees) return;
    // A full turn divided by the number of such angles in a turn; this differs
    // from angle * pi / 180 in the last digits, and every rotation uses it.
    const double a = kRotationTwoPi / (360.0 / static_cast<double>(angleDegrees));
    AffineMatrix r;
    r.m00 = std::cos(a);
    r.m01 = std::sin(a);
    r.m10 = -std::sin(a);
    r.m11 = std::cos(a);
    MatrixMultiply(*m, m, r);
}

void MatrixTransformPoints(const AffineMatrix& m, std::span<MatrixPoint> points) {
    for (MatrixPoint& p : points) {
        // Both results are worked out before p changes, as y also needs the old x.
        const double x = p.x * m.m00 + p.y * m.m10 + m.m20;
        const double y = p.x * m.m01 + p.y * m.m11 + m.m21;
        p.x = x;
        p.y = y;
    }
}
