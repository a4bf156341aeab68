// What the editing tools (delete, corner, extend/cut/join) share: how they
// reach the document and the view's picking, which entities they may edit,
// the geometry of lines, circles and arcs read from entities, and the one
// undo scheme of an edit that replaces entities by new ones.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/colour.h"
#include "model/entity.h"
#include "platform/gdi_objects.h"

class CQuorvel2Doc;
struct DrawingFileLoss;
class CQuorvelView;

namespace qv {
class Dc;
}

// ---- the document and picking

// The editing tools reach the drawing's document and the view's picking
// (the entity under a point with a snapped model point on it, and the room
// containing a point) through the view itself: the document it shows and
// CQuorvelView::PickEntitySnap and PickRoom. A test may install a host that
// answers in their place.
class EditToolHost {
public:
    virtual ~EditToolHost() = default;
    virtual CQuorvel2Doc* Document(CQuorvelView* view) = 0;
    // `filter` is a PickFilter; the point is in the view's logical pixels.
    // Null (and (0, 0)) when nothing is found.
    virtual Entity* PickEntitySnap(CQuorvelView* view, int filter, int sx, int sy, float* x, float* y) = 0;
    virtual Entity* PickRoom(CQuorvelView* view, int sx, int sy, float* x, float* y) = 0;
};

// The host in use (null: the view answers); returns the previous one.
EditToolHost* SetEditToolHost(EditToolHost* host);
EditToolHost* GetEditToolHost();

// The drawing document of the view (null when it shows none), the entity
// picked under a logical point and the room containing it.
CQuorvel2Doc* EditDocument(CQuorvelView* view);
Entity* EditPickEntity(CQuorvelView* view, int filter, qv::Point point, float* x, float* y);
Entity* EditPickRoom(CQuorvelView* view, qv::Point point, float* x, float* y);

// True when `entity` is still linked into the document's list (an entity the
// tool remembered may have gone with an undo or another tool's edit).
bool IsInList(const CQuorvel2Doc* doc, const Entity* entity);

// The corner and extend/cut/join tools edit only free entities (no parent:
// never the children of objects, rooms, parts or dimensions, nor generated
// wall lines) on the view's current floor and layer, not marked for removal.
bool IsEditableEntity(const Entity* entity, const CQuorvelView& view);

// ---- drawing on the view

// One entity drawn at once in `mode` on a client device context; nothing
// while the view has no window.
void DrawEditEntity(CQuorvelView* view, const Entity* entity, int mode);
// Gives the entity `state` and repaints it where it lies, as a fresh paint
// draws it in that state: back to normal in the drawing's order, picked
// after everything else.
void SetStateAndDraw(CQuorvelView* view, Entity* entity, int state);
// The whole view painted again (after an edit that removed entities).
void RepaintView(CQuorvelView* view);
// The drawing mode of a client device context, saved when a button goes
// down (ToolStepState::savedRop2).
void SaveRop2(CQuorvelView* view);

// Inverted feedback: a one-pixel solid pen in R2_NOTXORPEN on a client
// device context, the mode set back to ToolStepState::savedRop2 afterwards.
// Points are model millimetres. Drawing the same figure again erases it.
void XorModelLine(CQuorvelView* view, COLORREF colour, double x1, double y1, double x2, double y2);
// The arc of a circle from `startDeg` counter-clockwise to `endDeg` when
// `direction` is +1, clockwise otherwise.
void XorModelArc(CQuorvelView* view, COLORREF colour, double cx, double cy, double r, double startDeg,
                 double endDeg, int direction);
// The 9 x 9 pixel cross at a model point.
void XorModelCross(CQuorvelView* view, COLORREF colour, double x, double y);

// ---- geometry read from entities

struct EditPoint {
    double x = 0.0;
    double y = 0.0;
};

struct EditSegment {
    EditPoint s;
    EditPoint e;
};

// A circle (full) or an arc from `start` to `end` (degrees) turning
// `direction` (+1 counter-clockwise, -1 clockwise).
struct EditArc {
    double cx = 0.0;
    double cy = 0.0;
    double r = 0.0;
    double start = 0.0;
    double end = 360.0;
    int direction = 1;
    bool full = true;

    EditPoint StartPoint() const;
    EditPoint EndPoint() const;
};

bool IsLineType(int type);  // 20, 21, 22

// The segment of a line; a horizontal guide line (21) spans x from 0 to
// 10000000 at its y, a vertical guide line (22) y from 0 to 10000000.
EditSegment LineOf(const Entity& line);
// The circle or arc of a type 30 or 31 entity.
EditArc ArcOf(const Entity& entity);

// Line coefficients of a segment; false for a degenerate one.
bool LineCoefficients(const EditSegment& seg, double* a, double* b, double* c);
bool OnSegment(const EditPoint& p, const EditSegment& seg);
bool OnArc(const EditPoint& p, const EditArc& arc);
bool SamePoint(const EditPoint& p, const EditPoint& q, double tolerance);
double Distance(const EditPoint& p, const EditPoint& q);
// An angle in degrees brought into [0, 360).
double NormalizeDeg(double degrees);
// The direction from `from` to `to` in degrees within [0, 360).
double DirectionDeg(const EditPoint& from, const EditPoint& to);
// The length along the arc from its start point to `p` in its direction.
double LengthFromStart(const EditArc& arc, const EditPoint& p);
// The arc of `base`'s circle from the direction of `p` to that of `q`,
// turning `direction`.
EditArc SubArc(const EditArc& base, const EditPoint& p, const EditPoint& q, int direction);

// ---- new entities and the replacement undo

// An entity to add: its template, tags, values and colour, and the text and
// font face of texts and images (CP932; an empty face is the default one).
struct NewEntity {
    EntityAttr attr;
    std::vector<std::int16_t> tags;
    std::vector<float> values;
    COLORREF colour = 0;
    std::string text;
    std::string font;
};

// A line (type 20, word2 0, tags 10, 20, 11, 22) on the floor and layer.
NewEntity MakeLine(const EditPoint& s, const EditPoint& e, std::int16_t subtype, std::int16_t penAttr,
                   COLORREF colour, std::int16_t floor, std::int16_t layer);
// An arc (type 31, subtype its direction, tags 10, 20, 40, 50, 51); the
// angles are brought into [0, 360).
NewEntity MakeArc(double cx, double cy, double r, double startDeg, double endDeg, int direction,
                  std::int16_t penAttr, COLORREF colour, std::int16_t floor, std::int16_t layer);
// A circle (type 30, tags 10, 20, 40).
NewEntity MakeCircle(double cx, double cy, double r, std::int16_t penAttr, COLORREF colour, std::int16_t floor,
                     std::int16_t layer);

// Replaces `olds` by `news` as one edit of the one-level undo: the previous
// undo ends; the old entities are erased, marked -1, their snap points
// switched off and moved into the undo chain; the new ones are added through
// the document and drawn; the first new one becomes copiesHead with undoState
// 3, so that one Undo brings the old entities back and takes the new ones
// out. With no new entity the edit is a deletion (undoState 1). The view is
// painted again afterwards. The caller
// has checked the protection before anything changed. A new entity that the
// drawing file would not keep refuses the whole edit first
// (KeptByDrawingFile, naming `fieldUtf8`). Returns the first new entity, or
// null.
Entity* ReplaceEntities(CQuorvel2Doc& doc, CQuorvelView* view, std::span<Entity* const> olds,
                        std::span<const NewEntity> news, const char* fieldUtf8 = nullptr);

// Whether the drawing file keeps each of `news` as it is (FindDrawingFileLoss,
// model/drawing_file_loss.h). When it would not, the document shows why
// (DrawingFileLossMessage naming `fieldUtf8`, the operation-box field whose
// typed value shaped the entity; null for one made by clicks alone) and the
// result is false: the edit is refused before anything changes.
bool KeptByDrawingFile(CQuorvel2Doc& doc, std::span<const NewEntity> news, const char* fieldUtf8 = nullptr);
// The same for one loss found: true (the message shown) when it is one.
bool RefusedForLoss(CQuorvel2Doc& doc, const DrawingFileLoss& loss, const char* fieldUtf8 = nullptr);
