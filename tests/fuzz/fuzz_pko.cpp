// The PKO reader: the input read as the import reads the file's bytes, a
// drawing centred at the user origin and a part file as the parts preview
// reads it (in place), then run through the program as an opened drawing
// is (which exports it in every format and reads it back).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "exchange/pko_file.h"
#include "model/entity.h"
#include "tests/fuzz/fuzz_drawing.h"
#include "tests/fuzz/fuzz_exchange.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ResetGlobals();
    const std::vector<std::uint8_t> bytes(data, data + size);
    const bool part = size > 158 && data[158] == kPkoPart;
    EntityList list;
    PkoContext context;
    InitPkoContext(&context);
    const PkoResult result = DecodePkoFile(bytes, &context, !part, &list);
    if (!fuzz::Imported(result == PkoResult::ok, list, PkoResultMessage(result)))
        return 0;
    // A part read in place keeps its file coordinates until it is placed
    // (fuzz_parts places it): one a drawing file would not keep as it lies
    // goes no further.
    if (part && FirstEntityBeyondDrawingFile(list.head) != nullptr)
        return 0;
    fuzz::ExerciseDrawing(list);
    return 0;
}
