// The common frame of the drafting tools.
//
// Every drafting tool (points, lines, curves, circles and arcs, boxes and
// polygons, texts, dimensions, hatches and fills, images) is one static
// object of a class derived from CDraftTool, registered under its ToolKind:
// GeneralToolKind of its tool index in the general palette (model/tool_kinds.h).
// The general palette chooses the tool and its row (ToolSubMode) through
// SelectGeneralTool; the tool reads the operation box's values from
// ToolSettings at each click and mouse move.
//
// The frame gives every drafting tool the same handling of:
//
// 1. The click point (TakeClickPoint). In this order: (a) the snap marker's
//    point when a marker was on screen at the click (the row may ignore the
//    marker); (b) the snapped point of the entity under the click,
//    CQuorvelView::PickEntitySnap with the row's PickFilter while
//    ToolSettings::snapEnabled is set (no search otherwise), its view pixel
//    from WorldToScreen; (c) the raw point: the view pixel clicked and its
//    model point, not rounded. Picks of a reference entity whatever the snap
//    setting go through PickReference.
//
// 2. The snap marker (view/view_snap, tools/tool_feedback.h): on every mouse
//    move while snapEnabled is set, after the tool's own feedback, the marker
//    follows the nearest snap point: a circle of 5 pixels for an
//    intersection, a square of -4..+4 pixels for every other kind. A click
//    remembers the marker (for rule 1a and MarkerAtClick) and erases it
//    before the tool handles the click, so that nothing the click draws lies
//    under an inverted marker; the next move draws it again.
//
// 3. Inverted feedback (RubberFigure): crosses at entered points, rubber
//    lines, circles, arcs and outlines, drawn in R2_NOTXORPEN with a
//    one-pixel pen in the tool's rubberColor and erased by drawing the same
//    pixels again. Each figure remembers what it drew, so a cancel erases
//    exactly what is on screen.
//
// 4. The creation of an entity (CreateDraftEntity): DiscardUndo; the
//    template {type, subtype, word2 0, PenAttr = currentPen + 10 x
//    currentLineType, the view's floor and layer, the value count};
//    CQuorvel2Doc::AddEntity with ToolSettings::currentColor (refused with
//    its message on a protected drawing); the new entity painted at once in
//    its box as a fresh paint draws it (ShowNew), without invalidating the
//    view.
//
// 5. The view's input: OnLButtonDown saves the drawing mode (the body the
//    drafting tools share); OnLButtonUp runs Click and clears
//    ToolStepState::rubberShown; OnMouseMove runs Move, then the marker;
//    OnRButtonDown with ToolStepState::cancelAll set (a tool switch) runs
//    CancelStep, else RightButton (by default CancelStep too); OnEditUndo
//    cancels the step open before the undo; OnTabKey gives the focus to the
//    operation box in the rows that have one. Every cancel leaves no
//    inverted pixel and ToolStep 0, so no tool hands the next one a half-done
//    step. The tools never set cancelAll themselves: it stays the view's
//    signal of a switch.
//
// A tool writes Click and CancelStep, and where it needs them Move,
// RightButton, OnMenuCancel (the view's right-button menu "キャンセル" and a
// cancelled numeric input), ShowsSnapMarker and HasOperationBox. Prompts go
// through SetGuideMessage (app/guide_message.h); a row's start prompt is
// ToolGuideText(row, group) (view/tool_selection.h).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/colour.h"
#include "model/entity.h"
#include "platform/gdi_objects.h"
#include "tools/draw_tool.h"
#include "tools/edit_support.h"

class CQuorvel2Doc;
class CQuorvelView;

// One inverted figure that a tool keeps on screen between its clicks. Each
// Show... erases what the figure showed before and draws the new shape; Hide
// erases it. Erasing draws the very pixels again in the colour they were
// drawn in, so the picture is left as it was. The figure keeps its points as
// model millimetres too: a repaint of the view (a scroll, a zoom, a resize)
// takes it away, and the view then has it drawn again where its points now
// lie (RedrawWiped), so that it follows the scroll and the zoom. Points
// handed in are the view's logical pixels; the figure is drawn, the first
// time as every time after, where the model points they stand for map to
// (MapModelPoints). Nothing is drawn while the view has no window.
class RubberFigure {
public:
    RubberFigure();
    ~RubberFigure();
    RubberFigure(const RubberFigure&) = delete;
    RubberFigure& operator=(const RubberFigure&) = delete;

    void ShowLine(CQuorvelView* view, COLORREF colour, qv::Point a, qv::Point b);
    // Strokes from -4 to +4 pixels in x and in y around the point.
    void ShowCross(CQuorvelView* view, COLORREF colour, qv::Point p);
    void ShowCircle(CQuorvelView* view, COLORREF colour, qv::Point centre, int radius);
    // The arc of the circle from the direction of `from` to that of `to`,
    // counter-clockwise on screen (as in the model) when `ccw`, else
    // clockwise.
    void ShowArc(CQuorvelView* view, COLORREF colour, qv::Point centre, int radius, qv::Point from, qv::Point to,
                 bool ccw);
    void ShowPolyline(CQuorvelView* view, COLORREF colour, std::vector<qv::Point> points);
    // The rectangle between two corners with a dotted pen.
    void ShowDottedRect(CQuorvelView* view, COLORREF colour, qv::Point a, qv::Point b);
    // Separate segments: points 0-1, 2-3 and so on.
    void ShowSegments(CQuorvelView* view, COLORREF colour, std::vector<qv::Point> ends);
    void Hide(CQuorvelView* view);
    bool Shown() const { return kind_ != Kind::none; }
    // The points of the figure shown (the centre first for circles and arcs).
    const std::vector<qv::Point>& Points() const { return points_; }

    // Every figure shown that a repaint of the view has taken away drawn
    // again at its model points (the view calls it after each repaint).
    static void RedrawWiped(CQuorvelView* view);
    // Every figure taken as not shown, nothing drawn: the view it was drawn
    // on has gone with its program.
    static void ForgetAll();

private:
    enum class Kind { none, line, cross, circle, arc, polyline, dottedRect, segments };
    void Draw(CQuorvelView* view) const;
    void Show(CQuorvelView* view, Kind kind, COLORREF colour, std::vector<qv::Point> points, int radius, bool ccw);
    void Redraw(CQuorvelView* view);
    // The pixels of the figure (points and radius) from its model points:
    // the one mapping of its first drawing and of every drawing again.
    void MapModelPoints(const CQuorvelView* view);

    Kind kind_ = Kind::none;
    COLORREF colour_ = 0;
    std::vector<qv::Point> points_;  // as drawn, logical pixels
    int radius_ = 0;                 // as drawn, pixels
    std::vector<ToolModelPoint> model_;
    double modelRadius_ = 0.0;
    bool ccw_ = true;
    // CQuorvelView::screenPaints when the figure was drawn.
    std::uint64_t paint_ = 0;
};

// A point entered by a click, read within that click's event: a tool that
// keeps its entity for a later event holds it (HeldEntity).
struct DraftPoint {
    enum class Source { marker, picked, raw };
    float x = 0.0f;            // model millimetres
    float y = 0.0f;
    qv::Point pixel{};         // view logical pixels
    Entity* entity = nullptr;  // the entity picked (Source::picked)
    Source source = Source::raw;
};

class CDraftTool : public CDrawTool {
public:
    explicit CDraftTool(int kind);

    // ---- the view's input (see 5. above)
    void OnLButtonDown(CQuorvelView* view, unsigned flags, qv::Point point) override;
    void OnLButtonUp(CQuorvelView* view, unsigned flags, qv::Point point) override;
    void OnMouseMove(CQuorvelView* view, unsigned flags, qv::Point point) override;
    void OnRButtonDown(CQuorvelView* view, unsigned flags, qv::Point point) override;
    void OnEditUndo(CQuorvelView* view) override;
    void OnTabKey(CQuorvelView* view) override;
    // The figures the repaint took away drawn again at their model points.
    void RedrawFeedback(CQuorvelView* view) override;

    // ---- 3. the first point of a figure

    // Point 0 of a figure: kept as pointX[0], pointY[0], the rubber start
    // and end, marked by `cross`; ToolStep 1 and the prompt shown.
    void BeginFigure(CQuorvelView* view, const DraftPoint& p, RubberFigure& cross, const char* prompt);

    // ---- 4. creation
    //
    // Each creation first asks whether the drawing file keeps what it makes
    // (KeptByDrawingFile, tools/edit_support.h, naming CurrentTypedField):
    // when not, nothing changes, the undo of the edit before included.

    // The template of a new entity of this tool.
    static EntityAttr DraftAttr(const CQuorvelView* view, int type, int subtype, std::size_t valueCount);
    // DiscardUndo (when `discardUndo`), then the entity added with the
    // current colour and drawn at once. `tags` is empty for the untagged
    // types. Null when the document refused it or there is no document.
    static Entity* CreateDraftEntity(CQuorvelView* view, int type, int subtype, std::span<const std::int16_t> tags,
                                     std::span<const float> values, bool discardUndo = true);
    // The same for a template of the caller's (dimensions, hatches and
    // paints keep the pen alone in word3) with the text and font face of
    // texts and images (CP932; null for none). The new entity is drawn with
    // its children (a dimension's lines and value texts).
    static Entity* CreateDraftRecord(CQuorvelView* view, const EntityAttr& attr, std::span<const std::int16_t> tags,
                                     std::span<const float> values, const char* text = nullptr,
                                     const char* font = nullptr);

    // Several new entities as one edit: DiscardUndo, each added (a refused
    // one shows the document's message and is left out) and drawn at once,
    // and with more than one added the first recorded as the head of the
    // group (MarkUndoGroup), so that one Undo removes them all. The first
    // added, or null.
    static Entity* CreateDraftGroup(CQuorvelView* view, std::span<const NewEntity> entities);
    // A new entity of this tool for CreateDraftGroup or ReplaceEntities
    // (tools/edit_support.h): the template of DraftAttr, the current colour.
    static NewEntity MakeDraftEntity(const CQuorvelView* view, int type, int subtype,
                                     std::vector<std::int16_t> tags, std::vector<float> values);

    // ---- services

    // TypedField of the current drafting tool, or null.
    static const char* CurrentTypedField();
    static CQuorvel2Doc* Document(CQuorvelView* view);
    // The warning beep.
    static void Beep(CQuorvelView* view);
    // A message box with OK (CP932 text).
    static void Message(CQuorvelView* view, const char* text);
    // An entity drawn at once in `mode` (0 normal, 1 highlighted, -1 erased).
    static void DrawNow(CQuorvelView* view, const Entity* entity, int mode);
    // A new entity (with its children; null for none) and whatever was
    // queued before it painted again where they lie (the view's queued
    // boxes).
    static void ShowNew(CQuorvelView* view, const Entity* entity);
    // An entity given a state and drawn in that mode; nothing when the
    // entity is no longer in the drawing.
    static void SetPicked(CQuorvelView* view, Entity* entity, bool picked);
    // True when the entity is still in the drawing's list.
    static bool InDrawing(CQuorvelView* view, const Entity* entity);
    // Model millimetres to view logical pixels and back.
    static qv::Point ToPixel(const CQuorvelView* view, double x, double y);
    static void ToModel(const CQuorvelView* view, qv::Point p, float* x, float* y);
    // A model length in view pixels, truncated.
    static int PixelLength(const CQuorvelView* view, double length);

protected:
    // ---- what each tool writes

    // A click of the current row at the view point (numeric input calls it
    // with (100, 100) and ToolStepState::numericPending set).
    virtual void Click(CQuorvelView* view, unsigned flags, qv::Point point) = 0;
    // The row's feedback on a mouse move (before the marker).
    virtual void Move(CQuorvelView*, unsigned, qv::Point) {}
    // The user's right button; by default the step is cancelled.
    virtual void RightButton(CQuorvelView* view) { CancelStep(view); }
    // Back to the row's first step: every figure of the step erased, the
    // entities the step highlighted drawn normally, ToolStep 0.
    virtual void CancelStep(CQuorvelView* view) = 0;
    // Whether the row shows the snap marker (while snapping is on).
    virtual bool ShowsSnapMarker() const { return true; }
    // The view pixels the row keeps between its events (the rubber band's
    // start, the pixels it compares a click with) taken again from the model
    // points it keeps: the frame calls it before every click and mouse move,
    // so that a zoom or scroll between two events changes nothing the tool
    // compares, computes or draws. Nothing by default.
    virtual void KeepPixelsInStep(CQuorvelView*) {}
    // The view pixel of entered point i.
    qv::Point PointPixel(const CQuorvelView* view, int i) const { return ToPixel(view, pointX[i], pointY[i]); }
    // Whether the row has an operation box that Tab focuses.
    virtual bool HasOperationBox(int) const { return false; }
    // The label (UTF-8) of the operation-box field whose typed value shapes
    // the figure of the current row, named when the drawing file would not
    // keep the figure; null for a figure made by clicks alone.
    virtual const char* TypedField() const { return nullptr; }

    // ---- 1. the click point

    // By rules (a), (b) with `filter`, (c); (a) only when `useMarker`.
    DraftPoint TakeClickPoint(CQuorvelView* view, qv::Point point, int filter = 0, bool useMarker = true) const;
    // By rules (a), (b) and (c), the pick of rule (b) made whatever the snap
    // setting (the rows that place texts and measure points).
    DraftPoint TakePickedPoint(CQuorvelView* view, qv::Point point, int filter = 0) const;
    // The raw point of a view pixel.
    DraftPoint RawPoint(CQuorvelView* view, qv::Point point) const;
    // The entity that the filter admits under the point, with its snapped
    // point, whatever the snap setting; null when there is none.
    Entity* PickReference(CQuorvelView* view, int filter, qv::Point point, float* x, float* y) const;
    // The point typed through numeric input as a distance from point 0:
    // (pointX[0] + numericValue, pointY[0]), so that the size of the number
    // is the distance whatever its sign.
    DraftPoint TypedOffsetPoint(CQuorvelView* view) const;
    // The marker on screen when the click came (kind 0: none) and its
    // points.
    int MarkerKindAtClick() const { return clickMarkerKind_; }
    qv::Point MarkerPixelAtClick() const { return clickMarkerPixel_; }
    ToolModelPoint MarkerPointAtClick() const { return clickMarkerPoint_; }

private:
    DraftPoint TakePoint(CQuorvelView* view, qv::Point point, int filter, bool useMarker, bool pickAlways) const;

    int clickMarkerKind_ = 0;
    qv::Point clickMarkerPixel_{};
    ToolModelPoint clickMarkerPoint_{};
};
