// The view's input: mouse messages and editing keys go to the current tool
// (or to the view's own band), the tool commands choose the current tool,
// and every mouse move shows the pointer's coordinates in the status bar.
#include <memory>

#include "model/tool_settings.h"
#include "model/user_origin.h"
#include "platform/dc.h"
#include "platform/print.h"
#include "res/resource_ids.h"
#include "tools/draw_tool.h"
#include "view/guide_message.h"
#include "view/popup_kind.h"
#include "view/quorvel_view.h"
#include "view/tool_selection.h"
#include "view/view_frame.h"
#include "view/view_prompts.h"

namespace {

// roomMode of a tool command that leaves it as it was.
constexpr int kRoomModeKept = -1;

struct ToolCommand {
    int command;
    int toolKind;  // -1: the general palette's tool (9 + its tool index)
    int roomMode;
    int popupKind;
    const char* prompt;
};

const ToolCommand kToolCommands[] = {
    {res::kToolSelect, 0, 0, kPopupNone, kSelectToolPrompt},
    {res::kToolRoomRect, 1, 0, kPopupRoom, kRoomRectPrompt},
    {res::kToolRoomLines, 1, 1, kPopupRoom, kRoomLinesPrompt},
    {res::kToolPillar, 2, 0, kPopupPillar, kPillarPrompt},
    {res::kToolWall, 22, 0, kPopupWall, kWallPrompt},
    {res::kToolFitting, 3, kRoomModeKept, kPopupFitting, kFittingPrompt},
    {res::kToolStairs, 4, kRoomModeKept, kPopupStairs, kStairsPrompt},
    {res::kToolEquipment, 5, kRoomModeKept, kPopupEquipment, kEquipmentPrompt},
    {res::kToolParts, 6, 0, kPopupParts, kPartsPrompt},
    {res::kToolDelete, 7, 0, kPopupDelete, kDeletePrompt},
    {res::kToolGeneral, -1, 0, kPopupGeneral, kGeneralPrompt},
};

// The groups that have a palette (the delete and wall tools and the select
// tool have none).
bool GroupHasPalette(int popupKind)
{
    return (popupKind >= kPopupRoom && popupKind <= kPopupParts) || popupKind == kPopupGeneral;
}

const ToolCommand* FindToolCommand(int command)
{
    for (const ToolCommand& row : kToolCommands)
        if (row.command == command)
            return &row;
    return nullptr;
}

bool ToolCommandChecked(const ToolCommand& row)
{
    switch (row.command) {
    case res::kToolRoomRect: return ToolKind == 1 && ToolSettings::roomMode == 0;
    case res::kToolRoomLines: return ToolKind == 1 && ToolSettings::roomMode == 1;
    case res::kToolGeneral: return ToolKind >= 8 && ToolKind <= 20;
    default: return ToolKind == row.toolKind;
    }
}

void ShowStatusCoordinates(const CQuorvelView& view, qv::Point logical)
{
    ViewFrame* frame = CurrentViewFrame();
    if (!frame)
        return;
    float x, y;
    view.ScreenToWorld(&x, &y, logical.x, logical.y);
    frame->ShowPointerCoordinates(x - kUserOriginX, y - kUserOriginY);
}

// Repaints what an input queued (CQuorvelView::boxesToRepaint) once it is
// done.
class BoxesRepaintedAfter {
public:
    explicit BoxesRepaintedAfter(CQuorvelView& view) : view_(view) {}
    ~BoxesRepaintedAfter() { view_.RepaintQueuedBoxes(); }
    BoxesRepaintedAfter(const BoxesRepaintedAfter&) = delete;
    BoxesRepaintedAfter& operator=(const BoxesRepaintedAfter&) = delete;

private:
    CQuorvelView& view_;
};

}  // namespace

// ---- mouse

void CQuorvelView::OnButtonDown(qv::MouseButton button, unsigned flags, int x, int y)
{
    BoxesRepaintedAfter repaint(*this);
    if (button == qv::MouseButton::right) {
        // A right press means step back or cancel: no tool reads its point.
        if (bandState == 2 && bandPurpose == 2) {
            std::unique_ptr<qv::Dc> dc = GetClientDc();
            OnPrepareDC(*dc);
            DrawBandRect(*dc);
            EndImageBand();
            return;
        }
        if (CDrawTool* tool = InputTool())
            tool->OnRButtonDown(this, flags, qv::Point{x, y});
        return;
    }
    if (button != qv::MouseButton::left)
        return;
    qv::Point point{x, y};
    ToLogicalXY(&point.x, &point.y);
    tablePlacedByClick = false;
    Window().SetCapture();
    if (bandState == 1) {
        std::unique_ptr<qv::Dc> dc = GetClientDc();
        if (bandPurpose == 2)
            point = SnapImageBandPoint(point);
        bandRect = qv::Rect{point.x, point.y, point.x, point.y};
        savedRop2 = dc->GetROP2();
        return;
    }
    // While one of the view's own bands is armed (zoom window, image
    // region, the area table's placement) the press is the band's: its
    // release goes there too, and no tool sees half a click. The select
    // tool, to which the placing release goes on, has the whole click.
    const bool bandArmed = bandState != 0 || (bandPurpose == 3 && ToolKind != 0);
    if (!bandArmed)
        if (CDrawTool* tool = InputTool())
            tool->OnLButtonDown(this, flags, point);
}

void CQuorvelView::OnButtonUp(qv::MouseButton button, unsigned flags, int x, int y)
{
    BoxesRepaintedAfter repaint(*this);
    // The context menu follows the right button's release.
    if (button == qv::MouseButton::right) {
        OnContextMenu(x, y);
        return;
    }
    if (button != qv::MouseButton::left || !HasWindow() || !Window().HasCapture())
        return;
    Window().ReleaseCapture();
    qv::Point point{x, y};
    ToLogicalXY(&point.x, &point.y);

    if (bandPurpose == 3) {
        EndTablePlacement();
        PlaceAreaTable(point);
        bandPurpose = 0;
        tablePlacedByClick = true;
        if (ToolKind != 0)
            return;
        // One user step, one edit: the select tool takes the release as a
        // click (it selects the new table), never as the end of a drag of
        // what was selected before.
        if (CDrawTool* tool = CDrawTool::FindTool())
            tool->OnMenuCancel(this);
    } else if (bandState == 1) {
        bandState = 2;
        if (bandPurpose == 2)
            SetGuideMessage(kImageBandPrompt);
        return;
    } else if (bandState == 2) {
        bandState = 0;
        {
            std::unique_ptr<qv::Dc> dc = GetClientDc();
            OnPrepareDC(*dc);
            DrawBandRect(*dc);
            dc->SetROP2(savedRop2);
        }
        qv::Rect rect = bandRect;
        if (bandPurpose == 0)
            ZoomToRect(rect);
        else if (bandPurpose == 2) {
            EndImageBand();
            SaveBandAsImage(rect);
        }
        return;
    }
    if (CDrawTool* tool = InputTool())
        tool->OnLButtonUp(this, flags, point);
}

void CQuorvelView::OnButtonDblClk(qv::MouseButton button, unsigned flags, int x, int y)
{
    BoxesRepaintedAfter repaint(*this);
    // The double click stands in for the second press and takes no capture,
    // so the release that follows it goes to no tool.
    if (button != qv::MouseButton::left)
        return;
    // The click that placed the area table is the placement's: so is the
    // double click it begins (one gesture, one edit).
    if (tablePlacedByClick) {
        tablePlacedByClick = false;
        return;
    }
    qv::Point point{x, y};
    ToLogicalXY(&point.x, &point.y);
    if (CDrawTool* tool = InputTool())
        tool->OnLButtonDblClk(this, flags, point);
}

void CQuorvelView::OnMouseMove(unsigned flags, int x, int y)
{
    BoxesRepaintedAfter repaint(*this);
    qv::Point point{x, y};
    ToLogicalXY(&point.x, &point.y);
    if (bandPurpose == 3) {
        ShowTableOutline(point);
        return;
    }
    if (bandState == 0) {
        if (CDrawTool* tool = InputTool()) {
            tool->rubberColor = rubberColor;
            tool->selectColor = selectColor;
            tool->backColor = backColor;
            tool->OnMouseMove(this, flags, point);
        }
    } else if (bandState == 2) {
        std::unique_ptr<qv::Dc> dc = GetClientDc();
        OnPrepareDC(*dc);
        DrawBandRect(*dc);
        bandRect.right = point.x;
        bandRect.bottom = point.y;
        DrawBandRect(*dc);
    }
    ShowStatusCoordinates(*this, point);
}

void CQuorvelView::DrawBandRect(qv::Dc& dc)
{
    qv::Pen oldPen = dc.SelectPen(qv::Pen::Create(qv::PS_DOT, 1, bandColor));
    qv::Brush oldBrush = dc.SelectBrush(qv::Brush::Null());
    int oldRop = dc.SetROP2(qv::R2_NOTXORPEN);
    dc.Rectangle(bandRect.left, bandRect.top, bandRect.right, bandRect.bottom);
    dc.SetROP2(oldRop);
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
}

// ---- commands

bool CQuorvelView::ChooseTool(int command)
{
    const ToolCommand* row = FindToolCommand(command);
    if (!row)
        return false;
    int newKind = row->toolKind;
    int newSubMode = 0;
    if (row->toolKind < 0) {
        newKind = 9 + ToolSettings::generalToolIndex;
        newSubMode = ToolSettings::generalToolSubMode;
    }
    // The old tool is ended and cancelled, and the new one starts at its
    // first step with no snap marker shown.
    const int oldKind = ToolKind;
    SwitchTool(this, newKind, newSubMode);
    // No entity stays marked by the old tool.
    ClearToolStates();
    // A palette closed by the user (its close box, Escape) opens again with
    // its tool, also when its group is still the current one.
    ViewFrame* frame = CurrentViewFrame();
    const bool paletteClosed = frame && GroupHasPalette(row->popupKind) && !frame->Popup(row->popupKind);
    if (CurrentPopupKind != row->popupKind || paletteClosed) {
        // The palette to close is that of the old tool's group.
        ToolKind = oldKind;
        SwitchToolPopup(row->popupKind);
        ToolKind = newKind;
    }
    if (row->roomMode != kRoomModeKept)
        ToolSettings::roomMode = static_cast<std::int16_t>(row->roomMode);
    if (command == res::kToolSelect)
        ToolStepState::editPending = 0;
    SetGuideMessage(row->prompt);
    return true;
}

void CQuorvelView::ShowToolStartPrompt() const
{
    if (ToolKind >= 9 && ToolKind <= 20) {
        ShowToolGuide(ToolSubMode, ToolKind - 9);
        return;
    }
    for (const ToolCommand& row : kToolCommands) {
        if (row.toolKind != ToolKind)
            continue;
        // The room tool's two commands tell its two ways apart.
        if (row.roomMode != kRoomModeKept && ToolKind == 1 && row.roomMode != ToolSettings::roomMode)
            continue;
        SetGuideMessage(row.prompt);
        return;
    }
}

qv::PrintJob CQuorvelView::MakePrintJob() const
{
    qv::PrintJob job;
    if (GetDocument())
        job.title = GetDocument()->Title();
    return job;
}

void CQuorvelView::PrintPage(qv::Dc& dc, const qv::PrintPageInfo&)
{
    // Every page shows the plan from the screen's top-left corner on.
    OnDraw(dc);
}

bool CQuorvelView::OnCommand(int id)
{
    BoxesRepaintedAfter repaint(*this);
    if (ChooseTool(id) || OnViewCommand(id))
        return true;
    CDrawTool* tool = InputTool();
    switch (id) {
    case res::kEnterKey:
        if (tool)
            tool->OnEnterKey(this);
        return true;
    case res::kTabKey:
        if (tool)
            tool->OnTabKey(this);
        return true;
    case res::kDeleteKey:
        if (tool)
            tool->OnDeleteKey(this);
        return true;
    case res::kNumericCancel:
    case res::kPartsCancel:
        if (tool)
            tool->OnMenuCancel(this);
        return true;
    case res::kSelectAllMenu:
    case res::kSelectAllKey:
        // Select All ends the step at hand as any command does: nothing the
        // step shows stays on the view under what it selects.
        if (tool) {
            if (ToolStep != 0)
                EndToolStep();
            if ((tool = CDrawTool::FindTool()) != nullptr)
                tool->OnSelectAll(this);
        }
        return true;
    case qv::cmd::kFilePrint:
    case qv::cmd::kFilePrintDirect:
    case qv::cmd::kFilePrintPreview: {
        qv::PrintJob job = MakePrintJob();
        auto drawPage = [this](qv::Dc& dc, const qv::PrintPageInfo& page) { PrintPage(dc, page); };
        if (id == qv::cmd::kFilePrintPreview)
            qv::ShowPrintPreview(job, drawPage);
        else
            qv::PrintDocument(job, drawPage);
        return true;
    }
    case qv::cmd::kEditCopy:
    case res::kSaveEmf:
    case res::kSaveImage:
        return OnExportCommand(id);
    default:
        return false;
    }
}

bool CQuorvelView::OnUpdateCommand(int id, qv::CommandState& state)
{
    if (const ToolCommand* row = FindToolCommand(id)) {
        state.enabled = true;
        state.checked = ToolCommandChecked(*row);
        return true;
    }
    if (OnUpdateViewCommand(id, state))
        return true;
    switch (id) {
    case res::kSelectAllMenu:
        state.enabled = ToolKind == 0 || ToolKind == 18;
        state.checked = false;
        return true;
    case res::kEnterKey:
    case res::kTabKey:
    case res::kDeleteKey:
    case res::kNumericCancel:
    case res::kPartsCancel:
    case res::kSelectAllKey:
    case qv::cmd::kFilePrint:
    case qv::cmd::kFilePrintDirect:
    case qv::cmd::kFilePrintPreview:
    case qv::cmd::kEditCopy:
    case res::kSaveEmf:
    case res::kSaveImage:
        state = qv::CommandState{};
        return true;
    default:
        return false;
    }
}
