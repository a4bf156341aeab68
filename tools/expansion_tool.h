// The extend/cut/join tool (kToolKindExpansion), five rows of the general palette
// chosen by ToolSubMode: 0 stretch, 1 stretch to a reference line, 2 cut
// between two positions, 3 cut between two lines, 4 join two lines (or close
// an arc into a circle). Every edit replaces entities by new ones and is
// undone by one Edit/Undo.
//
// The geometry of each edit is a free function below, on plain segments and
// arcs; the tool picks the entities, shows the feedback and applies the
// result through the document.
#pragma once

#include <optional>
#include <vector>

#include "model/held_entity.h"
#include "tools/draw_tool.h"
#include "tools/edit_support.h"

// What a stretch reaches for: nothing (or a point, or the element itself),
// a line (its segment counts only for `segmentOnly`, type 20), a circle or an
// arc.
struct StretchTarget {
    enum Kind { none, line, circle, arc } kind = none;
    EditSegment seg;
    bool segmentOnly = false;
    EditArc shape;
};

// ---- stretching (row 0)

// The line from its end on which it was picked (`click1`) to the target:
// the foot of `click2` for no target, the crossing with a target line, the
// crossing with a circle or arc nearest to `click2`. Absent when there is no
// target point or the pick lies on neither part.
std::optional<EditSegment> StretchLineTo(const EditSegment& line, const EditPoint& click1, const EditPoint& click2,
                                         const StretchTarget& target);
// The part of a circle between its two crossings with a target line or circle
// that holds `click1`.
std::optional<EditArc> StretchCircleTo(const EditArc& circle, const EditPoint& click1, const StretchTarget& target);
// A circle or arc opened as the counter-clockwise 270-degree arc that leaves
// out the quarter around `click2`.
EditArc OpenCircleAtQuadrant(const EditArc& shape, const EditPoint& click2);
// An arc cut back to a target, or extended to a circle or arc it does not
// reach, keeping the part that holds `click1`.
std::optional<EditArc> StretchArcTo(const EditArc& arc, const EditPoint& click1, const StretchTarget& target);

// ---- stretching to a reference line (row 1)

std::optional<EditSegment> StretchToReference(const EditSegment& reference, const EditSegment& line,
                                              const EditPoint& click);

// ---- joining (row 4)

// Two lines that meet in a corner become two lines ending at the crossing;
// collinear lines become one line over everything both covered. Empty when
// they cannot be joined.
std::vector<EditSegment> JoinLines(const EditSegment& l1, const EditPoint& click1, const EditSegment& l2,
                                   const EditPoint& click2);

// ---- cutting (rows 2 and 3)

// The cut position of a point on a line: the foot of the perpendicular,
// clamped to the nearer end point.
EditPoint LineCutPosition(const EditSegment& line, const EditPoint& p);
// The pieces of a line that remain when the part between two positions on
// it is cut out (none when the cut spans the line).
std::vector<EditSegment> CutLine(const EditSegment& line, const EditPoint& c1, const EditPoint& c2);
// The point of the circle in the direction of `p` from the centre.
EditPoint ArcCutPosition(const EditArc& shape, const EditPoint& p);
// Updates `sweepDir` and `quadrant` with a cursor position seen from the
// centre, relative to the cut start.
void TrackSweep(const EditArc& shape, const EditPoint& cutStart, const EditPoint& position, int* sweepDir,
                int* quadrant);
// The direction tracking of a cut on a circle or an arc at a cursor position
// on its circle: TrackSweep, then, for an arc of direction d, its own rule.
// A position off the arc sets `leftArc` and the preview ends at the arc's end
// when `sweepDir` is d, else at its start (with the cut start at the arc's
// start, `sweepDir` becomes d and the preview ends at its end). Back on the
// arc with `leftArc` set, the flag is cleared and `sweepDir` reversed unless
// the position lies on the part swept so far: from the cut start to the
// arc's end when `sweepDir` is d, from the arc's start to the cut start
// otherwise. Returns where the preview of the swept part ends.
EditPoint TrackCutSweep(const EditArc& shape, const EditPoint& cutStart, bool cutStartAtArcStart,
                        const EditPoint& position, int* sweepDir, int* quadrant, int* leftArc);
// A circle cut between two positions: the arc that remains when the part
// swept in `sweepDir` is removed. Absent when the positions coincide.
std::optional<EditArc> CutCircle(const EditArc& circle, const EditPoint& c1, const EditPoint& c2, int sweepDir);
// An arc cut between two positions; `c1AtStart` or `c2AtStart` says that
// position lay off the arc and stands for the arc's start point. Absent when
// nothing is cut; an empty list when nothing remains.
std::optional<std::vector<EditArc>> CutArc(const EditArc& arc, const EditPoint& c1, const EditPoint& c2,
                                           bool c1AtStart, bool c2AtStart, int sweepDir);
// The pieces of a line outside the strip between its crossings `i1` and `i2`
// with two boundary lines. Absent when the line is not cut.
std::optional<std::vector<EditSegment>> CutLineBetween(const EditSegment& line, const EditPoint& i1,
                                                       const EditPoint& i2);

class CExpansionTool : public CDrawTool {
public:
    CExpansionTool();

    void EndTool(CQuorvelView* view) override;
    void OnLButtonDown(CQuorvelView* view, unsigned flags, qv::Point point) override;
    void OnLButtonUp(CQuorvelView* view, unsigned flags, qv::Point point) override;
    void OnMouseMove(CQuorvelView* view, unsigned flags, qv::Point point) override;
    void OnRButtonDown(CQuorvelView* view, unsigned flags, qv::Point point) override;
    // Ends the pending step first, so that no element is held across the
    // undo.
    void OnEditUndo(CQuorvelView* view) override;
    // The cut previews drawn again after a repaint where their model points
    // now lie.
    void RedrawFeedback(CQuorvelView* view) override;

    // Back to the first step of the current row: previews erased, the element
    // back to normal, the row's start prompt.
    void Cancel(CQuorvelView* view);

    // The element picked first (element to stretch, reference line, element
    // to cut, first boundary line or first line to join); null at step 0.
    HeldEntity element;

    bool LostHeldEntity() const override;
    void ForgetHeldEntities() override;

    static CExpansionTool& Instance();

private:
    // The row's start prompt.
    static const char* StartPrompt(int mode);
    // Clears a step left behind when the row or the step was changed from
    // outside (the general palette): no entity stays grey or a reference.
    void Resync(CQuorvelView* view);
    // Returns the element to normal and forgets it; erases the cut previews.
    void DropElement(CQuorvelView* view);
    // Applies an edit unless the drawing is protected (then the message, the
    // tool back at its first step). Returns false when refused.
    bool Apply(CQuorvelView* view, const std::vector<Entity*>& olds, const std::vector<NewEntity>& news);

    // rows 0, 1, 4 (expansion_stretch.cpp)
    void OnStretchClick(CQuorvelView* view, qv::Point point);
    void PickReference(CQuorvelView* view, qv::Point point);
    void StretchToReferenceClick(CQuorvelView* view, qv::Point point);
    void OnJoinClick(CQuorvelView* view, qv::Point point);

    // rows 2, 3 (expansion_cut.cpp)
    void PickCutElement(CQuorvelView* view, qv::Point point);
    void CutClick(CQuorvelView* view, qv::Point point);
    void PreviewCut(CQuorvelView* view, qv::Point point);
    void ErasePreviews(CQuorvelView* view);
    void OnCutBetweenClick(CQuorvelView* view, qv::Point point);
    // Ends a cut on the element: forgets it, puts the row back at its first
    // step with `startPrompt` and draws the element normal again. Returns it.
    Entity* FinishCutStep(CQuorvelView* view, const char* startPrompt);

    int activeMode_ = -1;  // the row the element was picked in

    // The inverted cut feedback on screen, remembered so that erasing draws
    // exactly the same figures again.
    struct Figure {
        bool shown = false;
        int kind = 0;  // 1 line, 2 arc
        EditPoint a, b;
        EditArc arc;
    };
    Figure tick_, cutLine_, radial_, sweepArc_;
    bool crossShown_ = false;
    EditPoint cross_;
    EditPoint cutStart_;
    bool cutStartAtArcStart_ = false;

    void DrawFigure(CQuorvelView* view, const Figure& f);
    void ShowFigure(CQuorvelView* view, Figure& slot, const Figure& f);
    void HideFigure(CQuorvelView* view, Figure& slot);
};
