// The drafting tools with the view zoomed or scrolled between two clicks of
// a figure: the points entered keep their places in the model, a click on
// the first point's new place counts as that point, and the rubber figures
// follow the zoom and the scroll with nothing stale left on the view.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/bitmap.h"
#include "platform/file_dialog.h"
#include "platform/image_export.h"
#include "platform/keys.h"
#include "tests/platform/temp_folder.h"
#include "tests/tools/draft/draft_fixture.h"

namespace {

constexpr double kPi = 3.141592653589793;

class ZoomBetweenClicksTest : public DraftToolTest {
protected:
    // One view pixel in model millimetres.
    float PixelSize() const { return view->scale / view->zoom; }
    // The device point at `degrees` and `distance` from the model point o
    // (away from the zoom's centre, so that a pixel kept from before a
    // zoom lies elsewhere after it).
    qv::Point Polar(ModelPoint o, double degrees, double distance) const
    {
        const double a = degrees * kPi / 180.0;
        return Device(static_cast<float>(o.x + distance * std::cos(a)), static_cast<float>(o.y + distance * std::sin(a)));
    }
    void ZoomIn(int steps)
    {
        for (int i = 0; i < steps; ++i)
            Frame().SendCommand(res::kZoomIn);
    }
    Entity* Last() { return doc->m_entities.tail; }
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
        {"line", kToolKindLine, kLineRowLine},
        {"polyline", kToolKindLine, kLineRowPolyline},
        {"circle by radius", kToolKindCircle, kCircleRowRadius},
        {"circle by diameter", kToolKindCircle, kCircleRowDiameter},
        {"box", kToolKindBox, kBoxRowBox},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(Choose(c.tool, c.row));
        const int before = Count();
        const qv::Point first = Device(cx - 1234, cy + 567);
        const ModelPoint at = Model(first);
        Click(first);
        ASSERT_EQ(ToolStep, 1);
        ZoomIn(2);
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
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindDimension, kDimensionRowDistance));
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
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindLine, kLineRowLine));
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

// The previews that run from a point entered earlier start from it at the
// new zoom: the arc by mouse from its start, the radius from the circle's
// centre, the chained arc from its first point.
TEST_F(ZoomBetweenClicksTest, PreviewsRunFromTheirPointsAfterAZoom)
{
    const ModelPoint o{cx + 3500, cy + 1500};
    AddDocPoint(*doc, o.x, o.y);
    AddDocPoint(*doc, o.x + 1000, o.y);
    AddDocPoint(*doc, o.x - 1000, o.y);
    view->PaintWindow();

    // The arc by mouse: centre, radius, start at 0 degrees, the cursor at
    // 90; the preview runs from the start.
    ToolSettings::circleByMouse = 1;
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindCircle, kCircleRowArcRadius));
    Click(Polar(o, 0, 0));
    ClickFrom(Polar(o, 0, 0), Polar(o, 0, 1000));
    Click(Polar(o, 0, 1000));
    ASSERT_EQ(ToolStep, 3);
    for (double a : {30.0, 60.0, 90.0})
        Move(Polar(o, a, 1400));
    ZoomIn(2);
    ExpectFreshPaintWithFeedback("the arc after the zoom");
    Move(Polar(o, 80, 1400));
    Move(Polar(o, 90, 1400));
    ExpectFreshPaintWithFeedback("the arc after moves");
    EXPECT_TRUE(ShowsFeedbackAt(Polar(o, 10, 1000))) << "the arc from its start";
    EXPECT_FALSE(ShowsFeedbackAt(Polar(o, -10, 1000))) << "and not before it";
    Click(Polar(o, 90, 1400));
    ASSERT_EQ(Last()->type, kEntityArc);
    ExpectValues(Last(), {o.x, o.y, 1000.0f, 0.0f, 90.0f}, 0.5f);
    ExpectIdle();
    Frame().SendCommand(res::kReferenceView);

    // The radius: the circle picked, the line from its centre.
    AddDocCircle(*doc, o.x, o.y, 1000);
    view->PaintWindow();
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindDimension, kDimensionRowRadius));
    Click(Polar(o, 225, 1000));
    ASSERT_EQ(ToolStep, 1);
    ZoomIn(2);
    Move(Polar(o, 220, 1600));
    Move(Polar(o, 225, 1600));
    ExpectFreshPaintWithFeedback("the radius after moves");
    EXPECT_TRUE(ShowsFeedbackAt(Polar(o, 225, 200))) << "the radius from the centre";
    RightClick(Polar(o, 225, 1600));
    Frame().SendCommand(res::kReferenceView);
    ExpectIdle();

    // The chained arc from the point at 180 degrees through the one at 0
    // degrees to the cursor: its preview from the first point.
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindCurve, kCurveRowArcChain));
    Click(Polar(o, 180, 1000));
    ClickFrom(Polar(o, 180, 1000), Polar(o, 0, 1000));
    ASSERT_EQ(ToolStep, 2);
    Move(Polar(o, 100, 1000));
    ZoomIn(3);
    Move(Polar(o, 95, 1000));
    Move(Polar(o, 90, 1000));
    ExpectFreshPaintWithFeedback("the chained arc after moves");
    EXPECT_TRUE(ShowsFeedbackAt(Polar(o, 187, 1000))) << "the arc from its first point";
    EXPECT_FALSE(ShowsFeedbackAt(Polar(o, 173, 1000))) << "and not before it";
    RightClick(Polar(o, 90, 1000));
    Frame().SendCommand(res::kReferenceView);
    ExpectIdle();
}

// What a click takes from the earlier picks of a step, the zoom between
// them changes nothing: the angle's arc where its preview stood at the last
// move, the side a point moves along its line to.
TEST_F(ZoomBetweenClicksTest, ClicksTakeTheirEarlierPicksWhereTheyWereInTheModel)
{
    // The angle of two lines meeting at o: the pointer rests at 500 mm from
    // the vertex, the view is zoomed by the keyboard, the button goes down
    // without a move.
    const ModelPoint o{cx - 2000, cy + 1000};
    AddDocLine(*doc, o.x - 1000, o.y, o.x + 1000, o.y);
    AddDocLine(*doc, o.x, o.y - 1000, o.x, o.y + 1000);
    view->PaintWindow();
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindDimension, kDimensionRowAngle));
    Click(Polar(o, 0, 600));
    Click(Polar(o, 90, 600));
    ASSERT_EQ(ToolStep, 2);
    Move(Polar(o, 50, 600));
    Move(Polar(o, 45, 500));
    const ModelPoint rest = Model(Polar(o, 45, 500));
    Frame().SendCommand(res::kZoomInKey);
    Frame().SendCommand(res::kZoomInKey);
    // A press and a release where the pointer rests, no move before them.
    Press(Polar(o, 45, 500));
    Release(Polar(o, 45, 500));
    ASSERT_EQ(ToolStep, 0);
    const std::vector<Entity*> dims = All(kEntityDimension);
    ASSERT_FALSE(dims.empty());
    const Entity* angle = dims.back();
    EXPECT_NEAR(angle->values[0], 90.0f, 0.01f);
    // The arc's radius, tagged 25.
    float radius = 0.0f;
    for (std::size_t i = 0; i < angle->tags.size() && i < angle->values.size(); ++i)
        if (angle->tags[i] == 25)
            radius = angle->values[i];
    EXPECT_NEAR(radius, std::hypot(rest.x - o.x, rest.y - o.y), 0.01f);
    ExpectIdle();
    Frame().SendCommand(res::kReferenceView);

    // A point moved along its line towards where the line was clicked:
    // the line through the zoom's centre, picked right of the point, which
    // lies away from the centre.
    ToolSettings::offsetDistance = 700.0f;
    const float px = cx + 3000, py = cy;
    AddDocPoint(*doc, px, py);
    AddDocLine(*doc, px - 2000, py, px + 2000, py);
    view->PaintWindow();
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindPoint, kPointRowAlongLine));
    Click(Device(px + 800, py));
    ZoomIn(4);
    Click(Device(px, py));
    const std::vector<Entity*> points = All(kEntityPoint);
    ASSERT_FALSE(points.empty());
    ExpectValues(points.back(), {px + 700, py});
    ExpectIdle();
    Frame().SendCommand(res::kReferenceView);
}

// The image over a vertical side drawn across a zoom: the side stays
// vertical and the image takes its proportion.
TEST_F(ZoomBetweenClicksTest, AnImageOverAVerticalSideDrawnAcrossAZoom)
{
    TempFolder files;
    const std::string path = files / "plan.png";
    ASSERT_EQ(qv::SaveBitmapRegion(qv::Bitmap(600, 800, qv::Rgb(0x20, 0xC0, 0x40)), qv::Rect{0, 0, 600, 800}, path),
              qv::ImageSaveResult::saved);
    qv::SetFileDialogHook([&path](const qv::FileDialogRequest&, std::string& chosen) {
        chosen = path;
        return true;
    });
    // Away from the zoom's centre, a short side: a pixel kept from before
    // the zoom would make it horizontal.
    const float x = cx + 4000, y = cy - 2000;
    AddDocPoint(*doc, x, y);
    AddDocPoint(*doc, x, y + 500);
    view->PaintWindow();
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindImage, kImageRowImage));
    Click(Device(x, y));
    Move(Device(x, y + 300));
    ZoomIn(4);
    ExpectFreshPaintWithFeedback("after the zoom");
    ClickFrom(Device(x, y + 300), Device(x, y + 500));
    qv::SetFileDialogHook({});
    const std::vector<Entity*> images = All(kEntityImage);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0]->subtype, 0) << "over a vertical side";
    ExpectValues(images[0], {x, y, images[0]->values[2], y + 500});
    EXPECT_NEAR(images[0]->values[2] - x, 375.0f, 2.0f * PixelSize());
    ExpectIdle();
}

// A free-hand stroke scrolled half-way: what was drawn of it stays on the
// view, and the curve made holds all of it.
TEST_F(ZoomBetweenClicksTest, AFreeHandStrokeStaysShownAcrossAScroll)
{
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindCurve, kCurveRowFreehand));
    const qv::Point a = Device(cx - 1000, cy + 300);
    Move(a);
    Press(a);
    for (int i = 1; i <= 5; ++i)
        Move({a.x + 20 * i, a.y + 4 * i}, qv::kMkLButton);
    const ModelPoint drawn = Model({a.x + 50, a.y + 10});
    Wheel({a.x + 100, a.y + 20}, 1);
    ExpectFreshPaintWithFeedback("after the scroll");
    EXPECT_TRUE(ShowsFeedbackAt(Device(drawn.x, drawn.y))) << "the stroke drawn before the scroll";
    const qv::Point b = Device(cx + 1000, cy - 300);
    for (int i = 1; i <= 5; ++i)
        Move({b.x - 20 * (5 - i), b.y}, qv::kMkLButton);
    Release(b);
    ASSERT_EQ(All(kEntityFreehand).size(), 1u);
    ExpectIdle();
}

}  // namespace
