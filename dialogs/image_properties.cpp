// The property editor of images: the rectangle and the file change; the
// colour, the pen word and the side drawn pass through.
#include <algorithm>
#include <array>

#include "dialogs/change_image_dlg.h"
#include "dialogs/edit_properties.h"
#include "dialogs/property_editors.h"
#include "model/drawing_file_loss.h"
#include "model/entity.h"
#include "model/quorvel2_doc.h"
#include "model/user_origin.h"
#include "platform/message_box.h"

int EditImageProperties(CQuorvelView* view, Entity* entity)
{
    CChangeImageDlg dialog;
    dialog.x1 = ValueAt(*entity, 0) - kUserOriginX;
    dialog.y1 = ValueAt(*entity, 1) - kUserOriginY;
    dialog.x2 = ValueAt(*entity, 2) - kUserOriginX;
    dialog.y2 = ValueAt(*entity, 3) - kUserOriginY;
    dialog.path = entity->text;
    dialog.checkChange = [&dialog]() {
        return RefusalOfLoss(FindDrawingFileLoss(kEntityImage, {}, dialog.path), CChangeImageDlg::kPathEdit, "");
    };
    if (dialog.DoModal() != qv::kIdOk)
        return kPropertiesUnchanged;

    EntityAttr attr = EntityTemplate(*entity);
    attr.type = kEntityImage;
    attr.valueCount = 4;
    const std::array<std::int16_t, 4> tags = {kTagX, kTagY, kTagX2, kTagY2};
    // The corners are kept lower left and upper right, whichever way they
    // were typed (a width or height below 0 included), so that a click on
    // the picture picks it again.
    const std::array<float, 4> values = {std::min(dialog.x1, dialog.x2) + kUserOriginX,
                                         std::min(dialog.y1, dialog.y2) + kUserOriginY,
                                         std::max(dialog.x1, dialog.x2) + kUserOriginX,
                                         std::max(dialog.y1, dialog.y2) + kUserOriginY};
    const std::string path = ImageEntityPath(dialog.path);
    return ReplaceWithEntity(view, entity, attr, tags.data(), entity->colour, values.data(), path.c_str());
}
