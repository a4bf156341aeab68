// A handle on an entity empties when the entity leaves its list, by every
// way out of it, and stays empty when an undo or redo brings the entity back;
// while the entity stays, the handle holds it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "model/entity_list.h"
#include "model/held_entity.h"
#include "model/intrusive_list.h"
#include "model/wall_lines.h"

namespace {

// Builds a small list for handle tests: a free line, a room with a label and an outline as
// children, and a last line whose add can still be undone. Table-driven tests take a fresh one per
// case, put a handle on one of its entities, run an operation on the list and then ask the handle
// what it holds. The bare pointers here are not updated by removals, so after one they may point
// to freed memory.
struct Drawing {
    EntityList list;
    Entity* line = nullptr;   // a free line
    Entity* room = nullptr;   // a room ...
    Entity* label = nullptr;  // ... its child
    Entity* outline = nullptr;  // ... and its outline
    Entity* last = nullptr;   // a line appended last, by an edit

    Drawing()
    {
        line = Add(kEntityLine);
        room = Add(kEntityRoomRect);
        label = Add(kEntityText, room);
        outline = Add(kEntityRoomOutline, room);
        // Forgets the adds so far, so that the add of the next line is what a later ToggleUndo
        // takes back. Without this break the cases on `last` would not test a single add.
        DiscardUndo(&list);
        last = Add(kEntityLine);
    }
    Entity* Add(int type, Entity* parent = nullptr)
    {
        EntityAttr a;
        a.type = static_cast<std::int16_t>(type);
        Entity* e = nullptr;
        if (parent != nullptr)
            CreateChildEntity(nullptr, a, &list, kOwnerRoom, nullptr, 0, nullptr, nullptr, parent, &e);
        else
            CreateEntity(a, nullptr, &list, nullptr, 0, nullptr, nullptr, &e);
        return e;
    }
    Entity* Mark(Entity* e)
    {
        // This state is what the marked-entity functions select by, so it has to be set before
        // they run.
        e->state = kStateMarked;
        return e;
    }
};

struct RemovalCase {
    const char* what;
    // A pointer to member, because the table is built before any Drawing exists; `d.*c.target`
    // picks the entity out of the current case's own one.
    Entity* Drawing::*target;
    std::function<void(Drawing&)> remove;
};

TEST(HeldEntityTest, EmptiesWhenItsEntityLeavesTheList)
{
    const RemovalCase cases[] = {
        {"deleted for undo", &Drawing::line, [](Drawing& d) { DetachEntityForUndo(d.line, &d.list); }},
        {"its owner deleted with its children", &Drawing::label,
         [](Drawing& d) { DetachGroupForUndo(d.room, &d.list); }},
        {"marked and detached", &Drawing::line,
         [](Drawing& d) {
             d.Mark(d.line);
             DetachMarkedEntities(&d.list);
         }},
        {"replaced, the new one added", &Drawing::line,
         [](Drawing& d) {
             // The replacement is added while the old line is still in the list. The two
             // assignments after the detach then record the pair as a replacement for the undo.
             d.Mark(d.line);
             Entity* added = d.Add(kEntityLine);
             DetachMarkedEntities(&d.list);
             d.list.copiesHead = added;
             d.list.undoState = kUndoReplaced;
         }},
        {"the child replaced within its owner's run", &Drawing::label,
         [](Drawing& d) { ReplaceChildForUndo(&d.list, d.label, d.Add(kEntityText, d.room)); }},
        {"its add undone", &Drawing::last, [](Drawing& d) { ToggleUndo(&d.list); }},
        {"its add undone and redone", &Drawing::last,
         [](Drawing& d) {
             // The first toggle takes the line out and the second brings it back, yet the handle
             // emptied by the first must not fill again.
             ToggleUndo(&d.list);
             ToggleUndo(&d.list);
         }},
        {"deleted, undone", &Drawing::line,
         [](Drawing& d) {
             DetachEntityForUndo(d.line, &d.list);
             ToggleUndo(&d.list);
         }},
        {"unlinked while marked", &Drawing::line,
         [](Drawing& d) {
             d.Mark(d.line);
             FreeDetachedChain(&d.list, UnlinkMarkedEntities(&d.list));
         }},
        {"purged", &Drawing::line,
         [](Drawing& d) {
             d.Mark(d.line);
             PurgeMarkedEntities(&d.list);
         }},
        {"a room outline set aside", &Drawing::outline, [](Drawing& d) { RemoveRoomOutlines(&d.list); }},
        {"the whole list freed", &Drawing::label, [](Drawing& d) { FreeAllEntities(&d.list); }},
        {"the whole list and its undo deleted", &Drawing::line, [](Drawing& d) { DeleteAllEntities(&d.list); }},
        {"the detached entity freed with the undo", &Drawing::line,
         [](Drawing& d) {
             // The detach leaves the entity with the undo, and discarding the undo then frees it.
             DetachEntityForUndo(d.line, &d.list);
             DiscardUndo(&d.list);
         }},
    };
    for (const RemovalCase& c : cases) {
        SCOPED_TRACE(c.what);
        Drawing d;
        const HeldEntity held = d.*c.target;
        // Three copies beside the original make four handles on one entity, so a removal that
        // emptied just one of them would fail.
        std::vector<HeldEntity> copies(3, held);
        // Compared before the removal, while the raw pointer is still good; afterwards just the
        // handles are asked.
        ASSERT_EQ(held.get(), d.*c.target);
        c.remove(d);
        EXPECT_EQ(held.get(), nullptr);
        for (const HeldEntity& copy : copies)
            EXPECT_EQ(copy.get(), nullptr);
    }
}

TEST(HeldEntityTest, HoldsItsEntityWhileItStays)
{
    const RemovalCase cases[] = {
        {"another entity deleted", &Drawing::line, [](Drawing& d) { DetachEntityForUndo(d.last, &d.list); }},
        {"another entity added and its add undone", &Drawing::line,
         [](Drawing& d) {
             d.Add(kEntityCircle);
             ToggleUndo(&d.list);
         }},
        {"the owner's children grouped again", &Drawing::label,
         [](Drawing& d) {
             // The label out of its owner's run, then put back by the grouping.
             UnlinkNode(&d.list, d.last);
             // Puts `last` between the room and its label, giving room, last, label. This relies
             // on the label having followed the room directly, since both of their links are
             // overwritten.
             d.last->prev = d.room;
             d.last->next = d.label;
             d.room->next = d.last;
             d.label->prev = d.last;
             GroupChildrenWithOwners(&d.list);
         }},
        {"a copy of it made and freed", &Drawing::line,
         [](Drawing&) {}},
    };
    // The copy below is made in every case, which is why the case named for it has an empty
    // operation.
    for (const RemovalCase& c : cases) {
        SCOPED_TRACE(c.what);
        Drawing d;
        const HeldEntity held = d.*c.target;
        c.remove(d);
        // A copy of the entity is held by nobody: freeing it empties nothing.
        auto copy = std::make_unique<Entity>(*(d.*c.target));
        // The source has one holder at this point, so a count of 0 shows that copying an entity
        // does not copy its mark.
        EXPECT_EQ(copy->heldMark.holders, 0u);
        copy.reset();
        EXPECT_EQ(held.get(), d.*c.target);
        // Exactly 1: `held` is still counted, and neither the operation nor the copy added or
        // dropped a holder.
        EXPECT_EQ((d.*c.target)->heldMark.holders, 1u);
    }
}

TEST(HeldEntityTest, AHandleLetGoOrGivenAnotherEntityNoLongerCountsInTheFirst)
{
    Drawing d;
    {
        HeldEntity a = d.line;
        HeldEntity b = a;
        // The line had two holders, a and b. Assigning b moves one count over, leaving one on each
        // line.
        b = d.last;
        EXPECT_EQ(d.line->heldMark.holders, 1u);
        EXPECT_EQ(d.last->heldMark.holders, 1u);
        a.Reset();
        EXPECT_EQ(d.line->heldMark.holders, 0u);
    }
    // Leaving the block destroyed b, which gave up the last count without a Reset.
    EXPECT_EQ(d.last->heldMark.holders, 0u);
    // Freeing the entity now finds no handle to empty.
    DetachEntityForUndo(d.last, &d.list);
    DiscardUndo(&d.list);
}

}  // namespace
