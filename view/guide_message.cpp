/*
 * Hands prompts to the current view frame and reads them back, cutting the text to the byte limit
 * first.
 */
#include "view/guide_message.h"

#include "platform/cp932.h"
#include "view/view_frame.h"

void SetGuideMessage(std::string_view text)
{
    if (ViewFrame* frame = CurrentViewFrame())
        frame->ShowPrompt(CutCp932(text, kGuideMessageMax));
}

std::string GuideMessage()
{
    ViewFrame* frame = CurrentViewFrame();
    return frame ? frame->Prompt() : std::string();
}
