/*
 * Ties each exchange format to its reader and writer as plain function pointers, so callers need
 * none of the format headers included here.
 */
#include "exchange/exchange_formats.h"

// Each format's reader and writer headers.

// DXF
#include "exchange/dxf_reader.h"
#include "exchange/dxf_writer.h"

// JWW and JWC
#include "exchange/jww_exchange.h"

// PKO
#include "exchange/pko_file.h"

ExchangeFunctions GetExchangeFunctions(ExchangeFormat format)
{
    switch (format) {
    case ExchangeFormat::dxf:
        return ExchangeFunctions{ReadDxfDrawing, WriteDxfDrawing};

    case ExchangeFormat::jww:
        return ExchangeFunctions{ReadJwwExchange, WriteJwwExchange};

    case ExchangeFormat::jwc:  // read only
        return ExchangeFunctions{ReadJwcExchange, nullptr};

    case ExchangeFormat::pko:
        return ExchangeFunctions{ReadPkoForExchange, WritePkoForExchange};
    }
    // Reached only by a value outside the four enumerators; both pointers are null then.
    return ExchangeFunctions{};
}
