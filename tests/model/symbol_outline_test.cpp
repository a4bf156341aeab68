#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/setubi_tables.h"
#include "model/symbol_outline.h"

namespace {

struct Box {
    float minX, minY, maxX, maxY;
};

// The box over the points as the builder takes it (codes below 4, circles
// with their squares). Once the outline is placed on a reference point the
// radius entries are sizes, not points: leave them out then.
Box PointBox(const SymbolOutline& o, bool radiusEntriesAsPoints = true)
{
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    auto take = [&](float x, float y) {
        b.minX = std::fmin(b.minX, x);
        b.maxX = std::fmax(b.maxX, x);
        b.minY = std::fmin(b.minY, y);
        b.maxY = std::fmax(b.maxY, y);
    };
    for (int i = 0; i < o.count; ++i) {
        if (o.opCodes[i] >= kSymbolArc)
            continue;
        if (o.opCodes[i] != kSymbolCircleRadius || radiusEntriesAsPoints)
            take(o.xs[i], o.ys[i]);
        if (o.opCodes[i] == kSymbolCircle && i + 1 < o.count) {
            take(o.xs[i] - o.xs[i + 1], o.ys[i] - o.ys[i + 1]);
            take(o.xs[i] + o.xs[i + 1], o.ys[i] + o.ys[i + 1]);
        }
    }
    return b;
}

// The faults that would show in a drawn symbol: a circle or arc without its
// value entries, a value entry out of place, a line-to that continues no run
// (the cursor outline would draw it from wherever the pen last was), an arc
// centre or a silent point right after a line point (the add service would
// draw a line to it), an arc whose end points are off its radius, a polygon
// closed with fewer than three vertices or left open, a filled circle inside
// a polygon or on the wrong kind of entry. Empty when the table is sound.
std::string RunFaults(const SymbolOutline& o, bool openTailAllowed)
{
    std::string faults;
    auto fault = [&](int i, const char* what) { faults += std::to_string(i) + ": " + what + "; "; };
    int vertices = 0;
    std::int16_t previous = 99;  // no entry yet
    for (int i = 0; i < o.count;) {
        const std::int16_t op = o.opCodes[i];
        const std::int16_t paint = o.paintCodes[i];
        if (op == kSymbolCircle) {
            if (i + 1 >= o.count || o.opCodes[i + 1] != kSymbolCircleRadius)
                fault(i, "circle without its radius entry");
            else if (o.xs[i + 1] <= 0 || o.paintCodes[i + 1] != 0)
                fault(i, "bad radius entry");
            if (paint != 0 && paint != kSymbolPaintDiscRaw)
                fault(i, "paint code on a circle");
            if (paint == kSymbolPaintDiscRaw && vertices > 0)
                fault(i, "filled circle inside a polygon");
            previous = kSymbolCircleRadius;
            i += 2;
            continue;
        }
        if (op == kSymbolArc) {
            if (i + 3 >= o.count || o.opCodes[i + 1] != kSymbolArcRadius || o.opCodes[i + 2] != kSymbolArcStart ||
                o.opCodes[i + 3] != kSymbolArcEnd) {
                fault(i, "arc without its three entries");
                break;
            }
            if (previous == kSymbolLineTo || previous == kSymbolMoveTo)
                fault(i, "arc right after a line point");
            for (int k = 0; k < 4; ++k)
                if (o.paintCodes[i + k] != 0)
                    fault(i + k, "paint code on an arc");
            for (int k = 2; k < 4; ++k) {
                const float d = std::hypot(o.xs[i + k] - o.xs[i], o.ys[i + k] - o.ys[i]);
                if (std::fabs(d - o.xs[i + 1]) > 1.0f)
                    fault(i + k, "arc end point off the radius");
            }
            previous = kSymbolArcEnd;
            i += 4;
            continue;
        }
        if (op != kSymbolLineTo && op != kSymbolMoveTo && op != kSymbolNoDraw) {
            fault(i, "value entry out of place");
            ++i;
            continue;
        }
        if (op == kSymbolLineTo && previous != kSymbolLineTo && previous != kSymbolMoveTo)
            fault(i, "line-to that starts no run");
        if (op == kSymbolNoDraw && (previous == kSymbolLineTo || previous == kSymbolMoveTo))
            fault(i, "silent point right after a line point");
        if (paint == kSymbolPaintFill1 || paint == kSymbolPaintFill2) {
            ++vertices;
        } else if (paint == kSymbolPaintClose) {
            if (vertices < 2)
                fault(i, "polygon of fewer than three vertices");
            vertices = 0;
        } else if (paint == kSymbolPaintDisc) {
            if (op != kSymbolNoDraw || vertices > 0 || i + 1 >= o.count)
                fault(i, "misplaced filled circle");
        } else if (paint != 0) {
            fault(i, "unknown paint code");
        }
        previous = op;
        ++i;
    }
    if (vertices > 0 && !openTailAllowed)
        fault(o.count, "polygon left open");
    return faults;
}

struct CatalogueItem {
    int category;
    int item;
    int entries;
    float nominalWidth;
    float nominalDepth;
    float boxWidth;  // the box the table spans once scaled (trees)
    float boxDepth;
};

// The catalogue: entries and nominal size per item; for trees also the box
// that the fixed scale factors give.
const CatalogueItem kCatalogue[] = {
    {0, 0, 21, 1800, 650, 1800, 650},   {0, 1, 21, 2100, 650, 2100, 650},    {0, 2, 21, 2550, 650, 2550, 650},
    {0, 3, 10, 1350, 550, 1350, 550},   {0, 4, 23, 1650, 2000, 1650, 2000},  {0, 5, 23, 2000, 1650, 2000, 1650},
    {1, 0, 22, 600, 550, 600, 550},     {1, 1, 24, 600, 550, 600, 550},      {1, 2, 26, 1200, 600, 1200, 600},
    {2, 0, 14, 900, 700, 900, 700},     {2, 1, 14, 1350, 750, 1350, 750},    {2, 2, 22, 1700, 1000, 1700, 1000},
    {3, 0, 21, 400, 800, 400, 800},     {3, 1, 15, 300, 700, 300, 700},      {3, 2, 23, 500, 700, 500, 700},
    {3, 3, 15, 300, 600, 300, 600},     {3, 4, 13, 300, 150, 300, 150},      {3, 5, 7, 200, 100, 200, 100},
    {4, 0, 24, 900, 2000, 900, 2000},   {4, 1, 24, 1100, 2000, 1100, 2000},  {4, 2, 24, 1600, 2000, 1600, 2000},
    {5, 0, 14, 900, 750, 900, 750},     {5, 1, 38, 1200, 1200, 1200, 1200},  {5, 2, 52, 1800, 1400, 1800, 1400},
    {6, 0, 24, 1900, 1150, 1900, 1150}, {6, 1, 36, 1800, 1200, 1800, 1200},
    {7, 0, 5, 1000, 1000, 1000, 1000},  {7, 1, 8, 1000, 1000, 1000, 1000},   {7, 2, 5, 1000, 1000, 1000, 1000},
    {7, 3, 8, 1000, 1000, 1000, 1000},
    {8, 0, 158, 1500, 1500, 1500, 1500}, {8, 1, 158, 1000, 1000, 990, 990},  {8, 2, 158, 500, 500, 510, 510},
    {8, 3, 97, 1500, 1500, 1500, 1500},  {8, 4, 97, 1000, 1000, 999, 999},   {8, 5, 97, 500, 500, 499.5f, 499.5f},
    {8, 6, 60, 1500, 1500, 1500, 1500},  {8, 7, 60, 1000, 1000, 999, 990},   {8, 8, 60, 500, 500, 510, 510},
    {9, 0, 252, 4500, 1979, 4500, 1979}, {9, 1, 212, 3390, 1470, 3390, 1470},
    {10, 0, 83, 1000, 1266, 1000, 1266}, {10, 1, 382, 300, 300, 300, 300},   {10, 2, 10, 1500, 1500, 1500, 1500},
    {11, 0, 6, 400, 400, 400, 400},     {11, 1, 2, 350, 350, 350, 350},      {11, 2, 4, 350, 350, 350, 350},
    {11, 3, 26, 350, 350, 350, 350},    {11, 4, 10, 650, 300, 650, 300},     {11, 5, 7, 650, 650, 650, 650},
    {11, 6, 30, 350, 350, 350, 350},    {11, 7, 16, 350, 350, 350, 350},     {11, 8, 10, 100, 100, 100, 100},
    {11, 9, 5, 700, 300, 700, 300},     {11, 10, 9, 700, 300, 700, 300},     {11, 11, 35, 700, 300, 700, 300},
    {11, 12, 7, 900, 300, 900, 300},
};

SymbolOutline Build(int category, int item, int upright = 1, int anchor = 0, float offsetX = 0, float offsetY = 0)
{
    SymbolOutline o;
    BuildSetubiSymbol(static_cast<std::int16_t>(item), &o, static_cast<std::int16_t>(upright),
                      static_cast<std::int16_t>(category), static_cast<std::int16_t>(anchor), offsetX, offsetY);
    return o;
}

struct Row {
    int paint, op;
    float x, y;
};

void ExpectRows(const SymbolOutline& o, int from, const std::vector<Row>& rows)
{
    ASSERT_GE(o.count, from + static_cast<int>(rows.size()));
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const int i = from + static_cast<int>(k);
        EXPECT_EQ(rows[k].paint, o.paintCodes[i]) << "entry " << i;
        EXPECT_EQ(rows[k].op, o.opCodes[i]) << "entry " << i;
        EXPECT_FLOAT_EQ(rows[k].x, o.xs[i]) << "entry " << i;
        EXPECT_FLOAT_EQ(rows[k].y, o.ys[i]) << "entry " << i;
    }
}

}  // namespace

TEST(SymbolTables, EveryItemHasItsEntriesSizeAndSoundCodes)
{
    int checked[kSetubiCategoryCount] = {};
    for (const CatalogueItem& c : kCatalogue) {
        SCOPED_TRACE("category " + std::to_string(c.category) + " item " + std::to_string(c.item));
        const SymbolOutline o = Build(c.category, c.item);
        ++checked[c.category];
        ASSERT_EQ(c.entries, o.count);
        ASSERT_EQ(static_cast<std::size_t>(o.count), o.opCodes.size());
        ASSERT_EQ(static_cast<std::size_t>(o.count), o.paintCodes.size());
        ASSERT_EQ(static_cast<std::size_t>(o.count), o.xs.size());
        ASSERT_EQ(static_cast<std::size_t>(o.count), o.ys.size());
        EXPECT_FLOAT_EQ(c.nominalWidth, o.nominalWidth);
        EXPECT_FLOAT_EQ(c.nominalDepth, o.nominalDepth);
        // The crossed square's second diagonal starts with a fill code that
        // opens no polygon (a lone vertex, which makes no paint).
        const bool openTail = c.category == kSetubiGeneral && c.item % 2 == 1;
        EXPECT_EQ("", RunFaults(o, openTail));

        // Upright, anchored top left: the box starts at the origin and has
        // the item's size.
        const Box b = PointBox(o);
        EXPECT_NEAR(0.0f, b.minX, 3.0f);
        EXPECT_NEAR(0.0f, b.minY, 3.0f);
        EXPECT_NEAR(c.boxWidth, b.maxX - b.minX, 3.0f);
        EXPECT_NEAR(c.boxDepth, b.maxY - b.minY, 3.0f);
        EXPECT_NEAR(b.maxX - b.minX, o.boxWidth, 0.01f);
    }
    for (int category = 0; category < kSetubiCategoryCount; ++category)
        EXPECT_EQ(kSetubiItemCounts[category], checked[category]) << "category " << category;
}

TEST(SymbolTables, ArcsStayInsideTheSymbolsBox)
{
    // Arcs do not widen the box the builder computes, so an arc that stuck
    // out (or ran the long way round from its start to its end) would show
    // outside the symbol's size. Walk each arc from its start point to its
    // end point, counter-clockwise in the table's numbers.
    const double kPi = 3.14159265358979323846;
    for (const CatalogueItem& c : kCatalogue) {
        SCOPED_TRACE("category " + std::to_string(c.category) + " item " + std::to_string(c.item));
        const SymbolOutline o = Build(c.category, c.item);
        for (int i = 0; i + 3 < o.count; ++i) {
            if (o.opCodes[i] != kSymbolArc)
                continue;
            const double cx = o.xs[i], cy = o.ys[i], r = o.xs[i + 1];
            const double a0 = std::atan2(o.ys[i + 2] - cy, o.xs[i + 2] - cx);
            double a1 = std::atan2(o.ys[i + 3] - cy, o.xs[i + 3] - cx);
            while (a1 <= a0)
                a1 += 2 * kPi;
            for (int k = 0; k <= 16; ++k) {
                const double a = a0 + (a1 - a0) * k / 16;
                const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
                EXPECT_GE(x, -3.0) << "arc " << i;
                EXPECT_LE(x, c.boxWidth + 3.0) << "arc " << i;
                EXPECT_GE(y, -3.0) << "arc " << i;
                EXPECT_LE(y, c.boxDepth + 3.0) << "arc " << i;
            }
        }
    }
}

TEST(SymbolTables, GivenRowsAreKeptExactly)
{
    const SymbolOutline kitchen = Build(kSetubiKitchen, 0);
    ExpectRows(kitchen, 0,
               {{1, 1, 0, 0},         {1, 0, 0, 650},       {1, 0, 1800, 650},   {1, 0, 1800, 0},
                {-1, 0, 0, 0},        {2, 1, 100, 100},     {2, 0, 100, 550},    {2, 0, 650, 550},
                {2, 0, 650, 100},     {-1, 0, 100, 100},    {2, 1, 1150, 100},   {2, 0, 1150, 550},
                {2, 0, 1700, 550},    {2, 0, 1700, 100},    {-1, 0, 1150, 100},  {0, 2, 375, 235},
                {0, 3, 75, 75},       {0, 2, 235, 425},     {0, 3, 75, 75},      {0, 2, 525, 425},
                {0, 3, 75, 75}});
    ExpectRows(Build(kSetubiGeneral, 0), 0,
               {{1, 1, 0, 0}, {1, 0, 1000, 0}, {1, 0, 1000, 1000}, {1, 0, 0, 1000}, {-1, 0, 0, 0}});
    ExpectRows(Build(kSetubiGeneral, 1), 0,
               {{1, 1, 0, 0},
                {1, 0, 1000, 0},
                {1, 0, 1000, 1000},
                {1, 0, 0, 1000},
                {1, 0, 0, 0},
                {-1, 0, 1000, 1000},
                {1, 1, 1000, 0},
                {0, 0, 0, 1000}});
    ExpectRows(Build(kSetubiElectrical, 0), 0,
               {{20, 2, 200, 200}, {0, 3, 200, 200}, {0, 2, 100, 200}, {0, 3, 100, 100}, {0, 2, 300, 200},
                {0, 3, 100, 100}});
    ExpectRows(Build(kSetubiElectrical, 8), 0,
               {{0, 2, 50, 50},
                {0, 3, 50, 50},
                {0, 2, 50, 50},
                {0, 3, 40, 40},
                {0, 2, 50, 50},
                {0, 3, 30, 30},
                {0, 2, 50, 50},
                {0, 3, 20, 20},
                {0, 2, 50, 50},
                {0, 3, 10, 10}});

    const SymbolOutline tree = Build(kSetubiTree, 3);
    ExpectRows(tree, 0, {{10, -1, 750, 750}});
    for (int i = 1; i < tree.count; ++i)
        EXPECT_TRUE(tree.opCodes[i] == kSymbolLineTo || tree.opCodes[i] == kSymbolMoveTo) << "entry " << i;

    const SymbolOutline rose = Build(kSetubiDirection, 1);
    int arcs = 0;
    for (int i = 0; i < rose.count; ++i)
        arcs += rose.opCodes[i] == kSymbolArc;
    EXPECT_EQ(44, arcs);
}

TEST(SymbolOutlineBuild, ReferencePointsPlaceTheBox)
{
    struct Case {
        int anchor;
        float offsetX, offsetY;
        float minX, maxX, minY, maxY;
    };
    // Kitchen item 0 (1800 x 650) built for the drawing (y upwards).
    const Case cases[] = {
        {0, 0, 0, 0, 1800, -650, 0},         {1, 0, 0, -1800, 0, -650, 0},
        {2, 0, 0, 0, 1800, 0, 650},          {3, 0, 0, -1800, 0, 0, 650},
        {4, 0, 0, -900, 900, -325, 325},     {0, 75, -75, 75, 1875, -725, -75},
        {1, 75, -75, -1875, -75, -725, -75}, {2, 75, -75, 75, 1875, 75, 725},
        {3, 75, -75, -1875, -75, 75, 725},   {4, 75, -75, -900, 900, -325, 325},
        {7, 75, -75, 0, 1800, -650, 0},  // not a reference point: left where the table puts it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("anchor " + std::to_string(c.anchor) + " offset " + std::to_string(c.offsetX));
        const SymbolOutline o = Build(kSetubiKitchen, 0, 0, c.anchor, c.offsetX, c.offsetY);
        EXPECT_EQ(-1, o.ySign);
        EXPECT_FLOAT_EQ(1800, o.boxWidth);
        EXPECT_FLOAT_EQ(c.offsetX, o.offsetX);
        EXPECT_FLOAT_EQ(c.offsetY, o.offsetY);
        const Box b = PointBox(o, false);
        EXPECT_FLOAT_EQ(c.minX, b.minX);
        EXPECT_FLOAT_EQ(c.maxX, b.maxX);
        EXPECT_FLOAT_EQ(c.minY, b.minY);
        EXPECT_FLOAT_EQ(c.maxY, b.maxY);
        // The burners keep their radius wherever the symbol goes (its y
        // turned with the rest of the table).
        EXPECT_FLOAT_EQ(75, o.xs[16]);
        EXPECT_FLOAT_EQ(-75, o.ys[16]);
    }
}

TEST(SymbolOutlineBuild, RadiusEntriesStayWhileThePointsMove)
{
    // The fan: circles only; its box is the union of the circles' squares.
    const SymbolOutline fan = Build(kSetubiElectrical, 0, 0, kSymbolAnchorBottomRight, 75, -75);
    EXPECT_FLOAT_EQ(400, fan.boxWidth);
    ExpectRows(fan, 0,
               {{20, 2, 200 - 75 - 400, -200 + 400 + 75},
                {0, 3, 200, -200},
                {0, 2, 100 - 75 - 400, -200 + 400 + 75},
                {0, 3, 100, -100},
                {0, 2, 300 - 75 - 400, -200 + 400 + 75},
                {0, 3, 100, -100}});

    // The arc radius entries of the compass rose stay too, while the arc's
    // ends move with the centre.
    const SymbolOutline rose = Build(kSetubiDirection, 1, 1, kSymbolAnchorCentre, 0, 0);
    const SymbolOutline table = Build(kSetubiDirection, 1, 1, kSymbolAnchorTopLeft, 0, 0);
    ASSERT_EQ(table.count, rose.count);
    for (int i = 0; i < rose.count; ++i) {
        if (rose.opCodes[i] == kSymbolArcRadius || rose.opCodes[i] == kSymbolCircleRadius) {
            EXPECT_FLOAT_EQ(table.xs[i], rose.xs[i]) << "entry " << i;
        } else {
            EXPECT_FLOAT_EQ(table.xs[i] - 150, rose.xs[i]) << "entry " << i;
            EXPECT_FLOAT_EQ(table.ys[i] + 150, rose.ys[i]) << "entry " << i;
        }
    }
}

TEST(SymbolOutlineBuild, ItemsOutOfRange)
{
    const SymbolOutline first = Build(kSetubiKitchen, 0);
    for (int item : {9, -1, 6, 32767}) {
        const SymbolOutline o = Build(kSetubiKitchen, item);
        ASSERT_EQ(first.count, o.count) << item;
        EXPECT_EQ(first.xs, o.xs) << item;
        EXPECT_EQ(first.ys, o.ys) << item;
        EXPECT_FLOAT_EQ(1800, o.nominalWidth);
    }
    EXPECT_EQ(83, Build(kSetubiDirection, 4).count);  // beyond "no mark": item 0
    EXPECT_EQ(83, Build(kSetubiDirection, -1).count);
    EXPECT_EQ(252, Build(kSetubiCar, 2).count);

    // Direction item 3 is "no mark", and an unknown category builds nothing;
    // both replace whatever the outline held.
    SymbolOutline o = Build(kSetubiCar, 0);
    BuildSetubiSymbol(3, &o, 0, kSetubiDirection, 0, 0, 0);
    EXPECT_EQ(0, o.count);
    EXPECT_TRUE(o.xs.empty());
    EXPECT_FLOAT_EQ(0, o.boxWidth);
    for (int category : {-1, 12, 100}) {
        o = Build(kSetubiCar, 0);
        BuildSetubiSymbol(0, &o, 0, static_cast<std::int16_t>(category), 0, 10, 20);
        EXPECT_EQ(0, o.count) << category;
        EXPECT_TRUE(o.opCodes.empty()) << category;
        EXPECT_FLOAT_EQ(10, o.offsetX);
    }
}

TEST(SymbolOutlineBuild, UprightKeepsTheTablesOrientation)
{
    const SymbolOutline up = Build(kSetubiBed, 2, 1, 0);
    const SymbolOutline down = Build(kSetubiBed, 2, 0, 0);
    EXPECT_EQ(1, up.ySign);
    ASSERT_EQ(up.count, down.count);
    for (int i = 0; i < up.count; ++i) {
        EXPECT_FLOAT_EQ(up.xs[i], down.xs[i]);
        EXPECT_FLOAT_EQ(-up.ys[i], down.ys[i]);
    }
}

TEST(SymbolOutlineBuild, GeneralSymbolsShareTablesAndDotTheLastTwo)
{
    const SymbolOutline items[4] = {Build(kSetubiGeneral, 0), Build(kSetubiGeneral, 1), Build(kSetubiGeneral, 2),
                                    Build(kSetubiGeneral, 3)};
    EXPECT_EQ(0, items[0].dotted);
    EXPECT_EQ(0, items[1].dotted);
    EXPECT_EQ(1, items[2].dotted);
    EXPECT_EQ(1, items[3].dotted);
    EXPECT_EQ(items[0].xs, items[2].xs);
    EXPECT_EQ(items[1].ys, items[3].ys);
    EXPECT_EQ(items[1].opCodes, items[3].opCodes);

    // Rebuilding another item clears the flag.
    SymbolOutline o = Build(kSetubiGeneral, 3);
    BuildSetubiSymbol(0, &o, 1, kSetubiGeneral, 0, 0, 0);
    EXPECT_EQ(0, o.dotted);
}

TEST(SymbolOutlineBuild, TreesScaleTheirSharedShapes)
{
    // Shape 2: the filled crown's centre sits at the middle of the table and
    // scales with the item.
    const float scales[3] = {1.0f, 0.666f, 0.333f};
    for (int k = 0; k < 3; ++k) {
        const SymbolOutline o = Build(kSetubiTree, 3 + k, 0, 0);
        EXPECT_EQ(kSymbolPaintDisc, o.paintCodes[0]);
        EXPECT_FLOAT_EQ(750 * scales[k], o.xs[0]);
        EXPECT_FLOAT_EQ(-750 * scales[k], o.ys[0]);
    }
    // Shape 3 starts at y = 30 in its table; item 7 scales x by 3.33 and y
    // by 3.3.
    const SymbolOutline palm = Build(kSetubiTree, 7, 1, 0);
    const Box b = PointBox(palm);
    EXPECT_NEAR(0, b.minY, 0.01);
    EXPECT_NEAR(999, b.maxX, 0.01);
    EXPECT_NEAR(990, b.maxY, 0.01);
    // Shape 1 carries circles: their radius entries scale with the points.
    const SymbolOutline big = Build(kSetubiTree, 0, 1, 0);
    const SymbolOutline small = Build(kSetubiTree, 2, 1, 0);
    for (int i = 0; i < big.count; ++i)
        if (big.opCodes[i] == kSymbolCircleRadius) {
            EXPECT_NEAR(big.xs[i] * 1.7f / 5.0f, small.xs[i], 0.01);
            EXPECT_NEAR(big.ys[i] * 1.7f / 5.0f, small.ys[i], 0.01);
        }
}

TEST(SymbolOutlineClear, ClearingFreesTheArraysAndIsHarmlessTwice)
{
    SymbolOutline o = Build(kSetubiGeneral, 2);
    ASSERT_EQ(5, o.count);
    ClearSymbolOutline(&o);
    ClearSymbolOutline(&o);
    EXPECT_EQ(0, o.count);
    EXPECT_EQ(0, o.dotted);
    EXPECT_EQ(0u, o.xs.capacity());
    EXPECT_EQ(0u, o.ys.capacity());
    EXPECT_EQ(0u, o.opCodes.capacity());
    EXPECT_EQ(0u, o.paintCodes.capacity());

    SymbolOutline local = Build(kSetubiCar, 1);
    DestroySymbolOutline(&local);
    DestroySymbolOutline(&local);
    EXPECT_EQ(0, local.count);
    EXPECT_EQ(0u, local.xs.capacity());
}
