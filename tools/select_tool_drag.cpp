// The select tool's mouse moves: the box-selection rubber rectangle and the
// previews of a drag, drawn straight onto the view in the selected colour,
// and the snapping of the drag's offset at the release.
#include <cmath>
#include <vector>

#include "model/geometry.h"
#include "model/quorvel2_doc.h"
#include "model/settings_globals.h"
#include "model/spline.h"
#include "model/text_utils.h"
#include "model/tool_settings.h"
#include "tools/select_tool.h"
#include "tools/tool_feedback.h"
#include "view/quorvel_view.h"

namespace {

constexpr double kPi = 3.14159265358979323846;


// Maps model points to device pixels of a client context.
struct Mapper {
    const CQuorvelView& view;
    qv::Point operator()(double x, double y) const
    {
        int sx = 0, sy = 0;
        view.WorldToScreen(static_cast<float>(x), static_cast<float>(y), &sx, &sy);
        view.ToDeviceXY(&sx, &sy);
        return qv::Point{sx, sy};
    }
};

void Segment(qv::Dc& dc, qv::Point a, qv::Point b)
{
    dc.MoveTo(a.x, a.y);
    dc.LineTo(b.x, b.y);
}

// The spline through the control points `pairs` (x, y), as the painter
// draws it.
void SplineCurve(qv::Dc& dc, const Mapper& map, const std::vector<float>& pairs)
{
    std::vector<qv::Point> pts;
    for (const PlanPoint& q : SampleSpline(pairs))
        pts.push_back(map(q.x, q.y));
    if (pts.size() >= 2)
        dc.Polyline(pts.data(), static_cast<int>(pts.size()));
}

bool ParentIs(const Entity* e, std::initializer_list<int> types)
{
    if (e->parent == nullptr)
        return false;
    const int t = e->parent->type;
    for (int type : types)
        if (t == type)
            return true;
    return false;
}

// Tells whether an entity belongs to a pillar, fitting, stairs or equipment. PreviewMoveEntity
// uses this to leave out lines, circles and arcs that are parts of such an object. An entity
// without a parent gives false.
bool IsObjectParent(const Entity* e)
{
    if (e->parent == nullptr)
        return false;
    const int t = e->parent->type;
    return t == kEntityPillar || (t >= kEntityFittingFirst && t <= kEntityFittingLast) || t == kEntityStairs ||
           t == kEntityStairs2 || t == kEntityEquipment;
}

// The boundary records of a paint (from value 0) or hatch (from value 7) as
// polygon points, arcs divided every 6 degrees; circles collected apart.
void BoundaryPoints(const Entity& e, int first, int records, float dx, float dy, std::vector<double>* xs,
                    std::vector<double>* ys, std::vector<double>* circles)
{
    const auto& v = e.values;
    const auto& t = e.tags;
    int i = first;
    struct Rec { int tag; int at; };
    std::vector<Rec> recs;
    // A first pass notes where each record starts, because an arc's end has to be read from the
    // record after it. With first 0 and tags 10, 10, 0 at the record starts, the records lie at 0,
    // 2 and 4, and a fourth would start at 9. The walk stops early if values or tags run out.
    for (int r = 0; r < records && i < static_cast<int>(v.size()) && i < static_cast<int>(t.size()); ++r) {
        const int tag = t[i];
        recs.push_back({tag, i});
        i += tag == 10 ? 2 : tag == 50 ? 3 : 5;
    }
    for (std::size_t r = 0; r < recs.size(); ++r) {
        const Rec& rec = recs[r];
        if (rec.tag == 10 && rec.at + 1 < static_cast<int>(v.size())) {
            xs->push_back(v[rec.at] + dx);
            ys->push_back(v[rec.at + 1] + dy);
        } else if (rec.tag == 50 && rec.at + 2 < static_cast<int>(v.size())) {
            circles->push_back(v[rec.at] + dx);
            circles->push_back(v[rec.at + 1] + dy);
            circles->push_back(v[rec.at + 2]);
        } else if ((rec.tag == 0 || rec.tag == 1) && rec.at + 4 < static_cast<int>(v.size())) {
            const double cx = v[rec.at] + dx, cy = v[rec.at + 1] + dy, r0 = v[rec.at + 2];
            const double sx = v[rec.at + 3] + dx, sy = v[rec.at + 4] + dy;
            // The arc ends where the next record begins.
            const Rec& next = recs[(r + 1) % recs.size()];
            double ex = sx, ey = sy;
            if (next.tag == 10 && next.at + 1 < static_cast<int>(v.size())) {
                ex = v[next.at] + dx;
                ey = v[next.at + 1] + dy;
            } else if ((next.tag == 0 || next.tag == 1) && next.at + 4 < static_cast<int>(v.size())) {
                ex = v[next.at + 3] + dx;
                ey = v[next.at + 4] + dy;
            }
            std::vector<double> ax, ay;
            const int direction = rec.tag == 0 ? 1 : -1;
            // An arc is added whole or not at all: if dividing it fails, or its points would take
            // the total above 299, its start point alone stands in for it. The check after the
            // records stops the walk once 299 points are reached.
            if (DivideArc(direction, sx, sy, ex, ey, cx, cy, r0, 6.0, &ax, &ay) == 0 &&
                xs->size() + ax.size() <= 299) {
                xs->insert(xs->end(), ax.begin(), ax.end());
                ys->insert(ys->end(), ay.begin(), ay.end());
            } else {
                xs->push_back(sx);
                ys->push_back(sy);
            }
        }
        if (xs->size() >= 299)
            break;
    }
}

}  // namespace

// ---------------------------------------------------------------------------

void CSelectTool::OnMouseMove(CQuorvelView* view, unsigned, qv::Point point)
{
    if (mode == kSelectModeDragging) {
        if (point == rubberEnd)
            return;
        DrawDragPreview(view, rubberEnd);
        SetRubberEnd(view, point);
        DrawDragPreview(view, point);
    } else if (buttonDown == 1) {
        DrawRubberRect(view, point, 0);
    }
}

// Kind 0 moves the selected entities, 1 drags a single grip, and any other value drags an edge.
// The same call both draws and erases, depending on what is already on the screen.
void CSelectTool::DrawDragPreview(CQuorvelView* view, qv::Point point)
{
    if (dragKind == 0)
        DrawMovePreview(view, point);
    else if (dragKind == 1)
        DrawGripPreview(view, point);
    else
        DrawEdgePreview(view, point);
}

void CSelectTool::RedrawFeedback(CQuorvelView* view)
{
    CDrawTool::RedrawFeedback(view);
    if (mode == kSelectModeDragging) {
        // What the drag has drawn over the selection that the repaint drew:
        // its first preview at the press, in copy mode, and the one at the
        // cursor's model point.
        RedrawRubber(view);
        if (previewShown != 0 && view->HasWindow()) {
            // Clearing previewShown makes the first call draw in copy mode and set the flag again,
            // so the second one inverts. The next mouse move can then erase the preview at
            // rubberEnd by repeating it. For a grip, the first call takes its place from
            // pointX[0], pointY[0] and ignores rubberStart.
            previewShown = 0;
            DrawDragPreview(view, rubberStart);
            DrawDragPreview(view, rubberEnd);
        }
    } else if (buttonDown == 1) {
        RedrawRubber(view);
    }
}

namespace {

// Sets up the client context of a preview: the mode by previewShown, a pen
// and a brush of the selected colour; restores everything when it goes.
struct PreviewDc {
    std::unique_ptr<qv::Dc> dc;
    qv::Pen oldPen;
    qv::Brush oldBrush;
    PreviewDc(CQuorvelView* view, bool invert)
        : dc(view->GetClientDc()),
          oldPen(dc->SelectPen(qv::Pen::Create(qv::PS_SOLID, 1, kSelectedColour))),
          oldBrush(dc->SelectBrush(qv::Brush::Solid(kSelectedColour)))
    {
        // R2_NOTXORPEN gives the inverse of pen XOR screen, so drawing the same shape twice
        // restores the pixels. On white it shows the pen colour itself, and on a pixel that
        // already has the pen colour it gives white.
        dc->SetROP2(invert ? qv::R2_NOTXORPEN : qv::R2_COPYPEN);
    }
    ~PreviewDc()
    {
        dc->SelectPen(oldPen);
        dc->SelectBrush(oldBrush);
        // A saved mode of 0 means that none was stored, and the context then goes back to plain
        // copying.
        dc->SetROP2(ToolStepState::savedRop2 != 0 ? ToolStepState::savedRop2 : qv::R2_COPYPEN);
    }
    void Pen(int style, int width) { dc->SelectPen(qv::Pen::Create(style, width, kSelectedColour)); }
};

}  // namespace

// The offset is measured in model units from pressPoint to the cursor, and is not snapped here;
// SnapDragOffset does that separately. Without an entity list the method returns before
// previewShown is touched, so the flag is set only after a drawing pass.
void CSelectTool::DrawMovePreview(CQuorvelView* view, qv::Point point)
{
    float x1 = 0, y1 = 0;
    view->ScreenToWorld(&x1, &y1, point.x, point.y);
    const float dx = x1 - pressPoint.x, dy = y1 - pressPoint.y;
    EntityList* list = List(view);
    if (list == nullptr)
        return;
    PreviewDc p(view, previewShown != 0);
    for (Entity* e = list->head; e != nullptr; e = e->next)
        if (e->state == kStateSelected)
            PreviewMoveEntity(view, *p.dc, e, dx, dy);
    previewShown = 1;
}

// Draws one entity shifted by dx, dy without changing it. The flag ofEquipment is set when an
// equipment entity draws its own children, and lifts the tests that otherwise leave out parts of
// objects. Those tests matter in inverting mode: a part drawn once by its parent and once for
// itself would cancel out. Entities with too few values are mostly passed over by the size checks
// of each case.
void CSelectTool::PreviewMoveEntity(CQuorvelView* view, qv::Dc& dc, const Entity* e, float dx, float dy,
                                    bool ofEquipment)
{
    const Mapper map{*view};
    const auto& v = e->values;
    const int n = static_cast<int>(v.size()) / 2;
    const int lineType = PenLineType(e->word3);
    auto linePen = [&] { dc.SelectPen(qv::Pen::Create(ToGdiPenStyle(lineType), DragPenWidth(lineType), kSelectedColour)); };
    auto solidPen = [&](int width) { dc.SelectPen(qv::Pen::Create(qv::PS_SOLID, width, kSelectedColour)); };
    auto polyline = [&](int first, int count) {
        std::vector<qv::Point> pts;
        for (int i = first; i < first + count && 2 * i + 1 < static_cast<int>(v.size()); ++i)
            pts.push_back(map(v[2 * i] + dx, v[2 * i + 1] + dy));
        if (pts.size() >= 2)
            dc.Polyline(pts.data(), static_cast<int>(pts.size()));
    };
    auto textBox = [&](double x, double y, double height, double width, double angle, int bytes) {
        // Each byte counts as half a character width, so 6 bytes at width 200 make a box 600 wide.
        // The box has one corner at x, y and is turned about that corner; angles of up to 0.1
        // degree count as none.
        const double w = bytes * width * 0.5;
        double cx[4] = {0, w, w, 0}, cy[4] = {0, 0, height, height};
        const double rad = std::fabs(angle) > 0.1 ? angle * kPi / 180.0 : 0.0;
        qv::Point pts[5];
        for (int i = 0; i < 4; ++i) {
            const double rx = cx[i] * std::cos(rad) - cy[i] * std::sin(rad);
            const double ry = cx[i] * std::sin(rad) + cy[i] * std::cos(rad);
            pts[i] = map(x + rx, y + ry);
        }
        pts[4] = pts[0];
        dc.Polyline(pts, 5);
    };
    switch (e->type) {
    case kEntityPoint:
        if (n >= 1) {
            linePen();
            const qv::Point c = map(v[0] + dx, v[1] + dy);
            // The right and bottom edges of a platform rectangle are exclusive, so this covers 3
            // by 3 pixels centred on the point.
            dc.Rectangle(c.x - 1, c.y - 1, c.x + 2, c.y + 2);
        }
        break;
    case kEntityLine:
        if ((ofEquipment || (!IsObjectParent(e) && !ParentIs(e, {kEntityRoomRect, kEntityRoomLines}))) && n >= 2) {
            linePen();
            Segment(dc, map(v[0] + dx, v[1] + dy), map(v[2] + dx, v[3] + dy));
        }
        break;
    case kEntityHGuide:
    case kEntityVGuide:
        if (n >= 1) {
            solidPen(1);
            const qv::Point c = map(v[0] + dx, v[1] + dy);
            // A guide crosses the whole drawing area, so its ends come from the view's total size,
            // which needs ToDeviceXY but no model mapping. Just one coordinate of the entity
            // decides where the guide lies.
            int ax = 0, ay = 0, bx = view->totalWidth, by = view->totalHeight;
            view->ToDeviceXY(&ax, &ay);
            view->ToDeviceXY(&bx, &by);
            if (e->type == kEntityHGuide)
                Segment(dc, {ax, c.y}, {bx, c.y});
            else
                Segment(dc, {c.x, ay}, {c.x, by});
        }
        break;
    case kEntitySpline: {
        linePen();
        std::vector<float> moved(v.begin(), v.begin() + 2 * n);
        for (int i = 0; i < n; ++i) {
            moved[2 * i] += dx;
            moved[2 * i + 1] += dy;
        }
        SplineCurve(dc, map, moved);
        break;
    }
    case kEntityFreehand:
    case kEntityPolygon:
        linePen();
        polyline(0, n);
        break;
    case kEntityCircle:
    case kEntityArc: {
        if ((IsObjectParent(e) && !ofEquipment) || v.size() < 3)
            break;
        linePen();
        const qv::Point c = map(v[0] + dx, v[1] + dy);
        // A model length becomes pixels by zoom over scale, rounded by adding a half: radius 520
        // at zoom 1 and scale 100 gives 5.2, then 5.7, cut to 5.
        const int r = static_cast<int>(v[2] * view->zoom / view->scale + 0.5f);
        bool full = e->type == kEntityCircle;
        if (!full && v.size() >= 5) {
            // The angles are cut to whole degrees before comparing, so an arc from 90.2 to 90.8 is
            // drawn as a full circle, as are 0 to 360 and 360 to 0.
            const int s = static_cast<int>(v[3]), en = static_cast<int>(v[4]);
            full = s == en || (s == 0 && en == 360) || (s == 360 && en == 0);
        }
        if (full) {
            // Equal start and end points make the platform draw the complete ellipse. Arc leaves
            // the inside unfilled, unlike Ellipse with the brush of the preview.
            dc.Arc(c.x - r, c.y - r, c.x + r, c.y + r, c.x + r, c.y, c.x + r, c.y);
        } else {
            // The platform arc runs counter-clockwise, so the two angles change places for an arc
            // that is stored clockwise.
            const double a0 = (IsCounterClockwise(e->subtype) ? v[3] : v[4]) * kPi / 180.0;
            const double a1 = (IsCounterClockwise(e->subtype) ? v[4] : v[3]) * kPi / 180.0;
            const qv::Point s = map(v[0] + dx + v[2] * std::cos(a0), v[1] + dy + v[2] * std::sin(a0));
            const qv::Point t = map(v[0] + dx + v[2] * std::cos(a1), v[1] + dy + v[2] * std::sin(a1));
            dc.Arc(c.x - r, c.y - r, c.x + r, c.y + r, s.x, s.y, t.x, t.y);
        }
        if (e->parent == nullptr && !ofEquipment) {
            // LineTo leaves out its last pixel, so running from -3 to +4 gives a centre cross of
            // seven pixels, even on both sides.
            Segment(dc, {c.x - 3, c.y}, {c.x + 4, c.y});
            Segment(dc, {c.x, c.y - 3}, {c.x, c.y + 4});
        }
        break;
    }
    case kEntityText:
        if (e->parent != nullptr && IsRoomType(e->parent->type) &&
            (e->parent->state == kStateSelected || e->parent->state == kStateMarked))
            break;
        if (v.size() >= 5) {
            solidPen(1);
            textBox(v[0] + dx, v[1] + dy, v[2], v[3], v[4], GetSjisByteLength(e->text));
        }
        break;
    case kEntityLeaderText:
        if (v.size() >= 9) {
            solidPen(1);
            textBox(v[0] + dx, v[1] + dy, v[2], v[3], v[4], GetSjisByteLength(e->text));
            std::vector<qv::Point> pts{map(v[5] + dx, v[6] + dy), map(v[7] + dx, v[8] + dy)};
            // A subtype of 10 or more gives the leader a third vertex: 12 / 10 is 1 and adds it,
            // while 2 / 10 is 0 and does not.
            if (e->subtype / 10 != 0 && v.size() >= 11)
                pts.push_back(map(v[9] + dx, v[10] + dy));
            dc.Polyline(pts.data(), static_cast<int>(pts.size()));
        }
        break;
    case kEntityPart:
        if (e->subtype != 0 && n >= 1) {
            solidPen(1);
            const qv::Point c = map(v[0] + dx, v[1] + dy);
            Segment(dc, {c.x - 3, c.y}, {c.x + 4, c.y});
            Segment(dc, {c.x, c.y - 3}, {c.x, c.y + 4});
        }
        break;
    case kEntityPaint:
    case kEntityHatch: {
        std::vector<double> xs, ys, circles;
        // A paint keeps its record count in subtype, with records from value 0. A hatch keeps the
        // count in its first tag, and its records start at value 7.
        if (e->type == kEntityPaint)
            BoundaryPoints(*e, 0, e->subtype, dx, dy, &xs, &ys, &circles);
        else if (!e->tags.empty())
            BoundaryPoints(*e, 7, e->tags[0], dx, dy, &xs, &ys, &circles);
        solidPen(1);
        if (xs.size() >= 3) {
            std::vector<qv::Point> pts;
            for (std::size_t i = 0; i < xs.size(); ++i)
                pts.push_back(map(xs[i], ys[i]));
            dc.Polygon(pts.data(), static_cast<int>(pts.size()));
        }
        for (std::size_t i = 0; i + 2 < circles.size(); i += 3) {
            const qv::Point c = map(circles[i], circles[i + 1]);
            const int r = static_cast<int>(circles[i + 2] * view->zoom / view->scale + 0.5f);
            dc.Ellipse(c.x - r, c.y - r, c.x + r, c.y + r);
        }
        break;
    }
    case kEntityImage:
        if (n >= 2) {
            solidPen(1);
            const qv::Point a = map(v[0] + dx, v[1] + dy), b = map(v[2] + dx, v[3] + dy);
            dc.Rectangle(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
        }
        break;
    case kEntityRoomRect:
    case kEntityRoomLines:
        if (CadMode)
            break;
        [[fallthrough]];
    case kEntityFittingPolyline:
    case kEntityStairs:
    case kEntityStairs2:
    case kEntityWall:
        solidPen(2);
        polyline(0, n);
        break;
    case kEntityEquipment: {
        EntityList* list = List(view);
        if (list == nullptr)
            break;
        // The children are found by scanning the list for entities whose parent is this one,
        // whether or not they are selected themselves. Those on a floor and layer that is not
        // displayed are left out. Only lines, circles and arcs are passed on, so the recursion
        // goes one level deep.
        for (const Entity* c = list->head; c != nullptr; c = c->next) {
            if (c->parent != e || c->ownerClass != kOwnerObject || view->GetDisplayState(c->floor, c->layer) == 0)
                continue;
            if (c->type == kEntityLine || c->type == kEntityCircle || c->type == kEntityArc)
                PreviewMoveEntity(view, dc, c, dx, dy, true);
        }
        break;
    }
    case kEntityPillar:
        PreviewMovePillar(view, dc, e, dx, dy);
        break;
    default:
        if (e->type >= kEntityFittingFirst && e->type <= kEntityFittingLast && n >= 2) {
            solidPen(2);
            Segment(dc, map(v[0] + dx, v[1] + dy), map(v[2] + dx, v[3] + dy));
        }
        break;
    }
}

void CSelectTool::PreviewMovePillar(CQuorvelView* view, qv::Dc& dc, const Entity* e, float dx, float dy)
{
    if (e->values.size() < 3)
        return;
    const Mapper map{*view};
    const qv::Point c = map(e->values[0] + dx, e->values[1] + dy);
    const int size = static_cast<int>(e->values[2] * view->zoom / view->scale + 0.5f);
    // Half the side is rounded up, so a size of 7 pixels gives 4 and a box reaching 4 pixels to
    // each side of the centre.
    const int h = (size + 1) / 2;
    dc.SelectPen(qv::Pen::Create(qv::PS_SOLID, 1, kSelectedColour));
    // The empty brush keeps the shapes as outlines. The old brush must return at the end, because
    // entities later in the same preview still rely on the solid one.
    const qv::Brush old = dc.SelectBrush(qv::Brush::Null());
    const int kind = e->subtype;
    if (kind == 2) {
        dc.Ellipse(c.x - h, c.y - h, c.x + h, c.y + h);
    } else {
        dc.Rectangle(c.x - h, c.y - h, c.x + h, c.y + h);
        if (kind == 3) {
            // The radius is half the side times the square root of 2, which takes the circle
            // through the corners of the square: 10 gives 14.
            const int r = static_cast<int>(h * 1.41421356 + 0.5);
            dc.Ellipse(c.x - r, c.y - r, c.x + r, c.y + r);
        }
        if (kind == 1 || kind == 4) {
            Segment(dc, {c.x - h, c.y - h}, {c.x + h, c.y + h});
            Segment(dc, {c.x - h, c.y + h}, {c.x + h, c.y - h});
        }
        if (kind == 4)
            dc.Ellipse(c.x - 3 * h, c.y - 3 * h, c.x + 3 * h, c.y + 3 * h);
    }
    dc.SelectBrush(old);
}

// Slot 0 of pointX, pointY holds the place where the grip starts, and the first preview is drawn
// there and not at the mouse. The other slots hold what the grip is joined to, and their meaning
// depends on draggedType. Coordinates are kept in two forms: cx, cy in model units for the
// geometry and cd in device pixels for direct drawing.
void CSelectTool::DrawGripPreview(CQuorvelView* view, qv::Point point)
{
    const Mapper map{*view};
    qv::Point c = point;
    if (previewShown == 0) {
        view->WorldToScreen(pointX[0], pointY[0], &c.x, &c.y);
    }
    float cx = 0, cy = 0;
    view->ScreenToWorld(&cx, &cy, c.x, c.y);
    // A spline inverts even on its first preview, whereas the other types start in copy mode.
    const bool invert = previewShown != 0 || draggedType == kEntitySpline;
    PreviewDc p(view, invert);
    qv::Dc& dc = *p.dc;
    qv::Point cd = c;
    view->ToDeviceXY(&cd.x, &cd.y);
    // The flag is set after PreviewDc has read the mode and before the early returns, so a preview
    // that draws nothing still counts as shown. That stays consistent, as the erasing pass at the
    // same point takes the same return.
    previewShown = 1;
    if (!gripUsable)
        return;
    if (draggedType == kEntitySpline) {
        if (picked == nullptr)
            return;
        const auto& v = picked->values;
        const int n = static_cast<int>(v.size()) / 2;
        if (n < 2)
            return;
        // The control points are copied and the dragged one is replaced, so the picked entity
        // stays as it is until the drag ends. An index outside the points leaves the curve
        // unmoved.
        std::vector<float> moved(v.begin(), v.begin() + 2 * n);
        if (handleIndex >= 0 && handleIndex < n) {
            moved[2 * static_cast<std::size_t>(handleIndex)] = cx;
            moved[2 * static_cast<std::size_t>(handleIndex) + 1] = cy;
        }
        SplineCurve(dc, map, moved);
        return;
    }
    if (draggedType == kEntityArc) {
        // The side on which the arc bulges follows from two flags in slot 3: changing one of them
        // swaps the side, changing both keeps it.
        const int s = ((pointX[3] == 0.0f) == (pointY[3] == 1.0f)) ? 1 : -1;
        double d = 0;
        CalcPointDistance(cx, cy, pointX[1], pointY[1], &d);
        // The bulge grows in proportion to the chord between the dragged end and the fixed end in
        // slot 1, which keeps the arc's shape. With 100 and 20 in slot 2, a chord of 200 gives a
        // height of 40. The chord's midpoint, offset by that height, is the third point that
        // determines the circle.
        const double h = d / pointX[2] * pointY[2];
        double mx = 0, my = 0, tx = 0, ty = 0;
        CalcPointAtDistance(cx, cy, pointX[1], pointY[1], d / 2, &mx, &my);
        if (OffsetPointFromSegment(mx, my, cx, cy, h, s, &tx, &ty) != 0)
            return;
        double ccx = 0, ccy = 0, r = 0;
        int dir = 0;
        if (CalcCircleFrom3Points(cx, cy, tx, ty, pointX[1], pointY[1], &ccx, &ccy, &r, &dir) != 0)
            return;
        const qv::Point cc = map(ccx, ccy);
        const int rr = static_cast<int>(r * view->zoom / view->scale + 0.5);
        const qv::Point from = map(cx, cy), to = map(pointX[1], pointY[1]);
        // The platform arc runs counter-clockwise from its first point.
        if (dir > 0)
            dc.Arc(cc.x - rr, cc.y - rr, cc.x + rr, cc.y + rr, from.x, from.y, to.x, to.y);
        else
            dc.Arc(cc.x - rr, cc.y - rr, cc.x + rr, cc.y + rr, to.x, to.y, from.x, from.y);
        return;
    }
    if (draggedType == kEntityImage) {
        const qv::Point a = map(pointX[1], pointY[1]);
        qv::Point pts[5] = {cd, {a.x, cd.y}, a, {cd.x, a.y}, cd};
        dc.Polyline(pts, 5);
        return;
    }
    // Lines run from the cursor to the joined points in slots 1 to ToolStep; for a part the last
    // slot is left out. With ToolStep at 0 no line is drawn.
    const int last = draggedType == kEntityPart ? ToolStep - 1 : ToolStep;
    for (int j = 1; j <= last; ++j)
        Segment(dc, cd, map(pointX[j], pointY[j]));
    // The point in slot 1 lies opposite the dragged one, so the line between them is the diameter
    // of the new circle. The empty brush keeps its inside clear.
    if (draggedType == kEntityCircle && ToolStep >= 1) {
        const qv::Point a = map(pointX[1], pointY[1]);
        const qv::Brush old = dc.SelectBrush(qv::Brush::Null());
        DrawCircleByDiameter(&dc, static_cast<float>(cd.x), static_cast<float>(cd.y), static_cast<float>(a.x),
                             static_cast<float>(a.y));
        dc.SelectBrush(old);
    }
}

void CSelectTool::DrawEdgePreview(CQuorvelView* view, qv::Point point)
{
    const Mapper map{*view};
    float x1 = 0, y1 = 0;
    view->ScreenToWorld(&x1, &y1, point.x, point.y);
    const float dx = x1 - pressPoint.x, dy = y1 - pressPoint.y;
    PreviewDc p(view, previewShown != 0);
    previewShown = 1;
    if (!gripUsable)
        return;
    // Slots 0 and 1 are the ends of the dragged edge and take the offset. Slots 2 and 3 are the
    // neighbouring corners, which stay fixed, so the two side lines stretch with the edge.
    const qv::Point a = map(pointX[0] + dx, pointY[0] + dy), b = map(pointX[1] + dx, pointY[1] + dy);
    Segment(*p.dc, a, b);
    Segment(*p.dc, a, map(pointX[2], pointY[2]));
    Segment(*p.dc, b, map(pointX[3], pointY[3]));
}

// ---------------------------------------------------------------------------
// Snapping of the offset

void CSelectTool::SnapDragOffset(CQuorvelView* view, qv::Point point, float* a, float* b)
{
    float x1 = 0, y1 = 0;
    view->ScreenToWorld(&x1, &y1, point.x, point.y);
    if (dragKind == 1) {
        *a = x1;
        *b = y1;
        return;
    }
    const float dx = x1 - pressPoint.x, dy = y1 - pressPoint.y;
    // The snapping range is 10 pixels expressed in model units: at zoom 2 and scale 100 it is 500.
    // It then shrinks to the distance of the best hit so far, across the whole selection.
    float best = 10.0f / view->zoom * view->scale;
    *a = dx;
    *b = dy;
    EntityList* list = List(view);
    if (list == nullptr)
        return;
    // The grid pitch is the module split by the divisions, for example 900 / 2 = 450, or the whole
    // module when no divisions are set.
    const float pitch = GridDivisions > 0 ? ModuleValue / static_cast<float>(GridDivisions) : ModuleValue;
    auto tryPoint = [&](const Entity* e, float vx, float vy) {
        const float px = vx + dx, py = vy + dy;
        if (searches.findSnapPointNearWorld) {
            float sx = 0, sy = 0, dist = best;
            // The strict comparison keeps the earlier hit on a tie. The offset is taken from the
            // entity's original point to the snap point, so applying it to the selection brings
            // this point exactly onto the target.
            if (searches.findSnapPointNearWorld(view, px, py, &sx, &sy, &dist, e) >= 0 && dist < best) {
                best = dist;
                *a = sx - vx;
                *b = sy - vy;
            }
        }
        // The grid competes with the snap points through the same best distance, so a node wins
        // only if it is closer than what has been found already.
        if (view->gridOn && pitch > 0.0f) {
            float gx = 0, gy = 0, dist = 0;
            float node[2];
            for (int k = 0; k < 2; ++k) {
                const float c = k == 0 ? px : py;
                long i = static_cast<long>(c / pitch);
                const float r = c - i * pitch;
                if (i >= 0 ? r > pitch / 2 : std::fabs(r) > pitch / 2)
                    i += i >= 0 ? 1 : -1;
                node[k] = i * pitch;
            }
            gx = node[0];
            gy = node[1];
            dist = std::hypot(px - gx, py - gy);
            if (dist < best) {
                best = dist;
                *a = gx - vx;
                *b = gy - vy;
            }
        }
    };
    for (const Entity* e = list->head; e != nullptr; e = e->next) {
        if (e->state != kStateSelected)
            continue;
        const auto& v = e->values;
        const int n = static_cast<int>(v.size()) / 2;
        const int t = e->type;
        // These types offer each of their coordinate pairs as a snapping point. Lines that belong
        // to a pillar are left out.
        if ((t == kEntityPoint) || (t == kEntityLine && !ParentIs(e, {kEntityPillar})) || t == kEntitySpline ||
            t == kEntityImage || t == kEntityPolygon || IsRoomType(t) ||
            (t >= kEntityFittingFirst && t <= kEntityFittingLast) || t == kEntityStairs || t == kEntityStairs2 ||
            t == kEntityEquipment || t == kEntityWall) {
            for (int i = 0; i < n; ++i)
                tryPoint(e, v[2 * i], v[2 * i + 1]);
        } else if ((t == kEntityPillar || t == kEntityCircle || t == kEntityText) && n >= 1) {
            tryPoint(e, v[0], v[1]);
        } else if (t == kEntityPart && e->subtype != 0 && n >= 1) {
            tryPoint(e, v[0], v[1]);
        } else if (t == kEntityFreehand && n >= 1) {
            tryPoint(e, v[0], v[1]);
            // A freehand line offers just its two ends, the last pair being at 2n-2 and 2n-1.
            tryPoint(e, v[2 * n - 2], v[2 * n - 1]);
        } else if (t == kEntityArc && v.size() >= 5) {
            tryPoint(e, v[0], v[1]);
            double sx = 0, sy = 0, ex = 0, ey = 0;
            CalcArcEndPoints(v[0], v[1], v[2], v[3], v[4], &sx, &sy, &ex, &ey);
            tryPoint(e, static_cast<float>(sx), static_cast<float>(sy));
            tryPoint(e, static_cast<float>(ex), static_cast<float>(ey));
        } else if (t == kEntityLeaderText && v.size() >= 7) {
            tryPoint(e, v[0], v[1]);
            tryPoint(e, v[5], v[6]);
        } else if (t == kEntityPaint || t == kEntityHatch) {
            const int first = t == kEntityPaint ? 0 : 7;
            const int records = t == kEntityPaint ? e->subtype : (e->tags.empty() ? 0 : e->tags[0]);
            int i = first;
            // This walks the records as BoundaryPoints does, and the steps of 2, 3 and 5 values
            // must match it. An arc offers its start point, not its centre. A circle's centre
            // counts for a paint but not for a hatch.
            for (int r = 0; r < records && i + 1 < static_cast<int>(v.size()) &&
                            i < static_cast<int>(e->tags.size());
                 ++r) {
                const int tag = e->tags[i];
                if (tag == 10) {
                    tryPoint(e, v[i], v[i + 1]);
                    i += 2;
                } else if (tag == 50) {
                    if (t == kEntityPaint)
                        tryPoint(e, v[i], v[i + 1]);
                    i += 3;
                } else {
                    if (i + 4 < static_cast<int>(v.size()))
                        tryPoint(e, v[i + 3], v[i + 4]);
                    i += 5;
                }
            }
        }
    }
}
