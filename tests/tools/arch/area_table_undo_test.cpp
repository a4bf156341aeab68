// The area table shown and taken away between edits, in the running
// program: one Edit/Undo after a drag of everything gives exactly the
// drawing before the drag, whatever the table went through before.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/chenge_room_dlg.h"
#include "platform/dialog.h"
#include "platform/keys.h"
#include "tests/tools/arch/plan_fixture.h"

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

class AreaTableUndoTest : public PlanToolTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PlanToolTest::SetUp());
        previousDialog = qv::SetModalDialogHook([this](qv::Dialog& d) { return answer ? answer(d) : qv::kIdCancel; });
    }
    void TearDown() override
    {
        qv::SetModalDialogHook(previousDialog);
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

    std::function<int(qv::Dialog&)> answer;

private:
    qv::ModalDialogHook previousDialog;
};

TEST_F(AreaTableUndoTest, OneUndoAfterADragGivesTheDrawingBeforeIt)
{
    struct Case {
        const char* name;
        int toggles;  // the area table command given this often after it is placed
        std::function<int(qv::Dialog&)> answer;
    };
    const auto pattern = [](qv::Dialog& d) {
        const qv::DialogRect r = d.ItemWindowRect(CChengeRoomDlg::kFirstPatternSwatch + 3);
        for (const auto action : {qv::Dialog::MouseAction::down, qv::Dialog::MouseAction::up})
            qv::test::MouseOnDialog(d, qv::MouseButton::left, action, r.x + r.width / 2, r.y + r.height / 2);
        return qv::kIdOk;
    };
    const Case cases[] = {
        {"taken away, the dialog changed", 1, pattern},
        {"taken away, shown and taken away, the dialog changed", 3, pattern},
        {"shown again, the dialog changed", 2, pattern},
        {"shown again, the dialog left as it opened", 2, [](qv::Dialog&) { return qv::kIdOk; }},
        {"shown again, the dialog cancelled", 4, [](qv::Dialog&) { return qv::kIdCancel; }},
        {"taken away, the dialog left as it opened", 1, [](qv::Dialog&) { return qv::kIdOk; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc->SetModifiedFlag(false);
        Command(qv::cmd::kFileNew);
        qv::test::ProcessEvents();
        AreaTableShown = 0;
        ToolSettings::roomTypeIndex = 1;
        Command(res::kToolRoomRect);
        ClickNode(0, 0);
        Move(Node(1, -1));
        ClickNode(3, -3);
        Command(res::kAreaTable);
        ClickNode(5, 2);
        ASSERT_EQ(OfType({kEntityAreaTable}).size(), 1u);
        for (int i = 0; i < c.toggles; ++i) {
            Command(res::kAreaTable);
            if (AreaTableShown != 0 && OfType({kEntityAreaTable}).empty())
                ClickNode(5, 2);
        }
        Command(res::kToolSelect);
        answer = c.answer;
        DoubleClick(Node(1, -1));
        answer = nullptr;
        Click(Node(-4, 4));

        const std::vector<Fields> before = Drawing();
        Key('A', qv::kModControl);
        Drag(Node(1, -2), Node(2, -2));
        Command(qv::cmd::kEditUndo);
        EXPECT_EQ(Drawing(), before);
        ExpectNoFeedbackLeft();
    }
}

}  // namespace
