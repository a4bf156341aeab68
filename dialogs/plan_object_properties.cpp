// The property editors of the plan objects drawn as figures: pillars,
// stairs, equipment symbols and fittings. Each replaces the object with the
// children the document builds for its new values, as one edit; the values
// the dialog does not show pass through.
#include <algorithm>
#include <cmath>
#include <vector>

#include "dialogs/change_hashira_dlg.h"
#include "dialogs/change_setubi_dlg.h"
#include "dialogs/change_stairs_dlg.h"
#include "dialogs/change_tategu_dlg.h"
#include "dialogs/edit_properties.h"
#include "dialogs/property_editors.h"
#include "model/entity.h"
#include "model/object_children.h"
#include "model/quorvel2_doc.h"
#include "model/stairs_geometry.h"
#include "model/tool_settings.h"
#include "model/user_origin.h"
#include "platform/message_box.h"

namespace {

// The object's values as many as its template counts: what it holds, and 0
// for any it lacks.
std::vector<float> ValuesOf(const Entity& e, int count)
{
    std::vector<float> values(count > 0 ? static_cast<std::size_t>(count) : 0u, 0.0f);
    for (std::size_t i = 0; i < values.size() && i < e.values.size(); ++i)
        values[i] = e.values[i];
    return values;
}

// Replaces `old` by the object of `attr` and `values` added through
// AddCompositeEntity with its colour and floats.
int ReplaceComposite(CQuorvelView* view, Entity* old, const EntityAttr& attr, std::vector<float> values,
                     COLORREF colour, float aux2, float aux1, float aux3)
{
    values.resize(attr.valueCount > 0 ? static_cast<std::size_t>(attr.valueCount) : 0u, 0.0f);
    return ReplaceGroupProperties(view, old, [&](CQuorvel2Doc& doc) {
        return doc.AddCompositeEntity(values.data(), attr, colour, aux2, aux1, aux3);
    });
}

// A fitting that runs along walls (123) stores its side the other way round
// from the dialog: 0 its right, 1 its left.
int RunSideOfDialogSide(int side)
{
    return side == 0 ? 1 : 0;
}

}  // namespace

int EditHashiraProperties(CQuorvelView* view, Entity* entity)
{
    CChangeHashiraDlg dialog;
    dialog.kind = entity->subtype;
    dialog.x = ValueAt(*entity, 0) - kUserOriginX;
    dialog.y = ValueAt(*entity, 1) - kUserOriginY;
    dialog.size = ValueAt(*entity, 2);
    EntityAttr attr = EntityTemplate(*entity);
    attr.valueCount = std::max<std::int16_t>(attr.valueCount, 3);
    auto pillarOfDialog = [entity, &attr, &dialog]() {
        attr.subtype = static_cast<std::int16_t>(dialog.kind);
        std::vector<float> values = ValuesOf(*entity, attr.valueCount);
        values[0] = dialog.x + kUserOriginX;
        values[1] = dialog.y + kUserOriginY;
        values[2] = dialog.size;
        return values;
    };
    // The pillar's figure (lines and circles) must lie where the drawing
    // file keeps lines: the place of a value lost tells its axis.
    dialog.checkChange = [entity, &attr, &pillarOfDialog]() {
        const std::vector<float> values = pillarOfDialog();
        const DrawingFileLoss loss = FindObjectChildrenLoss(values.data(), attr, entity->aux2);
        return loss.value % 2 == 1 ? RefusalOfLoss(loss, CChangeHashiraDlg::kYEdit, "配置Ｙ座標")
                                   : RefusalOfLoss(loss, CChangeHashiraDlg::kXEdit, "配置Ｘ座標");
    };
    if (dialog.DoModal() != qv::kIdOk)
        return kPropertiesUnchanged;

    std::vector<float> values = pillarOfDialog();
    return ReplaceComposite(view, entity, attr, std::move(values), entity->colour, entity->aux2, entity->aux1,
                            entity->aux3);
}

int EditStairsProperties(CQuorvelView* view, Entity* entity)
{
    CChangeStairsDlg dialog;
    dialog.high = entity->type != kEntityStairs ? 1 : 0;
    dialog.low = entity->subtype % 10;
    dialog.wallCheck = entity->subtype / 10 != 0 ? 1 : 0;
    dialog.side = entity->word2;
    dialog.width = entity->aux2;
    dialog.wallThickness = StairsOnWall(entity->subtype) ? StairsWallThickness(*entity) : ToolSettings::wallThickness;
    if (dialog.DoModal() != qv::kIdOk)
        return kPropertiesUnchanged;

    EntityAttr attr = EntityTemplate(*entity);
    attr.type = static_cast<std::int16_t>(kEntityStairs + dialog.high);
    attr.subtype = static_cast<std::int16_t>(dialog.low + 10 * (dialog.wallCheck != 0 ? 1 : 0));
    attr.word2 = static_cast<std::int16_t>(dialog.side);
    attr.word3 = 0;
    // Stairs that stay on their wall keep the wall thickness they were built
    // with; stairs put on a wall now take the setting.
    const float wall = StairsWallThickness(*entity);
    return ReplaceComposite(view, entity, attr, ValuesOf(*entity, attr.valueCount), 0, dialog.width, entity->aux1,
                            wall);
}

int EditSetubiProperties(CQuorvelView* view, Entity* entity)
{
    CChangeSetubiDlg dialog;
    dialog.category = entity->subtype / 100;
    dialog.item = entity->subtype % 100;
    dialog.anchorIndex = entity->word2;
    // The angle within one turn (the tool stores up to 530 degrees).
    float angle = std::fmod(ValueAt(*entity, 2), 360.0f);
    if (angle < 0.0f)
        angle += 360.0f;
    dialog.angle = angle;
    if (dialog.DoModal() != qv::kIdOk)
        return kPropertiesUnchanged;

    EntityAttr attr = EntityTemplate(*entity);
    attr.subtype = static_cast<std::int16_t>(dialog.category * 100 + dialog.item);
    attr.word2 = static_cast<std::int16_t>(dialog.anchorIndex);
    // word3 keeps the pen the symbol was drawn with.
    attr.valueCount = std::max<std::int16_t>(attr.valueCount, 3);
    std::vector<float> values = ValuesOf(*entity, attr.valueCount);
    values[2] = dialog.angle;
    const COLORREF colour = entity->colour;
    // The symbol stays where it was against its wall.
    const float aux2 = entity->aux2, aux1 = entity->aux1, aux3 = entity->aux3;
    return ReplaceGroupProperties(view, entity, [&](CQuorvel2Doc& doc) {
        return doc.AddSetubiEntity(values.data(), attr, colour, aux2, aux1, aux3);
    });
}

int EditTateguProperties(CQuorvelView* view, Entity* entity)
{
    const bool wasRun = entity->type == kEntityFittingPolyline;
    CChangeTateguDlg dialog;
    dialog.type = entity->type;
    dialog.subtype = entity->subtype;
    dialog.entrySide = wasRun ? RunSideOfDialogSide(entity->word2) : entity->word2;
    dialog.wallCheck = entity->word3 != 0 ? 1 : 0;
    if (dialog.DoModal() != qv::kIdOk)
        return kPropertiesUnchanged;

    const bool isRun = dialog.type == kEntityFittingPolyline;
    EntityAttr attr = EntityTemplate(*entity);
    attr.type = static_cast<std::int16_t>(dialog.type);
    attr.subtype = static_cast<std::int16_t>(dialog.subtype);
    attr.word2 = static_cast<std::int16_t>(isRun ? RunSideOfDialogSide(dialog.side) : dialog.side);
    attr.word3 = dialog.wallCheck != 0 ? 1 : 0;
    // Any other kind takes the start and the end of the first segment; a
    // run that stays a run keeps all its points.
    if (!(wasRun && isRun))
        attr.valueCount = 4;
    return ReplaceComposite(view, entity, attr, ValuesOf(*entity, attr.valueCount), 0, entity->aux2, entity->aux1,
                            entity->aux3);
}
