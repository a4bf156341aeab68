// The property editor of dimensions: the value-text size, decimals,
// terminator, extension lengths and colour change; the measured points, the
// geometry and the kind stay. The dimension is replaced with its children,
// which the document builds anew from the new values.
#include <vector>

#include "dialogs/change_dim_dlg.h"
#include "dialogs/edit_properties.h"
#include "dialogs/property_editors.h"
#include "model/drawing_file_loss.h"
#include "model/entity.h"
#include "model/quorvel2_doc.h"
#include "platform/message_box.h"

namespace {

// Tags of a dimension's values that the dialog edits.
constexpr int kTagTextSize = 11;
constexpr int kTagStyle1 = 13;
constexpr int kTagStyle2 = 14;
constexpr int kTagUpper = 15;
constexpr int kTagLower = 18;

// Every value tagged `tag` becomes `value`.
void SetTagged(const Entity& e, std::vector<float>& values, int tag, float value)
{
    for (std::size_t i = 0; i < values.size() && i < e.tags.size(); ++i)
        if (e.tags[i] == tag)
            values[i] = value;
}

}  // namespace

std::vector<float> DimensionValuesWithStyle(const Entity& dimension, const DimensionStyle& style)
{
    std::vector<float> values = dimension.values;
    const int kind = dimension.subtype;
    if (kind < 0 || kind > 8)
        return values;
    // Style word 1: thousands and above, hundreds and units pass through;
    // the tens digit is the number of decimals.
    const long style1 = static_cast<long>(TaggedValue(dimension, kTagStyle1));
    const long kept1 = style1 / 1000 * 1000 + style1 / 100 % 10 * 100 + style1 % 10;
    SetTagged(dimension, values, kTagTextSize, style.textSize);
    SetTagged(dimension, values, kTagStyle1, static_cast<float>(kept1 + style.decimals * 10));
    // Style word 2: the terminator in its ten-thousands, thousands and
    // hundreds digits; tens and units pass through. An area dimension keeps
    // its word.
    if (kind <= 7) {
        const long style2 = static_cast<long>(TaggedValue(dimension, kTagStyle2));
        SetTagged(dimension, values, kTagStyle2,
                  static_cast<float>(style.terminator * 11100L + style2 / 10 % 10 * 10 + style2 % 10));
    }
    const bool chain = kind == 1 || kind == 2;
    if (kind == 0 || kind == 5 || chain) {
        for (int tag = kTagUpper; tag <= kTagUpper + (chain ? 2 : 1); ++tag)
            SetTagged(dimension, values, tag, style.upperLength);
    }
    if (kind == 0 || kind == 5 || chain || kind == 6 || kind == 7) {
        for (int tag = kTagLower; tag <= kTagLower + (chain ? 2 : 1); ++tag)
            SetTagged(dimension, values, tag, style.lowerLength);
    }
    return values;
}

int EditDimensionProperties(CQuorvelView* view, Entity* entity)
{
    CChangeDimDlg dialog;
    dialog.textSize = TaggedValue(*entity, kTagTextSize);
    dialog.upperLength = TaggedValue(*entity, kTagUpper);
    dialog.lowerLength = TaggedValue(*entity, kTagLower);
    dialog.decimals = static_cast<int>(TaggedValue(*entity, kTagStyle1)) / 10 % 10;
    dialog.terminator = static_cast<int>(TaggedValue(*entity, kTagStyle2)) / 10000;
    dialog.colour = entity->colour;
    auto valuesOfDialog = [entity, &dialog]() {
        DimensionStyle style;
        style.textSize = dialog.textSize;
        style.decimals = dialog.decimals;
        style.terminator = dialog.terminator;
        style.upperLength = dialog.upperLength;
        style.lowerLength = dialog.lowerLength;
        return DimensionValuesWithStyle(*entity, style);
    };
    dialog.checkChange = [entity, &valuesOfDialog]() {
        const DrawingFileLoss loss = FindDrawingFileLoss(kEntityDimension, valuesOfDialog());
        // The field whose value is lost; the text size for a value that
        // the dialog does not show.
        const int tag = loss.value >= 0 && static_cast<std::size_t>(loss.value) < entity->tags.size()
                            ? entity->tags[static_cast<std::size_t>(loss.value)]
                            : kTagTextSize;
        if (tag >= kTagUpper && tag < kTagLower)
            return RefusalOfLoss(loss, CChangeDimDlg::kUpperLengthEdit, "上部引出し線長さ");
        if (tag >= kTagLower && tag <= kTagLower + 2)
            return RefusalOfLoss(loss, CChangeDimDlg::kLowerLengthEdit, "下部引出し線長さ");
        return RefusalOfLoss(loss, CChangeDimDlg::kTextSizeEdit, tag == kTagTextSize ? "寸法値サイズ" : "");
    };
    if (dialog.DoModal() != qv::kIdOk)
        return kPropertiesUnchanged;

    const std::vector<float> values = valuesOfDialog();
    const EntityAttr attr = EntityTemplate(*entity);
    const std::vector<std::int16_t> tags = entity->tags;
    const COLORREF colour = dialog.colour;
    return ReplaceGroupProperties(view, entity, [&](CQuorvel2Doc& doc) {
        return doc.AddEntity(attr, tags.data(), colour, values.data(), nullptr, nullptr);
    });
}
