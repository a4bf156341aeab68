// Code page 932 at the edge of the program. The model keeps its texts as
// CP932 bytes; these functions convert them for display, for the file system
// and for typed input, and back. They never throw and never drop input
// silently: a byte sequence that is not CP932 becomes U+FFFD, a character
// that CP932 cannot hold becomes '?', and `errors` (when given) receives how
// many such replacements were made.
//
// Some characters exist twice in CP932 (the NEC and IBM extensions), so a few
// byte pairs come back as another pair after a round trip. Convert only where
// the text leaves or enters the program; keep the model's bytes otherwise.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

// What a bad CP932 sequence decodes to, and what an unmappable character
// encodes to.
inline constexpr char16_t kDecodeReplacement = u'\uFFFD';
inline constexpr char kEncodeReplacement = '?';

// True for the first byte of a two-byte CP932 character (0x81..0x9F,
// 0xE0..0xFC). Byte-wise walks use it to step over the trail byte, which can
// be any of 0x40..0xFC, '\\' (0x5C) included.
inline constexpr bool IsSjisLeadByte(std::uint8_t b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// The first bytes of a CP932 text that fit in `maxBytes`, never ending in
// the first half of a two-byte character. Every byte limit of the program
// cuts its texts with this.
std::string CutCp932(std::string_view text, std::size_t maxBytes);

std::u16string Cp932ToUtf16(std::string_view cp932, int* errors = nullptr);
std::string Cp932ToUtf8(std::string_view cp932, int* errors = nullptr);

std::string Utf16ToCp932(std::u16string_view text, int* errors = nullptr);
std::string Utf8ToCp932(std::string_view utf8, int* errors = nullptr);
// The same with `replacement` (CP932 bytes) for each character that CP932
// cannot hold.
std::string Utf8ToCp932(std::string_view utf8, int* errors, std::string_view replacement);

// Between the two Unicode forms. Ill-formed input (a lone surrogate, a bad
// UTF-8 sequence) becomes U+FFFD and is counted in `errors`.
std::u16string Utf8ToUtf16(std::string_view utf8, int* errors = nullptr);
std::string Utf16ToUtf8(std::u16string_view text, int* errors = nullptr);

}  // namespace qv
