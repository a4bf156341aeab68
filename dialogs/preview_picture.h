// The small preview pictures of the property dialogs (a terminator, a hatch
// style, a text placement): how the picture is framed before the dialog
// draws its sketch into it.
#pragma once

#include "platform/dc.h"

// The colours of the preview: the default palette's entries 19 (white) and
// 0 (black).
inline constexpr qv::ColorRef kPreviewBackground = 0xFFFFFF;
inline constexpr qv::ColorRef kPreviewInk = 0x000000;

// Shrinks the picture's client rectangle by one pixel on each side, fills
// it, outline included, with the background, and leaves a one-pixel solid
// pen and a brush of the ink selected for the sketch; returns the shrunk
// rectangle. The caller puts the pen and brush back when it needs them.
qv::Rect BeginPreviewPicture(qv::Dc& dc, const qv::Rect& client);
