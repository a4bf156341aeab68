/*
 * Runs OffsetEntity over a table of entity records and checks that coordinates shift by dx or dy
 * while the remaining values stay exactly as they were. A table row supplies the type, the tags
 * and a role string; the test fills the values from the roles, keeps a copy, offsets the entity in
 * place and compares value by value. A separate test builds a linked list through CreateEntity and
 * offsets it from its second node, to show where the list form starts.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "model/entity.h"
#include "model/entity_offset.h"

namespace {

// One entity and, per value, what an offset must do to it: 'x' moves by dx,
// 'y' by dy, '-' stays.
struct OffsetCase {
    const char* name;
    int type;
    std::vector<std::int16_t> tags;  // empty for the untagged types
    // One character per value, so its length also fixes how many values the test builds; a tagged
    // row needs one tag per character.
    const char* roles;
};

// GoogleTest finds this overload by argument lookup and prints the row's name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const OffsetCase& c, std::ostream* os) { *os << c.name; }

// The two shifts differ in size and sign, so swapped axes or a wrong sign cannot pass unnoticed.
constexpr float kDx = 1000.0f;
constexpr float kDy = -250.0f;
constexpr float kFar = 9999999.0f;

class EntityOffset : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(EntityOffset, MovesEveryCoordinateAndNothingElse)
{
    const OffsetCase& c = GetParam();
    const std::string roles = c.roles;
    Entity e;
    e.type = static_cast<std::int16_t>(c.type);
    e.tags = c.tags;
    // Gives 3, 13, 23 and so on: distinct whole numbers, small enough that adding a shift is exact
    // in float and the test may compare with EXPECT_EQ.
    for (std::size_t i = 0; i < roles.size(); ++i)
        e.values.push_back(static_cast<float>(10 * i + 3));
    // A guide holds two points as x, y, x, y. The coordinate along its run sits at minus and plus
    // kFar, and those ends must stay put while the other coordinate moves.
    if (c.type == kEntityHGuide) {
        e.values[0] = -kFar;
        e.values[2] = kFar;
    } else if (c.type == kEntityVGuide) {
        e.values[1] = -kFar;
        e.values[3] = kFar;
    }
    e.valueCount = static_cast<std::int16_t>(e.values.size());
    // OffsetEntity writes into the entity itself, so the starting values have to be copied first.
    const std::vector<float> before = e.values;

    OffsetEntity(&e, kDx, kDy);

    // Stops here if the size changed, since the loop below indexes both vectors by the length of
    // the roles.
    ASSERT_EQ(e.values.size(), before.size());
    for (std::size_t i = 0; i < roles.size(); ++i) {
        // For the circle, roles "xy-", 3 becomes 1003, 13 becomes -237 and 23 stays 23.
        const float expected = before[i] + (roles[i] == 'x' ? kDx : roles[i] == 'y' ? kDy : 0.0f);
        EXPECT_EQ(e.values[i], expected) << c.name << " value " << i;
    }
}

// The four dimension layouts share one entity type and leave the subtype at its default, so only
// the tags and their number tell them apart. Here tags 21, 22, 40, 41, 50 and 51 mark coordinates;
// the nine values before them stay.
const std::vector<std::int16_t> kLinearDimTags = {10, 11, 12, 13, 14, 15, 16, 18, 19, 21, 22, 40, 41, 50, 51};
// The pairs 23, 24 and 42, 43 move, while 25 to 27 between them stay.
const std::vector<std::int16_t> kAngleDimTags = {10, 11, 12, 13, 14, 15, 16, 18, 19, 23, 24, 25, 26, 27, 42, 43};
const std::vector<std::int16_t> kPerimeterDimTags = {10, 11, 12, 13, 14, 40, 41, 50, 51, 60, 61, 42, 43};
// Tag 20 belongs to the leading values that stay here, although in a point or a line it marks a y.
const std::vector<std::int16_t> kChainDimTags = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                                                 40, 41, 50, 51, 60, 61};

// Tags in paint and hatch depend on their place in a record: in the first paint row 0 and 2 are an
// x and a y, 3 stays, then 4 and 5 move. Where the record breaks off after 0 and 2, those two
// values stay as well.
INSTANTIATE_TEST_SUITE_P(
    EveryType, EntityOffset,
    ::testing::Values(
        OffsetCase{"point", kEntityPoint, {10, 20}, "xy"},
        OffsetCase{"module reference", kEntityModuleRef, {10, 20, 30}, "---"},
        OffsetCase{"line", kEntityLine, {10, 20, 11, 22}, "xyxy"},
        OffsetCase{"horizontal guide", kEntityHGuide, {10, 20, 11, 22}, "-y-y"},
        OffsetCase{"vertical guide", kEntityVGuide, {10, 20, 11, 22}, "x-x-"},
        OffsetCase{"spline", kEntitySpline, {10, 20, 10, 20, 10, 20}, "xyxyxy"},
        OffsetCase{"free-hand curve", kEntityFreehand, {}, "xyxyxyxy"},
        OffsetCase{"room outline", kEntityRoomOutline, {1, 1, 1, 1, 1, 1}, "xyxyxy"},
        OffsetCase{"circle", kEntityCircle, {10, 20, 40}, "xy-"},
        OffsetCase{"arc, found by its tags", kEntityArc, {40, 50, 10, 51, 20}, "--x-y"},
        OffsetCase{"text", kEntityText, {10, 20, 30, 40, 50}, "xy---"},
        OffsetCase{"leader text of two points", kEntityLeaderText, {10, 20, 30, 40, 50, 60, 61, 70, 71},
                   "xy---xyxy"},
        OffsetCase{"leader text with a tail", kEntityLeaderText,
                   {10, 20, 30, 40, 50, 60, 61, 70, 71, 80, 81}, "xy---xyxyxy"},
        OffsetCase{"leader text cut short", kEntityLeaderText, {10, 20, 30, 40, 50, 60, 61}, "xy---xy"},
        OffsetCase{"distance dimension", kEntityDimension, kLinearDimTags, "---------xyxyxy"},
        OffsetCase{"chain dimension", kEntityDimension, kChainDimTags, "-----------xyxyxyxy"},
        OffsetCase{"angle dimension", kEntityDimension, kAngleDimTags, "---------xy---xy"},
        OffsetCase{"perimeter dimension", kEntityDimension, kPerimeterDimTags, "-----xyxyxyxy"},
        OffsetCase{"paint of edges and an arc", kEntityPaint, {10, 20, 0, 2, 3, 4, 5, 10, 20, 10, 20},
                   "xyxy-xyxyxy"},
        OffsetCase{"paint of a circle", kEntityPaint, {50, 51, 52}, "xy-"},
        OffsetCase{"paint with a record cut short", kEntityPaint, {10, 20, 0, 2}, "xy--"},
        OffsetCase{"hatch", kEntityHatch, {2, 0, 0, 60, 61, 62, 63, 10, 20, 1, 2, 3, 4, 5},
                   "---xyxyxyxy-xy"},
        OffsetCase{"hatch of a circle", kEntityHatch, {1, 0, 0, 60, 61, 62, 63, 50, 51, 52}, "---xyxyxy-"},
        OffsetCase{"image", kEntityImage, {10, 20, 11, 22}, "xyxy"},
        OffsetCase{"polygon", kEntityPolygon, {}, "xyxyxy"},
        OffsetCase{"part", kEntityPart, {10, 20, 11, 22}, "xy--"},
        OffsetCase{"room", kEntityRoomLines, {10, 20, 10, 20, 10, 20, 10, 20}, "xyxyxyxy"},
        OffsetCase{"door", 120, {}, "xyxy"},
        OffsetCase{"polyline fitting", kEntityFittingPolyline, {}, "xyxyxy"},
        OffsetCase{"stairs", kEntityStairs2, {}, "xyxyxyxy"},
        OffsetCase{"equipment", kEntityEquipment, {}, "xy---"},
        OffsetCase{"pillar", kEntityPillar, {}, "xy--"},
        OffsetCase{"wall", kEntityWall, {}, "xyxyxy"},
        OffsetCase{"area table", kEntityAreaTable, {}, "xyxy-----"},
        OffsetCase{"text without values", kEntityText, {}, ""}),
    [](const ::testing::TestParamInfo<OffsetCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, and names
        // must be unique: "free-hand curve" becomes "free_hand_curve".
        std::string name;
        for (const char* p = info.param.name; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

TEST(EntityOffsetList, MovesEveryEntityFromTheFirstOn)
{
    EntityList list;
    const std::int16_t tags[2] = {kTagX, kTagY};
    // Places the points at (0, 0), (1, 0) and (2, 0), so each node can be told by its x.
    for (int i = 0; i < 3; ++i) {
        EntityAttr a;
        a.type = kEntityPoint;
        a.valueCount = 2;
        const float v[2] = {static_cast<float>(i), 0.0f};
        ASSERT_EQ(CreateEntity(a, nullptr, &list, tags, 0, v, nullptr), 0);
    }
    // Starting at the second node leaves the head alone: x goes from 1 to 6 and from 2 to 7, and y
    // from 0 to 7 in both.
    OffsetEntityList(list.head->next, 5.0f, 7.0f);
    EXPECT_EQ(list.head->values, (std::vector<float>{0.0f, 0.0f}));
    EXPECT_EQ(list.head->next->values, (std::vector<float>{6.0f, 7.0f}));
    EXPECT_EQ(list.tail->values, (std::vector<float>{7.0f, 7.0f}));
}

}  // namespace
