// The pillar palette (dialog 255 "柱作図"): five push-like picture buttons,
// one per pillar kind, each showing the kind's symbol and its name from
// PillarNames (read when the palette opens); the checked one is
// ToolSettings::pillarKind.
#pragma once

#include "tools/tool_palette.h"

class PopHashiraDlg : public CToolPalette {
public:
    static constexpr int kFirstKindButton = 1221;  // kinds 0..4: 1221..1225
    static constexpr int kKindCount = 5;

    PopHashiraDlg();

    // Paints the picture of kind i's button at the button's size and gives
    // it to the button.
    void DrawKindBitmaps(int kind);

protected:
    void OnInitPalette() override;
    void OnNotify(int id, qv::Notify what) override;
};
