// No tool holds an entity across an event that takes it away: every tool
// that keeps picked entities between its clicks, with one picked, then the
// entity removed by a view command or by the document (the area table taken
// away, CAD drawing mode switched off, a save in CAD drawing mode, an undo,
// a delete the view does not hear of, a new or opened drawing, the program
// ended and another started), then clicked again. The step has ended with
// the removal, or at the latest when the next input reaches the tool, as at
// a tool switch; the tool starts afresh at the next click (and
// AddressSanitizer sees no freed entity read).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/single_doc_template.h"
#include "model/entity_replacement.h"
#include "platform/dialog.h"
#include "tests/tools/draft/draft_fixture.h"

namespace {

enum class Removal { areaTableOff, cadModeOff, saveInCadMode, undo };

// What is picked first: a line of the area table, a wall line of CAD
// drawing mode, or the entity the test added last.
enum class Target { tableLine, wallLine, lastAdded };

struct HeldCase {
    const char* what;
    int tool;  // the tool's kind
    int row;
    Target target;
    Removal removal;
};

class HeldEntitiesTest : public DraftToolTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DraftToolTest::SetUp());
        saveFolder = std::make_unique<TempFolder>();
        // No dialog of the program waits for an answer.
        AnswerModalDialogs();
    }
    void TearDown() override
    {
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
    // The tool of kind `tool`, its step ended, used once more on the own
    // rectangle (double clicked for the select tool), then the select tool:
    // it starts afresh and leaves nothing behind.
    void UseAgainOnTheRectangle(int tool)
    {
        const qv::Point bottom = Device(cx - 3500, cy - 2000), right = Device(cx - 2000, cy - 1500);
        if (tool == kToolKindSelect) {
            DoubleClick(Device(cx - 6000, cy + 6000));
        } else {
            Click(bottom);
            Click(right);
            Move(Device(cx - 2500, cy - 1000));
        }
        if (tool == kToolKindText)
            Frame().SendCommand(res::kEnterKey);
        Frame().SendCommand(res::kToolSelect);
        ExpectIdle();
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
};

TEST_F(HeldEntitiesTest, ARemovedEntityIsNeverHeldAcrossTheRemoval)
{
    const HeldCase cases[] = {
        {"hatch", kToolKindHatch, kHatchRowHatch, Target::tableLine, Removal::areaTableOff},
        {"fill", kToolKindHatch, kHatchRowFill, Target::tableLine, Removal::areaTableOff},
        {"hatch on a wall line", kToolKindHatch, kHatchRowHatch, Target::wallLine, Removal::cadModeOff},
        {"hatch on a wall line, saved", kToolKindHatch, kHatchRowHatch, Target::wallLine, Removal::saveInCadMode},
        {"perimeter", kToolKindDimension, kDimensionRowPerimeter, Target::tableLine, Removal::areaTableOff},
        {"area", kToolKindDimension, kDimensionRowArea, Target::wallLine, Removal::cadModeOff},
        {"angle", kToolKindDimension, kDimensionRowAngle, Target::tableLine, Removal::areaTableOff},
        {"radius", kToolKindDimension, kDimensionRowRadius, Target::lastAdded, Removal::undo},
        {"diameter", kToolKindDimension, kDimensionRowDiameter, Target::lastAdded, Removal::undo},
        {"parallel", kToolKindLine, kLineRowParallel, Target::tableLine, Removal::areaTableOff},
        {"tangent", kToolKindLine, kLineRowTangent, Target::wallLine, Removal::cadModeOff},
        {"intersection point", kToolKindPoint, kPointRowIntersection, Target::tableLine, Removal::areaTableOff},
        {"point moved along a line", kToolKindPoint, kPointRowAlongLine, Target::wallLine, Removal::cadModeOff},
        {"text edited", kToolKindText, kTextRowText, Target::lastAdded, Removal::undo},
        {"corner", kToolKindCorner, kCornerRowCorner, Target::lastAdded, Removal::undo},
        {"stretch", kToolKindExpansion, kExpansionRowStretch, Target::lastAdded, Removal::undo},
        {"select", kToolKindSelect, kFirstToolRow, Target::tableLine, Removal::areaTableOff},
        {"select a wall line", kToolKindSelect, kFirstToolRow, Target::wallLine, Removal::cadModeOff},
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
            last = c.tool == kToolKindText        ? Text(cx - 3500, cy + 4500)
                   : c.tool == kToolKindDimension ? AddDocCircle(*doc, cx - 1000, cy + 2500, 500)
                                                  : AddDocLine(*doc, cx - 5000, cy - 3000, cx - 5000, cy + 1000);
        if (c.target == Target::wallLine)
            Frame().SendCommand(res::kCadMode);
        view->PaintWindow();

        if (c.tool == kToolKindSelect)
            Frame().SendCommand(res::kToolSelect);
        else
            ASSERT_NO_FATAL_FAILURE(Choose(c.tool, c.row));
        // The prompt of the tool's first step (the row's, for the palette's
        // tools).
        const std::string startPrompt =
            c.tool == kToolKindSelect ? Prompt() : ToolGuideText(c.row, GeneralToolIndexOfKind(c.tool));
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
        if (c.tool != kToolKindSelect) {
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
        UseAgainOnTheRectangle(c.tool);
    }
}

// Every way an entity leaves the drawing while a tool holds it, for every
// tool that holds one: the entity the test added last picked, then removed.
enum class Leaving { deleted, undo, fileNew, fileOpen, programEnd };

struct LeavingTool {
    const char* what;
    int tool;  // the tool's kind
    int row;
};

TEST_F(HeldEntitiesTest, AnEntityThatLeavesTheDrawingIsHeldByNoTool)
{
    const LeavingTool tools[] = {
        {"hatch", kToolKindHatch, kHatchRowHatch},
        {"fill", kToolKindHatch, kHatchRowFill},
        {"perimeter", kToolKindDimension, kDimensionRowPerimeter},
        {"area", kToolKindDimension, kDimensionRowArea},
        {"angle", kToolKindDimension, kDimensionRowAngle},
        {"radius", kToolKindDimension, kDimensionRowRadius},
        {"diameter", kToolKindDimension, kDimensionRowDiameter},
        {"parallel", kToolKindLine, kLineRowParallel},
        {"tangent", kToolKindLine, kLineRowTangent},
        {"intersection point", kToolKindPoint, kPointRowIntersection},
        {"point moved along a line", kToolKindPoint, kPointRowAlongLine},
        {"text edited", kToolKindText, kTextRowText},
        {"corner", kToolKindCorner, kCornerRowCorner},
        {"stretch", kToolKindExpansion, kExpansionRowStretch},
        {"stretch to a reference line", kToolKindExpansion, kExpansionRowStretchToLine},
        {"cut", kToolKindExpansion, kExpansionRowCut},
        {"cut between two lines", kToolKindExpansion, kExpansionRowCutBetweenLines},
        {"join", kToolKindExpansion, kExpansionRowJoin},
        {"select", kToolKindSelect, kFirstToolRow},
    };
    const std::pair<Leaving, const char*> leavings[] = {
        {Leaving::deleted, "deleted behind the view's back"},
        {Leaving::undo, "its add undone"},
        {Leaving::fileNew, "a new drawing"},
        {Leaving::fileOpen, "a drawing opened"},
        {Leaving::programEnd, "the program ended, another started"},
    };
    const std::string saved = saveFolder->Path() + "/before.qvl";
    for (const LeavingTool& c : tools) {
        for (const auto& [leaving, how] : leavings) {
            SCOPED_TRACE(std::string(c.what) + ", " + how);
            // The drawing: the rectangle, and the entity the tool picks,
            // added last.
            const auto draw = [&] {
                doc->SetModifiedFlag(false);
                Frame().SendCommand(qv::cmd::kFileNew);
                view->gridOn = 0;
                OwnRectangle(cx - 4000, cy - 2000);
                // A circle for the radius, the diameter and the tangent
                // (whose first pick on a line is a point).
                Entity* last = c.tool == kToolKindText ? Text(cx - 3500, cy + 4500)
                               : (c.tool == kToolKindDimension &&
                                  (c.row == kDimensionRowRadius || c.row == kDimensionRowDiameter)) ||
                                       (c.tool == kToolKindLine && c.row == kLineRowTangent)
                                   ? AddDocCircle(*doc, cx - 1000, cy + 2500, 500)
                                   : AddDocLine(*doc, cx - 5000, cy - 3000, cx - 5000, cy + 1000);
                view->PaintWindow();
                return last;
            };
            const auto choose = [&] {
                if (c.tool == kToolKindSelect)
                    Frame().SendCommand(res::kToolSelect);
                else
                    ASSERT_NO_FATAL_FAILURE(Choose(c.tool, c.row));
            };
            const auto on = [&](const Entity* e) {
                return e->type == kEntityLine   ? OnLine(e)
                       : e->type == kEntityText ? Device(e->values[0] + 100, e->values[1] + 100)
                                                : Device(e->values[0] + e->values[2], e->values[1]);
            };
            Entity* last = draw();
            ASSERT_TRUE(doc->OnSaveDocument(saved));
            Frame().SendCommand(res::kToolSelect);
            const std::string selectPrompt = Prompt();
            ASSERT_NO_FATAL_FAILURE(choose());
            const std::string startPrompt =
                c.tool == kToolKindSelect ? Prompt() : ToolGuideText(c.row, GeneralToolIndexOfKind(c.tool));
            Click(on(last));
            if (c.tool != kToolKindSelect) {
                EXPECT_NE(ToolStep, 0) << "the pick is held";
            }

            switch (leaving) {
            case Leaving::deleted:
                // As a removal that forgets to end the tool's step.
                last->state = kStateMarked;
                FinishDeletion(*doc);
                view->PaintWindow();
                break;
            case Leaving::undo: Frame().SendCommand(qv::cmd::kEditUndo); break;
            case Leaving::fileNew:
                doc->SetModifiedFlag(false);
                Frame().SendCommand(qv::cmd::kFileNew);
                break;
            case Leaving::fileOpen:
                doc->SetModifiedFlag(false);
                ASSERT_TRUE(app->Template()->OpenDocumentFile(saved));
                break;
            case Leaving::programEnd:
                StopProgram();
                ASSERT_NO_FATAL_FAILURE(DraftToolTest::SetUp());
                break;
            }
            const bool sameDrawing = leaving == Leaving::deleted || leaving == Leaving::undo;
            // The next input finds the tool at its first step; a new
            // drawing starts with the select tool.
            Move(Device(cx - 6000, cy + 6000));
            EXPECT_EQ(ToolStep, 0);
            EXPECT_EQ(Prompt(), sameDrawing ? startPrompt : selectPrompt);
            ExpectPictureMatchesDrawing();
            if (!sameDrawing) {
                // The drawing of the step again (the opened one holds it),
                // the tool chosen again and the entity added last picked
                // there: the pick is the first of the step.
                last = leaving == Leaving::fileOpen ? doc->m_entities.tail : draw();
                ASSERT_NO_FATAL_FAILURE(choose());
                EXPECT_EQ(ToolStep, 0);
                Click(on(last));
                if (c.tool != kToolKindSelect) {
                    EXPECT_EQ(ToolStep, 1);
                }
            }

            // Clicked again on the rectangle: the tool starts afresh there.
            UseAgainOnTheRectangle(c.tool);
        }
    }
}

}  // namespace
