/*
 * Supplies the wall's own part of drawing along a run of corners: the start prompt, the single
 * tool object registered at start-up, and an AddObject that adds the entity and queues its
 * repaint.
 */
#include "tools/arch/wall_tool.h"


#include "model/entity.h"
#include "model/tool_settings.h"
#include "platform/cp932_literal.h"
#include "view/quorvel_view.h"

namespace {

constexpr auto& kWallStartPrompt = "壁を作図します。開始位置をクリックしてください。"_cp932;

// Registered at start-up like every tool object.
[[maybe_unused]] CWallTool& g_wallTool = CWallTool::Instance();

}  // namespace

CWallTool::CWallTool() : CCornerRunTool(kToolKindWall, kWallStartPrompt) {}

CWallTool& CWallTool::Instance()
{
    static CWallTool tool;
    return tool;
}

void CWallTool::AddObject(CQuorvelView* view)
{
    view->QueueRepaint(AddRun(view, kEntityWall, ToolSettings::wallColor, ToolSettings::wallThickness));
}
