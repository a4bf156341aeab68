/*
 * Holds the palette's rows as constant arrays, one per tool, and answers lookups by tool and row
 * index. The name and box lookups share one bounds check that gives null for a missing row, which
 * they turn into an empty string or 0, so callers may pass any index. Names are stored as UTF-8
 * and converted on each request.
 */
#include "tools/draft/general_tool_table.h"

#include <iterator>

#include "platform/cp932.h"

namespace {

struct Row {
    const char* name;  // UTF-8
    int box;
};

struct Tool {
    const Row* rows;
    int count;
};

const Row kPoint[] = {{"任意点", 0}, {"座標入力", 1}, {"交　点", 0}, {"移動点", 2}, {"構成点", 0}};
const Row kLine[] = {{"直線", 0},     {"水平線", 0},   {"垂直線", 0},   {"平行線", 2}, {"角度指定", 3},
                     {"折れ線", 0},   {"水平垂直", 0}, {"幅付き線", 4}, {"接線", 0}};
const Row kCurve[] = {{"ベジェ曲線", 0}, {"連続円弧", 0}, {"自由曲線", 0}};
const Row kCircle[] = {{"円(半径)", 5},   {"円(直径)", 0},   {"３点円", 0},
                       {"円弧(半径)", 6}, {"円弧(直径)", 0}, {"３点円弧", 0}};
const Row kBox[] = {{"ボックス", 7}, {"平行四辺形", 0}, {"多角形", 8}};
const Row kText[] = {{"任意文字", 13}, {"指示線付き", 14}};
const Row kDimension[] = {{"距離寸法", 12}, {"水平寸法", 12}, {"垂直寸法", 12}, {"円　周", 12},
                          {"半　径", 12},   {"直　径", 12},   {"角　度", 12},   {"面　積", 12}};
const Row kExtend[] = {{"伸　縮", 0}, {"基準線伸縮", 0}, {"カット", 0}, {"２線間カット", 0}, {"接　合", 0}};
const Row kCorner[] = {{"コーナー", 9}};
const Row kMove[] = {{"移　動", 10},      {"複　写", 10},      {"水平反転移動", 0},
                     {"水平反転複写", 0}, {"垂直反転移動", 0}, {"垂直反転複写", 0}};
// The position in the array is the row number: the hatch tool takes row 0 for the hatch, with an
// operation box, and row 1 for the fill, so these two cannot trade places alone.
const Row kHatch[] = {{"ハッチング", 11}, {"塗りつぶし", 0}};
const Row kImage[] = {{"画像貼り付け", 0}};

template <std::size_t N>
constexpr Tool Rows(const Row (&rows)[N])
{
    // The count is deduced from the array, so adding a row needs no second edit here.
    return Tool{rows, static_cast<int>(N)};
}

// Indexed by tool number, so the order is fixed. An entry left out at the end would still compile,
// as a tool with null rows and count 0.
const Tool kTools[kGeneralToolCount] = {Rows(kPoint),     Rows(kLine),   Rows(kCurve),  Rows(kCircle),
                                        Rows(kBox),       Rows(kText),   Rows(kDimension), Rows(kExtend),
                                        Rows(kCorner),    Rows(kMove),   Rows(kHatch),  Rows(kImage)};

const Row* FindRow(int tool, int row)
{
    if (tool < 0 || tool >= kGeneralToolCount)
        return nullptr;
    const Tool& t = kTools[tool];
    // The row is tested before the address is formed; a row equal to the count already gives null.
    return row >= 0 && row < t.count ? &t.rows[row] : nullptr;
}

}  // namespace

int GeneralToolRowCount(int tool)
{
    return tool >= 0 && tool < kGeneralToolCount ? kTools[tool].count : 0;
}

std::string GeneralToolModeName(int tool, int row)
{
    const Row* r = FindRow(tool, row);
    return r ? qv::Utf8ToCp932(r->name) : std::string();
}

int GeneralToolBox(int tool, int row)
{
    const Row* r = FindRow(tool, row);
    return r ? r->box : 0;
}
