// The own drawing file (".qvl"): a 336-byte header that begins with the
// drawing information, a 16-byte directory, one 48-byte record per entity and
// the variable data of the records (tags, values, texts). Little-endian.
//
//   0    header: PlanInfo (168 bytes), 8 reserved floats, 128 layer-mode bytes,
//        the lower-floor mode, two zero fields
//   336  directory: s16 1, s16 1, i32 offset of the first record (352),
//        i32 record count, i32 record count
//   352  n records of 48 bytes
//   352 + 48 × n  the variable data, in record order
//
// The whole file is built in memory and written through a temporary file that
// replaces the old one only once it is complete. Reading takes the file as
// the records need it, never whole, and checks every count, offset and string
// against its real length: a damaged file is a failure, never a partly read
// drawing.
//
// What the document does around these (open and save):
//  Save: leave CAD drawing mode; build a QvlHeader from the drawing
//    information, reserved floats, layer modes and lower-floor mode; call
//    WriteQvlFile; on any result but ok show kQvlWriteFailedMessage (with
//    its cause and any kept copy, qv::FailedWriteMessage) with the warning
//    icon and keep the document modified.
//  Open: ReadQvlFile into a fresh EntityList and QvlHeader, with an
//    `onEntityAdded` hook that only notes each tail it is given, then build
//    the snap points of the noted tails in their order into a fresh snap list
//    (BuildSnapList: the same points as collecting them while reading, each
//    meeting the earlier entities). On any
//    failure, memory running out included (AllocationFailures moved or
//    std::bad_alloc), show a message that names the file first
//    (FileNameLabel) and keep the drawing shown before
//    (nothing of it has been touched). On success: DiscardUndo, clear the
//    snap list, TakeOverEntities, TakeOverSnapPoints, copy the header into
//    the document (protection from header.planInfo.protection), CadMode 0,
//    AreaTableShown set exactly when the drawing holds an area table, then
//    ApplyDrawingModuleValue.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/drawing_file_loss.h"
#include "model/entity.h"
#include "model/plan_info.h"
#include "platform/cp932_literal.h"
#include "platform/file.h"

constexpr std::size_t kQvlHeaderSize = 336;
constexpr std::size_t kQvlDirectorySize = 16;
constexpr std::size_t kQvlFirstRecord = kQvlHeaderSize + kQvlDirectorySize;  // 352
constexpr std::size_t kQvlRecordSize = 48;
constexpr std::int16_t kQvlFormatVersion = 2;
// Strings of the format, before their NUL.
constexpr std::size_t kQvlMaxText = 126;       // a text or a font name
constexpr std::size_t kQvlMaxImagePath = kMaxStoredImagePath;
// The most variable data one record can need (its tags and 32767 values,
// or a leader text's): files larger than their record count allows are
// refused before they are read.
constexpr std::uint64_t kQvlMaxRecordData = 262144;

// The owners of one class (rooms, objects, parts) a file can number: serials
// are 16 bits, and 0 is no owner's.
constexpr int kQvlMaxOwnersPerClass = 65535;
// Shown when a save is refused for it.
inline constexpr auto& kQvlTooManyOwnersMessage =
    "部屋・オブジェクト・部品のいずれかが65535個を超えているため、保存できません。"_cp932;
// Shown when a save fails.
inline constexpr auto& kQvlWriteFailedMessage = "ファイルの書き込みに失敗しました。"_cp932;

// Everything of the header besides the entities: what the document keeps in
// m_planInfo, m_reserved, m_layerModes and m_lowerFloorMode.
struct QvlHeader {
    PlanInfo planInfo;
    std::array<float, 8> reserved{};      // 168: the document's reserved floats
    std::array<std::int8_t, 128> layerModes{};  // 200: LayerViewMode of layers 0..127 (0..9 used)
    std::int16_t lowerFloorMode = 1;      // 328: LayerViewMode of the floor below

    QvlHeader() { layerModes.fill(1); }
    bool operator==(const QvlHeader&) const = default;
};

enum class QvlResult {
    ok = 0,
    emptyDrawing,  // save: the drawing holds nothing to store; no file written
    writeFailed,   // save: the file could not be written; the previous file is intact
    tooManyOwners, // save: a class has more than kQvlMaxOwnersPerClass owners; no file written
    notWritable,   // save: an entity holds a value the file does not keep (FirstEntityBeyondDrawingFile),
                   // which reading it back would drop; no file written
    cannotOpen,    // open: the file could not be opened or read (see the cause)
    notQvlFile,    // open: shorter than header and directory, or no "QVM" at its start
    damaged,       // open: records or data beyond the end, impossible counts, offsets or strings,
                   // records sharing data, a file larger than its counts can need
    outOfMemory,   // open: memory ran out while reading; nothing was read
};

// The largest file `recordCount` records can make: 352 + count x (48 +
// 262144) bytes.
std::uint64_t QvlFileSizeLimit(std::int64_t recordCount);

// Whether an entity is stored: everything but generated entities (the wall
// and tatami lines of CAD drawing mode and the children of dimensions, which
// are owner class 0 with a parent).
bool IsStoredEntity(const Entity& entity);

// The file's bytes for the entities from `first` along `next`. emptyDrawing
// (and `bytes` empty) when none of them is stored, notWritable when one that
// is stored holds a value the file does not keep. Texts and font names
// longer than 126 bytes and image paths longer than 99 are cut at a character
// boundary.
QvlResult EncodeQvlFile(const Entity* first, const QvlHeader& header, std::vector<std::uint8_t>& bytes);

// Writes the file, replacing an existing one only once the new one is
// complete (qv::WriteFileAtomically; `keptCopy` as there). ok, emptyDrawing
// (nothing written, an existing file untouched) or writeFailed with `cause`.
QvlResult WriteQvlFile(const Entity* first, const std::string& path, const QvlHeader& header,
                       qv::FileError* cause = nullptr, std::string* keptCopy = nullptr);

// Called for the list's tail after each record has created its entity (for
// a dimension its last rebuilt child): collect its snap points there.
using QvlEntityHook = std::function<void(EntityList* list, Entity* tail)>;

// Reads the entities of a file image into `list`, which must be empty (else
// damaged, nothing touched). Records are appended in file order through
// CreateEntityFromRecord (which rebuilds the children of dimensions and
// skips lines and dimensions out of bounds); each child gets its owner (the
// first entity of an owner's type with its owner class, 1, 2 or 3, and
// serial; of two such owners in a damaged file the first owns them all, the
// later one included) as the records are read, and every child is then made
// to follow its owner (GroupChildrenWithOwners) when one stands apart. The
// data the records claim, in total, may not exceed what the file holds
// beyond its header, directory and records (zero-length data counts 0). On
// ok `header` receives the file's header; on any failure the list is emptied
// again, `header` is untouched and the hook has seen only entities that are
// gone. A record of type 0 (what a file zeroed, or cut and padded, holds) is
// damage. Memory running out anywhere in the read, the hook included, gives
// outOfMemory.
QvlResult DecodeQvlFile(const std::vector<std::uint8_t>& bytes, QvlHeader* header, EntityList* list,
                        const QvlEntityHook& onEntityAdded = {});

// DecodeQvlFile on the file at `path`, which must be a plain file (a
// folder, pipe or device gives cannotOpen at once); cannotOpen with `cause`
// when it cannot be read. The file is read where the records lead, a few
// blocks at a time, never whole: header and directory first (a file larger
// than QvlFileSizeLimit of its count is damaged), then each record and its
// data.
QvlResult ReadQvlFile(const std::string& path, QvlHeader* header, EntityList* list,
                      const QvlEntityHook& onEntityAdded = {}, qv::FileError* cause = nullptr);

// Moves every entity of `from` (a list just read) into `to`, which is freed
// first (its undo too, without onFree: clear the snap list that referred to
// its entities before). The serial counters go along; `to` keeps its hooks;
// `from` is left empty.
void TakeOverEntities(EntityList* to, EntityList* from);

// The module value a drawing may carry: from 450 to 3000 mm (the module-value
// dialog accepts 500 to 3000); anything else, also no number, gives 910.
float AcceptedModuleValue(float stored);
// When the list's first entity is the module reference point, sets
// ModuleValue from its value (AcceptedModuleValue) and stores the accepted
// value back into the entity. True when it did.
bool ApplyDrawingModuleValue(EntityList* list);
