#include "tools/draw_tool.h"

#include "model/tool_settings.h"

// Constant-initialised, so that tool objects of any translation unit can
// register themselves during static initialisation.
constinit std::vector<CDrawTool*> CDrawTool::c_tools;

CDrawTool::CDrawTool(int kind) : kind(kind)
{
    ToolStepState::editPending = 0;
    ToolStepState::symbolImageShown = 0;
    ToolStepState::rubberShown = 0;
    ToolStepState::snapMarkKind = 0;
    c_tools.push_back(this);
}

CDrawTool* CDrawTool::FindTool()
{
    for (CDrawTool* tool : c_tools)
        if (tool->kind == ToolKind)
            return tool;
    return nullptr;
}

// ---- input events: nothing unless a tool overrides them

void CDrawTool::EndTool(CQuorvelView*) {}
void CDrawTool::OnEnterKey(CQuorvelView*) {}
void CDrawTool::OnTabKey(CQuorvelView*) {}
void CDrawTool::OnLButtonDown(CQuorvelView*, unsigned, qv::Point) {}
void CDrawTool::OnLButtonDblClk(CQuorvelView*, unsigned, qv::Point) {}
void CDrawTool::OnLButtonUp(CQuorvelView*, unsigned, qv::Point) {}
void CDrawTool::OnMouseMove(CQuorvelView*, unsigned, qv::Point) {}
void CDrawTool::OnRButtonDown(CQuorvelView*, unsigned, qv::Point) {}
void CDrawTool::Reserved8(CQuorvelView*) {}
void CDrawTool::ResetToSelect() { ToolKind = 0; }
void CDrawTool::OnMenuCancel(CQuorvelView*) {}
void CDrawTool::OnEditUndo(CQuorvelView*) {}
void CDrawTool::OnDeleteKey(CQuorvelView*) {}
void CDrawTool::OnSelectAll(CQuorvelView*) {}

// ---- services

void CDrawTool::DrawRubberRect(CQuorvelView*, qv::Point, int) {}
void CDrawTool::DrawRubberLine(CQuorvelView*, qv::Point) {}
bool CDrawTool::SelectInRect(CQuorvelView*, float, float, float, float, int) { return false; }
int CDrawTool::IsPointEntityInRect(float, float, float, float, const Entity*) { return 0; }
int CDrawTool::IsLineInRect(float, float, float, float, const Entity*) { return 0; }
int CDrawTool::IsSplineInRect(float, float, float, float, const Entity*) { return 0; }
int CDrawTool::IsPointsInRect(float, float, float, float, const Entity*) { return 0; }
int CDrawTool::IsArcInRect(float, float, float, float, const Entity*) { return 0; }
int CDrawTool::IsCircleInRect(float, float, float, float, const Entity*) { return 0; }
int CDrawTool::IsLeaderTextInRect(float, float, float, float, int, const Entity*) { return 0; }
int CDrawTool::IsTextInRect(float, float, float, float, int, const Entity*) { return 0; }
int CDrawTool::IsFillInRect(int, float, float, float, float, const Entity*) { return 0; }
void CDrawTool::SelectChildren(CQuorvelView*, Entity*) {}
int CDrawTool::IsRoomInRect(float, float, float, float, const Entity*) { return 0; }
void CDrawTool::DrawCross(qv::Dc*, int, int) {}
void CDrawTool::DrawCircleByCenter(qv::Dc*, float, float, float, float) {}
void CDrawTool::DrawCircleByDiameter(qv::Dc*, float, float, float, float) {}
void CDrawTool::ClearState(CQuorvelView*, int) {}
int CDrawTool::IntersectEntities(const Entity*, const Entity*, float*, float*) { return 0; }
void CDrawTool::DrawOutlineRotated(CQuorvelView*, float) {}
void CDrawTool::DrawOutlineAt(CQuorvelView*, qv::Point) {}
void CDrawTool::CenterTextInRect(const float*, float, const std::string&, float*, float*) {}
void CDrawTool::CalcLabelPosition(int, const float*, const float*, float, const std::string&, float*, float*) {}
int CDrawTool::HasObliqueEdge(int, const float*, const float*) { return 0; }
void CDrawTool::CalcLabelPosOrtho(int, const float*, const float*, float*, float*) {}
void CDrawTool::CalcPolygonCentroid(int, const float*, const float*, float*, float*, float*) {}
