// The pictures on the buttons of the pillar and stairs palettes, drawn here
// into memory images (the program carries no picture files for them).
#pragma once

#include <string>

#include "platform/bitmap.h"

// The face of a pillar kind's button, of the button's client size: on the
// button-face colour the kind's symbol (0 square, 1 square with both
// diagonals, 2 circle, 3 circle with a small square, 4 larger circle with a
// small square and its diagonals) and, embossed beside it, the kind's name.
void DrawPillarKindPicture(qv::Bitmap& bitmap, int kind, const std::string& name);

// The colour that stands for the transparent pixels of the stairs icons.
inline constexpr qv::ColorRef kIconTransparentColour = 0xFF00FF;
// The 32 x 32 icon of stairs shape 0..3 (shape low + 2 x shape high): plain
// treads; treads with the walking line and its arrow; treads cut by a
// diagonal break line; cut treads with the walking line and arrow. Its
// background is kIconTransparentColour.
void DrawStairsShapeIcon(qv::Bitmap& bitmap, int shape);
