#include "model/dimension_children.h"

// The builders of the dimension lines, extension lines, arcs and value texts
// fill this in; until then a dimension has no children.
int BuildDimensionChildren(Entity* /*dimension*/, EntityList* /*list*/)
{
    return 0;
}
