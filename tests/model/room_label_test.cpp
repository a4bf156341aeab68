// A room's name taken back from its label, for a room whose type the
// room-type list no longer has.
#include <gtest/gtest.h>

#include <string>

#include "model/room_label.h"
#include "platform/cp932_literal.h"

namespace {

TEST(RoomLabel, TheNameIsTheLabelWithoutItsSize)
{
    const std::string name = "和室"_cp932;
    const std::string jo = "帖"_cp932;
    const double six = 6e6;          // 3.6 jo
    const double stored = 5e6;       // 3 jo
    struct Case {
        const char* why;
        std::string label;
        int drawName, sizeMode;
        std::string expected;
    };
    const Case cases[] = {
        {"the name and the jo with 帖", name + "3.6" + jo, 1, 2, name},
        {"the name and the jo", name + "3.6", 1, 1, name},
        {"the jo of the area the room keeps", name + "3" + jo, 1, 2, name},
        {"the name alone", name, 1, 0, name},
        {"a size mode out of range shows the name alone", name + "3.6", 1, 7, name + "3.6"},
        {"no name drawn", "3.6" + jo, 0, 2, ""},
        {"an empty name", "3.6" + jo, 1, 2, ""},
        {"a label edited by hand is the name", "寝室"_cp932, 1, 2, "寝室"_cp932},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoomNameOfLabel(c.label, c.drawName, c.sizeMode, six, stored), c.expected) << c.why;
}

}  // namespace
