// The bytes of a file read where they are asked for: the same bytes as the
// file holds, wherever a read starts and however many blocks it crosses or
// were held before, and nothing beyond the file's end.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/byte_source.h"
#include "platform/file.h"
#include "tests/platform/temp_folder.h"

namespace {

constexpr std::size_t kBlock = 64 * 1024;

std::vector<std::uint8_t> Pattern(std::size_t n)
{
    std::vector<std::uint8_t> b(n);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = static_cast<std::uint8_t>((i * 131 + i / 251) & 0xFF);
    return b;
}

}  // namespace

TEST(ByteSource, ReadsTheFilesBytesWhereverAReadFalls)
{
    TempFolder folder;
    const std::string path = folder.Path() + "/bytes.bin";
    const std::vector<std::uint8_t> bytes = Pattern(9 * kBlock + 100);
    ASSERT_TRUE(qv::WriteFileAtomically(path, bytes.data(), bytes.size()));
    qv::ByteSource file;
    ASSERT_TRUE(file.Open(path));
    qv::ByteSource memory(bytes);
    EXPECT_EQ(file.Size(), bytes.size());
    struct Case {
        const char* what;
        std::uint64_t at;
        std::size_t count;
    };
    // In this order: each block read held the one before out of the few
    // kept, and back again.
    const Case cases[] = {
        {"the first bytes", 0, 16},
        {"across one block's end", kBlock - 3, 8},
        {"across three blocks", kBlock - 1, 2 * kBlock + 2},
        {"the last block, shorter", 9 * kBlock, 100},
        {"far ahead and back", 5 * kBlock + 7, 40},
        {"the start again", 1, 3},
        {"all of it", 0, bytes.size()},
        {"nothing at the end", bytes.size(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (qv::ByteSource* source : {&file, &memory}) {
            std::vector<std::uint8_t> got(c.count, 0xEE);
            ASSERT_TRUE(source->Read(c.at, got.data(), c.count));
            EXPECT_TRUE(std::equal(got.begin(), got.end(), bytes.begin() + static_cast<std::ptrdiff_t>(c.at)));
        }
    }
    // Beyond the end nothing is read, and nothing is an error of the file.
    for (qv::ByteSource* source : {&file, &memory}) {
        std::uint8_t b[2];
        EXPECT_FALSE(source->Read(bytes.size() - 1, b, 2));
        EXPECT_FALSE(source->Read(std::uint64_t{1} << 40, b, 1));
        EXPECT_EQ(source->Error(), qv::FileError::none);
    }
}

TEST(ByteSource, FindsAByteAcrossBlocks)
{
    TempFolder folder;
    const std::string path = folder.Path() + "/find.bin";
    std::vector<std::uint8_t> bytes(3 * kBlock, 'x');
    bytes[2 * kBlock + 5] = 0;
    ASSERT_TRUE(qv::WriteFileAtomically(path, bytes.data(), bytes.size()));
    qv::ByteSource file;
    ASSERT_TRUE(file.Open(path));
    qv::ByteSource memory(bytes);
    for (qv::ByteSource* source : {&file, &memory}) {
        std::uint64_t at = 0;
        ASSERT_TRUE(source->Find(10, bytes.size() - 10, 0, at));
        EXPECT_EQ(at, 2 * kBlock + 5);
        EXPECT_FALSE(source->Find(10, 2 * kBlock - 5, 0, at)) << "just short of it";
        ASSERT_TRUE(source->Find(10, 2 * kBlock - 4, 0, at)) << "its last byte";
        EXPECT_EQ(at, 2 * kBlock + 5);
        EXPECT_FALSE(source->Find(10, bytes.size(), 0, at)) << "beyond the end";
    }
}

// A file cut short after it was opened gives no bytes it no longer holds.
TEST(ByteSource, AFileCutShortAfterItWasOpenedFails)
{
    TempFolder folder;
    const std::string path = folder.Path() + "/cut.bin";
    const std::vector<std::uint8_t> bytes = Pattern(4 * kBlock);
    ASSERT_TRUE(qv::WriteFileAtomically(path, bytes.data(), bytes.size()));
    qv::ByteSource file;
    ASSERT_TRUE(file.Open(path));
    std::filesystem::resize_file(path, kBlock);
    std::uint8_t b[4];
    EXPECT_TRUE(file.Read(0, b, 4));
    EXPECT_FALSE(file.Read(3 * kBlock, b, 4));
}

TEST(ByteSource, OnlyAPlainFileOpens)
{
    TempFolder folder;
    qv::ByteSource source;
    qv::FileError cause = qv::FileError::none;
    EXPECT_FALSE(source.Open(folder.Path() + "/missing", &cause));
    EXPECT_EQ(cause, qv::FileError::fileNotFound);
    EXPECT_FALSE(source.Open(folder.Path(), &cause));
    EXPECT_EQ(cause, qv::FileError::badPath);
}
