#include "app/app_globals.h"

int GridDivisions = 1;
int CurrentPopupKind = 0;
int ScreenWidth = 1024;
int ScreenHorzRes = 1024;

void InitFrameGlobals()
{
    GridDivisions = 1;
    CurrentPopupKind = 0;
    ScreenWidth = 1024;
    ScreenHorzRes = 1024;
}
