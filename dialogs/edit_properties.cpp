#include "dialogs/edit_properties.h"

#include "dialogs/property_editors.h"
#include "model/entity.h"
#include "model/entity_list.h"
#include "model/entity_replacement.h"
#include "model/quorvel2_doc.h"
#include "model/settings_globals.h"

namespace {

EditPropertiesHook g_hook = nullptr;
PropertyEditViewAccess g_view;

void DrawChanged(CQuorvelView* view, const Entity* entity)
{
    if (g_view.draw != nullptr && entity != nullptr)
        g_view.draw(view, entity);
}

// The protection check of every change, after OK and before anything
// changes: the mode's message once.
bool Refused(CQuorvel2Doc& doc)
{
    return doc.RefuseIfProtected();
}

// What the drawing was before a replacement's new entities were added: a
// confirmation that changes nothing is taken back to it.
struct BeforeAdd {
    explicit BeforeAdd(const CQuorvel2Doc& doc)
        : modified(doc.IsModified()), appended(doc.m_entities.appendedSinceDiscard)
    {
    }
    bool modified;
    bool appended;
};

// The end of a replacement: nothing added, or only the marked entities over
// again, keeps the old entities and the undo of the edit before; else the
// new one is drawn and recorded as the edit's.
int FinishChange(CQuorvel2Doc& doc, CQuorvelView* view, Entity* added, const BeforeAdd& before)
{
    if (added == nullptr) {
        KeepReplaced(doc);
        return kPropertiesUnchanged;
    }
    if (ReplacementChangesNothing(doc, added)) {
        WithdrawReplacement(doc, added, before.modified, before.appended);
        return kPropertiesUnchanged;
    }
    DrawChanged(view, added);
    FinishReplacement(doc, added);
    return kPropertiesApplied;
}

}  // namespace

PropertyEditor PropertyEditorOf(int type)
{
    if (type >= kEntityFittingFirst && type <= kEntityFittingLast)
        return &EditTateguProperties;
    switch (type) {
    case kEntityPoint: return &EditPointProperties;
    case kEntityLine:
    case kEntityHGuide:
    case kEntityVGuide: return &EditLineProperties;
    case kEntitySpline:
    case kEntityFreehand: return &EditCurveProperties;
    case kEntityCircle:
    case kEntityArc: return &EditCircleArcProperties;
    case kEntityText: return &EditTextProperties;
    case kEntityLeaderText: return &EditLeaderTextProperties;
    case kEntityDimension: return &EditDimensionProperties;
    case kEntityPaint: return &EditPaintProperties;
    case kEntityHatch: return &EditHatchProperties;
    case kEntityImage: return &EditImageProperties;
    case kEntityPolygon: return &EditPolygonProperties;
    // Rooms only outside CAD drawing mode (EditEntityProperties sees to it).
    case kEntityRoomRect:
    case kEntityRoomLines: return &EditRoomProperties;
    case kEntityStairs:
    case kEntityStairs2: return &EditStairsProperties;
    case kEntityEquipment: return &EditSetubiProperties;
    case kEntityPillar: return &EditHashiraProperties;
    // The module reference point, room outlines, parts, walls and the area
    // table have none.
    default: return nullptr;
    }
}

int EditEntityProperties(CQuorvelView* view, Entity* entity)
{
    if (entity == nullptr)
        return 0;
    if (g_hook != nullptr)
        return g_hook(view, entity);
    if (!HasPropertyDialog(*entity))
        return 0;
    return PropertyEditorOf(entity->type)(view, entity);
}

bool HasPropertyDialog(const Entity& entity)
{
    return PropertyEditorOf(entity.type) != nullptr && !(IsRoomType(entity.type) && CadMode != 0);
}

EditPropertiesHook SetEditPropertiesHook(EditPropertiesHook hook)
{
    EditPropertiesHook previous = g_hook;
    g_hook = hook;
    return previous;
}

PropertyEditViewAccess SetPropertyEditViewAccess(PropertyEditViewAccess access)
{
    PropertyEditViewAccess previous = g_view;
    g_view = access;
    return previous;
}

CQuorvel2Doc* PropertyEditDocument(CQuorvelView* view)
{
    return g_view.document != nullptr ? g_view.document(view) : nullptr;
}

int ReplaceProperties(CQuorvelView* view, Entity* old, const AddReplacement& add)
{
    CQuorvel2Doc* doc = PropertyEditDocument(view);
    if (doc == nullptr || old == nullptr || Refused(*doc))
        return kPropertiesUnchanged;
    // The undo of the edit before ends only once there is a change to record
    // (DetachMarkedEntities, ReplaceChildForUndo).
    const BeforeAdd before(*doc);
    if (old->parent != nullptr) {
        Entity* added = add(*doc);
        if (added == nullptr)
            return kPropertiesUnchanged;
        if (added->parent == old->parent) {
            if (SameChildFields(*old, *added)) {
                WithdrawReplacement(*doc, added, before.modified, before.appended);
                return kPropertiesUnchanged;
            }
            if (ReplaceChildForUndo(&doc->m_entities, old, added)) {
                DrawChanged(view, added);
                return kPropertiesApplied;
            }
        }
        // A replacement that does not stay a child of the same owner takes
        // the single form after all.
        MarkReplaced(*doc, old);
        return FinishChange(*doc, view, added, before);
    }
    MarkReplaced(*doc, old);
    return FinishChange(*doc, view, add(*doc), before);
}

int ReplaceWithEntity(CQuorvelView* view, Entity* old, const EntityAttr& attr, const std::int16_t* tags,
                      COLORREF colour, const float* values, const char* text, const char* font)
{
    return ReplaceProperties(view, old, [&](CQuorvel2Doc& doc) {
        return doc.AddEntity(attr, tags, colour, values, text, font);
    });
}

int ReplaceGroupProperties(CQuorvelView* view, Entity* owner, const AddReplacement& add)
{
    CQuorvel2Doc* doc = PropertyEditDocument(view);
    if (doc == nullptr || owner == nullptr || Refused(*doc))
        return kPropertiesUnchanged;
    const BeforeAdd before(*doc);
    MarkReplaced(*doc, owner);
    for (Entity* e = doc->m_entities.head; e != nullptr; e = e->next)
        if (e->parent == owner && e->type != kEntityModuleRef)
            MarkReplaced(*doc, e);
    return FinishChange(*doc, view, add(*doc), before);
}

int ChangePropertiesInPlace(CQuorvelView* view, Entity* entity, const std::function<void(Entity&)>& change)
{
    CQuorvel2Doc* doc = PropertyEditDocument(view);
    if (doc == nullptr || entity == nullptr || Refused(*doc))
        return kPropertiesUnchanged;
    Entity changed = *entity;
    change(changed);
    if (changed.word3 == entity->word3 && changed.colour == entity->colour && changed.values == entity->values)
        return kPropertiesUnchanged;
    change(*entity);
    entity->state = kStateNormal;
    // Without an undo the change must still not be lost at close.
    doc->SetModifiedFlag(true);
    DrawChanged(view, entity);
    return kPropertiesApplied;
}
