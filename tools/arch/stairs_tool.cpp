#include "tools/arch/stairs_tool.h"

#include <memory>

#include "model/entity.h"
#include "model/tool_settings.h"
#include "view/quorvel_view.h"
#include "view/view_prompts.h"

namespace {

// Registered at start-up like every tool object.
[[maybe_unused]] CStairsTool& g_stairsTool = CStairsTool::Instance();

}  // namespace

CStairsTool::CStairsTool() : CCornerRunTool(4, kStairsPrompt) {}

CStairsTool& CStairsTool::Instance()
{
    static CStairsTool tool;
    return tool;
}

void CStairsTool::AddObject(CQuorvelView* view)
{
    const int type = ToolSettings::stairsShapeHigh != 0 ? kEntityStairs2 : kEntityStairs;
    if (Entity* stairs = AddRun(view, type, 0, ToolSettings::stairsWidth)) {
        std::unique_ptr<qv::Dc> dc = view->GetClientDc();
        view->DrawObjectEntity(stairs, *dc, 0);
    }
}
