// The room-type catalogue: fixed 48-byte records in the file "roominfo" of the
// application-data folder (no header, record i at byte 48 × i, at most 1000
// read), and the global list the room tools and dialogs use. A room keeps its
// type by value, so editing a type never changes rooms already drawn.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/colour.h"
#include "platform/file.h"
#include "platform/gdi_objects.h"

constexpr std::size_t kRoomInfoSize = 48;
constexpr std::size_t kRoomInfoNameField = 28;
constexpr std::size_t kMaxRoomInfoRecords = 1000;
constexpr std::size_t kDefaultRoomInfoCount = 22;
constexpr const char* kRoomInfoFileName = "roominfo";

struct RoomInfo {
    std::int16_t index = 0;        // 0: the type's number, stored in a room's subtype
    std::int16_t colourIndex = 0;  // 2: index into DocSettings::roomColors
    std::int16_t hatchCode = 0;    // 4: 0 solid, 1..6 hatch brushes, 7 and above solid
    std::int16_t showName = 0;     // 6: the label shows the type's name
    std::int16_t sizeMode = 0;     // 8: size in jo: 0 none, 1 number, other number and "帖"
    std::int16_t roomClass = 0;    // 10: 0 below all rooms, 1 inset, 3 tatami, other ordinary
    float reserved1 = 0;           // 12: carried unchanged
    float reserved2 = 0;           // 16: carried unchanged
    std::string name;              // 20: char[28], CP932, at most 27 bytes

    bool operator==(const RoomInfo&) const = default;
};

// The 48 bytes of one record (the name cut to 27 bytes and NUL-padded).
std::array<std::uint8_t, kRoomInfoSize> EncodeRoomInfo(const RoomInfo& info);
// One record from 48 bytes; a name without a NUL keeps its first 27 bytes.
RoomInfo DecodeRoomInfo(const std::uint8_t* data);

// The 22 types written when the file is missing.
std::vector<RoomInfo> DefaultRoomInfos();

// The room types in file order. A type is addressed by its position here (the
// palette's choice, UpdateRoomInfo) or by its `index` (a room's subtype).
struct RoomInfoList {
    std::vector<RoomInfo> records;

    // Appends the file's records after those already held: 0, or 1 when the
    // file cannot be opened or read (the list is then unchanged). At most 1000
    // records are read; a trailing partial record is ignored, and so is a
    // record of 48 zero bytes (or one that reads as such: no name, every
    // field 0), which is no room type.
    int Load();
    // Writes every record anew (the file truncated to them): 0, or 1 when the
    // file cannot be written (`cause` says why; the file is left as it was).
    // An empty list writes nothing and gives 0.
    int Save(qv::FileError* cause = nullptr, std::string* keptCopy = nullptr) const;
    void Clear() { records.clear(); }
    // Appends one record at the end: 0.
    int Append(const RoomInfo& info);

    std::size_t Size() const { return records.size(); }
    // The record at `position`, or null beyond the end.
    const RoomInfo* At(std::size_t position) const;
    // The first record whose `index` is `index`, or null.
    const RoomInfo* FindByIndex(int index) const;
};

// The program's one catalogue.
extern RoomInfoList TheRoomInfoList;

// Overwrites the global list's record at `position` (from 0): 1, or 0 when the
// list is shorter and nothing changed. Memory only.
int UpdateRoomInfo(std::size_t position, const RoomInfo& info);

// The catalogue file's path (empty while AppDataFolder is not set).
std::string RoomInfoFilePath();
// 1 when the catalogue file does not exist, else 0.
int IsRoomInfoFileMissing();
// Writes the 22 default types: 0, or 1 when the file cannot be written (a
// missing folder, or a file that cannot be opened for writing).
int CreateDefaultRoomInfo();
// The document's step that writes the defaults: CreateDefaultRoomInfo().
int CreateRoomInfoFile();

// The document's construction: writes the default types when the file is
// missing, then loads it. A file that yields no types (empty, shorter than a
// record, not a plain file, a link that leads nowhere) leaves the built-in
// types of DefaultRoomInfos() in force for the run, and the file as it is
// until the user saves room types: false then, where the application-data
// folder exists (the caller says once that the file could not be used).
bool LoadRoomInfoAtStartup();
// What the caller says then (CP932): the file's path and that the built-in
// types are used.
std::string RoomInfoUnusableMessage();

// The brush of a room type's hatch code (a room's word2 / 100): 1 horizontal,
// 2 vertical, 3 cross, 4 back diagonal, 5 forward diagonal, 6 diagonal cross
// hatching, any other code solid. The painter and the room type settings'
// swatches and preview fill with it.
qv::Brush RoomFillBrush(int hatchCode, COLORREF colour);
