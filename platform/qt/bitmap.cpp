#include "platform/bitmap.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QString>

#include <algorithm>
#include <cctype>

namespace qv {

namespace {

std::uint32_t ToPixel(ColorRef c)
{
    c = ResolveColor(c);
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
    if (HasOpenDc())
        return false;
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    if (width_ == 0 || height_ == 0)
        width_ = height_ = 0;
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
    if (pixels_.empty())
        return false;
    std::string ext;
    auto dot = path.rfind('.');
    if (dot != std::string::npos)
        ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    const char* format = nullptr;
    if (ext == "bmp")
        format = "BMP";
    else if (ext == "jpg" || ext == "jpeg")
        format = "JPEG";
    else if (ext == "png")
        format = "PNG";
    else if (ext == "tif" || ext == "tiff")
        format = "TIFF";
    if (!format)
        return false;
    QImage img(reinterpret_cast<const uchar*>(pixels_.data()), width_, height_, BytesPerLine(),
               QImage::Format_RGB32);
    QImageWriter writer(QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size()))), format);
    return writer.write(img);
}

}  // namespace qv
