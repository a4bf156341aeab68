/*
 * Scanning code page 932 text rests on one step that gives each character's byte length; blank
 * removal, character counting and byte counting all advance by it, so they agree on where a
 * character starts. The point helpers work in place on the caller's arrays, while the centroid
 * helper copies its floats to doubles and hands them to the shared outline calculation. The rest
 * are independent conversions and checks on dates, file names, numbers and a folder path. Apart
 * from reading the clock and creating a folder, nothing here keeps or touches state beyond its
 * arguments.
 */
#include "model/text_utils.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <vector>

#include "model/geometry.h"
#include "model/tolerance.h"
#include "platform/file.h"

namespace {

// The gap 0xA0..0xDF is left out because code page 932 puts its single-byte half-width katakana
// there.
inline bool IsSjisLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

inline bool IsValidTrailByte(unsigned char lead, unsigned char trail) {
    switch (lead) {
    case 0x82:
        return trail >= 0x4F && trail <= 0xF1;
    case 0x83:
        return (trail >= 0x40 && trail <= 0x96) || (trail >= 0x9F && trail <= 0xD6);
    case 0x84:
        return trail >= 0x40 && trail <= 0xBE;
    default:
        return trail >= 0x40 && trail <= 0xFC;
    }
}

// The byte length of the character at `i`: 2 for a lead byte with a valid
// trail byte, else 1.
inline std::size_t SjisCharLength(std::string_view text, std::size_t i) {
    // The cast matters where char is signed: 0x81 would be negative and fail every range test.
    const auto lead = static_cast<unsigned char>(text[i]);
    // The length test comes before the trail byte is read, so a lead byte at the very end counts
    // as one byte.
    if (IsSjisLeadByte(lead) && i + 1 < text.size() &&
        IsValidTrailByte(lead, static_cast<unsigned char>(text[i + 1])))
        return 2;
    return 1;
}

}  // namespace

void SortPointsByX(std::span<double> keys, std::span<double> partners) {
    const std::size_t n = std::min(keys.size(), partners.size());
    for (std::size_t i = 1; i < n; ++i) {
        const double key = keys[i];
        const double partner = partners[i];
        std::size_t j = i;
        // The strict comparison stops at an equal key, which keeps the sort stable; with >= equal
        // keys would swap places.
        while (j > 0 && keys[j - 1] > key) {
            keys[j] = keys[j - 1];
            partners[j] = partners[j - 1];
            --j;
        }
        keys[j] = key;
        partners[j] = partner;
    }
}

void RemoveDuplicatePoints(std::span<double> xs, std::span<double> ys, int* count) {
    const std::size_t n =
        std::min({static_cast<std::size_t>(std::max(*count, 0)), xs.size(), ys.size()});
    // A point is dropped when it lies near a point kept before it; the kept
    // points are packed to the front in their order (w <= i, so a point is
    // read before its slot is written over).
    std::size_t w = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double x = xs[i];
        const double y = ys[i];
        bool near = false;
        for (std::size_t k = 0; k < w && !near; ++k)
            near = std::fabs(x - xs[k]) < kDuplicatePointTolerance &&
                   std::fabs(y - ys[k]) < kDuplicatePointTolerance;
        // A dropped point is no reference for later ones: with equal y and x values 0, 0.04 and
        // 0.08, 0.04 goes but 0.08 stays, being compared with 0 alone.
        if (near) continue;
        xs[w] = x;
        ys[w] = y;
        ++w;
    }
    *count = static_cast<int>(w);
}

void NormalizeRect(int* a, int* b, int* c, int* d) {
    if (*a > *b) std::swap(*a, *b);
    if (*c > *d) std::swap(*c, *d);
}

void NormalizeRectF(float* a, float* b, float* c, float* d) {
    if (*a > *b) std::swap(*a, *b);
    if (*c > *d) std::swap(*c, *d);
}

int EncodeYYMMDD(int year, int month, int day) {
    // 31 December 1999 gives 991231, while 7 March 2005 gives 50307, since an int holds no leading
    // zero.
    const int yy = year < 2000 ? year - 1900 : year - 2000;
    return yy * 10000 + month * 100 + day;
}

int GetTodayYYMMDD() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, hence the two corrections.
    return EncodeYYMMDD(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

int GetFileTypeByExt(std::string_view fileName) {
    const std::size_t dot = fileName.find('.');
    if (dot == std::string_view::npos) return -1;
    std::string ext(fileName.substr(dot + 1));
    // The first dot decides, so "plan.v2.jww" yields "v2.jww", six bytes, and ends here with -1.
    if (ext.empty() || ext.size() >= 4) return -1;
    for (char& ch : ext)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    if (ext == "QVM") return 0;
    if (ext == "DXF") return 1;
    if (ext == "PKO") return 2;
    if (ext == "JWW") return 3;
    if (ext == "JWC") return 4;
    return -1;
}

void StripBlanks(std::string* destination, std::string_view source) {
    // Building the result apart lets source be a view of the destination's own text.
    std::string out;
    out.reserve(source.size());
    for (std::size_t i = 0; i < source.size();) {
        const std::size_t len = SjisCharLength(source, i);
        if (len == 2) {
            // Full-width blank.
            const bool blank = static_cast<unsigned char>(source[i]) == 0x81 &&
                               static_cast<unsigned char>(source[i + 1]) == 0x40;
            if (!blank) out.append(source.substr(i, 2));
        } else if (source[i] != ' ') {
            out.push_back(source[i]);
        }
        i += len;
    }
    *destination = std::move(out);
}

int CountSjisChars(std::string_view text) {
    int count = 0;
    for (std::size_t i = 0; i < text.size(); i += SjisCharLength(text, i)) ++count;
    return count;
}

int GetSjisByteLength(std::string_view text) {
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t len = SjisCharLength(text, i);
        bytes += len;
        i += len;
    }
    return static_cast<int>(bytes);
}

int CalcPolygonCentroid(int count, std::span<const float> xs, std::span<const float> ys, float* cx,
                        float* cy, double* area) {
    *cx = *cy = 0;
    *area = 0;
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge size.
    const std::size_t n =
        std::min({static_cast<std::size_t>(std::max(count, 0)), xs.size(), ys.size()});
    const std::vector<double> dx(xs.begin(), xs.begin() + static_cast<std::ptrdiff_t>(n));
    const std::vector<double> dy(ys.begin(), ys.begin() + static_cast<std::ptrdiff_t>(n));
    // Five points of a closed rectangle give four edges; testing n first keeps an empty outline
    // from yielding -1.
    const int edges = n > 1 ? static_cast<int>(n) - 1 : 0;
    const std::vector<int> straight(static_cast<std::size_t>(edges), 0);
    double signedArea = 0, gx = 0, gy = 0;
    const int result = CalcOutlineAreaCentroid(edges, dx, dy, straight, {}, {}, {}, &signedArea, &gx, &gy);
    *area = std::fabs(signedArea);
    *cx = static_cast<float>(gx);
    *cy = static_cast<float>(gy);
    // The outputs are written whatever the result is, so a caller must check it before using the
    // centroid.
    return result;
}

void TrimTrailingZeros(std::string* text) {
    // Only a number with a decimal point has zeros that can go: the zeros of
    // 100 are digits.
    if (text->find('.') == std::string::npos) return;
    while (text->size() > 1 && text->back() == '0') text->pop_back();
    // "100.00" has become "100." here and ends as "100"; ".0" has shrunk to "." and stays so.
    if (text->size() > 1 && text->back() == '.') text->pop_back();
}

int CheckNumericText(std::string_view text) {
    if (text.empty()) return 1;
    for (const char ch : text) {
        // A plus sign, a blank or an exponent is refused, so "+5" and "1e3" give 1.
        if (ch != '-' && ch != '.' && (ch < '0' || ch > '9')) return 1;
    }
    return 0;
}

void CreatePartsFolder(const std::string& folder) {
    if (folder.empty()) return;
    if (qv::GetFileStatus(folder)) return;
    qv::CreateFolders(folder);
}
