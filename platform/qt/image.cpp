/*
 * Keeps a picture as 32-bit ARGB values, row after row with no gaps, either filled with one colour
 * or decoded from a file by Qt; Transformed gives a recoloured copy.
 */
#include "platform/image.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>

#include <algorithm>
#include <cstring>

namespace qv {

Image::Image(int width, int height, std::uint32_t argb)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * height_, argb)
{
    // A 5 by 0 image has no pixels, so its width drops to 0 too.
    if (pixels_.empty())
        width_ = height_ = 0;
}

bool Image::Load(const std::string& path)
{
    // Emptied first, so a failed load leaves an empty image and not the old one.
    width_ = height_ = 0;
    pixels_.clear();
    QImageReader reader(QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size()))));
    reader.setAutoTransform(false);
    QImage img = reader.read();
    if (img.isNull())
        return false;
    img = img.convertToFormat(QImage::Format_ARGB32);
    width_ = img.width();
    height_ = img.height();
    pixels_.resize(static_cast<std::size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y)
        std::memcpy(&pixels_[static_cast<std::size_t>(y) * width_], img.constScanLine(y),
                    static_cast<std::size_t>(width_) * 4);
    return true;
}

Image Image::Transformed(const ColorMatrix& matrix) const
{
    Image out = *this;
    for (std::uint32_t& px : out.pixels_)
        px = matrix.Apply(px);
    return out;
}

}  // namespace qv
