// Little-endian record helpers: a bounds-checked reader over bytes in memory
// and an appending writer. The drawing, settings and exchange files are read
// whole and parsed with ByteReader, so a short or damaged file can never make
// a reader run past its data.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace qv {

// Little-endian values of the bytes at `b`; a double from its two words.
inline std::uint16_t LittleU16(const std::uint8_t* b) { return static_cast<std::uint16_t>(b[0] | (b[1] << 8)); }
inline std::uint32_t LittleU32(const std::uint8_t* b)
{
    return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
           (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}
inline double DoubleOfWords(std::uint32_t lo, std::uint32_t hi)
{
    const std::uint64_t u = (static_cast<std::uint64_t>(hi) << 32) | lo;
    double v;
    std::memcpy(&v, &u, 8);
    return v;
}

class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    explicit ByteReader(const std::vector<std::uint8_t>& bytes) : data_(bytes.data()), size_(bytes.size()) {}
    // The reader only borrows the bytes: a temporary vector would be gone
    // before the first read.
    explicit ByteReader(std::vector<std::uint8_t>&&) = delete;

    std::size_t Size() const { return size_; }
    std::size_t Position() const { return pos_; }
    std::size_t Remaining() const { return size_ - pos_; }
    // False once any read went past the end; every later read fails too.
    bool Ok() const { return ok_; }
    bool Seek(std::size_t pos)
    {
        if (pos > size_)
            return ok_ = false;
        pos_ = pos;
        return ok_;
    }
    bool Skip(std::size_t count) { return Need(count) && (pos_ += count, true); }

    bool U8(std::uint8_t& v) { return Get(&v, 1); }
    bool I16(std::int16_t& v)
    {
        std::uint16_t u;
        if (!U16(u))
            return false;
        v = static_cast<std::int16_t>(u);
        return true;
    }
    bool U16(std::uint16_t& v)
    {
        std::uint8_t b[2];
        if (!Get(b, 2))
            return false;
        v = LittleU16(b);
        return true;
    }
    bool U32(std::uint32_t& v)
    {
        std::uint8_t b[4];
        if (!Get(b, 4))
            return false;
        v = LittleU32(b);
        return true;
    }
    bool I32(std::int32_t& v)
    {
        std::uint32_t u;
        if (!U32(u))
            return false;
        v = static_cast<std::int32_t>(u);
        return true;
    }
    bool F32(float& v)
    {
        std::uint32_t u;
        if (!U32(u))
            return false;
        std::memcpy(&v, &u, 4);
        return true;
    }
    bool F64(double& v)
    {
        std::uint32_t lo, hi;
        if (!U32(lo) || !U32(hi))
            return false;
        v = DoubleOfWords(lo, hi);
        return true;
    }
    bool Bytes(void* out, std::size_t count) { return Get(out, count); }
    // A fixed field of `width` bytes holding a NUL-terminated text; the text is
    // what comes before the first NUL (the whole field when there is none).
    bool FixedText(std::string& out, std::size_t width)
    {
        if (!Need(width))
            return false;
        const char* p = reinterpret_cast<const char*>(data_ + pos_);
        std::size_t n = 0;
        while (n < width && p[n] != '\0')
            ++n;
        out.assign(p, n);
        pos_ += width;
        return true;
    }

private:
    bool Need(std::size_t count)
    {
        if (!ok_ || count > size_ - pos_)
            return ok_ = false;
        return true;
    }
    bool Get(void* out, std::size_t count)
    {
        if (!Need(count))
            return false;
        if (count)
            std::memcpy(out, data_ + pos_, count);
        pos_ += count;
        return true;
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

class ByteWriter {
public:
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    std::vector<std::uint8_t>& Bytes() { return bytes_; }
    std::size_t Size() const { return bytes_.size(); }

    void U8(std::uint8_t v) { bytes_.push_back(v); }
    void U16(std::uint16_t v)
    {
        bytes_.push_back(static_cast<std::uint8_t>(v));
        bytes_.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void I16(std::int16_t v) { U16(static_cast<std::uint16_t>(v)); }
    void U32(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void F32(float v)
    {
        std::uint32_t u;
        std::memcpy(&u, &v, 4);
        U32(u);
    }
    void F64(double v)
    {
        std::uint64_t u;
        std::memcpy(&u, &v, 8);
        U32(static_cast<std::uint32_t>(u));
        U32(static_cast<std::uint32_t>(u >> 32));
    }
    void Raw(const void* data, std::size_t count)
    {
        const auto* p = static_cast<const std::uint8_t*>(data);
        bytes_.insert(bytes_.end(), p, p + count);
    }
    // A fixed field of `width` bytes: the text cut to fit, then NUL padding.
    void FixedText(const std::string& text, std::size_t width)
    {
        std::size_t n = text.size() < width ? text.size() : width;
        Raw(text.data(), n);
        bytes_.insert(bytes_.end(), width - n, 0);
    }
    void Zeros(std::size_t count) { bytes_.insert(bytes_.end(), count, 0); }
    // Overwrites bytes already written (for counts and offsets known later).
    void PutU32At(std::size_t pos, std::uint32_t v)
    {
        assert(pos <= bytes_.size() && bytes_.size() - pos >= 4);
        for (int i = 0; i < 4; ++i)
            bytes_[pos + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    void PutU16At(std::size_t pos, std::uint16_t v)
    {
        assert(pos <= bytes_.size() && bytes_.size() - pos >= 2);
        bytes_[pos] = static_cast<std::uint8_t>(v);
        bytes_[pos + 1] = static_cast<std::uint8_t>(v >> 8);
    }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace qv
