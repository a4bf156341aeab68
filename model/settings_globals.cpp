/*
 * Defines the process-wide settings, gives them their start-up values and builds paths inside the
 * application-data folder. InitSettingsGlobals has to run before anything asks AppDataFilePath for
 * a file, the room-type catalogue included, because until then the folder is empty and so is each
 * path.
 */
#include "model/settings_globals.h"

#include "model/tool_settings.h"
#include "platform/cp932_literal.h"

float ModuleValue = kDefaultModuleValue;
int GridDivisions = 1;
std::int16_t CadMode = 0;
std::int16_t AreaTableShown = 0;

std::array<COLORREF, 8> PenColorTable{};
std::array<float, 8> PenWidthTable{};
std::array<float, 3> ThickLineWidthTable{};
std::array<COLORREF, 16> CustomColorTable{};
std::array<std::array<COLORREF, 12>, 2> SetubiFillColors{};
std::array<std::string, 5> PillarNames;
std::string PartsFolder;
std::string AppDataFolder;

void InitSettingsGlobals(const std::string& appDataFolder, const std::string& partsFolder)
{
    ModuleValue = kDefaultModuleValue;
    CadMode = 0;
    AreaTableShown = 0;

    // Black, blue, green, cyan, red, magenta, yellow, brown.
    PenColorTable = {0x000000, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0x4080C0};
    PenWidthTable = {0.13f, 0.25f, 0.35f, 0.5f, 0.7f, 0.9f, 1.2f, 1.5f};
    ThickLineWidthTable = {0.4f, 0.9f, 1.2f};
    // A ramp of greys: each step adds 0x10 to red, green and blue alike, from black at 0 to
    // 0xF0F0F0 at 15.
    for (std::size_t i = 0; i < CustomColorTable.size(); ++i)
        CustomColorTable[i] = static_cast<COLORREF>(i * 0x101010);
    // COLORREF keeps red in the lowest byte, so 0x0000FF is red and 0x99CC66 has blue 0x99.
    SetubiFillColors[0] = {0xCCCCCC, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x99CC66,
                           0xFFFFFF, 0xFFFFFF, 0x00E100, 0x0000FF, 0xFFFFFF, 0xFFFFFF};
    SetubiFillColors[1] = {0x666666, 0xFFFF00, 0x99CC66, 0xFFFFFF, 0xFFFF00, 0x99CC66,
                           0xFFFFFF, 0xFFFFFF, 0x009900, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    PillarNames = {
        "四角柱"_cp932,
        "管柱"_cp932,
        "円柱"_cp932,
        "階段柱"_cp932,
        "通し柱"_cp932,
    };

    AppDataFolder = appDataFolder;
    PartsFolder = partsFolder;

    ResetToolState();
    ResetToolSettings();
}

std::string AppDataFilePath(const char* fileName)
{
    if (AppDataFolder.empty())
        return std::string();
    std::string path = AppDataFolder;
    // back() needs the non-empty folder ensured above. "/a" and "/a/" both give "/a/roominfo".
    if (path.back() != '/')
        path += '/';
    return path + fileName;
}
