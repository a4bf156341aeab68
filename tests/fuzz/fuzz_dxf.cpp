// The DXF reader: the input written to a file and imported as the open
// command does (centred at the user origin), then run through the program as
// an opened drawing is (which exports it in every format and reads it back).
#include <cstddef>
#include <cstdint>
#include <string>

#include "exchange/dxf_reader.h"
#include "model/entity.h"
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
    return 0;
}
