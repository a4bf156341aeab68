#include "platform/image.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>

#include <algorithm>
#include <cstring>

namespace qv {

ColorMatrix ColorMatrix::Scale(float r, float g, float b, float a)
{
    ColorMatrix m;
    m.m[0][0] = r;
    m.m[1][1] = g;
    m.m[2][2] = b;
    m.m[3][3] = a;
    return m;
}

Image::Image(int width, int height, std::uint32_t argb)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * height_, argb)
{
    if (pixels_.empty())
        width_ = height_ = 0;
}

bool Image::Load(const std::string& path)
{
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
    const auto& m = matrix.m;
    for (std::uint32_t& px : out.pixels_) {
        float in[4] = {((px >> 16) & 0xFF) / 255.0f, ((px >> 8) & 0xFF) / 255.0f, (px & 0xFF) / 255.0f,
                       ((px >> 24) & 0xFF) / 255.0f};
        std::uint32_t c[4];
        for (int j = 0; j < 4; ++j) {
            float v = in[0] * m[0][j] + in[1] * m[1][j] + in[2] * m[2][j] + in[3] * m[3][j] + m[4][j];
            v = std::clamp(v, 0.0f, 1.0f);
            c[j] = static_cast<std::uint32_t>(v * 255.0f + 0.5f);
        }
        px = (c[3] << 24) | (c[0] << 16) | (c[1] << 8) | c[2];
    }
    return out;
}

}  // namespace qv
