// The equipment tool (kToolKindEquipment): a symbol (type 140) of the category and item
// chosen in the equipment palette, aligned on its reference point. Before
// the first click the symbol's outline follows the cursor from grid node to
// grid node (only while the grid is shown); the first click gives the
// insertion point, then the outline turns about it with the cursor in steps
// of 10 degrees and the second click fixes the direction. The document
// builds the symbol's paints, lines and circles as its children.
#pragma once

#include <cstdint>

#include "tools/draw_tool.h"

class CSetubiTool : public CDrawTool {
public:
    CSetubiTool();
    static CSetubiTool& Instance();

    void OnLButtonDown(CQuorvelView* view, unsigned flags, qv::Point point) override;
    void OnLButtonUp(CQuorvelView* view, unsigned flags, qv::Point point) override;
    void OnMouseMove(CQuorvelView* view, unsigned flags, qv::Point point) override;
    // Back to the first step; with ToolStepState::cancelAll set (a tool
    // switch) the outline goes too.
    void OnRButtonDown(CQuorvelView* view, unsigned flags, qv::Point point) override;
    // Edit/Undo drops the symbol being placed first.
    void OnEditUndo(CQuorvelView* view) override;

    // The direction of the symbol for the cursor at (x, y) seen from the
    // insertion point (x0, y0), y upwards: the angle from east counter-
    // clockwise, 180 more for the right-hand reference points (右上, 右下),
    // cut down to a multiple of 10 (0..530). The tool measures it between
    // the two points' pixels.
    static float DirectionAngle(float x0, float y0, float x, float y, int anchor);

private:
    // The outline rebuilt when the palette's category, item, reference point
    // or wall-thickness option changed since it was built (what was shown of
    // the old one erased first).
    void UpdateOutline(CQuorvelView* view);
    void TrackOutline(CQuorvelView* view, qv::Point point);
    void RotateOutline(CQuorvelView* view, qv::Point point);
    void Click(CQuorvelView* view, qv::Point point);
    // The outline on screen erased: turned about the insertion point while
    // ToolStep is 1, else at the grid marker.
    void EraseOutline(CQuorvelView* view);

    // What the outline was built from; -1 before the first build.
    int builtCategory_ = -1;
    int builtItem_ = -1;
    int builtAnchor_ = -1;
    float builtWall_ = -1.0f;  // the wall thickness taken into account, 0 none
};
