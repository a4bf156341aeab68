// The fourteen operation boxes of the drafting and editing tools, by
// OperationBoxKind:
//
//   1 座標指定 (coordinates)      6 円弧指定 (arc)           11 ハッチング (hatching)
//   2 距離指定 (distance)         7 ＢＯＸ指定 (box)         12 寸法線 (dimensions)
//   3 角度指定 (angle line)       8 多角形指定 (polygon)     13 文字列 (text)
//   4 幅付き線 (line with width)  9 角指定 (corner)          14 指示線文字 (leader text)
//   5 半径指定 (circle)          10 移動・複写 (move, copy)
//
// Every box is one row of controls built from one table (operation_boxes.cpp)
// that names, per control, its id, kind, label, the ToolSettings global it
// shows and writes, its range and when it is enabled. The boxes share the
// globals: the circle and arc boxes circleByMouse and circleRadius, the box
// and polygon boxes shapeByMouse and shapeAngle, the dimension and
// leader-text boxes terminatorKind, the two text boxes textHeight, textWidth
// and textFontName; a box always opens on the globals as they are.
//
// What commits a value:
// - an edit box when it loses the focus: the whole box is read and checked
//   (a refused value shows its message and takes the focus back; then
//   nothing is written), and only this field's global is written (a text
//   size goes to both textHeight and textWidth);
// - a check box or a list when clicked: read and checked the same way, then
//   its global; a refused read puts the control back as it was;
// - a radio button when clicked: its value at once, whatever the fields hold.
// Enter and Escape do nothing (COperationBox). The mouse-input checks
// disable the fields they make unnecessary; the corner box's distance is
// enabled only for a chamfer or a round corner.
#pragma once

#include <memory>

#include "dialogs/operation_box.h"

inline constexpr int kFirstOperationBoxKind = 1;
inline constexpr int kLastOperationBoxKind = 14;

// A new box of the kind, not yet created; null for a kind outside 1..14.
std::unique_ptr<COperationBox> MakeOperationBox(int kind);
