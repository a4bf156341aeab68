/*
 * Saves a rectangle of a bitmap as an image file, in the format the path's extension asks for. The
 * rectangle is clipped to the bitmap and encoded completely in memory, GIF through giflib and the
 * rest through QImageWriter; the file is written only after that, so a failed encoding never
 * reaches the disk. GIF needs a palette: the exact colours are tried first, and a fixed colour
 * cube takes over when there are too many.
 */
#include "platform/image_export.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace qv {

namespace {

std::string LowerAscii(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// ---------------------------------------------------------------- GIF

// Pixels reduced to palette indexes.
struct Indexed {
    // One per pixel, rows packed at the region's width, whatever the stride of the source.
    std::vector<std::uint8_t> indexes;
    std::vector<std::uint32_t> palette;  // 0xRRGGBB
};

// The colours of the image when there are at most 256 of them (screen
// pictures of plans usually have a few dozen): an exact palette.
bool ExactPalette(const std::uint32_t* px, int width, int height, int stride, Indexed& out)
{
    constexpr std::size_t kSlots = 1024;  // open addressing, at most 256 used
    std::array<std::uint32_t, kSlots> keys{};
    std::array<std::uint8_t, kSlots> values{};
    // Set on each stored key, so that black (0) differs from an empty slot, which is also 0.
    constexpr std::uint32_t kUsed = 0x01000000u;
    out.indexes.resize(static_cast<std::size_t>(width) * height);
    out.palette.clear();
    // No masked colour can equal this, so the first pixel goes through the table.
    std::uint32_t last = 0xFFFFFFFFu;
    std::uint8_t lastIndex = 0;
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = px + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            std::uint32_t c = row[x] & 0xFFFFFFu;
            if (c != last) {
                // The product wraps at 32 bits and the shift leaves 0 to 1023: colour 1 lands in
                // slot 632.
                std::size_t h = (c * 2654435761u) >> 22;  // top 10 bits
                // The probe ends, since at least 768 slots stay empty.
                while (keys[h] && keys[h] != (c | kUsed))
                    h = (h + 1) & (kSlots - 1);
                if (!keys[h]) {
                    // The 257th colour gives up with `out` half filled; CubePalette then replaces
                    // both of its vectors.
                    if (out.palette.size() == 256)
                        return false;
                    keys[h] = c | kUsed;
                    values[h] = static_cast<std::uint8_t>(out.palette.size());
                    out.palette.push_back(c);
                }
                last = c;
                lastIndex = values[h];
            }
            out.indexes[static_cast<std::size_t>(y) * width + x] = lastIndex;
        }
    }
    return true;
}

// A uniform cube of 6 reds, 7 greens and 6 blues (252 colours), each pixel
// to its nearest entry.
void CubePalette(const std::uint32_t* px, int width, int height, int stride, Indexed& out)
{
    out.palette.clear();
    // Blue runs fastest, so an entry's index is r * 42 + g * 6 + b. The tables below rely on this
    // order.
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 7; ++g)
            for (int b = 0; b < 6; ++b)
                out.palette.push_back((static_cast<std::uint32_t>(r * 51) << 16) |
                                      (static_cast<std::uint32_t>((g * 255 + 3) / 6) << 8) |
                                      static_cast<std::uint32_t>(b * 51));
    // Each channel value is rounded to its nearest level and then weighted, so the division must
    // come before the multiplication. For 0x808080 the levels are 3, 3 and 3, giving 126 + 18 + 3
    // = 147, the entry (153, 128, 153). The largest sum is 210 + 36 + 5 = 251, which fits a byte.
    std::array<std::uint8_t, 256> rl{}, gl{}, bl{};
    for (int v = 0; v < 256; ++v) {
        rl[v] = static_cast<std::uint8_t>((v * 5 + 127) / 255 * 42);
        gl[v] = static_cast<std::uint8_t>((v * 6 + 127) / 255 * 6);
        bl[v] = static_cast<std::uint8_t>((v * 5 + 127) / 255);
    }
    out.indexes.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = px + static_cast<std::size_t>(y) * stride;
        std::uint8_t* o = &out.indexes[static_cast<std::size_t>(y) * width];
        for (int x = 0; x < width; ++x) {
            std::uint32_t c = row[x];
            o[x] = static_cast<std::uint8_t>(rl[(c >> 16) & 0xFF] + gl[(c >> 8) & 0xFF] + bl[c & 0xFF]);
        }
    }
}

// The write callback of giflib. UserData is the vector given to EGifOpen, and any count other than
// `length` would be taken as a write error.
int AppendToVector(GifFileType* gif, const GifByteType* data, int length)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

bool EncodeGif(const std::uint32_t* px, int width, int height, int stride, std::vector<std::uint8_t>& out)
{
    Indexed ix;
    if (!ExactPalette(px, width, height, stride, ix))
        CubePalette(px, width, height, stride, ix);
    int error = 0;
    GifFileType* gif = EGifOpen(&out, AppendToVector, &error);
    if (!gif)
        return false;
    // giflib takes only powers of two as a map size, so unused entries are filled with black.
    ColorMapObject* map = GifMakeMapObject(256, nullptr);
    if (!map) {
        EGifCloseFile(gif, &error);
        return false;
    }
    for (int i = 0; i < 256; ++i) {
        std::uint32_t c = i < static_cast<int>(ix.palette.size()) ? ix.palette[i] : 0;
        map->Colors[i].Red = static_cast<GifByteType>(c >> 16);
        map->Colors[i].Green = static_cast<GifByteType>(c >> 8);
        map->Colors[i].Blue = static_cast<GifByteType>(c);
    }
    bool ok = EGifPutScreenDesc(gif, width, height, 8, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < height; ++y)
        ok = EGifPutLine(gif, &ix.indexes[static_cast<std::size_t>(y) * width], width) == GIF_OK;
    GifFreeMapObject(map);
    // Closing writes the trailer and frees the handle, so it is done after a failure too, and its
    // own failure spoils the result.
    if (EGifCloseFile(gif, &error) != GIF_OK)
        ok = false;
    return ok;
}

}  // namespace

ImageFileType ImageFileTypeOfPath(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    std::size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a directory: "plans.v2/site" has no type.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return ImageFileType::none;
    std::string ext = LowerAscii(path.substr(dot + 1));
    if (ext == "bmp")
        return ImageFileType::bmp;
    if (ext == "jpg" || ext == "jpeg")
        return ImageFileType::jpeg;
    if (ext == "png")
        return ImageFileType::png;
    if (ext == "gif")
        return ImageFileType::gif;
    if (ext == "tif" || ext == "tiff")
        return ImageFileType::tiff;
    return ImageFileType::none;
}

ImageSaveResult SaveBitmapRegion(const Bitmap& bitmap, const Rect& region, const std::string& path,
                                 FileError* cause, std::string* keptCopy)
{
    // Stays `none` for every result decided before the write.
    if (cause)
        *cause = FileError::none;
    ImageFileType type = ImageFileTypeOfPath(path);
    if (type == ImageFileType::none)
        return ImageSaveResult::unknownType;
    Rect r{std::max(region.left, 0), std::max(region.top, 0), std::min(region.right, bitmap.Width()),
           std::min(region.bottom, bitmap.Height())};
    if (r.IsEmpty())
        return ImageSaveResult::emptyRegion;
    // The region's top left pixel; rows still advance by the whole bitmap's stride.
    const std::uint32_t* first = bitmap.Bits() + static_cast<std::size_t>(r.top) * bitmap.Stride() + r.left;

    std::vector<std::uint8_t> encoded;
    if (type == ImageFileType::gif) {
        if (!EncodeGif(first, r.Width(), r.Height(), bitmap.Stride(), encoded))
            return ImageSaveResult::encodeFailed;
    } else {
        const char* format = type == ImageFileType::bmp    ? "BMP"
                             : type == ImageFileType::jpeg ? "JPEG"
                             : type == ImageFileType::png  ? "PNG"
                                                           : "TIFF";
        // Wraps the bitmap's memory without copying it, so the bitmap must stay unchanged until
        // the write is done. RGB32 ignores the top byte: the picture is saved opaque.
        QImage img(reinterpret_cast<const uchar*>(first), r.Width(), r.Height(), bitmap.BytesPerLine(),
                   QImage::Format_RGB32);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, format);
        if (!writer.write(img))
            return ImageSaveResult::encodeFailed;
        encoded.assign(bytes.constBegin(), bytes.constEnd());
    }
    if (!WriteFileAtomically(path, encoded.data(), encoded.size(), cause, keptCopy))
        return ImageSaveResult::writeFailed;
    return ImageSaveResult::saved;
}

}  // namespace qv
