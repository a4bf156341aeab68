#pragma once

// The bookkeeping of a snap list beside its nodes: where the nodes live, the
// nodes of each entity, the entities that are out of the drawing, and the
// spatial index that finds the earlier entities an added entity may
// intersect. Used by model/snap_list.cpp only.
//
// Each entity the snap list has to do with has one record: the newest of its
// snap nodes, whether it is out of the drawing (taken out for the undo), and
// its place in the spatial index. The entity's `snapRecord` hint finds the
// record without a search; the record names its entity, and a hint is
// trusted only where it does. Hints are written in a space of their own for
// each index (a few bits of the hint say whose it is), so that two snap lists
// over the same entities (a drawing built apart beside the one collected)
// never take each other's hints: an index that finds the hint taken by
// another one keeps that entity in a small table of its own instead.
//
// The spatial index knows every entity of the entity list that it has seen,
// each with an order that grows in list order: entities enter the list only
// at its tail (created, read or put back by the undo), so the entities it has
// not yet seen always form the list's tail run, and Sync registers them by
// walking back from the entity being collected to the first one it knows. An
// entity taken out of the list for the undo stays filed, set aside; put back
// at the tail (undo, redo) it is known again with the next order, so that an
// undo or redo of a large edit costs the index nothing to catch up on. The
// entity list's hooks keep this: a detached entity is set aside, a restored
// one comes back, a freed one is forgotten. Load registers a whole list at
// once.
//
// Entities of the types that take part in intersections (lines, guide lines,
// splines, freehand curves, circles and arcs) also get a bounding box, grown by
// a margin that covers every tolerance of the intersection tests, and are
// filed in a uniform grid of square cells. An entity whose box is unbounded
// (guide lines, values that are not finite) or spans too many cells is kept in
// a separate list that every search visits. A search returns the earlier
// entities whose boxes meet the searching entity's box, nearest first (by
// descending order), so the intersection routines see the same pairs in the
// same order as a walk over every earlier entity would, less the pairs whose
// boxes are apart, which cannot meet. CandidatePairs gives every such pair of
// the entities known at once, from one pass over the cells.
//
// The pickable entities (the types the view's pick walk tests) also get a
// pick box: the region outside which the pick tests of their type can never
// accept a point closer than the pick radius, filed in the same cells (one
// box holds both where an entity has both). A pick
// search returns the known entities whose pick boxes meet a box around the
// picked point, in list order, so that the pick walk over them gives what a
// walk over the whole list would.
//
// The orders follow the list's order as long as entities enter the list only
// at its tail. The entity list's layoutSerial counts the changes that break
// this (moves within the list, frees of the whole list): when it differs from
// the last one seen, the index starts over (the nodes of each entity and
// which entities are out of the drawing stay).
//
// SnapPointGrid files the snap list's nodes by their points, so that the
// view's snap searches visit only the nodes near the cursor, in list order.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "model/entity.h"
#include "model/snap_list.h"

// Shared between a snap list and the hooks it installs in an entity list, so
// that hooks outliving the snap list find it gone.
struct SnapHookLink {
    SnapList* list = nullptr;
};

// Two known entities whose intersection boxes meet, by their keys.
struct SnapCandidatePair {
    std::uint32_t later = 0;
    std::uint32_t earlier = 0;
};

class SnapSpatialIndex {
public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    SnapSpatialIndex();
    ~SnapSpatialIndex();
    // Moving takes the records with their space of hints along.
    SnapSpatialIndex(SnapSpatialIndex&& other) noexcept;
    SnapSpatialIndex& operator=(SnapSpatialIndex&& other) noexcept;
    SnapSpatialIndex(const SnapSpatialIndex&) = delete;
    SnapSpatialIndex& operator=(const SnapSpatialIndex&) = delete;

    // Forgets every entity, as far as the index goes: their chains of snap
    // nodes (below) and which of them are out of the drawing stay.
    void Clear();
    // Forgets everything, the chains too.
    void ClearAll();

    // The entity leaves for good (it is about to be freed): the index
    // forgets it and it is no longer out of the drawing; its record goes
    // with its last node (ForgetIfUnused).
    void Drop(const Entity* entity);
    // Drop for each of many records, by their keys (RecordKey), the cells
    // swept once.
    void DropAll(const std::vector<std::uint32_t>& keys);
    // The entity list's hooks: the entity was taken out of its list for the
    // undo (it is out of the drawing and set aside in the index), or put
    // back into `list` (in the drawing again, and known again when it
    // stands right after the entities the index knows). Each gives the key
    // of the entity's record, where its chain of nodes begins; kNone when
    // it has none.
    std::uint32_t Detached(const Entity* entity);
    std::uint32_t Restored(const Entity* entity, const EntityList* list);
    // Whether the entity is out of the drawing.
    bool OutOfDrawing(const Entity* entity) const;

    // Makes sure the entity and every entity before it in `list` are known.
    // False, with nothing registered, when the walk back from the entity does
    // not end at the list's head or at a known entity (it is not in the list).
    // With `movedFrom`, the entity is that entity's copy moved by (dx, dy),
    // of its type: registered now, it takes the source's box moved (grown by
    // what the copy's rounding may need), where the source has one.
    bool Sync(Entity* entity, const EntityList* list, const Entity* movedFrom = nullptr, double dx = 0.0,
              double dy = 0.0);

    // Forgets everything, the chains too, then registers every entity of
    // `list`: their keys are 0, 1, 2 ... in list order, the cells sized once
    // for all of them.
    void Load(const EntityList* list);

    // Whether the index knows exactly the entities of `list`, in its order
    // (the list took over the entities of the one it was loaded from); then
    // it follows `list` from now on.
    bool Adopt(const EntityList* list);

    // How many keys are given out; the entity of a key; the key of a known
    // entity (false when it is not known). Right after Load the keys are
    // the entities' places in the list.
    std::size_t KeyCount() const { return records_.size(); }
    Entity* EntityOfKey(std::uint32_t key) const { return records_[key].entity; }
    bool KeyOf(const Entity* entity, std::uint32_t* key) const;
    // The key of the entity's record, whatever its place; kNone when it has
    // none (then it has no snap nodes either).
    std::uint32_t RecordKey(const Entity* entity) const { return Find(entity); }

    // The snap list's chain of each entity's nodes keeps its newest node
    // in the entity's record: the number of the newest node, made kNone for
    // an entity that has none yet (by its entity, or by its key while a
    // whole drawing is built); where there is one, or null; and the record
    // forgotten once nothing else is kept in it. What these give stays valid
    // until the next record is made.
    std::uint32_t& NewestNode(const Entity* entity);
    std::uint32_t& NewestNodeOfKey(std::uint32_t key) { return records_[key].newest; }
    std::uint32_t* FindNewestNode(const Entity* entity);
    void ForgetIfUnused(const Entity* entity);
    void ForgetRecordIfUnused(std::uint32_t key);

    // The known entities before `entity` (which must be known) that take part
    // in intersections and whose boxes meet its box, nearest first.
    void Candidates(const Entity* entity, std::vector<Entity*>* out);

    // Every pair of known entities that take part in intersections and whose
    // boxes meet, once each, in no particular order: what Candidates would
    // give each of them, from one pass over the cells. `later` is the one
    // later in the list.
    void CandidatePairs(std::vector<SnapCandidatePair>* out) const;

    // Brings the index up to date with the whole list, then gives the
    // pickable entities whose pick boxes meet the box, edges included, in
    // list order. False when the box covers more cells than the index holds
    // (a walk over the list is then as quick).
    bool PickCandidates(const EntityList* list, double x0, double y0, double x1, double y1,
                        std::vector<Entity*>* out);

private:
    // Boxes are held in floats, rounded outwards from the doubles they are
    // computed in.
    struct Box {
        float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    };
    // Where a record stands in the index.
    enum Place : std::uint8_t {
        kUnknown = 0,  // not filed: the index has not seen it (or forgot it)
        kKnown = 1,    // filed, in the list, with its order
        kAside = 2,    // filed, out of the list for the undo: no search finds it
    };
    struct Record {
        Entity* entity = nullptr;  // null: a free record (chained along `newest`)
        Box box;                   // the intersection box and the pick box together
        std::uint32_t order = 0;   // grows along the list among the known
        std::uint32_t newest = kNone;  // the newest snap node of the entity
        std::uint32_t stamp = 0;
        Place place = kUnknown;
        bool out : 1 = false;             // out of the drawing
        bool boxed : 1 = false;           // takes part in intersections
        bool pickable : 1 = false;        // tested by the pick walk
        bool pickedAnywhere : 1 = false;  // every point may pick it (a guide line)
        bool unbounded : 1 = false;       // in unbounded_ rather than in cells
        bool filed : 1 = false;           // in the cells or unbounded_ (boxed or pickable)
    };
    struct CellRange {
        std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };

    // The record of an entity, by its hint or among the borrowed; kNone.
    std::uint32_t Find(const Entity* entity) const;
    // The record of an entity, made (unknown, empty) when there is none.
    std::uint32_t Obtain(const Entity* entity);
    void Release(std::uint32_t key);
    // Drop of the record of a key.
    void DropRecord(std::uint32_t key);
    bool Live(const Record& record) const { return record.place == kKnown; }
    void SetBox(Record* record) const;
    // The box of a copy moved by (dx, dy) from the source's record; false
    // when the source's box cannot serve (then SetBox).
    bool SetMovedBox(Record* record, const Record& source, double dx, double dy) const;
    void Register(Entity* entity, const Entity* movedFrom = nullptr, double dx = 0.0, double dy = 0.0);
    // Takes a record out of the index (unknown again).
    void Unindex(std::uint32_t key);
    // Unindex less the unfiling, for a record already out of the cells.
    void ForgetPlace(std::uint32_t key);
    // The cells a record is filed in; false when it is kept in unbounded_.
    bool CellsOf(const Record& record, CellRange* range) const;
    // The cells of the box x0..x1, y0..y1, when each corner is within what
    // the cells file and they are at most `maxCells`.
    bool CellsOfBox(double x0, double y0, double x1, double y1, double maxCells, CellRange* range) const;
    void File(std::uint32_t key);
    void Unfile(std::uint32_t key);
    void Rebuild();
    void FileAll();
    void ChooseCellSize();
    void NextStamp();
    // Calls visit(key, record) once for each key filed in the cells of `c`
    // (in every cell when `all`), then for each kept outside the cells.
    template <class Visit>
    void VisitOnce(const CellRange& c, bool all, Visit visit);

    std::vector<Record> records_;  // by key
    std::uint32_t freeRecords_ = kNone;
    std::uint32_t hintSpace_ = kNone;  // this index's bits of the hints; kNone: it writes none
    // The entities whose hints another index holds, with their records.
    std::unordered_map<const Entity*, std::uint32_t> borrowed_;
    std::size_t known_ = 0;        // records known
    std::size_t outCount_ = 0;     // records out of the drawing
    std::uint32_t nextOrder_ = 0;
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> cells_;
    std::vector<std::uint32_t> unbounded_;
    std::uint32_t stamp_ = 0;
    std::size_t boxedCount_ = 0;  // records filed (boxed or pickable)
    std::uint64_t layoutSerial_ = 0;  // of the entity list, when last synced
    std::vector<std::uint32_t> found_;
    std::vector<Entity*> unseen_;  // Sync's walk back
    std::size_t rebuildAt_ = 64;
    double cellSize_ = 1000.0;
};

// The storage of a snap list's nodes: blocks of nodes handed out one by one,
// and nodes given back kept for reuse, so that nodes are not allocated one
// at a time. Each node has a number in the storage, by which the entities'
// chains of nodes link them.
class SnapPointPool {
public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    // A node, and its number: its fields are left as they are, for the
    // caller to write every one. Throws std::bad_alloc.
    SnapPoint* New(std::uint32_t* id)
    {
        std::uint32_t n = free_;
        if (n != kNone)
            free_ = At(n)->nextOfEntity;
        else if ((used_ & (kBlock - 1)) != 0 && used_ != kNone)
            n = used_++;
        else
            n = NewBlock();
        *id = n;
        return At(n);
    }
    void Delete(SnapPoint* node, std::uint32_t id);
    SnapPoint* At(std::uint32_t id) const { return blocks_[id >> kBlockBits].get() + (id & (kBlock - 1)); }
    // Frees every node.
    void Clear();

private:
    static constexpr unsigned kBlockBits = 10;
    static constexpr std::uint32_t kBlock = 1u << kBlockBits;

    // The first node of a new block.
    std::uint32_t NewBlock();

    std::vector<std::unique_ptr<SnapPoint[]>> blocks_;
    std::uint32_t free_ = kNone;  // chained along nextOfEntity
    std::uint32_t used_ = 0;      // nodes handed out of the blocks
};

// Each node is filed by its number in the storage in the cell that holds its
// point; a search looks at the nodes of the cells the box meets.
class SnapPointGrid {
public:
    // Forgets every node.
    void Clear();
    // Files a node appended at the list's tail.
    void Insert(const SnapPointPool& pool, std::uint32_t id);
    // Files the nodes at once (the grid is empty).
    void Load(const SnapPointPool& pool, const std::vector<std::uint32_t>& ids);
    // Forgets a node (its point unchanged since it was filed).
    void Remove(const SnapPointPool& pool, std::uint32_t id);
    // Remove for each of many nodes, the cells swept once.
    void RemoveAll(const SnapPointPool& pool, const std::vector<std::uint32_t>& ids);
    // The nodes whose points lie within the box, edges included, whatever
    // their flags, in list order. False when the box covers more cells than
    // the grid holds (a walk over the list is then as quick).
    bool Query(const SnapPointPool& pool, double x0, double y0, double x1, double y1, std::vector<SnapPoint*>* out);

private:
    bool CellOf(double x, double y, std::int64_t* ix, std::int64_t* iy) const;
    // The node's cell; false when it is kept elsewhere.
    bool CellKeyOf(const SnapPointPool& pool, std::uint32_t id, std::uint64_t* key) const;
    // Files a node in its cell, or among those elsewhere.
    void File(const SnapPointPool& pool, std::uint32_t id);
    // Makes the cells larger or smaller when they hold too few or too many
    // points on average.
    void Fit(const SnapPointPool& pool);
    void Refile(const SnapPointPool& pool, double cellSize);

    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> cells_;
    std::vector<std::uint32_t> elsewhere_;  // points that are not finite or too far out for a cell
    std::size_t count_ = 0;
    std::size_t checkAt_ = 256;  // the count at which the cell size is looked at again
    double cellSize_ = 256.0;  // 256 mm times a power of two
};

struct SnapListIndex {
    std::shared_ptr<SnapHookLink> link = std::make_shared<SnapHookLink>();
    SnapPointPool pool;
    // Holds also the number of the newest node that names each entity, as
    // its owner or as an intersection's second entity (NewestNode); the
    // older ones follow along the node's nextOfEntity or nextOfOther.
    // While a whole drawing is built: the (at most two) entities whose nodes
    // are being appended, with their keys, so that no search is made per
    // node.
    struct Building {
        bool on = false;
        const Entity* entity[2] = {nullptr, nullptr};
        std::uint32_t key[2] = {0, 0};
    } building;
    SnapSpatialIndex spatial;
    SnapPointGrid points;
    // While a whole list is collected, the grid is filled at the end with
    // the nodes noted here.
    bool gridDeferred = false;
    std::vector<std::uint32_t> deferredIds;
    // The order of the next node appended.
    std::uint32_t nextOrder = 0;
    // The answers of the last search, handed out by reference.
    std::vector<SnapPoint*> foundPoints;
    std::vector<Entity*> foundEntities;
    std::vector<SnapPoint*> nodesOfEntity;
    // The set re-created by one map (BeginMovedSnapSet) while it lasts.
    struct Moved {
        bool on = false;
        MovedSnapSet set;
        // False once an entity outside the set entered among its copies:
        // the copies' pairs are then worked out as any others.
        bool carrying = true;
        const Entity* nextSource = nullptr;
        // The sources and the copies collected, by entity, open addressing:
        // a source with its copy and their number in the set, a copy with
        // none.
        struct Member {
            const Entity* entity = nullptr;
            Entity* copy = nullptr;
            std::uint32_t number = 0;
        };
        std::vector<Member> members;
        std::size_t memberCount = 0;
        std::uint32_t copies = 0;
        // The step of a translation (MovedSnapSet::translation).
        double dx = 0.0, dy = 0.0;
        // Room kept from copy to copy: a source's own points and crossings
        // carried, and the entities that stay it may cross.
        struct Carried {
            std::uint32_t number = 0;  // of the other copy in the set
            Entity* other = nullptr;   // that copy
            bool ownedBySource = false;
            float x = 0.0f, y = 0.0f;
        };
        std::vector<Carried> carried;
        struct OwnPoint {
            std::int16_t kind = 0;
            float x = 0.0f, y = 0.0f;
        };
        std::vector<OwnPoint> own;
        std::vector<Entity*> candidates;
        void Enter(const Entity* entity, Entity* copy, std::uint32_t number);
        const Member* Find(const Entity* entity) const;
    } moved;
};
