// The inverted feedback of the tools: the text label, the snap markers, and
// the shared figures that are members of CDrawTool (rubber bands, crosses,
// circles, the equipment outline, the segment-length label, the polyline
// entered so far) together with the placement of room labels.
//
// Every inverted figure is drawn on a client context of the view in
// R2_NOTXORPEN with a one-pixel cosmetic pen, the previous pen selected
// again and the drawing mode set back to ToolStepState::savedRop2
// afterwards; drawing the same figure again erases it. Points in the view's
// logical pixels are converted to device pixels before drawing.
#pragma once

#include <memory>
#include <string>

#include "model/colour.h"
#include "platform/gdi_objects.h"

class CQuorvelView;
class CDrawTool;

namespace qv {
class Dc;
}

// The label box: 60 x 15 device pixels.
inline constexpr int kLabelBoxWidth = 60;
inline constexpr int kLabelBoxHeight = 15;

// A short text drawn inverted in the label box whose top-left corner is the
// device point (x, y), centred 25 pixels from the box's left edge with its
// bottom on the box's bottom edge, in the desktop's icon-title font. Only the
// text's pixels change; the same call again restores them.
void DrawXorTextLabel(CQuorvelView* view, const std::string& text, int x, int y);

// 1 when the text holds a '.' after its first character, else 0.
int HasDecimalPoint(const std::string& text);

// Whether a tool kind marks grid nodes with the small square (the room,
// wall, stairs, fitting and equipment tools and the parts placement) rather
// than with the drafting tools' snap marker.
bool UsesGridMarker(int toolKind);

// The grid marker: the closed outline of a 5 x 5 pixel square around the
// logical point, inverted, solid, in `colour`.
void DrawGridMarker(CQuorvelView* view, qv::Point point, COLORREF colour);

// The drafting tools' snap marker around the logical point, inverted, solid,
// in `colour`: a circle of radius 5 pixels for an intersection (SnapKind
// 14), else the closed outline of a 9 x 9 pixel square.
void DrawSnapMarker(CQuorvelView* view, qv::Point point, int snapKind, COLORREF colour);

// The marker of the tool at its snapMarkPoint with the figure of its kind
// and ToolStepState::snapMarkKind, in its selectColor; drawing it again
// erases it.
void DrawToolSnapMarker(CDrawTool* tool, CQuorvelView* view);

// An inverted line between two logical points, one pixel wide in `colour`
// and the pen style (PS_SOLID, PS_DOT); drawing it again erases it.
void DrawInvertedLine(CQuorvelView* view, qv::Point a, qv::Point b, COLORREF colour, int penStyle);
// The four sides of the rectangle between two logical corners, inverted as
// DrawInvertedLine draws (the figure of DrawRubberRect).
void DrawInvertedRectangle(CQuorvelView* view, qv::Point a, qv::Point b, COLORREF colour, int penStyle);

// Sets the drawing mode back to ToolStepState::savedRop2 (R2_COPYPEN while
// none has been saved).
void RestoreSavedRop2(qv::Dc& dc);

// One inverted figure on a client context of the view: R2_NOTXORPEN with the
// pen selected for the figure's lifetime, then the previous pen and the
// saved drawing mode. Draw on dc() in device pixels.
class InvertedFigure {
public:
    InvertedFigure(CQuorvelView* view, const qv::Pen& pen);
    ~InvertedFigure();
    InvertedFigure(const InvertedFigure&) = delete;
    InvertedFigure& operator=(const InvertedFigure&) = delete;

    qv::Dc& dc() { return *dc_; }

private:
    std::unique_ptr<qv::Dc> dc_;
    qv::Pen oldPen_;
};

// The snap marker on a mouse move at the logical point: the nearest snap
// point (CQuorvelView::FindSnapPointNear) of another kind than the marker
// shown erases that marker; with none shown, a snap point within reach gets
// a new marker, its view and model points kept in the tool's snapMarkPoint
// and snapModelPoint and its kind in ToolStepState::snapMarkKind. A snap
// point of the kind shown changes nothing (the marker stays where it was
// drawn); none within reach erases the marker.
void TrackToolSnapMarker(CDrawTool* tool, CQuorvelView* view, qv::Point point);
// Erases the marker shown, if any (unless a repaint of the view has taken
// it away already): kind 0. The tool's snapMarkPoint is left as it was.
void EraseToolSnapMarker(CDrawTool* tool, CQuorvelView* view);
// A marker that a repaint of the view has taken away drawn again at its
// model point (snapModelPoint), so that the marker armed is the marker shown
// wherever the repaint moved it.
void RedrawWipedSnapMarker(CDrawTool* tool, CQuorvelView* view);
// The equipment outline shown (ToolStepState::symbolImageShown) that a
// repaint has taken away drawn again, as the tool draws it.
void RedrawWipedOutline(CDrawTool* tool, CQuorvelView* view);
// Snapping turned off (the general palette's snap check): the snap marker
// of the current tool erased and disarmed, so that the next click takes its
// own point. The grid marker of the plan tools, which does not follow the
// snap setting, stays.
void DisarmSnapMarker(CQuorvelView* view);

// The pen of a line type (PenAttr / 10) for what a tool draws while the
// mouse drags: the style 1 dotted, 2 dashed, 3 dash-dot, 4 dash-dot-dot,
// every other solid; the width 2, 4 and 8 pixels for the thick types 5, 6
// and 7, else 1.
int ToGdiPenStyle(int lineType);
int DragPenWidth(int lineType);
