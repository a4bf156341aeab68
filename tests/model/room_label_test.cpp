// A room's name taken back from its label, for a room whose type the
// room-type list no longer has.
#include <gtest/gtest.h>

#include <string>

#include "model/room_label.h"
#include "platform/cp932.h"

namespace {

TEST(RoomLabel, TheNameIsTheLabelWithoutItsSize)
{
    const std::string name = qv::Utf8ToCp932("和室");
    const std::string jo = qv::Utf8ToCp932("帖");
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
        {"a label edited by hand is the name", qv::Utf8ToCp932("寝室"), 1, 2, qv::Utf8ToCp932("寝室")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoomNameOfLabel(c.label, c.drawName, c.sizeMode, six, stored), c.expected) << c.why;
}

}  // namespace
