/*
 * Holds a picture as unpadded rows of 0xFFRRGGBB pixels, top row first, and converts to and from
 * ColorRef at each access.
 */
#include "platform/bitmap.h"

#include <algorithm>

#include "platform/image_export.h"

namespace qv {

namespace {

std::uint32_t ToPixel(ColorRef c)
{
    c = ResolveColor(c);
    // The alpha byte is always full. Red 0x12, green 0x34 and blue 0x56 give 0xFF123456.
    return 0xFF000000u | (static_cast<std::uint32_t>(RedOf(c)) << 16) |
           (static_cast<std::uint32_t>(GreenOf(c)) << 8) | static_cast<std::uint32_t>(BlueOf(c));
}

}  // namespace

Bitmap::Bitmap(int width, int height, ColorRef fill)
{
    Resize(width, height, fill);
}

Bitmap::~Bitmap() = default;

bool Bitmap::Resize(int width, int height, ColorRef fill)
{
    // The assign below can move the pixel memory, so the size stays as it is while a context is
    // open on the bitmap.
    if (HasOpenDc())
        return false;
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // One empty side empties both: 5 by 0 is stored as 0 by 0.
    if (width_ == 0 || height_ == 0)
        width_ = height_ = 0;
    // The cast comes before the product, which would otherwise be computed as int.
    pixels_.assign(static_cast<std::size_t>(width_) * height_, ToPixel(fill));
    return true;
}

ColorRef Bitmap::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return kInvalidColor;
    std::uint32_t p = pixels_[static_cast<std::size_t>(y) * width_ + x];
    return Rgb((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

void Bitmap::SetPixel(int x, int y, ColorRef c)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = ToPixel(c);
}

void Bitmap::Fill(ColorRef c)
{
    std::fill(pixels_.begin(), pixels_.end(), ToPixel(c));
}

bool Bitmap::Save(const std::string& path) const
{
    return SaveBitmapRegion(*this, Rect{0, 0, width_, height_}, path) == ImageSaveResult::saved;
}

}  // namespace qv
