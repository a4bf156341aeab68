/*
 * Checks by hand-worked numbers how entities come out of BuildTransformedEntity after a move,
 * turn, scale or mirror. A typical test builds a source entity with Make, passes it with a
 * transform through Rebuild and compares the returned EntityRebuild with expected values, tags and
 * words. Other tests call the label, owner and scale helpers directly. The room tests share the
 * global TheRoomInfoList, so they clear it before filling it and again at the end. Coordinates are
 * compared with a tolerance because rotations leave small rounding errors.
 */
#include "tools/entity_transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/room_info.h"
#include "model/room_label.h"
#include "platform/cp932_literal.h"

namespace {

// Builds a source entity with fixed word3 and colour, so tests can check that both come through.
// The count is taken from e.values, not from the parameter, which has already been moved from. For
// tagged types the tags are brought to the length of the values: missing ones become 0 and surplus
// ones are dropped, so a test may leave tags out.
Entity Make(std::int16_t type, std::vector<float> values, std::vector<std::int16_t> tags = {},
            std::int16_t subtype = 0, std::int16_t word2 = 0)
{
    Entity e;
    e.type = type;
    e.subtype = subtype;
    e.word2 = word2;
    e.word3 = 3;
    e.colour = 0x123456;
    e.values = std::move(values);
    e.valueCount = static_cast<std::int16_t>(e.values.size());
    e.tags = std::move(tags);
    if (IsTaggedType(type))
        e.tags.resize(e.values.size(), 0);
    return e;
}

// Uses EXPECT_TRUE because the ASSERT macros return without a value and do not compile in a
// function that returns one. After a failed build the test therefore goes on with whatever r
// holds.
EntityRebuild Rebuild(const Entity& e, const EntityTransform& t)
{
    EntityRebuild r;
    EXPECT_TRUE(BuildTransformedEntity(e, t, &r));
    return r;
}

// The size check must be an ASSERT and come first, since the loop indexes expected by the length
// of actual. The ASSERT leaves only this helper; the calling test carries on. The return type has
// to stay void for it.
void ExpectValues(const std::vector<float>& actual, const std::vector<float>& expected, float tol = 1e-3f)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], tol) << "value " << i;
}

// Base (100, 100) to (200, 300), doubled and turned a quarter counter-clockwise:
// p' = (200, 300) + 2 R90 (p - (100, 100)).
const EntityTransform kTurnDouble = MakeMoveTransform(100, 100, 200, 300, 2.0, 90.0);

}  // namespace

TEST(EntityTransform, MoveLinesCirclesAndArcsByHand)
{
    // The second point lies (10, 0) from the base; a quarter turn makes that (0, 10), doubling
    // makes it (0, 20), and the target (200, 300) brings it to (200, 320). The source has no tags
    // of its own here, yet the result carries a fresh set, two per point.
    EntityRebuild line = Rebuild(Make(kEntityLine, {100, 100, 110, 100}), kTurnDouble);
    ExpectValues(line.values, {200, 300, 200, 320});
    EXPECT_EQ(line.service, RebuildService::entity);
    EXPECT_EQ(line.attr.word3, 3);
    EXPECT_EQ(line.colour, 0x123456u);
    EXPECT_EQ(line.tags, (std::vector<std::int16_t>{10, 20, 11, 22}));

    EntityRebuild circle = Rebuild(Make(kEntityCircle, {110, 100, 5}), kTurnDouble);
    ExpectValues(circle.values, {200, 320, 10});

    // Counter-clockwise arc, centre (100, 100), radius 10, 0 to 90 degrees.
    EntityRebuild arc = Rebuild(Make(kEntityArc, {100, 100, 10, 0, 90}, {}, 1), kTurnDouble);
    // Centre goes to the target, the radius doubles, and both angles gain 90. The direction in
    // subtype stays 1, because a turn does not reverse an arc.
    ExpectValues(arc.values, {200, 300, 20, 90, 180});
    EXPECT_EQ(arc.attr.subtype, 1);

    // Plain translation keeps radii and angles.
    const EntityTransform shift = MakeMoveTransform(0, 0, 5, -7, 1.0, 0.0);
    ExpectValues(Rebuild(Make(kEntityArc, {0, 0, 10, 30, 300}, {}, -1), shift).values, {5, -7, 10, 30, 300});
}

TEST(EntityTransform, TextAnglesWrapIntoOneTurn)
{
    // Each row gives a start angle, a turn and the sum brought into 0 to 360: 350 + 20 = 370
    // becomes 10, and -5 becomes 355 even with no turn. The 0.004 row shows that a tiny turn still
    // counts for the angle, though it leaves the point alone.
    const struct {
        float angle;
        double turn;
        float expected;
    } cases[] = {{350, 20, 10}, {-5, 0, 355}, {0, 0.004, 0.004f}, {90, -90, 0}};
    for (const auto& c : cases) {
        const EntityTransform t = MakeMoveTransform(0, 0, 0, 0, 1.0, c.turn);
        EntityRebuild text = Rebuild(Make(kEntityText, {10, 0, 50, 40, c.angle}), t);
        EXPECT_NEAR(text.values[4], c.expected, 1e-4) << c.angle << " + " << c.turn;
    }
    // A rotation below 0.005 degrees does not move the point.
    EntityRebuild tiny = Rebuild(Make(kEntityText, {1000, 0, 50, 40, 0}),
                                 MakeMoveTransform(0, 0, 0, 0, 1.0, 0.004));
    // A real turn by 0.004 degrees would lift a point at x = 1000 by about 0.07, so an exact zero
    // proves that the rotation was skipped.
    EXPECT_FLOAT_EQ(tiny.values[1], 0.0f);

    Entity text = Make(kEntityText, {110, 100, 50, 40, 350});
    text.text = "AB";
    text.font = "Face";
    EntityRebuild r = Rebuild(text, kTurnDouble);
    // Width and height double from 50 and 40, and the angle 350 + 90 = 440 wraps to 80.
    ExpectValues(r.values, {200, 320, 100, 80, 80});
    EXPECT_EQ(r.text, "AB");
    EXPECT_EQ(r.font, "Face");  // the text keeps its face
}

TEST(EntityTransform, RoomAreaAndLabelFollowTheScale)
{
    // The catalogue is global, so entries from another test could supply a wrong name. Index 5 is
    // the key that the room's subtype refers to below.
    TheRoomInfoList.Clear();
    RoomInfo info;
    info.index = 5;
    info.name = "LDK";
    TheRoomInfoList.Append(info);
    // 3640 x 2730 = 6 jo.
    const std::vector<float> rect = {0, 0, 3640, 0, 3640, 2730, 0, 2730, 0, 0};
    const std::vector<std::int16_t> tags(10, 10);
    Entity room = Make(kEntityRoomRect, rect, tags, 5, 1);
    room.aux1 = 2400;
    room.aux2 = 150;

    EntityRebuild moved = Rebuild(room, MakeMoveTransform(0, 0, 1000, 1000, 1.0, 0.0));
    EXPECT_EQ(moved.service, RebuildService::room);
    EXPECT_EQ(moved.roomLabel, "6");
    // The outline is in millimetres and the area in square metres: 3.64 x 2.73 = 9.9372. With
    // word2 at 1 the label is the bare number.
    EXPECT_NEAR(moved.roomArea, 9.9372f, 1e-4);
    EXPECT_EQ(moved.aux1, 2400.0f);
    EXPECT_EQ(moved.aux2, 150.0f);
    EXPECT_NEAR(moved.values[2], 4640, 1e-3);

    room.word2 = 12;  // name, number and jo
    // Area grows with the square of the scale, so 6 jo become 24 and 9.9372 becomes 39.7488. The
    // 45 degree turn must not affect either.
    EntityRebuild doubled = Rebuild(room, MakeMoveTransform(0, 0, 0, 0, 2.0, 45.0));
    EXPECT_EQ(doubled.roomLabel, "LDK24帖"_cp932);
    EXPECT_NEAR(doubled.roomArea, 39.7488f, 1e-3);

    // Mirroring reverses the direction in which the outline runs, but the area must stay positive.
    EntityRebuild mirrored = Rebuild(room, MakeMirrorTransform(0, 0, false));
    EXPECT_NEAR(mirrored.roomArea, 9.9372f, 1e-4);
    EXPECT_NEAR(mirrored.values[2], -3640, 1e-3);

    room.subtype = 99;  // a room type missing from the catalogue: no name
    EXPECT_EQ(Rebuild(room, MakeMirrorTransform(0, 0, false)).roomLabel, "6帖"_cp932);
    TheRoomInfoList.Clear();
}

TEST(EntityTransform, RoomLabelIsCutAtACharacterBoundary)
{
    TheRoomInfoList.Clear();
    RoomInfo info;
    info.index = 1;
    info.name = std::string(33, 'a');
    TheRoomInfoList.Append(info);
    // 33 bytes of name, "6" and the two-byte suffix do not fit into 35.
    const std::string label = RoomTypeLabel(1, 12, 3640.0 * 2730.0);
    // The full label would take 33 + 1 + 2 = 36 bytes. Cutting it at 35 would leave half of the
    // two-byte character, so the whole character goes and 34 bytes remain.
    EXPECT_EQ(label, std::string(33, 'a') + "6");
    TheRoomInfoList.Clear();
}

TEST(EntityTransform, ObjectsKeepTheirSizeAndWords)
{
    // A pillar keeps its size under any scale.
    EntityRebuild pillar = Rebuild(Make(kEntityPillar, {110, 100, 150, 2}, {}, 1), kTurnDouble);
    // Only the position follows the transform: (110, 100) lands on (200, 320), while 150 and 2
    // pass through unscaled.
    EXPECT_EQ(pillar.service, RebuildService::composite);
    ExpectValues(pillar.values, {200, 320, 150, 2});

    // An equipment symbol turns with the move; a mirror keeps its angle.
    EntityRebuild setubi = Rebuild(Make(kEntityEquipment, {100, 100, 90, 7, 8}), kTurnDouble);
    EXPECT_EQ(setubi.service, RebuildService::setubi);
    // The angle turns from 90 to 180, and the last two values are written as 0 whatever the source
    // held, here 7 and 8.
    ExpectValues(setubi.values, {200, 300, 180, 0, 0});
    ExpectValues(Rebuild(Make(kEntityEquipment, {100, 100, 90, 7, 8}), MakeMirrorTransform(0, 0, false)).values,
                 {-100, 100, 90, 0, 0});

    // An image keeps size and orientation.
    EntityRebuild image = Rebuild(Make(kEntityImage, {110, 100, 210, 150}), kTurnDouble);
    // The first corner moves to (200, 320); the second is set from the old extent of 100 x 50,
    // giving (300, 370), so neither scale nor turn reaches the size.
    ExpectValues(image.values, {200, 320, 300, 370});

    // Fittings and stairs keep aux1, aux2 and every word.
    Entity stairs = Make(kEntityStairs, {100, 100, 110, 100, 110, 110}, {}, 11, 0);
    stairs.aux1 = 2400;
    stairs.aux2 = 910;
    EntityRebuild s = Rebuild(stairs, kTurnDouble);
    // The outline does scale and turn: the last point, (10, 10) from the base, becomes (-20, 20)
    // from the target. Only aux1 and aux2 are left unscaled.
    ExpectValues(s.values, {200, 300, 200, 320, 180, 320});
    EXPECT_EQ(s.attr.subtype, 11);
    EXPECT_EQ(s.aux2, 910.0f);
    EXPECT_EQ(s.aux1, 2400.0f);

    // An area table keeps its size; its sums are the add's.
    EntityRebuild table = Rebuild(Make(kEntityAreaTable, {0, 0, 3600, 800, 400, 1, 0, 0, 0}),
                                  MakeMoveTransform(0, 0, 50, 60, 3.0, 30.0));
    // The corner (0, 0) goes to (50, 60) and the opposite one keeps its distance of 3600 x 800, so
    // scale 3 and the 30 degree turn have no effect on the box.
    ExpectValues(table.values, {50, 60, 3650, 860, 400, 1, 0, 0, 0});
}

TEST(EntityTransform, PartHeadersAndGuideLines)
{
    EntityRebuild part = Rebuild(Make(kEntityPart, {100, 100, 1.5f, 350}), kTurnDouble);
    // A part header holds its own scale and angle, which combine with the move: 1.5 x 2 = 3, and
    // 350 + 90 wraps to 80.
    ExpectValues(part.values, {200, 300, 3, 80});
    EXPECT_EQ(part.tags, (std::vector<std::int16_t>{10, 20, 11, 22}));

    const Entity guide = Make(kEntityHGuide, {-9999999, 50, 9999999, 50});
    EntityRebuild shifted = Rebuild(guide, MakeMoveTransform(0, 0, 10, 20, 1.0, 0.0));
    EXPECT_EQ(shifted.attr.type, kEntityHGuide);
    // Only the y of the guide moves. The far ends stay at exactly -9999999 and 9999999 instead of
    // shifting by 10.
    ExpectValues(shifted.values, {-9999999, 70, 9999999, 70});
    // A quarter turn about (0, 0) takes the guide y = 50 to x = -50.
    EntityRebuild turned = Rebuild(guide, MakeMoveTransform(0, 0, 10, 20, 1.0, 90.0));
    // A quarter turn changes the entity type as well, since a horizontal guide cannot describe the
    // vertical result. The shift by 10 then takes x = -50 to -40.
    EXPECT_EQ(turned.attr.type, kEntityVGuide);
    ExpectValues(turned.values, {-40, -9999999, -40, 9999999});
    EntityRebuild flipped = Rebuild(guide, MakeMirrorTransform(0, 10, true));
    // Reflection in y = 10 gives 2 x 10 - 50 = -30.
    ExpectValues(flipped.values, {-9999999, -30, 9999999, -30});
}

TEST(EntityTransform, MirrorsByHand)
{
    // With false the axis is vertical and x becomes 2 x 200 - x; with true it is horizontal and y
    // changes instead, so the 555 below has no effect. A line keeps its point order after the
    // mirror, but an image has its corners sorted again, lower x first.
    const EntityTransform at200 = MakeMirrorTransform(200, 0, false);
    ExpectValues(Rebuild(Make(kEntityLine, {0, 0, 100, 50}), at200).values, {400, 0, 300, 50});
    ExpectValues(Rebuild(Make(kEntityPoint, {10, 30}), MakeMirrorTransform(555, 0, true)).values, {10, -30});
    ExpectValues(Rebuild(Make(kEntityImage, {0, 0, 100, 50}), at200).values, {300, 0, 400, 50});

    // A counter-clockwise quarter arc mirrored in x = 0 covers the upper left quarter clockwise.
    EntityRebuild arc = Rebuild(Make(kEntityArc, {0, 0, 10, 0, 90}, {}, 1), MakeMirrorTransform(0, 0, false));
    // Each angle a becomes 180 - a, so 0 and 90 turn into 180 and 90. Start and end keep their
    // places, and the sweep is corrected by flipping subtype to -1. A source subtype of 0 flips to
    // 1, so it counts as clockwise.
    ExpectValues(arc.values, {0, 0, 10, 180, 90});
    EXPECT_EQ(arc.attr.subtype, -1);
    EXPECT_EQ(Rebuild(Make(kEntityArc, {0, 0, 10, 0, 90}, {}, 0), MakeMirrorTransform(0, 0, false)).attr.subtype,
              1);

    EntityRebuild text = Rebuild(Make(kEntityText, {10, 0, 50, 40, 30}), MakeMirrorTransform(0, 0, false));
    ExpectValues(text.values, {-10, 0, 50, 40, 30});
}

// Covers both the side word and the end points. Ends are ordered as whole points: sorting x and y
// separately would turn the diagonal case into (-100, 0) to (0, 100), which is off the mirrored
// wall.
TEST(EntityTransform, MirroredFittingsChangeSidesAndStayOnTheirWall)
{
    // For kinds 0, 2 and 3 of type 120 a vertical axis gives 3 - side, and a horizontal one swaps
    // 0 with 1 and 2 with 3. Kind 1 of that type changes only in the horizontal row, from 1 to 0.
    // The rows for types 121 and 125 and for kind 4 of type 120 keep their side.
    const struct {
        std::int16_t type, kind, side;
        bool horizontal;
        std::int16_t expected;
    } cases[] = {
        {120, 0, 0, false, 3}, {120, 0, 0, true, 1}, {120, 2, 1, false, 2}, {120, 3, 2, true, 3},
        {124, 0, 3, false, 0}, {120, 1, 1, false, 1}, {120, 1, 1, true, 0}, {122, 7, 0, true, 1},
        {124, 1, 2, true, 2},  {121, 0, 0, true, 0},  {125, 0, 1, false, 1}, {120, 4, 0, true, 0},
    };
    for (const auto& c : cases) {
        Entity fitting = Make(c.type, {0, 0, 900, 0}, {}, c.kind, c.side);
        EntityRebuild r = Rebuild(fitting, MakeMirrorTransform(1000, 0, c.horizontal));
        EXPECT_EQ(r.attr.word2, c.expected) << c.type << "/" << c.kind << " side " << c.side;
    }
    // Horizontal: the ends in ascending x.
    ExpectValues(Rebuild(Make(120, {0, 0, 900, 0}), MakeMirrorTransform(1000, 0, false)).values,
                 {1100, 0, 2000, 0});
    // Diagonal on the wall y = x: its mirror lies on y = -x, ends taken as pairs.
    ExpectValues(Rebuild(Make(120, {0, 0, 100, 100}), MakeMirrorTransform(0, 0, false)).values,
                 {-100, 100, 0, 0});
    // Stairs change sides in either axis.
    EXPECT_EQ(Rebuild(Make(kEntityStairs, {0, 0, 100, 0}, {}, 1, 0), MakeMirrorTransform(0, 0, true)).attr.word2, 1);
    EXPECT_EQ(Rebuild(Make(kEntityStairs, {0, 0, 100, 0}, {}, 1, 1), MakeMirrorTransform(0, 0, false)).attr.word2, 0);
    EXPECT_EQ(Rebuild(Make(123, {0, 0, 100, 0}, {}, 0, 2), MakeMirrorTransform(0, 0, false)).attr.word2, 2);
}

TEST(EntityTransform, FillAndHatchBoundaries)
{
    // A paint of an arc record (clockwise, tag 1), a vertex, and the closing
    // vertex beyond the counted records.
    Entity paint = Make(kEntityPaint, {0, 0, 10, 10, 0, 0, 10, 10, 0},
                        {1, 2, 3, 4, 5, 10, 20, 10, 20}, 2);
    EntityRebuild m = Rebuild(paint, MakeMirrorTransform(0, 0, false));
    // The closing vertex (10, 0) becomes (-10, 0) although subtype counts only two records; if it
    // stayed behind, the outline would no longer close.
    ExpectValues(m.values, {0, 0, 10, -10, 0, 0, 10, -10, 0});
    // A mirror reverses the arc's direction, so its flag goes from 1 to 0.
    EXPECT_EQ(m.tags[0], 0);
    EXPECT_EQ(m.attr.subtype, 2);
    EntityRebuild s = Rebuild(paint, MakeMoveTransform(0, 0, 0, 0, 2.0, 0.0));
    ExpectValues(s.values, {0, 0, 20, 20, 0, 0, 20, 20, 0});

    Entity circleFill = Make(kEntityPaint, {5, 5, 3}, {50, 51, 52}, 1);
    ExpectValues(Rebuild(circleFill, MakeMoveTransform(0, 0, 1, 1, 2.0, 0.0)).values, {11, 11, 6});

    // A hatch: its box follows the boundary; tags 1..6 become 0.
    Entity hatch = Make(kEntityHatch, {100, 100, 0, 0, 0, 10, 20, 0, 0, 5, 5, 3},
                        {2, 0, 0, 60, 61, 62, 63, 10, 20, 50, 51, 52}, 1);
    EntityRebuild h = Rebuild(hatch, MakeMoveTransform(0, 0, 0, 0, 1.0, 90.0));
    // A quarter turn maps (x, y) to (-y, x). The box (0, 0) to (10, 20) becomes (-20, 0) to (0,
    // 10), stored again with the smaller corner first, and the circle centre (5, 5) goes to (-5,
    // 5). The leading 100, 100, 0 stay unchanged in spite of the turn.
    ExpectValues(h.values, {100, 100, 0, -20, 0, 0, 10, 0, 0, -5, 5, 3});
    EXPECT_EQ(h.tags[0], 2);
    for (int i = 1; i < 7; ++i)
        EXPECT_EQ(h.tags[i], 0);
}

TEST(EntityTransform, LeaderTextsAndDimensions)
{
    // Leader style 0: text at the leader's end after the mirror.
    Entity leader = Make(kEntityLeaderText, {0, 0, 100, 100, 0, 10, 10, 200, 10}, {}, 0);
    leader.text = "AB";
    EntityRebuild m = Rebuild(leader, MakeMirrorTransform(0, 0, false));
    // Q1 (-10, 10), Q2 (-200, 10) points left: x = -200 - 200 - 50, y = 10 - 50.
    ExpectValues(m.values, {-450, -40, 100, 100, 0, -10, 10, -200, 10});
    EXPECT_EQ(m.tags, (std::vector<std::int16_t>{10, 20, 30, 40, 50, 60, 61, 70, 71}));
    EntityRebuild moved = Rebuild(leader, MakeMoveTransform(0, 0, 0, 0, 2.0, 90.0));
    // Under a move the text point is transformed like the leader points, unlike in the mirror
    // above, where it is worked out anew from the leader's end.
    ExpectValues(moved.values, {0, 0, 200, 200, 90, -20, 20, -20, 400});

    // Angle dimension: centre (0, 0), radius 100, 0 to 90 degrees, mirrored in x = 0.
    std::vector<float> angle(16, 0.0f);
    angle[11] = 100;
    angle[13] = 90;
    EntityRebuild a = Rebuild(Make(kEntityDimension, angle, {}, 6), MakeMirrorTransform(0, 0, false));
    // The mirror takes 0 to 180 and leaves 90 in place. The two are then exchanged, so the
    // dimension still runs counter-clockwise from 90 to 180, where a plain arc would flip its
    // direction word.
    EXPECT_NEAR(a.values[12], 90, 1e-3);
    EXPECT_NEAR(a.values[13], 180, 1e-3);
    EntityRebuild turned = Rebuild(Make(kEntityDimension, angle, {}, 6), MakeMoveTransform(0, 0, 0, 0, 1.0, 300.0));
    EXPECT_NEAR(turned.values[12], 300, 1e-3);
    // 90 + 300 = 390 wraps to 30, so the end angle may be smaller than the start.
    EXPECT_NEAR(turned.values[13], 30, 1e-3);

    // Radius dimension mirrored in x = 0: text at (-1000, 66.67).
    std::vector<float> radius(15, 0.0f);
    radius[0] = 1000;
    radius[1] = 200;
    radius[13] = 1000;
    EntityRebuild r = Rebuild(Make(kEntityDimension, radius, {}, 4), MakeMirrorTransform(0, 0, false));
    EXPECT_NEAR(r.values[2], 0, 1e-4);
    // Values 9 and 10 are zero in the source, so the text position here is computed, not mirrored.
    EXPECT_NEAR(r.values[9], -1000, 1e-2);
    EXPECT_NEAR(r.values[10], 66.667, 1e-2);
    EXPECT_EQ(r.tags[9], 42);

    // Distance dimension moved: text height scaled, angle turned, points moved.
    std::vector<float> distance(15, 0.0f);
    distance[1] = 200;
    distance[2] = 350;
    distance[11] = 100;
    distance[12] = 100;
    EntityRebuild d = Rebuild(Make(kEntityDimension, distance, {}, 0), kTurnDouble);
    EXPECT_FLOAT_EQ(d.values[1], 400);
    EXPECT_NEAR(d.values[2], 80, 1e-3);
    EXPECT_NEAR(d.values[11], 200, 1e-3);
    EXPECT_NEAR(d.values[12], 300, 1e-3);
    EXPECT_EQ(d.attr.word2, 0);

    // Unknown kinds and short records have no transformed form.
    EntityRebuild none;
    // A caller has to check the result: kind 9 is refused even with a full set of values, and kind
    // 0 is refused when only two values are present.
    EXPECT_FALSE(BuildTransformedEntity(Make(kEntityDimension, distance, {}, 9), kTurnDouble, &none));
    EXPECT_FALSE(BuildTransformedEntity(Make(kEntityDimension, {1, 2}, {}, 0), kTurnDouble, &none));
}

TEST(EntityTransform, ChildrenRebuiltByTheirOwner)
{
    Entity stairs = Make(kEntityStairs, {0, 0, 100, 0});
    Entity room = Make(kEntityRoomRect, {0, 0, 1, 0, 1, 1, 0, 0});
    Entity part = Make(kEntityPart, {0, 0, 1, 0});
    Entity dim = Make(kEntityDimension, std::vector<float>(15, 0.0f));
    Entity arrow = Make(kEntityPoint, {0, 0});
    arrow.parent = &stairs;
    // The child is the same point throughout, so the answer depends on its parent alone. Stairs,
    // rooms and dimensions recreate their children, whereas a child of a part, or one without a
    // parent, must be transformed by itself.
    EXPECT_TRUE(IsRebuiltByOwner(arrow));
    arrow.parent = &room;
    EXPECT_TRUE(IsRebuiltByOwner(arrow));
    arrow.parent = &dim;
    EXPECT_TRUE(IsRebuiltByOwner(arrow));
    arrow.parent = &part;
    EXPECT_FALSE(IsRebuiltByOwner(arrow));
    arrow.parent = nullptr;
    EXPECT_FALSE(IsRebuiltByOwner(arrow));
}

TEST(EntityTransform, UsableScales)
{
    EXPECT_TRUE(IsUsableScale(1.0));
    EXPECT_TRUE(IsUsableScale(0.001));
    EXPECT_FALSE(IsUsableScale(0.0));
    EXPECT_FALSE(IsUsableScale(-2.0));
    // NaN compares false with everything, so a test for scale <= 0 would let it through, and
    // infinity passes a test for > 0. Both need rejecting in their own right.
    EXPECT_FALSE(IsUsableScale(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(IsUsableScale(std::numeric_limits<double>::infinity()));
}
