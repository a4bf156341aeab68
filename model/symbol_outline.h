#pragma once

// The outline of an equipment symbol (kitchens, wash basins, baths, toilets,
// beds, tables, sofa sets, general symbols, trees, cars, direction marks,
// electrical and service fittings).
//
// An equipment entity stores only its category, item, reference point,
// insertion point and angle; its shape comes from the built-in symbol tables
// (model/setubi_tables.h). BuildSetubiSymbol copies one item's table into a
// SymbolOutline and aligns it on the chosen reference point. The outline is
// what the equipment add service turns into child entities, what the
// equipment tool draws inverted while it follows the cursor, and what the
// palette and the property dialog preview.
//
// The tables are in millimetres with the origin at the symbol's top-left
// corner, x to the right and y downwards (screen orientation). Built upright
// (ySign +1) the outline keeps that orientation; otherwise (ySign -1) y is
// negated into the model's orientation, y upwards.
//
// Each entry is a point with a drawing code and a paint code:
//
//   drawing code                         paint code
//   -1 a point that draws nothing         0 not part of a paint
//    0 line to the point                  1 polygon vertex, fill colour 1
//    1 move to the point (new run)        2 polygon vertex, fill colour 2
//    2 circle centre; next entry: 3      -1 last vertex, closes the polygon
//    3 circle radius (x and y)           10 filled circle centre, radius from
//    4 arc centre; next entries 5, 6, 7     the next entry's x (see below)
//    5 arc radius (x and y)              20 filled circle centre, radius the
//    6 arc start point                      x of the next entry
//    7 arc end point
//
// An arc runs from its start point to its end point counter-clockwise in the
// table's own numbers (angle atan2(y, x) growing, y downwards), which is
// clockwise once y is negated into the model's orientation.
//
// The radius behind paint code 10 is the x of the next entry after the
// reference-point shift (that entry is a point, so it is shifted); the
// equipment add service corrects it for the anchor. Paint code 20 sits on a
// circle centre whose next entry is its radius entry, which is never shifted.

#include <cstdint>
#include <vector>

enum SymbolOpCode : std::int16_t {
    kSymbolNoDraw = -1,
    kSymbolLineTo = 0,
    kSymbolMoveTo = 1,
    kSymbolCircle = 2,
    kSymbolCircleRadius = 3,
    kSymbolArc = 4,
    kSymbolArcRadius = 5,
    kSymbolArcStart = 6,
    kSymbolArcEnd = 7,
};

enum SymbolPaintCode : std::int16_t {
    kSymbolPaintNone = 0,
    kSymbolPaintFill1 = 1,
    kSymbolPaintFill2 = 2,
    kSymbolPaintClose = -1,
    kSymbolPaintDisc = 10,     // radius: shifted x of the next entry
    kSymbolPaintDiscRaw = 20,  // radius: x of the next (radius) entry
};

// Reference points of a symbol (the palette's "左上基準点" .. "中心基準点").
enum SymbolAnchor : std::int16_t {
    kSymbolAnchorTopLeft = 0,
    kSymbolAnchorTopRight = 1,
    kSymbolAnchorBottomLeft = 2,
    kSymbolAnchorBottomRight = 3,
    kSymbolAnchorCentre = 4,
};

// Equipment categories; the item counts per category are in
// model/setubi_tables.h.
enum SetubiCategory : std::int16_t {
    kSetubiKitchen = 0,
    kSetubiWashBasin = 1,
    kSetubiBath = 2,
    kSetubiToilet = 3,
    kSetubiBed = 4,
    kSetubiTable = 5,
    kSetubiSofa = 6,
    kSetubiGeneral = 7,
    kSetubiTree = 8,
    kSetubiCar = 9,
    kSetubiDirection = 10,
    kSetubiElectrical = 11,
};
constexpr int kSetubiCategoryCount = 12;

// Ownership: the outline owns its four arrays (all of length `count`). An
// empty outline has count 0 and no arrays.
struct SymbolOutline {
    float nominalWidth = 0.0f;  // nominal width of the item, mm
    float nominalDepth = 0.0f;  // nominal depth of the item, mm
    int count = 0;              // number of entries
    std::int16_t dotted = 0;    // 1 when the symbol's lines are drawn dotted
    std::vector<std::int16_t> paintCodes;  // SymbolPaintCode per entry
    std::vector<std::int16_t> opCodes;     // SymbolOpCode per entry
    std::vector<float> xs;
    std::vector<float> ys;
    float boxWidth = 0.0f;  // width of the bounding box of the entries
    int ySign = 1;          // +1 table orientation kept, -1 y negated
    float offsetX = 0.0f;   // the offsets given to BuildSetubiSymbol
    float offsetY = 0.0f;
};

// Clears `outline` and fills it with item `item` of category `category`
// (0..11; any other category leaves it empty), aligned on reference point
// `anchor` (SymbolAnchor; any other value leaves the table's position):
//  - upright != 0 keeps the table's orientation (ySign +1), upright 0 negates
//    y (ySign -1);
//  - anchors 0..3 put that corner of the bounding box on the origin, moved by
//    the offsets inwards (offsetX to the right, offsetY added to y: the
//    equipment tool passes (t, -t) for half a wall thickness t); anchor 4
//    centres the box on the origin and ignores the offsets.
// An item out of its category's range builds the category's item 0; of the
// direction marks, item 3 builds an empty outline.
//
// Callers: the equipment tool and the equipment add service (upright 0, the
// chosen anchor, the wall-thickness offsets) and the previews (upright 1,
// anchor 0, no offsets).
void BuildSetubiSymbol(std::int16_t item, SymbolOutline* outline, std::int16_t upright, std::int16_t category,
                       std::int16_t anchor, float offsetX, float offsetY);

// Frees the four arrays; count and dotted become 0. Harmless on an empty
// outline. The size, the box, the y sign and the offsets stay.
void ClearSymbolOutline(SymbolOutline* outline);

// The same, for an outline held by a dialog or a local that goes out of
// scope.
void DestroySymbolOutline(SymbolOutline* outline);

// The category builders, run by BuildSetubiSymbol after it has set the
// outline's ySign: each clears the outline and copies the item's table (an
// item out of range taken as 0), with y multiplied by ySign, and sets the
// nominal size and the dotted flag.
void BuildKitchenSymbol(std::int16_t item, SymbolOutline* outline);
void BuildWashBasinSymbol(std::int16_t item, SymbolOutline* outline);
void BuildBathSymbol(std::int16_t item, SymbolOutline* outline);
void BuildToiletSymbol(std::int16_t item, SymbolOutline* outline);
void BuildBedSymbol(std::int16_t item, SymbolOutline* outline);
void BuildTableSymbol(std::int16_t item, SymbolOutline* outline);
void BuildSofaSymbol(std::int16_t item, SymbolOutline* outline);
void BuildGeneralSymbol(std::int16_t item, SymbolOutline* outline);
void BuildTreeSymbol(std::int16_t item, SymbolOutline* outline);
void BuildCarSymbol(std::int16_t item, SymbolOutline* outline);
void BuildDirectionSymbol(std::int16_t item, SymbolOutline* outline);
void BuildElectricalSymbol(std::int16_t item, SymbolOutline* outline);
