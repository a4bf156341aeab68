// The dialog kit: what every property dialog, settings dialog and operation
// box is built from. Include this header, or the one part it needs.
//
// - Number fields (dialogs/number_field.h): FormatFieldNumber shows a value
//   ("%0.2f" without trailing zeros), ParseFieldNumber reads a typed text
//   whole and strictly (an optional '-', digits, at most one '.').
// - The OK sequence (dialogs/ok_sequence.h): a property dialog lists its
//   fields (control, name for the messages, float member or none) and calls
//   RunOkSequence from OnOK: emptiness first ("…が入力されていません！"),
//   then every number ("…の入力に誤りがあります！"), the focus back in the
//   refused field, OK only when all pass.
// - Data exchange (platform/data_exchange.h): settings dialogs, the
//   operation boxes and the numeric input bind their controls in
//   DoDataExchange with the platform's float syntax, ranges and messages.
// - Colour buttons (dialogs/colour_button.h): CColourButton shows a colour
//   on a button and changes it with the colour dialog and CustomColorTable.
// - Font lists (dialogs/font_name_list.h): FontNameList fills a drop-down
//   list with the font families and selects the current face (blanks
//   ignored, prefix match, last match wins, else the first).
// - Pen and line-type lists (dialogs/pen_combo_box.h,
//   dialogs/line_combo_box.h): owner-drawn drop-down lists of the eight pens
//   and of the line types or point markers; the entry index is the pen
//   number or the line type of PenAttr.
// - Preview pictures (dialogs/preview_picture.h): the frame of a preview.
//
// A property dialog, in short:
//
//   class CChangeLineDlg : public qv::Dialog {
//       bool OnInitDialog() override {
//           SetItemText(kLengthEdit, FormatFieldNumber(length_));
//           lines_.Attach(*this, kLineCombo);
//           lines_.AddLineTypes();
//           SetCurSel(kLineCombo, lineType_);
//           colour_.Attach(*this, kColourButton, entityColour_);
//           return true;
//       }
//       void OnOK() override {
//           const OkField fields[] = {{kLengthEdit, name, &length_}};
//           RunOkSequence(*this, fields);
//       }
//       ...
//   };
#pragma once

#include "dialogs/colour_button.h"
#include "dialogs/font_name_list.h"
#include "dialogs/line_combo_box.h"
#include "dialogs/number_field.h"
#include "dialogs/ok_sequence.h"
#include "dialogs/pen_combo_box.h"
#include "dialogs/preview_picture.h"
#include "platform/data_exchange.h"
