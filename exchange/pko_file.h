// PKO files, the drawings and parts of the maker's earlier CAD program:
// read (drawing files of kinds 1 and 2 with 32-bit float values, part files
// of kind 3 with doubles) and written (drawing files of kind 1).
// Little-endian; offsets count from the start of the file; strings are CP932
// and NUL-terminated.
//
// Drawing file:
//   0    header, 512 bytes: "PKO" and a NUL, the drawing name (61 bytes at
//        4), the author (41 bytes at 65), the kind byte at 158, the sheet's
//        twelve floats at 192, the settings at 240..351, five ints at 356
//   512  directory: s16 1, s16 1, i32 offset of the first record, i32 count
//   524  48-byte records: s16 type, subtype, pen attribute, layer; i32
//        colour; i32 0; six floats f0..f5; i32 data count, i32 data offset
//        then the data blocks of the records, in record order
//
// Part file: the first 192 bytes as above; twelve doubles at 192, eight
// ints at 288, an unused int at 320, the name-item count N at 324, N name
// items of 40 bytes at 328, the directory right after them, 72-byte records
// (the six inline values and the block values are doubles).
//
// Data blocks: tags and values (n s16 tags padded with zero bytes to
// 2n + 2 bytes when n is odd and 2n + 4 when n is even, then n values),
// values only, or a string (its bytes and at least one NUL, padded to a
// multiple of 4; the data count holds the padded length).
//
// The writer stores every coordinate less the lower left corner of the
// drawing's extents (margin included), so a written drawing starts near
// (0, 0); lengths and angles are stored as they are.
//
// The file is read where the records lead, a few blocks at a time, never
// whole, and every count, offset and string is checked against its length: a
// damaged file (a record of type 0, as a file zeroed or cut and padded holds,
// among them) is refused as a whole, never half read. The writer builds the file in memory and replaces an earlier one
// only once the new one is complete.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "exchange/exchange_extents.h"
#include "exchange/exchange_formats.h"
#include "exchange/passed_over.h"
#include "model/entity.h"
#include "platform/file.h"

constexpr std::size_t kPkoHeaderCopySize = 192;
constexpr std::size_t kPkoSettingsSize = 112;
constexpr std::size_t kPkoHeaderSize = 512;
constexpr std::size_t kPkoDirectorySize = 12;
constexpr std::size_t kPkoFirstRecord = kPkoHeaderSize + kPkoDirectorySize;  // 524
constexpr std::size_t kPkoRecordSize = 48;
constexpr std::size_t kPkoPartRecordSize = 72;
constexpr std::size_t kPkoNameField = 61;    // drawing name at 4
constexpr std::size_t kPkoAuthorField = 41;  // author at 65
constexpr std::size_t kPkoMaxNameItems = 128;
constexpr std::size_t kPkoNameItemField = 41;
// The longest texts the drawing holds, in bytes: a text or a font name, and
// an image path. Longer strings in a file are cut at a character boundary.
constexpr std::size_t kPkoMaxText = 126;
constexpr std::size_t kPkoMaxImagePath = 255;

// A block of k bytes (tags or a string) takes k - k mod 4 + 4 bytes, so a
// string always keeps a NUL and a tag block 2 or 4 bytes of padding.
constexpr std::size_t PkoPadded(std::size_t k) { return k - k % 4 + 4; }

// The kind byte at 158.
enum PkoKind : std::uint8_t {
    kPkoDrawing = 1,
    kPkoDrawing2 = 2,  // read as kind 1
    kPkoPart = 3,
};

// What a file carries besides its entities, from the reader to whoever wants
// it and from the caller to the writer. None of it changes the entities read.
struct PkoContext {
    std::array<std::uint8_t, kPkoHeaderCopySize> header{};  // the first 192 bytes: name at 4, author at 65
    std::array<std::uint8_t, kPkoSettingsSize> settings{};  // drawing bytes 240..351; a part's eight ints at 72..103
    std::array<double, 12> sheet{};                           // the sheet floats (doubles of a part)
    int nameItemCount = 0;                                    // name items kept, at most 128
    std::array<std::string, kPkoMaxNameItems> itemNames{};    // at most 39 bytes each
    std::array<std::uint8_t, kPkoMaxNameItems> itemFlags{};
    std::array<std::int32_t, 5> extra{};                      // drawing bytes 356..375
    // Reader: the records it does not make entities of though it reads their
    // kind (hatches and paints without a boundary), by kind.
    PassedOver passedOver;
    // Writer: only the entities of this floor (kAllFloors: every floor).
    int floor = kAllFloors;
};

// Clears the context and sets the sheet to 0, 0, 0, 99999999, 99999999,
// 99999999, 0, 0, 0, 99999999, 99999999, 99999999.
void InitPkoContext(PkoContext* context);

// The drawing name (at most 60 bytes) and author (at most 40 bytes) of the
// header, each cut at a character boundary.
void SetPkoDrawingInfo(PkoContext* context, const std::string& name, const std::string& author);

enum class PkoResult {
    ok = 0,
    cannotOpen,    // read: the file could not be opened or read (see the cause)
    notPkoFile,    // read: shorter than 192 bytes, no "PK", a ZIP archive, or a kind other than 1, 2, 3
    damaged,       // read: a header, directory, record, block or string beyond the end, an impossible count,
                   // or data blocks that claim more bytes than the file holds
    beyondDrawing, // read: a whole file, but an entity of the opened drawing lies so far out that a drawing
                   // file would drop it
    outOfMemory,   // read: memory ran out while the entities were built
    emptyDrawing,  // write: nothing that the reader reads back (the module reference alone, say); no file
                   // written
    writeFailed,   // write: the file could not be written; an earlier file is intact
    notWritable,   // write: the drawing holds a value a drawing file does not keep, or its extents are no
                   // finite numbers (GetWritableExtents); no file written
};

// The message for a result other than ok, in CP932.
const char* PkoResultMessage(PkoResult result);

// Whether the reader makes an entity of a record of this type (every other
// type, the module reference among them, is skipped).
bool IsPkoEntityType(int type);

// Reads a file's bytes into `list`, appending at its tail; records of types
// the program does not draw, of the module reference and outside the
// coordinate range (a dimension: with a value that is not finite) are
// skipped, hatches and paints without a boundary (HasFillBoundary) counted in
// the context's passedOver. With `openAsDrawing` the list is then centred at the user origin. On any result but ok the entities appended by this
// call are freed again and `context` holds what was read of the header.
PkoResult DecodePkoFile(const std::vector<std::uint8_t>& bytes, PkoContext* context, bool openAsDrawing,
                        EntityList* list);

// DecodePkoFile on the file at `path`, read as the records need it;
// cannotOpen with `cause` when it cannot be read.
PkoResult ReadPkoFile(const std::string& path, PkoContext* context, bool openAsDrawing, EntityList* list,
                      qv::FileError* cause = nullptr);

// Moves every coordinate of every entity of the list by (dx, dy).
void OffsetPkoEntities(EntityList* list, float dx, float dy);

// The extents of the whole list by the exchange rule, margin included.
ExchangeExtents GetPkoExtents(const EntityList* list);

// The file's bytes for the list from `first` (its head): every entity but
// those marked for deletion, or with `selectedOnly` only the selected ones,
// and never the children of a dimension (the reader builds them again).
// Coordinates are relative to the lower left corner of the extents of the
// whole list. emptyDrawing (and `bytes` empty) when none of the entities
// written would be read back (IsPkoEntityType): the file would open empty.
PkoResult EncodePkoFile(const PkoContext& context, const Entity* first, bool selectedOnly,
                        std::vector<std::uint8_t>& bytes);

// Writes the file through a temporary file renamed into place: ok,
// emptyDrawing (nothing written, an earlier file untouched) or writeFailed
// with `cause` (and `keptCopy` naming the old content's copy when a save in
// place failed, qv::WriteFileAtomically).
PkoResult WritePkoFile(const PkoContext& context, const std::string& path, const Entity* first, bool selectedOnly,
                       qv::FileError* cause = nullptr, std::string* keptCopy = nullptr);

// The format's reader and writer for the exchange commands and the parts
// library (exchange/exchange_formats.h). A failure's message names the file.
// The writer writes the drawing with the request's name and author in its
// header.
ExchangeResult ReadPkoForExchange(const std::string& path, bool centre, EntityList* list);
ExchangeResult WritePkoForExchange(const ExchangeWriteRequest& request);
