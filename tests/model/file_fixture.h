// Test helpers for the record files: a fresh folder (tests/platform's
// TempFolder), whole-file reads and writes, and little-endian fields of a
// byte image read or written at an offset.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/cp932.h"
#include "tests/model/record_bytes.h"
#include "tests/platform/temp_folder.h"

// A UTF-8 text in CP932, so that tests state expected texts in plain Japanese.
inline std::string Cp932(const std::string& utf8)
{
    return qv::Utf8ToCp932(utf8);
}
