// The icons of the plan palettes, drawn here into memory pictures (the
// program carries no picture files for them): the 24 fitting kinds (icons
// 188..211) of the fitting palette, the 12 equipment categories (icons
// 172..179 and 269..272) of the equipment palette and the four stairs shapes
// (icons 183..186) of the stairs palette, the same pictures the property
// dialogs of fittings, equipment and stairs show on their buttons.
#pragma once

#include "platform/bitmap.h"

// The colour that stands for the transparent pixels of the icons.
inline constexpr qv::ColorRef kIconTransparentColour = 0xFF00FF;
// The icons are square, this many pixels.
inline constexpr int kPlanIconSize = 32;

// Fitting kind 0..23 (model/fitting_kinds.h) as it lies in a wall seen from
// above: doors with their leaves and swings, sliding panels, bays, the run
// along walls, folding doors, openings. Any other id gives the wall alone.
void DrawFittingKindIcon(qv::Bitmap& bitmap, int id);

// Equipment category 0..11: a kitchen unit, a wash basin, a bath tub, a
// toilet, a bed, a table with chairs, a sofa set, a square with a cross (the
// general symbols), a tree, a car, a direction mark, an electrical fitting.
// Any other category gives an empty icon.
void DrawSetubiCategoryIcon(qv::Bitmap& bitmap, int category);

// The 32 x 32 icon of stairs shape 0..3 (shape low + 2 x shape high): plain
// treads; treads with the walking line and its arrow; treads cut by a
// diagonal break line; cut treads with the walking line and arrow. Its
// background is kIconTransparentColour.
void DrawStairsShapeIcon(qv::Bitmap& bitmap, int shape);
