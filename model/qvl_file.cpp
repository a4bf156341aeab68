#include "model/qvl_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <limits>
#include <unordered_map>

#include "model/allocation_failures.h"
#include "model/drawing_file_loss.h"
#include "model/entity_list.h"
#include "model/record_file.h"
#include "model/settings_globals.h"
#include "platform/binary_io.h"
#include "platform/byte_source.h"

namespace {

constexpr std::int16_t kLastValueCount = std::numeric_limits<std::int16_t>::max();
constexpr std::uint64_t kLastOffset = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());

// A block of k bytes (tags or a string) takes k - k mod 4 + 4 bytes, so a
// string always keeps a NUL and a tag block 2 or 4 bytes of padding.
constexpr std::size_t Padded(std::size_t k) { return k - k % 4 + 4; }

// How the variable data of a type is laid out.
enum class Layout {
    inlineValues,  // 10, 11, 20, 21, 22, 30, 31, 61: values in the record
    taggedData,    // 24, 27, 50, 70, 71: aux1, aux2 inline; tag block and values
    valuesData,    // 26, 90: values
    text,          // 40
    leaderText,    // 41
    image,         // 80
    object,        // rooms and objects: aux1..aux3 inline; values
    none,          // any other code: only the record's words
};

Layout LayoutOf(int type)
{
    switch (type) {
    case 10: case 11: case 20: case 21: case 22: case 30: case 31: case 61:
        return Layout::inlineValues;
    case 24: case 27: case 50: case 70: case 71:
        return Layout::taggedData;
    case 26: case 90:
        return Layout::valuesData;
    case 40:
        return Layout::text;
    case 41:
        return Layout::leaderText;
    case 80:
        return Layout::image;
    default:
        return IsRoomType(type) || IsObjectType(type) ? Layout::object : Layout::none;
    }
}

// The tags of the types whose values are all in the record.
struct InlineTags {
    int count;
    std::int16_t tags[5];
};

InlineTags InlineTagsOf(int type)
{
    switch (type) {
    case 10: return {2, {10, 20}};
    case 11: return {3, {10, 20, 30}};
    case 30: return {3, {10, 20, 40}};
    case 31: return {5, {10, 20, 40, 50, 51}};
    default: return {4, {10, 20, 11, 22}};  // 20, 21, 22, 61
    }
}

// ---------------------------------------------------------------------------
// Writing

// A string of the entity as the format stores it: up to its first NUL, cut
// to the format's limit at a character boundary.
std::string StoredString(const std::string& s, std::size_t limit)
{
    const std::size_t nul = s.find('\0');
    return FitCp932(nul == std::string::npos ? s : s.substr(0, nul), limit);
}

void PutString(qv::ByteWriter& out, const std::string& s)
{
    out.Raw(s.data(), s.size());
    out.Zeros(Padded(s.size()) - s.size());
}

void PutValues(qv::ByteWriter& out, const Entity& e, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        out.F32(e.values[i]);
}

void PutTagBlock(qv::ByteWriter& out, const Entity& e, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        out.I16(i < e.tags.size() ? e.tags[i] : 0);
    out.Zeros(Padded(2 * n) - 2 * n);
}

// Whether an offset survives being stored as a float (leader texts keep their
// offsets there): every multiple of 4 does up to 64 MiB.
bool ExactAsFloat(std::size_t v)
{
    return static_cast<std::size_t>(static_cast<float>(v)) == v;
}

struct Record {
    std::int16_t serial = 0;
    std::int16_t word2 = 0;
    std::int32_t count = 0;
    std::int32_t offset = 0;
    float f[5] = {0, 0, 0, 0, 0};
};

// Appends the entity's variable data to `out` and fills in its record.
void EncodeEntity(const Entity& e, qv::ByteWriter& out, Record& r)
{
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max<int>(0, e.valueCount)),
                                                e.values.size());
    auto value = [&](std::size_t i) { return i < n ? e.values[i] : 0.0f; };
    r.word2 = e.word2;
    r.count = static_cast<std::int32_t>(n);
    switch (LayoutOf(e.type)) {
    case Layout::inlineValues: {
        const InlineTags t = InlineTagsOf(e.type);
        for (int i = 0; i < t.count; ++i)
            r.f[i] = value(static_cast<std::size_t>(i));
        break;
    }
    case Layout::taggedData:
        r.f[0] = e.aux1;
        r.f[1] = e.aux2;
        r.offset = static_cast<std::int32_t>(out.Size());
        PutTagBlock(out, e, n);
        PutValues(out, e, n);
        break;
    case Layout::valuesData:
        if (n > 0) {
            r.offset = static_cast<std::int32_t>(out.Size());
            PutValues(out, e, n);
        }
        break;
    case Layout::text: {
        for (int i = 0; i < 5; ++i)
            r.f[i] = value(static_cast<std::size_t>(i));
        const std::string text = StoredString(e.text, kQvlMaxText);
        const std::string font = StoredString(e.font, kQvlMaxText);
        r.offset = static_cast<std::int32_t>(out.Size());
        r.count = static_cast<std::int32_t>(Padded(text.size()));
        r.word2 = static_cast<std::int16_t>(Padded(font.size()));
        PutString(out, text);
        PutString(out, font);
        break;
    }
    case Layout::leaderText: {
        const std::string text = StoredString(e.text, kQvlMaxText);
        const std::string font = StoredString(e.font, kQvlMaxText);
        // Both offsets are kept as floats: step over a few bytes where they
        // would not come back exactly (only in files beyond 64 MiB).
        std::size_t at = out.Size();
        while (!ExactAsFloat(at) || !ExactAsFloat(at + Padded(2 * n) + 4 * n))
            at += 4;
        out.Zeros(at - out.Size());
        const std::size_t textAt = at + Padded(2 * n) + 4 * n;
        r.f[0] = static_cast<float>(n);
        r.f[1] = static_cast<float>(at);
        r.f[2] = static_cast<float>(Padded(text.size()));
        r.f[3] = static_cast<float>(textAt);
        r.offset = static_cast<std::int32_t>(at);
        r.count = static_cast<std::int32_t>(n + Padded(text.size()));
        r.word2 = static_cast<std::int16_t>(Padded(font.size()));
        PutTagBlock(out, e, n);
        PutValues(out, e, n);
        PutString(out, text);
        PutString(out, font);
        break;
    }
    case Layout::image: {
        for (int i = 0; i < 4; ++i)
            r.f[i] = value(static_cast<std::size_t>(i));
        const std::string path = StoredString(e.text, kQvlMaxImagePath);
        r.offset = static_cast<std::int32_t>(out.Size());
        r.count = static_cast<std::int32_t>(Padded(path.size()));
        PutString(out, path);
        break;
    }
    case Layout::object:
        r.f[0] = e.aux1;
        r.f[1] = e.aux2;
        r.f[2] = e.aux3;
        if (n > 0) {
            r.offset = static_cast<std::int32_t>(out.Size());
            PutValues(out, e, n);
        }
        break;
    case Layout::none:
        r.count = 0;
        break;
    }
}

void PutRecord(std::vector<std::uint8_t>& bytes, std::size_t at, const Entity& e, const Record& r)
{
    qv::ByteWriter w;
    w.I16(e.type);
    w.I16(e.subtype);
    w.I16(r.word2);
    w.I16(e.word3);
    w.I16(e.floor);
    w.I16(e.layer);
    w.I16(e.ownerClass);
    w.I16(r.serial);
    w.U32(e.colour);
    w.I32(r.count);
    w.I32(r.offset);
    for (float f : r.f)
        w.F32(f);
    std::memcpy(bytes.data() + at, w.Bytes().data(), kQvlRecordSize);
}

void PutHeader(qv::ByteWriter& out, const QvlHeader& header)
{
    PlanInfo info = header.planInfo;
    info.magic = {'Q', 'V', 'M', '\0'};
    info.byte127 = 0;
    info.version = kQvlFormatVersion;
    const auto block = EncodePlanInfo(info);
    out.Raw(block.data(), block.size());
    for (float f : header.reserved)
        out.F32(f);
    out.Raw(header.layerModes.data(), header.layerModes.size());
    out.I16(header.lowerFloorMode);
    out.I16(0);
    out.I32(0);
}

void PutDirectory(std::vector<std::uint8_t>& bytes, std::int32_t count)
{
    qv::ByteWriter w;
    w.I16(1);
    w.I16(1);
    w.I32(static_cast<std::int32_t>(kQvlFirstRecord));
    w.I32(count);
    w.I32(count);
    std::memcpy(bytes.data() + kQvlHeaderSize, w.Bytes().data(), kQvlDirectorySize);
}

// ---------------------------------------------------------------------------
// Reading

class RecordReader {
public:
    RecordReader(qv::ByteSource& in, EntityList* list, bool version1, const QvlEntityHook& hook,
                 std::uint64_t dataBytes)
        : in_(in), list_(list), version1_(version1), hook_(hook), available_(dataBytes)
    {
    }

    // Reads the record at `at`: false when the file is damaged there. A
    // record of type 0 is none (no writer writes one; a file zeroed, or cut
    // and padded, holds them): the file is damaged there too.
    bool Read(std::uint64_t at);

private:
    bool InFile(std::uint64_t offset, std::uint64_t size) const
    {
        return offset <= in_.Size() && size <= in_.Size() - offset;
    }
    // `size` bytes at `offset` into the scratch buffer.
    bool Block(std::uint64_t offset, std::size_t size)
    {
        block_.resize(size);
        return in_.Read(offset, block_.data(), size);
    }
    // A string block of k bytes at `offset`: the text before its NUL, taken
    // (in whole characters) when its length is 1..limit (limit 0: any
    // length), else empty. False when the block leaves the file or holds no
    // NUL.
    bool String(std::uint64_t offset, std::uint64_t k, std::size_t limit, std::string& out);
    // n tags (a padded block) and then n values at `offset`.
    bool TagsAndValues(std::uint64_t offset, std::size_t n);
    bool Values(std::uint64_t offset, std::size_t n);
    // Counts the data bytes a record reads against what the file holds
    // beyond its header, directory and records: records may not share their
    // data, so that a small file cannot ask for more than it is.
    bool Claim(std::uint64_t bytes)
    {
        claimed_ += bytes;
        return claimed_ <= available_;
    }

    qv::ByteSource& in_;
    EntityList* list_;
    bool version1_;
    const QvlEntityHook& hook_;
    std::uint64_t available_;
    std::uint64_t claimed_ = 0;
    std::vector<std::int16_t> tags_;
    std::vector<float> values_;
    std::vector<std::uint8_t> block_;
};

bool RecordReader::String(std::uint64_t offset, std::uint64_t k, std::size_t limit, std::string& out)
{
    out.clear();
    if (k == 0)
        return true;
    std::uint64_t nul = 0;
    if (!InFile(offset, k) || !in_.Find(offset, k, 0, nul))
        return false;
    const std::size_t len = static_cast<std::size_t>(nul - offset);
    // Whole characters only, as the writer stores them: a string ending in
    // the first byte of a double-byte character loses that byte.
    if (len >= 1 && (limit == 0 || len <= limit)) {
        if (!Block(offset, len))
            return false;
        out = FitCp932(std::string(block_.begin(), block_.end()), len);
    }
    return true;
}

bool RecordReader::Values(std::uint64_t offset, std::size_t n)
{
    if (!InFile(offset, 4 * static_cast<std::uint64_t>(n)) || !Block(offset, 4 * n))
        return false;
    qv::ByteReader in(block_);
    values_.resize(n);
    for (float& v : values_)
        in.F32(v);
    return in.Ok();
}

bool RecordReader::TagsAndValues(std::uint64_t offset, std::size_t n)
{
    const std::uint64_t block = Padded(2 * n);
    if (!InFile(offset, block + 4 * static_cast<std::uint64_t>(n)) || !Block(offset, 2 * n))
        return false;
    qv::ByteReader in(block_);
    tags_.resize(n);
    for (std::int16_t& t : tags_)
        in.I16(t);
    return in.Ok() && Values(offset + block, n);
}

// A float of the record that holds a count or an offset: finite, not
// negative and at most `limit`; truncated.
bool FloatIndex(float f, std::uint64_t limit, std::uint64_t& out)
{
    if (!(f >= 0.0f) || !(static_cast<double>(f) <= static_cast<double>(limit)))
        return false;
    out = static_cast<std::uint64_t>(f);
    return true;
}

bool RecordReader::Read(std::uint64_t at)
{
    if (!Block(at, kQvlRecordSize))
        return false;
    qv::ByteReader in(block_);
    RecordAttr a;
    std::uint32_t colour = 0;
    std::int32_t count = 0, offset = 0;
    float f[5];
    in.I16(a.type);
    in.I16(a.subtype);
    in.I16(a.word2);
    in.I16(a.word3);
    in.I16(a.floor);
    in.I16(a.layer);
    in.I16(a.ownerClass);
    in.I16(a.serial);
    in.U32(colour);
    in.I32(count);
    in.I32(offset);
    for (float& v : f)
        in.F32(v);
    if (!in.Ok() || offset < 0 || a.type == 0)
        return false;

    tags_.clear();
    values_.clear();
    float aux[3] = {0, 0, 0};
    std::string text, font;
    bool hasText = false, hasFont = false;
    // The record's count as a number of values: it must fit the 16-bit count.
    auto valueCount = [&](std::size_t& n) {
        if (count < 0 || count > kLastValueCount)
            return false;
        n = static_cast<std::size_t>(count);
        return true;
    };

    std::size_t n = 0;
    switch (LayoutOf(a.type)) {
    case Layout::inlineValues: {
        const InlineTags t = InlineTagsOf(a.type);
        tags_.assign(t.tags, t.tags + t.count);
        values_.assign(f, f + t.count);
        break;
    }
    case Layout::taggedData:
        if (!valueCount(n) || !Claim(n > 0 ? Padded(2 * n) + 4 * n : 0) ||
            !TagsAndValues(static_cast<std::uint64_t>(offset), n))
            return false;
        aux[0] = f[0];
        aux[1] = f[1];
        break;
    case Layout::valuesData:
        if (!valueCount(n) || !Claim(4 * static_cast<std::uint64_t>(n)) ||
            !Values(static_cast<std::uint64_t>(offset), n))
            return false;
        break;
    case Layout::text: {
        tags_ = {10, 20, 30, 40, 50};
        values_.assign(f, f + 5);
        values_[3] = TextWidthOrHeight(values_[3], values_[2]);
        if (count < 0 || a.word2 < 0)
            return false;
        const std::uint64_t textLen = static_cast<std::uint64_t>(count);
        if (!Claim(textLen + static_cast<std::uint64_t>(a.word2)))
            return false;
        if (!String(static_cast<std::uint64_t>(offset), textLen, kQvlMaxText, text) ||
            !String(static_cast<std::uint64_t>(offset) + textLen, static_cast<std::uint64_t>(a.word2),
                    kQvlMaxText, font))
            return false;
        hasText = hasFont = true;
        a.word2 = 0;  // it held the font name's length
        break;
    }
    case Layout::leaderText: {
        std::uint64_t vn = 0, tagsAt = 0, textLen = 0, textAt = 0;
        if (!FloatIndex(f[0], static_cast<std::uint64_t>(kLastValueCount), vn) ||
            !FloatIndex(f[1], in_.Size(), tagsAt) || !FloatIndex(f[2], in_.Size(), textLen) ||
            !FloatIndex(f[3], in_.Size(), textAt) || a.word2 < 0)
            return false;
        n = static_cast<std::size_t>(vn);
        if (!Claim((n > 0 ? Padded(2 * n) + 4 * n : 0) + textLen + static_cast<std::uint64_t>(a.word2)) ||
            !TagsAndValues(tagsAt, n) || !String(textAt, textLen, kQvlMaxText, text) ||
            !String(textAt + textLen, static_cast<std::uint64_t>(a.word2), kQvlMaxText, font))
            return false;
        // Tagged by the places of the values: drawings saved after a move or
        // a part placement carry other tags on the leader's points.
        const std::span<const std::int16_t> leaderTags = LeaderTextTags(a.subtype / 10);
        std::copy_n(leaderTags.begin(), std::min(leaderTags.size(), tags_.size()), tags_.begin());
        hasText = hasFont = true;
        a.word2 = 0;
        break;
    }
    case Layout::image:
        tags_ = {10, 20, 11, 22};
        values_.assign(f, f + 4);
        if (count < 0 || !Claim(static_cast<std::uint64_t>(count)) ||
            !String(static_cast<std::uint64_t>(offset), static_cast<std::uint64_t>(count), 0, text))
            return false;
        hasText = true;
        break;
    case Layout::object:
        if (!valueCount(n) || !Claim(4 * static_cast<std::uint64_t>(n)) ||
            !Values(static_cast<std::uint64_t>(offset), n))
            return false;
        aux[0] = f[0];
        aux[1] = f[1];
        aux[2] = f[2];
        if (IsRoomType(a.type)) {
            tags_.resize(n);
            for (std::size_t i = 0; i < n; ++i)
                tags_[i] = (i % 2 == 0) ? kTagX : kTagY;
        }
        if (a.type == kEntityEquipment && version1_)
            a.subtype = static_cast<std::int16_t>(a.subtype + 90 * (a.subtype / 10));
        break;
    case Layout::none:
        break;
    }
    a.valueCount = static_cast<std::int16_t>(values_.size());

    // Refused records (lines and dimensions out of bounds) are skipped.
    if (CreateEntityFromRecord(a, list_, aux[0], aux[1], aux[2], tags_.empty() ? nullptr : tags_.data(), colour,
                               values_.empty() ? nullptr : values_.data(), hasText ? text.c_str() : nullptr,
                               hasFont && !font.empty() ? font.c_str() : nullptr) == 0 &&
        hook_)
        hook_(list_, list_->tail);
    return true;
}

void EmptyList(EntityList* list)
{
    FreeAllEntities(list);
    list->nextRoomSerial = list->nextObjectSerial = list->nextPartSerial = 1;
}

bool IsOwnerType(int type)
{
    return type >= kEntityRoomRect || type == kEntityPart;
}

bool IsOwnerClass(int ownerClass) { return ownerClass >= kOwnerRoom && ownerClass <= kOwnerPart; }

// An owner of its class: a room, object or part header that is no one's child.
bool IsWrittenOwner(const Entity& e)
{
    return IsOwnerType(e.type) && IsOwnerClass(e.ownerClass) && e.parent == nullptr;
}

// The serials as written. In memory a serial is a 16-bit number taken from a
// counter that never goes back, so after 65,536 creations two owners of a
// class may share one; the file gets a fresh serial for each owner of a class
// (1, 2, ... in list order) and each child its owner's, so that reading it
// back gives every child to its own owner. A child whose owner is not
// written, or is of another class, gets 0, which no owner has. False when a
// class has more owners than 16 bits number.
bool AssignWrittenSerials(const std::vector<const Entity*>& stored, std::vector<Record>& records)
{
    std::unordered_map<const Entity*, std::int16_t> ownerSerial;
    int next[kOwnerPart + 1] = {0, 1, 1, 1};
    for (const Entity* e : stored) {
        if (!IsWrittenOwner(*e))
            continue;
        int& n = next[e->ownerClass];
        if (n > kQvlMaxOwnersPerClass)
            return false;
        ownerSerial[e] = static_cast<std::int16_t>(static_cast<std::uint16_t>(n++));
    }
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const Entity& e = *stored[i];
        if (!IsOwnerClass(e.ownerClass)) {
            records[i].serial = e.serial;
            continue;
        }
        const Entity* owner = IsWrittenOwner(e) ? &e : e.parent;
        const auto it = ownerSerial.find(owner);
        // A child of an owner of another class (a damaged file's) would find
        // a different owner, or none, when it is read: it gets 0 too.
        records[i].serial = it != ownerSerial.end() && owner->ownerClass == e.ownerClass ? it->second : 0;
    }
    return true;
}

// Puts every child the file gives an owner (by its written serial) right
// after that owner, as the reader groups them, so that a drawing read back
// saves to the same file. A list whose children follow their owners keeps
// its order; only a child that the file cannot give its owner (one of
// another class, written without) moves behind the owner's written run.
void WriteInReadOrder(std::vector<const Entity*>& stored, std::vector<Record>& records)
{
    std::unordered_map<const Entity*, std::vector<std::size_t>> children;
    std::vector<std::size_t> roots;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const Entity& e = *stored[i];
        if (!IsWrittenOwner(e) && IsOwnerClass(e.ownerClass) && records[i].serial != 0 && e.parent != nullptr)
            children[e.parent].push_back(i);
        else
            roots.push_back(i);
    }
    std::vector<std::size_t> order;
    order.reserve(stored.size());
    for (std::size_t root : roots) {
        order.push_back(root);
        auto it = children.find(stored[root]);
        if (it != children.end())
            order.insert(order.end(), it->second.begin(), it->second.end());
    }
    if (order.size() != stored.size())
        return;  // a child whose owner is not written: as the list holds them
    bool moved = false;
    for (std::size_t i = 0; i < order.size() && !moved; ++i)
        moved = order[i] != i;
    if (!moved)
        return;
    std::vector<const Entity*> s(order.size());
    std::vector<Record> r(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        s[i] = stored[order[i]];
        r[i] = records[order[i]];
    }
    stored.swap(s);
    records.swap(r);
}

// Gives the children of a list their owners by class and serial, entity by
// entity in list order while each is at hand: an owner is known from where it
// stands, a child before its owner gets it at the end. Of two owners with one
// class and serial (a damaged file's) the first owns: it stands before all it
// owns, as grouped lists keep them. The list is grouped at the end only when
// a child stands outside its owner's run.
class OwnerRelinker {
public:
    void Add(Entity* e)
    {
        if (IsOwnerClass(e->ownerClass)) {
            if (owners_.empty())
                owners_.assign(kSlots, nullptr);
            Entity*& owner = owners_[Slot(*e)];
            if (owner != nullptr) {
                e->parent = owner;
            } else if (IsOwnerType(e->type)) {
                owner = e;
                anyOwner_ = true;
            } else {
                early_.push_back(e);
            }
        }
        if (inPlace_)
            inPlace_ = check_.InPlace(*e);
    }

    // After the last entity of the list.
    void Finish(EntityList* list)
    {
        bool moved = false;
        for (Entity* e : early_) {
            if (Entity* owner = owners_[Slot(*e)]) {
                e->parent = owner;
                moved = true;
            }
        }
        if (anyOwner_ && (moved || !inPlace_))
            GroupChildrenWithOwners(list);
    }

private:
    // Every serial of the three classes.
    static constexpr std::size_t kSlots = 3u << 16;
    static std::size_t Slot(const Entity& e)
    {
        return (static_cast<std::size_t>(e.ownerClass - kOwnerRoom) << 16) | static_cast<std::uint16_t>(e.serial);
    }

    std::vector<Entity*> owners_;  // by Slot, once an entity of a class comes
    std::vector<Entity*> early_;   // children that came before any owner of theirs
    OwnerRunCheck check_;
    bool anyOwner_ = false;
    bool inPlace_ = true;          // every child so far in its owner's run
};

}  // namespace

bool IsStoredEntity(const Entity& entity)
{
    return !(entity.ownerClass == kOwnerNone && entity.parent != nullptr);
}

QvlResult EncodeQvlFile(const Entity* first, const QvlHeader& header, std::vector<std::uint8_t>& bytes)
{
    bytes.clear();
    std::vector<const Entity*> stored;
    for (const Entity* e = first; e != nullptr; e = e->next) {
        if (IsStoredEntity(*e))
            stored.push_back(e);
    }
    if (stored.empty())
        return QvlResult::emptyDrawing;
    // What the reader would drop is not written as if it were kept.
    for (const Entity* e : stored)
        if (!IsKeptOnRead(*e))
            return QvlResult::notWritable;
    if (stored.size() > (kLastOffset - kQvlFirstRecord) / kQvlRecordSize)
        return QvlResult::writeFailed;

    qv::ByteWriter out;
    PutHeader(out, header);
    out.Zeros(kQvlDirectorySize + kQvlRecordSize * stored.size());
    std::vector<Record> records(stored.size());
    if (!AssignWrittenSerials(stored, records))
        return QvlResult::tooManyOwners;
    WriteInReadOrder(stored, records);
    for (std::size_t i = 0; i < stored.size(); ++i) {
        EncodeEntity(*stored[i], out, records[i]);
        // Offsets are 32-bit in the format.
        if (out.Size() > kLastOffset)
            return QvlResult::writeFailed;
    }
    bytes = std::move(out.Bytes());
    for (std::size_t i = 0; i < stored.size(); ++i)
        PutRecord(bytes, kQvlFirstRecord + kQvlRecordSize * i, *stored[i], records[i]);
    PutDirectory(bytes, static_cast<std::int32_t>(stored.size()));
    return QvlResult::ok;
}

QvlResult WriteQvlFile(const Entity* first, const std::string& path, const QvlHeader& header, qv::FileError* cause,
                       std::string* keptCopy)
{
    if (cause)
        *cause = qv::FileError::none;
    std::vector<std::uint8_t> bytes;
    const QvlResult r = EncodeQvlFile(first, header, bytes);
    if (r != QvlResult::ok) {
        if (r == QvlResult::writeFailed && cause)
            *cause = qv::FileError::generic;
        return r;
    }
    if (!qv::WriteFileAtomically(path, bytes.data(), bytes.size(), cause, keptCopy))
        return QvlResult::writeFailed;
    return QvlResult::ok;
}

namespace {

// The records and their data, read into an empty list: anything but ok
// leaves the list empty.
QvlResult DecodeEntities(qv::ByteSource& source, QvlHeader* header, EntityList* list,
                         const QvlEntityHook& onEntityAdded)
{
    std::uint8_t head[kQvlFirstRecord];
    if (!source.Read(0, head, 3) || std::memcmp(head, "QVM", 3) != 0)
        return QvlResult::notQvlFile;
    if (!source.Read(0, head, sizeof head))
        return QvlResult::notQvlFile;

    qv::ByteReader in(head, sizeof head);
    QvlHeader read;
    read.planInfo = DecodePlanInfo(head);
    in.Seek(kPlanInfoSize);
    for (float& f : read.reserved)
        in.F32(f);
    in.Bytes(read.layerModes.data(), read.layerModes.size());
    in.I16(read.lowerFloorMode);

    // The directory: the offset of the first record and the record count
    // from its last field.
    std::int32_t firstRecord = 0, count = 0;
    in.Seek(kQvlHeaderSize + 4);
    in.I32(firstRecord);
    in.Skip(4);
    in.I32(count);
    if (!in.Ok())
        return QvlResult::notQvlFile;
    const std::uint64_t size = source.Size();
    if (count < 0 || (count > 0 && firstRecord < 0) || size > QvlFileSizeLimit(count))
        return QvlResult::damaged;
    const std::uint64_t recordsEnd =
        static_cast<std::uint64_t>(firstRecord) + kQvlRecordSize * static_cast<std::uint64_t>(count);
    if (count > 0 && recordsEnd > size)
        return QvlResult::damaged;
    const std::uint64_t fixed = kQvlFirstRecord + kQvlRecordSize * static_cast<std::uint64_t>(count);
    const std::uint64_t dataBytes = size > fixed ? size - fixed : 0;

    RecordReader reader(source, list, read.planInfo.version == 1, onEntityAdded, dataBytes);
    // The children get their owners as they are read, not in a walk of the
    // whole list after.
    OwnerRelinker relinker;
    for (std::int32_t i = 0; i < count; ++i) {
        Entity* last = list->tail;
        if (!reader.Read(static_cast<std::uint64_t>(firstRecord) + kQvlRecordSize * static_cast<std::uint64_t>(i))) {
            EmptyList(list);
            return QvlResult::damaged;
        }
        for (Entity* e = last != nullptr ? last->next : list->head; e != nullptr; e = e->next)
            relinker.Add(e);
    }
    relinker.Finish(list);
    if (header)
        *header = read;
    return QvlResult::ok;
}

// DecodeQvlFile on the bytes of `source`.
QvlResult Decode(qv::ByteSource& source, QvlHeader* header, EntityList* list, const QvlEntityHook& onEntityAdded)
{
    if (list == nullptr || list->head != nullptr || list->undoHead != nullptr || list->copiesHead != nullptr)
        return QvlResult::damaged;
    // Memory running out anywhere fails the read as a whole, also where a
    // record's creation only reports it.
    const std::uint64_t failures = AllocationFailures();
    QvlResult result = QvlResult::outOfMemory;
    try {
        result = DecodeEntities(source, header, list, onEntityAdded);
    } catch (const std::bad_alloc&) {
        result = QvlResult::outOfMemory;
    }
    if (result == QvlResult::ok && AllocationFailures() != failures)
        result = QvlResult::outOfMemory;
    // A file that could not be read is no damaged file.
    if (result != QvlResult::ok && result != QvlResult::outOfMemory && source.Error() != qv::FileError::none)
        result = QvlResult::cannotOpen;
    if (result != QvlResult::ok)
        EmptyList(list);
    return result;
}

}  // namespace

std::uint64_t QvlFileSizeLimit(std::int64_t recordCount)
{
    return kQvlFirstRecord + static_cast<std::uint64_t>(std::max<std::int64_t>(recordCount, 0)) *
                                 (kQvlRecordSize + kQvlMaxRecordData);
}

QvlResult DecodeQvlFile(const std::vector<std::uint8_t>& bytes, QvlHeader* header, EntityList* list,
                        const QvlEntityHook& onEntityAdded)
{
    qv::ByteSource source(bytes);
    return Decode(source, header, list, onEntityAdded);
}

QvlResult ReadQvlFile(const std::string& path, QvlHeader* header, EntityList* list,
                      const QvlEntityHook& onEntityAdded, qv::FileError* cause)
{
    if (cause)
        *cause = qv::FileError::none;
    // Read as the records need it, never whole (a plain file only: a pipe or
    // a device would block or never end), so that a file of another kind,
    // one of holes or one whose counts promise more than it holds costs no
    // more memory than the records it does hold.
    qv::ByteSource source;
    if (!source.Open(path, cause))
        return QvlResult::cannotOpen;
    const QvlResult r = Decode(source, header, list, onEntityAdded);
    if (r == QvlResult::cannotOpen && cause)
        *cause = source.Error();
    return r;
}

void TakeOverEntities(EntityList* to, EntityList* from)
{
    if (to == nullptr || from == nullptr || to == from)
        return;
    FreeAllEntities(to);
    DiscardUndo(from);
    to->head = from->head;
    to->tail = from->tail;
    to->nextRoomSerial = from->nextRoomSerial;
    to->nextObjectSerial = from->nextObjectSerial;
    to->nextPartSerial = from->nextPartSerial;
    from->head = from->tail = nullptr;
    from->nextRoomSerial = from->nextObjectSerial = from->nextPartSerial = 1;
}

float AcceptedModuleValue(float stored)
{
    return stored >= 450.0f && stored <= 3000.0f ? stored : kDefaultModuleValue;
}

bool ApplyDrawingModuleValue(EntityList* list)
{
    if (list == nullptr || list->head == nullptr || list->head->type != kEntityModuleRef ||
        list->head->values.size() < 3)
        return false;
    Entity* ref = list->head;
    ModuleValue = AcceptedModuleValue(ref->values[2]);
    ref->values[2] = ModuleValue;
    return true;
}
