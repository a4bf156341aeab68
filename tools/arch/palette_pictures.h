// The pictures on the buttons of the pillar and stairs palettes and in the
// dialogs of fittings placed along a room edge, drawn here into memory
// images (the program carries no picture files for them). The icons of the
// fitting and equipment palettes are in res/plan_icons.h.
#pragma once

#include <string>

#include "platform/bitmap.h"
#include "res/plan_icons.h"

// The face of a pillar kind's button, of the button's client size: on the
// button-face colour the kind's symbol (0 square, 1 square with both
// diagonals, 2 circle, 3 circle with a small square, 4 larger circle with a
// small square and its diagonals) and, embossed beside it, the kind's name.
void DrawPillarKindPicture(qv::Bitmap& bitmap, int kind, const std::string& name);

// The 32 x 32 icon of stairs shape 0..3 (shape low + 2 x shape high): plain
// treads; treads with the walking line and its arrow; treads cut by a
// diagonal break line; cut treads with the walking line and arrow. Its
// background is kIconTransparentColour.
void DrawStairsShapeIcon(qv::Bitmap& bitmap, int shape);

// The pictures of the two dialogs of a fitting placed along a room edge are
// this many pixels square.
inline constexpr int kFittingDistancePictureSize = 75;
// Picture 0: a wall with a fitting in it, arrows for the distance from the
// wall's start to the fitting and for the fitting's length; picture 1: a
// wall turning a corner with a fitting around it, the distance on the first
// wall and the length on the second. On white.
void DrawFittingDistancePicture(qv::Bitmap& bitmap, int which);
