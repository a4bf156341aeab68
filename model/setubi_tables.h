#pragma once

// The built-in shape tables of the equipment symbols, one table per item
// (trees and the general symbols share tables between items). Every table is
// in millimetres, origin at the symbol's top-left corner, x to the right and
// y downwards; the entry codes are those of model/symbol_outline.h.
//
// The tables are read only by the category builders of model/symbol_outline.cpp.
//
// Rules every table keeps, so that each user draws it as intended (the model
// tests check them):
//  - the box of the points spans exactly the item's size from (0, 0), and no
//    arc leaves it (arcs do not widen the box the builder computes);
//  - a line run starts with a move-to (the cursor outline draws a line-to
//    from wherever its pen last was);
//  - an arc centre or a silent point never follows a line point directly
//    (the equipment add service would draw a line to it);
//  - every polygon of fill codes is closed by a -1 entry, and no filled
//    circle stands inside one; paints are drawn in table order, later ones
//    over earlier ones, and all lines over all paints.
// The largest polygon is the body of the car, 149 vertices.

#include <cstdint>

struct SymbolEntry {
    std::int16_t paint;  // SymbolPaintCode
    std::int16_t op;     // SymbolOpCode
    float x;
    float y;
};

struct SymbolTable {
    const SymbolEntry* entries;
    int count;
    float width;  // nominal size of the item, mm
    float depth;
};

template <int N>
constexpr SymbolTable MakeSymbolTable(const SymbolEntry (&entries)[N], float width, float depth)
{
    return SymbolTable{entries, N, width, depth};
}

// Items per category 0..11.
inline constexpr int kSetubiItemCounts[12] = {6, 3, 3, 6, 3, 3, 2, 4, 9, 2, 3, 13};

// Indexed by item.
extern const SymbolTable kKitchenTables[6];
extern const SymbolTable kWashBasinTables[3];
extern const SymbolTable kBathTables[3];
extern const SymbolTable kToiletTables[6];
extern const SymbolTable kBedTables[3];
extern const SymbolTable kTableTables[3];
extern const SymbolTable kSofaTables[2];
extern const SymbolTable kCarTables[2];
extern const SymbolTable kDirectionTables[3];
extern const SymbolTable kElectricalTables[13];

// The general symbols: [0] the square of items 0 and 2, [1] the crossed
// square of items 1 and 3 (items 2 and 3 are drawn dotted).
extern const SymbolTable kGeneralTables[2];

// The tree shapes, scaled by the builder:
//  [0] items 0..2, a 300 mm square scaled by 5, 3.3 and 1.7;
//  [1] items 3..5, a 1500 mm square scaled by 1, 0.666 and 0.333;
//  [2] items 6..8, 300 mm square from y = 30, x scaled by 5, 3.33 and 1.7
//      and y - 30 by 5, 3.3 and 1.7.
extern const SymbolTable kTreeTables[3];
