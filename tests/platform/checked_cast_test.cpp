/*
 * Checks two conversions from floating point on both sides of each type's limits. Both drop the
 * fraction towards zero before the range counts. Out of range, CheckedCast gives nullopt while
 * ClampCast gives the nearest limit; for NaN they give nullopt and a fallback value. The table
 * covers double to int, and the second test covers other widths, unsigned types and other sources.
 */
#include "platform/checked_cast.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(CheckedCast, IntFromDoubleAtTheEdges)
{
    struct Case {
        double v;
        std::optional<int> checked;
        int clamped;
    };
    // The range is open at one beyond each limit: 2147483647.9 truncates to kMax and fits,
    // 2147483648.0 does not; -2147483648.9 truncates to kMin and fits, -2147483649.0 does not.
    const Case cases[] = {
        {0.0, 0, 0},
        {-0.0, 0, 0},
        {2.9, 2, 2},
        {-2.9, -2, -2},
        {2147483647.0, kMax, kMax},
        {2147483647.9, kMax, kMax},
        {2147483648.0, std::nullopt, kMax},
        {-2147483648.0, kMin, kMin},
        {-2147483648.9, kMin, kMin},
        {-2147483649.0, std::nullopt, kMin},
        {1e30, std::nullopt, kMax},
        {-1e30, std::nullopt, kMin},
        {kInf, std::nullopt, kMax},
        {-kInf, std::nullopt, kMin},
        {kNaN, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(qv::CheckedCast(c.v), c.checked);
        EXPECT_EQ(qv::ClampCast(c.v), c.clamped);
    }
    // The second argument replaces the 0 that NaN gives by default.
    EXPECT_EQ(qv::ClampCast(kNaN, -7), -7);
}

TEST(CheckedCast, OtherWidthsAndFloatSources)
{
    // The largest float below 2^31 fits; 2^31 as a float does not.
    EXPECT_EQ(qv::CheckedCast(2147483520.0f), 2147483520);
    EXPECT_EQ(qv::CheckedCast(2147483648.0f), std::nullopt);
    EXPECT_EQ(qv::ClampCast(std::numeric_limits<float>::infinity()), kMax);

    EXPECT_EQ(qv::CheckedCast<std::int16_t>(32767.5f), std::int16_t{32767});
    EXPECT_EQ(qv::CheckedCast<std::int16_t>(32768.0f), std::nullopt);
    EXPECT_EQ(qv::ClampCast<std::int16_t>(-40000.0), std::int16_t{-32768});

    // Unsigned: anything above -1 truncates to 0; below is out of range.
    EXPECT_EQ(qv::CheckedCast<std::uint8_t>(-0.5), std::uint8_t{0});
    EXPECT_EQ(qv::CheckedCast<std::uint8_t>(-1.0), std::nullopt);
    EXPECT_EQ(qv::ClampCast<std::uint8_t>(-5.0), std::uint8_t{0});
    // 255.9 truncates to 255, so it is in range before any clamping.
    EXPECT_EQ(qv::ClampCast<std::uint8_t>(255.9), std::uint8_t{255});
    EXPECT_EQ(qv::ClampCast<std::uint32_t>(1e10), std::numeric_limits<std::uint32_t>::max());

    // 64 bits: 2^63 is the first double beyond the range.
    EXPECT_EQ(qv::CheckedCast<std::int64_t>(9223372036854775808.0), std::nullopt);
    // -2^63 is exact as a double and is itself the lowest value, so this end is included.
    EXPECT_EQ(qv::CheckedCast<std::int64_t>(-9223372036854775808.0), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(qv::ClampCast<std::uint64_t>(1e300), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(qv::CheckedCast<std::int64_t>(static_cast<long double>(1e18)), std::int64_t{1000000000000000000});

    // Evaluated by the compiler, so a ClampCast that stops being constexpr breaks the build here.
    static_assert(qv::ClampCast(1e10) == kMax, "usable in constant expressions");
}

}  // namespace
