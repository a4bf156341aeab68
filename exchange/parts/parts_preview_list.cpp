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

ExchangeResult LoadPartFile(const std::string& path, ExchangeFormat format)
{
    FreePartsPreview();
    const ExchangeReader read = GetExchangeFunctions(format).read;
    if (read == nullptr)
        return ExchangeResult::Failed(std::string());
    // Only JWW drawings arrive centred; the reference point is taken from
    // the part's extents, so where it lies makes no difference to a placement.
    const ExchangeResult result = read(path, format == ExchangeFormat::jww, &PartsPreviewList);
    // What a failed read appended is no part.
    if (!result.ok)
        FreePartsPreview();
    return result;
}
