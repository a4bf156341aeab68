// What the property dialogs share: the buttons "実　行" (OK) and "キャンセル",
// group boxes and labels, number fields shown the kit's way, the colour
// button of the entity's colour, the line-type list of PenAttr and preview
// pictures in the kit's frame.
//
// A dialog lays its controls out in its constructor with the Add calls
// below, fills them in InitControls and reacts to its own controls in
// OnControl; the colour button and the line-type list keep `colour` and
// `lineType` up to date themselves.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "dialogs/colour_button.h"
#include "dialogs/line_combo_box.h"
#include "dialogs/ok_sequence.h"
#include "model/colour.h"
#include "platform/dc.h"
#include "platform/dialog.h"

struct Entity;
class CPropertyDialog : public qv::Dialog {
public:
    // The sketch of a preview, drawn into the picture's client rectangle
    // shrunk by one pixel (`area`) after the kit's frame.
    using Sketch = std::function<void(qv::Dc& dc, const qv::Rect& area)>;

    CPropertyDialog(int widthDu, int heightDu, const char* titleUtf8);

    // The dialog's colour: the entity's when it opens, then what the colour
    // button chose.
    COLORREF colour = 0;
    // The line type of PenAttr (0..7) shown and chosen in the line-type list.
    int lineType = 0;

    // A field refused on OK once every field has passed its own checks: the
    // control and the message (CP932); id 0 refuses nothing.
    struct Refusal {
        int id = 0;
        std::string message;
    };
    // The editor's check of the change that the dialog's values make, set
    // before the dialog runs: what the drawing file would not keep of it
    // (RefusalOfLoss) is refused on OK, before anything changes.
    std::function<Refusal()> checkChange;
    // Runs checkChange: a refusal shows its message, puts the focus into its
    // field and gives true (the dialog stays open). RunOkSequence runs it
    // once every other check has passed.
    bool RefusedChange();

    // The value a number field was filled with (ShowNumber), when the field
    // still reads as it was shown then: OK on a field left as it opened
    // keeps the value exactly, not as rounded for the field.
    bool ShownNumber(int id, const std::string& text, float* value) const;

protected:
    // ---- layout, in the constructor (dialog units; texts in UTF-8)
    void AddLabel(int id, qv::DialogRect rect, const char* utf8);
    void AddGroup(int id, qv::DialogRect rect, const char* utf8);
    // "実　行" and "キャンセル" side by side from (x, y).
    void AddDialogButtons(int x, int y);
    // The colour button, which shows `colour` and changes it.
    void AddColourButton(int id, qv::DialogRect rect);
    // The list of the eight line types, which shows and sets `lineType`.
    void AddLineTypeList(int id, qv::DialogRect rect);
    // A preview picture drawn by `sketch` on every paint; RedrawItem(id)
    // draws it again at once.
    void AddPreview(int id, qv::DialogRect rect, Sketch sketch);

    // ---- filling and reading
    void ShowNumber(int id, float value);
    // A size that must be above 0 (a text's height and width): one of 0 or
    // below shows "<name>は、0 より大きい値を入力してください。", puts the focus
    // into the field and gives true.
    bool RefusedSize(int id, const char* nameUtf8, float value);
    // Enables or disables each control of `ids`.
    void EnableItems(std::initializer_list<int> ids, bool enabled);

    // The controls are filled: the colour button and the line-type list by
    // this class, the rest by InitControls.
    bool OnInitDialog() final;
    virtual void InitControls() {}
    // The dialog's own controls; the colour button comes here too once it
    // has changed `colour`, the line-type list never.
    void OnNotify(int id, qv::Notify what) final;
    virtual void OnControl(int /*id*/, qv::Notify /*what*/) {}

private:
    struct Shown {
        std::string text;
        float value = 0.0f;
    };
    std::map<int, Shown> shown_;
    int colourId_ = 0;
    int lineTypeId_ = 0;
    CColourButton colourButton_;
    CLineComboBox lineTypes_;
};

// A field of the OK sequence from UTF-8 texts: `name` heads the emptiness
// message; `bad` is the whole bad-number message (empty: name +
// "の入力に誤りがあります！"); `number` is null for a text field.
OkField MakeOkField(int id, const char* name, float* number, const char* bad = "");

// The refusal of a change the drawing file would not give back as it is
// (FindDrawingFileLoss): DrawingFileLossMessage naming the field `id`
// (`nameUtf8`) whose value led to the loss; none when nothing is lost.
struct DrawingFileLoss;
CPropertyDialog::Refusal RefusalOfLoss(const DrawingFileLoss& loss, int id, const char* nameUtf8);

// The line type and the pen number of a PenAttr word, and back.
struct PenParts {
    int lineType = 0;
    int pen = 0;
};
PenParts SplitPenAttr(int word3);
// The dialog opens on the entity's line type and colour; the pen number,
// which no dialog shows, is returned for the replacement's PenAttr.
int ShowPenAndColour(CPropertyDialog& dialog, const Entity& entity);
