/*
 * Gives the editing tools one way to reach the document, pick entities, draw feedback and swap old
 * entities for new ones. Picking and the document go through g_host when one is set, otherwise
 * through the view. Entities are read into EditSegment or EditArc, the geometry helpers work on
 * those in doubles, and results return as NewEntity templates holding floats. ReplaceEntities then
 * checks the new entities, opens the replacement, retires the old ones, adds the new ones and
 * closes it. Inverted drawing puts back ToolStepState::savedRop2, so SaveRop2 has to run
 * beforehand for the context's own mode to be restored.
 */
#include "tools/edit_support.h"

#include <cmath>
#include <memory>

#include "model/drawing_file_loss.h"
#include "model/entity_list.h"
#include "model/entity_replacement.h"
#include "model/geometry.h"
#include "model/quorvel2_doc.h"
#include "model/snap_list.h"
#include "model/tool_settings.h"
#include "platform/cp932.h"
#include "platform/dc.h"
#include "platform/message_box.h"
#include "view/entity_painter.h"
#include "view/quorvel_view.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kGuideFar = 10000000.0;

// Borrowed, not owned: nothing here deletes it, so whoever installs a host must keep it alive
// until another one, or null, takes its place.
EditToolHost* g_host = nullptr;

// Goes in two steps, model to screen and then screen to device units. The model point is narrowed
// to float on the way, so the same input gives the same pixel each time, which the inverted
// figures need to erase themselves.
qv::Point ToDevice(const CQuorvelView& view, double x, double y)
{
    qv::Point p;
    view.WorldToScreen(static_cast<float>(x), static_cast<float>(y), &p.x, &p.y);
    view.ToDeviceXY(&p.x, &p.y);
    return p;
}

// Runs `draw` on a client device context set up for inverted drawing.
template <typename Draw>
void XorDraw(CQuorvelView* view, COLORREF colour, Draw draw)
{
    if (view == nullptr || !view->HasWindow())
        return;
    std::unique_ptr<qv::Dc> dc = view->GetClientDc();
    qv::Pen old = dc->SelectPen(qv::Pen::Create(qv::PS_SOLID, 1, colour));
    // Drawing with this mode twice brings the pixels back to what they were, so no copy of the
    // background has to be kept.
    dc->SetROP2(qv::R2_NOTXORPEN);
    draw(*dc);
    // The earlier pen and a usual drawing mode go back before the context is released. A savedRop2
    // of 0 means that no mode was stored, since the mode codes start at 1, and R2_COPYPEN stands
    // in for it.
    dc->SelectPen(old);
    dc->SetROP2(ToolStepState::savedRop2 != 0 ? ToolStepState::savedRop2 : qv::R2_COPYPEN);
}

}  // namespace

// ---- the document and picking

EditToolHost* SetEditToolHost(EditToolHost* host)
{
    // Handing back the former host lets a caller restore it afterwards, so that temporary hosts
    // can be nested.
    EditToolHost* previous = g_host;
    g_host = host;
    return previous;
}

EditToolHost* GetEditToolHost() { return g_host; }

CQuorvel2Doc* EditDocument(CQuorvelView* view)
{
    if (g_host)
        return g_host->Document(view);
    return view != nullptr ? view->GetDrawingDocument() : nullptr;
}

Entity* EditPickEntity(CQuorvelView* view, int filter, qv::Point point, float* x, float* y)
{
    *x = 0.0f;
    *y = 0.0f;
    // The outputs were zeroed first, so they hold (0, 0) even when the view is null and no pick
    // takes place. Both pointers must be valid, as they are written without a test.
    if (g_host)
        return g_host->PickEntitySnap(view, filter, point.x, point.y, x, y);
    return view != nullptr ? view->PickEntitySnap(filter, point.x, point.y, x, y) : nullptr;
}

Entity* EditPickRoom(CQuorvelView* view, qv::Point point, float* x, float* y)
{
    *x = 0.0f;
    *y = 0.0f;
    if (g_host)
        return g_host->PickRoom(view, point.x, point.y, x, y);
    return view != nullptr ? view->PickRoom(point.x, point.y, x, y) : nullptr;
}

bool IsInList(const CQuorvel2Doc* doc, const Entity* entity)
{
    if (doc == nullptr || entity == nullptr)
        return false;
    // Compares addresses only and does not read through `entity`, so a remembered pointer may be
    // asked about even after its entity is gone. The walk is linear in the length of the list.
    for (const Entity* e = doc->m_entities.head; e != nullptr; e = e->next)
        if (e == entity)
            return true;
    return false;
}

bool IsEditableEntity(const Entity* entity, const CQuorvelView& view)
{
    return entity != nullptr && entity->parent == nullptr && entity->state != kStateMarked &&
           entity->floor == view.currentFloor && entity->layer == view.currentLayer;
}

// ---- drawing on the view

void DrawEditEntity(CQuorvelView* view, const Entity* entity, int mode)
{
    if (view == nullptr || entity == nullptr || !view->HasWindow())
        return;
    std::unique_ptr<qv::Dc> dc = view->GetClientDc();
    view->DrawAnyEntity(entity, *dc, mode);
}

void SetStateAndDraw(CQuorvelView* view, Entity* entity, int state)
{
    if (entity == nullptr)
        return;
    // The state is set before the repaint because the repaint draws the entity by its state. With
    // a null view the state still changes and only the drawing is left out.
    entity->state = static_cast<std::int16_t>(state);
    // Painted again where it lies as a fresh paint paints it: let go, in its
    // place in the drawing's order, under the entities after it; picked,
    // after everything, among the other picked entities in the drawing's
    // order (whichever of two crossing elements was picked first).
    if (view != nullptr) {
        view->QueueRepaint(entity);
        view->RepaintQueuedBoxes();
    }
}

void RepaintView(CQuorvelView* view)
{
    // The marker goes with the repaint: cleared first, so that the repaint
    // does not draw it again.
    ToolStepState::snapMarkKind = 0;
    if (view != nullptr && view->HasWindow())
        view->PaintWindow();
}

void SaveRop2(CQuorvelView* view)
{
    // Without a window the earlier savedRop2 stays in force.
    if (view == nullptr || !view->HasWindow())
        return;
    std::unique_ptr<qv::Dc> dc = view->GetClientDc();
    ToolStepState::savedRop2 = dc->GetROP2();
}

void XorModelLine(CQuorvelView* view, COLORREF colour, double x1, double y1, double x2, double y2)
{
    XorDraw(view, colour, [&](qv::Dc& dc) {
        qv::Point a = ToDevice(*view, x1, y1);
        qv::Point b = ToDevice(*view, x2, y2);
        dc.MoveTo(a.x, a.y);
        dc.LineTo(b.x, b.y);
    });
}

void XorModelArc(CQuorvelView* view, COLORREF colour, double cx, double cy, double r, double startDeg,
                 double endDeg, int direction)
{
    XorDraw(view, colour, [&](qv::Dc& dc) {
        // Drawn as a polyline of whole-degree steps, so that the second call
        // lays exactly the same pixels.
        double sweep = NormalizeDeg((endDeg - startDeg) * (direction > 0 ? 1.0 : -1.0));
        // One step covers at most 2 degrees. From 350 to 20 counter-clockwise the difference -330
        // becomes a sweep of 30, hence 15 steps and 16 points; clockwise the sweep is 330, hence
        // 165 steps. Equal angles give a sweep of 0, and the minimum of one step then keeps the
        // division below valid.
        int steps = std::max(1, static_cast<int>(std::ceil(sweep / 2.0)));
        std::vector<qv::Point> points;
        for (int i = 0; i <= steps; ++i) {
            double a = (startDeg + (direction > 0 ? 1.0 : -1.0) * sweep * i / steps) * kPi / 180.0;
            points.push_back(ToDevice(*view, cx + r * std::cos(a), cy + r * std::sin(a)));
        }
        dc.Polyline(points.data(), static_cast<int>(points.size()));
    });
}

void XorModelCross(CQuorvelView* view, COLORREF colour, double x, double y)
{
    XorDraw(view, colour, [&](qv::Dc& dc) {
        qv::Point p = ToDevice(*view, x, y);
        // LineTo leaves out its end pixel, so a stroke from -4 to +5 covers the nine pixels -4 to
        // +4, evenly around the point.
        dc.MoveTo(p.x - 4, p.y);
        dc.LineTo(p.x + 5, p.y);
        dc.MoveTo(p.x, p.y - 4);
        dc.LineTo(p.x, p.y + 5);
    });
}

// ---- geometry read from entities

double NormalizeDeg(double a)
{
    // fmod keeps the sign of its input: -30 stays -30 and becomes 330 by the addition, while 750
    // becomes 30 at once.
    a = std::fmod(a, 360.0);
    if (a < 0.0)
        a += 360.0;
    // A tiny negative angle such as -1e-20 plus 360 rounds to exactly 360.0, which would break the
    // half-open range; this brings it to 0.
    if (a >= 360.0)
        a -= 360.0;
    return a;
}

EditPoint EditArc::StartPoint() const
{
    double a = start * kPi / 180.0;
    return {cx + r * std::cos(a), cy + r * std::sin(a)};
}

EditPoint EditArc::EndPoint() const
{
    double a = end * kPi / 180.0;
    return {cx + r * std::cos(a), cy + r * std::sin(a)};
}

// Guide lines count as lines, so code that accepts these types should take its end points from
// LineOf and not from the raw values.
bool IsLineType(int type) { return type == kEntityLine || type == kEntityHGuide || type == kEntityVGuide; }

EditSegment LineOf(const Entity& line)
{
    // A value missing from a short list reads as 0, so an incomplete entity yields a segment with
    // zeros in place of a read past the end.
    auto v = [&](std::size_t i) { return i < line.values.size() ? static_cast<double>(line.values[i]) : 0.0; };
    EditSegment seg{{v(0), v(1)}, {v(2), v(3)}};
    // Only the coordinate along the guide is replaced. A horizontal guide stored as (-9999999,
    // 500) to (9999999, 500), the form BuildTransformedEntity writes, is read as (0, 500) to
    // (10000000, 500).
    if (line.type == kEntityHGuide) {
        seg.s.x = 0.0;
        seg.e.x = kGuideFar;
    } else if (line.type == kEntityVGuide) {
        seg.s.y = 0.0;
        seg.e.y = kGuideFar;
    }
    return seg;
}

EditArc ArcOf(const Entity& entity)
{
    auto v = [&](std::size_t i) { return i < entity.values.size() ? static_cast<double>(entity.values[i]) : 0.0; };
    EditArc arc;
    arc.cx = v(0);
    arc.cy = v(1);
    arc.r = v(2);
    // For other types the defaults of EditArc remain, a full counter-clockwise circle from 0 to
    // 360. Only an arc has angles to read and a subtype that gives its direction.
    if (entity.type == kEntityArc) {
        arc.start = v(3);
        arc.end = v(4);
        arc.direction = ArcDirection(entity.subtype);
        arc.full = false;
    }
    return arc;
}

bool LineCoefficients(const EditSegment& seg, double* a, double* b, double* c)
{
    // The geometry functions used here answer 0 for success or a hit, so the comparison turns that
    // into true. OnSegment and OnArc do the same.
    return CalcLineCoefficients(seg.s.x, seg.s.y, seg.e.x, seg.e.y, a, b, c) == 0;
}

bool OnSegment(const EditPoint& p, const EditSegment& seg)
{
    return TestPointOnSegment(p.x, p.y, seg.s.x, seg.s.y, seg.e.x, seg.e.y) == 0;
}

bool OnArc(const EditPoint& p, const EditArc& arc)
{
    // A full circle has no ends to test against, so only the distance from the centre counts. With
    // radius 100, a point at 100.4 is on it and one at 100.6 is not.
    if (arc.full)
        return std::fabs(std::hypot(p.x - arc.cx, p.y - arc.cy) - arc.r) <= 0.5;
    EditPoint s = arc.StartPoint();
    EditPoint e = arc.EndPoint();
    return TestPointOnArc(arc.direction, p.x, p.y, s.x, s.y, e.x, e.y, arc.cx, arc.cy, arc.r) == 0;
}

bool SamePoint(const EditPoint& p, const EditPoint& q, double tolerance)
{
    // The test is strict and made per axis, so the accepted area is a square: with tolerance 1 an
    // offset of (0.9, 0.9) matches although it is about 1.27 long. A tolerance of 0 matches
    // nothing, not even equal points.
    return std::fabs(p.x - q.x) < tolerance && std::fabs(p.y - q.y) < tolerance;
}

double Distance(const EditPoint& p, const EditPoint& q) { return std::hypot(p.x - q.x, p.y - q.y); }

double DirectionDeg(const EditPoint& from, const EditPoint& to)
{
    // Coinciding points have no direction; atan2 then gives 0, so the result is 0 degrees.
    return NormalizeDeg(std::atan2(to.y - from.y, to.x - from.x) * 180.0 / kPi);
}

double LengthFromStart(const EditArc& arc, const EditPoint& p)
{
    // Multiplying by the direction makes a clockwise arc count upwards too: start 90, point at 30,
    // direction -1 gives 60 degrees, or about 104.7 at radius 100. Only the direction of `p` from
    // the centre matters, not its distance. A point just before the start comes out as nearly a
    // whole turn.
    double a = NormalizeDeg((DirectionDeg({arc.cx, arc.cy}, p) - arc.start) * arc.direction);
    return arc.r * a * kPi / 180.0;
}

EditArc SubArc(const EditArc& base, const EditPoint& p, const EditPoint& q, int direction)
{
    EditArc a = base;
    // Without this a piece of a circle would still be taken as whole, and OnArc would ignore the
    // angles set below. Centre and radius come from `base`; `p` and `q` supply only their
    // directions.
    a.full = false;
    a.direction = direction;
    a.start = DirectionDeg({base.cx, base.cy}, p);
    a.end = DirectionDeg({base.cx, base.cy}, q);
    return a;
}

// ---- new entities and the replacement undo

NewEntity MakeLine(const EditPoint& s, const EditPoint& e, std::int16_t subtype, std::int16_t penAttr,
                   COLORREF colour, std::int16_t floor, std::int16_t layer)
{
    NewEntity n;
    n.attr.type = kEntityLine;
    n.attr.subtype = subtype;
    n.attr.word3 = penAttr;
    n.attr.floor = floor;
    n.attr.layer = layer;
    // AddEntity is given bare pointers to the tags and values, so this count has to equal the
    // length of both lists, and tag i has to describe value i. MakeArc and MakeCircle keep the
    // same rule with 5 and 3.
    n.attr.valueCount = 4;
    n.tags = {kTagX, kTagY, kTagX2, kTagY2};
    n.values = {static_cast<float>(s.x), static_cast<float>(s.y), static_cast<float>(e.x), static_cast<float>(e.y)};
    n.colour = colour;
    return n;
}

NewEntity MakeArc(double cx, double cy, double r, double startDeg, double endDeg, int direction,
                  std::int16_t penAttr, COLORREF colour, std::int16_t floor, std::int16_t layer)
{
    NewEntity n;
    n.attr.type = kEntityArc;
    // Any positive direction is stored as 1; zero and negative ones are stored as -1.
    n.attr.subtype = static_cast<std::int16_t>(direction > 0 ? 1 : -1);
    n.attr.word3 = penAttr;
    n.attr.floor = floor;
    n.attr.layer = layer;
    n.attr.valueCount = 5;
    n.tags = {kTagX, kTagY, kTagRadius, kTagStartAngle, kTagEndAngle};
    n.values = {static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(r),
                static_cast<float>(NormalizeDeg(startDeg)), static_cast<float>(NormalizeDeg(endDeg))};
    n.colour = colour;
    return n;
}

NewEntity MakeCircle(double cx, double cy, double r, std::int16_t penAttr, COLORREF colour, std::int16_t floor,
                     std::int16_t layer)
{
    NewEntity n;
    n.attr.type = kEntityCircle;
    n.attr.word3 = penAttr;
    n.attr.floor = floor;
    n.attr.layer = layer;
    n.attr.valueCount = 3;
    n.tags = {kTagX, kTagY, kTagRadius};
    n.values = {static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(r)};
    n.colour = colour;
    return n;
}

bool RefusedForLoss(CQuorvel2Doc& doc, const DrawingFileLoss& loss, const char* fieldUtf8)
{
    // The result has the opposite sense of KeptByDrawingFile: false here means that the edit may
    // go on.
    if (!loss)
        return false;
    const std::string field = fieldUtf8 != nullptr ? qv::Utf8ToCp932(fieldUtf8) : std::string();
    doc.ShowMessage(DrawingFileLossMessage(loss, field), qv::kMbOk | qv::kMbIconExclamation);
    return true;
}

bool KeptByDrawingFile(CQuorvel2Doc& doc, std::span<const NewEntity> news, const char* fieldUtf8)
{
    // Stops at the first entity that would lose something, so the operator sees one message even
    // when several are affected.
    for (const NewEntity& n : news)
        if (RefusedForLoss(doc, FindDrawingFileLoss(n.attr.type, n.values, n.text), fieldUtf8))
            return false;
    return true;
}

Entity* ReplaceEntities(CQuorvel2Doc& doc, CQuorvelView* view, std::span<Entity* const> olds,
                        std::span<const NewEntity> news, const char* fieldUtf8)
{
    // Has to come before BeginReplacement, which ends the previous undo: a refused edit then
    // leaves both the drawing and its undo as they were.
    if (!KeptByDrawingFile(doc, news, fieldUtf8))
        return nullptr;
    BeginReplacement(doc);
    for (Entity* old : olds) {
        if (old == nullptr)
            continue;
        // Erased while the entity still has its old state and place; MarkReplaced changes both.
        DrawEditEntity(view, old, -1);
        MarkReplaced(doc, old);
    }
    Entity* first = nullptr;
    for (const NewEntity& n : news) {
        Entity* added = doc.AddEntity(n.attr, n.tags.data(), n.colour, n.values.data(), n.text.c_str(),
                                      n.font.empty() ? nullptr : n.font.c_str());
        // An entity that could not be added is passed over and the rest still go in, so `first` is
        // the first one that really entered the document.
        if (added == nullptr)
            continue;
        if (first == nullptr)
            first = added;
        DrawEditEntity(view, added, 0);
    }
    // Runs also when `first` is null, which closes the edit as a deletion. Null is therefore
    // returned for a refusal and for a deletion alike, and the caller can't tell them apart by the
    // result.
    FinishReplacement(doc, first);
    // Erasing the old entities also wiped what lay under them (the grid,
    // other entities): an edit that removes entities repaints the view.
    RepaintView(view);
    return first;
}
