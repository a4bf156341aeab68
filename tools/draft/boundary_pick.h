// A closed region picked element by element, as the perimeter and area
// dimensions and the hatch and fill tool take it: lines, guide lines and
// arcs, each meeting the one before, closed by picking the first one again;
// or a single circle or polygon, a closed region by itself.
//
// Vertex i is where element i - 1 meets element i; vertex 0, where the last
// element meets the first, is set when the outline closes. Element i runs
// from vertex i to vertex i + 1 (the last back to vertex 0). The first
// element is kept in state 4 (EntityState: first boundary element), the
// others in state 1, and drawn so, until Release. An element that leaves
// the drawing while the outline is open takes the outline with it: the pick
// is then empty, and the next one starts a new outline.
#pragma once

#include <vector>

#include "model/held_entity.h"
#include "platform/gdi_objects.h"
#include "tools/edit_support.h"

class CDrawTool;
class CQuorvelView;
struct Entity;

class BoundaryPick {
public:
    // A region has at most this many elements; one more is refused.
    static constexpr int kMaxElements = 20;

    enum class Result {
        refused,  // with a beep: nothing changed
        added,    // the element joins the outline, which is still open
        closed,   // the first element picked again: vertex 0 set
        single,   // a circle or polygon as the first element
    };

    // The element under the view point that the PickFilter admits (picked
    // whatever the snap setting), at its snapped point: refused with a beep
    // when 20 elements are held, nothing is there, or a later element does
    // not meet the one before it (CDrawTool::IntersectEntities nearest the
    // pick point; circles and polygons never do).
    Result Pick(CDrawTool& tool, CQuorvelView* view, qv::Point point, int filter);
    // Every element back to state 0 and drawn normally; nothing held.
    void Release(CQuorvelView* view);
    // Nothing held, nothing drawn and no state changed: for a drawing that
    // is going away.
    void Forget();

    int Count() const { return Lost() ? 0 : static_cast<int>(elements_.size()); }
    bool Empty() const { return Count() == 0; }
    const std::vector<HeldEntity>& Elements() const { return elements_; }
    // Vertex i; vertex 0 is (0, 0) until the outline closes.
    const std::vector<EditPoint>& Vertices() const { return vertices_; }
    // Whether the outline was closed on its first element.
    bool Closed() const { return closed_; }
    // The snapped point of the pick of the first element.
    EditPoint FirstPick() const { return firstPick_; }

private:
    // Whether an element has left the drawing.
    bool Lost() const;

    std::vector<HeldEntity> elements_;
    std::vector<EditPoint> vertices_;
    Result Add(CDrawTool& tool, CQuorvelView* view, Entity* picked, float x, float y);

    EditPoint firstPick_;
    bool closed_ = false;
};

// The way an outline runs along an arc (type 31) that it enters at the
// vertex: the arc's own direction (+1 counter-clockwise, -1 clockwise), or
// the opposite one when the vertex lies nearer the arc's end, measured back
// against the arc, than its start, measured forward along it.
int BoundaryArcDirection(const Entity& arc, const EditPoint& vertex);

// The points of a polygon (type 90), closing repeat included.
std::vector<EditPoint> PolygonPoints(const Entity& polygon);
