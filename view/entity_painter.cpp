/*
 * Paints plan entities by type and decides which paint pass each one belongs to. The pass
 * functions and the painters of one object, room or group walk the entities, test visibility and
 * hand each entity to DrawPrimitive, which switches on its type. A painter then resolves the draw
 * mode, derives colour and line style from it, maps model coordinates to pixels and strokes them,
 * often through StrokeEntityPolyline, which separates screen from printer. Some painters keep
 * their working lists in thread-local storage, so a list's contents last only until the next
 * entity of that kind on the same thread.
 */
#include "view/entity_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/entity.h"
#include "model/entity_list.h"
#include "model/geometry.h"
#include "model/settings_globals.h"
#include "model/spline.h"
#include "platform/checked_cast.h"
#include "view/dash_engine.h"
#include "view/dimension_painter.h"
#include "view/fill_painter.h"
#include "view/paint_style.h"
#include "view/text_painter.h"

namespace {

constexpr double kPi = 3.141592653589793;

// The vertex pairs of an entity's values.
int PairCount(const Entity& e) { return static_cast<int>(e.values.size() / 2); }

// The vertex pairs mapped into `pts`, which keeps its storage.
void MapPairs(const CQuorvelView& view, const Entity& e, int toDevice, std::vector<qv::Point>* pts)
{
    // Halving drops an odd value at the end, so the reads of 2 * i + 1 below stay inside the list.
    int n = PairCount(e);
    pts->clear();
    for (int i = 0; i < n; ++i)
        pts->push_back(MapPoint(view, e.values[2 * i], e.values[2 * i + 1], toDevice));
}

// A thin screen stroke through the points with a plain pen.
void StrokeScreenPolyline(qv::Dc& dc, std::span<const qv::Point> pts, const qv::Pen& pen)
{
    // The first point is read unconditionally below, so an empty span has to leave here. A single
    // point only moves the position and draws no line.
    if (pts.empty())
        return;
    ScopedPen selected(dc, pen);
    ScopedTransparent transparent(dc);
    dc.MoveTo(pts[0].x, pts[0].y);
    for (std::size_t i = 1; i < pts.size(); ++i)
        dc.LineTo(pts[i].x, pts[i].y);
}

// The screen width of the spline and guide line pens: the line type's width
// times the target (1 on the screen), at least the target on a printer.
int TargetWidth(const CQuorvelView& view, const LineStyle& line)
{
    // With a target of 4, a line width of 2 gives 8 and a width of 0 gives 4. On the screen, where
    // the target is 1, a width of 0 stays 0.
    int w = line.screenWidth * view.drawTarget;
    if (w == 0 && view.drawTarget > 1)
        w = view.drawTarget;
    return w;
}

// Draws a polyline on the screen or, when printing, as a printed path.
void StrokeEntityPolyline(const CQuorvelView& view, qv::Dc& dc, std::uint8_t* style,
                          std::span<const qv::Point> pts, const LineStyle& line, COLORREF colour, int width)
{
    // The width argument counts only on the screen; the printed path is given the line style and
    // not this width. Likewise the style pointer serves only the printed path.
    if (dc.IsPrinting())
        StrokePrintedPolyline(view, dc, style, pts, line, colour);
    else
        StrokeScreenPolyline(dc, pts, qv::Pen::Create(line.screenStyle, width, colour));
}

bool IsRoomChildType(int type)
{
    // PaintPassesOf and DrawRoomChildrenOf both ask this list, so the pass over all rooms and the
    // drawing of one room agree on the types. A type added here appears in both.
    switch (type) {
    case 20: case 21: case 22: case 24: case 26: case 27: case 40: case 41: case 50: case 70: case 71: case 80:
        return true;
    default:
        return false;
    }
}

bool IsObjectChildType(int type)
{
    // Unlike the room list, this one takes 10, 30, 31 and 90 and leaves out 41.
    switch (type) {
    case 10: case 20: case 21: case 22: case 24: case 26: case 27: case 30: case 31: case 40: case 50: case 70:
    case 71: case 80: case 90:
        return true;
    default:
        return false;
    }
}

bool Shown(const CQuorvelView& view, const Entity& e) { return view.GetDisplayState(e.floor, e.layer) != 0; }

// The fills of objects (equipment symbols) are left out in CAD drawing mode,
// whatever draws them: the paint passes, the painters of one object, and
// the tools that draw one child at once.
bool IsObjectFillLeftOut(const Entity& e)
{
    return e.type == kEntityPaint && e.ownerClass == kOwnerObject && CadMode != 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Dispatch and passes

void DrawPrimitive(const CQuorvelView& view, qv::Dc& dc, const Entity* entity, int mode, int toDevice,
                   std::uint8_t* style)
{
    // A null entity is accepted and draws nothing. Floor and layer visibility is not tested here;
    // callers that care must ask Shown first.
    if (!entity || IsObjectFillLeftOut(*entity))
        return;
    const Entity& e = *entity;
    switch (e.type) {
    case kEntityPoint: DrawPointEntity(view, dc, e, mode, toDevice, style); break;
    case kEntityLine: DrawLineEntity(view, dc, e, mode, toDevice, style); break;
    case kEntityHGuide:
    case kEntityVGuide: DrawGuideLineEntity(view, dc, e, mode, toDevice, style); break;
    case kEntitySpline: DrawSplineEntity(view, dc, e, mode, toDevice, style); break;
    case kEntityFreehand: DrawFreehandEntity(view, dc, e, mode, toDevice, style); break;
    case kEntityRoomOutline: DrawRoomOutlineEntity(view, dc, e, mode, toDevice, style); break;
    case kEntityCircle:
    case kEntityArc: DrawCircleArcEntity(view, dc, e, mode, toDevice, style); break;
    case kEntityText: DrawTextEntity(view, dc, e, mode, toDevice); break;
    case kEntityLeaderText: DrawLeaderTextEntity(view, dc, style, e, mode, toDevice); break;
    case kEntityDimension: DrawDimensionEntity(view, dc, mode, toDevice, e); break;
    case kEntityPaint: DrawPaintEntity(view, dc, e, mode, toDevice); break;
    case kEntityHatch: DrawHatchEntity(view, dc, e, mode, toDevice); break;
    case kEntityImage: DrawImageEntity(view, dc, e, mode, toDevice); break;
    case kEntityPolygon: DrawPolygonEntity(view, dc, e, mode, toDevice, style); break;
    default: break;
    }
}

void DrawEntity(int mode, qv::Dc& dc, const Entity* entity, const CQuorvelView& view, std::uint8_t* style)
{
    // No visibility test is made on this path, so an entity on a hidden floor or layer is drawn
    // too.
    DrawPrimitive(view, dc, entity, mode, 1, style);
}

void DrawEntityGroup(const CQuorvelView& view, std::uint8_t* style, qv::Dc& dc, const Entity* entity)
{
    // Visibility is tested for the leading entity alone; its children follow that result whatever
    // their own floor and layer.
    if (!entity || !Shown(view, *entity))
        return;
    DrawPrimitive(view, dc, entity, kDrawNormal, 1, style);
    // This relies on the children standing directly behind their parent in the list: the walk ends
    // at the first entity with another parent, even if more children came later.
    for (const Entity* e = entity->next; e && e->parent == entity; e = e->next)
        DrawPrimitive(view, dc, e, kDrawNormal, 1, style);
}

std::uint8_t PaintPassesOf(const Entity& e)
{
    // The result is a set of bits, since one entity can belong to several passes. It depends on
    // the entity's type, owner class and word3, and on the parent and its word3.
    std::uint8_t passes = 0;
    // A word3 of 0 puts the room in the first round, any other value in the second. The children
    // below follow their parent's word3, so they share its round.
    if (IsRoomType(e.type))
        passes |= e.word3 == 0 ? kPassRoomFills0 : kPassRoomFills1;
    if (e.ownerClass == kOwnerRoom && IsRoomChildType(e.type)) {
        // Children without a room are drawn in both rounds.
        if (!e.parent)
            passes |= kPassRoomChildren0 | kPassRoomChildren1;
        else
            passes |= e.parent->word3 == 0 ? kPassRoomChildren0 : kPassRoomChildren1;
    }
    if (e.type == kEntityWall)
        passes |= kPassWalls;
    if ((e.type >= kEntityFittingFirst && e.type <= kEntityFittingLast) || e.type == kEntityStairs ||
        e.type == kEntityStairs2 || e.type == kEntityPillar)
        passes |= kPassObjects;
    if (e.ownerClass == kOwnerObject && IsObjectChildType(e.type))
        passes |= kPassObjectChildren;
    // The owner test keeps this pass apart from the room and object child passes; without it a
    // child of type 50, say, would be drawn once by its own pass and again here.
    if ((e.ownerClass == kOwnerNone || e.ownerClass == kOwnerPart) && e.type >= 10 && e.type <= 90)
        passes |= kPassFree;
    return passes;
}

void DrawAllEntities(const CQuorvelView& view, std::uint8_t* style, qv::Dc& dc, int toDevice)
{
    // Despite the function's name, only the free pass is walked; room and object children have
    // their own functions. Each entity's state serves as its draw mode.
    ForEachInPass(view, kPassFree, [&](const Entity* e) {
        if (Shown(view, *e))
            DrawPrimitive(view, dc, e, e->state, toDevice, style);
    });
}

void DrawObjectChildren(const CQuorvelView& view, std::uint8_t* style, qv::Dc& dc, int toDevice)
{
    // As in the free pass, the mode comes from each entity's own state, whereas
    // DrawObjectChildrenOf applies one mode given by the caller.
    ForEachInPass(view, kPassObjectChildren, [&](const Entity* e) {
        if (Shown(view, *e))
            DrawPrimitive(view, dc, e, e->state, toDevice, style);
    });
}

void DrawObjectChildrenOf(const CQuorvelView& view, std::uint8_t* style, qv::Dc& dc, const Entity* object,
                          int mode)
{
    if (!view.entities || !object)
        return;
    // The object's children follow it.
    for (const Entity* e = object->next; e && IsDescendantOf(e, object); e = e->next) {
        // The walk covers all descendants but draws direct children only. Deeper ones are skipped
        // rather than ending the loop, so a direct child standing behind a grandchild is still
        // reached.
        if (e->ownerClass != kOwnerObject || e->parent != object || !IsObjectChildType(e->type) ||
            !Shown(view, *e))
            continue;
        DrawPrimitive(view, dc, e, mode, 1, style);
    }
}

void DrawRoomChildren(const CQuorvelView& view, std::uint8_t* style, qv::Dc& dc, int toDevice, int round)
{
    // Any round other than 0 means the second one. A child without a parent is in both passes, so
    // running both rounds draws it twice.
    ForEachInPass(view, round == 0 ? kPassRoomChildren0 : kPassRoomChildren1, [&](const Entity* e) {
        if (Shown(view, *e))
            DrawPrimitive(view, dc, e, e->state, toDevice, style);
    });
}

void DrawRoomChildrenOf(const CQuorvelView& view, std::uint8_t* style, qv::Dc& dc, const Entity* room, int mode)
{
    if (!view.entities || !room)
        return;
    // The room's children follow it.
    for (const Entity* e = room->next; e && IsDescendantOf(e, room); e = e->next) {
        // The type and owner tests match those of PaintPassesOf, but the round plays no part: one
        // room's children are drawn in a single walk, with the caller's mode.
        if (e->ownerClass != kOwnerRoom || e->parent != room || !IsRoomChildType(e->type) || !Shown(view, *e))
            continue;
        DrawPrimitive(view, dc, e, mode, 1, style);
    }
}

// ---------------------------------------------------------------------------
// Painters

void DrawPointEntity(const CQuorvelView& view, qv::Dc& dc, const Entity& e, int mode, int toDevice,
                     std::uint8_t*)
{
    // Both values are read below as arguments to TaggedValue, whatever tags the entity carries, so
    // they must exist.
    if (e.values.size() < 2)
        return;
    mode = ResolveDrawMode(view, e, mode);
    COLORREF colour = DrawModeColour(view, mode, e.colour);
    LineStyle line = DecodePenAttr(e.word3, mode);
    qv::Point p = MapPoint(view, TaggedValue(e, kTagX, e.values[0]), TaggedValue(e, kTagY, e.values[1]), toDevice);
    // Around a point at (10, 10) the box runs from 9 to 12, the right and bottom bounds lying one
    // past the last pixel.
    qv::Rect box{p.x - 1, p.y - 1, p.x + 2, p.y + 2};
    int width = line.screenWidth;
    if (dc.IsPrinting()) {
        width = PrintedWidthPixels(view, line.printedWidth);
        if (e.subtype == 0) {
            // On paper a point of subtype 0 grows with the zoom: 30 gives h = 10 and a box 20
            // pixels wide. The zoom is limited before the conversion to keep it in int range.
            // Other subtypes keep the small box.
            int h = qv::ClampCast(std::clamp(static_cast<double>(view.zoom), 0.0, static_cast<double>(kMaxMappedPixel))) / 3;
            box = qv::Rect{p.x - h, p.y - h, p.x + h, p.y + h};
        }
    }
    ScopedPen pen(dc, qv::Pen::Create(qv::PS_SOLID, width, colour));
    ScopedBrush brush(dc, qv::Brush::Solid(colour));
    dc.Ellipse(box.left, box.top, box.right, box.bottom);
    dc.Rectangle(box.left, box.top, box.right, box.bottom);
}

void DrawLineEntity(const CQuorvelView& view, qv::Dc& dc, const Entity& e, int mode, int toDevice,
                    std::uint8_t* style)
{
    if (e.values.size() < 4)
        return;
    // The ends are copied because clipping moves them; the entity itself stays unchanged.
    float x1 = TaggedValue(e, kTagX, e.values[0]), y1 = TaggedValue(e, kTagY, e.values[1]);
    float x2 = TaggedValue(e, kTagX2, e.values[2]), y2 = TaggedValue(e, kTagY2, e.values[3]);
    // Clipping works in model coordinates, against the visible rectangle held as xmin, ymin, xmax,
    // ymax. In print mode the full line goes on to the mapping.
    if (!view.printMode) {
        const float* r = view.visibleRect;
        auto inside = [r](float x, float y) { return x >= r[0] && x <= r[2] && y >= r[1] && y <= r[3]; };
        // This has to be settled before the clip call, which overwrites the ends and would make
        // outside points look as if they lay on the edge.
        const bool outside = !inside(x1, y1) && !inside(x2, y2);
        if (ClipLineToView(r[0], r[1], r[2], r[3], &x1, &y1, &x2, &y2) == 1)
            return;
        // Both ends outside, moved onto one crossing: only the line's
        // extension reaches the window. Nothing of the line shows, nor do
        // its grips (they would stand on the window's edge).
        if (outside && x1 == x2 && y1 == y2)
            return;
    }
    mode = ResolveDrawMode(view, e, mode);
    COLORREF colour = DrawModeColour(view, mode, e.colour);
    LineStyle line = DecodePenAttr(e.word3, mode);
    const qv::Point pts[2] = {MapPoint(view, x1, y1, toDevice), MapPoint(view, x2, y2, toDevice)};
    StrokeEntityPolyline(view, dc, style, pts, line, colour, line.screenWidth);
    // A line inside a room or object shows no grips; a free line and one whose parent is a part
    // do.
    if (e.state == kStateSelected && (!e.parent || e.parent->type == kEntityPart)) {
        view.DrawGripMark(dc, x1, y1, toDevice);
        view.DrawGripMark(dc, x2, y2, toDevice);
    }
}

void DrawGuideLineEntity(const CQuorvelView& view, qv::Dc& dc, const Entity& e, int mode, int toDevice,
                         std::uint8_t* style)
{
    if (e.values.size() < 2)
        return;
    mode = ResolveDrawMode(view, e, mode);
    COLORREF colour = DrawModeColour(view, mode, e.colour);
    LineStyle line = DecodePenAttr(e.word3, mode);
    // The point is mapped without the device step because the line is then stretched over the
    // total width or height in those same coordinates. Only afterwards are both ends converted. A
    // horizontal guide uses just the y, a vertical one just the x.
    qv::Point p = MapPoint(view, e.values[0], e.values[1], 0);
    qv::Point pts[2];
    if (e.type == kEntityHGuide) {
        pts[0] = qv::Point{0, p.y};
        pts[1] = qv::Point{view.totalWidth, p.y};
    } else {
        pts[0] = qv::Point{p.x, 0};
        pts[1] = qv::Point{p.x, view.totalHeight};
    }
    if (toDevice)
        for (qv::Point& q : pts)
            view.ToDevicePoint(&q);
    StrokeEntityPolyline(view, dc, style, pts, line, colour, TargetWidth(view, line));
}

void DrawSplineEntity(const CQuorvelView& view, qv::Dc& dc, const Entity& e, int mode, int toDevice,
                      std::uint8_t* style)
{
    int n = PairCount(e);
    if (n < 2)
        return;
    mode = ResolveDrawMode(view, e, mode);
    COLORREF colour = DrawModeColour(view, mode, e.colour);
    LineStyle line = DecodePenAttr(e.word3, mode);
    // Keeping the lists between calls saves an allocation per spline. They are refilled each time,
    // so no result carries over.
    static thread_local std::vector<PlanPoint> samples;
    static thread_local std::vector<qv::Point> pts;
    SampleSpline(e.values.data(), e.values.size() / 2, &samples);
    pts.clear();
    for (const PlanPoint& q : samples)
        pts.push_back(MapPoint(view, static_cast<float>(q.x), static_cast<float>(q.y), toDevice));
    StrokeEntityPolyline(view, dc, style, pts, line, colour, TargetWidth(view, line));
    // The grips stand on the stored points of the entity, not on the samples that make up the
    // drawn curve.
    if (e.state == kStateSelected)
        for (int i = 0; i < n; ++i)
            view.DrawGripMark(dc, e.values[2 * i], e.values[2 * i + 1], toDevice);
}

void DrawFreehandEntity(const CQuorvelView& view, qv::Dc& dc, const Entity& e, int mode, int toDevice,
                        std::uint8_t* style)
{
    if (PairCount(e) < 1)
        return;
    mode = ResolveDrawMode(view, e, mode);
    COLORREF colour = DrawModeColour(view, mode, e.colour);
    LineStyle line = DecodePenAttr(e.word3, mode);
    static thread_local std::vector<qv::Point> pts;
    // The stored points are joined directly, without sampling. A single point passes the test
    // above, but on the screen it produces no stroke.
    MapPairs(view, e, toDevice, &pts);
    StrokeEntityPolyline(view, dc, style, pts, line, colour, line.screenWidth);
}

void DrawRoomOutlineEntity(const CQuorvelView& view, qv::Dc& dc, const Entity& e, int mode, int toDevice,
                           std::uint8_t*)
{
    int n = PairCount(e);
    if (n < 2)
        return;
    mode = ResolveDrawMode(view, e, mode);
    COLORREF colour = DrawModeColour(view, mode, e.colour);
    int roomClass = e.subtype;
    double w = e.aux2;

    // The outline's vertices without the closing repeat and without
    // zero-length edges. The working lists keep their storage.
    static thread_local std::vector<double> xs, ys, ox, oy;
    // One list serves both the band and the closed paths. The band must be stroked before
    // closedPath clears the list, and the reference closedPath returns holds its points only until
    // its next call.
    static thread_local std::vector<qv::Point> pts;
    OutlineCorners(e, &xs, &ys);
    auto closedPath = [&](const std::vector<double>& px, const std::vector<double>& py) -> const std::vector<qv::Point>& {
        pts.clear();
        for (std::size_t i = 0; i < px.size(); ++i)
            pts.push_back(MapPoint(view, static_cast<float>(px[i]), static_cast<float>(py[i]), toDevice));
        // OutlineCorners leaves out the closing vertex, so the first point is repeated here to
        // draw the last edge. Four corners become five points.
        if (!pts.empty())
            pts.push_back(pts.front());
        return pts;
    };

    // These two classes get a band as wide as the mapped aux2, stroked along the stored vertices.
    // The thin contour lines follow afterwards and so lie on top of it.
    if (roomClass == 2 || roomClass == 3) {
        std::vector<qv::Point>& band = pts;
        MapPairs(view, e, toDevice, &band);
        int width = MapLength(view, static_cast<float>(w));
        ScopedPen pen(dc, qv::Pen::Geometric(qv::PS_SOLID, width, colour, qv::PS_ENDCAP_SQUARE, qv::PS_JOIN_MITER));
        dc.BeginPath();
        dc.Polyline(band.data(), static_cast<int>(band.size()));
        dc.EndPath();
        dc.StrokePath();
    }
    {
        ScopedPen pen(dc, qv::Pen::Geometric(qv::PS_SOLID, 1, colour, qv::PS_ENDCAP_SQUARE, qv::PS_JOIN_MITER));
        auto stroke = [&](const std::vector<qv::Point>& points) {
            if (points.size() < 2)
                return;
            dc.MoveTo(points[0].x, points[0].y);
            for (std::size_t i = 1; i < points.size(); ++i)
                dc.LineTo(points[i].x, points[i].y);
        };
        // Class 0 is a single line along the corners; the other classes get two contours, half the
        // width to either side. A width of 120 puts them at 60 and -60. Fewer than two corners
        // leave no edge to offset and fall back to the single path.
        if (roomClass == 0 || xs.size() < 2) {
            stroke(closedPath(xs, ys));
        } else {
            OffsetOutline(xs, ys, w / 2.0, &ox, &oy);
            stroke(closedPath(ox, oy));
            OffsetOutline(xs, ys, -w / 2.0, &ox, &oy);
            stroke(closedPath(ox, oy));
        }
    }
    if (e.state == kStateSelected) {
        // The loop runs over edges, so the last stored vertex gets no grip of its own; in a closed
        // outline it repeats the first. The edge from (0, 0) to (4000, 0) also gets a grip at
        // (2000, 0). A zero-length edge skips this, as its middle would fall on the vertex.
        for (int i = 0; i < n - 1; ++i) {
            float x = e.values[2 * i], y = e.values[2 * i + 1];
            float x2 = e.values[2 * i + 2], y2 = e.values[2 * i + 3];
            view.DrawGripMark(dc, x, y, toDevice);
            if (x != x2 || y != y2)
                view.DrawGripMark(dc, (x + x2) / 2.0f, (y + y2) / 2.0f, toDevice);
        }
    }
}

void DrawCircleArcEntity(const CQuorvelView& view, qv::Dc& dc, const Entity& e, int mode, int toDevice,
                         std::uint8_t* style)
{
    float cx = TaggedValue(e, kTagX), cy = TaggedValue(e, kTagY), r = TaggedValue(e, kTagRadius);
    float start = TaggedValue(e, kTagStartAngle), end = TaggedValue(e, kTagEndAngle);
    mode = ResolveDrawMode(view, e, mode);
    COLORREF colour = DrawModeColour(view, mode, e.colour);
    LineStyle line = DecodePenAttr(e.word3, mode);

    qv::Point a = MapPoint(view, cx - r, cy - r, toDevice);
    qv::Point b = MapPoint(view, cx + r, cy + r, toDevice);
    // The mapped corners can come out in either order, for instance when the mapping turns the y
    // axis, so the box is sorted before use.
    int left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    int top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);

    // Angles beyond int (or no number) are held at its ends: both ends
    // beyond one side make a full circle, like equal angles.
    int ts = qv::ClampCast(start), te = qv::ClampCast(end);
    // The test compares whole numbers, and 0 with 360 is a full turn in either order. The end
    // points of a real arc are still computed from the unrounded angles.
    bool full = e.type == kEntityCircle || ts == te || (ts == 0 && te == 360) || (ts == 360 && te == 0);
    bool printing = dc.IsPrinting();

    if (full && printing) {
        // Four Bezier curves need 13 points: the start, then three for each curve. Curve i begins
        // its three at 1 + 3 * i, so the last one uses 10 to 12.
        qv::Point p[13];
        EllipseToBeziers(left, top, right, bottom, p);
        int runs[kMaxDashRuns];
        const int width = PrintedWidthPixels(view, line.printedWidth);
        DashState dash;
        dash.dc = &dc;
        // Half the pen's width lies on either side of the path, so the margin grows with it: a
        // width of 40 asks for at least 42.
        dash.clipMargin = std::max(kPaintClipMargin, width + 2);
        SetDashPattern(&dash, PrintedDashRuns(view, line.dashType, runs), runs);
        // The dashes are first collected as a path, then stroked in one go with the wide pen. The
        // path must be closed before stroking, and the pattern is released only after its last
        // use.
        dc.BeginPath();
        DashMoveTo(&dash, p[0].x, p[0].y);
        for (int i = 0; i < 4; ++i)
            DrawDashedBezier(&dash, &p[1 + 3 * i]);
        dc.EndPath();
        StrokeWithGeometricPen(dc, style, colour, width);
        FreeDashPattern(&dash);
        return;  // a printed full circle shows no grips
    }

    // Equal start and end points make Arc draw the whole ellipse, which is what a full circle on
    // the screen relies on.
    qv::Point p1{left, top}, p2{left, top};
    if (!full) {
        // Arc is told to run counterclockwise below, so a clockwise arc has its ends exchanged:
        // from 90 to 30 degrees clockwise is drawn from 30 to 90.
        double a1 = (IsCounterClockwise(e.subtype) ? start : end) * kPi / 180.0;
        double a2 = (IsCounterClockwise(e.subtype) ? end : start) * kPi / 180.0;
        p1 = MapPoint(view, static_cast<float>(cx + r * std::cos(a1)), static_cast<float>(cy + r * std::sin(a1)),
                      toDevice);
        p2 = MapPoint(view, static_cast<float>(cx + r * std::cos(a2)), static_cast<float>(cy + r * std::sin(a2)),
                      toDevice);
    }
    int width = printing ? PrintedWidthPixels(view, line.printedWidth) : line.screenWidth;
    {
        ScopedPen pen(dc, qv::Pen::Create(line.screenStyle, width, colour));
        ScopedTransparent transparent(dc);
        // The previous direction is put back after the call, since the setting belongs to the
        // device context and would affect later arcs.
        int oldDirection = dc.SetArcDirection(qv::AD_COUNTERCLOCKWISE);
        dc.Arc(left, top, right, bottom, p1.x, p1.y, p2.x, p2.y);
        dc.SetArcDirection(oldDirection);
    }
    // Here any parent suppresses the grips, even a part, unlike for lines.
    if (e.state == kStateSelected && !e.parent)
        view.DrawEntityGrips(dc, &e, toDevice);
}

void DrawPolygonEntity(const CQuorvelView& view, qv::Dc& dc, const Entity& e, int mode, int toDevice,
                       std::uint8_t* style)
{
    int n = PairCount(e);
    if (n < 1)
        return;
    mode = ResolveDrawMode(view, e, mode);
    COLORREF colour = DrawModeColour(view, mode, e.colour);
    LineStyle line = DecodePenAttr(e.word3, mode);
    static thread_local std::vector<qv::Point> pts;
    MapPairs(view, e, toDevice, &pts);
    if (dc.IsPrinting()) {
        StrokePrintedPolyline(view, dc, style, pts, line, colour);
    } else if (line.lineType >= 5 && line.lineType <= 7) {
        ScopedPen pen(dc, qv::Pen::Geometric(qv::PS_SOLID, line.screenWidth, colour, qv::PS_ENDCAP_SQUARE,
                                             qv::PS_JOIN_MITER));
        dc.BeginPath();
        dc.Polyline(pts.data(), static_cast<int>(pts.size()));
        dc.EndPath();
        dc.StrokePath();
    } else {
        StrokeScreenPolyline(dc, pts, qv::Pen::Create(line.screenStyle, line.screenWidth, colour));
    }
    if (e.state == kStateSelected)
        for (int i = 0; i + 1 < n; ++i)
            view.DrawGripMark(dc, e.values[2 * i], e.values[2 * i + 1], toDevice);
}

// ---------------------------------------------------------------------------

int ClipLineToView(float xmin, float ymin, float xmax, float ymax, float* x1, float* y1, float* x2, float* y2)
{
    // Points on the border count as inside. A result of 0 leaves usable ends in the arguments, 1
    // means that the line misses the rectangle and the ends are untouched.
    auto inside = [&](float x, float y) { return x >= xmin && x <= xmax && y >= ymin && y <= ymax; };
    bool in1 = inside(*x1, *y1), in2 = inside(*x2, *y2);
    if (in1 && in2)
        return 0;
    double px1 = *x1, py1 = *y1, px2 = *x2, py2 = *y2;
    double cxs[4], cys[4];
    int found = 0;
    // Crossings are sought on the endless line through both ends, not just between them, so a line
    // that stops short of the rectangle can still return 0. DrawLineEntity handles that case.
    // Nearly vertical lines skip this step, whose division would be by almost nothing.
    if (std::fabs(px2 - px1) > 0.005) {
        for (double x : {static_cast<double>(xmin), static_cast<double>(xmax)}) {
            double y = py1 == py2 ? py1 : py1 + (py2 - py1) * (x - px1) / (px2 - px1);
            if (y >= ymin && y <= ymax) {
                cxs[found] = x;
                cys[found] = y;
                ++found;
            }
        }
    }
    // The top and bottom borders are tried only while a crossing is lacking. With one found
    // already, two more can be added, so at most three of the four places are filled.
    if (found < 2 && py1 != py2) {
        for (double y : {static_cast<double>(ymin), static_cast<double>(ymax)}) {
            double x = px1 == px2 ? px1 : px1 + (y - py1) * (px2 - px1) / (py2 - py1);
            if (x >= xmin && x <= xmax) {
                cxs[found] = x;
                cys[found] = y;
                ++found;
            }
        }
    }
    if (found == 0)
        return 1;
    if (found == 1) {
        // The line only touches the rectangle: what is drawn is that point.
        if (!in1) {
            *x1 = static_cast<float>(cxs[0]);
            *y1 = static_cast<float>(cys[0]);
        }
        if (!in2) {
            *x2 = static_cast<float>(cxs[0]);
            *y2 = static_cast<float>(cys[0]);
        }
        return 0;
    }
    // An outside end moves to the crossing nearer to it. In a rectangle from 0 to 100, the line
    // from (-50, 50) to (50, 50) crosses at (0, 50) and (100, 50); squared distances 2500 and
    // 22500 choose (0, 50), and the inner end stays.
    auto d2 = [](double ax, double ay, double bx, double by) { return (ax - bx) * (ax - bx) + (ay - by) * (ay - by); };
    if (!in1) {
        double da = d2(px1, py1, cxs[0], cys[0]), db = d2(px1, py1, cxs[1], cys[1]);
        if (da < db) {
            *x1 = static_cast<float>(cxs[0]);
            *y1 = static_cast<float>(cys[0]);
        } else if (db < da) {
            *x1 = static_cast<float>(cxs[1]);
            *y1 = static_cast<float>(cys[1]);
        }
    }
    if (!in2) {
        double da = d2(px2, py2, cxs[0], cys[0]), db = d2(px2, py2, cxs[1], cys[1]);
        int k = da < db ? 0 : 1;
        *x2 = static_cast<float>(cxs[k]);
        *y2 = static_cast<float>(cys[k]);
    }
    return 0;
}
