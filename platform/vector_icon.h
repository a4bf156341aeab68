// Icons as the program's own vector art: figures on a 16 x 16 design grid
// (x to the right, y down) that the layer draws at whatever size a button
// has, so that they stay sharp at any scale.
#pragma once

#include <string>
#include <vector>

#include "platform/gdi_objects.h"

namespace qv {

// No colour: the outline or the inside is left out.
inline constexpr ColorRef kNoIconColour = 0xFFFFFFFFu;

struct IconFigure {
    enum class Kind {
        line,      // points: two or more, drawn as one open line
        polygon,   // points: the corners of a closed figure
        ellipse,   // points: two opposite corners of its box
        text,      // points: two opposite corners of the box the text fills; `text` CP932
    };
    Kind kind = Kind::line;
    std::vector<float> points;  // x, y pairs on the grid
    ColorRef stroke = 0;        // the outline (text: its colour)
    ColorRef fill = kNoIconColour;
    float width = 1.0f;         // the outline's width in grid units
    std::string text;
};

using VectorIcon = std::vector<IconFigure>;

}  // namespace qv
