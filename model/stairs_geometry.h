// Child geometry of stairs (types 130 and 131): the two long sides, a tread
// line per step, the winder lines of every turn, the end line or the break
// line, and the direction arrow.
#pragma once

#include "model/entity.h"

// Builds the children of a stairs object from its path (the values as x, y
// points; every point the tools can enter, up to 39, is used). `width` is the
// stairs width (the object's aux2). The stairs lie on the right of the
// direction of travel for word2 0 and on the left for word2 1; subtype's
// units digit 1 adds the arrow, its tens digit 1 puts the path on a wall
// centre line, half the wall thickness the stairs were built with beside the
// band (StairsWallThickness of the parent). Reads ModuleValue as it is now. A
// path without two distinct points, or a band without width (StairsHaveFigure),
// gets no children.
void BuildStairsGeometry(const float* values, EntityList* list, Entity* parent,
                         const EntityAttr& attr, float width);

// Whether the subtype (its tens digit) puts the stairs' path on a wall centre
// line.
bool StairsOnWall(int subtype);

// The wall thickness that stairs take into account: for stairs on a wall the
// thickness they keep in aux3 (recorded when they were built), or the
// wall-thickness setting for stairs that keep none (aux3 not above 0: built
// before they kept it, or just being added); 0 for stairs beside no wall.
float StairsWallThickness(const Entity& stairs);

// Whether stairs of `width` have a band to draw: the width, less the wall
// thickness on a wall, is at least half a millimetre.
bool StairsHaveFigure(float width, bool onWall, float wallThickness);
