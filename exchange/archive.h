// The binary archive that JWW drawings are written in: little-endian bytes,
// words (16-bit), double words (32-bit) and doubles (64-bit IEEE),
// length-prefixed strings, counts, and serialised objects that begin with a
// class tag.
//
// Forms of the archive:
//  - String: the byte length below 255 as one byte; else 0xFF and a word
//    below 0xFFFE; else 0xFF, the word 0xFFFF and a double word. The prefix
//    0xFF 0xFFFE marks a string of UTF-16 code units, whose count follows in
//    the same three forms. No terminator.
//  - Count: a word below 0xFFFF; else the word 0xFFFF and a double word.
//  - Object tag: the word 0xFFFF introduces a new class (word schema, word
//    name length, the name); 0x8000 | i refers back to the class numbered i;
//    a number i of 0x7FFF or more is written as the word 0x7FFF and the
//    double word 0x80000000 | i. The numbers count every class introduced
//    and every object, in the order they appear, from 1. A tag 0 is an
//    empty object.
//
// The reader never runs past its data: every read checks what is left and
// fails once, after which every later read fails too. Nothing throws but
// memory running out. It reads bytes in memory or a file as it goes
// (qv::ByteSource): a long string grows only as its bytes arrive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/binary_io.h"
#include "platform/byte_source.h"
#include "platform/file.h"

enum class ArchiveError {
    none = 0,
    endOfData,     // a value, string, count or class name runs past the end of the data
    nullTag,       // an object tag of 0 where an object must stand
    unknownClass,  // a tag that names no class introduced before (a number never given,
                   // or one given to an object, not a class)
    badClassName,  // a class name of length 0 or longer than kMaxArchiveClassName
};

// The longest class name a new-class tag may carry.
inline constexpr std::size_t kMaxArchiveClassName = 63;

class ArchiveReader {
public:
    ArchiveReader(const std::uint8_t* data, std::size_t size) : memory_(data, size), in_(memory_) {}
    explicit ArchiveReader(const std::vector<std::uint8_t>& bytes) : memory_(bytes), in_(memory_) {}
    explicit ArchiveReader(std::vector<std::uint8_t>&&) = delete;
    // The bytes of an open file (or any source), read from its start.
    explicit ArchiveReader(qv::ByteSource& source) : in_(source) {}
    ArchiveReader(const ArchiveReader&) = delete;
    ArchiveReader& operator=(const ArchiveReader&) = delete;

    ArchiveError Error() const { return error_; }
    bool Ok() const { return error_ == ArchiveError::none; }
    std::uint64_t Position() const { return pos_; }
    std::uint64_t Remaining() const { return in_.Size() - pos_; }
    // A read error of the file beneath (none for data that ran out).
    qv::FileError FileError() const { return in_.Error(); }

    bool Byte(std::uint8_t& v) { return Get(&v, 1); }
    bool Word(std::uint16_t& v);
    bool DoubleWord(std::uint32_t& v);
    bool Double(double& v);
    bool Bytes(void* out, std::size_t count) { return Get(out, count); }
    bool Skip(std::uint64_t count) { return Check(Ok() && count <= Remaining() && (pos_ += count, true)); }
    // `count` values of each size, read and dropped.
    bool SkipWords(std::size_t count) { return Skip(2 * std::uint64_t{count}); }
    bool SkipDoubleWords(std::size_t count) { return Skip(4 * std::uint64_t{count}); }
    bool SkipDoubles(std::size_t count) { return Skip(8 * std::uint64_t{count}); }

    // A string as CP932 bytes. A UTF-16 string is converted; each character
    // CP932 cannot hold becomes '?' and is counted in Replacements().
    bool String(std::string& out);
    bool SkipString();
    int Replacements() const { return replacements_; }

    bool Count(std::uint32_t& count);

    // Reads the tag that begins an object and gives the object its number.
    // `classId` receives an id of the object's class (one per distinct
    // name, from 0; ClassName gives the name). Fails with nullTag,
    // unknownClass, badClassName or endOfData.
    bool ObjectTag(int& classId);
    const std::string& ClassName(int classId) const { return classNames_[static_cast<std::size_t>(classId)]; }

private:
    bool Get(void* out, std::size_t count)
    {
        return Check(Ok() && in_.Read(pos_, out, count) && (pos_ += count, true));
    }
    bool Check(bool ok)
    {
        if (!ok && error_ == ArchiveError::none)
            error_ = ArchiveError::endOfData;
        return ok && error_ == ArchiveError::none;
    }
    bool Fail(ArchiveError error)
    {
        if (error_ == ArchiveError::none)
            error_ = error;
        return false;
    }
    bool Length(std::uint32_t& length, bool& utf16);
    // The length form, checked against what is left of the data.
    bool StringPrefix(std::uint32_t& length, bool& utf16);
    bool ClassOfNumber(std::uint32_t number, int& classId);

    qv::ByteSource memory_;  // the bytes in memory a reader was made on
    qv::ByteSource& in_;
    std::uint64_t pos_ = 0;
    ArchiveError error_ = ArchiveError::none;
    int replacements_ = 0;
    // What each number stands for: a class id, or -1 for an object. Entry 0
    // is the empty object.
    std::vector<int> numbers_ = {-1};
    std::vector<std::string> classNames_;
};

// Builds an archive in memory; Save writes it to a file in one piece.
class ArchiveWriter {
public:
    void Byte(std::uint8_t v) { out_.U8(v); }
    void Word(std::uint16_t v) { out_.U16(v); }
    void DoubleWord(std::uint32_t v) { out_.U32(v); }
    void Double(double v) { out_.F64(v); }

    // A string of CP932 bytes, in the byte form.
    void String(std::string_view cp932);
    void Count(std::uint32_t count);

    // Begins an object with a new-class tag (schema, name) and returns the
    // number the class gets; the object gets the next one.
    std::uint32_t NewClassTag(std::string_view name, std::uint16_t schema);
    // Begins an object of the class numbered `classNumber` (from NewClassTag).
    void ClassTag(std::uint32_t classNumber);

    const std::vector<std::uint8_t>& Bytes() const { return out_.Bytes(); }
    std::size_t Size() const { return out_.Size(); }

    // Writes the archive through a temporary file renamed over `path` once
    // complete: a failed write leaves an earlier file as it was.
    bool Save(const std::string& path, qv::FileError* cause = nullptr, std::string* keptCopy = nullptr) const;

private:
    qv::ByteWriter out_;
    std::uint32_t nextNumber_ = 1;
};
