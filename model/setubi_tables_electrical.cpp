// Equipment symbol tables. Electrical and service fittings.
//
// One row per entry: paint code, drawing code, x, y (model/symbol_outline.h),
// in millimetres from the symbol's top-left corner, y downwards.

#include "model/setubi_tables.h"

namespace {

// 換気扇: 400 x 400, 6 entries
constexpr SymbolEntry kElectrical0[] = {
    // fan casing, filled in fill colour 1
    {20, 2, 200, 200},
    {0, 3, 200, 200},
    // two blades
    {0, 2, 100, 200},
    {0, 3, 100, 100},
    {0, 2, 300, 200},
    {0, 3, 100, 100},
};

// 白熱灯: 350 x 350, 2 entries
constexpr SymbolEntry kElectrical1[] = {
    // lamp
    {0, 2, 175, 175},
    {0, 3, 175, 175},
};

// ペンダント: 350 x 350, 4 entries
constexpr SymbolEntry kElectrical2[] = {
    // lamp
    {0, 2, 175, 175},
    {0, 3, 175, 175},
    // pendant bar
    {0, 1, 0, 175},
    {0, 0, 350, 175},
};

// 壁灯: 350 x 350, 26 entries
constexpr SymbolEntry kElectrical3[] = {
    // lamp
    {0, 2, 175, 175},
    {0, 3, 175, 175},
    // wall-side half, fill colour 1
    {1, 1, 175, 0},
    {1, 0, 150.1f, 1.8f},
    {1, 0, 125.7f, 7.1f},
    {1, 0, 102.3f, 15.8f},
    {1, 0, 80.4f, 27.8f},
    {1, 0, 60.4f, 42.7f},
    {1, 0, 42.7f, 60.4f},
    {1, 0, 27.8f, 80.4f},
    {1, 0, 15.8f, 102.3f},
    {1, 0, 7.1f, 125.7f},
    {1, 0, 1.8f, 150.1f},
    {1, 0, 0, 175},
    {1, 0, 1.8f, 199.9f},
    {1, 0, 7.1f, 224.3f},
    {1, 0, 15.8f, 247.7f},
    {1, 0, 27.8f, 269.6f},
    {1, 0, 42.7f, 289.6f},
    {1, 0, 60.4f, 307.3f},
    {1, 0, 80.4f, 322.2f},
    {1, 0, 102.3f, 334.2f},
    {1, 0, 125.7f, 342.9f},
    {1, 0, 150.1f, 348.2f},
    {1, 0, 175, 350},
    {-1, 0, 175, 0},
};

// 蛍光灯: 650 x 300, 10 entries
constexpr SymbolEntry kElectrical4[] = {
    // lamp
    {0, 2, 325, 150},
    {0, 3, 150, 150},
    // left end of the tube
    {0, 1, 178, 120},
    {0, 0, 0, 120},
    {0, 0, 0, 180},
    {0, 0, 178, 180},
    // right end of the tube
    {0, 1, 472, 120},
    {0, 0, 650, 120},
    {0, 0, 650, 180},
    {0, 0, 472, 180},
};

// 蛍光灯（大型）: 650 x 650, 7 entries
constexpr SymbolEntry kElectrical5[] = {
    // panel
    {0, 1, 0, 0},
    {0, 0, 0, 650},
    {0, 0, 650, 650},
    {0, 0, 650, 0},
    {0, 0, 0, 0},
    // lamp
    {0, 2, 325, 325},
    {0, 3, 200, 200},
};

// コンセント: 350 x 350, 30 entries
constexpr SymbolEntry kElectrical6[] = {
    // rounded corners of the plate
    {0, 4, 60, 60},
    {0, 5, 60, 60},
    {0, 6, 0, 60},
    {0, 7, 60, 0},
    {0, 4, 290, 60},
    {0, 5, 60, 60},
    {0, 6, 290, 0},
    {0, 7, 350, 60},
    {0, 4, 290, 290},
    {0, 5, 60, 60},
    {0, 6, 350, 290},
    {0, 7, 290, 350},
    {0, 4, 60, 290},
    {0, 5, 60, 60},
    {0, 6, 60, 350},
    {0, 7, 0, 290},
    // socket face
    {0, 2, 175, 175},
    {0, 3, 110, 110},
    // edges of the plate
    {0, 1, 60, 0},
    {0, 0, 290, 0},
    {0, 1, 350, 60},
    {0, 0, 350, 290},
    {0, 1, 290, 350},
    {0, 0, 60, 350},
    {0, 1, 0, 290},
    {0, 0, 0, 60},
    // plug slots
    {0, 1, 135, 125},
    {0, 0, 135, 225},
    {0, 1, 215, 125},
    {0, 0, 215, 225},
};

// 照明配線: 350 x 350, 16 entries
constexpr SymbolEntry kElectrical7[] = {
    // outlet box
    {0, 2, 175, 175},
    {0, 3, 175, 175},
    // connector, filled in fill colour 1
    {20, 2, 175, 175},
    {0, 3, 45, 45},
    // wires
    {0, 1, 214, 197.5f},
    {0, 0, 326.6f, 262.5f},
    {0, 1, 175, 220},
    {0, 0, 175, 350},
    {0, 1, 136, 197.5f},
    {0, 0, 23.4f, 262.5f},
    {0, 1, 136, 152.5f},
    {0, 0, 23.4f, 87.5f},
    {0, 1, 175, 130},
    {0, 0, 175, 0},
    {0, 1, 214, 152.5f},
    {0, 0, 326.6f, 87.5f},
};

// スイッチ: 100 x 100, 10 entries
constexpr SymbolEntry kElectrical8[] = {
    // five rings that make a dot
    {0, 2, 50, 50},
    {0, 3, 50, 50},
    {0, 2, 50, 50},
    {0, 3, 40, 40},
    {0, 2, 50, 50},
    {0, 3, 30, 30},
    {0, 2, 50, 50},
    {0, 3, 20, 20},
    {0, 2, 50, 50},
    {0, 3, 10, 10},
};

// 制御盤: 700 x 300, 5 entries
constexpr SymbolEntry kElectrical9[] = {
    // panel, fill colour 1
    {1, 1, 0, 0},
    {1, 0, 0, 300},
    {1, 0, 700, 300},
    {1, 0, 700, 0},
    {-1, 0, 0, 0},
};

// 配電盤: 700 x 300, 9 entries
constexpr SymbolEntry kElectrical10[] = {
    // panel, fill colour 1
    {1, 1, 0, 0},
    {1, 0, 0, 300},
    {1, 0, 700, 300},
    {1, 0, 700, 0},
    {-1, 0, 0, 0},
    // cross
    {0, 1, 0, 0},
    {0, 0, 700, 300},
    {0, 1, 0, 300},
    {0, 0, 700, 0},
};

// 分電盤: 700 x 300, 35 entries
constexpr SymbolEntry kElectrical11[] = {
    // panel, fill colour 1
    {1, 1, 0, 0},
    {1, 0, 0, 300},
    {1, 0, 700, 300},
    {1, 0, 700, 0},
    {-1, 0, 0, 0},
    // diagonal
    {0, 1, 0, 0},
    {0, 0, 700, 300},
    // hatched lower half
    {0, 1, 0, 66.7f},
    {0, 0, 46.7f, 20},
    {0, 1, 0, 133.3f},
    {0, 0, 93.3f, 40},
    {0, 1, 0, 200},
    {0, 0, 140, 60},
    {0, 1, 0, 266.7f},
    {0, 0, 186.7f, 80},
    {0, 1, 33.3f, 300},
    {0, 0, 233.3f, 100},
    {0, 1, 100, 300},
    {0, 0, 280, 120},
    {0, 1, 166.7f, 300},
    {0, 0, 326.7f, 140},
    {0, 1, 233.3f, 300},
    {0, 0, 373.3f, 160},
    {0, 1, 300, 300},
    {0, 0, 420, 180},
    {0, 1, 366.7f, 300},
    {0, 0, 466.7f, 200},
    {0, 1, 433.3f, 300},
    {0, 0, 513.3f, 220},
    {0, 1, 500, 300},
    {0, 0, 560, 240},
    {0, 1, 566.7f, 300},
    {0, 0, 606.7f, 260},
    {0, 1, 633.3f, 300},
    {0, 0, 653.3f, 280},
};

// 給湯器: 900 x 300, 7 entries
constexpr SymbolEntry kElectrical12[] = {
    // casing, fill colour 1
    {1, 1, 0, 0},
    {1, 0, 0, 300},
    {1, 0, 900, 300},
    {1, 0, 900, 0},
    {-1, 0, 0, 0},
    // burner
    {0, 2, 450, 150},
    {0, 3, 100, 100},
};

}  // namespace

const SymbolTable kElectricalTables[13] = {
    MakeSymbolTable(kElectrical0, 400, 400),
    MakeSymbolTable(kElectrical1, 350, 350),
    MakeSymbolTable(kElectrical2, 350, 350),
    MakeSymbolTable(kElectrical3, 350, 350),
    MakeSymbolTable(kElectrical4, 650, 300),
    MakeSymbolTable(kElectrical5, 650, 650),
    MakeSymbolTable(kElectrical6, 350, 350),
    MakeSymbolTable(kElectrical7, 350, 350),
    MakeSymbolTable(kElectrical8, 100, 100),
    MakeSymbolTable(kElectrical9, 700, 300),
    MakeSymbolTable(kElectrical10, 700, 300),
    MakeSymbolTable(kElectrical11, 700, 300),
    MakeSymbolTable(kElectrical12, 900, 300),
};
