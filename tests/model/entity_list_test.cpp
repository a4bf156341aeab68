#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "model/entity_list.h"
#include "platform/cp932_literal.h"

namespace {

// Stands in for the snap list: every entity added to the drawing gets a
// point, which the list's hooks switch off, on, and drop.
struct FakeSnap {
    std::map<Entity*, bool> active;  // entity -> its points are on
    std::vector<std::string> errors;
    std::vector<Entity*> freed;

    void Attach(EntityList& list)
    {
        list.onFree = [this](Entity* e) {
            if (active.erase(e) == 0)
                errors.push_back("freed an entity without points");
            freed.push_back(e);
        };
        list.onDetach = [this](Entity* e) {
            if (!active.count(e))
                errors.push_back("detached an unknown entity");
            active[e] = false;
        };
        list.onRestore = [this](Entity* e) {
            if (!active.count(e))
                errors.push_back("restored an unknown entity");
            active[e] = true;
        };
    }
};

class UndoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        snap.Attach(list);
        list.onMessage = [this](const std::string& text, bool beep) {
            messages.push_back(text);
            beeps += beep ? 1 : 0;
        };
    }

    // Adds an entity as the document's add services do: append, then collect
    // its snap points.
    Entity* Add(int type, Entity* parent = nullptr)
    {
        EntityAttr a;
        a.type = static_cast<std::int16_t>(type);
        Entity* e = nullptr;
        if (parent != nullptr)
            CreateChildEntity(nullptr, a, &list, kOwnerRoom, nullptr, 0, nullptr, nullptr, parent, &e);
        else
            CreateEntity(a, nullptr, &list, nullptr, 0, nullptr, nullptr, &e);
        snap.active[e] = true;
        return e;
    }
    Entity* Line() { return Add(kEntityLine); }
    Entity* Room(int children)
    {
        Entity* room = Add(kEntityRoomRect);
        for (int i = 0; i < children; ++i)
            Add(i == 0 ? kEntityRoomOutline : kEntityText, room);
        return room;
    }

    // The list in order, after checking its links.
    std::vector<Entity*> Order()
    {
        std::vector<Entity*> out;
        Entity* prev = nullptr;
        for (Entity* e = list.head; e != nullptr; e = e->next) {
            EXPECT_EQ(prev, e->prev);
            prev = e;
            out.push_back(e);
        }
        EXPECT_EQ(prev, list.tail);
        return out;
    }

    // The snap points are on exactly for the entities in the list, and no
    // hook reported a fault.
    void ExpectSnapConsistent()
    {
        std::map<Entity*, bool> expected;
        for (Entity* e : Order())
            expected[e] = true;
        for (const auto& [e, on] : snap.active) {
            if (on) {
                EXPECT_TRUE(expected.count(e)) << "points on for an entity outside the list";
            }
        }
        for (const auto& [e, on] : expected) {
            ASSERT_TRUE(snap.active.count(e)) << "an entity in the list lost its points";
            EXPECT_TRUE(snap.active[e]) << "points off for an entity in the list";
        }
        EXPECT_EQ(std::vector<std::string>{}, snap.errors);
    }

    // Replaces `old` by a new line, as the move tool does.
    Entity* Move(std::vector<Entity*> old)
    {
        DiscardUndo(&list);
        for (Entity* e : old)
            e->state = kStateMarked;
        Entity* first = nullptr;
        for (std::size_t i = 0; i < old.size(); ++i) {
            Entity* e = Line();
            if (first == nullptr)
                first = e;
        }
        DetachMarkedEntities(&list);
        if (first != nullptr && list.undoHead != nullptr) {
            list.copiesHead = first;
            list.undoState = kUndoReplaced;
        }
        return first;
    }

    // Copies `count` lines, recording the first.
    Entity* Copy(int count)
    {
        DiscardUndo(&list);
        Entity* first = nullptr;
        for (int i = 0; i < count; ++i) {
            Entity* e = Line();
            if (first == nullptr)
                first = e;
        }
        MarkUndoGroup(&list, first);
        return first;
    }

    EntityList list;
    FakeSnap snap;
    std::vector<std::string> messages;
    int beeps = 0;
};

using V = std::vector<Entity*>;

const std::string kError001 = "001:やり直しエラー！"_cp932;
const std::string kError002 = "002:やり直しエラー！"_cp932;
const std::string kError011 = "011:入換えエラー！"_cp932;

} // namespace

TEST_F(UndoTest, AddedLineUndoAndRedo)
{
    Entity* a = Line();
    Entity* b = Line();
    ToggleUndo(&list);
    EXPECT_EQ(V{a}, Order());
    EXPECT_EQ(kUndoDetached, list.undoState);
    EXPECT_EQ(b, list.undoHead);
    EXPECT_FALSE(snap.active[b]);
    ExpectSnapConsistent();
    ToggleUndo(&list);  // undo twice is redo
    EXPECT_EQ((V{a, b}), Order());
    EXPECT_EQ(kUndoReappended, list.undoState);
    ExpectSnapConsistent();
    ToggleUndo(&list);
    EXPECT_EQ(V{a}, Order());
    ExpectSnapConsistent();
    DiscardUndo(&list);
    EXPECT_EQ(V{b}, snap.freed);
    EXPECT_EQ(kUndoNone, list.undoState);
    EXPECT_EQ(nullptr, list.undoHead);
    ExpectSnapConsistent();
}

TEST_F(UndoTest, AddedRoomUndoTakesItsChildren)
{
    Entity* line = Line();
    Entity* room = Room(3);
    ToggleUndo(&list);
    EXPECT_EQ(V{line}, Order());
    ExpectSnapConsistent();
    Entity* later = nullptr;
    ToggleUndo(&list);
    const V order = Order();
    ASSERT_EQ(5u, order.size());
    EXPECT_EQ(room, order[1]);
    EXPECT_EQ(room, order[4]->parent);
    ExpectSnapConsistent();
    // Redo leaves the undo chain in the list: the next edit only forgets it.
    DiscardUndo(&list);
    EXPECT_TRUE(snap.freed.empty());
    later = Line();
    EXPECT_EQ(later, list.tail);
}

// A copy is undone as a whole, whatever its last entity is.
TEST_F(UndoTest, CopyUndoRemovesEveryCopy)
{
    Entity* original = Line();
    DiscardUndo(&list);
    Entity* first = Line();
    Line();
    Entity* room = Room(2);  // the copy ends with a child of a copied room
    MarkUndoGroup(&list, first);
    ASSERT_EQ(room, list.tail->parent);
    ToggleUndo(&list);
    EXPECT_EQ(V{original}, Order());
    EXPECT_EQ(first, list.undoHead);
    EXPECT_EQ(nullptr, list.copiesHead);
    ExpectSnapConsistent();
    ToggleUndo(&list);
    EXPECT_EQ(6u, Order().size());
    ExpectSnapConsistent();
    ToggleUndo(&list);
    EXPECT_EQ(V{original}, Order());
    DiscardUndo(&list);
    EXPECT_EQ(5u, snap.freed.size());
    ExpectSnapConsistent();
}

TEST_F(UndoTest, CopyOfThreeLinesAndCopyOfTheWholeList)
{
    Entity* first = Copy(3);
    ToggleUndo(&list);  // the copies were the whole list
    EXPECT_EQ(V{}, Order());
    EXPECT_EQ(first, list.undoHead);
    ExpectSnapConsistent();
    EXPECT_TRUE(HasUndo(&list));
    ToggleUndo(&list);  // the redo fills the empty list again
    EXPECT_EQ(Order().size(), 3u);
    EXPECT_EQ(first, list.head);
    EXPECT_EQ(kUndoReappended, list.undoState);
    ExpectSnapConsistent();
    ToggleUndo(&list);
    EXPECT_EQ(V{}, Order());
    DiscardUndo(&list);
    EXPECT_FALSE(HasUndo(&list));
    ToggleUndo(&list);  // nothing to toggle in an empty list without an undo
    EXPECT_EQ(V{}, Order());
    EXPECT_EQ(3u, snap.freed.size());
    ExpectSnapConsistent();
}

TEST_F(UndoTest, SecondCopyHeadIsRefused)
{
    Entity* a = Copy(1);
    Entity* b = Line();
    MarkUndoGroup(&list, b);
    EXPECT_EQ(std::vector<std::string>{kError011}, messages);
    EXPECT_EQ(1, beeps);
    EXPECT_EQ(a, list.copiesHead);
    MarkUndoGroup(&list, nullptr);
    EXPECT_EQ(1u, messages.size());
}

TEST_F(UndoTest, MoveUndoRedoAndDiscard)
{
    Entity* a = Line();
    Entity* b = Line();
    Entity* c = Line();
    Entity* b2 = Move({b});
    EXPECT_EQ((V{a, c, b2}), Order());
    EXPECT_EQ(kUndoReplaced, list.undoState);
    EXPECT_EQ(kStateNormal, b->state);
    ExpectSnapConsistent();
    ToggleUndo(&list);
    EXPECT_EQ((V{a, c, b}), Order());
    EXPECT_EQ(kUndoReplaceUndone, list.undoState);
    ExpectSnapConsistent();
    ToggleUndo(&list);
    EXPECT_EQ((V{a, c, b2}), Order());
    EXPECT_EQ(kUndoReplaced, list.undoState);
    ExpectSnapConsistent();
    ToggleUndo(&list);
    DiscardUndo(&list);  // the next edit frees the side that is out: the new line
    EXPECT_EQ(V{b2}, snap.freed);
    EXPECT_EQ((V{a, c, b}), Order());
    ExpectSnapConsistent();
    Entity* b3 = Move({b});
    DiscardUndo(&list);  // replaced entity out: freed
    EXPECT_EQ((V{b2, b}), snap.freed);
    EXPECT_EQ((V{a, c, b3}), Order());
    ExpectSnapConsistent();
}

// A replacement whose new entities are the whole list still undoes.
TEST_F(UndoTest, MoveOfEverythingUndoes)
{
    Entity* a = Line();
    Entity* b = Line();
    Entity* a2 = Move({a, b});
    ASSERT_EQ(a2, list.head);
    ToggleUndo(&list);
    EXPECT_EQ((V{a, b}), Order());
    EXPECT_TRUE(messages.empty());
    ExpectSnapConsistent();
    ToggleUndo(&list);
    EXPECT_EQ(a2, list.head);
    EXPECT_EQ(2u, Order().size());
    ExpectSnapConsistent();
    ToggleUndo(&list);
    EXPECT_EQ((V{a, b}), Order());
    DiscardUndo(&list);
    EXPECT_EQ(2u, snap.freed.size());
    ExpectSnapConsistent();
}

TEST_F(UndoTest, EmptyUndoChainReportsAndResets)
{
    Line();
    list.undoState = kUndoDetached;
    ToggleUndo(&list);
    EXPECT_EQ(std::vector<std::string>{kError001}, messages);
    EXPECT_EQ(0, beeps);
    EXPECT_EQ(kUndoNone, list.undoState);
    EXPECT_EQ(1u, Order().size());
}

TEST_F(UndoTest, DetachEntityAtEitherEndAndInTheMiddle)
{
    Line();
    Line();
    Line();
    for (std::size_t position : {0, 2, 1}) {  // head, tail, middle
        SCOPED_TRACE(position);
        V rest = Order();
        Entity* target = rest[position];
        rest.erase(rest.begin() + static_cast<long>(position));
        DiscardUndo(&list);
        DetachEntityForUndo(target, &list);
        EXPECT_EQ(rest, Order());
        EXPECT_EQ(target, list.undoHead);
        EXPECT_EQ(nullptr, target->prev);
        EXPECT_EQ(nullptr, target->next);
        EXPECT_EQ(kUndoDetached, list.undoState);
        ExpectSnapConsistent();
        ToggleUndo(&list);  // back at the end
        EXPECT_EQ(target, list.tail);
        ExpectSnapConsistent();
    }
    // Detaching an entity of a detached chain, even one that looks linked to
    // its neighbours, does nothing.
    Entity* d = Line();
    d->state = kStateMarked;
    list.head->state = kStateMarked;
    list.head->next->state = kStateMarked;
    DetachMarkedEntities(&list);
    Entity* inside = list.undoHead->next;
    ASSERT_NE(nullptr, inside->next);
    DetachEntityForUndo(inside, &list);
    DetachGroupForUndo(inside, &list);
    EXPECT_EQ(inside, list.undoHead->next);
    EXPECT_EQ(kUndoDetached, list.undoState);
    EXPECT_EQ(1u, Order().size());
    ExpectSnapConsistent();
}

TEST_F(UndoTest, DetachGroupTakesOwnerAndItsRunOnly)
{
    Entity* room = Room(2);
    Entity* line = Line();
    DiscardUndo(&list);
    DetachGroupForUndo(room, &list);  // the owner is the list's first entity
    EXPECT_EQ(V{line}, Order());
    EXPECT_EQ(room, list.undoHead);
    ASSERT_NE(nullptr, list.undoTail);
    EXPECT_EQ(room, list.undoTail->parent);
    EXPECT_EQ(nullptr, list.undoTail->next);
    ExpectSnapConsistent();
    ToggleUndo(&list);
    EXPECT_EQ(4u, Order().size());
    EXPECT_EQ(room, list.head->next);
    ExpectSnapConsistent();
    // An owner at the tail without children goes alone.
    DetachGroupForUndo(line, &list);
    EXPECT_EQ(line, list.undoHead);
    EXPECT_EQ(3u, Order().size());
    ExpectSnapConsistent();
    DiscardUndo(&list);
    EXPECT_EQ(V{line}, snap.freed);
}

TEST_F(UndoTest, DetachMarkedKeepsListOrder)
{
    std::vector<Entity*> e;
    for (int i = 0; i < 5; ++i)
        e.push_back(Line());
    for (int i : {0, 2, 4})
        e[i]->state = kStateMarked;
    EXPECT_EQ(&list, DetachMarkedEntities(&list));
    EXPECT_EQ((V{e[1], e[3]}), Order());
    EXPECT_EQ(kUndoDetached, list.undoState);
    V chain;
    for (Entity* x = list.undoHead; x != nullptr; x = x->next) {
        EXPECT_EQ(kStateNormal, x->state);
        chain.push_back(x);
    }
    EXPECT_EQ((V{e[0], e[2], e[4]}), chain);
    EXPECT_EQ(e[4], list.undoTail);
    ExpectSnapConsistent();
    ToggleUndo(&list);
    EXPECT_EQ((V{e[1], e[3], e[0], e[2], e[4]}), Order());
    ExpectSnapConsistent();
    DiscardUndo(&list);
    DetachMarkedEntities(&list);  // nothing marked
    EXPECT_EQ(kUndoNone, list.undoState);
    EXPECT_EQ(nullptr, list.undoHead);
}

// The edit sequences of a session, checked after every step.
TEST_F(UndoTest, MixedSequenceKeepsSnapListConsistent)
{
    Entity* a = Line();
    Room(2);
    Copy(2);
    ToggleUndo(&list);
    ExpectSnapConsistent();
    Entity* a2 = Move({a});
    ExpectSnapConsistent();
    ToggleUndo(&list);
    ExpectSnapConsistent();
    a->state = kStateMarked;
    DetachMarkedEntities(&list);  // a delete while the move's undo is held
    ExpectSnapConsistent();
    EXPECT_EQ(V{a2}, std::vector<Entity*>(snap.freed.end() - 1, snap.freed.end()));
    ToggleUndo(&list);
    ExpectSnapConsistent();
    Copy(1);
    ToggleUndo(&list);
    ToggleUndo(&list);
    ExpectSnapConsistent();
    DiscardUndo(&list);
    ExpectSnapConsistent();
}

TEST_F(UndoTest, PurgeAndUnlinkMarkedAtBothEnds)
{
    Entity* a = Line();
    Entity* b = Line();
    Entity* c = Line();
    Entity* d = Line();
    a->state = kStateMarked;
    d->state = kStateMarked;
    PurgeMarkedEntities(&list);
    EXPECT_EQ((V{b, c}), Order());
    EXPECT_EQ((V{a, d}), snap.freed);
    ExpectSnapConsistent();
    b->state = kStateMarked;
    c->state = kStateMarked;
    Entity* chain = UnlinkMarkedEntities(&list);
    EXPECT_EQ(V{}, Order());
    ASSERT_EQ(b, chain);
    EXPECT_EQ(c, chain->next);
    EXPECT_EQ(nullptr, c->next);
    EXPECT_FALSE(snap.active[b]);
    FreeDetachedChain(&list, chain);
    EXPECT_EQ((V{a, d, b, c}), snap.freed);
    ExpectSnapConsistent();
}

// Removing the first copied entity for good moves the copy's start on.
TEST_F(UndoTest, PurgedCopyHeadDoesNotDangle)
{
    Entity* keep = Line();
    Entity* first = Copy(2);
    Entity* second = first->next;
    first->state = kStateMarked;
    PurgeMarkedEntities(&list);
    EXPECT_EQ(second, list.copiesHead);
    ToggleUndo(&list);
    EXPECT_EQ(V{keep}, Order());
    ExpectSnapConsistent();
}

TEST_F(UndoTest, FreeAllResetsCountersOnlyWhenItEmpties)
{
    Room(1);
    Add(kEntityPillar);
    Add(kEntityPart);
    ToggleUndo(&list);  // leaves a detached chain behind
    FreeAllEntities(&list);
    EXPECT_EQ(nullptr, list.head);
    EXPECT_EQ(nullptr, list.tail);
    EXPECT_EQ(nullptr, list.undoHead);
    EXPECT_EQ(kUndoNone, list.undoState);
    EXPECT_EQ(1, list.nextRoomSerial);
    EXPECT_EQ(1, list.nextObjectSerial);
    EXPECT_EQ(1, list.nextPartSerial);
    EXPECT_TRUE(snap.freed.empty());  // the caller clears the snap list
    list.nextRoomSerial = 5;
    FreeAllEntities(&list);
    EXPECT_EQ(5, list.nextRoomSerial);
    snap.active.clear();
}

// Every undo state: the list, the undo chain and the copies chain are each
// freed once (the sanitizers report a leak or a double free).
TEST_F(UndoTest, DeleteAllInEveryUndoState)
{
    struct { const char* name; int toggles; bool move; } cases[] = {
        {"copy pending", 0, false}, {"undone", 1, false}, {"redone", 2, false},
        {"replaced", 0, true},      {"replace undone", 1, true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Line();
        Entity* b = Line();
        if (k.move)
            Move({b});
        else
            Copy(2);
        for (int i = 0; i < k.toggles; ++i)
            ToggleUndo(&list);
        DeleteAllEntities(&list);
        EXPECT_EQ(nullptr, list.head);
        EXPECT_EQ(nullptr, list.undoHead);
        EXPECT_EQ(nullptr, list.copiesHead);
        EXPECT_EQ(kUndoNone, list.undoState);
        EXPECT_EQ(0, FreeEntityChain(nullptr, &list));
        snap.active.clear();
    }
}

// A room's label replaced: the new one takes the old one's very place among
// the room's children, and so does each after Undo and Redo, wherever the
// room is and whatever follows it; the new one carries the room's floats as
// the old one did.
TEST_F(UndoTest, ChildReplacementKeepsTheChildWithItsOwner)
{
    Entity* room = Room(3);  // outline, label, a second text
    Entity* outline = room->next;
    Entity* label = outline->next;
    Entity* other = label->next;
    Entity* after = Line();
    Entity* relabel = Add(kEntityText, room);  // added at the tail by the edit
    label->ownerClass = kOwnerRoom;
    label->aux1 = 2400.0f;
    label->aux2 = 150.0f;
    label->aux3 = 24.84f;
    ASSERT_TRUE(ReplaceChildForUndo(&list, label, relabel));
    EXPECT_EQ(relabel->ownerClass, kOwnerRoom);
    EXPECT_EQ(relabel->aux1, 2400.0f);
    EXPECT_EQ(relabel->aux2, 150.0f);
    EXPECT_EQ(relabel->aux3, 24.84f);
    EXPECT_EQ((V{room, outline, relabel, other, after}), Order());
    EXPECT_EQ(kUndoChildReplaced, list.undoState);
    ExpectSnapConsistent();
    ToggleUndo(&list);
    EXPECT_EQ((V{room, outline, label, other, after}), Order());
    EXPECT_EQ(kUndoChildReplaceUndone, list.undoState);
    ExpectSnapConsistent();
    ToggleUndo(&list);
    EXPECT_EQ((V{room, outline, relabel, other, after}), Order());
    ExpectSnapConsistent();
    DiscardUndo(&list);  // the old label goes for good
    EXPECT_EQ(V{label}, snap.freed);
    ExpectSnapConsistent();

    // Undone, the new one goes; a free entity or a stranger is refused.
    Entity* third = Add(kEntityText, room);
    ASSERT_TRUE(ReplaceChildForUndo(&list, relabel, third));
    ToggleUndo(&list);
    DiscardUndo(&list);
    EXPECT_EQ((V{label, third}), snap.freed);
    EXPECT_EQ((V{room, outline, relabel, other, after}), Order());
    EXPECT_FALSE(ReplaceChildForUndo(&list, after, relabel));
    EXPECT_FALSE(ReplaceChildForUndo(&list, relabel, relabel));
    ExpectSnapConsistent();
    EXPECT_TRUE(messages.empty());

    // The new child deleted for good before an Undo: reported, nothing lost.
    Entity* fourth = Add(kEntityText, room);
    ASSERT_TRUE(ReplaceChildForUndo(&list, relabel, fourth));
    fourth->state = kStateMarked;
    PurgeMarkedEntities(&list);
    ToggleUndo(&list);
    EXPECT_EQ(std::vector<std::string>{kError002}, messages);
    EXPECT_EQ(kUndoNone, list.undoState);
    EXPECT_EQ((V{room, outline, other, after}), Order());
    ExpectSnapConsistent();
}

// The states of a child replacement are freed once each too.
TEST_F(UndoTest, DeleteAllAfterAChildReplacement)
{
    for (int toggles : {0, 1, 2}) {
        SCOPED_TRACE(toggles);
        Entity* room = Room(2);
        Entity* replacement = Add(kEntityText, room);
        ASSERT_TRUE(ReplaceChildForUndo(&list, room->next->next, replacement));
        for (int i = 0; i < toggles; ++i)
            ToggleUndo(&list);
        DeleteAllEntities(&list);
        EXPECT_EQ(nullptr, list.undoHead);
        EXPECT_EQ(nullptr, list.copiesHead);
        snap.active.clear();
    }
}

TEST_F(UndoTest, SumRoomAreaByFloorLeavesOutRoomsMarkedForRemoval)
{
    EXPECT_EQ(0.0f, SumRoomArea(&list, 0));
    Entity* r1 = Add(kEntityRoomRect);
    Entity* r2 = Add(kEntityRoomLines);
    Entity* r3 = Add(kEntityRoomRect);
    Entity* r4 = Add(kEntityRoomRect);
    Entity* line = Line();
    r1->aux3 = 10.5f;
    r1->state = kStateSelected;
    r2->aux3 = 4.0f;
    r2->state = kStateMarked;  // replaced by r4 in an edit under way
    r3->aux3 = 7.0f;
    r3->floor = 1;
    r4->aux3 = 4.0f;
    line->aux3 = 100.0f;
    EXPECT_EQ(14.5f, SumRoomArea(&list, 0));
    EXPECT_EQ(7.0f, SumRoomArea(&list, 1));
    EXPECT_EQ(0.0f, SumRoomArea(&list, 2));
}

TEST_F(UndoTest, OnceTheUndoHasEndedOnlyAnAppendGivesSomethingToUndo)
{
    Entity* a = Line();
    Entity* b = Line();
    EXPECT_TRUE(HasUndo(&list));
    // Ended (a drawing just opened, a switch of CAD drawing mode): nothing
    // to cut.
    DiscardUndo(&list);
    EXPECT_FALSE(HasUndo(&list));
    ToggleUndo(&list);
    EXPECT_EQ((V{a, b}), Order());
    EXPECT_EQ(kUndoNone, list.undoState);

    // A replacement that appends and then takes out: its undo swaps both.
    a->state = kStateMarked;
    Entity* c = Line();
    DetachMarkedEntities(&list);
    EXPECT_EQ((V{b, c}), Order());
    list.copiesHead = c;
    list.undoState = kUndoReplaced;
    ToggleUndo(&list);
    EXPECT_EQ((V{b, a}), Order());

    // An edit that adds and finds nothing to take out keeps its add to undo.
    DiscardUndo(&list);
    Entity* d = Line();
    DetachMarkedEntities(&list);
    EXPECT_TRUE(HasUndo(&list));
    ToggleUndo(&list);
    EXPECT_EQ((V{b, a}), Order());
    EXPECT_EQ(d, list.undoHead);
    ExpectSnapConsistent();
}
