#include "tools/arch/wall_tool.h"


#include "model/entity.h"
#include "model/tool_settings.h"
#include "view/quorvel_view.h"

namespace {

// "壁を作図します。開始位置をクリックしてください。"
constexpr char kWallStartPrompt[] =
    "\x95\xc7\x82\xf0\x8d\xec\x90\x7d\x82\xb5\x82\xdc\x82\xb7\x81\x42\x8a\x4a\x8e\x6e\x88\xca\x92\x75\x82\xf0\x83"
    "\x4e\x83\x8a\x83\x62\x83\x4e\x82\xb5\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2\x81\x42";

// Registered at start-up like every tool object.
[[maybe_unused]] CWallTool& g_wallTool = CWallTool::Instance();

}  // namespace

CWallTool::CWallTool() : CCornerRunTool(22, kWallStartPrompt) {}

CWallTool& CWallTool::Instance()
{
    static CWallTool tool;
    return tool;
}

void CWallTool::AddObject(CQuorvelView* view)
{
    view->QueueRepaint(AddRun(view, kEntityWall, ToolSettings::wallColor, ToolSettings::wallThickness));
}
