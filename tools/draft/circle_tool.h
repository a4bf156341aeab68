// The circle and arc tool (kToolKindCircle), one row each in the general
// palette: 0 円(半径) (centre and radius point, or a circle of
// ToolSettings::circleRadius at one click), 1 円(直径) (the two ends of a
// diameter), 2 ３点円 (three points), 3 円弧(半径) (centre, radius point,
// start and end; or an arc of the arc box's radius and angles at one click),
// 4 円弧(直径) (a diameter, start and end), 5 ３点円弧 (start, end and a
// point of the arc).
//
// Circles are type 30 (tags 10, 20, 40: centre and radius), arcs type 31
// (tags 10, 20, 40, 50, 51: centre, radius, start and end angle in degrees;
// subtype 1 counter-clockwise, -1 or 0 clockwise). The view's right-button
// menu offers numeric input for the radius (row 0; rows 3 and 4 at their
// radius), the start angle and the angle from the start (rows 3 and 4).
#pragma once

#include "tools/draft/drafting_frame.h"
#include "tools/edit_support.h"

// A circle (30) or an arc (31) of the given subtype, made by the frame's
// creation.
Entity* CreateCircle(CQuorvelView* view, double cx, double cy, double r);
Entity* CreateArc(CQuorvelView* view, double cx, double cy, double r, double startDeg, double endDeg, int subtype);
// Whether two angles in degrees are the same direction.
bool SameDirection(double a, double b);

class CCircleTool : public CDraftTool {
public:
    CCircleTool();
    static CCircleTool& Instance();

    // The right-button menu's "キャンセル" and a cancelled numeric input.
    void OnMenuCancel(CQuorvelView* view) override;

    // The sense of the arc by mouse as the cursor has gone round (1
    // counter-clockwise, -1 clockwise, 0 not yet known) and the quadrant of
    // the last preview counted from the start (0..3).
    int direction = 0;
    int quadrant = 0;

protected:
    void Click(CQuorvelView* view, unsigned flags, qv::Point point) override;
    void Move(CQuorvelView* view, unsigned flags, qv::Point point) override;
    void RightButton(CQuorvelView* view) override;
    void CancelStep(CQuorvelView* view) override;
    bool HasOperationBox(int row) const override { return row == 0 || row == 3; }
    // The rubber band from point 0 (from the centre once an arc's radius is
    // set), the second of three points at point 1, the arc's start at
    // point 0.
    void KeepPixelsInStep(CQuorvelView* view) override;

private:
    void ClickFixed(CQuorvelView* view, qv::Point point);
    void ClickTwoPoints(CQuorvelView* view, qv::Point point);
    void ClickThreePoints(CQuorvelView* view, qv::Point point);
    void ClickArcByMouse(CQuorvelView* view, qv::Point point);
    void PreviewCircle(CQuorvelView* view, qv::Point cursor);
    void PreviewThreePoints(CQuorvelView* view, qv::Point cursor);
    void PreviewArc(CQuorvelView* view, qv::Point cursor);
    // The point where the ray from the arc's centre through (x, y) meets its
    // circle ((cx + r, cy) for the centre itself).
    EditPoint Project(double x, double y) const;
    void EraseAll(CQuorvelView* view);
    // The row's sequence: by mouse, or one click of the typed radius.
    bool ByMouse() const;

    RubberFigure cross1_;
    RubberFigure cross2_;
    RubberFigure line_;
    RubberFigure circle_;
    RubberFigure arc_;
    // The circle of the arc by mouse (model millimetres).
    EditPoint centre_;
    double radius_ = 0.0;
    // How the open sequence began: by mouse or not.
    bool byMouse_ = true;
};
