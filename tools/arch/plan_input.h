// What the room, wall and stairs tools share of their input: the click point
// on the grid, the comparison of points in whole millimetres, the grid marker
// that follows the cursor's node, and the inverted rubber line, rectangle and
// fixed segments, each erased by drawing it again.
#pragma once

#include "model/entity.h"
#include "platform/gdi_objects.h"
#include "tools/draw_tool.h"

class CQuorvel2Doc;
class CQuorvelView;

// A click of a plan tool in model millimetres with the view position it is
// drawn from (logical pixels).
struct PlanClick {
    float x = 0.0f;
    float y = 0.0f;
    qv::Point view{};
};

// The view point as model millimetres: the nearest grid node while the grid
// is shown and SnapToGrid gives one (with the node's own view position),
// else the unsnapped point at the clicked position.
PlanClick PlanClickPoint(const CQuorvelView* view, qv::Point point);

// Both coordinates equal once truncated toward zero.
bool SameWholeMillimetres(float ax, float ay, float bx, float by);

// The grid node under the cursor while the grid is shown: true with the node
// and its view position.
bool CursorGridNode(const CQuorvelView* view, qv::Point point, float* x, float* y, qv::Point* nodeView);

// What the grid marker did on a mouse move.
enum class MarkerChange { none, erased, shown };

// The 5 x 5 pixel marker follows the cursor's grid node: with no node and no
// marker, or a marker already at the node, nothing; a marker shown elsewhere
// (or with no node) is erased; with none shown it is drawn at the node,
// whose model point goes to `node`. So a change of node erases it first and
// the next move shows it again. The tool's snapMarkPoint and
// ToolStepState::snapMarkKind keep it; it is drawn and erased as every
// tool's marker is (DrawToolSnapMarker, EraseToolSnapMarker), so a repaint
// since it was drawn is known to have taken it away.
MarkerChange FollowGridMarker(CDrawTool* tool, CQuorvelView* view, qv::Point point, ToolModelPoint* node);

// The inverted rubber line from rubberStart to rubberEnd erased when shown
// (ToolStepState::rubberShown cleared).
void EraseRubberLine(CDrawTool* tool, CQuorvelView* view);
// The dotted rubber rectangle of DrawRubberRect (the rubber-band colour)
// erased when shown.
void EraseRubberRect(CDrawTool* tool, CQuorvelView* view);
// An inverted solid segment between two view points in the rubber-band
// colour; drawing it again erases it.
void DrawFixedSegment(CDrawTool* tool, CQuorvelView* view, qv::Point a, qv::Point b);
// Takes the last entered point back (the room and fitting tools' right
// button): the rubber line erased; with one point held the tool is back at
// step 0; with more, the fixed segment to the last point is erased and the
// rubber line starts again at the point before it.
void RemoveLastPoint(CDrawTool* tool, CQuorvelView* view);
// The view position of the tool's entered point i.
qv::Point EnteredPointView(const CDrawTool* tool, const CQuorvelView* view, int i);
// The rubber band starts again at the tool's entered point i
// (CDrawTool::StartRubber with the point's model point).
void StartRubberAtPoint(CDrawTool* tool, const CQuorvelView* view, int i);
// The feedback the plan tools share drawn again after a repaint of the view
// where it now lies: the grid marker (and the equipment outline) of
// CDrawTool::RedrawFeedback, the rubber band (CDrawTool::RedrawRubber) and,
// with `segments`, the fixed segments through the entered points. Their
// RedrawFeedback calls it and adds what is the tool's own.
void RedrawPlanFeedback(CDrawTool* tool, CQuorvelView* view, bool segments);

// The click of a tool that takes a first point and then others apart from
// it: at step 0 the point becomes point 0 and the rubber band's start, the
// tool goes to step 1 with `prompt` shown, and the result is false; later a
// point equal to point 0 in whole millimetres is refused with false; any
// other later point gives true.
bool TakeFirstPoint(CDrawTool* tool, const PlanClick& p, const char* prompt);

// What a click did to a run of corners.
enum class RunCorner { refused, ignored, added, ended };
// A click on a run of corners (the entered points): while the run holds
// kMaxRunPoints it is refused with the overflow message; a click on the
// only corner is ignored; one on the last corner again ends the run, whose
// rubber line is erased; any other adds the corner, draws the segment to it
// and starts the rubber line from it. The caller shows the prompt.
RunCorner AddRunCorner(CDrawTool* tool, CQuorvelView* view, qv::Point point);

// The template of a new plan object on the view's current floor and layer.
EntityAttr PlanAttr(const CQuorvelView* view, int type, int subtype, int word2, int word3, int valueCount);
// The drawing document before a plan object is added: the undo of the last
// edit ends, unless the drawing is protected (the add then refuses the
// object with its message and the undo stays). Null without a document.
CQuorvel2Doc* BeginPlanAdd(CQuorvelView* view);

// The most points a run of corners holds: a click while it holds them is
// refused with ShowCornerOverflow, the click that would end it included.
inline constexpr int kMaxRunPoints = kToolPointCount - 1;
// A message box telling that a run holds all the corners it can.
void ShowCornerOverflow();
// The beep of a refused point.
void BeepRefusal();
