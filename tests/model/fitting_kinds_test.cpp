// The table of the 24 fitting kinds and the equipment catalogue's names.
#include <gtest/gtest.h>

#include <cstring>
#include <tuple>

#include "model/fitting_kinds.h"
#include "model/setubi_catalogue.h"
#include "platform/cp932_literal.h"

namespace {

// A row's position in the table is its id, so the order of the rows is tested as much as their
// contents. The run {123, 0} follows four doors, four sliding kinds and five bays, which makes it
// id 13, the id the lookup test below expects for a run.
struct KindRow {
    int type;
    int subtype;
    FittingPlacement placement;
    int sides;
};

constexpr FittingPlacement kSide = FittingPlacement::startEndSide;
constexpr FittingPlacement kTwo = FittingPlacement::startEnd;
constexpr FittingPlacement kRun = FittingPlacement::run;

// Id by id: the kind, how it is placed and its sides.
constexpr KindRow kKinds[kFittingKindCount] = {
    {120, 0, kSide, 4}, {120, 1, kSide, 2}, {120, 2, kSide, 4}, {120, 3, kSide, 4},  // doors
    {121, 0, kTwo, 0},  {121, 1, kTwo, 0},  {121, 2, kTwo, 0},  {121, 3, kTwo, 0},   // sliding
    {122, 0, kSide, 2}, {122, 1, kSide, 2}, {122, 2, kSide, 2}, {122, 3, kSide, 2},
    {122, 4, kSide, 2},                                                                // bays
    {123, 0, kRun, 2},                                                                 // run
    {124, 0, kSide, 4}, {124, 1, kSide, 2},                                            // folding
    {125, 0, kTwo, 0},  {125, 1, kTwo, 0},  {125, 2, kSide, 4}, {125, 3, kSide, 2},
    {125, 4, kTwo, 0},  {125, 5, kTwo, 0},  {125, 6, kTwo, 0},  {125, 7, kTwo, 0},     // openings
};

TEST(FittingKinds, EveryIdDecodesToItsKindPlacementAndSides)
{
    for (int id = 0; id < kFittingKindCount; ++id) {
        SCOPED_TRACE(id);
        int type = 0, subtype = 0;
        // The type comes back twice, as the return value and through the pointer, and both must
        // agree with the table.
        EXPECT_EQ(DecodeTateguId(id, &type, &subtype), kKinds[id].type);
        EXPECT_EQ(type, kKinds[id].type);
        EXPECT_EQ(subtype, kKinds[id].subtype);
        EXPECT_EQ(PlacementOfId(id), kKinds[id].placement);
        EXPECT_EQ(FittingSideCount(id), kKinds[id].sides);
    }
}

TEST(FittingKinds, AFittingsTypeAndSubtypeGiveItsIdAndAnythingElseTheFirst)
{
    // The reverse of the decoding above. It can hold for each id because no pair of type and
    // subtype occurs twice in the table.
    for (int id = 0; id < kFittingKindCount; ++id)
        EXPECT_EQ(FittingKindId(kKinds[id].type, kKinds[id].subtype), id) << id;
    // A run is a run whatever its subtype; unknown subtypes and types are
    // the first kind.
    for (const auto& [type, subtype, id] : {std::tuple{123, 7, 13}, {123, -1, 13}, {120, 4, 0}, {121, 4, 0},
                                            {122, 5, 0}, {124, 2, 0}, {125, 8, 0}, {125, -1, 0}, {119, 0, 0},
                                            {126, 1, 0}, {140, 0, 0}})
        EXPECT_EQ(FittingKindId(type, subtype), id) << type << "/" << subtype;
}

TEST(FittingKinds, AnIdWithoutAKindLeavesTypeAndSubtypeAndPlacesNothing)
{
    // 24 is the first id past the table, which ends at 23.
    for (int id : {-1, static_cast<int>(kNoFittingKind), kNoFittingKind | 3, 24, 1000}) {
        SCOPED_TRACE(id);
        // 7 and 9 are no kind's values, so finding them afterwards shows that nothing was written.
        // The returned 7 is therefore the type the caller passed in.
        int type = 7, subtype = 9;
        EXPECT_EQ(DecodeTateguId(id, &type, &subtype), 7);
        EXPECT_EQ(subtype, 9);
        EXPECT_EQ(PlacementOfId(id), FittingPlacement::none);
        EXPECT_EQ(FittingSideCount(id), 0);
    }
    // Here an unknown type has no placement, whereas FittingKindId above turns one into the first
    // kind.
    EXPECT_EQ(PlacementOf(126, 0), FittingPlacement::none);
    EXPECT_EQ(PlacementOf(0, 0), FittingPlacement::none);
}

TEST(SetubiCatalogue, TwelveCategoriesOfFiftySevenNamedItems)
{
    // The counts add up to the 57 checked at the end of the test.
    const int counts[12] = {6, 3, 3, 6, 3, 3, 2, 4, 9, 2, 3, 13};
    int total = 0;
    for (int c = 0; c < 12; ++c) {
        EXPECT_EQ(SetubiItemCount(c), counts[c]);
        for (int i = 0; i < counts[c]; ++i)
            ASSERT_NE(SetubiItemName(c, i), nullptr) << c << "/" << i;
        // The index just past the last item must give null, so a caller can also find the end of a
        // category by its names.
        EXPECT_EQ(SetubiItemName(c, counts[c]), nullptr);
        total += counts[c];
    }
    EXPECT_EQ(total, 57);
    EXPECT_EQ(SetubiItemCount(12), 0);
    EXPECT_EQ(SetubiItemCount(-1), 0);
    EXPECT_EQ(SetubiItemName(-1, 0), nullptr);
    EXPECT_STREQ(SetubiItemName(0, 4), "ｷｯﾁﾝ Ｌ 型 ｼﾝｸ左"_cp932);
    EXPECT_STREQ(SetubiItemName(8, 0), "木１・大（1500）"_cp932);
    EXPECT_STREQ(SetubiItemName(11, 5), "蛍光灯（大型）"_cp932);
    EXPECT_STREQ(SetubiItemName(11, 12), "給湯器"_cp932);
}

TEST(SetubiCatalogue, AChoiceOutsideTheCatalogueBecomesItsFirst)
{
    // The category is put right first and the item is then checked against the category that
    // results. {12, 1} becomes {0, 1}, since category 0 has an item 1, but {-3, 7} becomes {0, 0},
    // since category 0 ends at item 5. In category 8, with nine items, 8 is kept and 9 is not.
    struct Case {
        int category, item, keptCategory, keptItem;
    } cases[] = {{8, 8, 8, 8}, {8, 9, 8, 0}, {6, 2, 6, 0}, {12, 1, 0, 1}, {-3, 7, 0, 0}, {3, -1, 3, 0}};
    for (const Case& c : cases) {
        int category = c.category, item = c.item;
        KeepSetubiChoice(&category, &item);
        EXPECT_EQ(category, c.keptCategory) << c.category << "/" << c.item;
        EXPECT_EQ(item, c.keptItem) << c.category << "/" << c.item;
    }
}

}  // namespace
