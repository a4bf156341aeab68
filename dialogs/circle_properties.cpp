// The property editors of circles and arcs (replaced; a circle can become
// an arc and back) and of spline and free-hand curves (changed in place).
#include <array>

#include "dialogs/change_arc_dlg.h"
#include "dialogs/change_spline_dlg.h"
#include "dialogs/edit_properties.h"
#include "dialogs/property_editors.h"
#include "model/entity.h"
#include "model/quorvel2_doc.h"
#include "model/user_origin.h"
#include "platform/message_box.h"

int EditCircleArcProperties(CQuorvelView* view, Entity* entity)
{
    CChangeArcDlg dialog;
    dialog.kind = entity->type == kEntityArc ? 1 : 0;
    dialog.direction = entity->subtype;
    // The pen is held here and packed again with the chosen line type after OK.
    const int pen = ShowPenAndColour(dialog, *entity);
    // The values by their tags; a missing tag shows 0.
    dialog.centreX = TaggedValue(*entity, kTagX, kUserOriginX) - kUserOriginX;
    dialog.centreY = TaggedValue(*entity, kTagY, kUserOriginY) - kUserOriginY;
    dialog.radius = TaggedValue(*entity, kTagRadius);
    dialog.startAngle = TaggedValue(*entity, kTagStartAngle);
    dialog.endAngle = TaggedValue(*entity, kTagEndAngle);
    if (dialog.DoModal() != qv::kIdOk)
        return kPropertiesUnchanged;

    EntityAttr attr = EntityTemplate(*entity);
    attr.word3 = MakePenAttr(dialog.lineType, pen);
    const bool arc = dialog.kind == 1;
    attr.type = arc ? kEntityArc : kEntityCircle;
    // The direction has a meaning only for an arc, so a circle gets subtype 0 even if the dialog
    // still holds one.
    attr.subtype = static_cast<std::int16_t>(arc ? dialog.direction : 0);
    // Relies on the order of the arrays below: a circle uses the first three entries, and the two
    // angles at the end are left out.
    attr.valueCount = arc ? 5 : 3;
    const std::array<std::int16_t, 5> tags = {kTagX, kTagY, kTagRadius, kTagStartAngle, kTagEndAngle};
    // Adds back the origin that was taken off for display.
    const std::array<float, 5> values = {dialog.centreX + kUserOriginX, dialog.centreY + kUserOriginY,
                                         dialog.radius, dialog.startAngle, dialog.endAngle};
    return ReplaceWithEntity(view, entity, attr, tags.data(), dialog.colour, values.data());
}

int EditCurveProperties(CQuorvelView* view, Entity* entity)
{
    CChangeSplineDlg dialog;
    const int pen = ShowPenAndColour(dialog, *entity);
    if (dialog.DoModal() != qv::kIdOk)
        return kPropertiesUnchanged;
    const int lineType = dialog.lineType;
    const COLORREF colour = dialog.colour;
    // ChangePropertiesInPlace calls this twice, first on a copy to see whether anything differs
    // and then on the entity, so it must do the same each time.
    return ChangePropertiesInPlace(view, entity, [&](Entity& curve) {
        curve.word3 = MakePenAttr(lineType, pen);
        curve.colour = colour;
    });
}
