// Equipment symbol tables. Wash basins, baths and toilets.
//
// One row per entry: paint code, drawing code, x, y (model/symbol_outline.h),
// in millimetres from the symbol's top-left corner, y downwards.

#include "model/setubi_tables.h"

namespace {

// 洗面１: 600 x 550, 22 entries
constexpr SymbolEntry kWashBasin0[] = {
    // vanity top, fill colour 1
    {1, 1, 0, 0},
    {1, 0, 0, 550},
    {1, 0, 600, 550},
    {1, 0, 600, 0},
    {-1, 0, 0, 0},
    // oval bowl, fill colour 2
    {2, 1, 300, 130},
    {2, 0, 410, 154.1f},
    {2, 0, 490.5f, 220},
    {2, 0, 520, 310},
    {2, 0, 490.5f, 400},
    {2, 0, 410, 465.9f},
    {2, 0, 300, 490},
    {2, 0, 190, 465.9f},
    {2, 0, 109.5f, 400},
    {2, 0, 80, 310},
    {2, 0, 109.5f, 220},
    {2, 0, 190, 154.1f},
    {-1, 0, 300, 130},
    // drain
    {0, 2, 300, 340},
    {0, 3, 25, 25},
    // tap
    {0, 1, 300, 40},
    {0, 0, 300, 115},
};

// 洗面２: 600 x 550, 24 entries
constexpr SymbolEntry kWashBasin1[] = {
    // vanity top, fill colour 1
    {1, 1, 0, 0},
    {1, 0, 0, 550},
    {1, 0, 600, 550},
    {1, 0, 600, 0},
    {-1, 0, 0, 0},
    // rounded square bowl, fill colour 2
    {2, 1, 440, 150},
    {2, 0, 489.5f, 170.5f},
    {2, 0, 510, 220},
    {2, 0, 510, 420},
    {2, 0, 489.5f, 469.5f},
    {2, 0, 440, 490},
    {2, 0, 160, 490},
    {2, 0, 110.5f, 469.5f},
    {2, 0, 90, 420},
    {2, 0, 90, 220},
    {2, 0, 110.5f, 170.5f},
    {2, 0, 160, 150},
    {-1, 0, 440, 150},
    // drain
    {0, 2, 300, 330},
    {0, 3, 25, 25},
    // tap spout
    {0, 1, 300, 40},
    {0, 0, 300, 135},
    // tap lever
    {0, 1, 240, 70},
    {0, 0, 360, 70},
};

// 洗面３: 1200 x 600, 26 entries
constexpr SymbolEntry kWashBasin2[] = {
    // vanity top, fill colour 1
    {1, 1, 0, 0},
    {1, 0, 0, 600},
    {1, 0, 1200, 600},
    {1, 0, 1200, 0},
    {-1, 0, 0, 0},
    // oval bowl, fill colour 2
    {2, 1, 400, 130},
    {2, 0, 512.8f, 149.8f},
    {2, 0, 603.3f, 205.3f},
    {2, 0, 653.5f, 285.5f},
    {2, 0, 653.5f, 374.5f},
    {2, 0, 603.3f, 454.7f},
    {2, 0, 512.8f, 510.2f},
    {2, 0, 400, 530},
    {2, 0, 287.2f, 510.2f},
    {2, 0, 196.7f, 454.7f},
    {2, 0, 146.5f, 374.5f},
    {2, 0, 146.5f, 285.5f},
    {2, 0, 196.7f, 205.3f},
    {2, 0, 287.2f, 149.8f},
    {-1, 0, 400, 130},
    // drain
    {0, 2, 400, 360},
    {0, 3, 25, 25},
    // tap
    {0, 1, 400, 50},
    {0, 0, 400, 115},
    // splash-back edge
    {0, 1, 0, 50},
    {0, 0, 1200, 50},
};

// 浴槽１: 900 x 700, 14 entries
constexpr SymbolEntry kBath0[] = {
    // tub rim, fill colour 1
    {1, 1, 0, 0},
    {1, 0, 0, 700},
    {1, 0, 900, 700},
    {1, 0, 900, 0},
    {-1, 0, 0, 0},
    // basin, fill colour 2
    {2, 1, 200, 80},
    {2, 0, 80, 200},
    {2, 0, 80, 500},
    {2, 0, 200, 620},
    {2, 0, 700, 620},
    {2, 0, 820, 500},
    {2, 0, 820, 200},
    {2, 0, 700, 80},
    {-1, 0, 200, 80},
};

// 浴槽２: 1350 x 750, 14 entries
constexpr SymbolEntry kBath1[] = {
    // tub rim, fill colour 1
    {1, 1, 0, 0},
    {1, 0, 0, 750},
    {1, 0, 1350, 750},
    {1, 0, 1350, 0},
    {-1, 0, 0, 0},
    // basin, fill colour 2
    {2, 1, 240, 90},
    {2, 0, 90, 240},
    {2, 0, 90, 510},
    {2, 0, 240, 660},
    {2, 0, 1110, 660},
    {2, 0, 1260, 510},
    {2, 0, 1260, 240},
    {2, 0, 1110, 90},
    {-1, 0, 240, 90},
};

// 浴槽3: 1700 x 1000, 22 entries
constexpr SymbolEntry kBath2[] = {
    // tub rim, fill colour 1
    {1, 1, 0, 0},
    {1, 0, 0, 1000},
    {1, 0, 1700, 1000},
    {1, 0, 1700, 0},
    {-1, 0, 0, 0},
    // basin with a rounded end, fill colour 2
    {2, 1, 260, 100},
    {2, 0, 100, 200},
    {2, 0, 100, 800},
    {2, 0, 260, 900},
    {2, 0, 1280, 900},
    {2, 0, 1389.4f, 875.9f},
    {2, 0, 1485.7f, 806.4f},
    {2, 0, 1557.1f, 700},
    {2, 0, 1595.1f, 569.5f},
    {2, 0, 1595.1f, 430.5f},
    {2, 0, 1557.1f, 300},
    {2, 0, 1485.7f, 193.6f},
    {2, 0, 1389.4f, 124.1f},
    {2, 0, 1280, 100},
    {-1, 0, 260, 100},
    // drain
    {0, 2, 240, 500},
    {0, 3, 40, 40},
};

// トイレ洋式１: 400 x 800, 21 entries
constexpr SymbolEntry kToilet0[] = {
    // cistern, fill colour 1
    {1, 1, 0, 0},
    {1, 0, 0, 220},
    {1, 0, 400, 220},
    {1, 0, 400, 0},
    {-1, 0, 0, 0},
    // bowl, fill colour 1
    {1, 1, 70, 220},
    {1, 0, 330, 220},
    {1, 0, 360, 360},
    {1, 0, 360, 500},
    {1, 0, 347.8f, 614.8f},
    {1, 0, 313.1f, 712.1f},
    {1, 0, 261.2f, 777.2f},
    {1, 0, 200, 800},
    {1, 0, 138.8f, 777.2f},
    {1, 0, 86.9f, 712.1f},
    {1, 0, 52.2f, 614.8f},
    {1, 0, 40, 500},
    {1, 0, 40, 360},
    {-1, 0, 70, 220},
    // seat opening
    {0, 2, 200, 540},
    {0, 3, 110, 110},
};

// トイレ洋式２: 300 x 700, 15 entries
constexpr SymbolEntry kToilet1[] = {
    // cistern, fill colour 1
    {1, 1, 0, 0},
    {1, 0, 0, 180},
    {1, 0, 300, 180},
    {1, 0, 300, 0},
    {-1, 0, 0, 0},
    // bowl, fill colour 1
    {1, 1, 50, 180},
    {1, 0, 250, 180},
    {1, 0, 270, 440},
    {1, 0, 218.8f, 653},
    {1, 0, 150, 700},
    {1, 0, 81.2f, 653},
    {1, 0, 30, 440},
    {-1, 0, 50, 180},
    // seat opening
    {0, 2, 150, 480},
    {0, 3, 75, 75},
};

// ウォシュレット: 500 x 700, 23 entries
constexpr SymbolEntry kToilet2[] = {
    // cistern, fill colour 1
    {1, 1, 0, 0},
    {1, 0, 0, 200},
    {1, 0, 420, 200},
    {1, 0, 420, 0},
    {-1, 0, 0, 0},
    // bowl, fill colour 1
    {1, 1, 100, 200},
    {1, 0, 320, 200},
    {1, 0, 360, 440},
    {1, 0, 345.1f, 555.7f},
    {1, 0, 303.5f, 648.5f},
    {1, 0, 243.4f, 700},
    {1, 0, 176.6f, 700},
    {1, 0, 116.5f, 648.5f},
    {1, 0, 74.9f, 555.7f},
    {1, 0, 60, 440},
    {-1, 0, 100, 200},
    // seat opening
    {0, 2, 210, 480},
    {0, 3, 95, 95},
    // control panel on the seat's arm, fill colour 2
    {2, 1, 410, 280},
    {2, 0, 410, 500},
    {2, 0, 500, 500},
    {2, 0, 500, 280},
    {-1, 0, 410, 280},
};

// トイレ和式: 300 x 600, 15 entries
constexpr SymbolEntry kToilet3[] = {
    // pan rim, fill colour 1
    {1, 1, 0, 150},
    {1, 0, 28.6f, 57.3f},
    {1, 0, 103.6f, 0},
    {1, 0, 196.4f, 0},
    {1, 0, 271.4f, 57.3f},
    {1, 0, 300, 150},
    {1, 0, 300, 540},
    {1, 0, 250, 600},
    {1, 0, 50, 600},
    {1, 0, 0, 540},
    {-1, 0, 0, 150},
    // hood edge
    {0, 1, 20, 230},
    {0, 0, 280, 230},
    // drain
    {0, 2, 150, 430},
    {0, 3, 60, 60},
};

// 小便器１: 300 x 150, 13 entries
constexpr SymbolEntry kToilet4[] = {
    // bowl against the wall, fill colour 1
    {1, 1, 0, 0},
    {1, 0, 300, 0},
    {1, 0, 300, 40},
    {1, 0, 271.4f, 108},
    {1, 0, 196.4f, 150},
    {1, 0, 103.6f, 150},
    {1, 0, 28.6f, 108},
    {1, 0, 0, 40},
    {-1, 0, 0, 0},
    // front lip
    {0, 1, 30, 40},
    {0, 0, 270, 40},
    // drain
    {0, 2, 150, 85},
    {0, 3, 20, 20},
};

// 小便器２: 200 x 100, 7 entries
constexpr SymbolEntry kToilet5[] = {
    // bowl against the wall, fill colour 1
    {1, 1, 0, 0},
    {1, 0, 200, 0},
    {1, 0, 160, 100},
    {1, 0, 40, 100},
    {-1, 0, 0, 0},
    // drain
    {0, 2, 100, 45},
    {0, 3, 15, 15},
};

}  // namespace

const SymbolTable kWashBasinTables[3] = {
    MakeSymbolTable(kWashBasin0, 600, 550),
    MakeSymbolTable(kWashBasin1, 600, 550),
    MakeSymbolTable(kWashBasin2, 1200, 600),
};

const SymbolTable kBathTables[3] = {
    MakeSymbolTable(kBath0, 900, 700),
    MakeSymbolTable(kBath1, 1350, 750),
    MakeSymbolTable(kBath2, 1700, 1000),
};

const SymbolTable kToiletTables[6] = {
    MakeSymbolTable(kToilet0, 400, 800),
    MakeSymbolTable(kToilet1, 300, 700),
    MakeSymbolTable(kToilet2, 500, 700),
    MakeSymbolTable(kToilet3, 300, 600),
    MakeSymbolTable(kToilet4, 300, 150),
    MakeSymbolTable(kToilet5, 200, 100),
};
