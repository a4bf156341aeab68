// The frame every tool palette is built on: a modeless tool window that the
// main frame keeps under its palette group (CMainFrame::RegisterPalette,
// OpenPopup, ClosePopup), opened where the last palette of any kind was left,
// remembering where the user moves it, closed for good by its close box and
// by Escape, and deaf to Enter.
//
// The remembered place is the screen point of the client area's top-left
// corner, ToolSettings::paletteLeft and paletteTop, shared by every palette.
// A palette writes ToolSettings and never calls a tool.
#pragma once

#include <string>

#include "platform/dialog.h"

class CToolPalette : public qv::Dialog {
public:
    // `popupKind`: the palette group the main frame keeps the palette under.
    CToolPalette(int popupKind, int widthDu, int heightDu, const std::string& title, bool closeBox);

    int PopupKind() const { return popupKind_; }
    // Set once the palette has been placed; moves before do not count.
    bool IsPlaced() const { return placed_; }

    // Moves the window so that its client area starts at PlacementPoint,
    // then sets the placed flag.
    void PlacePalette();
    // The shared close: when the main frame holds this palette, its window
    // is destroyed, the palette deleted and the frame's pointer cleared;
    // otherwise only the window goes. The caller touches nothing of the
    // palette afterwards.
    void ClosePalette();

protected:
    // Places the palette, then fills it (OnInitPalette). The keyboard focus
    // stays where it was.
    bool OnInitDialog() override;
    // Fills the controls from ToolSettings.
    virtual void OnInitPalette() {}
    // Where the client area goes when the palette is placed (screen
    // pixels): the remembered place, x = 100 when the remembered x lies
    // beyond the screen's width.
    virtual void PlacementPoint(int* x, int* y);
    // Once placed, every move is remembered, placementShift added to x.
    void OnMove(int x, int y) override;
    // What PlacementPoint took off the remembered x to keep the palette on
    // the screen; a move remembers the place as if it had not.
    int placementShift = 0;
    void OnClose() override;
    void OnCancel() override;
    // Enter does nothing.
    void OnOK() override {}

private:
    int popupKind_;
    bool placed_ = false;
};
