// What a finished drag of the select tool does to the drawing: a move of the
// whole selection or a deform at the pressed grip, as one edit that one Undo
// takes back. Old entities are marked -1 and replaced by new ones built from
// their values (objects through the add services, which bring new children);
// the marked ones then go into the undo chain.
#include <cmath>
#include <cstdio>
#include <map>
#include <unordered_map>
#include <vector>

#include "model/entity_list.h"
#include "model/geometry.h"
#include "model/label_geometry.h"
#include "model/quorvel2_doc.h"
#include "model/room_info.h"
#include "model/room_label.h"
#include "model/settings_globals.h"
#include "model/snap_list.h"
#include "model/text_utils.h"
#include "model/tool_settings.h"
#include "tools/entity_transform.h"
#include "tools/select_tool.h"
#include "view/entity_painter.h"
#include "view/quorvel_view.h"

namespace {

// Tolerance on each axis, in drawing units: a point 0.04 off the grip still counts as being on it,
// one 0.06 off does not.
constexpr float kAtGrip = 0.05f;

// Tests a small square around the grip rather than a distance. An exact comparison would miss
// points that differ only by float rounding between the stored values and the grip.
bool NearGrip(float x, float y, float gx, float gy)
{
    return std::fabs(x - gx) < kAtGrip && std::fabs(y - gy) < kAtGrip;
}

// Relies on the fitting types forming one unbroken run of numbers; a type placed between the two
// ends is treated as a fitting by the move and deform rules.
bool IsFitting(int t) { return t >= kEntityFittingFirst && t <= kEntityFittingLast; }
bool IsStairs(int t) { return t == kEntityStairs || t == kEntityStairs2; }

// Owners whose children are generated from the owner's values.
bool IsGeneratingOwner(int t)
{
    // Walls and parts are left out on purpose: their children are separate entities that the rules
    // transform one by one, not copies that the rebuilt owner brings along.
    return t == kEntityDimension || IsRoomType(t) || IsFitting(t) || IsStairs(t) || t == kEntityEquipment ||
           t == kEntityPillar || t == kEntityAreaTable;
}

}  // namespace

// The state of one move or deform, within the one release that applies it:
// its entity pointers never outlive that event.
struct CSelectTool::EditRun {
    CQuorvelView* view = nullptr;
    CQuorvel2Doc* doc = nullptr;
    EntityList* list = nullptr;
    // Lets Record draw a replacement as soon as it exists. When it is null, the edit still runs
    // and just skips that drawing.
    std::unique_ptr<qv::Dc> dc;
    bool deform = false;
    // Set by RebuildRoom once a new room really exists. RunEdit reads it after a deform to decide
    // whether the area table has to be replaced too.
    bool roomRebuilt = false;
    // Children removed because their owner is rebuilt: kept after all when
    // the owner could not be rebuilt and stays as it was.
    std::vector<Entity*> withOwner;
    // Old owner -> its replacement, for children that keep their owner.
    std::map<const Entity*, Entity*> replacement;
    // Area tables moved: built after every other entity, for the rooms then
    // in the drawing.
    std::vector<Entity*> tables;
};

// Returns true when the edit must stop. A missing document gives false, so a caller that goes on
// has to check for null itself, as RunEdit does.
bool CSelectTool::RefuseProtected(CQuorvelView* view)
{
    CQuorvel2Doc* doc = Document(view);
    if (doc == nullptr || !doc->IsProtected())
        return false;
    doc->RefuseIfProtected();
    // The selection is dropped along with the refused edit, so no entity is left in the selected
    // state.
    for (Entity* e = doc->m_entities.head; e != nullptr; e = e->next)
        if (e->state == kStateSelected)
            e->state = kStateNormal;
    ClearStep();
    ShowChange(view);
    return true;
}

// Turns the release point into a snapped offset and hands it to ApplyMoveBy. The protection test
// comes first, so a protected document is refused before any snapping is worked out.
void CSelectTool::ApplyMove(CQuorvelView* view, qv::Point point)
{
    if (RefuseProtected(view))
        return;
    float a = 0, b = 0;
    SnapDragOffset(view, point, &a, &b);
    ApplyMoveBy(view, a, b);
}

void CSelectTool::ApplyGripDeform(CQuorvelView* view, qv::Point point)
{
    if (RefuseProtected(view))
        return;
    // Leaving here, before RunEdit, also keeps the previous undo step, which RunEdit would
    // discard.
    if (!gripUsable) {
        ShowChange(view);
        return;
    }
    float a = 0, b = 0;
    SnapDragOffset(view, point, &a, &b);
    ApplyDeformTo(view, a, b);
}

// Here a and b are an offset added to every moved position. Protection is tested again because
// this can also be entered without ApplyMove.
void CSelectTool::ApplyMoveBy(CQuorvelView* view, float a, float b)
{
    if (!RefuseProtected(view))
        RunEdit(view, a, b, false);
}

// For a deform, a and b are normally the new position of the pressed grip, not an offset. The
// exception is a room with dragKind 2, where DeformRoom adds them to the points at both grips.
void CSelectTool::ApplyDeformTo(CQuorvelView* view, float a, float b)
{
    if (!RefuseProtected(view))
        RunEdit(view, a, b, true);
}

// Common last step of the rules. A null replacement puts the old entity back to normal, so it is
// not taken out of the drawing; otherwise the old one stays marked, and the new one is noted and
// drawn.
void CSelectTool::Record(EditRun& run, Entity* created, Entity* old)
{
    if (created == nullptr) {
        // Nothing could be added: the old entity stays as it was.
        old->state = kStateNormal;
        return;
    }
    // Remembers just the first replacement of the edit. RunEdit later stores it as the start of
    // the new entities in the undo data, so the order of Record calls matters.
    if (!firstNewRecorded) {
        picked = created;
        firstNewRecorded = 1;
    }
    // Wall lines look up their new owner here, which works only when the wall was recorded before
    // its lines were handled.
    run.replacement[old] = created;
    if (run.dc) {
        if (created->type == kEntityDimension)
            DrawEntityGroup(*run.view, nullptr, *run.dc, created);
        else if (IsObjectType(created->type))
            run.view->DrawObjectEntity(created, *run.dc, 0);
        else if (IsRoomType(created->type))
            run.view->DrawRoomEntity(*run.dc, 0, created);
        else
            DrawEntity(0, *run.dc, created, *run.view, nullptr);
    }
}

// Runs one edit in fixed stages: mark and replace the selected entities, rebuild area tables, take
// everything back if an add was refused, relink children and part members, then move the marked
// entities into the undo chain. Rules steer it through the state alone: an entity left marked
// goes, one set back to normal stays.
void CSelectTool::RunEdit(CQuorvelView* view, float a, float b, bool deform)
{
    CQuorvel2Doc* doc = Document(view);
    if (doc == nullptr)
        return;
    EditRun run;
    run.view = view;
    run.doc = doc;
    run.list = &doc->m_entities;
    run.deform = deform;
    EntityList* list = run.list;

    // Gives up the previous undo step before anything is marked, so the chain built at the end
    // holds this edit alone.
    DiscardUndo(list);
    run.dc = view->GetClientDc();
    firstNewRecorded = 0;
    picked = nullptr;

    // A selected owner takes its children, wherever they stand in the list.
    for (Entity* e = list->head; e != nullptr; e = e->next)
        if (e->parent != nullptr && e->parent->state == kStateSelected && e->state != kStateSelected)
            e->state = kStateSelected;

    // Replacements are added behind this tail, which makes it the border between old and new. The
    // main loop stops at it, the rollback marks what follows it, and the swap of a single child
    // takes the entity after it as the new one.
    Entity* const lastOld = list->tail;
    // The refusal count and the modified flag are noted before the first add: a changed count
    // later means some add was refused, and the flag is needed to undo the effect of the adds that
    // succeeded.
    const int lossRefusals = doc->m_lossRefusals;
    const bool wasModified = doc->IsModified();
    for (Entity* e = list->head; e != nullptr; e = e->next) {
        // Module references are never transformed. They stay selected through this loop and return
        // to normal in the next one.
        if (e->state == kStateSelected && e->type != kEntityModuleRef) {
            // Marked before its rule runs, because a rule that keeps the entity sets the state
            // back to normal. Marking afterwards would overwrite that decision.
            e->state = kStateMarked;
            if (deform)
                ApplyDeformRule(run, e, a, b);
            else
                ApplyMoveRule(run, e, a, b);
        }
        // Tested after the entity is handled, so the last old one is still processed while the
        // replacements behind it are not transformed a second time.
        if (e == lastOld)
            break;
    }
    for (Entity* e = list->head; e != nullptr; e = e->next)
        if (e->state == kStateSelected)
            e->state = kStateNormal;
    // A deformed room changes the sums of the area table shown: the table is
    // replaced within the same edit, so that Undo also takes back the rooms.
    if (deform && run.roomRebuilt && AreaTableShown)
        for (Entity* e = list->head; e != nullptr; e = e->next)
            if (e->type == kEntityAreaTable && e->state != kStateMarked && e->values.size() >= 9) {
                // Marked and queued like a moved table, so the loop below treats both alike. The
                // search ends at the first table that has the nine values needed.
                e->state = kStateMarked;
                run.tables.push_back(e);
                break;
            }
    for (Entity* table : run.tables) {
        const auto& v = table->values;
        // In a deform a and b are a grip position, so adding them would throw the table far away;
        // it is rebuilt in place. In a move by (500, 0), a table at x 1000 goes to 1500.
        Entity* created = doc->AddAreaTable(EntityTemplate(*table), v[0] + (deform ? 0.0f : a),
                                            v[1] + (deform ? 0.0f : b), v[4], v[5], table->colour, table->aux2,
                                            table->aux1);
        // The old table's children follow its fate: they go when the new table exists and return
        // to normal when it does not. The new table's children have the new one as parent and are
        // not touched.
        for (Entity* c = list->head; c != nullptr; c = c->next)
            if (c->parent == table)
                c->state = created != nullptr ? kStateMarked : kStateNormal;
        Record(run, created, table);
    }
    // An entity the drawing file would not keep was refused by the add
    // services: the whole edit is taken back, so that nothing changes.
    if (doc->m_lossRefusals != lossRefusals) {
        // Everything behind the old tail was made by this edit, so it is marked for removal. With
        // a list that was empty before, that means everything from the head.
        for (Entity* e = lastOld != nullptr ? lastOld->next : list->head; e != nullptr; e = e->next)
            e->state = kStateMarked;
        for (Entity* e = list->head; e != nullptr && e != (lastOld != nullptr ? lastOld->next : nullptr);
             e = e->next) {
            // The old entities are unmarked before the purge; otherwise it would remove the
            // originals together with their replacements.
            if (e->state == kStateMarked)
                e->state = kStateNormal;
        }
        // Purged rather than detached: the refused replacements must not end up in the undo chain.
        PurgeMarkedEntities(list);
        SyncSnapStates(&doc->m_snaps);
        // The adds that succeeded have marked the document as modified, although the drawing is
        // back to what it was.
        doc->SetModifiedFlag(wasModified);
        run.dc.reset();
        // The entity this pointed to may just have been purged, so the pointer must not be kept.
        picked = nullptr;
        ShowChange(view);
        return;
    }
    // Children whose owner could not be rebuilt stay with it.
    for (Entity* c : run.withOwner)
        if (c->state == kStateMarked && c->parent != nullptr && c->parent->state != kStateMarked)
            c->state = kStateNormal;

    // Part members: the new ones belong to the header in the drawing with
    // their class and serial. Entities on their way out keep their owner, so
    // that Undo brings each part back whole.
    std::unordered_map<std::uint32_t, Entity*> headers;
    // Packs class and serial into one number, class 2 with serial 5 giving 0x00020005. Going
    // through the unsigned 16-bit type keeps a negative serial from spreading its sign bits over
    // the class half.
    const auto key = [](const Entity& e) {
        return static_cast<std::uint32_t>(static_cast<std::uint16_t>(e.ownerClass)) << 16 |
               static_cast<std::uint16_t>(e.serial);
    };
    // Marked headers are skipped, so after a move the key leads to the new header. If several
    // unmarked headers share a key, the last in the list wins.
    for (Entity* h = list->head; h != nullptr; h = h->next)
        if (h->type == kEntityPart && h->state != kStateMarked)
            headers[key(*h)] = h;
    if (!headers.empty())
        for (Entity* e = list->head; e != nullptr; e = e->next) {
            // Marked entities are given no match and keep their old parent. The test below also
            // keeps a header from becoming its own parent.
            auto it = e->state != kStateMarked ? headers.find(key(*e)) : headers.end();
            if (it != headers.end() && it->second != e)
                e->parent = it->second;
        }
    // A child moved by itself (a room's label) stays with its owner: the new
    // one takes the old one's place after the owner, undone as one.
    Entity* oldChild = nullptr;
    // Counting stops at two, since the swap below only needs to know whether exactly one entity is
    // marked.
    int marked = 0;
    for (Entity* e = list->head; e != nullptr && marked < 2; e = e->next)
        if (e->state == kStateMarked && ++marked == 1)
            oldChild = e;
    Entity* newChild = lastOld != nullptr ? lastOld->next : nullptr;
    // Takes the short way only for one child replaced by one child: the owner stays, the new
    // entity is both the first and the last behind the old tail, and both have the same parent.
    // Any other edit goes through the general undo chain.
    if (marked == 1 && oldChild->parent != nullptr && oldChild->parent->state != kStateMarked &&
        newChild != nullptr && newChild == list->tail && newChild->parent == oldChild->parent) {
        // Set to normal for the swap, which takes charge of the old child itself. If the swap
        // fails, the child is marked again below and leaves like any other old entity.
        oldChild->state = kStateNormal;
        SyncSnapStates(&doc->m_snaps);
        if (ReplaceChildForUndo(list, oldChild, newChild)) {
            run.dc.reset();
            picked = nullptr;
            ShowChange(view);
            return;
        }
        oldChild->state = kStateMarked;
    }
    SyncSnapStates(&doc->m_snaps);
    DetachMarkedEntities(list);
    // Both halves are needed for a replacement: something new and something detached. An edit that
    // only removed entities leaves this undo state unset here.
    if (picked != nullptr && list->undoHead != nullptr) {
        list->copiesHead = picked;
        list->undoState = kUndoReplaced;
    }

    run.dc.reset();
    picked = nullptr;
    ShowChange(view);
}

// ---------------------------------------------------------------------------
// Move rules

void CSelectTool::ApplyMoveRule(EditRun& run, Entity* e, float a, float b)
{
    const int t = e->type;
    const Entity* p = e->parent;
    const int pt = p != nullptr ? p->type : 0;
    // The children of an owner that is rebuilt go with it; the rebuilt owner
    // brings new ones. Part members and a room's label picked by itself are
    // moved on their own; so are the CAD drawing lines of a wall.
    if (p != nullptr && pt != kEntityPart) {
        if (IsRoomType(pt)) {
            // In CAD mode the room itself is also put back to normal, so its children have to stay
            // with it.
            if (CadMode) {
                e->state = kStateNormal;
                return;
            }
            // The owner is marked if it was handled earlier in the list and still selected if it
            // comes later. Only when it is neither was the label dragged by itself.
            if (t == kEntityText && p->state != kStateSelected && p->state != kStateMarked) {
                MoveText(run, e, a, b);
                return;
            }
            // Stays marked for now. RunEdit returns it to normal if the room turns out not to have
            // been replaced.
            run.withOwner.push_back(e);
            return;
        }
        // Tested before the generating owners because these lines are not regenerated: without a
        // move of their own they would stay behind when the wall moves.
        if (pt == kEntityWall && t == kEntityLine) {
            MovePrimitive(run, e, a, b);
            return;
        }
        if (IsGeneratingOwner(pt)) {
            run.withOwner.push_back(e);
            return;
        }
    }
    switch (t) {
    case kEntityPoint:
    case kEntityLine:
    case kEntityHGuide:
    case kEntityVGuide:
    case kEntitySpline: MovePrimitive(run, e, a, b); break;
    case kEntityFreehand:
    case kEntityPolygon: MovePolyline(run, e, a, b); break;
    case kEntityCircle:
    case kEntityArc: MoveCircle(run, e, a, b); break;
    case kEntityText: MoveText(run, e, a, b); break;
    case kEntityLeaderText: MoveLeaderText(run, e, a, b); break;
    case kEntityDimension: MoveDimension(run, e, a, b); break;
    case kEntityPart: MovePart(run, e, a, b); break;
    case kEntityPaint: MovePaint(run, e, a, b); break;
    case kEntityHatch: MoveHatch(run, e, a, b); break;
    case kEntityImage: MoveImage(run, e, a, b); break;
    case kEntityRoomRect:
    case kEntityRoomLines:
        if (CadMode)
            e->state = kStateNormal;
        else
            MoveRoom(run, e, a, b);
        break;
    // Taken before the default case, where a fitting is rebuilt from two points. Here every x, y
    // pair is shifted.
    case kEntityFittingPolyline:
    case kEntityStairs:
    case kEntityStairs2: MoveObjectPolyline(run, e, a, b); break;
    case kEntityEquipment: MoveSetubi(run, e, a, b); break;
    case kEntityPillar: MovePillar(run, e, a, b); break;
    case kEntityWall: MoveWall(run, e, a, b); break;
    case kEntityAreaTable: MoveAreaTable(run, e, a, b); break;
    default:
        if (IsFitting(t))
            MoveFitting(run, e, a, b);
        // Anything else (a room outline) is left marked and goes.
        break;
    }
}

namespace {

// Treats the values as x, y pairs: {0, 0, 100, 50} moved by (10, -5) becomes {10, -5, 110, 45}. An
// odd last value is left as it is, and the i + 1 test also copes with an empty list, where size()
// - 1 would wrap around.
std::vector<float> ShiftedPoints(const Entity* e, float a, float b)
{
    std::vector<float> v = e->values;
    for (std::size_t i = 0; i + 1 < v.size(); i += 2) {
        v[i] += a;
        v[i + 1] += b;
    }
    return v;
}

}  // namespace

// Keeps the owner class and serial of an entity the add services built.
static Entity* KeepOwner(Entity* created, const Entity* old)
{
    // A null result passes through untouched, so that Record can still see the failure and keep
    // the old entity.
    if (created != nullptr) {
        created->ownerClass = old->ownerClass;
        created->serial = old->serial;
    }
    return created;
}

// Primitives built directly: the new entity keeps the old one's owner class
// and serial (part members stay members), the document is marked modified and
// the entity's snap points are collected.
static Entity* CreateLike(CQuorvel2Doc* doc, const Entity* old, const EntityAttr& attr, const std::int16_t* tags,
                          const float* values)
{
    // Text and font are handed over only for types that carry them; the others get null instead of
    // an empty string.
    const char* text = HasText(old->type) ? old->text.c_str() : nullptr;
    const char* font = HasFont(old->type) ? old->font.c_str() : nullptr;
    return KeepOwner(doc->AddEntity(attr, tags, old->colour, values, text, font), old);
}

void CSelectTool::MovePrimitive(EditRun& run, Entity* e, float a, float b)
{
    // A guide keeps its ends far out: a horizontal one moves only up or
    // down, a vertical one only sideways.
    const std::vector<float> v = ShiftedPoints(e, e->type == kEntityHGuide ? 0.0f : a,
                                               e->type == kEntityVGuide ? 0.0f : b);
    Entity* created = CreateLike(run.doc, e, EntityTemplate(*e), e->tags.empty() ? nullptr : e->tags.data(), v.data());
    // A CAD drawing line of a wall stays with the wall's replacement.
    if (created != nullptr && e->parent != nullptr && e->parent->type == kEntityWall) {
        // If the wall has not been replaced, the line stays with the old wall, which is then still
        // its owner in the drawing.
        auto it = run.replacement.find(e->parent);
        created->parent = it != run.replacement.end() ? it->second : e->parent;
    }
    Record(run, created, e);
}

void CSelectTool::MovePolyline(EditRun& run, Entity* e, float a, float b)
{
    const std::vector<float> v = ShiftedPoints(e, a, b);
    Record(run, CreateLike(run.doc, e, EntityTemplate(*e), nullptr, v.data()), e);
}

void CSelectTool::MoveCircle(EditRun& run, Entity* e, float a, float b)
{
    // Only the centre in the first two values moves. The radius and, for an arc, the angles behind
    // it do not depend on the position.
    std::vector<float> v = e->values;
    if (v.size() >= 2) {
        v[0] += a;
        v[1] += b;
    }
    Record(run, CreateLike(run.doc, e, EntityTemplate(*e), e->tags.empty() ? nullptr : e->tags.data(), v.data()), e);
}

void CSelectTool::MoveText(EditRun& run, Entity* e, float a, float b)
{
    // With fewer than five values the text cannot be rebuilt, so the old one stays in place
    // instead of being removed.
    if (e->values.size() < 5) {
        e->state = kStateNormal;
        return;
    }
    static constexpr std::int16_t tags[5] = {10, 20, 30, 40, 50};
    const float v[5] = {e->values[0] + a, e->values[1] + b, e->values[2], e->values[3], e->values[4]};
    EntityAttr attr = EntityTemplate(*e);
    attr.valueCount = 5;
    Entity* created = run.doc->AddEntity(attr, tags, e->colour, v, e->text.c_str(), e->font.c_str());
    if (created != nullptr) {
        KeepOwner(created, e);
        // The add does not get the parent as an argument, so it is set here. RunEdit compares the
        // parents of the old and new label when it swaps a child on its own.
        created->parent = e->parent;
    }
    Record(run, created, e);
}

void CSelectTool::MoveLeaderText(EditRun& run, Entity* e, float a, float b)
{
    const std::span<const std::int16_t> tags = LeaderTextTags(e->subtype / 10);
    // The subtype without its last digit selects the tag layout: subtype 23 asks for layout 2. The
    // layout's length decides how many values are needed, and any beyond it are dropped.
    const std::size_t count = tags.size();
    if (e->values.size() < count) {
        e->state = kStateNormal;
        return;
    }
    std::vector<float> v(e->values.begin(), e->values.begin() + count);
    v[0] += a;
    v[1] += b;
    // Values 0 and 1 are the first point and 2 to 4 are no positions; from 5 on come further
    // points in pairs. With nine values these are (5, 6) and (7, 8).
    for (std::size_t i = 5; i + 1 < count; i += 2) {
        v[i] += a;
        v[i + 1] += b;
    }
    EntityAttr attr = EntityTemplate(*e);
    attr.word2 = 0;
    attr.valueCount = static_cast<std::int16_t>(count);
    Entity* created =
        run.doc->AddEntity(attr, tags.data(), e->colour, v.data(), e->text.c_str(), e->font.c_str());
    Record(run, KeepOwner(created, e), e);
}

// Each kind keeps its measures and moves its points in its own pattern. The values are appended in
// their old order, so the tag list of a kind has to match them one for one, which the size test at
// the end checks.
void CSelectTool::MoveDimension(EditRun& run, Entity* e, float a, float b)
{
    const auto& old = e->values;
    std::vector<float> v;
    std::vector<std::int16_t> tags;
    // Copies a range without moving it; both ends are included, so keep(0, 8) yields nine values.
    auto keep = [&](int from, int to) {
        for (int i = from; i <= to; ++i)
            v.push_back(old[i]);
    };
    // Takes the index of an x value and appends the moved x and the y after it, so one call adds
    // two values.
    auto shift = [&](int i) {
        v.push_back(old[i] + a);
        v.push_back(old[i + 1] + b);
    };
    const int kind = e->subtype;
    const int n = static_cast<int>(old.size());
    switch (kind) {
    case 0:
    case 4:
    case 5:
        // Too few values for the kind leave the tag list empty, and that is what the test after
        // the switch takes as not rebuilt. The other kinds use the same signal.
        if (n < 15)
            break;
        keep(0, 8);
        shift(9);
        shift(11);
        shift(13);
        tags = kind == 4 ? std::vector<std::int16_t>{10, 11, 12, 13, 14, 15, 16, 18, 19, 42, 43, 40, 41, 50, 51}
                         : std::vector<std::int16_t>{10, 11, 12, 13, 14, 15, 16, 18, 19, 21, 22, 40, 41, 50, 51};
        break;
    case 1:
    case 2: {
        if (n < 13)
            break;
        // The first 13 values are fixed and the rest are point pairs: 17 values give two extra
        // points. The loops below add 13 + 2 * 2 = 17 tags to match.
        const int points = (n - 13) / 2;
        keep(0, 10);
        shift(11);
        // Brings the angle back by a single turn: -30 becomes 330 and 400 becomes 40, while
        // exactly 360 is left alone.
        if (v[2] < 0.0f)
            v[2] += 360.0f;
        else if (v[2] > 360.0f)
            v[2] -= 360.0f;
        for (int i = 0; i < points; ++i)
            shift(13 + 2 * i);
        for (int t = 10; t <= 22; ++t)
            tags.push_back(static_cast<std::int16_t>(t));
        for (int i = 0; i < points; ++i) {
            // Each extra point gets its own group of ten: the first uses 40 and 41, the second 50
            // and 51.
            tags.push_back(static_cast<std::int16_t>(40 + 10 * i));
            tags.push_back(static_cast<std::int16_t>(41 + 10 * i));
        }
        break;
    }
    case 3:
        if (n < 13)
            break;
        keep(0, 4);
        shift(5);
        shift(7);
        shift(9);
        shift(11);
        tags = {10, 11, 12, 13, 14, 40, 41, 50, 51, 60, 61, 42, 43};
        break;
    case 6:
    case 7:
        if (n < 16)
            break;
        // Two separate points move, at 9 and at 14; values 11 to 13 between them stay as they
        // were. Together that is 9 + 2 + 3 + 2 = 16 values for 16 tags.
        keep(0, 8);
        shift(9);
        keep(11, 13);
        shift(14);
        tags = {10, 11, 12, 13, 14, 15, 16, 18, 19, 23, 24, 25, 26, 27, 42, 43};
        break;
    case 8:
        if (n < 6)
            break;
        keep(0, 3);
        shift(4);
        tags = {10, 11, 12, 13, 40, 41};
        break;
    default: break;
    }
    if (tags.empty() || tags.size() != v.size())
        return;  // not rebuilt: removed with its children
    EntityAttr attr = EntityTemplate(*e);
    attr.word2 = 0;
    attr.valueCount = static_cast<std::int16_t>(v.size());
    Entity* created = run.doc->AddEntity(attr, tags.data(), e->colour, v.data(), nullptr, nullptr);
    Record(run, KeepOwner(created, e), e);
}

void CSelectTool::MovePart(EditRun& run, Entity* e, float a, float b)
{
    if (e->values.size() < 4) {
        e->state = kStateNormal;
        return;
    }
    static constexpr std::int16_t tags[4] = {10, 20, 11, 22};
    // Only the first pair is a position that moves; the other two values are carried over
    // unchanged.
    const float v[4] = {e->values[0] + a, e->values[1] + b, e->values[2], e->values[3]};
    EntityAttr attr = EntityTemplate(*e);
    attr.valueCount = 4;
    Entity* created = run.doc->AddEntity(attr, tags, 0, v, nullptr, nullptr);
    // Keeping the class and serial is essential here: RunEdit finds the new header by them and
    // attaches the members to it.
    Record(run, KeepOwner(created, e), e);
}

namespace {

// Shifts every boundary record from value `first`: a vertex, an arc's centre
// and the point where the boundary enters it, a circle's centre.
void ShiftBoundary(std::vector<float>& v, const std::vector<std::int16_t>& tags, int first, int records, float a,
                   float b)
{
    // Values and tags share this index, and the tag at a record's start tells its length: 2 values
    // for tag 10, 3 for tag 50, 5 otherwise. Records tagged 10, 60 and 50 from index 0 therefore
    // start at 0, 2 and 7.
    int i = first;
    for (int r = 0; r < records && i + 1 < static_cast<int>(v.size()) && i < static_cast<int>(tags.size()); ++r) {
        const int tag = tags[i];
        v[i] += a;
        v[i + 1] += b;
        if (tag == 10) {
            i += 2;
        } else if (tag == 50) {
            i += 3;
        } else {
            // A five-value record holds a second point in its last two values. It has to move
            // along with the centre, or the boundary would no longer join up.
            if (i + 4 < static_cast<int>(v.size())) {
                v[i + 3] += a;
                v[i + 4] += b;
            }
            i += 5;
        }
    }
}

}  // namespace

void CSelectTool::MovePaint(EditRun& run, Entity* e, float a, float b)
{
    std::vector<float> v = e->values;
    // For a paint the subtype holds the number of boundary records, and they start at the first
    // value.
    ShiftBoundary(v, e->tags, 0, e->subtype, a, b);
    EntityAttr attr = EntityTemplate(*e);
    attr.word2 = 0;
    Record(run, CreateLike(run.doc, e, attr, e->tags.empty() ? nullptr : e->tags.data(), v.data()), e);
}

void CSelectTool::MoveHatch(EditRun& run, Entity* e, float a, float b)
{
    if (e->values.size() < 7 || e->tags.size() < 7) {
        e->state = kStateNormal;
        return;
    }
    // Values 3 to 6 are two points ahead of the boundary and move with it; values 0 to 2 are kept.
    std::vector<float> v = e->values;
    v[3] += a;
    v[4] += b;
    v[5] += a;
    v[6] += b;
    std::vector<std::int16_t> tags = e->tags;
    // For a hatch the first tag is not a tag but the number of boundary records, which begin at
    // index 7. That is why the loop below clears tags 1 to 6 and leaves tag 0 alone.
    const int records = tags[0];
    ShiftBoundary(v, tags, 7, records, a, b);
    for (int i = 1; i < 7; ++i)
        tags[i] = 0;
    EntityAttr attr = EntityTemplate(*e);
    attr.word2 = 0;
    Record(run, CreateLike(run.doc, e, attr, tags.data(), v.data()), e);
}

void CSelectTool::MoveImage(EditRun& run, Entity* e, float a, float b)
{
    if (e->values.size() < 4) {
        e->state = kStateNormal;
        return;
    }
    static constexpr std::int16_t tags[4] = {10, 20, 11, 22};
    // Both corners get the same offset, so the image keeps its size.
    const float v[4] = {e->values[0] + a, e->values[1] + b, e->values[2] + a, e->values[3] + b};
    EntityAttr attr = EntityTemplate(*e);
    attr.word2 = 0;
    attr.valueCount = 4;
    Entity* created = run.doc->AddEntity(attr, tags, e->colour, v, e->text.c_str(), nullptr);
    Record(run, KeepOwner(created, e), e);
}

void CSelectTool::MoveRoom(EditRun& run, Entity* e, float a, float b)
{
    const float shift[2] = {a, b};
    // Passing the offset makes the label travel with the room, keeping a place the user gave it. A
    // deform passes null and has the place worked out anew.
    RebuildRoom(run, e, ShiftedPoints(e, a, b), shift);
}

// Builds a room from new corner points for both moves and deforms. The area is recalculated from
// the points, and the label text, the label place and the stored area are passed to the add
// service along with them.
void CSelectTool::RebuildRoom(EditRun& run, Entity* room, const std::vector<float>& v, const float* labelShift)
{
    const int n = static_cast<int>(v.size()) / 2;
    std::vector<float> xs(n), ys(n);
    for (int i = 0; i < n; ++i) {
        xs[i] = v[2 * i];
        ys[i] = v[2 * i + 1];
    }
    float cx = 0, cy = 0;
    double area = 0;
    ::CalcPolygonCentroid(n, xs, ys, &cx, &cy, &area);
    // With an old label its text is the basis and takes the new area; a room without one gets the
    // standard text for its type.
    const Entity* oldLabel = FindRoomLabel(*room);
    const std::string label = oldLabel != nullptr ? RebuiltRoomLabel(*room, oldLabel->text, area)
                                                  : RoomTypeLabel(room->subtype, room->word2, area);
    float labelX = 0, labelY = 0;
    // Only a move with an existing label shifts the old place. A deform, or a room without a
    // label, has a place calculated from the new outline.
    if (labelShift != nullptr && oldLabel != nullptr && oldLabel->values.size() >= 2) {
        labelX = oldLabel->values[0] + labelShift[0];
        labelY = oldLabel->values[1] + labelShift[1];
    } else if (n > 0) {
        labelX = xs[0];
        labelY = ys[0];
        CalcLabelPosition(n, xs.data(), ys.data(), 170.0f, label, &labelX, &labelY);
        // Lowered by the fixed 340, not by the old label's own height, which is read separately
        // below.
        labelY -= 340.0f;
    }
    const float labelHeight = oldLabel != nullptr ? ValueAt(*oldLabel, 2, 340.0f) : 340.0f;

    std::vector<std::int16_t> tags(v.size());
    for (std::size_t i = 0; i < tags.size(); ++i)
        tags[i] = (i % 2 == 0) ? kTagX : kTagY;
    // The attributes come from the old room, but the count has to match the arrays passed with
    // them.
    EntityAttr attr = EntityTemplate(*room);
    attr.valueCount = static_cast<std::int16_t>(v.size());
    const COLORREF outline = RoomOutlineColour(*room, ToolSettings::wallColor);
    // The stored area is divided by a million: a room of 4000 by 3000 has 12,000,000 and is stored
    // as 12.0. The label text above was built from the undivided area.
    Entity* created = run.doc->AddRoomEntity(attr, label.c_str(), outline, room->colour, room->aux2, room->aux1,
                                             static_cast<float>(area / 1000000.0), labelX, labelY, labelHeight,
                                             tags.data(), v.data(), oldLabel);
    // Set only on success, so a room that could not be rebuilt does not cause the area table to be
    // replaced.
    if (created != nullptr)
        run.roomRebuilt = true;
    Record(run, created, room);
}

void CSelectTool::MoveFitting(EditRun& run, Entity* e, float a, float b)
{
    if (e->values.size() < 4) {
        e->state = kStateNormal;
        return;
    }
    // Two points define these fittings and both move. Their children are not copied, since the add
    // service generates them from these values.
    const float v[4] = {e->values[0] + a, e->values[1] + b, e->values[2] + a, e->values[3] + b};
    EntityAttr attr = EntityTemplate(*e);
    attr.valueCount = 4;
    Record(run, run.doc->AddCompositeEntity(v, attr, e->colour, e->aux2, e->aux1, e->aux3), e);
}

void CSelectTool::MoveObjectPolyline(EditRun& run, Entity* e, float a, float b)
{
    const std::vector<float> v = ShiftedPoints(e, a, b);
    Record(run, run.doc->AddCompositeEntity(v.data(), EntityTemplate(*e), e->colour, e->aux2, e->aux1, e->aux3), e);
}

void CSelectTool::MoveSetubi(EditRun& run, Entity* e, float a, float b)
{
    if (e->values.size() < 3) {
        e->state = kStateNormal;
        return;
    }
    // Position and third value are carried over, and the last two are passed as zero whatever the
    // old entity held. Five values are announced to match the array.
    const float v[5] = {e->values[0] + a, e->values[1] + b, e->values[2], 0.0f, 0.0f};
    EntityAttr attr = EntityTemplate(*e);
    attr.valueCount = 5;
    Record(run, run.doc->AddSetubiEntity(v, attr, e->colour, e->aux2, e->aux1, e->aux3), e);
}

void CSelectTool::MovePillar(EditRun& run, Entity* e, float a, float b)
{
    // Just the first pair is a position; the remaining values describe the pillar itself and must
    // not be shifted.
    std::vector<float> v = e->values;
    if (v.size() >= 2) {
        v[0] += a;
        v[1] += b;
    }
    Record(run, run.doc->AddCompositeEntity(v.data(), EntityTemplate(*e), e->colour, e->aux2, e->aux1, e->aux3), e);
}

void CSelectTool::MoveWall(EditRun& run, Entity* e, float a, float b)
{
    const std::vector<float> v = ShiftedPoints(e, a, b);
    // Recording the new wall is what lets its CAD lines, which are moved one at a time, find their
    // new owner.
    Record(run, run.doc->AddCompositeEntity(v.data(), EntityTemplate(*e), e->colour, e->aux2, e->aux1, e->aux3), e);
}

void CSelectTool::MoveAreaTable(EditRun& run, Entity* e, float, float)
{
    // Built at the end of the edit (RunEdit), once every moved room is in
    // its new place.
    if (e->values.size() < 9)
        e->state = kStateNormal;
    else
        run.tables.push_back(e);
}

// ---------------------------------------------------------------------------
// Deform rules

void CSelectTool::ApplyDeformRule(EditRun& run, Entity* e, float a, float b)
{
    const int t = e->type;
    const Entity* p = e->parent;
    const int pt = p != nullptr ? p->type : 0;
    if (p != nullptr) {
        // Same treatment as the room itself: unchanged in CAD mode, otherwise replaced by the
        // children of the rebuilt room. A label is not deformed separately.
        if (IsRoomType(pt)) {
            if (CadMode)
                e->state = kStateNormal;
            else
                run.withOwner.push_back(e);
            return;
        }
        if (IsFitting(pt) || IsStairs(pt)) {
            run.withOwner.push_back(e);
            return;
        }
        // These owners have no deform rule and stay as they are, so their children have to stay
        // too.
        if (pt == kEntityDimension || pt == kEntityEquipment || pt == kEntityPillar || pt == kEntityAreaTable) {
            e->state = kStateNormal;
            return;
        }
        // A circle belonging to a part keeps its size, while the part's lines, polygons and arcs
        // may still be deformed.
        if (pt == kEntityPart && t == kEntityCircle) {
            e->state = kStateNormal;
            return;
        }
    }
    switch (t) {
    case kEntityLine:
    case kEntitySpline: DeformLine(run, e, a, b); break;
    case kEntityPolygon: DeformPolygon(run, e, a, b); break;
    case kEntityCircle: DeformCircle(run, e, a, b); break;
    case kEntityArc: DeformArc(run, e, a, b); break;
    case kEntityImage: DeformImage(run, e, a, b); break;
    case kEntityRoomRect:
    case kEntityRoomLines:
        if (CadMode)
            e->state = kStateNormal;
        else
            DeformRoom(run, e, a, b);
        break;
    case kEntityStairs:
    case kEntityStairs2:
    case kEntityWall: DeformObjectPolyline(run, e, a, b); break;
    default:
        if (IsFitting(t))
            DeformObjectPolyline(run, e, a, b);
        else
            // The part header stays: members that change keep its class and
            // serial and are linked to it afterwards.
            e->state = kStateNormal;
        break;
    }
}

namespace {

// Puts every point at the grip on the target: {0, 0, 100, 0} with the grip at (100, 0) and the
// target (120, 30) becomes {0, 0, 120, 30}. The search does not stop at the first hit, so an
// outline whose first and last points coincide stays closed.
std::vector<float> PointsAtGripTo(const Entity* e, float gx, float gy, float a, float b, bool* any)
{
    std::vector<float> v = e->values;
    *any = false;
    for (std::size_t i = 0; i + 1 < v.size(); i += 2)
        if (NearGrip(v[i], v[i + 1], gx, gy)) {
            v[i] = a;
            v[i + 1] = b;
            *any = true;
        }
    return v;
}

}  // namespace

// A selected line without a point at the grip is rebuilt with its old values, so lines that meet
// at the grip move together while the rest keep their shape.
void CSelectTool::DeformLine(EditRun& run, Entity* e, float a, float b)
{
    bool any = false;
    const std::vector<float> v = PointsAtGripTo(e, pointX[0], pointY[0], a, b, &any);
    Entity* created = CreateLike(run.doc, e, EntityTemplate(*e), e->tags.empty() ? nullptr : e->tags.data(), v.data());
    if (created != nullptr && e->parent != nullptr && e->parent->type == kEntityWall) {
        auto it = run.replacement.find(e->parent);
        created->parent = it != run.replacement.end() ? it->second : e->parent;
    }
    Record(run, created, e);
}

void CSelectTool::DeformPolygon(EditRun& run, Entity* e, float a, float b)
{
    bool any = false;
    const std::vector<float> v = PointsAtGripTo(e, pointX[0], pointY[0], a, b, &any);
    Record(run, CreateLike(run.doc, e, EntityTemplate(*e), nullptr, v.data()), e);
}

// Hands the changed points to the add service, which generates the children afresh; this is why
// the old children of fittings and stairs were set aside with their owner.
void CSelectTool::DeformObjectPolyline(EditRun& run, Entity* e, float a, float b)
{
    bool any = false;
    const std::vector<float> v = PointsAtGripTo(e, pointX[0], pointY[0], a, b, &any);
    Record(run, run.doc->AddCompositeEntity(v.data(), EntityTemplate(*e), e->colour, e->aux2, e->aux1, e->aux3), e);
}

void CSelectTool::DeformCircle(EditRun& run, Entity* e, float a, float b)
{
    int at = 0;
    float qx = 0, qy = 0;
    // Finds which quadrant point was pressed. The loop needs the quadrant constants to be
    // consecutive and not zero, as zero stands for none found.
    for (int k = kSnapQuadrantLeft; k <= kSnapQuadrantTop && at == 0; ++k)
        if (SelectToolSnapPoint(e, k, &qx, &qy) && NearGrip(qx, qy, pointX[0], pointY[0]))
            at = k;
    if (at == 0) {
        e->state = kStateNormal;
        return;
    }
    const int opposite = at == kSnapQuadrantLeft     ? kSnapQuadrantRight
                         : at == kSnapQuadrantRight  ? kSnapQuadrantLeft
                         : at == kSnapQuadrantBottom ? kSnapQuadrantTop
                                                     : kSnapQuadrantBottom;
    float fx = 0, fy = 0;
    SelectToolSnapPoint(e, opposite, &fx, &fy);
    // The opposite quadrant point stays fixed, and the line from it to the target becomes the new
    // diameter. A circle at (0, 0) with radius 10, pulled from its right point to (30, 0), keeps
    // (-10, 0) and gets radius 20 and centre (10, 0).
    const double r = std::hypot(a - fx, b - fy) / 2.0;
    // Written as a negation so that a result that is not a number is refused as well.
    if (!(r > 0.0)) {
        // The target on the opposite point leaves no circle: unchanged.
        e->state = kStateNormal;
        return;
    }
    std::vector<float> v = e->values;
    v[0] = (fx + a) / 2.0f;
    v[1] = (fy + b) / 2.0f;
    v[2] = static_cast<float>(r);
    Record(run, CreateLike(run.doc, e, EntityTemplate(*e), e->tags.empty() ? nullptr : e->tags.data(), v.data()), e);
}

// Keeps the other end fixed and the bulge in proportion to the chord. From the target T, the fixed
// end F and a point K above the middle of the new chord it calculates the circle through all
// three.
void CSelectTool::DeformArc(EditRun& run, Entity* e, float a, float b)
{
    float sx = 0, sy = 0, ex = 0, ey = 0;
    if (!SelectToolSnapPoint(e, kSnapArcStart, &sx, &sy) || !SelectToolSnapPoint(e, kSnapArcEnd, &ex, &ey) ||
        !(pointX[2] > 0.0f)) {
        e->state = kStateNormal;
        return;
    }
    float fx = 0, fy = 0;
    int g = 0;
    // Decides which end is held fixed. The value g notes whether the start (0) or the end (1) was
    // pressed, which the side of the bulge depends on.
    if (NearGrip(sx, sy, pointX[0], pointY[0])) {
        fx = ex;
        fy = ey;
        g = 0;
    } else if (NearGrip(ex, ey, pointX[0], pointY[0])) {
        fx = sx;
        fy = sy;
        g = 1;
    } else {
        e->state = kStateNormal;
        return;
    }
    const bool ccw = IsCounterClockwise(e->subtype);
    // The chord is taken from the dragged end to the fixed one, so its direction reverses with the
    // end that was pressed. The sign has to flip with it, or the arc would bulge to the other
    // side.
    const int s = ((g == 0 && ccw) || (g == 1 && !ccw)) ? 1 : -1;
    double m = 0;
    CalcPointDistance(a, b, fx, fy, &m);
    // Scales the height by the ratio of height to chord noted in the third point: with a chord of
    // 100 and a height of 20, a new chord of 150 gives 30. The test for pointX[2] above protects
    // this division.
    const double h = m / pointX[2] * pointY[2];
    double mx = a, my = b;
    if (m > 0)
        CalcPointAtDistance(a, b, fx, fy, m / 2, &mx, &my);
    double kx = 0, ky = 0;
    double cx = 0, cy = 0, r = 0;
    int sigma = 0;
    // The order matters: K is calculated in the second test and used in the third, and a chord of
    // zero length is turned away before either.
    if (m <= 0 || OffsetPointFromSegment(mx, my, a, b, h, s, &kx, &ky) != 0 ||
        CalcCircleFrom3Points(a, b, kx, ky, fx, fy, &cx, &cy, &r, &sigma) != 0) {
        // A target on the fixed end leaves no arc: unchanged.
        e->state = kStateNormal;
        return;
    }
    // Gives degrees from 0 up to but not including 360, so -90 becomes 270. The second correction
    // is for tiny negative angles, which can round to exactly 360 when 360 is added.
    auto angle = [&](double x, double y) {
        double deg = std::atan2(y - cy, x - cx) * 180.0 / 3.14159265358979323846;
        if (deg < 0)
            deg += 360.0;
        if (deg >= 360.0)
            deg -= 360.0;
        return static_cast<float>(deg);
    };
    std::vector<float> v = e->values;
    v[0] = static_cast<float>(cx);
    v[1] = static_cast<float>(cy);
    v[2] = static_cast<float>(r);
    // The new arc starts at the dragged point even if the old end was pressed. Start and end may
    // therefore change places, and the direction is derived anew below instead of being copied.
    v[3] = angle(a, b);
    v[4] = angle(fx, fy);
    EntityAttr attr = EntityTemplate(*e);
    // Counter-clockwise (1) when T -> K -> F turns counter-clockwise.
    attr.subtype = static_cast<std::int16_t>(sigma > 0 ? 1 : -1);
    Record(run, CreateLike(run.doc, e, attr, e->tags.empty() ? nullptr : e->tags.data(), v.data()), e);
}

void CSelectTool::DeformImage(EditRun& run, Entity* e, float a, float b)
{
    int at = 0;
    float qx = 0, qy = 0;
    for (int k = kSnapImageCorner1; k <= kSnapImageCorner4 && at == 0; ++k)
        if (SelectToolSnapPoint(e, k, &qx, &qy) && NearGrip(qx, qy, pointX[0], pointY[0]))
            at = k;
    if (at == 0) {
        e->state = kStateNormal;
        return;
    }
    // The corners are numbered around the image, so 1 faces 3 and 2 faces 4. The facing corner
    // stays fixed.
    const int opposite = at == kSnapImageCorner1   ? kSnapImageCorner3
                         : at == kSnapImageCorner3 ? kSnapImageCorner1
                         : at == kSnapImageCorner2 ? kSnapImageCorner4
                                                   : kSnapImageCorner2;
    float fx = 0, fy = 0;
    SelectToolSnapPoint(e, opposite, &fx, &fy);
    static constexpr std::int16_t tags[4] = {10, 20, 11, 22};
    // Sorting the coordinates keeps the smaller ones first even when the corner is pulled past the
    // fixed one: (100, 100) fixed and (140, 60) as the target give {100, 60, 140, 100}.
    const float v[4] = {std::min(fx, a), std::min(fy, b), std::max(fx, a), std::max(fy, b)};
    EntityAttr attr = EntityTemplate(*e);
    attr.word2 = 0;
    attr.valueCount = 4;
    Entity* created = run.doc->AddEntity(attr, tags, e->colour, v, e->text.c_str(), nullptr);
    Record(run, KeepOwner(created, e), e);
}

void CSelectTool::DeformRoom(EditRun& run, Entity* e, float a, float b)
{
    std::vector<float> v = e->values;
    // With dragKind 2 the points at both grips are shifted by a and b as an offset, so the edge
    // between them keeps its length and direction. Otherwise a and b are the target for the single
    // pressed corner.
    if (dragKind == 2) {
        for (std::size_t i = 0; i + 1 < v.size(); i += 2)
            if (NearGrip(v[i], v[i + 1], pointX[0], pointY[0]) || NearGrip(v[i], v[i + 1], pointX[1], pointY[1])) {
                v[i] += a;
                v[i + 1] += b;
            }
    } else {
        bool any = false;
        v = PointsAtGripTo(e, pointX[0], pointY[0], a, b, &any);
    }
    // No label offset is passed, so the label is placed afresh inside the changed outline.
    RebuildRoom(run, e, v, nullptr);
}
