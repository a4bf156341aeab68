// The prompts and messages of the drafting tools of texts, dimensions,
// hatches and fills and images, code page 932. The start prompt of each row
// is ToolGuideText(row, group) (view/tool_selection.h).
#pragma once

#include "platform/cp932_literal.h"

inline constexpr auto& kPromptLeaderEnd = "指示線の終端を指示して下さい。"_cp932;
inline constexpr auto& kMessageTextNotCp932 = "この文字列には、使用できない文字が含まれています。"_cp932;

inline constexpr auto& kPromptDimEnd = "終了位置を指示して下さい。"_cp932;
inline constexpr auto& kPromptDimLinePosition = "寸法線位置を指示して下さい。"_cp932;
// The right button has two meanings in the chain prompts: here it cancels, while under
// kPromptChainNext it ends the measuring and moves on to the dimension position. The tool's
// handling of the button must match the prompt on show.
inline constexpr auto& kPromptChainFirst = "測定位置を指示。マウス右クリックで中止します。"_cp932;
inline constexpr auto& kPromptChainNext = "測定位置を指示。マウス右クリックで寸法位置指定になります。"_cp932;
inline constexpr auto& kPromptChainPosition = "寸法線位置を指定指定してください。"_cp932;
// The limit of 20 is spelled out in the text, in full-width digits, so changing the limit means
// changing this message too.
inline constexpr auto& kMessageChainLimit = "選択ポイントは、２０までです！"_cp932;
inline constexpr auto& kPromptRadiusPosition = "基準線位置を指示して下さい。"_cp932;
inline constexpr auto& kPromptDiameterDirection = "寸法線の方向を指示して下さい。"_cp932;
inline constexpr auto& kPromptAngleNext = "次の図形要素を選ん下さい。"_cp932;
inline constexpr auto& kPromptAreaNext = "次の図形要素を選んでください。"_cp932;
inline constexpr auto& kPromptAngleStart = "角度を求める図形要素を指示して下さい。。"_cp932;

inline constexpr auto& kPromptBoundaryNext = "次の閉領域の要素を選んで下さい。"_cp932;

inline constexpr auto& kPromptImageEnd = "終了位置を指示して下さい。／右ボタンクリックで数値入力"_cp932;
inline constexpr auto& kImageDialogTitle = "画像ファイル指定"_cp932;
inline constexpr auto& kImageFilterAll = "すべてのファイル(*.*)"_cp932;
// These filter names can be plain char arrays, because ASCII letters and punctuation like these
// have the same bytes in code page 932.
inline constexpr char kImageFilterJpg[] = "jpg(*.jpg)";
inline constexpr char kImageFilterGif[] = "gif(*.gif)";
inline constexpr char kImageFilterPng[] = "png(*.png)";
inline constexpr char kImageFilterTif[] = "tif(*.fif)";
inline constexpr auto& kMessageImageUnreadable = "指定されたファイルは、画像として読み込めません。"_cp932;
