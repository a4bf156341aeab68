#include "app/app_globals.h"

int GridDivisions = 1;
int CurrentPopupKind = 0;

void InitFrameGlobals()
{
    GridDivisions = 1;
    CurrentPopupKind = 0;
}
