// Replacing entities by new ones as one edit of the one-level undo: the
// pattern of every edit that rebuilds entities (property changes, corners,
// stretches).
//
//   BeginReplacement(doc);               // the previous edit's undo ends
//   MarkReplaced(doc, old);              // every entity that goes
//   Entity* first = doc.AddEntity(...);  // the new ones, through the add services
//   FinishReplacement(doc, first);       // one Undo brings the old ones back
//
// The caller checks the drawing's protection before anything changes.
#pragma once

class CQuorvel2Doc;
struct Entity;

void BeginReplacement(CQuorvel2Doc& doc);

// `old` is marked -1 (no longer drawn, picked or exported) and its snap
// points are switched off. Null does nothing.
void MarkReplaced(CQuorvel2Doc& doc, Entity* old);

// The marked entities move, in list order, into the undo chain. When
// `firstNew` is given and anything moved, it is recorded as the first new
// entity (undoState 3): Undo then takes it and everything added after it out
// and puts the old entities back at the end of the list. Without a first new
// entity the edit is a deletion (undoState 1).
void FinishReplacement(CQuorvel2Doc& doc, Entity* firstNew);

// Whether the new entities, from `firstNew` to the tail of the list, are
// the marked ones over again: the same fields (serials aside, which the add
// services give afresh) in the same order, each owner in the same place
// among them. The confirmation of a dialog whose fields were left as they
// were builds such a replacement: it is no edit.
bool ReplacementChangesNothing(const CQuorvel2Doc& doc, const Entity* firstNew);

// Whether `replacement` is `old` over again, its fields compared but for
// those a child carries from its owner (class, serial and the three floats).
bool SameChildFields(const Entity& old, const Entity& replacement);

// Takes the new entities from `firstNew` to the tail out again for good and
// keeps the marked ones (KeepReplaced): the drawing, its undo and its
// modified flag (`wasModified`, as it was before the add) are as they were
// before the edit began. `appended` is the list's appendedSinceDiscard from
// then.
void WithdrawReplacement(CQuorvel2Doc& doc, Entity* firstNew, bool wasModified, bool appended);

// Nothing new could be added after all: the marked entities stay, back in
// their normal state with their snap points on.
void KeepReplaced(CQuorvel2Doc& doc);

// Within such an edit: the area table and its children are marked replaced
// and a new table in its place sums the rooms now in the drawing (the old
// ones marked for removal left out). Null, with the table kept as it was,
// when the new one could not be added.
Entity* ReplaceAreaTable(CQuorvel2Doc& doc, Entity* table);

// Ends a deletion whose entities are marked -1. When rooms are among them
// and the area table is shown (and stays), the table is replaced by one
// that sums the rooms left, within the same edit: one Undo brings the rooms
// and the old table back. The marked entities move into the undo chain.
void FinishDeletion(CQuorvel2Doc& doc);
