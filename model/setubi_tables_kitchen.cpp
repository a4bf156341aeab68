// Equipment symbol tables. Kitchens: counter tops with sinks and hobs.
//
// One row per entry: paint code, drawing code, x, y (model/symbol_outline.h),
// in millimetres from the symbol's top-left corner, y downwards.

#include "model/setubi_tables.h"

namespace {

// ｷｯﾁﾝ Ｉ 型 ｼﾝｸ右: 1800 x 650, 21 entries
constexpr SymbolEntry kKitchen0[] = {
    // counter top, fill colour 1
    {1, 1, 0, 0},
    {1, 0, 0, 650},
    {1, 0, 1800, 650},
    {1, 0, 1800, 0},
    {-1, 0, 0, 0},
    // hob panel, fill colour 2
    {2, 1, 100, 100},
    {2, 0, 100, 550},
    {2, 0, 650, 550},
    {2, 0, 650, 100},
    {-1, 0, 100, 100},
    // sink, fill colour 2
    {2, 1, 1150, 100},
    {2, 0, 1150, 550},
    {2, 0, 1700, 550},
    {2, 0, 1700, 100},
    {-1, 0, 1150, 100},
    // three burners
    {0, 2, 375, 235},
    {0, 3, 75, 75},
    {0, 2, 235, 425},
    {0, 3, 75, 75},
    {0, 2, 525, 425},
    {0, 3, 75, 75},
};

// ｷｯﾁﾝ Ｉ 型 ｼﾝｸ左: 2100 x 650, 21 entries
constexpr SymbolEntry kKitchen1[] = {
    // counter top, fill colour 1
    {1, 1, 0, 0},
    {1, 0, 0, 650},
    {1, 0, 2100, 650},
    {1, 0, 2100, 0},
    {-1, 0, 0, 0},
    // sink, fill colour 2
    {2, 1, 100, 100},
    {2, 0, 100, 550},
    {2, 0, 800, 550},
    {2, 0, 800, 100},
    {-1, 0, 100, 100},
    // hob panel, fill colour 2
    {2, 1, 1450, 100},
    {2, 0, 1450, 550},
    {2, 0, 2000, 550},
    {2, 0, 2000, 100},
    {-1, 0, 1450, 100},
    // three burners
    {0, 2, 1725, 235},
    {0, 3, 75, 75},
    {0, 2, 1585, 425},
    {0, 3, 75, 75},
    {0, 2, 1875, 425},
    {0, 3, 75, 75},
};

// ｷｯﾁﾝ Ｉ 型 ｼﾝｸ右: 2550 x 650, 21 entries
constexpr SymbolEntry kKitchen2[] = {
    // counter top, fill colour 1
    {1, 1, 0, 0},
    {1, 0, 0, 650},
    {1, 0, 2550, 650},
    {1, 0, 2550, 0},
    {-1, 0, 0, 0},
    // hob panel, fill colour 2
    {2, 1, 100, 100},
    {2, 0, 100, 550},
    {2, 0, 650, 550},
    {2, 0, 650, 100},
    {-1, 0, 100, 100},
    // sink, fill colour 2
    {2, 1, 1700, 100},
    {2, 0, 1700, 550},
    {2, 0, 2450, 550},
    {2, 0, 2450, 100},
    {-1, 0, 1700, 100},
    // three burners
    {0, 2, 375, 235},
    {0, 3, 75, 75},
    {0, 2, 235, 425},
    {0, 3, 75, 75},
    {0, 2, 525, 425},
    {0, 3, 75, 75},
};

// ｷｯﾁﾝ Ｉ 型 ｼﾝｸ左: 1350 x 550, 10 entries
constexpr SymbolEntry kKitchen3[] = {
    // counter top, fill colour 1
    {1, 1, 0, 0},
    {1, 0, 0, 550},
    {1, 0, 1350, 550},
    {1, 0, 1350, 0},
    {-1, 0, 0, 0},
    // sink, fill colour 2
    {2, 1, 100, 100},
    {2, 0, 100, 450},
    {2, 0, 700, 450},
    {2, 0, 700, 100},
    {-1, 0, 100, 100},
};

// ｷｯﾁﾝ Ｌ 型 ｼﾝｸ左: 1650 x 2000, 23 entries
constexpr SymbolEntry kKitchen4[] = {
    // L-shaped counter top, long leg on the left, fill colour 1
    {1, 1, 0, 0},
    {1, 0, 0, 2000},
    {1, 0, 650, 2000},
    {1, 0, 650, 650},
    {1, 0, 1650, 650},
    {1, 0, 1650, 0},
    {-1, 0, 0, 0},
    // sink in the left leg, fill colour 2
    {2, 1, 100, 1250},
    {2, 0, 100, 1900},
    {2, 0, 550, 1900},
    {2, 0, 550, 1250},
    {-1, 0, 100, 1250},
    // hob panel in the top leg, fill colour 2
    {2, 1, 1000, 100},
    {2, 0, 1000, 550},
    {2, 0, 1550, 550},
    {2, 0, 1550, 100},
    {-1, 0, 1000, 100},
    // three burners
    {0, 2, 1275, 235},
    {0, 3, 75, 75},
    {0, 2, 1135, 425},
    {0, 3, 75, 75},
    {0, 2, 1425, 425},
    {0, 3, 75, 75},
};

// ｷｯﾁﾝ Ｌ 型 ｼﾝｸ右: 2000 x 1650, 23 entries
constexpr SymbolEntry kKitchen5[] = {
    // L-shaped counter top, short leg on the right, fill colour 1
    {1, 1, 0, 0},
    {1, 0, 0, 650},
    {1, 0, 1350, 650},
    {1, 0, 1350, 1650},
    {1, 0, 2000, 1650},
    {1, 0, 2000, 0},
    {-1, 0, 0, 0},
    // sink in the right leg, fill colour 2
    {2, 1, 1450, 1000},
    {2, 0, 1450, 1550},
    {2, 0, 1900, 1550},
    {2, 0, 1900, 1000},
    {-1, 0, 1450, 1000},
    // hob panel in the top leg, fill colour 2
    {2, 1, 100, 100},
    {2, 0, 100, 550},
    {2, 0, 650, 550},
    {2, 0, 650, 100},
    {-1, 0, 100, 100},
    // three burners
    {0, 2, 375, 235},
    {0, 3, 75, 75},
    {0, 2, 235, 425},
    {0, 3, 75, 75},
    {0, 2, 525, 425},
    {0, 3, 75, 75},
};

}  // namespace

const SymbolTable kKitchenTables[6] = {
    MakeSymbolTable(kKitchen0, 1800, 650),
    MakeSymbolTable(kKitchen1, 2100, 650),
    MakeSymbolTable(kKitchen2, 2550, 650),
    MakeSymbolTable(kKitchen3, 1350, 550),
    MakeSymbolTable(kKitchen4, 1650, 2000),
    MakeSymbolTable(kKitchen5, 2000, 1650),
};
