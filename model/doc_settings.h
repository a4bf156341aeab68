// The settings record kept by the document and stored whole, 920 bytes
// little-endian without a header, in the file "quorvel.pr2" of the
// application-data folder. Most of its fields mirror settings globals
// (model/settings_globals.h, model/tool_settings.h); the reserved fields are
// written with fixed values and carried unchanged.
//
// The document owns one DocSettings and uses it this way:
//   construction:  LoadSettingsAtStartup(m_settings) (after the room types);
//                  when it returns false, also create the parts folder;
//   destruction:   SaveSettingsAtShutdown(m_settings);
//   module-value command: writes m_settings.moduleValue itself;
//   pen and equipment-colour settings (app/settings_commands.h): start from
//   ReadDocSettingsOver(m_settings), write CurrentDocSettings(m_settings)
//   with what they set through WriteDocSettingsFile, and on success make it
//   m_settings.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/colour.h"
#include "platform/file.h"

constexpr std::size_t kDocSettingsSize = 920;
constexpr const char* kSettingsFileName = "quorvel.pr2";

// Width of the fixed text fields; each holds at most width − 1 bytes and a NUL.
constexpr std::size_t kFontNameField = 48;
constexpr std::size_t kPillarNameField = 15;
constexpr std::size_t kPartsFolderField = 81;

// One member pen slot of the record: the pen number and two reserved words.
struct DocSettingsPen {
    std::int32_t pen = 0;
    std::array<std::int32_t, 2> reserved{};
};

// Member pen slots, in record order.
enum DocSettingsPenSlot : int {
    kTatamiPenSlot = 0,
    kPillarPenSlot,
    kWallPenSlot,
    kTateguPenSlot,
    kStairsPenSlot,
    kSetubiPenSlot,
};

// Field by field, in file order; the offsets are those of the file.
struct DocSettings {
    std::int16_t paletteLeft = 0;  // 0
    std::int16_t paletteTop = 0;   // 2
    // 4 .. 31: the tool choices.
    std::int16_t widthLineKind = 0;
    std::int16_t widthLineCentre = 0;
    std::int16_t circleByMouse = 0;
    std::int16_t arcCounterClockwise = 0;
    std::int16_t polygonVertices = 0;
    std::int16_t shapeByMouse = 0;
    std::int16_t cornerTrim1 = 0;
    std::int16_t cornerTrim2 = 0;
    std::int16_t cornerKind = 0;
    std::int16_t hatchPattern = 0;
    std::int16_t terminatorKind = 0;
    std::int16_t dimDecimals = 0;
    std::int16_t leaderStyle = 0;
    std::int16_t textCode = 0;
    std::array<std::int32_t, 3> reservedWords{};  // 32
    std::array<DocSettingsPen, 6> memberPens{};   // 44, by DocSettingsPenSlot
    float moduleValue = 0;                        // 116
    // 120 .. 223: the tool values.
    float coordOffsetX = 0;
    float coordOffsetY = 0;
    float offsetDistance = 0;
    float angleLineAngle = 0;
    float angleLineLength = 0;
    float widthLineLeft = 0;
    float widthLineRight = 0;
    float circleRadius = 0;
    float arcStartAngle = 0;
    float arcEndAngle = 0;
    float rectWidth = 0;
    float rectHeight = 0;
    float shapeAngle = 0;
    float polygonRadius = 0;
    float cornerDistance = 0;
    float moveScale = 0;
    float moveAngle = 0;
    float hatchPitchH = 0;
    float hatchPitchV = 0;
    float hatchAngle = 0;
    float dimTextSize = 0;
    float dimLeaderUpper = 0;
    float dimLeaderLower = 0;
    float textHeight = 0;
    float textWidth = 0;
    float textAngle = 0;
    float pillarSize = 0;                         // 224
    float wallThickness = 0;                      // 228
    COLORREF wallColor = 0;                       // 232
    std::array<COLORREF, 8> penColors{};          // 236
    std::array<std::int32_t, 8> reservedPens{};   // 268
    std::array<float, 8> penWidths{};             // 300
    std::array<float, 8> reservedWidths1{};       // 332
    std::array<float, 8> reservedWidths2{};       // 364
    std::array<COLORREF, 7> reservedColors{};     // 396
    std::array<COLORREF, 32> roomColors{};        // 424, by a room type's colourIndex
    std::array<COLORREF, 16> customColors{};      // 552
    std::array<COLORREF, 12> setubiFillColors1{}; // 616
    std::array<COLORREF, 12> setubiFillColors2{}; // 664
    std::string textFontName;                     // 712, char[48], CP932
    std::array<std::string, 5> pillarNames;       // 760, 5 × char[15], CP932
    std::string partsFolder;                      // 835, char[81], CP932
    // 916: four bytes of zero padding.
};

// The record as it is written when the settings file is missing: the fixed
// values of the reserved fields, the default room and equipment colours, and
// the current values of the mirrored globals (their start-up values when
// called at start-up).
DocSettings DefaultDocSettings();

// The 920 bytes of the file.
std::vector<std::uint8_t> EncodeDocSettings(const DocSettings& settings);
// Parses the first 920 bytes; false (and `settings` untouched) when fewer are
// given. Text fields are cut to leave room for their NUL.
bool DecodeDocSettings(const std::uint8_t* data, std::size_t size, DocSettings& settings);

// The record into the globals, as the document does when it is built. A
// palette position below 1 becomes 40 (left) or 80 (top); a module value
// below 500 (or not a number) becomes 910, in the record too; pen numbers
// outside 0..7 and tool choices outside their lists become their defaults.
// A float that is not a finite number, and a parts folder that is empty or
// not absolute, leave the global as it is (its start-up value at start).
void CopySettingsToGlobals(DocSettings& settings);
// The globals that go out whenever the file is written: palette position, the
// 14 tool choices and 26 tool values, font face, pillar captions, parts
// folder, pillar size, wall colour and thickness, pen colours and widths and
// the six member pens. Neither the module value nor the colour tables.
void CopyGlobalsToSettings(DocSettings& settings);
// The custom colours and both equipment colour tables back into the record.
void CopyColourTablesToSettings(DocSettings& settings);

// The settings file's path (empty while AppDataFolder is not set).
std::string SettingsFilePath();

// Reads the settings file into `settings`: 0, or 1 when it cannot be opened
// or read, or holds fewer than 920 bytes; `settings` is then the defaults of
// DefaultDocSettings(). Bytes beyond 920 are ignored.
int LoadDocSettings(DocSettings& settings);
// Copies the globals into `settings` (CopyGlobalsToSettings) and writes the
// file: 0, or 1 when it cannot be written (the folder is missing, or the file
// cannot be opened for writing; `cause` and `keptCopy` as
// WriteDocSettingsFile gives them); nothing is written then.
int SaveDocSettings(DocSettings& settings, qv::FileError* cause = nullptr, std::string* keptCopy = nullptr);

// The document's construction: loads the file; when that fails, takes the
// defaults and writes them (where the folder allows); then copies the record
// into the globals. True when the file was read. A file read removes the
// copy a save in place kept of it; a file that cannot be read while such a
// copy exists is not written, and `keptCopy` names the copy.
bool LoadSettingsAtStartup(DocSettings& settings, std::string* keptCopy = nullptr);

// What the start says of a settings file that could not be read while a
// copy of its old content is kept (UTF-8): then the copy's place.
inline constexpr char kSettingsDamagedUtf8[] = "設定ファイルを読み込めないため、初期設定を使います。";
// The document's destruction: the colour tables back into the record, then
// SaveDocSettings. Its result. May throw std::bad_alloc.
int SaveSettingsAtShutdown(DocSettings& settings, qv::FileError* cause = nullptr,
                           std::string* keptCopy = nullptr);

// The headline of a settings file that could not be written (UTF-8).
inline constexpr char kSettingsWriteFailedUtf8[] = "設定ファイルの書き込みに失敗しました。";

// ---- the settings dialogs and the file

// The one writer of the settings file, the document's and the settings
// dialogs': the record's 920 bytes become the start of the file and whatever
// a longer file holds after them is kept; the file is replaced only once the
// new content is complete. True when written, else false with `cause`.
bool WriteDocSettingsFile(const DocSettings& settings, qv::FileError* cause = nullptr,
                          std::string* keptCopy = nullptr);

// The record a settings dialog starts from: the settings file's bytes read
// over those of `fallback` (the document's record), so that a file shorter
// than 920 bytes leaves the rest as `fallback` has it; `fallback` itself when
// the file cannot be read. `fromFile` says whether it was read.
DocSettings ReadDocSettingsOver(const DocSettings& fallback, bool* fromFile = nullptr);

// The record the document would write now: `record` with the mirrored
// globals and the colour tables copied in, as at shutdown.
DocSettings CurrentDocSettings(const DocSettings& record);

// The factory settings ("出荷時設定") of the pen settings: the palette
// position 0, 0; the three integers 1, 1, 0; every member pen slot 0; module
// value 910; wall thickness 150 and colour black; the factory pen colours and
// widths, display colours, room palette and custom colours; the tool choices,
// tool values and font face as the globals hold them now. Everything else
// (pillar size, the reserved pen fields, the equipment colours, the pillar
// names, the parts folder) is kept.
void ApplyFactorySettings(DocSettings& settings);

// The room colour a room type's colour index selects; an index outside 0..31
// gives colour 0.
COLORREF RoomColour(const DocSettings& settings, int colourIndex);
