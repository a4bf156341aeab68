// Pieces of the messages with which the exchange readers and writers report
// a file they could not read or write (CP932).
#pragma once

#include <string>

#include "platform/file.h"

// "「name」" and a line feed: the file's name as the dialogs show it, put
// before the message about it.
std::string ExchangeFileLabel(const std::string& path);

// Why a file could not be written, as far as the cause tells ("" when it
// tells nothing more).
std::string WriteFailureCause(qv::FileError cause);
