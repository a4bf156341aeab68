// The room-type list of the plan tests (the room tool, the room palette and
// the room property dialog).
#pragma once

#include <vector>

#include "model/room_info.h"
#include "platform/cp932.h"

// The room types of the tests, by position: 和室 (name, jo and 帖), 洋室 (name
// and jo, its colour index and hatch code out of range), a type with neither
// name nor size, a type with only the jo value, and one whose size mode is 7.
inline std::vector<RoomInfo> TestRoomTypes()
{
    auto type = [](int index, int colour, int hatch, int name, int size, int roomClass, const char* utf8) {
        RoomInfo r;
        r.index = static_cast<std::int16_t>(index);
        r.colourIndex = static_cast<std::int16_t>(colour);
        r.hatchCode = static_cast<std::int16_t>(hatch);
        r.showName = static_cast<std::int16_t>(name);
        r.sizeMode = static_cast<std::int16_t>(size);
        r.roomClass = static_cast<std::int16_t>(roomClass);
        r.reserved1 = 2400.0f;
        r.name = qv::Utf8ToCp932(utf8);
        return r;
    };
    return {type(0, 3, 2, 1, 2, 3, "和室"), type(5, 40, 9, 1, 1, 2, "洋室"), type(7, 1, 0, 0, 0, 2, "廊下"),
            type(8, 2, 0, 0, 1, 2, "納戸"), type(9, 4, 0, 1, 7, 2, "玄関")};
}
