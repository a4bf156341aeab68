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
struct PlanPoint {
    float x = 0.0f;
    float y = 0.0f;
    qv::Point view{};
};

// The view point as model millimetres: the nearest grid node while the grid
// is shown and SnapToGrid gives one (with the node's own view position),
// else the unsnapped point at the clicked position.
PlanPoint PlanClickPoint(const CQuorvelView* view, qv::Point point);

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
// ToolStepState::snapMarkKind keep it.
MarkerChange FollowGridMarker(CDrawTool* tool, CQuorvelView* view, qv::Point point, ToolModelPoint* node);
// Erases the marker when one is shown.
void EraseGridMarker(CDrawTool* tool, CQuorvelView* view);

// The inverted rubber line from rubberStart to rubberEnd erased when shown
// (ToolStepState::rubberShown cleared).
void EraseRubberLine(CDrawTool* tool, CQuorvelView* view);
// The dotted rubber rectangle of DrawRubberRect (the rubber-band colour)
// erased when shown.
void EraseRubberRect(CDrawTool* tool, CQuorvelView* view);
// An inverted solid segment between two view points in the rubber-band
// colour; drawing it again erases it.
void DrawFixedSegment(CDrawTool* tool, CQuorvelView* view, qv::Point a, qv::Point b);
// The view position of the tool's entered point i.
qv::Point EnteredPointView(const CDrawTool* tool, const CQuorvelView* view, int i);

// The template of a new plan object on the view's current floor and layer.
EntityAttr PlanAttr(const CQuorvelView* view, int type, int subtype, int word2, int word3, int valueCount);
// The drawing document before a plan object is added: the undo of the last
// edit ends, unless the drawing is protected (the add then refuses the
// object with its message and the undo stays). Null without a document.
CQuorvel2Doc* BeginPlanAdd(CQuorvelView* view);

// A message box telling that a run holds all the corners it can.
void ShowCornerOverflow();
// The beep of a refused point.
void BeepRefusal();
