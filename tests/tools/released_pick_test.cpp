// An entity a tool picks and then lets go shows again as a fresh paint shows
// it: in its place in the drawing's order, under the entities drawn after
// it, never drawn over them.
#include <gtest/gtest.h>

#include "tests/tools/draft/draft_fixture.h"

namespace {

class ReleasedPickTest : public DraftToolTest {};

struct PickingRow {
    const char* what;
    int tool;  // general palette index
    int row;
};

TEST_F(ReleasedPickTest, AnEntityLetGoLiesUnderTheEntitiesAfterIt)
{
    const PickingRow rows[] = {
        {"hatch", 10, 0},         {"fill", 10, 1},        {"parallel", 1, 3},
        {"intersection point", 0, 2}, {"point moved along a line", 0, 3}, {"corner", 8, 0},
        {"stretch", 7, 0},        {"cut", 7, 2},          {"join", 7, 4},
        {"angle dimension", 6, 6}, {"perimeter", 6, 3},
    };
    for (const PickingRow& c : rows) {
        SCOPED_TRACE(c.what);
        doc->SetModifiedFlag(false);
        Frame().SendCommand(qv::cmd::kFileNew);
        view->gridOn = 0;
        // The picked line first, a red one across it after it.
        AddDocLine(*doc, cx - 3000, cy, cx + 3000, cy);
        AddDocLine(*doc, cx, cy - 2000, cx, cy + 2000, qv::Rgb(255, 0, 0));
        view->PaintWindow();
        ASSERT_NO_FATAL_FAILURE(Choose(c.tool, c.row));
        Click(Device(cx - 2000, cy));
        EXPECT_NE(ToolStep, 0) << "the line is picked";
        RightClick(Device(cx - 2500, cy + 1500));
        ExpectPictureMatchesDrawing();
        Frame().SendCommand(res::kToolSelect);
        ExpectIdle();
    }
}

}  // namespace
