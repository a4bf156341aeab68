// Children follow their owner in the list: the check that finds a child out
// of its owner's run, the grouping that a read ends with, and the list's
// edits, undo and redo keeping the runs whole (the reads: qvl_read_test).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "model/entity_list.h"
#include "model/qvl_file.h"
#include "tests/model/doc_builders.h"

namespace {

// A list laid out as `parents` says: one line per entry, parented to the
// entry of that index (-1 none); `generated` entries become lines CAD
// drawing mode made for a wall (their parent a wall).
struct Layout {
    Layout(std::vector<int> parents, std::vector<int> walls = {}) : parents(std::move(parents)), walls(std::move(walls)) {}
    std::vector<int> parents;
    std::vector<int> walls;  // indexes that are walls
};

std::vector<Entity*> Build(EntityList& list, const Layout& layout)
{
    std::vector<Entity*> e;
    for (std::size_t i = 0; i < layout.parents.size(); ++i) {
        Entity* x = AddListLine(list, 0, 0, 100, static_cast<float>(i));
        for (int w : layout.walls)
            if (w == static_cast<int>(i))
                x->type = kEntityWall;
        e.push_back(x);
    }
    for (std::size_t i = 0; i < layout.parents.size(); ++i)
        if (layout.parents[i] >= 0)
            e[i]->parent = e[static_cast<std::size_t>(layout.parents[i])];
    return e;
}

int IndexOf(const std::vector<Entity*>& e, const Entity* x)
{
    for (std::size_t i = 0; i < e.size(); ++i)
        if (e[i] == x)
            return static_cast<int>(i);
    return -1;
}

TEST(OwnerRuns, TheCheckFindsTheFirstChildOutOfItsOwnersRun)
{
    struct Case {
        const char* what;
        Layout layout;
        int outOfPlace;  // index, -1 for none
    };
    const Case cases[] = {
        {"nothing but free entities", {{-1, -1, -1}}, -1},
        {"an owner and its run", {{-1, 0, 0, -1}}, -1},
        {"two owners each with its run", {{-1, 0, -1, 2, 2}}, -1},
        {"a part, its member and the member's child", {{-1, 0, 1, 0, -1}}, -1},
        {"a child before its owner", {{1, -1}}, 0},
        {"a free entity splitting the run", {{-1, 0, -1, 0}}, 3},
        {"a child after another owner", {{-1, -1, 0, 1}}, 2},
        {"a child after its owner's run ended in a deeper one", {{-1, 0, 1, -1, 1}}, 4},
        {"CAD lines of a wall at the tail", {{-1, -1, 0, 0}, {0}}, -1},
        {"a CAD line splitting a run", {{-1, 0, -1, 2, 0}, {2}}, 4},
    };
    for (const Case& c : cases) {
        EntityList list;
        const std::vector<Entity*> e = Build(list, c.layout);
        EXPECT_EQ(IndexOf(e, FindChildOutOfPlace(list)), c.outOfPlace) << c.what;
    }
}

TEST(OwnerRuns, GroupingMovesEachChildToTheEndOfItsOwnersRunAndKeepsTheRest)
{
    EntityList list;
    // 0 owner, 1 free, 2 child of 0, 3 child of 4 (ahead of it), 4 owner,
    // 5 child of 0, 6 child of 5 (a member's child).
    const std::vector<Entity*> e = Build(list, {{-1, -1, 0, 4, -1, 0, 5}});
    const std::uint64_t before = list.layoutSerial;
    GroupChildrenWithOwners(&list);
    std::vector<int> order;
    for (const Entity* x = list.head; x; x = x->next)
        order.push_back(IndexOf(e, x));
    EXPECT_EQ(order, (std::vector<int>{0, 2, 5, 6, 1, 4, 3}));
    EXPECT_EQ(FindChildOutOfPlace(list), nullptr);
    EXPECT_NE(list.layoutSerial, before);
    EXPECT_EQ(list.tail, e[3]);
    EXPECT_EQ(list.head->prev, nullptr);
    for (const Entity* x = list.head; x && x->next; x = x->next)
        EXPECT_EQ(x->next->prev, x);

    // In order already: nothing moves, the layout stays.
    const std::uint64_t grouped = list.layoutSerial;
    GroupChildrenWithOwners(&list);
    EXPECT_EQ(list.layoutSerial, grouped);

    // A child whose owner is not in the list stays where it is.
    EntityList other;
    const std::vector<Entity*> o = Build(other, {{-1, -1}});
    o[0]->parent = e[0];
    GroupChildrenWithOwners(&other);
    EXPECT_EQ(other.head, o[0]);
}

TEST(OwnerRuns, UndoAndRedoKeepTheRunsWhole)
{
    // Each edit of the list functions, undone and redone: the runs stay
    // whole at every step.
    struct Case {
        const char* what;
        void (*edit)(EntityList& list, const std::vector<Entity*>& e);
    };
    const Case cases[] = {
        {"an owner with its run detached",
         [](EntityList& l, const std::vector<Entity*>& e) { DetachGroupForUndo(e[2], &l); }},
        {"owners and children marked and detached",
         [](EntityList& l, const std::vector<Entity*>& e) {
             for (int i : {0, 1, 5})
                 e[static_cast<std::size_t>(i)]->state = kStateMarked;
             DetachMarkedEntities(&l);
         }},
        {"a child replaced within its run",
         [](EntityList& l, const std::vector<Entity*>& e) {
             Entity* added = AddListLine(l, 5, 5, 6, 6);
             added->parent = e[2];
             ReplaceChildForUndo(&l, e[3], added);
         }},
        {"an owner and its run replaced",
         [](EntityList& l, const std::vector<Entity*>& e) {
             Entity* owner = AddListLine(l, 7, 7, 8, 8);
             AddListLine(l, 7, 7, 9, 9)->parent = owner;
             e[2]->state = e[3]->state = e[4]->state = kStateMarked;
             DetachMarkedEntities(&l);
             l.copiesHead = owner;
             l.undoState = kUndoReplaced;
         }},
    };
    for (const Case& c : cases) {
        EntityList list;
        // 0 owner, 1 its child, 2 owner, 3 and 4 its children, 5 free.
        const std::vector<Entity*> e = Build(list, {{-1, 0, -1, 2, 2, -1}});
        DiscardUndo(&list);
        c.edit(list, e);
        EXPECT_EQ(FindChildOutOfPlace(list), nullptr) << c.what << ", the edit";
        ToggleUndo(&list);
        EXPECT_EQ(FindChildOutOfPlace(list), nullptr) << c.what << ", undone";
        ToggleUndo(&list);
        EXPECT_EQ(FindChildOutOfPlace(list), nullptr) << c.what << ", redone";
    }
}

// A child the file cannot give its owner (one of another class than its
// owner, from a damaged drawing) is written after the children it can, as
// the reader groups them: read back, the drawing saves to the same file.
TEST(OwnerRuns, ADrawingReadBackSavesToTheSameFile)
{
    EntityList list;
    const std::vector<Entity*> e = Build(list, {{-1, 0, 0}});
    e[0]->type = kEntityRoomRect;
    e[0]->ownerClass = kOwnerObject;  // a room of the objects' class
    e[0]->serial = 8;
    e[1]->ownerClass = kOwnerRoom;    // its outline, of the rooms' class
    e[1]->serial = 8;
    e[2]->ownerClass = kOwnerObject;
    e[2]->serial = 8;
    std::vector<std::uint8_t> first, second;
    ASSERT_EQ(EncodeQvlFile(list.head, QvlHeader(), first), QvlResult::ok);
    EntityList read;
    QvlHeader header;
    ASSERT_EQ(DecodeQvlFile(first, &header, &read), QvlResult::ok);
    EXPECT_EQ(FindChildOutOfPlace(read), nullptr);
    ASSERT_EQ(EncodeQvlFile(read.head, header, second), QvlResult::ok);
    EXPECT_EQ(first, second);
}

}  // namespace
