// The line tool in the running program: each row's mouse sequence against
// the lines it makes, worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "platform/cp932_literal.h"
#include "tests/tools/draft/draft_fixture.h"
#include "tools/draft/line_tool.h"

namespace {

Entity* AddDocGuide(CQuorvel2Doc& doc, int type, float at)
{
    EntityAttr a;
    a.type = static_cast<std::int16_t>(type);
    a.valueCount = 4;
    const std::int16_t tags[4] = {kTagX, kTagY, kTagX2, kTagY2};
    const float h[4] = {-9999999.0f, at, 9999999.0f, at};
    const float v[4] = {at, -9999999.0f, at, 9999999.0f};
    return doc.AddEntity(a, tags, 0, type == kEntityHGuide ? h : v, nullptr, nullptr);
}

class LineToolTest : public DraftToolTest {};

TEST_F(LineToolTest, StraightLineTakesTheTwoClicksWithThePenLayerAndColour)
{
    ToolSettings::currentPen = 3;
    ToolSettings::currentLineType = 0;
    ToolSettings::currentColor = 0x00AA00;
    view->currentLayer = 4;
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindLine, kLineRowLine));

    const qv::Point a = Device(cx - 2000, cy - 500), b = Device(cx + 1500, cy + 800);
    Click(a);
    EXPECT_EQ(ToolStep, 1);
    EXPECT_EQ(Prompt(), std::string("終端を指示して下さい。"_cp932));
    // The cross and the rubber line follow the cursor.
    ClickFrom(a, b);
    const std::vector<Entity*> lines = All(kEntityLine);
    ASSERT_EQ(lines.size(), 1u);
    const Entity* line = lines[0];
    const ModelPoint pa = Model(a), pb = Model(b);
    ExpectValues(line, {pa.x, pa.y, pb.x, pb.y});
    EXPECT_EQ(line->tags, (std::vector<std::int16_t>{kTagX, kTagY, kTagX2, kTagY2}));
    EXPECT_EQ(line->subtype, 0);
    EXPECT_EQ(line->word3, 3);
    EXPECT_EQ(line->colour, 0x00AA00u);
    EXPECT_EQ(line->layer, 4);
    EXPECT_EQ(line->floor, 0);
    EXPECT_EQ(Prompt(), std::string("直線を作図します。始端を指示して下さい。"_cp932));
    EXPECT_GT(Ink(Device((pa.x + pb.x) / 2, (pa.y + pb.y) / 2)), 0);
    ExpectIdle();

    // A second click on the first pixel makes nothing.
    Click(a);
    Click(a);
    EXPECT_EQ(All(kEntityLine).size(), 1u);
    ExpectIdle();

    // Clicks near line ends snap to them through the marker; the line type
    // goes into the pen word.
    view->currentLayer = 0;
    ToolSettings::currentLineType = 2;
    const qv::Point nearEnd{Device(pb.x, pb.y).x + 2, Device(pb.x, pb.y).y - 1};
    ClickFrom(Device(cx, cy), nearEnd);
    ClickFrom(nearEnd, Device(cx + 4000, cy + 3000));
    const std::vector<Entity*> now = All(kEntityLine);
    ASSERT_EQ(now.size(), 2u);
    const ModelPoint pc = Model(Device(cx + 4000, cy + 3000));
    ExpectValues(now[1], {pb.x, pb.y, pc.x, pc.y});
    EXPECT_EQ(now[1]->word3, 23);
    EXPECT_EQ(ToolStep, 0);
}

TEST_F(LineToolTest, GuideLinesSpanTheDrawing)
{
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindLine, kLineRowHorizontal));
    const qv::Point p = Device(cx + 300, cy - 700);
    const ModelPoint m = Model(p);
    Click(p);
    Row(kLineRowVertical);
    Click(p);
    const std::vector<Entity*> h = All(kEntityHGuide), v = All(kEntityVGuide);
    ASSERT_EQ(h.size(), 1u);
    ASSERT_EQ(v.size(), 1u);
    ExpectValues(h[0], {-9999999.0f, m.y, 9999999.0f, m.y});
    ExpectValues(v[0], {m.x, -9999999.0f, m.x, 9999999.0f});
    EXPECT_EQ(ToolStep, 0);
    // Both cross the whole view.
    EXPECT_GT(Ink({2, Device(cx, m.y).y}, 1), 0);
    EXPECT_GT(Ink({Device(m.x, cy).x, 2}, 1), 0);
    ExpectIdle();
}

TEST_F(LineToolTest, ParallelAtTheTypedDistanceOfALineAndOfAGuideLine)
{
    ToolSettings::offsetDistance = 500.0f;
    Entity* line = AddDocLine(*doc, cx - 2000, cy, cx + 2000, cy);
    Entity* guide = AddDocGuide(*doc, kEntityHGuide, cy - 3000);
    view->PaintWindow();
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindLine, kLineRowParallel));

    // Nothing under the click: a beep, no step.
    Click(Device(cx, cy + 2500));
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(ToolStep, 0);

    Click(Device(cx + 1000, cy));
    EXPECT_EQ(ToolStep, 1);
    EXPECT_EQ(line->state, kStatePicked);
    EXPECT_EQ(Prompt(), std::string("作図方向を指示して下さい。"_cp932));
    // The right button leaves the reference picked.
    RightClick(Device(cx, cy + 1500));
    EXPECT_EQ(ToolStep, 1);
    Click(Device(cx - 500, cy + 1500));
    EXPECT_EQ(line->state, kStateNormal);
    std::vector<Entity*> lines = All(kEntityLine);
    ASSERT_EQ(lines.size(), 2u);
    ExpectValues(lines[1], {cx - 2000, cy + 500, cx + 2000, cy + 500});
    ExpectIdle();

    // A parallel below the guide line is a guide line at x 0 .. 100000.
    Click(Device(cx, cy - 3000));
    Click(Device(cx, cy - 4000));
    const std::vector<Entity*> guides = All(kEntityHGuide);
    ASSERT_EQ(guides.size(), 2u);
    EXPECT_EQ(guides[0], guide);
    ExpectValues(guides[1], {0.0f, cy - 3500, 100000.0f, cy - 3500});
    ExpectIdle();
}

TEST_F(LineToolTest, LineByAngleFromAPointAndFromTheNearerEndOfALine)
{
    Entity* line = AddDocLine(*doc, cx, cy, cx + 2000, cy);
    AddDocPoint(*doc, cx - 3000, cy + 3000);
    view->PaintWindow();
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindLine, kLineRowAngle));
    ToolSettings::angleLineLength = 1000.0f;

    struct Case {
        float angle;
        qv::Point click;
        float x1, y1, x2, y2;
        const char* prompt;
    };
    const float s30 = 500.0f, c30 = 1000.0f * std::sqrt(3.0f) / 2.0f;
    const Case cases[] = {
        // The point: a line of the typed length at the angle.
        {30.0f, Device(cx - 3000, cy + 3000), cx - 3000, cy + 3000, cx - 3000 + c30, cy + 3000 + s30,
         "作図する角度・距離を入力して下さい。"_cp932},
        // The line turned about its end nearer the click, keeping its length.
        {90.0f, Device(cx + 1700, cy), cx + 2000, cy, cx + 2000, cy - 2000, "作図する角度を入力して下さい。"_cp932},
        {90.0f, Device(cx + 300, cy), cx, cy, cx, cy + 2000, "作図する角度を入力して下さい。"_cp932},
        {180.0f, Device(cx + 300, cy), cx, cy, cx - 2000, cy, "作図する角度を入力して下さい。"_cp932},
    };
    for (const Case& c : cases) {
        ToolSettings::angleLineAngle = c.angle;
        Click(c.click);
        const Entity* added = doc->m_entities.tail;
        ASSERT_NE(added, line);
        ExpectValues(added, {c.x1, c.y1, c.x2, c.y2}, 0.05f);
        EXPECT_EQ(Prompt(), c.prompt);
        EXPECT_EQ(ToolStep, 0);
    }
    // Nothing to turn under the click: a beep.
    const int before = Count();
    Click(Device(cx + 1000, cy + 2500));
    EXPECT_EQ(Count(), before);
    EXPECT_EQ(ui.beeps, 1);
    ExpectIdle();
}

// A typed value that carries the line beyond what the drawing file keeps
// (it would show now and be gone after a save and reopen) refuses the line
// before anything changes, naming the field; the undo of the edit before
// stays.
TEST_F(LineToolTest, ALineTheDrawingFileCannotKeepIsRefusedNamingTheTypedField)
{
    AddDocPoint(*doc, cx - 3000, cy + 3000);
    Entity* reference = AddDocLine(*doc, cx - 2000, cy, cx + 2000, cy);
    view->PaintWindow();
    // The edit before: a line by angle of 1000.
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindLine, kLineRowAngle));
    ToolSettings::angleLineAngle = 0.0f;
    ToolSettings::angleLineLength = 1000.0f;
    Click(Device(cx - 3000, cy + 3000));
    Entity* before = doc->m_entities.tail;
    ASSERT_NE(before, reference);

    ToolSettings::angleLineLength = 200000000.0f;
    Click(Device(cx - 3000, cy + 3000));
    EXPECT_EQ(ui.messages, std::vector<std::string>{"長さの値が、図面に保存できる範囲を超えています。"_cp932});
    EXPECT_EQ(doc->m_entities.tail, before);
    ExpectIdle();

    ASSERT_NO_FATAL_FAILURE(Row(kLineRowParallel));
    ToolSettings::offsetDistance = 200000000.0f;
    ui.messages.clear();
    Click(Device(cx + 1000, cy));
    Click(Device(cx, cy + 1500));
    EXPECT_EQ(ui.messages, std::vector<std::string>{"距離の値が、図面に保存できる範囲を超えています。"_cp932});
    EXPECT_EQ(doc->m_entities.tail, before);
    ExpectIdle();

    // The edit before is still the one Undo takes back.
    Frame().SendCommand(qv::cmd::kEditUndo);
    EXPECT_EQ(All(kEntityLine), std::vector<Entity*>{reference});
}

TEST_F(LineToolTest, PolylineAddsASegmentPerClickAndEndsWithTheRightButton)
{
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindLine, kLineRowPolyline));
    const qv::Point p0 = Device(cx - 2000, cy), p1 = Device(cx, cy + 1000), p2 = Device(cx + 2000, cy);
    Click(p0);
    ClickFrom(p0, p1);
    EXPECT_EQ(ToolStep, 1);
    ClickFrom(p1, p2);
    // The click on the last vertex adds nothing and keeps the run open.
    Click(p2);
    EXPECT_EQ(ToolStep, 1);
    const std::vector<Entity*> lines = All(kEntityLine);
    ASSERT_EQ(lines.size(), 2u);
    const ModelPoint m0 = Model(p0), m1 = Model(p1), m2 = Model(p2);
    ExpectValues(lines[0], {m0.x, m0.y, m1.x, m1.y});
    ExpectValues(lines[1], {m1.x, m1.y, m2.x, m2.y});
    Move(Device(cx + 2500, cy - 800));
    RightClick(Device(cx + 2500, cy - 800));
    EXPECT_EQ(Prompt(), std::string("折れ線を作図します。始端を指示して下さい。"_cp932));
    ExpectIdle();

    // A double click ends the run after its last segment, cross and all.
    Click(p0);
    ClickFrom(p0, p1);
    Move(p2);
    DoubleClick(p2);
    EXPECT_EQ(All(kEntityLine).size(), 4u);
    ExpectIdle();
}

TEST_F(LineToolTest, HorizontalVerticalRunProjectsEachClickOntoItsAxis)
{
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindLine, kLineRowHorizontalVertical));
    const qv::Point p0 = Device(cx, cy);
    // Mostly to the right: the first segment is horizontal.
    const qv::Point p1 = Device(cx + 3000, cy + 400);
    // Then the run turns vertical whatever the cursor's lean.
    const qv::Point p2 = Device(cx + 5000, cy + 2000);
    Click(p0);
    ClickFrom(p0, p1);
    ClickFrom(p1, p2);
    const ModelPoint m0 = Model(p0), m1 = Model(p1), m2 = Model(p2);
    const std::vector<Entity*> lines = All(kEntityLine);
    ASSERT_EQ(lines.size(), 2u);
    ExpectValues(lines[0], {m0.x, m0.y, m1.x, m0.y});
    ExpectValues(lines[1], {m1.x, m0.y, m1.x, m2.y});
    RightClick(p2);
    EXPECT_EQ(Prompt(), std::string("水平垂直連続線を作図します。開始位置を指示して下さい。"_cp932));
    ExpectIdle();
}

TEST_F(LineToolTest, LineWithWidthJoinsItsOffsetLinesAtEveryVertex)
{
    // Exact vertices: points to snap to.
    AddDocPoint(*doc, cx, cy);
    AddDocPoint(*doc, cx + 2000, cy);
    AddDocPoint(*doc, cx + 2000, cy + 2000);
    AddDocPoint(*doc, cx + 4000, cy + 2000);
    view->PaintWindow();
    ToolSettings::widthLineKind = 0;
    ToolSettings::widthLineCentre = 0;
    ToolSettings::widthLineLeft = 100.0f;
    ToolSettings::widthLineRight = 100.0f;
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindLine, kLineRowWidth));

    auto lines = [&] {
        std::vector<std::vector<float>> v;
        for (Entity* e : All(kEntityLine))
            v.push_back(e->values);
        return v;
    };
    using Lines = std::vector<std::vector<float>>;
    const qv::Point v0 = Device(cx, cy), v1 = Device(cx + 2000, cy), v2 = Device(cx + 2000, cy + 2000);
    Click(v0);
    ClickFrom(v0, v1);
    EXPECT_EQ(lines(), (Lines{{cx, cy + 100, cx + 2000, cy + 100}, {cx, cy - 100, cx + 2000, cy - 100}}));
    ClickFrom(v1, v2);
    // Left of the way up lies x - 100: both previous lines end at the corners.
    EXPECT_EQ(lines(), (Lines{{cx, cy + 100, cx + 1900, cy + 100},
                              {cx + 1900, cy + 100, cx + 1900, cy + 2000},
                              {cx, cy - 100, cx + 2100, cy - 100},
                              {cx + 2100, cy - 100, cx + 2100, cy + 2000}}));

    // One Undo takes the second segment away and gives the first its ends.
    Frame().SendCommand(qv::cmd::kEditUndo);
    EXPECT_EQ(lines(), (Lines{{cx, cy + 100, cx + 2000, cy + 100}, {cx, cy - 100, cx + 2000, cy - 100}}));
    EXPECT_EQ(ToolStep, 0);
    ExpectPictureMatchesDrawing();

    // With the centre line and no right side: the centre and the left line,
    // the left one joined.
    ToolSettings::widthLineCentre = 1;
    ToolSettings::widthLineRight = 0.0f;
    const int before = static_cast<int>(All(kEntityLine).size());
    const qv::Point v3 = Device(cx + 4000, cy + 2000);
    Click(v1);
    ClickFrom(v1, v2);
    ClickFrom(v2, v3);
    const std::vector<Entity*> all = All(kEntityLine);
    ASSERT_EQ(static_cast<int>(all.size()), before + 4);
    const Lines now = lines();
    const Lines made(now.begin() + before, now.end());
    // The second segment replaced the first left line by its joined copy.
    EXPECT_EQ(made, (Lines{{cx + 2000, cy, cx + 2000, cy + 2000},
                           {cx + 2000, cy + 2000, cx + 4000, cy + 2000},
                           {cx + 1900, cy, cx + 1900, cy + 2100},
                           {cx + 1900, cy + 2100, cx + 4000, cy + 2100}}));
    RightClick(v3);
    ExpectIdle();
}

TEST_F(LineToolTest, TangentsToCircles)
{
    const float k = std::sqrt(0.99f), q = std::sqrt(0.91f);
    struct Case {
        const char* what;
        // Circles (r 0: a point at the centre).
        float x1, y1, r1, x2, y2, r2;
        // Where each is clicked, from its centre.
        float dx1, dy1, dx2, dy2;
        bool made;
        float ex1, ey1, ex2, ey2;
    };
    const Case cases[] = {
        {"point to circle, upper tangent", -3000, 0, 0, 0, 0, 1000, 0, 0, -333, 943, true, -3000, 0,
         -1000.0f / 3, 1000.0f * std::sqrt(8.0f) / 3},
        // The line runs from the point whichever is picked first.
        {"circle, then point", 0, 0, 1000, -3000, 0, 0, -333, 943, 0, 0, true, -3000, 0, -1000.0f / 3,
         1000.0f * std::sqrt(8.0f) / 3},
        {"outer tangent", -2500, 0, 1000, 2500, 0, 500, 0, 1000, 0, 500, true, -2400, 1000 * k, 2550, 500 * k},
        {"inner tangent", -2500, 0, 1000, 2500, 0, 500, 0, 1000, 0, -500, true, -2200, 1000 * q,
         2350, -500 * q},
        {"overlapping circles", -500, 0, 1000, 500, 0, 800, -1000, 0, 800, 0, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (Entity* e = doc->m_entities.head; e; e = e->next)
            e->state = kStateMarked;
        doc->m_entities.undoState = kUndoNone;
        PurgeMarkedEntities(&doc->m_entities);
        doc->RebuildSnapList();
        if (c.r1 == 0)
            AddDocPoint(*doc, cx + c.x1, cy + c.y1);
        else
            AddDocCircle(*doc, cx + c.x1, cy + c.y1, c.r1);
        if (c.r2 == 0)
            AddDocPoint(*doc, cx + c.x2, cy + c.y2);
        else
            AddDocCircle(*doc, cx + c.x2, cy + c.y2, c.r2);
        view->PaintWindow();
        ASSERT_NO_FATAL_FAILURE(Choose(kToolKindLine, kLineRowTangent));
        Click(Device(cx + c.x1 + c.dx1, cy + c.y1 + c.dy1));
        EXPECT_EQ(ToolStep, 1);
        Click(Device(cx + c.x2 + c.dx2, cy + c.y2 + c.dy2));
        const std::vector<Entity*> lines = All(kEntityLine);
        if (!c.made) {
            EXPECT_TRUE(lines.empty());
        } else {
            ASSERT_EQ(lines.size(), 1u);
            ExpectValues(lines[0], {cx + c.ex1, cy + c.ey1, cx + c.ex2, cy + c.ey2}, 0.1f);
        }
        ExpectIdle();
    }
}

TEST_F(LineToolTest, EveryRowCancelledHalfWayLeavesNothingOnTheView)
{
    AddDocLine(*doc, cx - 2000, cy, cx + 2000, cy);
    AddDocCircle(*doc, cx, cy + 3000, 800);
    view->PaintWindow();
    // Model points, found in the view once the row is chosen (its operation
    // bar may have moved the view).
    const std::pair<float, float> onLine{cx + 1000, cy}, onCircle{cx + 800, cy + 3000};
    const std::pair<float, float> free1{cx - 1500, cy - 1500};
    struct Case {
        int row;
        std::pair<float, float> first;
        bool secondClick;   // a run: one segment made before the cancel
        bool rightCancels;  // the right button alone ends the step
    };
    const Case cases[] = {
        {kLineRowLine, free1, false, true},    {kLineRowParallel, onLine, false, false},
        {kLineRowPolyline, free1, true, true}, {kLineRowHorizontalVertical, free1, true, true},
        {kLineRowWidth, free1, true, true},    {kLineRowTangent, onCircle, false, false},
    };
    for (const bool bySwitch : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "row " << c.row << (bySwitch ? " switched" : " right button"));
            ASSERT_NO_FATAL_FAILURE(Choose(kToolKindLine, c.row));
            const qv::Point first = Device(c.first.first, c.first.second);
            const qv::Point free2 = Device(cx + 1500, cy - 2500);
            Click(first);
            if (c.secondClick)
                ClickFrom(first, free2);
            Move({free2.x + 30, free2.y + 20});
            ASSERT_EQ(ToolStep, 1);
            if (bySwitch) {
                Frame().SendCommand(res::kToolSelect);
            } else {
                RightClick(free2);
                if (!c.rightCancels) {
                    EXPECT_EQ(ToolStep, 1);
                    // The palette's choice of another row cancels it.
                    Row(kLineRowLine);
                }
            }
            EXPECT_EQ(ToolStep, 0);
            for (Entity* e = doc->m_entities.head; e; e = e->next)
                EXPECT_EQ(e->state, kStateNormal);
            ExpectIdle();
        }
    }
}

}  // namespace
