// The pictures of the general palette's buttons: one per general tool
// (0..11, the order of general_tool_table.h) and the snap switch.
#pragma once

#include "platform/bitmap.h"

// The colour that stands for the pictures' transparent pixels.
inline constexpr qv::ColorRef kGeneralIconTransparent = 0xFF00FF;
inline constexpr int kSnapIcon = 12;

// Draws picture `icon` (0..11 a tool, kSnapIcon the snap switch) into a
// bitmap of `size` x `size` pixels, in black on the transparent colour.
void DrawGeneralToolIcon(int icon, int size, qv::Bitmap& bitmap);
