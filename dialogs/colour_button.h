// A button that shows a colour and changes it with the colour dialog.
//
//   colour_.Attach(*this, kColourButton, entityColour);   // in OnInitDialog
//   ...
//   case kColourButton: colour_.Choose(); break;           // in OnNotify
//   ... colour_.Colour() ...                               // on OK
#pragma once

#include <array>

#include "model/colour.h"

namespace qv {
class Dialog;
}

class CColourButton {
public:
    // Binds the button `id` of a created dialog and shows `colour` on it, as
    // a picture of the button's size filled with the colour.
    void Attach(qv::Dialog& dialog, int id, COLORREF colour);

    COLORREF Colour() const { return colour_; }
    // Takes the colour and shows it at once.
    void SetColour(COLORREF colour);

    // The click: the colour dialog, opened on no particular colour with
    // `customColours` as its custom colours (the shared CustomColorTable by
    // default; null: the colour dialog's own set, which lasts the run). On
    // OK the button takes the colour chosen; the custom colours keep what
    // the user made of them either way. True on OK.
    bool Choose();
    bool Choose(std::array<COLORREF, 16>* customColours);

private:
    void Show();

    qv::Dialog* dialog_ = nullptr;
    int id_ = 0;
    COLORREF colour_ = 0;
};
