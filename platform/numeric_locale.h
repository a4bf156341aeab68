// Numbers are printed and read with '.' whatever the user's locale is: the
// files, the dialogs' number fields and the exchange formats all expect it.
#pragma once

namespace qv {

// Sets LC_NUMERIC of the process back to "C", leaving the other categories
// as they are. Call it once the GUI application object has been constructed,
// because that object sets the whole C locale from the environment. Returns
// false when the locale could not be set (numbers then may use a comma).
bool KeepNumericLocaleC();

// True when printf and strtod currently use '.' as the decimal point.
bool NumericLocaleIsC();

}  // namespace qv
