// The view's own commands: redraw, reference view, fit all, zoom window, zoom
// in and out, floors, layers and the layer dialog, the grid, undo, clearing
// marks, the area table, CAD drawing mode, the module value, and the two
// context menus with numeric input.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "model/document_services.h"
#include "model/entity.h"
#include "model/entity_list.h"
#include "model/quorvel2_doc.h"
#include "model/settings_globals.h"
#include "model/snap_list.h"
#include "model/tool_settings.h"
#include "platform/checked_cast.h"
#include "platform/command.h"
#include "platform/dc.h"
#include "res/resource_ids.h"
#include "res/resources.h"
#include "tools/draw_tool.h"
#include "view/guide_message.h"
#include "view/quorvel_view.h"
#include "view/view_frame.h"
#include "view/view_prompts.h"
#include "view/view_snap.h"

namespace {

// Zoom steps are refused beyond these sizes of one module in pixels.
constexpr int kMaxModulePixels = 270;
constexpr int kMinModulePixels = 18;
constexpr float kMaxStepModulePixels = 1048576.0f;  // 2^20
// A zoom window smaller than this in either direction is ignored.
constexpr int kMinZoomBand = 10;
// Coordinates at or beyond this are no drawing's (the guide lines' ends).
constexpr float kFarCoordinate = 9999999.0f;

constexpr int kCircleToolKind = 12;
constexpr int kPolygonToolKind = 13;
constexpr int kMoveToolIndex = 9;
constexpr int kTextToolIndex = 5;

// What the numeric-input dialog asks for.
enum NumericKind : int {
    kNumericLength = 0,
    kNumericRadius = 1,
    kNumericStartAngle = 2,
    kNumericAngle = 3,
    kNumericTilt = 4,
};

// The model box of what fit all shows.
struct Box {
    float minX = std::numeric_limits<float>::max();
    float minY = std::numeric_limits<float>::max();
    float maxX = std::numeric_limits<float>::lowest();
    float maxY = std::numeric_limits<float>::lowest();
    bool any = false;

    void Add(float x, float y, float grow = 0.0f)
    {
        if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(grow))
            return;
        minX = std::min(minX, x - grow);
        maxX = std::max(maxX, x + grow);
        minY = std::min(minY, y - grow);
        maxY = std::max(maxY, y + grow);
        any = true;
    }
    // Values from `first` on as x, y pairs.
    void AddPairs(const Entity& e, std::size_t first, std::size_t end, float grow = 0.0f)
    {
        end = std::min(end, e.values.size());
        for (std::size_t i = first; i + 1 < end; i += 2)
            Add(e.values[i], e.values[i + 1], grow);
    }
};

// The extent of everything drawn: points, lines, curves, room outlines and
// rooms, circles and arcs (as full circles), texts by their insertion point
// and leader, images, polygons and walls with their thickness. The guide
// lines, which run to the drawing's ends, and the module reference point are
// left out; objects show through their children.
Box DrawingBox(const EntityList& list)
{
    Box box;
    for (const Entity* e = list.head; e; e = e->next) {
        const std::size_t n = e->values.size();
        switch (e->type) {
        case kEntityPoint:
        case kEntityLine:
        case kEntityImage:
            box.AddPairs(*e, 0, 4);
            break;
        case kEntityCircle:
        case kEntityArc:
            if (n >= 3)
                box.Add(e->values[0], e->values[1], std::fabs(e->values[2]));
            break;
        case kEntityText:
            box.AddPairs(*e, 0, 2);
            break;
        case kEntityLeaderText:
            box.AddPairs(*e, 0, 2);
            box.AddPairs(*e, 5, n);
            break;
        case kEntitySpline:
        case kEntityFreehand:
        case kEntityRoomOutline:
        case kEntityPolygon:
        case kEntityRoomRect:
        case kEntityRoomLines:
            box.AddPairs(*e, 0, n);
            break;
        case kEntityWall:
            box.AddPairs(*e, 0, n, std::fabs(e->aux2) / 2.0f);
            break;
        default:
            break;
        }
    }
    return box;
}

// The first pop-up of a context menu resource.
std::vector<qv::MenuItem> ContextMenuItems(int menu)
{
    std::vector<qv::MenuItem> bar = res::LoadMenu(menu);
    return bar.empty() ? std::vector<qv::MenuItem>{} : bar.front().items;
}

}  // namespace

// ---- the document

void CQuorvelView::EndCurrentTool()
{
    if (CDrawTool* tool = CDrawTool::FindTool())
        tool->EndTool(this);
    RepaintQueuedBoxes();
}

void CQuorvelView::EndToolStep()
{
    if (CDrawTool::FindTool() == nullptr)
        return;
    SwitchTool(this, ToolKind, ToolSubMode);
    ClearToolStates();
    ShowToolStartPrompt();
}

void CQuorvelView::OnContentsChanging() { EndToolStep(); }

CDrawTool* CQuorvelView::InputTool()
{
    CDrawTool* tool = CDrawTool::FindTool();
    if (tool != nullptr && tool->LostHeldEntity()) {
        EndToolStep();
        tool = CDrawTool::FindTool();
    }
    return tool;
}

// ---- zoom

namespace {

// One zoom step about the client area's centre: the pixels of one module
// rounded, then scaled by `factor`.
void ZoomStep(CQuorvelView& view, bool in)
{
    view.EndCurrentTool();
    if (!(ModuleValue > 0.0f) || !view.HasWindow())
        return;
    // Beyond a module of 1 to 2^20 pixels (a zoom that a fit or a zoom
    // window carried far out, or a number that is none) the steps do nothing.
    const float module = view.zoom * ModuleValue / view.scale + 0.5f;
    if (!(module >= 1.0f && module <= kMaxStepModulePixels))
        return;
    const int m = qv::ClampCast(module);
    if (in ? m > kMaxModulePixels : m < kMinModulePixels)
        return;
    qv::ViewWindow& window = view.Window();
    const int left = view.scrollX, top = view.scrollY;
    const int right = left + window.ClientWidth(), bottom = top + window.ClientHeight();
    const int a = left + (right - left) / 2;
    const int b = top + (bottom - top) / 2;
    float cx, cy;
    view.ScreenToWorld(&cx, &cy, a, b);

    const float tenth = 0.1f;
    const float pixels = in ? static_cast<float>(m) + static_cast<float>(m) * tenth
                            : static_cast<float>(m) - static_cast<float>(m) * tenth;
    view.zoom = pixels / ModuleValue * view.scale;

    int px, py;
    view.WorldToScreen(cx, cy, &px, &py);
    view.panX += px - a;
    view.panY += b - py;
    view.RedrawNow();
}

}  // namespace

void CQuorvelView::ZoomIn() { ZoomStep(*this, true); }
void CQuorvelView::ZoomOut() { ZoomStep(*this, false); }

void CQuorvelView::ReferenceView()
{
    EndCurrentTool();
    panX = 0;
    panY = 0;
    scale = kDefaultScale;
    zoom = kReferenceZoom;
    if (HasWindow()) {
        Window().ScrollTo(totalWidth / 2, totalHeight / 2);
        scrollX = Window().ScrollX();
        scrollY = Window().ScrollY();
    }
    RedrawNow();
}

void CQuorvelView::ZoomToRect(const qv::Rect& band)
{
    qv::Rect r = band;
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    if (w < kMinZoomBand || h < kMinZoomBand || !HasWindow())
        return;

    float x1, y1, x2, y2;
    ScreenToWorld(&x1, &y1, r.left, r.top);
    ScreenToWorld(&x2, &y2, r.right, r.bottom);
    if (gridOn) {
        SnapToGrid(x1, y1, &x1, &y1);
        SnapToGrid(x2, y2, &x2, &y2);
    }
    const float cx = x1 + (x2 - x1) * 0.5f;
    const float cy = y1 + (y2 - y1) * 0.5f;
    // The whole band is shown: the smaller of the two factors.
    const double fx = static_cast<double>(Window().ClientWidth()) / w;
    const double fy = static_cast<double>(Window().ClientHeight()) / h;
    zoom = static_cast<float>(zoom * std::min(fx, fy));

    // The band's centre moves to the client area's centre, so that all of
    // the band shows wherever it was drawn.
    int px2, py2;
    WorldToScreen(cx, cy, &px2, &py2);
    panX += px2 - (scrollX + Window().ClientWidth() / 2);
    panY += (scrollY + Window().ClientHeight() / 2) - py2;
    RedrawNow();
}

void CQuorvelView::FitAll()
{
    EndCurrentTool();
    if (!entities || !entities->head || !HasWindow())
        return;
    if (!entities->head->next && entities->head->type == kEntityModuleRef)
        return;
    Box box = DrawingBox(*entities);
    if (!box.any)
        return;
    if (std::fabs(box.minX) >= kFarCoordinate || std::fabs(box.minY) >= kFarCoordinate ||
        std::fabs(box.maxX) >= kFarCoordinate || std::fabs(box.maxY) >= kFarCoordinate)
        return;
    const float margin = ModuleValue > 0.0f ? ModuleValue : kDefaultModuleValue;
    box.minX -= margin;
    box.minY -= margin;
    box.maxX += margin;
    box.maxY += margin;

    const int clientWidth = Window().ClientWidth();
    const int clientHeight = Window().ClientHeight();
    if (clientWidth <= 0 || clientHeight <= 0)
        return;
    // The zoom at which the grown box just fits the client area, whatever
    // the zoom and the scroll position were.
    const double width = static_cast<double>(box.maxX) - box.minX;
    const double height = static_cast<double>(box.maxY) - box.minY;
    const double fit = std::min(clientWidth / width, clientHeight / height);
    zoom = static_cast<float>(fit * scale);

    // The box's centre at the client area's centre.
    const float cx = box.minX + (box.maxX - box.minX) * 0.5f;
    const float cy = box.minY + (box.maxY - box.minY) * 0.5f;
    int sx, sy;
    WorldToScreen(cx, cy, &sx, &sy);
    panX += sx - (scrollX + clientWidth / 2);
    panY += (scrollY + clientHeight / 2) - sy;

    WorldToScreen(box.minX, box.maxY, &bandRect.left, &bandRect.top);
    WorldToScreen(box.maxX, box.minY, &bandRect.right, &bandRect.bottom);
    RedrawNow();
}

// ---- marks

namespace {

// Every entity in one of the states `from` back to 0 and queued to be
// painted again through the pipeline; the snap points follow. The number
// cleared.
int ClearStates(CQuorvelView& view, std::initializer_list<int> from)
{
    if (!view.entities || !view.entities->head)
        return 0;
    int cleared = 0;
    for (Entity* e = view.entities->head; e; e = e->next) {
        if (std::find(from.begin(), from.end(), e->state) == from.end())
            continue;
        e->state = kStateNormal;
        ++cleared;
        view.QueueRepaint(e);
    }
    if (cleared > 0)
        if (CQuorvel2Doc* doc = view.GetDrawingDocument())
            SyncSnapStates(&doc->m_snaps);
    return cleared;
}

}  // namespace

int CQuorvelView::ClearMarks()
{
    // The text box waits for its Enter only while the text tool is chosen.
    if (ToolSettings::generalToolIndex != kTextToolIndex && TextBoxShown())
        HideTextBox();
    const int cleared = ClearStates(*this, {1, 2, 3, 4});
    if (ToolSettings::generalToolIndex == kMoveToolIndex && cleared > 0)
        PaintWindow();
    return cleared;
}

int CQuorvelView::ClearToolStates()
{
    return ClearStates(*this, {2, 4});
}

// ---- area table

void CQuorvelView::ToggleAreaTable()
{
    EndTablePlacement();
    // Taking the table away frees its lines, and so does rebuilding it.
    EndToolStep();
    CQuorvel2Doc* doc = GetDrawingDocument();
    if (!doc || !entities)
        return;
    Entity* table = FindAreaTable(entities);
    // Whichever way the table goes, no Undo or Redo of the edit before may
    // bring back a table (one placed and taken back, say): the command ends
    // that undo.
    if (!table)
        DiscardUndo(entities);

    if (AreaTableShown) {
        if (!table) {
            AreaTableShown = 0;
            return;
        }
        // Taking the table away is an edit of the drawing.
        if (doc->RefuseIfProtected())
            return;
        AreaTableShown = 0;
        // Nothing that an undo could bring back refers to the tables after.
        DiscardUndo(entities);
        for (Entity* e = entities->head; e; e = e->next)
            if (e->type == kEntityAreaTable)
                e->state = kStateMarked;
        for (Entity* e = entities->head; e; e = e->next)
            if (e->parent && e->parent->type == kEntityAreaTable && e->parent->state == kStateMarked)
                e->state = kStateMarked;
        // Freed for good, with their snap points.
        PurgeMarkedEntities(entities);
        doc->SetModifiedFlag(true);
        PaintWindow();
        return;
    }

    AreaTableShown = 1;
    if (table) {
        doc->UpdateAreaTable(table);
        PaintWindow();
    } else {
        bandPurpose = 3;
        SetGuideMessage(kAreaTablePrompt);
    }
}

void CQuorvelView::DrawTableOutline()
{
    if (!HasWindow())
        return;
    std::unique_ptr<qv::Dc> dc = GetClientDc();
    OnPrepareDC(*dc);
    qv::Pen oldPen = dc->SelectPen(qv::Pen::Create(qv::PS_DOT, 1, bandColor));
    qv::Brush oldBrush = dc->SelectBrush(qv::Brush::Null());
    const int oldRop = dc->SetROP2(qv::R2_NOTXORPEN);
    dc->Rectangle(tableOutline.left, tableOutline.top, tableOutline.right, tableOutline.bottom);
    dc->SetROP2(oldRop);
    dc->SelectBrush(oldBrush);
    dc->SelectPen(oldPen);
}

void CQuorvelView::ShowTableOutline(qv::Point point)
{
    CQuorvel2Doc* doc = GetDrawingDocument();
    if (!doc)
        return;
    if (tableOutlineShown)
        DrawTableOutline();
    // The table's lower-left corner at the pointer, as the click places it.
    float x, y;
    ScreenToWorld(&x, &y, point.x, point.y);
    const float height = static_cast<float>(doc->AreaTableRows()) * kAreaTableRowHeight;
    int right, top;
    WorldToScreen(x + kAreaTableWidth, y + height, &right, &top);
    tableOutline = qv::Rect{point.x, top, right, point.y};
    tableOutlineShown = true;
    DrawTableOutline();
}

void CQuorvelView::EndTablePlacement()
{
    if (tableOutlineShown)
        DrawTableOutline();
    tableOutlineShown = false;
    if (bandPurpose != 3)
        return;
    bandPurpose = 0;
    ShowToolStartPrompt();
}

void CQuorvelView::PlaceAreaTable(qv::Point point)
{
    CQuorvel2Doc* doc = GetDrawingDocument();
    if (!doc || !entities)
        return;
    // The snapped point of an entity there, else the point itself.
    float x, y;
    if (!PickEntitySnap(ToolSettings::snapEnabled ? 0 : -999, point.x, point.y, &x, &y))
        ScreenToWorld(&x, &y, point.x, point.y);
    if (doc->RefuseIfProtected()) {
        AreaTableShown = 0;
        bandPurpose = 0;
        return;
    }
    DiscardUndo(entities);

    EntityAttr attr;
    attr.word3 = static_cast<std::int16_t>(ToolSettings::currentLineType * 10 + ToolSettings::currentPen);
    attr.floor = static_cast<std::int16_t>(currentFloor);
    attr.layer = static_cast<std::int16_t>(currentLayer);
    Entity* added = doc->AddAreaTable(attr, x, y, kAreaTableRowHeight, 1.0f, 0, 0.0f, 0.0f);
    if (!added) {
        AreaTableShown = 0;
        bandPurpose = 0;
        return;
    }
    QueueRepaint(added);
    bandPurpose = 0;
}

// ---- context menus and numeric input

void CQuorvelView::OnContextMenu(int x, int y)
{
    int menu = 0;
    if (ToolKind == 0) {
        if (ToolStepState::editPending)
            menu = res::kPartsContextMenu;
    } else if (ToolStep == 0) {
        menu = 0;
    } else if (ToolKind == kCircleToolKind) {
        // The three-point circle has no number to ask for.
        if (ToolSubMode == 0 || ToolSubMode == 3 || (ToolSubMode == 4 && ToolStep >= 2))
            menu = res::kNumericContextMenu;
    } else if (ToolKind == kPolygonToolKind) {
        if (ToolSubMode == 2)
            menu = res::kNumericContextMenu;
    }
    if (menu == 0 || !HasWindow())
        return;
    const int chosen = Window().TrackPopupMenu(ContextMenuItems(menu), x, y);
    if (chosen == 0)
        return;
    if (ViewFrame* frame = CurrentViewFrame())
        frame->SendCommand(chosen);
    else
        OnCommand(chosen);
}

void CQuorvelView::OnNumericInput()
{
    const int step = ToolStep;
    int kind = kNumericLength;
    if (ToolKind == kCircleToolKind) {
        if (ToolSubMode == 0)
            kind = kNumericRadius;
        else if ((ToolSubMode == 3 || ToolSubMode == 4) && step >= 1 && step <= 3)
            kind = step == 1 ? kNumericRadius : step == 2 ? kNumericStartAngle : kNumericAngle;
    } else if (ToolKind == kPolygonToolKind && ToolSubMode == 2) {
        if (step == 1)
            kind = kNumericRadius;
        else if (step == 2)
            kind = kNumericTilt;
    }

    float value = 0.0f;
    bool ok = false;
    if (CQuorvel2Doc* doc = GetDrawingDocument())
        if (DocumentServices* services = doc->Services())
            ok = services->InputNumber(*doc, kind, value) && std::isfinite(value);

    CDrawTool* tool = CDrawTool::FindTool();
    ToolStep = step;
    if (ok) {
        ToolStepState::numericValue = value;
        ToolStepState::numericPending = 1;
        if (tool)
            tool->OnLButtonUp(this, 0, qv::Point{100, 100});
    } else if (tool) {
        tool->OnMenuCancel(this);
    }
}

// ---- the command table

bool CQuorvelView::OnViewCommand(int id)
{
    CQuorvel2Doc* doc = GetDrawingDocument();
    switch (id) {
    case res::kRedraw:
        ToolStepState::snapMarkKind = 0;
        RedrawNow();
        return true;
    case res::kReferenceView:
        ReferenceView();
        return true;
    case res::kFitAll:
        FitAll();
        return true;
    case res::kZoomIn:
    case res::kPageUpKey:
    case res::kZoomInKey:
        ZoomIn();
        return true;
    case res::kZoomOut:
    case res::kPageDownKey:
    case res::kZoomOutKey:
        ZoomOut();
        return true;
    case res::kZoomWindow:
        EndCurrentTool();
        if (bandState == 0) {
            EndTablePlacement();
            bandState = 1;
            bandPurpose = 0;
        } else {
            if (bandState == 2 && HasWindow()) {
                std::unique_ptr<qv::Dc> dc = GetClientDc();
                OnPrepareDC(*dc);
                DrawBandRect(*dc);
            }
            bandState = 0;
        }
        return true;
    case res::kGridOnOff:
        EndCurrentTool();
        gridOn = gridOn ? 0 : 1;
        RedrawNow();
        return true;
    case res::kGridDivisionChanged:
        RedrawNow();
        EndCurrentTool();
        return true;
    case res::kLayerDialog: {
        if (!doc || !doc->Services())
            return true;
        std::array<signed char, 10> modes{};
        std::copy(std::begin(layerModes), std::end(layerModes), modes.begin());
        std::int16_t lower = lowerFloorMode;
        if (!doc->Services()->EditLayerModes(*doc, modes, lower))
            return true;
        // The modes are kept in the drawing file: a change must be saved.
        bool changed = lower != doc->m_lowerFloorMode;
        for (int i = 0; i < 10; ++i) {
            changed = changed || doc->m_layerModes[static_cast<std::size_t>(i)] != modes[static_cast<std::size_t>(i)];
            layerModes[i] = modes[static_cast<std::size_t>(i)];
            doc->m_layerModes[static_cast<std::size_t>(i)] = modes[static_cast<std::size_t>(i)];
        }
        lowerFloorMode = lower;
        doc->m_lowerFloorMode = lower;
        if (changed)
            doc->SetModifiedFlag(true);
        // What shows has changed.
        RedrawNow();
        return true;
    }
    case qv::cmd::kEditUndo: {
        // The undo takes entities out of the list and puts others back.
        if (CDrawTool::CanEditUndo(entities))
            EndToolStep();
        if (CDrawTool* tool = CDrawTool::FindTool())
            tool->OnEditUndo(this);
        AreaTableShown = FindAreaTable(entities) != nullptr ? 1 : 0;
        return true;
    }
    case res::kClearMarks:
        ClearMarks();
        return true;
    case res::kAreaTable:
        ToggleAreaTable();
        return true;
    case res::kCadMode:
        // The switch ends the tool's step (the document's ContentsChanging).
        EndCurrentTool();
        if (doc)
            doc->ToggleCadMode();
        return true;
    case res::kModuleValue: {
        if (!doc)
            return true;
        if (doc->RefuseIfProtected())
            return true;
        DocumentServices* services = doc->Services();
        float value = doc->m_settings.moduleValue;
        if (!services || !services->EditModuleValue(*doc, value, ModuleValue))
            return true;
        if (!(value >= kMinModuleValue && value <= kMaxModuleValue))
            return true;
        bool changed = value != ModuleValue;
        ModuleValue = value;
        if (entities && entities->head && entities->head->type == kEntityModuleRef &&
            entities->head->values.size() >= 3) {
            changed = changed || entities->head->values[2] != value;
            entities->head->values[2] = value;
        }
        doc->m_settings.moduleValue = ModuleValue;
        if (changed)
            doc->SetModifiedFlag(true);
        if (ViewFrame* frame = CurrentViewFrame())
            frame->RefillGridBar();
        PaintWindow();
        return true;
    }
    case res::kNumericInput:
        OnNumericInput();
        return true;
    case res::kRegisterPart:
        // The selection written as a part; then the select tool's menu state
        // ends as the menu's cancel ends it.
        if (doc && doc->Services())
            doc->Services()->RegisterPart(*doc);
        if (CDrawTool* tool = CDrawTool::FindTool())
            tool->OnMenuCancel(this);
        return true;
    default:
        break;
    }
    if (id >= res::kFloor1 && id < res::kFloor1 + 3) {
        EndCurrentTool();
        currentFloor = id - res::kFloor1;
        RedrawNow();
        return true;
    }
    if (id >= res::kLayer0 && id < res::kLayer0 + 10) {
        EndCurrentTool();
        currentLayer = id - res::kLayer0;
        if (doc)
            doc->m_currentLayer = currentLayer;
        RedrawNow();
        return true;
    }
    return false;
}

bool CQuorvelView::OnUpdateViewCommand(int id, qv::CommandState& state)
{
    state = qv::CommandState{};
    switch (id) {
    case res::kZoomWindow:
        state.checked = (bandState == 1 || bandState == 2) && bandPurpose == 0;
        return true;
    case res::kGridOnOff:
        state.checked = gridOn != 0;
        return true;
    case res::kAreaTable:
        state.enabled = GetDrawingDocument() != nullptr;
        state.checked = AreaTableShown != 0;
        return true;
    case res::kCadMode:
        state.enabled = GetDrawingDocument() != nullptr;
        state.checked = CadMode != 0;
        return true;
    // The dialogs of these commands are services of the document: offered
    // exactly when provided.
    case res::kLayerDialog:
    case res::kModuleValue:
    case res::kNumericInput:
    case res::kRegisterPart: {
        const CQuorvel2Doc* doc = GetDrawingDocument();
        const DocumentService service = id == res::kLayerDialog    ? DocumentService::layerModes
                                        : id == res::kModuleValue ? DocumentService::moduleValue
                                        : id == res::kRegisterPart ? DocumentService::registerPart
                                                                  : DocumentService::inputNumber;
        state.enabled = doc != nullptr && doc->Provides(service);
        return true;
    }
    case res::kRedraw:
    case res::kReferenceView:
    case res::kFitAll:
    case res::kZoomIn:
    case res::kPageUpKey:
    case res::kZoomInKey:
    case res::kZoomOut:
    case res::kPageDownKey:
    case res::kZoomOutKey:
    case res::kGridDivisionChanged:
    case res::kClearMarks:
        return true;
    default:
        break;
    }
    if (id == qv::cmd::kEditUndo) {
        state.enabled = CDrawTool::CanEditUndo(entities);
        return true;
    }
    if (id >= res::kFloor1 && id < res::kFloor1 + 3) {
        state.checked = currentFloor == id - res::kFloor1;
        return true;
    }
    if (id >= res::kLayer0 && id < res::kLayer0 + 10) {
        state.checked = currentLayer == id - res::kLayer0;
        return true;
    }
    return false;
}
