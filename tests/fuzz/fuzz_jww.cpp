// The JWW reader: the input read as the import reads the file's bytes
// (centred at the user origin), then run through the program as an opened
// drawing is (which exports it in every format and reads it back).
#include <cstddef>
#include <cstdint>
#include <string>

#include "exchange/archive.h"
#include "exchange/jww_reader.h"
#include "model/entity.h"
#include "tests/fuzz/fuzz_drawing.h"
#include "tests/fuzz/fuzz_exchange.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ResetGlobals();
    EntityList list;
    JwwReadContext context;
    std::string message;
    ArchiveReader archive(data, size);
    if (!fuzz::Imported(ReadJwwFile(&list, &context, archive, &message) == 0, list, message))
        return 0;
    fuzz::ExerciseDrawing(list);
    return 0;
}
