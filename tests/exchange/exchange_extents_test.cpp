/*
 * Checks how the bounding box of a drawing is measured for each exchange format, and how that box
 * is used to centre the drawing on the user origin. The tests build small entity lists by hand and
 * compare the four sides with worked values. They cover the margin, which types count per format,
 * how round shapes and leaders are measured, and the case with nothing to measure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/exchange_extents.h"
#include "model/entity.h"
#include "platform/cp932_literal.h"
#include "tests/exchange/dxf_fixture.h"

namespace {

// Takes tags before values, the reverse of AddListEntity, so each tag list reads as a key to the
// numbers after it.
Entity* Add(EntityList& list, int type, std::vector<std::int16_t> tags, std::vector<float> values,
            const char* text = nullptr)
{
    return AddListEntity(list, type, std::move(values), std::move(tags), 0, 0, text);
}

void AddLine(EntityList& list, float x1, float y1, float x2, float y2)
{
    Add(list, kEntityLine, {10, 20, 11, 22}, {x1, y1, x2, y2});
}

// EXPECT rather than ASSERT lets one run report every side that is off.
void ExpectExtents(const ExchangeExtents& e, float minX, float minY, float maxX, float maxY)
{
    EXPECT_FLOAT_EQ(e.minX, minX);
    EXPECT_FLOAT_EQ(e.minY, minY);
    EXPECT_FLOAT_EQ(e.maxX, maxX);
    EXPECT_FLOAT_EQ(e.maxY, maxY);
}

TEST(ExchangeExtents, FormatsAddATenthOfTheLargerSidePreviewNone)
{
    EntityList list;
    AddLine(list, 0, 0, 1000, 500);
    // The larger side is 1000, so 100 is added on all four sides, the shorter y side included:
    // 0..500 becomes -100..600.
    for (ExtentsFormat f : {ExtentsFormat::dxf, ExtentsFormat::jww, ExtentsFormat::jwc, ExtentsFormat::pko})
        ExpectExtents(GetExchangeExtents(list.head, f), -100, -100, 1100, 600);
    ExpectExtents(GetExchangeExtents(list.head, ExtentsFormat::partsPreview), 0, 0, 1000, 500);
}

TEST(ExchangeExtents, EachFormatCountsItsOwnTypes)
{
    EntityList list;
    AddLine(list, 0, 0, 10, 10);
    Add(list, kEntityPolygon, {}, {0, 0, 2000, 0, 2000, 20});                      // x to 2000
    Add(list, kEntityText, {10, 20, 30, 40, 50}, {0, 0, 100, 100, 0}, "Aあ"_cp932);  // two characters: y to 100
    // Neither counts anywhere, nor does the state of an entity matter.
    Add(list, kEntityImage, {10, 20, 11, 22}, {-5000, -5000, 9000, 9000});
    Add(list, kEntityHGuide, {10, 20, 11, 22}, {-9999999, 5, 9999999, 5});
    // The marked entity is the line, which alone makes up the JWC extents below, so skipping
    // marked entities would show there.
    list.head->state = kStateMarked;

    ExpectExtents(GetExchangeExtents(list.head, ExtentsFormat::partsPreview), 0, 0, 2000, 100);
    // Line and text span 0 to 100 both ways, giving a margin of 10; for JWC the line's 10 gives 1.
    ExpectExtents(GetExchangeExtents(list.head, ExtentsFormat::jww), -10, -10, 110, 110);   // no polygon
    ExpectExtents(GetExchangeExtents(list.head, ExtentsFormat::jwc), -1, -1, 11, 11);       // no text either
}

TEST(ExchangeExtents, CirclesAndArcsCountWholeByTheirTagsLeadersByTheirPoints)
{
    EntityList list;
    // An arc's tags in another order than usual; it counts as its whole circle.
    Add(list, kEntityArc, {40, 10, 20, 50, 51}, {50, 1000, 2000, 0, 10});
    // Centre (1000, 2000) and radius 50 are found by tag; the 0 to 10 angles do not narrow the
    // box.
    ExpectExtents(GetExchangeExtents(list.head, ExtentsFormat::partsPreview), 950, 1950, 1050, 2050);

    EntityList leader;
    Add(leader, kEntityLeaderText, {10, 20, 30, 40, 50, 60, 61, 70, 71, 80, 81},
        {0, 0, 10, 10, 0, -300, -400, 500, 20, 9000, 9000}, "AB");
    // The tail's end (values 9, 10) does not count.
    ExpectExtents(GetExchangeExtents(leader.head, ExtentsFormat::partsPreview), -300, -400, 500, 20);
}

TEST(ExchangeExtents, CentringPutsTheExtentsCentreOnTheUserOriginAndMovesEveryType)
{
    EntityList list;
    AddLine(list, 1000, 2000, 11000, 7000);
    // An image does not count towards DXF extents, yet it must move with the rest.
    Entity* image = Add(list, kEntityImage, {10, 20, 11, 22}, {0, 0, 10, 10});
    CentreAtUserOrigin(&list, ExtentsFormat::dxf);

    const ExchangeExtents after = GetExchangeExtents(list.head, ExtentsFormat::dxf);
    EXPECT_FLOAT_EQ((after.minX + after.maxX) / 2, kUserOriginX);
    EXPECT_FLOAT_EQ((after.minY + after.maxY) / 2, kUserOriginY);
    // The line's middle is (6000, 4500); the margin is equal on opposite sides and does not shift
    // it.
    const float dx = kUserOriginX - 6000.0f, dy = kUserOriginY - 4500.0f;
    EXPECT_EQ(list.head->values, (std::vector<float>{1000 + dx, 2000 + dy, 11000 + dx, 7000 + dy}));
    EXPECT_EQ(image->values, (std::vector<float>{dx, dy, 10 + dx, 10 + dy}));
}

TEST(ExchangeExtents, NothingToMeasureLeavesTheDrawingWhereItIs)
{
    EntityList empty;
    CentreAtUserOrigin(&empty, ExtentsFormat::dxf);
    EXPECT_EQ(empty.head, nullptr);

    // Only types that do not count: the extents are empty, and centring on
    // them would throw the drawing far off the desktop.
    EntityList list;
    Add(list, kEntityImage, {10, 20, 11, 22}, {0, 0, 10, 10});
    EXPECT_TRUE(GetExchangeExtents(list.head, ExtentsFormat::dxf).IsEmpty());
    CentreAtUserOrigin(&list, ExtentsFormat::dxf);
    EXPECT_EQ(list.head->values, (std::vector<float>{0, 0, 10, 10}));
}

}  // namespace
