// Raster images read from files (BMP, JPEG, PNG, GIF, TIFF), held as plain
// 32-bit pixels so that every backend of the device context can draw them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// A 5 x 5 colour matrix acting on the row vector [r g b a 1] with components
// in 0..1: out[j] = sum over i of in[i] * m[i][j]; row 4 holds the offsets.
struct ColorMatrix {
    float m[5][5] = {{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 1, 0}, {0, 0, 0, 0, 1}};
    // diag(r, g, b, a, 1): scales each component, no offsets.
    static ColorMatrix Scale(float r, float g, float b, float a);

    // One 0xAARRGGBB pixel through the matrix, each component clamped to
    // 0..1 and rounded to 0..255.
    std::uint32_t Apply(std::uint32_t argb) const;
};

// What an image file holds, read from its header without decoding the
// pixels: its size in pixels and its bits per pixel, 8 (a palette or grey
// scale), 16, 24 or 32, and 0 for any other depth.
struct ImageFileInfo {
    int width = 0;
    int height = 0;
    int bitDepth = 0;
};

// False, with everything 0, when the path is not a plain file or the file is
// not an image the program reads. The path is in the file system's bytes.
bool ReadImageFileInfo(const std::string& path, ImageFileInfo* info);

class Image {
public:
    Image() = default;
    Image(int width, int height, std::uint32_t argb = 0xFF000000u);

    // Reads an image file (the path in the file system's own bytes). False
    // when the file is missing, unreadable or not an image; the image is
    // then left empty.
    bool Load(const std::string& path);

    bool IsNull() const { return pixels_.empty(); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // 0xAARRGGBB, not premultiplied, rows top to bottom.
    std::uint32_t Pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    void SetPixel(int x, int y, std::uint32_t argb) { pixels_[static_cast<std::size_t>(y) * width_ + x] = argb; }
    const std::uint32_t* Data() const { return pixels_.data(); }

    // The image with every pixel passed through the matrix (clamped to 0..1).
    Image Transformed(const ColorMatrix& matrix) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace qv
