#include "tools/arch/pillar_tool.h"


#include "model/quorvel2_doc.h"
#include "tools/arch/plan_input.h"
#include "model/tool_settings.h"
#include "view/quorvel_view.h"
#include "view/view_picking.h"

namespace {

// The radius of the view's picking, in view pixels.
constexpr float kPickRadiusPixels = 10.0f;

// Registered at start-up like every tool object.
[[maybe_unused]] CHashiraTool& g_pillarTool = CHashiraTool::Instance();

}  // namespace

CHashiraTool::CHashiraTool() : CDrawTool(kToolKindPillar) {}

CHashiraTool& CHashiraTool::Instance()
{
    static CHashiraTool tool;
    return tool;
}

void CHashiraTool::OnLButtonDown(CQuorvelView* view, unsigned flags, qv::Point point)
{
    SaveRop2OnLButtonDown(view, flags, point);
    rubberStart = point;
    rubberEnd = point;
}

void CHashiraTool::OnMouseMove(CQuorvelView*, unsigned, qv::Point point)
{
    rubberEnd = point;
}

void CHashiraTool::OnLButtonUp(CQuorvelView* view, unsigned, qv::Point point)
{
    PlacePillar(view, point);
}

void CHashiraTool::PillarPoint(const CQuorvelView* view, qv::Point point, float* x, float* y)
{
    if (ToolSettings::snapEnabled) {
        // A corner, an end or a midpoint within the pick radius wins over
        // the nearest point on the entity, so that pillars sit exactly on
        // wall corners and line ends.
        float wx, wy;
        view->ScreenToWorld(&wx, &wy, point.x, point.y);
        float radius = kPickRadiusPixels / view->zoom * view->scale;
        if (view->FindSnapPointNearWorld(wx, wy, x, y, &radius, nullptr) > 0)
            return;
        if (view->PickEntitySnap(kPickAll, point.x, point.y, x, y))
            return;
    }
    view->ScreenToWorld(x, y, point.x, point.y);
}

void CHashiraTool::PlacePillar(CQuorvelView* view, qv::Point point)
{
    float x = 0.0f, y = 0.0f;
    PillarPoint(view, point, &x, &y);
    CQuorvel2Doc* doc = BeginPlanAdd(view);
    if (!doc)
        return;
    const EntityAttr attr = PlanAttr(view, kEntityPillar, ToolSettings::pillarKind, 0,
                                     ToolSettings::pillarPen + 10 * ToolSettings::currentLineType, 4);
    const float values[4] = {x, y, ToolSettings::pillarSize, 0.0f};
    view->QueueRepaint(
        doc->AddCompositeEntity(values, attr, 0, ToolSettings::stairsWidth, ToolSettings::objectHeight));
}
