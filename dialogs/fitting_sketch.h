// The sketch of a fitting kind in the fitting property dialog: the kind's
// figure opened to one of its sides, in a box of 110 x 115 pixels, the
// opening along y = 57 from left to right (so that the left of the
// direction from start to end lies upward), with the numbers ① to ④ of the
// sides at the corners where the kind has sides to choose.
#pragma once

#include "platform/dc.h"

inline constexpr int kFittingSketchWidth = 110;
inline constexpr int kFittingSketchHeight = 115;

// The sketch of kind `id` (0..23, model/fitting_kinds.h) for `side` (0..3;
// a side the kind does not have draws as side 0), its top-left corner at
// `origin`; black one-pixel lines, dotted parts dotted, on what is there.
// Any other id draws nothing.
void DrawFittingSketch(qv::Dc& dc, qv::Point origin, int id, int side);
