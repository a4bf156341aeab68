// The property editors of hatches and paints: the boundary records pass
// through unchanged.
#include "dialogs/change_hat_dlg.h"
#include "dialogs/change_paint_dlg.h"
#include "dialogs/edit_properties.h"
#include "dialogs/property_editors.h"
#include "model/entity.h"
#include "model/quorvel2_doc.h"
#include "platform/message_box.h"

namespace {

// A replacement with the old entity's words, tags and the given values.
int ReplaceBoundaryEntity(CQuorvelView* view, Entity* entity, const EntityAttr& attr, std::vector<float> values,
                          COLORREF colour)
{
    // An entity without tags passes null rather than the data pointer of an empty vector. The
    // values are owned by this call, so their pointer stays valid until the replacement has been
    // made.
    return ReplaceWithEntity(view, entity, attr, entity->tags.empty() ? nullptr : entity->tags.data(), colour,
                             values.data());
}

}  // namespace

int EditHatchProperties(CQuorvelView* view, Entity* entity)
{
    CChangeHatDlg dialog;
    dialog.pattern = entity->subtype;
    dialog.verticalSpacing = ValueAt(*entity, 0);
    dialog.horizontalSpacing = ValueAt(*entity, 1);
    dialog.angle = ValueAt(*entity, 2);
    dialog.colour = entity->colour;
    if (dialog.DoModal() != qv::kIdOk)
        return kPropertiesUnchanged;

    // The template carries over the entity's other words; only the pattern, kept as the subtype,
    // is replaced.
    EntityAttr attr = EntityTemplate(*entity);
    attr.subtype = static_cast<std::int16_t>(dialog.pattern);
    // Edits go into a copy because the old entity must keep its own values for the undo.
    std::vector<float> values = entity->values;
    const float edited[3] = {dialog.verticalSpacing, dialog.horizontalSpacing, dialog.angle};
    // Only the first three values are edited, and a shorter record is not lengthened. From index 3
    // on the values stay as they were.
    for (std::size_t i = 0; i < 3 && i < values.size(); ++i)
        values[i] = edited[i];
    return ReplaceBoundaryEntity(view, entity, attr, std::move(values), dialog.colour);
}

int EditPaintProperties(CQuorvelView* view, Entity* entity)
{
    CChangePaintDlg dialog;
    dialog.colour = entity->colour;
    if (dialog.DoModal() != qv::kIdOk)
        return kPropertiesUnchanged;
    // Only the colour can differ from the old entity here.
    return ReplaceBoundaryEntity(view, entity, EntityTemplate(*entity), entity->values, dialog.colour);
}
