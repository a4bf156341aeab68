#include "model/snap_index.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <new>
#include <utility>

#include "model/allocation_failures.h"
#include "model/float_steps.h"
#include "model/snap_list.h"
#include "model/text_utils.h"

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// An entity whose box would cover more cells than this is kept in the list of
// unbounded entities instead. Long lines (the frame of a table, a grid
// line across a plan) are filed along their length.
constexpr double kMaxCellsPerEntity = 1024.0;

// Coordinates beyond this are not filed in cells (their cell numbers would
// leave 32 bits); such entities count as unbounded.
constexpr double kMaxFiledCoordinate = 1.0e9;

// The cells are re-sized from the entities' sizes when the number of boxed
// entities has doubled; they stay between these sizes (mm).
constexpr double kMinCellSize = 1.0;
constexpr double kMaxCellSize = 1.0e6;

// The box margin: every point the intersection tests accept lies within
// the coincidence tolerance (0.5 mm) of both elements; the margin doubles it
// and adds room for rounding at large coordinates.
double Margin(double maxAbs) { return 1.0 + 1.0e-6 * maxAbs; }

bool TakesPartInIntersections(int type)
{
    switch (type) {
    case kEntityLine:
    case kEntityHGuide:
    case kEntityVGuide:
    case kEntitySpline:
    case kEntityFreehand:
    case kEntityCircle:
    case kEntityArc:
        return true;
    default:
        return false;
    }
}

std::size_t ValueCount(const Entity* e)
{
    const std::size_t declared = e->valueCount > 0 ? static_cast<std::size_t>(e->valueCount) : 0;
    return std::min(declared, e->values.size());
}

struct Extent {
    double x0 = kInfinity, y0 = kInfinity, x1 = -kInfinity, y1 = -kInfinity;
    bool finite = true;

    void Add(double x, double y)
    {
        if (!std::isfinite(x) || !std::isfinite(y)) {
            finite = false;
            return;
        }
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    }
    bool Empty() const { return x0 > x1; }
    double MaxAbs() const { return std::max({std::fabs(x0), std::fabs(x1), std::fabs(y0), std::fabs(y1)}); }
};

// The pick box of an entity: the region outside which the view's pick tests
// of its type never accept a point (a foot on a segment, a point on a
// circle, a hit inside an area), before the pick radius is added. The tests
// read the values as they are held (values.size()), so does the box.
// 0: not pickable; 1: the box in `ext`; 2: every point may pick it.
int OwnPickExtent(const Entity* e, Extent* ext)
{
    const std::vector<float>& v = e->values;
    const std::size_t n = v.size();
    switch (e->type) {
    case kEntityPoint:
        if (n < 2)
            return 2;
        ext->Add(v[0], v[1]);
        return 1;
    case kEntityLine:
        if (n < 4)
            return 2;
        ext->Add(v[0], v[1]);
        ext->Add(v[2], v[3]);
        return 1;
    case kEntitySpline:
    case kEntityFreehand:
    case kEntityPolygon:
    case kEntityWall:
    case kEntityImage:
        for (std::size_t i = 0; i + 1 < n; i += 2)
            ext->Add(v[i], v[i + 1]);
        return 1;
    case kEntityCircle:
    case kEntityArc: {
        if (n < 3)
            return 2;
        const double r = std::fabs(static_cast<double>(v[2]));
        ext->Add(v[0] - r, v[1] - r);
        ext->Add(v[0] + r, v[1] + r);
        return 1;
    }
    case kEntityText:
    case kEntityLeaderText: {
        // The box turned about the insertion point stays within the
        // width plus the height of it.
        if (n < 5)
            return 2;
        const double reach = std::fabs(static_cast<double>(v[3]) * 0.5 * GetSjisByteLength(e->text)) +
                             std::fabs(static_cast<double>(v[2]));
        ext->Add(v[0] - reach, v[1] - reach);
        ext->Add(v[0] + reach, v[1] + reach);
        return 1;
    }
    case kEntityPaint: {
        // The boundary records as the area test reads them: vertices, and
        // arcs and circles by their centres and radii.
        const std::size_t m = std::min(n, e->tags.size());
        std::size_t i = 0;
        while (i < m) {
            const int tag = e->tags[i];
            if (tag == kTagX && i + 2 <= m) {
                ext->Add(v[i], v[i + 1]);
                i += 2;
            } else if ((tag == 0 || tag == 1 || tag == 50) && i + 3 <= m) {
                if (tag != 50 && i + 5 > m)
                    break;
                const double r = std::fabs(static_cast<double>(v[i + 2]));
                ext->Add(v[i] - r, v[i + 1] - r);
                ext->Add(v[i] + r, v[i + 1] + r);
                i += tag == 50 ? 3 : 5;
            } else {
                break;
            }
        }
        return 1;
    }
    case kEntityHatch:
        if (n < 7)
            return 2;
        ext->Add(v[3], v[4]);
        ext->Add(v[5], v[6]);
        return 1;
    case kEntityModuleRef:
    case kEntityHGuide:
    case kEntityVGuide:
        return 2;
    default:
        return 0;
    }
}

// The children of a pillar are picked from anywhere on its body as well
// (its square, which holds a round pillar's circle).
int PickExtent(const Entity* e, Extent* ext)
{
    const int pick = OwnPickExtent(e, ext);
    const Entity* pillar = e->parent;
    if (pick == 1 && pillar != nullptr && pillar->type == kEntityPillar && pillar->values.size() >= 3) {
        const double half = std::fabs(static_cast<double>(pillar->values[2])) / 2.0;
        ext->Add(pillar->values[0] - half, pillar->values[1] - half);
        ext->Add(pillar->values[0] + half, pillar->values[1] + half);
    }
    return pick;
}

bool IsFinite(double x0, double y0, double x1, double y1)
{
    return std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1);
}

std::uint64_t CellKey(std::int32_t ix, std::int32_t iy)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(ix)) << 32) |
           static_cast<std::uint64_t>(static_cast<std::uint32_t>(iy));
}

// Floats rounded outwards from doubles: a box held in floats holds the box
// it was computed as.
float Down(double v)
{
    const float f = static_cast<float>(v);
    return static_cast<double>(f) > v ? FloatBelow(f) : f;
}

float Up(double v)
{
    const float f = static_cast<float>(v);
    return static_cast<double>(f) < v ? FloatAbove(f) : f;
}

template <typename Box>
bool BoxesMeet(const Box& a, const Box& b)
{
    return !(a.x0 > b.x1 || b.x0 > a.x1 || a.y0 > b.y1 || b.y0 > a.y1);
}

// floor(v / cellSize) where that is finite and well within 64 bits (the
// coordinates filed in cells), without a call out to the library.
std::int64_t FloorDiv(double v, double cellSize)
{
    const double q = v / cellSize;
    const auto i = static_cast<std::int64_t>(q);
    return static_cast<double>(i) > q ? i - 1 : i;
}

// The cell of a coordinate filed in the cells.
std::int32_t CellIndex(double v, double cellSize) { return static_cast<std::int32_t>(FloorDiv(v, cellSize)); }

// Whether each coordinate is finite and within what the cells file.
bool Fileable(double x, double y) { return std::fabs(x) <= kMaxFiledCoordinate && std::fabs(y) <= kMaxFiledCoordinate; }

// Files many entries into empty cells at once: `entries(file)` calls
// file(cell, id) for each entry, in the order the cells are to keep them,
// the same entries each time it is called. Each cell is counted first and
// made once, just as large as it needs, rather than grown entry by entry.
template <class Entries>
void FillCells(std::unordered_map<std::uint64_t, std::vector<std::uint32_t>>* cells, Entries entries)
{
    std::unordered_map<std::uint64_t, std::uint32_t> counts;
    counts.reserve(cells->bucket_count());
    entries([&counts](std::uint64_t cell, std::uint32_t) { ++counts[cell]; });
    cells->reserve(counts.size());
    for (const auto& [cell, n] : counts)
        (*cells)[cell].reserve(n);
    std::unordered_map<std::uint64_t, std::uint32_t>().swap(counts);
    entries([cells](std::uint64_t cell, std::uint32_t id) { (*cells)[cell].push_back(id); });
}

} // namespace

// ---------------------------------------------------------------------------
// The spaces of the records' hints

namespace {

// A hint is the space of the index that wrote it in its top bits and the key
// of the record below; an index whose records outgrow the key bits keeps the
// rest among its borrowed.
constexpr unsigned kHintKeyBits = 24;
constexpr std::uint32_t kHintKeyMask = (1u << kHintKeyBits) - 1;
constexpr std::uint32_t kHintSpaces = 255;  // the 256th is that of SnapRecordHint::kNone

std::atomic<bool>& HintSpace(std::uint32_t space)
{
    static std::atomic<bool> taken[kHintSpaces];
    return taken[space];
}

std::uint32_t TakeHintSpace()
{
    for (std::uint32_t space = 0; space < kHintSpaces; ++space) {
        bool free = false;
        if (HintSpace(space).compare_exchange_strong(free, true))
            return space;
    }
    return SnapSpatialIndex::kNone;
}

void GiveBackHintSpace(std::uint32_t space)
{
    if (space < kHintSpaces)
        HintSpace(space).store(false);
}

bool HintSpaceTaken(std::uint32_t space) { return space < kHintSpaces && HintSpace(space).load(); }

} // namespace

// ---------------------------------------------------------------------------
// The records and the spatial index of the entities

SnapSpatialIndex::SnapSpatialIndex() : hintSpace_(TakeHintSpace()) {}

SnapSpatialIndex::~SnapSpatialIndex() { GiveBackHintSpace(hintSpace_); }

SnapSpatialIndex::SnapSpatialIndex(SnapSpatialIndex&& other) noexcept
    : records_(std::move(other.records_)),
      freeRecords_(std::exchange(other.freeRecords_, kNone)),
      hintSpace_(std::exchange(other.hintSpace_, kNone)),
      borrowed_(std::move(other.borrowed_)),
      known_(std::exchange(other.known_, 0)),
      outCount_(std::exchange(other.outCount_, 0)),
      nextOrder_(std::exchange(other.nextOrder_, 0)),
      cells_(std::move(other.cells_)),
      unbounded_(std::move(other.unbounded_)),
      stamp_(other.stamp_),
      boxedCount_(std::exchange(other.boxedCount_, 0)),
      layoutSerial_(other.layoutSerial_),
      rebuildAt_(std::exchange(other.rebuildAt_, 64)),
      cellSize_(std::exchange(other.cellSize_, 1000.0))
{
    other.ClearAll();
}

SnapSpatialIndex& SnapSpatialIndex::operator=(SnapSpatialIndex&& other) noexcept
{
    // Swapped, so that each index still holds one space of hints.
    std::swap(records_, other.records_);
    std::swap(freeRecords_, other.freeRecords_);
    std::swap(hintSpace_, other.hintSpace_);
    std::swap(borrowed_, other.borrowed_);
    std::swap(known_, other.known_);
    std::swap(outCount_, other.outCount_);
    std::swap(nextOrder_, other.nextOrder_);
    std::swap(cells_, other.cells_);
    std::swap(unbounded_, other.unbounded_);
    std::swap(stamp_, other.stamp_);
    std::swap(boxedCount_, other.boxedCount_);
    std::swap(layoutSerial_, other.layoutSerial_);
    std::swap(found_, other.found_);
    std::swap(rebuildAt_, other.rebuildAt_);
    std::swap(cellSize_, other.cellSize_);
    return *this;
}

std::uint32_t SnapSpatialIndex::Find(const Entity* entity) const
{
    const std::uint32_t hint = entity->snapRecord.value;
    if (hint != SnapRecordHint::kNone && (hint >> kHintKeyBits) == hintSpace_) {
        const std::uint32_t key = hint & kHintKeyMask;
        if (key < records_.size() && records_[key].entity == entity)
            return key;
    }
    if (!borrowed_.empty()) {
        auto it = borrowed_.find(entity);
        if (it != borrowed_.end())
            return it->second;
    }
    return kNone;
}

std::uint32_t SnapSpatialIndex::Obtain(const Entity* entity)
{
    std::uint32_t key = Find(entity);
    if (key != kNone)
        return key;
    if (freeRecords_ != kNone) {
        key = freeRecords_;
        freeRecords_ = records_[key].newest;
        records_[key] = Record{};
    } else {
        if (records_.size() >= kNone)
            throw std::bad_alloc();
        records_.emplace_back();
        key = static_cast<std::uint32_t>(records_.size() - 1);
    }
    // The index keeps no entity data of its own: the record names the
    // entity only to be compared and handed back.
    records_[key].entity = const_cast<Entity*>(entity);
    // A hint of an index that is still there may be that index's record of
    // the entity: it is left alone.
    const std::uint32_t hint = entity->snapRecord.value;
    const std::uint32_t space = hint >> kHintKeyBits;
    if (hintSpace_ != kNone && key <= kHintKeyMask && (space == hintSpace_ || !HintSpaceTaken(space))) {
        entity->snapRecord.value = (hintSpace_ << kHintKeyBits) | key;
        return key;
    }
    try {
        borrowed_.emplace(entity, key);
    } catch (...) {
        Release(key);
        throw;
    }
    return key;
}

void SnapSpatialIndex::Release(std::uint32_t key)
{
    Record& record = records_[key];
    if (!borrowed_.empty()) {
        auto it = borrowed_.find(record.entity);
        if (it != borrowed_.end() && it->second == key)
            borrowed_.erase(it);
    }
    record = Record{};
    record.newest = freeRecords_;
    freeRecords_ = key;
}

void SnapSpatialIndex::ClearAll()
{
    Clear();
    records_.clear();
    freeRecords_ = kNone;
    borrowed_.clear();
    outCount_ = 0;
}

void SnapSpatialIndex::Clear()
{
    for (std::size_t key = 0; key < records_.size(); ++key) {
        Record& record = records_[key];
        if (record.entity == nullptr)
            continue;
        record.place = kUnknown;
        record.filed = false;
        record.unbounded = false;
        if (record.newest == kNone && !record.out)
            Release(static_cast<std::uint32_t>(key));
    }
    known_ = 0;
    nextOrder_ = 0;
    cells_.clear();
    unbounded_.clear();
    boxedCount_ = 0;
    rebuildAt_ = 64;
    cellSize_ = 1000.0;
}

void SnapSpatialIndex::SetBox(Record* of) const
{
    Record& record = *of;
    const Entity* entity = record.entity;
    record.box = Box{};
    record.boxed = TakesPartInIntersections(entity->type);
    const auto toBox = [](double x0, double y0, double x1, double y1) {
        return Box{Down(x0), Down(y0), Up(x1), Up(y1)};
    };
    if (record.boxed) {
        const std::size_t n = ValueCount(entity);
        const auto v = [entity](std::size_t i) { return static_cast<double>(entity->values[i]); };
        Extent ext;
        bool plane = false;  // the whole plane
        bool horizontalStrip = false;
        bool verticalStrip = false;
        switch (entity->type) {
        case kEntityLine:
        case kEntityHGuide:
        case kEntityVGuide:
            if (n < 4) {
                plane = true;
                break;
            }
            ext.Add(v(0), v(1));
            ext.Add(v(2), v(3));
            // A guide line runs on without end along its direction; the
            // crossings found on it are not bounded by its stored points.
            if (entity->type == kEntityHGuide) {
                horizontalStrip = v(1) == v(3);
                plane = !horizontalStrip;
            } else if (entity->type == kEntityVGuide) {
                verticalStrip = v(0) == v(2);
                plane = !verticalStrip;
            }
            break;
        case kEntitySpline:
        case kEntityFreehand:
            // A spline's samples are weighted means of its control points and
            // so lie within their box.
            for (std::size_t i = 0; i + 1 < n; i += 2)
                ext.Add(v(i), v(i + 1));
            plane = ext.Empty();
            break;
        default:  // circle, arc: the whole circle
            if (n < 3) {
                plane = true;
                break;
            }
            ext.Add(v(0) - std::fabs(v(2)), v(1) - std::fabs(v(2)));
            ext.Add(v(0) + std::fabs(v(2)), v(1) + std::fabs(v(2)));
            break;
        }
        if (plane || !ext.finite || ext.Empty()) {
            record.box = toBox(-kInfinity, -kInfinity, kInfinity, kInfinity);
        } else {
            const double m = Margin(ext.MaxAbs());
            double x0 = ext.x0 - m, y0 = ext.y0 - m, x1 = ext.x1 + m, y1 = ext.y1 + m;
            if (horizontalStrip) {
                x0 = -kInfinity;
                x1 = kInfinity;
            }
            if (verticalStrip) {
                y0 = -kInfinity;
                y1 = kInfinity;
            }
            record.box = toBox(x0, y0, x1, y1);
        }
    }
    // One box serves both searches: the pick box, grown to the
    // intersection box where there is one (a larger box only brings more
    // candidates, which the tests refuse), unless any point may pick it.
    Extent pickExt;
    const int pick = PickExtent(entity, &pickExt);
    record.pickable = pick != 0;
    record.pickedAnywhere = pick == 2 || (pick == 1 && (!pickExt.finite || pickExt.Empty()));
    if (pick == 1 && !record.pickedAnywhere) {
        const double m = Margin(pickExt.MaxAbs());
        const Box b = toBox(pickExt.x0 - m, pickExt.y0 - m, pickExt.x1 + m, pickExt.y1 + m);
        if (!record.boxed) {
            record.box = b;
        } else {
            record.box.x0 = std::min(record.box.x0, b.x0);
            record.box.y0 = std::min(record.box.y0, b.y0);
            record.box.x1 = std::max(record.box.x1, b.x1);
            record.box.y1 = std::max(record.box.y1, b.y1);
        }
    }
}

bool SnapSpatialIndex::KeyOf(const Entity* entity, std::uint32_t* key) const
{
    const std::uint32_t k = Find(entity);
    if (k == kNone || records_[k].place != kKnown)
        return false;
    *key = k;
    return true;
}

std::uint32_t& SnapSpatialIndex::NewestNode(const Entity* entity) { return records_[Obtain(entity)].newest; }

std::uint32_t* SnapSpatialIndex::FindNewestNode(const Entity* entity)
{
    const std::uint32_t key = Find(entity);
    return key == kNone ? nullptr : &records_[key].newest;
}

void SnapSpatialIndex::ForgetIfUnused(const Entity* entity)
{
    const std::uint32_t key = Find(entity);
    if (key != kNone)
        ForgetRecordIfUnused(key);
}

void SnapSpatialIndex::ForgetRecordIfUnused(std::uint32_t key)
{
    const Record& record = records_[key];
    if (record.entity != nullptr && record.place == kUnknown && record.newest == kNone && !record.out)
        Release(key);
}

void SnapSpatialIndex::Unindex(std::uint32_t key)
{
    if (records_[key].filed)
        Unfile(key);
    ForgetPlace(key);
}

void SnapSpatialIndex::ForgetPlace(std::uint32_t key)
{
    Record& record = records_[key];
    if (record.filed) {
        record.filed = false;
        --boxedCount_;
    }
    if (record.place == kKnown)
        --known_;
    record.place = kUnknown;
}

void SnapSpatialIndex::Drop(const Entity* entity)
{
    const std::uint32_t key = Find(entity);
    if (key != kNone)
        DropRecord(key);
}

void SnapSpatialIndex::DropRecord(std::uint32_t key)
{
    Unindex(key);
    Record& record = records_[key];
    if (record.out) {
        record.out = false;
        --outCount_;
    }
}

void SnapSpatialIndex::DropAll(const std::vector<std::uint32_t>& keys)
{
    // Few of many: each taken out of its own cells.
    if (keys.size() < 64 || keys.size() * 8 < known_) {
        for (const std::uint32_t key : keys)
            DropRecord(key);
        return;
    }
    std::vector<char> gone(records_.size(), 0);
    for (std::uint32_t key : keys)
        gone[key] = records_[key].filed ? 1 : 0;
    const auto leaves = [&gone](std::uint32_t key) { return gone[key] != 0; };
    for (auto it = cells_.begin(); it != cells_.end();) {
        std::vector<std::uint32_t>& cell = it->second;
        cell.erase(std::remove_if(cell.begin(), cell.end(), leaves), cell.end());
        it = cell.empty() ? cells_.erase(it) : std::next(it);
    }
    unbounded_.erase(std::remove_if(unbounded_.begin(), unbounded_.end(), leaves), unbounded_.end());
    for (std::uint32_t key : keys) {
        ForgetPlace(key);
        Record& record = records_[key];
        if (record.out) {
            record.out = false;
            --outCount_;
        }
    }
}

std::uint32_t SnapSpatialIndex::Detached(const Entity* entity)
{
    const std::uint32_t key = Obtain(entity);
    Record& record = records_[key];
    if (!record.out) {
        record.out = true;
        ++outCount_;
    }
    if (record.place == kKnown) {
        record.place = kAside;
        --known_;
    }
    return key;
}

std::uint32_t SnapSpatialIndex::Restored(const Entity* entity, const EntityList* list)
{
    const std::uint32_t key = Find(entity);
    if (key == kNone)
        return kNone;
    Record& record = records_[key];
    if (record.out) {
        record.out = false;
        --outCount_;
    }
    if (record.place == kAside) {
        // Back at the tail, right after the last entity known: it is known
        // again where it now stands. Anywhere else it is registered again
        // when a walk back meets it.
        const Entity* before = entity->prev;
        std::uint32_t b = kNone;
        const bool follows = list != nullptr && list->layoutSerial == layoutSerial_ && nextOrder_ != kNone &&
                             (before == nullptr ? known_ == 0 : KeyOf(before, &b));
        if (follows) {
            record.place = kKnown;
            record.order = nextOrder_++;
            ++known_;
        } else {
            Unindex(key);
        }
    }
    if (record.place == kUnknown && record.newest == kNone && !record.out) {
        Release(key);
        return kNone;
    }
    return key;
}

bool SnapSpatialIndex::OutOfDrawing(const Entity* entity) const
{
    if (outCount_ == 0)
        return false;
    const std::uint32_t key = Find(entity);
    return key != kNone && records_[key].out;
}

bool SnapSpatialIndex::Sync(Entity* entity, const EntityList* list, const Entity* movedFrom, double dx, double dy)
{
    if (list != nullptr && list->layoutSerial != layoutSerial_) {
        Clear();
        layoutSerial_ = list->layoutSerial;
    }
    std::uint32_t known = 0;
    if (KeyOf(entity, &known))
        return true;
    // Kept from call to call: most calls walk back over a few children.
    std::vector<Entity*>& unseen = unseen_;
    unseen.clear();
    Entity* e = entity->prev;
    while (e != nullptr && !KeyOf(e, &known)) {
        unseen.push_back(e);
        e = e->prev;
    }
    if (e == nullptr) {
        const Entity* first = unseen.empty() ? entity : unseen.back();
        if (list == nullptr || first != list->head)
            return false;
    }
    try {
        for (auto it = unseen.rbegin(); it != unseen.rend(); ++it)
            Register(*it);
        Register(entity, movedFrom, dx, dy);
    } catch (...) {
        // Half an index would give wrong candidates: it starts over.
        Clear();
        throw;
    }
    return true;
}

bool SnapSpatialIndex::SetMovedBox(Record* of, const Record& source, double dx, double dy) const
{
    // A box the source never got (unknown to the index), or one that a
    // pillar's body widens (the pillar is another entity), is worked out.
    const auto nearPillar = [](const Entity* e) { return e->parent != nullptr && e->parent->type == kEntityPillar; };
    if (source.place == kUnknown || source.entity == nullptr || source.entity->type != of->entity->type ||
        nearPillar(source.entity) || nearPillar(of->entity) || !std::isfinite(dx) || !std::isfinite(dy))
        return false;
    Record& record = *of;
    record.boxed = source.boxed;
    record.pickable = source.pickable;
    record.pickedAnywhere = source.pickedAnywhere;
    // The copy's values are rounded to floats after the step, and its margin
    // grows with its distance from the origin: grown by both, the moved box
    // holds the one its values would give.
    const Box& b = source.box;
    double reach = 0.0;
    for (const float v : {b.x0, b.x1, b.y0, b.y1})
        if (std::isfinite(v))
            reach = std::max(reach, std::fabs(static_cast<double>(v)));
    const double step = std::fabs(dx) + std::fabs(dy);
    const double grow = 1.0e-6 * step + 1.2e-7 * (reach + step);
    const auto moved = [grow](float v, double step, bool low) {
        if (!std::isfinite(v))
            return v;  // a strip or the whole plane stays one
        const double m = static_cast<double>(v) + step;
        return low ? Down(m - grow) : Up(m + grow);
    };
    record.box = Box{moved(b.x0, dx, true), moved(b.y0, dy, true), moved(b.x1, dx, false), moved(b.y1, dy, false)};
    return true;
}

void SnapSpatialIndex::Register(Entity* entity, const Entity* movedFrom, double dx, double dy)
{
    if (nextOrder_ == kNone)
        throw std::bad_alloc();
    const std::uint32_t key = Obtain(entity);
    // Set aside, yet back in the list without its hook: filed again.
    if (records_[key].place != kUnknown)
        Unindex(key);
    const std::uint32_t from = movedFrom != nullptr ? Find(movedFrom) : kNone;
    Record& record = records_[key];
    if (from == kNone || !SetMovedBox(&record, records_[from], dx, dy))
        SetBox(&record);
    record.place = kKnown;
    record.order = nextOrder_++;
    ++known_;
    if (!(record.boxed || record.pickable))
        return;
    File(key);
    records_[key].filed = true;
    ++boxedCount_;
    // The cells are sized again when the entities filed have doubled.
    if (boxedCount_ >= rebuildAt_) {
        Rebuild();
        rebuildAt_ = std::max<std::size_t>(64, boxedCount_ * 2);
    }
}

void SnapSpatialIndex::Load(const EntityList* list)
{
    ClearAll();
    if (list == nullptr)
        return;
    layoutSerial_ = list->layoutSerial;
    try {
        for (Entity* e = list->head; e != nullptr; e = e->next) {
            Record& record = records_[Obtain(e)];
            SetBox(&record);
            record.place = kKnown;
            record.order = nextOrder_++;
            ++known_;
            if (record.boxed || record.pickable)
                ++boxedCount_;
        }
        ChooseCellSize();
        FileAll();
        rebuildAt_ = std::max<std::size_t>(64, boxedCount_ * 2);
    } catch (...) {
        ClearAll();
        throw;
    }
}

bool SnapSpatialIndex::Adopt(const EntityList* list)
{
    if (list == nullptr)
        return false;
    const Record* first = nullptr;
    const Record* last = nullptr;
    for (const Record& r : records_) {
        if (!Live(r))
            continue;
        if (first == nullptr || r.order < first->order)
            first = &r;
        if (last == nullptr || r.order > last->order)
            last = &r;
    }
    if (first == nullptr ? list->head != nullptr : (first->entity != list->head || last->entity != list->tail))
        return false;
    std::size_t count = 0;
    for (const Entity* e = list->head; e != nullptr; e = e->next)
        ++count;
    if (count != known_)
        return false;
    layoutSerial_ = list->layoutSerial;
    return true;
}

bool SnapSpatialIndex::CellsOf(const Record& record, CellRange* range) const
{
    // An entity any point may pick is visited by every pick search.
    const Box& b = record.box;
    return !record.pickedAnywhere && CellsOfBox(b.x0, b.y0, b.x1, b.y1, kMaxCellsPerEntity, range);
}

bool SnapSpatialIndex::CellsOfBox(double x0, double y0, double x1, double y1, double maxCells,
                                  CellRange* range) const
{
    if (!Fileable(x0, y0) || !Fileable(x1, y1))
        return false;
    const auto cx0 = FloorDiv(x0, cellSize_), cx1 = FloorDiv(x1, cellSize_);
    const auto cy0 = FloorDiv(y0, cellSize_), cy1 = FloorDiv(y1, cellSize_);
    if (static_cast<double>(cx1 - cx0 + 1) * static_cast<double>(cy1 - cy0 + 1) > maxCells)
        return false;
    *range = {static_cast<std::int32_t>(cx0), static_cast<std::int32_t>(cy0), static_cast<std::int32_t>(cx1),
              static_cast<std::int32_t>(cy1)};
    return true;
}

void SnapSpatialIndex::File(std::uint32_t key)
{
    Record& record = records_[key];
    CellRange c;
    record.unbounded = !CellsOf(record, &c);
    if (record.unbounded) {
        unbounded_.push_back(key);
        return;
    }
    try {
        for (std::int32_t ix = c.x0; ix <= c.x1; ++ix) {
            for (std::int32_t iy = c.y0; iy <= c.y1; ++iy)
                cells_[CellKey(ix, iy)].push_back(key);
        }
    } catch (...) {
        Unfile(key);
        throw;
    }
}

void SnapSpatialIndex::Unfile(std::uint32_t key)
{
    const Record& record = records_[key];
    if (record.unbounded) {
        unbounded_.erase(std::remove(unbounded_.begin(), unbounded_.end(), key), unbounded_.end());
        return;
    }
    CellRange c;
    if (!CellsOf(record, &c))
        return;
    for (std::int32_t ix = c.x0; ix <= c.x1; ++ix) {
        for (std::int32_t iy = c.y0; iy <= c.y1; ++iy) {
            auto it = cells_.find(CellKey(ix, iy));
            if (it == cells_.end())
                continue;
            std::vector<std::uint32_t>& cell = it->second;
            cell.erase(std::remove(cell.begin(), cell.end(), key), cell.end());
            if (cell.empty())
                cells_.erase(it);
        }
    }
}

void SnapSpatialIndex::ChooseCellSize()
{
    // Twice the median size of the bounded boxes: a typical entity covers
    // one to four cells, and a search visits few of them.
    std::vector<double> sizes;
    sizes.reserve(boxedCount_);
    for (const Record& record : records_) {
        if (record.place == kUnknown || !(record.boxed || record.pickable))
            continue;
        const Box& b = record.box;
        if (!record.pickedAnywhere && IsFinite(b.x0, b.y0, b.x1, b.y1))
            sizes.push_back(std::max(static_cast<double>(b.x1) - b.x0, static_cast<double>(b.y1) - b.y0));
    }
    if (!sizes.empty()) {
        auto mid = sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2);
        std::nth_element(sizes.begin(), mid, sizes.end());
        cellSize_ = std::clamp(2.0 * *mid, kMinCellSize, kMaxCellSize);
    }
}

void SnapSpatialIndex::FileAll()
{
    cells_.clear();
    unbounded_.clear();
    // A cell is twice as wide as the typical entity: several share it.
    cells_.reserve(boxedCount_ / 4);
    for (std::size_t key = 0; key < records_.size(); ++key) {
        Record& record = records_[key];
        record.filed = record.place != kUnknown && (record.boxed || record.pickable);
        CellRange c;
        record.unbounded = record.filed && !CellsOf(record, &c);
        if (record.unbounded)
            unbounded_.push_back(static_cast<std::uint32_t>(key));
    }
    FillCells(&cells_, [this](auto file) {
        for (std::size_t key = 0; key < records_.size(); ++key) {
            const Record& record = records_[key];
            CellRange c;
            if (!record.filed || record.unbounded || !CellsOf(record, &c))
                continue;
            for (std::int32_t ix = c.x0; ix <= c.x1; ++ix) {
                for (std::int32_t iy = c.y0; iy <= c.y1; ++iy)
                    file(CellKey(ix, iy), static_cast<std::uint32_t>(key));
            }
        }
    });
}

void SnapSpatialIndex::Rebuild()
{
    try {
        ChooseCellSize();
        FileAll();
    } catch (...) {
        Clear();
        throw;
    }
}

void SnapSpatialIndex::NextStamp()
{
    if (++stamp_ == 0) {
        for (Record& record : records_)
            record.stamp = 0;
        stamp_ = 1;
    }
}

template <class Visit>
void SnapSpatialIndex::VisitOnce(const CellRange& c, bool all, Visit visit)
{
    NextStamp();
    const auto once = [&](std::uint32_t key) {
        Record& record = records_[key];
        if (record.stamp == stamp_)
            return;
        record.stamp = stamp_;
        visit(key, record);
    };
    if (all) {
        for (const auto& [cellKey, cell] : cells_) {
            for (std::uint32_t key : cell)
                once(key);
        }
    } else {
        for (std::int32_t ix = c.x0; ix <= c.x1; ++ix) {
            for (std::int32_t iy = c.y0; iy <= c.y1; ++iy) {
                auto cell = cells_.find(CellKey(ix, iy));
                if (cell == cells_.end())
                    continue;
                for (std::uint32_t key : cell->second)
                    once(key);
            }
        }
    }
    for (std::uint32_t key : unbounded_)
        once(key);
}

void SnapSpatialIndex::Candidates(const Entity* entity, std::vector<Entity*>* out)
{
    out->clear();
    std::uint32_t q = 0;
    if (!KeyOf(entity, &q) || !records_[q].boxed)
        return;
    const Box b = records_[q].box;
    found_.clear();
    CellRange c;
    const bool all = !CellsOfBox(b.x0, b.y0, b.x1, b.y1, static_cast<double>(cells_.size()), &c);
    const std::uint32_t order = records_[q].order;
    VisitOnce(c, all, [&](std::uint32_t key, const Record& record) {
        if (record.boxed && Live(record) && record.order < order && BoxesMeet(record.box, b))
            found_.push_back(key);
    });
    std::sort(found_.begin(), found_.end(),
              [this](std::uint32_t x, std::uint32_t y) { return records_[x].order > records_[y].order; });
    out->reserve(found_.size());
    for (std::uint32_t key : found_)
        out->push_back(records_[key].entity);
}

void SnapSpatialIndex::CandidatePairs(std::vector<SnapCandidatePair>* out) const
{
    out->clear();
    const auto add = [this, out](std::uint32_t a, std::uint32_t b) {
        out->push_back(records_[a].order > records_[b].order ? SnapCandidatePair{a, b} : SnapCandidatePair{b, a});
    };
    // The pairs of each cell: a pair whose boxes meet is taken in the one
    // cell that holds the lower left corner of where they meet, which both
    // are filed in.
    std::vector<std::uint32_t> boxed;
    for (const auto& [cellKey, cell] : cells_) {
        boxed.clear();
        for (std::uint32_t key : cell) {
            if (records_[key].boxed && Live(records_[key]))
                boxed.push_back(key);
        }
        const auto ix = static_cast<std::int32_t>(static_cast<std::uint32_t>(cellKey >> 32));
        const auto iy = static_cast<std::int32_t>(static_cast<std::uint32_t>(cellKey));
        for (std::size_t i = 0; i < boxed.size(); ++i) {
            const Box& a = records_[boxed[i]].box;
            for (std::size_t j = i + 1; j < boxed.size(); ++j) {
                const Box& b = records_[boxed[j]].box;
                if (!BoxesMeet(a, b))
                    continue;
                if (CellIndex(std::max(a.x0, b.x0), cellSize_) == ix && CellIndex(std::max(a.y0, b.y0), cellSize_) == iy)
                    add(boxed[i], boxed[j]);
            }
        }
    }
    // The entities kept outside the cells meet every other one whose box
    // meets theirs; two of them once.
    for (std::uint32_t u : unbounded_) {
        const Record& a = records_[u];
        if (!a.boxed || !Live(a))
            continue;
        for (std::size_t key = 0; key < records_.size(); ++key) {
            const Record& b = records_[key];
            if (key == u || !b.boxed || !Live(b) || (b.unbounded && key < u) || !BoxesMeet(a.box, b.box))
                continue;
            add(u, static_cast<std::uint32_t>(key));
        }
    }
}

bool SnapSpatialIndex::PickCandidates(const EntityList* list, double x0, double y0, double x1, double y1,
                                      std::vector<Entity*>* out)
{
    out->clear();
    if (list == nullptr || list->tail == nullptr)
        return true;
    if (!Sync(list->tail, list))
        return false;
    CellRange c;
    if (!CellsOfBox(x0, y0, x1, y1, static_cast<double>(cells_.size()), &c))
        return false;
    found_.clear();
    VisitOnce(c, false, [&](std::uint32_t key, const Record& record) {
        const Box& b = record.box;
        if (!record.pickable || !Live(record) ||
            (!record.pickedAnywhere && (b.x0 > x1 || x0 > b.x1 || b.y0 > y1 || y0 > b.y1)))
            return;
        found_.push_back(key);
    });
    std::sort(found_.begin(), found_.end(),
              [this](std::uint32_t x, std::uint32_t y) { return records_[x].order < records_[y].order; });
    out->reserve(found_.size());
    for (std::uint32_t key : found_)
        out->push_back(records_[key].entity);
    return true;
}

// ---------------------------------------------------------------------------
// The grid of snap points

namespace {

// The cell side in mm: at least about the snap search radius, so a search
// visits a few cells; larger where the points lie far apart, so that a cell
// holds several of them, and no more than a search looks at quickly.
constexpr double kMinPointCellSize = 256.0;
constexpr double kMaxPointCellSize = 65536.0;
// The points a cell holds on average once the grid has fitted its cells:
// a search near a point looks at a few dozen.
constexpr double kPointsPerCell = 16.0;

} // namespace

bool SnapPointGrid::CellOf(double x, double y, std::int64_t* ix, std::int64_t* iy) const
{
    if (!Fileable(x, y))
        return false;
    *ix = FloorDiv(x, cellSize_);
    *iy = FloorDiv(y, cellSize_);
    return true;
}

bool SnapPointGrid::CellKeyOf(const SnapPointPool& pool, std::uint32_t id, std::uint64_t* key) const
{
    const SnapPoint* node = pool.At(id);
    std::int64_t ix = 0, iy = 0;
    if (!CellOf(node->x, node->y, &ix, &iy))
        return false;
    *key = CellKey(static_cast<std::int32_t>(ix), static_cast<std::int32_t>(iy));
    return true;
}

void SnapPointGrid::Clear()
{
    cells_.clear();
    elsewhere_.clear();
    count_ = 0;
    checkAt_ = 256;
    cellSize_ = kMinPointCellSize;
}

void SnapPointGrid::File(const SnapPointPool& pool, std::uint32_t id)
{
    std::uint64_t key = 0;
    if (CellKeyOf(pool, id, &key))
        cells_[key].push_back(id);
    else
        elsewhere_.push_back(id);
    ++count_;
}

void SnapPointGrid::Insert(const SnapPointPool& pool, std::uint32_t id)
{
    File(pool, id);
    if (count_ >= checkAt_) {
        checkAt_ = count_ * 2;
        Fit(pool);
    }
}

void SnapPointGrid::Fit(const SnapPointPool& pool)
{
    // Cells that hold too few or too many points on average are made larger
    // or smaller: their side changes by the square root of what they should
    // hold, as for points spread evenly, to the nearest power of two. As a
    // drawing grows the same area holds more points, so cells made large
    // early are made smaller again.
    const double held = static_cast<double>(count_ - elsewhere_.size());
    if (cells_.empty() || held <= 0.0)
        return;
    const double factor = std::sqrt(kPointsPerCell * static_cast<double>(cells_.size()) / held);
    const double size =
        std::clamp(cellSize_ * std::exp2(std::round(std::log2(factor))), kMinPointCellSize, kMaxPointCellSize);
    if (size != cellSize_)
        Refile(pool, size);
}

void SnapPointGrid::Refile(const SnapPointPool& pool, double cellSize)
{
    // Built beside the cells in use, which stay as they are when memory
    // runs out on the way (noted: the searches stay right, only slower).
    const double old = cellSize_;
    cellSize_ = cellSize;
    try {
        std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> cells;
        cells.reserve(cells_.size());
        for (const auto& [key, ids] : cells_) {
            for (std::uint32_t id : ids) {
                std::uint64_t k = 0;
                CellKeyOf(pool, id, &k);
                cells[k].push_back(id);
            }
        }
        cells_.swap(cells);
    } catch (const std::bad_alloc&) {
        cellSize_ = old;
        NoteAllocationFailure();
    }
}

void SnapPointGrid::Load(const SnapPointPool& pool, const std::vector<std::uint32_t>& ids)
{
    Clear();
    // The first cell size from where most points lie (the middle 90 % of
    // them in x and in y, as if spread evenly there), so that the cells are
    // made about once.
    std::vector<float> xs, ys;
    xs.reserve(ids.size());
    ys.reserve(ids.size());
    for (std::uint32_t id : ids) {
        const SnapPoint* node = pool.At(id);
        std::int64_t ix, iy;
        if (CellOf(node->x, node->y, &ix, &iy)) {
            xs.push_back(node->x);
            ys.push_back(node->y);
        }
    }
    if (xs.size() >= 64) {
        const auto spread = [](std::vector<float>& v) {
            const auto lo = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 20);
            const auto hi = v.begin() + static_cast<std::ptrdiff_t>(v.size() - 1 - v.size() / 20);
            std::nth_element(v.begin(), lo, v.end());
            const double low = *lo;
            std::nth_element(v.begin(), hi, v.end());
            return static_cast<double>(*hi) - low;
        };
        const double area = spread(xs) * spread(ys);
        const double side = std::sqrt(area * kPointsPerCell / (0.81 * static_cast<double>(xs.size())));
        if (side > cellSize_)
            cellSize_ = std::min(kMaxPointCellSize, cellSize_ * std::exp2(std::ceil(std::log2(side / cellSize_))));
    }
    const std::size_t inCells = xs.size();
    std::vector<float>().swap(xs);
    std::vector<float>().swap(ys);
    cells_.reserve(static_cast<std::size_t>(static_cast<double>(inCells) / kPointsPerCell));
    FillCells(&cells_, [this, &pool, &ids](auto file) {
        for (std::uint32_t id : ids) {
            std::uint64_t key = 0;
            if (CellKeyOf(pool, id, &key))
                file(key, id);
        }
    });
    for (std::uint32_t id : ids) {
        std::uint64_t key = 0;
        if (!CellKeyOf(pool, id, &key))
            elsewhere_.push_back(id);
    }
    count_ = ids.size();
    checkAt_ = std::max<std::size_t>(256, count_ * 2);
}

void SnapPointGrid::Remove(const SnapPointPool& pool, std::uint32_t id)
{
    std::uint64_t key = 0;
    if (!CellKeyOf(pool, id, &key)) {
        auto it = std::find(elsewhere_.begin(), elsewhere_.end(), id);
        if (it != elsewhere_.end()) {
            elsewhere_.erase(it);
            --count_;
        }
        return;
    }
    auto cell = cells_.find(key);
    if (cell == cells_.end())
        return;
    std::vector<std::uint32_t>& entries = cell->second;
    auto it = std::find(entries.begin(), entries.end(), id);
    if (it == entries.end())
        return;
    entries.erase(it);
    --count_;
    if (entries.empty())
        cells_.erase(cell);
}

void SnapPointGrid::RemoveAll(const SnapPointPool& pool, const std::vector<std::uint32_t>& ids)
{
    // Few of many: each taken out of its own cell.
    if (ids.size() < 64 || ids.size() * 8 < count_) {
        for (std::uint32_t id : ids)
            Remove(pool, id);
        return;
    }
    std::uint32_t top = 0;
    for (std::uint32_t id : ids)
        top = std::max(top, id);
    std::vector<char> gone(static_cast<std::size_t>(top) + 1, 0);
    for (std::uint32_t id : ids)
        gone[id] = 1;
    const auto leaves = [&gone](std::uint32_t id) { return id < gone.size() && gone[id] != 0; };
    std::size_t removed = 0;
    const auto sweep = [&](std::vector<std::uint32_t>& v) {
        const auto end = std::remove_if(v.begin(), v.end(), leaves);
        removed += static_cast<std::size_t>(v.end() - end);
        v.erase(end, v.end());
    };
    for (auto it = cells_.begin(); it != cells_.end();) {
        sweep(it->second);
        it = it->second.empty() ? cells_.erase(it) : std::next(it);
    }
    sweep(elsewhere_);
    count_ -= removed;
}

bool SnapPointGrid::Query(const SnapPointPool& pool, double x0, double y0, double x1, double y1,
                          std::vector<SnapPoint*>* out)
{
    out->clear();
    std::int64_t ix0, iy0, ix1, iy1;
    if (!CellOf(x0, y0, &ix0, &iy0) || !CellOf(x1, y1, &ix1, &iy1))
        return false;
    if (static_cast<double>(ix1 - ix0 + 1) * static_cast<double>(iy1 - iy0 + 1) > static_cast<double>(cells_.size()))
        return false;
    const auto take = [&](std::uint32_t id) {
        SnapPoint* p = pool.At(id);
        if (x0 <= p->x && p->x <= x1 && y0 <= p->y && p->y <= y1)
            out->push_back(p);
    };
    for (std::int64_t ix = ix0; ix <= ix1; ++ix) {
        for (std::int64_t iy = iy0; iy <= iy1; ++iy) {
            auto it = cells_.find(CellKey(static_cast<std::int32_t>(ix), static_cast<std::int32_t>(iy)));
            if (it == cells_.end())
                continue;
            for (std::uint32_t id : it->second)
                take(id);
        }
    }
    // Points that are not finite never lie within a box; the far ones may.
    for (std::uint32_t id : elsewhere_)
        take(id);
    std::sort(out->begin(), out->end(), [](const SnapPoint* a, const SnapPoint* b) { return a->order < b->order; });
    return true;
}

// ---------------------------------------------------------------------------
// The storage of the nodes

std::uint32_t SnapPointPool::NewBlock()
{
    if (used_ == kNone)
        throw std::bad_alloc();
    blocks_.push_back(std::make_unique<SnapPoint[]>(kBlock));
    return used_++;
}

void SnapPointPool::Delete(SnapPoint* node, std::uint32_t id)
{
    node->nextOfEntity = free_;
    free_ = id;
}

void SnapPointPool::Clear()
{
    blocks_.clear();
    free_ = kNone;
    used_ = 0;
}

