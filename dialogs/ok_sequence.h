// The OK of a property dialog with number fields.
//
// A dialog lists its fields in its own order and calls RunOkSequence from
// its OnOK:
//   1. the dialog's data are exchanged from the controls (UpdateData(true));
//      when that refuses a control the dialog stays open;
//   2. every field, in order, must not be empty: the first empty one gets
//      its name followed by "が入力されていません！" (the text dialog's
//      wording: "の入力がありません！");
//   3. every number field, in order, must hold a number (ParseFieldNumber in
//      dialogs/number_field.h, the whole text): the first bad one gets its
//      name followed by "の入力に誤りがあります！", or its own message; each
//      good one is read into its member as the check passes it;
//   4. the dialog's own further checks, when it gives them (`then`: a size
//      that must be above 0, a second group of fields checked after the
//      first): a check that refuses shows its message and puts the focus
//      itself, and the dialog stays open;
//   5. a property dialog's check of the change its values make
//      (CPropertyDialog::checkChange): what the drawing file would not keep
//      is refused, its field named and given the focus;
//   6. the dialog ends with OK.
// A number field of a property dialog that still reads as the dialog filled
// it keeps the value it was filled with (CPropertyDialog::ShownNumber).
// A refused field shows its message in a message box (OK button only), or
// only beeps where the dialog asks for that, and gets the keyboard focus.
// Members of the fields before a refused one are already converted; the
// dialog uses them only after OK.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace qv {
class Dialog;
}

struct OkField {
    int id = 0;                // the edit control
    std::string name;          // CP932: how the messages name the field
    float* number = nullptr;   // a number field's member; null for a text field
    std::string badMessage{};  // CP932; empty: name + "の入力に誤りがあります！"
};

struct OkRules {
    enum class Empty { standard, textDialog } empty = Empty::standard;
    bool beepOnly = false;  // the hatch dialog: a refused field only beeps
};

// Which field is refused first, and the message for it.
struct OkCheck {
    int field = -1;  // index into the fields; -1 when all of them pass
    std::string message;
};

// Steps 2 and 3 on the fields' texts (texts[i] belongs to fields[i]).
OkCheck CheckOkFields(std::span<const OkField> fields, std::span<const std::string> texts,
                      const OkRules& rules = {});

// The whole sequence on the dialog; true when it ended the dialog with OK.
// `then` is step 4: false keeps the dialog open.
bool RunOkSequence(qv::Dialog& dialog, std::span<const OkField> fields, const OkRules& rules = {},
                   const std::function<bool()>& then = {});

// Steps 2 and 3 alone on the controls' texts, for a dialog whose OK checks
// its fields in stages (the emptiness and numbers of one group before those
// of the next): a refused field gets its message and the focus, and the
// result is false; the dialog is neither exchanged nor ended.
bool CheckOkStage(qv::Dialog& dialog, std::span<const OkField> fields, const OkRules& rules = {});
