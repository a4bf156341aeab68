/*
 * Serves reads and byte searches by one of two paths: straight from the borrowed pointer when it
 * is set, otherwise through a small cache of file blocks that BlockAt fills. Open has to succeed
 * before the file path yields bytes, since it sets the size that Read and Find check their ranges
 * against. Both then walk the range block by block, and BlockAt relies on their check, making none
 * itself.
 */
#include "platform/byte_source.h"

#include <algorithm>
#include <cstring>

namespace qv {

bool ByteSource::Open(const std::string& path, FileError* cause)
{
    data_ = nullptr;
    // Stays 0 when opening fails, so later reads of one or more bytes are refused before they
    // reach the file.
    size_ = 0;
    error_ = FileError::none;
    // Blocks are matched by start alone, so those of an earlier file would pass for this one's.
    for (Block& b : blocks_)
        b.size = 0;
    if (!file_.Open(path, FileMode::read, cause))
        return false;
    const std::int64_t length = file_.Length();
    if (length < 0) {
        file_.Close();
        if (cause)
            *cause = FileError::generic;
        return false;
    }
    size_ = static_cast<std::uint64_t>(length);
    return true;
}

const ByteSource::Block* ByteSource::BlockAt(std::uint64_t offset)
{
    // Offset 70000 gives start 65536; in a file of 100000 bytes `want` is then 34464.
    const std::uint64_t start = offset - offset % kBlockSize;
    Block* oldest = &blocks_[0];
    for (Block& b : blocks_) {
        if (b.size != 0 && b.start == start) {
            b.used = ++clock_;
            return &b;
        }
        if (b.size == 0 || b.used < oldest->used)
            oldest = &b;
    }
    Block& b = *oldest;
    // Emptied before its buffer is overwritten, so a failed seek or read leaves no block claiming
    // its old range.
    b.size = 0;
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(kBlockSize, size_ - start));
    b.bytes.resize(kBlockSize);
    FileError cause = FileError::none;
    if (!file_.Seek(static_cast<std::int64_t>(start), &cause)) {
        error_ = cause;
        return nullptr;
    }
    const std::size_t got = file_.ReadSome(b.bytes.data(), want, &cause);
    if (cause != FileError::none) {
        error_ = cause;
        return nullptr;
    }
    if (got < want)
        return nullptr;  // cut short since it was opened
    b.start = start;
    b.size = got;
    b.used = ++clock_;
    return &b;
}

bool ByteSource::Read(std::uint64_t offset, void* out, std::size_t count)
{
    // Subtracting after the first test avoids the wraparound that offset + count could have.
    if (offset > size_ || count > size_ - offset)
        return false;
    if (count == 0)
        return true;
    if (data_ != nullptr) {
        std::memcpy(out, data_ + offset, count);
        return true;
    }
    auto* to = static_cast<std::uint8_t*>(out);
    while (count > 0) {
        const Block* b = BlockAt(offset);
        if (b == nullptr)
            return false;
        const std::size_t in = static_cast<std::size_t>(offset - b->start);
        // Ten bytes at 65530 take 6 from the first block and 4 from the next.
        const std::size_t n = std::min(count, b->size - in);
        std::memcpy(to, b->bytes.data() + in, n);
        to += n;
        offset += n;
        count -= n;
    }
    return true;
}

bool ByteSource::Find(std::uint64_t offset, std::uint64_t count, std::uint8_t value, std::uint64_t& at)
{
    if (offset > size_ || count > size_ - offset)
        return false;
    if (data_ != nullptr) {
        const void* p = count > 0 ? std::memchr(data_ + offset, value, static_cast<std::size_t>(count)) : nullptr;
        if (p == nullptr)
            return false;
        at = static_cast<std::uint64_t>(static_cast<const std::uint8_t*>(p) - data_);
        return true;
    }
    while (count > 0) {
        const Block* b = BlockAt(offset);
        if (b == nullptr)
            return false;
        const std::size_t in = static_cast<std::size_t>(offset - b->start);
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(count, b->size - in));
        if (const void* p = std::memchr(b->bytes.data() + in, value, n)) {
            // Turns the position within the block into one within the whole file.
            at = b->start + static_cast<std::uint64_t>(static_cast<const std::uint8_t*>(p) - b->bytes.data());
            return true;
        }
        offset += n;
        count -= n;
    }
    return false;
}

}  // namespace qv
