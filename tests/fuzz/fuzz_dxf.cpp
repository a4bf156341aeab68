// The DXF reader: the input written to a file and imported as the open
// command does (centred at the user origin), then run through the program as
// an opened drawing is; what was read must export as DXF and import again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "exchange/dxf_reader.h"
#include "exchange/dxf_writer.h"
#include "model/entity.h"
#include "model/entity_list.h"
#include "tests/fuzz/fuzz_drawing.h"
#include "tests/fuzz/fuzz_exchange.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ResetGlobals();
    static const std::string path = fuzz::SetUpProcess() + "/input.dxf";
    fuzz::WriteInput(path, data, size);
    EntityList list;
    DxfFileState state;
    std::string message;
    if (!fuzz::Imported(ReadDxfFile(&state, path, 1, &list, &message) == 0, list, message))
        return 0;
    fuzz::ExerciseDrawing(list);

    if (!fuzz::WithinExportRange(list, ExtentsFormat::dxf))
        return 0;
    // The export of what was read is a DXF file the reader takes again.
    DxfFileState out;
    out.ltScale = 100.0f;
    const std::string text = FormatDxf(&out, &list);
    fuzz::WriteInput(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    EntityList again;
    DxfFileState againState;
    if (ReadDxfFile(&againState, path, 0, &again, &message) != 0)
        fuzz::Fail("an exported drawing does not import again");
    return 0;
}
