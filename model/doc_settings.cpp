/*
 * Moves the program's settings between three forms: a fixed-size binary record on disk, a
 * DocSettings in memory and the globals that the tools use. One field list, TransferFields, serves
 * both encoding and decoding, and two tables pair the tool fields with their globals for copying
 * either way. At start-up the path runs from file to record to globals, with defaults if the file
 * can't be read; at shutdown it runs back. Decoding checks only size and layout: ranges are
 * checked in CopySettingsToGlobals, so a freshly decoded record may still hold values that must
 * not be used directly.
 */
#include "model/doc_settings.h"

#include "model/record_file.h"
#include "model/settings_globals.h"
#include "model/tool_settings.h"
#include "platform/binary_io.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

namespace {

// Where the fields end and the zero padding begins. DecodeDocSettings compares its read position
// with this, so it must change together with TransferFields.
constexpr std::size_t kPaddingOffset = 916;

// Serves both as the start value of a new record and as the per-pen replacement for an unusable
// width in CopySettingsToGlobals.
constexpr std::array<float, 8> kDefaultPenWidths = {0.13f, 0.25f, 0.35f, 0.5f, 0.7f, 0.9f, 1.2f, 1.5f};
// Colours are 0x00BBGGRR, so the first entry, 0xD2FFFF, has red and green at 0xFF and blue at
// 0xD2: a light yellow, not a light cyan.
constexpr std::array<COLORREF, 32> kDefaultRoomColors = {
    0xD2FFFF, 0xFFE6FF, 0xFFFFD2, 0xD2FFD2, 0xFFD2D2, 0xF0F0F0, 0x99FFFF, 0x00CCFF,
    0x0099FF, 0x99CCFF, 0x5186FF, 0x9999FF, 0xFFCCFF, 0xFFCC99, 0x000000, 0xFFFFFF,
    0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0x7F007F, 0x00FFFF, 0xFF00FF, 0x007F7F,
    0x7F7F00, 0x007F00, 0x00007F, 0xA8A8A8, 0x99CC66, 0x99E1CC, 0x33E1CC, 0x51B7B7,
};
constexpr std::array<COLORREF, 12> kDefaultSetubiFill1 = {
    0xCCCCCC, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x527CA6,
    0x39628C, 0xFFFFFF, 0x00E100, 0x0000FF, 0xFFFFFF, 0xFFFFFF,
};
constexpr std::array<COLORREF, 12> kDefaultSetubiFill2 = {
    0x666666, 0xFFFF80, 0xFFFF80, 0xFFFFFF, 0xE6E6E6, 0x244C75,
    0x244C75, 0xFFFFFF, 0x009980, 0xFFFF00, 0xFFFFFF, 0xFFFFFF,
};

// The 14 tool choices and the 26 tool values, in record order, with the
// ToolSettings member each mirrors.
struct ChoiceField {
    // A member pointer rather than an address, so that one table works for whichever record is
    // passed in, while the global side is a fixed address.
    std::int16_t DocSettings::*field;
    std::int16_t* global;
};
struct ValueField {
    float DocSettings::*field;
    float* global;
};

// This order is also the file order, as TransferFields walks the table. Swapping two rows would
// exchange their values in existing files without failing a check, since each takes the same
// space.
const ChoiceField kChoices[] = {
    {&DocSettings::widthLineKind, &ToolSettings::widthLineKind},
    {&DocSettings::widthLineCentre, &ToolSettings::widthLineCentre},
    {&DocSettings::circleByMouse, &ToolSettings::circleByMouse},
    {&DocSettings::arcCounterClockwise, &ToolSettings::arcCounterClockwise},
    {&DocSettings::polygonVertices, &ToolSettings::polygonVertices},
    {&DocSettings::shapeByMouse, &ToolSettings::shapeByMouse},
    {&DocSettings::cornerTrim1, &ToolSettings::cornerTrim1},
    {&DocSettings::cornerTrim2, &ToolSettings::cornerTrim2},
    {&DocSettings::cornerKind, &ToolSettings::cornerKind},
    {&DocSettings::hatchPattern, &ToolSettings::hatchPattern},
    {&DocSettings::terminatorKind, &ToolSettings::terminatorKind},
    {&DocSettings::dimDecimals, &ToolSettings::dimDecimals},
    {&DocSettings::leaderStyle, &ToolSettings::leaderStyle},
    {&DocSettings::textCode, &ToolSettings::textCode},
};

// Used for the file, for both copy directions and for ApplyFactorySettings. A new row therefore
// lengthens the record by four bytes and moves what follows it.
const ValueField kValues[] = {
    {&DocSettings::coordOffsetX, &ToolSettings::coordOffsetX},
    {&DocSettings::coordOffsetY, &ToolSettings::coordOffsetY},
    {&DocSettings::offsetDistance, &ToolSettings::offsetDistance},
    {&DocSettings::angleLineAngle, &ToolSettings::angleLineAngle},
    {&DocSettings::angleLineLength, &ToolSettings::angleLineLength},
    {&DocSettings::widthLineLeft, &ToolSettings::widthLineLeft},
    {&DocSettings::widthLineRight, &ToolSettings::widthLineRight},
    {&DocSettings::circleRadius, &ToolSettings::circleRadius},
    {&DocSettings::arcStartAngle, &ToolSettings::arcStartAngle},
    {&DocSettings::arcEndAngle, &ToolSettings::arcEndAngle},
    {&DocSettings::rectWidth, &ToolSettings::rectWidth},
    {&DocSettings::rectHeight, &ToolSettings::rectHeight},
    {&DocSettings::shapeAngle, &ToolSettings::shapeAngle},
    {&DocSettings::polygonRadius, &ToolSettings::polygonRadius},
    {&DocSettings::cornerDistance, &ToolSettings::cornerDistance},
    {&DocSettings::moveScale, &ToolSettings::moveScale},
    {&DocSettings::moveAngle, &ToolSettings::moveAngle},
    {&DocSettings::hatchPitchH, &ToolSettings::hatchPitchH},
    {&DocSettings::hatchPitchV, &ToolSettings::hatchPitchV},
    {&DocSettings::hatchAngle, &ToolSettings::hatchAngle},
    {&DocSettings::dimTextSize, &ToolSettings::dimTextSize},
    {&DocSettings::dimLeaderUpper, &ToolSettings::dimLeaderUpper},
    {&DocSettings::dimLeaderLower, &ToolSettings::dimLeaderLower},
    {&DocSettings::textHeight, &ToolSettings::textHeight},
    {&DocSettings::textWidth, &ToolSettings::textWidth},
    {&DocSettings::textAngle, &ToolSettings::textAngle},
};

// The member pen numbers, in slot order.
int* const kMemberPens[6] = {
    &ToolSettings::tatamiPen, &ToolSettings::pillarPen, &ToolSettings::wallPen,
    &ToolSettings::tateguPen, &ToolSettings::stairsPen, &ToolSettings::setubiPen,
};

// Each pair of TransferAll and TransferText overloads writes and reads the
// same field, so that TransferFields serves both directions.
template <typename T, std::size_t N>
void TransferAll(qv::ByteWriter& w, const std::array<T, N>& values)
{
    for (T v : values) {
        // Floats keep their own format; other element types go out as 32-bit words, so colours and
        // integers share one path.
        if constexpr (std::is_same_v<T, float>)
            w.F32(v);
        else
            w.U32(static_cast<std::uint32_t>(v));
    }
}

template <typename T, std::size_t N>
void TransferAll(qv::ByteReader& r, std::array<T, N>& values)
{
    for (T& v : values) {
        if constexpr (std::is_same_v<T, float>) {
            r.F32(v);
        } else {
            // Reads through an unsigned temporary because the element type may differ from the
            // word in the file; the cast back mirrors the one made on writing.
            std::uint32_t u = 0;
            r.U32(u);
            v = static_cast<T>(u);
        }
    }
}

void TransferText(qv::ByteReader& r, std::string& text, std::size_t width)
{
    r.FixedText(text, width);
    // Fitted to one byte less than the field, the same limit as on writing, so a name that fills
    // its whole field in the file is shortened here.
    text = FitCp932(text, width - 1);
}

void TransferText(qv::ByteWriter& w, const std::string& text, std::size_t width)
{
    w.FixedText(FitCp932(text, width - 1), width);
}

// The fields of the record in file order, up to the padding: written from a
// const DocSettings through a ByteWriter, read into a DocSettings through a
// ByteReader.
template <typename IO, typename Settings>
void TransferFields(IO& io, Settings& s)
{
    // The statement order from here on is the file format. Adding, removing or resizing a field
    // shifts those after it, and the position check in DecodeDocSettings then rejects the record
    // until kPaddingOffset is adjusted.
    io.I16(s.paletteLeft);
    io.I16(s.paletteTop);
    for (const ChoiceField& c : kChoices)
        io.I16(s.*c.field);
    for (auto& v : s.reservedWords)
        io.I32(v);
    // Each member pen takes three words, of which only the first is used as a pen number; the
    // other two are carried through unchanged.
    for (auto& p : s.memberPens) {
        io.I32(p.pen);
        io.I32(p.reserved[0]);
        io.I32(p.reserved[1]);
    }
    io.F32(s.moduleValue);
    for (const ValueField& v : kValues)
        io.F32(s.*v.field);
    io.F32(s.pillarSize);
    io.F32(s.wallThickness);
    io.U32(s.wallColor);
    TransferAll(io, s.penColors);
    TransferAll(io, s.reservedPens);
    TransferAll(io, s.penWidths);
    TransferAll(io, s.reservedWidths1);
    TransferAll(io, s.reservedWidths2);
    TransferAll(io, s.reservedColors);
    TransferAll(io, s.roomColors);
    TransferAll(io, s.customColors);
    TransferAll(io, s.setubiFillColors1);
    TransferAll(io, s.setubiFillColors2);
    TransferText(io, s.textFontName, kFontNameField);
    for (auto& name : s.pillarNames)
        TransferText(io, name, kPillarNameField);
    TransferText(io, s.partsFolder, kPartsFolderField);
}

// A choice read from a file that lies outside its list becomes `fallback`.
std::int16_t InRange(std::int16_t v, int low, int high, std::int16_t fallback)
{
    // The result is the fallback, not the nearest bound: 40 polygon vertices with the range 3 to
    // 24 and fallback 3 give 3, not 24.
    return v >= low && v <= high ? v : fallback;
}

}  // namespace

namespace {

// The fixed values of a new record, before the mirrored globals go in.
DocSettings FactoryRecord()
{
    DocSettings s;
    s.reservedWords = {1, 1, 0};
    s.moduleValue = kDefaultModuleValue;
    s.penColors = {0x000000, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0x4080C0};
    s.penWidths = kDefaultPenWidths;
    s.reservedWidths1 = s.penWidths;
    s.reservedWidths2 = {0.1f, 0.2f, 0.5f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f};
    s.reservedColors = {0xFFFFFF, 0x00FF00, 0x0000FF, 0xFF0000, 0xFF00FF, 0x000000, 0xA0A0A0};
    s.roomColors = kDefaultRoomColors;
    // A ramp of greys, as the same step is added to blue, green and red: entry 1 is 0x101010,
    // entry 2 is 0x202020.
    for (std::size_t i = 0; i < s.customColors.size(); ++i)
        s.customColors[i] = static_cast<COLORREF>(i * 0x101010);
    s.setubiFillColors1 = kDefaultSetubiFill1;
    s.setubiFillColors2 = kDefaultSetubiFill2;
    return s;
}

}  // namespace

DocSettings DefaultDocSettings()
{
    // The factory values must go in first. The globals then replace the mirrored fields, pen
    // colours and widths among them, while the module value, room colours, custom colours and fill
    // colours stay as the factory set them.
    DocSettings s = FactoryRecord();
    // The mirrored fields take the globals' values, as the file written at
    // start-up does.
    CopyGlobalsToSettings(s);
    return s;
}

std::vector<std::uint8_t> EncodeDocSettings(const DocSettings& s)
{
    qv::ByteWriter w;
    TransferFields(w, s);
    // Fills up to the full record size, which DecodeDocSettings demands and ReadDocSettingsOver
    // relies on when it copies file bytes into this buffer.
    w.Zeros(kDocSettingsSize - kPaddingOffset);
    return std::move(w.Bytes());
}

bool DecodeDocSettings(const std::uint8_t* data, std::size_t size, DocSettings& settings)
{
    if (size < kDocSettingsSize)
        return false;
    // The reader sees just the record, so bytes beyond it in a larger buffer are ignored.
    qv::ByteReader r(data, kDocSettingsSize);
    // Decodes into a local record, so that on failure the caller's settings are untouched.
    // ReadDocSettingsOver and LoadDocSettings can then fall back without undoing a partial read.
    DocSettings s;
    TransferFields(r, s);
    if (!r.Ok() || r.Position() != kPaddingOffset)
        return false;
    settings = std::move(s);
    return true;
}

// Takes the record by reference because an unusable module value or pen width is corrected in it
// as well. The other replacements, such as those for choices and member pens, affect the globals
// alone.
void CopySettingsToGlobals(DocSettings& s)
{
    CustomColorTable = s.customColors;
    // Zero or a negative position means the default, which is how the zeros set by
    // ApplyFactorySettings take effect.
    ToolSettings::paletteLeft = s.paletteLeft < 1 ? kDefaultPaletteLeft : s.paletteLeft;
    ToolSettings::paletteTop = s.paletteTop < 1 ? kDefaultPaletteTop : s.paletteTop;
    // A module outside what the module-value dialog accepts, or no number
    // at all (the comparisons fail for NaN), is the default.
    if (!(s.moduleValue >= kMinModuleValue && s.moduleValue <= kMaxModuleValue))
        s.moduleValue = kDefaultModuleValue;
    ModuleValue = s.moduleValue;
    // A value that is no number at all (a damaged record: 0xFF bytes are
    // NaN) keeps the global's start-up value, so that it never reaches a
    // drawing.
    const auto take = [](float stored, float& global) {
        // Infinities are refused along with NaN; finite values pass without a range check.
        if (std::isfinite(stored))
            global = stored;
    };
    for (const ValueField& v : kValues)
        take(s.*v.field, *v.global);
    // Copied raw first and narrowed just below, so the checks must stay after this loop. The
    // record keeps the raw value until CopyGlobalsToSettings next overwrites it.
    for (const ChoiceField& c : kChoices)
        *c.global = s.*c.field;
    // Choices that select from a fixed list or size a point array.
    ToolSettings::widthLineKind = InRange(ToolSettings::widthLineKind, 0, 1, 0);
    ToolSettings::polygonVertices = InRange(ToolSettings::polygonVertices, 3, 24, 3);
    ToolSettings::cornerKind = InRange(ToolSettings::cornerKind, 0, 2, 0);
    ToolSettings::hatchPattern = InRange(ToolSettings::hatchPattern, 0, 3, 1);
    ToolSettings::terminatorKind = InRange(ToolSettings::terminatorKind, 0, 3, 0);
    ToolSettings::leaderStyle = InRange(ToolSettings::leaderStyle, 0, 2, 0);
    ToolSettings::textFontName = s.textFontName;
    take(s.wallThickness, ToolSettings::wallThickness);
    take(s.pillarSize, ToolSettings::pillarSize);
    ToolSettings::wallColor = s.wallColor;
    PillarNames = s.pillarNames;
    // The parts folder is named by its whole path: an empty or relative one
    // (a damaged record) keeps the default folder.
    if (!s.partsFolder.empty() && s.partsFolder[0] == '/')
        PartsFolder = s.partsFolder;
    PenColorTable = s.penColors;
    // Widths like the pen numbers: one that is no width on paper is the
    // pen's default, also in the record.
    for (std::size_t i = 0; i < s.penWidths.size(); ++i) {
        // Written as a negated range test so that NaN, for which both comparisons fail, also gets
        // the default. This must happen before the table is assigned to PenWidthTable.
        if (!(s.penWidths[i] >= 0.0f && s.penWidths[i] <= kMaxPenWidth))
            s.penWidths[i] = kDefaultPenWidths[i];
    }
    PenWidthTable = s.penWidths;
    SetubiFillColors[0] = s.setubiFillColors1;
    SetubiFillColors[1] = s.setubiFillColors2;
    for (std::size_t i = 0; i < s.memberPens.size(); ++i) {
        // Pens are numbered 0 to 7, so a stored 8 or -1 becomes pen 0.
        std::int32_t pen = s.memberPens[i].pen;
        *kMemberPens[i] = pen >= 0 && pen <= 7 ? pen : 0;
    }
}

// Overwrites just the mirrored fields. The module value, room colours and reserved fields stay as
// they are in the record, and the custom and fill colours have their own copy in
// CopyColourTablesToSettings.
void CopyGlobalsToSettings(DocSettings& s)
{
    s.paletteLeft = static_cast<std::int16_t>(ToolSettings::paletteLeft);
    s.paletteTop = static_cast<std::int16_t>(ToolSettings::paletteTop);
    for (const ChoiceField& c : kChoices)
        s.*c.field = *c.global;
    for (const ValueField& v : kValues)
        s.*v.field = *v.global;
    // Fitted to the file field already here, so the record in memory holds the same text that a
    // later reload would give.
    s.textFontName = FitCp932(ToolSettings::textFontName, kFontNameField - 1);
    for (std::size_t i = 0; i < PillarNames.size(); ++i)
        s.pillarNames[i] = FitCp932(PillarNames[i], kPillarNameField - 1);
    s.partsFolder = FitCp932(PartsFolder, kPartsFolderField - 1);
    s.pillarSize = ToolSettings::pillarSize;
    s.wallColor = ToolSettings::wallColor;
    s.wallThickness = ToolSettings::wallThickness;
    s.penColors = PenColorTable;
    s.penWidths = PenWidthTable;
    for (std::size_t i = 0; i < s.memberPens.size(); ++i)
        s.memberPens[i].pen = *kMemberPens[i];
}

// Kept apart from CopyGlobalsToSettings, so an ordinary SaveDocSettings writes the record's own
// custom and fill colours; shutdown and CurrentDocSettings call both.
void CopyColourTablesToSettings(DocSettings& s)
{
    s.setubiFillColors1 = SetubiFillColors[0];
    s.setubiFillColors2 = SetubiFillColors[1];
    s.customColors = CustomColorTable;
}

std::string SettingsFilePath()
{
    return AppDataFilePath(kSettingsFileName);
}

int LoadDocSettings(DocSettings& settings)
{
    std::vector<std::uint8_t> bytes;
    // A file shorter than the record fails in the decoder and leads to the defaults;
    // ReadDocSettingsOver is the variant that makes use of a short one.
    if (ReadFileHead(SettingsFilePath(), kDocSettingsSize, bytes) &&
        DecodeDocSettings(bytes.data(), bytes.size(), settings))
        return 0;
    settings = DefaultDocSettings();
    return 1;
}

int SaveDocSettings(DocSettings& settings, qv::FileError* cause, std::string* keptCopy)
{
    // Refreshes the record before writing, so the caller's settings change even if the write then
    // fails. Mirrored fields edited only in the record are lost here unless CopySettingsToGlobals
    // ran first.
    CopyGlobalsToSettings(settings);
    return WriteDocSettingsFile(settings, cause, keptCopy) ? 0 : 1;
}

bool WriteDocSettingsFile(const DocSettings& settings, qv::FileError* cause, std::string* keptCopy)
{
    // The record is the file's start; a longer file keeps the rest.
    return WriteRecordFileHead(SettingsFilePath(), EncodeDocSettings(settings), cause, keptCopy);
}

DocSettings ReadDocSettingsOver(const DocSettings& fallback, bool* fromFile)
{
    if (fromFile)
        *fromFile = false;
    std::vector<std::uint8_t> file;
    if (!ReadFileHead(SettingsFilePath(), kDocSettingsSize, file))
        return fallback;
    // The fallback is encoded to bytes and the file's bytes are laid over its start, so what a
    // short file lacks comes from the fallback. With 32 bytes, the file supplies the two palette
    // words and the 14 choices, and the rest is the fallback's.
    std::vector<std::uint8_t> bytes = EncodeDocSettings(fallback);
    std::copy(file.begin(), file.end(), bytes.begin());
    DocSettings read = fallback;
    if (!DecodeDocSettings(bytes.data(), bytes.size(), read))
        return fallback;
    if (fromFile)
        *fromFile = true;
    return read;
}

DocSettings CurrentDocSettings(const DocSettings& record)
{
    // Works on a copy, giving the state that a save at shutdown would write without altering the
    // caller's record.
    DocSettings current = record;
    CopyColourTablesToSettings(current);
    CopyGlobalsToSettings(current);
    return current;
}

void ApplyFactorySettings(DocSettings& s)
{
    const DocSettings factory = FactoryRecord();
    s.paletteLeft = 0;
    s.paletteTop = 0;
    // Choices, tool values and the font name are taken from the globals as they stand now, not
    // from fixed values.
    for (const ChoiceField& c : kChoices)
        s.*c.field = *c.global;
    s.reservedWords = factory.reservedWords;
    // Clears the pen numbers to 0 along with their reserved words. Pillar size, pillar names,
    // parts folder and fill colours are not touched by this function.
    s.memberPens = {};
    s.moduleValue = kDefaultModuleValue;
    for (const ValueField& v : kValues)
        s.*v.field = *v.global;
    s.wallThickness = 150.0f;
    s.wallColor = 0x000000;
    // Changes the record alone. CopySettingsToGlobals has to follow before a save, or
    // SaveDocSettings would put the old pen colours and widths back from the globals.
    s.penColors = factory.penColors;
    s.penWidths = factory.penWidths;
    s.reservedColors = factory.reservedColors;
    s.roomColors = factory.roomColors;
    s.customColors = factory.customColors;
    s.textFontName = FitCp932(ToolSettings::textFontName, kFontNameField - 1);
}

bool LoadSettingsAtStartup(DocSettings& settings, std::string* keptCopy)
{
    const std::string path = SettingsFilePath();
    bool read = LoadDocSettings(settings) == 0;
    // A kept copy is looked for only when the load failed; after a good load it is no longer
    // needed and is forgotten.
    const std::string copy = read ? std::string() : qv::KeptCopyOf(path);
    if (read)
        qv::ForgetKeptCopy(path);
    else if (copy.empty())
        SaveDocSettings(settings);
    // Else a save in place was cut off in the file: the defaults are not
    // written over it at once, so that the copy of its old content stays
    // for the user until the settings are next saved.
    if (keptCopy)
        *keptCopy = copy;
    // Must come after the load and the possible save. That save reads the globals, which still
    // hold their start-up values at that point, and this call then applies the result whether it
    // was read or defaulted.
    CopySettingsToGlobals(settings);
    return read;
}

int SaveSettingsAtShutdown(DocSettings& settings, qv::FileError* cause, std::string* keptCopy)
{
    // Needed before the save, which does not collect the custom and fill colours itself; without
    // it, changes made to them during the session would not reach the file.
    CopyColourTablesToSettings(settings);
    return SaveDocSettings(settings, cause, keptCopy);
}

COLORREF RoomColour(const DocSettings& settings, int colourIndex)
{
    // An index outside the table gives the first room colour: with 32 entries, both -1 and 32
    // select entry 0.
    if (colourIndex < 0 || colourIndex >= static_cast<int>(settings.roomColors.size()))
        colourIndex = 0;
    return settings.roomColors[static_cast<std::size_t>(colourIndex)];
}
