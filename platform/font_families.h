// The font families that a dialog's font list offers.
#pragma once

#include <string>
#include <vector>

namespace qv {

// CP932 face names, without repeats: first the Windows faces that the font
// map stands in for (FaceSubstitutes in platform/font_map.h) when one of
// their stand-ins is installed, then the installed families in the order
// the toolkit lists them. A family whose name CP932 cannot hold is left
// out, since the program could not store it.
std::vector<std::string> EnumFontFamilies();

}  // namespace qv
