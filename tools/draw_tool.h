// The base of every interactive tool and the registry of the tool objects.
//
// Each tool is one static object of a class derived from CDrawTool; its
// constructor appends it to CDrawTool::Registry() and its destructor takes it
// out again (a tool a test makes lives shorter). The view finds the current
// tool as the first registered tool whose kind equals ToolKind and forwards
// its mouse messages, editing keys and commands to it. The first fourteen
// virtual operations are those input events; the others are services the
// tools call on themselves.
//
// Points handed in by the view are its logical pixels; x and y values of
// rectangles and entities are model millimetres.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/colour.h"
#include "model/symbol_outline.h"
#include "platform/dc.h"
#include "platform/gdi_objects.h"

class CQuorvelView;
struct Entity;
struct EntityList;

// The number of entered points a tool keeps (indexed by ToolStep).
inline constexpr int kToolPointCount = 40;

struct ToolModelPoint {
    float x = 0.0f;
    float y = 0.0f;
};

class CDrawTool {
public:
    // Stores the kind, clears the feedback state and appends the tool to the
    // registry.
    explicit CDrawTool(int kind);
    CDrawTool(const CDrawTool&) = delete;
    CDrawTool& operator=(const CDrawTool&) = delete;

    // ---- the input events the view forwards
    virtual void EndTool(CQuorvelView* view);
    virtual void OnEnterKey(CQuorvelView* view);
    virtual void OnTabKey(CQuorvelView* view);
    virtual void OnLButtonDown(CQuorvelView* view, unsigned flags, qv::Point point);
    virtual void OnLButtonDblClk(CQuorvelView* view, unsigned flags, qv::Point point);
    // Each tool's click. The numeric input also calls it, with (100, 100).
    virtual void OnLButtonUp(CQuorvelView* view, unsigned flags, qv::Point point);
    virtual void OnMouseMove(CQuorvelView* view, unsigned flags, qv::Point point);
    // Step back or cancel; also called on every tool switch with
    // ToolStepState::cancelAll set and the point (0, 0).
    virtual void OnRButtonDown(CQuorvelView* view, unsigned flags, qv::Point point);
    virtual void Reserved8(CQuorvelView* view);
    virtual void ResetToSelect();
    virtual void OnMenuCancel(CQuorvelView* view);
    virtual void OnEditUndo(CQuorvelView* view);
    virtual void OnDeleteKey(CQuorvelView* view);
    virtual void OnSelectAll(CQuorvelView* view);
    // After a repaint of the view (a scroll, a zoom, a resize, a redraw),
    // which has taken every inverted figure away: what the tool shows is
    // drawn again where it now lies, or forgotten, so that the screen is the
    // fresh picture with the tool's feedback and nothing stale. The base
    // draws the snap or grid marker again at its model point and the
    // equipment outline where the tool draws it.
    virtual void RedrawFeedback(CQuorvelView* view);

    // ---- the entities a tool holds between its events
    //
    // Whatever a tool keeps from one event to the next it holds through
    // HeldEntity (model/held_entity.h), which empties when the entity leaves
    // the drawing; a raw pointer lives within one event.
    //
    // Whether the step under way rests on an entity that has left the
    // drawing (one of the tool's handles found empty): the view then ends
    // the step, as a tool switch ends it, before the next input reaches the
    // tool. Asked of the current tool only.
    virtual bool LostHeldEntity() const;
    // Lets go of every entity the tool holds, with the step built on them,
    // drawing nothing: at the start and at the end of the program, whose
    // drawing the next one does not share.
    virtual void ForgetHeldEntities();
    // ForgetHeldEntities of every registered tool, with the step every tool
    // kept: the rubber band, markers and figures taken as not shown (the
    // view they were drawn on is gone), the points entered forgotten.
    static void ForgetAllHeldEntities();

    // ---- services of the tools
    // Both keep the model points of the rubber band's start and end with
    // the view pixels (rubberStartModel, rubberEndModel).
    virtual void DrawRubberRect(CQuorvelView* view, qv::Point point, int altColour);
    virtual void DrawRubberLine(CQuorvelView* view, qv::Point point);
    // The entities of the current floor and layer wholly inside the
    // rectangle (IsEntityInRect, view/rect_picking.h) take `state`, and so
    // do their owners, the owners' children picked with them; whether there
    // were any.
    virtual bool SelectInRect(CQuorvelView* view, float x1, float y1, float x2, float y2, int state);
    // Picks the children right after `parent` whose parent it is; the caller
    // queues the owner's run to be painted.
    virtual void SelectChildren(CQuorvelView* view, Entity* parent);
    virtual void DrawCross(qv::Dc* cdc, int x, int y);
    virtual void DrawCircleByCenter(qv::Dc* cdc, float cx, float cy, float px, float py);
    virtual void DrawCircleByDiameter(qv::Dc* cdc, float x1, float y1, float x2, float y2);
    virtual void ClearState(CQuorvelView* view, int state);
    virtual int IntersectEntities(const Entity* a, const Entity* b, float* x, float* y);
    virtual void DrawOutlineRotated(CQuorvelView* view, float degrees);
    virtual void DrawOutlineAt(CQuorvelView* view, qv::Point point);

    // ---- helpers of the tools (tools/tool_feedback.cpp)

    // The rubber band starts again at a view point: its start and its end
    // there, with the model point the point shows (given, or the point's
    // own). What is shown is left to the caller.
    void StartRubber(qv::Point at, ToolModelPoint model);
    void StartRubber(const CQuorvelView* view, qv::Point at);
    // The rubber band's end at a view point, with the point's model point.
    void SetRubberEnd(const CQuorvelView* view, qv::Point at);
    // After a repaint of the view (RedrawFeedback of the tools that use the
    // rubber band): its start and end taken again from their model points,
    // so that they lie where those points now show, and, while
    // ToolStepState::rubberShown is 1, the line or rectangle last drawn by
    // DrawRubberLine or DrawRubberRect drawn again there.
    void RedrawRubber(CQuorvelView* view);

    // The OnLButtonDown of the tools that draw inverted feedback: stores the
    // drawing mode of a client context of the view in
    // ToolStepState::savedRop2.
    static void SaveRop2OnLButtonDown(CQuorvelView* view, unsigned flags, qv::Point point);
    // The length of the segment from the tool's last entered point to the
    // model point (x, y), "%0.1f" without trailing zeros, drawn inverted
    // above its midpoint (moved left by its width within 10 degrees of
    // horizontal); nothing before the first point or below 0.05 mm. The
    // point is kept in labelPoint; the same call again erases the label.
    static void DrawSegmentLengthLabel(CDrawTool* tool, CQuorvelView* view, float x, float y);
    // The open polyline through the entered points 0 .. ToolStep - 1,
    // inverted, in rubberColor; nothing below two points.
    static void DrawPointsPolyline(CQuorvelView* view, CDrawTool* tool);

    // The first registered tool whose kind equals ToolKind, or null.
    static CDrawTool* FindTool();
    // Whether Edit/Undo has something to undo or redo in the list.
    static bool CanEditUndo(const EntityList* list);

    // Every tool object in construction order. The program's tools live
    // until the process ends; the registry is never destroyed, so that they
    // can take themselves out of it at exit in any order.
    static std::vector<CDrawTool*>& Registry();

    // ---- fields
    int kind;
    COLORREF rubberColor = 0;   // copied from the view before every mouse move
    COLORREF selectColor = 0;
    COLORREF backColor = 0;
    qv::Point rubberStart{};    // logical pixels
    qv::Point rubberEnd{};
    ToolModelPoint rubberStartModel;  // model mm of rubberStart and rubberEnd
    ToolModelPoint rubberEndModel;
    qv::Point auxPoint1{};
    qv::Point auxPoint2{};
    qv::Point snapMarkPoint{};  // (0, 0) while no snap marker is shown
    int toolFlags[4] = {};
    int sweepDir = 0;           // +1, -1, 0 undecided
    int sweepQuadrant = 0;      // 0..3
    double geom[3] = {};
    int vertexCount = 3;
    int toolInts[2] = {};
    float rotation = 0.0f;      // degrees
    float toolFloat = 0.0f;
    ToolModelPoint labelPoint;      // model mm
    ToolModelPoint snapModelPoint;  // model mm
    float pointX[kToolPointCount] = {};
    float pointY[kToolPointCount] = {};
    SymbolOutline outline;

protected:
    // Takes the tool out of the registry.
    ~CDrawTool();

private:
    // The fields of a step back as a tool starts with them.
    void ForgetStep();
    // The model points taken again from the rubber band's pixels where a
    // tool has set those itself.
    void KeepRubberModels(const CQuorvelView* view);
    // The figure DrawRubberLine or DrawRubberRect drew last, drawn once
    // between rubberStart and rubberEnd.
    void StrokeRubber(CQuorvelView* view);
    // 0 the line, 1 the rectangle in the rubber colour, 2 in the selection
    // colour.
    int rubberFigure_ = 0;
};

// A tool switch by the view's menus and tool bars: the current tool is
// ended (EndTool) and its input cancelled (OnRButtonDown with
// ToolStepState::cancelAll set, flags 0, the point (0, 0)); then the new kind
// and variant become current at step 0, with no snap marker on screen. The
// palettes and the prompt are the caller's.
void SwitchTool(CQuorvelView* view, int newKind, int subMode);
