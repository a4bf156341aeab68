// The PKO reader: the input read as the import reads the file's bytes, a
// drawing centred at the user origin and a part file as the parts preview
// reads it (in place), then run through the program as an opened drawing
// is; what was read must export as PKO and import again.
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

    if (!fuzz::WithinExportRange(list, ExtentsFormat::pko))
        return 0;
    std::vector<std::uint8_t> written;
    PkoContext out;
    InitPkoContext(&out);
    const PkoResult encoded = EncodePkoFile(out, list.head, false, written);
    if (encoded == PkoResult::emptyDrawing)
        return 0;
    if (encoded != PkoResult::ok)
        fuzz::Fail("a drawing read could not be encoded");
    EntityList again;
    PkoContext againContext;
    InitPkoContext(&againContext);
    if (DecodePkoFile(written, &againContext, false, &again) != PkoResult::ok)
        fuzz::Fail("an exported drawing does not import again");
    return 0;
}
