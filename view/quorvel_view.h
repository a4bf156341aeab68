// The drawing view's data: the mapping between model millimetres and the
// view's pixels, the current floor and layer, the view-side colours and the
// flags that the painters read. The window side (scrolling, input routing,
// painting) builds on this class.
//
// Three coordinate spaces:
// - model millimetres: f32, x to the right, y up, on extentX x extentY;
// - logical pixels: the view's scroll space, totalWidth x totalHeight at the
//   reference zoom, x to the right, y down, moved by panX and panY;
// - device pixels: the client area, logical pixels minus the scroll position.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "view/view_base.h"
#include "model/colour.h"
#include "platform/gdi_objects.h"
#include "platform/print.h"

class CDrawTool;
class CQuorvel2Doc;
class PaintIndex;
struct Entity;
struct EntityList;
struct PaintCandidate;
struct SnapList;

namespace qv {
class Dc;
class Bitmap;
class Region;
class ViewEditBox;
}

// Device pixels per paper millimetre of the reference zoom.
inline constexpr float kReferenceZoom = 4.835169792f;
inline constexpr float kDefaultScale = 100.0f;
inline constexpr float kExtentX = 300000.0f;
inline constexpr float kExtentY = 150000.0f;
// The scroll area at the reference zoom.
inline constexpr int kScrollWidth = 14506;
inline constexpr int kScrollHeight = 7253;

// Model lengths map to at most this many pixels either way (2^24), far
// beyond any page or window, so that no painter walks without end.
inline constexpr long double kMaxMappedPixel = 16777216.0L;

// A model length in pixels at a zoom and scale: trunc(v * zoom / scale +
// 0.5), held within kMaxMappedPixel either way (0 for a value that is no
// number). The product of two floats is exact in a double, and rounding the
// quotient to a double moves it by far less than the least distance from
// any such quotient within 2^24 pixels to a half pixel, so that this gives
// the pixels of the quotient in extended precision, every one (tested over a
// large table of values).
inline int MapToPixels(float v, float zoom, float scale)
{
    constexpr double kLimit = static_cast<double>(kMaxMappedPixel);
    double p = static_cast<double>(v) * zoom / scale + 0.5;
    if (!(std::fabs(p) < kLimit))
        p = std::isnan(p) ? 0.0 : std::copysign(kLimit, p);
    return static_cast<int>(p);  // toward zero
}

// `LayerViewMode`: how a layer, or the floor below as a whole, is shown.
enum LayerViewMode : int {
    kLayerHiddenChecked = -1,  // hidden, the "own colours" check remembered
    kLayerHidden = 0,
    kLayerGrey = 1,
    kLayerOwnColours = 2,
};

// `DisplayState`: how one entity is shown, from its floor and layer.
enum DisplayState : int {
    kDisplayHidden = 0,
    kDisplayActive = 1,
    kDisplayGrey = 2,      // drawn in PALETTEINDEX(7)
    kDisplayColoured = 3,  // a reference drawn in its own colours
};

// The colour of grey references and of draw mode 2.
inline constexpr COLORREF kGreyColour = 0x01000007;      // PALETTEINDEX(7)
// The colour of selected entities and of the first hatch boundary element.
inline constexpr COLORREF kSelectedColour = 0x01000011;  // PALETTEINDEX(17)

// The window side (view/view_window.cpp, view/view_input.cpp,
// view/view_paint.cpp) builds on the view's window from CViewBase, made on
// first use: a view used only for its mapping and painters needs none.
class CQuorvelView : public CViewBase {
public:
    CQuorvelView();
    ~CQuorvelView() override = default;
    CQuorvelView(const CQuorvelView&) = default;
    CQuorvelView& operator=(const CQuorvelView&) = default;

    // ---- mapping

    // Model millimetres to logical pixels:
    // sx = trunc(x * zoom / scale + 0.5) - panX,
    // sy = totalHeight + panY - trunc(y * zoom / scale + 0.5).
    void WorldToScreen(float x, float y, int* sx, int* sy) const
    {
        *sx = MapToPixels(x, zoom, scale) - panX;
        *sy = totalHeight + panY - MapToPixels(y, zoom, scale);
    }
    // Logical pixels to model millimetres, without rounding.
    void ScreenToWorld(float* x, float* y, int sx, int sy) const;
    // Logical to device pixels in place (the scroll position taken off).
    void ToDeviceXY(int* x, int* y) const
    {
        *x -= scrollX;
        *y -= scrollY;
    }
    void ToDevicePoint(qv::Point* p) const { ToDeviceXY(&p->x, &p->y); }
    // Device to logical pixels in place.
    void ToLogicalXY(int* x, int* y) const;

    // ---- visibility

    // The DisplayState of an entity on `floor` and `layer`: only the current
    // floor's layers and, as a whole, the floor directly below can show; the
    // current layer is always active.
    int GetDisplayState(std::int16_t floor, std::int16_t layer) const;

    // ---- grips of selected entities

    // A 6 x 6 pixel mark (black frame, green fill) at a model point.
    void DrawGripMark(qv::Dc& dc, float x, float y, int toDevice) const;
    // A grip mark at every grip point of the entity, as `gripPointsOf` gives
    // them (nothing while it is not set).
    void DrawEntityGrips(qv::Dc& dc, const Entity* entity, int toDevice) const;

    // ---- plan object painters (view/object_painter.cpp, room_painter.cpp,
    // wall_painter.cpp). The per-entity entry points draw at once on a client
    // device context (every point converted to device pixels); a null or
    // hidden entity draws nothing.

    // One entity without its children: a room's fill, a fitting's opening or
    // grips, selected stairs' grips, a pillar's knock-out, a wall; every other
    // type through DrawEntity.
    void DrawAnyEntity(const Entity* entity, qv::Dc& dc, int mode) const;
    // One plan object with its children.
    void DrawObjectEntity(const Entity* entity, qv::Dc& dc, int mode) const;
    // One wall.
    void DrawWallEntity(const Entity* wall, qv::Dc& dc, int mode) const;
    // One room's fill, then its children.
    void DrawRoomEntity(qv::Dc& dc, int mode, const Entity* room) const;
    // What the object pass draws for one object before the children: the
    // wall opening of a fitting on the current floor, the knock-out of a
    // pillar on the current floor, the grips of selected stairs and of
    // selected fittings of subtypes 5 and 6.
    void DrawObjectOpenings(qv::Dc& dc, const Entity& object, int toDevice) const;

    // The fill of a room in its colour and hatch, inset by half the wall
    // thickness for room class 1. Nothing in CAD drawing mode or in modes
    // other than 0, 3 and -1 (mode 0 on a grey reference paints nothing).
    void DrawRoomFill(int mode, qv::Dc& dc, const Entity& room, int toDevice) const;
    // A wall as a band of its thickness with one-pixel outlines and square
    // ends half a thickness beyond its end vertices; grips when selected.
    // Nothing in CAD drawing mode. Leaves the background mode transparent.
    void DrawWall(qv::Dc& dc, const Entity& wall, int mode, int toDevice) const;
    // The white square or circle a pillar cuts out of the walls under it.
    void DrawPillarKnockout(qv::Dc& dc, const Entity& pillar, int toDevice) const;
    // The white band a fitting cuts out of its wall (not in CAD drawing
    // mode), and its grips when selected.
    void DrawFittingOpening(qv::Dc& dc, const Entity& fitting, int toDevice) const;

    // ---- fields

    std::int16_t exportMode = 0;  // rendering a metafile export: no grid
    // Parts of the client area (device pixels) to be painted again through
    // the pipeline once the input or command at hand is done
    // (RepaintQueuedBoxes): texts drawn straight onto the client area, so
    // that smoothed and unsmoothed glyphs drawn over each other leave no
    // fringe, and what QueueRepaint names.
    mutable std::vector<qv::Rect> boxesToRepaint;
    // Round of the paint that OnDraw runs: the floor whose entities the
    // passes paint, or -1 for every floor shown.
    int paintFloor = -1;
    // While set, client contexts (GetClientDc) draw only within it: the
    // boxes that RepaintQueuedBoxes painted again, where the current tool
    // draws its feedback again.
    const qv::Region* feedbackClip = nullptr;
    int paintDepth = 0;           // > 0 while OnDraw paints
    std::int16_t printMode = 0;   // rendering on a printer
    int totalWidth = 0;           // scroll area in logical pixels
    int totalHeight = 0;
    int pickCurrentOnly = 0;      // picking restricted to the current floor and layer
    // While set, picking (PickEntitySnap, PickRoom) takes only the entities
    // it accepts.
    bool (*pickAccepts)(const Entity& entity) = nullptr;
    int currentFloor = 0;         // 0..2
    int currentLayer = 0;         // 0..9
    int drawTarget = 1;           // 1 screen, 2 printer
    float zoom = kReferenceZoom;  // device pixels per paper millimetre
    float scale = kDefaultScale;  // drawing scale denominator
    // The model rectangle shown (min x, min y, max x, max y), which lines are
    // clipped to on the screen. Until the first paint computes it, it spans
    // far beyond any drawing, so nothing is clipped away.
    float visibleRect[4] = {-1.0e9f, -1.0e9f, 1.0e9f, 1.0e9f};
    float penScale = 1.0f;        // device pixels per millimetre of printed pen widths
    int gridOn = 1;
    int panX = 0;                 // pan offsets in logical pixels
    int panY = 0;
    float extentX = kExtentX;     // model extent in mm
    float extentY = kExtentY;
    int toDevice = 0;             // handed to the painters by the paint
    int eraseFirst = 0;           // the paint erases the client area first
    int bandState = 0;            // view band: 0 idle, 1 armed, 2 dragging
    int bandPurpose = 0;          // 0 zoom window, 2 image save, 3 area-table placement
    std::string promptBeforeImageBand;  // the current tool's prompt, shown again after the image band
    COLORREF rubberColor = 0xFF0000;  // blue
    COLORREF selectColor = 0x0000FF;  // red
    COLORREF backColor = kViewBackground;
    COLORREF bandColor = 0;
    int savedRop2 = 0;
    qv::Rect bandRect{};
    // The last left release placed the area table: the double click whose
    // first click that was goes to no tool.
    bool tablePlacedByClick = false;
    // While the area table waits for its placement: the outline of the
    // table at the pointer (logical pixels), drawn inverted while shown.
    qv::Rect tableOutline{};
    bool tableOutlineShown = false;
    signed char layerModes[10] = {};  // LayerViewMode of layers 0..9
    std::int16_t lowerFloorMode = 0;  // LayerViewMode of the floor below

    // The repaints of the screen's picture (PaintWindow, RedrawNow) of every
    // view so far: an inverted figure drawn before the count last changed is
    // no longer on the screen, and drawing it again would not erase it.
    inline static std::uint64_t screenPaints = 0;

    // The scroll position: the logical pixel shown at the client area's
    // top-left corner. The window keeps it up to date.
    int scrollX = 0;
    int scrollY = 0;

    // The document's entity list, which the paint passes walk; null while
    // the view has no drawing document.
    EntityList* entities = nullptr;

    // Let the paint passes visit only the entities whose paint boxes meet
    // the clip box (the same picture as the walks over the whole list,
    // which false forces). Not for the metafile exports, which hold the
    // whole plan.
    bool usePaintBoxes = true;
    // The paint boxes of the entity list's entities, made at the first
    // paint and kept up to date by every paint (view/paint_index.h).
    std::shared_ptr<PaintIndex> paintIndex;
    // While OnDraw paints with the paint boxes: the entities the passes
    // visit (view/entity_painter.h, ForEachInPass).
    const std::vector<PaintCandidate>* paintCandidates = nullptr;
    // While a pass draws one of them: that candidate.
    mutable const PaintCandidate* paintedCandidate = nullptr;
    // While OnDraw runs its passes: where they leave the picked and
    // selected entities, which it draws after everything else.
    std::vector<PaintCandidate>* highlightedLater = nullptr;

    // The grip points of an entity (the active snap points of the entity
    // except quadrant points of arcs and intersections), in model mm. Set
    // from the document's snap list at the initial update.
    // They go into `points` (emptied first), which keeps its storage.
    std::function<void(const Entity*, std::vector<std::pair<float, float>>* points)> gripPointsOf;

    // The drawing document shown; null when the view has no document or one
    // of another kind.
    CQuorvel2Doc* GetDrawingDocument() const;
    // Takes the drawing document's entity list and snap points, its current
    // layer and its layer modes; nothing while the view shows another kind
    // of document. OnInitialUpdate calls it.
    void ReadDocument();

    // ==== picking and snapping (view/view_picking.cpp, view/view_snap.cpp)

    // The drawing's snap points, which the snap searches walk; null while
    // the view has no document.
    SnapList* snaps = nullptr;

    // Let the pick and snap searches visit only the entities and snap
    // points near the point through the snap list's indexes (the same
    // result as the walks over the whole lists, which false forces). Picks
    // use the index only while `snaps` is attached to `entities`.
    bool useSearchIndex = true;

    // The nearest pickable entity within 10 view pixels of the logical point
    // (sx, sy) that the PickFilter accepts (view/view_picking.h), with the
    // point where the click lands on it in model mm: the foot on a line or
    // curve, the point of a circle towards the click, a point entity's own
    // point, a grid node for the module reference point, the click itself
    // for texts, fills, hatches and images. Entities marked -1 and entities
    // on hidden layers are skipped; with pickCurrentOnly set only the
    // current floor and layer count. Null with (0, 0) when nothing is there.
    Entity* PickEntitySnap(int filter, int sx, int sy, float* x, float* y) const;
    // The first room (110, 111) of the current floor and layer, in list
    // order, under the logical point, with the click in model mm; null with
    // (0, 0) when none.
    Entity* PickRoom(int sx, int sy, float* x, float* y) const;

    // The SnapKind of the active snap point nearest to the logical point
    // (searched within 100 mm), with its point: 0 when it lies more than 10
    // pixels away, -1 when there is none (the out point is then (0, 0)).
    int FindSnapPointNear(int sx, int sy, float* x, float* y) const;
    // The active snap point nearest to a model point, not belonging to
    // `exclude`, closer than *dist: its kind, with the point and its distance
    // in *dist; -1 with nothing changed when there is none.
    int FindSnapPointNearWorld(float x, float y, float* ox, float* oy, float* dist, const Entity* exclude) const;
    // The entity owning the nearest active snap point of the kind closer
    // than 1 mm to the model point, or null.
    Entity* FindEntityAtSnapPoint(int kind, float x, float y) const;
    // The grip of a selected entity under the logical point (within 200 mm
    // and 10 pixels; no points, midpoints, arc quadrants or intersections,
    // none of the children of dimensions, fittings, stairs, equipment and
    // pillars): its entity, with its point and kind; null with (0, 0).
    Entity* FindGripAt(int sx, int sy, float* x, float* y, int* kind) const;

    // ==== end of picking and snapping

    // ==== the window side

    // ---- framework calls (CViewBase)

    // A new or opened drawing: the reference zoom, the scroll area centred,
    // floor 0, the document's entities, snap points, current layer and
    // layer modes, the select tool's prompt, and for an empty drawing the
    // module reference point; then the grid bar's subdivisions are refilled.
    void OnInitialUpdate() override;
    // The whole view is painted again.
    void OnUpdate() override;
    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, qv::CommandState& state) override;

    // ---- input (qv::ViewHandler): points arrive in device pixels
    void OnButtonDown(qv::MouseButton button, unsigned flags, int x, int y) override;
    void OnButtonUp(qv::MouseButton button, unsigned flags, int x, int y) override;
    void OnButtonDblClk(qv::MouseButton button, unsigned flags, int x, int y) override;
    void OnMouseMove(unsigned flags, int x, int y) override;
    void OnSize(int width, int height) override;
    void OnScroll(int x, int y) override;
    // Enter in the in-place text box: the current tool's OnEnterKey.
    void OnEditBoxEnter() override;
    void OnEditBoxEscape() override;

    // ---- the in-place text box (view/view_text_box.cpp)

    // The edit box over the view in which the text tool takes a text; null
    // while the view has no window. The tool moves, sizes, fills and reads
    // it; it is hidden at start.
    qv::ViewEditBox* TextBox();
    bool TextBoxShown();
    // The box hidden (moved to 0, 0 with no size) and disabled,
    // ToolStepState::editPending cleared and the view painted again.
    void HideTextBox();

    // ---- painting

    // Paints the whole plan on `dc`: the grid (screen only), the rooms in
    // two rounds, the walls, the plan objects, their children, then the free
    // primitives and part members. Nothing without an entity list.
    virtual void OnDraw(qv::Dc& dc);
    // Fills the client area with backColor.
    void EraseBackground();
    // The module grid, across the clip box of `dc`.
    void DrawGrid(qv::Dc& dc);
    // The plan passes of OnDraw.
    void DrawRooms(qv::Dc& dc);
    void DrawWalls(qv::Dc& dc);
    void DrawObjects(qv::Dc& dc);

    // The picture the framework paints: the client area erased, then OnDraw
    // on a context prepared for the scroll position (painters get toDevice
    // 0). Shown at the next repaint. Then the current tool draws its feedback
    // again over it (CDrawTool::RedrawFeedback). The boxes queued for
    // RepaintQueuedBoxes are dropped: the whole picture is painted.
    void PaintWindow();
    // The print job of the print commands (the document's title, one page)
    // and the drawing of one of its pages on the printer's context.
    qv::PrintJob MakePrintJob() const;
    void PrintPage(qv::Dc& dc, const qv::PrintPageInfo& page);
    // A redraw at once on a client context, with eraseFirst and toDevice
    // set around the call, as the view's commands do; the tool's feedback
    // drawn again as after PaintWindow.
    void RedrawNow();

    // A device context on the client area, in device pixels (painters get
    // toDevice 1). What is drawn on it is shown at the next repaint.
    std::unique_ptr<qv::Dc> GetClientDc();
    // Prepares a client context for logical pixels (the scroll position as
    // its viewport origin).
    void OnPrepareDC(qv::Dc& dc) const;

    // ---- exports (view/view_exports.cpp)

    // The plan as OnDraw paints it at the current zoom and pan, in the
    // view's logical pixels (no scroll preparation), with exportMode set
    // around the call: no grid and no background fill.
    void DrawForExport(qv::Dc& dc);
    // The plan recorded as an enhanced metafile (the screen as reference
    // device; the frame follows what is drawn).
    std::vector<std::uint8_t> RecordMetafile();
    // Copy (57634): the plan on the clipboard as a metafile, with a PNG
    // image of it beside; the clipboard owns both.
    void CopyDrawingToClipboard();
    // "EMF形式で保存..." (32817): asks for a file and writes the plan to it
    // as a metafile; a failed write shows a message box.
    void OnFileSaveEmf();
    // "画像で保存..." (32818): arms the view's band for the image export.
    void OnFileSaveImage();
    // The image band is done (used or cancelled): the prompt shown before it
    // comes back.
    void EndImageBand();
    // Paints the queued boxes again through the paint pipeline, clipped to
    // them, and empties the queue; the current tool draws its feedback again
    // within them (CDrawTool::RedrawFeedback), as after a repaint of the
    // whole view, so that what it shows elsewhere stays as it is.
    void RepaintQueuedBoxes();
    // Queues for RepaintQueuedBoxes what an entity and its children draw on
    // the screen (their paint boxes; the whole client area for one that may
    // reach anywhere): how a tool shows an entity it added, or one it no
    // longer picks, as a fresh paint shows it, under and over what the
    // paint puts under and over it.
    void QueueRepaint(const Entity* entity);
    // Asks for a file and writes the bitmap in the type that the name's
    // extension selects (upper or lower case alike); an extension that
    // names no image type and a failed write show a message box. True when
    // the file was written.
    bool SaveImageFile(const qv::Bitmap& bitmap);
    // A corner of the image-export band: the point of the entity under the
    // logical point when snapping is on and one is there, else the point.
    qv::Point SnapImageBandPoint(qv::Point logical) const;
    // The copy and export commands; false for any other.
    bool OnExportCommand(int id);

    // The view's band (zoom window, image save), armed by the commands that
    // use it. The band's end calls one of these.
    virtual void ZoomToRect(const qv::Rect& rect);
    virtual void SaveBandAsImage(const qv::Rect& rect);
    // The release that places the area table (while bandPurpose is 3).
    virtual void PlaceAreaTable(qv::Point point);
    // The table's outline at the pointer (a logical point) while its
    // placement waits, the one shown before erased.
    void ShowTableOutline(qv::Point point);
    // The placement of the area table given up or done: its outline erased,
    // and while it waited, bandPurpose 0 and the tool's start prompt.
    void EndTablePlacement();

    // ==== view commands (view/view_commands.cpp)


    // Redraw, reference view, fit all, zoom, floors, layers, grid, undo,
    // clear marks, area table, CAD drawing mode, module value and numeric
    // input; false for any other command.
    bool OnViewCommand(int id);
    bool OnUpdateViewCommand(int id, qv::CommandState& state);

    // The current tool's EndTool.
    void EndCurrentTool();
    // The current tool's step ended as a tool switch ends it (EndTool, then
    // its cancel, no entity left grey or a reference), the tool staying
    // current at its first step with its start prompt. Whatever removes or
    // relinks entities outside the edit of the current tool calls it first,
    // so that the step ends with it: the area table taken away or rebuilt,
    // an undo, CAD drawing mode, a new or opened drawing (the document's
    // ContentsChanging, which reaches OnContentsChanging). Whatever forgets
    // to still frees no entity under a tool: the tools hold theirs through
    // HeldEntity, and InputTool ends a step that lost one.
    void EndToolStep();
    void OnContentsChanging() override;
    // The current tool as an input reaches it: a step that rests on an
    // entity gone from the drawing (CDrawTool::LostHeldEntity) is ended
    // first, so that the input finds the tool as with nothing picked.
    CDrawTool* InputTool();
    // The start prompt of the current tool and row.
    void ShowToolStartPrompt() const;
    // Zoom in or out one step about the client area's centre: the module's
    // pixel size rounded, then times 1.1 or 0.9. Refused above 270 and below
    // 18 pixels per module.
    void ZoomIn();
    void ZoomOut();
    // The reference zoom, no pan, the scroll area's centre.
    void ReferenceView();
    // Every entity of the drawing (grown by a module on each side) fitted
    // into the client area and centred there.
    void FitAll();
    // The area table on or off (placement armed when there is none).
    void ToggleAreaTable();
    // The context menu of the current tool at a client point (after the
    // right button's release); its command is then sent.
    void OnContextMenu(int x, int y);
    // The numeric input of menu 137 for the current tool.
    void OnNumericInput();
    // Every entity picked, selected, cut-marked or boundary-marked (states
    // 1 to 4) back to normal and redrawn; the number cleared.
    int ClearMarks();
    // Entities in the grey (2) and reference (4) states back to normal and
    // redrawn (a tool switch); the number cleared.
    int ClearToolStates();

private:
    // Erases the band rectangle shown (drawn again in the inverting mode).
    void DrawBandRect(qv::Dc& dc);
    // The table's outline drawn inverted: shown, or erased when shown.
    void DrawTableOutline();
    // After a paint of the picture (within `clip` when given): the current
    // tool's feedback drawn again, the table's outline while shown and the
    // band while it is dragged.
    void RedrawFeedbackAfterPaint(const qv::Region* clip);
    bool ChooseTool(int command);
};
