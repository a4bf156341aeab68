#pragma once

// Operations on the entity list and the one-level undo.
//
// The undo keeps one edit: a chain of entities detached from the list
// (`undoHead`), the first new entity of the last replacement or copy
// (`copiesHead`) and `undoState`. ToggleUndo swaps the list between its
// state before and after the last edit; calling it again swaps back. Every
// edit begins with DiscardUndo, which frees for good what the previous edit
// left for undo. The edits use three patterns, all after DiscardUndo:
//  1. Add: append the new entity and its children; undoState stays 0.
//  2. Delete: mark the entities -1 and DetachMarkedEntities, or call
//     DetachEntityForUndo or DetachGroupForUndo; undoState becomes 1.
//  3. Replace: mark the entities to replace -1, add the new ones, call
//     DetachMarkedEntities, then, when a first new entity exists and the undo
//     chain is not empty, set copiesHead to it and undoState to 3.
//     A copy (add only) instead calls MarkUndoGroup with its first new entity.
//
// ToggleUndo by undoState (nothing happens while the list is empty, but for
// the chain of state 1, which an empty list takes back):
//  0: cuts off the last edit's group: everything from copiesHead when a copy
//     is pending, else from the tail's parent when it has one, else the tail
//     alone; the group becomes the undo chain -> 1. Without a pending copy
//     and with nothing appended since the undo was last ended (a drawing
//     just opened or started), nothing happens.
//  1: appends the undo chain back at the tail -> 2.
//  2: cuts the list again before undoHead -> 1.
//  3: cuts the new entities off from copiesHead and appends the replaced
//     entities there -> 4.
//  4: cuts the replaced entities off from undoHead and appends the new
//     entities there -> 3.
//  5: takes the new child (copiesHead) out and puts the old one (undoHead)
//     back in its place -> 6.
//  6: the reverse -> 5.
// Entities taken out call the list's onDetach hook, entities put back its
// onRestore hook, entities freed for good its onFree hook (see EntityList in
// model/entity.h).

#include "model/entity.h"

// ---- Owners and their children
//
// Children follow their owner: every entity with a parent stands in the run
// of entities right after its parent that descend from it (a part's members
// and their own children alike). The list functions keep it so through every
// edit, undo and redo, and whatever reads a drawing groups what it read
// (GroupChildrenWithOwners), so that an owner reaches its children from
// itself, never by a walk over the whole list. The lines CAD drawing mode
// generates for rooms and walls (IsGeneratedLine, model/wall_lines.h) are
// the one exception: built and removed as a whole from every room and wall
// at once, they stand after their owners, apart from them.

// Whether `owner` is e's parent, its parent's parent, and so on.
bool IsDescendantOf(const Entity* e, const Entity* owner);

// The first entity after the owner's run of descendants; null at the tail.
Entity* AfterOwnerRun(const Entity* owner);

// Calls `visit` with every entity of the owner's run, in list order.
template <class Visit>
void ForEachInOwnerRun(Entity* owner, Visit visit)
{
    if (owner == nullptr)
        return;
    for (Entity* e = owner->next; e != nullptr && IsDescendantOf(e, owner);) {
        Entity* next = e->next;
        visit(e);
        e = next;
    }
}

// The first entity of the list that stands outside its parent's run (CAD
// drawing mode's lines aside), or null when every child follows its owner.
const Entity* FindChildOutOfPlace(const EntityList& list);

// The test of FindChildOutOfPlace, one entity at a time, for a walk along a
// list from its head that does more on its way.
class OwnerRunCheck {
public:
    // Whether `e`, the entity after the one given last (the head first),
    // stands in its parent's run, or needs none.
    bool InPlace(const Entity& e);

private:
    // The owners whose run is open at this point of the list, innermost last.
    std::vector<const Entity*> open_;
};

// Moves every child that stands outside its parent's run to the end of that
// run; the order of the list is kept otherwise, and that of each owner's
// children among themselves. A child whose parent is not in the list, and
// CAD drawing mode's lines, stay where they are. The list's layoutSerial is
// bumped when anything moved. Calls no hook.
void GroupChildrenWithOwners(EntityList* list);

// Undo or redo one level.
void ToggleUndo(EntityList* list);

// Whether ToggleUndo would change the list.
bool HasUndo(const EntityList* list);

// Ends the undo of the previous edit: frees the entities detached for it
// (with onFree), forgets a redo and a pending copy; undoState 0, and nothing
// to undo until the next edit appends or takes out entities.
void DiscardUndo(EntityList* list);

// Takes one entity out of the list into a new undo chain; undoState 1.
// Any earlier undo is discarded first. An entity that is not in the list
// (or null) does nothing.
void DetachEntityForUndo(Entity* entity, EntityList* list);

// Takes an owner and the run of its children directly after it out of the
// list into a new undo chain; undoState 1. Any earlier undo is discarded
// first. An owner that is not in the list (or null) does nothing.
void DetachGroupForUndo(Entity* owner, EntityList* list);

// Takes every entity in state -1 out of the list, in list order, into a new
// undo chain, their state reset to 0; undoState 1 when any was found, else 0.
// Any earlier undo is discarded first. Returns the list.
EntityList* DetachMarkedEntities(EntityList* list);

// Replaces the child `old` by `replacement` (both in the list; the
// replacement, just added, shares old's parent) as one edit that keeps the
// child with its owner: `old` goes out into a new undo chain and the
// replacement takes its very place in the list, with old's owner class,
// serial and three floats (a child carries its owner's); copiesHead =
// replacement, undoState 5. Undo and redo swap the two the same way. Any earlier undo is
// discarded first. False, with nothing changed, when either is not in the
// list, they are the same entity or old has no parent in the list.
bool ReplaceChildForUndo(EntityList* list, Entity* old, Entity* replacement);

// Records the first entity of a copy, so that one undo removes it and every
// entity after it. A null entity does nothing; while a copy is already
// pending, beeps and reports "011:入換えエラー！" and records nothing.
void MarkUndoGroup(EntityList* list, Entity* firstNew);

// Unlinks every entity in state -1 without freeing it and without ending the
// undo. Returns them as a chain linked through `next` (null when none), which
// the caller owns: free it with FreeDetachedChain.
Entity* UnlinkMarkedEntities(EntityList* list);

// Frees every entity in state -1 (with onFree).
void PurgeMarkedEntities(EntityList* list);

// Takes `e` (in the list) out of it, linking its neighbours to each other;
// its own prev and next become null. Calls no hook and leaves the undo alone.
void UnlinkEntity(EntityList* list, Entity* e);

// Frees a chain that is not in the list, along `next`, calling onFreeChain
// for the chain first, or where it is not set onFree for each entity.
void FreeDetachedChain(EntityList* list, Entity* first);

// Frees every entity of the list and ends the undo (its detached chains are
// freed too); a non-empty list also gets its three serial counters reset to
// 1. Does not call onFree: the caller clears the snap list as a whole.
void FreeAllEntities(EntityList* list);

// Frees a chain from `first` along `next`, then empties the whole list header
// (head, tail and the undo fields) and resets its counters to 1: only for a
// chain that is the last thing the list holds. 1, or 0 (nothing done) for a
// null first entity. Does not call onFree.
int FreeEntityChain(Entity* first, EntityList* list);

// Frees the list, the undo chain and the copies chain, each entity once.
// Does not call onFree.
void DeleteAllEntities(EntityList* list);

// Appends the module reference point (type 11) that every new drawing holds
// first, carrying `moduleValue`, outside any edit: there is nothing for Undo
// to take after it. 0, or 1 when it could not be allocated.
int AppendModuleReference(EntityList* list, float moduleValue);

// Moves every entity of `from` to the tail of `to`, in order, and leaves
// `from` empty. `to` keeps its undo; its serial counters rise to those of
// `from` (the moved owners keep their serials: `to` must hold no owner of
// its own). Calls no hook: the caller collects the snap points.
void AppendEntities(EntityList* to, EntityList* from);

// The sum of aux3 (area in square metres) of every room on the floor, but
// those marked for removal (state -1): during an edit that replaces rooms,
// the old ones still in the list do not count twice.
float SumRoomArea(const EntityList* list, int floor);

// The first area table (200) of the list, null when it holds none.
Entity* FindAreaTable(const EntityList* list);
