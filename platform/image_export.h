// Saving a region of a bitmap as an image file (BMP, JPEG, PNG, GIF, TIFF),
// the type chosen by the file name's extension.
#pragma once

#include <string>

#include "platform/bitmap.h"
#include "platform/file.h"

namespace qv {

enum class ImageFileType { none, bmp, jpeg, png, gif, tiff };

// The type that the extension (the text after the last "." of the file
// name) selects: "bmp", "jpg", "jpeg", "png", "gif", "tiff", "tif", in upper
// or lower case. No extension, or any other, gives none.
ImageFileType ImageFileTypeOfPath(const std::string& path);

enum class ImageSaveResult {
    saved,
    unknownType,   // the extension names no image type
    emptyRegion,   // nothing of the bitmap lies inside the region
    encodeFailed,  // the encoder refused the pixels
    writeFailed,   // the file could not be written (see the cause)
};

// Writes the pixels of `region` (cut to the bitmap) to `path` (file-system
// bytes). The file is replaced only once the whole image is written
// (WriteFileAtomically; `keptCopy` as there). GIF images hold at most 256
// colours: an image with more is reduced to a 6 x 7 x 6 colour cube.
ImageSaveResult SaveBitmapRegion(const Bitmap& bitmap, const Rect& region, const std::string& path,
                                 FileError* cause = nullptr, std::string* keptCopy = nullptr);

}  // namespace qv
