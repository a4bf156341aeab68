// The view's side of property editing (dialogs/edit_properties.h): the
// drawing document the view shows and the drawing of a changed entity at
// once, installed when the program starts.
#include <memory>

#include "dialogs/edit_properties.h"
#include "model/entity.h"
#include "view/entity_painter.h"
#include "view/quorvel_view.h"

namespace {

CQuorvel2Doc* DocumentOfView(CQuorvelView* view)
{
    return view != nullptr ? view->GetDrawingDocument() : nullptr;
}

void DrawChangedEntity(CQuorvelView* view, const Entity* entity)
{
    if (view == nullptr || entity == nullptr || !view->HasWindow())
        return;
    std::unique_ptr<qv::Dc> dc = view->GetClientDc();
    if (IsRoomType(entity->type))
        view->DrawRoomEntity(*dc, 0, entity);
    else if (IsObjectType(entity->type))
        view->DrawObjectEntity(entity, *dc, 0);
    else
        DrawEntityGroup(*view, nullptr, *dc, entity);
}

const bool installed = [] {
    SetPropertyEditViewAccess({&DocumentOfView, &DrawChangedEntity});
    return true;
}();

}  // namespace
