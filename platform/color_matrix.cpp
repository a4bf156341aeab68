// The colour matrix of images: Qt-free, so that every device context backend
// (the EMF recorder among them) transforms pixels the same way.
#include "platform/image.h"

#include <algorithm>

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

std::uint32_t ColorMatrix::Apply(std::uint32_t argb) const
{
    float in[4] = {((argb >> 16) & 0xFF) / 255.0f, ((argb >> 8) & 0xFF) / 255.0f, (argb & 0xFF) / 255.0f,
                   ((argb >> 24) & 0xFF) / 255.0f};
    std::uint32_t c[4];
    for (int j = 0; j < 4; ++j) {
        float v = in[0] * m[0][j] + in[1] * m[1][j] + in[2] * m[2][j] + in[3] * m[3][j] + m[4][j];
        v = std::clamp(v, 0.0f, 1.0f);
        c[j] = static_cast<std::uint32_t>(v * 255.0f + 0.5f);
    }
    return (c[3] << 24) | (c[0] << 16) | (c[1] << 8) | c[2];
}

}  // namespace qv
