// The part chosen last in the parts palette (PartsPreviewList), which the
// palette previews and the part placement tool copies into the drawing, and
// the reading of a part file into it.
//
// A part file is a DXF, PKO or JWW drawing of the parts library. It is read
// by the format's own reader (exchange/exchange_formats.h) as it stands in
// the file: DXF and PKO parts keep their file coordinates, a JWW part
// arrives centred at the user origin as every JWW drawing does.
#pragma once

#include <string>
#include <string_view>

#include "exchange/exchange_formats.h"
#include "model/entity.h"

// The entities of the part chosen last; empty while none is, and once the
// palette closes.
extern EntityList PartsPreviewList;

// Empties PartsPreviewList.
void FreePartsPreview();

// The format of a part file by its name (GetFileTypeByExt): true with it for
// a DXF, PKO or JWW file.
bool GetPartFileFormat(std::string_view fileName, ExchangeFormat* format);

// Reads the file (file system path) apart and puts what it read in place of
// PartsPreviewList. A file that cannot be read leaves the list empty and
// gives the reader's message (CP932); one of which nothing could be read
// (`nothingRead`) leaves the part chosen before. The result's passedOver
// holds what the file has that was not read.
ExchangeResult LoadPartFile(const std::string& path, ExchangeFormat format, bool* nothingRead = nullptr);
