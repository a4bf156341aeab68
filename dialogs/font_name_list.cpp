/*
 * Keeps a capped list of font names and maps between a face name and a position in it. Filling
 * must come first, since FillCombo, MatchFace and FaceAt all work on the stored names, and combo
 * positions are used as indices into them.
 */
#include "dialogs/font_name_list.h"

#include "model/text_utils.h"
#include "platform/cp932.h"
#include "platform/dialog.h"
#include "platform/font_families.h"

void FontNameList::Fill()
{
    Assign(qv::EnumFontFamilies());
}

void FontNameList::Assign(std::vector<std::string> names)
{
    if (names.size() > static_cast<std::size_t>(kMaxNames))
        names.resize(static_cast<std::size_t>(kMaxNames));
    names_ = std::move(names);
}

int FontNameList::MatchFace(std::string_view face) const
{
    if (names_.empty())
        return -1;
    std::string wanted;
    StripBlanks(&wanted, face);
    int match = -1;
    for (std::size_t i = 0; i < names_.size(); ++i) {
        std::string name;
        // The cut comes before the blanks are removed, so blanks count towards the 62 bytes.
        StripBlanks(&name, qv::CutCp932(names_[i], kMatchedBytes));
        // A name shorter than the wanted face cannot match. The loop runs on after a hit, which
        // lets a later entry replace it.
        if (name.compare(0, wanted.size(), wanted) == 0)
            match = static_cast<int>(i);
    }
    return match >= 0 ? match : 0;
}

void FontNameList::FillCombo(qv::Dialog& dialog, int comboId, std::string_view face) const
{
    dialog.ResetContent(comboId);
    for (const std::string& name : names_)
        dialog.AddString(comboId, name);
    dialog.SetCurSel(comboId, MatchFace(face));
}

std::string FontNameList::FaceAt(int index) const
{
    if (index < 0 || index >= Count())
        return std::string();
    return qv::CutCp932(names_[static_cast<std::size_t>(index)], kFaceBytes);
}
