// The point tool (kToolKindPoint): point entities (type 10, tags 10, 20), one
// row each in the general palette: 0 任意点 (where the user clicks), 1 座標入力
// (a picked point moved by ToolSettings::coordOffsetX and coordOffsetY),
// 2 交点 (the intersections of two picked elements), 3 移動点 (a point on a
// line moved along it by ToolSettings::offsetDistance), 4 構成点 (the
// characteristic points of a picked element, undone together).
#pragma once

#include <vector>

#include "model/held_entity.h"
#include "tools/draft/drafting_frame.h"
#include "tools/edit_support.h"

// The most intersections of one pair of elements.
inline constexpr int kMaxIntersections = 10;

// The intersections of two elements (lines 20, 21, 22, splines 24,
// free-hand curves 26, circles 30 and arcs 31, in either order), at most
// kMaxIntersections, in the order found: lines meet at their extensions;
// a line of type 20 meets circles and arcs only on its segment; splines
// and free-hand curves meet along their chords and segments; arcs only on
// their span. `hasRule` is false for a pair of curves (24 and 26 in any
// combination) and for types outside these.
std::vector<EditPoint> IntersectElements(const Entity& a, const Entity& b, bool* hasRule);

// The characteristic points of an element: a line's two ends, a spline's
// points, a circle's centre, an arc's centre and then the ends of its span
// counter-clockwise, a text's insertion point; none for other types.
std::vector<EditPoint> ConstructionPoints(const Entity& e);

class CPointTool : public CDraftTool {
public:
    CPointTool();
    static CPointTool& Instance();

    // The element picked first in rows 2 and 3 (null while none is held)
    // and the PickFilter of row 3's next pick.
    HeldEntity firstElement;
    int pickFilter = -50;

protected:
    void Click(CQuorvelView* view, unsigned flags, qv::Point point) override;
    // The right button keeps a first pick.
    void RightButton(CQuorvelView*) override {}
    void CancelStep(CQuorvelView* view) override;
    bool LostHeldEntity() const override;
    void ForgetHeldEntities() override { firstElement = nullptr; }
    bool HasOperationBox(int row) const override { return row == 1 || row == 3; }

private:
    void PlacePoint(CQuorvelView* view, qv::Point point);
    void PlaceOffsetPoint(CQuorvelView* view, qv::Point point);
    void PickIntersection(CQuorvelView* view, qv::Point point);
    void MovePointOnLine(CQuorvelView* view, qv::Point point);
    void PlaceConstructionPoints(CQuorvelView* view, qv::Point point);
    // The first pick held, or null when it has left the drawing.
    Entity* HeldFirst(CQuorvelView* view);

    // Row 3: where the line was picked, which tells the side the point
    // moves to.
    ToolModelPoint lineClick_;
};
