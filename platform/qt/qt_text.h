// Code page 932 texts to and from the toolkit's strings, through the layer's
// own converter (glibc's CP932 table). Private to the Qt implementation.
#pragma once

#include <QString>

#include <string>

#include "platform/cp932.h"

namespace qv {

inline QString FromCp932(const std::string& text)
{
    return QString::fromStdU16String(Cp932ToUtf16(text));
}

inline std::string ToCp932(const QString& text)
{
    return Utf16ToCp932(text.toStdU16String());
}

}  // namespace qv
