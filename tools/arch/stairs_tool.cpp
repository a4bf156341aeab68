#include "tools/arch/stairs_tool.h"

#include <memory>

#include "model/entity_list.h"
#include "model/quorvel2_doc.h"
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
    CQuorvel2Doc* doc = view->GetDrawingDocument();
    if (!doc)
        return;
    EntityAttr attr;
    attr.type = ToolSettings::stairsShapeHigh != 0 ? kEntityStairs2 : kEntityStairs;
    attr.subtype = static_cast<std::int16_t>(ToolSettings::stairsShapeLow + 10 * ToolSettings::considerWallThickness);
    attr.word2 = ToolSettings::setubiItem;
    attr.word3 = 0;
    attr.floor = static_cast<std::int16_t>(view->currentFloor);
    attr.layer = static_cast<std::int16_t>(view->currentLayer);
    attr.valueCount = static_cast<std::int16_t>(2 * ToolStep);
    float values[2 * kToolPointCount];
    CornerValues(values);
    if (!doc->IsProtected())
        DiscardUndo(&doc->m_entities);
    Entity* stairs = doc->AddCompositeEntity(values, attr, 0, ToolSettings::stairsWidth, ToolSettings::objectHeight);
    if (stairs) {
        std::unique_ptr<qv::Dc> dc = view->GetClientDc();
        view->DrawObjectEntity(stairs, *dc, 0);
    }
}
