/*
 * Draws the small picture of an equipment symbol and supplies the scale and offsets that fit each
 * symbol into it. DrawSetubiPreview has BuildSetubiSymbol fill an outline of parallel arrays,
 * turns its coordinates into pixels, and walks them twice: first by the paint codes for the filled
 * areas, then by the line codes for the strokes, so that the lines lie on top. Circles and arcs
 * take up several consecutive entries, the radius being carried in the x of the entry after the
 * centre. The two placement lookups share one set of tables, from which the dialog departs for a
 * few symbols.
 */
#include "dialogs/setubi_preview.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/settings_globals.h"
#include "model/setubi_catalogue.h"
#include "model/symbol_outline.h"
#include "platform/region.h"

namespace {

// Per category, per item: scale, x offset, y offset.
constexpr SetubiPreviewPlacement kKitchen[] = {{0.04f, 15, 32}, {0.04f, 8, 32},    {0.035f, 5, 32},
                                               {0.05f, 20, 32}, {0.038f, 20, 10}, {0.038f, 20, 10}};
constexpr SetubiPreviewPlacement kWashBasin[] = {{0.1f, 20, 20}, {0.1f, 20, 20}, {0.07f, 8, 30}};
constexpr SetubiPreviewPlacement kBath[] = {{0.06f, 24, 30}, {0.06f, 10, 25}, {0.05f, 7, 22}};
constexpr SetubiPreviewPlacement kToilet[] = {{0.08f, 34, 18}, {0.08f, 37, 18}, {0.08f, 27, 20},
                                              {0.08f, 37, 25}, {0.1f, 35, 40},  {0.1f, 40, 40}};
constexpr SetubiPreviewPlacement kBed[] = {{0.04f, 32, 8}, {0.04f, 28, 8}, {0.04f, 20, 8}};
constexpr SetubiPreviewPlacement kTable[] = {{0.05f, 30, 30}, {0.05f, 20, 18}, {0.04f, 14, 20}};
constexpr SetubiPreviewPlacement kSofa[] = {{0.04f, 13, 25}, {0.04f, 15, 25}};
constexpr SetubiPreviewPlacement kGeneral[] = {{0.05f, 25, 25}, {0.05f, 25, 25}, {0.05f, 25, 25}, {0.05f, 25, 25}};
constexpr SetubiPreviewPlacement kTree[] = {{0.05f, 12, 11}, {0.06f, 20, 16}, {0.07f, 31, 30},
                                            {0.05f, 11, 11}, {0.06f, 19, 16}, {0.07f, 31, 30},
                                            {0.05f, 12, 11}, {0.06f, 20, 16}, {0.07f, 31, 30}};
constexpr SetubiPreviewPlacement kCar[] = {{0.016f, 34, 11}, {0.018f, 34, 17}};
constexpr SetubiPreviewPlacement kDirection[] = {{0.055f, 23, 12}, {0.045f, 15, 17}, {0.042f, 34, 10}};
constexpr SetubiPreviewPlacement kElectrical[] = {
    {0.16f, 19, 17}, {0.16f, 23, 21}, {0.16f, 23, 21}, {0.16f, 23, 21}, {0.11f, 14, 32},
    {0.11f, 14, 12}, {0.16f, 23, 21}, {0.16f, 23, 21}, {0.18f, 40, 40}, {0.1f, 15, 32},
    {0.1f, 15, 32},  {0.1f, 15, 32},  {0.09f, 10, 32}};

// The rows differ in length and a pointer does not carry it, so an item may be used as an index
// only after KeepSetubiChoice. A symbol added to a category needs an entry in its row too.
constexpr const SetubiPreviewPlacement* kPlacements[12] = {kKitchen, kWashBasin, kBath,    kToilet,
                                                            kBed,     kTable,     kSofa,    kGeneral,
                                                            kTree,    kCar,       kDirection, kElectrical};

constexpr qv::ColorRef kBackground = qv::PaletteIndex(19);
constexpr qv::ColorRef kInk = qv::PaletteIndex(0);

struct Pixel {
    int x;
    int y;
};

// A table coordinate as a preview pixel; far values are held at a distance
// no device coordinate overflows.
int ToPixel(float value, float scale, int offset)
{
    // Cuts towards zero rather than rounding: 110 at scale 0.05 with offset 25 gives about 30.5
    // and so pixel 30. The clamp comes before the cast, because converting a double that int
    // cannot hold is undefined.
    const double p = std::trunc(static_cast<double>(value) * scale + offset);
    return static_cast<int>(std::clamp(p, -1.0e6, 1.0e6));
}

// The radius behind a centre entry: the next entry's pixel x less the x
// offset.
int RadiusOf(const std::vector<Pixel>& px, std::size_t next, int offsetX)
{
    // The offset was added to every x, the radius included, and is taken off again: a radius of
    // 200 at scale 0.05 and offset 25 stands as 35 and gives 10. A centre that is the last entry
    // gets radius 0.
    return next < px.size() ? px[next].x - offsetX : 0;
}

}  // namespace

SetubiPreviewPlacement SetubiPalettePlacement(int category, int item)
{
    // Adjusts both values in place; the lookup below has no range check of its own.
    KeepSetubiChoice(&category, &item);
    return kPlacements[category][item];
}

SetubiPreviewPlacement SetubiDialogPlacement(int category, int item)
{
    struct Row {
        int category;
        int item;
        SetubiPreviewPlacement placement;
    };
    // Only the symbols placed differently in the dialog. Category 8, item 0 gets offset x 11 here
    // instead of the 12 of kTree; item 2 has no row and falls back to the shared table.
    static constexpr Row kDialogRows[] = {
        {8, 0, {0.05f, 11, 11}},  {8, 1, {0.06f, 19, 16}},  {8, 3, {0.05f, 12, 11}}, {8, 4, {0.06f, 21, 16}},
        {10, 0, {0.06f, 34, 17}}, {10, 1, {0.06f, 20, 16}}, {10, 2, {0.06f, 20, 16}},
    };
    // Done before the search, so that the rows are compared with the same values that index the
    // table.
    KeepSetubiChoice(&category, &item);
    for (const Row& row : kDialogRows)
        if (row.category == category && row.item == item)
            return row.placement;
    return kPlacements[category][item];
}

void DrawSetubiPreview(qv::Dc& dc, const qv::Rect& client, int category, int item,
                       const SetubiPreviewPlacement& placement)
{
    const qv::Rect inside{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
    const qv::Pen oldPen = dc.SelectPen(qv::Pen::Create(qv::PS_SOLID, 1, kBackground));
    const qv::Brush oldBrush = dc.SelectBrush(qv::Brush::Solid(kBackground));
    dc.Rectangle(inside.left, inside.top, inside.right, inside.bottom);

    // Parts of a symbol that reach beyond the picture are cut off here and do not run over the
    // frame.
    const qv::Region clip = qv::Region::FromRect(inside);
    dc.SelectClipRgn(&clip);

    // SetubiFillColors is indexed by the category as it was passed in, with 0 used for one outside
    // 0..11.
    const int fillCategory = category >= 0 && category < 12 ? category : 0;
    const qv::ColorRef fill1 = SetubiFillColors[0][static_cast<std::size_t>(fillCategory)];
    const qv::ColorRef fill2 = SetubiFillColors[1][static_cast<std::size_t>(fillCategory)];
    int keptCategory = category, keptItem = item;
    KeepSetubiChoice(&keptCategory, &keptItem);
    SymbolOutline outline;
    BuildSetubiSymbol(static_cast<std::int16_t>(keptItem), &outline, 1, static_cast<std::int16_t>(keptCategory),
                      kSymbolAnchorTopLeft, 0.0f, 0.0f);
    // The smallest of the count and the four array lengths, a negative count being taken as 0, so
    // that both loops may index every array up to n.
    const std::size_t n = std::min({static_cast<std::size_t>(std::max(outline.count, 0)), outline.xs.size(),
                                    outline.ys.size(), outline.opCodes.size(), outline.paintCodes.size()});
    std::vector<Pixel> px(n);
    // The offsets count from the origin of the dc; the corner of `client` is not added.
    for (std::size_t i = 0; i < n; ++i)
        px[i] = Pixel{ToPixel(outline.xs[i], placement.scale, placement.offsetX),
                      ToPixel(outline.ys[i], placement.scale, placement.offsetY)};

    // The paints: polygons by their codes, then filled discs.
    auto fillWith = [&](qv::ColorRef colour) {
        // The pen takes the fill's colour, so a painted area has no border of its own.
        dc.SelectPen(qv::Pen::Create(qv::PS_SOLID, 1, colour));
        dc.SelectBrush(qv::Brush::Solid(colour));
    };
    // Collects points across entries until a close code draws them.
    std::vector<qv::Point> polygon;
    for (std::size_t i = 0; i < n; ++i) {
        const int code = outline.paintCodes[i];
        const qv::Point p{px[i].x, px[i].y};
        if (code == kSymbolPaintFill1 || code == kSymbolPaintFill2) {
            polygon.push_back(p);
        } else if (code == kSymbolPaintClose) {
            polygon.push_back(p);
            // The close code does not say which fill to use; the entry before it does. Fill2,
            // Fill2, Close paints with `fill2`, and a close at the very start counts as `fill1`.
            const int previous = i > 0 ? outline.paintCodes[i - 1] : static_cast<int>(kSymbolPaintFill1);
            fillWith(previous == kSymbolPaintFill1 ? fill1 : fill2);
            if (polygon.size() >= 3)
                dc.Polygon(polygon.data(), static_cast<int>(polygon.size()));
            // Emptied even when there were too few points to draw, or they would run into the next
            // polygon.
            polygon.clear();
        } else if (code == kSymbolPaintDisc || code == kSymbolPaintDiscRaw) {
            // A disc's radius: the next point's pixel x less the offset, or
            // for a circle's own disc its radius entry.
            const int r = code == kSymbolPaintDisc
                              ? RadiusOf(px, i + 1, placement.offsetX)
                              : (i + 1 < n ? ToPixel(outline.xs[i + 1], placement.scale, 0) : 0);
            // Also passes over a disc whose centre is the last entry, for which the radius came
            // out as 0.
            if (r > 0) {
                fillWith(fill1);
                dc.Ellipse(p.x - r, p.y - r, p.x + r, p.y + r);
            }
        }
    }

    // The lines.
    dc.SelectPen(qv::Pen::Create(outline.dotted ? qv::PS_DOT : qv::PS_SOLID, 1, kInk));
    // Circles are drawn with Ellipse, which would cover the paints below if a brush were selected.
    dc.SelectBrush(qv::Brush::Null());
    const int oldDirection = dc.SetArcDirection(qv::AD_COUNTERCLOCKWISE);
    // The cases for circles and arcs move `i` past their extra entries themselves, so that a
    // radius or an end point is not read as a command.
    for (std::size_t i = 0; i < n; ++i) {
        const Pixel p = px[i];
        switch (outline.opCodes[i]) {
        case kSymbolLineTo: dc.LineTo(p.x, p.y); break;
        case kSymbolMoveTo: dc.MoveTo(p.x, p.y); break;
        case kSymbolCircle: {
            const int r = RadiusOf(px, i + 1, placement.offsetX);
            dc.Ellipse(p.x - r, p.y - r, p.x + r, p.y + r);
            ++i;
            break;
        }
        case kSymbolArc: {
            // An arc needs four entries: centre, radius, start and end. When the outline stops
            // short of that, setting `i` to n ends the loop.
            if (i + 3 >= n) {
                i = n;
                break;
            }
            const int r = RadiusOf(px, i + 1, placement.offsetX);
            // The tables' arcs turn clockwise on the screen from their start
            // to their end; the platform's arc runs the other way.
            const Pixel from = px[i + 2], to = px[i + 3];
            // Start and end are swapped to match the counterclockwise direction set above. The two
            // points only give the angles from the centre and need not lie on the circle.
            dc.Arc(p.x - r, p.y - r, p.x + r, p.y + r, to.x, to.y, from.x, from.y);
            i += 3;
            break;
        }
        default: break;
        }
    }
    dc.SetArcDirection(oldDirection);
    // Lifts the clipping altogether; from here on the dc draws beyond the picture's inside again.
    dc.SelectClipRgn(nullptr);
    dc.SelectPen(oldPen);
    dc.SelectBrush(oldBrush);
}
