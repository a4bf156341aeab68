// Number fields of the property dialogs: how a value is shown in an edit box
// and how a typed text is checked and read back. (The operation boxes, the
// settings dialogs and the numeric input read numbers through the platform's
// data exchange instead, platform/data_exchange.h.)
#pragma once

#include <string>
#include <string_view>

// The text a number field shows: "%0.2f" with its trailing zeros and then a
// trailing point removed (1250, 0.5, 2.25, -0.25, 0), however large the
// value (1e12 as a float shows 999999995904). A value that rounds to zero
// shows 0, never -0. (The hatch dialog's "%.2f" is the same format.)
std::string FormatFieldNumber(float value);

// True with the value when the whole text is an optional leading '-',
// digits and at most one '.', with at least one digit: "12-3", "1.2.3", "-",
// ".", "+1", "1e3", " 1" and "" are refused (never read as a part of them),
// and so is a number too large for a float.
bool ParseFieldNumber(std::string_view text, float* value);

// The refusal of a size typed as 0 or below (a text's height or width), in
// the property dialogs and the operation boxes alike (CP932):
// "<field>は、0 より大きい値を入力してください。".
std::string SizeNotAbove0Message(std::string_view fieldCp932);
