// The wall tool (kToolKindWall): a free-standing wall along a run of corners (see
// CCornerRunTool), one wall entity (160) of the current wall thickness,
// height and colour. It has no palette.
#pragma once

#include "tools/arch/corner_run_tool.h"

class CWallTool : public CCornerRunTool {
public:
    CWallTool();
    static CWallTool& Instance();

protected:
    // Type 160; subtype stairsShapeLow + 10 x considerWallThickness and word2
    // setubiItem, which nothing reads for a wall but which are stored and
    // copied with it; the corners untagged; first float the height, second
    // the wall thickness; colour wallColor.
    void AddObject(CQuorvelView* view) override;
};
