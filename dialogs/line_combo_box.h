// The owner-drawn drop-down list of line types and point markers.
//
// Each entry carries a code and shows it as a short line or a marker:
// 0 to 4 a line of that pen style (solid, dash, dot, dash-dot,
// dash-dot-dot), 30001 to 30003 a solid line 2, 4 and 8 pixels wide, 40001
// to 40004 a point marker stroked 1, 2, 4 and 8 pixels wide. Every entry is
// 18 pixels high.
//
//   lines_.Attach(*this, kLineCombo);                      // in OnInitDialog
//   lines_.AddLineTypes();
//   SetCurSel(kLineCombo, lineType_);
//   ... lineType_ = GetCurSel(kLineCombo) ...               // on a selection
#pragma once

#include "platform/dialog.h"

class CLineComboBox {
public:
    static constexpr int kItemHeight = 18;
    // The codes of the eight line types of PenAttr, in their order, so that
    // an entry's index is the line type: 0 solid, 1 dotted, 2 dashed,
    // 3 dash-dot, 4 dash-dot-dot, 5 to 7 thick lines of 2, 4 and 8 pixels.
    static constexpr int kLineTypeCodes[8] = {0, 2, 1, 3, 4, 30001, 30002, 30003};
    // The codes of the four point markers.
    static constexpr int kMarkerCodes[4] = {40001, 40002, 40003, 40004};

    // Makes the drop-down list `id` of a created dialog this list.
    void Attach(qv::Dialog& dialog, int id);
    // Adds an entry; its index, or -1.
    int AddItem(int code);
    void AddLineTypes();
    void AddPointMarkers();

    // How one entry is drawn (the dialog calls it for every entry shown).
    static void DrawItem(qv::Dc& dc, const qv::DrawItemInfo& item);
    static int MeasureItem() { return kItemHeight; }

private:
    qv::Dialog* dialog_ = nullptr;
    int id_ = 0;
};
