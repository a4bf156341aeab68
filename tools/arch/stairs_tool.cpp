/*
 * Supplies what is particular to stairs in a corner run, the prompt and the entity added, and
 * leaves the rest to CCornerRunTool.
 */
#include "tools/arch/stairs_tool.h"


#include "model/entity.h"
#include "model/tool_settings.h"
#include "view/quorvel_view.h"
#include "view/view_prompts.h"

namespace {

// Registered at start-up like every tool object.
[[maybe_unused]] CStairsTool& g_stairsTool = CStairsTool::Instance();

}  // namespace

CStairsTool::CStairsTool() : CCornerRunTool(kToolKindStairs, kStairsPrompt) {}

CStairsTool& CStairsTool::Instance()
{
    static CStairsTool tool;
    return tool;
}

void CStairsTool::AddObject(CQuorvelView* view)
{
    // The shape setting decides only the entity type; both types take the same width.
    const int type = ToolSettings::stairsShapeHigh != 0 ? kEntityStairs2 : kEntityStairs;
    view->QueueRepaint(AddRun(view, type, 0, ToolSettings::stairsWidth));
}
