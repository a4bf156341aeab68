// The JWC reader: the input read as the import reads the file's bytes
// (centred at the user origin), then run through the program as an opened
// drawing is.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "exchange/jwc_reader.h"
#include "model/entity.h"
#include "tests/fuzz/fuzz_drawing.h"
#include "tests/fuzz/fuzz_exchange.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ResetGlobals();
    const std::vector<std::uint8_t> bytes(data, data + size);
    EntityList list;
    JwwReadContext context;
    std::string message;
    if (!fuzz::Imported(DecodeJwcFile(&context, bytes, &list, &message) == 0, list, message))
        return 0;
    fuzz::ExerciseDrawing(list);
    return 0;
}
