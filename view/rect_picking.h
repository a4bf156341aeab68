// The rectangle hit tests behind picking by a box: whether an entity lies
// wholly inside the rectangle x1..x2, y1..y2 (model millimetres, x1 <= x2,
// y1 <= y2, the edges inside), each by the figure of its type. 1 when it
// does, else 0. The tools' box selections walk the entity list with
// IsEntityInRect.
#pragma once

struct Entity;

// By the test of the entity's type below; 0 for a type that rectangles do
// not select.
int IsEntityInRect(float x1, float y1, float x2, float y2, const Entity* entity);

// A point (10) or a pillar (150): its first two values.
int IsPointEntityInRect(float x1, float y1, float x2, float y2, const Entity* entity);
// A line (20) or an image (80): both of its points.
int IsLineInRect(float x1, float y1, float x2, float y2, const Entity* entity);
// A spline (24): the box of its control points, which holds the curve.
int IsSplineInRect(float x1, float y1, float x2, float y2, const Entity* entity);
// The box of every x, y pair of the values (free-hand curves, polygons,
// walls, stairs by their path).
int IsPointsInRect(float x1, float y1, float x2, float y2, const Entity* entity);
// An arc (31): its start, its end and the point half-way along it.
int IsArcInRect(float x1, float y1, float x2, float y2, const Entity* entity);
// A circle (30): the square around it.
int IsCircleInRect(float x1, float y1, float x2, float y2, const Entity* entity);
// A leader text (41): its text box and both points of its leader.
int IsLeaderTextInRect(float x1, float y1, float x2, float y2, int charCount, const Entity* entity);
// A text (40) of `charCount` characters: its insertion point and the
// corner its height and half its height per character away.
int IsTextInRect(float x1, float y1, float x2, float y2, int charCount, const Entity* entity);
// A paint (isPaint 1, 70) or a hatch (0, 71): every element of its boundary,
// an arc by its start and the square of its circle, a circle by its square.
int IsFillInRect(int isPaint, float x1, float y1, float x2, float y2, const Entity* entity);
// A room (110, 111): its outline's vertices, the closing one left out; 0
// for fewer than two.
int IsRoomInRect(float x1, float y1, float x2, float y2, const Entity* entity);
