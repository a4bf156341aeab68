// Drawing-file images written byte by byte from the format's tables, without
// the program's writer, so that a mistake shared by writer and reader shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "file_fixture.h"

// One 48-byte record, field by field.
struct QvlRec {
    std::int16_t type = 0;
    std::int16_t subtype = 0;
    std::int16_t word2 = 0;
    std::int16_t word3 = 0;
    std::int16_t floor = 0;
    std::int16_t layer = 0;
    std::int16_t ownerClass = 0;
    std::int16_t serial = 0;
    std::uint32_t colour = 0;
    std::int32_t count = 0;
    std::int32_t offset = 0;
    float f[5] = {0, 0, 0, 0, 0};
};

// A file of `records` records: header at 0 ("QVM", version), directory at
// 336 (1, 1, 352, n, n), the records from 352, data appended after them.
class QvlImage {
public:
    explicit QvlImage(int records, std::int16_t version = 2) : n_(records), b_(352 + 48 * records, 0)
    {
        PutText(b_, 0, "QVM");
        PutI16(b_, 142, version);
        PutI16(b_, 336, 1);
        PutI16(b_, 338, 1);
        PutU32(b_, 340, 352);
        PutU32(b_, 344, static_cast<std::uint32_t>(records));
        PutU32(b_, 348, static_cast<std::uint32_t>(records));
    }

    void Set(int i, const QvlRec& r)
    {
        const std::size_t at = 352 + 48 * static_cast<std::size_t>(i);
        PutI16(b_, at + 0, r.type);
        PutI16(b_, at + 2, r.subtype);
        PutI16(b_, at + 4, r.word2);
        PutI16(b_, at + 6, r.word3);
        PutI16(b_, at + 8, r.floor);
        PutI16(b_, at + 10, r.layer);
        PutI16(b_, at + 12, r.ownerClass);
        PutI16(b_, at + 14, r.serial);
        PutU32(b_, at + 16, r.colour);
        PutU32(b_, at + 20, static_cast<std::uint32_t>(r.count));
        PutU32(b_, at + 24, static_cast<std::uint32_t>(r.offset));
        for (int k = 0; k < 5; ++k)
            PutF32(b_, at + 28 + 4 * static_cast<std::size_t>(k), r.f[k]);
    }

    // Appends raw data; returns where it starts.
    std::int32_t Data(const std::vector<std::uint8_t>& bytes)
    {
        const auto at = static_cast<std::int32_t>(b_.size());
        b_.insert(b_.end(), bytes.begin(), bytes.end());
        return at;
    }
    std::int32_t Floats(const std::vector<float>& values)
    {
        std::vector<std::uint8_t> d(4 * values.size());
        for (std::size_t i = 0; i < values.size(); ++i)
            PutF32(d, 4 * i, values[i]);
        return Data(d);
    }
    // A tag block of 2n bytes padded to 2n - 2n mod 4 + 4.
    std::int32_t Tags(const std::vector<std::int16_t>& tags)
    {
        const std::size_t k = 2 * tags.size();
        std::vector<std::uint8_t> d(k - k % 4 + 4, 0);
        for (std::size_t i = 0; i < tags.size(); ++i)
            PutI16(d, 2 * i, tags[i]);
        return Data(d);
    }
    // A string of k bytes padded to k - k mod 4 + 4.
    std::int32_t String(const std::string& s)
    {
        std::vector<std::uint8_t> d(s.size() - s.size() % 4 + 4, 0);
        PutText(d, 0, s);
        return Data(d);
    }

    std::vector<std::uint8_t>& Bytes() { return b_; }
    int Count() const { return n_; }

private:
    int n_;
    std::vector<std::uint8_t> b_;
};

inline std::int32_t PaddedSize(std::size_t k)
{
    return static_cast<std::int32_t>(k - k % 4 + 4);
}
