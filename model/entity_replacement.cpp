#include "model/entity_replacement.h"

#include <vector>

#include "model/entity_list.h"
#include "model/quorvel2_doc.h"
#include "model/settings_globals.h"
#include "model/snap_list.h"

void BeginReplacement(CQuorvel2Doc& doc)
{
    DiscardUndo(&doc.m_entities);
}

void MarkReplaced(CQuorvel2Doc& doc, Entity* old)
{
    if (old == nullptr)
        return;
    old->state = kStateMarked;
    SetSnapGroupFlag(&doc.m_snaps, kSnapOff, old);
}

void FinishReplacement(CQuorvel2Doc& doc, Entity* firstNew)
{
    EntityList* list = &doc.m_entities;
    DetachMarkedEntities(list);
    if (firstNew != nullptr && list->undoHead != nullptr) {
        list->copiesHead = firstNew;
        list->undoState = kUndoReplaced;
    }
}

void KeepReplaced(CQuorvel2Doc& doc)
{
    for (Entity* e = doc.m_entities.head; e != nullptr; e = e->next) {
        if (e->state == kStateMarked) {
            e->state = kStateNormal;
            SetSnapGroupFlag(&doc.m_snaps, kSnapActive, e);
        }
    }
}

Entity* ReplaceAreaTable(CQuorvel2Doc& doc, Entity* table)
{
    if (table == nullptr)
        return nullptr;
    std::vector<Entity*> marked{table};
    for (Entity* e = doc.m_entities.head; e != nullptr; e = e->next)
        if (e->parent == table)
            marked.push_back(e);
    for (Entity* e : marked)
        MarkReplaced(doc, e);
    Entity* added = doc.AddAreaTableInPlaceOf(*table);
    if (added == nullptr)
        for (Entity* e : marked) {
            e->state = kStateNormal;
            SetSnapGroupFlag(&doc.m_snaps, kSnapActive, e);
        }
    return added;
}

void FinishDeletion(CQuorvel2Doc& doc)
{
    bool roomGoes = false;
    for (const Entity* e = doc.m_entities.head; e != nullptr && !roomGoes; e = e->next)
        roomGoes = e->state == kStateMarked && IsRoomType(e->type);
    Entity* table = roomGoes && AreaTableShown ? FindAreaTable(&doc.m_entities) : nullptr;
    Entity* added = table != nullptr && table->state != kStateMarked ? ReplaceAreaTable(doc, table) : nullptr;
    FinishReplacement(doc, added);
}
