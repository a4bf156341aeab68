#include "platform/font_map.h"

#include <cstring>

#include "platform/gdi_objects.h"

namespace qv {

namespace {

struct FaceMapping {
    const char* face;  // UTF-8
    const char* families[2];
};

// Fixed-pitch gothic is the program's own face for texts and labels; the
// fallbacks are the Noto CJK families of the same design.
constexpr const char* kGothic[2] = {"IPAGothic", "Noto Sans Mono CJK JP"};
constexpr const char* kPGothic[2] = {"IPAPGothic", "Noto Sans CJK JP"};

const FaceMapping kFaces[] = {
    {"ＭＳ ゴシック", {kGothic[0], kGothic[1]}},
    {"ＭＳゴシック", {kGothic[0], kGothic[1]}},
    {"MS Gothic", {kGothic[0], kGothic[1]}},
    {"ＭＳ Ｐゴシック", {kPGothic[0], kPGothic[1]}},
    {"ＭＳＰゴシック", {kPGothic[0], kPGothic[1]}},
    {"MS PGothic", {kPGothic[0], kPGothic[1]}},
    {"ＭＳ 明朝", {"IPAMincho", "Noto Serif CJK JP"}},
    {"ＭＳ明朝", {"IPAMincho", "Noto Serif CJK JP"}},
    {"MS Mincho", {"IPAMincho", "Noto Serif CJK JP"}},
    {"ＭＳ Ｐ明朝", {"IPAPMincho", "Noto Serif CJK JP"}},
    {"ＭＳＰ明朝", {"IPAPMincho", "Noto Serif CJK JP"}},
    {"MS PMincho", {"IPAPMincho", "Noto Serif CJK JP"}},
    {"MS UI Gothic", {kPGothic[0], kPGothic[1]}},
};

// The faces of the list that the font lists offer: the four faces the
// drawings name for their texts, each written the way Windows lists it.
const char* const kListedFaces[] = {"ＭＳ ゴシック", "ＭＳ Ｐゴシック", "ＭＳ 明朝", "ＭＳ Ｐ明朝"};

}  // namespace

std::vector<std::string> FontFamiliesForFace(const std::string& utf8Face, int pitchAndFamily)
{
    for (const FaceMapping& m : kFaces) {
        if (utf8Face == m.face)
            return {m.families[0], m.families[1]};
    }
    const char* const* fallback = (pitchAndFamily & 3) == 2 ? kPGothic : kGothic;
    std::vector<std::string> result;
    if (!utf8Face.empty())
        result.push_back(utf8Face);
    result.push_back(fallback[0]);
    result.push_back(fallback[1]);
    return result;
}

std::vector<FaceSubstitute> FaceSubstitutes()
{
    std::vector<FaceSubstitute> result;
    for (const char* face : kListedFaces)
        result.push_back(FaceSubstitute{face, FontFamiliesForFace(face, FIXED_PITCH)});
    return result;
}

}  // namespace qv
