// The delete tool (kToolKindDelete): removes the entity under a click, or everything
// of the current floor and layer inside a dragged window, without asking;
// Edit/Undo brings the deleted entities back. Composite objects go as a
// whole: a click on any of their lines deletes the object with its children.
#pragma once

#include "tools/draw_tool.h"

class CDeleteTool : public CDrawTool {
public:
    CDeleteTool();

    void OnLButtonDown(CQuorvelView* view, unsigned flags, qv::Point point) override;
    void OnMouseMove(CQuorvelView* view, unsigned flags, qv::Point point) override;
    void OnLButtonUp(CQuorvelView* view, unsigned flags, qv::Point point) override;
    // The window being dragged drawn again after a repaint, where its
    // corners' model points now lie.
    void RedrawFeedback(CQuorvelView* view) override;

    // The deletions, for a window from `a` to `b` and for a click, both in
    // logical pixels. Each refuses a protected drawing with its message.
    void DeleteInWindow(CQuorvelView* view, qv::Point a, qv::Point b);
    void DeleteAtPoint(CQuorvelView* view, qv::Point point);

    int pressArmed = 0;  // a press in the view has started and not ended

    // The one delete tool object.
    static CDeleteTool& Instance();
};
