#include "model/snap_index.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "model/snap_list.h"
#include "model/text_utils.h"

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// An entity whose box would cover more cells than this is kept in the list of
// unbounded entities instead.
constexpr double kMaxCellsPerEntity = 64.0;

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
int PickExtent(const Entity* e, Extent* ext)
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

bool IsFinite(double x0, double y0, double x1, double y1)
{
    return std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1);
}

std::uint64_t CellKey(std::int32_t ix, std::int32_t iy)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(ix)) << 32) |
           static_cast<std::uint64_t>(static_cast<std::uint32_t>(iy));
}

} // namespace

void SnapSpatialIndex::Clear()
{
    records_.clear();
    cells_.clear();
    unbounded_.clear();
    boxedCount_ = 0;
    rebuildAt_ = 64;
    cellSize_ = 1000.0;
}

void SnapSpatialIndex::Remove(const Entity* entity)
{
    auto it = records_.find(entity);
    if (it == records_.end())
        return;
    if (it->second.boxed || it->second.pickable) {
        Unfile(&it->second);
        --boxedCount_;
    }
    records_.erase(it);
}

bool SnapSpatialIndex::Sync(Entity* entity, const EntityList* list)
{
    if (list != nullptr && list->layoutSerial != layoutSerial_) {
        Clear();
        layoutSerial_ = list->layoutSerial;
    }
    if (records_.count(entity) != 0)
        return true;
    std::vector<Entity*> unseen;
    Entity* e = entity->prev;
    while (e != nullptr && records_.count(e) == 0) {
        unseen.push_back(e);
        e = e->prev;
    }
    if (e == nullptr) {
        const Entity* first = unseen.empty() ? entity : unseen.back();
        if (list == nullptr || first != list->head)
            return false;
    }
    for (auto it = unseen.rbegin(); it != unseen.rend(); ++it)
        Register(*it);
    Register(entity);
    return true;
}

void SnapSpatialIndex::Register(Entity* entity)
{
    Record record;
    record.entity = entity;
    record.key = nextKey_++;
    record.boxed = TakesPartInIntersections(entity->type);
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
            record.box = {-kInfinity, -kInfinity, kInfinity, kInfinity};
        } else {
            const double m = Margin(ext.MaxAbs());
            record.box = {ext.x0 - m, ext.y0 - m, ext.x1 + m, ext.y1 + m};
            if (horizontalStrip) {
                record.box.x0 = -kInfinity;
                record.box.x1 = kInfinity;
            }
            if (verticalStrip) {
                record.box.y0 = -kInfinity;
                record.box.y1 = kInfinity;
            }
        }
    }
    Extent pickExt;
    const int pick = PickExtent(entity, &pickExt);
    record.pickable = pick != 0;
    if (pick == 2 || (pick == 1 && (!pickExt.finite || pickExt.Empty()))) {
        record.pickBox = {-kInfinity, -kInfinity, kInfinity, kInfinity};
    } else if (pick == 1) {
        const double m = Margin(pickExt.MaxAbs());
        record.pickBox = {pickExt.x0 - m, pickExt.y0 - m, pickExt.x1 + m, pickExt.y1 + m};
    }
    auto [it, inserted] = records_.emplace(entity, record);
    if (!inserted || !(record.boxed || record.pickable))
        return;
    File(&it->second);
    ++boxedCount_;
    if (boxedCount_ >= rebuildAt_) {
        Rebuild();
        rebuildAt_ = boxedCount_ * 2;
    }
}

void SnapSpatialIndex::File(Record* record)
{
    Box b = record->boxed ? record->box : record->pickBox;
    if (record->boxed && record->pickable) {
        b.x0 = std::min(b.x0, record->pickBox.x0);
        b.y0 = std::min(b.y0, record->pickBox.y0);
        b.x1 = std::max(b.x1, record->pickBox.x1);
        b.y1 = std::max(b.y1, record->pickBox.y1);
    }
    record->unbounded = true;
    if (IsFinite(b.x0, b.y0, b.x1, b.y1) &&
        std::max({std::fabs(b.x0), std::fabs(b.x1), std::fabs(b.y0), std::fabs(b.y1)}) <= kMaxFiledCoordinate) {
        const double cx0 = std::floor(b.x0 / cellSize_), cx1 = std::floor(b.x1 / cellSize_);
        const double cy0 = std::floor(b.y0 / cellSize_), cy1 = std::floor(b.y1 / cellSize_);
        if ((cx1 - cx0 + 1.0) * (cy1 - cy0 + 1.0) <= kMaxCellsPerEntity) {
            record->unbounded = false;
            record->cx0 = static_cast<std::int32_t>(cx0);
            record->cx1 = static_cast<std::int32_t>(cx1);
            record->cy0 = static_cast<std::int32_t>(cy0);
            record->cy1 = static_cast<std::int32_t>(cy1);
        }
    }
    if (record->unbounded) {
        unbounded_.push_back(record);
        return;
    }
    for (std::int32_t ix = record->cx0; ix <= record->cx1; ++ix) {
        for (std::int32_t iy = record->cy0; iy <= record->cy1; ++iy)
            cells_[CellKey(ix, iy)].push_back(record);
    }
}

void SnapSpatialIndex::Unfile(Record* record)
{
    if (record->unbounded) {
        unbounded_.erase(std::remove(unbounded_.begin(), unbounded_.end(), record), unbounded_.end());
        return;
    }
    for (std::int32_t ix = record->cx0; ix <= record->cx1; ++ix) {
        for (std::int32_t iy = record->cy0; iy <= record->cy1; ++iy) {
            auto it = cells_.find(CellKey(ix, iy));
            if (it == cells_.end())
                continue;
            std::vector<Record*>& cell = it->second;
            cell.erase(std::remove(cell.begin(), cell.end(), record), cell.end());
            if (cell.empty())
                cells_.erase(it);
        }
    }
}

void SnapSpatialIndex::Rebuild()
{
    // The cell size is twice the median size of the bounded boxes: a typical
    // entity covers one to four cells, and a search visits few of them.
    std::vector<double> sizes;
    sizes.reserve(boxedCount_);
    for (const auto& [entity, record] : records_) {
        const Box& b = record.boxed ? record.box : record.pickBox;
        if ((record.boxed || record.pickable) && IsFinite(b.x0, b.y0, b.x1, b.y1))
            sizes.push_back(std::max(b.x1 - b.x0, b.y1 - b.y0));
    }
    if (!sizes.empty()) {
        auto mid = sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2);
        std::nth_element(sizes.begin(), mid, sizes.end());
        cellSize_ = std::clamp(2.0 * *mid, kMinCellSize, kMaxCellSize);
    }
    cells_.clear();
    unbounded_.clear();
    for (auto& [entity, record] : records_) {
        if (record.boxed || record.pickable)
            File(&record);
    }
}

void SnapSpatialIndex::Visit(Record* record, const Record& query, std::vector<Record*>* found)
{
    if (record->stamp == stamp_)
        return;
    record->stamp = stamp_;
    if (!record->boxed || record->key >= query.key)
        return;
    const Box& a = record->box;
    const Box& b = query.box;
    if (a.x0 > b.x1 || b.x0 > a.x1 || a.y0 > b.y1 || b.y0 > a.y1)
        return;
    found->push_back(record);
}

void SnapSpatialIndex::NextStamp()
{
    if (++stamp_ == 0) {
        for (auto& [e, record] : records_)
            record.stamp = 0;
        stamp_ = 1;
    }
}

void SnapSpatialIndex::Candidates(const Entity* entity, std::vector<Entity*>* out)
{
    out->clear();
    auto q = records_.find(entity);
    if (q == records_.end() || !q->second.boxed)
        return;
    const Record& query = q->second;
    NextStamp();
    std::vector<Record*> found;
    const Box& b = query.box;
    bool scanAll = true;
    if (IsFinite(b.x0, b.y0, b.x1, b.y1) &&
        std::max({std::fabs(b.x0), std::fabs(b.x1), std::fabs(b.y0), std::fabs(b.y1)}) <= kMaxFiledCoordinate) {
        const double cx0 = std::floor(b.x0 / cellSize_), cx1 = std::floor(b.x1 / cellSize_);
        const double cy0 = std::floor(b.y0 / cellSize_), cy1 = std::floor(b.y1 / cellSize_);
        if ((cx1 - cx0 + 1.0) * (cy1 - cy0 + 1.0) <= static_cast<double>(cells_.size())) {
            scanAll = false;
            for (auto ix = static_cast<std::int32_t>(cx0); ix <= static_cast<std::int32_t>(cx1); ++ix) {
                for (auto iy = static_cast<std::int32_t>(cy0); iy <= static_cast<std::int32_t>(cy1); ++iy) {
                    auto cell = cells_.find(CellKey(ix, iy));
                    if (cell == cells_.end())
                        continue;
                    for (Record* record : cell->second)
                        Visit(record, query, &found);
                }
            }
        }
    }
    if (scanAll) {
        for (auto& [key, cell] : cells_) {
            for (Record* record : cell)
                Visit(record, query, &found);
        }
    }
    for (Record* record : unbounded_)
        Visit(record, query, &found);
    std::sort(found.begin(), found.end(), [](const Record* a, const Record* b) { return a->key > b->key; });
    out->reserve(found.size());
    for (const Record* record : found)
        out->push_back(record->entity);
}

bool SnapSpatialIndex::PickCandidates(const EntityList* list, double x0, double y0, double x1, double y1,
                                      std::vector<Entity*>* out)
{
    out->clear();
    if (list == nullptr || list->tail == nullptr)
        return true;
    if (!Sync(list->tail, list))
        return false;
    if (!IsFinite(x0, y0, x1, y1) ||
        std::max({std::fabs(x0), std::fabs(x1), std::fabs(y0), std::fabs(y1)}) > kMaxFiledCoordinate)
        return false;
    const double cx0 = std::floor(x0 / cellSize_), cx1 = std::floor(x1 / cellSize_);
    const double cy0 = std::floor(y0 / cellSize_), cy1 = std::floor(y1 / cellSize_);
    if ((cx1 - cx0 + 1.0) * (cy1 - cy0 + 1.0) > static_cast<double>(cells_.size()))
        return false;
    NextStamp();
    found_.clear();
    const auto visit = [&](Record* record) {
        if (record->stamp == stamp_)
            return;
        record->stamp = stamp_;
        const Box& b = record->pickBox;
        if (!record->pickable || b.x0 > x1 || x0 > b.x1 || b.y0 > y1 || y0 > b.y1)
            return;
        found_.push_back(record);
    };
    for (auto ix = static_cast<std::int32_t>(cx0); ix <= static_cast<std::int32_t>(cx1); ++ix) {
        for (auto iy = static_cast<std::int32_t>(cy0); iy <= static_cast<std::int32_t>(cy1); ++iy) {
            auto cell = cells_.find(CellKey(ix, iy));
            if (cell == cells_.end())
                continue;
            for (Record* record : cell->second)
                visit(record);
        }
    }
    for (Record* record : unbounded_)
        visit(record);
    std::sort(found_.begin(), found_.end(), [](const Record* a, const Record* b) { return a->key < b->key; });
    out->reserve(found_.size());
    for (const Record* record : found_)
        out->push_back(record->entity);
    return true;
}

// ---------------------------------------------------------------------------
// The grid of snap points

namespace {

// The cell side in mm: about the snap search radius, so a search visits a
// few cells.
constexpr double kPointCellSize = 256.0;

} // namespace

bool SnapPointGrid::CellOf(double x, double y, std::int64_t* ix, std::int64_t* iy)
{
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > kMaxFiledCoordinate ||
        std::fabs(y) > kMaxFiledCoordinate)
        return false;
    *ix = static_cast<std::int64_t>(std::floor(x / kPointCellSize));
    *iy = static_cast<std::int64_t>(std::floor(y / kPointCellSize));
    return true;
}

void SnapPointGrid::Clear()
{
    cells_.clear();
    elsewhere_.clear();
    found_.clear();
    nextOrder_ = 0;
}

void SnapPointGrid::Insert(SnapPoint* node)
{
    Entry entry;
    entry.x = node->x;
    entry.y = node->y;
    entry.node = node;
    entry.order = nextOrder_++;
    std::int64_t ix, iy;
    if (!CellOf(node->x, node->y, &ix, &iy)) {
        elsewhere_.push_back(entry);
        return;
    }
    cells_[CellKey(static_cast<std::int32_t>(ix), static_cast<std::int32_t>(iy))].push_back(entry);
}

void SnapPointGrid::Remove(const SnapPoint* node)
{
    const auto drop = [node](std::vector<Entry>* entries) {
        entries->erase(std::remove_if(entries->begin(), entries->end(),
                                      [node](const Entry& e) { return e.node == node; }),
                       entries->end());
    };
    std::int64_t ix, iy;
    if (!CellOf(node->x, node->y, &ix, &iy)) {
        drop(&elsewhere_);
        return;
    }
    auto it = cells_.find(CellKey(static_cast<std::int32_t>(ix), static_cast<std::int32_t>(iy)));
    if (it == cells_.end())
        return;
    drop(&it->second);
    if (it->second.empty())
        cells_.erase(it);
}

bool SnapPointGrid::Query(double x0, double y0, double x1, double y1, std::vector<SnapPoint*>* out)
{
    out->clear();
    std::int64_t ix0, iy0, ix1, iy1;
    if (!CellOf(x0, y0, &ix0, &iy0) || !CellOf(x1, y1, &ix1, &iy1))
        return false;
    if (static_cast<double>(ix1 - ix0 + 1) * static_cast<double>(iy1 - iy0 + 1) > static_cast<double>(cells_.size()))
        return false;
    found_.clear();
    const auto take = [&](const std::vector<Entry>& entries) {
        for (const Entry& e : entries) {
            if (x0 <= e.x && e.x <= x1 && y0 <= e.y && e.y <= y1)
                found_.push_back(&e);
        }
    };
    for (std::int64_t ix = ix0; ix <= ix1; ++ix) {
        for (std::int64_t iy = iy0; iy <= iy1; ++iy) {
            auto it = cells_.find(CellKey(static_cast<std::int32_t>(ix), static_cast<std::int32_t>(iy)));
            if (it != cells_.end())
                take(it->second);
        }
    }
    // Points that are not finite never lie within a box; the far ones may.
    take(elsewhere_);
    std::sort(found_.begin(), found_.end(), [](const Entry* a, const Entry* b) { return a->order < b->order; });
    out->reserve(found_.size());
    for (const Entry* e : found_)
        out->push_back(e->node);
    return true;
}
