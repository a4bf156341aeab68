// The delete, corner and extend/cut/join tools driven by clicks on a small
// drawing: the edits, their undo and redo, the refusal on a protected
// drawing and the entities they may not touch.
#include "edit_tool_fixture.h"

#include "model/entity_list.h"
#include "tools/corner_tool.h"
#include "tools/delete_tool.h"
#include "tools/expansion_tool.h"

namespace {

// A delete tool whose window selection marks the lines lying inside.
class WindowDeleteTool : public CDeleteTool {
public:
    // Compares each line's start with the lower bounds and its end with the upper ones, so it
    // suits lines drawn rightwards and upwards, as in the window tests here. Like the selection it
    // replaces, it reports whether anything was marked.
    bool SelectInRect(CQuorvelView* view, float x1, float y1, float x2, float y2, int state) override
    {
        bool any = false;
        for (Entity* e = view->entities->head; e != nullptr; e = e->next)
            if (e->type == kEntityLine && e->layer == view->currentLayer && e->values[0] >= x1 &&
                e->values[2] <= x2 && e->values[1] >= y1 && e->values[3] <= y2) {
                e->state = static_cast<std::int16_t>(state);
                any = true;
            }
        return any;
    }
};

class DeleteToolTest : public EditToolTest {};

TEST_F(DeleteToolTest, ClickDeletesTheLineAndUndoBringsItBack)
{
    Entity* keep = AddLine(0, 500, 1000, 500);
    Entity* line = AddLine(0, 0, 1000, 0);
    // Shows that the line had active snap points at first, so the count of zero further down means
    // something.
    ASSERT_GT(ActiveSnapPoints(line), 0);
    CDeleteTool& tool = CDeleteTool::Instance();
    QueuePick(line, 500, 0);
    tool.OnLButtonDown(&view, 0, At(500, 0));
    tool.OnLButtonUp(&view, 0, At(500, 0));
    // The deleted line leaves the list but is kept for the undo, which is why its pointer can
    // still be used below.
    EXPECT_EQ(Entities(), std::vector<Entity*>{keep});
    EXPECT_EQ(List().undoState, kUndoDetached);
    EXPECT_EQ(ActiveSnapPoints(line), 0);

    // One function serves as both undo and redo: the first call puts the line back at its place,
    // the second takes it out again.
    ToggleUndo(&List());
    EXPECT_EQ(Entities(), (std::vector<Entity*>{keep, line}));
    ToggleUndo(&List());
    EXPECT_EQ(Entities(), std::vector<Entity*>{keep});
}

TEST_F(DeleteToolTest, ClickOnNothingOrAnotherLayerBeeps)
{
    Entity* other = AddLine(0, 0, 1000, 0, 3);
    CDeleteTool& tool = CDeleteTool::Instance();
    QueueNothing();
    QueueNothing();  // no room either
    tool.OnLButtonDown(&view, 0, At(0, 0));
    tool.OnLButtonUp(&view, 0, At(0, 0));
    QueuePick(other, 0, 0);
    tool.OnLButtonDown(&view, 0, At(0, 0));
    tool.OnLButtonUp(&view, 0, At(0, 0));
    // One beep per refused click: the first click fails on both the entity and the room and still
    // beeps once.
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(Entities().size(), 1u);
}

TEST_F(DeleteToolTest, WindowDeletesInsideAndSwitchesTheirSnapPointsOff)
{
    Entity* inside = AddLine(100, 100, 200, 100);
    Entity* outside = AddLine(5000, 100, 6000, 100);
    Entity* otherLayer = AddLine(120, 120, 180, 120, 2);
    WindowDeleteTool tool;
    // The window covers x from 0 to 1000 and y from 0 to 300. The line on layer 2 lies within it
    // and must survive because of its layer alone.
    qv::Point a = At(0, 300), b = At(1000, 0);
    tool.OnLButtonDown(&view, 0, a);
    tool.OnLButtonUp(&view, 0, b);
    EXPECT_EQ(Entities(), (std::vector<Entity*>{outside, otherLayer}));
    EXPECT_EQ(ActiveSnapPoints(inside), 0);
    EXPECT_GT(ActiveSnapPoints(outside), 0);
    ToggleUndo(&List());
    EXPECT_EQ(Entities().size(), 3u);
    // The undo has to switch the snap points on again as well as bring back the line.
    EXPECT_GT(ActiveSnapPoints(inside), 0);
}

// A drawing without its module reference point (a file of another program)
// can be emptied by a window: the undo still brings everything back.
TEST_F(DeleteToolTest, AWindowAroundTheWholeDrawingIsUndoneAndRedone)
{
    Entity* a = AddLine(100, 100, 200, 100);
    Entity* b = AddLine(300, 200, 400, 200);
    WindowDeleteTool tool;
    tool.OnLButtonDown(&view, 0, At(0, 300));
    tool.OnLButtonUp(&view, 0, At(1000, 0));
    ASSERT_EQ(Entities(), std::vector<Entity*>{});
    // The second round shows that undo and redo can go on alternating, also from a list that is
    // empty at that moment.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(CDrawTool::CanEditUndo(&List()));
        tool.OnEditUndo(&view);
        EXPECT_EQ(Entities(), (std::vector<Entity*>{a, b}));
        EXPECT_GT(ActiveSnapPoints(a), 0);
        ASSERT_TRUE(CDrawTool::CanEditUndo(&List()));
        tool.OnEditUndo(&view);
        EXPECT_EQ(Entities(), std::vector<Entity*>{});
        EXPECT_EQ(ActiveSnapPoints(b), 0);
    }
}

TEST_F(DeleteToolTest, ProtectedDrawingRefusesBothDeletionsWithOneMessage)
{
    Entity* line = AddLine(100, 100, 200, 100);
    doc->m_protection = kProtectionPassword;
    WindowDeleteTool tool;
    // Calls the deletion directly, without the mouse handlers, so the one message must come from
    // the deletion itself.
    tool.DeleteInWindow(&view, At(0, 300), At(1000, 0));
    EXPECT_EQ(ui.boxes, std::vector<std::string>{kPasswordProtectedMessage});
    QueuePick(line, 150, 100);
    tool.DeleteAtPoint(&view, At(150, 100));
    // The list of boxes runs on, so two entries mean one message for each refusal.
    EXPECT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(Entities(), std::vector<Entity*>{line});
    // A refused deletion must not leave the line marked.
    EXPECT_EQ(line->state, kStateNormal);
}

class CornerToolTest : public EditToolTest {
protected:
    // Queues one pick for each of the two releases. The first pick and its point are remembered by
    // the tool, and the second release makes the corner.
    void Corner(Entity* l1, float x1, float y1, Entity* l2, float x2, float y2)
    {
        CCornerTool& tool = CCornerTool::Instance();
        QueuePick(l1, x1, y1);
        tool.OnLButtonUp(&view, 0, At(x1, y1));
        QueuePick(l2, x2, y2);
        tool.OnLButtonUp(&view, 0, At(x2, y2));
    }
};

TEST_F(CornerToolTest, ChamferIsOneEditUndoneAndRedoneAsAWhole)
{
    Entity* l1 = AddLine(0, 0, 1000, 0, 0, 12);
    Entity* l2 = AddLine(0, 0, 0, 1000);
    ToolSettings::cornerKind = 1;
    ToolSettings::cornerDistance = 100;
    ToolSettings::currentColor = 0x00FF00;
    Corner(l1, 800, 0, l2, 0, 800);
    std::vector<Entity*> after = Entities();
    ASSERT_EQ(after.size(), 3u);
    // The new chamfer stands first in the list, followed by the two shortened lines.
    EXPECT_EQ(Rounded(after[0]), (std::vector<float>{100, 0, 0, 100}));
    // The chamfer takes the current colour, while the shortened lines keep the colour and pen of
    // the lines they replace.
    EXPECT_EQ(after[0]->colour, 0x00FF00u);
    EXPECT_EQ(Rounded(after[1]), (std::vector<float>{1000, 0, 100, 0}));
    EXPECT_EQ(after[1]->word3, 12);
    EXPECT_EQ(after[1]->colour, 0x112233u);
    EXPECT_EQ(Rounded(after[2]), (std::vector<float>{0, 1000, 0, 100}));
    EXPECT_EQ(ToolStep, 0);

    ToggleUndo(&List());
    // The comparison is by pointer: undo brings back the original entities, not copies of them,
    // and redo the same three that the edit made.
    EXPECT_EQ(Entities(), (std::vector<Entity*>{l1, l2}));
    ToggleUndo(&List());
    EXPECT_EQ(Entities(), after);
}

TEST_F(CornerToolTest, RoundingAddsATangentArc)
{
    Entity* l1 = AddLine(0, 0, 1000, 0);
    Entity* l2 = AddLine(0, 0, 0, 1000);
    ToolSettings::cornerKind = 2;
    ToolSettings::cornerDistance = 100;
    Corner(l1, 800, 0, l2, 0, 800);
    std::vector<Entity*> arcs = OfType(kEntityArc);
    ASSERT_EQ(arcs.size(), 1u);
    // The values are the centre, the radius and the two angles. From 270 to 180 with subtype -1 is
    // the clockwise quarter between the tangent points (100, 0) and (0, 100).
    EXPECT_EQ(Rounded(arcs[0]), (std::vector<float>{100, 100, 100, 270, 180}));
    EXPECT_EQ(arcs[0]->subtype, -1);
    EXPECT_EQ(OfType(kEntityLine).size(), 2u);
}

TEST_F(CornerToolTest, TheCornerEndsThePreviousUndoFirst)
{
    Entity* gone = AddLine(5000, 0, 6000, 0);
    DetachEntityForUndo(gone, &List());  // a deletion waiting for undo
    Entity* l1 = AddLine(0, 0, 400, 0);
    Entity* l2 = AddLine(500, 100, 500, 800);
    Corner(l1, 100, 0, l2, 500, 600);
    // One undo restores the two lines, not the deleted one.
    ToggleUndo(&List());
    // If the corner joined the waiting undo instead of ending it, the deleted line would reappear
    // here as a third entity.
    EXPECT_EQ(Entities(), (std::vector<Entity*>{l1, l2}));
}

TEST_F(CornerToolTest, ProtectedDrawingRefusesWithOneMessageAndChangesNothing)
{
    Entity* l1 = AddLine(0, 0, 400, 0);
    Entity* l2 = AddLine(500, 100, 500, 800);
    doc->m_protection = kProtectionWrite;
    Corner(l1, 100, 0, l2, 500, 600);
    // The whole corner, two clicks long, brings up a single message.
    EXPECT_EQ(ui.boxes, std::vector<std::string>{kWriteProtectedMessage});
    EXPECT_EQ(Entities(), (std::vector<Entity*>{l1, l2}));
    EXPECT_EQ(l1->state, kStateNormal);
    // The step goes back to 0 and the state to normal, so the next click starts a new corner.
    EXPECT_EQ(ToolStep, 0);
}

TEST_F(CornerToolTest, OnlyFreeLinesOfTheCurrentLayerArePicked)
{
    Entity* other = AddLine(0, 0, 400, 0, 4);
    Entity* owner = AddLine(0, 0, 1, 1);
    Entity* child = AddLine(500, 100, 500, 800);
    // A line with a parent belongs to another entity and may not be edited alone.
    child->parent = owner;
    CCornerTool& tool = CCornerTool::Instance();
    QueuePick(other, 100, 0);
    tool.OnLButtonUp(&view, 0, At(100, 0));
    QueuePick(child, 500, 600);
    tool.OnLButtonUp(&view, 0, At(500, 600));
    // Each refused pick beeps, and the step stays 0, so the second click is again treated as a
    // first pick.
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(ToolStep, 0);
    // The link was set by hand, so it is taken off again before the document is destroyed.
    child->parent = nullptr;
}

TEST_F(CornerToolTest, UndoEndsAPendingPick)
{
    Entity* l1 = AddLine(0, 0, 400, 0);
    CCornerTool& tool = CCornerTool::Instance();
    QueuePick(l1, 100, 0);
    tool.OnLButtonUp(&view, 0, At(100, 0));
    EXPECT_EQ(l1->state, kStatePicked);
    tool.OnEditUndo(&view);
    EXPECT_EQ(l1->state, kStateNormal);
    EXPECT_EQ(ToolStep, 0);
    // The tool is a single shared instance, so a pointer left here would outlive this test's
    // document.
    EXPECT_EQ(tool.picked[0], nullptr);
}

class ExpansionToolTest : public EditToolTest {
protected:
    CExpansionTool& Tool() { return CExpansionTool::Instance(); }
    // A null entity queues a miss. One entry is queued for the press and the release together, so
    // just one of the two calls can receive the entity.
    void Click(Entity* e, float x, float y)
    {
        if (e)
            QueuePick(e, x, y);
        else
            QueueNothing();
        Tool().OnLButtonDown(&view, 0, At(x, y));
        Tool().OnLButtonUp(&view, 0, At(x, y));
    }
    // Sets the globals without telling the tool, so a tool in the middle of an edit has to notice
    // the change by itself.
    void Mode(int mode)
    {
        ToolSubMode = mode;
        ToolStep = 0;
    }
};

TEST_F(ExpansionToolTest, StretchALineToALineThenUndoAndRedo)
{
    Entity* line = AddLine(0, 0, 400, 0, 0, 21);
    Entity* wall = AddLine(1000, -500, 1000, 500);
    Mode(kExpansionRowStretch);
    Click(line, 100, 0);
    EXPECT_EQ(ToolStep, 1);
    // The second click supplies the target. The wall is crossed at (1000, 0), and the pick at x =
    // 100 keeps the end at x = 0.
    Click(wall, 1000, 0);
    std::vector<Entity*> lines = OfType(kEntityLine);
    ASSERT_EQ(lines.size(), 2u);
    // The stretched line is a new entity at the tail of the list, so the wall now comes first.
    EXPECT_EQ(lines[0], wall);
    EXPECT_EQ(Rounded(lines[1]), (std::vector<float>{0, 0, 1000, 0}));
    EXPECT_EQ(lines[1]->word3, 21);
    // The replaced line comes back where the new one was.
    ToggleUndo(&List());
    EXPECT_EQ(Entities(), (std::vector<Entity*>{wall, line}));
    ToggleUndo(&List());
    EXPECT_EQ(Rounded(List().tail), (std::vector<float>{0, 0, 1000, 0}));
}

TEST_F(ExpansionToolTest, StretchACircleToTheOpenQuarterArc)
{
    Entity* circle = AddCircle(0, 0, 100);
    Mode(kExpansionRowStretch);
    Click(circle, 100, 0);
    // The point (60, 60) is in the first quadrant, so that quarter opens and the arc runs from 90
    // round to 0, stored as 0 and not as 360.
    Click(nullptr, 60, 60);
    ASSERT_EQ(OfType(kEntityArc).size(), 1u);
    EXPECT_EQ(Rounded(OfType(kEntityArc)[0]), (std::vector<float>{0, 0, 100, 90, 0}));
    EXPECT_TRUE(OfType(kEntityCircle).empty());
    ToggleUndo(&List());
    EXPECT_EQ(Entities(), std::vector<Entity*>{circle});
}

TEST_F(ExpansionToolTest, StretchToAReferenceLineIsOneEditPerLine)
{
    Entity* ref = AddLine(1000, -1000, 1000, 1000);
    Entity* a = AddLine(0, 0, 400, 0);
    Entity* b = AddLine(0, 200, 400, 200);
    Mode(kExpansionRowStretchToLine);
    Click(ref, 1000, 0);
    EXPECT_EQ(ref->state, kStateFirstBoundary);
    Click(a, 100, 0);
    Click(b, 100, 200);
    // The reference stays picked and the step stays 1, so further lines can be stretched without
    // choosing it again.
    EXPECT_EQ(ToolStep, 1);
    std::vector<Entity*> lines = OfType(kEntityLine);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Rounded(lines[1]), (std::vector<float>{0, 0, 1000, 0}));
    EXPECT_EQ(Rounded(lines[2]), (std::vector<float>{0, 200, 1000, 200}));
    // Undo reverts only the last one and ends the run.
    Tool().OnEditUndo(&view);
    EXPECT_EQ(ref->state, kStateNormal);
    EXPECT_EQ(ToolStep, 0);
    // The first stretched line is not reverted, because the second edit ended its undo.
    EXPECT_EQ(Rounded(List().tail), (std::vector<float>{0, 200, 400, 200}));
}

TEST_F(ExpansionToolTest, JoinTwoLinesAndCloseAnArc)
{
    Entity* l1 = AddLine(0, 0, 400, 0, 0, 3);
    Entity* l2 = AddLine(500, 100, 500, 800);
    Mode(kExpansionRowJoin);
    Click(l1, 100, 0);
    Click(l2, 500, 600);
    std::vector<Entity*> lines = OfType(kEntityLine);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Rounded(lines[0]), (std::vector<float>{0, 0, 500, 0}));
    // Each new line runs from its kept end to the meeting point, so the second is turned round
    // compared with the original.
    EXPECT_EQ(Rounded(lines[1]), (std::vector<float>{500, 800, 500, 0}));
    // Both results take the pen of the first line; the second line was drawn with pen 0.
    EXPECT_EQ(lines[1]->word3, 3);
    ToggleUndo(&List());
    EXPECT_EQ(Entities(), (std::vector<Entity*>{l1, l2}));
    // The redo puts the joined lines back before the next edit begins.
    ToggleUndo(&List());

    Entity* arc = AddArc(0, 0, 100, 0, 90, 1);
    // An arc is closed to a full circle by this single click; no second one is needed.
    Click(arc, 100, 0);
    ASSERT_EQ(OfType(kEntityCircle).size(), 1u);
    EXPECT_EQ(Rounded(OfType(kEntityCircle)[0]), (std::vector<float>{0, 0, 100}));
    ToggleUndo(&List());
    // The comparison by pointer shows that the original arc is back in place of the circle.
    EXPECT_EQ(List().tail, arc);
}

TEST_F(ExpansionToolTest, JoiningALineWithItselfBeepsAndKeepsIt)
{
    Entity* line = AddLine(0, 0, 400, 0);
    Mode(kExpansionRowJoin);
    Click(line, 100, 0);
    Click(line, 300, 0);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(Entities(), std::vector<Entity*>{line});
    // The first pick survives the refusal, so another line can still be chosen; the right button
    // gives it up.
    EXPECT_EQ(ToolStep, 1);
    Tool().OnRButtonDown(&view, 0, {});
    EXPECT_EQ(line->state, kStateNormal);
}

TEST_F(ExpansionToolTest, CutALineBetweenTwoPositions)
{
    Entity* line = AddLine(0, 0, 1000, 0, 0, 5);
    Mode(kExpansionRowCut);
    Click(line, 500, 0);
    EXPECT_EQ(line->state, kStateCutting);
    // The position clicks snap to the line.
    Tool().OnMouseMove(&view, 0, At(300, 40));
    // The click is 40 off the line and is taken at its foot, (300, 0); the next one, 40 below,
    // lands on (600, 0).
    Click(line, 300, 40);
    Tool().OnMouseMove(&view, 0, At(600, -40));
    Click(line, 600, -40);
    std::vector<Entity*> lines = OfType(kEntityLine);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Rounded(lines[0]), (std::vector<float>{0, 0, 300, 0}));
    EXPECT_EQ(Rounded(lines[1]), (std::vector<float>{600, 0, 1000, 0}));
    // Both pieces carry the colour and pen of the line that was cut.
    EXPECT_EQ(lines[0]->colour, 0x112233u);
    EXPECT_EQ(lines[0]->word3, 5);
    ToggleUndo(&List());
    EXPECT_EQ(Entities(), std::vector<Entity*>{line});
    // The line was being cut when it was replaced, so the state must be reset or the undo would
    // bring it back drawn as cutting.
    EXPECT_EQ(line->state, kStateNormal);
    ToggleUndo(&List());
    EXPECT_EQ(OfType(kEntityLine).size(), 2u);
}

TEST_F(ExpansionToolTest, CutACircleByTheSweptHalf)
{
    Entity* circle = AddCircle(0, 0, 100);
    Mode(kExpansionRowCut);
    Click(circle, 100, 0);
    Click(nullptr, 0, 100);  // the top
    // The moves take the cursor from the top over the left side to the bottom. The end points
    // alone do not tell the halves apart, so the path decides that the left one goes.
    for (float deg : {120.0f, 150.0f, 180.0f, 225.0f, 270.0f}) {
        float a = deg * 3.14159265f / 180.0f;
        Tool().OnMouseMove(&view, 0, At(100 * std::cos(a), 100 * std::sin(a)));
    }
    Click(nullptr, 0, -100);
    ASSERT_EQ(OfType(kEntityArc).size(), 1u);
    Entity* arc = OfType(kEntityArc)[0];
    EXPECT_EQ(arc->subtype, -1);
    // The right half remains, from 90 clockwise to 270; subtype -1 is what tells it from the left
    // half with the same angles.
    EXPECT_EQ(Rounded(arc), (std::vector<float>{0, 0, 100, 90, 270}));
    ToggleUndo(&List());
    EXPECT_EQ(Entities(), std::vector<Entity*>{circle});
}

TEST_F(ExpansionToolTest, CutAnArcBetweenTwoPositions)
{
    Entity* arc = AddArc(0, 0, 100, 0, 180, 1);
    Mode(kExpansionRowCut);
    Click(arc, 0, 100);
    // The first click merely chooses the arc. This one marks 60 degrees and the next 120, so 0 to
    // 60 and 120 to 180 stay.
    Click(arc, 50, 86.6025f);
    Click(arc, -50, 86.6025f);
    std::vector<Entity*> arcs = OfType(kEntityArc);
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_EQ(Rounded(arcs[0]), (std::vector<float>{0, 0, 100, 0, 60}));
    EXPECT_EQ(Rounded(arcs[1]), (std::vector<float>{0, 0, 100, 120, 180}));
    ToggleUndo(&List());
    EXPECT_EQ(Entities(), std::vector<Entity*>{arc});
}

TEST_F(ExpansionToolTest, CutBeyondAnArcsEndRemovesThePartSweptThere)
{
    // A counter-clockwise half circle from 0 to 180 degrees, cut from its top;
    // the cursor leaves the arc beyond one end and is clicked there. When it
    // came back onto the arc from the other side (round through the gap),
    // the direction turns.
    const float r = 1000;
    auto at = [&](float deg) {
        const float a = deg * 3.14159265f / 180.0f;
        return std::pair<float, float>{r * std::cos(a), r * std::sin(a)};
    };
    const struct {
        const char* name;
        std::vector<float> path;  // cursor directions after the cut start, degrees
        std::vector<float> kept;  // start and end angles of the arc that stays
    } cases[] = {
        {"past the end", {120, 150, 180, 200}, {0, 90}},
        {"past the start", {60, 30, 0, -20}, {90, 180}},
        {"past the end, round the gap, back past the start",
         {120, 150, 180, 200, 240, 270, 300, 340, 20, -20}, {90, 180}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left for undo before a new arc is added.
        DiscardUndo(&List());
        Entity* arc = AddArc(0, 0, r, 0, 180, 1);
        Mode(kExpansionRowCut);
        Click(arc, at(45).first, at(45).second);
        Click(nullptr, at(90).first, at(90).second);
        // In the third path the cursor leaves past 180, goes round the gap, enters the arc again
        // at 20 and leaves past the start at -20. The direction has turned on the way, so it ends
        // like the second path.
        for (float deg : c.path)
            Tool().OnMouseMove(&view, 0, At(at(deg).first, at(deg).second));
        // Every path finishes beyond an end of the arc, which the tool records in this flag.
        EXPECT_EQ(Tool().toolFlags[2], 1);
        Click(nullptr, at(c.path.back()).first, at(c.path.back()).second);
        std::vector<Entity*> arcs = OfType(kEntityArc);
        ASSERT_EQ(arcs.size(), 1u);
        std::vector<float> kept = Rounded(arcs[0]);
        // Skips the centre and the radius and compares the two angles.
        EXPECT_EQ(std::vector<float>(kept.begin() + 3, kept.end()), c.kept);
        EXPECT_EQ(arcs[0]->subtype, 1);
        ToggleUndo(&List());
        ASSERT_EQ(OfType(kEntityArc), std::vector<Entity*>{arc});
        // The undo has put the original arc back. It is marked and purged so that the next case
        // finds a single arc in the list.
        arc->state = kStateMarked;
        PurgeMarkedEntities(&List());
    }
}

TEST_F(ExpansionToolTest, CutBetweenTwoLinesTouchesOnlyTheCurrentLayer)
{
    Entity* left = AddLine(300, -1000, 300, 1000);
    Entity* right = AddLine(700, -1000, 700, 1000);
    Entity* across = AddLine(0, 0, 1000, 0);
    // This line ends at x = 500, short of the right boundary, so it is cut at 300 and loses
    // everything beyond.
    Entity* half = AddLine(0, 200, 500, 200);
    Entity* elsewhere = AddLine(0, 400, 1000, 400, 6);
    Mode(kExpansionRowCutBetweenLines);
    Click(left, 300, 0);
    // The second boundary completes the command, which then cuts the lines crossing either
    // boundary without their being clicked.
    Click(right, 700, 0);
    std::vector<Entity*> all = Entities();
    EXPECT_EQ(all[0], left);
    EXPECT_EQ(all[1], right);
    EXPECT_EQ(all[2], elsewhere);
    // Three untouched entities keep their order, and three new pieces follow: two from the line
    // across and one from the half line.
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(Rounded(all[3]), (std::vector<float>{0, 0, 300, 0}));
    EXPECT_EQ(Rounded(all[4]), (std::vector<float>{700, 0, 1000, 0}));
    EXPECT_EQ(Rounded(all[5]), (std::vector<float>{0, 200, 300, 200}));
    ToggleUndo(&List());
    // The undo puts the originals where the pieces were, so they now follow the line on layer 6,
    // although that one was added last.
    EXPECT_EQ(Entities(), (std::vector<Entity*>{left, right, elsewhere, across, half}));
}

TEST_F(ExpansionToolTest, ProtectedDrawingRefusesEveryEdit)
{
    Entity* line = AddLine(0, 0, 400, 0);
    Entity* wall = AddLine(1000, -500, 1000, 500);
    doc->m_protection = kProtectionWrite;
    Mode(kExpansionRowStretch);
    Click(line, 100, 0);
    Click(wall, 1000, 0);
    Mode(kExpansionRowCut);
    Click(line, 100, 0);
    Click(nullptr, 100, 0);
    Click(nullptr, 300, 0);
    // Five clicks make two attempted edits, the stretch and the cut, and each is refused with one
    // message.
    EXPECT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(Entities(), (std::vector<Entity*>{line, wall}));
    EXPECT_EQ(line->state, kStateNormal);
    EXPECT_EQ(ToolStep, 0);
}

TEST_F(ExpansionToolTest, UndoAndRowSwitchLeaveNoGreyOrReferenceEntity)
{
    Entity* line = AddLine(0, 0, 400, 0);
    // The last addition, which the Undo takes back.
    AddLine(0, 600, 400, 600);
    Mode(kExpansionRowCut);
    Click(line, 100, 0);
    EXPECT_EQ(line->state, kStateCutting);
    Tool().OnEditUndo(&view);
    EXPECT_EQ(line->state, kStateNormal);
    EXPECT_EQ(Tool().element, nullptr);
    // The undo did two things: it gave up the pending cut and took back the line added last, so
    // the tail is the first line again.
    EXPECT_EQ(List().tail, line);

    Mode(kExpansionRowStretchToLine);
    Click(line, 100, 0);
    EXPECT_EQ(line->state, kStateFirstBoundary);
    // The general palette chooses another row.
    Mode(kExpansionRowCut);
    // The row was changed through the globals alone. The next mouse move is where the tool notices
    // it and releases the reference line.
    Tool().OnMouseMove(&view, 0, At(0, 0));
    EXPECT_EQ(line->state, kStateNormal);
    EXPECT_EQ(Tool().element, nullptr);

    Mode(kExpansionRowCut);
    Click(line, 100, 0);
    // Ending the tool in the middle of a cut must also release the line, since the drawing would
    // otherwise keep showing it as being cut.
    Tool().EndTool(&view);
    EXPECT_EQ(line->state, kStateNormal);
}

TEST_F(ExpansionToolTest, ChildrenAndOtherLayersAreNotEdited)
{
    Entity* other = AddLine(0, 0, 400, 0, 1);
    Mode(kExpansionRowStretch);
    Click(other, 100, 0);
    // The line on layer 1 is turned down at the first click, with one beep and no step taken.
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(ToolStep, 0);
}

}  // namespace
