// The general palette ("汎用ツール"): the modeless palette from which the
// user chooses one of the twelve general tools (the drafting and editing
// tools, kToolKindPoint to kToolKindImage) and its row, the pen, the line type and whether
// clicks snap. The main frame keeps it as palette group 8; the view's 汎用機能
// command (32780) opens it, and it opens again on that command after its
// close box or Escape closed it.
//
// The palette never calls a tool. A tool button or a row switches the tool
// as a menu command does (SwitchTool: the old tool ends and is cancelled, its
// feedback erased, ToolStep 0), selects it (SelectGeneralTool), asks the
// main frame for the row's operation box (ViewFrame::SetOperationBox, 0
// removes it) and shows the row's start prompt (ShowToolGuide). A tool kind
// that no tool object has yet is chosen all the same and simply does
// nothing with the mouse. The pen, line-type and snap controls write
// ToolSettings for the next entity drawn. Closing the palette removes the
// operation box; the tool and row chosen survive in ToolSettings.
#pragma once

#include "dialogs/line_combo_box.h"
#include "dialogs/pen_combo_box.h"
#include "tools/tool_palette.h"

class CPopEntityDlg : public CToolPalette {
public:
    // Controls: the tool buttons 1112 and 1114..1124 (tool 0..11), the
    // rows 1125, the pen list 1001, the line-type list 1182, the snap switch
    // 1181.
    static constexpr int kRowList = 1125;
    static constexpr int kPenCombo = 1001;
    static constexpr int kLineCombo = 1182;
    static constexpr int kSnapCheck = 1181;
    // The button of a tool (0..11); 0 outside.
    static int ToolButtonId(int tool);

    CPopEntityDlg();

    // The tool whose rows are listed.
    int ToolShown() const { return toolShown_; }

    // What the controls do (also what the user's clicks lead to).
    void OnToolButton(int tool);
    void OnModeListChange();
    void OnPenChange();
    void OnLineTypeChange();
    void OnSnapCheck();
    // Empties the row list, adds the rows of the tool and selects row 0.
    void FillModeList(int tool);
    // The operation box and the start prompt of (tool shown, row).
    void ShowOperationBox(int row);

protected:
    void OnInitPalette() override;
    void DoDataExchange(qv::DataExchange& dx) override;
    void OnNotify(int id, qv::Notify what) override;
    // No operation box outlives the palette.
    void OnDestroy() override;

private:
    // The tool and row become current as a menu command would make them.
    void SwitchToGeneralTool(int tool, int row);

    CLineComboBox lines_;
    CPenComboBox pens_;
    int toolShown_ = 0;
    int lineType_ = 0;
    int snap_ = 1;
};
