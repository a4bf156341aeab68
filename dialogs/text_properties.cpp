// The property editors of texts and leader texts. A leader text's text is
// placed anew from its leader, its new string and its new size, as the text
// tool places it.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "dialogs/change_line_text_dlg.h"
#include "dialogs/change_text_dlg.h"
#include "dialogs/edit_properties.h"
#include "dialogs/property_editors.h"
#include "model/drawing_file_loss.h"
#include "model/entity.h"
#include "model/quorvel2_doc.h"
#include "model/text_utils.h"
#include "model/user_origin.h"
#include "platform/cp932.h"
#include "platform/message_box.h"

namespace {

// The most bytes a text and a leader text keep from their string field.
constexpr std::size_t kTextBytes = 120;
constexpr std::size_t kLeaderTextBytes = 80;

// A string typed or pasted as one line: line breaks are dropped and the rest
// cut to `maxBytes` on a character boundary.
std::string OneLineText(const std::string& typed, std::size_t maxBytes)
{
    std::string line;
    line.reserve(typed.size());
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(typed[i]);
        // A double-byte character is copied as a pair, so its second byte is never tested as a
        // line break. A lead byte followed by a byte below 0x40 counts as a single byte: of 0x83
        // 0x0A the 0x83 stays and the line feed is still dropped.
        if (qv::IsSjisLeadByte(byte) && i + 1 < typed.size() && static_cast<std::uint8_t>(typed[i + 1]) >= 0x40) {
            line += typed[i];
            line += typed[++i];
        } else if (byte != '\r' && byte != '\n') {
            line += typed[i];
        }
    }
    // Cut only after the breaks are gone, so that they use up none of maxBytes.
    return qv::CutCp932(line, maxBytes);
}

std::string FaceOf(const Entity& e)
{
    return qv::CutCp932(e.font, FontNameList::kFaceBytes);
}

}  // namespace

// Places the text, and for styles 1 and 2 the end of the line, on the side of the elbow away from
// the start; an elbow straight above or below the start counts as right. The text's extent is
// reckoned as half a height per byte in styles 1 and 2. The default case sets no end point.
LeaderTextPlacement PlaceLeaderText(int style, float startX, float elbowX, float elbowY, float height,
                                    const std::string& text)
{
    const float g = height / 2.0f;
    const float e = static_cast<float>(GetSjisByteLength(text));
    const float n = static_cast<float>(CountSjisChars(text));
    const bool left = elbowX < startX;
    LeaderTextPlacement p;
    switch (style) {
    case 1:
        // The line runs on one height past the elbow and the text stands half a height beyond it.
        // With height 10, elbow 100 and start 50, endX is 110 and textX 115. With start 150 and
        // four bytes of text, endX is 90 and textX 90 - 20 - 5 = 65.
        p.endX = left ? elbowX - height : elbowX + height;
        p.endY = elbowY;
        p.textX = left ? p.endX - e * g - g : p.endX + g;
        p.textY = elbowY - g;
        break;
    case 2:
        // The line runs under the whole text, with half a height between elbow and text. Four
        // bytes of height 10 at elbow 100 give endX 125 and textX 105 to the right, and 75 for
        // both to the left.
        p.endX = left ? elbowX - (e + 1.0f) * g : elbowX + (e + 1.0f) * g;
        p.endY = elbowY;
        p.textX = left ? elbowX - e * g - g : elbowX + g;
        p.textY = elbowY + height / 4.0f;
        break;
    default:
        // Here each character counts as a full height, a single-byte one too: two of them at
        // height 10 take 20, where the other styles take 10.
        p.textX = left ? elbowX - n * height - g : elbowX + g;
        p.textY = elbowY - g;
        break;
    }
    return p;
}

int EditTextProperties(CQuorvelView* view, Entity* entity)
{
    CChangeTextDlg dialog;
    // The entity's coordinates include the user origin and the dialog's do not; it is added back
    // both in the check and in the values stored.
    dialog.x = TaggedValue(*entity, kTagX, kUserOriginX) - kUserOriginX;
    dialog.y = TaggedValue(*entity, kTagY, kUserOriginY) - kUserOriginY;
    dialog.height = TaggedValue(*entity, kTagHeight);
    dialog.width = TaggedValue(*entity, kTagWidth);
    dialog.angle = TaggedValue(*entity, kTagAngle);
    dialog.text = entity->text;
    dialog.face = FaceOf(*entity);
    dialog.colour = entity->colour;
    // Reads the dialog's fields when it is called, not now, and tests the same five values in the
    // same order as they are stored below.
    dialog.checkChange = [&dialog]() {
        const float values[5] = {dialog.x + kUserOriginX, dialog.y + kUserOriginY, dialog.height, dialog.width,
                                 dialog.angle};
        return RefusalOfLoss(FindDrawingFileLoss(kEntityText, values), CChangeTextDlg::kWidthEdit, "文字幅");
    };
    if (dialog.DoModal() != qv::kIdOk)
        return kPropertiesUnchanged;

    EntityAttr attr = EntityTemplate(*entity);
    // The type, the count, the tags and the values must agree: five values, each under the tag at
    // its own index.
    attr.type = kEntityText;
    attr.valueCount = 5;
    const std::array<std::int16_t, 5> tags = {kTagX, kTagY, kTagHeight, kTagWidth, kTagAngle};
    const std::array<float, 5> values = {dialog.x + kUserOriginX, dialog.y + kUserOriginY, dialog.height,
                                         dialog.width, dialog.angle};
    const std::string text = OneLineText(dialog.text, kTextBytes);
    const std::string face = dialog.face;
    const COLORREF colour = dialog.colour;
    // Read inside the callback after the new entity is added, so the old one has to stay alive
    // until the callback returns.
    const Entity& old = *entity;
    return ReplaceProperties(view, entity, [&](CQuorvel2Doc& doc) {
        Entity* added = doc.AddEntity(attr, tags.data(), colour, values.data(), text.c_str(), face.c_str());
        // A room's label stays its room's.
        if (added != nullptr && old.parent != nullptr) {
            added->parent = old.parent;
            added->ownerClass = old.ownerClass;
            added->serial = old.serial;
        }
        return added;
    });
}

int EditLeaderTextProperties(CQuorvelView* view, Entity* entity)
{
    CChangeLineTextDlg dialog;
    // The subtype holds the style in its tens and the terminator in its units: 23 is style 2 with
    // terminator 3. It is put together the same way below.
    dialog.style = entity->subtype / 10;
    dialog.terminator = entity->subtype % 10;
    dialog.height = ValueAt(*entity, 2);
    dialog.width = ValueAt(*entity, 3);
    dialog.angle = ValueAt(*entity, 4);
    dialog.text = entity->text;
    dialog.face = FaceOf(*entity);
    dialog.colour = entity->colour;
    // The leader's start and elbow, by their places (a moved leader text
    // carries other tags on them).
    const float startX = ValueAt(*entity, 5);
    const float startY = ValueAt(*entity, 6);
    const float elbowX = ValueAt(*entity, 7);
    const float elbowY = ValueAt(*entity, 8);
    if (dialog.DoModal() != qv::kIdOk)
        return kPropertiesUnchanged;

    // The string is cut before it is placed, since its byte and character counts decide where the
    // text starts.
    const std::string text = OneLineText(dialog.text, kLeaderTextBytes);
    const int style = dialog.style;
    const LeaderTextPlacement place = PlaceLeaderText(style, startX, elbowX, elbowY, dialog.height, text);
    EntityAttr attr = EntityTemplate(*entity);
    attr.type = kEntityLeaderText;
    attr.subtype = static_cast<std::int16_t>(dialog.terminator + 10 * style);
    // Style 0 has no end point, so its last two values are left out of the count; the tags are
    // chosen by the same style.
    attr.valueCount = static_cast<std::int16_t>(style == 0 ? 9 : 11);
    const std::array<float, 11> values = {place.textX, place.textY, dialog.height, dialog.width, dialog.angle,
                                          startX,      startY,      elbowX,        elbowY,       place.endX,
                                          place.endY};
    return ReplaceWithEntity(view, entity, attr, LeaderTextTags(style).data(), dialog.colour, values.data(),
                             text.c_str(), dialog.face.c_str());
}
