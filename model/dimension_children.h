#pragma once

// The child geometry of dimensions: the dimension line, extension lines,
// arcs and value texts that a dimension (type 50) owns.

struct Entity;
struct EntityList;

// Builds the children of `dimension` by its subtype and appends them to the
// list right after it (the dimension must be the list's tail): kinds 0, 4
// and 5 the linear builder (single), 1 and 2 the linear builder (chain), 3
// the text-and-leaders builder, 6 and 7 the angle builder, 8 the text-only
// builder; any other subtype gets none. Each child has the dimension as its
// parent and owner class 0. 0, or 1 when memory ran out (the children built
// so far stay). Called by every creation routine that appends a dimension.
int BuildDimensionChildren(Entity* dimension, EntityList* list);
