#include "model/entity_list.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/intrusive_list.h"
#include "model/wall_lines.h"
#include "platform/cp932_literal.h"

namespace {

constexpr int kMaxOwnerDepth = 16;
constexpr auto& kRedoError001 = "001:やり直しエラー！"_cp932;
constexpr auto& kRedoError002 = "002:やり直しエラー！"_cp932;
constexpr auto& kSwapError011 = "011:入換えエラー！"_cp932;

void Report(EntityList* list, const char* text, bool beep)
{
    if (list->onMessage)
        list->onMessage(text, beep);
}

// A chain, along `next`, has left the list: the handles of its entities
// become empty and the hook hears of each.
void NotifyDetached(EntityList* list, Entity* first)
{
    for (Entity* e = first; e != nullptr; e = e->next) {
        e->heldMark.Release();
        if (list->onDetach)
            list->onDetach(e);
    }
}

// Whether `e` is one of the list's entities (a walk from the head: an entity
// of a detached chain can look linked to its neighbours).
bool InList(const EntityList* list, const Entity* e)
{
    if (e == nullptr)
        return false;
    for (const Entity* x = list->head; x != nullptr; x = x->next) {
        if (x == e)
            return true;
    }
    return false;
}

// Whether `e` lies in the list's run from `e` to the tail; walks back from
// the tail, so it costs the length of that run.
bool InTailRun(const EntityList* list, const Entity* e)
{
    for (const Entity* x = list->tail; x != nullptr; x = x->prev) {
        if (x == e)
            return true;
    }
    return false;
}

// Cuts the list before `e` (which is in it): `e` and everything after it
// become a detached chain beginning at `e`.
void CutBefore(EntityList* list, Entity* e)
{
    ++list->removalSerial;
    if (e->prev != nullptr) {
        e->prev->next = nullptr;
        list->tail = e->prev;
    } else {
        list->head = nullptr;
        list->tail = nullptr;
    }
    e->prev = nullptr;
    NotifyDetached(list, e);
}

// Appends a detached chain at the tail. One walk along the chain finds its
// last entity and tells the hook of each (the chain is in the list by then;
// the tail is set once the walk is done).
void AppendChain(EntityList* list, Entity* first)
{
    if (first == nullptr)
        return;
    first->prev = list->tail;
    if (list->tail != nullptr)
        list->tail->next = first;
    else
        list->head = first;
    Entity* last = first;
    for (Entity* e = first; e != nullptr; e = e->next) {
        last = e;
        if (list->onRestore)
            list->onRestore(e);
    }
    list->tail = last;
}


// Before `e` leaves the list for good: an undo pointer that refers to it
// while it is in the list moves on to its successor.
void ForgetListReference(EntityList* list, Entity* e)
{
    const int s = list->undoState;
    if ((s == kUndoNone || s == kUndoReplaced) && list->copiesHead == e)
        list->copiesHead = e->next;
    // A replaced child stands alone: nothing takes its place.
    if (s == kUndoChildReplaced && list->copiesHead == e)
        list->copiesHead = nullptr;
    if (s == kUndoChildReplaceUndone && list->undoHead == e)
        list->undoHead = nullptr;
    if ((s == kUndoReappended || s == kUndoReplaceUndone) && list->undoHead == e) {
        list->undoHead = e->next;
        if (list->undoHead == nullptr && s == kUndoReappended)
            list->undoState = kUndoNone;
    }
}

// Frees one entity, calling the list's onFree first (no list: no hook).
void FreeEntity(EntityList* list, Entity* e)
{
    if (list != nullptr) {
        ++list->freeSerial;
        if (list->onFree)
            list->onFree(e);
    }
    delete e;
}

void FreeSilently(Entity* first)
{
    DeleteChain(first);
}

void ClearUndoFields(EntityList* list)
{
    list->undoHead = nullptr;
    list->undoTail = nullptr;
    list->copiesHead = nullptr;
    list->undoState = kUndoNone;
    list->appendedSinceDiscard = false;
}

// Ends the undo: hands over the chains that are detached in the current undo
// state (the caller frees them) and clears the undo fields.
void TakeDetachedChains(EntityList* list, Entity** undoChain, Entity** copiesChain)
{
    const int s = list->undoState;
    *undoChain = (s == kUndoNone || s == kUndoDetached || s == kUndoReplaced || s == kUndoChildReplaced)
                     ? list->undoHead
                     : nullptr;
    *copiesChain = (s == kUndoReplaceUndone || s == kUndoChildReplaceUndone) ? list->copiesHead : nullptr;
    ClearUndoFields(list);
}

// Calls `step` on every entity in state -1, in list order; `step` may take
// the entity out of the list.
template <typename Step>
void ForEachMarked(EntityList* list, Step step)
{
    for (Entity* e = list->head; e != nullptr;) {
        Entity* next = e->next;
        if (e->state == kStateMarked)
            step(e);
        e = next;
    }
}

// Appends an unlinked entity to the chain *first .. *last (both null for an
// empty chain).
void AppendToChain(Entity** first, Entity** last, Entity* e)
{
    if (*last != nullptr) {
        (*last)->next = e;
        e->prev = *last;
    } else {
        *first = e;
    }
    *last = e;
}

// Undo and redo of a replaced child: `out` (in the list) leaves, and `in`
// (a detached entity) takes its very place, so that the child keeps its
// place in its owner's run (CAD drawing mode's lines may follow the run).
void SwapChild(EntityList* list, Entity* out, Entity* in)
{
    in->prev = out->prev;
    in->next = out->next;
    if (out->prev != nullptr)
        out->prev->next = in;
    else
        list->head = in;
    if (out->next != nullptr)
        out->next->prev = in;
    else
        list->tail = in;
    out->prev = nullptr;
    out->next = nullptr;
    ++list->removalSerial;
    ++list->layoutSerial;
    NotifyDetached(list, out);
    if (list->onRestore)
        list->onRestore(in);
}

void ResetCounters(EntityList* list)
{
    list->nextRoomSerial = 1;
    list->nextObjectSerial = 1;
    list->nextPartSerial = 1;
}

} // namespace

std::uint64_t NewLayoutSerial()
{
    // Each list counts its own changes from its start upwards, far below
    // the start of the next list.
    static std::uint64_t lists = 0;
    return ++lists << 32;
}

EntityList::~EntityList()
{
    DeleteAllEntities(this);
}

void FreeDetachedChain(EntityList* list, Entity* first)
{
    if (list != nullptr && list->onFreeChain && first != nullptr) {
        ++list->freeSerial;
        list->onFreeChain(first);
        DeleteChain(first);
        return;
    }
    for (Entity* e = first; e != nullptr;) {
        Entity* next = e->next;
        FreeEntity(list, e);
        e = next;
    }
}

void DiscardUndo(EntityList* list)
{
    if (list == nullptr)
        return;
    Entity* undoChain = nullptr;
    Entity* copiesChain = nullptr;
    TakeDetachedChains(list, &undoChain, &copiesChain);
    FreeDetachedChain(list, undoChain);
    FreeDetachedChain(list, copiesChain);
}

void ToggleUndo(EntityList* list)
{
    // An empty list has nothing to undo, but may take back a detached chain:
    // a drawing without its module reference point can be emptied.
    if (list == nullptr || (list->tail == nullptr && list->undoState != kUndoDetached))
        return;
    switch (list->undoState) {
    case kUndoNone: {
        // A chain left behind by a reported inconsistency is given up first.
        if (list->undoHead != nullptr) {
            FreeDetachedChain(list, list->undoHead);
            list->undoHead = nullptr;
            list->undoTail = nullptr;
        }
        // A pending copy is removed as a whole; otherwise the last owner with
        // its children, or the last entity, when an edit appended them.
        Entity* group = nullptr;
        const bool copyPending = list->copiesHead != nullptr && InTailRun(list, list->copiesHead);
        if (!copyPending && !list->appendedSinceDiscard)
            break;
        if (copyPending)
            group = list->copiesHead;
        else if (list->tail->parent != nullptr && InTailRun(list, list->tail->parent))
            group = list->tail->parent;
        else
            group = list->tail;
        list->copiesHead = nullptr;
        list->undoHead = group;
        CutBefore(list, group);
        list->undoState = kUndoDetached;
        break;
    }
    case kUndoDetached:
        if (list->undoHead == nullptr) {
            Report(list, kRedoError001, false);
            list->undoState = kUndoNone;
            break;
        }
        AppendChain(list, list->undoHead);
        list->undoState = kUndoReappended;
        break;
    case kUndoReappended:
        if (list->undoHead == nullptr || !InTailRun(list, list->undoHead)) {
            list->undoHead = nullptr;
            list->undoState = kUndoNone;
            break;
        }
        CutBefore(list, list->undoHead);
        list->undoState = kUndoDetached;
        break;
    case kUndoReplaced:
        if (list->copiesHead == nullptr || !InTailRun(list, list->copiesHead)) {
            Report(list, kRedoError002, false);
            list->copiesHead = nullptr;
            list->undoState = kUndoNone;
            break;
        }
        // The new entities may be the whole list: cutting then empties it.
        CutBefore(list, list->copiesHead);
        AppendChain(list, list->undoHead);
        list->undoState = kUndoReplaceUndone;
        break;
    case kUndoReplaceUndone:
        if (list->undoHead != nullptr && InTailRun(list, list->undoHead))
            CutBefore(list, list->undoHead);
        AppendChain(list, list->copiesHead);
        list->undoState = kUndoReplaced;
        break;
    case kUndoChildReplaced:
    case kUndoChildReplaceUndone: {
        const bool undo = list->undoState == kUndoChildReplaced;
        Entity* out = undo ? list->copiesHead : list->undoHead;
        Entity* in = undo ? list->undoHead : list->copiesHead;
        if (out == nullptr || in == nullptr || !InList(list, out)) {
            Report(list, kRedoError002, false);
            // The detached child is given up; what is in the list stays.
            ClearUndoFields(list);
            FreeDetachedChain(list, in);
            break;
        }
        SwapChild(list, out, in);
        list->undoState = undo ? kUndoChildReplaceUndone : kUndoChildReplaced;
        break;
    }
    default:
        break;
    }
}

bool HasUndo(const EntityList* list)
{
    if (list == nullptr)
        return false;
    if (list->tail == nullptr)
        return list->undoState == kUndoDetached && list->undoHead != nullptr;
    if (list->undoState != kUndoNone)
        return true;
    return list->appendedSinceDiscard || (list->copiesHead != nullptr && InTailRun(list, list->copiesHead));
}

void DetachEntityForUndo(Entity* entity, EntityList* list)
{
    if (list == nullptr || !InList(list, entity))
        return;
    DiscardUndo(list);
    UnlinkEntity(list, entity);
    list->undoHead = entity;
    list->undoTail = entity;
    list->undoState = kUndoDetached;
    NotifyDetached(list, entity);
}

void DetachGroupForUndo(Entity* owner, EntityList* list)
{
    if (list == nullptr || !InList(list, owner))
        return;
    DiscardUndo(list);
    Entity* last = owner;
    while (last->next != nullptr && last->next->parent == owner)
        last = last->next;
    ++list->removalSerial;
    UnlinkRun(list, owner, last);
    list->undoHead = owner;
    list->undoTail = last;
    list->undoState = kUndoDetached;
    NotifyDetached(list, owner);
}

EntityList* DetachMarkedEntities(EntityList* list)
{
    if (list == nullptr)
        return list;
    // What the edit appended before stays its to undo.
    const bool appended = list->appendedSinceDiscard;
    DiscardUndo(list);
    list->appendedSinceDiscard = appended;
    ForEachMarked(list, [list](Entity* e) {
        e->state = kStateNormal;
        UnlinkEntity(list, e);
        AppendToChain(&list->undoHead, &list->undoTail, e);
        list->undoState = kUndoDetached;
        if (list->onDetach)
            list->onDetach(e);
    });
    return list;
}

bool ReplaceChildForUndo(EntityList* list, Entity* old, Entity* replacement)
{
    if (list == nullptr || old == nullptr || replacement == nullptr || old == replacement ||
        old->parent == nullptr || !InList(list, old) || !InList(list, replacement) ||
        !InList(list, old->parent))
        return false;
    DiscardUndo(list);
    UnlinkEntity(list, replacement);
    // A child carries its owner's class, serial and floats, whatever built
    // the replacement.
    replacement->ownerClass = old->ownerClass;
    replacement->serial = old->serial;
    replacement->aux1 = old->aux1;
    replacement->aux2 = old->aux2;
    replacement->aux3 = old->aux3;
    SwapChild(list, old, replacement);
    old->state = kStateNormal;
    list->undoHead = old;
    list->undoTail = old;
    list->copiesHead = replacement;
    list->undoState = kUndoChildReplaced;
    return true;
}

void MarkUndoGroup(EntityList* list, Entity* firstNew)
{
    if (list == nullptr || firstNew == nullptr)
        return;
    if (list->copiesHead != nullptr) {
        Report(list, kSwapError011, true);
        return;
    }
    // The edit should have begun with DiscardUndo; an undo still held would
    // otherwise be lost track of.
    if (list->undoState != kUndoNone || list->undoHead != nullptr)
        DiscardUndo(list);
    list->copiesHead = firstNew;
    list->undoState = kUndoNone;
}

Entity* UnlinkMarkedEntities(EntityList* list)
{
    if (list == nullptr)
        return nullptr;
    Entity* first = nullptr;
    Entity* last = nullptr;
    ForEachMarked(list, [&](Entity* e) {
        ForgetListReference(list, e);
        UnlinkEntity(list, e);
        AppendToChain(&first, &last, e);
        if (list->onDetach)
            list->onDetach(e);
    });
    return first;
}

void PurgeMarkedEntities(EntityList* list)
{
    if (list == nullptr)
        return;
    ForEachMarked(list, [list](Entity* e) {
        ForgetListReference(list, e);
        UnlinkEntity(list, e);
        FreeEntity(list, e);
    });
}

void UnlinkEntity(EntityList* list, Entity* e)
{
    ++list->removalSerial;
    UnlinkNode(list, e);
    e->heldMark.Release();
}

void FreeAllEntities(EntityList* list)
{
    if (list == nullptr)
        return;
    Entity* undoChain = nullptr;
    Entity* copiesChain = nullptr;
    ++list->layoutSerial;
    TakeDetachedChains(list, &undoChain, &copiesChain);
    FreeSilently(undoChain);
    FreeSilently(copiesChain);
    FreeSilently(list->parkedOutlines);
    list->parkedOutlines = nullptr;
    if (list->head == nullptr)
        return;
    FreeSilently(list->head);
    list->head = nullptr;
    list->tail = nullptr;
    ResetCounters(list);
}

int FreeEntityChain(Entity* first, EntityList* list)
{
    if (first == nullptr)
        return 0;
    FreeSilently(first);
    if (list != nullptr) {
        ++list->layoutSerial;
        list->head = nullptr;
        list->tail = nullptr;
        ClearUndoFields(list);
        ResetCounters(list);
    }
    return 1;
}

void DeleteAllEntities(EntityList* list)
{
    if (list == nullptr)
        return;
    Entity* undoChain = nullptr;
    Entity* copiesChain = nullptr;
    TakeDetachedChains(list, &undoChain, &copiesChain);
    FreeAllEntities(list);
    FreeEntityChain(undoChain, list);
    FreeEntityChain(copiesChain, list);
}

int AppendModuleReference(EntityList* list, float moduleValue)
{
    EntityAttr attr;
    attr.type = kEntityModuleRef;
    attr.valueCount = 3;
    const std::int16_t tags[3] = {kTagX, kTagY, kTagHeight};
    const float values[3] = {0.0f, 0.0f, moduleValue};
    const bool appended = list->appendedSinceDiscard;
    const int result = CreateEntity(attr, nullptr, list, tags, 0, values, nullptr);
    list->appendedSinceDiscard = appended;
    return result;
}

void AppendEntities(EntityList* to, EntityList* from)
{
    if (to == nullptr || from == nullptr || to == from || from->head == nullptr)
        return;
    DiscardUndo(from);
    from->head->prev = to->tail;
    if (to->tail != nullptr)
        to->tail->next = from->head;
    else
        to->head = from->head;
    to->tail = from->tail;
    to->nextRoomSerial = std::max(to->nextRoomSerial, from->nextRoomSerial);
    to->nextObjectSerial = std::max(to->nextObjectSerial, from->nextObjectSerial);
    to->nextPartSerial = std::max(to->nextPartSerial, from->nextPartSerial);
    ++to->layoutSerial;
    ++from->layoutSerial;
    from->head = from->tail = nullptr;
    ResetCounters(from);
}

float SumRoomArea(const EntityList* list, int floor)
{
    float sum = 0.0f;
    if (list == nullptr)
        return sum;
    for (const Entity* e = list->head; e != nullptr; e = e->next) {
        if (IsRoomType(e->type) && e->floor == floor && e->state != kStateMarked)
            sum += e->aux3;
    }
    return sum;
}

Entity* FindAreaTable(const EntityList* list)
{
    for (Entity* e = list != nullptr ? list->head : nullptr; e != nullptr; e = e->next)
        if (e->type == kEntityAreaTable)
            return e;
    return nullptr;
}

// ---- Owners and their children

bool IsDescendantOf(const Entity* e, const Entity* owner)
{
    if (e == nullptr || owner == nullptr)
        return false;
    // Owners nest a few levels at most (a part, its member, the member's
    // children); the bound keeps a damaged chain from leading round forever.
    int depth = 0;
    for (const Entity* p = e->parent; p != nullptr && depth < kMaxOwnerDepth; p = p->parent, ++depth)
        if (p == owner)
            return true;
    return false;
}

Entity* AfterOwnerRun(const Entity* owner)
{
    if (owner == nullptr)
        return nullptr;
    Entity* e = owner->next;
    while (e != nullptr && IsDescendantOf(e, owner))
        e = e->next;
    return e;
}

namespace {

// A child kept in its owner's run (CAD drawing mode's lines stand apart).
bool KeptWithOwner(const Entity& e) { return e.parent != nullptr && !IsGeneratedLine(&e); }

}  // namespace

bool OwnerRunCheck::InPlace(const Entity& e)
{
    if (KeptWithOwner(e)) {
        while (!open_.empty() && open_.back() != e.parent)
            open_.pop_back();
        if (open_.empty())
            return false;
    } else {
        open_.clear();
    }
    open_.push_back(&e);
    return true;
}

const Entity* FindChildOutOfPlace(const EntityList& list)
{
    OwnerRunCheck check;
    for (const Entity* e = list.head; e != nullptr; e = e->next) {
        if (!check.InPlace(*e))
            return e;
    }
    return nullptr;
}

void GroupChildrenWithOwners(EntityList* list)
{
    if (list == nullptr || FindChildOutOfPlace(*list) == nullptr)
        return;
    std::unordered_set<const Entity*> inList;
    std::size_t count = 0;
    for (const Entity* e = list->head; e != nullptr; e = e->next, ++count)
        inList.insert(e);
    // Each owner's children in list order; the rest stay in order as roots.
    std::unordered_map<const Entity*, std::vector<Entity*>> children;
    std::vector<Entity*> roots;
    for (Entity* e = list->head; e != nullptr; e = e->next) {
        if (KeptWithOwner(*e) && inList.count(e->parent) != 0)
            children[e->parent].push_back(e);
        else
            roots.push_back(e);
    }
    std::vector<Entity*> order;
    order.reserve(count);
    std::vector<Entity*> pending;
    for (Entity* root : roots) {
        pending.push_back(root);
        while (!pending.empty()) {
            Entity* e = pending.back();
            pending.pop_back();
            order.push_back(e);
            auto it = children.find(e);
            if (it != children.end())
                pending.insert(pending.end(), it->second.rbegin(), it->second.rend());
        }
    }
    // Parents that lead round in a circle reach no root: nothing is moved.
    if (order.size() != count)
        return;
    Entity* prev = nullptr;
    for (Entity* e : order) {
        e->prev = prev;
        if (prev != nullptr)
            prev->next = e;
        prev = e;
    }
    order.back()->next = nullptr;
    list->head = order.front();
    list->tail = order.back();
    ++list->layoutSerial;
}
