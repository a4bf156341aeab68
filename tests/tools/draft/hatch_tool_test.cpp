// The hatch and fill tool in the running program: regions picked element by
// element against the hatch and paint entities' header and boundary
// records, the pick limits, the fill's vertex limit, and the hatch painted
// inside its boundary only.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/cp932_literal.h"
#include "tests/tools/draft/draft_fixture.h"
#include "tools/draft/hatch_tool.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr COLORREF kHatchColour = 0x0000FF;

class HatchToolTest : public DraftToolTest {
protected:
    void SetUp() override
    {
        DraftToolTest::SetUp();
        ToolSettings::hatchPattern = 1;
        ToolSettings::hatchPitchV = 100.0f;
        ToolSettings::hatchPitchH = 150.0f;
        ToolSettings::hatchAngle = 0.0f;
        ToolSettings::currentPen = 4;
        ToolSettings::currentColor = kHatchColour;
    }

    Entity* Line(double x1, double y1, double x2, double y2)
    {
        return AddDocLine(*doc, static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                          static_cast<float>(y2));
    }
    Entity* Arc(double x, double y, double r, double start, double end, int subtype)
    {
        return AddDocArc(*doc, static_cast<float>(x), static_cast<float>(y), static_cast<float>(r),
                         static_cast<float>(start), static_cast<float>(end), subtype);
    }
    // The rectangle of four lines from (x, y), 1000 wide and 2000 high.
    void Rectangle(float x, float y)
    {
        Line(x, y, x + 1000, y);
        Line(x + 1000, y, x + 1000, y + 2000);
        Line(x + 1000, y + 2000, x, y + 2000);
        Line(x, y + 2000, x, y);
        view->PaintWindow();
    }
    void PickRectangle(float x, float y)
    {
        Click(Device(x + 500, y));
        EXPECT_EQ(Prompt(), std::string("次の閉領域の要素を選んで下さい。"_cp932));
        Click(Device(x + 1000, y + 1000));
        Click(Device(x + 500, y + 2000));
        Click(Device(x, y + 1000));
        Click(Device(x + 700, y));
    }
    Entity* Last(int type)
    {
        const std::vector<Entity*> e = All(type);
        return e.empty() ? nullptr : e.back();
    }
    // Pixels of the hatch's colour in a rectangle of device pixels.
    int HatchInk(qv::Point a, qv::Point b)
    {
        return CountColour(Image(), kHatchColour, std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                           std::max(a.y, b.y));
    }
};

TEST_F(HatchToolTest, RectangleOfFourLinesHatchedAndFilled)
{
    Rectangle(cx, cy);
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindHatch, kHatchRowHatch));
    PickRectangle(cx, cy);
    Entity* h = Last(kEntityHatch);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->subtype, 1);
    EXPECT_EQ(h->word3, 4);
    EXPECT_EQ(h->colour, kHatchColour);
    EXPECT_EQ(h->tags, (std::vector<std::int16_t>{4, 0, 0, 60, 61, 62, 63, 10, 20, 10, 20, 10, 20, 10, 20}));
    // The pitches, the angle, the box; then the corners from where the last
    // line meets the first.
    ExpectValues(h, {100, 150, 0, cx, cy, cx + 1000, cy + 2000, cx, cy, cx + 1000, cy, cx + 1000, cy + 2000, cx,
                     cy + 2000});
    EXPECT_EQ(Prompt(), std::string("ハッチングを行う閉領域を指示して下さい。"_cp932));
    for (Entity* e : All(kEntityLine))
        EXPECT_EQ(e->state, kStateNormal);
    // Painted inside its boundary (the edges left out) and nowhere outside.
    const qv::Point lowLeft = Device(cx, cy), upRight = Device(cx + 1000, cy + 2000);
    EXPECT_GT(HatchInk({lowLeft.x + 2, upRight.y + 2}, {upRight.x - 1, lowLeft.y - 1}), 100);
    EXPECT_EQ(HatchInk({lowLeft.x - 40, upRight.y - 40}, {lowLeft.x - 1, lowLeft.y + 40}), 0);
    EXPECT_EQ(HatchInk({upRight.x + 2, upRight.y - 40}, {upRight.x + 40, lowLeft.y + 40}), 0);
    EXPECT_EQ(HatchInk({lowLeft.x, upRight.y - 40}, {upRight.x, upRight.y - 1}), 0);
    EXPECT_EQ(HatchInk({lowLeft.x, lowLeft.y + 2}, {upRight.x, lowLeft.y + 40}), 0);
    ExpectIdle();

    Row(kHatchRowFill);
    PickRectangle(cx, cy);
    Entity* p = Last(kEntityPaint);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->subtype, 4);
    EXPECT_EQ(p->word3, 4);
    EXPECT_EQ(p->tags, (std::vector<std::int16_t>{10, 20, 10, 20, 10, 20, 10, 20, 10, 20}));
    ExpectValues(p, {cx, cy, cx + 1000, cy, cx + 1000, cy + 2000, cx, cy + 2000, cx, cy});
    EXPECT_EQ(Prompt(), std::string("塗つぶしを行う閉領域を指示して下さい。"_cp932));
    ExpectIdle();
}

TEST_F(HatchToolTest, CirclesAndPolygonsAreRegionsByThemselves)
{
    AddDocCircle(*doc, cx, cy, 400);
    EntityAttr a;
    a.type = kEntityPolygon;
    a.valueCount = 10;
    const float box[10] = {cx + 2000, cy, cx + 3000, cy, cx + 3000, cy + 500, cx + 2000, cy + 500, cx + 2000, cy};
    doc->AddEntity(a, nullptr, 0, box, nullptr, nullptr);
    Rectangle(cx - 3000, cy - 1000);
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindHatch, kHatchRowHatch));
    Click(Device(cx + 400, cy));
    Entity* h = Last(kEntityHatch);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->tags, (std::vector<std::int16_t>{1, 0, 0, 60, 61, 62, 63, 50, 51, 52}));
    ExpectValues(h, {100, 150, 0, cx - 400, cy - 400, cx + 400, cy + 400, cx, cy, 400});
    Click(Device(cx + 2500, cy));
    h = Last(kEntityHatch);
    EXPECT_EQ(h->tags[0], 5);
    EXPECT_EQ(h->values.size(), 17u);

    Row(kHatchRowFill);
    Click(Device(cx + 400, cy));
    Entity* p = Last(kEntityPaint);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->subtype, 1);
    EXPECT_EQ(p->tags, (std::vector<std::int16_t>{50, 51, 52}));
    ExpectValues(p, {cx, cy, 400});
    // A closed box of five points: five records, no closing point added.
    Click(Device(cx + 2500, cy));
    p = Last(kEntityPaint);
    EXPECT_EQ(p->subtype, 5);
    ExpectValues(p, {cx + 2000, cy, cx + 3000, cy, cx + 3000, cy + 500, cx + 2000, cy + 500, cx + 2000, cy});

    // After the first element a circle or polygon is refused with a beep.
    Click(Device(cx - 2500, cy - 1000));
    const int beeps = ui.beeps;
    Click(Device(cx + 400, cy));
    Click(Device(cx + 2500, cy));
    EXPECT_EQ(ui.beeps, beeps + 2);
    EXPECT_EQ(ToolStep, 1);
    RightClick(Device(cx, cy));
    EXPECT_EQ(All(kEntityPaint).size(), 2u);
    ExpectIdle();
}

TEST_F(HatchToolTest, ArcTakenAgainstItsDirection)
{
    // A line, an arc from 10 to 180 degrees entered at its end, and a line
    // down from its start.
    const float r = 500;
    const float c10 = r * std::cos(static_cast<float>(kPi / 18)), s10 = r * std::sin(static_cast<float>(kPi / 18));
    Line(cx - 700, cy, cx + 500, cy);
    Arc(cx, cy, r, 10, 180, 1);
    Line(cx + c10, cy + s10, cx + c10, cy - 200);
    view->PaintWindow();
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindHatch, kHatchRowHatch));
    Click(Device(cx - 600, cy));
    Click(Device(cx, cy + 500));
    Click(Device(cx + c10, cy - 150));
    Click(Device(cx - 650, cy));
    Entity* h = Last(kEntityHatch);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->tags, (std::vector<std::int16_t>{3, 0, 0, 60, 61, 62, 63, 10, 20, 1, 2, 3, 4, 5, 10, 20}));
    ExpectValues(h, {100, 150, 0, cx - 500, cy - 500, cx + 500, cy + 500, cx + c10, cy, cx, cy, r, cx - r, cy,
                     cx + c10, cy + s10},
                 0.05f);
    // The hatch lies above the line, inside the arc.
    EXPECT_GT(HatchInk(Device(cx - 300, cy + 300), Device(cx + 300, cy + 50)), 10);
    EXPECT_EQ(HatchInk(Device(cx - 300, cy - 100), Device(cx + 300, cy - 400)), 0);
    ExpectIdle();
}

TEST_F(HatchToolTest, TheTwentyFirstPickBeeps)
{
    // A zigzag of 21 lines, each meeting the next at its end.
    for (int i = 0; i < 21; ++i)
        Line(cx - 4200 + 400 * i, cy + 300 * (i % 2), cx - 3800 + 400 * i, cy + 300 * ((i + 1) % 2));
    view->PaintWindow();
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindHatch, kHatchRowHatch));
    for (int i = 0; i < 20; ++i)
        Click(Device(cx - 4000 + 400 * i, cy + 150));
    EXPECT_EQ(ToolStep, 20);
    const int beeps = ui.beeps;
    Click(Device(cx - 4000 + 400 * 20, cy + 150));
    EXPECT_EQ(ui.beeps, beeps + 1);
    EXPECT_EQ(ToolStep, 20);
    // A tool switch gives the picked lines back.
    Frame().SendCommand(res::kToolSelect);
    for (Entity* e : All(kEntityLine))
        EXPECT_EQ(e->state, kStateNormal);
    ExpectIdle();
}

// Picked elements that cross show as a fresh paint draws them, over
// everything and in the drawing's order, whichever was picked first: a
// rectangle of lines that run past its corners, picked against the order in
// which they were drawn (the first pick in its own colour, the next ones in
// the selection colour, each crossing the one before).
TEST_F(HatchToolTest, CrossingPicksShowAsAFreshPaintDrawsThem)
{
    Line(cx - 300, cy, cx + 1300, cy);
    Line(cx + 1000, cy - 300, cx + 1000, cy + 2300);
    Line(cx + 1300, cy + 2000, cx - 300, cy + 2000);
    Line(cx, cy + 2300, cx, cy - 300);
    view->PaintWindow();
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindHatch, kHatchRowHatch));
    const struct {
        const char* name;
        float x, y;
    } picks[] = {{"the right line first", cx + 1000, cy + 1000},
                 {"the bottom line across it", cx + 500, cy},
                 {"the left line", cx, cy + 1000},
                 {"the top line across both", cx + 500, cy + 2000}};
    for (const auto& pick : picks) {
        SCOPED_TRACE(pick.name);
        Click(Device(pick.x, pick.y));
        ExpectFreshPaintWithFeedback("after the pick");
    }
    RightClick(Device(cx, cy));
    Frame().SendCommand(res::kToolSelect);
    ExpectIdle();
}

// A fill's outline counts 299 vertices at most: a row of five arcs bulging
// over a line, closed by three lines below. The arcs count 59, 59, 59, 58
// and `last` points (6-degree steps), the lines one each.
class FillLimitTest : public HatchToolTest {
protected:
    void Build(float y, int last)
    {
        // Each arc's outline sweep 360 - 2 phi gives its count.
        const double phis[5] = {7.5, 7.5, 7.5, 10.5, last == 55 ? 19.5 : 16.5};
        const double r = 400;
        const double xs = cx - 3600, xe = cx + 3600, yb = y - 1000;
        // The pieces of the line reach 1 mm into the circles, so that the
        // crossings lie on them.
        double prevRight = xs;
        Line(xs, yb, xs, y);  // V0
        for (int k = 0; k < 5; ++k) {
            const double phi = phis[k] * kPi / 180.0;
            const double x = cx - 2400 + 1200 * k;
            Line(k == 0 ? xs : prevRight - 1, y, x - r * std::sin(phi) + 1, y);
            Arc(x, y + r * std::cos(phi), r, 270 + phis[k] / 2, 270 - phis[k] / 2, 1);
            prevRight = x + r * std::sin(phi);
        }
        Line(prevRight - 1, y, xe, y);
        Line(xe, y, xe, yb);  // V1
        Line(xe, yb, xs, yb);
        view->PaintWindow();
    }
    void PickAll(float y)
    {
        const double r = 400;
        Click(Device(cx - 3600, y - 500));
        Click(Device(cx - 3000, y));
        for (int k = 0; k < 5; ++k) {
            const float x = cx - 2400 + 1200 * k;
            Click(Device(x, y + 2 * r - 30));
            Click(Device(x + 600, y));
        }
        Click(Device(cx + 3600, y - 500));
        Click(Device(cx, y - 1000));
        Click(Device(cx - 3600, y - 300));
    }
};

TEST_F(FillLimitTest, TwoHundredNinetyNineVerticesFillAndThreeHundredAreRefused)
{
    Build(cy + 1200, 55);
    Build(cy - 1600, 56);
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindHatch, kHatchRowFill));
    PickAll(cy + 1200);
    ASSERT_EQ(All(kEntityPaint).size(), 1u);
    EXPECT_EQ(All(kEntityPaint)[0]->subtype, 14);
    ExpectIdle();
    const int beeps = ui.beeps;
    PickAll(cy - 1600);
    EXPECT_EQ(ui.beeps, beeps + 1);
    EXPECT_EQ(All(kEntityPaint).size(), 1u);
    for (Entity* e : All(kEntityLine))
        EXPECT_EQ(e->state, kStateNormal);
    ExpectIdle();
}

}  // namespace

namespace {

// A new drawing while elements are picked: the tool lets them go and holds
// nothing of the old drawing.
TEST_F(HatchToolTest, ANewDrawingEndsTheOpenStep)
{
    Rectangle(cx, cy);
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindHatch, kHatchRowHatch));
    Click(Device(cx + 500, cy));
    Click(Device(cx + 1000, cy + 1000));
    ASSERT_EQ(ToolStep, 2);
    doc->SetModifiedFlag(false);  // no question of saving
    Frame().SendCommand(qv::cmd::kFileNew);
    qv::test::ProcessEvents();
    EXPECT_EQ(ToolStep, 0);
    Rectangle(cx, cy);
    PickRectangle(cx, cy);
    EXPECT_EQ(All(kEntityHatch).size(), 1u);
    ExpectIdle();
}

}  // namespace
