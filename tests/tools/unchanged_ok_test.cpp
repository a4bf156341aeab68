// OK on a property dialog whose fields were left as they opened, in the
// running program, for an entity of every kind with a dialog, each made by
// its own tool (or, where the tool takes more than clicks, added as it adds
// it): the drawing keeps every field of every entity (the floats
// that children carry included) in the same order, the undo of the tool's
// edit, the modified flag and the picture.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/room_info.h"
#include "platform/dialog.h"
#include "platform/keys.h"
#include "tests/model/drawing_fields.h"
#include "tests/tools/arch/test_room_types.h"
#include "tests/tools/draft/draft_fixture.h"

namespace {

// Drives the running program through one table of cases: each case draws or adds an entity, then
// double-clicks it and lets the dialog close with OK, and the state saved before the double-click
// is compared with the state after it. The fixture swaps the global room types for a test list and
// puts the old ones back at the end. It also installs the handler that answers the dialogs. Newest
// and OnFirstLine find the entity and a place to hit it. The cases share one document and view, so
// each starts with a new file.
class UnchangedOkTest : public DraftToolTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DraftToolTest::SetUp());
        // The room types are a global list that outlives the test, so a copy is kept for TearDown
        // to put back.
        savedTypes = TheRoomInfoList.records;
        TheRoomInfoList.records = TestRoomTypes();
        AnswerModalDialogs();
        // The handler returns OK without touching the dialog, so the fields go back just as the
        // dialog filled them.
        answerDialog = [](qv::Dialog&) { return qv::kIdOk; };
    }
    void TearDown() override
    {
        TheRoomInfoList.records = savedTypes;
        DraftToolTest::TearDown();
    }

    // A snapshot by value: it stays comparable even if OK replaces or frees an entity.
    std::vector<EntityFieldsInList> Drawing() const { return DrawingFields(doc->m_entities, {.state = true}); }
    Entity* Newest(int type) const
    {
        Entity* found = nullptr;
        // The loop does not stop at a match, so the last one in list order wins. Children are
        // passed over, as a child may have the type looked for. The result is null when nothing
        // matches.
        for (Entity* e = doc->m_entities.head; e; e = e->next)
            if (e->type == type && e->parent == nullptr)
                found = e;
        return found;
    }
    // The middle of the first line child of an object.
    qv::Point OnFirstLine(const Entity& owner) const
    {
        // The children of an object follow it directly in the list, so the walk ends at the first
        // entity with another parent.
        for (const Entity* e = owner.next; e && e->parent == &owner; e = e->next)
            if (e->type == kEntityLine)
                return Device((e->values[0] + e->values[2]) / 2, (e->values[1] + e->values[3]) / 2);
        // This failure is not fatal: the caller goes on with a zero point.
        ADD_FAILURE() << "no line among the children";
        return {};
    }

    // The dialogs counted by ProgramTest, by this fixture's name.
    int& dialogs = dialogsShown;

private:
    std::vector<RoomInfo> savedTypes;
};

TEST_F(UnchangedOkTest, EveryDialogsUnchangedOkChangesNothing)
{
    struct Case {
        const char* name;
        int type;  // the entity made: the newest of this type without an owner
        std::function<void()> make;
        // Takes the entity made and gives the device point to double-click, worked out from its
        // stored values where they matter.
        std::function<qv::Point(const Entity&)> at;
    };
    // The corners are not symmetric in y: the box is 3000 by 1200 and its diagonal crosses x = cx
    // at cy + 100, while (cx, cy) still lies inside it.
    const float x0 = cx - 1500, y0 = cy - 500, x1 = cx + 1500, y1 = cy + 700;
    // The index i is that of an x value, with its y right after it. It is captured by value
    // because the returned function outlives this call.
    const auto onPoint = [this](std::size_t i) {
        return [this, i](const Entity& e) { return Device(e.values[i], e.values[i + 1]); };
    };
    // The count comes from the values alone, so a tag list must be as long as they are; an empty
    // one is passed as null.
    const auto add = [this](int type, int subtype, int word3, std::vector<std::int16_t> tags, std::vector<float> values,
                            const char* text = nullptr) {
        EntityAttr a;
        a.type = static_cast<std::int16_t>(type);
        a.subtype = static_cast<std::int16_t>(subtype);
        a.word3 = static_cast<std::int16_t>(word3);
        a.valueCount = static_cast<std::int16_t>(values.size());
        // A fatal assertion leaves just this lambda, which must return void for it. The loop below
        // checks for that failure and ends the test.
        ASSERT_NE(doc->AddEntity(a, tags.empty() ? nullptr : tags.data(), 0x00A000, values.data(), text, nullptr),
                  nullptr);
        view->PaintWindow();
    };
    // The command goes first so that the clicks reach the chosen tool. The functions are captured
    // by value, but the clicks inside refer to locals of this test and must run before it ends.
    const auto plan = [this](int command, std::function<void()> clicks) {
        return [this, command, clicks] {
            Frame().SendCommand(command);
            clicks();
        };
    };
    const Case cases[] = {
        {"point", kEntityPoint,
         [&] {
             Choose(kToolKindPoint, kPointRowFree);
             Click(Device(x0, y0));
         },
         onPoint(0)},
        {"line", kEntityLine,
         [&] {
             Choose(kToolKindLine, kLineRowLine);
             Click(Device(x0, y0));
             ClickFrom(Device(x0, y0), Device(x1, y1));
         },
         [this](const Entity& e) { return Device((e.values[0] + e.values[2]) / 2, (e.values[1] + e.values[3]) / 2); }},
        {"spline", kEntitySpline,
         [&] {
             Choose(kToolKindCurve, kCurveRowSpline);
             qv::Point last = Device(x0, y0);
             Click(last);
             // Keeping the last point lets each click start where the one before it ended; the
             // right click is then placed relative to the fourth point.
             for (const qv::Point next : {Device(cx - 500, y1), Device(cx + 500, y0), Device(x1, y1)}) {
                 ClickFrom(last, next);
                 last = next;
             }
             RightClick({last.x + 40, last.y + 20});
         },
         onPoint(0)},
        {"circle", kEntityCircle,
         [&] {
             Choose(kToolKindCircle, kCircleRowRadius);
             Click(Device(cx, cy));
             ClickFrom(Device(cx, cy), Device(cx + 1000, cy));
         },
         [this](const Entity& e) { return Device(e.values[0] + e.values[2], e.values[1]); }},
        {"arc typed with a clockwise angle", kEntityArc,
         [&] {
             Choose(kToolKindCircle, kCircleRowArcRadius);
             Click(Device(cx, cy));
             Move(Device(cx + 300, cy));
             TypeNumber(Device(cx + 300, cy), 800.0f);
             TypeNumber(Device(cx + 300, cy), 45.0f);
             // Going clockwise from 45 degrees, the arc passes 0 degrees, so the double-click at
             // (cx + 800, cy) falls on it.
             TypeNumber(Device(cx + 300, cy), -90.0f);
         },
         [this](const Entity& e) { return Device(e.values[0] + e.values[2], e.values[1]); }},
        {"box", kEntityPolygon,
         [&] {
             Choose(kToolKindBox, kBoxRowBox);
             Click(Device(x0, y0));
             ClickFrom(Device(x0, y0), Device(x1, y1));
         },
         onPoint(0)},
        {"text", kEntityText,
         [&] {
             Choose(kToolKindText, kTextRowText);
             Click(Device(x0, y0));
             qv::test::TypeInViewEditBox(Window(), "平面図");
             qv::test::KeyInViewEditBox(Window(), qv::vk::kReturn);
         },
         [this](const Entity& e) { return Device(e.values[0] + 200, e.values[1] + 200); }},
        {"distance dimension", kEntityDimension,
         [&] {
             // The line gives the dimension two end points to measure between, and is painted
             // before they are clicked.
             AddDocLine(*doc, x0, y0, x1, y0);
             view->PaintWindow();
             Choose(kToolKindDimension, kDimensionRowDistance);
             Click(Device(x0, y0));
             Click(Device(x1, y0));
             // The dimension line lands 600 away from the measured line. The double-click, 100
             // along from its first end (values 11 and 12), therefore meets the dimension and not
             // the line.
             ClickFrom(Device(cx, y0), Device(cx, y0 + 600));
         },
         [this](const Entity& e) { return Device(e.values[11] + 100, e.values[12]); }},
        // Kinds whose tools take more than clicks, added as those tools add them.
        {"leader text", kEntityLeaderText,
         [&] {
             // The first five values are the base point, height, width and angle of the text; the
             // other six are the three points of the leader.
             add(kEntityLeaderText, 13, 12, {10, 20, 30, 40, 50, 60, 61, 70, 71, 80, 81},
                 {x0 + 300, y1 - 100, 200, 200, 0, x0 - 800, y0, x0, y1, x0 + 200, y1}, "ABC");
         },
         [this](const Entity& e) { return Device(e.values[0] + 100, e.values[1] + 100); }},
        {"paint", kEntityPaint, [&] { add(kEntityPaint, 4, 0, {10, 20, 10, 20, 10, 20, 10, 20}, {x0, y0, x1, y0, x1, y1, x0, y1}); },
         [this](const Entity&) { return Device(cx, cy); }},
        {"hatch", kEntityHatch,
         [&] {
             // Values 3 to 6 are two opposite corners of the box, and the four corners of the
             // outline follow from value 7.
             add(kEntityHatch, 0, 0, {4, 0, 0, 0, 0, 0, 0, 10, 20, 10, 20, 10, 20, 10, 20},
                 {200, 200, 0, x0, y0, x1, y1, x0, y0, x1, y0, x1, y1, x0, y1});
         },
         [this](const Entity&) { return Device(cx + 50, cy + 50); }},
        {"free-hand curve", kEntityFreehand, [&] { add(kEntityFreehand, 0, 0, {}, {x0, y0, cx, y1, x1, y0}); },
         [this](const Entity& e) { return Device((e.values[0] + e.values[2]) / 2, (e.values[1] + e.values[3]) / 2); }},
        {"horizontal guide line", kEntityHGuide,
         [&] { add(kEntityHGuide, 0, 0, {kTagX, kTagY, kTagX2, kTagY2}, {-9999999, cy + 333, 9999999, cy + 333}); },
         [this](const Entity& e) { return Device(cx, e.values[1]); }},
        {"vertical guide line", kEntityVGuide,
         [&] { add(kEntityVGuide, 0, 0, {kTagX, kTagY, kTagX2, kTagY2}, {cx + 333, -9999999, cx + 333, 9999999}); },
         [this](const Entity& e) { return Device(e.values[0], cy); }},
        {"room", kEntityRoomRect, plan(res::kToolRoomRect,
                                       [&] {
                                           // The index picks from the room types, which is why
                                           // SetUp installs a known list.
                                           ToolSettings::roomTypeIndex = 1;
                                           Click(Device(x0, y0));
                                           Move(Device(cx, cy));
                                           Click(Device(x1, y1));
                                       }),
         [this](const Entity& e) { return Device(e.values[0] + 300, e.values[1] + 300); }},
        {"pillar", kEntityPillar, plan(res::kToolPillar, [&] { Click(Device(cx, cy)); }),
         [this](const Entity& e) { return OnFirstLine(e); }},
        {"sliding window", 121, plan(res::kToolFitting,
                                     [&] {
                                         // This choice must produce an entity of type 121, the
                                         // number given above, or Newest finds nothing and the
                                         // test stops.
                                         ToolSettings::tateguId = 4;
                                         Click(Device(x0, cy));
                                         Click(Device(x1, cy));
                                     }),
         [this](const Entity& e) { return OnFirstLine(e); }},
        {"stairs", kEntityStairs, plan(res::kToolStairs,
                                       [&] {
                                           // The settings are static and keep what earlier code
                                           // left in them, so the shape and width are set here.
                                           ToolSettings::stairsShapeLow = 0;
                                           ToolSettings::stairsShapeHigh = 0;
                                           ToolSettings::stairsWidth = 910.0f;
                                           Click(Device(cx, y0));
                                           Click(Device(cx, y1));
                                           Click(Device(cx, y1));
                                       }),
         [this](const Entity& e) { return OnFirstLine(e); }},
        {"kitchen", kEntityEquipment, plan(res::kToolEquipment,
                                           [&] {
                                               ToolSettings::setubiCategory = 0;
                                               ToolSettings::setubiItem = 0;
                                               ToolSettings::setubiAnchor = 0;
                                               Click(Device(x0, cy));
                                               Click(Device(x1, cy));
                                           }),
         [this](const Entity& e) { return OnFirstLine(e); }},
    };
    for (const Case& c : cases) {
        // Names the case in every failure below, those inside the helpers included.
        SCOPED_TRACE(c.name);
        // With the flag cleared, the new file has no unsaved changes to ask about.
        doc->SetModifiedFlag(false);
        Frame().SendCommand(qv::cmd::kFileNew);
        qv::test::ProcessEvents();
        ASSERT_NO_FATAL_FAILURE(c.make());
        // Leaves the drawing tool, so that the double-click selects and opens the entity instead
        // of placing more points.
        Frame().SendCommand(res::kToolSelect);
        Entity* made = Newest(c.type);
        ASSERT_NE(made, nullptr);
        view->PaintWindow();
        // The baselines are taken after the making and the change of tool, since both may alter
        // them. The flag and undo state are compared with these, not with fixed values.
        const std::vector<EntityFieldsInList> before = Drawing();
        const int undoState = doc->m_entities.undoState;
        const bool hasUndo = HasUndo(&doc->m_entities);
        const bool modified = doc->IsModified();
        const std::size_t messages = ui.messages.size();
        // Dialogs counted earlier, while the entity was being made, must not add to the count.
        dialogs = 0;

        DoubleClick(c.at(*made));
        // A count of 0 means the double-click missed, and without this check every comparison
        // below would then pass with nothing tested.
        EXPECT_EQ(dialogs, 1);
        EXPECT_EQ(ui.messages.size(), messages);
        const std::vector<EntityFieldsInList> after = Drawing();
        // Fatal, because the loop indexes both lists up to the old size.
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(after[i], before[i]) << "entity " << i;
        EXPECT_EQ(doc->m_entities.undoState, undoState);
        EXPECT_EQ(HasUndo(&doc->m_entities), hasUndo);
        EXPECT_EQ(doc->IsModified(), modified);
        ExpectPictureMatchesDrawing();
        // Clicks away from the points used above, to drop the selection before the next case.
        Click(Device(cx + 4000, cy + 3000));
    }
}

}  // namespace
