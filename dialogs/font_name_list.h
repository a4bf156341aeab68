// The font families of a dialog's font list, and the choice of the
// dialog's current face among them. Each dialog with a font list keeps a
// list of its own.
//
//   fonts_.Fill();                                         // in OnInitDialog
//   fonts_.FillCombo(*this, kFontCombo, face_);
//   ...
//   face_ = fonts_.FaceAt(GetCurSel(kFontCombo));          // on a selection
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv {
class Dialog;
}

class FontNameList {
public:
    // At most this many names are kept; further families are ignored.
    static constexpr int kMaxNames = 512;
    // A listed name takes part in the matching with this many bytes.
    static constexpr std::size_t kMatchedBytes = 62;
    // A face chosen from the list keeps this many bytes (48 with the
    // terminator in the settings record).
    static constexpr std::size_t kFaceBytes = 47;

    // Empties the list and fills it with the installed families
    // (EnumFontFamilies in platform/font_families.h), in their order.
    void Fill();
    // The list becomes these names (the first kMaxNames of them).
    void Assign(std::vector<std::string> names);
    const std::vector<std::string>& Names() const { return names_; }
    int Count() const { return static_cast<int>(names_.size()); }

    // The entry to select for `face` (CP932): blanks (half and full width)
    // are removed from the face and from each name, and a name matches when
    // the face without blanks is the beginning of it; the last matching
    // entry wins (an empty face matches every name); with no match the
    // first entry; -1 for an empty list.
    int MatchFace(std::string_view face) const;

    // Empties the drop-down list `comboId`, adds the names in order (the
    // list is not sorted) and selects MatchFace(face).
    void FillCombo(qv::Dialog& dialog, int comboId, std::string_view face) const;

    // The face for entry `index`: its name cut to kFaceBytes on a character
    // boundary; empty for an index outside the list.
    std::string FaceAt(int index) const;

private:
    std::vector<std::string> names_;
};
