#pragma once

// Snap points: the characteristic points of the drawing's entities (end
// points, midpoints, vertices, quadrants, image corners and the intersections
// of lines, curves and circles), computed once when an entity enters the
// drawing and kept in a linked list that the view searches linearly.
//
// A non-empty list begins with a dummy node (no entity, kind 0, flag 1, point
// (0, 0)); new nodes are appended at the tail, so the list holds the points in
// the order in which they were collected and an earlier node wins a tie.
//
// Ownership: the list owns its nodes (kept in blocks, not one allocation per
// node); a node only refers to its entities. An
// intersection node is owned by one entity of the pair (`entity`) and also
// names the other one (`other`), so that it goes when either of the two is
// freed for good and is switched off while either is out of the drawing.
//
// Keeping the list consistent with the drawing: AttachSnapListToEntityList
// wires the list to an entity list's hooks, so that freeing an entity for good
// removes its nodes, taking it out for the undo switches them off and putting
// it back switches them on again. The whole-list frees of the entity list do
// not call the hooks: their callers clear the snap list with ClearSnapList.
//
// Intersections: each new line, guide line, spline, freehand curve, circle or
// arc is intersected with every earlier entity of a paired type, from the
// nearest earlier one back to the head of the entity list. While the snap list
// is attached to the entity list the candidates are found through a spatial
// index over the entities' bounding boxes (the same pairs in the same order,
// hence the same points); otherwise, or with `useSpatialIndex` false, by the
// plain walk over every earlier entity. BuildSnapList gives a whole drawing
// the points that collecting them entity by entity would, in the same order.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "model/entity.h"

// What a snap point is.
enum SnapKind : std::int16_t {
    kSnapDummy = 0,            // the list's first node
    kSnapPosition = 1,         // a point entity (10) or a pillar (150)
    kSnapStart = 2,            // line or fitting start; every vertex of a spline, polygon, polyline, stairs, wall
    kSnapEnd = 3,              // line or fitting end
    kSnapMidpoint = 4,         // midpoint of a line or fitting
    kSnapFreehandFirst = 5,    // first point of a freehand curve
    kSnapFreehandLast = 6,     // last point of a freehand curve
    kSnapQuadrantLeft = 7,     // (cx - r, cy) of a circle or a full-circle arc
    kSnapQuadrantRight = 8,    // (cx + r, cy)
    kSnapQuadrantBottom = 9,   // (cx, cy - r)
    kSnapQuadrantTop = 10,     // (cx, cy + r)
    kSnapArcQuadrant = 11,     // a quadrant point that lies on an arc
    kSnapArcStart = 12,        // start point of an arc
    kSnapArcEnd = 13,          // end point of an arc
    kSnapIntersection = 14,    // intersection of two entities
    kSnapRoomVertex = 15,      // vertex of a room outline
    kSnapRoomMidpoint = 16,    // midpoint of a room-outline edge
    kSnapImageCorner1 = 17,    // image corner (x1, y1)
    kSnapImageCorner2 = 18,    // (x1, y2)
    kSnapImageCorner3 = 19,    // (x2, y2)
    kSnapImageCorner4 = 20,    // (x2, y1)
};

// Values of a node's flag.
enum SnapFlag : std::int16_t {
    kSnapActive = 0,   // found by the searches
    kSnapOff = -1,     // switched off
    kSnapDummyFlag = 1,
    // any other value: the owning entity's state copied in by SyncSnapStates
};

struct SnapPoint {
    SnapPoint* prev = nullptr;  // null for the first node
    SnapPoint* next = nullptr;  // null for the last node
    Entity* entity = nullptr;   // the entity that owns the point; null only for the dummy node
    std::int16_t kind = 0;      // SnapKind
    std::int16_t flag = 0;      // SnapFlag, or a copied entity state
    float x = 0.0f;             // model millimetres
    float y = 0.0f;
    std::uint32_t order = 0;    // grows along the list, from the head to the tail
    Entity* other = nullptr;    // an intersection's second entity; null for every other node
    // The snap list's bookkeeping of each entity's nodes: the next older
    // node that names `entity`, and the one that names `other`, by their
    // numbers in the list's storage.
    std::uint32_t nextOfEntity = 0;
    std::uint32_t nextOfOther = 0;
};

// The snap list's bookkeeping beside the nodes (the nodes of each entity, the
// entities out of the drawing, the spatial index); internal to snap_list.cpp.
struct SnapListIndex;

struct SnapList {
    SnapPoint* head = nullptr;
    SnapPoint* tail = nullptr;

    // Find the intersection candidates through the spatial index (when the
    // list is attached to an entity list); false forces the plain walk.
    bool useSpatialIndex = true;

    // The entity list whose hooks this list is wired to (AttachSnapListToEntityList).
    EntityList* attached = nullptr;

    std::unique_ptr<SnapListIndex> index;

    SnapList();
    SnapList(const SnapList&) = delete;
    SnapList& operator=(const SnapList&) = delete;
    ~SnapList();  // frees every node; leaves the attached list's hooks alone
};

// Appends a node with flag 0 and returns 0; 1 (nothing appended) when the
// entity is null or the node cannot be allocated. On an empty list the dummy
// node is created first. `other` names the second entity of an intersection.
int AddSnapPoint(SnapList* list, Entity* entity, int kind, float x, float y, Entity* other = nullptr);

// Unlinks and frees every node that names the entity (as its owner or as the
// second entity of an intersection); the tail moves back when it goes. The
// dummy node is never removed. Called for every entity freed for good.
void RemoveSnapPoints(SnapList* list, const Entity* entity);

// RemoveSnapPoints for every entity of a chain (along `next`), many of them
// at once: the cells of the spatial index and of the points swept once.
void RemoveSnapPointsOfChain(SnapList* list, const Entity* first);

// Every node whose entity is the given entity, or one of the children that
// follow it in its list (parent the given entity), gets `flag` = value (the
// delete tool switches an entity and its children off with -1); the lines
// CAD drawing mode generates stand apart and are flagged by themselves. An intersection node also follows its second
// entity this way. A node is never switched on (0) while one of its entities
// is out of the drawing.
void SetSnapGroupFlag(SnapList* list, int value, const Entity* entity);

// Every node with an entity gets `flag` = that entity's state (for an
// intersection: the owner's state, or the second entity's when the owner's is
// 0); nodes of an entity that is out of the drawing stay off (-1). The dummy
// node is left alone.
void SyncSnapStates(SnapList* list);

// Frees every node, the dummy included; head and tail become null. Also
// forgets the spatial index and which entities are out of the drawing.
void ClearSnapList(SnapList* list);

// Moves every node of `from` into `to`, whose own nodes are freed first
// (clear its entities' references before, as for ClearSnapList): the snap
// points of a drawing collected beside the one shown (on the list it was
// read into) take the place of the shown drawing's once its entities have
// moved into the shown list. Each keeps its entity list and hooks; the
// spatial index of `from` goes along when it knows exactly the entities of
// the list `to` is attached to. Nothing is allocated, so it cannot fail.
void TakeOverSnapPoints(SnapList* to, SnapList* from);

// Appends the entity's own points (by type) and then its intersection points
// with every earlier entity of its entity list. Always 0; a node that cannot
// be allocated is silently lost. The one way to add the points of a single
// entity (an edit).
int CollectSnapPoints(SnapList* list, Entity* entity);

// ---- a set of entities re-created together by one map of points

// The edits that re-create many entities by one map (a move, a copy, a
// rotation, a mirror, a scale) keep the crossings of two entities of the set:
// such a pair's crossings are the old ones mapped, found and worked out
// again only for the pairs of a new entity with one outside the set.
struct MovedSnapSet {
    // The image of a point.
    std::function<void(double x, double y, double* ox, double* oy)> map;
    // A move: the old entities leave the drawing as their copies enter, so
    // that a copy never meets its set's old entities there.
    bool sourcesLeave = false;
    // Whether an entity of a crossing type (HasSnapCrossings) outside the
    // set is in the drawing; false lets the copies skip the search.
    bool othersStay = true;
    // The map moves every point by the same step (that of the origin): a
    // copy's own points and its box in the spatial index are then its
    // source's moved, not worked out again.
    bool translation = false;
    // How many copies may come, so that room is made for them at once.
    std::size_t copies = 0;
};

// Whether entities of the type get crossings as snap points.
bool HasSnapCrossings(int type);

// Until EndMovedSnapSet, the entities collected after NoteNextCopyOf are the
// copies of a set of entities under `set`'s map.
void BeginMovedSnapSet(SnapList* list, MovedSnapSet set);
// The next entity collected (CollectSnapPoints) is the copy of `source`,
// which is of its type and is in the list this snap list is attached to.
// A source whose copy never comes stays in the drawing.
void NoteNextCopyOf(SnapList* list, const Entity* source);
// `copy` entered with its children as the copy of `source` (an owner whose
// children its copy rebuilds): under a translation each child of the copy
// is that of the source in the same place of the run, moved, so that the
// crossings with the source's children go with the set. Runs that differ
// (in length or types) leave the children outside the set.
void NoteCopiedChildren(SnapList* list, const Entity* source, Entity* copy);
void EndMovedSnapSet(SnapList* list);

// The snap points of a whole drawing at once: frees every node of `list`,
// then gives it what CollectSnapPoints for each entity of `entities` in list
// order would give (`collected` null), or for each entity of `collected`, in
// its order, which must be the list's (an entity not in the list adds
// nothing). `entities` need not be the list `list` is attached to: the
// points of a drawing read apart are built before it is shown. Every entity
// is filed first, then the pairs that may cross are found in one pass over
// the cells, so that the cost follows the points found. Memory running out
// is noted (NoteAllocationFailure) and leaves `list` empty. RebuildSnapList
// and the opens of every format build through this.
void BuildSnapList(SnapList* list, EntityList* entities, const std::vector<Entity*>* collected = nullptr);

// The own points of an arc (31): its end points and the quadrant points on it,
// or the four quadrant points when it counts as a full circle.
void CollectArcSnapPoints(SnapList* list, Entity* arc);

// Wires the snap list to the entity list's hooks (replacing onFree, onDetach
// and onRestore; onMessage is left alone):
//  - onFree: RemoveSnapPoints for that entity; onFreeChain:
//    RemoveSnapPointsOfChain;
//  - onDetach: that entity's nodes are switched off (-1);
//  - onRestore: that entity's nodes are switched on (0), an intersection's
//    only when its other entity is in the drawing too.
// The hooks act on the one entity only (no parent rule). Attaching also lets
// CollectSnapPoints use the spatial index. Null for `entities` detaches the
// list from the one it was attached to, clearing that list's three hooks.
void AttachSnapListToEntityList(SnapList* list, EntityList* entities);

// The nodes that name the entity, as their owner or as an intersection's
// second entity, in list order; null when there are none. Valid until the
// list next changes or is asked again.
const std::vector<SnapPoint*>* SnapPointsOf(const SnapList* list, const Entity* entity);

// ---- searches near a point, for the view's snap and pick searches

// The nodes whose points lie within the box (edges included), the dummy
// node among them when it does, whatever their flags, in list order: a
// search that visits these instead of the whole list finds the same node as
// long as no node outside the box could pass its test. Null when the box is
// too large for the grid to help: walk the list. The answer lives in the
// list and stays valid until the next search or change of the list.
const std::vector<SnapPoint*>* FindSnapPointsInBox(SnapList* list, double x0, double y0, double x1, double y1);

// The entities of `entities` (the list this snap list is attached to) that
// the view's pick tests might accept for a point within the box, in list
// order, whatever their states, floors and layers: every pickable entity
// whose extent (a line's segment, a circle's square, a text's reach, an
// area's boundary box...; a pillar's children reach over its body too)
// grown by 1 mm meets the box, and every guide line,
// module reference point and entity with unusable values. Null when the
// list is not attached to `entities` or when the box is too large for the index to help: walk the list. The answer
// stays valid until the next search or change of either list.
const std::vector<Entity*>* FindPickCandidates(SnapList* list, const EntityList* entities, double x0, double y0,
                                               double x1, double y1);
