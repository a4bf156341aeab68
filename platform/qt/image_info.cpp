// The size and depth of an image file, from its header. The toolkit's reader
// gives the size without decoding; the depth is read from the header of the
// common formats themselves, since the toolkit reports the format it would
// decode to (24-bit pictures as 32-bit ones).
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>

#include <cstdint>
#include <fstream>
#include <vector>

#include "platform/file.h"
#include "platform/image.h"

namespace qv {

namespace {

int KnownDepth(int bits)
{
    return bits == 8 || bits == 16 || bits == 24 || bits == 32 ? bits : 0;
}

int DepthOfFormat(QImage::Format format)
{
    switch (format) {
    case QImage::Format_Indexed8:
    case QImage::Format_Grayscale8: return 8;
    case QImage::Format_RGB555:
    case QImage::Format_RGB16: return 16;
    case QImage::Format_RGB888:
    case QImage::Format_BGR888: return 24;
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied: return 32;
    default: return 0;
    }
}

std::uint32_t Big16(const std::uint8_t* p) { return (std::uint32_t{p[0]} << 8) | p[1]; }

// The bits per pixel of a JPEG: 8 per component of its frame header, found
// by walking the segments; -1 when there is none.
int JpegDepth(std::ifstream& in)
{
    in.seekg(2);
    for (int segments = 0; segments < 4096 && in; ++segments) {
        std::uint8_t marker[4];
        if (!in.read(reinterpret_cast<char*>(marker), 4) || marker[0] != 0xFF)
            return -1;
        const std::uint8_t kind = marker[1];
        const std::uint32_t length = Big16(marker + 2);
        if (length < 2)
            return -1;
        const bool frame = kind >= 0xC0 && kind <= 0xCF && kind != 0xC4 && kind != 0xC8 && kind != 0xCC;
        if (frame) {
            std::uint8_t header[6];
            if (length < 8 || !in.read(reinterpret_cast<char*>(header), 6))
                return -1;
            // Precision, height, width, then the number of components.
            return header[0] == 8 ? KnownDepth(8 * header[5]) : 0;
        }
        in.seekg(length - 2, std::ios::cur);
    }
    return -1;
}

// The depth as the file's header gives it; -1 when the format is not one of
// those read here.
int HeaderDepth(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::uint8_t head[32] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) {
        in.clear();
        in.seekg(0);
        in.read(reinterpret_cast<char*>(head), 4);
    }
    if (head[0] == 'B' && head[1] == 'M') {
        // The bit count follows the header's size: at 24 in the old 12-byte
        // header, at 28 in every later one.
        const int at = head[14] == 12 && head[15] == 0 && head[16] == 0 && head[17] == 0 ? 24 : 28;
        return KnownDepth(head[at] | (head[at + 1] << 8));
    }
    if (head[0] == 0x89 && head[1] == 'P' && head[2] == 'N' && head[3] == 'G') {
        // IHDR: bit depth at 24, colour type at 25.
        const int bits = head[24];
        if (bits != 8)
            return 0;
        switch (head[25]) {
        case 0:
        case 3: return 8;    // grey, palette
        case 2: return 24;   // RGB
        case 4:
        case 6: return 32;   // with alpha
        default: return 0;
        }
    }
    if (head[0] == 'G' && head[1] == 'I' && head[2] == 'F')
        return 8;
    if (head[0] == 0xFF && head[1] == 0xD8) {
        in.clear();
        return JpegDepth(in);
    }
    return -1;
}

}  // namespace

bool ReadImageFileInfo(const std::string& path, ImageFileInfo* info)
{
    ImageFileInfo found;
    if (info)
        *info = found;
    FileStatus status;
    if (!GetFileStatus(path, &status) || !status.isRegular)
        return false;
    QImageReader reader(QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size()))));
    reader.setAutoTransform(false);
    if (!reader.canRead())
        return false;
    QSize size = reader.size();
    const QImage::Format format = reader.imageFormat();
    if (!size.isValid()) {
        // A format whose header does not give the size: decoded after all.
        const QImage image = reader.read();
        if (image.isNull())
            return false;
        size = image.size();
    }
    if (size.width() <= 0 || size.height() <= 0)
        return false;
    found.width = size.width();
    found.height = size.height();
    const int depth = HeaderDepth(path);
    found.bitDepth = depth >= 0 ? depth : DepthOfFormat(format);
    if (info)
        *info = found;
    return true;
}

}  // namespace qv
