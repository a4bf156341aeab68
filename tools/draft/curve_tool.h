// The curve tool (kToolKindCurve), one row each in the general palette:
// 0 ベジェ曲線 (a spline, type 24, through up to 39 clicked points, made by
// the right button), 1 連続円弧 (a chain of arcs, type 31, each through
// three points, the next starting where the last ended), 2 自由曲線 (a
// free-hand curve, type 26, dragged with the mouse, at most 3000 points).
#pragma once

#include <vector>

#include "model/tool_settings.h"
#include "tools/draft/drafting_frame.h"
#include "tools/edit_support.h"

// The most points of a spline and of a free-hand curve.
inline constexpr int kMaxSplinePoints = 39;
inline constexpr int kMaxFreehandPoints = 3000;

class CCurveTool : public CDraftTool {
public:
    CCurveTool();
    static CCurveTool& Instance();

    // Row 2 starts its stroke at the press.
    void OnLButtonDown(CQuorvelView* view, unsigned flags, qv::Point point) override;
    // The stroke drawn so far drawn again after a repaint, with the other
    // figures.
    void RedrawFeedback(CQuorvelView* view) override;

    // The stroke of row 2 in model millimetres while the button is down.
    std::vector<EditPoint> stroke;
    bool strokeActive = false;

protected:
    void Click(CQuorvelView* view, unsigned flags, qv::Point point) override;
    void Move(CQuorvelView* view, unsigned flags, qv::Point point) override;
    void RightButton(CQuorvelView* view) override;
    void CancelStep(CQuorvelView* view) override;
    bool ShowsSnapMarker() const override { return ToolSubMode != kCurveRowFreehand; }
    // The arc's rubber start at point 0.
    void KeepPixelsInStep(CQuorvelView* view) override;

private:
    void ClickSplinePoint(CQuorvelView* view, qv::Point point);
    // Makes the spline of the points entered (at least two), then waits for
    // a new one.
    void CreateSpline(CQuorvelView* view);
    void ClickArcPoint(CQuorvelView* view, qv::Point point);
    void FinishFreehand(CQuorvelView* view);
    void EraseAll(CQuorvelView* view);
    // The stroke of row 2 from its point i to its next, in the pen of the
    // new curve.
    void DrawStroke(CQuorvelView* view, std::size_t from);
    // The spline through the entered points and (x, y), as view pixels.
    std::vector<qv::Point> SplinePixels(CQuorvelView* view, float x, float y) const;

    RubberFigure cross1_;
    RubberFigure cross2_;
    RubberFigure preview_;
};
