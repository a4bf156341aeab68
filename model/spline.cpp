/*
 * Turns control points, given as x, y pairs, into a polyline along a uniform cubic B-spline. The
 * curve only approaches its control points, so the first and last are added as samples to make the
 * polyline reach them.
 */
#include "model/spline.h"

std::vector<PlanPoint> SampleSpline(const float* pairs, std::size_t count)
{
    std::vector<PlanPoint> samples;
    SampleSpline(pairs, count, &samples);
    return samples;
}

void SampleSpline(const float* pairs, std::size_t count, std::vector<PlanPoint>* out)
{
    std::vector<PlanPoint>& samples = *out;
    samples.clear();
    if (pairs == nullptr || count < 2)
        return;
    // Control point i of the extended sequence: the first and the last doubled.
    auto control = [&](std::size_t i) {
        // With count 3, i = 0..4 reads points 0, 0, 1, 2, 2.
        const std::size_t k = i == 0 ? 0 : (i > count ? count - 1 : i - 1);
        return PlanPoint{pairs[2 * k], pairs[2 * k + 1]};
    };
    const std::size_t steps = count + 1;
    // Exact total: count 3 gives 4 steps and 2 * 5 + 1 = 11 samples.
    samples.reserve((count - 1) * (steps + 1) + 1);
    samples.push_back(control(0));
    for (std::size_t j = 1; j + 1 <= count; ++j) {
        const PlanPoint A = control(j - 1), B = control(j), C = control(j + 1), D = control(j + 2);
        const PlanPoint a{(3.0 * (B.x - C.x) - A.x + D.x) / 6.0, (3.0 * (B.y - C.y) - A.y + D.y) / 6.0};
        const PlanPoint b{(A.x - 2.0 * B.x + C.x) / 2.0, (A.y - 2.0 * B.y + C.y) / 2.0};
        const PlanPoint c{(C.x - A.x) / 2.0, (C.y - A.y) / 2.0};
        const PlanPoint d{(A.x + 4.0 * B.x + C.x) / 6.0, (A.y + 4.0 * B.y + C.y) / 6.0};
        // The first span skips t = 0, which is (5 * first + second) / 6; later spans repeat the
        // previous span's end point.
        for (std::size_t k = j == 1 ? 1 : 0; k <= steps; ++k) {
            const double t = static_cast<double>(k) / static_cast<double>(steps);
            samples.push_back({((a.x * t + b.x) * t + c.x) * t + d.x, ((a.y * t + b.y) * t + c.y) * t + d.y});
        }
    }
    samples.push_back(control(count + 1));
}
