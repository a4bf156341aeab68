// The prompts of the view's tool commands and band, code page 932.
#pragma once

#include "platform/cp932_literal.h"

// Japanese guidance texts telling the user what to click or choose for each drawing command, as
// inline references bound at compile time, so every source including them shares one definition.
inline constexpr auto& kSelectToolPrompt = "図形を選んで移動・変形を行います。(Ｗクリックで属性変更)"_cp932;
inline constexpr auto& kRoomRectPrompt = "矩形の部屋を作図します。開始位置をクリックしてください。"_cp932;
inline constexpr auto& kRoomLinesPrompt = "直線で部屋を作図します。開始位置をクリックしてください。"_cp932;
inline constexpr auto& kPillarPrompt = "柱を作図します。任意位置をクリックしてください。"_cp932;
inline constexpr auto& kWallPrompt = "壁を作図します。任意位置をクリックしてください。"_cp932;
inline constexpr auto& kFittingPrompt = "建具を作図します。開始位置をクリックしてください。"_cp932;
inline constexpr auto& kStairsPrompt = "階段を作図します。開始位置をクリックしてください。"_cp932;
inline constexpr auto& kEquipmentPrompt = "設備を作図します。配置位置をクリックしてください。"_cp932;
// Asks for a choice of data rather than a click position, unlike the other drawing prompts.
inline constexpr auto& kPartsPrompt = "部品データを作図します。データを選択してください。"_cp932;
inline constexpr auto& kDeletePrompt = "削除対象の図形を選択してください。"_cp932;
inline constexpr auto& kGeneralPrompt = "汎用ツールによる作図処理を行います。"_cp932;
// Asks only for the end position, so it fits a band whose start is already set.
inline constexpr auto& kImageBandPrompt = "画像保存する図形を囲んで終了位置をクリックしてください。"_cp932;
inline constexpr auto& kAreaTablePrompt = "面積表を作図します。配置位置をクリックしてください。"_cp932;
