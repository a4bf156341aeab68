// Edits that replace entities, in the running program: a room's label
// replaced keeps its place among its room's children (in CAD drawing mode
// too, where the wall lines follow the rooms) and the floats it carries from
// its room, through the text dialog, the select tool's drag, undo and redo;
// a room whose label shows an area it had before keeps its label through an
// unchanged OK and never gets two sizes; a guide line dragged stays a guide.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/change_line_dlg.h"
#include "dialogs/change_text_dlg.h"
#include "dialogs/chenge_room_dlg.h"
#include "model/room_label.h"
#include "platform/cp932_literal.h"
#include "platform/dialog.h"
#include "platform/keys.h"
#include "tests/model/drawing_fields.h"
#include "tests/tools/arch/plan_fixture.h"
#include "tests/view/dialog_mouse.h"

namespace {

class ReplacedEntitiesTest : public PlanToolTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PlanToolTest::SetUp());
        AnswerModalDialogs();
    }
    void TearDown() override
    {
        PlanToolTest::TearDown();
        CadMode = 0;
    }

    // The drawing in list order (a selection by the edit is not compared).
    std::vector<EntityFieldsInList> Drawing() const { return DrawingFields(doc->m_entities); }
    int PlaceOf(const Entity* wanted) const
    {
        int i = 0;
        for (const Entity* e = doc->m_entities.head; e; e = e->next, ++i)
            if (e == wanted)
                return i;
        return -1;
    }
    Entity* LabelOf(const Entity* room) const
    {
        for (Entity* c : ChildrenOf(room))
            if (c->type == kEntityText)
                return c;
        return nullptr;
    }
    qv::Point OnLabel(const Entity& label) const
    {
        return Device(label.values[0] + 170.0f, label.values[1] + 170.0f);
    }
    void Rectangle(int i0, int j0, int i1, int j1)
    {
        Command(res::kToolRoomRect);
        ClickNode(i0, j0);
        Move(Node((i0 + i1) / 2, (j0 + j1) / 2));
        ClickNode(i1, j1);
    }
    void Undo() { Command(qv::cmd::kEditUndo); }
    // The label double-clicked and its text dialog answered OK with `text`.
    void WriteLabel(const Entity& label, const std::string& text)
    {
        answer = [text](qv::Dialog& d) {
            d.SetItemText(CChangeTextDlg::kStringEdit, text);
            d.SimulateNotify(qv::kIdOk, qv::Notify::clicked);
            return qv::kIdOk;
        };
        DoubleClick(OnLabel(label));
        answer = nullptr;
    }

    // The dialogs' answer and count kept by ProgramTest, by this fixture's names.
    std::function<int(qv::Dialog&)>& answer = answerDialog;
    int& dialogs = dialogsShown;
};

// The room drawn in CAD drawing mode after one drawn outside it: its wall
// lines stand behind its run. Its label replaced by the text dialog (in the
// mode and after it) or moved by the select tool stands where the old one
// stood, with its room's floats, and so does the old one after Undo and the
// new one after Redo.
TEST_F(ReplacedEntitiesTest, AReplacedLabelKeepsItsPlaceAndItsRoomsFloats)
{
    ToolSettings::roomMode = kRoomModeRect;
    ToolSettings::roomTypeIndex = 1;
    struct Case {
        const char* name;
        bool cadMode;  // still on for the edit
        std::function<void(const Entity& label)> edit;
    };
    const auto renamed = [this](const Entity& label) { WriteLabel(label, "居間"_cp932); };
    const Case cases[] = {
        {"the text dialog's OK on a new text", true, renamed},
        {"the text dialog's OK on a new text, the mode left", false, renamed},
        {"the select tool's drag of the label alone, the mode left", false,
         [this](const Entity& label) {
             const qv::Point at = OnLabel(label);
             Click(at);
             ASSERT_EQ(label.state, kStateSelected);
             Drag(at, {at.x + 30, at.y + 20});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc->SetModifiedFlag(false);
        Command(qv::cmd::kFileNew);
        qv::test::ProcessEvents();
        // The way a user came to it: a pillar in CAD drawing mode taken back,
        // a room outside the mode, then one in it.
        Command(res::kCadMode);
        ASSERT_NE(CadMode, 0);
        Command(res::kToolPillar);
        ClickNode(6, 2);
        for (int i = 0; i < 3; ++i)
            Undo();
        Command(res::kCadMode);
        ASSERT_EQ(CadMode, 0);
        Rectangle(-5, 0, -2, -3);
        Command(res::kCadMode);
        ASSERT_NE(CadMode, 0);
        Rectangle(0, 0, 4, -3);
        if (!c.cadMode)
            Command(res::kCadMode);
        Command(res::kToolSelect);
        const std::vector<Entity*> rooms = OfType({kEntityRoomRect});
        ASSERT_EQ(rooms.size(), 2u);
        Entity* room = rooms.back();
        Entity* label = LabelOf(room);
        ASSERT_NE(label, nullptr);
        ASSERT_EQ(FindChildOutOfPlace(doc->m_entities), nullptr);
        const int place = PlaceOf(label);
        const std::size_t count = EntityCount();
        const std::vector<EntityFieldsInList> before = Drawing();

        c.edit(*label);
        Entity* edited = LabelOf(room);
        ASSERT_NE(edited, nullptr);
        ASSERT_NE(edited, label);
        EXPECT_EQ(FindChildOutOfPlace(doc->m_entities), nullptr);
        EXPECT_EQ(PlaceOf(edited), place);
        EXPECT_EQ(EntityCount(), count);
        EXPECT_EQ(edited->aux1, room->aux1);
        EXPECT_EQ(edited->aux2, room->aux2);
        EXPECT_EQ(edited->aux3, room->aux3);
        EXPECT_EQ(edited->ownerClass, label->ownerClass);
        ExpectNoFeedbackLeft("after the edit");
        const std::vector<EntityFieldsInList> after = Drawing();

        Undo();
        EXPECT_EQ(Drawing(), before) << "one Undo gives the drawing before";
        EXPECT_EQ(FindChildOutOfPlace(doc->m_entities), nullptr);
        ExpectNoFeedbackLeft("after the undo");
        Undo();
        EXPECT_EQ(Drawing(), after) << "the redo gives the edit again";
        ExpectNoFeedbackLeft("after the redo");
    }
}

// 洋室 of 3640 x 4550 mm, one corner dragged in, its label written "洋室10"
// by the user (the size it had). OK on its unchanged dialog changes
// nothing; a pattern chosen there gives the label of the area now, the old
// size gone from the name, however often it is done.
TEST_F(ReplacedEntitiesTest, ARoomLabelWithAnOldSizeIsNeverWrittenTwice)
{
    ToolSettings::roomMode = kRoomModeRect;
    ToolSettings::roomTypeIndex = 1;
    Rectangle(0, 0, 4, -5);
    Command(res::kToolSelect);
    ASSERT_EQ(OfType({kEntityRoomRect}).size(), 1u);
    ASSERT_EQ(LabelOf(OfType({kEntityRoomRect})[0])->text, std::string("洋室10"_cp932));

    // The corner at node (4, -5) dragged to node (3, -4).
    Click(Node(1, -1));
    ASSERT_EQ(OfType({kEntityRoomRect})[0]->state, kStateSelected);
    Press(Node(4, -5));
    MoveAlong(Node(4, -5), Node(3, -4), qv::kMkLButton);
    Release(Node(3, -4));
    Click(Node(-3, 3));
    ASSERT_EQ(OfType({kEntityRoomRect}).size(), 1u);
    Entity* room = OfType({kEntityRoomRect})[0];
    const double area = OutlineAreaMm2(room->values);
    ASSERT_LT(area, 3640.0 * 4550.0 - 1.0) << "the corner moved";
    WriteLabel(*LabelOf(room), "洋室10"_cp932);
    ASSERT_EQ(LabelOf(room)->text, std::string("洋室10"_cp932));

    const std::vector<EntityFieldsInList> before = Drawing();
    const int undoState = doc->m_entities.undoState;
    for (int i = 0; i < 2; ++i) {
        answer = [](qv::Dialog&) { return qv::kIdOk; };
        DoubleClick(Node(1, -1));
        EXPECT_EQ(Drawing(), before) << "OK " << i + 1 << " on the unchanged dialog";
        EXPECT_EQ(doc->m_entities.undoState, undoState);
    }
    for (int pattern : {3, 4}) {
        answer = [pattern](qv::Dialog& d) {
            ClickControl(d, CChengeRoomDlg::kFirstPatternSwatch + pattern);
            return qv::kIdOk;
        };
        DoubleClick(Node(1, -1));
        ASSERT_EQ(OfType({kEntityRoomRect}).size(), 1u);
        room = OfType({kEntityRoomRect})[0];
        EXPECT_EQ(room->word2 / 100, pattern);
        EXPECT_EQ(LabelOf(room)->text, std::string("洋室"_cp932) + JoText(area)) << "pattern " << pattern;
    }
    answer = nullptr;
    ExpectNoFeedbackLeft();
}

// A guide line keeps its ends far out and its layout when the select tool
// drags it: a horizontal one only goes up or down, a vertical one only
// sideways. Its dialog's OK afterwards changes nothing.
TEST_F(ReplacedEntitiesTest, ADraggedGuideStaysAGuide)
{
    struct Case {
        const char* name;
        int type;
        std::function<void(qv::Point on)> move;
    };
    const Case cases[] = {
        {"a horizontal guide dragged with the select tool", kEntityHGuide,
         [this](qv::Point on) {
             Click(on);
             Drag(on, {on.x + 40, on.y + 40});
         }},
        {"a vertical guide dragged with the select tool", kEntityVGuide,
         [this](qv::Point on) {
             Click(on);
             Drag(on, {on.x + 40, on.y + 40});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc->SetModifiedFlag(false);
        Command(qv::cmd::kFileNew);
        qv::test::ProcessEvents();
        const bool horizontal = c.type == kEntityHGuide;
        const float at = horizontal ? NodeY(0) + pitch / 3 : NodeX(0) + pitch / 3;
        EntityAttr a;
        a.type = static_cast<std::int16_t>(c.type);
        a.valueCount = 4;
        const std::int16_t tags[] = {kTagX, kTagY, kTagX2, kTagY2};
        const float far = 9999999.0f;
        const float values[] = {horizontal ? -far : at, horizontal ? at : -far, horizontal ? far : at,
                                horizontal ? at : far};
        ASSERT_NE(doc->AddEntity(a, tags, 0, values, nullptr, nullptr), nullptr);
        DiscardUndo(&doc->m_entities);
        Command(res::kToolSelect);
        view->PaintWindow();
        const qv::Point on = horizontal ? Device(NodeX(0) + pitch / 2, at) : Device(at, NodeY(0) + pitch / 2);

        c.move(on);
        const std::vector<Entity*> guides = OfType({c.type});
        ASSERT_EQ(guides.size(), 1u);
        const Entity* guide = guides[0];
        ASSERT_EQ(guide->values.size(), 4u);
        if (horizontal) {
            EXPECT_EQ(guide->values[0], -far);
            EXPECT_EQ(guide->values[2], far);
            EXPECT_NE(guide->values[1], at) << "moved up or down";
            EXPECT_EQ(guide->values[1], guide->values[3]);
        } else {
            EXPECT_EQ(guide->values[1], -far);
            EXPECT_EQ(guide->values[3], far);
            EXPECT_NE(guide->values[0], at) << "moved sideways";
            EXPECT_EQ(guide->values[0], guide->values[2]);
        }
        ExpectNoFeedbackLeft(c.name);

        const std::vector<EntityFieldsInList> before = Drawing();
        const qv::Point now = horizontal ? Device(NodeX(0) + pitch / 2, guide->values[1])
                                         : Device(guide->values[0], NodeY(0) + pitch / 2);
        dialogs = 0;
        answer = [](qv::Dialog&) { return qv::kIdOk; };
        DoubleClick(now);
        answer = nullptr;
        EXPECT_EQ(dialogs, 1);
        EXPECT_EQ(Drawing(), before) << "OK on the unchanged dialog";
    }
}

}  // namespace
