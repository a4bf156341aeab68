// The DXF files of LINE entities that the DXF and edit benchmarks read: lines
// of 910 by 455 mm with handles, layer and z values, in decimals, some 105
// bytes each. On the grid each line has a cell of its own; the crossing lines
// stand 455 mm apart in rows 300 mm apart, rising and falling in turn, so
// that each crosses its neighbours in its row and in the rows beside it.
#pragma once

#include <cstdio>
#include <string>

namespace bench {

enum class LinesLayout { grid, crossing };

inline std::string LinesDxfText(int lines, LinesLayout layout)
{
    std::string text = "  0\nSECTION\n  2\nHEADER\n  9\n$LTSCALE\n 40\n100.0\n  0\nENDSEC\n"
                       "  0\nSECTION\n  2\nENTITIES\n";
    char buffer[256];
    for (int i = 0; i < lines; ++i) {
        const int column = i % 500, row = i / 500;
        double x = column * 1000.0 + 0.1234, y = row * 1000.0 + 0.5678, dy = 455.0;
        if (layout == LinesLayout::crossing) {
            x = column * 455.0 + 0.1234;
            y = row * 300.0 + 0.5678;
            if ((column + row) % 2 != 0) {
                y += 455.0;
                dy = -455.0;
            }
        }
        std::snprintf(buffer, sizeof buffer,
                      "  0\nLINE\n  5\n%X\n  8\n0\n 10\n%.4f\n 20\n%.4f\n 30\n0.0\n 11\n%.4f\n 21\n%.4f\n 31\n0.0\n",
                      0x100000 + i, x, y, x + 910.0, y + dy);
        text += buffer;
    }
    text += "  0\nENDSEC\n  0\nEOF\n";
    return text;
}

}  // namespace bench
