// The property dispatcher behind the select tool's double click.
//
// EditEntityProperties opens the property dialog of the entity's type and
// applies a confirmed change through the document's add services. Until the
// property dialogs are built, the dispatcher hands the entity to a hook that
// the dialogs (or a test) install; without a hook it opens nothing and
// answers 0, as it does for the types that have no dialog.
#pragma once

class CQuorvelView;
struct Entity;

// 0 when the dialog applied a change or the type has no dialog; nonzero when
// the dialog was cancelled or its change was refused.
using EditPropertiesHook = int (*)(CQuorvelView* view, Entity* entity);

int EditEntityProperties(CQuorvelView* view, Entity* entity);

// Installs the dispatcher's handler (null: none); returns the previous one.
EditPropertiesHook SetEditPropertiesHook(EditPropertiesHook hook);
