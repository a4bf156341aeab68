// The bytes a file reader works on, read where it asks for them: either
// bytes in memory (borrowed) or an open file, of which only a few blocks are
// held at a time. However large a file is, its reader has in memory only what
// it reached last, so a file of holes or a count that promises more than the
// file holds never makes it ask for the file's size in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file.h"

namespace qv {

class ByteSource {
public:
    // Bytes in memory, borrowed: they must outlive the source.
    ByteSource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    explicit ByteSource(const std::vector<std::uint8_t>& bytes) : data_(bytes.data()), size_(bytes.size()) {}
    explicit ByteSource(std::vector<std::uint8_t>&&) = delete;
    // A file, opened with Open.
    ByteSource() = default;
    ByteSource(const ByteSource&) = delete;
    ByteSource& operator=(const ByteSource&) = delete;

    // Opens a plain file (File::Open) and takes its size as it is now.
    bool Open(const std::string& path, FileError* cause = nullptr);

    std::uint64_t Size() const { return size_; }

    // Copies the `count` bytes at `offset`: false when they leave the data,
    // or the file cannot be read there (Error then tells why; a file cut
    // short since it was opened gives no error, only false).
    bool Read(std::uint64_t offset, void* out, std::size_t count);
    // Where the first byte of `value` lies within the `count` bytes at
    // `offset`, read a block at a time; false when none does or the bytes
    // leave the data.
    bool Find(std::uint64_t offset, std::uint64_t count, std::uint8_t value, std::uint64_t& at);

    FileError Error() const { return error_; }

private:
    static constexpr std::size_t kBlockSize = 64 * 1024;
    static constexpr std::size_t kBlocks = 4;

    struct Block {
        std::uint64_t start = 0;
        std::size_t size = 0;  // 0: not loaded
        std::uint64_t used = 0;  // when it was last used
        std::vector<std::uint8_t> bytes;
    };
    // The block holding `offset`, loaded when it is not held; null when it
    // cannot be read.
    const Block* BlockAt(std::uint64_t offset);

    const std::uint8_t* data_ = nullptr;
    std::uint64_t size_ = 0;
    File file_;
    Block blocks_[kBlocks];
    std::uint64_t clock_ = 0;
    FileError error_ = FileError::none;
};

}  // namespace qv
