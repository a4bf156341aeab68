#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file_fixture.h"
#include "model/plan_info.h"
#include "platform/cp932_literal.h"

TEST(PlanInfo, EncodeDecodeKeepsEveryField)
{
    PlanInfo info;
    info.magic = {'Q', 'V', 'M', 0};
    info.name = "山田邸"_cp932;
    info.author = std::string(40, 'a');
    info.reserved106[10] = 3;
    info.password = "12345678";
    info.protection = 2;
    info.byte127 = 1;
    info.reserved128[0] = 9;
    info.version = 2;
    info.createdDate = 991231;
    info.updatedDate = 20240630;
    info.scale = 50;
    info.reservedFloats = {1, 2, 3};
    const auto block = EncodePlanInfo(info);
    EXPECT_EQ(block[65 + 40], 0);   // the author keeps its NUL
    EXPECT_EQ(block[117 + 8], 0);   // and the password
    EXPECT_EQ(DecodePlanInfo(block.data()), info);
}

// Fields without their NUL (another program's or a damaged file) and texts
// too long for their field: as many bytes as leave room for the NUL, never
// half a double-byte character.
TEST(PlanInfo, FieldsWithoutTerminator)
{
    std::vector<std::uint8_t> b(kPlanInfoSize, 0);
    PutText(b, 4, std::string(61, 'n'));
    std::string kanji;
    for (int i = 0; i < 20; ++i)
        kanji += "漢"_cp932;  // 40 bytes; with "x" in front the 41st byte is a lead byte
    PutText(b, 65, "x" + kanji);
    PutText(b, 117, "123456789");
    const PlanInfo info = DecodePlanInfo(b.data());
    EXPECT_EQ(info.name, std::string(60, 'n'));
    EXPECT_EQ(info.author, std::string("x").append(kanji.substr(0, 38)));
    EXPECT_EQ(info.password, "12345678");

    PlanInfo longer;
    longer.password = "123456789";
    longer.name = std::string(70, 'm');
    const auto block = EncodePlanInfo(longer);
    EXPECT_EQ(TextAt(std::vector<std::uint8_t>(block.begin(), block.end()), 117, 9), "12345678");
    EXPECT_EQ(block[64], 0);
}

TEST(PlanInfo, DatesSplitForTheDialog)
{
    struct Case {
        std::int32_t date;
        int year, month, day;
    };
    const Case cases[] = {
        {240315, 2024, 3, 15}, {491231, 2049, 12, 31}, {500101, 1950, 1, 1},
        {991231, 1999, 12, 31}, {20250704, 2025, 7, 4}, {0, 2000, 0, 0},
    };
    for (const Case& c : cases) {
        const PlanDate d = SplitPlanDate(c.date);
        EXPECT_EQ(d.year, c.year) << c.date;
        EXPECT_EQ(d.month, c.month) << c.date;
        EXPECT_EQ(d.day, c.day) << c.date;
    }
    EXPECT_EQ(JoinPlanDate(2024, 3, 15), 20240315);
    EXPECT_EQ(JoinPlanDate(999999, 99, 99), 2147483647);  // a typed year far too large does not wrap
}
