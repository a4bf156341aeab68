// The fitting tool (kToolKindFitting): doors, windows, bays, openings and shutters
// (types 120..125) of the kind chosen in the fitting palette
// (ToolSettings::tateguId, model/fitting_kinds.h), placed in one of three
// ways by the kind:
//  - start, end, then the side: after the two clicks the figure follows the
//    cursor to the side of the opening nearest it, and a third click fixes
//    it;
//  - start and end: two clicks;
//  - a run of corners along walls (123): a click per corner, a second click
//    on the last corner (or a double click on it) ends the run, then the
//    side is chosen as above.
// A double click on a room's edge places the fitting by typed distances
// along the room's outline instead (tategu_edge.cpp). Clicks land on the
// grid node while the grid is shown. The document builds the fitting's plan
// symbol as its children.
//
// The palette never calls the tool: a kind changed while a placement is open
// is taken at the tool's next click, move or right button. The feedback of
// the kind that was placing is erased; a kind placed the same way goes on
// from where the placement stands, one placed another way starts afresh
// (that event does nothing more).
#pragma once

#include <span>
#include <vector>

#include "model/fitting_kinds.h"
#include "model/plan_point.h"
#include "tools/arch/fitting_figures.h"
#include "tools/draw_tool.h"

class CQuorvelView;
struct Entity;

class CTateguTool : public CDrawTool {
public:
    CTateguTool();
    static CTateguTool& Instance();

    void OnLButtonDown(CQuorvelView* view, unsigned flags, qv::Point point) override;
    // Placement along a room edge; during a run, the end of the run.
    void OnLButtonDblClk(CQuorvelView* view, unsigned flags, qv::Point point) override;
    void OnLButtonUp(CQuorvelView* view, unsigned flags, qv::Point point) override;
    void OnMouseMove(CQuorvelView* view, unsigned flags, qv::Point point) override;
    // One step back; with ToolStepState::cancelAll set (a tool switch) the
    // whole placement goes.
    void OnRButtonDown(CQuorvelView* view, unsigned flags, qv::Point point) override;
    // Edit/Undo drops the placement first.
    void OnEditUndo(CQuorvelView* view) override;
    // The rubber line, the grid marker, the run's segments and the side's
    // figure drawn again after a repaint, where they now lie.
    void RedrawFeedback(CQuorvelView* view) override;
    // No placement, no side, nothing taken as shown.
    void ForgetHeldEntities() override;

    // The placement by typed distances: the opening from `start` to `end`
    // held as after two clicks (ToolStep 2), or the run's points held as a
    // completed run (phase 1) with its segments shown.
    void HoldOpening(CQuorvelView* view, PlanPoint start, PlanPoint end);
    void HoldRun(CQuorvelView* view, std::span<const PlanPoint> points);

    // Drops the placement: everything it shows erased, ToolStep 0, phase 0,
    // no side.
    void CancelPlacement(CQuorvelView* view);

    // The side code the figure on screen shows, -1 while none is shown.
    int side = -1;
    // 0 while points are entered; 1 when a run is complete and waits for its
    // side.
    int phase = 0;

private:
    // A click of the kinds placed by start and end, and by start, end and
    // side (`withSide`).
    void ClickOpening(CQuorvelView* view, qv::Point point, bool withSide);
    void AddRunPoint(CQuorvelView* view, qv::Point point);
    void CreateRunFitting(CQuorvelView* view, qv::Point point);
    // The figure of the side nearest the cursor, when that side is not the
    // one shown; none while the cursor lies on the line whose side it
    // tells.
    void PreviewSide(CQuorvelView* view, qv::Point point);
    // The opening, or the run's last leg, whose side the figure takes; false
    // while there is none.
    bool SideLine(PlanPoint* a, PlanPoint* b) const;
    // The side click at the raw pointer: true with `side` set; false, with a
    // beep and `prompt` shown again, when the pointer tells no side.
    bool TakeSideClick(CQuorvelView* view, qv::Point point, const char* prompt);
    // The figure shown drawn again to erase it; no side afterwards.
    void EraseFigure(CQuorvelView* view);
    // Takes a kind changed in the palette; true when the event is to do
    // nothing more.
    bool TakeKindChange(CQuorvelView* view, const qv::Point* cursor);
    // Drops a placement of the given way, erasing what it shows.
    void DropPlacement(CQuorvelView* view, FittingPlacement placement);
    // The fitting of the held points added to the drawing and drawn.
    void AddFitting(CQuorvelView* view, int type, int subtype, int word2, int pointCount);
    // The kind's placement back to its first step.
    void BackToStart(CQuorvelView* view);
    void BackToEnd(CQuorvelView* view);
    std::vector<PlanPoint> HeldPoints() const;

    // The kind whose placement and feedback are on screen.
    int placingId_ = kNoFittingKind;
    // The figure on screen while side >= 0, with its colour.
    FittingFigure figure_;
    COLORREF figureColour_ = 0;
};
