// The pictures on the buttons of the stairs palette, drawn here into memory
// images (the program carries no picture files for them).
#pragma once

#include <string>

#include "dialogs/pillar_picture.h"
#include "platform/bitmap.h"

// The pillar kinds' pictures are dialogs/pillar_picture.h's.

// The colour that stands for the transparent pixels of the stairs icons.
inline constexpr qv::ColorRef kIconTransparentColour = 0xFF00FF;
// The 32 x 32 icon of stairs shape 0..3 (shape low + 2 x shape high): plain
// treads; treads with the walking line and its arrow; treads cut by a
// diagonal break line; cut treads with the walking line and arrow. Its
// background is kIconTransparentColour.
void DrawStairsShapeIcon(qv::Bitmap& bitmap, int shape);
