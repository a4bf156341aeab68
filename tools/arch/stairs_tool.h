// The stairs tool (kToolKindStairs): stairs along a run of corners, the walking line
// (see CCornerRunTool); the document builds their treads and outline from
// the width, shape, side and wall-thickness option that the stairs palette
// chose.
#pragma once

#include "tools/arch/corner_run_tool.h"

class CStairsTool : public CCornerRunTool {
public:
    CStairsTool();
    static CStairsTool& Instance();

protected:
    // Type 130, or 131 while stairsShapeHigh is set; subtype stairsShapeLow +
    // 10 x considerWallThickness; word2 the side (setubiItem: 0 right, 1
    // left); the corners untagged; first float the height, second the stairs
    // width; colour black.
    void AddObject(CQuorvelView* view) override;
};
