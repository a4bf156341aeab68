// What the view keeps from one paint to the next (the pieces of hatches by
// their shape, the paint boxes) after the edits that take entities out of
// the drawing and put new ones in: the picture after a move, its undo and
// redo and a copy, in the running program, is the one a view that keeps
// nothing yet paints.
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <memory>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "tests/model/doc_builders.h"
#include "tests/tools/draft/draft_fixture.h"
#include "view/paint_box.h"
#include "view/paint_index.h"

namespace {

constexpr int kMoveTool = 9;

class KeptPaintTest : public DraftToolTest {
protected:
    // A hatch of `pattern` over the square of side `s` from (x, y).
    Entity* AddHatch(int pattern, float x, float y, float s, float angle, COLORREF colour)
    {
        EntityAttr a;
        a.type = kEntityHatch;
        a.subtype = static_cast<std::int16_t>(pattern);
        a.valueCount = 15;
        const std::int16_t tags[] = {4, 0, 0, 60, 61, 62, 63, 10, 20, 10, 20, 10, 20, 10, 20};
        const float v[] = {130, 170, angle, x, y, x + s, y + s, x, y, x + s, y, x + s, y + s, x, y + s};
        return doc->AddEntity(a, tags, colour, v, nullptr, nullptr);
    }

    // A text of `height` at (x, y).
    Entity* AddText(float x, float y, float height, const char* text)
    {
        EntityAttr a;
        a.type = kEntityText;
        a.valueCount = 5;
        const std::int16_t tags[] = {kTagX, kTagY, kTagHeight, kTagWidth, kTagAngle};
        const float v[] = {x, y, height, height, 0};
        return doc->AddEntity(a, tags, 0x202020, v, text, nullptr);
    }

    // The picture shown equals the one painted through a paint index that
    // knows nothing yet; the view's own index goes on with the next steps.
    void ExpectSameAsAFreshPaint(const std::string& what)
    {
        const std::vector<std::uint32_t> shown = Pixels();
        const std::shared_ptr<PaintIndex> kept = view->paintIndex;
        view->paintIndex = std::make_shared<PaintIndex>();
        view->PaintWindow();
        const std::vector<std::uint32_t> fresh = Pixels();
        view->paintIndex = kept;
        view->PaintWindow();
        ExpectSamePicture(shown, fresh, what);
        ExpectSamePicture(shown, Pixels(), what + ", painted again");
    }

    // Every box the view's index keeps holds the box worked out afresh for
    // the entity now, and lies within a few float steps of it: a box moved
    // with its entity may grow by up to four steps a move, `moves` of them.
    void ExpectKeptBoxesHoldFreshOnes(const std::string& what, int moves)
    {
        EntityList* list = &doc->m_entities;
        for (const Entity* e = list->head; e != nullptr; e = e->next) {
            const PaintBox fresh = ComputePaintBox(*e);
            if (fresh.kind != PaintBoxKind::box && fresh.kind != PaintBoxKind::text)
                continue;
            const PaintBox* kept = view->paintIndex->KnownBox(list, e);
            ASSERT_NE(kept, nullptr) << what << ": type " << e->type;
            EXPECT_EQ(kept->kind, fresh.kind) << what;
            EXPECT_EQ(kept->margin, fresh.margin) << what;
            EXPECT_EQ(kept->turned, fresh.turned) << what;
            const float from[4] = {fresh.x0, fresh.y0, -fresh.x1, -fresh.y1};
            const float to[4] = {kept->x0, kept->y0, -kept->x1, -kept->y1};
            for (int i = 0; i < 4; ++i) {
                float near = from[i];
                for (int step = 0; step < 4 * moves + 1; ++step)
                    near = std::nextafter(near, -HUGE_VALF);
                EXPECT_LE(to[i], from[i]) << what << ": type " << e->type << ", side " << i;
                EXPECT_GE(to[i], near) << what << ": type " << e->type << ", side " << i << std::setprecision(12) << " " << to[i] << " " << from[i];
            }
        }
    }

    // The move tool's row `row`: the box from (x0, y0) to (x1, y1), the base
    // at `base` and the destination `by` device pixels from it.
    void MoveBox(int row, float x0, float y0, float x1, float y1, qv::Point base, qv::Point by)
    {
        ASSERT_NO_FATAL_FAILURE(Choose(kMoveTool, row));
        Drag(x0, y0, x1, y1);
        ASSERT_EQ(ToolStep, 2);
        Click(base);
        Click({base.x + by.x, base.y + by.y});
        ASSERT_EQ(ToolStep, 0);
    }
};

// Hatches of one shape in several places, one of another angle and one of
// another pattern, and texts beside them: moved by steps that are no whole
// millimetres, undone and done again, copied, each picture is that of a
// fresh paint.
TEST_F(KeptPaintTest, MovedUndoneAndCopiedHatchesPaintAsAFreshPaint)
{
    const float s = 1400;
    AddHatch(2, cx - 3000, cy - 1000, s, 30, 0x008000);
    AddHatch(2, cx - 1000, cy - 1000, s, 30, 0x008000);
    AddHatch(2, cx + 1000, cy - 1000, s, 35, 0x800000);
    AddHatch(1, cx + 1000, cy + 1000, s, 30, 0x000080);
    AddText(cx - 2800, cy + 600, 300, "W910");
    AddText(cx + 1200, cy + 2500, 250, "3640");
    view->PaintWindow();
    ExpectSameAsAFreshPaint("the hatches drawn");

    // The first two moved together, then the last two, by odd steps.
    const qv::Point base = Device(cx, cy - 2000);
    ASSERT_NO_FATAL_FAILURE(MoveBox(0, cx - 3300, cy + 700, cx + 700, cy - 1300, base, {37, -23}));
    ExpectSameAsAFreshPaint("two hatches moved");
    ASSERT_NO_FATAL_FAILURE(MoveBox(0, cx + 700, cy + 2700, cx + 2700, cy - 1300, base, {-41, 17}));
    ExpectSameAsAFreshPaint("the other two moved");
    Key('Z', qv::kModControl);
    ExpectSameAsAFreshPaint("the move undone");
    Key('Z', qv::kModControl);
    ExpectSameAsAFreshPaint("the move done again");
    Key('Z', qv::kModControl);
    ExpectSameAsAFreshPaint("the move undone again");

    // Copies over the others.
    ASSERT_NO_FATAL_FAILURE(MoveBox(1, cx - 3500, cy + 3000, cx + 3000, cy - 3000, base, {-13, 9}));
    ExpectSameAsAFreshPaint("everything copied");
    Key('Z', qv::kModControl);
    ExpectSameAsAFreshPaint("the copy undone");
    ExpectIdle();
}

// Lines, circles, texts and a hatch moved (and copied) by steps that are no
// whole millimetres, some of them to the window's edges and beyond: the
// boxes the view keeps for the moved ones hold what they draw, and each
// picture is that of a fresh paint.
TEST_F(KeptPaintTest, BoxesOfAMovedSetHoldWhatTheCopiesDraw)
{
    AddDocLine(*doc, cx - 2500.3f, cy - 1200.7f, cx + 1900.1f, cy + 800.9f, 0x000080);
    AddDocLine(*doc, cx - 0.4f, cy + 2100.2f, cx + 0.4f, cy - 2100.6f, 0x800000);
    AddDocCircle(*doc, cx + 700.3f, cy - 300.1f, 950.7f, 0x008000);
    AddText(cx - 1800.2f, cy + 900.3f, 270, "W1690");
    AddHatch(2, cx + 200.5f, cy + 300.5f, 1100, 30, 0x008000);
    view->PaintWindow();
    ExpectKeptBoxesHoldFreshOnes("drawn", 0);

    const qv::Point base = Device(cx, cy);
    const struct {
        int row;
        qv::Point by;
        const char* what;
    } steps[] = {
        {0, {37, -23}, "moved by a few pixels"},
        {0, {-260, 170}, "moved over the window's left edge"},
        {1, {310, 5}, "copied over the right edge"},
        {0, {3, 290}, "moved down over the bottom edge"},
    };
    int moves = 0;
    for (const auto& step : steps) {
        ASSERT_NO_FATAL_FAILURE(MoveBox(step.row, cx - 9000, cy + 9000, cx + 9000, cy - 9000, base, step.by));
        ExpectKeptBoxesHoldFreshOnes(step.what, ++moves);
        ExpectSameAsAFreshPaint(step.what);
    }
    Key('Z', qv::kModControl);
    ExpectKeptBoxesHoldFreshOnes("the last move undone", moves);
    ExpectSameAsAFreshPaint("the last move undone");
    Key('Z', qv::kModControl);
    ExpectKeptBoxesHoldFreshOnes("done again", moves);
    ExpectSameAsAFreshPaint("done again");
    ExpectIdle();
}

}  // namespace
