// A room's name taken back from its label, for a room whose type the
// room-type list no longer has.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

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

// The jo figure is what "%0.1f" writes, trailing zeros trimmed: halves of a
// tenth exactly (rounded to even), just beside them, negative, beyond the
// buffer's width, not numbers; and random areas up to a square kilometre.
TEST(RoomLabel, TheJoFigureIsThatOfTheFormatter)
{
    const auto printed = [](double areaMm2) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%0.1f", areaMm2 / kMm2PerJo);
        std::string text = buffer;
        if (text.find('.') != std::string::npos) {
            while (text.size() > 1 && text.back() == '0')
                text.pop_back();
            if (text.size() > 1 && text.back() == '.')
                text.pop_back();
        }
        return text;
    };
    std::vector<double> areas = {0.0, -0.0, 0.25 * kMm2PerJo, 0.75 * kMm2PerJo, 2.5 * kMm2PerJo, 0.05 * kMm2PerJo,
                                 0.15 * kMm2PerJo, 6e6, -6e6, 9.95 * kMm2PerJo, 1e300, -1e300, 1e60,
                                 std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    for (double tenths = 0; tenths < 200; tenths += 1) {
        const double tie = (tenths + 0.5) / 10 * kMm2PerJo;
        areas.push_back(tie);
        areas.push_back(std::nextafter(tie, 0.0));
        areas.push_back(std::nextafter(tie, 1e300));
    }
    std::mt19937_64 random(46);
    std::uniform_real_distribution<double> area(0.0, 1e12);
    for (int i = 0; i < 2000; ++i)
        areas.push_back(area(random));
    for (double a : areas)
        EXPECT_EQ(JoText(a), printed(a)) << a;
}

}  // namespace
