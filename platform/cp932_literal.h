// The program's own texts, written in UTF-8 in the source and kept in code
// page 932 like every text of the model: "部屋"_cp932 is a constant array of
// the text's CP932 bytes and a terminating NUL, made by the compiler. It
// decays to const char* like any string literal, sizeof gives its bytes, and
// it serves in constant tables. A character that CP932 cannot hold does not
// compile.
//
// The encoding goes through platform/cp932_table.h, the C library's CP932
// table (the one Utf8ToCp932 converts with at run time) written out once.
// Where a character exists twice in CP932 (the NEC and IBM rows), the text
// gets the pair that converter gives it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/cp932_table.h"

namespace qv::cp932_literal {

// What EncodeCp932 gives for a text it cannot encode.
inline constexpr std::size_t kNotEncoded = static_cast<std::size_t>(-1);

// The CP932 bytes of one character outside ASCII, or 0 when CP932 has none
// (a byte pair is its lead byte << 8 | its trail byte).
constexpr std::uint16_t Cp932Code(char32_t c)
{
    std::size_t low = 0;
    std::size_t high = cp932_table::kCount;
    while (low < high) {
        const std::size_t middle = (low + high) / 2;
        const char32_t code = cp932_table::kPairs[2 * middle];
        if (code == c)
            return cp932_table::kPairs[2 * middle + 1];
        if (code < c)
            low = middle + 1;
        else
            high = middle;
    }
    return 0;
}

// Writes the CP932 bytes of a UTF-8 text to `out` (when not null) and gives
// their number; kNotEncoded for a text that is not well-formed UTF-8 or holds
// a character CP932 has not.
constexpr std::size_t EncodeCp932(std::string_view utf8, char* out)
{
    std::size_t n = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        if (b0 < 0x80) {
            if (out)
                out[n] = static_cast<char>(b0);
            ++n;
            ++i;
            continue;
        }
        const std::size_t length = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC2 ? 2 : 0;
        if (length == 0 || i + length > utf8.size())
            return kNotEncoded;
        char32_t c = b0 & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto b = static_cast<unsigned char>(utf8[i + k]);
            if ((b & 0xC0) != 0x80)
                return kNotEncoded;
            c = (c << 6) | (b & 0x3F);
        }
        i += length;
        const std::uint16_t code = c <= 0xFFFF ? Cp932Code(c) : 0;
        if (code == 0)
            return kNotEncoded;
        if (code > 0xFF) {
            if (out)
                out[n] = static_cast<char>(code >> 8);
            ++n;
        }
        if (out)
            out[n] = static_cast<char>(code & 0xFF);
        ++n;
    }
    return n;
}

// A UTF-8 string literal as a template argument.
template <std::size_t N>
struct Utf8Text {
    char bytes[N]{};
    consteval Utf8Text(const char (&text)[N])
    {
        for (std::size_t i = 0; i < N; ++i)
            bytes[i] = text[i];
    }
    constexpr std::string_view View() const { return std::string_view(bytes, N - 1); }
};

template <std::size_t M>
struct Cp932Bytes {
    char text[M]{};
};

template <Utf8Text S>
consteval std::size_t Cp932Size()
{
    const std::size_t n = EncodeCp932(S.View(), nullptr);
    if (n == kNotEncoded)
        throw "the text holds a character that CP932 has not";
    return n + 1;
}

template <Utf8Text S>
consteval Cp932Bytes<Cp932Size<S>()> Encode()
{
    Cp932Bytes<Cp932Size<S>()> out;
    EncodeCp932(S.View(), out.text);
    return out;
}

template <Utf8Text S>
inline constexpr Cp932Bytes<Cp932Size<S>()> kText = Encode<S>();

}  // namespace qv::cp932_literal

template <qv::cp932_literal::Utf8Text S>
constexpr const auto& operator""_cp932()
{
    return qv::cp932_literal::kText<S>.text;
}
