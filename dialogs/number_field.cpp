/*
 * Converts between float values and the text of number fields, and words the refusal of a size
 * that is not positive. Formatting rounds to two decimals, so reading a shown text back can give a
 * slightly different value than the one formatted.
 */
#include "dialogs/number_field.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "model/text_utils.h"
#include "platform/cp932_literal.h"

std::string FormatFieldNumber(float value)
{
    const double v = static_cast<double>(value);
    // Measures first, because the largest floats need 42 characters with this format and a fixed
    // buffer could cut them.
    const int length = std::snprintf(nullptr, 0, "%0.2f", v);
    if (length <= 0)
        return "0";
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%0.2f", v);
    text.resize(static_cast<std::size_t>(length));
    TrimTrailingZeros(&text);
    // For example -0.001 prints as "-0.00", which trims to "-0".
    if (text == "-0")
        text = "0";
    return text;
}

bool ParseFieldNumber(std::string_view text, float* value)
{
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-')
        ++i;
    int digits = 0;
    int points = 0;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9')
            ++digits;
        else if (text[i] == '.' && points == 0)
            ++points;
        else
            return false;
    }
    if (digits == 0)
        return false;
    // Parsed as double, so a long row of digits can exceed the float range and be refused below
    // instead of overflowing in the cast.
    double number = 0.0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, std::chars_format::fixed);
    if (error != std::errc() || end != text.data() + text.size())
        return false;
    if (!(std::fabs(number) <= static_cast<double>(std::numeric_limits<float>::max())))
        return false;
    *value = static_cast<float>(number);
    return true;
}

std::string SizeNotAbove0Message(std::string_view fieldCp932)
{
    return std::string(fieldCp932) + std::string("は、0 より大きい値を入力してください。"_cp932);
}
