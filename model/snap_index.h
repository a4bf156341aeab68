#pragma once

// The bookkeeping of a snap list beside its nodes: the nodes of each entity,
// the entities that are out of the drawing, and the spatial index that finds
// the earlier entities an added entity may intersect. Used by
// model/snap_list.cpp only.
//
// The spatial index knows every entity of the entity list that it has seen,
// with a key that grows in list order: entities enter the list only at its
// tail (created, read or put back by the undo), so the entities it has not yet
// seen always form the list's tail run, and Sync registers them by walking back
// from the entity being collected to the first one it knows. The entity
// list's hooks take entities out of it when they leave the list.
//
// Entities of the types that take part in intersections (lines, guide lines,
// splines, freehand curves, circles and arcs) also get a bounding box, grown by
// a margin that covers every tolerance of the intersection tests, and are
// filed in a uniform grid of square cells. An entity whose box is unbounded
// (guide lines, values that are not finite) or spans too many cells is kept in
// a separate list that every search visits. A search returns the earlier
// entities whose boxes meet the searching entity's box, nearest first (by
// descending key), so the intersection routines see the same pairs in the same
// order as a walk over every earlier entity would, less the pairs whose boxes
// are apart, which cannot meet.
//
// The pickable entities (the types the view's pick walk tests) also get a
// pick box: the region outside which the pick tests of their type can never
// accept a point closer than the pick radius, filed in the same cells. A pick
// search returns the known entities whose pick boxes meet a box around the
// picked point, in list order, so that the pick walk over them gives what a
// walk over the whole list would.
//
// The order of the keys is the list's order as long as entities enter the
// list only at its tail. The entity list's layoutSerial counts the changes
// that break this (moves within the list, frees of the whole list): when it
// differs from the last one seen, the index starts over.
//
// SnapPointGrid files the snap list's nodes by their points, so that the
// view's snap searches visit only the nodes near the cursor, in list order.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/entity.h"

struct SnapList;
struct SnapPoint;

// Shared between a snap list and the hooks it installs in an entity list, so
// that hooks outliving the snap list find it gone.
struct SnapHookLink {
    SnapList* list = nullptr;
};

class SnapSpatialIndex {
public:
    // Forgets everything.
    void Clear();

    // Forgets one entity (it left the list or is freed).
    void Remove(const Entity* entity);

    // Makes sure the entity and every entity before it in `list` are known.
    // False, with nothing registered, when the walk back from the entity does
    // not end at the list's head or at a known entity (it is not in the list).
    bool Sync(Entity* entity, const EntityList* list);

    // The known entities before `entity` (which must be known) that take part
    // in intersections and whose boxes meet its box, nearest first.
    void Candidates(const Entity* entity, std::vector<Entity*>* out);

    // Brings the index up to date with the whole list, then gives the
    // pickable entities whose pick boxes meet the box, edges included, in
    // list order. False when the box covers more cells than the index holds
    // (a walk over the list is then as quick).
    bool PickCandidates(const EntityList* list, double x0, double y0, double x1, double y1,
                        std::vector<Entity*>* out);

private:
    struct Box {
        double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    };
    struct Record {
        Entity* entity = nullptr;
        std::uint64_t key = 0;
        bool boxed = false;      // takes part in intersections
        bool pickable = false;   // tested by the pick walk
        bool unbounded = false;  // in unbounded_ rather than in cells
        Box box;                 // for the intersections
        Box pickBox;
        std::int32_t cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;  // cells filed in
        std::uint32_t stamp = 0;
    };

    void Register(Entity* entity);
    void File(Record* record);
    void Unfile(Record* record);
    void Rebuild();
    void Visit(Record* record, const Record& query, std::vector<Record*>* found);
    void NextStamp();

    std::unordered_map<const Entity*, Record> records_;
    std::unordered_map<std::uint64_t, std::vector<Record*>> cells_;
    std::vector<Record*> unbounded_;
    std::uint64_t nextKey_ = 1;
    std::uint32_t stamp_ = 0;
    std::size_t boxedCount_ = 0;  // records filed (boxed or pickable)
    std::uint64_t layoutSerial_ = 0;  // of the entity list, when last synced
    std::vector<Record*> found_;
    std::size_t rebuildAt_ = 64;
    double cellSize_ = 1000.0;
};

class SnapPointGrid {
public:
    // Forgets every node.
    void Clear();
    // Files a node appended at the list's tail (nodes enter only there, so
    // the order of filing is the list's order).
    void Insert(SnapPoint* node);
    // Forgets a node (its point unchanged since it was filed).
    void Remove(const SnapPoint* node);
    // The nodes whose points lie within the box, edges included, whatever
    // their flags, in list order. False when the box covers more cells than
    // the grid holds (a walk over the list is then as quick).
    bool Query(double x0, double y0, double x1, double y1, std::vector<SnapPoint*>* out);

private:
    struct Entry {
        float x = 0.0f, y = 0.0f;
        SnapPoint* node = nullptr;
        std::uint64_t order = 0;
    };
    static bool CellOf(double x, double y, std::int64_t* ix, std::int64_t* iy);

    std::unordered_map<std::uint64_t, std::vector<Entry>> cells_;
    std::vector<Entry> elsewhere_;  // points that are not finite or too far out for a cell
    std::vector<const Entry*> found_;
    std::uint64_t nextOrder_ = 0;
};

struct SnapListIndex {
    std::shared_ptr<SnapHookLink> link = std::make_shared<SnapHookLink>();
    // Every node that names an entity, as its owner or as an intersection's
    // second entity.
    std::unordered_map<const Entity*, std::vector<SnapPoint*>> nodesOf;
    // Entities taken out of the drawing (for the undo) and not yet put back.
    std::unordered_set<const Entity*> outOfDrawing;
    SnapSpatialIndex spatial;
    SnapPointGrid points;
    // The answers of the last search, handed out by reference.
    std::vector<SnapPoint*> foundPoints;
    std::vector<Entity*> foundEntities;
};
