// The owner-drawn drop-down list of the eight pens: entry i is pen i,
// filled with the pen's colour and labelled "Pen №1" to "Pen №8" in black
// or white, whichever reads on the colour (the selected entry framed in the
// same). Every entry is 18 pixels high.
//
//   pens_.Attach(*this, kPenCombo);                        // in OnInitDialog
//   pens_.AddPenColours(PenColorTable);
//   SetCurSel(kPenCombo, pen_);
#pragma once

#include <array>

#include "model/colour.h"
#include "platform/dialog.h"

class CPenComboBox {
public:
    // Makes the drop-down list `id` of a created dialog this list.
    void Attach(qv::Dialog& dialog, int id);
    // Adds an entry showing the colour; its index, or -1.
    int AddColorItem(COLORREF colour);
    void AddPenColours(const std::array<COLORREF, 8>& colours);

    // How one entry is drawn.
    static void DrawItem(qv::Dc& dc, const qv::DrawItemInfo& item);

private:
    qv::Dialog* dialog_ = nullptr;
    int id_ = 0;
};
