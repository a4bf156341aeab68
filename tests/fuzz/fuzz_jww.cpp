// The JWW reader: the input read as the import reads the file's bytes
// (centred at the user origin), then run through the program as an opened
// drawing is; what was read must export as JWW and import again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "exchange/archive.h"
#include "exchange/jww_reader.h"
#include "exchange/jww_writer.h"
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

    if (!fuzz::WithinExportRange(list, ExtentsFormat::jww))
        return 0;
    ArchiveWriter writer;
    JwwReadContext out;
    out.scale = context.scale;
    EncodeJwwFile(writer, &out, list.head);
    EntityList again;
    JwwReadContext againContext;
    ArchiveReader written(writer.Bytes());
    if (ReadJwwFile(&again, &againContext, written, &message, false) != 0)
        fuzz::Fail("an exported drawing does not import again");
    return 0;
}
