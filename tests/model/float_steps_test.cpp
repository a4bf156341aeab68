#include "model/float_steps.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace {

// The boxes' outward rounding gives the floats std::nextafter gives: at
// zero, the smallest floats, at the ends of the range, the infinities and
// the largest finite floats, and anywhere between.
TEST(FloatSteps, AreTheNextFloatsTowardsEitherInfinity)
{
    using L = std::numeric_limits<float>;
    const float inf = L::infinity();
    const auto same = [](float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); };
    for (const float x : {0.0f, -0.0f, L::denorm_min(), -L::denorm_min(), L::min(), -L::min(), 1.0f, -1.0f,
                          L::max(), -L::max(), inf, -inf, 1e30f, -7.25e-3f}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(same(FloatBelow(x), std::nextafter(x, -inf)));
        EXPECT_TRUE(same(FloatAbove(x), std::nextafter(x, inf)));
    }
    EXPECT_TRUE(std::isnan(FloatBelow(L::quiet_NaN())));
    EXPECT_TRUE(std::isnan(FloatAbove(L::quiet_NaN())));
    std::mt19937 random(5);
    for (int i = 0; i < 100000; ++i) {
        const float x = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (std::isnan(x))
            continue;
        ASSERT_TRUE(same(FloatBelow(x), std::nextafter(x, -inf))) << x;
        ASSERT_TRUE(same(FloatAbove(x), std::nextafter(x, inf))) << x;
    }
}

}  // namespace
