// The font the desktop gives to icon titles and short labels, as a fixed
// description: the Japanese user-interface face at 9 points on a 96-dpi
// screen.
#pragma once

#include "platform/gdi_objects.h"

namespace qv {

inline Font IconTitleFont()
{
    Font f;
    f.height = -12;
    f.weight = FW_NORMAL;
    f.charSet = SHIFTJIS_CHARSET;
    f.pitchAndFamily = VARIABLE_PITCH;
    f.faceName = "MS UI Gothic";
    return f;
}

}  // namespace qv
