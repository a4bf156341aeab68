/*
 * Opens a palette at its stored or default place, writes later moves back to ToolSettings, and
 * closes it through the main frame. Initialisation places the window before filling it; from then
 * on OnMove records moves. The close box and Escape both end in ClosePalette.
 */
#include "tools/tool_palette.h"

#include "model/tool_settings.h"
#include "res/resources.h"
#include "view/quorvel_view.h"
#include "view/view_frame.h"

namespace {

// How far inside the view's top-left corner a palette with no remembered
// place stands.
constexpr int kViewCornerGap = 4;

bool PlaceRemembered()
{
    return ToolSettings::paletteLeft != kDefaultPaletteLeft || ToolSettings::paletteTop != kDefaultPaletteTop;
}

}  // namespace

CToolPalette::CToolPalette(int popupKind, int widthDu, int heightDu, const std::string& title, bool closeBox)
    : qv::Dialog(widthDu, heightDu, title), popupKind_(popupKind)
{
    SetToolWindowStyle(closeBox);
}

void CToolPalette::PlacePalette()
{
    placementShiftX = 0;
    placementShiftY = 0;
    // The view corner is tried only while both coordinates are at their defaults; if that fails,
    // the stored point is used.
    if (PlaceRemembered() || !MoveToViewCorner(kViewCornerGap)) {
        int x = ToolSettings::paletteLeft;
        int y = ToolSettings::paletteTop;
        KeepOnScreen(&x, &y);
        // Set before the move, so that OnMove adds it back: stored 1900 shown at 1700 gives 200,
        // and a drag to 1710 stores 1910.
        placementShiftX = ToolSettings::paletteLeft - x;
        placementShiftY = ToolSettings::paletteTop - y;
        MoveClientTo(x, y);
    }
    placed_ = true;
}

bool CToolPalette::OnInitDialog()
{
    PlacePalette();
    OnInitPalette();
    SetItemTips([](int id) { return res::CommandTip(id); });
    return false;
}

void CToolPalette::OnMove(int x, int y)
{
    // Moves before placement would overwrite the remembered place.
    if (!placed_)
        return;
    ToolSettings::paletteLeft = x + placementShiftX;
    ToolSettings::paletteTop = y + placementShiftY;
}

void CToolPalette::ClosePalette()
{
    ViewFrame* frame = CurrentViewFrame();
    // The group may hold another palette, which must not be closed instead.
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

void CToolPalette::EndToolStep()
{
    ViewFrame* frame = CurrentViewFrame();
    if (auto* view = frame ? dynamic_cast<CQuorvelView*>(frame->View()) : nullptr) {
        view->EndToolStep();
        view->RepaintQueuedBoxes();
    }
}
