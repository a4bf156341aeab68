#include "model/cad_mode.h"

#include "model/entity_list.h"
#include "model/settings_globals.h"
#include "model/wall_lines.h"

int ToggleCadMode(CadModeHost* host)
{
    if (host == nullptr || host->list == nullptr)
        return 1;
    // Switching on would add lines: a protected drawing refuses it as a
    // whole. Switching off only removes generated lines and gives the rooms
    // their outlines back, which protection does not refuse.
    if (CadMode == 0 && host->refuseWhenProtected && host->refuseWhenProtected())
        return 1;
    const bool wasModified = host->isModified ? host->isModified() : false;
    if (host->beforeSwitch)
        host->beforeSwitch();

    GeneratedLineSink sink;
    sink.list = host->list;
    sink.onAdded = host->onAdded;
    sink.addOutline = host->addOutline;
    CadMode = CadMode != 0 ? 0 : 1;
    if (CadMode != 0) {
        BuildWallLines(&sink);
        RemoveRoomOutlines(host->list);
    } else {
        RemoveWallLines(host->list);
        RestoreRoomOutlines(&sink);
    }
    // The undo ends: the lines the switch appended are no edit that Undo
    // may take away, so the next Undo does nothing.
    DiscardUndo(host->list);

    if (host->setModified)
        host->setModified(wasModified);
    if (host->updateViews)
        host->updateViews();
    return 0;
}

void ToggleUndoWithWallLines(GeneratedLineSink* sink)
{
    if (sink == nullptr || sink->list == nullptr)
        return;
    EntityList* list = sink->list;
    RemoveWallLines(list, true);
    ToggleUndo(list);
    // Lines the redo brought back with their owners are built anew too.
    RemoveWallLines(list, true);
    const bool appended = list->appendedSinceDiscard;
    BuildWallLines(sink);
    list->appendedSinceDiscard = appended;
}

void RebuildWallLines(GeneratedLineSink* sink)
{
    if (sink == nullptr || sink->list == nullptr)
        return;
    RemoveWallLines(sink->list);
    BuildWallLines(sink);
}

