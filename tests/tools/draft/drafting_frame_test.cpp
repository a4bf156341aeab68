// The common frame of the drafting tools in the running program, through the
// line tool: the snap marker's shapes and its stay, snapping off, and the
// document's refusal.
#include <gtest/gtest.h>

#include "platform/cp932_literal.h"
#include "tests/tools/draft/draft_fixture.h"
#include "tools/draft/line_tool.h"

namespace {

class DraftingFrameTest : public DraftToolTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DraftToolTest::SetUp());
        // Crossing at (cx, cy) and (cx + 600, cy), away from every midpoint.
        AddDocLine(*doc, cx - 3000, cy, cx + 1000, cy);
        AddDocLine(*doc, cx, cy - 3000, cx, cy + 1000);
        AddDocLine(*doc, cx + 600, cy - 3000, cx + 600, cy + 1000);
        view->PaintWindow();
        ASSERT_NO_FATAL_FAILURE(Choose(kToolKindLine, kLineRowLine));
    }

    bool Marked(int x, int y) { return CountColour(Image(), view->selectColor, x, y, x + 1, y + 1) == 1; }
    int MarkedAround(qv::Point p) { return CountColour(Image(), view->selectColor, p.x - 6, p.y - 6, p.x + 7, p.y + 7); }
    // Marked pixels on the outline of the square from -4 to +4 around the
    // point (32 pixels), and in the columns 5 pixels to either side.
    int OnSquare(qv::Point p)
    {
        int n = 0;
        for (int i = -4; i <= 4; ++i)
            n += Marked(p.x + i, p.y - 4) + Marked(p.x + i, p.y + 4);
        for (int i = -3; i <= 3; ++i)
            n += Marked(p.x - 4, p.y + i) + Marked(p.x + 4, p.y + i);
        return n;
    }
    int BeyondSquare(qv::Point p)
    {
        return CountColour(Image(), view->selectColor, p.x - 5, p.y - 2, p.x - 4, p.y + 3) +
               CountColour(Image(), view->selectColor, p.x + 5, p.y - 2, p.x + 6, p.y + 3);
    }
};

TEST_F(DraftingFrameTest, MarkerIsACircleOnIntersectionsAndASquareElsewhere)
{
    const qv::Point crossing = Device(cx, cy), end = Device(cx + 1000, cy);
    Move(crossing);
    EXPECT_EQ(ToolStepState::snapMarkKind, 14);
    EXPECT_GT(MarkedAround(crossing), 12);
    EXPECT_LT(OnSquare(crossing), 20);
    EXPECT_GT(BeyondSquare(crossing), 0);

    // Another kind: the first move takes the circle away, the next draws
    // the square.
    Move(end);
    EXPECT_EQ(ToolStepState::snapMarkKind, 0);
    EXPECT_EQ(MarkedAround(crossing), 0);
    Move(end);
    EXPECT_EQ(ToolStepState::snapMarkKind, 3);
    // The line under the square shows through one pixel in another colour.
    EXPECT_GE(OnSquare(end), 30);
    EXPECT_EQ(BeyondSquare(end), 0);

    // Away from every snap point: no marker.
    Move(Device(cx - 1500, cy + 2500));
    EXPECT_EQ(ToolStepState::snapMarkKind, 0);
    ExpectPictureMatchesDrawing();
}

TEST_F(DraftingFrameTest, MarkerStaysOnTheFirstIntersectionAndTheClickTakesIt)
{
    const qv::Point first = Device(cx, cy), second = Device(cx + 600, cy);
    Move(first);
    ASSERT_EQ(ToolStepState::snapMarkKind, 14);
    // Straight on to another intersection: the marker stays where it was.
    Move(second);
    EXPECT_GT(MarkedAround(first), 12);
    EXPECT_EQ(MarkedAround(second), 0);
    Click(second);
    EXPECT_EQ(ToolStep, 1);
    ClickFrom(second, Device(cx + 300, cy + 2500));
    const Entity* line = doc->m_entities.tail;
    ASSERT_EQ(line->type, kEntityLine);
    EXPECT_EQ(line->values[0], cx);
    EXPECT_EQ(line->values[1], cy);
    ExpectIdle();
}

TEST_F(DraftingFrameTest, WithSnappingOffNoMarkerAndTheRawPoint)
{
    ToolSettings::snapEnabled = 0;
    const qv::Point nearEnd{Device(cx + 1000, cy).x + 3, Device(cx + 1000, cy).y - 2};
    const qv::Point other = Device(cx - 1000, cy + 2000);
    Move(nearEnd);
    EXPECT_EQ(ToolStepState::snapMarkKind, 0);
    ExpectPictureMatchesDrawing();
    Click(nearEnd);
    ClickFrom(nearEnd, other);
    const ModelPoint a = Model(nearEnd), b = Model(other);
    ExpectValues(doc->m_entities.tail, {a.x, a.y, b.x, b.y});
    ExpectIdle();
}

TEST_F(DraftingFrameTest, ProtectedDrawingRefusesTheLineWithItsMessage)
{
    doc->m_protection = 2;
    const int before = Count();
    Click(Device(cx - 1500, cy + 2000));
    ClickFrom(Device(cx - 1500, cy + 2000), Device(cx + 1500, cy + 2500));
    EXPECT_EQ(Count(), before);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"この図面は、パスワードによって保護されています。"_cp932});
    ExpectIdle();
    // The next line starts afresh.
    Click(Device(cx - 1500, cy + 2000));
    EXPECT_EQ(ToolStep, 1);
}

}  // namespace
