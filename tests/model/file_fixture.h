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

#include "tests/model/record_bytes.h"
#include "tests/platform/temp_folder.h"

