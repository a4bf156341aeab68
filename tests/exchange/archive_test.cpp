// The archive's forms, byte for byte, and every way its data can end early.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "exchange/archive.h"
#include "jww_fixture.h"
#include "platform/cp932_literal.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the characters of `tail` as bytes. `head` is taken by value, so a braced prefix can be
// passed straight in and the result is a separate buffer.
Bytes Concat(Bytes head, const std::string& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

}  // namespace

TEST(Archive, StringLengthForms)
{
    struct Case {
        const char* what;
        Bytes bytes;
        std::string expected;
        // How many characters had to be replaced by "?" because CP932 has no code for them.
        int replacements;
    };
    // 254 is the longest length a single byte can state, as 0xFF announces a longer form. 256
    // shows the byte order: its word is stored as 00 01.
    const std::string a254(254, 'a'), b256(256, 'b'), c3 = "abc";
    // FF FE FF marks a UTF-16 string, and the count after it is in units of two bytes, not in
    // bytes. A count of 2 is thus followed by four bytes: 42 30 is 0x3042, "あ", and 41 00 is "A".
    const std::vector<Case> cases = {
        {"empty", {0x00}, "", 0},
        {"one-byte length", Concat({0x03}, c3), c3, 0},
        {"longest one-byte length", Concat({0xFE}, a254), a254, 0},
        {"word length", Concat({0xFF, 0x00, 0x01}, b256), b256, 0},
        {"double-word length", Concat({0xFF, 0xFF, 0xFF, 0x03, 0x00, 0x00, 0x00}, c3), c3, 0},
        {"UTF-16, one-byte count", {0xFF, 0xFE, 0xFF, 0x02, 0x42, 0x30, 0x41, 0x00}, "あA"_cp932, 0},
        {"UTF-16, word count", {0xFF, 0xFE, 0xFF, 0xFF, 0x01, 0x00, 0xE5, 0x65}, "日"_cp932, 0},
        {"UTF-16, a character CP932 lacks", {0xFF, 0xFE, 0xFF, 0x02, 0xE9, 0x00, 0x42, 0x30},
         "?" + std::string("あ"_cp932), 1},
    };
    for (const Case& c : cases) {
        ArchiveReader ar(c.bytes);
        // Starts with old contents so that the empty string shows that reading replaces them and
        // does not append.
        std::string s = "old";
        ASSERT_TRUE(ar.String(s)) << c.what;
        EXPECT_EQ(s, c.expected) << c.what;
        EXPECT_EQ(ar.Remaining(), 0u) << c.what;
        EXPECT_EQ(ar.Replacements(), c.replacements) << c.what;

        // Skipping has to end at the same byte as reading in every form, or whatever follows the
        // string would be misread.
        ArchiveReader skip(c.bytes);
        EXPECT_TRUE(skip.SkipString()) << c.what;
        EXPECT_EQ(skip.Remaining(), 0u) << c.what;
    }
}

TEST(Archive, WriterChoosesTheShortestStringForm)
{
    struct Case {
        std::size_t length;
        Bytes prefix;
    };
    // 255 already needs the word form, because a lone 0xFF is the sign for it. The word form then
    // serves up to 0xFFFD, and 0xFFFE goes on to the double word.
    const std::vector<Case> cases = {
        {0, {0x00}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {0xFFFD, {0xFF, 0xFD, 0xFF}},
        // A word of 0xFFFE would read as the UTF-16 marker.
        {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        ArchiveWriter w;
        const std::string text(c.length, 'x');
        w.String(text);
        // Stops the test on a wrong size, since the next check cuts the prefix out of the buffer
        // and needs it to be there.
        ASSERT_EQ(w.Size(), c.prefix.size() + c.length) << c.length;
        EXPECT_EQ(Bytes(w.Bytes().begin(), w.Bytes().begin() + static_cast<long>(c.prefix.size())), c.prefix)
            << c.length;
        ArchiveReader r(w.Bytes());
        std::string back;
        EXPECT_TRUE(r.String(back));
        EXPECT_EQ(back, text);
    }
}

TEST(Archive, CountForms)
{
    struct Case {
        std::uint32_t count;
        Bytes bytes;
    };
    // A count is a word unless it is 0xFFFF or more; then FF FF is followed by a double word.
    // 0xFFFE still fits the word here, unlike a string's length. 70000 is 0x00011170, stored low
    // byte first as 70 11 01 00.
    const std::vector<Case> cases = {
        {5, {0x05, 0x00}},
        {0xFFFE, {0xFE, 0xFF}},
        {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        ArchiveWriter w;
        w.Count(c.count);
        EXPECT_EQ(w.Bytes(), c.bytes) << c.count;
        ArchiveReader r(c.bytes);
        std::uint32_t n = 0;
        EXPECT_TRUE(r.Count(n));
        EXPECT_EQ(n, c.count);
    }
}

// Every read that runs past the data fails with endOfData, and so does every
// read after it.
TEST(Archive, TruncationsAreEndOfData)
{
    struct Case {
        const char* what;
        Bytes bytes;
        int read;  // 0 string, 1 count, 2 object tag, 3 double, 4 double word
    };
    // In the tag cases FF FF starts a new class, followed by a schema word, a name length word and
    // the name. The name case states 8 characters and holds 3. FF 7F starts the long form, which
    // needs four more bytes and gets two.
    const std::vector<Case> cases = {
        {"string, no length", {}, 0},
        {"string, cut characters", {0x03, 'a'}, 0},
        {"string, cut word length", {0xFF, 0x01}, 0},
        {"string, cut double-word length", {0xFF, 0xFF, 0xFF, 0x10, 0x00}, 0},
        {"string, length beyond the data", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}, 0},
        {"UTF-16, no count", {0xFF, 0xFE, 0xFF}, 0},
        {"UTF-16, cut unit", {0xFF, 0xFE, 0xFF, 0x02, 0x41, 0x00, 0x42}, 0},
        {"count, cut word", {0x05}, 1},
        {"count, cut double word", {0xFF, 0xFF, 0x01, 0x00}, 1},
        {"tag, cut word", {0xFF}, 2},
        {"tag, cut schema", {0xFF, 0xFF, 0x58}, 2},
        {"tag, cut name", {0xFF, 0xFF, 0x58, 0x02, 0x08, 0x00, 'C', 'D', 'a'}, 2},
        {"tag, cut big number", {0xFF, 0x7F, 0x01, 0x00}, 2},
        {"double", {1, 2, 3, 4, 5, 6, 7}, 3},
        {"double word", {1, 2, 3}, 4},
    };
    for (const Case& c : cases) {
        ArchiveReader ar(c.bytes);
        std::string s;
        std::uint32_t n = 0;
        int id = 0;
        double d = 0;
        bool ok = c.read == 0 ? ar.String(s) : c.read == 1 ? ar.Count(n) : c.read == 2 ? ar.ObjectTag(id)
                : c.read == 3 ? ar.Double(d) : ar.DoubleWord(n);
        EXPECT_FALSE(ok) << c.what;
        EXPECT_EQ(ar.Error(), ArchiveError::endOfData) << c.what;
        // Even a single byte can't be read after a failure, whether or not the failed read left
        // some over, and the first error stays in place.
        std::uint8_t b = 0;
        EXPECT_FALSE(ar.Byte(b)) << c.what;
        EXPECT_EQ(ar.Error(), ArchiveError::endOfData) << c.what;
    }
}

// Numbers count classes and objects together, from 1: the first class is 1,
// its object 2, the next new class 3.
TEST(Archive, ClassTagsAndBackReferences)
{
    JwwBytes b;
    // A new class is written as 0xFFFF, its schema, the length of its name and the name. It uses
    // up two numbers, one for the class and one for the object it introduces.
    b.U16(0xFFFF).U16(600).U16(8).Raw("CDataSen");   // class 1, object 2
    b.U16(0xFFFF).U16(600).U16(9).Raw("CDataEnko");  // class 3, object 4
    // The top bit marks a class number, so this is one more object of class 1. It takes only one
    // number, having no new class.
    b.U16(0x8001);                                   // object 5
    b.U16(0x8003);                                   // object 6
    // After 0x7FFF the number is a double word, and the mark for a class moves to that double
    // word's top bit.
    b.U16(0x7FFF).U32(0x80000003);                   // the long form, object 7
    // A name seen before still gets a new class number. Reusing number 1 would shift the numbers
    // after it, and the 0x8008 below would no longer name a class.
    b.U16(0xFFFF).U16(600).U16(8).Raw("CDataSen");   // introduced again: class 8, object 9
    b.U16(0x8008);
    ArchiveReader ar(b.b);
    std::vector<std::string> names;
    int id = 0;
    // The data holds tags only, with no object contents between them, so the tags can be read one
    // after another to the end. The assertion ends the loop if a read fails without using up the
    // data.
    while (ar.Remaining() > 0) {
        ASSERT_TRUE(ar.ObjectTag(id)) << names.size();
        names.push_back(ar.ClassName(id));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"CDataSen", "CDataEnko", "CDataSen", "CDataEnko", "CDataEnko",
                                               "CDataSen", "CDataSen"}));
}

TEST(Archive, TagsThatNameNoClass)
{
    struct Case {
        const char* what;
        std::uint16_t tag;
        std::uint32_t big;
        ArchiveError error;
    };
    // The valid tag written before each of these gives number 1 to the class and 2 to its object,
    // so 3 is the first number not given. Without the top bit a tag refers to an object, which is
    // refused even when, as with 1, the number is a class's.
    const std::vector<Case> cases = {
        {"zero", 0x0000, 0, ArchiveError::nullTag},
        {"the number of an object", 0x8002, 0, ArchiveError::unknownClass},
        {"a number never given", 0x8003, 0, ArchiveError::unknownClass},
        {"a reference to an object", 0x0001, 0, ArchiveError::unknownClass},
        {"long form of an object", 0x7FFF, 0x00000001, ArchiveError::unknownClass},
        {"long form, number never given", 0x7FFF, 0x80000009, ArchiveError::unknownClass},
    };
    for (const Case& c : cases) {
        JwwBytes b;
        b.U16(0xFFFF).U16(600).U16(8).Raw("CDataSen");
        b.U16(c.tag);
        // Only the long form is followed by a double word; `big` is unused in the other cases.
        if (c.tag == 0x7FFF)
            b.U32(c.big);
        ArchiveReader ar(b.b);
        int id = 0;
        ASSERT_TRUE(ar.ObjectTag(id));
        EXPECT_FALSE(ar.ObjectTag(id)) << c.what;
        EXPECT_EQ(ar.Error(), c.error) << c.what;
    }
    // All 64 characters are present, so that name is refused for its length and not because the
    // data ends early.
    for (std::uint16_t length : {0, 64}) {
        JwwBytes b;
        b.U16(0xFFFF).U16(600).U16(length).Raw(std::string(length, 'C'));
        ArchiveReader ar(b.b);
        int id = 0;
        EXPECT_FALSE(ar.ObjectTag(id));
        EXPECT_EQ(ar.Error(), ArchiveError::badClassName) << length;
    }
}

// The writer numbers as the reader does, and past 0x7FFF refers back in the
// long form.
TEST(Archive, WriterNumbersClassesAndObjects)
{
    ArchiveWriter w;
    const std::uint32_t first = w.NewClassTag("CDataSen", 230);
    EXPECT_EQ(first, 1u);
    w.ClassTag(first);
    // The first class took 1 and its object 2, and the second object took 3, so the next class is
    // 4.
    EXPECT_EQ(w.NewClassTag("CDataEnko", 230), 4u);
    const Bytes head(w.Bytes().begin(), w.Bytes().end());
    // The first tag takes 2 + 2 + 2 + 8 = 14 bytes, so the reference to class 1 is the word right
    // after it, 0x8001 with its low byte first.
    EXPECT_EQ(Bytes(head.begin() + 14, head.begin() + 16), (Bytes{0x01, 0x80}));

    std::uint32_t last = 0;
    // Each call takes two numbers even though the name repeats. The classes run from 6 in steps of
    // 2, and the last is 6 + 2 * 0x3FFF = 0x8004, past what the short form can hold.
    for (int i = 0; i < 0x4000; ++i)
        last = w.NewClassTag("CDataTen", 230);
    ASSERT_GE(last, 0x7FFFu);
    const std::size_t at = w.Size();
    w.ClassTag(last);
    w.ClassTag(first);
    // The form depends on the number referred to, not on how many were given: 0x8004 is written as
    // FF 7F 04 80 00 80, while class 1 keeps its short 01 80.
    EXPECT_EQ(Bytes(w.Bytes().begin() + static_cast<long>(at), w.Bytes().end()),
              (Bytes{0xFF, 0x7F, static_cast<std::uint8_t>(last), static_cast<std::uint8_t>(last >> 8), 0x00, 0x80,
                     0x01, 0x80}));

    ArchiveReader r(w.Bytes());
    std::vector<std::string> names;
    int id = 0;
    while (r.Remaining() > 0) {
        ASSERT_TRUE(r.ObjectTag(id));
        names.push_back(r.ClassName(id));
    }
    // Three tags came before the loop, 0x4000 in it and two references after it. Reading them all
    // back by name shows that reader and writer count alike.
    ASSERT_EQ(names.size(), 3u + 0x4000u + 2u);
    EXPECT_EQ(names[1], "CDataSen");
    EXPECT_EQ(names[2], "CDataEnko");
    EXPECT_EQ(names[names.size() - 2], "CDataTen");
    EXPECT_EQ(names.back(), "CDataSen");
}

TEST(Archive, SaveReportsAFailedWrite)
{
    ArchiveWriter w;
    w.Count(3);
    const std::string folder = (std::filesystem::temp_directory_path() / "qv-archive-missing" / "sub").string();
    // Set to none first, so that another value afterwards can only have come from Save.
    qv::FileError cause = qv::FileError::none;
    EXPECT_FALSE(w.Save(folder + "/a.jww", &cause));
    EXPECT_NE(cause, qv::FileError::none);
}
