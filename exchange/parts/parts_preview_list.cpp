#include "exchange/parts/parts_preview_list.h"

#include "model/entity_list.h"
#include "model/text_utils.h"

EntityList PartsPreviewList;

void FreePartsPreview()
{
    FreeAllEntities(&PartsPreviewList);
}

bool GetPartFileFormat(std::string_view fileName, ExchangeFormat* format)
{
    switch (GetFileTypeByExt(fileName)) {
    case 1: *format = ExchangeFormat::dxf; return true;
    case 2: *format = ExchangeFormat::pko; return true;
    case 3: *format = ExchangeFormat::jww; return true;
    default: return false;
    }
}

ExchangeResult LoadPartFile(const std::string& path, ExchangeFormat format, bool* nothingRead)
{
    if (nothingRead != nullptr)
        *nothingRead = false;
    const ExchangeReader read = GetExchangeFunctions(format).read;
    if (read == nullptr) {
        FreePartsPreview();
        return ExchangeResult::Failed(std::string());
    }
    // Only JWW drawings arrive centred; the reference point is taken from
    // the part's extents, so where it lies makes no difference to a placement.
    EntityList part;
    const ExchangeResult result = read(path, format == ExchangeFormat::jww, &part);
    if (!result.ok) {
        // What a failed read appended is no part, and the one before is gone.
        FreeAllEntities(&part);
        FreePartsPreview();
        return result;
    }
    if (part.head == nullptr) {
        if (nothingRead != nullptr)
            *nothingRead = true;
        return result;
    }
    FreePartsPreview();
    AppendEntities(&PartsPreviewList, &part);
    return result;
}
