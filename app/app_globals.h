// Process-wide state of the frame and the view that the tools and palettes
// read: the grid's subdivision count (model/settings_globals.h) and the
// palette group that is open (view/popup_kind.h).
#pragma once

#include "model/settings_globals.h"
#include "view/popup_kind.h"

// The start-up values of the two.
void InitFrameGlobals();
