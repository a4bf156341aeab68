// The view's in-place text box: the text tool opens it over the drawing and
// commits it with Enter, Escape gives it up; ending a tool and clearing the marks for another
// general tool hide it.

#include "model/tool_settings.h"
#include "platform/view_edit_box.h"
#include "platform/view_window.h"
#include "tools/draw_tool.h"
#include "view/quorvel_view.h"
#include "view/tool_selection.h"

qv::ViewEditBox* CQuorvelView::TextBox()
{
    return HasWindow() ? &Window().EditBox() : nullptr;
}

bool CQuorvelView::TextBoxShown()
{
    return HasWindow() && Window().EditBox().IsShown();
}

void CQuorvelView::HideTextBox()
{
    ToolStepState::editPending = 0;
    qv::ViewEditBox* box = TextBox();
    if (box == nullptr)
        return;
    box->Move(0, 0, 0, 0);
    box->Enable(false);
    box->Show(false);
    PaintWindow();
}

void CQuorvelView::OnEditBoxEnter()
{
    if (CDrawTool* tool = CDrawTool::FindTool())
        tool->OnEnterKey(this);
}

// Escape gives up what the tool holds, the open box with it, as a switch to
// another tool does.
void CQuorvelView::OnEditBoxEscape()
{
    CancelCurrentTool(this);
}
