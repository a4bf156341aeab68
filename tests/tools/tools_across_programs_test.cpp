// The tools outlive a program, their steps do not: every tool left in the
// middle of a figure when the program ends, then chosen again in the program
// started after it, begins at its first step with nothing of the old figure
// on the view (its rubber band, markers and outline are not taken as shown).
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/draft/draft_fixture.h"
#include "tools/draft/general_tool_table.h"

namespace {

class ToolsAcrossProgramsTest : public DraftToolTest {
protected:
    // A general palette row (tool >= 0) or an architectural tool's command.
    void ChooseTool(int tool, int row, int command)
    {
        if (tool >= 0)
            ASSERT_NO_FATAL_FAILURE(Choose(tool, row));
        else
            Frame().SendCommand(command);
    }
    // The pointer on its way over the view, as a hand moves it.
    void Wander()
    {
        MoveAlong(Device(cx - 3000, cy - 3000), Device(cx + 2500, cy + 1500));
        MoveAlong(Device(cx + 2500, cy + 1500), Device(cx - 1500, cy + 2500));
    }
};

struct LeftTool {
    std::string what;
    int tool;  // general palette index, or -1 with an architectural command
    int row;
    int command;
};

TEST_F(ToolsAcrossProgramsTest, AToolLeftMidFigureStartsAfreshInTheNextProgram)
{
    std::vector<LeftTool> tools;
    for (int tool = 0; tool < kGeneralToolCount; ++tool)
        for (int row = 0; row < GeneralToolRowCount(tool); ++row)
            if (tool != 11)  // the image asks for its file first
                tools.push_back({"general tool " + std::to_string(tool) + " row " + std::to_string(row), tool, row, 0});
    const std::pair<const char*, int> arch[] = {
        {"wall", res::kToolWall},         {"room by rectangle", res::kToolRoomRect},
        {"room by lines", res::kToolRoomLines}, {"pillar", res::kToolPillar},
        {"fitting", res::kToolFitting},   {"stairs", res::kToolStairs},
        {"equipment", res::kToolEquipment}, {"select", res::kToolSelect},
        {"delete", res::kToolDelete},
    };
    for (const auto& [what, command] : arch)
        tools.push_back({what, -1, 0, command});
    // Each tool left mid-figure, then each chosen in the next program: a
    // tool's leftovers may show in its own step or in another tool's.
    const LeftTool wall{"wall", -1, 0, res::kToolWall};
    for (const LeftTool& left : tools) {
        for (const LeftTool& next : {left, wall}) {
            SCOPED_TRACE(left.what + " left mid-figure, then " + next.what);
            AddDocLine(*doc, cx - 2000, cy - 1000, cx + 2000, cy - 1000);
            AddDocCircle(*doc, cx, cy + 1500, 700);
            view->PaintWindow();
            ASSERT_NO_FATAL_FAILURE(ChooseTool(left.tool, left.row, left.command));
            MoveAlong(Device(cx, cy), Device(cx - 1000, cy - 1000));
            Click(Device(cx - 1000, cy - 1000));
            MoveAlong(Device(cx - 1000, cy - 1000), Device(cx + 700, cy + 1500));
            Click(Device(cx + 700, cy + 1500));
            MoveAlong(Device(cx + 700, cy + 1500), Device(cx + 1500, cy - 500));
            StopProgram();
            ASSERT_NO_FATAL_FAILURE(DraftToolTest::SetUp());

            ASSERT_NO_FATAL_FAILURE(ChooseTool(next.tool, next.row, next.command));
            EXPECT_EQ(ToolStep, 0);
            ExpectFreshPaint("the new program's view, the tool just chosen");
            Wander();
            ExpectFreshPaint("the new program's view, the pointer moved");
            Frame().SendCommand(res::kToolSelect);
            ExpectIdle();
        }
    }
}

}  // namespace
