// The edits of many entities in the running program, each undone and
// redone: the move tool's move, copy and mirrors of a box, the delete tool's
// window and the select tool's move of a room's label by itself. After every
// step each child still follows its owner in the list, and the picture is a
// fresh paint.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/keys.h"
#include "tests/tools/draft/draft_fixture.h"
#include "tools/delete_tool.h"

namespace {

class OwnerRunsEditTest : public DraftToolTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DraftToolTest::SetUp());
        x0 = cx - 3000;
        y0 = cy - 1500;
        // A room with its outline and label, its four walls, a door and a
        // pillar (objects with children), a line and a text between them.
        EntityAttr room;
        room.type = kEntityRoomRect;
        room.word2 = 12;
        room.word3 = 1;
        room.valueCount = 10;
        const float s = 2730;
        const float v[] = {x0, y0, x0 + s, y0, x0 + s, y0 + s, x0, y0 + s, x0, y0};
        const std::int16_t tags[] = {10, 20, 10, 20, 10, 20, 10, 20, 10, 20};
        label = AddRoomLabel(room, v, tags);
        const float corners[5][2] = {{x0, y0}, {x0 + s, y0}, {x0 + s, y0 + s}, {x0, y0 + s}, {x0, y0}};
        for (int w = 0; w < 4; ++w) {
            EntityAttr a;
            a.type = kEntityWall;
            a.valueCount = 4;
            const float wv[] = {corners[w][0], corners[w][1], corners[w + 1][0], corners[w + 1][1]};
            doc->AddCompositeEntity(wv, a, 0x404040, 150, 2400);
        }
        EntityAttr door;
        door.type = 120;
        door.valueCount = 4;
        const float dv[] = {x0 + 600, y0, x0 + 1400, y0};
        doc->AddCompositeEntity(dv, door, 0, 150, 2000);
        EntityAttr pillar;
        pillar.type = kEntityPillar;
        pillar.valueCount = 3;
        const float pv[] = {x0 + s + 1000, y0 + 500, 120};
        doc->AddCompositeEntity(pv, pillar, 0, 0, 0);
        AddDocLine(*doc, x0 + s + 500, y0 + 1000, x0 + s + 2000, y0 + 1800);
        DiscardUndo(&doc->m_entities);
        view->PaintWindow();
        ASSERT_EQ(FindChildOutOfPlace(doc->m_entities), nullptr);
    }

    Entity* AddRoomLabel(const EntityAttr& room, const float* v, const std::int16_t* tags)
    {
        Entity* r = doc->AddRoomEntity(room, "洋室"_cp932, 0, 0x80C0FF, 150, 2400, 7.45f, x0 + 600, y0 + 1200, 340,
                                       tags, v);
        for (Entity* e = r ? r->next : nullptr; e && e->parent == r; e = e->next)
            if (e->type == kEntityText)
                return e;
        return nullptr;
    }

    // A box around the whole plan, dragged from its top-left corner.
    void BoxAroundThePlan()
    {
        Drag(Device(x0 - 600, y0 + 3400), Device(x0 + 6000, y0 - 700));
    }

    void ExpectRunsWholeAndAFreshPicture(const std::string& what)
    {
        EXPECT_EQ(FindChildOutOfPlace(doc->m_entities), nullptr) << what;
        const std::vector<std::uint32_t> shown = Pixels();
        ExpectSamePicture(shown, PictureWithoutFeedback(), what);
    }

    float x0 = 0, y0 = 0;
    Entity* label = nullptr;
};

TEST_F(OwnerRunsEditTest, TheMoveToolsBoxPicksEachOwnerWithItsChildrenAndShowsAFreshPaint)
{
    ToolKind = kToolKindMove;
    ToolSubMode = kMoveRowMove;
    ToolStep = 0;
    BoxAroundThePlan();
    ASSERT_EQ(ToolStep, 2);
    for (const Entity* e = doc->m_entities.head; e; e = e->next)
        if (e->type != kEntityModuleRef) {
            EXPECT_EQ(e->state, kStatePicked) << e->type;
        }
    ExpectRunsWholeAndAFreshPicture("the box");
}

TEST_F(OwnerRunsEditTest, EditsOfManyEntitiesUndoneAndRedone)
{
    struct Case {
        const char* what;
        std::function<void()> edit;
    };
    const auto moveRow = [this](int row) {
        return [this, row] {
            ToolKind = kToolKindMove;
            ToolSubMode = row;
            ToolStep = 0;
            BoxAroundThePlan();
            ClickAt(x0 + 7000, y0);
            if (row < kMoveRowFlipHorizontalMove)
                ClickAt(x0 + 8000, y0 + 500);
        };
    };
    const Case cases[] = {
        {"a move", moveRow(kMoveRowMove)},
        {"a copy", moveRow(kMoveRowCopy)},
        {"a mirror", moveRow(kMoveRowFlipHorizontalMove)},
        {"a mirrored copy", moveRow(kMoveRowFlipVerticalCopy)},
        {"a delete by window",
         [this] {
             ToolKind = CDeleteTool::Instance().kind;
             BoxAroundThePlan();
         }},
        {"a room's label moved by itself",
         [this] {
             ToolKind = kToolKindSelect;
             const qv::Point at = Device(TaggedValue(*label, kTagX) + 100, TaggedValue(*label, kTagY) + 100);
             Click(at);
             ASSERT_EQ(label->state, kStateSelected);
             Drag(at, {at.x + 30, at.y + 20});
             // The new label takes the old one's place after the room.
             EXPECT_EQ(doc->m_entities.undoState, kUndoChildReplaced);
             EXPECT_EQ(doc->m_entities.copiesHead->parent, label->parent);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t before = Entities(doc->m_entities).size();
        c.edit();
        ASSERT_TRUE(HasUndo(&doc->m_entities));
        ExpectRunsWholeAndAFreshPicture(std::string(c.what) + ", done");
        Key('Z', qv::kModControl);
        ExpectRunsWholeAndAFreshPicture(std::string(c.what) + ", undone");
        EXPECT_EQ(Entities(doc->m_entities).size(), before);
        Key('Z', qv::kModControl);
        ExpectRunsWholeAndAFreshPicture(std::string(c.what) + ", redone");
        // Back to the plan for the next edit.
        Key('Z', qv::kModControl);
        DiscardUndo(&doc->m_entities);
        ToolKind = kToolKindSelect;
        ToolStep = 0;
        view->PaintWindow();
    }
}

}  // namespace
