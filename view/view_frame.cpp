#include "view/view_frame.h"

namespace {

ViewFrame* g_viewFrame = nullptr;

}  // namespace

ViewFrame* CurrentViewFrame()
{
    return g_viewFrame;
}

void SetViewFrame(ViewFrame* frame)
{
    g_viewFrame = frame;
}
