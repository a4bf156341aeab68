#pragma once

// The entity record, its vocabularies, the entity list header and the
// routines that create an entity and append it to a list.
//
// Every element of a drawing is one Entity: a few type-specific 16-bit words
// and floats, an array of float values, for the tagged types a parallel array
// of tags that say what each value is, and for texts and images a string.
// All entities live in one doubly linked EntityList that owns them. The list
// operations and the one-level undo are in model/entity_list.h.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "model/colour.h"
#include "platform/cp932_literal.h"

// ---------------------------------------------------------------------------
// Vocabularies of the entity's words

// The `type` word.
enum EntityType : std::int16_t {
    kEntityPoint = 10,
    kEntityModuleRef = 11,   // module reference point
    kEntityLine = 20,
    kEntityHGuide = 21,      // horizontal guide line
    kEntityVGuide = 22,      // vertical guide line
    kEntitySpline = 24,
    kEntityReserved25 = 25,  // reserved tagged type, never created
    kEntityFreehand = 26,
    kEntityRoomOutline = 27, // child of a room
    kEntityCircle = 30,
    kEntityArc = 31,
    kEntityReserved32 = 32,  // reserved tagged type, never created
    kEntityReserved33 = 33,  // reserved tagged type, never created
    kEntityText = 40,
    kEntityLeaderText = 41,
    kEntityDimension = 50,
    kEntityPart = 61,        // header of a placed part
    kEntityPaint = 70,       // solid fill
    kEntityHatch = 71,
    kEntityImage = 80,
    kEntityPolygon = 90,
    kEntityRoomRect = 110,   // room drawn as a rectangle
    kEntityRoomLines = 111,  // room drawn by lines
    kEntityFittingFirst = 120,
    kEntityFittingPolyline = 123,
    kEntityFittingLast = 125,
    kEntityStairs = 130,
    kEntityStairs2 = 131,
    kEntityEquipment = 140,
    kEntityPillar = 150,
    kEntityWall = 160,
    kEntityAreaTable = 200,
};

// The `state` word. The painters draw every entity in the draw mode equal to
// its state.
enum EntityState : std::int16_t {
    kStateNormal = 0,         // every new entity
    kStatePicked = 1,         // picked by a tool
    kStateCutting = 2,        // being cut by the expansion tool (drawn grey)
    kStateSelected = 3,       // selected by the select tool (grips shown)
    kStateFirstBoundary = 4,  // first boundary element / stretch reference line
    kStateMarked = -1,        // marked for deletion or replacement
};

// The `ownerClass` word. An owner's serial is unique within its class; its
// children copy the owner's class and serial.
enum OwnerClass : std::int16_t {
    kOwnerNone = 0,    // free entity (also the children of a dimension)
    kOwnerRoom = 1,    // room and its children
    kOwnerObject = 2,  // object and its children
    kOwnerPart = 3,    // part and its members
};

// One tag per value of a tagged type.
enum EntityTag : std::int16_t {
    kTagOutline = 1,      // every value of a room outline
    kTagX = 10,           // x of a point, vertex or centre
    kTagX2 = 11,          // x of the second point of a two-point element
    kTagY = 20,           // y of a point, vertex or centre
    kTagY2 = 22,          // y of the second point
    kTagHeight = 30,      // text height; the module value on type 11
    kTagWidth = 40,       // radius or text width
    kTagRadius = 40,
    kTagStartAngle = 50,  // start angle in degrees; a text's angle
    kTagAngle = 50,
    kTagEndAngle = 51,
    kTagLeader1X = 60,    // leader text points
    kTagLeader1Y = 61,
    kTagLeader2X = 70,
    kTagLeader2Y = 71,
    kTagLeader3X = 80,
    kTagLeader3Y = 81,
};

// The tags of a leader text's (41) values by their places: the text's x, y,
// height, width and angle (10, 20, 30, 40, 50), the leader's start (60, 61)
// and end (70, 71) and, for the styles 1 and 2 (subtype / 10 not 0), the end
// of the tail (80, 81): 9 tags for style 0, 11 for the others. Every leader
// text built or read anywhere is tagged from here; the painters, the
// exchange writers and the dialogs find its points by these tags.
std::span<const std::int16_t> LeaderTextTags(int style);

// `PenAttr`, the word3 of a primitive: line type x 10 + pen number 0..7.
// Line types: 0 solid, 1 dotted, 2 dashed, 3 dash-dot, 4 dash-dot-dot,
// 5, 6 and 7 thick lines of 2, 4 and 8 pixels on screen.
constexpr std::int16_t MakePenAttr(int lineType, int pen)
{
    return static_cast<std::int16_t>(lineType * 10 + pen);
}
constexpr int PenLineType(std::int16_t penAttr) { return penAttr / 10; }
constexpr int PenNumber(std::int16_t penAttr) { return penAttr % 10; }

// Which types carry which arrays.
bool IsTaggedType(int type);        // tags and values
bool IsUntaggedValueType(int type); // values only
inline bool CarriesValues(int type) { return IsTaggedType(type) || IsUntaggedValueType(type); }
inline bool HasText(int type) { return type == kEntityText || type == kEntityLeaderText || type == kEntityImage; }
inline bool HasFont(int type) { return type == kEntityText || type == kEntityLeaderText; }
inline bool IsRoomType(int type) { return type == kEntityRoomRect || type == kEntityRoomLines; }
// Fittings, stairs, equipment, pillars, walls and the area table.
bool IsObjectType(int type);

// An arc's (and circle's) subtype is its direction: 1 counter-clockwise from
// the start to the end angle, any other value (the drafting tools write -1,
// the child generators 0) clockwise. Every reader of the direction goes
// through these two.
constexpr bool IsCounterClockwise(std::int16_t subtype) { return subtype == 1; }
constexpr int ArcDirection(std::int16_t subtype) { return subtype == 1 ? 1 : -1; }

// The default font face of texts.
inline constexpr auto& kDefaultFontFace = "ＭＳゴシック"_cp932;

// ---------------------------------------------------------------------------
// The record

// Where the snap list that files an entity keeps its record of it: a hint
// that the snap list checks against the record before trusting it, and no
// part of the entity's value. A copy of an entity starts without one and an
// assignment leaves the target's own, so that no copy, comparison or file
// ever sees it and a hint is never carried over to another entity.
struct SnapRecordHint {
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    std::uint32_t value = kNone;

    SnapRecordHint() = default;
    SnapRecordHint(const SnapRecordHint&) {}
    SnapRecordHint& operator=(const SnapRecordHint&) { return *this; }
};

// How many HeldEntity handles (model/held_entity.h) hold the entity: none
// for nearly every entity, so that taking one out of the list or freeing it
// costs one test. Like the snap hint it is no part of the entity's value: a
// copy starts with none and an assignment leaves the target's own. When the
// entity is freed, whatever frees it, its handles become empty.
struct HeldMark {
    std::uint32_t holders = 0;

    HeldMark() = default;
    HeldMark(const HeldMark&) noexcept {}
    HeldMark& operator=(const HeldMark&) noexcept { return *this; }
    ~HeldMark() { Release(); }
    // Every handle of the entity becomes empty.
    void Release()
    {
        if (holders != 0)
            EmptyHolders();
    }

private:
    void EmptyHolders();
};

struct Entity {
    Entity* prev = nullptr;    // previous entity in the list or detached chain
    Entity* next = nullptr;    // next entity; null at the tail
    Entity* parent = nullptr;  // owner (room, object, part or dimension); null when free
    std::int16_t type = 0;     // EntityType
    std::int16_t subtype = 0;
    std::int16_t word2 = 0;
    std::int16_t word3 = 0;    // PenAttr of primitives
    std::int16_t state = 0;    // EntityState
    std::int16_t floor = 0;    // 0, 1 or 2
    std::int16_t layer = 0;    // 0..9
    std::int16_t valueCount = 0;  // always values.size(); tags.size() too for tagged types
    std::int16_t ownerClass = 0;  // OwnerClass
    std::int16_t serial = 0;      // owner serial; children carry their owner's
    float aux1 = 0.0f;
    float aux2 = 0.0f;
    float aux3 = 0.0f;
    COLORREF colour = 0;
    // The snap list's (model/snap_index.h); it fills what would otherwise
    // be padding before the arrays.
    mutable SnapRecordHint snapRecord;
    // The tools' handles on the entity (model/held_entity.h); it too fills
    // padding.
    mutable HeldMark heldMark;
    std::vector<std::int16_t> tags;  // one EntityTag per value, tagged types only
    std::vector<float> values;       // model millimetres unless the type says otherwise
    std::string text;  // CP932 text (40, 41) or image path (80); exists only for those types (HasText)
    std::string font;  // CP932 font face (40, 41); exists only for those types (HasFont)
};

// The value of the first tag equal to `tag`, or `fallback` (also for a type
// without tags).
float TaggedValue(const Entity& entity, int tag, float fallback = 0.0f);

// The template that creating code fills in.
struct EntityAttr {
    std::int16_t type = 0;
    std::int16_t subtype = 0;
    std::int16_t word2 = 0;
    std::int16_t word3 = 0;
    std::int16_t floor = 0;
    std::int16_t layer = 0;
    std::int16_t valueCount = 0;
};

// The template as read from an own drawing file: two more words.
struct RecordAttr {
    std::int16_t type = 0;
    std::int16_t subtype = 0;
    std::int16_t word2 = 0;
    std::int16_t word3 = 0;
    std::int16_t floor = 0;
    std::int16_t layer = 0;
    std::int16_t valueCount = 0;
    std::int16_t ownerClass = 0;
    std::int16_t serial = 0;
};

// The words of an entity (type, subtype, word2, word3, floor, layer, value
// count) as the template of the entity that replaces it.
EntityAttr EntityTemplate(const Entity& entity);

// The value at `index`, or `fallback` beyond the values.
float ValueAt(const Entity& entity, std::size_t index, float fallback = 0.0f);

// ---------------------------------------------------------------------------
// The list header

// `UndoState` values (see model/entity_list.h for the state machine).
enum UndoState : int {
    kUndoNone = 0,           // nothing to undo, or a copy pending (copiesHead set)
    kUndoDetached = 1,       // the undo chain holds entities that are not in the list
    kUndoReappended = 2,     // the undo chain has been appended back to the list
    kUndoReplaced = 3,       // replaced entities detached, new ones in the list from copiesHead
    kUndoReplaceUndone = 4,  // replaced entities back, new ones detached from copiesHead
    // A child (a room's label) replaced within its owner's children: the old
    // one detached (undoHead), the new one in the list (copiesHead) ...
    kUndoChildReplaced = 5,
    // ... and undone: the old one back with its owner, the new one detached.
    kUndoChildReplaceUndone = 6,
};

// The first layoutSerial of a new list: apart from those of every other
// list made in this process.
std::uint64_t NewLayoutSerial();

// The document's list of entities, with its one-level undo.
//
// Ownership: the list owns every entity linked from `head`; the detached
// chains (`undoHead` in states 1 and 3, `copiesHead` in state 4) own theirs
// until DiscardUndo frees them. The destructor frees everything.
//
// Hooks, for the snap list (which keeps points that refer to entities). Each
// is called once per entity, may be empty, and must not change the list:
//  - onFree: the entity is about to be freed for good by DiscardUndo,
//    PurgeMarkedEntities or FreeDetachedChain; drop its snap points.
//    The whole-list frees (FreeAllEntities, FreeEntityChain,
//    DeleteAllEntities, the destructor) do not call it: their callers clear
//    the snap list as a whole.
//  - onFreeChain: the entities of a detached chain (along `next`) are about
//    to be freed for good by FreeDetachedChain (DiscardUndo): drop the snap
//    points of all of them at once. Where it is set, onFree is not called
//    for them.
//  - onDetach: the entity has been taken out of the list into a detached
//    chain (delete, replacement, undo) or unlinked; switch its points off.
//  - onRestore: the entity has been put back into the list by undo or redo;
//    switch its points on.
//  - onMessage: an internal inconsistency to show in a message box with an
//    OK button (CP932 text), with a beep first when `beep` is set.
struct EntityList {
    Entity* head = nullptr;
    Entity* tail = nullptr;
    Entity* undoHead = nullptr;    // first entity of the undo chain
    Entity* undoTail = nullptr;    // last entity of the undo chain while it is built
    Entity* copiesHead = nullptr;  // first new entity of the last replacement or copy
    int undoState = kUndoNone;     // UndoState
    // Whether entities were appended since the undo was last ended
    // (DiscardUndo, a new or freed list): only then has an undo in state 0
    // without a pending copy something to cut. Right after a drawing is
    // opened or started there is nothing to undo.
    bool appendedSinceDiscard = false;
    int nextRoomSerial = 1;
    int nextObjectSerial = 1;
    int nextPartSerial = 1;
    // Counts the changes to the list that the hooks do not report: frees of
    // the whole list and moves of an entity within it. Indexes that rely on
    // the list's order (entities entering only at the tail) start over when
    // it changes. Whatever relinks entities in place, or changes the values
    // of entities in the list in place, bumps it. Every list starts from a
    // value of its own, so that an index can tell lists apart.
    std::uint64_t layoutSerial = NewLayoutSerial();
    // Counts the entities taken out of the list one by one (detached for
    // the undo, cut off, unlinked or freed); whole-list frees count in
    // layoutSerial.
    std::uint64_t removalSerial = 0;
    // Counts the frees of entities that had left the list or leave it as
    // they are freed (DiscardUndo, PurgeMarkedEntities, FreeDetachedChain):
    // while it stays, an entity that an index met in the list is the one it
    // met, wherever it is now, and no other entity has its address.
    std::uint64_t freeSerial = 0;
    // The room outlines set aside while CAD drawing mode is on, in their
    // order, chained along `next`; each one's `prev` names the entity it
    // followed in the list (null: the head), only to be compared, never
    // followed. Owned by the list and freed with it.
    Entity* parkedOutlines = nullptr;

    std::function<void(Entity*)> onFree;
    std::function<void(Entity*)> onFreeChain;
    std::function<void(Entity*)> onDetach;
    std::function<void(Entity*)> onRestore;
    std::function<void(const std::string& text, bool beep)> onMessage;

    EntityList() = default;
    EntityList(const EntityList&) = delete;
    EntityList& operator=(const EntityList&) = delete;
    ~EntityList();
};

// ---------------------------------------------------------------------------
// Point list: points collected by the freehand tool before the entity is made

struct PointNode {
    PointNode* next = nullptr;
    float x = 0.0f;
    float y = 0.0f;
};

// Owns its nodes.
struct PointList {
    PointNode* head = nullptr;
    PointNode* tail = nullptr;

    PointList() = default;
    PointList(const PointList&) = delete;
    PointList& operator=(const PointList&) = delete;
    ~PointList();
};

// Appends a node at the tail: 0, or 1 when it cannot be allocated.
int AppendPoint(PointList* list, float x, float y);
// Frees every node; head and tail become null.
void ClearPointList(PointList* list);

// ---------------------------------------------------------------------------
// Creation. Each returns 0, or 1 when nothing was appended. These only build
// and link records: no protection test, no snap points, no modified flag.
// `created`, when given, receives the new entity (for a dimension the
// dimension itself, not its last child).

// Builds an entity from `attr` and appends it at the list's tail. `text` is
// read for types 40, 41 and 80 (null gives an empty text); `font` for 40 and
// 41 (null gives "ＭＳゴシック"); `tags` for tagged types; `values` for every
// type that carries values (null gives zeros). Parts, rooms and objects get
// their owner class and the list's next serial of that class. A dimension
// (50) then gets its children, appended right after it, so the list's tail is
// its last child.
int CreateEntity(const EntityAttr& attr, const char* text, EntityList* list, const std::int16_t* tags,
                 COLORREF colour, const float* values, const char* font, Entity** created = nullptr);
// The same with the tags (tagged types) and values taken over instead of
// copied, each made attr.valueCount long (zeros added) as the type keeps them.
int CreateEntity(const EntityAttr& attr, const char* text, EntityList* list, std::vector<std::int16_t>&& tags,
                 COLORREF colour, std::vector<float>&& values, const char* font, Entity** created = nullptr);

// An untagged entity (the freehand curve) whose values are the x, y of the
// points from `first` to `last` inclusive (to the end of the node list when
// `last` is null), at most attr.valueCount points; valueCount = 2 x points.
// 1 when `first` is null.
int CreateEntityFromPoints(const EntityAttr& attr, EntityList* list, COLORREF colour, const PointNode* first,
                           const PointNode* last = nullptr, Entity** created = nullptr);

// As CreateEntity, for a record read from an own file: owner class and serial
// come from the record, the three floats are stored, and the list's counter
// of that class is raised past the serial. Refuses (1, nothing allocated) a
// record a drawing file does not keep: a value lost on reading (a value that
// is no finite number, or a line's or dimension's value beyond the range the
// file keeps: IsLostOnRead, model/drawing_file_loss.h), or one of the three
// floats that is no finite number.
int CreateEntityFromRecord(const RecordAttr& attr, EntityList* list, float aux1, float aux2, float aux3,
                           const std::int16_t* tags, COLORREF colour, const float* values, const char* text,
                           const char* font, Entity** created = nullptr);

// The width a text keeps: one of 1.1 or less is no width of its own, and the
// text is as wide as it is high (as an own file reads it back).
inline float TextWidthOrHeight(float width, float height) { return width <= 1.1f ? height : width; }

// As CreateEntity, for a child of a room, object or part: owner class 1, 2 or
// 3 sets `parent`, the class and the parent's serial; any other class leaves
// the parent null and class and serial 0. The child copies the parent's
// three floats (0 when no parent is given).
int CreateChildEntity(const char* font, const EntityAttr& attr, EntityList* list, std::int16_t ownerClass,
                      const std::int16_t* tags, COLORREF colour, const float* values, const char* text,
                      Entity* parent, Entity** created = nullptr);
