// Process-wide state of the frame and the view that the tools and palettes
// read: the grid's subdivision count, the palette group that is open and the
// screen's width.
#pragma once

// Sub-grid divisions per module, 1..10 (the grid bar chooses it).
extern int GridDivisions;
// The PopupKind of the palette group that is open (0 at start).
extern int CurrentPopupKind;
// The screen width in pixels and the view's horizontal resolution; the view
// replaces both when it is created and first updated.
extern int ScreenWidth;
extern int ScreenHorzRes;

// The start-up values of the four.
void InitFrameGlobals();
