// The line tool (kToolKindLine): straight lines and their variants, one row
// each in the general palette: 0 直線 (two clicks), 1 水平線 and 2 垂直線
// (guide lines across the whole drawing, one click), 3 平行線 (a parallel at
// ToolSettings::offsetDistance of a picked line), 4 角度指定 (a line at
// ToolSettings::angleLineAngle from a picked point or line end), 5 折れ線 and
// 6 水平垂直 (runs of segments, the second with horizontal and vertical
// segments in turn), 7 幅付き線 (a run with offset lines at
// ToolSettings::widthLineLeft and widthLineRight, joined at the corners),
// 8 接線 (a line touching one or two circles).
//
// Every segment and offset line is its own type-20 entity (tags 10, 20, 11,
// 22). A run ends with the right button, a double click or a switch.
#pragma once

#include <optional>

#include "model/held_entity.h"
#include "tools/draft/drafting_frame.h"
#include "tools/edit_support.h"

// A line of `type` (20, 21 or 22) from (x1, y1) to (x2, y2), tagged 10, 20,
// 11, 22, made by the frame's creation.
Entity* CreateLine(CQuorvelView* view, int type, double x1, double y1, double x2, double y2,
                   bool discardUndo = true);

// A circle for the tangent construction.
struct TangentCircle {
    double cx = 0.0;
    double cy = 0.0;
    double r = 0.0;
};

// The tangent from point P to the circle that touches it nearer to `click`
// (the second tangent point when both are equally near): P and the
// tangent point. None when P lies inside or on the circle.
std::optional<EditSegment> TangentFromPoint(const EditPoint& p, const TangentCircle& circle, const EditPoint& click);

// The tangent to two circles picked at `click1` on the first and `click2` on
// the second: an inner tangent when the line through the two clicks crosses
// the segment between the centres, else an outer one; of each pair the line
// whose touch points lie nearest the clicks. It runs from the larger circle
// (the first one when the radii differ by less than 0.05) to the smaller.
// None when the circles overlap, touch or nest.
std::optional<EditSegment> TangentOfCircles(const TangentCircle& c1, const EditPoint& click1,
                                            const TangentCircle& c2, const EditPoint& click2);

class CLineTool : public CDraftTool {
public:
    CLineTool();
    static CLineTool& Instance();

    void OnLButtonDblClk(CQuorvelView* view, unsigned flags, qv::Point point) override;

    // The reference line of row 3 and the first pick of row 8 (null while
    // none is held).
    HeldEntity referenceLine;
    HeldEntity tangentPick[2];
    // The offset lines made by the previous segment of a line with width
    // (left, right), null where none was made.
    HeldEntity previousOffset[2];

protected:
    void Click(CQuorvelView* view, unsigned flags, qv::Point point) override;
    void Move(CQuorvelView* view, unsigned flags, qv::Point point) override;
    void RightButton(CQuorvelView* view) override;
    void CancelStep(CQuorvelView* view) override;
    bool LostHeldEntity() const override;
    void ForgetHeldEntities() override;
    bool HasOperationBox(int row) const override { return row == 3 || row == 4 || row == 7; }
    const char* TypedField() const override;
    // The rubber band of rows 0 and 5 to 7 starts at point 0.
    void KeepPixelsInStep(CQuorvelView* view) override;

private:
    void ClickStraight(CQuorvelView* view, qv::Point point);
    void ClickGuide(CQuorvelView* view, qv::Point point, bool horizontal);
    void ClickParallel(CQuorvelView* view, qv::Point point);
    void ClickAngle(CQuorvelView* view, qv::Point point);
    void ClickPolyline(CQuorvelView* view, qv::Point point, bool withWidth);
    void ClickOrthogonal(CQuorvelView* view, qv::Point point, bool withWidth);
    void ClickTangent(CQuorvelView* view, qv::Point point);
    // A segment of a run from (x[0], y[0]) to `end`: the centre line unless a
    // line with width leaves it out, and the offset lines of a line with
    // width.
    void MakeRunSegment(CQuorvelView* view, const EditPoint& end, bool withWidth);
    // The orthogonal rubber line to the cursor.
    void DrawOrthogonalRubber(CQuorvelView* view, qv::Point cursor);
    bool OrthogonalRow() const;
    // Ends an open run or pick: figures erased, held entities normal again.
    void EndStep(CQuorvelView* view);

    RubberFigure cross_;
    RubberFigure rubber_;
    // The axis lock of the horizontal-vertical run: 0 free, 1 the next
    // segment horizontal, 2 vertical; the axis of the rubber line shown:
    // true horizontal.
    int axisLock_ = 0;
    bool horizontalAxis_ = true;
    bool tangentIsCircle_[2] = {false, false};
};
