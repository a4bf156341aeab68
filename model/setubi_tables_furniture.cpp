// Equipment symbol tables. Beds, tables, sofa sets and the general symbols.
//
// One row per entry: paint code, drawing code, x, y (model/symbol_outline.h),
// in millimetres from the symbol's top-left corner, y downwards.

#include "model/setubi_tables.h"

namespace {

// シングルベッド: 900 x 2000, 24 entries
constexpr SymbolEntry kBed0[] = {
    // frame and mattress, fill colour 1
    {1, 1, 0, 0},
    {1, 0, 0, 2000},
    {1, 0, 900, 2000},
    {1, 0, 900, 0},
    {-1, 0, 0, 0},
    // headboard, fill colour 1
    {1, 1, 0, 0},
    {1, 0, 0, 80},
    {1, 0, 900, 80},
    {1, 0, 900, 0},
    {-1, 0, 0, 0},
    // pillow, fill colour 2
    {2, 1, 150, 140},
    {2, 0, 150, 440},
    {2, 0, 750, 440},
    {2, 0, 750, 140},
    {-1, 0, 150, 140},
    // turned-down top of the cover, fill colour 1
    {1, 1, 0, 600},
    {1, 0, 0, 760},
    {1, 0, 900, 760},
    {1, 0, 900, 600},
    {-1, 0, 0, 600},
    // folded-back corner of the cover, fill colour 1
    {1, 1, 570, 760},
    {1, 0, 900, 760},
    {1, 0, 900, 1090},
    {-1, 0, 570, 760},
};

// セミダブル: 1100 x 2000, 24 entries
constexpr SymbolEntry kBed1[] = {
    // frame and mattress, fill colour 1
    {1, 1, 0, 0},
    {1, 0, 0, 2000},
    {1, 0, 1100, 2000},
    {1, 0, 1100, 0},
    {-1, 0, 0, 0},
    // headboard, fill colour 1
    {1, 1, 0, 0},
    {1, 0, 0, 80},
    {1, 0, 1100, 80},
    {1, 0, 1100, 0},
    {-1, 0, 0, 0},
    // pillow, fill colour 2
    {2, 1, 150, 140},
    {2, 0, 150, 440},
    {2, 0, 950, 440},
    {2, 0, 950, 140},
    {-1, 0, 150, 140},
    // turned-down top of the cover, fill colour 1
    {1, 1, 0, 600},
    {1, 0, 0, 760},
    {1, 0, 1100, 760},
    {1, 0, 1100, 600},
    {-1, 0, 0, 600},
    // folded-back corner of the cover, fill colour 1
    {1, 1, 770, 760},
    {1, 0, 1100, 760},
    {1, 0, 1100, 1090},
    {-1, 0, 770, 760},
};

// ダブルベッド: 1600 x 2000, 24 entries
constexpr SymbolEntry kBed2[] = {
    // frame and mattress, fill colour 1
    {1, 1, 0, 0},
    {1, 0, 0, 2000},
    {1, 0, 1600, 2000},
    {1, 0, 1600, 0},
    {-1, 0, 0, 0},
    // left pillow, fill colour 2
    {2, 1, 120, 140},
    {2, 0, 120, 440},
    {2, 0, 750, 440},
    {2, 0, 750, 140},
    {-1, 0, 120, 140},
    // right pillow, fill colour 2
    {2, 1, 850, 140},
    {2, 0, 850, 440},
    {2, 0, 1480, 440},
    {2, 0, 1480, 140},
    {-1, 0, 850, 140},
    // turned-down top of the cover, fill colour 1
    {1, 1, 0, 600},
    {1, 0, 0, 760},
    {1, 0, 1600, 760},
    {1, 0, 1600, 600},
    {-1, 0, 0, 600},
    // folded-back corner of the cover, fill colour 1
    {1, 1, 1270, 760},
    {1, 0, 1600, 760},
    {1, 0, 1600, 1090},
    {-1, 0, 1270, 760},
};

// テーブル１: 900 x 750, 14 entries
constexpr SymbolEntry kTable0[] = {
    // chair back
    {0, 4, 450, 346.8f},
    {0, 5, 383.2f, 383.2f},
    {0, 6, 610, 695},
    {0, 7, 290, 695},
    // table top, fill colour 1
    {1, 1, 0, 0},
    {1, 0, 0, 450},
    {1, 0, 900, 450},
    {1, 0, 900, 0},
    {-1, 0, 0, 0},
    // chair seat, fill colour 2
    {2, 1, 250, 470},
    {2, 0, 250, 750},
    {2, 0, 650, 750},
    {2, 0, 650, 470},
    {-1, 0, 250, 470},
};

// テーブル２: 1200 x 1200, 38 entries
constexpr SymbolEntry kTable1[] = {
    // top chair: back
    {0, 4, 600, 403.2f},
    {0, 5, 383.2f, 383.2f},
    {0, 6, 440, 55},
    {0, 7, 760, 55},
    // right chair: back
    {0, 4, 796.8f, 600},
    {0, 5, 383.2f, 383.2f},
    {0, 6, 1145, 440},
    {0, 7, 1145, 760},
    // bottom chair: back
    {0, 4, 600, 796.8f},
    {0, 5, 383.2f, 383.2f},
    {0, 6, 760, 1145},
    {0, 7, 440, 1145},
    // left chair: back
    {0, 4, 403.2f, 600},
    {0, 5, 383.2f, 383.2f},
    {0, 6, 55, 760},
    {0, 7, 55, 440},
    // round table top, filled in fill colour 1
    {20, 2, 600, 600},
    {0, 3, 350, 350},
    // top chair: seat, fill colour 2
    {2, 1, 400, 0},
    {2, 0, 400, 240},
    {2, 0, 800, 240},
    {2, 0, 800, 0},
    {-1, 0, 400, 0},
    // right chair: seat, fill colour 2
    {2, 1, 960, 400},
    {2, 0, 960, 800},
    {2, 0, 1200, 800},
    {2, 0, 1200, 400},
    {-1, 0, 960, 400},
    // bottom chair: seat, fill colour 2
    {2, 1, 400, 960},
    {2, 0, 400, 1200},
    {2, 0, 800, 1200},
    {2, 0, 800, 960},
    {-1, 0, 400, 960},
    // left chair: seat, fill colour 2
    {2, 1, 0, 400},
    {2, 0, 0, 800},
    {2, 0, 240, 800},
    {2, 0, 240, 400},
    {-1, 0, 0, 400},
};

// テーブル３: 1800 x 1400, 52 entries
constexpr SymbolEntry kTable2[] = {
    // table top, fill colour 1
    {1, 1, 0, 300},
    {1, 0, 0, 1100},
    {1, 0, 1800, 1100},
    {1, 0, 1800, 300},
    {-1, 0, 0, 300},
    // inset panel of the top, fill colour 2
    {2, 1, 100, 400},
    {2, 0, 100, 1000},
    {2, 0, 1700, 1000},
    {2, 0, 1700, 400},
    {-1, 0, 100, 400},
    // chair 1 (far side): seat, fill colour 2
    {2, 1, 150, 0},
    {2, 0, 150, 280},
    {2, 0, 550, 280},
    {2, 0, 550, 0},
    {-1, 0, 150, 0},
    // chair 1: back
    {0, 1, 190, 50},
    {0, 0, 510, 50},
    // chair 2 (far side): seat, fill colour 2
    {2, 1, 700, 0},
    {2, 0, 700, 280},
    {2, 0, 1100, 280},
    {2, 0, 1100, 0},
    {-1, 0, 700, 0},
    // chair 2: back
    {0, 1, 740, 50},
    {0, 0, 1060, 50},
    // chair 3 (far side): seat, fill colour 2
    {2, 1, 1250, 0},
    {2, 0, 1250, 280},
    {2, 0, 1650, 280},
    {2, 0, 1650, 0},
    {-1, 0, 1250, 0},
    // chair 3: back
    {0, 1, 1290, 50},
    {0, 0, 1610, 50},
    // chair 4 (near side): seat, fill colour 2
    {2, 1, 150, 1120},
    {2, 0, 150, 1400},
    {2, 0, 550, 1400},
    {2, 0, 550, 1120},
    {-1, 0, 150, 1120},
    // chair 4: back
    {0, 1, 190, 1350},
    {0, 0, 510, 1350},
    // chair 5 (near side): seat, fill colour 2
    {2, 1, 700, 1120},
    {2, 0, 700, 1400},
    {2, 0, 1100, 1400},
    {2, 0, 1100, 1120},
    {-1, 0, 700, 1120},
    // chair 5: back
    {0, 1, 740, 1350},
    {0, 0, 1060, 1350},
    // chair 6 (near side): seat, fill colour 2
    {2, 1, 1250, 1120},
    {2, 0, 1250, 1400},
    {2, 0, 1650, 1400},
    {2, 0, 1650, 1120},
    {-1, 0, 1250, 1120},
    // chair 6: back
    {0, 1, 1290, 1350},
    {0, 0, 1610, 1350},
};

// 応接セット１: 1900 x 1150, 24 entries
constexpr SymbolEntry kSofa0[] = {
    // three-seat sofa, back and arms, fill colour 1
    {1, 1, 300, 0},
    {1, 0, 300, 640},
    {1, 0, 470, 640},
    {1, 0, 470, 190},
    {1, 0, 1430, 190},
    {1, 0, 1430, 640},
    {1, 0, 1600, 640},
    {1, 0, 1600, 0},
    {-1, 0, 300, 0},
    // low table, fill colour 2
    {2, 1, 620, 740},
    {2, 0, 620, 1100},
    {2, 0, 1280, 1100},
    {2, 0, 1280, 740},
    {-1, 0, 620, 740},
    // left stool, fill colour 1
    {1, 1, 0, 730},
    {1, 0, 0, 1150},
    {1, 0, 420, 1150},
    {1, 0, 420, 730},
    {-1, 0, 0, 730},
    // right stool, fill colour 1
    {1, 1, 1480, 730},
    {1, 0, 1480, 1150},
    {1, 0, 1900, 1150},
    {1, 0, 1900, 730},
    {-1, 0, 1480, 730},
};

// 応接セット２: 1800 x 1200, 36 entries
constexpr SymbolEntry kSofa1[] = {
    // three-seat sofa, back and arms, fill colour 1
    {1, 1, 250, 0},
    {1, 0, 250, 620},
    {1, 0, 420, 620},
    {1, 0, 420, 190},
    {1, 0, 1380, 190},
    {1, 0, 1380, 620},
    {1, 0, 1550, 620},
    {1, 0, 1550, 0},
    {-1, 0, 250, 0},
    // seat cushion joints
    {0, 1, 570, 190},
    {0, 0, 570, 620},
    {0, 1, 1230, 190},
    {0, 0, 1230, 620},
    // left arm chair, fill colour 1
    {1, 1, 0, 660},
    {1, 0, 0, 1200},
    {1, 0, 540, 1200},
    {1, 0, 540, 1060},
    {1, 0, 170, 1060},
    {1, 0, 170, 800},
    {1, 0, 540, 800},
    {1, 0, 540, 660},
    {-1, 0, 0, 660},
    // right arm chair, fill colour 1
    {1, 1, 1260, 660},
    {1, 0, 1260, 800},
    {1, 0, 1630, 800},
    {1, 0, 1630, 1060},
    {1, 0, 1260, 1060},
    {1, 0, 1260, 1200},
    {1, 0, 1800, 1200},
    {1, 0, 1800, 660},
    {-1, 0, 1260, 660},
    // low table, fill colour 2
    {2, 1, 640, 720},
    {2, 0, 640, 1120},
    {2, 0, 1160, 1120},
    {2, 0, 1160, 720},
    {-1, 0, 640, 720},
};

// 汎用１, 汎用３: 1000 x 1000, 5 entries
constexpr SymbolEntry kGeneralSquare[] = {
    // square, fill colour 1
    {1, 1, 0, 0},
    {1, 0, 1000, 0},
    {1, 0, 1000, 1000},
    {1, 0, 0, 1000},
    {-1, 0, 0, 0},
};

// 汎用２, 汎用４: 1000 x 1000, 8 entries
constexpr SymbolEntry kGeneralCrossed[] = {
    // square and one diagonal, fill colour 1
    {1, 1, 0, 0},
    {1, 0, 1000, 0},
    {1, 0, 1000, 1000},
    {1, 0, 0, 1000},
    {1, 0, 0, 0},
    {-1, 0, 1000, 1000},
    // other diagonal
    {1, 1, 1000, 0},
    {0, 0, 0, 1000},
};

}  // namespace

const SymbolTable kBedTables[3] = {
    MakeSymbolTable(kBed0, 900, 2000),
    MakeSymbolTable(kBed1, 1100, 2000),
    MakeSymbolTable(kBed2, 1600, 2000),
};

const SymbolTable kTableTables[3] = {
    MakeSymbolTable(kTable0, 900, 750),
    MakeSymbolTable(kTable1, 1200, 1200),
    MakeSymbolTable(kTable2, 1800, 1400),
};

const SymbolTable kSofaTables[2] = {
    MakeSymbolTable(kSofa0, 1900, 1150),
    MakeSymbolTable(kSofa1, 1800, 1200),
};

const SymbolTable kGeneralTables[2] = {
    MakeSymbolTable(kGeneralSquare, 1000, 1000),
    MakeSymbolTable(kGeneralCrossed, 1000, 1000),
};
