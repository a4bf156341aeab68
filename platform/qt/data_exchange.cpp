/*
 * Moves values between a dialog's controls and the program's variables, in one direction for a
 * whole pass: save_ decides whether a call fills its control or reads it back. On saving, text is
 * parsed and checked first and the variable is written last, so a refused entry leaves its
 * variable as it was, while fields stored earlier in the pass keep their new values. The first
 * refusal goes through Fail, which marks the pass as failed, and the exchange calls do nothing
 * unless Active() holds. The number formats do not depend on the locale.
 */
#include "platform/data_exchange.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/cp932_literal.h"
#include "platform/dialog.h"
#include "platform/message_box.h"

namespace qv {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Only spaces and tabs go. A full-width space stays and makes the number parsers refuse the text.
std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The refusal messages.
std::string NotANumberMessage()
{
    return "数値を入力してください。"_cp932;
}

std::string NotAnIntegerMessage()
{
    return "整数を入力してください。"_cp932;
}

std::string FloatRangeMessage(float minimum, float maximum)
{
    return FormatExchangeFloat(minimum) + " から "_cp932 + FormatExchangeFloat(maximum) +
           " までの数値を入力してください。"_cp932;
}

std::string IntRangeMessage(int minimum, int maximum)
{
    return std::to_string(minimum) + " から "_cp932 + std::to_string(maximum) + " までの整数を入力してください。"_cp932;
}

std::string TextLimitMessage(int maxBytes)
{
    return std::to_string(maxBytes) + " バイト以内で入力してください（全角文字は２バイトです）。"_cp932;
}

}  // namespace

std::string FormatExchangeFloat(float value)
{
    if (value == 0.0f)
        return "0";  // also for -0
    // Fixed notation without a precision gives the shortest digits that read back as the same
    // float, and no exponent: 0.1f becomes "0.1" and 1e10f becomes "10000000000". Even the
    // smallest floats, with some 45 places after the point, fit the buffer.
    char text[64];
    auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    if (error != std::errc())
        return "0";
    return std::string(text, end);
}

// Checks the form by hand before from_chars converts it, since from_chars alone would take "inf"
// and "nan" or stop early at trailing text. ".5", "5." and "1e3" pass; ".", "1e" and "1 2" do not.
// *value is written only on success.
bool ParseExchangeFloat(std::string_view text, float* value)
{
    text = TrimBlanks(text);
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    const std::size_t numberStart = !text.empty() && text[0] == '+' ? 1 : 0;  // from_chars takes no '+'
    int digits = 0;
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        int exponentDigits = 0;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return false;
    }
    if (i != text.size())
        return false;
    double number = 0.0;
    const char* first = text.data() + numberStart;
    const char* last = text.data() + text.size();
    auto [end, error] = std::from_chars(first, last, number, std::chars_format::general);
    if (error != std::errc() || end != last)
        return false;
    // The text is read as a double, so "1e39" converts but lies above the largest float, about
    // 3.4e38, and is refused here before the cast.
    if (!(std::fabs(number) <= static_cast<double>(std::numeric_limits<float>::max())))
        return false;
    *value = static_cast<float>(number);
    return true;
}

bool ParseExchangeInt(std::string_view text, int* value)
{
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty() || (text.front() == '-' && text.size() == 1))
        return false;
    int number = 0;
    // An overflow comes back as an error, and the check of the end refuses leftovers, such as ".5"
    // in "1.5".
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size())
        return false;
    *value = number;
    return true;
}

DataExchange::DataExchange(Dialog& dialog, bool saveAndValidate) : dialog_(dialog), save_(saveAndValidate) {}

// Only the first failure of a pass is reported, so the user sees one message and lands in the
// first bad control.
void DataExchange::Fail(int id, const std::string& message)
{
    if (failed_)
        return;
    failed_ = true;
    MessageBox(message, std::string(), kMbOk | kMbIconExclamation);
    dialog_.SetFocus(id);
}

void DataExchange::Text(int id, std::string& value, int maxBytes)
{
    if (!Active())
        return;
    if (!save_) {
        // The limit stored here cuts what the user types, not text set by the program, so a value
        // that is already too long is still shown whole. The size check on saving catches it.
        if (maxBytes > 0)
            dialog_.SetItemLimit(id, maxBytes);
        dialog_.SetItemText(id, value);
        return;
    }
    std::string text = dialog_.GetItemText(id);
    if (maxBytes > 0 && text.size() > static_cast<std::size_t>(maxBytes)) {
        Fail(id, TextLimitMessage(maxBytes));
        return;
    }
    value = std::move(text);
}

void DataExchange::ReadFloat(int id, float& value, bool ranged, float minimum, float maximum)
{
    if (!Active())
        return;
    if (!save_) {
        dialog_.SetItemText(id, FormatExchangeFloat(value));
        return;
    }
    float number = 0.0f;
    if (!ParseExchangeFloat(dialog_.GetItemText(id), &number)) {
        Fail(id, NotANumberMessage());
        return;
    }
    // Both ends are allowed. The comparison is between floats, so "0.1" typed against a minimum of
    // 0.1f is equal to it and passes.
    if (ranged && (number < minimum || number > maximum)) {
        Fail(id, FloatRangeMessage(minimum, maximum));
        return;
    }
    value = number;
}

void DataExchange::Float(int id, float& value)
{
    ReadFloat(id, value, false, 0.0f, 0.0f);
}

void DataExchange::Float(int id, float& value, float minimum, float maximum)
{
    ReadFloat(id, value, true, minimum, maximum);
}

void DataExchange::ReadInt(int id, int& value, bool ranged, int minimum, int maximum)
{
    if (!Active())
        return;
    if (!save_) {
        dialog_.SetItemText(id, std::to_string(value));
        return;
    }
    int number = 0;
    if (!ParseExchangeInt(dialog_.GetItemText(id), &number)) {
        Fail(id, NotAnIntegerMessage());
        return;
    }
    if (ranged && (number < minimum || number > maximum)) {
        Fail(id, IntRangeMessage(minimum, maximum));
        return;
    }
    value = number;
}

void DataExchange::Int(int id, int& value)
{
    ReadInt(id, value, false, 0, 0);
}

void DataExchange::Int(int id, int& value, int minimum, int maximum)
{
    ReadInt(id, value, true, minimum, maximum);
}

void DataExchange::Short(int id, std::int16_t& value)
{
    // ReadInt needs an int to write to, so the value goes through a copy. The range given to
    // ReadInt makes the cast back lossless.
    int number = value;
    ReadInt(id, number, true, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max());
    if (save_ && !failed_)
        value = static_cast<std::int16_t>(number);
}

void DataExchange::Check(int id, int& value)
{
    if (!Active())
        return;
    // A check box, or a push-like picture check box.
    if (save_) {
        // SetCheck and GetCheck ignore a control that is not a check box, so both kinds can be
        // tried. Any nonzero value comes back as 1.
        value = dialog_.GetCheck(id) || dialog_.IsButtonChecked(id) ? 1 : 0;
    } else {
        dialog_.SetCheck(id, value != 0);
        dialog_.SetButtonCheck(id, value != 0);
    }
}

void DataExchange::Radio(std::initializer_list<int> group, int& value)
{
    if (!Active())
        return;
    int position = 0;
    if (save_) {
        // The value is a position in the group, not an id: with the second of three buttons
        // checked it is 1, and with none checked it stays -1. Loading -1 clears the whole group.
        value = -1;
        for (int id : group) {
            if (dialog_.IsButtonChecked(id)) {
                value = position;
                break;
            }
            ++position;
        }
        return;
    }
    for (int id : group)
        dialog_.SetButtonCheck(id, position++ == value);
}

void DataExchange::ComboIndex(int id, int& value)
{
    if (!Active())
        return;
    if (save_)
        value = dialog_.GetCurSel(id);
    else
        dialog_.SetCurSel(id, value);
}

void DataExchange::ListIndex(int id, int& value)
{
    if (!Active())
        return;
    if (save_)
        value = dialog_.ListGetCurSel(id);
    else
        dialog_.ListSetCurSel(id, value);
}

}  // namespace qv
