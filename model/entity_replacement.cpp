#include "model/entity_replacement.h"

#include "model/entity_list.h"
#include "model/quorvel2_doc.h"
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
