// The room-type file: loaded as at start-up, a room label made from every
// type, then saved and loaded back.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/room_info.h"
#include "platform/cp932.h"
#include "tests/fuzz/fuzz_drawing.h"
#include "model/room_label.h"

namespace {

// Whether a character of the CP932 text starts at byte `at` (at the end
// counts as a start).
bool StartsCharacter(const std::string& text, std::size_t at)
{
    std::size_t i = 0;
    while (i < at)
        i += qv::IsSjisLeadByte(static_cast<std::uint8_t>(text[i])) ? 2 : 1;
    return i == at;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ResetGlobals();
    fuzz::WriteInput(RoomInfoFilePath(), data, size);
    TheRoomInfoList.Clear();
    if (TheRoomInfoList.Load() != 0)
        fuzz::Fail("the room-type file could not be read");
    if (TheRoomInfoList.records.size() > kMaxRoomInfoRecords)
        fuzz::Fail("more room types than the catalogue holds");

    for (const RoomInfo& info : TheRoomInfoList.records) {
        if (info.name.size() >= kRoomInfoNameField || !StartsCharacter(info.name, info.name.size()))
            fuzz::Fail("a room-type name ends in half a character or is too long");
        // The size follows the name as characters of its own.
        const std::string label = RoomTypeLabel(info.index, 11, 1656200.0 * 4.5);
        if (label.size() < 3 || label.compare(label.size() - 3, 3, "4.5") != 0 ||
            !StartsCharacter(label, label.size() - 3))
            fuzz::Fail("a room label lost the start of its size");
    }

    // Compared as bytes: a carried float may be no number.
    auto image = [] {
        std::vector<std::array<std::uint8_t, kRoomInfoSize>> records;
        for (const RoomInfo& info : TheRoomInfoList.records)
            records.push_back(EncodeRoomInfo(info));
        return records;
    };
    const auto loaded = image();
    if (TheRoomInfoList.Save() != 0)
        fuzz::Fail("the room types could not be written");
    if (!loaded.empty()) {
        TheRoomInfoList.Clear();
        if (TheRoomInfoList.Load() != 0 || image() != loaded)
            fuzz::Fail("the room types written do not load back");
    }
    TheRoomInfoList.Clear();
    return 0;
}
