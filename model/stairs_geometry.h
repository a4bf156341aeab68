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
// centre line. Reads ModuleValue and the wall-thickness setting as they are
// now. A path without two distinct points, or a band without width, gets no
// children.
void BuildStairsGeometry(const float* values, EntityList* list, Entity* parent,
                         const EntityAttr& attr, float width);
