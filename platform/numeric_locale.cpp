/*
 * Puts the process's decimal point back to '.' and confirms it by reading back what the C library
 * then reports.
 */
#include "platform/numeric_locale.h"

#include <clocale>
#include <cstring>

namespace qv {

bool KeepNumericLocaleC()
{
    if (!std::setlocale(LC_NUMERIC, "C"))
        return false;
    return NumericLocaleIsC();
}

bool NumericLocaleIsC()
{
    const std::lconv* conv = std::localeconv();
    return conv && conv->decimal_point && std::strcmp(conv->decimal_point, ".") == 0;
}

}  // namespace qv
