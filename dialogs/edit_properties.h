// Property editing: the dispatcher behind the select tool's double click and
// the ways a confirmed change reaches the drawing.
//
// EditEntityProperties opens the property dialog of the entity's type (the
// editors of dialogs/property_editors.h) on copies of its fields. On OK the
// entity is not edited in place but replaced: the editor builds the new
// entity and hands it to one of the apply forms below, which add it through
// the document's add services as one edit of the one-level undo, so that
// Edit/Undo swaps the old and the new entity. Only curves are changed in
// place. On a protected drawing every change is refused, after OK and before
// anything changes, with the protection's message. An OK that builds the
// entities over again as they were (a dialog left as it opened) is no edit:
// the drawing, the undo of the edit before and the modified flag stay.
#pragma once

#include <cstdint>
#include <functional>

#include "model/colour.h"

class CQuorvel2Doc;
class CQuorvelView;
struct Entity;
struct EntityAttr;

// What an editor gives: the change was applied, or the dialog was cancelled
// or its change refused (nothing changed).
inline constexpr int kPropertiesApplied = 0;
inline constexpr int kPropertiesUnchanged = 1;

// The editor of the entity's type and its result; 0 for a type that has no
// dialog (the module reference point, room outlines, parts, walls, the area
// table) and for a room in CAD drawing mode.
int EditEntityProperties(CQuorvelView* view, Entity* entity);
// Whether EditEntityProperties has a dialog for the entity.
bool HasPropertyDialog(const Entity& entity);

// An editor: (view, entity) -> kPropertiesApplied or kPropertiesUnchanged.
using PropertyEditor = int (*)(CQuorvelView* view, Entity* entity);
// The editor of an entity type; null for a type without one.
PropertyEditor PropertyEditorOf(int type);

// Tests may stand in for the editors: while a hook is installed the
// dispatcher hands every entity to it. Returns the previous hook.
using EditPropertiesHook = PropertyEditor;
EditPropertiesHook SetEditPropertiesHook(EditPropertiesHook hook);

// ---- the view's side

// What property editing needs of the view it was opened from: the drawing
// document the view shows, and the drawing at once, in normal mode, of a
// changed entity with its children (a dimension's lines and texts, a room's
// fill, outline and label, an object's figure). The view installs it.
struct PropertyEditViewAccess {
    CQuorvel2Doc* (*document)(CQuorvelView* view) = nullptr;
    void (*draw)(CQuorvelView* view, const Entity* entity) = nullptr;
};
// Returns the access installed before.
PropertyEditViewAccess SetPropertyEditViewAccess(PropertyEditViewAccess access);

// The drawing document of the view; null when it shows none.
CQuorvel2Doc* PropertyEditDocument(CQuorvelView* view);

// ---- the apply forms

// Adds the replacement through the document's add service of its type and
// returns it (for a dimension or a plan object the new owner, which brings
// its own children); null when nothing was added.
using AddReplacement = std::function<Entity*(CQuorvel2Doc& doc)>;

// The single form. The previous undo ends, `old` goes into the undo chain
// and the replacement, added at the end of the list, is drawn; one Undo
// swaps the two back. A replaced child (a room's label: the replacement
// shares old's parent) stays with its owner instead: the new one takes the
// old one's place in the list, undo and redo alike (ReplaceChildForUndo).
int ReplaceProperties(CQuorvelView* view, Entity* old, const AddReplacement& add);

// The single form for a primitive added through CQuorvel2Doc::AddEntity
// with these words, tags, colour, values, text and face.
int ReplaceWithEntity(CQuorvelView* view, Entity* old, const EntityAttr& attr, const std::int16_t* tags,
                      COLORREF colour, const float* values, const char* text = nullptr, const char* font = nullptr);

// The group form (dimensions, and the plan objects with their children):
// `owner` and the entities whose parent it is go into the undo chain
// together, in list order, and the replacement comes with the children the
// document builds for it. No other entity is touched, whatever its state.
int ReplaceGroupProperties(CQuorvelView* view, Entity* owner, const AddReplacement& add);

// The in-place form (curves): `change` edits the entity itself, which then
// goes back to its normal state and is drawn again. No undo is recorded and
// the undo of the edit before stays; the document is marked modified.
int ChangePropertiesInPlace(CQuorvelView* view, Entity* entity, const std::function<void(Entity&)>& change);
