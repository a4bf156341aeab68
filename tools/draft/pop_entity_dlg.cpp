/*
 * Lets the user choose the current drafting tool and its row, along with the pen, line type and
 * snapping, and keeps these choices in ToolSettings. Notifications from the controls go through
 * OnNotify to one handler each. Choosing a tool or row stores it, switches the active tool, marks
 * the selection and then updates the operation box and prompt. Opening the palette restores the
 * stored choices through the same helpers but does not switch tools. toolShown_ must be set before
 * ShowOperationBox, which reads it.
 */
#include "tools/draft/pop_entity_dlg.h"

#include "model/settings_globals.h"
#include "model/tool_settings.h"
#include "platform/bitmap.h"
#include "platform/cp932_literal.h"
#include "platform/data_exchange.h"
#include "res/resource_ids.h"
#include "tools/draft/general_tool_icons.h"
#include "tools/draft/general_tool_table.h"
#include "tools/draw_tool.h"
#include "tools/tool_feedback.h"
#include "view/popup_kind.h"
#include "view/quorvel_view.h"
#include "view/tool_selection.h"
#include "view/view_frame.h"

namespace {

// The palette's layout, in dialog units of its font (ＭＳ Ｐゴシック 10 pt).
constexpr int kWidthDu = 67;
constexpr int kHeightDu = 174;
// Four buttons of 15 units fill a row, and twelve tools need three rows. They end at 3 + 45 = 48,
// just above the row list at 52.
constexpr int kButtonDu = 15;
constexpr int kMarginDu = 3;

// The constant exists for its side effect: its initialiser registers the factory at start-up, so
// the frame can create the palette from its kind without naming this class.
const bool registered = [] {
    ViewFrame::RegisterPalette(kPopupGeneral, [] { return std::make_unique<CPopEntityDlg>(); });
    return true;
}();

// Gives null when there is no current frame or when its view is of another class.
CQuorvelView* FrameView()
{
    ViewFrame* frame = CurrentViewFrame();
    return frame ? dynamic_cast<CQuorvelView*>(frame->View()) : nullptr;
}

// Command 4 to the main window: the view clears the marks of picked and
// selected entities.
void ClearViewMarks()
{
    if (ViewFrame* frame = CurrentViewFrame())
        frame->SendCommand(res::kClearMarks);
}

// The picture is a square 6 pixels smaller than the button's shorter client side, so a 30 by 28
// button gets a 22 pixel icon.
void ShowIcon(qv::Dialog& dialog, int id, int icon)
{
    const qv::DialogRect client = dialog.ItemClientRect(id);
    const int size = std::min(client.width, client.height) - 6;
    qv::Bitmap picture;
    DrawGeneralToolIcon(icon, size, picture);
    dialog.SetButtonImage(id, picture, kGeneralIconTransparent);
}

}  // namespace

// The numbering skips one ID: tool 0 gives 1112, tool 1 gives 1114 and tool 11 gives 1124. Going
// through this function keeps the gap out of the loops over the tools.
int CPopEntityDlg::ToolButtonId(int tool)
{
    if (tool < 0 || tool >= kGeneralToolCount)
        return 0;
    return tool == 0 ? 1112 : 1113 + tool;  // 1113 is not used
}

CPopEntityDlg::CPopEntityDlg()
    : CToolPalette(kPopupGeneral, kWidthDu, kHeightDu, "汎用ツール"_cp932, true)
{
    SetDialogFont("ＭＳ Ｐゴシック"_cp932, 10);
    // Tools fill the grid row by row: tool 5 is in column 1 of row 1, at x = 3 + 15 = 18 and y =
    // 18.
    for (int tool = 0; tool < kGeneralToolCount; ++tool) {
        const int x = kMarginDu + (tool % 4) * kButtonDu;
        const int y = kMarginDu + (tool / 4) * kButtonDu;
        AddPictureRadioButton(ToolButtonId(tool), qv::DialogRect{x, y, kButtonDu, kButtonDu}, tool == 0);
    }
    AddListBox(kRowList, qv::DialogRect{kMarginDu, 52, 61, 80});
    AddComboBox(kPenCombo, qv::DialogRect{kMarginDu, 135, 61, 120});
    AddComboBox(kLineCombo, qv::DialogRect{kMarginDu, 153, 44, 120});
    AddPictureCheckBox(kSnapCheck, qv::DialogRect{50, 152, 14, 14});
}

// The lists must be filled before a selection is set in them. The line type and snap state reach
// their controls through UpdateData(false), but the pen is selected directly because
// DoDataExchange does not carry it.
void CPopEntityDlg::OnInitPalette()
{
    lines_.Attach(*this, kLineCombo);
    pens_.Attach(*this, kPenCombo);
    lines_.AddLineTypes();
    lineType_ = ToolSettings::currentLineType;
    snap_ = ToolSettings::snapEnabled != 0 ? 1 : 0;
    pens_.AddPenColours(PenColorTable);
    SetCurSel(kPenCombo, ToolSettings::currentPen);
    UpdateData(false);

    for (int tool = 0; tool < kGeneralToolCount; ++tool) {
        ShowIcon(*this, ToolButtonId(tool), tool);
        SetButtonCheck(ToolButtonId(tool), tool == ToolSettings::generalToolIndex);
    }
    ShowIcon(*this, kSnapCheck, kSnapIcon);

    // The tool and row chosen last; the view's command that opened the
    // palette has ended the old tool already.
    toolShown_ = ToolSettings::generalToolIndex;
    // Filling the list selects row 0, so the remembered row has to be selected afterwards.
    FillModeList(toolShown_);
    SelectGeneralTool(ToolSettings::generalToolIndex, ToolSettings::generalToolSubMode);
    ListSetCurSel(kRowList, ToolSettings::generalToolSubMode);
    ShowOperationBox(ToolSettings::generalToolSubMode);
}

void CPopEntityDlg::DoDataExchange(qv::DataExchange& dx)
{
    dx.ComboIndex(kLineCombo, lineType_);
    dx.Check(kSnapCheck, snap_);
}

// A tool button's notification ends here whether or not it is a click, so its other events never
// reach the tests below.
void CPopEntityDlg::OnNotify(int id, qv::Notify what)
{
    for (int tool = 0; tool < kGeneralToolCount; ++tool) {
        if (id == ToolButtonId(tool)) {
            if (what == qv::Notify::clicked)
                OnToolButton(tool);
            return;
        }
    }
    if (id == kRowList && what == qv::Notify::selectionChanged)
        OnModeListChange();
    else if (id == kPenCombo && what == qv::Notify::selectionChanged)
        OnPenChange();
    else if (id == kLineCombo && what == qv::Notify::selectionChanged)
        OnLineTypeChange();
    else if (id == kSnapCheck && what == qv::Notify::clicked)
        OnSnapCheck();
}

void CPopEntityDlg::SwitchToGeneralTool(int tool, int row)
{
    // The old tool ends and cancels, erasing what it drew, before anything
    // else is redrawn.
    SwitchTool(FrameView(), GeneralToolKind(tool), row);
}

// Choosing a tool always starts at its first row, even when it is the tool already shown. The
// settings are written before the switch so that code run by it finds the new tool and row.
void CPopEntityDlg::OnToolButton(int tool)
{
    if (tool < 0 || tool >= kGeneralToolCount)
        return;
    toolShown_ = tool;
    ToolSettings::generalToolIndex = static_cast<std::int16_t>(tool);
    ToolSettings::generalToolSubMode = kFirstToolRow;
    SwitchToGeneralTool(tool, kFirstToolRow);
    // The view reads the new index while it clears its marks.
    ClearViewMarks();
    FillModeList(tool);
    SelectGeneralTool(tool, kFirstToolRow);
    ShowOperationBox(kFirstToolRow);
}

void CPopEntityDlg::OnModeListChange()
{
    // A negative index means that no row is selected, and the current tool and row then stay as
    // they are.
    const int row = ListGetCurSel(kRowList);
    if (row < 0)
        return;
    ToolSettings::generalToolSubMode = static_cast<std::int16_t>(row);
    SwitchToGeneralTool(toolShown_, row);
    // Only the move tool clears the view's marks when its row changes; for the other tools they
    // are cleared when the tool itself is chosen.
    if (toolShown_ == GeneralToolIndexOfKind(kToolKindMove))
        ClearViewMarks();
    SelectGeneralTool(toolShown_, row);
    ShowOperationBox(row);
}

void CPopEntityDlg::FillModeList(int tool)
{
    ListResetContent(kRowList);
    for (int row = 0; row < GeneralToolRowCount(tool); ++row)
        ListAddString(kRowList, GeneralToolModeName(tool, row));
    ListSetCurSel(kRowList, 0);
}

// Without a frame neither the operation box nor the prompt is updated. The box depends on both the
// tool and the row, so every change of either must end with this call.
void CPopEntityDlg::ShowOperationBox(int row)
{
    ViewFrame* frame = CurrentViewFrame();
    if (!frame)
        return;
    frame->SetOperationBox(GeneralToolBox(toolShown_, row));
    ShowToolGuide(row, toolShown_);
}

void CPopEntityDlg::OnPenChange()
{
    const int index = GetCurSel(kPenCombo);
    if (index < 0)
        return;
    // A list entry beyond the colour table falls back to pen 0. The pen number and its colour are
    // stored together so that the two settings stay in step.
    const int pen = index < static_cast<int>(PenColorTable.size()) ? index : 0;
    ToolSettings::currentPen = pen;
    ToolSettings::currentColor = PenColorTable[static_cast<std::size_t>(pen)];
}

void CPopEntityDlg::OnLineTypeChange()
{
    if (!UpdateData(true))
        return;
    // A negative index, meaning no selection, leaves the current line type unchanged.
    if (lineType_ >= 0)
        ToolSettings::currentLineType = lineType_;
}

void CPopEntityDlg::OnSnapCheck()
{
    if (!UpdateData(true))
        return;
    // The check state is stored as exactly 0 or 1. Switching snapping off also disarms the marker,
    // which would otherwise outlast the setting.
    ToolSettings::snapEnabled = snap_ != 0 ? 1 : 0;
    if (ToolSettings::snapEnabled == 0)
        DisarmSnapMarker(FrameView());
}

// Only the operation box is removed. The tool and row stay in ToolSettings, from which
// OnInitPalette restores them at the next opening.
void CPopEntityDlg::OnDestroy()
{
    if (ViewFrame* frame = CurrentViewFrame())
        frame->SetOperationBox(0);
}
