// The state record that the DXF reader and the DXF writer share. Callers
// create it with every field zero; the writer's callers set `selectedOnly`
// and `ltScale` (the drawing scale, 100 for 1:100).
#pragma once

struct DxfFileState {
    int entityCount = 0;       // reader: the entities created
    int selectedOnly = 0;      // writer: only the entities in the selected state
    int floor = -1;            // writer: only the entities of this floor (kAllFloors, -1: every floor)
    float ltScale = 0.0f;      // reader: $LTSCALE (100 when missing or below 0.001); writer: $LTSCALE and the terminators' scale
    float extMin[3] = {0, 0, 0};  // reader: $EXTMIN; writer: the extents' minimum after the shift (0, 0)
    float extMax[3] = {0, 0, 0};  // reader: $EXTMAX; writer: the extents' maximum after the shift
    float limMin[3] = {0, 0, 0};  // reader: $LIMMIN
    float limMax[3] = {0, 0, 0};  // reader: $LIMMAX
    float originX = 0.0f;      // writer: what is subtracted from every coordinate
    float originY = 0.0f;
};
