// The own drawing file: read from bytes as an open reads the file, then run
// through the program as an opened drawing is.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/entity.h"
#include "model/qvl_file.h"
#include "tests/fuzz/fuzz_drawing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ResetGlobals();
    const std::vector<std::uint8_t> bytes(data, data + size);
    EntityList list;
    QvlHeader header;
    const QvlResult result = DecodeQvlFile(bytes, &header, &list);
    if (result != QvlResult::ok) {
        if (list.head != nullptr)
            fuzz::Fail("a refused file left entities behind");
        return 0;
    }
    fuzz::ExerciseDrawing(list);
    return 0;
}
