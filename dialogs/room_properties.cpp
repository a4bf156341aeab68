// The property editor of rooms: a room takes the type, pattern, colour and
// label options chosen; its outline stays. The room is replaced with a new
// outline and a new label that shows its area worked out again, standing
// where the old label stood; the area table, when it is shown, follows in
// the same edit, so that one Undo brings back both.
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/chenge_room_dlg.h"
#include "dialogs/edit_properties.h"
#include "dialogs/property_editors.h"
#include "model/entity.h"
#include "model/entity_replacement.h"
#include "model/quorvel2_doc.h"
#include "model/room_info.h"
#include "model/room_label.h"
#include "model/settings_globals.h"
#include "model/text_utils.h"
#include "model/tool_settings.h"
#include "platform/message_box.h"

namespace {

// A label's height, and the height its text is placed for.
constexpr float kLabelHeight = 340.0f;

// The area table the drawing shows, when it shows one.
Entity* ShownAreaTable(CQuorvel2Doc& doc)
{
    if (AreaTableShown == 0)
        return nullptr;
    for (Entity* e = doc.m_entities.head; e != nullptr; e = e->next)
        if (e->type == kEntityAreaTable && e->state != kStateMarked)
            return e;
    return nullptr;
}

}  // namespace

int EditRoomProperties(CQuorvelView* view, Entity* entity)
{
    CQuorvel2Doc* doc = PropertyEditDocument(view);
    if (doc == nullptr)
        return kPropertiesUnchanged;
    const int points = entity->valueCount / 2;
    std::vector<float> xs, ys;
    for (int i = 0; i < points; ++i) {
        xs.push_back(ValueAt(*entity, 2 * static_cast<std::size_t>(i)));
        ys.push_back(ValueAt(*entity, 2 * static_cast<std::size_t>(i) + 1));
    }
    float cx = 0.0f, cy = 0.0f;
    double area = 0.0;
    CalcPolygonCentroid(points, xs, ys, &cx, &cy, &area);

    const int options = entity->word2;
    const Entity* label = FindRoomLabel(*entity);
    CChengeRoomDlg dialog;
    dialog.hatch = options / 100;
    dialog.drawName = options % 100 / 10;
    dialog.sizeMode = options % 10;
    dialog.typeIndex = entity->subtype;
    dialog.colour = entity->colour;
    dialog.roomColours = doc->m_settings.roomColors;
    dialog.customColours = CustomColorTable;
    dialog.roomName = label != nullptr ? RoomNameOfLabel(label->text, dialog.drawName, dialog.sizeMode, area,
                                                         static_cast<double>(entity->aux3) * 1000000.0)
                                       : std::string();
    const std::string shownName = dialog.roomName;
    if (dialog.DoModal() != qv::kIdOk)
        return kPropertiesUnchanged;

    // The type chosen; a room whose type the list does not have keeps its
    // own type, class and name.
    EntityAttr attr = EntityTemplate(*entity);
    RoomInfo type;
    const RoomInfo* chosen =
        dialog.Position() >= 0 ? TheRoomInfoList.At(static_cast<std::size_t>(dialog.Position())) : nullptr;
    if (chosen != nullptr) {
        type = *chosen;
        attr.subtype = type.index;
        attr.word3 = type.roomClass;
    } else {
        type.name = dialog.roomName;
    }
    type.hatchCode = static_cast<std::int16_t>(dialog.hatch);
    type.showName = static_cast<std::int16_t>(dialog.drawName);
    type.sizeMode = static_cast<std::int16_t>(dialog.sizeMode);
    attr.word2 = RoomOptionsWord(type);

    // Nothing chosen anew: the label stays as it reads, even when it shows
    // an area the room had before; else it follows the area now.
    const bool unchanged = attr.subtype == entity->subtype && attr.word2 == entity->word2 &&
                           attr.word3 == entity->word3 && dialog.colour == entity->colour &&
                           (chosen != nullptr || dialog.roomName == shownName);
    const std::string text = unchanged && label != nullptr ? label->text : RoomLabelText(type, area);
    // The new label stands where the old one stood, else at the centroid.
    const float labelX = label != nullptr ? ValueAt(*label, 0) : cx;
    const float labelY = label != nullptr ? ValueAt(*label, 1) : cy;
    std::vector<float> values(attr.valueCount > 0 ? static_cast<std::size_t>(attr.valueCount) : 0u, 0.0f);
    std::vector<std::int16_t> tags(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        values[i] = ValueAt(*entity, i);
        tags[i] = static_cast<std::int16_t>(i % 2 == 0 ? kTagX : kTagY);
    }
    const COLORREF colour = dialog.colour;
    const float wallThickness = entity->aux2, height = entity->aux1;
    const float squareMetres = static_cast<float>(area / 1000000.0);
    return ReplaceGroupProperties(view, entity, [&](CQuorvel2Doc& d) -> Entity* {
        Entity* room = d.AddRoomEntity(attr, text.c_str(), ToolSettings::wallColor, colour, wallThickness, height,
                                       squareMetres, labelX, labelY, kLabelHeight, tags.data(), values.data());
        if (room == nullptr)
            return nullptr;
        // The old table goes with the old room, the new one sums the new.
        ReplaceAreaTable(d, ShownAreaTable(d));
        return room;
    });
}
