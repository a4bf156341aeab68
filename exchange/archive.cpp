/*
 * Reads and writes the archive's strings, counts and object tags on top of plain little-endian
 * values. The reader moves one position forward and keeps its first error, so a caller may chain
 * reads and test the result once. Objects are not delimited: after a tag the caller must read or
 * skip exactly that object's fields before asking for the next tag. Reader and writer number
 * classes and objects by the same rule, and a reference resolves only while both stay in step. The
 * writer gathers everything in memory until it is saved.
 */
#include "exchange/archive.h"

#include <algorithm>

#include "platform/cp932.h"

namespace {

constexpr std::uint16_t kNewClassTag = 0xFFFF;
constexpr std::uint16_t kClassTag = 0x8000;
constexpr std::uint16_t kBigObjectTag = 0x7FFF;
constexpr std::uint32_t kBigClassTag = 0x80000000u;
constexpr std::uint16_t kUtf16Marker = 0xFFFE;

}  // namespace

// ---------------------------------------------------------------------------
// Reading

bool ArchiveReader::Word(std::uint16_t& v)
{
    std::uint8_t b[2];
    if (!Get(b, 2))
        return false;
    v = qv::LittleU16(b);
    return true;
}

bool ArchiveReader::DoubleWord(std::uint32_t& v)
{
    std::uint8_t b[4];
    if (!Get(b, 4))
        return false;
    v = qv::LittleU32(b);
    return true;
}

bool ArchiveReader::Double(double& v)
{
    std::uint32_t lo = 0, hi = 0;
    // The low half comes first. If either half is missing, v keeps its old value.
    if (!DoubleWord(lo) || !DoubleWord(hi))
        return false;
    v = qv::DoubleOfWords(lo, hi);
    return true;
}

// Gives the length in bytes, or in code units when utf16 is set. The bytes FF 2C 01 give 300
// bytes; FF FE FF 05 give five UTF-16 units.
bool ArchiveReader::Length(std::uint32_t& length, bool& utf16)
{
    utf16 = false;
    std::uint8_t b = 0;
    if (!Byte(b))
        return false;
    if (b < 0xFF) {
        length = b;
        return true;
    }
    std::uint16_t w = 0;
    if (!Word(w))
        return false;
    if (w == kUtf16Marker) {
        utf16 = true;
        if (!Byte(b))
            return false;
        if (b < 0xFF) {
            length = b;
            return true;
        }
        if (!Word(w))
            return false;
    }
    // After the marker a word of 0xFFFE is an ordinary length, as the marker is looked for only
    // once.
    if (w < 0xFFFF) {
        length = w;
        return true;
    }
    return DoubleWord(length);
}

bool ArchiveReader::StringPrefix(std::uint32_t& length, bool& utf16)
{
    if (!Length(length, utf16))
        return false;
    // Doubled in 64 bits: 0x80000000 units would wrap to 0 in 32 bits and pass the check.
    const std::uint64_t bytes = utf16 ? 2ull * length : length;
    return bytes <= Remaining() || Fail(ArchiveError::endOfData);
}

bool ArchiveReader::String(std::string& out)
{
    out.clear();
    std::uint32_t length = 0;
    bool utf16 = false;
    if (!StringPrefix(length, utf16))
        return false;
    // Grown as the bytes arrive: a length that a file of holes or a damaged
    // prefix makes up costs no more memory than what was read of it.
    constexpr std::size_t kPiece = 64 * 1024;
    if (!utf16) {
        for (std::size_t done = 0; done < length;) {
            const std::size_t n = std::min<std::size_t>(kPiece, length - done);
            out.resize(done + n);
            // On failure `out` is left partly filled, so only the return value tells whether the
            // string is whole.
            if (!Bytes(out.data() + done, n))
                return false;
            done += n;
        }
        return true;
    }
    std::u16string units;
    for (std::uint32_t i = 0; i < length; ++i) {
        std::uint16_t w = 0;
        if (!Word(w))
            return false;
        units.push_back(static_cast<char16_t>(w));
    }
    int errors = 0;
    // Converted in one go once all units are there, so that a surrogate pair is never split. The
    // replacements add up over all strings read.
    out = qv::Utf16ToCp932(units, &errors);
    replacements_ += errors;
    return true;
}

bool ArchiveReader::SkipString()
{
    std::uint32_t length = 0;
    bool utf16 = false;
    return StringPrefix(length, utf16) && Skip(utf16 ? 2 * std::uint64_t{length} : length);
}

bool ArchiveReader::Count(std::uint32_t& count)
{
    std::uint16_t w = 0;
    if (!Word(w))
        return false;
    if (w < 0xFFFF) {
        count = w;
        return true;
    }
    return DoubleWord(count);
}

bool ArchiveReader::ClassOfNumber(std::uint32_t number, int& classId)
{
    // Number 0 and the numbers of objects hold -1 and fail here like a number not yet given.
    if (number >= numbers_.size() || numbers_[number] < 0)
        return Fail(ArchiveError::unknownClass);
    classId = numbers_[number];
    return true;
}

// Numbers grow with each tag read. A first object of a new class makes the class 1 and the object
// 2; a second one, tagged 0x8001, becomes 3; the next new class is then 4 and its object 5.
bool ArchiveReader::ObjectTag(int& classId)
{
    if (!Ok())
        return false;
    std::uint16_t tag = 0;
    if (!Word(tag))
        return false;
    if (tag == 0)
        return Fail(ArchiveError::nullTag);

    if (tag == kNewClassTag) {
        std::uint16_t schema = 0, length = 0;
        if (!Word(schema) || !Word(length))
            return false;
        if (length == 0 || length > kMaxArchiveClassName)
            return Fail(ArchiveError::badClassName);
        std::string name(length, '\0');
        if (!Bytes(name.data(), length))
            return false;
        classId = -1;
        // A name introduced again keeps its class id but still takes a new number, as ids follow
        // names and numbers follow the order in the archive.
        for (std::size_t i = 0; i < classNames_.size(); ++i)
            if (classNames_[i] == name)
                classId = static_cast<int>(i);
        if (classId < 0) {
            classId = static_cast<int>(classNames_.size());
            classNames_.push_back(std::move(name));
        }
        // The class must be entered before its object, or every later reference would be off by
        // one.
        numbers_.push_back(classId);
    } else {
        std::uint32_t number = 0;
        if (tag == kBigObjectTag) {
            std::uint32_t big = 0;
            if (!DoubleWord(big))
                return false;
            // Without the class bit this refers back to an object, which a
            // list of drawing objects never holds twice.
            if (!(big & kBigClassTag))
                return Fail(ArchiveError::unknownClass);
            number = big & ~kBigClassTag;
        } else {
            if (!(tag & kClassTag))
                return Fail(ArchiveError::unknownClass);
            number = tag & ~kClassTag;
        }
        if (!ClassOfNumber(number, classId))
            return false;
    }
    numbers_.push_back(-1);  // the object itself
    return true;
}

// ---------------------------------------------------------------------------
// Writing

void ArchiveWriter::String(std::string_view cp932)
{
    const std::size_t n = cp932.size();
    if (n < 0xFF) {
        Byte(static_cast<std::uint8_t>(n));
    } else if (n < kUtf16Marker) {
        Byte(0xFF);
        Word(static_cast<std::uint16_t>(n));
    } else {
        // Lengths from 65534 up come here: as a plain word, 65534 would be read as the UTF-16
        // marker.
        Byte(0xFF);
        Word(0xFFFF);
        DoubleWord(static_cast<std::uint32_t>(n));
    }
    out_.Raw(cp932.data(), n);
}

void ArchiveWriter::Count(std::uint32_t count)
{
    if (count < 0xFFFF) {
        Word(static_cast<std::uint16_t>(count));
    } else {
        Word(0xFFFF);
        DoubleWord(count);
    }
}

// The reader accepts names of 1 to kMaxArchiveClassName bytes. On a fresh writer this returns 1
// and leaves 3 as the next number.
std::uint32_t ArchiveWriter::NewClassTag(std::string_view name, std::uint16_t schema)
{
    Word(kNewClassTag);
    Word(schema);
    Word(static_cast<std::uint16_t>(name.size()));
    out_.Raw(name.data(), name.size());
    const std::uint32_t number = nextNumber_;
    nextNumber_ += 2;  // the class, then its object
    return number;
}

void ArchiveWriter::ClassTag(std::uint32_t classNumber)
{
    // 0x7FFE is the last number for the short form and gives 0xFFFE; 0x7FFF would give 0xFFFF, the
    // new-class tag.
    if (classNumber < kBigObjectTag) {
        Word(static_cast<std::uint16_t>(kClassTag | classNumber));
    } else {
        Word(kBigObjectTag);
        DoubleWord(kBigClassTag | classNumber);
    }
    // A reference introduces no class, so only the object takes a number.
    ++nextNumber_;
}

bool ArchiveWriter::Save(const std::string& path, qv::FileError* cause, std::string* keptCopy) const
{
    return qv::WriteFileAtomically(path, out_.Bytes().data(), out_.Size(), cause, keptCopy);
}
