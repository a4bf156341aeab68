#pragma once

// The child geometry of dimensions: the dimension line, extension lines,
// arcs and value texts that a dimension (type 50) owns.
//
// A dimension keeps what was measured in tagged values (read by tag, in any
// order; a missing tag reads 0):
//   10      the measured value (perimeter, radius, diameter, angle, area)
//   11, 12  text size (height and width of the value text) and text angle
//   13      style code: thousands digit draws the first extension line,
//           hundreds digit the last one, tens digit the number of decimals
//   14      terminator code (read by the dimension painter only)
//   15..17  extension length towards the object at the first, last and inner
//           dimension-line points
//   18..20  overshoot beyond the dimension line at those points (18 also the
//           radial lines of an angle dimension with radial lines)
//   21, 22  the first measured object point
//   23..27  the arc of an angle dimension: centre x, y, radius, start and
//           end angle in degrees
//   40 + 10 i, 41 + 10 i  point i (0..40) of the dimension line
//   42, 43  the text position (radius, perimeter and angle dimensions)
//
// Children are ordinary primitives appended at the list's tail in the order
// they are made: owner class 0, serial 0, state 0, `parent` the dimension,
// and the dimension's word2, word3 (pen), floor, layer, colour and three
// floats. They are never stored in a drawing file; every creation or reload
// of the dimension builds them again.

#include <string>

struct Entity;
struct EntityList;

// Dimension subtypes.
enum DimensionKind : int {
    kDimDistance = 0,
    kDimHorizontalChain = 1,
    kDimVerticalChain = 2,
    kDimPerimeter = 3,
    kDimRadius = 4,
    kDimDiameter = 5,
    kDimAngle = 6,
    kDimAngleRadial = 7,  // angle with radial lines
    kDimArea = 8,
};

// Builds the children of `dimension` by its subtype and appends them to the
// list right after it (the dimension must be the list's tail): kinds 0, 4
// and 5 the linear builder (single), 1 and 2 the linear builder (chain), 3
// the text-and-leaders builder, 6 and 7 the angle builder, 8 the text-only
// builder; any other subtype gets none. 0, or 1 when memory ran out for some
// child (the others are still built). Called by every creation routine that
// appends a dimension.
int BuildDimensionChildren(Entity* dimension, EntityList* list);

// Distance, radius and diameter dimensions (chain 0) and horizontal and
// vertical chains (chain 1): the dimension line from the first to the last
// point, the extension lines the style asks for, one extension line per inner
// point and one value text per segment (the radius at its text position).
// The number of points follows from the value count, (count - 11) / 2 single
// and (count - 13) / 2 chain, but never exceeds the points actually tagged.
// A dimension carrying a tag of 450 or above, or fewer than two dimension-line
// points, gets no children.
int BuildLinearDimension(EntityList* list, int chain, Entity* dimension);

// Perimeter: the value text at the text position, then the two leader lines
// through points 0, 1 and 2.
int BuildDimTextAndLeaders(Entity* dimension, EntityList* list);

// Angle: the arc counter-clockwise from the start to the end angle and the
// value text followed by a degree sign; with radial lines (kind 7) also a line
// from the centre through each end of the arc, reaching tag 18 beyond it.
int BuildAngleDimension(EntityList* list, Entity* dimension);

// Area: the value text at point 0.
int BuildDimTextOnly(EntityList* list, Entity* dimension);

// One child each, filled from the dimension and appended at the list's tail.
// 0, or 1 when memory is exhausted (nothing appended).
// A line (type 20, subtype the dimension's subtype) tagged 10, 20, 11, 22.
int AddDimLine(Entity* dimension, EntityList* list, double x1, double y1, double x2, double y2);
// A counter-clockwise arc (type 31, subtype 1) tagged 10, 20, 40, 50, 51.
int AddDimArc(Entity* dimension, EntityList* list, double cx, double cy, double radius, double startDegrees,
              double endDegrees);
// A text (type 40, subtype 0) of CP932 bytes at (x, y), height and width
// `size`, tagged 10, 20, 30, 40, 50, in the default font face.
int AddDimText(const std::string& text, Entity* dimension, EntityList* list, double x, double y, double size,
               double angle);

// On which side of the dimension line P0 -> P1 the object point Q lies, from
// the direction classes of P0 -> P1 and P0 -> Q: 0 on the right-hand side of
// the line's direction; 1 or 3 otherwise (1 also when either direction is
// degenerate).
int GetDimObjectSide(double x0, double y0, double x1, double y1, double qx, double qy);

// The order in which segment texts are laid: 1 from the later point to the
// earlier one, 0 or 2 from the earlier to the later.
int GetDimTextOrder(double x0, double y0, double x1, double y1, double qx, double qy);
