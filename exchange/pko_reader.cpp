#include "exchange/pko_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <new>
#include <optional>

#include "exchange/exchange_extents.h"
#include "model/allocation_failures.h"
#include "model/entity_list.h"
#include "model/hatch_lines.h"
#include "model/record_file.h"
#include "platform/binary_io.h"
#include "platform/byte_source.h"
#include "platform/checked_cast.h"
#include "platform/cp932_literal.h"

namespace {

constexpr std::uint64_t kLastValueCount = std::numeric_limits<std::int16_t>::max();
// Points beyond these are not read (both ends taken).
constexpr double kLowestCoordinate = -9999999999.9;
constexpr double kHighestCoordinate = 99999999999.9;
// A part file's leader text with more values than this is skipped.
constexpr std::uint64_t kPartLeaderValueLimit = 255;
// The colour the settings take when a file leaves it 0.
constexpr COLORREF kDefaultSettingsColour = RGB(154, 154, 154);
constexpr std::size_t kSettingsColourAt = 100;  // file byte 340
constexpr std::size_t kPartIntsAt = 72;         // where a part's eight ints go in the settings

bool InRange(float v)
{
    const double d = v;
    return d >= kLowestCoordinate && d <= kHighestCoordinate;
}

// A float of a record that holds a count or an offset: a number whose
// truncation is at most `limit`.
bool FloatIndex(double f, std::uint64_t limit, std::uint64_t& out)
{
    const std::optional<std::uint64_t> v = qv::CheckedCast<std::uint64_t>(f);
    if (!v || *v > limit)
        return false;
    out = *v;
    return true;
}

// A part file's double as a float; beyond the float's range an infinity.
float ToFloat(double d)
{
    constexpr double kLargest = std::numeric_limits<float>::max();
    if (d > kLargest)
        return std::numeric_limits<float>::infinity();
    if (d < -kLargest)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(d);
}

// One record of either kind, its inline values widened to doubles.
struct PkoRecord {
    std::int16_t type = 0;
    std::int16_t subtype = 0;
    std::int16_t pen = 0;
    std::int16_t layer = 0;
    std::uint32_t colour = 0;
    double f[6] = {0, 0, 0, 0, 0, 0};
    std::int32_t count = 0;
    std::int32_t offset = 0;
};

// Turns the records of one file into entities. Drawing files keep their
// values as floats, part files as doubles; the part records' texts carry a
// font name after them and their subtypes a hundredfold text subtype.
class PkoRecordReader {
public:
    // `dataBytes`: what the data blocks of all records may claim in total.
    PkoRecordReader(qv::ByteSource& in, bool part, std::uint64_t dataBytes, EntityList* list, PassedOver* passed)
        : in_(in), part_(part), valueSize_(part ? 8 : 4), unclaimed_(dataBytes), list_(list), passed_(passed)
    {
    }

    // Reads the record at `at` (inside the file) and appends its entity.
    // False when its data leave the file, or when it is no record: one of
    // type 0, as a file zeroed or cut and padded holds. A hatch or paint
    // without a boundary is passed over.
    bool Read(std::uint64_t at);

private:
    // A block of `size` bytes at `offset` inside the file, claimed from what
    // the records' data may take: records that share one block cannot make
    // a small file into more entities' values than its bytes hold.
    bool InFile(std::uint64_t offset, std::uint64_t size)
    {
        if (offset > in_.Size() || size > in_.Size() - offset || size > unclaimed_)
            return false;
        unclaimed_ -= size;
        return true;
    }
    bool ReadRecord(std::uint64_t at, PkoRecord& r);
    // `size` bytes at `offset` into the scratch buffer.
    bool Block(std::uint64_t offset, std::size_t size);
    // The entity the record's tags and values would make, to test.
    Entity Probe(std::int16_t type, std::int16_t subtype) const;
    void Inline(const PkoRecord& r, std::initializer_list<std::int16_t> tags, std::initializer_list<int> fields);
    // The record's data count as a number of values, then its block.
    bool BlockCount(const PkoRecord& r, std::uint64_t& n) const;
    bool Values(std::uint64_t offset, std::uint64_t n);
    bool TagsAndValues(std::uint64_t offset, std::uint64_t n);
    // `size` bytes at `offset`: the text before the first NUL (all of them
    // when there is none), cut to `limit` bytes at a character boundary (of
    // which only the first `limit` bytes are read).
    bool String(std::uint64_t offset, std::uint64_t size, std::size_t limit, std::string& out);
    // A part text's font name: (subtype mod 100) bytes right after the text.
    bool PartFont(const PkoRecord& r, std::uint64_t textEnd);
    bool ReadText(const PkoRecord& r);
    bool ReadLeaderText(const PkoRecord& r, bool& skip);
    bool InRangeForType(int type) const;

    qv::ByteSource& in_;
    bool part_;
    std::size_t valueSize_;
    std::uint64_t unclaimed_;
    EntityList* list_;
    PassedOver* passed_;
    std::vector<std::int16_t> tags_;
    std::vector<float> values_;
    std::string text_;
    std::string font_;
    std::vector<std::uint8_t> block_;
};

Entity PkoRecordReader::Probe(std::int16_t type, std::int16_t subtype) const
{
    Entity e;
    e.type = type;
    e.subtype = subtype;
    e.tags = tags_;
    e.values = values_;
    return e;
}

bool PkoRecordReader::Block(std::uint64_t offset, std::size_t size)
{
    block_.resize(size);
    return in_.Read(offset, block_.data(), size);
}

bool PkoRecordReader::ReadRecord(std::uint64_t at, PkoRecord& r)
{
    if (!Block(at, part_ ? kPkoPartRecordSize : kPkoRecordSize))
        return false;
    qv::ByteReader in(block_);
    in.I16(r.type);
    in.I16(r.subtype);
    in.I16(r.pen);
    in.I16(r.layer);
    in.U32(r.colour);
    in.Skip(4);
    for (double& f : r.f) {
        if (part_) {
            in.F64(f);
        } else {
            float v = 0;
            in.F32(v);
            f = v;
        }
    }
    in.I32(r.count);
    in.I32(r.offset);
    return in.Ok();
}

void PkoRecordReader::Inline(const PkoRecord& r, std::initializer_list<std::int16_t> tags,
                             std::initializer_list<int> fields)
{
    tags_.assign(tags);
    values_.clear();
    for (int i : fields)
        values_.push_back(ToFloat(r.f[i]));
}

bool PkoRecordReader::BlockCount(const PkoRecord& r, std::uint64_t& n) const
{
    if (r.count < 0 || r.offset < 0)
        return false;
    n = static_cast<std::uint64_t>(r.count);
    return true;
}

bool PkoRecordReader::Values(std::uint64_t offset, std::uint64_t n)
{
    values_.clear();
    if (n == 0)
        return true;
    if (!InFile(offset, n * valueSize_) || !Block(offset, static_cast<std::size_t>(n * valueSize_)))
        return false;
    qv::ByteReader in(block_);
    values_.resize(static_cast<std::size_t>(n));
    for (float& v : values_) {
        if (part_) {
            double d = 0;
            in.F64(d);
            v = ToFloat(d);
        } else {
            in.F32(v);
        }
    }
    return in.Ok();
}

bool PkoRecordReader::TagsAndValues(std::uint64_t offset, std::uint64_t n)
{
    tags_.clear();
    values_.clear();
    if (n == 0)
        return true;
    const std::uint64_t block = PkoPadded(2 * n);
    if (!InFile(offset, block) || !Block(offset, static_cast<std::size_t>(2 * n)))  // the values are claimed by Values
        return false;
    qv::ByteReader in(block_);
    tags_.resize(static_cast<std::size_t>(n));
    for (std::int16_t& t : tags_)
        in.I16(t);
    return in.Ok() && Values(offset + block, n);
}

bool PkoRecordReader::String(std::uint64_t offset, std::uint64_t size, std::size_t limit, std::string& out)
{
    out.clear();
    if (size == 0)
        return true;
    if (!InFile(offset, size) || !Block(offset, static_cast<std::size_t>(std::min<std::uint64_t>(size, limit))))
        return false;
    const auto nul = std::find(block_.begin(), block_.end(), 0);
    out = FitCp932(std::string(block_.begin(), nul), limit);
    return true;
}

bool PkoRecordReader::PartFont(const PkoRecord& r, std::uint64_t textEnd)
{
    const int fontLength = r.subtype % 100;
    return String(textEnd, fontLength > 0 ? static_cast<std::uint64_t>(fontLength) : 0, kPkoMaxText, font_);
}

bool PkoRecordReader::ReadText(const PkoRecord& r)
{
    Inline(r, {10, 20, 30, 40, 50}, {0, 1, 2, 3, 4});
    // Drawing files keep no width of their own; a part's tiny width is none.
    if (!part_ || values_[3] < 1.5f)
        values_[3] = values_[2];
    if (r.count < 0 || r.offset < 0)
        return false;
    const std::uint64_t offset = static_cast<std::uint64_t>(r.offset);
    const std::uint64_t size = static_cast<std::uint64_t>(r.count);
    if (!String(offset, size, kPkoMaxText, text_))
        return false;
    return !part_ || PartFont(r, offset + size);
}

bool PkoRecordReader::ReadLeaderText(const PkoRecord& r, bool& skip)
{
    if (part_ && r.f[0] > static_cast<double>(kPartLeaderValueLimit)) {
        skip = true;
        return true;
    }
    std::uint64_t n = 0, tagsAt = 0, textSize = 0, textAt = 0;
    if (!FloatIndex(r.f[0], kLastValueCount, n) || !FloatIndex(r.f[1], in_.Size(), tagsAt) ||
        !FloatIndex(r.f[3], in_.Size(), textSize) || !FloatIndex(r.f[4], in_.Size(), textAt))
        return false;
    if (!TagsAndValues(tagsAt, n) || !String(textAt, textSize, kPkoMaxText, text_))
        return false;
    return !part_ || PartFont(r, textAt + textSize);
}

bool PkoRecordReader::InRangeForType(int type) const
{
    // No record of any type brings a number a drawing does not keep (a
    // part's double beyond a float is an infinity).
    if (!std::all_of(values_.begin(), values_.end(), IsKeptNumber))
        return false;
    switch (type) {
    case 20: case 21: case 22:
        if (values_.size() < 4 || !InRange(values_[2]) || !InRange(values_[3]))
            return false;
        [[fallthrough]];
    case 10: case 30: case 31: case 40: case 41:
        return values_.size() >= 2 && InRange(values_[0]) && InRange(values_[1]);
    default:
        return true;
    }
}

bool PkoRecordReader::Read(std::uint64_t at)
{
    PkoRecord r;
    if (!ReadRecord(at, r) || r.type == 0)
        return false;
    if (!IsPkoEntityType(r.type))
        return true;
    EntityAttr a;
    a.type = r.type;
    a.subtype = r.subtype;
    a.word3 = r.pen;
    // A drawing has the layers 0..9: one beyond them takes the nearest, so
    // that what it holds can be seen and picked.
    a.layer = std::clamp<std::int16_t>(r.layer, 0, 9);
    tags_.clear();
    values_.clear();
    text_.clear();
    font_.clear();
    std::uint64_t n = 0;

    switch (r.type) {
    case 10:
        Inline(r, {10, 20}, {0, 1});
        break;
    case 23:
        // Another line kind of the earlier program: kept as a plain line.
        a.type = kEntityLine;
        [[fallthrough]];
    case 20: case 21: case 22:
        Inline(r, {10, 20, 11, 22}, {0, 1, 3, 4});
        break;
    case 30:
        Inline(r, {10, 20, 40}, {0, 1, 2});
        break;
    case 31:
        Inline(r, {10, 20, 40, 50, 51}, {0, 1, 2, 3, 4});
        break;
    case 24: case 50: case 70: case 71: {
        if (!BlockCount(r, n) || n > kLastValueCount + 3 || !TagsAndValues(static_cast<std::uint64_t>(r.offset), n))
            return false;
        // A part's dimension and paint begin with values of its own.
        const std::size_t drop = !part_ ? 0 : r.type == 50 ? 3 : r.type == 70 ? 2 : 0;
        if (values_.size() < drop)
            return true;
        tags_.erase(tags_.begin(), tags_.begin() + static_cast<std::ptrdiff_t>(drop));
        values_.erase(values_.begin(), values_.begin() + static_cast<std::ptrdiff_t>(drop));
        if (values_.size() > kLastValueCount)
            return false;
        if ((r.type == kEntityPaint || r.type == kEntityHatch) && !HasFillBoundary(Probe(r.type, a.subtype))) {
            static const std::string kPaint = "境界のない塗りつぶし"_cp932;
            static const std::string kHatch = "境界のないハッチング"_cp932;
            passed_->Add(r.type == kEntityPaint ? kPaint : kHatch);
            return true;
        }
        break;
    }
    case 26: case 90:
        if (!BlockCount(r, n) || n > kLastValueCount || !Values(static_cast<std::uint64_t>(r.offset), n))
            return false;
        break;
    case 40:
        if (part_)
            a.subtype = static_cast<std::int16_t>(r.subtype / 100);
        if (!ReadText(r))
            return false;
        break;
    case 41: {
        if (part_)
            a.subtype = static_cast<std::int16_t>(r.subtype / 100);
        bool skip = false;
        if (!ReadLeaderText(r, skip))
            return false;
        if (skip)
            return true;
        // Tagged by the places of the values, whatever tags the file gives.
        const std::span<const std::int16_t> leaderTags = LeaderTextTags(a.subtype / 10);
        std::copy_n(leaderTags.begin(), std::min(leaderTags.size(), tags_.size()), tags_.begin());
        break;
    }
    case 80:
        Inline(r, {10, 20, 11, 22}, {0, 1, 3, 4});
        if (r.count < 0 || r.offset < 0 ||
            !String(static_cast<std::uint64_t>(r.offset), static_cast<std::uint64_t>(r.count), kPkoMaxImagePath,
                    text_))
            return false;
        break;
    default:
        return true;
    }

    if (!InRangeForType(a.type))
        return true;
    a.valueCount = static_cast<std::int16_t>(values_.size());
    // A record that cannot be allocated fails the read (DecodePkoFile sees
    // it by the allocation failures).
    CreateEntity(a, text_.c_str(), list_, tags_.empty() ? nullptr : tags_.data(), r.colour,
                 values_.empty() ? nullptr : values_.data(), font_.empty() ? nullptr : font_.c_str());
    return true;
}

}  // namespace

bool IsPkoEntityType(int type)
{
    switch (type) {
    case 10: case 20: case 21: case 22: case 23: case 24: case 26: case 30: case 31: case 40: case 41: case 50:
    case 70: case 71: case 80: case 90:
        return true;
    default:
        // The module reference (11) and types the program does not draw.
        return false;
    }
}

namespace {

// The directory at `at`: the records from its offset of the first record and
// its count, every one of them inside the file.
PkoResult ReadRecords(qv::ByteSource& in, std::uint64_t at, bool part, EntityList* list, PassedOver* passed)
{
    std::uint8_t directory[kPkoDirectorySize];
    if (!in.Read(at, directory, sizeof directory))
        return PkoResult::damaged;
    qv::ByteReader d(directory, sizeof directory);
    std::int32_t first = 0, count = 0;
    d.Skip(4);
    d.I32(first);
    d.I32(count);
    if (first < 0 || count < 0)
        return PkoResult::damaged;
    const std::uint64_t size = part ? kPkoPartRecordSize : kPkoRecordSize;
    const std::uint64_t records = size * static_cast<std::uint64_t>(count);
    if (static_cast<std::uint64_t>(first) + records > in.Size())
        return PkoResult::damaged;
    // The data blocks lie beside the records, each its own.
    PkoRecordReader reader(in, part, in.Size() - records, list, passed);
    for (std::int32_t i = 0; i < count; ++i) {
        if (!reader.Read(static_cast<std::uint64_t>(first) + size * static_cast<std::uint64_t>(i)))
            return PkoResult::damaged;
    }
    return PkoResult::ok;
}

PkoResult ReadDrawingRecords(qv::ByteSource& source, PkoContext* context, EntityList* list)
{
    std::uint8_t head[kPkoHeaderSize - kPkoHeaderCopySize];
    if (source.Size() < kPkoFirstRecord || !source.Read(kPkoHeaderCopySize, head, sizeof head))
        return PkoResult::damaged;
    qv::ByteReader in(head, sizeof head);
    for (double& d : context->sheet) {
        float f = 0;
        in.F32(f);
        d = f;
    }
    in.Bytes(context->settings.data(), context->settings.size());
    std::uint32_t colour = 0;
    std::memcpy(&colour, context->settings.data() + kSettingsColourAt, 4);
    if (colour == 0) {
        qv::ByteWriter w;
        w.U32(kDefaultSettingsColour);
        std::memcpy(context->settings.data() + kSettingsColourAt, w.Bytes().data(), 4);
    }
    in.Skip(4);
    for (std::int32_t& v : context->extra)
        in.I32(v);
    return ReadRecords(source, kPkoHeaderSize, false, list, &context->passedOver);
}

PkoResult ReadPartRecords(qv::ByteSource& source, PkoContext* context, EntityList* list)
{
    constexpr std::size_t kNameItemsAt = 328;
    constexpr std::size_t kNameItemSize = 40;
    std::uint8_t head[kNameItemsAt - kPkoHeaderCopySize];
    if (!source.Read(kPkoHeaderCopySize, head, sizeof head))
        return PkoResult::damaged;
    qv::ByteReader in(head, sizeof head);
    for (double& d : context->sheet)
        in.F64(d);
    in.Bytes(context->settings.data() + kPartIntsAt, 32);
    std::int32_t items = 0;
    in.Skip(4);
    in.I32(items);
    if (!in.Ok() || items < 0 ||
        kNameItemsAt + kNameItemSize * static_cast<std::uint64_t>(items) + kPkoDirectorySize > source.Size())
        return PkoResult::damaged;
    // Every item is stepped over; the first 128 are kept.
    context->nameItemCount = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(items), kPkoMaxNameItems));
    for (int i = 0; i < context->nameItemCount; ++i) {
        std::uint8_t item[kNameItemSize];
        if (!source.Read(kNameItemsAt + kNameItemSize * static_cast<std::size_t>(i), item, sizeof item))
            return PkoResult::damaged;
        qv::ByteReader one(item, sizeof item);
        one.FixedText(context->itemNames[static_cast<std::size_t>(i)], kNameItemSize - 1);
        one.U8(context->itemFlags[static_cast<std::size_t>(i)]);
    }
    return ReadRecords(source, kNameItemsAt + kNameItemSize * static_cast<std::uint64_t>(items), true, list,
                       &context->passedOver);
}

bool IsZipSignature(std::uint8_t a, std::uint8_t b)
{
    return (a == 3 && b == 4) || (a == 5 && b == 6) || (a == 7 && b == 8);
}

// The kind byte of a file that begins as a PKO file does (its first 192
// bytes at least, read into `head`), else 0.
std::uint8_t PkoKindOf(qv::ByteSource& source, std::array<std::uint8_t, kPkoHeaderCopySize>& head)
{
    if (!source.Read(0, head.data(), head.size()) || head[0] != 'P' || head[1] != 'K' ||
        IsZipSignature(head[2], head[3]))
        return 0;
    const std::uint8_t kind = head[158];
    return kind == kPkoDrawing || kind == kPkoDrawing2 || kind == kPkoPart ? kind : 0;
}

// Frees what this read appended after `oldTail`.
void FreeAppended(EntityList* list, Entity* oldTail)
{
    Entity* first = oldTail != nullptr ? oldTail->next : list->head;
    if (first == nullptr)
        return;
    if (oldTail != nullptr)
        oldTail->next = nullptr;
    else
        list->head = nullptr;
    list->tail = oldTail;
    first->prev = nullptr;
    FreeDetachedChain(list, first);
}

// The file of `source` read, as DecodePkoFile says.
PkoResult DecodePko(qv::ByteSource& source, PkoContext* context, bool openAsDrawing, EntityList* list)
{
    if (context == nullptr || list == nullptr)
        return PkoResult::damaged;
    std::array<std::uint8_t, kPkoHeaderCopySize> head{};
    const std::uint8_t kind = PkoKindOf(source, head);
    if (kind == 0)
        return source.Error() != qv::FileError::none ? PkoResult::cannotOpen : PkoResult::notPkoFile;
    context->header = head;

    Entity* oldTail = list->tail;
    // Memory running out anywhere fails the read as a whole, also where an
    // entity's creation only reports it.
    const std::uint64_t failures = AllocationFailures();
    PkoResult r = PkoResult::outOfMemory;
    try {
        r = kind == kPkoPart ? ReadPartRecords(source, context, list) : ReadDrawingRecords(source, context, list);
    } catch (const std::bad_alloc&) {
        r = PkoResult::outOfMemory;
    }
    if (r == PkoResult::damaged && source.Error() != qv::FileError::none)
        r = PkoResult::cannotOpen;  // not read, whatever it holds
    if (r == PkoResult::ok && AllocationFailures() != failures)
        r = PkoResult::outOfMemory;
    if (r == PkoResult::ok && openAsDrawing) {
        CentreAtUserOrigin(list, ExtentsFormat::pko);
        // A line of the opened drawing so far out that a save would drop it.
        const Entity* first = oldTail != nullptr ? oldTail->next : list->head;
        if (FirstEntityBeyondDrawingFile(first) != nullptr)
            r = PkoResult::beyondDrawing;
    }
    if (r != PkoResult::ok) {
        FreeAppended(list, oldTail);
        return r;
    }
    return PkoResult::ok;
}

}  // namespace

PkoResult DecodePkoFile(const std::vector<std::uint8_t>& bytes, PkoContext* context, bool openAsDrawing,
                        EntityList* list)
{
    qv::ByteSource source(bytes);
    return DecodePko(source, context, openAsDrawing, list);
}

PkoResult ReadPkoFile(const std::string& path, PkoContext* context, bool openAsDrawing, EntityList* list,
                      qv::FileError* cause)
{
    if (cause)
        *cause = qv::FileError::none;
    // Read as the records need it, never whole: another file, however large,
    // is refused from its first bytes, and a PKO file of holes or one whose
    // counts promise more than it holds from what it holds.
    qv::ByteSource source;
    if (!source.Open(path, cause))
        return PkoResult::cannotOpen;
    const PkoResult r = DecodePko(source, context, openAsDrawing, list);
    if (r == PkoResult::cannotOpen && cause)
        *cause = source.Error();
    return r;
}
