#include "platform/cp932.h"

#include <cerrno>
#include <iconv.h>

namespace qv {

namespace {

// glibc's "CP932" is the Windows table (0x5C is the backslash, the NEC and
// IBM rows are present); its "SHIFT_JIS" is the JIS table and differs.
constexpr const char* kCp932Name = "CP932";

constexpr char kUtf8Replacement[] = "\xEF\xBF\xBD";  // U+FFFD

bool IsTrailByte(std::uint8_t b)
{
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

void Count(int* errors, int n)
{
    if (errors)
        *errors += n;
}

// One conversion descriptor per thread and direction, opened on first use.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(::iconv_open(to, from)) {}
    ~Converter()
    {
        if (Ok())
            ::iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool Ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t Get()
    {
        ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
        return cd_;
    }

private:
    iconv_t cd_;
};

Converter& Decoder()
{
    thread_local Converter converter("UTF-8", kCp932Name);
    return converter;
}

Converter& Encoder()
{
    thread_local Converter converter(kCp932Name, "UTF-8");
    return converter;
}

// Decodes one UTF-8 sequence at `i` and moves past it. Returns -1 for an
// ill-formed sequence (overlong forms, surrogates and values above U+10FFFF
// included), after moving past its longest well-formed beginning.
long DecodeUtf8At(std::string_view s, std::size_t& i)
{
    auto b0 = static_cast<std::uint8_t>(s[i++]);
    if (b0 < 0x80)
        return b0;
    int length;
    char32_t value;
    char32_t min;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2, value = b0 & 0x1F, min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3, value = b0 & 0x0F, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4, value = b0 & 0x07, min = 0x10000;
    } else {
        return -1;
    }
    for (int k = 1; k < length; ++k) {
        if (i >= s.size())
            return -1;
        auto b = static_cast<std::uint8_t>(s[i]);
        if ((b & 0xC0) != 0x80)
            return -1;
        // The second byte alone decides overlong forms, surrogates and the
        // upper limit; stop there so that the next byte starts afresh.
        if (k == 1) {
            if ((b0 == 0xE0 && b < 0xA0) || (b0 == 0xED && b > 0x9F) || (b0 == 0xF0 && b < 0x90) ||
                (b0 == 0xF4 && b > 0x8F))
                return -1;
        }
        value = (value << 6) | (b & 0x3F);
        ++i;
    }
    if (value < min)
        return -1;
    return static_cast<long>(value);
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Well-formed UTF-8 with every ill-formed sequence replaced by U+FFFD.
std::string SanitiseUtf8(std::string_view utf8, int* errors)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::size_t start = i;
        long c = DecodeUtf8At(utf8, i);
        if (c < 0) {
            out += kUtf8Replacement;
            Count(errors, 1);
        } else {
            out.append(utf8.substr(start, i - start));
        }
    }
    return out;
}

std::size_t Utf8SequenceLength(std::uint8_t b)
{
    if (b < 0x80)
        return 1;
    if (b >= 0xF0)
        return 4;
    if (b >= 0xE0)
        return 3;
    return 2;
}

// The fallback without the conversion module: ASCII bytes as they are, every
// other sequence (its length by `skip`) one `replacement`, counted.
template <typename Skip>
std::string KeepAscii(std::string_view input, std::string_view replacement, Skip skip, int* errors)
{
    std::string out;
    for (std::size_t i = 0; i < input.size();) {
        auto b = static_cast<std::uint8_t>(input[i]);
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
        } else {
            out += replacement;
            Count(errors, 1);
            i += skip(input.data() + i, input.size() - i);
        }
    }
    return out;
}

// Runs iconv over the whole input. At a sequence it cannot convert it asks
// `skip` how many input bytes to drop and appends `replacement` instead.
template <typename Skip>
std::string Convert(iconv_t cd, std::string_view input, std::string_view replacement, Skip skip, int* errors)
{
    std::string out;
    out.resize(input.size() * 3 + 16);
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    std::size_t used = 0;
    while (inLeft > 0) {
        char* outPtr = out.data() + used;
        std::size_t outLeft = out.size() - used;
        std::size_t r = ::iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        int err = errno;
        used = out.size() - outLeft;
        if (r != static_cast<std::size_t>(-1))
            break;
        if (err == E2BIG) {
            out.resize(out.size() * 2 + 16);
            continue;
        }
        // EILSEQ: not convertible here; EINVAL: cut off at the end.
        std::size_t drop = err == EINVAL ? inLeft : skip(in, inLeft);
        out.resize(used);
        out.append(replacement);
        used = out.size();
        out.resize(used + inLeft * 3 + 16);
        Count(errors, 1);
        in += drop;
        inLeft -= drop;
        ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    out.resize(used);
    return out;
}

}  // namespace

std::string CutCp932(std::string_view text, std::size_t maxBytes)
{
    std::size_t end = 0;
    while (end < text.size()) {
        std::size_t step = IsSjisLeadByte(static_cast<std::uint8_t>(text[end])) && end + 1 < text.size() ? 2 : 1;
        if (end + step > maxBytes)
            break;
        end += step;
    }
    return std::string(text.substr(0, end));
}

std::string Cp932ToUtf8(std::string_view cp932, int* errors)
{
    if (errors)
        *errors = 0;
    auto skip = [](const char* p, std::size_t left) -> std::size_t {
        auto b = static_cast<std::uint8_t>(p[0]);
        if (IsSjisLeadByte(b) && left >= 2 && IsTrailByte(static_cast<std::uint8_t>(p[1])))
            return 2;  // a well-shaped pair that names no character: one replacement
        return 1;
    };
    Converter& decoder = Decoder();
    if (decoder.Ok())
        return Convert(decoder.Get(), cp932, kUtf8Replacement, skip, errors);

    // Without the conversion module only ASCII can be trusted.
    return KeepAscii(cp932, kUtf8Replacement, skip, errors);
}

std::u16string Cp932ToUtf16(std::string_view cp932, int* errors)
{
    return Utf8ToUtf16(Cp932ToUtf8(cp932, errors));
}

std::string Utf8ToCp932(std::string_view utf8, int* errors)
{
    return Utf8ToCp932(utf8, errors, std::string_view(&kEncodeReplacement, 1));
}

std::string Utf8ToCp932(std::string_view utf8, int* errors, std::string_view replacement)
{
    if (errors)
        *errors = 0;
    // Ill-formed input becomes U+FFFD, which CP932 cannot hold, so it is
    // counted once below like any other unmappable character.
    std::string clean = SanitiseUtf8(utf8, nullptr);
    auto skip = [](const char* p, std::size_t left) -> std::size_t {
        std::size_t n = Utf8SequenceLength(static_cast<std::uint8_t>(p[0]));
        return n < left ? n : left;
    };
    Converter& encoder = Encoder();
    if (encoder.Ok())
        return Convert(encoder.Get(), clean, replacement, skip, errors);
    return KeepAscii(clean, replacement, skip, errors);
}

std::string Utf16ToCp932(std::u16string_view text, int* errors)
{
    return Utf8ToCp932(Utf16ToUtf8(text), errors);
}

std::u16string Utf8ToUtf16(std::string_view utf8, int* errors)
{
    if (errors)
        *errors = 0;
    std::u16string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        long c = DecodeUtf8At(utf8, i);
        if (c < 0) {
            out += kDecodeReplacement;
            Count(errors, 1);
        } else if (c >= 0x10000) {
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text, int* errors)
{
    if (errors)
        *errors = 0;
    std::string out;
    out.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kDecodeReplacement;
            Count(errors, 1);
        }
        AppendUtf8(out, c);
    }
    return out;
}

}  // namespace qv
