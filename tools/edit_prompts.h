// The prompts of the editing tools (corner, extend/cut/join), code page 932.
#pragma once

#include "platform/cp932_literal.h"

// Supplies the editing tools with the sentences that ask the operator for the next click, grouped
// by command with the opening request ahead of the follow-ups. The names are constexpr references
// to the converted literals, so the conversion to code page 932 is finished at compile time and
// nothing is built while a tool runs.
inline constexpr auto& kCornerStartPrompt = "コーナー処理を行う直線を指示して下さい。"_cp932;
inline constexpr auto& kCornerNextPrompt = "交差する次の直線を指示して下さい。"_cp932;
inline constexpr auto& kStretchStartPrompt = "伸縮する、図形要素を指示して下さい。"_cp932;
inline constexpr auto& kStretchTargetPrompt = "伸縮する位置・要素を選んで下さい。"_cp932;
inline constexpr auto& kRefStretchStartPrompt = "伸縮の基準線を指示して下さい。"_cp932;
inline constexpr auto& kRefStretchNextPrompt = "伸縮する直線を指示して下さい。[マウス右/終了]"_cp932;
inline constexpr auto& kCutStartPrompt = "カットする図形要素を指示して下さい。"_cp932;
inline constexpr auto& kCutFromPrompt = "カット開始位置を指示して下さい。"_cp932;
inline constexpr auto& kCutToPrompt = "カット終了位置を指示して下さい。"_cp932;
inline constexpr auto& kCutBetweenStartPrompt = "２線間の直線をカットします。第１直線を指示して下さい。"_cp932;
inline constexpr auto& kCutBetweenNextPrompt = "次の直線を指示して下さい。"_cp932;
inline constexpr auto& kJoinStartPrompt = "接合する図形要素を指示して下さい。"_cp932;
inline constexpr auto& kJoinNextPrompt = "接合対象図形を指示して下さい。"_cp932;
