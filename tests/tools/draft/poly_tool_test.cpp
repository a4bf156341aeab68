// The box and polygon tool in the running program: mouse sequences and
// typed sizes against the outlines they make.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/cp932_literal.h"
#include "tests/tools/draft/draft_fixture.h"
#include "tools/draft/poly_tool.h"

namespace {

// Every outline is checked as a flat list of x, y pairs in drawing order with the first vertex
// repeated at the end, so a right shape with another start or direction still fails.
class PolyToolTest : public DraftToolTest {
protected:
    // New entities are expected at the tail, so read this before anything else is added.
    Entity* Last() { return doc->m_entities.tail; }
    // The outline's values for vertices given relative to (x, y), closed.
    static std::vector<float> Closed(float x, float y, std::vector<std::pair<float, float>> vertices)
    {
        std::vector<float> v;
        // The parameter is a copy, so the caller's list keeps its length. Four corners give five
        // pairs, ten values. The list must not be empty, as front() needs an element.
        vertices.push_back(vertices.front());
        for (const auto& [dx, dy] : vertices) {
            v.push_back(x + dx);
            v.push_back(y + dy);
        }
        return v;
    }
};

TEST_F(PolyToolTest, BoxByTwoCornersStartsLowerLeftAndRunsUpFirst)
{
    // A fatal assertion inside Choose returns only from Choose; the macro ends the test too.
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindBox, kBoxRowBox));
    // The corners are lower right, then upper left, so the expected lower-left start mixes them: x
    // from b, y from a.
    const qv::Point a = Device(cx + 1500, cy - 400), b = Device(cx - 900, cy + 700);
    const ModelPoint ma = Model(a), mb = Model(b);
    Click(a);
    EXPECT_EQ(Prompt(), std::string("終了位置を指示して下さい。"_cp932));
    ClickFrom(a, b);
    ASSERT_EQ(Last()->type, kEntityPolygon);
    EXPECT_EQ(Last()->subtype, 0);
    EXPECT_TRUE(Last()->tags.empty());
    ExpectValues(Last(), {mb.x, ma.y, mb.x, mb.y, ma.x, mb.y, ma.x, ma.y, mb.x, ma.y});
    ExpectIdle();
    // The second corner on the first pixel makes nothing.
    const int before = Count();
    Click(a);
    Click(a);
    EXPECT_EQ(Count(), before);
    ExpectIdle();
}

TEST_F(PolyToolTest, TypedBoxesAtBothAnchorsAndATypedHexagon)
{
    // A point lies where the clicks go, so the corners can be expected from cx and cy themselves,
    // not from the model point of a pixel.
    AddDocPoint(*doc, cx, cy);
    view->PaintWindow();
    // With 0 a single click makes the whole shape from the sizes set here, for the hexagon further
    // down as well.
    ToolSettings::shapeByMouse = 0;
    ToolSettings::rectWidth = 1000.0f;
    ToolSettings::rectHeight = 500.0f;
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindBox, kBoxRowBox));
    struct Case {
        // 0 puts the middle of the box on the click, 1 the corner where the outline starts.
        int anchor;
        float angle;
        std::vector<std::pair<float, float>> corners;
    };
    // A quarter turn takes (dx, dy) to (-dy, dx) about the click: the centred box's first corner
    // (-500, -250) becomes (250, -500). The order of the corners stays the same.
    const Case cases[] = {
        {0, 0.0f, {{-500, -250}, {-500, 250}, {500, 250}, {500, -250}}},
        {1, 0.0f, {{0, 0}, {0, 500}, {1000, 500}, {1000, 0}}},
        // Turned a quarter: x from -500 to 0, y from 0 to 1000.
        {1, 90.0f, {{0, 0}, {-500, 0}, {-500, 1000}, {0, 1000}}},
        {0, 90.0f, {{250, -500}, {-250, -500}, {-250, 500}, {250, 500}}},
    };
    for (const Case& c : cases) {
        // The row is not chosen again between cases, so each click must use the anchor and angle
        // set just before it.
        ToolSettings::rectAnchor = static_cast<std::int16_t>(c.anchor);
        ToolSettings::shapeAngle = c.angle;
        Click(Device(cx, cy));
        EXPECT_EQ(Last()->subtype, 1);
        ExpectValues(Last(), Closed(cx, cy, c.corners), 0.01f);
    }

    Row(kBoxRowPolygon);
    ToolSettings::polygonVertices = 6;
    ToolSettings::polygonRadius = 100.0f;
    ToolSettings::shapeAngle = 0.0f;
    Click(Device(cx, cy));
    // 100 times the cosine of 30 degrees, about 86.6. At angle 0 the first vertex is straight up,
    // and the others follow counterclockwise in steps of 60 degrees.
    const float h = 50.0f * std::sqrt(3.0f);
    ExpectValues(Last(), Closed(cx, cy, {{0, 100}, {-h, 50}, {-h, -50}, {0, -100}, {h, -50}, {h, 50}}), 0.01f);
    EXPECT_EQ(Last()->subtype, 1);
    ExpectIdle();
}

TEST_F(PolyToolTest, ParallelogramOnItsBaseThroughTheThirdPoint)
{
    AddDocPoint(*doc, cx, cy);
    AddDocPoint(*doc, cx + 2000, cy);
    AddDocPoint(*doc, cx + 500, cy + 1000);
    view->PaintWindow();
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindBox, kBoxRowParallelogram));
    const qv::Point p0 = Device(cx, cy), p1 = Device(cx + 2000, cy), p3 = Device(cx + 500, cy + 1000);
    Click(p0);
    EXPECT_EQ(Prompt(), std::string("基準線 終端を指示して下さい。"_cp932));
    ClickFrom(p0, p1);
    ClickFrom(p1, p3);
    // The third point becomes the corner next to the base's start; the one opposite is that point
    // plus the base, (500 + 2000, 1000).
    ExpectValues(Last(), Closed(cx, cy, {{0, 0}, {500, 1000}, {2500, 1000}, {2000, 0}}));
    EXPECT_EQ(Last()->subtype, 0);
    EXPECT_EQ(Prompt(), std::string("平行四辺形を作図します。基準線 始端を指示して下さい。"_cp932));
    ExpectIdle();
}

TEST_F(PolyToolTest, PolygonByMouseAndByTypedRadiusAndDirection)
{
    AddDocPoint(*doc, cx, cy);
    AddDocPoint(*doc, cx + 300, cy + 400);
    AddDocPoint(*doc, cx + 2000, cy);
    view->PaintWindow();
    ToolSettings::polygonVertices = 4;
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindBox, kBoxRowPolygon));
    const qv::Point centre = Device(cx, cy);
    Click(centre);
    EXPECT_EQ(Prompt(), std::string("半径終端を指示して下さい。／右ボタンクリックで数値入力"_cp932));
    ClickFrom(centre, Device(cx + 300, cy + 400));
    EXPECT_EQ(Prompt(), std::string("マウスにて作図方向を指示して下さい。／右ボタンで角度入力"_cp932));
    // The radius is the distance, 500; the first vertex lies on the ray to
    // the third click, straight right.
    ClickFrom(Device(cx + 300, cy + 400), Device(cx + 2000, cy));
    // The third click is 2000 from the centre but gives only the direction; the vertices stay at
    // 500.
    ExpectValues(Last(), Closed(cx, cy, {{500, 0}, {0, 500}, {-500, 0}, {0, -500}}), 0.01f);
    ExpectIdle();

    // Typed: a radius of -250 is 250, the first vertex at 30 degrees.
    Click(centre);
    Move(Device(cx + 1000, cy + 1000));
    TypeNumber(Device(cx + 1000, cy + 1000), -250.0f);
    // The typed radius moves the tool on just as a click would.
    EXPECT_EQ(ToolStep, 2);
    // The mouse points to 135 degrees here, so the result shows that the typed 30 decides.
    Move(Device(cx - 1000, cy + 1000));
    TypeNumber(Device(cx - 1000, cy + 1000), 30.0f);
    // One entry for each number asked for: 1 for the radius, 4 for the direction.
    EXPECT_EQ(services.kinds, (std::vector<int>{1, 4}));
    // 250 times the cosine and sine of 30 degrees, about 216.5 and 125. Each next vertex is a
    // quarter turn on, (x, y) to (-y, x).
    const float c = 250.0f * std::sqrt(3.0f) / 2, s = 125.0f;
    ExpectValues(Last(), Closed(cx, cy, {{c, s}, {-s, c}, {-c, -s}, {s, -c}}), 0.01f);
    ExpectIdle();

    // A radius point on the centre makes nothing and beeps.
    const int before = Count(), beeps = ui.beeps;
    Click(centre);
    Move(Device(cx + 800, cy));
    Click(centre);
    // Count and beeps are compared only after this third click, so the test fixes one beep for the
    // whole sequence, not the step it comes at.
    ClickFrom(centre, Device(cx + 2000, cy));
    EXPECT_EQ(Count(), before);
    EXPECT_EQ(ui.beeps, beeps + 1);
    ExpectIdle();
}

TEST_F(PolyToolTest, EveryRowCancelledHalfWayLeavesNothingOnTheView)
{
    const qv::Point a = Device(cx - 1200, cy - 300), b = Device(cx + 900, cy + 200), c = Device(cx + 400, cy + 1600);
    struct Case {
        int row, clicks;
        bool menuFollows;
    };
    const Case cases[] = {{kBoxRowBox, 1, false},
                          {kBoxRowParallelogram, 1, false},
                          {kBoxRowParallelogram, 2, false},
                          {kBoxRowPolygon, 1, true},
                          {kBoxRowPolygon, 2, true}};
    for (const bool bySwitch : {false, true}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(testing::Message() << "row " << k.row << ", " << k.clicks
                                            << (bySwitch ? " clicks, switched" : " clicks, right button"));
            // Chosen anew for each case, since the switch leaves another tool current.
            ASSERT_NO_FATAL_FAILURE(Choose(kToolKindBox, k.row));
            Click(a);
            if (k.clicks == 2)
                ClickFrom(a, b);
            Move(c);
            // A second position makes the tool follow the mouse once more, so whatever it drew for
            // the first must be gone too.
            Move({c.x + 5, c.y - 4});
            // Makes sure the tool really is half-way; otherwise the cancel would prove nothing.
            ASSERT_EQ(ToolStep, k.clicks);
            if (bySwitch) {
                Frame().SendCommand(res::kToolSelect);
            } else {
                RightClick(c);
                EXPECT_EQ(menuShown, k.menuFollows);
                if (k.menuFollows) {
                    // Row 2's right button opens the menu rather than
                    // cancelling; its "キャンセル" cancels.
                    EXPECT_EQ(ToolStep, k.clicks);
                    RightClick(c, res::kNumericCancel);
                }
            }
            ExpectIdle();
        }
    }
}

}  // namespace
