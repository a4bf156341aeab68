// Where a room's label goes: centred in a rectangle room, at the centroid
// of an outline with an oblique edge, and for an outline of horizontal and
// vertical edges half-way up its widest edge's vertical. Model millimetres;
// the label is `text` of `height`, each byte half the height wide.
#pragma once

#include <string>

// The label's insertion point centred in `rect` (minimum x, minimum y,
// maximum x, maximum y); the rectangle's first corner for an empty text.
void CenterTextInRect(const float* rect, float height, const std::string& text, float* x, float* y);

// The label's insertion point for the outline through the first `count`
// points (the last repeating the first): centred on the centroid when the
// outline has an oblique edge, else on CalcLabelPosOrtho's point; the first
// point for an empty text, (0, 0) without points.
void CalcLabelPosition(int count, const float* xs, const float* ys, float height, const std::string& text, float* x,
                       float* y);

// 1 when an edge of the outline runs at 6..84 or 96..174 degrees (whole
// degrees, truncated) from the x axis, else 0.
int HasObliqueEdge(int count, const float* xs, const float* ys);

// The label point of an outline of horizontal and vertical edges: on the
// vertical through the middle of the widest edge in x, half-way between that
// edge and the nearest other edge the vertical crosses; the centroid when it
// crosses none; the point itself for one point, (0, 0) for none.
void CalcLabelPosOrtho(int count, const float* xs, const float* ys, float* x, float* y);
