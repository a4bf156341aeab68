/*
 * Turns one equipment symbol's built-in table into a positioned outline of points and codes.
 * BuildSetubiSymbol stores the y sign and the offsets first, then picks the category's builder
 * from an array of functions, and the builder copies the table using the stored sign. Trees are
 * rescaled, and general symbols get their dotted flag, after that copy. The result is then
 * measured and shifted onto the reference point, with radius entries left alone because they hold
 * sizes. A builder run by itself gives an outline that is neither measured nor shifted.
 */
#include "model/symbol_outline.h"

#include "model/setubi_tables.h"

namespace {

// The outline's arrays sized for `count` entries; a new vector gives up the
// old storage.
void AllocateOutline(SymbolOutline* outline, int count)
{
    // All four arrays get the length stored in count, so the later loops can index them with one
    // counter.
    outline->count = count;
    outline->paintCodes.assign(static_cast<std::size_t>(count), 0);
    outline->opCodes.assign(static_cast<std::size_t>(count), 0);
    outline->xs.assign(static_cast<std::size_t>(count), 0.0f);
    outline->ys.assign(static_cast<std::size_t>(count), 0.0f);
}

// An item below 0 or beyond the category's last item is taken as 0.
int ClampItem(std::int16_t item, int itemCount)
{
    // Index 0 is used without a further check, so a category needs at least one table.
    return (item < 0 || item >= itemCount) ? 0 : item;
}

// Copies a table entry by entry: x as it is, y times the outline's y sign.
void CopyTable(const SymbolTable& table, SymbolOutline* outline)
{
    // Clearing leaves ySign alone, so the sign set beforehand still applies below. It also resets
    // dotted, so a builder may set that flag only after the copy.
    ClearSymbolOutline(outline);
    AllocateOutline(outline, table.count);
    for (int i = 0; i < table.count; ++i) {
        const SymbolEntry& e = table.entries[i];
        outline->paintCodes[i] = e.paint;
        outline->opCodes[i] = e.op;
        outline->xs[i] = e.x;
        // With ySign -1 a table y of 600 becomes -600. Radius entries are negated as well, so a y
        // radius can be negative from here on.
        outline->ys[i] = e.y * static_cast<float>(outline->ySign);
    }
    outline->nominalWidth = table.width;
    outline->nominalDepth = table.depth;
}

// The item count is the only limit on the index, so tables and itemCount must belong to the same
// category.
void BuildFromTables(const SymbolTable* tables, int itemCount, std::int16_t item, SymbolOutline* outline)
{
    CopyTable(tables[ClampItem(item, itemCount)], outline);
}

bool IsRadiusEntry(std::int16_t op)
{
    return op == kSymbolCircleRadius || op == kSymbolArcRadius;
}

}  // namespace

void ClearSymbolOutline(SymbolOutline* outline)
{
    // Swapping with an empty temporary gives the storage back; clear() would keep the capacity.
    std::vector<std::int16_t>().swap(outline->paintCodes);
    std::vector<std::int16_t>().swap(outline->opCodes);
    std::vector<float>().swap(outline->xs);
    std::vector<float>().swap(outline->ys);
    outline->count = 0;
    outline->dotted = 0;
}

// Only the arrays are released, not the struct, so the same outline can be filled again.
void DestroySymbolOutline(SymbolOutline* outline)
{
    ClearSymbolOutline(outline);
}

void BuildKitchenSymbol(std::int16_t item, SymbolOutline* outline)
{
    BuildFromTables(kKitchenTables, kSetubiItemCounts[kSetubiKitchen], item, outline);
}

void BuildWashBasinSymbol(std::int16_t item, SymbolOutline* outline)
{
    BuildFromTables(kWashBasinTables, kSetubiItemCounts[kSetubiWashBasin], item, outline);
}

void BuildBathSymbol(std::int16_t item, SymbolOutline* outline)
{
    BuildFromTables(kBathTables, kSetubiItemCounts[kSetubiBath], item, outline);
}

void BuildToiletSymbol(std::int16_t item, SymbolOutline* outline)
{
    BuildFromTables(kToiletTables, kSetubiItemCounts[kSetubiToilet], item, outline);
}

void BuildBedSymbol(std::int16_t item, SymbolOutline* outline)
{
    BuildFromTables(kBedTables, kSetubiItemCounts[kSetubiBed], item, outline);
}

void BuildTableSymbol(std::int16_t item, SymbolOutline* outline)
{
    BuildFromTables(kTableTables, kSetubiItemCounts[kSetubiTable], item, outline);
}

void BuildSofaSymbol(std::int16_t item, SymbolOutline* outline)
{
    BuildFromTables(kSofaTables, kSetubiItemCounts[kSetubiSofa], item, outline);
}

// Items 0 and 2 are the square, 1 and 3 the crossed square; 2 and 3 are
// drawn dotted.
void BuildGeneralSymbol(std::int16_t item, SymbolOutline* outline)
{
    // Item 3 gives table 1 with dots, item 1 the same table without them.
    const int i = ClampItem(item, kSetubiItemCounts[kSetubiGeneral]);
    CopyTable(kGeneralTables[i % 2], outline);
    outline->dotted = (i >= 2) ? 1 : 0;
}

// Three shapes in three sizes. The third shape's table starts at y = 30, so
// its y is taken from there. Radius entries are sizes, not positions: they
// are only scaled.
void BuildTreeSymbol(std::int16_t item, SymbolOutline* outline)
{
    struct TreeSize {
        int shape;
        float scaleX;
        float scaleY;
        float originY;
        float nominal;
    };
    static constexpr TreeSize kSizes[9] = {
        {0, 5.0f, 5.0f, 0.0f, 1500.0f},    {0, 3.3f, 3.3f, 0.0f, 1000.0f},     {0, 1.7f, 1.7f, 0.0f, 500.0f},
        {1, 1.0f, 1.0f, 0.0f, 1500.0f},    {1, 0.666f, 0.666f, 0.0f, 1000.0f}, {1, 0.333f, 0.333f, 0.0f, 500.0f},
        {2, 5.0f, 5.0f, 30.0f, 1500.0f},   {2, 3.33f, 3.3f, 30.0f, 1000.0f},   {2, 1.7f, 1.7f, 30.0f, 500.0f},
    };
    // kSizes has nine rows, so the item count for trees must not exceed nine.
    const TreeSize& size = kSizes[ClampItem(item, kSetubiItemCounts[kSetubiTree])];
    CopyTable(kTreeTables[size.shape], outline);
    const float sign = static_cast<float>(outline->ySign);
    for (int i = 0; i < outline->count; ++i) {
        // Multiplying by the sign a second time restores the table's y before the origin is taken
        // off. For item 6 with sign -1, a point at table y 130 arrives as -130, turns back into
        // 130, becomes 100 and ends as -500.
        const float tableY = outline->ys[i] * sign;
        const float fromY = IsRadiusEntry(outline->opCodes[i]) ? tableY : tableY - size.originY;
        outline->xs[i] *= size.scaleX;
        outline->ys[i] = fromY * size.scaleY * sign;
    }
    // The table's own size, set by CopyTable, does not include the scale, so it is replaced.
    outline->nominalWidth = size.nominal;
    outline->nominalDepth = size.nominal;
}

void BuildCarSymbol(std::int16_t item, SymbolOutline* outline)
{
    BuildFromTables(kCarTables, kSetubiItemCounts[kSetubiCar], item, outline);
}

// Items 0..2 are the marks; item 3 is "no mark" and leaves the outline
// empty; anything else is item 0.
void BuildDirectionSymbol(std::int16_t item, SymbolOutline* outline)
{
    // Tested before the range check, which might turn 3 into item 0. The nominal size is zeroed by
    // hand because clearing keeps it, and a reused outline would still show the previous symbol's
    // size.
    if (item == 3) {
        ClearSymbolOutline(outline);
        outline->nominalWidth = 0.0f;
        outline->nominalDepth = 0.0f;
        return;
    }
    BuildFromTables(kDirectionTables, kSetubiItemCounts[kSetubiDirection], item, outline);
}

void BuildElectricalSymbol(std::int16_t item, SymbolOutline* outline)
{
    BuildFromTables(kElectricalTables, kSetubiItemCounts[kSetubiElectrical], item, outline);
}

void BuildSetubiSymbol(std::int16_t item, SymbolOutline* outline, std::int16_t upright, std::int16_t category,
                       std::int16_t anchor, float offsetX, float offsetY)
{
    ClearSymbolOutline(outline);
    outline->offsetX = offsetX;
    outline->offsetY = offsetY;
    // Must be set before the builder runs, since CopyTable multiplies each y by it.
    outline->ySign = upright != 0 ? 1 : -1;
    outline->boxWidth = 0.0f;

    using Builder = void (*)(std::int16_t, SymbolOutline*);
    // Indexed by category, so the order here must follow SetubiCategory.
    static constexpr Builder kBuilders[kSetubiCategoryCount] = {
        BuildKitchenSymbol, BuildWashBasinSymbol, BuildBathSymbol,    BuildToiletSymbol,
        BuildBedSymbol,     BuildTableSymbol,     BuildSofaSymbol,    BuildGeneralSymbol,
        BuildTreeSymbol,    BuildCarSymbol,       BuildDirectionSymbol, BuildElectricalSymbol,
    };
    if (category < 0 || category >= kSetubiCategoryCount) {
        outline->nominalWidth = 0.0f;
        outline->nominalDepth = 0.0f;
        return;
    }
    kBuilders[category](item, outline);

    // Bounding box of the points (codes -1 to 3; a radius entry counts as
    // the point it holds) and of every circle's square. Arc entries do not
    // count.
    const int n = outline->count;
    // With no entries the starting limits below would give a negative width; boxWidth keeps the 0
    // set above.
    if (n == 0)
        return;
    float minX = 999999.0f, minY = 999999.0f;
    float maxX = -99999.0f, maxY = -99999.0f;
    auto include = [&](float x, float y) {
        if (x < minX) minX = x;
        if (x > maxX) maxX = x;
        if (y < minY) minY = y;
        if (y > maxY) maxY = y;
    };
    for (int i = 0; i < n; ++i) {
        const std::int16_t op = outline->opCodes[i];
        if (op >= kSymbolArc)
            continue;
        include(outline->xs[i], outline->ys[i]);
        // A circle centre in the last entry has no radius entry to read.
        if (op == kSymbolCircle && i + 1 < n) {
            const float rx = outline->xs[i + 1];
            const float ry = outline->ys[i + 1];
            // ry is negative when y has been negated, but subtracting and adding it covers the
            // same square either way.
            include(outline->xs[i] - rx, outline->ys[i] - ry);
            include(outline->xs[i] + rx, outline->ys[i] + ry);
        }
    }
    outline->boxWidth = maxX - minX;
    const float depth = maxY - minY;

    float dx = 0.0f, dy = 0.0f;
    // The corner shifts use only the box's size, so they count on its top-left corner lying at the
    // origin with y negated. A symbol 800 wide and 600 deep then spans x 0 to 800 and y -600 to 0.
    // For the bottom right corner with offsets (60, -60), dx is -860 and dy is 660, which puts the
    // right edge at -60 and the bottom edge at 60, both inside the corner.
    switch (anchor) {
    case kSymbolAnchorTopLeft:
        dx = offsetX;
        dy = offsetY;
        break;
    case kSymbolAnchorTopRight:
        dx = -offsetX - outline->boxWidth;
        dy = offsetY;
        break;
    case kSymbolAnchorBottomLeft:
        dx = offsetX;
        dy = depth - offsetY;
        break;
    case kSymbolAnchorBottomRight:
        dx = -offsetX - outline->boxWidth;
        dy = depth - offsetY;
        break;
    case kSymbolAnchorCentre:
        dx = -outline->boxWidth / 2.0f;
        dy = depth / 2.0f;
        break;
    default:
        break;
    }
    for (int i = 0; i < n; ++i) {
        // Arc centres, starts and ends do move, although they were not measured for the box.
        if (IsRadiusEntry(outline->opCodes[i]))
            continue;
        outline->xs[i] += dx;
        outline->ys[i] += dy;
    }
}
