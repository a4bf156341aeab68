/*
 * Sets the start-up grid division to 1 and popup kind to 0.
 */
#include "app/app_globals.h"

void InitFrameGlobals()
{
    GridDivisions = 1;
    CurrentPopupKind = 0;
}
