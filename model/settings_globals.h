// The process-wide settings: module pitch, CAD drawing mode, the pen tables,
// pillar captions, equipment fill colours, the custom colours of every colour
// dialog and the two folders. InitSettingsGlobals() gives them their start-up
// defaults; the document then replaces the saved ones from the settings file
// (model/doc_settings.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/colour.h"

constexpr float kDefaultModuleValue = 910.0f;
// The module values the module-value dialog accepts; the settings file's
// value outside them is read as the default.
constexpr float kMinModuleValue = 500.0f;
constexpr float kMaxModuleValue = 3000.0f;
// The widest printed pen (mm) the settings file may give; a wider one, a
// negative one or no number is read as the pen's default.
constexpr float kMaxPenWidth = 100.0f;

// Module pitch of the grid in mm.
extern float ModuleValue;
// Sub-grid divisions per module, 1..10 (the grid bar chooses it).
extern int GridDivisions;
// CAD drawing mode (generated wall lines); 0 with every new or loaded drawing.
extern std::int16_t CadMode;
// Whether the area table is shown; 0 with every new or loaded drawing.
extern std::int16_t AreaTableShown;

// Colours and printed widths (mm) of pens 0..7.
extern std::array<COLORREF, 8> PenColorTable;
extern std::array<float, 8> PenWidthTable;
// Printed widths (mm) of the thick line types 5, 6 and 7; not saved.
extern std::array<float, 3> ThickLineWidthTable;
// The 16 custom colours shared by every colour dialog.
extern std::array<COLORREF, 16> CustomColorTable;
// Equipment fill colours: [0] colour 1, [1] colour 2, each per category 0..11.
extern std::array<std::array<COLORREF, 12>, 2> SetubiFillColors;
// Captions of pillar kinds 0..4, CP932, at most 14 bytes each.
extern std::array<std::string, 5> PillarNames;

// The parts-data folder as the settings record holds it: CP932 bytes, at most
// 80. Convert it to the file system's encoding where it is handed to the file
// system.
extern std::string PartsFolder;
// The application-data folder that holds the settings and room-type files, in
// the file system's own bytes (it is never stored in a record).
extern std::string AppDataFolder;

// Start-up defaults of every global above and of ToolSettings (whose tool
// state is cleared too). `appDataFolder` is the platform's per-user folder for
// the program's files (file-system bytes); `partsFolder` the default parts
// folder in CP932.
void InitSettingsGlobals(const std::string& appDataFolder, const std::string& partsFolder);

// The path of a file of the application-data folder ("quorvel.pr2",
// "roominfo"); empty while AppDataFolder is not set, so that nothing is read
// or written in a folder nobody chose.
std::string AppDataFilePath(const char* fileName);
