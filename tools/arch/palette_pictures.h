// The pictures in the dialogs of fittings placed along a room edge, drawn
// here into memory images (the program carries no picture files for them).
// The pillar kinds' pictures are in dialogs/pillar_picture.h, the icons of
// the fitting, equipment and stairs palettes in res/plan_icons.h.
#pragma once

#include <string>

#include "dialogs/pillar_picture.h"
#include "platform/bitmap.h"
#include "res/plan_icons.h"

// The pictures of the two dialogs of a fitting placed along a room edge are
// this many pixels square.
inline constexpr int kFittingDistancePictureSize = 75;
// Picture 0: a wall with a fitting in it, arrows for the distance from the
// wall's start to the fitting and for the fitting's length; picture 1: a
// wall turning a corner with a fitting around it, the distance on the first
// wall and the length on the second. On white.
void DrawFittingDistancePicture(qv::Bitmap& bitmap, int which);
