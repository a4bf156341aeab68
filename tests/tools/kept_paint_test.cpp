// What the view keeps from one paint to the next (the pieces of hatches by
// their shape, the paint boxes) after the edits that take entities out of
// the drawing and put new ones in: the picture after a move, its undo and
// redo and a copy, in the running program, is the one a view that keeps
// nothing yet paints.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "tests/tools/draft/draft_fixture.h"
#include "view/paint_index.h"

namespace {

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

    // The move tool's row `row`: the box from (x0, y0) to (x1, y1), the base
    // at `base` and the destination `by` device pixels from it.
    void MoveBox(int row, float x0, float y0, float x1, float y1, qv::Point base, qv::Point by)
    {
        ASSERT_NO_FATAL_FAILURE(Choose(kToolKindMove, row));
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
    ASSERT_NO_FATAL_FAILURE(MoveBox(kMoveRowMove, cx - 3300, cy + 700, cx + 700, cy - 1300, base, {37, -23}));
    ExpectSameAsAFreshPaint("two hatches moved");
    ASSERT_NO_FATAL_FAILURE(MoveBox(kMoveRowMove, cx + 700, cy + 2700, cx + 2700, cy - 1300, base, {-41, 17}));
    ExpectSameAsAFreshPaint("the other two moved");
    Key('Z', qv::kModControl);
    ExpectSameAsAFreshPaint("the move undone");
    Key('Z', qv::kModControl);
    ExpectSameAsAFreshPaint("the move done again");
    Key('Z', qv::kModControl);
    ExpectSameAsAFreshPaint("the move undone again");

    // Copies over the others.
    ASSERT_NO_FATAL_FAILURE(MoveBox(kMoveRowCopy, cx - 3500, cy + 3000, cx + 3000, cy - 3000, base, {-13, 9}));
    ExpectSameAsAFreshPaint("everything copied");
    Key('Z', qv::kModControl);
    ExpectSameAsAFreshPaint("the copy undone");
    ExpectIdle();
}

}  // namespace
