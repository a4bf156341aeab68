// The input of the tools that draw an object along a run of corners (the
// wall and the stairs): each click adds a corner at the grid node, a click on
// the previous corner ends the run and makes the object, the right button
// takes the last corner back, and a tool switch drops the run. The run is
// shown inverted as fixed segments with a rubber line to the cursor, the
// grid marker and the length of the segment to the marker's node.
//
// A run holds at most 39 corners: every click while 39 are held, the one
// that would end the run included, is refused with a message, so a run made
// by clicks has at most 38 corners.
#pragma once

#include "tools/arch/plan_input.h"
#include "tools/draw_tool.h"

class CQuorvelView;

class CCornerRunTool : public CDrawTool {
public:
    // The segment length goes with the grid marker, which the base erases
    // (a zoom ends the tool so and keeps its step).
    void EndTool(CQuorvelView* view) override;
    void OnLButtonDown(CQuorvelView* view, unsigned flags, qv::Point point) override;
    void OnLButtonUp(CQuorvelView* view, unsigned flags, qv::Point point) override;
    void OnMouseMove(CQuorvelView* view, unsigned flags, qv::Point point) override;
    void OnRButtonDown(CQuorvelView* view, unsigned flags, qv::Point point) override;
    // Edit/Undo drops the run first.
    void OnEditUndo(CQuorvelView* view) override;
    // The rubber line, the grid marker, the segments fixed so far and the
    // segment length drawn again after a repaint, where they now lie.
    void RedrawFeedback(CQuorvelView* view) override;
    // No segment length taken as shown, no run ended.
    void ForgetHeldEntities() override
    {
        labelShown = 0;
        endFlag = 0;
    }

    // The click that adds a corner, or sets endFlag on the previous corner.
    void AddCorner(CQuorvelView* view, qv::Point point);
    // The click that ended the run: the run erased, the object made from
    // the ToolStep corners, the tool back at step 0.
    void CreateFromRun(CQuorvelView* view);
    // Drops the run: everything it shows erased, the tool back at step 0.
    void CancelRun(CQuorvelView* view);
    // The segment length shown erased (drawn again over itself), if any.
    void EraseLengthLabel(CQuorvelView* view);

    int endFlag = 0;     // the click on the previous corner ended the run
    int labelShown = 0;  // the segment length is on screen at labelPoint

protected:
    // `startPrompt` is shown when the tool is back at its first step.
    CCornerRunTool(int kind, const char* startPrompt);
    // Adds the object of the `ToolStep` corners to the drawing and draws it;
    // the run's feedback is already erased.
    virtual void AddObject(CQuorvelView* view) = 0;
    // The object of the corners as x, y values, untagged: subtype
    // stairsShapeLow + 10 x considerWallThickness, word2 setubiItem, first
    // float the height, second `aux2`. Null when it was refused.
    Entity* AddRun(CQuorvelView* view, int type, COLORREF colour, float aux2);

private:
    const char* startPrompt_;
};
