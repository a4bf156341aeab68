/*
 * Converts room types between RoomInfo values and fixed-size file records, and keeps the global
 * list that the rest of the program looks types up in. At start-up LoadRoomInfoAtStartup writes
 * the defaults if there is no file, loads the file into TheRoomInfoList, and falls back to the
 * built-in types if nothing came of it. Saving and writing the defaults share EncodeAll, so both
 * produce the same layout. The path is worked out anew at each call from AppDataFolder, which must
 * therefore be set first.
 */
#include "model/room_info.h"

#include "model/record_file.h"
#include "model/settings_globals.h"
#include "platform/binary_io.h"
#include "platform/cp932_literal.h"
#include "platform/paths.h"

#include <algorithm>

RoomInfoList TheRoomInfoList;

std::array<std::uint8_t, kRoomInfoSize> EncodeRoomInfo(const RoomInfo& info)
{
    // The order of these calls is the file layout: six 16-bit fields (12 bytes), two floats (8),
    // then the name (28), 48 in all. DecodeRoomInfo must read in the same order.
    qv::ByteWriter w;
    w.I16(info.index);
    w.I16(info.colourIndex);
    w.I16(info.hatchCode);
    w.I16(info.showName);
    w.I16(info.sizeMode);
    w.I16(info.roomClass);
    w.F32(info.reserved1);
    w.F32(info.reserved2);
    w.FixedText(FitCp932(info.name, kRoomInfoNameField - 1), kRoomInfoNameField);
    std::array<std::uint8_t, kRoomInfoSize> out{};
    // Copies without a bound of its own, so the fields written above must never total more than
    // kRoomInfoSize.
    std::copy(w.Bytes().begin(), w.Bytes().end(), out.begin());
    return out;
}

RoomInfo DecodeRoomInfo(const std::uint8_t* data)
{
    qv::ByteReader r(data, kRoomInfoSize);
    RoomInfo info;
    r.I16(info.index);
    r.I16(info.colourIndex);
    r.I16(info.hatchCode);
    r.I16(info.showName);
    r.I16(info.sizeMode);
    r.I16(info.roomClass);
    r.F32(info.reserved1);
    r.F32(info.reserved2);
    r.FixedText(info.name, kRoomInfoNameField);
    // The same cut as in EncodeRoomInfo, so a name filling all 28 bytes already has the form that
    // a save and reload would give it.
    info.name = FitCp932(info.name, kRoomInfoNameField - 1);
    return info;
}

std::vector<RoomInfo> DefaultRoomInfos()
{
    struct Entry {
        const char* name;
        std::int16_t colourIndex;
        std::int16_t roomClass;
    };
    // The position here becomes the type's index ("D.K", the sixth, gets 5), and rooms refer to
    // types by that number, so reordering would change what existing rooms point to. The entries
    // must also fill the array: a missing one would leave a null name.
    static const Entry kEntries[kDefaultRoomInfoCount] = {
        {"和室"_cp932, 3, 3},
        {"洋室"_cp932, 0, 2},
        {"リビング"_cp932, 1, 2},
        {"ダイニング"_cp932, 1, 2},
        {"キッチン"_cp932, 2, 2},
        {"D.K", 2, 2},
        {"洗面"_cp932, 2, 2},
        {"浴室"_cp932, 2, 2},
        {"トイレ"_cp932, 2, 2},
        {"玄関"_cp932, 0, 2},
        {"ホール"_cp932, 0, 2},
        {"廊下"_cp932, 0, 2},
        {"押入"_cp932, 4, 2},
        {"収納"_cp932, 4, 2},
        {"納戸"_cp932, 4, 2},
        {"ｸﾛｰｾﾞｯﾄ"_cp932, 4, 2},  // half-width
        {"床の間"_cp932, 0, 2},
        {"吹き抜け"_cp932, 0, 2},
        {"ベランダ"_cp932, 5, 1},
        {"バルコニー"_cp932, 5, 1},
        {"テラス"_cp932, 5, 0},
        {"屋根裏"_cp932, 0, 2},
    };
    std::vector<RoomInfo> list;
    list.reserve(kDefaultRoomInfoCount);
    for (std::size_t i = 0; i < kDefaultRoomInfoCount; ++i) {
        RoomInfo info;
        info.index = static_cast<std::int16_t>(i);
        info.colourIndex = kEntries[i].colourIndex;
        info.hatchCode = 0;
        info.showName = 1;
        // With showName 1 this labels a room with name and bare jo figure: 9937200 mm² of the
        // first type reads "和室6".
        info.sizeMode = 1;
        info.roomClass = kEntries[i].roomClass;
        info.reserved1 = 2400.0f;
        info.reserved2 = 0.0f;
        info.name = kEntries[i].name;
        list.push_back(info);
    }
    return list;
}

namespace {

std::vector<std::uint8_t> EncodeAll(const std::vector<RoomInfo>& records)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(records.size() * kRoomInfoSize);
    for (const RoomInfo& info : records) {
        auto one = EncodeRoomInfo(info);
        bytes.insert(bytes.end(), one.begin(), one.end());
    }
    return bytes;
}

}  // namespace

int RoomInfoList::Load()
{
    std::vector<std::uint8_t> bytes;
    if (!ReadFileHead(RoomInfoFilePath(), kMaxRoomInfoRecords * kRoomInfoSize, bytes))
        return 1;
    // Whole records only: 100 bytes give 2, and the last 4 are ignored.
    std::size_t count = bytes.size() / kRoomInfoSize;
    records.reserve(records.size() + count);
    for (std::size_t i = 0; i < count; ++i) {
        // A record of zero bytes (a file zero-filled or full of holes) is no
        // room type: no name, no colour, no label; nor is one that reads as
        // such, so that what is saved loads back the same.
        RoomInfo info = DecodeRoomInfo(bytes.data() + i * kRoomInfoSize);
        // Skipped records close up, so a type's position in the list can be lower than its record
        // number in the file.
        if (info == RoomInfo{})
            continue;
        records.push_back(std::move(info));
    }
    return 0;
}

int RoomInfoList::Save(qv::FileError* cause, std::string* keptCopy) const
{
    if (records.empty())
        return 0;
    return WriteRecordFile(RoomInfoFilePath(), EncodeAll(records), cause, keptCopy) ? 0 : 1;
}

int RoomInfoList::Append(const RoomInfo& info)
{
    records.push_back(info);
    return 0;
}

const RoomInfo* RoomInfoList::At(std::size_t position) const
{
    // The pointer leads into the vector; an Append or Load that makes it grow leaves it dangling.
    return position < records.size() ? &records[position] : nullptr;
}

const RoomInfo* RoomInfoList::FindByIndex(int index) const
{
    for (const RoomInfo& info : records)
        if (info.index == index)
            return &info;
    return nullptr;
}

int UpdateRoomInfo(std::size_t position, const RoomInfo& info)
{
    // Success is 1 here, whereas Load, Save and Append give 0 for it.
    if (position >= TheRoomInfoList.records.size())
        return 0;
    TheRoomInfoList.records[position] = info;
    return 1;
}

std::string RoomInfoFilePath()
{
    return AppDataFilePath(kRoomInfoFileName);
}

int IsRoomInfoFileMissing()
{
    std::string path = RoomInfoFilePath();
    return path.empty() || !qv::GetFileStatus(path) ? 1 : 0;
}

int CreateDefaultRoomInfo()
{
    return WriteRecordFile(RoomInfoFilePath(), EncodeAll(DefaultRoomInfos())) ? 0 : 1;
}

int CreateRoomInfoFile()
{
    return CreateDefaultRoomInfo();
}

bool LoadRoomInfoAtStartup()
{
    // Only a missing file is replaced by defaults; one that exists but cannot be used is not
    // overwritten.
    const bool missing = IsRoomInfoFileMissing() != 0;
    if (missing)
        CreateRoomInfoFile();
    // The result is not needed: an unreadable file and one without usable records both leave the
    // list empty, which is tested next. This relies on the list being empty beforehand, since Load
    // appends.
    TheRoomInfoList.Load();
    if (!TheRoomInfoList.records.empty())
        return true;
    TheRoomInfoList.records = DefaultRoomInfos();
    // No folder to keep the file in: the program simply runs without one.
    qv::FileStatus folder;
    return !qv::GetFileStatus(AppDataFolder, &folder) || !folder.isDirectory;
}

std::string RoomInfoUnusableMessage()
{
    // The path is in file-system bytes and is converted so that the whole message is in one
    // encoding.
    return "部屋属性ファイルを使用できませんでした。\n"_cp932 + qv::Cp932FromFileSystemPath(RoomInfoFilePath()) +
           "\n標準の部屋属性を使用します。"_cp932;
}

qv::Brush RoomFillBrush(int hatchCode, COLORREF colour)
{
    // RoomOptionsWord stores codes outside 0..6 as 0, which is solid here too, so type and room
    // agree.
    switch (hatchCode) {
    case 1: return qv::Brush::Hatched(qv::HS_HORIZONTAL, colour);
    case 2: return qv::Brush::Hatched(qv::HS_VERTICAL, colour);
    case 3: return qv::Brush::Hatched(qv::HS_CROSS, colour);
    case 4: return qv::Brush::Hatched(qv::HS_BDIAGONAL, colour);
    case 5: return qv::Brush::Hatched(qv::HS_FDIAGONAL, colour);
    case 6: return qv::Brush::Hatched(qv::HS_DIAGCROSS, colour);
    default: return qv::Brush::Solid(colour);
    }
}
