#include "app/guide_message.h"

#include "app/main_frame.h"
#include "app/msg_operate_dlg.h"
#include "platform/cp932.h"

std::string CutCp932(std::string_view text, std::size_t maxBytes)
{
    std::size_t end = 0;
    while (end < text.size()) {
        std::size_t step = qv::IsSjisLeadByte(static_cast<std::uint8_t>(text[end])) && end + 1 < text.size() ? 2 : 1;
        if (end + step > maxBytes)
            break;
        end += step;
    }
    return std::string(text.substr(0, end));
}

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
