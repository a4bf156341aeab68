/*
 * Runs the room type list against real files in a temporary folder: default file, load, edit,
 * save, and the bytes of one record. A record takes 48 bytes, a 20-byte header and a 28-byte name
 * field, and its place in the file gives its place in the list, unless a record of no type is
 * skipped before it. The fixture tests share the global TheRoomInfoList, and Load appends, so it
 * has to be cleared before a fresh load. The file functions return 0 for success, while
 * UpdateRoomInfo returns 1 when it changed a record.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>

#include "file_fixture.h"
#include "model/room_info.h"
#include "model/settings_globals.h"
#include "platform/cp932_literal.h"

namespace {

class RoomInfoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works on paths
        // built from an empty folder name.
        ASSERT_FALSE(folder.Path().empty());
        // The functions under test take no path: they find the file through these settings, which
        // must therefore point into the temporary folder first.
        InitSettingsGlobals(folder.Path(), "/parts");
        TheRoomInfoList.Clear();
    }
    void TearDown() override { TheRoomInfoList.Clear(); }
    std::string RoomFile() const { return folder.File("roominfo"); }

    // `count` records numbered 0.. with names "R<n>".
    static std::vector<std::uint8_t> Records(std::size_t count)
    {
        std::vector<std::uint8_t> b;
        for (std::size_t i = 0; i < count; ++i) {
            RoomInfo info;
            // The index is stored in 16 bits; the largest count used here, 1501, fits.
            info.index = static_cast<std::int16_t>(i);
            info.name = std::string("R").append(std::to_string(i));
            auto one = EncodeRoomInfo(info);
            b.insert(b.end(), one.begin(), one.end());
        }
        return b;
    }

    TempFolder folder;
};

TEST_F(RoomInfoTest, MissingFileGetsThe22DefaultTypes)
{
    EXPECT_EQ(IsRoomInfoFileMissing(), 1);
    ASSERT_EQ(CreateRoomInfoFile(), 0);
    EXPECT_EQ(IsRoomInfoFileMissing(), 0);

    std::vector<std::uint8_t> b = ReadBytes(RoomFile());
    // 22 records of 48 bytes.
    ASSERT_EQ(b.size(), 1056u);
    // The first record, field by field.
    EXPECT_EQ(I16At(b, 0), 0);
    EXPECT_EQ(I16At(b, 2), 3);   // colour index
    EXPECT_EQ(I16At(b, 4), 0);   // hatch code
    EXPECT_EQ(I16At(b, 6), 1);   // show name
    EXPECT_EQ(I16At(b, 8), 1);   // size mode
    EXPECT_EQ(I16At(b, 10), 3);  // room class
    EXPECT_EQ(F32At(b, 12), 2400.0f);
    EXPECT_EQ(F32At(b, 16), 0.0f);
    EXPECT_EQ(TextAt(b, 20, 28), std::string("和室"_cp932));
    // The last one at byte 48 × 21.
    EXPECT_EQ(I16At(b, 48 * 21), 21);
    EXPECT_EQ(TextAt(b, 48 * 21 + 20, 28), std::string("屋根裏"_cp932));

    // Since Load appends, the size of 22 checked below also shows that creating the file left the
    // list empty.
    ASSERT_EQ(TheRoomInfoList.Load(), 0);
    struct Expected {
        const char* name;
        int colourIndex;
        int roomClass;
    };
    const Expected expected[22] = {
        {"和室"_cp932, 3, 3},     {"洋室"_cp932, 0, 2},     {"リビング"_cp932, 1, 2}, {"ダイニング"_cp932, 1, 2},
        {"キッチン"_cp932, 2, 2}, {"D.K"_cp932, 2, 2},      {"洗面"_cp932, 2, 2},     {"浴室"_cp932, 2, 2},
        {"トイレ"_cp932, 2, 2},   {"玄関"_cp932, 0, 2},     {"ホール"_cp932, 0, 2},   {"廊下"_cp932, 0, 2},
        {"押入"_cp932, 4, 2},     {"収納"_cp932, 4, 2},     {"納戸"_cp932, 4, 2},     {"ｸﾛｰｾﾞｯﾄ"_cp932, 4, 2},
        {"床の間"_cp932, 0, 2},   {"吹き抜け"_cp932, 0, 2}, {"ベランダ"_cp932, 5, 1}, {"バルコニー"_cp932, 5, 1},
        {"テラス"_cp932, 5, 0},   {"屋根裏"_cp932, 0, 2},
    };
    ASSERT_EQ(TheRoomInfoList.Size(), 22u);
    for (std::size_t i = 0; i < 22; ++i) {
        SCOPED_TRACE(expected[i].name);
        const RoomInfo& info = *TheRoomInfoList.At(i);
        EXPECT_EQ(info.index, static_cast<int>(i));
        EXPECT_EQ(info.name, expected[i].name);
        EXPECT_EQ(info.colourIndex, expected[i].colourIndex);
        EXPECT_EQ(info.roomClass, expected[i].roomClass);
        EXPECT_EQ(info.showName, 1);
        EXPECT_EQ(info.sizeMode, 1);
        EXPECT_EQ(info.reserved1, 2400.0f);
    }
    // In the default table index and position agree, so index 15 is the sixteenth entry.
    EXPECT_EQ(TheRoomInfoList.FindByIndex(15)->name, "ｸﾛｰｾﾞｯﾄ"_cp932);  // half-width, 7 bytes
}

TEST_F(RoomInfoTest, MissingFolderIsNotCreated)
{
    // Replaces the folder chosen in SetUp by one that does not exist.
    InitSettingsGlobals(folder.File("absent"), "/parts");
    EXPECT_EQ(IsRoomInfoFileMissing(), 1);
    EXPECT_EQ(CreateRoomInfoFile(), 1);
    EXPECT_FALSE(std::filesystem::exists(folder.File("absent")));
    EXPECT_EQ(TheRoomInfoList.Load(), 1);
    EXPECT_EQ(TheRoomInfoList.Size(), 0u);
}

TEST_F(RoomInfoTest, EditedTypesSurviveASaveAndLoad)
{
    ASSERT_EQ(CreateRoomInfoFile(), 0);
    ASSERT_EQ(TheRoomInfoList.Load(), 0);
    // This is a copy: the list keeps its old values until UpdateRoomInfo writes the copy back.
    RoomInfo changed = *TheRoomInfoList.At(4);
    changed.name = "台所"_cp932;
    changed.hatchCode = 6;
    changed.sizeMode = 2;
    changed.reserved1 = -1.5f;
    changed.reserved2 = 3.25f;
    EXPECT_EQ(UpdateRoomInfo(4, changed), 1);
    ASSERT_EQ(TheRoomInfoList.Save(), 0);

    // A second list reads the file afresh, so equal records prove that the edits went through the
    // disk and not just through memory.
    RoomInfoList again;
    ASSERT_EQ(again.Load(), 0);
    EXPECT_EQ(again.records, TheRoomInfoList.records);
    EXPECT_EQ(again.At(4)->name, std::string("台所"_cp932));
}

TEST_F(RoomInfoTest, CancelReloadsTheFileAndLosesUnsavedChanges)
{
    ASSERT_EQ(CreateRoomInfoFile(), 0);
    ASSERT_EQ(TheRoomInfoList.Load(), 0);
    RoomInfo changed = *TheRoomInfoList.At(0);
    changed.colourIndex = 9;
    ASSERT_EQ(UpdateRoomInfo(0, changed), 1);
    // Without this Clear the edited record would stay at position 0, with the file's records
    // appended behind it, and the check below would still see 9.
    TheRoomInfoList.Clear();
    ASSERT_EQ(TheRoomInfoList.Load(), 0);
    EXPECT_EQ(TheRoomInfoList.At(0)->colourIndex, 3);
}

TEST_F(RoomInfoTest, UpdateBeyondTheEndChangesNothing)
{
    ASSERT_EQ(CreateRoomInfoFile(), 0);
    ASSERT_EQ(TheRoomInfoList.Load(), 0);
    std::vector<RoomInfo> before = TheRoomInfoList.records;
    RoomInfo info;
    info.name = "X";
    // Positions run from 0 to 21, so 22 is the first one past the end.
    EXPECT_EQ(UpdateRoomInfo(22, info), 0);
    EXPECT_EQ(TheRoomInfoList.records, before);
    EXPECT_EQ(TheRoomInfoList.At(22), nullptr);
}

TEST_F(RoomInfoTest, RecordCountFollowsTheFileLength)
{
    struct Case {
        std::size_t bytes;
        std::size_t types;
    };
    // The count is the length divided by 48, rounded down, and at most 1000: 48 * 3 + 20 = 164
    // bytes hold 3 whole records, and 1500 records are cut to 1000.
    const Case cases[] = {{0, 0}, {47, 0}, {48, 1}, {50, 1}, {48 * 3 + 20, 3}, {48 * 1500, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        // Makes one record more than fits, so that resize only cuts and never pads with zeros: for
        // 47 bytes, one record is made and loses its last byte.
        std::vector<std::uint8_t> b = Records(c.bytes / 48 + 1);
        b.resize(c.bytes);
        WriteBytes(RoomFile(), b);
        RoomInfoList list;
        // An empty file or one shorter than a record still loads with success, as no types.
        ASSERT_EQ(list.Load(), 0);
        EXPECT_EQ(list.Size(), c.types);
        // With no types, c.types - 1 would wrap round to a huge position.
        if (c.types) {
            EXPECT_EQ(list.At(c.types - 1)->name, "R" + std::to_string(c.types - 1));
        }
    }
}

// A record that holds no room type (48 zero bytes, as a zero-filled file or
// one of holes gives, or one that reads as such) is not loaded: the types
// around it are, and what is saved loads back the same.
TEST_F(RoomInfoTest, RecordsOfNoRoomTypeAreNotLoaded)
{
    const std::vector<std::uint8_t> two = Records(2);
    // Builds R0, a middle record and R1. The middle one is zero except for `byte` at offset `at`;
    // an offset of 48 sets nothing.
    auto between = [&](std::size_t at, std::uint8_t byte) {
        std::vector<std::uint8_t> b(two.begin(), two.begin() + 48);
        b.resize(96, 0);
        if (at < 48)
            b[48 + at] = byte;
        b.insert(b.end(), two.begin() + 48, two.end());
        return b;
    };
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::vector<std::string> names;
    };
    // Byte 47 lies behind the NUL at byte 20, so the name still reads as empty, and a lone 0x83 at
    // byte 20 is dropped as half a character. Byte 2 belongs to the colour index: a value there
    // makes the record a type, kept with its empty name.
    const Case cases[] = {
        {"zero bytes between two types", between(48, 0), {"R0", "R1"}},
        {"a byte after the name's end", between(47, 0x41), {"R0", "R1"}},
        {"half a character for its name", between(20, 0x83), {"R0", "R1"}},
        {"a colour of its own", between(2, 3), {"R0", "", "R1"}},
        {"nothing but zero bytes", std::vector<std::uint8_t>(48 * 5, 0), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(RoomFile(), c.bytes);
        TheRoomInfoList.Clear();
        ASSERT_EQ(TheRoomInfoList.Load(), 0);
        std::vector<std::string> names;
        for (const RoomInfo& info : TheRoomInfoList.records)
            names.push_back(info.name);
        EXPECT_EQ(names, c.names);
        const std::vector<RoomInfo> loaded = TheRoomInfoList.records;
        // For the file of zero bytes the list is empty and Save writes nothing, so the second load
        // reads the same zeros and again finds no type.
        ASSERT_EQ(TheRoomInfoList.Save(), 0);
        TheRoomInfoList.Clear();
        ASSERT_EQ(TheRoomInfoList.Load(), 0);
        EXPECT_EQ(TheRoomInfoList.records, loaded);
    }
}

// A name read from the file is cut on a character boundary whatever its
// length: a label made from it would otherwise swallow the first digit of
// the room's size as the second byte of the character.
TEST_F(RoomInfoTest, NamesEndingInHalfACharacterLoseTheHalf)
{
    struct Case {
        std::string stored;
        std::string loaded;
    };
    const Case cases[] = {
        {"\x98\x61\x8e", "和"_cp932},  // 和 and the first byte of 室
        {"ABC\x83", "ABC"},
        {"\x83", ""},
        {"和室"_cp932, "和室"_cp932},  // 和室 kept whole
        {"ｸﾛ"_cp932, "ｸﾛ"_cp932},  // half-width katakana are single bytes
    };
    std::vector<std::uint8_t> b;
    for (const Case& c : cases) {
        std::array<std::uint8_t, 48> record{};
        record[6] = 1;  // the name shown: a type, whatever its name becomes
        std::copy(c.stored.begin(), c.stored.end(), record.begin() + 20);
        b.insert(b.end(), record.begin(), record.end());
    }
    WriteBytes(RoomFile(), b);
    ASSERT_EQ(TheRoomInfoList.Load(), 0);
    // A skipped record would shift the later ones against the table, so the count is settled
    // before comparing by position.
    ASSERT_EQ(TheRoomInfoList.Size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(TheRoomInfoList.At(i)->name, cases[i].loaded) << i;
}

TEST_F(RoomInfoTest, SavingTruncatesToTheRecordsHeld)
{
    WriteBytes(RoomFile(), Records(1500));
    ASSERT_EQ(TheRoomInfoList.Load(), 0);
    ASSERT_EQ(TheRoomInfoList.Size(), 1000u);
    ASSERT_EQ(TheRoomInfoList.Save(), 0);
    EXPECT_EQ(ReadBytes(RoomFile()).size(), 48000u);

    // A partial record at the end is dropped by the next save.
    std::vector<std::uint8_t> b = Records(2);
    // Leaves 78 bytes, one whole record and 30 bytes of the second.
    b.resize(48 + 30);
    WriteBytes(RoomFile(), b);
    RoomInfoList list;
    ASSERT_EQ(list.Load(), 0);
    ASSERT_EQ(list.Save(), 0);
    EXPECT_EQ(ReadBytes(RoomFile()).size(), 48u);
}

TEST_F(RoomInfoTest, LoadAppendsAfterWhatTheListHolds)
{
    WriteBytes(RoomFile(), Records(2));
    RoomInfoList list;
    RoomInfo first;
    first.name = "first";
    ASSERT_EQ(list.Append(first), 0);
    ASSERT_EQ(list.Load(), 0);
    // One appended by hand and two from the file: "first", "R0", "R1".
    ASSERT_EQ(list.Size(), 3u);
    EXPECT_EQ(list.At(0)->name, "first");
    EXPECT_EQ(list.At(2)->name, "R1");
}

TEST_F(RoomInfoTest, EmptyListLeavesTheFileAlone)
{
    std::vector<std::uint8_t> b = Records(3);
    WriteBytes(RoomFile(), b);
    RoomInfoList empty;
    // Saving nothing counts as success but does not truncate, so a list that was never loaded
    // cannot wipe the file.
    EXPECT_EQ(empty.Save(), 0);
    EXPECT_EQ(ReadBytes(RoomFile()), b);
}

TEST_F(RoomInfoTest, FileThatCannotBeOpenedForWritingIsNotWritten)
{
    // A directory under the file's name exists, so it is not reported as missing, yet it cannot be
    // opened as a file to write.
    std::filesystem::create_directory(RoomFile());
    EXPECT_EQ(IsRoomInfoFileMissing(), 0);
    EXPECT_EQ(CreateDefaultRoomInfo(), 1);
    EXPECT_EQ(TheRoomInfoList.Load(), 1);
    // The list must hold something here, because Save returns 0 for an empty list without writing.
    TheRoomInfoList.records = DefaultRoomInfos();
    EXPECT_EQ(TheRoomInfoList.Save(), 1);
    EXPECT_TRUE(std::filesystem::is_directory(RoomFile()));
}

TEST(RoomInfoRecord, NameWithoutTerminatorKeepsWholeCharactersOfItsField)
{
    // 20 header bytes, then a name of 28 bytes with no NUL: "A" and then
    // double-byte characters, so byte 27 would be a lead byte cut in two.
    std::vector<std::uint8_t> b(48, 0);
    b[20] = 'A';
    // Bytes 21 to 47 are 27 bytes: 13 whole pairs and a lone 0x82 at the end. The name keeps "A"
    // and the pairs, 1 + 26 = 27 bytes, and ends in the trail byte 0xA0.
    for (std::size_t i = 21; i < 48; ++i)
        b[i] = (i - 21) % 2 == 0 ? 0x82 : 0xA0;
    RoomInfo info = DecodeRoomInfo(b.data());
    EXPECT_EQ(info.name.size(), 27u);
    EXPECT_EQ(static_cast<unsigned char>(info.name.back()), 0xA0);

    // Encoding reserves the last byte for the NUL: of 40 letters, 27 are stored. Decoding, as
    // above, also accepts a field without one.
    info.name = std::string(40, 'Z');
    auto out = EncodeRoomInfo(info);
    EXPECT_EQ(out[20 + 26], 'Z');
    EXPECT_EQ(out[20 + 27], 0);
}

}  // namespace
