// The editing tools' feedback across a scroll and a zoom in the middle of
// an edit, in the running program: the box being dragged, the base point's
// cross, the mirror axis, the previews of a drag and of a cut are drawn
// again where their model points now lie (the screen is a fresh paint with
// the feedback over it), and the edit takes the points the user gave.
#include <gtest/gtest.h>

#include "platform/keys.h"
#include "tests/tools/draft/draft_fixture.h"

namespace {

class EditRepaintTest : public DraftToolTest {
protected:
    // Moves with the button held.
    void DragTo(qv::Point from, qv::Point to) { MoveAlong(from, to, qv::kMkLButton); }

    // The wheel turned over the view, the feedback checked, the wheel
    // turned back: the same pixels of feedback each time.
    void ExpectFeedbackKeptByAScroll(qv::Point over, const char* what)
    {
        const int shown = ExpectFreshPaintWithFeedback(std::string(what) + " before the scroll");
        ASSERT_GT(shown, 0) << what;
        Wheel(over, 1);
        EXPECT_EQ(ExpectFreshPaintWithFeedback(std::string(what) + " after the scroll"), shown);
        Wheel(over, -1);
        EXPECT_EQ(ExpectFreshPaintWithFeedback(std::string(what) + " scrolled back"), shown);
    }
    void ZoomInByKeys()
    {
        Frame().SendCommand(res::kZoomInKey);
        Frame().SendCommand(res::kZoomInKey);
    }
    // A box dragged from the model point `from` to `to` across a scroll
    // and a zoom: shown all the way from the press, released at `to`.
    void DragBoxAcrossAScrollAndAZoom(ModelPoint from, ModelPoint to, const char* what)
    {
        const qv::Point a = Device(from.x, from.y);
        Move(a);
        Press(a);
        DragTo(a, Device(to.x, to.y));
        ExpectFeedbackKeptByAScroll(Device(to.x, to.y), what);
        ZoomInByKeys();
        const qv::Point b = Device(to.x, to.y);
        DragTo({b.x - 10, b.y - 10}, b);
        ExpectFreshPaintWithFeedback(std::string(what) + " after the zoom");
        EXPECT_TRUE(ShowsFeedbackAt(Device(from.x, (from.y + to.y) / 2))) << what << " from the press";
        Release(b);
    }
};

// The move tool: the box dragged across a scroll and a zoom picks what lies
// in it, the cross on the base point and the mirror axis follow the view.
TEST_F(EditRepaintTest, MoveToolBoxCrossAndAxis)
{
    const float ax = cx + 1500, ay = cy + 800;  // away from the zoom's centre
    Entity* line = AddDocLine(*doc, ax, ay, ax + 1000, ay);
    AddDocPoint(*doc, ax + 3000, ay + 1000);
    view->PaintWindow();
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindMove, kMoveRowMove));

    DragBoxAcrossAScrollAndAZoom({ax - 500, ay + 500}, {ax + 1500, ay - 500}, "the box");
    ASSERT_EQ(ToolStep, 2);
    EXPECT_EQ(line->state, kStatePicked);

    // The base point on the line's start, the cross there.
    Click(Device(ax, ay));
    ASSERT_EQ(ToolStep, 3);
    Move(Device(ax + 2000, ay + 500));
    ExpectFeedbackKeptByAScroll(Device(ax + 2000, ay + 500), "the cross");
    Click(Device(ax + 3000, ay + 1000));
    ASSERT_EQ(ToolStep, 0);
    const std::vector<Entity*> lines = All(kEntityLine);
    ASSERT_EQ(lines.size(), 1u);
    ExpectValues(lines[0], {ax + 3000, ay + 1000, ax + 4000, ay + 1000});
    ExpectIdle();

    // Across a zoom the cross stands on the base point. (The zoom ends the
    // tool, which gives the picks up: the step is cancelled.)
    Drag(ax + 2500, ay + 1500, ax + 4500, ay + 500);
    ASSERT_EQ(ToolStep, 2);
    Click(Device(ax + 3000, ay + 1000));
    ASSERT_EQ(ToolStep, 3);
    Move(Device(ax + 3500, ay + 1500));
    Frame().SendCommand(res::kZoomOutKey);
    Move(Device(ax + 3600, ay + 1500));
    ExpectFreshPaintWithFeedback("the cross after the zoom");
    const qv::Point base = Device(ax + 3000, ay + 1000);
    EXPECT_TRUE(ShowsFeedbackAt({base.x, base.y - 3}, 0)) << "the cross on the base point";
    RightClick(Device(ax + 3600, ay + 1500));
    ExpectIdle();
    Frame().SendCommand(res::kReferenceView);

    // The mirror axis through the cursor.
    Row(kMoveRowFlipHorizontalMove);
    Drag(ax + 2500, ay + 1500, ax + 4500, ay + 500);
    ASSERT_EQ(ToolStep, 2);
    Move(Device(ax + 5000, ay + 2000));
    Move(Device(ax + 5200, ay + 2000));
    ExpectFeedbackKeptByAScroll(Device(ax + 5200, ay + 2000), "the axis");
    ZoomInByKeys();
    ExpectFreshPaintWithFeedback("the axis after the zoom");
    EXPECT_TRUE(ShowsFeedbackAt(Device(ax + 5200, ay + 3000))) << "the axis at the cursor's model point";
    RightClick(Device(ax + 5200, ay + 2000));
    ExpectIdle();
}

// The select tool: a box dragged across a zoom selects what lies in the box
// in the model, and the preview of a selection dragged follows a scroll.
TEST_F(EditRepaintTest, SelectToolBoxAndDragPreview)
{
    const float ax = cx + 1500, ay = cy + 800;
    Entity* line = AddDocLine(*doc, ax, ay, ax + 1000, ay);
    view->PaintWindow();
    Frame().SendCommand(res::kToolSelect);

    DragBoxAcrossAScrollAndAZoom({ax - 500, ay + 500}, {ax + 1500, ay - 500}, "the box");
    EXPECT_EQ(line->state, kStateSelected) << "the line inside the box in the model";
    Frame().SendCommand(res::kReferenceView);
    Click(Device(ax + 500, ay));
    ASSERT_EQ(line->state, kStateSelected);

    // The drag from the line's middle, 600 mm up and 700 mm right.
    Move(Device(ax + 500, ay));
    Press(Device(ax + 500, ay));
    DragTo(Device(ax + 500, ay), Device(ax + 1200, ay + 600));
    ExpectFeedbackKeptByAScroll(Device(ax + 1200, ay + 600), "the drag");
    DragTo(Device(ax + 1100, ay + 500), Device(ax + 1200, ay + 600));
    ExpectFreshPaintWithFeedback("the drag after moves");
    EXPECT_TRUE(ShowsFeedbackAt(Device(ax + 900, ay + 600))) << "the line's preview where the drag takes it";
    const ModelPoint at = Model(Device(ax + 1200, ay + 600));
    Release(Device(ax + 1200, ay + 600));
    const std::vector<Entity*> lines = All(kEntityLine);
    ASSERT_EQ(lines.size(), 1u);
    const float dx = at.x - (ax + 500), dy = at.y - ay;
    ExpectValues(lines[0], {ax + dx, ay + dy, ax + 1000 + dx, ay + dy}, 2.0f * view->scale / view->zoom);
}

// The delete tool's window and the cut previews of the extend/cut/join
// tool.
TEST_F(EditRepaintTest, DeleteWindowAndCutPreviews)
{
    const float ax = cx + 1500, ay = cy + 800;
    AddDocLine(*doc, ax, ay, ax + 1000, ay);
    Entity* cut = AddDocLine(*doc, ax - 2000, ay - 1500, ax + 2000, ay - 1500);
    view->PaintWindow();

    Frame().SendCommand(res::kToolDelete);
    DragBoxAcrossAScrollAndAZoom({ax - 500, ay + 500}, {ax + 1500, ay - 500}, "the window");
    EXPECT_EQ(All(kEntityLine), (std::vector<Entity*>{cut}));
    ExpectPictureMatchesDrawing();
    Frame().SendCommand(res::kReferenceView);

    // Cut between two positions: the line picked, the cut's start clicked,
    // the tick and the run to the cursor shown.
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindExpansion, kExpansionRowCut));
    Click(Device(ax - 1000, ay - 1500));
    Click(Device(ax - 500, ay - 1500));
    Move(Device(ax + 500, ay - 1500));
    Move(Device(ax + 600, ay - 1500));
    ExpectFeedbackKeptByAScroll(Device(ax + 600, ay - 1500), "the cut");
    ZoomInByKeys();
    ExpectFreshPaintWithFeedback("the cut after the zoom");
    Move(Device(ax + 500, ay - 1500));
    ExpectFreshPaintWithFeedback("the cut after a move");
    RightClick(Device(ax + 500, ay - 1500));
    ExpectIdle();
}

}  // namespace
