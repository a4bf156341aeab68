#include "platform/gdi_objects.h"

#include <algorithm>

namespace qv {

namespace {

// The 20 static entries of the default system palette: the 16 VGA colours
// and four light shades, in the order palette indexes address them.
constexpr ColorRef kSystemPalette[20] = {
    Rgb(0, 0, 0),       Rgb(128, 0, 0),     Rgb(0, 128, 0),     Rgb(128, 128, 0),
    Rgb(0, 0, 128),     Rgb(128, 0, 128),   Rgb(0, 128, 128),   Rgb(192, 192, 192),
    Rgb(192, 220, 192), Rgb(166, 202, 240), Rgb(255, 251, 240), Rgb(160, 160, 164),
    Rgb(128, 128, 128), Rgb(255, 0, 0),     Rgb(0, 255, 0),     Rgb(255, 255, 0),
    Rgb(0, 0, 255),     Rgb(255, 0, 255),   Rgb(0, 255, 255),   Rgb(255, 255, 255),
};

}  // namespace

Rect BoundsOfRects(const std::vector<Rect>& rects)
{
    if (rects.empty())
        return Rect{};
    Rect b = rects.front();
    for (const Rect& r : rects) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

ColorRef ResolveColor(ColorRef c)
{
    if ((c >> 24) == 0x01) {
        unsigned index = c & 0xFFFF;
        return index < 20 ? kSystemPalette[index] : kSystemPalette[0];
    }
    return c & 0x00FFFFFF;
}

}  // namespace qv
