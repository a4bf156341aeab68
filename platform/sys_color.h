// The desktop's own colours for window backgrounds, selections and menu
// texts, by the Windows colour indices the dialogs are written against.
#pragma once

#include "platform/gdi_objects.h"

namespace qv {

enum SysColorIndex : int {
    COLOR_WINDOW = 5,
    COLOR_MENUTEXT = 7,
    COLOR_WINDOWTEXT = 8,
    COLOR_HIGHLIGHT = 13,
    COLOR_HIGHLIGHTTEXT = 14,
    COLOR_BTNFACE = 15,
};

// The colour (COLORREF) of the index; black for an index not listed.
ColorRef GetSysColor(int index);

}  // namespace qv
