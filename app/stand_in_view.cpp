/*
 * Shows a blank white drawing area and reports the pointer's model coordinates to the main frame.
 * The update, resize and scroll handlers all end in Redraw, which whitens the image first and then
 * asks for the window to be repainted.
 */
#include "app/stand_in_view.h"

#include "app/guide_message.h"
#include "app/main_frame.h"

namespace {

// The reference mapping: the scroll area of the whole drawing at the
// reference zoom and scale 100, and the user origin.
constexpr int kTotalWidth = 14506;
constexpr int kTotalHeight = 7253;
constexpr float kZoom = 4.835169792f;
constexpr float kScale = 100.0f;
constexpr float kOriginX = 160160.0f;
constexpr float kOriginY = 68250.0f;

// "図形を選んで移動・変形を行います。(Ｗクリックで属性変更)"
constexpr char kSelectPrompt[] =
    "\x90\x7d\x8c\x60\x82\xf0\x91\x49\x82\xf1\x82\xc5\x88\xda\x93\xae\x81\x45\x95\xcf\x8c\x60\x82\xf0\x8d\x73"
    "\x82\xa2\x82\xdc\x82\xb7\x81\x42\x28\x82\x76\x83\x4e\x83\x8a\x83\x62\x83\x4e\x82\xc5\x91\xae\x90\xab\x95"
    "\xcf\x8d\x58\x29";

}  // namespace

void CStandInView::OnInitialUpdate()
{
    Window().SetScrollSizes(kTotalWidth, kTotalHeight, 100, 100, 10, 10);
    // The height, 7253, is also half the width of 14506, so both positions are the middle of the
    // area.
    Window().ScrollTo(kTotalHeight, kTotalHeight / 2);
    SetGuideMessage(kSelectPrompt);
    if (CMainFrame* frame = CMainFrame::Get())
        if (frame->gridDialog)
            frame->gridDialog->FillDivisionCombo();
    Redraw();
}

void CStandInView::OnUpdate()
{
    Redraw();
}

void CStandInView::OnSize(int, int)
{
    Redraw();
}

void CStandInView::OnScroll(int, int)
{
    Redraw();
}

void CStandInView::OnMouseMove(unsigned, int x, int y)
{
    CMainFrame* frame = CMainFrame::Get();
    if (!frame)
        return;
    float lx = static_cast<float>(Window().ScrollX() + x);
    // Window y grows downwards and model y upwards, hence the subtraction. At scrolled position
    // (7253, 7253), x becomes 7253 / 4.83517 * 100 - 160160, about -10155, and y becomes -68250.
    float ly = static_cast<float>(kTotalHeight - (Window().ScrollY() + y));
    frame->ShowPointerCoordinates(lx / kZoom * kScale - kOriginX, ly / kZoom * kScale - kOriginY);
}

void CStandInView::Redraw()
{
    Window().Image().Fill(0xFFFFFF);
    Window().Invalidate();
}
