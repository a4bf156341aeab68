// Rounding model points to the grid. The grid's nodes lie at whole
// multiples of the pitch ModuleValue / GridDivisions from the model origin in
// x and in y. The snap-list searches of the view are members of
// CQuorvelView (view/quorvel_view.h).
#pragma once

// The node nearest to the point by the grid's rounding: per axis the whole
// number of pitches toward zero, one more away from zero when the remainder
// exceeds half a pitch (a remainder of exactly half a pitch stays with the
// node nearer zero; between -pitch and 0 the rule of the positive side
// applies, so such a value never rounds to -pitch). False, with the outputs
// untouched, while the pitch is not a positive number.
bool NearestGridNode(float x, float y, float* gx, float* gy);

// 1 with the node of NearestGridNode when the point lies closer than half a
// pitch to it in both x and y (which fails only on a remainder of exactly
// half a pitch), else 0 with the outputs untouched.
int SnapToGrid(float x, float y, float* gx, float* gy);

// Always 1: the node of NearestGridNode and its distance from the point (the
// point itself at distance 0 while the pitch is not a positive number).
int FindNearestSubGridPoint(float x, float y, float* gx, float* gy, float* dist);
