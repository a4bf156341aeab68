/*
 * Builds one drawing in memory, writes it to a temporary file and reads that file twice, first
 * with coordinates as stored and then centred, comparing the lists entity by entity. The expected
 * result is computed from the source list as a shifted copy with the format's own changes applied.
 * The source must be centred before it is written, since the second comparison uses no shift.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "exchange/pko_file.h"
#include "model/entity_offset.h"
#include "platform/cp932_literal.h"
#include "tests/exchange/pko_fixture.h"
#include "tests/model/file_fixture.h"

namespace {

// A drawing with an entity of every type the format carries, centred at the
// user origin as an opened drawing is.
void BuildEveryType(EntityList& list)
{
    AddPkoEntity(list, kEntityModuleRef, {10, 20, 30}, {0, 0, 910});
    AddPkoEntity(list, kEntityPoint, {10, 20}, {-2000, -1500});
    AddPkoLine(list, -1000, -1000, 3000, 2000);
    AddPkoEntity(list, kEntityHGuide, {10, 20, 11, 22}, {-9999999, 700, 9999999, 700});
    AddPkoEntity(list, kEntityVGuide, {10, 20, 11, 22}, {-700, -9999999, -700, 9999999});
    AddPkoEntity(list, kEntitySpline, {10, 20, 10, 20, 10, 20}, {0, 0, 500, 800, 1000, 0});
    std::vector<float> curve;
    for (int i = 0; i < 3000; ++i) {
        curve.push_back(static_cast<float>(i) - 1500.0f);
        curve.push_back(std::sin(static_cast<float>(i) / 100.0f) * 400.0f);
    }
    AddPkoEntity(list, kEntityFreehand, {}, curve);
    AddPkoEntity(list, kEntityCircle, {10, 20, 40}, {500, 500, 250});
    AddPkoEntity(list, kEntityArc, {10, 20, 40, 50, 51}, {-500, 500, 300, 30, 150}, "", 1);
    // 124 single bytes and one two-byte character make 126 bytes, which the writer keeps whole; at
    // 127 the last character would be cut.
    AddPkoEntity(list, kEntityText, {10, 20, 30, 40, 50}, {-1800, 1200, 200, 200, 15},
                 std::string(124, 'T') + "漢"_cp932, 1);
    AddPkoEntity(list, kEntityLeaderText, {10, 20, 30, 40, 50, 60, 61, 70, 71, 80, 81},
                 {1200, 1400, 150, 150, 0, 900, 1000, 1100, 1350, 1700, 1350}, "注記"_cp932, 11);
    // The dimension's children follow it in the list but are not written, so the comparison holds
    // only if reading makes them again in the same places.
    AddPkoChainDimension(list, -1500, -2500);
    AddPkoEntity(list, kEntityPaint, {10, 20, 1, 2, 3, 4, 5, 10, 20, 10, 20},
                 {0, -500, 250, -500, 250, 500, -500, 500, -700, 0, -500}, "", 3);
    AddPkoEntity(list, kEntityHatch, {1, 0, 0, 60, 61, 62, 63, 50, 51, 52},
                 {100, 100, 45, 1700, -300, 2300, 300, 2000, 0, 300}, "", 2);
    AddPkoEntity(list, kEntityImage, {10, 20, 11, 22}, {-2500, 1600, -1900, 2050},
                 "/" + std::string(250, 'i') + ".png");
    AddPkoEntity(list, kEntityPolygon, {}, {2500, -2000, 3500, -2000, 3000, -1200, 2500, -2000});
    CentreAtUserOrigin(&list, ExtentsFormat::pko);
}

// Two entities alike but for coordinates within float precision.
void ExpectSameEntity(const Entity& want, const Entity& got)
{
    EXPECT_EQ(want.type, got.type);
    EXPECT_EQ(want.subtype, got.subtype);
    EXPECT_EQ(want.word3, got.word3);
    EXPECT_EQ(want.layer, got.layer);
    EXPECT_EQ(want.colour, got.colour);
    EXPECT_EQ(want.text, got.text);
    if (IsTaggedType(want.type)) {
        EXPECT_EQ(want.tags, got.tags);
    }
    // The loop indexes both vectors, so unequal sizes must stop here; this ends the one call, and
    // the caller goes on to the next entity.
    ASSERT_EQ(want.values.size(), got.values.size());
    for (std::size_t i = 0; i < want.values.size(); ++i)
        EXPECT_NEAR(want.values[i], got.values[i], 0.05) << "value " << i;
}

// The drawing as it should come back: without the module reference, a
// leader text's width 1.0, moved by (dx, dy).
std::vector<Entity> Expected(const EntityList& list, float dx, float dy)
{
    std::vector<Entity> out;
    for (const Entity* e = list.head; e != nullptr; e = e->next) {
        if (e->type == kEntityModuleRef)
            continue;
        // A copy, because the test calls this twice on the same list with different shifts.
        Entity c = *e;
        OffsetEntity(&c, dx, dy);
        // Set after the shift so that it is exactly 1.0; the 150 given in BuildEveryType does not
        // survive writing.
        if (c.type == kEntityLeaderText)
            c.values[3] = 1.0f;
        out.push_back(c);
    }
    return out;
}

void ExpectList(const std::vector<Entity>& want, const EntityList& got)
{
    std::size_t i = 0;
    for (const Entity* e = got.head; e != nullptr; e = e->next, ++i) {
        // Stops before want[i] is read past its end when too many entities came back; the count
        // after the loop catches too few.
        ASSERT_LT(i, want.size());
        SCOPED_TRACE("entity " + std::to_string(i) + " of type " + std::to_string(want[i].type));
        ExpectSameEntity(want[i], *e);
    }
    EXPECT_EQ(want.size(), i);
}

// Written and read back, every entity of every type keeps its place: relative
// to the extents' corner as stored, and where it was after a centred open.
TEST(PkoRoundTrip, EveryTypeComesBackWhereItWas)
{
    EntityList drawing;
    BuildEveryType(drawing);
    TempFolder folder;
    const std::string path = folder.File("plan.pko");
    PkoContext context;
    InitPkoContext(&context);
    ASSERT_EQ(PkoResult::ok, WritePkoFile(context, path, drawing.head, false));

    // Stored coordinates count from this corner, margin included. With a corner at (-100, -100),
    // the shift is +100 and a point at 0 is stored as 100.
    const ExchangeExtents extents = GetPkoExtents(&drawing);
    EntityList stored;
    PkoContext read;
    InitPkoContext(&read);
    ASSERT_EQ(PkoResult::ok, ReadPkoFile(path, &read, false, &stored));
    {
        SCOPED_TRACE("as stored");
        ExpectList(Expected(drawing, -extents.minX, -extents.minY), stored);
    }

    EntityList opened;
    // The context is used again, so nothing the first read left in it may alter this one.
    ASSERT_EQ(PkoResult::ok, ReadPkoFile(path, &read, true, &opened));
    {
        SCOPED_TRACE("opened");
        ExpectList(Expected(drawing, 0, 0), opened);
    }
}

}  // namespace
