// What the exchange targets share besides ExerciseDrawing.
#pragma once

#include "exchange/exchange_extents.h"
#include "model/entity.h"

namespace fuzz {

// Whether an export of the drawing must import again whole: its extents by
// the format's rule lie within 10 km. A drawing beyond that may leave the
// coordinate range of the format or the bounds a drawing file keeps lines
// within once the writer has moved it to its lower left corner.
inline bool WithinExportRange(const EntityList& list, ExtentsFormat format)
{
    const ExchangeExtents e = GetExchangeExtents(list.head, format);
    return e.IsEmpty() || (e.maxX - e.minX <= 1e7f && e.maxY - e.minY <= 1e7f);
}

}  // namespace fuzz
