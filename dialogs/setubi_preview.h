// The preview of an equipment symbol in the equipment palette and in the
// equipment property dialog: the symbol drawn from the symbol tables as
// they stand, y downwards like the screen, at a scale and offset of its own
// per item, its paints in the category's two fill colours and its lines in
// black on white.
#pragma once

#include "platform/dc.h"

// Where an item's preview lies: pixels per millimetre and the pixel offsets
// of the symbol's top-left corner.
struct SetubiPreviewPlacement {
    float scale = 0.05f;
    int offsetX = 25;
    int offsetY = 25;
};

// The equipment palette's placement of an item (category 0..11 and its
// items); the first item's for an item the category does not have, and the
// kitchen's first for a category outside 0..11.
SetubiPreviewPlacement SetubiPalettePlacement(int category, int item);

// The equipment property dialog's placement: the palette's, except for the
// larger trees and the direction marks, which the dialog places apart.
SetubiPreviewPlacement SetubiDialogPlacement(int category, int item);

// The reference points 0..4 of a symbol as the palette and the dialog list
// them (UTF-8): top left, top right, bottom left, bottom right, centre.
inline constexpr int kSetubiAnchorCount = 5;
inline constexpr const char* kSetubiAnchorNamesUtf8[kSetubiAnchorCount] = {
    " 左上基準点", " 右上基準点", " 左下基準点", " 右下基準点", " 中心基準点"};

// The preview on a picture's client area: the area inset by a pixel filled
// white (PALETTEINDEX(19)); the symbol's polygons filled with the fill
// colour of their code and its filled discs with fill colour 1
// (SetubiFillColors, category 0's for a category outside 0..11); then its
// lines, circles and arcs with a one-pixel black (PALETTEINDEX(0)) pen,
// dotted for the general symbols 汎用３ and 汎用４. Every point lands on
// trunc(x x scale + offsetX), trunc(y x scale + offsetY). Nothing is drawn
// outside the inset area.
void DrawSetubiPreview(qv::Dc& dc, const qv::Rect& client, int category, int item,
                       const SetubiPreviewPlacement& placement);
