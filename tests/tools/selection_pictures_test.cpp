// What the view shows of picked and selected entities in the running
// program: the tool draws them at once over their neighbours, and a fresh
// paint draws them after everything else, so that the picture stays the
// same whatever repaints and a marked entity is seen whole.
#include <gtest/gtest.h>

#include <functional>

#include "platform/bitmap.h"
#include "tests/model/doc_builders.h"
#include "tests/tools/draft/draft_fixture.h"

namespace {

class SelectionPicturesTest : public DraftToolTest {
protected:
    // A box drawn with the box tool by two corners.
    Entity* DrawBox(float x1, float y1, float x2, float y2)
    {
        Choose(kToolKindBox, kBoxRowBox);
        const qv::Point a = Device(x1, y1), b = Device(x2, y2);
        Click(a);
        ClickFrom(a, b);
        Entity* box = doc->m_entities.tail;
        EXPECT_EQ(box->type, kEntityPolygon);
        return box;
    }
    // The pixels of the colour on the column of a vertical edge at model x
    // between y0 and y1.
    int ColourOnEdge(qv::ColorRef colour, float x, float y0, float y1)
    {
        const qv::Point top = Device(x, y1), bottom = Device(x, y0);
        return CountColour(Image(), colour, top.x, top.y + 2, top.x + 1, bottom.y - 1);
    }
};

// Two boxes sharing an edge; the earlier one picked or selected three
// ways. Its highlight runs along the shared edge over the later box's edge,
// at once and after every repaint.
TEST_F(SelectionPicturesTest, AMarkedBoxIsDrawnOverTheNeighbourSharingItsEdge)
{
    struct Case {
        const char* how;
        int state;
        bool picked;  // drawn in the pick's colour, else the selection's
    };
    const Case cases[] = {
        {"a click of the select tool", kStateSelected, false},
        {"a box of the select tool", kStateSelected, false},
        {"the move tool's window", kStatePicked, true},
    };
    const float x0 = cx - 1000, x1 = cx, x2 = cx + 1000, y0 = cy - 500, y1 = cy + 500;
    Entity* first = DrawBox(x0, y0, x1, y1);
    Entity* second = DrawBox(x1, y0, x2, y1);
    ASSERT_NE(first, second);
    ExpectIdle();
    const int edgeHeight = Device(x1, y0).y - Device(x1, y1).y;

    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const std::string how = c.how;
        if (how == "a click of the select tool") {
            Frame().SendCommand(res::kToolSelect);
            Click(Device(x0, cy));
        } else if (how == "a box of the select tool") {
            Frame().SendCommand(res::kToolSelect);
            Drag(x0 - 200, y1 + 200, x1 + 200, y0 - 200);
        } else {
            ASSERT_NO_FATAL_FAILURE(Choose(kToolKindMove, kMoveRowMove));
            Drag(x0 - 200, y1 + 200, x1 + 200, y0 - 200);
        }
        ASSERT_EQ(first->state, c.state);
        ASSERT_EQ(second->state, kStateNormal);
        const qv::ColorRef mark = qv::ResolveColor(c.picked ? view->selectColor : kSelectedColour);
        EXPECT_GT(ColourOnEdge(mark, x1, y0, y1), edgeHeight / 2) << "the shared edge in the mark's colour";
        ExpectFreshPaintWithFeedback("with the box " + how);
        view->PaintWindow();
        EXPECT_GT(ColourOnEdge(mark, x1, y0, y1), edgeHeight / 2) << "the shared edge after a repaint";

        // Given up, the shared edge is the later box's again.
        if (c.picked)
            RightClick(Device(cx + 3000, cy + 3000));
        else
            Click(Device(cx + 3000, cy + 3000));
        ASSERT_EQ(first->state, kStateNormal);
        ExpectPictureMatchesDrawing();
        EXPECT_EQ(ColourOnEdge(mark, x1, y0, y1), 0);
    }
}

// Entities marked by a tool's click: what the view shows is what a fresh
// paint draws, there and after a repaint. A pillar on a line of another
// layer selected by a click, and a line under a later one of another
// colour, cut by the extend/cut/join tool's cut row or highlighted for its
// click by the line tool's angle row.
TEST_F(SelectionPicturesTest, EntitiesMarkedByAnyToolAreDrawnAsAFreshPaintDrawsThem)
{
    struct Case {
        const char* how;
        std::function<void()> mark;
        bool keepsMarked = true;  // else highlighted for the click alone
    };
    Entity* pillar = nullptr;
    const Case cases[] = {
        {"a click of the select tool on the pillar",
         [this, &pillar] {
             Frame().SendCommand(res::kToolSelect);
             ClickAt(cx + 1500, cy + 2900);
             ASSERT_EQ(pillar->state, kStateSelected);
         }},
        {"the cut row's first click",
         [this] {
             Choose(kToolKindExpansion, kExpansionRowCut);
             ClickAt(cx - 2000, cy + 2500);
         }},
        {"the angle row's reference line",
         [this] {
             Choose(kToolKindLine, kLineRowAngle);
             // The new line upright from the far end, clear of the crossing.
             ToolSettings::angleLineAngle = 90;
             ClickAt(cx - 2000, cy + 2500);
         },
         false},
    };
    AddDocLine(*doc, cx - 4000, cy + 2500, cx + 2000, cy + 2500);
    // A later line of another colour across it.
    AddDocLine(*doc, cx + 1000, cy + 1800, cx + 1000, cy + 3200, 0x00C000);
    // A pillar standing on a line of another layer, its fill over it.
    AddDocLine(*doc, cx + 1500, cy + 1800, cx + 1500, cy + 3200, 0x00C000, 1);
    Frame().SendCommand(res::kToolPillar);
    ClickAt(cx + 1500, cy + 2900);
    for (Entity* e = doc->m_entities.head; e; e = e->next)
        if (e->type == kEntityPillar)
            pillar = e;
    ASSERT_NE(pillar, nullptr);
    view->PaintWindow();
    const float angle = ToolSettings::angleLineAngle;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        c.mark();
        ToolSettings::angleLineAngle = angle;
        bool marked = false;
        for (const Entity* e = doc->m_entities.head; e; e = e->next)
            marked = marked || e->state != kStateNormal;
        ASSERT_EQ(marked, c.keepsMarked);
        ExpectFreshPaintWithFeedback("with the entities marked");
        view->PaintWindow();
        ExpectFreshPaintWithFeedback("after a repaint");
        RightClick(Device(cx + 3000, cy + 3000));
        RightClick(Device(cx + 3000, cy + 3000));
        Frame().SendCommand(res::kToolSelect);
        Click(Device(cx + 6000, cy + 6000));
        ExpectPictureMatchesDrawing();
    }
}

// Two crossing lines picked one after the other as a region's elements, in
// either order: where they cross, the view shows the later line of the
// drawing over the earlier one as a fresh paint does, whichever was picked
// first (the first element in its own colour, the next in the pick's).
TEST_F(SelectionPicturesTest, CrossingPickedElementsAreDrawnInTheDrawingsOrder)
{
    Entity* across = AddDocLine(*doc, cx - 4000, cy, cx + 2000, cy);
    Entity* down = AddDocLine(*doc, cx, cy - 2000, cx, cy + 4000);
    const std::pair<float, float> onAcross{cx - 2500, cy}, onDown{cx, cy + 2500};
    const struct {
        const char* name;
        Entity* first;
        std::pair<float, float> at[2];
    } cases[] = {
        {"the later line first", down, {onDown, onAcross}},
        {"the earlier line first", across, {onAcross, onDown}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Choose(kToolKindHatch, kHatchRowHatch));
        view->PaintWindow();
        ClickAt(c.at[0].first, c.at[0].second);
        ASSERT_EQ(c.first->state, kStateFirstBoundary);
        ClickAt(c.at[1].first, c.at[1].second);
        ASSERT_EQ(ToolStep, 2);
        ASSERT_EQ((c.first == down ? across : down)->state, kStatePicked);
        ExpectFreshPaintWithFeedback("with both lines picked");
        RightClick(Device(cx + 3000, cy + 2000));
        ASSERT_EQ(ToolStep, 0);
        ExpectIdle();
    }
}

}  // namespace
