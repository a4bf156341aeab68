// The box and polygon tool (kToolKindBox), one row each in the general
// palette: 0 ボックス (a box by two corners, or of the box's typed size and
// angle at one click), 1 平行四辺形 (a base line and a point of the opposite
// side), 2 多角形 (a regular polygon by centre, radius point and direction,
// or of the polygon box's typed size at one click). The view's right-button
// menu offers numeric input of the radius and the direction in row 2.
//
// Every outline is one type-90 entity: its vertices x, y in order and the
// first one again (no tags).
#pragma once

#include <vector>

#include "tools/draft/drafting_frame.h"
#include "tools/edit_support.h"

// The vertices of a regular polygon: vertex i at centre + radius (cos a, sin
// a), a = i x 360 / n + firstDegrees.
std::vector<EditPoint> RegularPolygon(const EditPoint& centre, double radius, int vertices, double firstDegrees);

// The corners of a box of the typed size at the anchor point: centred on it
// (anchor 0) or with its lower-left corner there (any other anchor), turned
// by `degrees` about the anchor; lower left first, running up first.
std::vector<EditPoint> TypedBox(const EditPoint& anchor, double width, double height, int anchorKind,
                                double degrees);

class CPolyTool : public CDraftTool {
public:
    CPolyTool();
    static CPolyTool& Instance();

    // The right-button menu's "キャンセル" and a cancelled numeric input.
    void OnMenuCancel(CQuorvelView* view) override;

protected:
    void Click(CQuorvelView* view, unsigned flags, qv::Point point) override;
    void Move(CQuorvelView* view, unsigned flags, qv::Point point) override;
    void RightButton(CQuorvelView* view) override;
    void CancelStep(CQuorvelView* view) override;
    bool HasOperationBox(int row) const override { return row == 0 || row == 2; }
    // The rubber band from point 0, the parallelogram's base end at point 1.
    void KeepPixelsInStep(CQuorvelView* view) override;

private:
    void ClickBox(CQuorvelView* view, qv::Point point);
    void ClickTypedBox(CQuorvelView* view, qv::Point point);
    void ClickParallelogram(CQuorvelView* view, qv::Point point);
    void ClickPolygon(CQuorvelView* view, qv::Point point);
    void ClickTypedPolygon(CQuorvelView* view, qv::Point point);
    // The fourth corner of the parallelogram from the point on the side
    // opposite the base.
    EditPoint ParallelogramCorner(const EditPoint& p3) const;
    bool ByMouse() const;
    void EraseAll(CQuorvelView* view);
    // The closed outline through the points (the first repeated), made by
    // the frame's creation.
    static Entity* CreateOutline(CQuorvelView* view, int subtype, const std::vector<EditPoint>& points);
    std::vector<qv::Point> Pixels(CQuorvelView* view, const std::vector<EditPoint>& points, bool close) const;

    RubberFigure cross_;
    RubberFigure rubber_;   // rubber line, radius line or box
    RubberFigure circle_;
    RubberFigure outline_;  // parallelogram or polygon preview
    int vertices_ = 3;
    bool cursorMoved_ = false;
    bool byMouse_ = true;
};
