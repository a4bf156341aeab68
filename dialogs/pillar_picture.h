// The picture of a pillar kind, drawn into a memory image: on the pillar
// palette's buttons and beside the pillar names of the pillar and wall
// settings (the program carries no picture files for them).
#pragma once

#include <string>

#include "platform/bitmap.h"
#include "platform/dc.h"

// The face of a pillar kind's button, of the button's client size: on the
// button-face colour the kind's symbol (0 square, 1 square with both
// diagonals, 2 circle, 3 circle with a small square, 4 larger circle with a
// small square and its diagonals) and, embossed beside it, the kind's name
// (none when empty).
void DrawPillarKindPicture(qv::Bitmap& bitmap, int kind, const std::string& name);
// The same on a device context, over `area` (its top-left corner the
// picture's).
void DrawPillarKindPicture(qv::Dc& dc, const qv::Rect& area, int kind, const std::string& name);
