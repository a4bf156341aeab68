#include "model/room_info.h"

#include "model/record_file.h"
#include "model/settings_globals.h"
#include "platform/binary_io.h"
#include "platform/cp932.h"
#include "platform/paths.h"

#include <algorithm>

RoomInfoList TheRoomInfoList;

std::array<std::uint8_t, kRoomInfoSize> EncodeRoomInfo(const RoomInfo& info)
{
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
    static const Entry kEntries[kDefaultRoomInfoCount] = {
        {"\x98\x61\x8e\xba", 3, 3},                          // 和室
        {"\x97\x6d\x8e\xba", 0, 2},                          // 洋室
        {"\x83\x8a\x83\x72\x83\x93\x83\x4f", 1, 2},          // リビング
        {"\x83\x5f\x83\x43\x83\x6a\x83\x93\x83\x4f", 1, 2},  // ダイニング
        {"\x83\x4c\x83\x62\x83\x60\x83\x93", 2, 2},          // キッチン
        {"D.K", 2, 2},
        {"\x90\xf4\x96\xca", 2, 2},                          // 洗面
        {"\x97\x81\x8e\xba", 2, 2},                          // 浴室
        {"\x83\x67\x83\x43\x83\x8c", 2, 2},                  // トイレ
        {"\x8c\xba\x8a\xd6", 0, 2},                          // 玄関
        {"\x83\x7a\x81\x5b\x83\x8b", 0, 2},                  // ホール
        {"\x98\x4c\x89\xba", 0, 2},                          // 廊下
        {"\x89\x9f\x93\xfc", 4, 2},                          // 押入
        {"\x8e\xfb\x94\x5b", 4, 2},                          // 収納
        {"\x94\x5b\x8c\xcb", 4, 2},                          // 納戸
        {"\xb8\xdb\xb0\xbe\xde\xaf\xc4", 4, 2},              // ｸﾛｰｾﾞｯﾄ (half-width)
        {"\x8f\xb0\x82\xcc\x8a\xd4", 0, 2},                  // 床の間
        {"\x90\x81\x82\xab\x94\xb2\x82\xaf", 0, 2},          // 吹き抜け
        {"\x83\x78\x83\x89\x83\x93\x83\x5f", 5, 1},          // ベランダ
        {"\x83\x6f\x83\x8b\x83\x52\x83\x6a\x81\x5b", 5, 1},  // バルコニー
        {"\x83\x65\x83\x89\x83\x58", 5, 0},                  // テラス
        {"\x89\xae\x8d\xaa\x97\xa0", 0, 2},                  // 屋根裏
    };
    std::vector<RoomInfo> list;
    list.reserve(kDefaultRoomInfoCount);
    for (std::size_t i = 0; i < kDefaultRoomInfoCount; ++i) {
        RoomInfo info;
        info.index = static_cast<std::int16_t>(i);
        info.colourIndex = kEntries[i].colourIndex;
        info.hatchCode = 0;
        info.showName = 1;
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
    std::size_t count = bytes.size() / kRoomInfoSize;
    records.reserve(records.size() + count);
    for (std::size_t i = 0; i < count; ++i)
        records.push_back(DecodeRoomInfo(bytes.data() + i * kRoomInfoSize));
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
    const bool missing = IsRoomInfoFileMissing() != 0;
    if (missing)
        CreateRoomInfoFile();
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
    return qv::Utf8ToCp932("部屋属性ファイルを使用できませんでした。") + "\n" +
           qv::Cp932FromFileSystemPath(RoomInfoFilePath()) + "\n" +
           qv::Utf8ToCp932("標準の部屋属性を使用します。");
}

qv::Brush RoomFillBrush(int hatchCode, COLORREF colour)
{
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
