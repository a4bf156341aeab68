// The prompts and messages of the drafting tools of points, lines, curves,
// circles and arcs, boxes and polygons, code page 932. The start prompt of
// each row is ToolGuideText(row, group) (view/tool_selection.h).
#pragma once

#include "platform/cp932_literal.h"

// Supplies the guide prompts and error messages that the drafting tools show, as references to
// CP932 strings. Being inline and constexpr, each name has one definition shared by the files that
// include it. Where a text ends with a hint about the right mouse button, that hint has to agree
// with what the tool's RightButton does at that step.
inline constexpr auto& kPromptLineEnd = "終端を指示して下さい。"_cp932;
inline constexpr auto& kPromptDirection = "作図方向を指示して下さい。"_cp932;
inline constexpr auto& kPromptAngle = "作図する角度を入力して下さい。"_cp932;
inline constexpr auto& kPromptAngleLength = "作図する角度・距離を入力して下さい。"_cp932;
inline constexpr auto& kMessageAngleError = "ERROR_GMTD07 プログラムエラー"_cp932;
inline constexpr auto& kPromptRunEnd = "終端を指示して下さい。[マウス右クリック/中止]"_cp932;
inline constexpr auto& kPromptRunRestartHV = "水平垂直連続線を作図します。開始位置を指示して下さい。"_cp932;
inline constexpr auto& kPromptRadiusEnd = "半径終端を指示して下さい。／右ボタンクリックで数値入力"_cp932;
inline constexpr auto& kPromptDiameterEnd = "直径終端を指示して下さい。"_cp932;
inline constexpr auto& kPromptMiddlePoint = "中間位置を指示して下さい。[マウス右クリック/中止]"_cp932;
inline constexpr auto& kPromptLastPoint = "終了位置を指示して下さい。[マウス右クリック/中止]"_cp932;
inline constexpr auto& kPromptArcStart = "円弧始端位置を指定して下さい。／右ボタンで角度入力"_cp932;
// The closing words say that a typed end angle counts from the start angle, so this text is tied
// to how the angle is read.
inline constexpr auto& kPromptArcEnd = "円弧終端位置を指定して下さい。／右ボタンで角度入力 (始角度ﾖﾘ)"_cp932;
inline constexpr auto& kPromptArc3End = "円弧終端を指示して下さい。"_cp932;
inline constexpr auto& kPromptArc3Third = "円弧第３点位置を指示して下さい。"_cp932;
inline constexpr auto& kMessageThreePoints = "三点指定に誤りがあります。"_cp932;
inline constexpr auto& kPromptBoxEnd = "終了位置を指示して下さい。"_cp932;
inline constexpr auto& kPromptBaseEnd = "基準線 終端を指示して下さい。"_cp932;
inline constexpr auto& kPromptPolygonDirection = "マウスにて作図方向を指示して下さい。／右ボタンで角度入力"_cp932;
inline constexpr auto& kPromptSecondElement = "交差する対象図形２を指示して下さい。"_cp932;
inline constexpr auto& kPromptMoveLine = "移動する直線を指示して下さい。"_cp932;
inline constexpr auto& kPromptPointOnLine = "直線上の点を指示して下さい。"_cp932;
inline constexpr auto& kMessageNotOnLine = "選択線上に、選択点がありません。"_cp932;
inline constexpr auto& kPromptMoveDistance = "移動距離を入力して下さい。"_cp932;
inline constexpr auto& kMessageMoveError = "移動処理エラー"_cp932;
// The limit of 20 points is plain text here, tied to no constant, so a changed limit needs this
// wording changed too.
inline constexpr auto& kMessageSplineLimit = "曲線の構成点は、２０以内で作図してください！"_cp932;
// Differs from kPromptNextPoint only in the right-button hint: here it abandons the figure, there
// it finishes it.
inline constexpr auto& kPromptNextPointFirst = "次のポイントを指示して下さい。[マウス右クリック/中止]"_cp932;
inline constexpr auto& kPromptNextPoint = "次のポイントを指示して下さい。[マウス右クリック/終了]"_cp932;
inline constexpr auto& kPromptSecondEnd = "第２端を指示して下さい。[マウス右クリック/中止]"_cp932;
inline constexpr auto& kMessageFreehandLimit =
    "自由曲線の作図要素が3000個を超えました。この曲線データは保存できません。"_cp932;
