// The float next to a float, downwards and upwards, as std::nextafter
// towards -inf and +inf gives it, for boxes held in floats that must not
// shrink when their corners are rounded or moved.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

inline float FloatBelow(float x)
{
    if (std::isnan(x) || x == -std::numeric_limits<float>::infinity())
        return x;
    if (x == 0.0f)
        return -std::numeric_limits<float>::denorm_min();
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
    return std::bit_cast<float>(x > 0.0f ? bits - 1u : bits + 1u);
}

inline float FloatAbove(float x) { return -FloatBelow(-x); }
