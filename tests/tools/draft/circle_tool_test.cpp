// The circle and arc tool in the running program: mouse sequences and typed
// numbers against the circles and arcs they make.
#include <gtest/gtest.h>

#include <cmath>

#include "model/geometry.h"
#include "platform/cp932_literal.h"
#include "tests/tools/draft/draft_fixture.h"
#include "tools/draft/circle_tool.h"

namespace {

constexpr double kPi = 3.141592653589793;

class CircleToolTest : public DraftToolTest {
protected:
    // The view pixel at an angle (degrees) and distance from (cx, cy).
    qv::Point Polar(double degrees, double distance)
    {
        const double a = degrees * kPi / 180.0;
        return Device(static_cast<float>(cx + distance * std::cos(a)), static_cast<float>(cy + distance * std::sin(a)));
    }
    Entity* Last() { return doc->m_entities.tail; }
};

TEST_F(CircleToolTest, CirclesByRadiusAndDiameterAndByATypedRadius)
{
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindCircle, kCircleRowRadius));
    const qv::Point a = Device(cx - 1000, cy + 500), b = Device(cx + 600, cy - 300);
    const ModelPoint ma = Model(a), mb = Model(b);
    Click(a);
    EXPECT_EQ(Prompt(), std::string("半径終端を指示して下さい。／右ボタンクリックで数値入力"_cp932));
    ClickFrom(a, b);
    ASSERT_EQ(All(kEntityCircle).size(), 1u);
    ExpectValues(Last(), {ma.x, ma.y, std::hypot(mb.x - ma.x, mb.y - ma.y)});
    EXPECT_EQ(Last()->tags, (std::vector<std::int16_t>{kTagX, kTagY, kTagRadius}));
    ExpectIdle();

    // A radius typed through the right button's menu: its size, whatever
    // its sign.
    Click(a);
    Move(b);
    TypeNumber(b, -250.0f);
    EXPECT_EQ(services.kinds, std::vector<int>{1});
    ASSERT_EQ(All(kEntityCircle).size(), 2u);
    ExpectValues(Last(), {ma.x, ma.y, 250.0f});
    ExpectIdle();

    // The second click on the first pixel makes nothing.
    Click(a);
    Click(a);
    EXPECT_EQ(All(kEntityCircle).size(), 2u);
    ExpectIdle();

    Row(kCircleRowDiameter);
    Click(a);
    EXPECT_EQ(Prompt(), std::string("直径終端を指示して下さい。"_cp932));
    ClickFrom(a, b);
    ASSERT_EQ(All(kEntityCircle).size(), 3u);
    ExpectValues(Last(), {(ma.x + mb.x) / 2, (ma.y + mb.y) / 2, std::hypot(mb.x - ma.x, mb.y - ma.y) / 2});
    EXPECT_EQ(Prompt(), std::string("円を作図します。直径の始端を指示して下さい。"_cp932));
    ExpectIdle();
}

TEST_F(CircleToolTest, OneClickCirclesAndArcsOfTheBoxValues)
{
    ToolSettings::circleByMouse = 0;
    ToolSettings::circleRadius = 750.0f;
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindCircle, kCircleRowRadius));
    const qv::Point p = Device(cx, cy);
    const ModelPoint m = Model(p);
    Click(p);
    ExpectValues(Last(), {m.x, m.y, 750.0f});

    Row(kCircleRowArcRadius);
    struct Case {
        float start, end;
        int ccw;
        int subtype;  // 0: nothing made, with a beep
    };
    const Case cases[] = {{30, 120, 1, 1}, {30, 120, 0, -1}, {0, 360, 1, 0}, {-90, 270, 0, 0}};
    for (const Case& c : cases) {
        ToolSettings::arcStartAngle = c.start;
        ToolSettings::arcEndAngle = c.end;
        ToolSettings::arcCounterClockwise = static_cast<std::int16_t>(c.ccw);
        const int before = Count(), beeps = ui.beeps;
        Click(p);
        if (c.subtype == 0) {
            EXPECT_EQ(Count(), before);
            EXPECT_EQ(ui.beeps, beeps + 1);
            continue;
        }
        ASSERT_EQ(Last()->type, kEntityArc);
        EXPECT_EQ(Last()->subtype, c.subtype);
        ExpectValues(Last(), {m.x, m.y, 750.0f, c.start, c.end});
        EXPECT_EQ(Last()->tags, (std::vector<std::int16_t>{kTagX, kTagY, kTagRadius, kTagStartAngle, kTagEndAngle}));
    }
    ExpectIdle();
}

TEST_F(CircleToolTest, ThreePointCircleAndArcThroughPickedPoints)
{
    AddDocPoint(*doc, cx + 1000, cy);
    AddDocPoint(*doc, cx - 1000, cy);
    AddDocPoint(*doc, cx, cy - 1000);
    AddDocPoint(*doc, cx + 3000, cy);
    view->PaintWindow();
    const qv::Point east = Device(cx + 1000, cy), west = Device(cx - 1000, cy), south = Device(cx, cy - 1000);
    const qv::Point far = Device(cx + 3000, cy);

    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindCircle, kCircleRowThreePoints));
    Click(east);
    EXPECT_EQ(Prompt(), std::string("中間位置を指示して下さい。[マウス右クリック/中止]"_cp932));
    // No numeric input here: the right button cancels at once.
    RightClick(east);
    EXPECT_FALSE(menuShown);
    ExpectIdle();

    Click(east);
    ClickFrom(east, west);
    EXPECT_EQ(Prompt(), std::string("終了位置を指示して下さい。[マウス右クリック/中止]"_cp932));
    ClickFrom(west, south);
    ExpectValues(Last(), {cx, cy, 1000.0f});
    EXPECT_EQ(Last()->type, kEntityCircle);
    ExpectIdle();

    // Three points in a line: the message, nothing made.
    const int before = Count();
    Click(west);
    ClickFrom(west, east);
    ClickFrom(east, far);
    EXPECT_EQ(Count(), before);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], std::string("三点指定に誤りがあります。"_cp932));
    ExpectIdle();

    // The arc from the first point to the second bulges to the third's
    // side: from east to west through the south, clockwise.
    Row(kCircleRowArcThreePoints);
    Click(east);
    EXPECT_EQ(Prompt(), std::string("円弧終端を指示して下さい。"_cp932));
    ClickFrom(east, west);
    EXPECT_EQ(Prompt(), std::string("円弧第３点位置を指示して下さい。"_cp932));
    ClickFrom(west, south);
    ASSERT_EQ(Last()->type, kEntityArc);
    EXPECT_EQ(Last()->subtype, -1);
    ExpectValues(Last(), {cx, cy, 1000.0f, 0.0f, 180.0f});
    ExpectIdle();
}

TEST_F(CircleToolTest, ArcByMouseTakesItsSenseFromTheWayTheCursorWent)
{
    AddDocPoint(*doc, cx, cy);
    AddDocPoint(*doc, cx + 1000, cy);
    view->PaintWindow();
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindCircle, kCircleRowArcRadius));
    struct Case {
        const char* what;
        std::vector<double> path;  // cursor directions after the start, degrees
        int subtype;
    };
    const Case cases[] = {
        {"counter-clockwise", {20, 60, 100, 150}, 1},
        {"clockwise", {340, 300, 250, 200}, -1},
        {"clockwise, then back across the start", {340, 300, 20, 80}, 1},
        {"counter-clockwise, then back across the start", {20, 60, 340, 300}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Click(Device(cx, cy));
        ClickFrom(Device(cx, cy), Device(cx + 1000, cy));
        EXPECT_EQ(ToolStep, 2);
        EXPECT_EQ(Prompt(), std::string("円弧始端位置を指定して下さい。／右ボタンで角度入力"_cp932));
        // The start: the point on the circle, picked.
        Click(Device(cx + 1000, cy));
        EXPECT_EQ(ToolStep, 3);
        EXPECT_EQ(Prompt(), std::string("円弧終端位置を指定して下さい。／右ボタンで角度入力 (始角度ﾖﾘ)"_cp932));
        for (double a : c.path)
            Move(Polar(a, 1400));
        Click(Polar(c.path.back(), 1400));
        ASSERT_EQ(Last()->type, kEntityArc);
        EXPECT_EQ(Last()->subtype, c.subtype);
        ExpectValues(Last(), {cx, cy, 1000.0f, 0.0f, static_cast<float>(c.path.back())}, 1.5f);
        ExpectIdle();
    }

    // Typed: the radius, the start angle and the angle from the start.
    Click(Device(cx, cy));
    Move(Device(cx + 300, cy));
    TypeNumber(Device(cx + 300, cy), 600.0f);
    EXPECT_EQ(ToolStep, 2);
    TypeNumber(Device(cx + 300, cy), 45.0f);
    EXPECT_EQ(ToolStep, 3);
    TypeNumber(Device(cx + 300, cy), -90.0f);
    EXPECT_EQ(services.kinds, (std::vector<int>{1, 2, 3}));
    // A negative angle runs clockwise from the start.
    EXPECT_EQ(Last()->subtype, 0);
    ExpectValues(Last(), {cx, cy, 600.0f, 45.0f, 315.0f}, 0.01f);
    ExpectIdle();

    // An end on the start makes nothing and beeps.
    const int before = Count(), beeps = ui.beeps;
    Click(Device(cx, cy));
    ClickFrom(Device(cx, cy), Device(cx + 1000, cy));
    Click(Device(cx + 1000, cy));
    Move(Polar(40, 1400));
    Click(Device(cx + 1000, cy));
    EXPECT_EQ(Count(), before);
    EXPECT_EQ(ui.beeps, beeps + 1);
    ExpectIdle();

    // A radius point on the centre's pixel gives the arc up.
    Click(Device(cx, cy));
    Move(Device(cx + 500, cy));
    Click(Device(cx, cy));
    EXPECT_EQ(Count(), before);
    ExpectIdle();
}

TEST_F(CircleToolTest, ArcOnAProtectedDrawingIsRefusedWithOneMessage)
{
    AddDocPoint(*doc, cx, cy);
    AddDocPoint(*doc, cx + 1000, cy);
    view->PaintWindow();
    doc->m_protection = 1;
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindCircle, kCircleRowArcDiameter));
    const int before = Count();
    Click(Device(cx - 1000, cy));
    ClickFrom(Device(cx - 1000, cy), Device(cx + 1000, cy));
    Click(Device(cx + 1000, cy));
    Move(Polar(60, 1400));
    Click(Polar(90, 1400));
    EXPECT_EQ(Count(), before);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"この図面は、書きこみ禁止状態になっています。"_cp932});
    ExpectIdle();
}

// Three snapped points all but in a line: the circle through them has a
// radius of more pixels than the device's integers hold, beyond the
// painter's range or beyond the integers themselves. Its preview is drawn
// as the line it nearly is or not at all, erased again as the cursor
// moves on, and the picture stays a fresh paint with the feedback over it.
TEST_F(CircleToolTest, PreviewsThroughThreePointsAllButInALine)
{
    struct Case {
        int row;
        double radius;  // the preview's radius in pixels, about
    };
    const Case cases[] = {{kCircleRowArcThreePoints, 1.5e9},
                          {kCircleRowArcThreePoints, 4.0e9},
                          {kCircleRowThreePoints, 1.5e9},
                          {kCircleRowThreePoints, 4.0e9}};
    // Zoomed out and scrolled down towards the model's x axis, where a step
    // of the floats is small, until one step across 400 pixels makes a
    // circle of more than the largest radius.
    const qv::Point c = Device(cx, cy);
    auto radiusOf = [&](int ulps, ModelPoint* a, ModelPoint* b) {
        const ModelPoint m = Model(c);
        *a = Model({c.x - 200, c.y});
        *b = Model({c.x + 200, c.y});
        a->y = m.y;
        b->y = m.y;
        for (int i = 0; i < ulps; ++i)
            b->y = std::nextafter(b->y, 1e30f);
        double ox, oy, r;
        int sense = 0;
        CalcCircleFrom3Points(a->x, a->y, b->x, b->y, m.x, m.y, &ox, &oy, &r, &sense);
        return sense == 0 ? 0.0 : r * view->zoom / view->scale;
    };
    ModelPoint a, b;
    for (int i = 0; i < 40 && radiusOf(1, &a, &b) < 6.0e9; ++i)
        Frame().SendCommand(res::kZoomOutKey);
    for (int i = 0; i < 100 && radiusOf(1, &a, &b) < 6.0e9; ++i)
        Wheel(c, 1);
    const double widest = radiusOf(1, &a, &b);
    ASSERT_GE(widest, 6.0e9) << "zoomed out far enough";
    view->PaintWindow();

    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "row " << k.row << ", radius " << k.radius);
        const int ulps = static_cast<int>(std::lround(widest / k.radius));
        const double radius = radiusOf(ulps, &a, &b);
        ASSERT_GT(radius, k.radius * 0.7);
        ASSERT_LT(radius, k.radius * 1.4);
        Entity* points[] = {AddDocPoint(*doc, a.x, a.y), AddDocPoint(*doc, b.x, b.y)};
        view->PaintWindow();
        ASSERT_NO_FATAL_FAILURE(Choose(kToolKindCircle, k.row));
        Click(Device(a.x, a.y));
        ClickFrom(Device(a.x, a.y), Device(b.x, b.y));
        ASSERT_EQ(ToolStep, 2);
        MoveAlong(Device(b.x, b.y), c);
        Move(c);
        ExpectFreshPaintWithFeedback("through the points all but in a line");
        // Off the line and back: what was drawn is erased each time.
        MoveAlong(c, {c.x, c.y - 60});
        MoveAlong({c.x, c.y - 60}, c);
        ExpectFreshPaintWithFeedback("back on the line");
        RightClick(c);
        ExpectIdle();
        for (Entity* p : points)
            p->state = kStateMarked;
        PurgeMarkedEntities(&doc->m_entities);
        view->PaintWindow();
    }
}

TEST_F(CircleToolTest, EveryRowCancelledHalfWayLeavesNothingOnTheView)
{
    struct Case {
        int row;
        int clicks;         // clicks before the cancel
        bool menuFollows;   // the right button opens the numeric menu
    };
    const Case cases[] = {{kCircleRowRadius, 1, true},
                          {kCircleRowDiameter, 1, false},
                          {kCircleRowThreePoints, 2, false},
                          {kCircleRowArcRadius, 1, true},
                          {kCircleRowArcRadius, 3, true},
                          {kCircleRowArcDiameter, 1, false},
                          {kCircleRowArcDiameter, 2, true},
                          {kCircleRowArcThreePoints, 2, false}};
    const qv::Point pts[] = {Device(cx - 1200, cy), Device(cx + 800, cy + 300), Device(cx + 300, cy - 1500),
                             Device(cx - 600, cy - 2200)};
    for (const bool bySwitch : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "row " << c.row << ", " << c.clicks
                                            << (bySwitch ? " clicks, switched" : " clicks, right button"));
            ASSERT_NO_FATAL_FAILURE(Choose(kToolKindCircle, c.row));
            Click(pts[0]);
            for (int i = 1; i < c.clicks; ++i)
                ClickFrom(pts[i - 1], pts[i]);
            // The previews follow the cursor.
            Move(pts[c.clicks]);
            Move({pts[c.clicks].x + 7, pts[c.clicks].y + 3});
            ASSERT_EQ(ToolStep, c.clicks);
            if (bySwitch) {
                Frame().SendCommand(res::kToolSelect);
            } else {
                RightClick(pts[c.clicks], 0);
                EXPECT_EQ(menuShown, c.menuFollows);
                if (c.menuFollows) {
                    EXPECT_EQ(ToolStep, c.clicks);
                    // The menu's "キャンセル".
                    RightClick(pts[c.clicks], res::kNumericCancel);
                }
            }
            ExpectIdle();
        }
    }
}

}  // namespace
