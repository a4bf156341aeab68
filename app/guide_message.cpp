/*
 * Writes the tools' prompt into the frame's message bar, cut to kGuideMessageMax, and reads it
 * back. Without a frame or bar, writing does nothing and reading gives an empty string.
 */
#include "app/guide_message.h"

#include "app/main_frame.h"
#include "app/msg_operate_dlg.h"
#include "platform/cp932.h"

void SetGuideMessage(std::string_view text)
{
    CMainFrame* frame = CMainFrame::Get();
    if (!frame || !frame->msgDialog)
        return;
    CMsgOperateDlg& bar = *frame->msgDialog;
    bar.alertFlag = 0;
    bar.text = CutCp932(text, kGuideMessageMax);
    bar.OnPaint();
}

std::string GuideMessage()
{
    CMainFrame* frame = CMainFrame::Get();
    return frame && frame->msgDialog ? frame->msgDialog->text : std::string();
}
