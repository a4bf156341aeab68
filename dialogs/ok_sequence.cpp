/*
 * Checks the fields of a dialog on OK and ends the dialog when nothing is refused. RunOkSequence
 * drives the order, CheckOkStage reads the controls' texts and reports a refusal, and
 * CheckOkFields decides on the texts alone without touching the dialog.
 */
#include "dialogs/ok_sequence.h"

#include "dialogs/number_field.h"
#include "dialogs/property_dialog.h"
#include "platform/cp932_literal.h"
#include "platform/dialog.h"
#include "platform/message_box.h"

OkCheck CheckOkFields(std::span<const OkField> fields, std::span<const std::string> texts, const OkRules& rules)
{
    auto textOf = [&texts](std::size_t i) -> const std::string& {
        // Static, so the returned reference stays valid. A field without a text counts as empty.
        static const std::string none;
        return i < texts.size() ? texts[i] : none;
    };
    const std::string emptySuffix =
        rules.empty == OkRules::Empty::textDialog ? "の入力がありません！"_cp932 : "が入力されていません！"_cp932;
    // Emptiness is checked over the whole list before any number is parsed: with the texts "abc"
    // and "", the second field is the one refused.
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (textOf(i).empty())
            return OkCheck{static_cast<int>(i), fields[i].name + emptySuffix};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const OkField& field = fields[i];
        if (!field.number)
            continue;
        float value = 0.0f;
        if (!ParseFieldNumber(textOf(i), &value)) {
            std::string message = field.badMessage.empty()
                                      ? field.name + std::string("の入力に誤りがあります！"_cp932)
                                      : field.badMessage;
            return OkCheck{static_cast<int>(i), std::move(message)};
        }
        *field.number = value;
    }
    return OkCheck{};
}

bool RunOkSequence(qv::Dialog& dialog, std::span<const OkField> fields, const OkRules& rules,
                   const std::function<bool()>& then)
{
    // The short circuit keeps the order: a later check runs only when the earlier ones passed, so
    // `then` can rely on converted members.
    if (!dialog.UpdateData(true) || !CheckOkStage(dialog, fields, rules) || (then && !then()))
        return false;
    // Comes last because it judges the change made by all the values together. Dialogs of other
    // classes skip it.
    if (auto* property = dynamic_cast<CPropertyDialog*>(&dialog); property != nullptr && property->RefusedChange())
        return false;
    dialog.EndDialog(qv::kIdOk);
    return true;
}

bool CheckOkStage(qv::Dialog& dialog, std::span<const OkField> fields, const OkRules& rules)
{
    std::vector<std::string> texts;
    texts.reserve(fields.size());
    for (const OkField& field : fields)
        texts.push_back(dialog.GetItemText(field.id));
    // The members hold the parsed, rounded values after this call, so ShownNumber has to run
    // afterwards to put the kept ones back. Only fields before the refused one were converted.
    const OkCheck check = CheckOkFields(fields, texts, rules);
    // A number field left as the property dialog filled it keeps the value
    // it was filled with, which the field shows rounded.
    if (const auto* property = dynamic_cast<const CPropertyDialog*>(&dialog))
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (fields[i].number != nullptr && (check.field < 0 || i < static_cast<std::size_t>(check.field)))
                property->ShownNumber(fields[i].id, texts[i], fields[i].number);
    if (check.field >= 0) {
        if (rules.beepOnly)
            qv::MessageBeep();
        else
            qv::MessageBox(check.message, std::string(), qv::kMbOk);
        // Set after the message box has closed, so that the user can correct the field at once.
        dialog.SetFocus(fields[static_cast<std::size_t>(check.field)].id);
        return false;
    }
    return true;
}
