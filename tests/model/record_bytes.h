// Test helpers of the record files' bytes: whole-file reads and writes, and
// little-endian fields of a byte image read or written at an offset.
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Loads a file into a byte vector, reads or patches its fields by offset, and writes the vector
// back. Field access goes through at(), so an offset past the end throws std::out_of_range, and
// the Put functions never grow the image. A file that cannot be opened reads as an empty vector.
inline std::vector<std::uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::uint32_t U32At(const std::vector<std::uint8_t>& b, std::size_t at)
{
    // Each byte is widened before its shift, since a promoted int could overflow at 24 bits; 78 56
    // 34 12 gives 0x12345678.
    return static_cast<std::uint32_t>(b.at(at)) | (static_cast<std::uint32_t>(b.at(at + 1)) << 8) |
           (static_cast<std::uint32_t>(b.at(at + 2)) << 16) | (static_cast<std::uint32_t>(b.at(at + 3)) << 24);
}
inline std::int16_t I16At(const std::vector<std::uint8_t>& b, std::size_t at)
{
    // The cast restores the sign: FE FF joins to 65534 and becomes -2.
    return static_cast<std::int16_t>(b.at(at) | (b.at(at + 1) << 8));
}
inline float F32At(const std::vector<std::uint8_t>& b, std::size_t at)
{
    std::uint32_t u = U32At(b, at);
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}
// The NUL-terminated text of a fixed field.
inline std::string TextAt(const std::vector<std::uint8_t>& b, std::size_t at, std::size_t width)
{
    std::string s;
    // The width is tested first, so a full field without a NUL ends at its last byte.
    for (std::size_t i = 0; i < width && b.at(at + i) != 0; ++i)
        s += static_cast<char>(b.at(at + i));
    return s;
}

inline void PutU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.at(at + i) = static_cast<std::uint8_t>(v >> (8 * i));
}
inline void PutI16(std::vector<std::uint8_t>& b, std::size_t at, std::int16_t v)
{
    b.at(at) = static_cast<std::uint8_t>(v);
    b.at(at + 1) = static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) >> 8);
}
inline void PutF32(std::vector<std::uint8_t>& b, std::size_t at, float f)
{
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    PutU32(b, at, u);
}
inline void PutText(std::vector<std::uint8_t>& b, std::size_t at, const std::string& text)
{
    // Writes no NUL or padding: "AB" put over "WXYZ" leaves "ABYZ".
    for (std::size_t i = 0; i < text.size(); ++i)
        b.at(at + i) = static_cast<std::uint8_t>(text[i]);
}
