// The palette groups of the tool commands (PopupKind) and the group that is
// open.
#pragma once

// PopupKind: the palette groups.
enum PopupKindValue : int {
    kPopupNone = 0,
    kPopupRoom = 1,
    kPopupPillar = 2,
    kPopupFitting = 3,
    kPopupStairs = 4,
    kPopupEquipment = 5,
    kPopupParts = 6,
    kPopupDelete = 7,
    kPopupGeneral = 8,
    kPopupWall = 9,
};

// The PopupKind of the palette group that is open (0 at start).
extern int CurrentPopupKind;
