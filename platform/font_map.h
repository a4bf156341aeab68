// Which installed font families stand in for a font face name. The drawings
// and the user interface name Windows faces that this system does not have;
// they are mapped to Japanese families from a fixed list, each with a
// fallback, so that kanji never fall through to a font without them.
#pragma once

#include <string>
#include <vector>

namespace qv {

// The families to try, best first, for a face name in UTF-8 and the pitch
// and family byte of the font description (FIXED_PITCH, VARIABLE_PITCH).
// A face that is not in the list is tried as it is, then the Japanese
// families for its pitch.
std::vector<std::string> FontFamiliesForFace(const std::string& utf8Face, int pitchAndFamily);

// The Windows faces that the font lists of the dialogs offer although this
// system lacks them, one name each (UTF-8), with the families that stand in
// for them.
struct FaceSubstitute {
    std::string face;
    std::vector<std::string> families;
};
std::vector<FaceSubstitute> FaceSubstitutes();

}  // namespace qv
