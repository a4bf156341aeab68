/*
 * Turns a linked list of entities into the bytes of a PKO file and writes them to disk. The layout
 * is a fixed header, a directory, a table of equal-sized records and then data blocks of varying
 * length. EncodePkoFile picks the entities, reserves zeroed room for directory and records, and
 * has an EntityEncoder append the data blocks while noting their places in Record values. The
 * table is filled in afterwards, when the offsets are known. WritePkoFile goes to the disk after
 * the whole image exists in memory.
 */
#include "exchange/pko_file.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <new>

#include "model/entity_offset.h"
#include "model/record_file.h"
#include "model/settings_globals.h"
#include "platform/binary_io.h"

namespace {

// Records hold offsets and counts as signed 32-bit integers, so no block may start beyond
// 2147483647.
constexpr std::uint64_t kLastOffset = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
// PALETTEINDEX(i): a colour given as an entry of the palette.
constexpr COLORREF PaletteIndex(int i) { return 0x01000000u | static_cast<COLORREF>(i); }

bool IsWritten(const Entity& e, bool selectedOnly, int floor)
{
    // A dimension's lines, arcs and texts are built again from it on reading.
    if (e.parent != nullptr && e.parent->type == kEntityDimension)
        return false;
    if (!OnExportedFloor(e, floor))
        return false;
    return selectedOnly ? e.state == kStateSelected : e.state != kStateMarked;
}

// The string as the file stores it: up to its first NUL, cut to the limit at a
// character boundary.
std::string StoredString(const std::string& s, std::size_t limit)
{
    // Without a NUL, find gives npos and substr keeps the whole string; of the bytes A, B, NUL, C
    // just AB is left.
    return FitCp932(s.substr(0, s.find('\0')), limit);
}

void PutF32At(qv::ByteWriter& out, std::size_t at, float f)
{
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    out.PutU32At(at, u);
}

// Starts from the header bytes held in the context and then overwrites fields at fixed positions,
// so whatever is not overwritten passes through to the file.
std::vector<std::uint8_t> EncodeHeader(const PkoContext& context)
{
    qv::ByteWriter out;
    out.Raw(context.header.data(), context.header.size());
    out.Zeros(kPkoHeaderSize - context.header.size());
    out.PutU32At(0, 0x004F4B50u);  // "PKO" and a NUL
    for (std::size_t i = 147; i < 160; ++i)
        out.Bytes()[i] = 0;  // an empty string, bytes 156 and 157
    // Byte 158 lies in the range just cleared, so it has to be set after that loop.
    out.Bytes()[158] = kPkoDrawing;
    out.PutU16At(160, 3);
    for (std::size_t i = 162; i < 184; ++i)
        out.Bytes()[i] = 0;
    PutF32At(out, 184, 100.0f);  // scale
    PutF32At(out, 188, 0.0f);
    // The sheet: 29700 by 21000.
    for (std::size_t i = 0; i < 12; ++i)
        PutF32At(out, 192 + 4 * i, i == 3 ? 29700.0f : i == 4 ? 21000.0f : 0.0f);

    // The settings block goes in first because the writes below replace parts of it; copying it
    // later would undo them.
    std::memcpy(out.Bytes().data() + 240, context.settings.data(), context.settings.size());
    for (std::size_t i = 0; i < 4; ++i)
        out.PutU16At(240 + 2 * i, 0);
    for (std::size_t i = 0; i < 3; ++i) {
        out.PutU16At(248 + 2 * i, 1);
        out.PutU16At(254 + 2 * i, 3);
    }
    out.PutU32At(260, 0);
    for (std::size_t i = 0; i < 7; ++i)
        PutF32At(out, 264 + 4 * i, 200.0f);
    PutF32At(out, 292, ModuleValue);
    PutF32At(out, 296, ModuleValue);
    PutF32At(out, 300, 0.0f);
    PutF32At(out, 304, 200.0f);
    PutF32At(out, 308, 1.0f);
    // The first two are plain RGB; the others are palette references with 1 in the top byte, so
    // PaletteIndex(13) is 0x0100000D.
    const COLORREF colours[7] = {RGB(255, 255, 255), RGB(168, 168, 168), PaletteIndex(13), PaletteIndex(16),
                                 PaletteIndex(17),   PaletteIndex(11),   PaletteIndex(18)};
    for (std::size_t i = 0; i < 7; ++i)
        out.PutU32At(312 + 4 * i, colours[i]);
    out.PutU32At(352, 1);
    for (std::size_t i = 0; i < context.extra.size(); ++i)
        out.PutU32At(356 + 4 * i, static_cast<std::uint32_t>(context.extra[i]));
    return std::move(out.Bytes());
}

void PutDirectory(std::vector<std::uint8_t>& bytes, std::size_t count)
{
    qv::ByteWriter w;
    w.I16(1);
    w.I16(1);
    w.I32(static_cast<std::int32_t>(kPkoFirstRecord));
    w.I32(static_cast<std::int32_t>(count));
    std::memcpy(bytes.data() + kPkoHeaderSize, w.Bytes().data(), kPkoDirectorySize);
}

// Whether an offset survives being stored as a float (leader texts keep
// their offsets there): every multiple of 4 does up to 64 MiB.
bool ExactAsFloat(std::size_t v)
{
    // A float has 24 significant bits: 67108864 comes back unchanged, but 67108868 is rounded to
    // 67108864 and fails.
    return static_cast<std::size_t>(static_cast<float>(v)) == v;
}

struct Record {
    float f[6] = {0, 0, 0, 0, 0, 0};
    std::int32_t count = 0;
    std::int32_t offset = 0;
};

// An offset put into a record is the writer's size when the block begins, so the writer must
// already hold everything that precedes the blocks in the file.
class EntityEncoder {
public:
    explicit EntityEncoder(qv::ByteWriter& out) : out_(out) {}

    // Appends the data block of `e`, whose coordinates are already relative
    // to the file's origin, and fills in its record.
    void Encode(const Entity& e, Record& r);

private:
    void PutString(const std::string& s)
    {
        out_.Raw(s.data(), s.size());
        out_.Zeros(PkoPadded(s.size()) - s.size());
    }
    void PutValues(const Entity& e, std::size_t n)
    {
        for (std::size_t i = 0; i < n; ++i)
            out_.F32(e.values[i]);
    }
    void PutTagsAndValues(const Entity& e, std::size_t n)
    {
        // Missing tags are written as 0, which keeps the values at the same distance from the
        // block's start however many tags there are.
        for (std::size_t i = 0; i < n; ++i)
            out_.I16(i < e.tags.size() ? e.tags[i] : 0);
        out_.Zeros(PkoPadded(2 * n) - 2 * n);
        PutValues(e, n);
    }
    // A string block at the end of the file; its padded length.
    std::size_t StringBlock(const std::string& s, Record& r)
    {
        if (s.empty())
            return 0;
        r.offset = static_cast<std::int32_t>(out_.Size());
        PutString(s);
        r.count = static_cast<std::int32_t>(PkoPadded(s.size()));
        return PkoPadded(s.size());
    }
    void LeaderText(const Entity& e, std::size_t n, Record& r);

    qv::ByteWriter& out_;
};

void EntityEncoder::LeaderText(const Entity& e, std::size_t n, Record& r)
{
    const std::string text = StoredString(e.text, kPkoMaxText);
    const std::size_t textSize = text.empty() ? 0 : PkoPadded(text.size());
    const std::size_t tagBlock = n > 0 ? PkoPadded(2 * n) + 4 * n : 0;
    // The offsets are kept as floats: step over a few bytes where they would
    // not come back exactly (only in files beyond 64 MiB).
    std::size_t at = out_.Size();
    while (!ExactAsFloat(at) || !ExactAsFloat(at + tagBlock))
        at += 4;
    out_.Zeros(at - out_.Size());
    if (n > 0)
        PutTagsAndValues(e, n);
    r.f[0] = static_cast<float>(n);
    r.f[1] = static_cast<float>(at);
    if (textSize > 0) {
        r.f[3] = static_cast<float>(textSize);
        r.f[4] = static_cast<float>(at + tagBlock);
        PutString(text);
    }
    // Values and padded text bytes are added together: 5 values and 8 text bytes give 13.
    r.count = static_cast<std::int32_t>(n + textSize);
    r.offset = static_cast<std::int32_t>(at);
}

void EntityEncoder::Encode(const Entity& e, Record& r)
{
    // A negative valueCount becomes 0, and one larger than the stored values is cut: a count of 5
    // with 3 values gives 3, and value(3) then yields 0.
    const std::size_t n =
        std::min<std::size_t>(static_cast<std::size_t>(std::max<int>(0, e.valueCount)), e.values.size());
    auto value = [&](std::size_t i) { return i < n ? e.values[i] : 0.0f; };
    auto inlineValues = [&](std::initializer_list<int> fields) {
        // Consecutive values go to the listed fields: {0, 1, 3, 4} puts the third value in f[3]
        // and leaves f[2] at 0.
        std::size_t i = 0;
        for (int f : fields)
            r.f[f] = value(i++);
    };
    switch (e.type) {
    case 10:
        inlineValues({0, 1});
        break;
    case 11:
    case 30:
        inlineValues({0, 1, 2});
        break;
    case 20: case 21: case 22:
        inlineValues({0, 1, 3, 4});
        break;
    case 31:
        inlineValues({0, 1, 2, 3, 4});
        break;
    case 40:
        inlineValues({0, 1, 2, 3, 4});
        StringBlock(StoredString(e.text, kPkoMaxText), r);
        break;
    case 80:
        inlineValues({0, 1, 3, 4});
        StringBlock(StoredString(e.text, kPkoMaxImagePath), r);
        break;
    case 24: case 50: case 70: case 71:
        if (n > 0) {
            r.offset = static_cast<std::int32_t>(out_.Size());
            r.count = static_cast<std::int32_t>(n);
            PutTagsAndValues(e, n);
        }
        break;
    // These two types store their values without tags; count is still the number of values, not of
    // bytes.
    case 26: case 90:
        if (n > 0) {
            r.offset = static_cast<std::int32_t>(out_.Size());
            r.count = static_cast<std::int32_t>(n);
            PutValues(e, n);
        }
        break;
    case 41:
        LeaderText(e, n, r);
        break;
    // Other types get a record without data: floats, count and offset all remain 0.
    default:
        break;
    }
}

// The fields add up to 48 bytes: four 16-bit values, two 32-bit ones, six floats, then count and
// offset.
void PutRecord(std::vector<std::uint8_t>& bytes, std::size_t at, const Entity& e, const Record& r)
{
    qv::ByteWriter w;
    w.I16(e.type);
    w.I16(e.subtype);
    w.I16(e.word3);
    w.I16(e.layer);
    w.U32(e.colour);
    w.I32(0);
    for (float f : r.f)
        w.F32(f);
    w.I32(r.count);
    w.I32(r.offset);
    std::memcpy(bytes.data() + at, w.Bytes().data(), kPkoRecordSize);
}

}  // namespace

PkoResult EncodePkoFile(const PkoContext& context, const Entity* first, bool selectedOnly,
                        std::vector<std::uint8_t>& bytes)
{
    // Stays empty on each return other than ok, as it is filled after the last check.
    bytes.clear();
    std::vector<const Entity*> written;
    for (const Entity* e = first; e != nullptr; e = e->next) {
        if (IsWritten(*e, selectedOnly, context.floor))
            written.push_back(e);
    }
    // The origin of the file's coordinates: the lower left corner of the
    // whole list's extents, or none when nothing in it counts there. A file
    // of nothing the reader reads (a new drawing's module reference alone)
    // would open empty: none is written.
    ExchangeExtents extents;
    switch (GetWritableExtents(first, ExtentsFormat::pko, &extents, [&](const Entity& e) {
        return IsWritten(e, selectedOnly, context.floor);
    })) {
    case WritableDrawing::writable: break;
    case WritableDrawing::notKept: return PkoResult::notWritable;
    case WritableDrawing::nothingReadBack: return PkoResult::emptyDrawing;
    }
    if (written.size() > (kLastOffset - kPkoFirstRecord) / kPkoRecordSize)
        return PkoResult::writeFailed;
    // With minX at 500, a point at x 700 is stored as 200.
    const float originX = extents.IsEmpty() ? 0.0f : extents.minX;
    const float originY = extents.IsEmpty() ? 0.0f : extents.minY;

    qv::ByteWriter out;
    out.Raw(EncodeHeader(context).data(), kPkoHeaderSize);
    // Zeros hold the place of directory and records, so out.Size() is a true file offset from the
    // first block on.
    out.Zeros(kPkoDirectorySize + kPkoRecordSize * written.size());
    std::vector<Record> records(written.size());
    EntityEncoder encoder(out);
    for (std::size_t i = 0; i < written.size(); ++i) {
        // The shift and the width change are made on a copy because the list belongs to the caller
        // and is const.
        Entity moved = *written[i];
        OffsetEntity(&moved, -originX, -originY);
        if (moved.type == kEntityLeaderText) {
            // A leader text's width is stored as 1.0.
            for (std::size_t k = 0; k < moved.tags.size() && k < moved.values.size(); ++k)
                if (moved.tags[k] == kTagWidth)
                    moved.values[k] = 1.0f;
        }
        encoder.Encode(moved, records[i]);
        // Checked after each entity, so the next one starts at an offset that fits. Past the limit
        // the narrowed offsets would be wrong, and the whole result is dropped.
        if (out.Size() > kLastOffset)
            return PkoResult::writeFailed;
    }
    bytes = std::move(out.Bytes());
    // Type, layer and colour come from the original entity, coordinates from the record made from
    // the moved copy.
    for (std::size_t i = 0; i < written.size(); ++i)
        PutRecord(bytes, kPkoFirstRecord + kPkoRecordSize * i, *written[i], records[i]);
    PutDirectory(bytes, written.size());
    return PkoResult::ok;
}

PkoResult WritePkoFile(const PkoContext& context, const std::string& path, const Entity* first, bool selectedOnly,
                       qv::FileError* cause, std::string* keptCopy)
{
    if (cause)
        *cause = qv::FileError::none;
    std::vector<std::uint8_t> bytes;
    PkoResult r = PkoResult::writeFailed;
    try {
        r = EncodePkoFile(context, first, selectedOnly, bytes);
    } catch (const std::bad_alloc&) {
        if (cause)
            *cause = qv::FileError::outOfMemory;
        return PkoResult::writeFailed;
    }
    if (r != PkoResult::ok) {
        // Exceeding the size limits counts as a file error; notWritable and emptyDrawing return
        // with the cause still none.
        if (r == PkoResult::writeFailed && cause)
            *cause = qv::FileError::generic;
        return r;
    }
    // Reached with a complete image, so a failed encoding leaves the file at the path as it was.
    if (!qv::WriteFileAtomically(path, bytes.data(), bytes.size(), cause, keptCopy))
        return PkoResult::writeFailed;
    return PkoResult::ok;
}
