// The frame every tool palette is built on: a modeless tool window that the
// main frame keeps under its palette group (ViewFrame::RegisterPalette,
// OpenPopup, ClosePopup), opened where the last palette of any kind was left,
// remembering where the user moves it, closed for good by its close box and
// by Escape, and deaf to Enter. Its controls show the tool tips that the
// string table holds for their ids (the text after the line feed).
//
// The remembered place is the screen point of the client area's top-left
// corner, ToolSettings::paletteLeft and paletteTop, shared by every palette.
// While it is the default place (no palette was moved yet), a palette opens
// at the top left of the view, below the bars, and keeps to it when the
// operation bar shows or hides. A remembered place from which the palette
// would not lie wholly on a screen is moved onto the nearest one; the place
// remembered stays the user's (placementShift).
// A palette writes ToolSettings and never calls a tool; choosing another
// kind or item ends the figure its tool has started (EndToolStep).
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

    // Moves the window to its place (above), then sets the placed flag.
    void PlacePalette();
    // The shared close: when the main frame holds this palette, its window
    // is destroyed, the palette deleted and the frame's pointer cleared;
    // otherwise only the window goes. The caller touches nothing of the
    // palette afterwards.
    void ClosePalette();

protected:
    // Places the palette, then fills it (OnInitPalette) and gives its
    // controls their tips. The keyboard focus stays where it was.
    bool OnInitDialog() override;
    // Fills the controls from ToolSettings.
    virtual void OnInitPalette() {}
    // Another kind or item chosen: the figure the current tool has started
    // ends as a tool change ends it, and the tool waits for its first point.
    static void EndToolStep();
    // Once placed, every move is remembered, placementShift added.
    void OnMove(int x, int y) override;
    // What the placement took off the remembered place to keep the palette
    // on a screen; a move remembers the place as if it had not.
    int placementShiftX = 0;
    int placementShiftY = 0;
    void OnClose() override;
    void OnCancel() override;
    // Enter does nothing.
    void OnOK() override {}

private:
    int popupKind_;
    bool placed_ = false;
};
