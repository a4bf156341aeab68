// Hand-made PKO files for the reader's tests: a drawing file (48-byte records,
// float values) or a part file (72-byte records, doubles), laid out byte by
// byte as the format describes them, independent of the program's writer.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/binary_io.h"

// The values are held as doubles and narrowed only when Bytes writes them, so one record can go
// into either kind of file.
struct PkoTestRecord {
    std::int16_t type = 0;
    std::int16_t subtype = 0;
    std::int16_t pen = 0;
    std::int16_t layer = 0;
    std::uint32_t colour = 0;
    double f[6] = {0, 0, 0, 0, 0, 0};
    // Written as given and not derived from the block: the number of values for a block of
    // numbers, the number of bytes for a string.
    std::int32_t count = 0;
    std::int32_t offset = 0;
    // The data block; the record's offset is set to where it lands.
    std::vector<std::uint8_t> block;
    // A leader text: f1 becomes the block's offset and f4 is taken relative
    // to it.
    bool leader = false;
};

class PkoTestImage {
public:
    explicit PkoTestImage(std::uint8_t kind = 1) : kind_(kind) {}

    // Kind 3 doubles the width of the values, lengthens the records and changes the header, so a
    // block must be built by an image of the same kind as the file it goes into.
    bool Part() const { return kind_ == 3; }

    PkoTestImage& Add(PkoTestRecord r)
    {
        records_.push_back(std::move(r));
        return *this;
    }
    // Name items of a part file.
    PkoTestImage& NameItem(const std::string& name, std::uint8_t flag)
    {
        names_.push_back({name, flag});
        return *this;
    }

    // Blocks in the file's forms.
    std::vector<std::uint8_t> TagsAndValues(const std::vector<std::int16_t>& tags,
                                            const std::vector<double>& values) const
    {
        qv::ByteWriter w;
        for (std::int16_t t : tags)
            w.I16(t);
        // The tags end on a multiple of four bytes with at least one zero tag after them: two tags
        // take 4 + 4 bytes, three take 6 + 2.
        w.Zeros(tags.size() % 2 == 1 ? 2 : 4);
        PutValues(w, values);
        return w.Bytes();
    }
    std::vector<std::uint8_t> Values(const std::vector<double>& values) const
    {
        qv::ByteWriter w;
        PutValues(w, values);
        return w.Bytes();
    }
    static std::vector<std::uint8_t> String(const std::string& s)
    {
        std::vector<std::uint8_t> b(s.begin(), s.end());
        // At least one NUL follows, up to a multiple of four: 3 bytes become 4, but 4 bytes become
        // 8.
        b.resize(s.size() - s.size() % 4 + 4, 0);
        return b;
    }

    std::vector<std::uint8_t> Bytes() const
    {
        qv::ByteWriter w;
        // Four bytes take in the literal's own NUL; with the 154 zeros the kind lands at offset
        // 158.
        w.Raw("PKO", 4);
        w.Zeros(154);
        w.U8(kind_);
        w.Zeros(33);  // to 192
        std::size_t recordSize = 48;
        if (Part()) {
            for (int i = 0; i < 12; ++i)
                w.F64(i + 0.5);
            for (int i = 0; i < 8; ++i)
                w.I32(100 + i);
            w.I32(0);
            w.I32(static_cast<std::int32_t>(names_.size()));
            for (const auto& [name, flag] : names_) {
                w.FixedText(name, 39);
                w.U8(flag);
            }
            recordSize = 72;
        } else {
            for (int i = 0; i < 12; ++i)
                w.F32(static_cast<float>(i));
            w.Zeros(512 - w.Size());
        }
        // The directory itself is 12 bytes, so a drawing's records start at 512 + 12 = 524, and
        // those of a part with one name item at 328 + 40 + 12 = 380.
        const std::size_t first = w.Size() + 12;
        w.I16(1);
        w.I16(1);
        w.I32(static_cast<std::int32_t>(first));
        w.I32(static_cast<std::int32_t>(records_.size()));
        std::size_t at = first + recordSize * records_.size();
        // The loop works on copies, so the leader's added offset does not pile up when Bytes is
        // called again. A record without a block keeps the offset it was given, which lets several
        // records share one block.
        for (PkoTestRecord r : records_) {
            if (!r.block.empty()) {
                r.offset = static_cast<std::int32_t>(at);
                if (r.leader) {
                    r.f[1] = static_cast<double>(at);
                    r.f[4] += static_cast<double>(at);
                }
                at += r.block.size();
            }
            w.I16(r.type);
            w.I16(r.subtype);
            w.I16(r.pen);
            w.I16(r.layer);
            w.U32(r.colour);
            w.I32(0);
            for (double f : r.f) {
                if (Part())
                    w.F64(f);
                else
                    w.F32(static_cast<float>(f));
            }
            w.I32(r.count);
            w.I32(r.offset);
        }
        // The blocks must follow in the order in which the offsets were handed out above.
        for (const PkoTestRecord& r : records_)
            w.Raw(r.block.data(), r.block.size());
        return w.Bytes();
    }

private:
    void PutValues(qv::ByteWriter& w, const std::vector<double>& values) const
    {
        for (double v : values) {
            if (Part())
                w.F64(v);
            else
                w.F32(static_cast<float>(v));
        }
    }

    std::uint8_t kind_;
    std::vector<PkoTestRecord> records_;
    std::vector<std::pair<std::string, std::uint8_t>> names_;
};
