// No tool holds an entity across an event that takes it away: every tool
// that keeps picked entities between its clicks, with one picked, then the
// entity removed by a view command or by the document (the area table taken
// away, CAD drawing mode switched off, a save in CAD drawing mode, an undo),
// then clicked again. The step has ended with the removal, as at a tool
// switch; the tool starts afresh at the next click (and AddressSanitizer
// sees no freed entity read).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dialog.h"
#include "tests/tools/draft/draft_fixture.h"

namespace {

enum class Removal { areaTableOff, cadModeOff, saveInCadMode, undo };

// What is picked first: a line of the area table, a wall line of CAD
// drawing mode, or the entity the test added last.
enum class Target { tableLine, wallLine, lastAdded };

struct HeldCase {
    const char* what;
    int tool;  // general palette index, or -1 for the select tool
    int row;
    Target target;
    Removal removal;
};

constexpr int kSelectTool = -1;

class HeldEntitiesTest : public DraftToolTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DraftToolTest::SetUp());
        saveFolder = std::make_unique<TempFolder>();
        // No dialog of the program waits for an answer.
        previousDialog = qv::SetModalDialogHook([](qv::Dialog&) { return qv::kIdCancel; });
    }
    void TearDown() override
    {
        qv::SetModalDialogHook(previousDialog);
        DraftToolTest::TearDown();
        AreaTableShown = 0;
    }

    // The lines of a rectangle from (x, y), 2000 wide and 2000 high.
    void OwnRectangle(float x, float y)
    {
        AddDocLine(*doc, x, y, x + 2000, y);
        AddDocLine(*doc, x + 2000, y, x + 2000, y + 2000);
        AddDocLine(*doc, x + 2000, y + 2000, x, y + 2000);
        AddDocLine(*doc, x, y + 2000, x, y);
    }
    // A point a quarter along a line.
    qv::Point OnLine(const Entity* line)
    {
        const std::vector<float>& v = line->values;
        return Device(v[0] + (v[2] - v[0]) * 0.25f, v[1] + (v[3] - v[1]) * 0.25f);
    }
    // The lowest horizontal line among the children of `owner`.
    Entity* LowestChildLine(const Entity* owner)
    {
        Entity* found = nullptr;
        for (Entity* e = doc->m_entities.head; e != nullptr; e = e->next)
            if (e->parent == owner && e->type == kEntityLine && e->values[1] == e->values[3] &&
                (found == nullptr || e->values[1] < found->values[1]))
                found = e;
        return found;
    }
    Entity* Text(float x, float y)
    {
        EntityAttr a;
        a.type = kEntityText;
        a.valueCount = 5;
        const std::int16_t tags[5] = {kTagX, kTagY, kTagHeight, kTagWidth, kTagAngle};
        const float values[5] = {x, y, 300.0f, 300.0f, 0.0f};
        return doc->AddEntity(a, tags, 0, values, "abc", nullptr);
    }
    Entity* First(int type)
    {
        const std::vector<Entity*> e = All(type);
        return e.empty() ? nullptr : e.front();
    }

    std::unique_ptr<TempFolder> saveFolder;
    qv::ModalDialogHook previousDialog;
};

TEST_F(HeldEntitiesTest, ARemovedEntityIsNeverHeldAcrossTheRemoval)
{
    const HeldCase cases[] = {
        {"hatch", 10, 0, Target::tableLine, Removal::areaTableOff},
        {"fill", 10, 1, Target::tableLine, Removal::areaTableOff},
        {"hatch on a wall line", 10, 0, Target::wallLine, Removal::cadModeOff},
        {"hatch on a wall line, saved", 10, 0, Target::wallLine, Removal::saveInCadMode},
        {"perimeter", 6, 3, Target::tableLine, Removal::areaTableOff},
        {"area", 6, 7, Target::wallLine, Removal::cadModeOff},
        {"angle", 6, 6, Target::tableLine, Removal::areaTableOff},
        {"radius", 6, 4, Target::lastAdded, Removal::undo},
        {"diameter", 6, 5, Target::lastAdded, Removal::undo},
        {"parallel", 1, 3, Target::tableLine, Removal::areaTableOff},
        {"tangent", 1, 8, Target::wallLine, Removal::cadModeOff},
        {"intersection point", 0, 2, Target::tableLine, Removal::areaTableOff},
        {"point moved along a line", 0, 3, Target::wallLine, Removal::cadModeOff},
        {"text edited", 5, 0, Target::lastAdded, Removal::undo},
        {"corner", 8, 0, Target::lastAdded, Removal::undo},
        {"stretch", 7, 0, Target::lastAdded, Removal::undo},
        {"select", kSelectTool, 0, Target::tableLine, Removal::areaTableOff},
        {"select a wall line", kSelectTool, 0, Target::wallLine, Removal::cadModeOff},
    };
    for (const HeldCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh drawing: the rectangle, the circle, a room with walls,
        // the area table and the entity added last.
        doc->SetModifiedFlag(false);
        Frame().SendCommand(qv::cmd::kFileNew);
        view->gridOn = 0;
        OwnRectangle(cx - 4000, cy - 2000);
        AddDocCircle(*doc, cx - 3000, cy + 2500, 600);
        EntityAttr room;
        room.type = kEntityRoomRect;
        room.word3 = 2;
        room.valueCount = 10;
        const float rx = cx + 1000, ry = cy - 4000;
        const float rv[10] = {rx, ry, rx + 3640, ry, rx + 3640, ry + 2730, rx, ry + 2730, rx, ry};
        const std::int16_t rt[10] = {10, 20, 10, 20, 10, 20, 10, 20, 10, 20};
        ASSERT_NE(doc->AddRoomEntity(room, "", 0, 0xFFFFFF, 150, 2400, 9.9f, rx, ry, 300, rt, rv), nullptr);
        Frame().SendCommand(res::kAreaTable);
        Click(Device(cx + 2000, cy + 4000));
        const Entity* table = First(kEntityAreaTable);
        ASSERT_NE(table, nullptr);
        Entity* last = nullptr;
        if (c.target == Target::lastAdded)
            last = c.tool == 5   ? Text(cx - 3500, cy + 4500)
                   : c.tool == 6 ? AddDocCircle(*doc, cx - 1000, cy + 2500, 500)
                                 : AddDocLine(*doc, cx - 5000, cy - 3000, cx - 5000, cy + 1000);
        if (c.target == Target::wallLine)
            Frame().SendCommand(res::kCadMode);
        view->PaintWindow();

        if (c.tool == kSelectTool)
            Frame().SendCommand(res::kToolSelect);
        else
            ASSERT_NO_FATAL_FAILURE(Choose(c.tool, c.row));
        // The prompt of the tool's first step (the row's, for the palette's
        // tools).
        const std::string startPrompt = c.tool == kSelectTool ? Prompt() : ToolGuideText(c.row, c.tool);
        qv::Point target;
        switch (c.target) {
        case Target::tableLine: target = OnLine(LowestChildLine(table)); break;
        case Target::wallLine: {
            const Entity* wallLine = LowestChildLine(First(kEntityRoomRect));
            ASSERT_NE(wallLine, nullptr);
            target = OnLine(wallLine);
            break;
        }
        case Target::lastAdded:
            target = last->type == kEntityLine ? OnLine(last)
                     : last->type == kEntityText
                         ? Device(last->values[0] + 100, last->values[1] + 100)
                         : Device(last->values[0] + last->values[2], last->values[1]);
            break;
        }
        Click(target);
        if (c.tool != kSelectTool) {
            EXPECT_NE(ToolStep, 0) << "the pick is held";
        }

        switch (c.removal) {
        case Removal::areaTableOff: Frame().SendCommand(res::kAreaTable); break;
        case Removal::cadModeOff: Frame().SendCommand(res::kCadMode); break;
        case Removal::saveInCadMode:
            ASSERT_TRUE(doc->OnSaveDocument(saveFolder->Path() + "/held.qvl"));
            break;
        case Removal::undo: Frame().SendCommand(qv::cmd::kEditUndo); break;
        }
        EXPECT_EQ(CadMode, 0);
        EXPECT_EQ(ToolStep, 0);
        EXPECT_EQ(Prompt(), startPrompt);
        ExpectPictureMatchesDrawing();

        // Clicked again on the rectangle: the tool starts afresh there.
        const qv::Point bottom = Device(cx - 3500, cy - 2000), right = Device(cx - 2000, cy - 1500);
        if (c.tool == kSelectTool) {
            DoubleClick(Device(cx - 6000, cy + 6000));
        } else {
            Click(bottom);
            Click(right);
            Move(Device(cx - 2500, cy - 1000));
        }
        if (c.tool == 5)
            Frame().SendCommand(res::kEnterKey);
        Frame().SendCommand(res::kToolSelect);
        ExpectIdle();
    }
}

}  // namespace
