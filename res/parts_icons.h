// The pictures of the parts library's folder trees, drawn here into memory
// pictures: a closed folder, an open folder, a part file and a part file
// while it is selected, in this order (the tree's image list).
#pragma once

#include "platform/bitmap.h"

enum PartsTreeImage : int {
    kPartsImageFolder = 0,
    kPartsImageOpenFolder = 1,
    kPartsImageFile = 2,
    kPartsImageSelectedFile = 3,
};
inline constexpr int kPartsTreeImageCount = 4;

// The pictures are square, this many pixels.
inline constexpr int kPartsTreeImageSize = 16;
// The colour that stands for their transparent pixels.
inline constexpr qv::ColorRef kPartsTreeTransparent = 0xFF00FF;

// Picture `image` (PartsTreeImage) into the bitmap; any other number gives
// an empty picture.
void DrawPartsTreeImage(qv::Bitmap& bitmap, int image);
