// The property dispatcher and the rules every property change follows: the
// types without a dialog, the refusal on a protected drawing, and a room's
// label that stays with its room through the edit, its Undo and its Redo.
#include <cmath>
#include <string>

#include "dialogs/change_text_dlg.h"
#include "model/room_info.h"
#include "platform/cp932_literal.h"
#include "platform/keys.h"
#include "tests/dialogs/property_edit_fixture.h"

namespace {

class EditPropertiesTest : public PropertyEditTest {
protected:

    // A rectangle room of 3000 x 2000 from (bx - 1500, by - 1000) with its
    // outline and its label "和室" in the lower left part.
    Entity* Room()
    {
        EntityAttr attr = Attr(kEntityRoomRect);
        attr.word2 = 10;  // the room type's name as its label
        const std::vector<float> v = {bx - 1500, by - 1000, bx + 1500, by - 1000, bx + 1500, by + 1000,
                                      bx - 1500, by + 1000, bx - 1500, by - 1000};
        std::vector<std::int16_t> tags;
        for (std::size_t i = 0; i < v.size(); ++i)
            tags.push_back(i % 2 == 0 ? kTagX : kTagY);
        attr.valueCount = static_cast<std::int16_t>(v.size());
        const std::string label = "和室"_cp932;
        Entity* room = doc->AddRoomEntity(attr, label.c_str(), 0, 0xC0E0C0, 150, 2400, 6.0f, bx - 1000, by - 600,
                                          340, tags.data(), v.data());
        view->PaintWindow();
        return room;
    }
    qv::Point OnLabel() const { return Device(bx - 1000 + 300, by - 600 + 170); }
    std::vector<Entity*> Texts() const { return OfType(kEntityText); }

    // The room's children stand right after it, the label last.
    void ExpectLabelWithRoom(const Entity* room, const char* label)
    {
        std::vector<Entity*> run;
        for (Entity* e = room->next; e && e->parent == room; e = e->next)
            run.push_back(e);
        EXPECT_EQ(run.size(), ChildrenOf(room).size()) << "a child of the room stands apart";
        ASSERT_FALSE(run.empty());
        EXPECT_EQ(run.back()->type, kEntityText);
        EXPECT_EQ(run.back()->text, label);
        EXPECT_EQ(run.back()->ownerClass, kOwnerRoom);
        EXPECT_EQ(run.back()->serial, room->serial);
        EXPECT_EQ(Texts().size(), 1u);
    }
};

TEST_F(EditPropertiesTest, TypesWithoutADialogOpenNothing)
{
    Entity* module = doc->m_entities.head;
    ASSERT_EQ(module->type, kEntityModuleRef);
    Entity* room = Room();
    Entity* outline = room->next;
    ASSERT_EQ(outline->type, kEntityRoomOutline);
    Entity* wall = Add(Attr(kEntityWall), {}, {bx - 2000, by + 3000, bx + 2000, by + 3000});
    Entity* part = Add(Attr(kEntityPart), {kTagX, kTagY, kTagX2, kTagY2}, {bx, by, bx + 10, by + 10});
    EntityAttr table = Attr(kEntityAreaTable);
    table.valueCount = 9;
    const float tableValues[9] = {bx, by - 3000, bx + 3600, by - 2000, 0, 0, 0, 0, 0};
    Entity* areaTable = doc->AddCompositeEntity(tableValues, table, 0, 0, 0);
    for (Entity* e : {module, outline, wall, part, areaTable}) {
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(EditEntityProperties(view, e), 0) << e->type;
    }
    CadMode = 1;
    EXPECT_EQ(EditEntityProperties(view, room), 0);
    CadMode = 0;
    EXPECT_EQ(dialogsShown, 0);

    // A double click on the wall keeps it selected.
    DoubleClickAt(bx, by + 3000);
    EXPECT_EQ(dialogsShown, 0);
    EXPECT_EQ(wall->state, kStateSelected);
    EXPECT_TRUE(InList(wall));
}

TEST_F(EditPropertiesTest, AProtectedDrawingRefusesEveryChangeAfterOk)
{
    auto at = [this](float x, float y) { return [this, x, y](const Entity&) { return Device(x, y); }; };
    const std::vector<ProtectionCase> cases = {
        {"line", [this] { return AddLine(bx - 1000, by, bx + 1000, by); }, at(bx, by)},
        {"circle", [this] { return AddCircle(bx, by, 1000); }, at(bx + 1000, by)},
        {"curve (changed in place)",
         [this] {
             return Add(Attr(kEntitySpline), {10, 20, 10, 20, 10, 20}, {bx - 1000, by, bx, by + 500, bx + 1000, by});
         },
         at(bx - 1000, by)},
        {"text", [this] { return AddText(bx, by, 300, "ABC"); }, at(bx + 100, by + 100)},
        {"dimension",
         [this] {
             return Add(Attr(kEntityDimension), {10, 11, 12, 13, 14, 15, 16, 18, 19, 21, 22, 40, 41, 50, 51},
                        {2000, 200, 0, 1100, 0, 300, 300, 100, 100, bx - 1000, by, bx - 1000, by + 500, bx + 1000,
                         by + 500});
         },
         at(bx, by + 500)},
    };
    for (const ProtectionCase& c : cases)
        RunProtectionCase(c);
}

TEST_F(EditPropertiesTest, ARoomsLabelStaysWithItsRoomThroughEditUndoAndRedo)
{
    struct Phase {
        const char* name;
        int undos;  // after the edit: 0, one Undo, Undo and Redo
        const char* label;
    };
    for (const Phase& phase :
         std::vector<Phase>{{"edited", 0, "寝室"_cp932}, {"undone", 1, "和室"_cp932}, {"redone", 2, "寝室"_cp932}}) {
        SCOPED_TRACE(phase.name);
        // First the room is deleted, then, after undoing that, moved.
        for (bool move : {false, true}) {
            NewDrawing();
            Entity* room = Room();
            // Something drawn after the room, so that the end of the list is
            // not the room's.
            AddLine(bx - 1000, by - 3000, bx + 1000, by - 3000);
            answer = [](qv::Dialog& d) {
                d.SetItemText(CChangeTextDlg::kStringEdit, "寝室"_cp932);
                return qv::kIdOk;
            };
            DoubleClick(OnLabel());
            ASSERT_EQ(dialogsShown % 2, 1);
            ++dialogsShown;
            ASSERT_TRUE(messages.empty());
            for (int i = 0; i < phase.undos; ++i)
                Undo();
            ExpectLabelWithRoom(room, phase.label);

            if (!move) {
                Frame().SendCommand(res::kToolDelete);
                ClickAt(bx + 1000, by + 500);
                Frame().SendCommand(res::kToolSelect);
                EXPECT_FALSE(InList(room));
                EXPECT_TRUE(Texts().empty()) << "the label stayed behind";
                EXPECT_TRUE(OfType(kEntityRoomOutline).empty());
                Undo();
                ASSERT_TRUE(InList(room));
                ExpectLabelWithRoom(room, phase.label);
                continue;
            }
            // Selected by a click, dragged 1000 to the right.
            ClickAt(bx + 1000, by + 500);
            ASSERT_EQ(room->state, kStateSelected);
            const qv::Point from = Device(bx + 1000, by + 500);
            const qv::Point to = Device(bx + 2000, by + 500);
            Press(from);
            Move({(from.x + to.x) / 2, from.y}, qv::kMkLButton);
            Move(to, qv::kMkLButton);
            Release(to);
            qv::test::ProcessEvents();
            EXPECT_FALSE(InList(room));
            const std::vector<Entity*> rooms = OfType(kEntityRoomRect);
            ASSERT_EQ(rooms.size(), 1u);
            EXPECT_GT(rooms[0]->values[0], bx - 1000);
            // One label, the moved room's, moved with it.
            ASSERT_EQ(Texts().size(), 1u);
            EXPECT_EQ(Texts()[0]->parent, rooms[0]);
            EXPECT_NEAR(Texts()[0]->values[0] - rooms[0]->values[0], 500.0f, 1.0f);
        }
    }
}

}  // namespace
