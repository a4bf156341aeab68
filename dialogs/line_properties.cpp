// The property editors of lines and guide lines, points and polygons.
#include <array>

#include "dialogs/change_line_dlg.h"
#include "dialogs/change_point_dlg.h"
#include "dialogs/change_poly_dlg.h"
#include "dialogs/edit_properties.h"
#include "dialogs/property_editors.h"
#include "model/drawing_file_loss.h"
#include "model/entity.h"
#include "model/quorvel2_doc.h"
#include "model/user_origin.h"
#include "platform/message_box.h"

namespace {

// The fixed far ends of a guide line, shown and stored as they are.
constexpr float kGuideFar = 9999999.0f;

// The line the dialog's kind and ends make.
struct LineChange {
    // Holds one of kEntityLine, kEntityHGuide and kEntityVGuide.
    int type = kEntityLine;
    // Start X, start Y, end X, end Y in stored coordinates, with the user origin already added.
    std::array<float, 4> values{};
};

// Turns the typed ends into stored coordinates by adding the user origin, then lets the kind
// override what a guide line fixes. The check before OK and the final write both use it, so what
// is checked is what gets stored. With a Y origin of 50, a horizontal guide typed at start Y 100
// becomes (-9999999, 150, 9999999, 150).
LineChange LineOfDialog(const CChangeLineDlg& dialog)
{
    float sx = dialog.startX + kUserOriginX;
    float sy = dialog.startY + kUserOriginY;
    float ex = dialog.endX + kUserOriginX;
    float ey = dialog.endY + kUserOriginY;
    int type = kEntityLine;
    switch (dialog.kind) {
    case 1:
        type = kEntityHGuide;
        // Overwritten after the origin was added, so the far ends are stored exactly whatever the
        // origin is. The end Y follows the start Y, and a typed end Y has no effect.
        sx = -kGuideFar;
        ex = kGuideFar;
        ey = sy;
        break;
    case 2:
        type = kEntityVGuide;
        sy = -kGuideFar;
        ey = kGuideFar;
        ex = sx;
        break;
    default: break;
    }
    return LineChange{type, {sx, sy, ex, ey}};
}

}  // namespace

// Shows the entity in the dialog and, after OK, replaces it with one built from the dialog. The
// kind can change on the way, turning a line into a guide or back.
int EditLineProperties(CQuorvelView* view, Entity* entity)
{
    CChangeLineDlg dialog;
    dialog.kind = entity->type == kEntityHGuide ? 1 : entity->type == kEntityVGuide ? 2 : 0;
    const int pen = ShowPenAndColour(dialog, *entity);
    // A guide line's far ends are shown as stored.
    const bool fixedX = entity->type == kEntityHGuide;
    const bool fixedY = entity->type == kEntityVGuide;
    // The origin is taken off here and added again in LineOfDialog. Only the two fixed coordinates
    // of a guide skip this, as LineOfDialog sets them itself.
    dialog.startX = ValueAt(*entity, 0) - (fixedX ? 0.0f : kUserOriginX);
    dialog.startY = ValueAt(*entity, 1) - (fixedY ? 0.0f : kUserOriginY);
    dialog.endX = ValueAt(*entity, 2) - (fixedX ? 0.0f : kUserOriginX);
    dialog.endY = ValueAt(*entity, 3) - (fixedY ? 0.0f : kUserOriginY);
    dialog.checkChange = [&dialog]() {
        // In the order of LineChange::values, so the index of a lost value picks its field.
        static constexpr struct {
            int id;
            const char* name;
        } fields[4] = {{CChangeLineDlg::kStartXEdit, "始端側Ｘ座標"},
                       {CChangeLineDlg::kStartYEdit, "始端側Ｙ座標"},
                       {CChangeLineDlg::kEndXEdit, "終端側Ｘ座標"},
                       {CChangeLineDlg::kEndYEdit, "終端側Ｙ座標"}};
        const LineChange line = LineOfDialog(dialog);
        const DrawingFileLoss loss = FindDrawingFileLoss(line.type, line.values);
        // A loss that belongs to none of the four values is reported at the start X field.
        const auto& field = fields[loss.value >= 0 && loss.value < 4 ? loss.value : 0];
        return RefusalOfLoss(loss, field.id, field.name);
    };
    if (dialog.DoModal() != qv::kIdOk)
        return kPropertiesUnchanged;

    const LineChange line = LineOfDialog(dialog);
    EntityAttr attr = EntityTemplate(*entity);
    attr.type = static_cast<std::int16_t>(line.type);
    attr.valueCount = 4;
    attr.word3 = MakePenAttr(dialog.lineType, pen);
    const std::array<std::int16_t, 4> tags = {kTagX, kTagY, kTagX2, kTagY2};
    return ReplaceWithEntity(view, entity, attr, tags.data(), dialog.colour, line.values.data());
}

// Edits position, marker and colour. The dialog works with a marker index, so the code in the line
// type part of word3 is converted both ways.
int EditPointProperties(CQuorvelView* view, Entity* entity)
{
    CChangePointDlg dialog;
    dialog.x = ValueAt(*entity, 0) - kUserOriginX;
    dialog.y = ValueAt(*entity, 1) - kUserOriginY;
    const PenParts pen = SplitPenAttr(entity->word3);
    dialog.markerIndex = CChangePointDlg::MarkerIndexOfCode(pen.lineType);
    dialog.colour = entity->colour;
    if (dialog.DoModal() != qv::kIdOk)
        return kPropertiesUnchanged;

    EntityAttr attr = EntityTemplate(*entity);
    attr.valueCount = 2;
    // The pen number goes back unchanged, as the dialog is not given it.
    attr.word3 = MakePenAttr(CChangePointDlg::CodeOfMarkerIndex(dialog.markerIndex), pen.pen);
    const std::array<std::int16_t, 2> tags = {kTagX, kTagY};
    const std::array<float, 2> values = {dialog.x + kUserOriginX, dialog.y + kUserOriginY};
    return ReplaceWithEntity(view, entity, attr, tags.data(), dialog.colour, values.data());
}

int EditPolygonProperties(CQuorvelView* view, Entity* entity)
{
    CChangePolyDlg dialog;
    const int pen = ShowPenAndColour(dialog, *entity);
    if (dialog.DoModal() != qv::kIdOk)
        return kPropertiesUnchanged;

    // Every vertex stays as it was, however many.
    EntityAttr attr = EntityTemplate(*entity);
    // The line type comes from the dialog, the pen from ShowPenAndColour.
    attr.word3 = MakePenAttr(dialog.lineType, pen);
    return ReplaceWithEntity(view, entity, attr, entity->tags.empty() ? nullptr : entity->tags.data(),
                             dialog.colour, entity->values.data());
}
