#include "tools/tool_palette.h"

#include "app/app_globals.h"
#include "app/main_frame.h"
#include "model/tool_settings.h"

namespace {

// Where a palette goes when the remembered place lies beyond the screen.
constexpr int kFallbackPaletteLeft = 100;

}  // namespace

CToolPalette::CToolPalette(int popupKind, int widthDu, int heightDu, const std::string& title, bool closeBox)
    : qv::Dialog(widthDu, heightDu, title), popupKind_(popupKind)
{
    SetToolWindowStyle(closeBox);
}

void CToolPalette::PlacementPoint(int* x, int* y)
{
    *x = ToolSettings::paletteLeft > ScreenWidth ? kFallbackPaletteLeft : ToolSettings::paletteLeft;
    *y = ToolSettings::paletteTop;
}

void CToolPalette::PlacePalette()
{
    int x = 0, y = 0;
    PlacementPoint(&x, &y);
    MoveClientTo(x, y);
    placed_ = true;
}

bool CToolPalette::OnInitDialog()
{
    PlacePalette();
    OnInitPalette();
    return false;
}

void CToolPalette::OnMove(int x, int y)
{
    if (!placed_)
        return;
    ToolSettings::paletteLeft = x + placementShift;
    ToolSettings::paletteTop = y;
}

void CToolPalette::ClosePalette()
{
    CMainFrame* frame = CMainFrame::Get();
    if (frame && frame->Popup(popupKind_) == this)
        frame->ClosePopup(popupKind_);  // deletes this palette
    else
        DestroyWindow();
}

void CToolPalette::OnClose()
{
    ClosePalette();
}

void CToolPalette::OnCancel()
{
    ClosePalette();
}
