/*
 * Gives property dialogs their shared parts: labelled controls, a colour button, a line type list,
 * previews, and checks that refuse a value with a message. A derived dialog adds controls while it
 * is built; opening then attaches the colour button and the list to the values set beforehand, and
 * later notifications keep those values current. Numbers shown in fields are remembered with their
 * text, so unedited ones can be recovered exactly.
 */
#include "dialogs/property_dialog.h"

#include "dialogs/number_field.h"
#include "dialogs/preview_picture.h"
#include "model/drawing_file_loss.h"
#include "model/entity.h"
#include "platform/cp932.h"
#include "platform/cp932_literal.h"
#include "platform/message_box.h"

CPropertyDialog::CPropertyDialog(int widthDu, int heightDu, const char* titleUtf8)
    : qv::Dialog(widthDu, heightDu, qv::Utf8ToCp932(titleUtf8))
{
}

void CPropertyDialog::AddLabel(int id, qv::DialogRect rect, const char* utf8)
{
    AddStatic(id, rect, qv::Utf8ToCp932(utf8));
}

void CPropertyDialog::AddGroup(int id, qv::DialogRect rect, const char* utf8)
{
    AddGroupBox(id, rect, qv::Utf8ToCp932(utf8));
}

void CPropertyDialog::AddDialogButtons(int x, int y)
{
    AddButton(qv::kIdOk, qv::DialogRect{x, y, 50, 14}, "実　行"_cp932, true);
    AddButton(qv::kIdCancel, qv::DialogRect{x + 56, y, 50, 14}, "キャンセル"_cp932);
}

void CPropertyDialog::AddColourButton(int id, qv::DialogRect rect)
{
    // The id also serves as a flag: while it is 0, OnInitDialog and OnNotify treat the dialog as
    // having no colour button.
    colourId_ = id;
    AddButton(id, rect, std::string());
}

void CPropertyDialog::AddLineTypeList(int id, qv::DialogRect rect)
{
    lineTypeId_ = id;
    AddComboBox(id, rect);
}

void CPropertyDialog::AddPreview(int id, qv::DialogRect rect, Sketch sketch)
{
    AddPicture(id, rect, [sketch = std::move(sketch)](qv::Dc& dc, const qv::Rect& client) {
        const qv::Rect area = BeginPreviewPicture(dc, client);
        // An empty sketch leaves just the cleared background.
        if (sketch)
            sketch(dc, area);
    });
}

void CPropertyDialog::ShowNumber(int id, float value)
{
    const std::string text = FormatFieldNumber(value);
    SetItemText(id, text);
    shown_[id] = Shown{text, value};
}

// Succeeds only if the field's text is still what ShowNumber wrote, and then gives the original
// float, so digits dropped by formatting are not lost. Otherwise *value is left alone and the
// caller must read the text itself.
bool CPropertyDialog::ShownNumber(int id, const std::string& text, float* value) const
{
    const auto it = shown_.find(id);
    if (it == shown_.end() || it->second.text != text)
        return false;
    *value = it->second.value;
    return true;
}

bool CPropertyDialog::RefusedChange()
{
    if (!checkChange)
        return false;
    const Refusal refusal = checkChange();
    // Id 0 means the change is accepted, so a refusal must name a real control, which also
    // receives the focus.
    if (refusal.id == 0)
        return false;
    qv::MessageBox(refusal.message, std::string(), qv::kMbOk);
    SetFocus(refusal.id);
    return true;
}

bool CPropertyDialog::RefusedSize(int id, const char* nameUtf8, float value)
{
    // Written so that NaN is refused along with 0 and negative values.
    if (value > 0.0f)
        return false;
    qv::MessageBox(SizeNotAbove0Message(qv::Utf8ToCp932(nameUtf8)), std::string(), qv::kMbOk);
    SetFocus(id);
    return true;
}

CPropertyDialog::Refusal RefusalOfLoss(const DrawingFileLoss& loss, int id, const char* nameUtf8)
{
    if (!loss)
        return {};
    return {id, DrawingFileLossMessage(loss, qv::Utf8ToCp932(nameUtf8))};
}

void CPropertyDialog::EnableItems(std::initializer_list<int> ids, bool enabled)
{
    for (int id : ids)
        EnableItem(id, enabled);
}

bool CPropertyDialog::OnInitDialog()
{
    if (colourId_ != 0)
        colourButton_.Attach(*this, colourId_, colour);
    if (lineTypeId_ != 0) {
        lineTypes_.Attach(*this, lineTypeId_);
        lineTypes_.AddLineTypes();
        // The list must be filled before an entry can be selected.
        SetCurSel(lineTypeId_, lineType);
    }
    // Runs last, so a derived dialog finds the shared controls already set up.
    InitControls();
    return true;
}

// A chosen colour is stored before OnControl is told, so a handler sees the new one; a cancelled
// choice is not passed on. A line type change is stored without calling OnControl.
void CPropertyDialog::OnNotify(int id, qv::Notify what)
{
    if (id == colourId_ && colourId_ != 0 && what == qv::Notify::clicked) {
        if (colourButton_.Choose()) {
            colour = colourButton_.Colour();
            OnControl(id, what);
        }
        return;
    }
    if (id == lineTypeId_ && lineTypeId_ != 0 && what == qv::Notify::selectionChanged) {
        const int chosen = GetCurSel(lineTypeId_);
        if (chosen >= 0)
            lineType = chosen;
        return;
    }
    OnControl(id, what);
}

// Call before the dialog opens, since OnInitDialog reads both members. The pen number is returned
// for the caller to place.
int ShowPenAndColour(CPropertyDialog& dialog, const Entity& entity)
{
    const PenParts pen = SplitPenAttr(entity.word3);
    dialog.lineType = pen.lineType;
    dialog.colour = entity.colour;
    return pen.pen;
}

PenParts SplitPenAttr(int word3)
{
    // The packed value is narrowed to 16 bits before it is split into line type and pen number.
    const auto pen = static_cast<std::int16_t>(word3);
    return PenParts{PenLineType(pen), PenNumber(pen)};
}

// Both texts come in as UTF-8 and are stored as CP932.
OkField MakeOkField(int id, const char* name, float* number, const char* bad)
{
    return OkField{id, qv::Utf8ToCp932(name), number, qv::Utf8ToCp932(bad)};
}
