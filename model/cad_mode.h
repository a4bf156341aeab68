// Switching CAD drawing mode (CadMode) on and off for a drawing, and the
// rebuild of the wall lines when a room is added while it is on. The wall
// and tatami line geometry is in model/wall_lines.h.
//
// The switch works on what the document hands it (CadModeHost), so that the
// document's own entry points only forward to it.
#pragma once

#include <functional>

#include "model/entity.h"

struct GeneratedLineSink;

// What switching needs of the document.
struct CadModeHost {
    EntityList* list = nullptr;
    // Shows the protection message of the drawing once and returns true while
    // it is protected; empty: never protected.
    std::function<bool()> refuseWhenProtected;
    // The document's modified flag.
    std::function<bool()> isModified;
    std::function<void(bool)> setModified;
    // Called for every entity the switch appends (collect its snap points).
    std::function<void(Entity*)> onAdded;
    // Optional: the document's outline service (see GeneratedLineSink).
    std::function<Entity*(Entity* room)> addOutline;
    // Redraws every view of the document.
    std::function<void()> updateViews;
    // Called once the switch is sure to happen, before any line is added or
    // removed (no input in progress may hold one across it).
    std::function<void()> beforeSwitch;
};

// Switches CadMode. Turned on: the wall and tatami lines are built and the
// room outlines removed; turned off: the generated lines are removed and every
// room gets its outline back, directly after the room. The one-level undo is
// ended (the next Undo does nothing) and the modified flag is left as it was.
// Turning the mode on in a protected drawing shows the protection message
// once and changes nothing: 1. Else 0.
int ToggleCadMode(CadModeHost* host);

// After a room is added while CadMode is on: every generated line is removed
// and built again.
void RebuildWallLines(GeneratedLineSink* sink);

// Edit/Undo and its redo while CadMode is on. The generated lines stand
// apart from their owners at the tail of the list, built from every room and
// wall: they are taken out before the undo, so that it takes away or brings
// back the edit's own entities alone, and built again after it for the rooms
// and walls then in the list. The undo is kept for its redo.
void ToggleUndoWithWallLines(GeneratedLineSink* sink);

