// Floating-point numbers to integers without undefined behaviour.
//
// A bare static_cast of a float that is no number or lies beyond the range
// of the integer type is undefined behaviour, and the compiler may remove
// the guards around it. Numbers from files, settings and the user reach the
// painters and readers unchecked; every conversion of such a number goes
// through one of these two:
//
//   ClampCast   when a value must come out (a pixel, a font size): beyond
//               the range it gives the nearest end, a NaN gives `ifNaN`.
//   CheckedCast when a value out of range means "leave it out" (a count, an
//               index, a step number): nullopt, and the caller skips.
//
// Both truncate toward zero, as static_cast does; round first where a
// rounded value is wanted (ClampCast(v + 0.5) for trunc(v + 0.5)). To hold a
// value within tighter bounds, clamp the floating value first:
// ClampCast(std::clamp(v, -limit, limit)).
#pragma once

#include <concepts>
#include <limits>
#include <optional>

namespace qv {

namespace detail {

// 2^digits of Int as F: the first value above Int's maximum, and exactly
// representable in every floating type.
template <std::integral Int, std::floating_point F>
constexpr F PowerPastMax() noexcept
{
    return static_cast<F>(1ULL << (std::numeric_limits<Int>::digits - 1)) * F(2);
}

}  // namespace detail

// The truncation of `v` when `v` is a number whose truncation fits Int;
// otherwise nullopt.
template <std::integral Int = int, std::floating_point F>
constexpr std::optional<Int> CheckedCast(F v) noexcept
{
    constexpr F past = detail::PowerPastMax<Int, F>();
    // Below the range: what truncates beneath the minimum, -2^digits for a
    // signed type (where F cannot hold -2^digits - 1, no value lies between
    // the two) and 0 for an unsigned one.
    constexpr F low = std::numeric_limits<Int>::is_signed ? -past : F(0);
    const bool fits = (v >= low || v > low - F(1)) && v < past;
    if (!fits)  // also every NaN
        return std::nullopt;
    return static_cast<Int>(v);
}

// The truncation of `v`, held within the range of Int; a NaN gives `ifNaN`.
template <std::integral Int = int, std::floating_point F>
constexpr Int ClampCast(F v, Int ifNaN = 0) noexcept
{
    if (v != v)
        return ifNaN;
    if (std::optional<Int> exact = CheckedCast<Int>(v))
        return *exact;
    return v > F(0) ? std::numeric_limits<Int>::max() : std::numeric_limits<Int>::min();
}

}  // namespace qv
