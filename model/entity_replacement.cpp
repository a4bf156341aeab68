/*
 * Swaps entities for new ones, or deletes them, as one undoable edit. Old entities are at first
 * only marked and stay linked in the list while the new ones join at its tail, so the two sets can
 * still be compared, withdrawn or kept. FinishReplacement then detaches the marked ones, so those
 * checks must come before it. The state field of the entities and the undo fields of the list
 * carry the edit from call to call.
 */
#include "model/entity_replacement.h"

#include <unordered_map>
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
    // Tested after the detach, because that is what fills the undo chain. If nothing moved there
    // is no old entity to bring back, and the new ones are not recorded.
    if (firstNew != nullptr && list->undoHead != nullptr) {
        list->copiesHead = firstNew;
        list->undoState = kUndoReplaced;
    }
}

namespace {

bool SameOwnFields(const Entity& a, const Entity& b)
{
    return a.type == b.type && a.subtype == b.subtype && a.word2 == b.word2 && a.word3 == b.word3 &&
           a.floor == b.floor && a.layer == b.layer && a.valueCount == b.valueCount && a.colour == b.colour &&
           a.tags == b.tags && a.values == b.values && a.text == b.text && a.font == b.font;
}

}  // namespace

bool SameChildFields(const Entity& old, const Entity& replacement)
{
    return old.parent == replacement.parent && SameOwnFields(old, replacement);
}

bool ReplacementChangesNothing(const CQuorvel2Doc& doc, const Entity* firstNew)
{
    if (firstNew == nullptr)
        return false;
    std::vector<const Entity*> olds;
    for (const Entity* e = doc.m_entities.head; e != nullptr && e != firstNew; e = e->next)
        if (e->state == kStateMarked)
            olds.push_back(e);
    std::vector<const Entity*> news;
    for (const Entity* e = firstNew; e != nullptr; e = e->next)
        news.push_back(e);
    if (olds.size() != news.size())
        return false;
    std::unordered_map<const Entity*, std::size_t> oldPlace, newPlace;
    for (std::size_t i = 0; i < olds.size(); ++i) {
        oldPlace[olds[i]] = i;
        newPlace[news[i]] = i;
    }
    for (std::size_t i = 0; i < olds.size(); ++i) {
        const Entity& o = *olds[i];
        const Entity& n = *news[i];
        // An owner inside the replaced set has a new address, so places are compared: a child
        // whose old owner is at place 0 needs a new owner at place 0. An owner outside the set
        // must be the same pointer.
        const auto op = oldPlace.find(o.parent);
        const auto np = newPlace.find(n.parent);
        const bool sameOwner = op != oldPlace.end() || np != newPlace.end()
                                   ? op != oldPlace.end() && np != newPlace.end() && op->second == np->second
                                   : o.parent == n.parent;
        if (!sameOwner || !SameOwnFields(o, n) || o.ownerClass != n.ownerClass || o.aux1 != n.aux1 ||
            o.aux2 != n.aux2 || o.aux3 != n.aux3)
            return false;
    }
    return true;
}

void WithdrawReplacement(CQuorvel2Doc& doc, Entity* firstNew, bool wasModified, bool appended)
{
    EntityList* list = &doc.m_entities;
    // Must come before the new entities are marked: the purge goes by the mark and would otherwise
    // take the old ones too.
    KeepReplaced(doc);
    for (Entity* e = firstNew; e != nullptr; e = e->next)
        e->state = kStateMarked;
    PurgeMarkedEntities(list);
    list->appendedSinceDiscard = appended;
    doc.SetModifiedFlag(wasModified);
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
    // Restores just the entities marked above. KeepReplaced would also revive the rooms that a
    // surrounding deletion has marked to go.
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
    // A table that is itself marked is not rebuilt. With a null result FinishReplacement records a
    // plain deletion.
    Entity* added = table != nullptr && table->state != kStateMarked ? ReplaceAreaTable(doc, table) : nullptr;
    FinishReplacement(doc, added);
}
