// An entity a tool picks shows as a fresh paint shows the picked entities
// (over everything, in the selection colour), and let go it shows again as
// a fresh paint shows it: in its place in the drawing's order, under the
// entities drawn after it, never drawn over them.
#include <gtest/gtest.h>

#include "model/tool_kinds.h"
#include "tests/tools/draft/draft_fixture.h"

namespace {

class ReleasedPickTest : public DraftToolTest {};

struct PickingRow {
    const char* what;
    int tool;  // the tool's kind
    int row;
};

TEST_F(ReleasedPickTest, AnEntityLetGoLiesUnderTheEntitiesAfterIt)
{
    const PickingRow rows[] = {
        {"hatch", kToolKindHatch, kHatchRowHatch},
        {"fill", kToolKindHatch, kHatchRowFill},
        {"parallel", kToolKindLine, kLineRowParallel},
        {"intersection point", kToolKindPoint, kPointRowIntersection},
        {"point moved along a line", kToolKindPoint, kPointRowAlongLine},
        {"corner", kToolKindCorner, kCornerRowCorner},
        {"stretch", kToolKindExpansion, kExpansionRowStretch},
        {"cut", kToolKindExpansion, kExpansionRowCut},
        {"join", kToolKindExpansion, kExpansionRowJoin},
        {"angle dimension", kToolKindDimension, kDimensionRowAngle},
        {"perimeter", kToolKindDimension, kDimensionRowPerimeter},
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
        ExpectFreshPaintWithFeedback("with the line picked");
        RightClick(Device(cx - 2500, cy + 1500));
        ExpectPictureMatchesDrawing();
        Frame().SendCommand(res::kToolSelect);
        ExpectIdle();
    }
}

}  // namespace
