// The twelve tools of the general palette (GeneralToolKind of the index) and their
// rows: the row names the palette lists (GeneralToolModeNames) and the
// operation box each row asks for (GeneralToolBoxTable, 0 none).
//
//   index  tool                        rows
//    0     point                       5
//    1     line                        9
//    2     curve                       3
//    3     circle and arc              6
//    4     box and polygon             3
//    5     text                        2
//    6     dimension                   8
//    7     extend, cut and join        5
//    8     corner                      1
//    9     move and copy               6
//   10     hatch and fill              2
//   11     image                       1
#pragma once

#include <string>

inline constexpr int kGeneralToolCount = 12;

// The number of rows of a tool; 0 outside 0..11.
int GeneralToolRowCount(int tool);
// The name of a row (CP932, full-width blanks kept); empty when there is no
// such row.
std::string GeneralToolModeName(int tool, int row);
// The operation box of a row (OperationBoxKind 1..14), 0 for none and for
// a row that does not exist.
int GeneralToolBox(int tool, int row);
