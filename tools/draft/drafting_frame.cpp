/*
 * Carries mouse events from the view to the drafting tools and turns the points they enter into
 * entities. A click or move first settles the snap marker or the stored pixels, then reaches the
 * tool's own Click or Move; Click can take its point through TakePoint and hand the result to one
 * of the creation functions. Those ask whether the drawing file keeps the entity before they
 * discard the old undo record. RubberFigure draws by inversion, so a second identical Draw erases
 * the first, and comparing paint_ with the view's repaint count tells whether the first is still
 * on screen.
 */
#include "tools/draft/drafting_frame.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "model/entity_list.h"
#include "model/quorvel2_doc.h"
#include "model/tool_settings.h"
#include "platform/checked_cast.h"
#include "platform/dc.h"
#include "platform/message_box.h"
#include "tools/edit_support.h"
#include "tools/tool_feedback.h"
#include "view/guide_message.h"
#include "view/quorvel_view.h"
#include "view/view_frame.h"
#include "view/view_picking.h"

// ---- RubberFigure

namespace {

// Every figure object, for RedrawWiped. The figures are members of the
// static tool objects.
std::vector<RubberFigure*>& Figures()
{
    // Created by the first RubberFigure constructor that runs, so it is ready whatever order the
    // static tools are built in, and it is destroyed only after those figures.
    static std::vector<RubberFigure*> figures;
    return figures;
}

}  // namespace

RubberFigure::RubberFigure() { Figures().push_back(this); }

// Copying is deleted, so an object is listed once. Without this removal RedrawWiped and ForgetAll
// would follow a pointer to a destroyed figure.
RubberFigure::~RubberFigure() { std::erase(Figures(), this); }

void RubberFigure::RedrawWiped(CQuorvelView* view)
{
    for (RubberFigure* f : Figures())
        f->Redraw(view);
}

void RubberFigure::ForgetAll()
{
    // With the kind set to none, the Hide inside the next Show finds nothing to erase and so puts
    // no stray strokes on a new view.
    for (RubberFigure* f : Figures()) {
        f->kind_ = Kind::none;
        f->points_.clear();
        f->model_.clear();
    }
}

void RubberFigure::Redraw(CQuorvelView* view)
{
    // Equal counts mean that the strokes are still on screen, and drawing again would erase them.
    // A figure drawn at count 7 is skipped while the count is 7 and drawn again once it is 8.
    if (kind_ == Kind::none || paint_ == CQuorvelView::screenPaints || view == nullptr)
        return;
    MapModelPoints(view);
    paint_ = CQuorvelView::screenPaints;
    Draw(view);
}

void RubberFigure::MapModelPoints(const CQuorvelView* view)
{
    // Hide empties points_ but leaves model_ at its old size, so the loop stops at the shorter of
    // the two.
    for (std::size_t i = 0; i < points_.size() && i < model_.size(); ++i)
        view->WorldToScreen(model_[i].x, model_[i].y, &points_[i].x, &points_[i].y);
    // Rounded: a radius of whole pixels comes back as it was handed in.
    constexpr double kLimit = 1073741824.0;  // 2^30, as CDraftTool::PixelLength holds it
    // A scale of zero or less gives radius 0 instead of a division by zero. The finite test comes
    // before the clamp because std::clamp passes a NaN through.
    const double pixels = view->scale > 0.0f ? modelRadius_ * view->zoom / view->scale : 0.0;
    radius_ = std::isfinite(pixels) ? qv::ClampCast(std::clamp(std::round(pixels), -kLimit, kLimit)) : 0;
}

void RubberFigure::ShowLine(CQuorvelView* view, COLORREF colour, qv::Point a, qv::Point b)
{
    Show(view, Kind::line, colour, {a, b}, 0, true);
}

void RubberFigure::ShowCross(CQuorvelView* view, COLORREF colour, qv::Point p)
{
    Show(view, Kind::cross, colour, {p}, 0, true);
}

void RubberFigure::ShowCircle(CQuorvelView* view, COLORREF colour, qv::Point centre, int radius)
{
    Show(view, Kind::circle, colour, {centre}, radius, true);
}

void RubberFigure::ShowArc(CQuorvelView* view, COLORREF colour, qv::Point centre, int radius, qv::Point from,
                           qv::Point to, bool ccw)
{
    // Draw relies on this order: index 0 is the centre, 1 the start and 2 the end. Start and end
    // need not lie on the circle, since GDI uses only their directions from the centre.
    Show(view, Kind::arc, colour, {centre, from, to}, radius, ccw);
}

void RubberFigure::ShowPolyline(CQuorvelView* view, COLORREF colour, std::vector<qv::Point> points)
{
    Show(view, Kind::polyline, colour, std::move(points), 0, true);
}

void RubberFigure::ShowDottedRect(CQuorvelView* view, COLORREF colour, qv::Point a, qv::Point b)
{
    Show(view, Kind::dottedRect, colour, {a, b}, 0, true);
}

void RubberFigure::ShowSegments(CQuorvelView* view, COLORREF colour, std::vector<qv::Point> ends)
{
    Show(view, Kind::segments, colour, std::move(ends), 0, true);
}

void RubberFigure::Hide(CQuorvelView* view)
{
    // After a repaint the strokes are already gone, and drawing here would bring them back instead
    // of erasing them.
    if (kind_ != Kind::none && paint_ == CQuorvelView::screenPaints)
        Draw(view);
    kind_ = Kind::none;
    points_.clear();
}

void RubberFigure::Show(CQuorvelView* view, Kind kind, COLORREF colour, std::vector<qv::Point> points, int radius,
                        bool ccw)
{
    // Must come before the members change, because the erase needs the old kind, colour, points
    // and radius to hit the same pixels.
    Hide(view);
    kind_ = kind;
    colour_ = colour;
    points_ = std::move(points);
    radius_ = radius;
    ccw_ = ccw;
    model_.resize(points_.size());
    for (std::size_t i = 0; i < points_.size(); ++i)
        if (view != nullptr)
            CDraftTool::ToModel(view, points_[i], &model_[i].x, &model_[i].y);
    // The radius is stored as a model length so that it follows the zoom. With scale 100 and zoom
    // 2, 50 pixels are kept as 2500; MapModelPoints gives 50 again, and 100 once the zoom is 4.
    modelRadius_ = view != nullptr && view->zoom > 0.0f ? static_cast<double>(radius) * view->scale / view->zoom : 0.0;
    // Drawn where a repaint draws it again, so that the erase after either
    // takes away what is shown.
    if (view != nullptr)
        MapModelPoints(view);
    // Ties the strokes to the current repaint count, which Hide and Redraw compare to tell shown
    // strokes from wiped ones.
    paint_ = CQuorvelView::screenPaints;
    Draw(view);
}

void RubberFigure::Draw(CQuorvelView* view) const
{
    if (view == nullptr || !view->HasWindow() || points_.empty())
        return;
    // The pen comes from the stored kind and colour, so a change of the tool's colour between
    // drawing and erasing leaves no remains.
    InvertedFigure fig(view, qv::Pen::Create(kind_ == Kind::dottedRect ? qv::PS_DOT : qv::PS_SOLID, 1, colour_));
    qv::Dc& dc = fig.dc();
    // Converted in a copy: points_ must stay in logical pixels, or the second Draw would convert
    // them twice and miss the first strokes.
    std::vector<qv::Point> p = points_;
    for (qv::Point& q : p)
        view->ToDevicePoint(&q);
    switch (kind_) {
    case Kind::line:
        dc.MoveTo(p[0].x, p[0].y);
        dc.LineTo(p[1].x, p[1].y);
        break;
    case Kind::cross:
        // LineTo leaves out its end pixel, so ending at +5 paints up to +4. Both strokes pass
        // through the centre pixel, where the second inversion undoes the first.
        dc.MoveTo(p[0].x - 4, p[0].y);
        dc.LineTo(p[0].x + 5, p[0].y);
        dc.MoveTo(p[0].x, p[0].y - 4);
        dc.LineTo(p[0].x, p[0].y + 5);
        break;
    case Kind::circle: {
        const int r = radius_;
        // GDI draws the whole ellipse when the start and end of an arc coincide; both are the
        // rightmost point here.
        dc.Arc(p[0].x - r, p[0].y - r, p[0].x + r, p[0].y + r, p[0].x + r, p[0].y, p[0].x + r, p[0].y);
        break;
    }
    case Kind::arc: {
        const int r = radius_;
        // GDI arcs run counter-clockwise by default, so a clockwise arc is drawn from its end to
        // its start. From the right to the top, ccw gives the quarter between them; without it the
        // other three quarters appear.
        const qv::Point from = ccw_ ? p[1] : p[2];
        const qv::Point to = ccw_ ? p[2] : p[1];
        dc.Arc(p[0].x - r, p[0].y - r, p[0].x + r, p[0].y + r, from.x, from.y, to.x, to.y);
        break;
    }
    case Kind::polyline:
        // A single point has nothing to join: the figure counts as shown but draws no stroke.
        if (p.size() >= 2)
            dc.Polyline(p.data(), static_cast<int>(p.size()));
        break;
    case Kind::segments:
        // A last point without a partner is ignored: five points give the segments 0-1 and 2-3.
        for (std::size_t i = 0; i + 1 < p.size(); i += 2) {
            dc.MoveTo(p[i].x, p[i].y);
            dc.LineTo(p[i + 1].x, p[i + 1].y);
        }
        break;
    case Kind::dottedRect: {
        // Sorting the corners starts the dots at the top left whichever way the user drags.
        // Corners (50, 40) and (10, 20) become left 10, top 20, right 50, bottom 40; the fifth
        // point closes the outline.
        int l = p[0].x, r = p[1].x, t = p[0].y, b = p[1].y;
        if (l > r)
            std::swap(l, r);
        if (t > b)
            std::swap(t, b);
        const qv::Point box[5] = {{l, t}, {r, t}, {r, b}, {l, b}, {l, t}};
        dc.Polyline(box, 5);
        break;
    }
    case Kind::none:
        break;
    }
}

// ---- CDraftTool: input

CDraftTool::CDraftTool(int kind) : CDrawTool(kind) {}

void CDraftTool::OnLButtonDown(CQuorvelView* view, unsigned flags, qv::Point point)
{
    SaveRop2OnLButtonDown(view, flags, point);
}

void CDraftTool::OnLButtonUp(CQuorvelView* view, unsigned flags, qv::Point point)
{
    // With snapping off every click takes its own point.
    clickMarkerKind_ = ToolSettings::snapEnabled != 0 ? ToolStepState::snapMarkKind : 0;
    // Pixel and model point are copied before the marker is erased, so that Click can still use
    // them.
    clickMarkerPixel_ = snapMarkPoint;
    clickMarkerPoint_ = snapModelPoint;
    EraseToolSnapMarker(this, view);
    KeepPixelsInStep(view);
    Click(view, flags, point);
    // Cleared so that a Click reached by another way, such as numeric input, does not take the
    // point of an old marker.
    clickMarkerKind_ = 0;
    ToolStepState::rubberShown = 0;
}

void CDraftTool::OnMouseMove(CQuorvelView* view, unsigned flags, qv::Point point)
{
    KeepPixelsInStep(view);
    Move(view, flags, point);
    // Tested on every move, so a marker left from before snapping was switched off, or from a row
    // that showed it, goes at the next move.
    if (ToolSettings::snapEnabled != 0 && ShowsSnapMarker())
        TrackToolSnapMarker(this, view, point);
    else
        EraseToolSnapMarker(this, view);
}

void CDraftTool::OnRButtonDown(CQuorvelView* view, unsigned, qv::Point)
{
    // A tool's own RightButton may do something other than cancel, which a tool switch must not
    // set off.
    if (ToolStepState::cancelAll != 0)
        CancelStep(view);
    else
        RightButton(view);
}

void CDraftTool::OnEditUndo(CQuorvelView* view)
{
    // No step stays open across the undo: what it holds may leave the list.
    EraseToolSnapMarker(this, view);
    CancelStep(view);
    CDrawTool::OnEditUndo(view);
}

void CDraftTool::RedrawFeedback(CQuorvelView* view)
{
    CDrawTool::RedrawFeedback(view);
    RubberFigure::RedrawWiped(view);
}

void CDraftTool::OnTabKey(CQuorvelView*)
{
    if (HasOperationBox(ToolSubMode))
        if (ViewFrame* frame = CurrentViewFrame())
            frame->FocusOperationBox();
}

// ---- the click point

DraftPoint CDraftTool::RawPoint(CQuorvelView* view, qv::Point point) const
{
    DraftPoint p;
    p.pixel = point;
    ToModel(view, point, &p.x, &p.y);
    return p;
}

DraftPoint CDraftTool::TakeClickPoint(CQuorvelView* view, qv::Point point, int filter, bool useMarker) const
{
    return TakePoint(view, point, filter, useMarker, false);
}

DraftPoint CDraftTool::TakePickedPoint(CQuorvelView* view, qv::Point point, int filter) const
{
    return TakePoint(view, point, filter, true, true);
}

DraftPoint CDraftTool::TakePoint(CQuorvelView* view, qv::Point point, int filter, bool useMarker,
                                 bool pickAlways) const
{
    // A marker point carries no entity, even when the marker sits on one. A row that needs the
    // entity itself has to pass useMarker as false or call PickReference.
    if (useMarker && clickMarkerKind_ != 0) {
        DraftPoint p;
        p.x = clickMarkerPoint_.x;
        p.y = clickMarkerPoint_.y;
        p.pixel = clickMarkerPixel_;
        p.source = DraftPoint::Source::marker;
        return p;
    }
    const int searchFilter = pickAlways || ToolSettings::snapEnabled != 0 ? filter : kPickNone;
    if (searchFilter != kPickNone) {
        DraftPoint p;
        if (Entity* e = PickReference(view, searchFilter, point, &p.x, &p.y)) {
            p.entity = e;
            // Taken from the snapped point and not from the cursor, so that rubber figures start
            // where the entity will really begin.
            p.pixel = ToPixel(view, p.x, p.y);
            p.source = DraftPoint::Source::picked;
            return p;
        }
    }
    return RawPoint(view, point);
}

DraftPoint CDraftTool::TypedOffsetPoint(CQuorvelView* view) const
{
    DraftPoint p;
    // From point 0 at (10, 5), a value of 25 gives (35, 5) and -25 gives (-15, 5), both at
    // distance 25.
    p.x = pointX[0] + ToolStepState::numericValue;
    p.y = pointY[0];
    p.pixel = ToPixel(view, p.x, p.y);
    return p;
}

void CDraftTool::BeginFigure(CQuorvelView* view, const DraftPoint& p, RubberFigure& cross, const char* prompt)
{
    pointX[0] = p.x;
    pointY[0] = p.y;
    // Both ends start on the same pixel, so the rubber band has no length until the first move.
    rubberStart = rubberEnd = p.pixel;
    cross.ShowCross(view, rubberColor, p.pixel);
    ToolStep = 1;
    SetGuideMessage(prompt);
}

Entity* CDraftTool::PickReference(CQuorvelView* view, int filter, qv::Point point, float* x, float* y) const
{
    return EditPickEntity(view, filter, point, x, y);
}

// ---- creation

EntityAttr CDraftTool::DraftAttr(const CQuorvelView* view, int type, int subtype, std::size_t valueCount)
{
    EntityAttr attr;
    attr.type = static_cast<std::int16_t>(type);
    attr.subtype = static_cast<std::int16_t>(subtype);
    attr.word3 = MakePenAttr(ToolSettings::currentLineType, ToolSettings::currentPen);
    // Without a view, floor and layer keep the defaults of EntityAttr.
    if (view != nullptr) {
        attr.floor = static_cast<std::int16_t>(view->currentFloor);
        attr.layer = static_cast<std::int16_t>(view->currentLayer);
    }
    attr.valueCount = static_cast<std::int16_t>(valueCount);
    return attr;
}

const char* CDraftTool::CurrentTypedField()
{
    // The cast yields null both when there is no current tool and when it is not a drafting tool.
    const auto* tool = dynamic_cast<const CDraftTool*>(FindTool());
    return tool != nullptr ? tool->TypedField() : nullptr;
}

namespace {

// KeptByDrawingFile for one new entity of the creations below.
bool KeptAsCreated(CQuorvel2Doc& doc, const EntityAttr& attr, std::span<const float> values, const char* text)
{
    // Only the template, values and text are filled in; tags, colour and font stay at their
    // defaults during the check.
    NewEntity n;
    n.attr = attr;
    n.values.assign(values.begin(), values.end());
    if (text != nullptr)
        n.text = text;
    return KeptByDrawingFile(doc, std::span<const NewEntity>(&n, 1), CDraftTool::CurrentTypedField());
}

}  // namespace

Entity* CDraftTool::CreateDraftEntity(CQuorvelView* view, int type, int subtype, std::span<const std::int16_t> tags,
                                      std::span<const float> values, bool discardUndo)
{
    CQuorvel2Doc* doc = Document(view);
    if (doc == nullptr)
        return nullptr;
    const EntityAttr attr = DraftAttr(view, type, subtype, values.size());
    if (!KeptAsCreated(*doc, attr, values, nullptr))
        return nullptr;
    if (discardUndo)
        DiscardUndo(&doc->m_entities);
    Entity* added = doc->AddEntity(attr, tags.empty() ? nullptr : tags.data(), ToolSettings::currentColor,
                                   values.data(), nullptr, nullptr);
    if (added != nullptr)
        ShowNew(view, added);
    return added;
}

Entity* CDraftTool::CreateDraftRecord(CQuorvelView* view, const EntityAttr& attr, std::span<const std::int16_t> tags,
                                      std::span<const float> values, const char* text, const char* font)
{
    CQuorvel2Doc* doc = Document(view);
    if (doc == nullptr)
        return nullptr;
    EntityAttr a = attr;
    // Counted from the values actually passed, whatever the caller's template says, so that the
    // count always matches the array given to AddEntity.
    a.valueCount = static_cast<std::int16_t>(values.size());
    if (!KeptAsCreated(*doc, a, values, text))
        return nullptr;
    DiscardUndo(&doc->m_entities);
    Entity* added = doc->AddEntity(a, tags.empty() ? nullptr : tags.data(), ToolSettings::currentColor,
                                   values.data(), text, font);
    if (added == nullptr)
        return nullptr;
    ShowNew(view, added);
    return added;
}

Entity* CDraftTool::CreateDraftGroup(CQuorvelView* view, std::span<const NewEntity> entities)
{
    CQuorvel2Doc* doc = Document(view);
    // The group is judged as a whole before anything is touched: if the file would not keep it,
    // none of the entities is added.
    if (doc == nullptr || !KeptByDrawingFile(*doc, entities, CurrentTypedField()))
        return nullptr;
    DiscardUndo(&doc->m_entities);
    Entity* first = nullptr;
    int added = 0;
    for (const NewEntity& n : entities) {
        Entity* e = doc->AddEntity(n.attr, n.tags.empty() ? nullptr : n.tags.data(), n.colour, n.values.data(),
                                   n.text.c_str(), n.font.empty() ? nullptr : n.font.c_str());
        // A refused entity does not stop the rest. If the first of three is refused, the second
        // becomes the head and the group is marked with two members.
        if (e == nullptr)
            continue;
        if (first == nullptr)
            first = e;
        ++added;
        if (view != nullptr)
            view->QueueRepaint(e);
    }
    // The loop has only queued the boxes; this one call paints them all together.
    ShowNew(view, nullptr);
    if (added > 1)
        MarkUndoGroup(&doc->m_entities, first);
    return first;
}

NewEntity CDraftTool::MakeDraftEntity(const CQuorvelView* view, int type, int subtype, std::vector<std::int16_t> tags,
                                      std::vector<float> values)
{
    NewEntity n;
    // The size has to be read before the values are moved out below, or the count would be that of
    // an emptied vector.
    n.attr = DraftAttr(view, type, subtype, values.size());
    n.tags = std::move(tags);
    n.values = std::move(values);
    n.colour = ToolSettings::currentColor;
    return n;
}

// ---- services

CQuorvel2Doc* CDraftTool::Document(CQuorvelView* view) { return EditDocument(view); }

void CDraftTool::Beep(CQuorvelView* view)
{
    // Without a document the platform's own beep is used, so the user still gets the warning.
    if (CQuorvel2Doc* doc = Document(view))
        doc->Beep();
    else
        qv::MessageBeep(1);
}

void CDraftTool::Message(CQuorvelView* view, const char* text)
{
    if (CQuorvel2Doc* doc = Document(view))
        doc->ShowMessage(text, qv::kMbOk);
    else
        qv::MessageBox(text);
}

void CDraftTool::DrawNow(CQuorvelView* view, const Entity* entity, int mode) { DrawEditEntity(view, entity, mode); }

void CDraftTool::ShowNew(CQuorvelView* view, const Entity* entity)
{
    // Painted in its box as a fresh paint draws it, under the picked
    // entities and the tool's feedback there, not over them.
    if (view == nullptr)
        return;
    view->QueueRepaint(entity);
    view->RepaintQueuedBoxes();
}

void CDraftTool::SetPicked(CQuorvelView* view, Entity* entity, bool picked)
{
    // Asked first because a tool may hold the pointer across events, during which the entity can
    // have left the list.
    if (!InDrawing(view, entity))
        return;
    SetStateAndDraw(view, entity, picked ? kStatePicked : kStateNormal);
}

bool CDraftTool::InDrawing(CQuorvelView* view, const Entity* entity)
{
    return entity != nullptr && IsInList(Document(view), entity);
}

qv::Point CDraftTool::ToPixel(const CQuorvelView* view, double x, double y)
{
    qv::Point p;
    view->WorldToScreen(static_cast<float>(x), static_cast<float>(y), &p.x, &p.y);
    return p;
}

void CDraftTool::ToModel(const CQuorvelView* view, qv::Point p, float* x, float* y)
{
    view->ScreenToWorld(x, y, p.x, p.y);
}

int CDraftTool::PixelLength(const CQuorvelView* view, double length)
{
    // Held where a pixel point plus or minus it stays an integer: the
    // radius of three points all but in a line is any number at all, and
    // the painter draws what is that large as a line or not at all.
    constexpr double kLimit = 1073741824.0;  // 2^30
    // Truncates toward zero, unlike the rounding in MapModelPoints: with scale 100 and zoom 1, a
    // length of 1990 gives 19.9 and so 19 pixels, and -1990 gives -19. The clamp comes before the
    // cast to int.
    return qv::ClampCast(std::clamp(std::trunc(length * view->zoom / view->scale), -kLimit, kLimit));
}
