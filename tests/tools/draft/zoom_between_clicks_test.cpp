// The drafting tools with the view zoomed or scrolled between two clicks of
// a figure: the points entered keep their places in the model, a click on
// the first point's new place counts as that point, and the rubber figures
// follow the zoom and the scroll with nothing stale left on the view.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/tools/draft/draft_fixture.h"

namespace {

constexpr int kLineTool = 1;
constexpr int kCircleTool = 3;
constexpr int kBoxTool = 4;
constexpr int kDimensionTool = 6;

class ZoomBetweenClicksTest : public DraftToolTest {
protected:
    // One view pixel in model millimetres.
    float PixelSize() const { return view->scale / view->zoom; }
    // The picture shown is a fresh paint with the tool's feedback over it:
    // painting again (which draws the feedback again) changes nothing.
    void ExpectFreshPaintWithFeedback(const char* where)
    {
        const std::vector<std::uint32_t> shown = Pixels();
        view->PaintWindow();
        EXPECT_TRUE(shown == Pixels()) << "stale or missing feedback " << where;
    }
};

// A second click on the first point after a zoom makes nothing, as it does
// without the zoom.
TEST_F(ZoomBetweenClicksTest, ASecondClickOnTheFirstPointAfterAZoomMakesNothing)
{
    const struct {
        const char* what;
        int tool;
        int row;
    } cases[] = {
        {"line", kLineTool, 0},       {"polyline", kLineTool, 5}, {"circle by radius", kCircleTool, 0},
        {"circle by diameter", kCircleTool, 1}, {"box", kBoxTool, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(Choose(c.tool, c.row));
        const int before = Count();
        const qv::Point first = Device(cx - 1234, cy + 567);
        const ModelPoint at = Model(first);
        Click(first);
        ASSERT_EQ(ToolStep, 1);
        Frame().SendCommand(res::kZoomIn);
        Frame().SendCommand(res::kZoomIn);
        Click(Device(at.x, at.y));
        EXPECT_EQ(Count(), before) << "nothing of no size";
        RightClick(Device(at.x, at.y));
        Frame().SendCommand(res::kReferenceView);
        ExpectIdle();
    }
}

// The distance dimension's line ends at the feet of its measured points
// whatever zoom came between the clicks.
TEST_F(ZoomBetweenClicksTest, ADistanceDimensionKeepsItsPointsAcrossAZoom)
{
    AddDocLine(*doc, cx - 1000, cy, cx + 1000, cy);
    view->PaintWindow();
    ASSERT_NO_FATAL_FAILURE(Choose(kDimensionTool, 0));
    Click(Device(cx - 1000, cy));
    Frame().SendCommand(res::kZoomIn);
    Click(Device(cx + 1000, cy));
    Frame().SendCommand(res::kZoomIn);
    const qv::Point above = Device(cx + 200, cy + 800);
    ClickFrom(Device(cx + 1000, cy), above);
    const std::vector<Entity*> dims = All(kEntityDimension);
    ASSERT_EQ(dims.size(), 1u);
    const std::vector<float>& v = dims[0]->values;
    ASSERT_GE(v.size(), 15u);
    const float pixel = PixelSize();
    const ModelPoint at = Model(above);
    EXPECT_NEAR(v[0], 2000.0f, 0.05f);
    EXPECT_NEAR(v[11], cx - 1000, pixel) << "the line's first end above the first point";
    EXPECT_NEAR(v[13], cx + 1000, pixel) << "its second end above the second";
    EXPECT_NEAR(v[12], at.y, pixel);
    EXPECT_NEAR(v[14], at.y, pixel);
    ExpectIdle();
}

// A scroll and a zoom in the middle of a figure: the cross and the rubber
// line are drawn again where they now lie, nothing stale stays, and the
// cancel leaves the bare picture.
TEST_F(ZoomBetweenClicksTest, TheRubberFiguresFollowAScrollAndAZoom)
{
    ASSERT_NO_FATAL_FAILURE(Choose(kLineTool, 0));
    const qv::Point first = Device(cx - 1500, cy + 500);
    const ModelPoint at = Model(first);
    Click(first);
    Move(Device(cx + 1000, cy - 800));
    view->Window().ScrollTo(view->scrollX + 37, view->scrollY + 23);
    ExpectFreshPaintWithFeedback("after the scroll");
    EXPECT_GT(Ink(Device(at.x, at.y), 4), 0) << "the cross at the first point";
    Move(Device(cx + 1200, cy - 600));
    ExpectFreshPaintWithFeedback("after a move");

    Frame().SendCommand(res::kZoomIn);
    ExpectFreshPaintWithFeedback("after the zoom");
    EXPECT_GT(Ink(Device(at.x, at.y), 4), 0) << "the cross moved with the zoom";
    Move(Device(cx + 900, cy - 700));
    ExpectFreshPaintWithFeedback("after a move");
    RightClick(Device(cx + 900, cy - 700));
    ExpectIdle();
}

}  // namespace
