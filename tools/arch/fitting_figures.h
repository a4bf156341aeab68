// The figures the fitting tool shows while the side of a fitting is chosen:
// for an opening from P0 to P1 (or a run of corners along walls) the leaf
// and swing of a door, the outline of a bay, the folds of a folding door, on
// the side of the opening nearest the cursor. They are feedback only, drawn
// inverted and erased by drawing them again; the plan symbol of a placed
// fitting is the document's.
//
// Notation: w = |P0P1|, d the unit direction from P0 to P1, L its left and R
// its right normal (model coordinates, y up). The four candidates of a kind
// are C0 = P0 + kL, C1 = P0 + kR, C2 = P1 + kR, C3 = P1 + kL at a distance k
// of the kind's own; the one nearest the cursor is the figure's index, n the
// normal of its side (L for 0 and 3, R for 1 and 2).
#pragma once

#include <span>
#include <vector>

#include "model/colour.h"
#include "model/plan_point.h"

class CQuorvelView;

// An arc of a figure from `from` to `to` about `centre`, counter-clockwise
// in model coordinates when `counterClockwise`, else clockwise.
struct FigureArc {
    PlanPoint centre;
    double radius = 0.0;
    PlanPoint from;
    PlanPoint to;
    bool counterClockwise = true;
};

struct FittingFigure {
    std::vector<std::vector<PlanPoint>> polylines;
    std::vector<FigureArc> arcs;

    bool Empty() const { return polylines.empty() && arcs.empty(); }
};

// Openings shorter than this show no figure.
inline constexpr double kShortestFigureOpening = 0.5;

// The candidates C0..C3 of a kind with a straight figure (ids 0..3, 8..12,
// 14, 15, 18, 19); false for any other kind and for an opening shorter than
// kShortestFigureOpening.
bool FittingCandidates(int id, PlanPoint p0, PlanPoint p1, PlanPoint candidates[4]);

// The candidate nearest to the point; only a strictly nearer one replaces
// the best so far, so a tie takes the lower index.
int NearestCandidate(std::span<const PlanPoint> candidates, PlanPoint point);

// The side code a kind stores for a candidate index: the index for the kinds
// with four sides, 0 (left) for 0 and 3 and 1 (right) for 1 and 2 for those
// with two.
int SideCodeOfCandidate(int id, int index);

// The figure of a straight kind opening to candidate `index` (0..3); the
// openings 125/2 and 125/3 take the wall thickness. Empty for a kind without
// a figure or an opening shorter than kShortestFigureOpening.
FittingFigure StraightFittingFigure(int id, PlanPoint p0, PlanPoint p1, int index, double wallThickness);

// The side the cursor chooses for a straight kind and the figure of it;
// false when there is none to show.
bool StraightFittingPreview(int id, PlanPoint p0, PlanPoint p1, PlanPoint cursor, double wallThickness,
                            int* code, FittingFigure* figure);

// The run along walls (123): a band 450 mm beside the run on side `code`
// (0 the right of its direction, 1 the left), the parallels of the segments
// joined where they cross, closed by lines to the run's ends; a closed run
// (last point equal to the first) is a closed band without end lines.
// Repeated points are passed over. Empty with fewer than two distinct points.
FittingFigure RunFittingFigure(std::span<const PlanPoint> run, int code);

// The side the cursor chooses for a run: of the points 450 mm to the right
// and to the left of the last segment at both its ends (right first), the
// nearest; false with fewer than two distinct points.
bool RunFittingPreview(std::span<const PlanPoint> run, PlanPoint cursor, int* code, FittingFigure* figure);

// The figure drawn inverted on the view with a solid one-pixel pen of
// `colour`; drawing it again erases it.
void DrawFittingFigure(CQuorvelView* view, const FittingFigure& figure, COLORREF colour);
