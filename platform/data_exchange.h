// Dialog data exchange and validation: moving a dialog's values between its
// members and its controls, and refusing what the user typed wrongly.
//
// A dialog overrides Dialog::DoDataExchange and names each control with the
// member it shows, in the order the controls are to be checked.
// Dialog::UpdateData(false) fills the controls from the members;
// UpdateData(true) reads and checks them into the members. Reading stops at
// the first control that fails: its message is shown in a message box, the
// keyboard focus goes back to that control and UpdateData returns false. The
// members of the controls before it keep what was read; the failing one and
// those after it keep their values.
//
//   void CMyDlg::DoDataExchange(qv::DataExchange& dx)
//   {
//       dx.Float(kRadiusEdit, radius_);
//       dx.Float(kAngleEdit, angle_, -360.0f, 360.0f);
//       dx.Check(kMouseCheck, byMouse_);
//   }
//
// Numbers are shown and read in the C locale, whatever the user's locale:
// - a float is shown as the shortest fixed-point text that reads back as the
//   same float (1250, 0.5, -0.25, 999999995904);
// - a float is read in the C library's syntax: blanks, an optional sign,
//   digits with at most one point (at least one digit), an optional exponent
//   ("1e3"), blanks; the whole text must be used and the value must be a
//   finite float. An empty field is not a number.
// - an integer is read as blanks, an optional sign, digits, blanks.
// Texts are CP932 bytes, and text limits count CP932 bytes.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace qv {

class Dialog;

// The text a float field shows.
std::string FormatExchangeFloat(float value);
// True with the value when the whole text is a number of the float syntax
// above that fits a float.
bool ParseExchangeFloat(std::string_view text, float* value);
// True with the value when the whole text is an integer that fits an int.
bool ParseExchangeInt(std::string_view text, int* value);

class DataExchange {
public:
    DataExchange(Dialog& dialog, bool saveAndValidate);

    // True while reading the controls into the members.
    bool Saving() const { return save_; }
    // True once a control has been refused; every later call does nothing.
    bool Failed() const { return failed_; }
    Dialog& GetDialog() { return dialog_; }

    // A text control (edit or static). Reading refuses a text longer than
    // `maxBytes` CP932 bytes (0: no limit); filling also limits what the
    // user can type in an edit box to that many bytes.
    void Text(int id, std::string& value, int maxBytes = 0);
    // A number field; the ranges are checked only when reading and include
    // their ends.
    void Float(int id, float& value);
    void Float(int id, float& value, float minimum, float maximum);
    void Int(int id, int& value);
    void Int(int id, int& value, int minimum, int maximum);
    // A 16-bit integer field (-32768 .. 32767).
    void Short(int id, std::int16_t& value);
    // A check box (or a picture check box): 1 checked, 0 not.
    void Check(int id, int& value);
    // A group of radio buttons (text or picture): the position in `group`
    // of the one checked, -1 when none is; filling with a value outside the
    // group unchecks all.
    void Radio(std::initializer_list<int> group, int& value);
    // The selected entry of a drop-down list, and of a list box; -1 none.
    void ComboIndex(int id, int& value);
    void ListIndex(int id, int& value);

    // Refuses the exchange at control `id` with `message` (CP932): the
    // message is shown and the focus goes to the control. For a dialog's
    // own checks inside DoDataExchange.
    void Fail(int id, const std::string& message);

private:
    bool Active() const { return !failed_; }
    void ReadFloat(int id, float& value, bool ranged, float minimum, float maximum);
    void ReadInt(int id, int& value, bool ranged, int minimum, int maximum);

    Dialog& dialog_;
    bool save_;
    bool failed_ = false;
};

}  // namespace qv
