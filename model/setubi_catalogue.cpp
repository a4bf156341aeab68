/*
 * Finds the name of an equipment item from its category and number. The names lie in one flat
 * array, and the per-category counts of the symbol tables tell where each category begins, so the
 * array and the counts have to change together.
 */
#include "model/setubi_catalogue.h"

#include "model/setubi_tables.h"
#include "platform/cp932_literal.h"

namespace {

// Names stand in category order, then item order. Swapping two still compiles but shows the wrong
// caption for both.
constexpr const char* kNames[] = {
    // category 0
    "ｷｯﾁﾝ Ｉ 型 ｼﾝｸ右"_cp932,
    "ｷｯﾁﾝ Ｉ 型 ｼﾝｸ左"_cp932,
    "ｷｯﾁﾝ Ｉ 型 ｼﾝｸ右"_cp932,
    "ｷｯﾁﾝ Ｉ 型 ｼﾝｸ左"_cp932,
    "ｷｯﾁﾝ Ｌ 型 ｼﾝｸ左"_cp932,
    "ｷｯﾁﾝ Ｌ 型 ｼﾝｸ右"_cp932,
    // category 1
    "洗面１"_cp932,
    "洗面２"_cp932,
    "洗面３"_cp932,
    // category 2
    "浴槽１"_cp932,
    "浴槽２"_cp932,
    "浴槽3"_cp932,
    // category 3
    "トイレ洋式１"_cp932,
    "トイレ洋式２"_cp932,
    "ウォシュレット"_cp932,
    "トイレ和式"_cp932,
    "小便器１"_cp932,
    "小便器２"_cp932,
    // category 4
    "シングルベッド"_cp932,
    "セミダブル"_cp932,
    "ダブルベッド"_cp932,
    // category 5
    "テーブル１"_cp932,
    "テーブル２"_cp932,
    "テーブル３"_cp932,
    // category 6
    "応接セット１"_cp932,
    "応接セット２"_cp932,
    // category 7
    "汎用１"_cp932,
    "汎用２"_cp932,
    "汎用３"_cp932,
    "汎用４"_cp932,
    // category 8
    "木１・大（1500）"_cp932,
    "木１・中（1000）"_cp932,
    "木１・小（500）"_cp932,
    "木２・大（1500）"_cp932,
    "木２・中（1000）"_cp932,
    "木２・小（500）"_cp932,
    "木３・大（1500）"_cp932,
    "木３・中（1000）"_cp932,
    "木３・小（500）"_cp932,
    // category 9
    "自動車"_cp932,
    "軽自動車"_cp932,
    // category 10
    "方向１"_cp932,
    "方向２"_cp932,
    "方向３"_cp932,
    // category 11
    "換気扇"_cp932,
    "白熱灯"_cp932,
    "ペンダント"_cp932,
    "壁灯"_cp932,
    "蛍光灯"_cp932,
    "蛍光灯（大型）"_cp932,
    "コンセント"_cp932,
    "照明配線"_cp932,
    "スイッチ"_cp932,
    "制御盤"_cp932,
    "配電盤"_cp932,
    "分電盤"_cp932,
    "給湯器"_cp932,
};

// Where each category's names start in kNames.
constexpr int FirstName(int category)
{
    // Adds up the counts of the categories before this one: with 6 names in category 0 and 3 in
    // category 1, category 2 starts at 9.
    int first = 0;
    for (int c = 0; c < category; ++c)
        first += kSetubiItemCounts[c];
    return first;
}

// Stops the build when the total of names and counts differ; a name placed in the wrong category
// goes unnoticed.
static_assert(FirstName(12) == static_cast<int>(sizeof kNames / sizeof kNames[0]));

}  // namespace

int SetubiItemCount(int category)
{
    return category >= 0 && category < 12 ? kSetubiItemCounts[category] : 0;
}

const char* SetubiItemName(int category, int item)
{
    // An unknown category has 0 items, so it is turned away here too and FirstName never reads
    // past the counts.
    if (item < 0 || item >= SetubiItemCount(category))
        return nullptr;
    return kNames[FirstName(category) + item];
}

void KeepSetubiChoice(int* category, int* item)
{
    // The category is settled first because the item is checked against the corrected one:
    // category 15, item 2 becomes 0, 2.
    if (SetubiItemCount(*category) == 0)
        *category = 0;
    if (*item < 0 || *item >= SetubiItemCount(*category))
        *item = 0;
}
