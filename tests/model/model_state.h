// What the model keeps for the whole process that a test may change: the
// settings read from the settings file, the folders, the room types, and the
// tools' shared state and settings (given their start-up defaults).
#pragma once

#include <vector>

#include "model/room_info.h"
#include "model/settings_globals.h"
#include "model/tool_settings.h"
#include "tests/platform/state_guard.h"

inline std::vector<state_guard::Keep> ModelState()
{
    using namespace state_guard;
    return {
        Variable(ModuleValue),
        Variable(CadMode),
        Variable(AreaTableShown),
        Variable(PenColorTable),
        Variable(PenWidthTable),
        Variable(ThickLineWidthTable),
        Variable(CustomColorTable),
        Variable(SetubiFillColors),
        Variable(PillarNames),
        Variable(PartsFolder),
        Variable(AppDataFolder),
        Variable(TheRoomInfoList),
        Reset([] {
            ResetToolState();
            ResetToolSettings();
        }),
    };
}
