// The dimension tool in the running program: each row's clicks against the
// dimension entity it makes (values, tags, style words), its children built
// and painted, and the cancels.
#include <gtest/gtest.h>

#include <cmath>

#include "model/dimension_children.h"
#include "platform/cp932_literal.h"
#include "tests/tools/draft/draft_fixture.h"
#include "tools/draft/dimension_tool.h"

namespace {

constexpr double kPi = 3.141592653589793;

class DimensionToolTest : public DraftToolTest {
protected:
    void SetUp() override
    {
        DraftToolTest::SetUp();
        ToolSettings::dimTextSize = 200.0f;
        ToolSettings::dimDecimals = 0;
        ToolSettings::terminatorKind = 1;
        ToolSettings::dimLeaderUpper = 300.0f;
        ToolSettings::dimLeaderLower = 100.0f;
        ToolSettings::currentPen = 3;
        ToolSettings::currentLineType = 2;
    }

    Entity* Line(float x1, float y1, float x2, float y2) { return Drawn(AddDocLine(*doc, x1, y1, x2, y2)); }
    Entity* Circle(float x, float y, float r) { return Drawn(AddDocCircle(*doc, x, y, r)); }
    Entity* Arc(float x, float y, float r, float start, float end, int subtype)
    {
        return Drawn(AddDocArc(*doc, x, y, r, start, end, subtype));
    }
    // A regular polygon of `n` vertices (the first at angle 0) with the
    // closing repeat, as the polygon tool makes one.
    Entity* Polygon(float x, float y, float r, int n)
    {
        std::vector<float> v;
        for (int i = 0; i <= n; ++i) {
            const double a = 2.0 * kPi * (i % n) / n;
            v.push_back(static_cast<float>(x + r * std::cos(a)));
            v.push_back(static_cast<float>(y + r * std::sin(a)));
        }
        EntityAttr attr;
        attr.type = kEntityPolygon;
        attr.valueCount = static_cast<std::int16_t>(v.size());
        return Drawn(doc->AddEntity(attr, nullptr, 0, v.data(), nullptr, nullptr));
    }
    Entity* Drawn(Entity* e)
    {
        view->PaintWindow();
        return e;
    }

    std::vector<Entity*> Dims() { return All(kEntityDimension); }
    Entity* LastDim()
    {
        const std::vector<Entity*> d = Dims();
        return d.empty() ? nullptr : d.back();
    }
    std::vector<Entity*> Children(const Entity* dim)
    {
        std::vector<Entity*> found;
        for (Entity* e = dim->next; e != nullptr && e->parent == dim; e = e->next)
            found.push_back(e);
        return found;
    }
    float Tagged(const Entity* e, int tag)
    {
        for (std::size_t i = 0; i < e->tags.size(); ++i)
            if (e->tags[i] == tag)
                return e->values[i];
        ADD_FAILURE() << "no tag " << tag;
        return 0.0f;
    }
    // A click as the tool takes it on an entity: the marker shown first.
    void Pick(float x, float y) { Click(Device(x, y)); }
};

TEST(DimensionWordsTest, StyleWordsAndValueTexts)
{
    EXPECT_EQ(DimStyleWord1(2), 1120.0f);
    EXPECT_EQ(DimStyleWord2(3), 33300.0f);
    EXPECT_EQ(DimStyleWord1(0), 1100.0f);
    EXPECT_EQ(DimStyleWord2(0), 0.0f);
    EXPECT_EQ(FormatDimValue(628.31853, 0), "628");
    EXPECT_EQ(FormatDimValue(628.31853, 2), "628.32");
    EXPECT_EQ(FormatDimValue(2.0, 4), "2.0000");
    EXPECT_EQ(FormatDimValue(2.6, 7), "3");
}

TEST(DimensionWordsTest, SideOfTheDimensionLine)
{
    struct Case {
        EditPoint p, q, m;
        int dim, diameter;
    };
    const Case cases[] = {
        {{0, 100}, {100, 100}, {0, 0}, 0, 0},       // P -> Q right: kept
        {{0, 0}, {0, 100}, {-50, 50}, 0, 0},        // up, the point to the left
        {{0, 0}, {0, 100}, {50, -30}, 0, 2},        // up, the point to the right
        {{0, 0}, {0, 100}, {0, -100}, 3, 0},        // up, the point below
        {{0, 100}, {0, 0}, {-100, 50}, 1, 1},       // down, the point to the left
        {{0, 100}, {0, 0}, {100, 50}, 3, 3},        // down, the point to the right
        {{0, 100}, {0, 0}, {0, 0}, 0, 0},           // down, the point below
        {{100, 0}, {0, 0}, {100, 100}, 1, 1},       // left, the point above
        {{100, 0}, {0, 0}, {0, -1}, 0, 0},          // left, the point to the left
        {{0, 0}, {0, 0}, {0, 100}, 1, 1},           // no line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y << " -> " << c.q.x << "," << c.q.y);
        EXPECT_EQ(ClassifyDimSide(c.p, c.q, c.m), c.dim);
        EXPECT_EQ(ClassifyDiameterSide(c.p, c.q, c.m), c.diameter);
    }
}

// One dimension of every kind in one drawing: the subtype, the tags in
// order, the pen word, and children built and painted.
TEST_F(DimensionToolTest, EveryKindHasItsTagLayoutAndChildren)
{
    Line(cx - 4000, cy - 2000, cx - 2000, cy - 2000);
    Line(cx - 2000, cy - 2000, cx - 2000, cy);
    Line(cx - 2000, cy, cx - 4000, cy - 2000);
    Entity* circle = Circle(cx + 2500, cy + 1500, 500);
    Arc(cx + 2500, cy - 1500, 600, 0, 90, 1);
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindDimension, kDimensionRowDistance));
    // 0 distance
    Pick(cx - 4000, cy - 2000);
    Pick(cx - 2000, cy - 2000);
    ClickFrom(Device(cx - 3000, cy - 2000), Device(cx - 3000, cy - 2600));
    // 1 and 2 chains of three points
    for (const int row : {kDimensionRowHorizontal, kDimensionRowVertical}) {
        Row(row);
        Pick(cx - 4000, cy - 2000);
        Pick(cx - 2000, cy - 2000);
        Pick(cx - 2000, cy);
        RightClick(Device(cx - 2000, cy));
        ClickFrom(Device(cx - 2000, cy),
                  row == kDimensionRowHorizontal ? Device(cx - 3000, cy + 600) : Device(cx - 1400, cy - 1000));
    }
    // 3 perimeter of the triangle
    Row(kDimensionRowPerimeter);
    Click(Device(cx - 3000, cy - 2000));
    Click(Device(cx - 2000, cy - 1000));
    Click(Device(cx - 3000, cy - 1000));
    Click(Device(cx - 3500, cy - 2000));
    ClickFrom(Device(cx - 3500, cy - 2000), Device(cx - 5000, cy - 2800));
    // 4 radius, 5 diameter of the circle
    Row(kDimensionRowRadius);
    Click(Device(cx + 3000, cy + 1500));
    ClickFrom(Device(cx + 3000, cy + 1500), Device(cx + 2700, cy + 1500));
    Row(kDimensionRowDiameter);
    Click(Device(cx + 3000, cy + 1500));
    ClickFrom(Device(cx + 3000, cy + 1500), Device(cx + 2500, cy + 2000));
    ClickFrom(Device(cx + 2500, cy + 2000), Device(cx + 3300, cy + 2300));
    // 6 two lines, 7 an arc
    Row(kDimensionRowAngle);
    Click(Device(cx - 3000, cy - 2000));
    Click(Device(cx - 2000, cy - 1000));
    ClickFrom(Device(cx - 2000, cy - 1000), Device(cx - 2500, cy - 1500));
    Click(Device(cx + 2500 + 600 * std::cos(0.5), cy - 1500 + 600 * std::sin(0.5)));
    ClickFrom(Device(cx + 2500, cy - 1000), Device(cx + 2800, cy - 1200));
    // 8 area of the circle
    Row(kDimensionRowArea);
    Click(Device(cx + 3000, cy + 1500));
    ExpectIdle();

    using Tags = std::vector<std::int16_t>;
    const Tags single = {10, 11, 12, 13, 14, 15, 16, 18, 19, 21, 22, 40, 41, 50, 51};
    Tags chain = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 40, 41, 50, 51, 60, 61};
    const Tags angle = {10, 11, 12, 13, 14, 15, 16, 18, 19, 23, 24, 25, 26, 27, 42, 43};
    const struct {
        int subtype;
        Tags tags;
    } expected[] = {
        {0, single},
        {1, chain},
        {2, chain},
        {3, {10, 11, 12, 13, 14, 40, 41, 50, 51, 60, 61, 42, 43}},
        {4, {10, 11, 12, 13, 14, 15, 16, 18, 19, 42, 43, 40, 41, 50, 51}},
        {5, single},
        {6, angle},
        {7, angle},
        {8, {10, 11, 12, 13, 40, 41}},
    };
    const std::vector<Entity*> dims = Dims();
    ASSERT_EQ(dims.size(), std::size(expected));
    for (std::size_t i = 0; i < dims.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "subtype " << expected[i].subtype);
        const Entity* d = dims[i];
        EXPECT_EQ(d->subtype, expected[i].subtype);
        EXPECT_EQ(d->tags, expected[i].tags);
        EXPECT_EQ(d->values.size(), d->tags.size());
        EXPECT_EQ(d->word3, 3);  // the pen alone
        if (d->subtype != 3) {
            EXPECT_EQ(Tagged(d, 13), 1100.0f);
        }
        if (d->subtype != 3 && d->subtype != 8) {
            EXPECT_EQ(Tagged(d, 14), 11100.0f);
        }
        const std::vector<Entity*> children = Children(d);
        ASSERT_FALSE(children.empty());
        // A value text among the children, painted on the view.
        const Entity* text = nullptr;
        for (const Entity* c : children)
            if (c->type == kEntityText)
                text = c;
        ASSERT_NE(text, nullptr);
        EXPECT_GT(Ink(Device(text->values[0] + 60, text->values[1] + 60), 6), 0);
    }
    EXPECT_EQ(circle->state, kStateNormal);
}

TEST_F(DimensionToolTest, DistanceKeepsItsPointsAndDirection)
{
    Line(cx - 1000, cy, cx + 1000, cy);
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindDimension, kDimensionRowDistance));
    Pick(cx - 1000, cy);
    EXPECT_EQ(Prompt(), std::string("終了位置を指示して下さい。"_cp932));
    Pick(cx + 1000, cy);
    EXPECT_EQ(Prompt(), std::string("寸法線位置を指示して下さい。"_cp932));
    const qv::Point above = Device(cx, cy + 1000);
    ClickFrom(Device(cx + 1000, cy), above);
    const Entity* d = LastDim();
    ASSERT_NE(d, nullptr);
    const ModelPoint at = Model(above);
    // Left to right with the line above: P, Q and the direction as they are;
    // the dimension line on the view's pixels.
    const float px = Model(Device(cx - 1000, cy)).x, qx = Model(Device(cx + 1000, cy)).x;
    ExpectValues(d, {2000, 200, 0, 1100, 11100, 300, 300, 100, 100, cx - 1000, cy, px, at.y, qx, at.y}, 0.05f);
    EXPECT_EQ(Prompt(), std::string("距離寸法の開始位置を指示して下さい。"_cp932));
    ExpectIdle();

    // A position on the measured line gives none.
    Pick(cx - 1000, cy);
    Pick(cx + 1000, cy);
    Click(Device(cx, cy));
    EXPECT_EQ(Dims().size(), 1u);
    ExpectIdle();
}

TEST_F(DimensionToolTest, ChainsAreStoredInOrderAndCancelWithTheRightButton)
{
    AddDocPoint(*doc, cx + 1000, cy);
    AddDocPoint(*doc, cx, cy + 200);
    AddDocPoint(*doc, cx - 1000, cy - 300);
    view->PaintWindow();
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindDimension, kDimensionRowHorizontal));
    // Right to left.
    Pick(cx + 1000, cy);
    EXPECT_EQ(Prompt(), std::string("測定位置を指示。マウス右クリックで中止します。"_cp932));
    Pick(cx, cy + 200);
    EXPECT_EQ(Prompt(), std::string("測定位置を指示。マウス右クリックで寸法位置指定になります。"_cp932));
    Pick(cx - 1000, cy - 300);
    RightClick(Device(cx - 1000, cy - 300));
    EXPECT_TRUE(CDimensionTool::Instance().InPositionMode());
    EXPECT_EQ(Prompt(), std::string("寸法線位置を指定指定してください。"_cp932));
    const qv::Point at = Device(cx, cy + 1500);
    ClickFrom(Device(cx - 1000, cy - 300), at);
    const Entity* d = LastDim();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->subtype, 1);
    ASSERT_EQ(d->values.size(), 19u);
    const float y = Model(at).y;
    // The first measured point is the leftmost; the feet run left to right.
    EXPECT_NEAR(Tagged(d, 21), cx - 1000, 0.05);
    EXPECT_NEAR(Tagged(d, 22), cy - 300, 0.05);
    const float feet[3] = {cx - 1000, cx, cx + 1000};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(Tagged(d, 40 + 10 * i), feet[i], 0.05);
        EXPECT_NEAR(Tagged(d, 41 + 10 * i), y, 0.05);
    }
    EXPECT_NEAR(Tagged(d, 10), 0.0f, 1e-6);
    EXPECT_FALSE(CDimensionTool::Instance().InPositionMode());
    ExpectIdle();

    // The right button after one point cancels; a tool switch cancels a
    // chain of three without a position step or its segments left.
    Pick(cx + 1000, cy);
    RightClick(Device(cx + 1000, cy));
    ExpectIdle();
    Pick(cx + 1000, cy);
    Pick(cx, cy + 200);
    Pick(cx - 1000, cy - 300);
    Row(kDimensionRowVertical);
    EXPECT_FALSE(CDimensionTool::Instance().InPositionMode());
    ExpectIdle();
    EXPECT_EQ(Dims().size(), 1u);

    // 40 points on one pixel are held; the 41st is refused with the message.
    for (int i = 0; i < 40; ++i)
        Click(Device(cx + 3000, cy));
    EXPECT_EQ(ToolStep, 40);
    Click(Device(cx + 3000, cy));
    EXPECT_EQ(ToolStep, 40);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], std::string("選択ポイントは、２０までです！"_cp932));
}

TEST_F(DimensionToolTest, PerimeterOfACircleAndOfFourLines)
{
    Circle(cx, cy, 100);
    Entity* bottom = Line(cx + 2000, cy, cx + 3000, cy);
    Line(cx + 3000, cy, cx + 3000, cy + 2000);
    Line(cx + 3000, cy + 2000, cx + 2000, cy + 2000);
    Line(cx + 2000, cy + 2000, cx + 2000, cy);
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindDimension, kDimensionRowPerimeter));
    // A circle closes the region at once: the leader follows.
    Click(Device(cx + 100, cy));
    EXPECT_TRUE(CDimensionTool::Instance().InPositionMode());
    const qv::Point bend = Device(cx + 800, cy + 600);
    ClickFrom(Device(cx + 100, cy), bend);
    const Entity* d = LastDim();
    ASSERT_NE(d, nullptr);
    EXPECT_NEAR(d->values[0], 628.3185f, 0.0001f);
    const ModelPoint b = Model(bend);
    // "628" and one more character of 200 to the right.
    ExpectValues(d, {628.3185f, 200, 0, 1000, 1000, cx + 100, cy, b.x, b.y, b.x + 800, b.y, b.x + 100, b.y + 66.667f},
                 0.2f);
    ExpectIdle();

    // Four lines in turn, closed on the first; a circle after the first is
    // refused with a beep.
    Click(Device(cx + 2500, cy));
    EXPECT_EQ(bottom->state, kStateFirstBoundary);
    Click(Device(cx + 3000, cy + 1000));
    const int beeps = ui.beeps;
    Click(Device(cx + 100, cy));
    EXPECT_EQ(ui.beeps, beeps + 1);
    Click(Device(cx + 2500, cy + 2000));
    Click(Device(cx + 2000, cy + 1000));
    Click(Device(cx + 2600, cy));
    EXPECT_TRUE(CDimensionTool::Instance().InPositionMode());
    ClickFrom(Device(cx + 2600, cy), Device(cx + 1500, cy - 700));
    ASSERT_EQ(Dims().size(), 2u);
    EXPECT_NEAR(LastDim()->values[0], 6000.0f, 0.01f);
    EXPECT_EQ(bottom->state, kStateNormal);
    ExpectIdle();
}

TEST_F(DimensionToolTest, RadiusInsideAndOutsideTheCircle)
{
    // The centre on the clicks' pixel row, so that the directions are exact.
    const ModelPoint inner = Model(Device(cx + 300, cy));
    const ModelPoint outer = Model(Device(cx - 800, cy));
    const float y = inner.y;
    Circle(cx, y, 500);
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindDimension, kDimensionRowRadius));
    Click(Device(cx + 500, y));
    EXPECT_EQ(Prompt(), std::string("基準線位置を指示して下さい。"_cp932));
    ClickFrom(Device(cx + 500, y), Device(cx + 300, cy));
    const Entity* d = LastDim();
    ASSERT_NE(d, nullptr);
    // From the centre to the circle, the text "R500" 250 - 4 x 100 along it
    // and a third of the size above.
    ExpectValues(d, {500, 200, 0, 1100, 11100, 0, 0, 0, 0, cx - 150, y + 66.667f, cx + 500, y, cx, y}, 0.05f);
    ExpectIdle();

    // Outside to the left: from the click to the circle, read from the left.
    Click(Device(cx + 500, y));
    ClickFrom(Device(cx + 500, y), Device(cx - 800, cy));
    d = LastDim();
    const float g = cx - 500 - outer.x;
    ExpectValues(d, {500, 200, 0, 1100, 11100, 0, 0, 0, 0, outer.x + g / 2 - 400, y + 66.667f, cx - 500, y, outer.x,
                     y},
                 0.05f);
    ExpectIdle();

}

TEST_F(DimensionToolTest, RadiusOfAnArcOutsideItsSpanAndOnTheCentreBeeps)
{
    // A small circle centred on a pixel: a click on its centre picks it.
    const ModelPoint c = Model(Device(cx, cy));
    Circle(c.x, c.y, 100);
    Arc(c.x - 3000, c.y, 500, 0, 90, 1);
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindDimension, kDimensionRowRadius));
    int beeps = ui.beeps;
    Click(Device(c.x + 100, c.y));
    EXPECT_EQ(ToolStep, 1);
    ClickFrom(Device(c.x + 400, c.y), Device(c.x, c.y));
    EXPECT_EQ(ui.beeps, beeps + 1);
    ExpectIdle();
    // The diameter's pick on the centre gives no direction.
    Row(kDimensionRowDiameter);
    beeps = ui.beeps;
    Click(Device(c.x, c.y));
    EXPECT_EQ(ui.beeps, beeps + 1);
    EXPECT_EQ(ToolStep, 0);

    // The arc's span runs from 0 to 90 degrees: a radius towards 180 beeps.
    Row(kDimensionRowRadius);
    Click(Device(c.x - 3000 + 500 * 0.7071f, c.y + 500 * 0.7071f));
    beeps = ui.beeps;
    ClickFrom(Device(c.x - 3000, c.y + 600), Device(c.x - 3300, c.y));
    EXPECT_EQ(ui.beeps, beeps + 1);
    // Inside its span: made.
    Click(Device(c.x - 3000 + 500 * 0.7071f, c.y + 500 * 0.7071f));
    ClickFrom(Device(c.x - 3000, c.y + 600), Device(c.x - 2800, c.y + 200));
    EXPECT_EQ(Dims().size(), 1u);
    ExpectIdle();
}

TEST_F(DimensionToolTest, DiameterOnTheCircleAndBesideIt)
{
    const ModelPoint c = Model(Device(cx, cy));
    Circle(c.x, c.y, 500);
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindDimension, kDimensionRowDiameter));
    Click(Device(c.x + 500, c.y));
    EXPECT_EQ(Prompt(), std::string("寸法線の方向を指示して下さい。"_cp932));
    ClickFrom(Device(c.x + 500, c.y), Device(c.x + 1000, c.y));
    EXPECT_EQ(Prompt(), std::string("寸法線位置を指示して下さい。"_cp932));
    // Within 10 pixels of the diameter: on it.
    ClickFrom(Device(c.x + 1000, c.y), Device(c.x, c.y + 60));
    const Entity* d = LastDim();
    ASSERT_NE(d, nullptr);
    EXPECT_NEAR(d->values[0], 1000.0f, 0.05f);
    EXPECT_NEAR(Tagged(d, 40), c.x + 500, 0.05);
    EXPECT_NEAR(Tagged(d, 50), c.x - 500, 0.05);
    EXPECT_NEAR(Tagged(d, 41), c.y, 0.05);
    ExpectIdle();
    // Beside it: the dimension line parallel through the position.
    Click(Device(c.x + 500, c.y));
    ClickFrom(Device(c.x + 500, c.y), Device(c.x + 1000, c.y));
    const qv::Point at = Device(c.x, c.y + 1200);
    ClickFrom(Device(c.x + 1000, c.y), at);
    d = LastDim();
    EXPECT_NEAR(d->values[0], 1000.0f, 0.05f);
    EXPECT_NEAR(Tagged(d, 41), Model(at).y, 0.05);
    EXPECT_NEAR(Tagged(d, 51), Model(at).y, 0.05);
    // (P and Q lie on the view's pixels.)
    EXPECT_NEAR(std::fabs(Tagged(d, 40) - Tagged(d, 50)), 1000.0f, 25.0);
    ExpectIdle();
}

TEST_F(DimensionToolTest, AnglesBetweenTwoLinesAndOfAnArc)
{
    Line(cx - 1000, cy, cx + 1000, cy);
    Line(cx, cy - 1000, cx, cy + 1000);
    Arc(cx + 3000, cy, 600, 0, 90, 1);
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindDimension, kDimensionRowAngle));
    struct Case {
        float px, py;  // the position, from the vertex
        float angle, start, end;
    };
    // Picked on the horizontal line to the right, then on the vertical one
    // above: 0 and 90 degrees.
    const Case cases[] = {{400, 400, 90, 0, 90}, {-400, -400, 270, 90, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        Click(Device(cx + 600, cy));
        EXPECT_EQ(Prompt(), std::string("次の図形要素を選ん下さい。"_cp932));
        Click(Device(cx, cy + 600));
        EXPECT_EQ(Prompt(), std::string("寸法線位置を指示して下さい。"_cp932));
        ClickFrom(Device(cx, cy + 600), Device(cx + c.px, cy + c.py));
        const Entity* d = LastDim();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->subtype, 6);
        EXPECT_NEAR(d->values[0], c.angle, 0.01f);
        EXPECT_NEAR(Tagged(d, 23), cx, 0.05);
        EXPECT_NEAR(Tagged(d, 24), cy, 0.05);
        EXPECT_NEAR(Tagged(d, 26), c.start, 0.01);
        EXPECT_NEAR(Tagged(d, 27), c.end, 0.01);
        EXPECT_NEAR(Tagged(d, 25), std::hypot(c.px, c.py), 25.0);
        EXPECT_EQ(Prompt(), std::string("角度を求める図形要素を指示して下さい。。"_cp932));
        ExpectIdle();
    }
    // An arc from 0 to 90 with the position outside its span: 270.
    Click(Device(cx + 3000 + 600 * 0.7071f, cy + 600 * 0.7071f));
    ClickFrom(Device(cx + 3000, cy + 900), Device(cx + 2500, cy - 500));
    EXPECT_EQ(LastDim()->subtype, 7);
    EXPECT_NEAR(LastDim()->values[0], 270.0f, 0.01f);
    // The same line twice, and an arc second, beep.
    const int beeps = ui.beeps;
    Click(Device(cx + 600, cy));
    Click(Device(cx + 700, cy));
    Click(Device(cx + 3000 + 600 * 0.7071f, cy + 600 * 0.7071f));
    EXPECT_EQ(ui.beeps, beeps + 2);
    EXPECT_EQ(ToolStep, 1);
    RightClick(Device(cx, cy));
    ExpectIdle();
}

TEST_F(DimensionToolTest, LinesMeetingAtANegativeCoordinateGiveNoAngle)
{
    // Their extensions meet at x = cx - 400000, below 0.
    Line(cx, cy, cx + 1000, cy + 1);
    Line(cx, cy + 400, cx + 1000, cy + 402);
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindDimension, kDimensionRowAngle));
    Click(Device(cx + 500, cy));
    const int beeps = ui.beeps;
    Click(Device(cx + 500, cy + 401));
    EXPECT_EQ(ui.beeps, beeps + 1);
    EXPECT_EQ(ToolStep, 1);
}

TEST_F(DimensionToolTest, AreasOfARectangleAndOfA24Gon)
{
    Line(cx, cy, cx + 1000, cy);
    Line(cx + 1000, cy, cx + 1000, cy + 2000);
    Line(cx + 1000, cy + 2000, cx, cy + 2000);
    Line(cx, cy + 2000, cx, cy);
    Entity* gon = Polygon(cx - 3000, cy, 1000, 24);
    Circle(cx + 3000, cy, 300);
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindDimension, kDimensionRowArea));
    Click(Device(cx + 500, cy));
    EXPECT_EQ(Prompt(), std::string("次の図形要素を選んでください。"_cp932));
    Click(Device(cx + 1000, cy + 1000));
    // A circle or polygon after the first element beeps.
    const int beeps = ui.beeps;
    Click(Device(cx + 3300, cy));
    Click(Device(cx - 2000, cy));
    EXPECT_EQ(ui.beeps, beeps + 2);
    Click(Device(cx + 500, cy + 2000));
    Click(Device(cx, cy + 1000));
    Click(Device(cx + 300, cy));
    Entity* d = LastDim();
    ASSERT_NE(d, nullptr);
    ExpectValues(d, {2000000, 200, 0, 1100, cx + 500, cy + 1000}, 0.5f);
    ExpectIdle();

    // Every vertex of the 24-gon counts: 12 r² sin 15°.
    ASSERT_NE(gon, nullptr);
    Click(Device(cx - 2000, cy));
    d = LastDim();
    EXPECT_NEAR(d->values[0], 12.0 * 1000 * 1000 * std::sin(kPi / 12), 10.0);
    EXPECT_NEAR(Tagged(d, 40), cx - 3000, 0.05);
    EXPECT_NEAR(Tagged(d, 41), cy, 0.05);
    // A circle alone: pi r².
    Click(Device(cx + 3300, cy));
    EXPECT_NEAR(LastDim()->values[0], kPi * 300 * 300, 0.5);
    EXPECT_EQ(Dims().size(), 3u);
    ExpectIdle();
}

// A switch half-way through a row gives back what the row picked and
// leaves nothing on the view.
TEST_F(DimensionToolTest, ASwitchHalfWayGivesBackThePickedElements)
{
    Entity* line = Line(cx - 1000, cy, cx + 1000, cy);
    Entity* circle = Circle(cx, cy + 1500, 500);
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindDimension, kDimensionRowDistance));
    const struct {
        int row;
        qv::Point pick;
    } cases[] = {
        {kDimensionRowPerimeter, Device(cx + 500, cy)},
        {kDimensionRowRadius, Device(cx + 500, cy + 1500)},
        {kDimensionRowDiameter, Device(cx + 500, cy + 1500)},
        {kDimensionRowAngle, Device(cx + 500, cy)},
        {kDimensionRowArea, Device(cx + 500, cy)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        Row(c.row);
        Click(c.pick);
        Move(Device(cx + 200, cy + 700));
        ASSERT_NE(ToolStep, 0);
        Frame().SendCommand(res::kToolSelect);
        EXPECT_EQ(line->state, kStateNormal);
        EXPECT_EQ(circle->state, kStateNormal);
        ExpectIdle();
        ASSERT_NO_FATAL_FAILURE(Choose(kToolKindDimension, kDimensionRowDistance));
    }
    EXPECT_EQ(Dims().size(), 0u);
}

TEST_F(DimensionToolTest, AreaOfNoSizeBeepsAndMakesNothing)
{
    // A polygon whose points lie on one line encloses nothing.
    EntityAttr attr;
    attr.type = kEntityPolygon;
    attr.valueCount = 8;
    const float v[8] = {cx, cy, cx + 1000, cy, cx + 2000, cy, cx, cy};
    doc->AddEntity(attr, nullptr, 0, v, nullptr, nullptr);
    view->PaintWindow();
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindDimension, kDimensionRowArea));
    const int beeps = ui.beeps;
    Click(Device(cx + 500, cy));
    EXPECT_EQ(ui.beeps, beeps + 1);
    EXPECT_EQ(Dims().size(), 0u);
    ExpectIdle();
}

}  // namespace
