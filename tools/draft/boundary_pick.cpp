/*
 * Grows an outline by a chain of crossings: Pick finds the entity and hands it to Add, which takes
 * the first one as it is and a later one when it meets the element before it. The element and
 * vertex lists grow together, and Release or Forget empties both. Two free functions read stored
 * entities for users of an outline: the way along an arc and the points of a polygon.
 */
#include "tools/draft/boundary_pick.h"

#include <algorithm>

#include "model/entity.h"
#include "model/geometry.h"
#include "tools/draft/drafting_frame.h"
#include "tools/draw_tool.h"

namespace {

bool ClosedByItself(const Entity& e) { return e.type == kEntityCircle || e.type == kEntityPolygon; }

}  // namespace

BoundaryPick::Result BoundaryPick::Pick(CDrawTool& tool, CQuorvelView* view, qv::Point point, int filter)
{
    if (Lost())
        Release(view);
    float x = 0.0f, y = 0.0f;
    // With 20 elements held no search is made; the null goes on to Add, which beeps and refuses
    // it.
    Entity* picked = Count() < kMaxElements ? EditPickEntity(view, filter, point, &x, &y) : nullptr;
    return Add(tool, view, picked, x, y);
}

BoundaryPick::Result BoundaryPick::Add(CDrawTool& tool, CQuorvelView* view, Entity* picked, float x, float y)
{
    if (Count() >= kMaxElements || picked == nullptr) {
        CDraftTool::Beep(view);
        return Result::refused;
    }
    if (elements_.empty()) {
        closed_ = false;
        elements_.push_back(picked);
        // The placeholder for vertex 0 keeps the index of a vertex equal to that of its element.
        vertices_.assign(1, EditPoint{});
        firstPick_ = {x, y};
        SetStateAndDraw(view, picked, kStateFirstBoundary);
        return ClosedByItself(*picked) ? Result::single : Result::added;
    }
    float ix = x, iy = y;
    if (ClosedByItself(*picked) || tool.IntersectEntities(elements_.back(), picked, &ix, &iy) == 0) {
        CDraftTool::Beep(view);
        return Result::refused;
    }
    // The closing pick adds no element: lines picked as A, B, C, A leave three elements, with the
    // crossing of C and A in vertex 0.
    if (picked == elements_.front().get()) {
        vertices_[0] = {ix, iy};
        closed_ = true;
        return Result::closed;
    }
    elements_.push_back(picked);
    vertices_.push_back({ix, iy});
    SetStateAndDraw(view, picked, kStatePicked);
    return Result::added;
}

bool BoundaryPick::Lost() const
{
    return std::find(elements_.begin(), elements_.end(), nullptr) != elements_.end();
}

void BoundaryPick::Release(CQuorvelView* view)
{
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        Entity* e = elements_[i];
        // An element picked twice is drawn once.
        if (std::find(elements_.begin(), elements_.begin() + static_cast<std::ptrdiff_t>(i), e) !=
            elements_.begin() + static_cast<std::ptrdiff_t>(i))
            continue;
        if (CDraftTool::InDrawing(view, e))
            SetStateAndDraw(view, e, kStateNormal);
    }
    Forget();
}

void BoundaryPick::Forget()
{
    elements_.clear();
    vertices_.clear();
    closed_ = false;
}

int BoundaryArcDirection(const Entity& arc, const EditPoint& vertex)
{
    const EditArc a = ArcOf(arc);
    const EditPoint s = a.StartPoint(), e = a.EndPoint();
    double fromStart = 0.0, fromEnd = 0.0;
    // For a counter-clockwise arc from 0 to 90 degrees entered at 80, the way from the start spans
    // 80 degrees and the way back from the end 10, so the result is -1. Equal lengths keep the
    // arc's own direction.
    CalcArcLength(a.direction, s.x, s.y, vertex.x, vertex.y, a.cx, a.cy, &fromStart);
    CalcArcLength(-a.direction, e.x, e.y, vertex.x, vertex.y, a.cx, a.cy, &fromEnd);
    return fromEnd < fromStart ? -a.direction : a.direction;
}

std::vector<EditPoint> PolygonPoints(const Entity& polygon)
{
    std::vector<EditPoint> points;
    // Values are read as x, y pairs; a last value without a partner is left out.
    for (std::size_t i = 0; i + 1 < polygon.values.size(); i += 2)
        points.push_back({polygon.values[i], polygon.values[i + 1]});
    return points;
}
