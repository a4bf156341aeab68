// Process-wide state of the frame and the view that the tools and palettes
// read: the grid's subdivision count and the palette group that is open.
#pragma once

// Sub-grid divisions per module, 1..10 (the grid bar chooses it).
extern int GridDivisions;
// The PopupKind of the palette group that is open (0 at start).
extern int CurrentPopupKind;

// The start-up values of the two.
void InitFrameGlobals();
