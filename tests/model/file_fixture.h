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

#include <iconv.h>

// A UTF-8 text in CP932, through the C library's converter, so that tests
// state expected texts in plain Japanese.
inline std::string Cp932(const std::string& utf8)
{
    iconv_t cd = ::iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::string();
    std::string in = utf8;
    std::string out(in.size() * 2 + 4, '\0');
    char* src = in.data();
    char* dst = out.data();
    std::size_t srcLeft = in.size();
    std::size_t dstLeft = out.size();
    std::size_t r = ::iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    ::iconv_close(cd);
    if (r == static_cast<std::size_t>(-1))
        return std::string();
    out.resize(out.size() - dstLeft);
    return out;
}
