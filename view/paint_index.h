// The paint boxes of the entities of a list (view/paint_box.h), kept in list
// order with the paint passes each entity takes part in, and the query that
// gives one paint the entities whose boxes meet its clip box: a walk over a
// compact array instead of the passes' walks over the whole list, so that a
// paint costs what it shows.
//
// The index follows the list at each query. Entities enter the list only at
// its tail, so those it has not seen are the run after the last one it
// knows. When entities have left the list (its removalSerial) or the list
// was changed in place (its layoutSerial: a move within it, a whole-list
// free, values changed in place) it starts over. Starting over it takes
// back the boxes of the entities it knew, those still in the list and those
// that had left it the time before (put back by an undo or a redo), each
// where the entity holds what its box was worked out from (by a print of
// its content). Where the list has freed nothing and changed nothing in
// place since (its freeSerial and layoutSerial), an entity known is the
// very one known, unchanged, and takes its box back unprinted.
#pragma once

#include <cstdint>
#include <vector>

#include "model/hatch_lines.h"
#include "platform/gdi_objects.h"
#include "view/paint_box.h"

struct Entity;
struct EntityList;
class CQuorvelView;

// The passes of a paint that an entity takes part in (view/entity_painter.h
// gives them for an entity).
enum PaintPass : std::uint8_t {
    kPassRoomFills0 = 1u << 0,     // fills of rooms of room class 0
    kPassRoomFills1 = 1u << 1,     // fills of the other rooms
    kPassRoomChildren0 = 1u << 2,  // children of rooms of class 0 (and of no room)
    kPassRoomChildren1 = 1u << 3,  // children of the other rooms (and of no room)
    kPassWalls = 1u << 4,
    kPassObjects = 1u << 5,        // fitting openings, pillar knock-outs, grips of stairs and fittings
    kPassObjectChildren = 1u << 6,
    kPassFree = 1u << 7,           // free primitives and part members
};

// The view's logical pixels that what an entity draws on the screen can
// reach (its paint box grown by its margins, at the view's zoom and pan):
// true with the rectangle (empty for an entity that draws nothing), false
// for one that may reach anywhere.
bool PaintBoxPixels(const CQuorvelView& view, const Entity& entity, qv::Rect* logical);

struct PaintCandidate {
    Entity* entity = nullptr;
    std::uint8_t passes = 0;
    // A hatch's slot in the index's kept pieces (Hatches()).
    std::uint32_t hatch = HatchSegmentCache::kNoSlot;
};

class PaintIndex {
public:
    // The entities of `list`, in list order, whose paint boxes meet `clip`
    // (the view's logical pixels) at the view's zoom and pan, with the
    // passes they take part in. `printing` adds the printed pens' reach.
    const std::vector<PaintCandidate>& Query(const CQuorvelView& view, EntityList* list, const qv::Rect& clip,
                                             bool printing);

    // Whether an entity of the pass that has anything to draw is shown,
    // wherever it lies (as of the last query).
    bool AnyShown(const CQuorvelView& view, std::uint8_t pass) const;

    // How many entities the index knows.
    std::size_t Size() const { return records_.size(); }

    // The paint box of an entity the index knows in its place in `list`
    // (as of the last query), worked out from the content it holds now;
    // null when the index does not know it so.
    const PaintBox* KnownBox(const EntityList* list, const Entity* entity);

    // The pattern pieces of the list's hatches, each candidate hatch with
    // its slot; those of hatches that have left the list are forgotten when
    // the index starts over.
    HatchSegmentCache& Hatches() { return hatches_; }

    // `copy`, new in `list` since the last query, is `source` (in the list)
    // moved by (dx, dy) millimetres: the next query gives it the box the
    // index knows for the source, moved, unless the copy has changed since
    // (or the index cannot tell that it has not); otherwise its box is
    // worked out from the copy.
    void NoteMovedCopy(const EntityList* list, const Entity& source, const Entity& copy, double dx, double dy);

private:
    struct Record {
        PaintBox box;
        Entity* entity = nullptr;
        std::uint8_t passes = 0;
        // As a box known before the index started over: whether it was
        // known in the list then (else it had left the time before), and
        // whether an entity took it back.
        bool inList = true;
        bool taken = false;
        std::uint32_t hatch = HatchSegmentCache::kNoSlot;
        std::uint64_t print = 0;  // of the content the box was worked out from
    };
    // A box known before the index started over.
    using Earlier = Record;

    // A copy noted by NoteMovedCopy, with the print of its content and the
    // box it takes.
    struct Moved {
        const Entity* copy = nullptr;
        std::uint64_t copyPrint = 0;
        PaintBox box;
    };

    void Sync(EntityList* list);
    // The noted copy, or null.
    const Moved* FindMoved(const Entity* entity) const;
    // True when it gave the entity a hatch slot.
    bool Add(Entity* entity);

    std::vector<Record> records_;
    // The boxes of the entities that left the list before the last start.
    std::vector<Earlier> left_;
    // While starting over: the boxes known, by entity.
    std::vector<Earlier> earlier_;
    // by entity, open addressing, filed at the first entity that follows
    // neither cursor
    static constexpr std::uint32_t kNoEarlier = 0xFFFFFFFFu;
    std::vector<std::uint32_t> earlierOf_;
    // Where those of the list end in earlier_ (those that had left follow),
    // and the entry after the last one taken of each part.
    std::size_t leftStart_ = 0;
    std::size_t listCursor_ = 0;
    std::size_t leftCursor_ = 0;
    void FileEarlier();
    // The records by entity, open addressing, for KnownBox: those filed.
    std::vector<std::uint32_t> recordOf_;
    std::size_t recordsFiled_ = 0;
    void FileRecords();
    const Record* FindRecord(const Entity* entity);
    void FileMoved();
    Earlier* FindEarlier(const Entity* entity);
    // The entry after the last one taken of either part when it is the
    // entity's, or null.
    Earlier* FollowingEarlier(const Entity* entity);
    std::vector<Moved> moved_;
    // The record after the last source noted.
    std::size_t noteCursor_ = 0;
    // moved_ by copy, open addressing, filed as a sync begins.
    std::vector<std::uint32_t> movedOf_;
    HatchSegmentCache hatches_;
    std::vector<PaintCandidate> found_;
    std::uint64_t layoutSerial_ = 0;
    std::uint64_t removalSerial_ = 0;
    std::uint64_t freeSerial_ = 0;
    // While a sync runs: whether the boxes the index knew hold for the very
    // entities it knew, as they are now (nothing freed, nothing changed in
    // place since the last sync), so that no print need be worked out to
    // take one back. The same for the boxes of those that had left, which
    // also needs nothing freed since they were set aside.
    bool trusted_ = false;
    bool leftTrusted_ = false;
    Entity* last_ = nullptr;  // the last entity known, the list's tail when last synced
};
