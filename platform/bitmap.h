// A retained RGB image in device pixels: the view's client image, memory
// bitmaps and exported screen regions. Draw into it through CreateBitmapDc.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi_objects.h"

namespace qv {

struct BitmapPainterShare;  // the open painter of a bitmap (backend detail)

class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, ColorRef fill = 0xFFFFFF);
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;
    ~Bitmap();

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Changes the size and fills with `fill`. Refused (false) while a device
    // context is open on the bitmap.
    bool Resize(int width, int height, ColorRef fill = 0xFFFFFF);
    bool HasOpenDc() const { return !share_.expired(); }

    // Pixel access outside the drawing calls (tests, exports). GetPixel gives
    // kInvalidColor outside the bitmap; SetPixel ignores such points.
    ColorRef GetPixel(int x, int y) const;
    void SetPixel(int x, int y, ColorRef c);
    void Fill(ColorRef c);

    // 0xFFRRGGBB pixels, rows top to bottom, `Stride()` pixels per row.
    const std::uint32_t* Bits() const { return pixels_.data(); }
    std::uint32_t* Bits() { return pixels_.data(); }
    int Stride() const { return width_; }
    int BytesPerLine() const { return width_ * 4; }

    // Writes the pixels in the format of the extension (see
    // SaveBitmapRegion). False on failure or for an unsupported extension.
    bool Save(const std::string& path) const;

private:
    friend struct BitmapPainterShare;
    friend std::shared_ptr<BitmapPainterShare> ShareOfBitmap(Bitmap& bitmap);

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
    std::weak_ptr<BitmapPainterShare> share_;
};

}  // namespace qv
