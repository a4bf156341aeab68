// What the exchange targets share besides ExerciseDrawing.
#pragma once

#include <string>

#include "exchange/exchange_extents.h"
#include "model/entity.h"
#include "tests/fuzz/fuzz_drawing.h"

namespace fuzz {

// An import's outcome: a refused file leaves no entity behind and says why.
// Whether the drawing was read.
inline bool Imported(bool read, const EntityList& list, const std::string& message)
{
    if (read)
        return true;
    if (list.head != nullptr)
        Fail("a refused file left entities behind");
    if (message.empty())
        Fail("a refused file gave no message");
    return false;
}

// Whether the drawing's extents by the format's rule lie within 10 km: a
// part that does can be placed at the user origin without leaving the
// bounds a drawing file keeps lines within.
inline bool WithinExportRange(const EntityList& list, ExtentsFormat format)
{
    const ExchangeExtents e = GetExchangeExtents(list.head, format);
    return e.IsEmpty() || (e.maxX - e.minX <= 1e7f && e.maxY - e.minY <= 1e7f);
}

}  // namespace fuzz
