#include "tools/arch/setubi_tool.h"

#include <cmath>

#include "model/entity.h"
#include "model/quorvel2_doc.h"
#include "model/setubi_catalogue.h"
#include "model/symbol_outline.h"
#include "model/tool_settings.h"
#include "platform/cp932_literal.h"
#include "tools/arch/plan_input.h"
#include "tools/tool_feedback.h"
#include "view/guide_message.h"
#include "view/quorvel_view.h"
#include "view/view_prompts.h"

namespace {

constexpr auto& kDirectionPrompt = "配置方向をクリック／キャンセル:右クリック"_cp932;

constexpr double kPi = 3.141592653589793;

// Registered at start-up like every tool object.
[[maybe_unused]] CSetubiTool& g_equipmentTool = CSetubiTool::Instance();

// The palette's category and item as the symbol tables have them.
struct Choice {
    int category;
    int item;
};

// The wall thickness the symbol placed now takes into account (the palette's
// 壁厚を考慮する), 0 for none.
float ConsideredWallThickness()
{
    return ToolSettings::considerWallThickness != 0 ? ToolSettings::wallThickness : 0.0f;
}

Choice CurrentChoice()
{
    Choice c{ToolSettings::setubiCategory, ToolSettings::setubiItem};
    KeepSetubiChoice(&c.category, &c.item);
    return c;
}

}  // namespace

CSetubiTool::CSetubiTool() : CDrawTool(kToolKindEquipment) {}

CSetubiTool& CSetubiTool::Instance()
{
    static CSetubiTool tool;
    return tool;
}

float CSetubiTool::DirectionAngle(float x0, float y0, float x, float y, int anchor)
{
    double a = std::atan2(static_cast<double>(y) - y0, static_cast<double>(x) - x0) * 180.0 / kPi;
    if (a < 0.0)
        a += 360.0;
    if (anchor == kSymbolAnchorTopRight || anchor == kSymbolAnchorBottomRight)
        a += 180.0;
    return static_cast<float>(std::trunc(a / 10.0) * 10.0);
}

void CSetubiTool::OnLButtonDown(CQuorvelView* view, unsigned flags, qv::Point point)
{
    SaveRop2OnLButtonDown(view, flags, point);
}

void CSetubiTool::OnLButtonUp(CQuorvelView* view, unsigned, qv::Point point)
{
    Click(view, point);
}

void CSetubiTool::OnMouseMove(CQuorvelView* view, unsigned, qv::Point point)
{
    UpdateOutline(view);
    if (ToolStep == 0)
        TrackOutline(view, point);
    else
        RotateOutline(view, point);
}

void CSetubiTool::EraseOutline(CQuorvelView* view)
{
    if (!ToolStepState::symbolImageShown)
        return;
    if (ToolStep != 0)
        DrawOutlineRotated(view, rotation);
    else
        DrawOutlineAt(view, snapMarkPoint);
    ToolStepState::symbolImageShown = 0;
}

void CSetubiTool::UpdateOutline(CQuorvelView* view)
{
    const float wall = ConsideredWallThickness();
    const Choice choice = CurrentChoice();
    if (builtCategory_ == choice.category && builtItem_ == choice.item &&
        builtAnchor_ == ToolSettings::setubiAnchor && builtWall_ == wall)
        return;
    if (ToolStepState::symbolImageShown)
        EndTool(view);  // erases the grid marker and the old outline
    const float t = wall * 0.5f;
    BuildSetubiSymbol(static_cast<std::int16_t>(choice.item), &outline, 0, static_cast<std::int16_t>(choice.category),
                      ToolSettings::setubiAnchor, t, -t);
    builtCategory_ = choice.category;
    builtItem_ = choice.item;
    builtAnchor_ = ToolSettings::setubiAnchor;
    builtWall_ = wall;
}

void CSetubiTool::TrackOutline(CQuorvelView* view, qv::Point point)
{
    ToolModelPoint node;
    switch (FollowGridMarker(this, view, point, &node)) {
    case MarkerChange::erased:
        EraseOutline(view);
        break;
    case MarkerChange::shown:
        DrawOutlineAt(view, snapMarkPoint);
        ToolStepState::symbolImageShown = 1;
        break;
    case MarkerChange::none: break;
    }
}

void CSetubiTool::RotateOutline(CQuorvelView* view, qv::Point point)
{
    EraseOutline(view);
    // The direction as the user sees it, from the insertion point's pixel
    // to the cursor's: a cursor on the insertion point's row or column
    // turns the symbol by a whole quarter, where the model point of the
    // cursor's pixel may lie a fraction below it and turn it 350 degrees.
    const qv::Point at = EnteredPointView(this, view, 0);
    rotation = DirectionAngle(static_cast<float>(at.x), static_cast<float>(-at.y), static_cast<float>(point.x),
                              static_cast<float>(-point.y), ToolSettings::setubiAnchor);
    DrawOutlineRotated(view, rotation);
    ToolStepState::symbolImageShown = 1;
}

void CSetubiTool::Click(CQuorvelView* view, qv::Point point)
{
    // The symbol placed is the one the palette shows now.
    UpdateOutline(view);
    const PlanClick p = PlanClickPoint(view, point);
    if (ToolStep == 0) {
        EraseOutline(view);
        rotation = 0.0f;
    }
    // The direction needs a second point apart from the insertion point.
    if (!TakeFirstPoint(this, p, kDirectionPrompt))
        return;
    SetGuideMessage(kEquipmentPrompt);
    EraseOutline(view);
    EraseToolSnapMarker(this, view);
    ToolStep = 0;
    CQuorvel2Doc* doc = BeginPlanAdd(view);
    if (!doc)
        return;
    const Choice choice = CurrentChoice();
    const EntityAttr attr =
        PlanAttr(view, kEntityEquipment, choice.category * 100 + choice.item,
                 ToolSettings::setubiAnchor, ToolSettings::setubiPen, 5);
    const float values[5] = {pointX[0], pointY[0], rotation, 0.0f, 0.0f};
    Entity* equipment = doc->AddSetubiEntity(values, attr, 0, ToolSettings::stairsWidth, ToolSettings::setubiSize2,
                                             builtWall_);
    view->QueueRepaint(equipment);
}

void CSetubiTool::OnRButtonDown(CQuorvelView* view, unsigned, qv::Point)
{
    if (ToolStep == 0 && ToolStepState::cancelAll != 1)
        return;
    EraseOutline(view);
    SetGuideMessage(kEquipmentPrompt);
    EraseToolSnapMarker(this, view);
    ToolStep = 0;
}

void CSetubiTool::OnEditUndo(CQuorvelView* view)
{
    // The undo paints the view afresh: what the tool shows goes first.
    EraseOutline(view);
    EraseToolSnapMarker(this, view);
    ToolStep = 0;
    CDrawTool::OnEditUndo(view);
}
