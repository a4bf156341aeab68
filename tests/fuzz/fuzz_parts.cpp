// The parts preview: the input's first byte chooses the part file's format
// (DXF, PKO or JWW), the rest is the file, read as the palette reads a part
// (LoadPartFile: DXF and PKO in place, JWW centred), laid out and drawn in
// the preview picture with its size text, then, moved with its reference
// point to the user origin as a placement at scale 1 puts it, run through the
// program as a drawing is (parts up to 10 km across whose every entity a
// drawing file keeps once placed so).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "view/part_preview.h"
#include "exchange/parts/parts_preview_list.h"
#include "model/entity_offset.h"
#include "model/user_origin.h"
#include "platform/bitmap.h"
#include "platform/dc.h"
#include "tests/fuzz/fuzz_drawing.h"
#include "tests/fuzz/fuzz_exchange.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    fuzz::ResetGlobals();
    static const char* const kNames[] = {"part.dxf", "part.pko", "part.jww"};
    static const ExchangeFormat kFormats[] = {ExchangeFormat::dxf, ExchangeFormat::pko, ExchangeFormat::jww};
    const int choice = data[0] % 3;
    const std::string path = fuzz::SetUpProcess() + "/" + kNames[choice];
    fuzz::WriteInput(path, data + 1, size - 1);
    const ExchangeResult result = LoadPartFile(path, kFormats[choice]);
    if (!result.ok) {
        if (PartsPreviewList.head != nullptr)
            fuzz::Fail("a refused part left entities in the preview");
        return 0;
    }
    qv::Bitmap picture(120, 90);
    const PartPreviewLayout layout = LayOutPartPreview(PartsPreviewList.head, picture.Width(), picture.Height());
    {
        std::unique_ptr<qv::Dc> dc = qv::CreateBitmapDc(picture);
        DrawPartPreview(*dc, 0, 0, layout, PartsPreviewList.head);
    }
    PartSizeText(layout, 100.0f);
    if (layout.shown && fuzz::WithinExportRange(PartsPreviewList, ExtentsFormat::partsPreview)) {
        float x = 0.0f, y = 0.0f;
        GetPartReferencePoint(layout.extents, 0, &x, &y);
        OffsetEntityList(PartsPreviewList.head, kUserOriginX - x, kUserOriginY - y);
        // A part may hold a dimension far from what it draws (dimensions do
        // not count in its extents); placed, a save would drop it.
        if (FirstEntityBeyondDrawingFile(PartsPreviewList.head) == nullptr)
            fuzz::ExerciseDrawing(PartsPreviewList);
    }
    FreePartsPreview();
    return 0;
}
