// The JWW reader and writer and the JWC reader as the exchange commands and
// the parts library call them (exchange/exchange_formats.h).
#pragma once

#include <string>

#include "exchange/exchange_formats.h"

// Reads a JWW file: a refused or damaged file gives its message and the
// file's name.
ExchangeResult ReadJwwExchange(const std::string& path, bool centre, EntityList* list);

// Writes the drawing as a JWW file at the request's scale; a failed write
// gives "JWW File WriteOpen ERROR!" and the file's name.
ExchangeResult WriteJwwExchange(const ExchangeWriteRequest& request);

// Reads a JWC file, as ReadJwwExchange.
ExchangeResult ReadJwcExchange(const std::string& path, bool centre, EntityList* list);
