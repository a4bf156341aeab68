// The area table shown and taken away between edits, in the running
// program: one Edit/Undo after a drag of everything gives exactly the
// drawing before the drag, whatever the table went through before.
#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "dialogs/chenge_room_dlg.h"
#include "platform/dialog.h"
#include "platform/keys.h"
#include "tests/tools/arch/plan_fixture.h"
#include "tests/view/dialog_mouse.h"

namespace {

struct Fields {
    int type = 0, subtype = 0, word2 = 0, word3 = 0, state = 0, parentType = 0;
    float aux1 = 0, aux2 = 0, aux3 = 0;
    COLORREF colour = 0;
    std::vector<float> values;
    std::string text;
    bool operator==(const Fields&) const = default;
    bool operator<(const Fields& o) const
    {
        return std::tie(type, subtype, word2, word3, values, text) <
               std::tie(o.type, o.subtype, o.word2, o.word3, o.values, o.text);
    }
};

std::ostream& operator<<(std::ostream& out, const Fields& f)
{
    out << "type " << f.type << " state " << f.state << " of " << f.parentType << " values";
    for (float v : f.values)
        out << ' ' << v;
    return out;
}

class AreaTableUndoTest : public PlanToolTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PlanToolTest::SetUp());
        AnswerModalDialogs();
    }
    void TearDown() override
    {
        PlanToolTest::TearDown();
        AreaTableShown = 0;
    }
    // The drawing's entities, in any order.
    std::vector<Fields> Drawing() const
    {
        std::vector<Fields> fields;
        for (const Entity* e = doc->m_entities.head; e; e = e->next)
            fields.push_back(Fields{e->type, e->subtype, e->word2, e->word3, e->state,
                                    e->parent != nullptr ? e->parent->type : 0, e->aux1, e->aux2, e->aux3,
                                    e->colour, e->values, e->text});
        std::sort(fields.begin(), fields.end());
        return fields;
    }

    // A new drawing holding one room of the second type, from node (0, 0)
    // to node (3, -3), with the area table hidden.
    void NewDrawingWithOneRoom()
    {
        doc->SetModifiedFlag(false);
        Command(qv::cmd::kFileNew);
        qv::test::ProcessEvents();
        AreaTableShown = 0;
        ToolSettings::roomTypeIndex = 1;
        Command(res::kToolRoomRect);
        ClickNode(0, 0);
        Move(Node(1, -1));
        ClickNode(3, -3);
    }

    // The dialogs' answer kept by ProgramTest, by this fixture's name.
    std::function<int(qv::Dialog&)>& answer = answerDialog;
};

// The table taken away by its command (once, or after it was shown again
// and taken away again), a double click on the room answered, the command
// armed once more, everything selected and dragged: the release places the
// table and, for the select tool, ends a click; it moves nothing. One Undo
// takes the table back and nothing else: the drawing before the drag.
TEST_F(AreaTableUndoTest, OneUndoAfterADragGivesTheDrawingBeforeIt)
{
    for (const int toggles : {1, 3}) {
        SCOPED_TRACE(toggles);
        NewDrawingWithOneRoom();
        Command(res::kAreaTable);
        ClickNode(5, 2);
        ASSERT_EQ(OfType({kEntityAreaTable}).size(), 1u);
        for (int i = 0; i < toggles; ++i) {
            Command(res::kAreaTable);
            if (AreaTableShown != 0 && OfType({kEntityAreaTable}).empty())
                ClickNode(5, 2);
        }
        ASSERT_TRUE(OfType({kEntityAreaTable}).empty());
        Command(res::kToolSelect);
        answer = [](qv::Dialog&) { return qv::kIdOk; };
        DoubleClick(Node(1, -1));
        answer = nullptr;
        Command(res::kAreaTable);
        ASSERT_EQ(view->bandPurpose, 3) << "armed to place the table";
        const std::vector<Fields> before = Drawing();
        const std::vector<Entity*> rooms = OfType({kEntityRoomRect});

        Key('A', qv::kModControl);
        Drag(Node(1, -2), Node(2, -2));
        ASSERT_EQ(OfType({kEntityAreaTable}).size(), 1u) << "the release placed the table";
        EXPECT_EQ(OfType({kEntityRoomRect}), rooms) << "and moved nothing";
        ExpectNoFeedbackLeft();
        Command(qv::cmd::kEditUndo);
        EXPECT_EQ(Drawing(), before);
        EXPECT_TRUE(OfType({kEntityAreaTable}).empty());
        ExpectNoFeedbackLeft();
    }
}

// Random sessions of the table command, clicks, double clicks answered,
// drags of everything and undos, with fixed seeds: after every step
// that changes the drawing, one Undo gives the drawing before it and the
// redo the drawing after it.
TEST_F(AreaTableUndoTest, RandomSessionsOfTheTableDialogsAndDragsUndoOneStepAtATime)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        const auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        NewDrawingWithOneRoom();
        Command(res::kToolSelect);
        std::string steps;
        for (int step = 0; step < 14; ++step) {
            const std::vector<Fields> before = Drawing();
            const int kind = pick(6);
            steps += std::to_string(kind);
            switch (kind) {
            case 0: Command(res::kAreaTable); break;
            case 1: ClickNode(pick(8) - 2, pick(6) - 2); break;
            case 2:
                answer = pick(2) == 0 ? std::function<int(qv::Dialog&)>([](qv::Dialog&) { return qv::kIdOk; })
                                      : [](qv::Dialog& d) {
                                            ClickControl(d, CChengeRoomDlg::kFirstPatternSwatch + 2);
                                            return qv::kIdOk;
                                        };
                DoubleClick(Node(1, -1));
                answer = nullptr;
                break;
            case 3:
                Key('A', qv::kModControl);
                Drag(Node(1, -2), Node(1 + pick(3) - 1, -2 + pick(3) - 1));
                break;
            case 4: Command(qv::cmd::kEditUndo); break;
            default: Click(Node(-4, 4)); break;
            }
            Command(res::kToolSelect);
            const std::vector<Fields> after = Drawing();
            if (kind == 0) {
                // Taking the table away is no edit Undo takes back: the next
                // Undo never brings the table back.
                if (AreaTableShown == 0 && !OfType({kEntityAreaTable}).size()) {
                    Command(qv::cmd::kEditUndo);
                    EXPECT_TRUE(OfType({kEntityAreaTable}).empty()) << "steps " << steps;
                    Command(qv::cmd::kEditUndo);
                }
                continue;
            }
            if (after == before || kind == 4)
                continue;
            Command(qv::cmd::kEditUndo);
            EXPECT_EQ(Drawing(), before) << "steps " << steps;
            Command(qv::cmd::kEditUndo);
            EXPECT_EQ(Drawing(), after) << "steps " << steps << ", redone";
            if (HasFailure())
                return;
        }
    }
}

}  // namespace
