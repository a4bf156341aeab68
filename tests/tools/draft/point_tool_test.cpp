// The point tool: the intersection rules of element pairs and the
// construction points of an element, worked out by hand, then each row in
// the running program.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/cp932_literal.h"
#include "tests/tools/draft/draft_fixture.h"
#include "tools/draft/point_tool.h"

namespace {

// Tests the point geometry on bare entities first, then the same rules through clicks in the
// running program. Make builds entities that go straight to IntersectElements and
// ConstructionPoints, so those tables need no document. The PointToolTest cases fill the fixture's
// document, paint the view, choose a row and click pixels that Device works out from model
// coordinates; Points() then reads back what was made. Beeps and points add up through a test, so
// later counts include the earlier steps. Make takes the count from the entity's own values,
// because the parameter has been moved from by then.
Entity Make(int type, std::vector<float> values, int subtype = 0)
{
    Entity e;
    e.type = static_cast<std::int16_t>(type);
    e.subtype = static_cast<std::int16_t>(subtype);
    e.values = std::move(values);
    e.valueCount = static_cast<std::int16_t>(e.values.size());
    return e;
}

// Runs every pair in both argument orders, so a rule that works only with the line first, or only
// with the circle first, fails here.
TEST(PointIntersectionsTest, EachPairByItsRule)
{
    // Half the chord that a circle of radius 1000 leaves at distance 600 from its centre. It
    // serves the lines at y = 600 and also the two circles 1200 apart, whose common chord lies at
    // x = 600.
    const float s = std::sqrt(1000.0f * 1000.0f - 600.0f * 600.0f);  // 800
    struct Case {
        const char* what;
        Entity a, b;
        // Tells "a rule applies but nothing meets" from "no rule for these types": parallel lines
        // expect true with no points, a spline with a free-hand curve expects false.
        bool rule;
        std::vector<EditPoint> points;
    };
    // Two lines meet even beyond their ends, but a line meets a circle only within its segment:
    // the one from x = -3000 to -2500 at y = 600 gives nothing, though its extension would cross
    // at -800 and 800. For the arcs, (800, 600) lies at about 37 degrees and (-800, 600) at about
    // 143. Subtype 1 spans 0 to 90 and keeps the first; subtype -1 takes the rest of the circle
    // and keeps the second.
    const Case cases[] = {
        {"parallel lines", Make(20, {0, 0, 100, 0}), Make(20, {0, 50, 100, 50}), true, {}},
        {"lines meet at their extensions", Make(20, {-2000, 0, -1000, 0}), Make(20, {0, 1000, 0, 2000}), true,
         {{0, 0}}},
        {"a guide line and a line", Make(22, {300, -9999999, 300, 9999999}), Make(20, {0, 0, 100, 100}), true,
         {{300, 300}}},
        {"a line that misses the circle with its segment", Make(20, {-3000, 600, -2500, 600}),
         Make(30, {0, 0, 1000}), true, {}},
        {"a guide line crosses the circle twice", Make(21, {-9999999, 600, 9999999, 600}), Make(30, {0, 0, 1000}),
         true, {{s, 600}, {-s, 600}}},
        {"a line through an arc's span once", Make(20, {-2000, 600, 2000, 600}),
         Make(31, {0, 0, 1000, 0, 90}, 1), true, {{s, 600}}},
        {"the same arc clockwise keeps the other crossing", Make(20, {-2000, 600, 2000, 600}),
         Make(31, {0, 0, 1000, 0, 90}, -1), true, {{-s, 600}}},
        {"two circles", Make(30, {0, 0, 1000}), Make(30, {1200, 0, 1000}), true, {{600, -s}, {600, s}}},
        {"circles apart", Make(30, {0, 0, 100}), Make(30, {1200, 0, 100}), true, {}},
        {"a free-hand curve and a line beyond its reach", Make(26, {0, -100, 100, 100}),
         Make(20, {200, 0, 300, 0}), true, {}},
        {"a free-hand curve and a line", Make(26, {0, -100, 100, 100}), Make(20, {0, 0, 300, 0}), true,
         {{50, 0}}},
        {"a spline and a free-hand curve have no rule", Make(24, {0, 0, 100, 100, 200, 0}),
         Make(26, {0, 50, 200, 50}), false, {}},
    };
    for (const Case& c : cases) {
        for (const bool swapped : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.what << (swapped ? ", swapped" : ""));
            // Starts as the opposite of the expected answer, so a call that leaves the flag
            // unwritten fails the check.
            bool rule = !c.rule;
            const std::vector<EditPoint> got =
                swapped ? IntersectElements(c.b, c.a, &rule) : IntersectElements(c.a, c.b, &rule);
            EXPECT_EQ(rule, c.rule);
            // Stops the test on a wrong count, since the loop below indexes the expected points by
            // the position of the result.
            ASSERT_EQ(got.size(), c.points.size());
            // With two circles swapped, the expected order is exactly reversed: (600, 800) comes
            // before (600, -800). The other pairs must keep their order, so a guide line across a
            // circle gives x = 800 first either way round.
            for (std::size_t i = 0; i < got.size(); ++i) {
                // Two crossings may come in either order when the pair is swapped.
                const EditPoint& want = swapped && got.size() == 2 && c.a.type == 30 && c.b.type == 30
                                            ? c.points[1 - i]
                                            : c.points[i];
                EXPECT_NEAR(got[i].x, want.x, 0.01);
                EXPECT_NEAR(got[i].y, want.y, 0.01);
            }
        }
    }
}

TEST(PointIntersectionsTest, ASplineMeetsALineAlongItsChords)
{
    // Symmetric about x = 100: the line x = 100 meets it once, on the axis.
    const Entity spline = Make(24, {0, 0, 100, 200, 200, 0});
    bool rule = false;
    const std::vector<EditPoint> once = IntersectElements(spline, Make(22, {100, -9999999, 100, 9999999}), &rule);
    ASSERT_EQ(once.size(), 1u);
    EXPECT_NEAR(once[0].x, 100.0, 0.01);
    // The bounds leave the exact height open: the curve must rise well towards the middle point at
    // y = 200 yet stay below it.
    EXPECT_GT(once[0].y, 50.0);
    EXPECT_LT(once[0].y, 200.0);
    // A horizontal line low down crosses both sides, in chord order.
    const std::vector<EditPoint> twice = IntersectElements(spline, Make(21, {-9999999, 20, 9999999, 20}), &rule);
    ASSERT_EQ(twice.size(), 2u);
    EXPECT_LT(twice[0].x, 100.0);
    EXPECT_GT(twice[1].x, 100.0);
    // The chords start at the first point and end with one to the last, so
    // the two sides differ a little.
    EXPECT_NEAR(twice[0].x + twice[1].x, 200.0, 1.0);
}

// The order counts as well as the positions, because the results are compared index by index.
TEST(PointIntersectionsTest, ConstructionPointsOfEachType)
{
    struct Case {
        Entity e;
        std::vector<EditPoint> points;
    };
    // An arc gives its centre and then its two ends. With subtype -1 the span from 0 to 90 is the
    // long way round, which counter-clockwise starts at 90 degrees, so (0, 100) comes before (100,
    // 0). Type 90 has no construction points and must give an empty list, not a failure.
    const Case cases[] = {
        {Make(20, {1, 2, 3, 4}), {{1, 2}, {3, 4}}},
        {Make(24, {0, 0, 10, 20, 30, 0}), {{0, 0}, {10, 20}, {30, 0}}},
        {Make(30, {5, 6, 100}), {{5, 6}}},
        // The arc's ends in counter-clockwise order along its span.
        {Make(31, {0, 0, 100, 0, 90}, 1), {{0, 0}, {100, 0}, {0, 100}}},
        {Make(31, {0, 0, 100, 0, 90}, -1), {{0, 0}, {0, 100}, {100, 0}}},
        {Make(40, {7, 8, 100, 100, 0}), {{7, 8}}},
        {Make(90, {0, 0, 1, 1, 0, 0}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.e.type);
        const std::vector<EditPoint> got = ConstructionPoints(c.e);
        ASSERT_EQ(got.size(), c.points.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, c.points[i].x, 0.001);
            EXPECT_NEAR(got[i].y, c.points[i].y, 0.001);
        }
    }
}

class PointToolTest : public DraftToolTest {
protected:
    // Copies the values of the document's points, so a result stays usable after an Undo changes
    // the document. The tests read back() as the point made last.
    std::vector<std::vector<float>> Points() const
    {
        std::vector<std::vector<float>> v;
        for (Entity* e : All(kEntityPoint))
            v.push_back(e->values);
        return v;
    }
    using Values = std::vector<std::vector<float>>;
};

TEST_F(PointToolTest, PointsAtTheClickAndAtATypedOffset)
{
    AddDocLine(*doc, cx, cy, cx + 2000, cy + 1000);
    view->PaintWindow();
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindPoint, kPointRowFree));
    const qv::Point free = Device(cx - 1500, cy + 700);
    // The expected position is converted back from the clicked pixel, because a free click can be
    // no finer than the pixel it falls on. The snapped point is compared with the line's exact end
    // instead.
    const ModelPoint m = Model(free);
    // Near the line's end: the end itself.
    Click({Device(cx + 2000, cy + 1000).x + 2, Device(cx + 2000, cy + 1000).y + 1});
    Click(free);
    EXPECT_EQ(Points(), (Values{{cx + 2000, cy + 1000}, {m.x, m.y}}));
    const Entity* p = All(kEntityPoint)[0];
    EXPECT_EQ(p->tags, (std::vector<std::int16_t>{kTagX, kTagY}));
    ExpectIdle();

    Row(kPointRowCoordinates);
    ToolSettings::coordOffsetX = 300.0f;
    ToolSettings::coordOffsetY = -200.0f;
    Click(Device(cx + 2000, cy + 1000));
    // The offset is added to the point under the click: 2000 + 300 and 1000 - 200.
    EXPECT_EQ(Points().back(), (std::vector<float>{cx + 2300, cy + 800}));
    // No point under the click: a beep.
    Click(Device(cx + 1000, cy - 2000));
    EXPECT_EQ(ui.beeps, 1);
    // Two free points and one offset point; the click that found nothing added none.
    EXPECT_EQ(Points().size(), 3u);
    ExpectIdle();
}

// The elements stand far enough apart for each click to find a single one. Failed pairs come
// first, so the checks on an empty point list hold until the first real crossing.
TEST_F(PointToolTest, IntersectionsOfPickedPairsUndoneTogether)
{
    AddDocLine(*doc, cx - 3000, cy, cx - 2000, cy);
    AddDocLine(*doc, cx - 3000, cy + 500, cx - 2000, cy + 500);
    AddDocLine(*doc, cx, cy + 1000, cx, cy + 2000);
    AddDocCircle(*doc, cx + 3000, cy, 1000);
    AddDocCircle(*doc, cx + 4200, cy, 1000);
    // The line ends at cx - 5500 and the circle starts at cx - 4500. Extended, the line would run
    // through the centre, so this pair shows that the tool keeps to the segment.
    AddDocLine(*doc, cx - 6000, cy + 3000, cx - 5500, cy + 3000);
    AddDocCircle(*doc, cx - 4000, cy + 3000, 500);
    view->PaintWindow();
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindPoint, kPointRowIntersection));

    // A line whose segment does not reach the circle: a beep, nothing.
    Click(Device(cx - 5700, cy + 3000));
    Click(Device(cx - 3500, cy + 3000));
    EXPECT_TRUE(Points().empty());
    EXPECT_EQ(ui.beeps, 1);
    // A failed pair also drops the first pick, so the next click starts a new pair.
    ExpectIdle();

    // Parallel lines: a beep, nothing.
    Click(Device(cx - 2500, cy));
    EXPECT_EQ(Prompt(), std::string("交差する対象図形２を指示して下さい。"_cp932));
    Click(Device(cx - 2500, cy + 500));
    EXPECT_TRUE(Points().empty());
    EXPECT_EQ(ui.beeps, 2);
    ExpectIdle();

    // Lines that do not reach each other meet at their extensions.
    Click(Device(cx - 2500, cy));
    Click(Device(cx, cy + 1500));
    // The horizontal line lies on y = cy and ends at cx - 2000, the vertical one lies on x = cx
    // and starts at cy + 1000; their extensions cross at (cx, cy).
    EXPECT_EQ(Points(), (Values{{cx, cy}}));
    EXPECT_EQ(Prompt(), std::string("対象図形１を指示(クリック)して下さい。"_cp932));
    ExpectIdle();

    // Two circles: both crossings, taken away by one Undo.
    Click(Device(cx + 2000, cy));
    Click(Device(cx + 5200, cy));
    const float s = 800.0f;
    EXPECT_EQ(Points().size(), 3u);
    Frame().SendCommand(qv::cmd::kEditUndo);
    EXPECT_EQ(Points(), (Values{{cx, cy}}));
    // A second Undo takes back the first one, so both crossings return together and the count is
    // three again.
    Frame().SendCommand(qv::cmd::kEditUndo);
    const Values both = Points();
    ASSERT_EQ(both.size(), 3u);
    // The centres are at 3000 and 4200 with equal radii, so both crossings lie halfway, at 3600.
    EXPECT_NEAR(both[1][0], cx + 3600, 0.01f);
    EXPECT_NEAR(std::fabs(both[1][1] - cy), s, 0.01f);
    // Together with the distance check this puts one crossing 800 above cy and the other 800
    // below, without fixing which comes first.
    EXPECT_NEAR(both[1][1] + both[2][1], 2 * cy, 0.01f);
    ExpectIdle();
}

TEST_F(PointToolTest, PointMovedAlongALineTowardsTheSideClicked)
{
    ToolSettings::offsetDistance = 700.0f;
    // The points before the line: a click as near to both picks the point.
    AddDocPoint(*doc, cx, cy);
    // Lies 1500 off the line, for the refusal at the end of the test.
    AddDocPoint(*doc, cx, cy + 1500);
    AddDocLine(*doc, cx - 2000, cy, cx + 2000, cy);
    view->PaintWindow();
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindPoint, kPointRowAlongLine));

    // The point first, then the line clicked right of it.
    Click({Device(cx, cy).x, Device(cx, cy).y - 3});
    EXPECT_EQ(Prompt(), std::string("移動する直線を指示して下さい。"_cp932));
    Click(Device(cx + 1200, cy));
    // The side comes from where the line was clicked relative to the point: 1200 to the right
    // gives +700. The click's distance does not matter, only its side.
    EXPECT_EQ(Points().back(), (std::vector<float>{cx + 700, cy}));
    EXPECT_EQ(Prompt(), std::string("移動距離を入力して下さい。"_cp932));
    ExpectIdle();

    // The line first, clicked left of the point.
    Click(Device(cx - 1200, cy));
    EXPECT_EQ(Prompt(), std::string("直線上の点を指示して下さい。"_cp932));
    Click(Device(cx, cy));
    // Here the line's click came first, so its place has to be kept until the point is picked:
    // left of the point gives -700.
    EXPECT_EQ(Points().back(), (std::vector<float>{cx - 700, cy}));
    ExpectIdle();

    // A point off the line: the beep and the message, nothing made.
    const std::size_t before = Points().size();
    Click(Device(cx, cy + 1500));
    Click(Device(cx - 1200, cy));
    EXPECT_EQ(Points().size(), before);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"選択線上に、選択点がありません。"_cp932});
    EXPECT_EQ(ui.beeps, 1);
    ExpectIdle();
}

TEST_F(PointToolTest, ConstructionPointsOfAnArcUndoneTogether)
{
    Entity* arc = nullptr;
    {
        EntityAttr a;
        a.type = kEntityArc;
        // Makes the arc run clockwise, so the click at cx - 1000 below, at 180 degrees, lies on
        // it; with subtype 1 the span would end at 90 and miss that place.
        a.subtype = -1;
        a.valueCount = 5;
        const std::int16_t tags[5] = {kTagX, kTagY, kTagRadius, kTagStartAngle, kTagEndAngle};
        const float v[5] = {cx, cy, 1000, 0, 90};
        arc = doc->AddEntity(a, tags, 0, v, nullptr, nullptr);
    }
    ASSERT_NE(arc, nullptr);
    view->PaintWindow();
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindPoint, kPointRowCharacteristic));
    // Clockwise from 0 to 90 degrees: the span runs through 180 and 270.
    Click(Device(cx - 1000, cy));
    ASSERT_EQ(Points().size(), 3u);
    // The order is the centre, the end at 90 degrees and the end at 0 degrees, as
    // ConstructionPoints gives it for subtype -1.
    EXPECT_NEAR(Points()[0][0], cx, 0.01f);
    EXPECT_NEAR(Points()[1][1], cy + 1000, 0.01f);
    EXPECT_NEAR(Points()[2][0], cx + 1000, 0.01f);
    ExpectPictureMatchesDrawing();
    Frame().SendCommand(qv::cmd::kEditUndo);
    EXPECT_TRUE(Points().empty());
    ExpectIdle();
}

// Both rows need two picks, so after the first the line stays marked as picked. The right button
// must leave that alone, while a switch to another tool must release it.
TEST_F(PointToolTest, FirstPicksStayOnTheRightButtonAndGoWithASwitch)
{
    Entity* line = AddDocLine(*doc, cx - 2000, cy, cx + 2000, cy);
    view->PaintWindow();
    for (const int row : {kPointRowIntersection, kPointRowAlongLine}) {
        SCOPED_TRACE(row);
        ASSERT_NO_FATAL_FAILURE(Choose(kToolKindPoint, row));
        Click(Device(cx + 1000, cy));
        ASSERT_EQ(ToolStep, 1);
        EXPECT_EQ(line->state, kStatePicked);
        RightClick(Device(cx + 1000, cy));
        EXPECT_EQ(ToolStep, 1);
        Frame().SendCommand(res::kToolSelect);
        // The state must be back to normal here, as the next row picks the same line again.
        EXPECT_EQ(line->state, kStateNormal);
        ExpectIdle();
    }
}

}  // namespace
