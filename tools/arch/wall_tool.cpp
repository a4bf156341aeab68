#include "tools/arch/wall_tool.h"

#include <memory>

#include "model/entity_list.h"
#include "model/quorvel2_doc.h"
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
    CQuorvel2Doc* doc = view->GetDrawingDocument();
    if (!doc)
        return;
    EntityAttr attr;
    attr.type = kEntityWall;
    attr.subtype = static_cast<std::int16_t>(ToolSettings::stairsShapeLow + 10 * ToolSettings::considerWallThickness);
    attr.word2 = ToolSettings::setubiItem;
    attr.word3 = 0;
    attr.floor = static_cast<std::int16_t>(view->currentFloor);
    attr.layer = static_cast<std::int16_t>(view->currentLayer);
    attr.valueCount = static_cast<std::int16_t>(2 * ToolStep);
    float values[2 * kToolPointCount];
    CornerValues(values);
    // A protected drawing refuses the wall with its message and keeps the
    // undo of the last edit.
    if (!doc->IsProtected())
        DiscardUndo(&doc->m_entities);
    Entity* wall =
        doc->AddCompositeEntity(values, attr, ToolSettings::wallColor, ToolSettings::wallThickness, ToolSettings::objectHeight);
    if (wall && view->GetDisplayState(wall->floor, wall->layer) != 0) {
        std::unique_ptr<qv::Dc> dc = view->GetClientDc();
        view->DrawWallEntity(wall, *dc, 0);
    }
}
