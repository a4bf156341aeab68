#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "model/entity.h"
#include "model/entity_list.h"
#include "model/symbol_outline.h"
#include "model/tool_settings.h"
#include "platform/cp932_literal.h"
#include "platform/dc.h"
#include "platform/window_test_support.h"
#include "res/resource_ids.h"
#include "tests/model/doc_builders.h"
#include "tools/draw_tool.h"
#include "tools/tool_feedback.h"
#include "view/entity_painter.h"
#include "view/quorvel_view.h"
#include "view/rect_picking.h"
#include "view/view_picking.h"

namespace {

// The kinds of the test's tools, which no tool of the program has.
constexpr int kBaseKind = 93;
constexpr int kKindA = 94;
constexpr int kKindB = 95;
static_assert(kBaseKind > kToolKindWall);
// A variant the switch hands on.
constexpr int kSubModeOfB = 2;

// A tool with only the base behaviours, and one that records what reaches it.
class BaseTool : public CDrawTool {
public:
    explicit BaseTool(int kind) : CDrawTool(kind) {}
};

class LoggingTool : public CDrawTool {
public:
    explicit LoggingTool(int kind) : CDrawTool(kind) {}
    void EndTool(CQuorvelView* view) override
    {
        log.push_back("end");
        CDrawTool::EndTool(view);
    }
    void OnEnterKey(CQuorvelView*) override { log.push_back("enter"); }
    void OnLButtonDown(CQuorvelView*, unsigned, qv::Point) override { log.push_back("down"); }
    void OnMouseMove(CQuorvelView*, unsigned, qv::Point) override { log.push_back("move"); }
    void OnRButtonDown(CQuorvelView*, unsigned, qv::Point p) override
    {
        log.push_back(ToolStepState::cancelAll ? "cancel" : "right");
        cancelPoint = p;
    }
    std::vector<std::string> log;
    qv::Point cancelPoint{-1, -1};
};

// One pixel per model millimetre over a 400 x 300 client image.
class ToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qv::test::EnsureApplication();
        ResetToolState();
        view.zoom = 100.0f;
        view.scale = 100.0f;
        view.totalHeight = 300;
        view.entities = &list;
        ASSERT_TRUE(view.Window().Image().Resize(400, 300));
        Base().rubberColor = 0xFF0000;
        Base().selectColor = 0x0000FF;
        ToolA().log.clear();
        ToolB().log.clear();
    }
    void TearDown() override { ResetToolState(); }

    std::vector<std::uint32_t> Pixels()
    {
        const qv::Bitmap& b = view.Window().Image();
        return std::vector<std::uint32_t>(b.Bits(), b.Bits() + static_cast<std::size_t>(b.Stride()) * b.Height());
    }
    Entity* Line(float x1, float y1, float x2, float y2, int floor = 0, int layer = 0)
    {
        return AddListLine(list, x1, y1, x2, y2, 0x00AA00, floor, layer);
    }
    Entity* Arc(float cx, float cy, float r, float a0, float a1, int direction = 1)
    {
        EntityAttr attr;
        attr.type = kEntityArc;
        attr.subtype = static_cast<std::int16_t>(direction);
        attr.valueCount = 5;
        const std::int16_t tags[] = {kTagX, kTagY, kTagRadius, kTagStartAngle, kTagEndAngle};
        const float values[] = {cx, cy, r, a0, a1};
        Entity* e = nullptr;
        CreateEntity(attr, nullptr, &list, tags, 0, values, nullptr, &e);
        return e;
    }
    void DrawBackground()
    {
        // A picture under the feedback: a few lines and a filled block.
        Line(10, 10, 390, 290);
        Line(10, 290, 390, 10);
        auto dc = view.GetClientDc();
        dc->FillRect(qv::Rect{150, 100, 250, 200}, qv::Brush::Solid(0x336699));
        for (Entity* e = list.head; e; e = e->next)
            DrawEntity(0, *dc, e, view, nullptr);
    }

    // The test's tools, in the registry while the test runs.
    BaseTool& Base() { return base; }
    LoggingTool& ToolA() { return toolA; }
    LoggingTool& ToolB() { return toolB; }

    EntityList list;
    CQuorvelView view;

private:
    BaseTool base{kBaseKind};
    LoggingTool toolA{kKindA};
    LoggingTool toolB{kKindB};
};

TEST_F(ToolTest, FeedbackDrawnTwiceLeavesThePictureAsItWas)
{
    DrawBackground();
    const std::vector<std::uint32_t> before = Pixels();
    CDrawTool& t = Base();
    CDrawTool::SaveRop2OnLButtonDown(&view, 0, qv::Point{});
    EXPECT_EQ(ToolStepState::savedRop2, qv::R2_COPYPEN);

    // Rubber line and rectangle following the cursor, then erased.
    t.rubberStart = qv::Point{50, 60};
    t.rubberEnd = t.rubberStart;
    ToolStepState::rubberShown = 0;
    t.DrawRubberLine(&view, qv::Point{50, 60});
    for (int i = 0; i < 5; ++i)
        t.DrawRubberLine(&view, qv::Point{120 + 30 * i, 200 - 20 * i});
    EXPECT_NE(Pixels(), before);
    ToolStepState::rubberShown = 0;
    t.DrawRubberLine(&view, qv::Point{0, 0});
    EXPECT_EQ(Pixels(), before);

    t.rubberStart = qv::Point{300, 250};
    t.rubberEnd = t.rubberStart;
    t.DrawRubberRect(&view, qv::Point{300, 250}, 1);
    t.DrawRubberRect(&view, qv::Point{120, 90}, 1);  // end left of and above the start
    t.DrawRubberRect(&view, qv::Point{200, 40}, 1);
    EXPECT_NE(Pixels(), before);
    ToolStepState::rubberShown = 0;
    t.DrawRubberRect(&view, qv::Point{0, 0}, 1);
    EXPECT_EQ(Pixels(), before);

    // Snap markers of both figures, crosses and circles.
    for (int kind : {1, 3, 14}) {
        t.snapMarkPoint = qv::Point{200, 150};
        ToolStepState::snapMarkKind = static_cast<std::int16_t>(kind);
        DrawToolSnapMarker(&t, &view);
        EXPECT_NE(Pixels(), before) << kind;
        DrawToolSnapMarker(&t, &view);
        EXPECT_EQ(Pixels(), before) << kind;
    }
    DrawGridMarker(&view, qv::Point{100, 100}, 0x0000FF);
    EXPECT_NE(Pixels(), before);
    DrawGridMarker(&view, qv::Point{100, 100}, 0x0000FF);
    EXPECT_EQ(Pixels(), before);
    {
        auto dc = view.GetClientDc();
        dc->SetROP2(qv::R2_NOTXORPEN);
        dc->SelectPen(qv::Pen::Create(qv::PS_SOLID, 1, 0xFF0000));
        for (int pass = 0; pass < 2; ++pass) {
            t.DrawCross(dc.get(), 80, 80);
            t.DrawCircleByCenter(dc.get(), 200, 150, 240, 180);
            t.DrawCircleByDiameter(dc.get(), 20, 20, 120, 60);
        }
    }
    EXPECT_EQ(Pixels(), before);

    // The segment length label and the polyline entered so far.
    t.pointX[0] = 20;
    t.pointY[0] = 30;
    t.pointX[1] = 200;
    t.pointY[1] = 30;
    t.pointX[2] = 250;
    t.pointY[2] = 200;
    ToolStep = 3;
    CDrawTool::DrawSegmentLengthLabel(&t, &view, 380.0f, 250.0f);
    CDrawTool::DrawPointsPolyline(&view, &t);
    EXPECT_NE(Pixels(), before);
    CDrawTool::DrawSegmentLengthLabel(&t, &view, t.labelPoint.x, t.labelPoint.y);
    CDrawTool::DrawPointsPolyline(&view, &t);
    EXPECT_EQ(Pixels(), before);

    // The equipment outline at the cursor and rotated at the first point.
    BuildSetubiSymbol(0, &t.outline, 0, kSetubiBath, kSymbolAnchorCentre, 0, 0);
    ASSERT_GT(t.outline.count, 0);
    view.scale = 2000.0f;  // the symbol in a few dozen pixels
    t.DrawOutlineAt(&view, qv::Point{200, 150});
    t.DrawOutlineRotated(&view, 30.0f);
    EXPECT_NE(Pixels(), before);
    t.DrawOutlineRotated(&view, 30.0f);
    t.DrawOutlineAt(&view, qv::Point{200, 150});
    EXPECT_EQ(Pixels(), before);
    ClearSymbolOutline(&t.outline);
}

TEST_F(ToolTest, SegmentLengthLabelTextAndPlace)
{
    CDrawTool& t = Base();
    const std::vector<std::uint32_t> blank = Pixels();
    t.pointX[0] = 2000;
    t.pointY[0] = 100;
    ToolStep = 1;
    // Each label is erased by drawing the expected text at the expected
    // place, which restores the picture only when both are right.
    struct Case {
        float x, y;
        const char* text;
        int shiftLeft;
    };
    const Case cases[] = {
        {3000, 100, "1000", 32},         // 0 degrees: moved left by 8 per digit
        {765.44f, 100, "1234.6", 40},    // 180 degrees
        {3000, 12.5f, "1003.8", 0},      // about 355 degrees: not moved
        {2000, 112.0f, "12", 0},         // 90 degrees
    };
    view.scale = 1000.0f;  // ten millimetres per pixel
    for (const Case& c : cases) {
        CDrawTool::DrawSegmentLengthLabel(&t, &view, c.x, c.y);
        EXPECT_NE(Pixels(), blank) << c.text;
        int sx, sy;
        view.WorldToScreen((2000 + c.x) * 0.5f, (100 + c.y) * 0.5f, &sx, &sy);
        DrawXorTextLabel(&view, c.text, sx - c.shiftLeft, sy - 15);
        EXPECT_EQ(Pixels(), blank) << c.text;
    }
    // Shorter than 0.05 mm, or before the first point: nothing.
    CDrawTool::DrawSegmentLengthLabel(&t, &view, 2000.04f, 100.0f);
    EXPECT_EQ(Pixels(), blank);
    ToolStep = 0;
    CDrawTool::DrawSegmentLengthLabel(&t, &view, 500, 500);
    EXPECT_EQ(Pixels(), blank);
    EXPECT_EQ(HasDecimalPoint("12.5"), 1);
    EXPECT_EQ(HasDecimalPoint(".5"), 0);
    EXPECT_EQ(HasDecimalPoint("125"), 0);
}

TEST_F(ToolTest, RegistryDispatchesToTheToolOfTheCurrentKind)
{
    (void)Base();
    LoggingTool& a = ToolA();
    LoggingTool& b = ToolB();
    ToolKind = kKindB;
    EXPECT_EQ(CDrawTool::FindTool(), &b);
    ToolKind = kKindA;
    EXPECT_EQ(CDrawTool::FindTool(), &a);
    view.OnMouseMove(0, 10, 10);
    view.OnCommand(res::kEnterKey);
    ToolKind = kKindB;
    view.OnMouseMove(0, 20, 20);
    EXPECT_EQ(a.log, (std::vector<std::string>{"move", "enter"}));
    EXPECT_EQ(b.log, (std::vector<std::string>{"move"}));
    // The view copies its colours into the tool before the move.
    EXPECT_EQ(b.rubberColor, view.rubberColor);
    EXPECT_EQ(b.selectColor, view.selectColor);
    ToolKind = kToolKindGeneralGroup;  // no tool's kind
    EXPECT_EQ(CDrawTool::FindTool(), nullptr);
}

TEST_F(ToolTest, SwitchingToolsEndsAndCancelsTheOldOneAndStartsAtStepZero)
{
    Line(10, 10, 390, 290);
    Line(10, 290, 390, 10);
    view.PaintWindow();
    const std::vector<std::uint32_t> before = Pixels();
    LoggingTool& a = ToolA();
    a.selectColor = 0x0000FF;
    ToolKind = kKindA;
    ToolStep = 4;
    a.snapMarkPoint = qv::Point{60, 70};
    ToolStepState::snapMarkKind = 14;
    DrawToolSnapMarker(&a, &view);
    Entity* picked = list.head;
    picked->state = kStatePicked;
    SwitchTool(&view, kKindB, kSubModeOfB);
    EXPECT_EQ(a.log, (std::vector<std::string>{"end", "cancel"}));
    EXPECT_EQ(a.cancelPoint, (qv::Point{0, 0}));
    EXPECT_EQ(ToolKind, kKindB);
    EXPECT_EQ(ToolSubMode, kSubModeOfB);
    EXPECT_EQ(ToolStep, 0);
    EXPECT_EQ(ToolStepState::snapMarkKind, 0);
    EXPECT_EQ(ToolStepState::cancelAll, 0);
    EXPECT_EQ(a.snapMarkPoint, (qv::Point{0, 0}));
    EXPECT_EQ(picked->state, kStateNormal);
    // The marker was erased and the line painted again as a fresh paint
    // shows it.
    EXPECT_EQ(Pixels(), before);
}

TEST_F(ToolTest, EndToolReturnsPickedAndSelectedEntitiesOfEveryFloorAndLayer)
{
    Entity* a = Line(0, 0, 10, 10, 0, 0);
    Entity* b = Line(0, 0, 10, 10, 2, 5);
    Entity* c = Line(0, 0, 10, 10, 1, 9);
    Entity* d = Line(0, 0, 10, 10, 1, 9);
    a->state = kStatePicked;
    b->state = kStateSelected;
    c->state = kStateFirstBoundary;
    d->state = kStateSelected;
    Base().EndTool(&view);
    EXPECT_EQ(a->state, 0);
    EXPECT_EQ(b->state, 0);
    EXPECT_EQ(c->state, kStateFirstBoundary);
    EXPECT_EQ(d->state, 0);
}

TEST_F(ToolTest, IntersectEntitiesOnlyForLinesAndArcs)
{
    CDrawTool& t = Base();
    float x = 5, y = 5;
    Entity* h = Line(0, 0, 100, 0);
    Entity* v = Line(50, -50, 50, 50);
    EXPECT_EQ(t.IntersectEntities(h, v, &x, &y), 1);
    EXPECT_FLOAT_EQ(x, 50);
    EXPECT_FLOAT_EQ(y, 0);
    // Parallel lines, and a crossing beyond a segment's end.
    x = y = 5;
    EXPECT_EQ(t.IntersectEntities(h, Line(0, 10, 100, 10), &x, &y), 0);
    EXPECT_EQ(t.IntersectEntities(h, Line(200, -50, 200, 50), &x, &y), 0);
    // A circle (or any other type) gives none, the point untouched.
    EntityAttr attr;
    attr.type = kEntityCircle;
    attr.valueCount = 3;
    const std::int16_t tags[] = {kTagX, kTagY, kTagRadius};
    const float values[] = {50, 0, 20};
    Entity* circle = nullptr;
    CreateEntity(attr, nullptr, &list, tags, 0, values, nullptr, &circle);
    EXPECT_EQ(t.IntersectEntities(h, circle, &x, &y), 0);
    EXPECT_EQ(t.IntersectEntities(circle, h, &x, &y), 0);
    EXPECT_EQ(x, 5.0f);
    EXPECT_EQ(y, 5.0f);
    // Line and arc: the circle meets the segment at x = 30 and 70; only 70
    // lies on the arc (0..90 degrees counter-clockwise about (50, 0)).
    Entity* arc = Arc(50, 0, 20, 0, 90, 1);
    x = 60, y = 10;
    EXPECT_EQ(t.IntersectEntities(h, arc, &x, &y), 1);
    EXPECT_NEAR(x, 70, 1e-3);
    EXPECT_NEAR(y, 0, 1e-3);
    // A segment that holds only one crossing returns it though it misses
    // the arc.
    Entity* shortLine = Line(0, 0, 40, 0);
    Entity* upperArc = Arc(50, 0, 20, 45, 135, 1);
    x = 35, y = 0;
    EXPECT_EQ(t.IntersectEntities(shortLine, upperArc, &x, &y), 1);
    EXPECT_NEAR(x, 30, 1e-3);
    // Two arcs meeting once on both.
    Entity* arc2 = Arc(80, 0, 20, 90, 270, 1);
    x = 65, y = 15;
    EXPECT_EQ(t.IntersectEntities(arc, arc2, &x, &y), 1);
    EXPECT_NEAR(x, 65, 1e-3);
    EXPECT_NEAR(y, std::sqrt(400.0 - 225.0), 1e-3);
}

TEST_F(ToolTest, SelectInRectTakesOwnersAndChildrenTogether)
{
    CDrawTool& t = Base();
    // A fitting with two child lines: one inside, one outside the box.
    EntityAttr attr;
    attr.type = 121;
    attr.valueCount = 4;
    const float fv[] = {0, 0, 100, 0};
    Entity* fitting = nullptr;
    CreateEntity(attr, nullptr, &list, nullptr, 0, fv, nullptr, &fitting);
    Entity* c1 = Line(10, 10, 20, 10);
    Entity* c2 = Line(500, 500, 600, 500);
    c1->parent = fitting;
    c2->parent = fitting;
    Entity* free = Line(1000, 1000, 1100, 1000);
    EXPECT_TRUE(t.SelectInRect(&view, 0, 0, 50, 50, kStateSelected));
    EXPECT_EQ(fitting->state, kStateSelected);
    EXPECT_EQ(c1->state, kStatePicked);
    EXPECT_EQ(c2->state, kStatePicked);
    EXPECT_EQ(free->state, 0);
    EXPECT_FALSE(t.SelectInRect(&view, 2000, 2000, 3000, 3000, kStateSelected));

    // A text sticking out by its width is not inside.
    EntityAttr ta;
    ta.type = kEntityText;
    ta.valueCount = 5;
    const std::int16_t tt[] = {kTagX, kTagY, kTagHeight, kTagWidth, kTagAngle};
    const float tv[] = {100, 100, 100, 100, 0};
    Entity* text = nullptr;
    CreateEntity(ta, "あい"_cp932, &list, tt, 0, tv, nullptr, &text);  // two characters
    EXPECT_EQ(IsTextInRect(0, 0, 200, 200, 2, text), 1);
    EXPECT_EQ(IsTextInRect(0, 0, 199, 200, 2, text), 0);

    // A hatch with one circle boundary: its whole square must be inside.
    EntityAttr ha;
    ha.type = kEntityHatch;
    ha.valueCount = 10;
    const std::int16_t ht[] = {1, 0, 0, 0, 0, 0, 0, 50, 51, 52};
    const float hv[] = {0, 0, 0, 400, 400, 600, 600, 500, 500, 100};
    Entity* hatch = nullptr;
    CreateEntity(ha, nullptr, &list, ht, 0, hv, nullptr, &hatch);
    EXPECT_EQ(IsFillInRect(0, 400, 400, 600, 600, hatch), 1);
    EXPECT_EQ(IsFillInRect(0, 401, 400, 600, 600, hatch), 0);

    // ClearState leaves other layers alone.
    Entity* other = Line(0, 0, 1, 1, 0, 4);
    other->state = kStateSelected;
    t.ClearState(&view, kStateSelected);
    EXPECT_EQ(fitting->state, 0);
    EXPECT_EQ(other->state, kStateSelected);
}

}  // namespace
