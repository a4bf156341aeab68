// A small reader of enhanced-metafile records for the tests: splits the
// bytes into records and reads their little-endian fields.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace emf_test {

// ReadMetafile cuts a byte vector into Records, and the tests then read fields from each by byte
// offset. A Record holds its own copy of its bytes, so offsets count from the start of that
// record, with the type at 0 and the size at 4. A read past the end gives a marker value instead
// of failing. Check valid before using the records; error names the first check that failed.
struct Record {
    std::uint32_t type = 0;
    std::vector<std::uint8_t> bytes;  // the whole record, type and size included

    std::uint32_t Size() const { return static_cast<std::uint32_t>(bytes.size()); }
    std::uint32_t U32(std::size_t at) const
    {
        // The last readable offset is the size less 4. I32 and F32 read through here, so they pass
        // on the marker's bits.
        if (at + 4 > bytes.size())
            return 0xDEADBEEFu;
        return static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
               (static_cast<std::uint32_t>(bytes[at + 2]) << 16) | (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
    }
    std::int32_t I32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }
    std::uint16_t U16(std::size_t at) const
    {
        if (at + 2 > bytes.size())
            return 0xDEAD;
        return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
    }
    std::int16_t I16(std::size_t at) const { return static_cast<std::int16_t>(U16(at)); }
    float F32(std::size_t at) const
    {
        std::uint32_t v = U32(at);
        float f;
        // Copying the bytes reinterprets them as a float without breaking the aliasing rules.
        std::memcpy(&f, &v, 4);
        return f;
    }
    // UTF-16 units starting at a byte offset.
    std::u16string Utf16(std::size_t at, std::size_t count) const
    {
        // The result has count units even when the record is too short; the missing ones come out
        // as 0xDEAD.
        std::u16string s;
        for (std::size_t i = 0; i < count; ++i)
            s.push_back(static_cast<char16_t>(U16(at + 2 * i)));
        return s;
    }
};

struct Metafile {
    bool valid = false;
    std::string error;
    std::vector<Record> records;
};

// Reads every record; `valid` only when the header, the sizes and the end
// record agree.
inline Metafile ReadMetafile(const std::vector<std::uint8_t>& bytes)
{
    Metafile m;
    std::size_t at = 0;
    // One to seven leftover bytes cannot hold a type and size; they end the loop and leave at
    // short of the total, which the last check refuses.
    while (at + 8 <= bytes.size()) {
        Record r;
        // Only the first eight bytes are copied at first, enough to read the size; the whole
        // record replaces them once that size is accepted.
        r.bytes.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + 8));
        r.type = r.U32(0);
        std::uint32_t size = r.U32(4);
        // Refusing sizes below 8 also keeps the loop moving, as a size of 0 would never advance
        // it.
        if (size < 8 || size % 4 || at + size > bytes.size()) {
            m.error = "bad record size at " + std::to_string(at);
            return m;
        }
        r.bytes.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
        m.records.push_back(std::move(r));
        at += size;
        // Nothing is read after the end record, so any bytes behind it also leave at short of the
        // total.
        if (m.records.back().type == 14)
            break;
    }
    if (m.records.empty() || m.records.front().type != 1) {
        m.error = "no header";
        return m;
    }
    const Record& h = m.records.front();
    // A header too short for these fields yields the marker, which fails the signature comparison.
    if (h.U32(40) != 0x464D4520u)
        m.error = "bad signature";
    else if (h.U32(48) != bytes.size())
        m.error = "header byte count " + std::to_string(h.U32(48)) + " != " + std::to_string(bytes.size());
    else if (h.U32(52) != m.records.size())
        m.error = "header record count " + std::to_string(h.U32(52)) + " != " + std::to_string(m.records.size());
    else if (m.records.back().type != 14 || at != bytes.size())
        m.error = "no end record at the end";
    else
        m.valid = true;
    return m;
}

}  // namespace emf_test
