#include "view/paint_index.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "model/entity.h"
#include "model/float_steps.h"
#include "view/entity_painter.h"
#include "view/quorvel_view.h"

namespace {

// A point's pixel lies within 1.5 pixels of where its millimetres map.
constexpr double kSlackPixels = 2.0;
// Beyond this many pixels from the origin the mapping holds coordinates at
// its bounds (kMaxMappedPixel): far entities may then land anywhere near
// them, and a clip box out there visits every entity.
constexpr double kFarPixels = 8388608.0;

// How far, in pixels, what the box's entity draws reaches beyond the box to
// the left, right, down and up.
struct Reach {
    double left, right, down, up;
};
Reach ReachOf(const CQuorvelView& view, const PaintBox& b, double slack)
{
    Reach r;
    r.left = r.right = r.down = r.up = b.margin + slack;
    if (b.kind == PaintBoxKind::text) {
        int ahead = 0, behind = 0;
        TextReach(b, view, &ahead, &behind);
        r.left += behind;
        r.up += behind;
        r.right += ahead;
        r.down += ahead;
    }
    return r;
}

// A print of everything of an entity that its paint box is worked out from
// (ComputePaintBox reads the entity alone).
std::uint64_t PrintOf(const Entity& e)
{
    std::uint64_t h = 0x9e3779b97f4a7c15ull;
    // A change of any one word always changes the print (a multiplication
    // by an odd number loses nothing).
    const auto mix = [&h](std::uint64_t v) { h = (h + v) * 0xff51afd7ed558ccdull; };
    mix(static_cast<std::uint16_t>(e.type) | static_cast<std::uint64_t>(static_cast<std::uint16_t>(e.subtype)) << 16 |
        static_cast<std::uint64_t>(static_cast<std::uint16_t>(e.word2)) << 32 |
        static_cast<std::uint64_t>(static_cast<std::uint16_t>(e.word3)) << 48);
    mix(static_cast<std::uint16_t>(e.valueCount) | static_cast<std::uint64_t>(static_cast<std::uint16_t>(e.ownerClass)) << 16 |
        static_cast<std::uint64_t>(e.colour) << 32);
    mix(std::bit_cast<std::uint32_t>(e.aux1) | static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(e.aux2)) << 32);
    mix(std::bit_cast<std::uint32_t>(e.aux3) | static_cast<std::uint64_t>(e.values.size()) << 32);
    // Eight bytes at a time, the rest alone.
    const auto words = [&mix](const void* data, std::size_t bytes) {
        const unsigned char* p = static_cast<const unsigned char*>(data);
        for (; bytes >= 8; bytes -= 8, p += 8) {
            std::uint64_t w;
            std::memcpy(&w, p, 8);
            mix(w);
        }
        for (; bytes > 0; --bytes, ++p)
            mix(*p);
    };
    words(e.values.data(), e.values.size() * sizeof(float));
    mix(e.tags.size());
    words(e.tags.data(), e.tags.size() * sizeof(std::int16_t));
    if (!e.text.empty() || !e.font.empty()) {
        mix(std::hash<std::string>()(e.text));
        mix(std::hash<std::string>()(e.font));
    }
    return h;
}

}  // namespace

bool PaintIndex::Add(Entity* e)
{
    Record r;
    r.entity = e;
    // The passes also follow the owner's class, which the entity's print
    // does not hold.
    r.passes = PaintPassesOf(*e);
    // Most of a start: the next entity known, as it was.
    if (Earlier* k = FollowingEarlier(e);
        k != nullptr && trusted_ && (k->inList || leftTrusted_) && k->passes == r.passes) {
        k->taken = true;
        r.print = k->print;
        r.box = k->box;
        if (e->type == kEntityHatch)
            r.hatch = hatches_.SlotOf(e);
        records_.push_back(r);
        last_ = e;
        return r.hatch != HatchSegmentCache::kNoSlot;
    }
    if (r.passes != 0) {
        bool known = false, printed = false;
        // A copy noted since the last sync is new: no box was known for it.
        const Moved* m = FindMoved(e);
        if (m != nullptr && trusted_) {
            r.print = m->copyPrint;
            r.box = m->box;
            known = true;
        } else if (Earlier* k = FindEarlier(e); k != nullptr) {
            if (trusted_ && (k->inList || leftTrusted_)) {
                r.print = k->print;
            } else {
                r.print = PrintOf(*e);
                printed = true;
            }
            if (r.print == k->print) {
                k->taken = true;
                r.box = k->box;
                known = true;
            }
        }
        if (!known && m != nullptr) {
            // Changed in place or freed since it was noted, another entity
            // may have its address: taken when the content is as noted.
            if (!printed) {
                r.print = PrintOf(*e);
                printed = true;
            }
            if (r.print == m->copyPrint) {
                r.box = m->box;
                known = true;
            }
        }
        if (!known) {
            if (!printed)
                r.print = PrintOf(*e);
            r.box = ComputePaintBox(*e);
        }
    }
    if (r.passes != 0 && r.box.kind != PaintBoxKind::none) {
        if (e->type == kEntityHatch)
            r.hatch = hatches_.SlotOf(e);
        records_.push_back(r);
    }
    last_ = e;
    return r.hatch != HatchSegmentCache::kNoSlot;
}

void PaintIndex::Sync(EntityList* list)
{
    const bool sameLayout = list->layoutSerial == layoutSerial_;
    const bool over = !sameLayout || list->removalSerial != removalSerial_;
    trusted_ = sameLayout && list->freeSerial == freeSerial_;
    if (!trusted_)
        leftTrusted_ = false;
    freeSerial_ = list->freeSerial;
    FileMoved();
    if (over) {
        // The boxes known, those of the list first.
        earlier_.swap(records_);
        listCursor_ = 0;
        leftCursor_ = leftStart_ = earlier_.size();
        earlier_.insert(earlier_.end(), left_.begin(), left_.end());
        left_.clear();
        earlierOf_.clear();
        records_.clear();
        records_.reserve(earlier_.size());
        recordOf_.clear();
        recordsFiled_ = 0;
        last_ = nullptr;
        layoutSerial_ = list->layoutSerial;
        removalSerial_ = list->removalSerial;
        hatches_.BeginSweep();
    }
    for (Entity* e = last_ ? last_->next : list->head; e; e = e->next) {
        // A hatch given its slot is kept by that.
        if (!Add(e) && over && e->type == kEntityHatch)
            hatches_.Keep(e);
    }
    if (over) {
        hatches_.EndSweep();
        // Those of the list that it no longer holds are kept for one more
        // start: entities out of the list for the undo come back with the
        // next one.
        for (const Earlier& k : earlier_)
            if (k.inList && !k.taken) {
                left_.push_back(k);
                left_.back().inList = false;
            }
        leftTrusted_ = trusted_;
        earlier_.clear();
        earlierOf_.clear();
        leftStart_ = listCursor_ = leftCursor_ = 0;
    }
    moved_.clear();
    movedOf_.clear();
    noteCursor_ = 0;
}

namespace {

std::size_t SlotOfEntity(const Entity* e, std::size_t mask)
{
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(e) >> 4) * 0x9e3779b97f4a7c15ull >> 20) & mask;
}

}  // namespace

void PaintIndex::NoteMovedCopy(const EntityList* list, const Entity& source, const Entity& copy, double dx,
                               double dy)
{
    if (list == nullptr || PaintPassesOf(copy) == 0)
        return;
    // The source's box as the index knows it in the list: unprinted while
    // the list has freed and changed nothing since the last query.
    if (list->layoutSerial != layoutSerial_)
        return;
    // The sources come in list order, as the records do, a few apart at
    // most (the children their owners' copies rebuild lie between).
    const Record* r = nullptr;
    for (std::size_t i = noteCursor_, end = std::min(records_.size(), noteCursor_ + 16); i < end && !r; ++i)
        if (records_[i].entity == &source)
            r = &records_[i];
    if (r == nullptr)
        r = FindRecord(&source);
    if (r != nullptr)
        noteCursor_ = static_cast<std::size_t>(r - records_.data()) + 1;
    if (r == nullptr || (list->freeSerial != freeSerial_ && r->print != PrintOf(source)))
        return;
    PaintBox b = r->box;
    if (b.kind == PaintBoxKind::box || b.kind == PaintBoxKind::text) {
        // Each corner moved as the points are, then one float further out:
        // the copy's points were rounded to floats after the move too.
        b.x0 = FloatBelow(static_cast<float>(b.x0 + dx));
        b.y0 = FloatBelow(static_cast<float>(b.y0 + dy));
        b.x1 = FloatAbove(static_cast<float>(b.x1 + dx));
        b.y1 = FloatAbove(static_cast<float>(b.y1 + dy));
        if (!std::isfinite(b.x0) || !std::isfinite(b.y0) || !std::isfinite(b.x1) || !std::isfinite(b.y1))
            return;
    } else if (b.kind != PaintBoxKind::none) {
        return;
    }
    moved_.push_back(Moved{&copy, PrintOf(copy), b});
}

void PaintIndex::FileMoved()
{
    if (moved_.empty())
        return;
    std::size_t size = 16;
    while (size < 2 * moved_.size())
        size *= 2;
    movedOf_.assign(size, kNoEarlier);
    for (std::size_t i = 0; i < moved_.size(); ++i) {
        std::size_t slot = SlotOfEntity(moved_[i].copy, size - 1);
        while (movedOf_[slot] != kNoEarlier)
            slot = (slot + 1) & (size - 1);
        movedOf_[slot] = static_cast<std::uint32_t>(i);
    }
}

const PaintIndex::Moved* PaintIndex::FindMoved(const Entity* e) const
{
    if (movedOf_.empty())
        return nullptr;
    const std::size_t mask = movedOf_.size() - 1;
    const Moved* m = nullptr;
    for (std::size_t slot = SlotOfEntity(e, mask); movedOf_[slot] != kNoEarlier; slot = (slot + 1) & mask) {
        const Moved& k = moved_[movedOf_[slot]];
        if (k.copy == e)
            m = &k;  // the last note of the copy wins
    }
    return m;
}

void PaintIndex::FileEarlier()
{
    std::size_t size = 16;
    while (size < 2 * earlier_.size())
        size *= 2;
    earlierOf_.assign(size, kNoEarlier);
    for (std::size_t i = 0; i < earlier_.size(); ++i) {
        std::size_t slot = SlotOfEntity(earlier_[i].entity, size - 1);
        while (earlierOf_[slot] != kNoEarlier && earlier_[earlierOf_[slot]].entity != earlier_[i].entity)
            slot = (slot + 1) & (size - 1);
        if (earlierOf_[slot] == kNoEarlier)  // the first of an entity wins: the list's
            earlierOf_[slot] = static_cast<std::uint32_t>(i);
    }
}

PaintIndex::Earlier* PaintIndex::FollowingEarlier(const Entity* e)
{
    // Runs come back in the order they were known (the list's entities that
    // stay, a chain put back by an undo or a redo): each follows one of the
    // cursors, the list's and that of those that had left.
    if (earlier_.empty())
        return nullptr;
    if (listCursor_ < leftStart_ && earlier_[listCursor_].entity == e)
        return &earlier_[listCursor_++];
    if (leftCursor_ < earlier_.size() && earlier_[leftCursor_].entity == e)
        return &earlier_[leftCursor_++];
    return nullptr;
}

PaintIndex::Earlier* PaintIndex::FindEarlier(const Entity* e)
{
    if (earlier_.empty())
        return nullptr;
    if (Earlier* k = FollowingEarlier(e); k != nullptr)
        return k;
    if (earlierOf_.empty())
        FileEarlier();
    const std::size_t mask = earlierOf_.size() - 1;
    for (std::size_t slot = SlotOfEntity(e, mask); earlierOf_[slot] != kNoEarlier; slot = (slot + 1) & mask) {
        const std::size_t i = earlierOf_[slot];
        if (earlier_[i].entity == e) {
            (i < leftStart_ ? listCursor_ : leftCursor_) = i + 1;
            return &earlier_[i];
        }
    }
    return nullptr;
}

const std::vector<PaintCandidate>& PaintIndex::Query(const CQuorvelView& view, EntityList* list,
                                                      const qv::Rect& clip, bool printing)
{
    found_.clear();
    if (!list)
        return found_;
    Sync(list);
    found_.reserve(records_.size());

    const double k = static_cast<double>(view.scale) / view.zoom;  // millimetres per pixel
    const double lx0 = static_cast<double>(clip.left) + view.panX;
    const double lx1 = static_cast<double>(clip.right) + view.panX;
    const double ly0 = static_cast<double>(view.totalHeight) + view.panY - clip.bottom;
    const double ly1 = static_cast<double>(view.totalHeight) + view.panY - clip.top;
    const bool everything = !(k > 0.0) || !std::isfinite(k) ||
                            std::max({std::fabs(lx0), std::fabs(lx1), std::fabs(ly0), std::fabs(ly1)}) > kFarPixels;
    const double slack = kSlackPixels + (printing ? PrintedPaintMargin(view) : 0);
    const double cx0 = lx0 * k, cx1 = lx1 * k, cy0 = ly0 * k, cy1 = ly1 * k;

    for (const Record& r : records_) {
        const PaintBox& b = r.box;
        bool hit = true;
        if (!everything && b.kind != PaintBoxKind::always) {
            const Reach reach = ReachOf(view, b, slack);
            hit = b.x1 + reach.right * k >= cx0 && b.x0 - reach.left * k <= cx1 && b.y1 + reach.up * k >= cy0 &&
                  b.y0 - reach.down * k <= cy1;
        }
        if (hit)
            found_.push_back(PaintCandidate{r.entity, r.passes, r.hatch});
    }
    return found_;
}

bool PaintIndex::AnyShown(const CQuorvelView& view, std::uint8_t pass) const
{
    for (const Record& r : records_)
        if ((r.passes & pass) && view.GetDisplayState(r.entity->floor, r.entity->layer) != kDisplayHidden)
            return true;
    return false;
}

void PaintIndex::FileRecords()
{
    std::size_t size = recordOf_.size();
    if (2 * records_.size() > size) {
        size = std::max<std::size_t>(size, 16);
        while (size < 2 * records_.size())
            size *= 2;
        recordOf_.assign(size, kNoEarlier);
        recordsFiled_ = 0;
    }
    for (; recordsFiled_ < records_.size(); ++recordsFiled_) {
        std::size_t slot = SlotOfEntity(records_[recordsFiled_].entity, size - 1);
        while (recordOf_[slot] != kNoEarlier)
            slot = (slot + 1) & (size - 1);
        recordOf_[slot] = static_cast<std::uint32_t>(recordsFiled_);
    }
}

const PaintIndex::Record* PaintIndex::FindRecord(const Entity* e)
{
    if (records_.empty())
        return nullptr;
    FileRecords();
    const std::size_t mask = recordOf_.size() - 1;
    for (std::size_t slot = SlotOfEntity(e, mask); recordOf_[slot] != kNoEarlier; slot = (slot + 1) & mask) {
        const Record& r = records_[recordOf_[slot]];
        if (r.entity == e)
            return &r;
    }
    return nullptr;
}

const PaintBox* PaintIndex::KnownBox(const EntityList* list, const Entity* e)
{
    if (list == nullptr || list->layoutSerial != layoutSerial_ || list->removalSerial != removalSerial_)
        return nullptr;
    const Record* r = FindRecord(e);
    return r != nullptr && r->print == PrintOf(*e) ? &r->box : nullptr;
}

bool PaintBoxPixels(const CQuorvelView& view, const Entity& entity, qv::Rect* logical)
{
    const PaintBox* known = view.paintIndex ? view.paintIndex->KnownBox(view.entities, &entity) : nullptr;
    const PaintBox b = known ? *known : ComputePaintBox(entity);
    if (b.kind == PaintBoxKind::none) {
        *logical = qv::Rect{};
        return true;
    }
    const double k = static_cast<double>(view.scale) / view.zoom;
    if (b.kind == PaintBoxKind::always || !(k > 0.0) || !std::isfinite(k))
        return false;
    const Reach reach = ReachOf(view, b, kSlackPixels);
    const double left = b.x0 / k - view.panX - reach.left;
    const double right = b.x1 / k - view.panX + reach.right;
    const double top = static_cast<double>(view.totalHeight) + view.panY - b.y1 / k - reach.up;
    const double bottom = static_cast<double>(view.totalHeight) + view.panY - b.y0 / k + reach.down;
    if (!(std::max({std::fabs(left), std::fabs(right), std::fabs(top), std::fabs(bottom)}) <= kFarPixels))
        return false;
    *logical = qv::Rect{static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)),
                        static_cast<int>(std::ceil(right)) + 1, static_cast<int>(std::ceil(bottom)) + 1};
    return true;
}
