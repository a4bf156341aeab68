// The paint pipeline: OnDraw and its passes, the background erase and the
// module grid. The same drawing serves the screen, the printer and the
// metafile exports; it goes straight to the device context it is given.
#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/entity.h"
#include "model/entity_list.h"
#include "model/settings_globals.h"
#include "model/user_origin.h"
#include "platform/dc.h"
#include "platform/region.h"
#include "tools/draw_tool.h"
#include "view/entity_painter.h"
#include "view/paint_index.h"
#include "view/quorvel_view.h"

namespace {

constexpr COLORREF kGridColour = 0xC0C0C0;
constexpr COLORREF kGridAxisColour = 0x9A9A9A;
constexpr COLORREF kSubGridColour = 0xE6E6E6;
// More grid lines than this per axis are not drawn (a module value far too
// small for the drawing's extent).
constexpr double kMaxGridLines = 100000.0;
// Boxes queued for a repaint beyond this many become the one box holding
// them, so that the repaint's region stays a few rectangles.
constexpr std::size_t kMaxQueuedBoxes = 64;

// trunc(v) + 1 as a line count, 0 for values that are no count at all.
int LineCount(double extent, double module)
{
    double n = std::trunc(extent / module) + 1.0;
    if (!(n >= 0.0))
        return 0;
    return static_cast<int>(std::min(n, kMaxGridLines));
}

}  // namespace

void CQuorvelView::OnDraw(qv::Dc& dc)
{
    if (!entities)
        return;
    // The painters and the tools reach an owner's children from the owner.
    assert(FindChildOutOfPlace(*entities) == nullptr);
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    } depth(paintDepth);
    const float keptZoom = zoom;
    const int keptPanX = panX;
    const int keptPanY = panY;
    printMode = 0;
    drawTarget = 1;

    const bool printing = dc.IsPrinting();
    if (printing) {
        // The page shows the plan from the screen's top-left corner on, at
        // the printer's resolution.
        drawTarget = 2;
        const int dpi = dc.LogPixelsX();
        int sx = 0, sy = 0;
        ToDeviceXY(&sx, &sy);
        float wx, wy;
        ScreenToWorld(&wx, &wy, -sx, -sy);
        panX = 0;
        panY = 0;
        // Exactly the printer's pixels per paper millimetre, so that the plan
        // prints to its scale and pen widths (penScale) agree with it.
        zoom = static_cast<float>(dpi) / 25.4f;
        int px, py;
        WorldToScreen(wx, wy, &px, &py);
        panX = px;
        panY = -py;
        printMode = 1;
        penScale = static_cast<float>(dpi) / 25.4f;
    }

    if (eraseFirst)
        EraseBackground();
    if (!printing && exportMode == 0 && gridOn > 0)
        DrawGrid(dc);

    // The model rectangle of the client area.
    int clientWidth, clientHeight;
    if (HasWindow()) {
        clientWidth = Window().ClientWidth();
        clientHeight = Window().ClientHeight();
    } else {
        qv::Size size = dc.DeviceSize();
        clientWidth = size.cx;
        clientHeight = size.cy;
    }
    int ox = 0, oy = 0;
    ToDeviceXY(&ox, &oy);
    const float minX = static_cast<float>(panX - ox) / zoom * scale;
    const float maxY = static_cast<float>(totalHeight + oy + panY) / zoom * scale;
    visibleRect[0] = minX;
    visibleRect[3] = maxY;
    visibleRect[2] = minX + static_cast<float>(clientWidth) / zoom * scale;
    visibleRect[1] = maxY - static_cast<float>(clientHeight) / zoom * scale;

    // The passes visit only the entities whose paint boxes meet the clip
    // box; the metafile exports hold the whole plan. A paint within a paint
    // walks the whole list.
    struct Candidates {
        const std::vector<PaintCandidate>*& current;
        ~Candidates() { current = nullptr; }
    } candidates{paintCandidates};
    if (usePaintBoxes && exportMode == 0 && paintDepth == 1) {
        if (!paintIndex)
            paintIndex = std::make_shared<PaintIndex>();
        qv::Rect clip = dc.GetClipBox();
        if (toDevice) {
            // The painters' logical pixels are the device's moved by the
            // scroll position.
            clip.left += scrollX;
            clip.right += scrollX;
            clip.top += scrollY;
            clip.bottom += scrollY;
        }
        paintCandidates = &paintIndex->Query(*this, entities, clip, printing);
    }

    // The floor below, when it shows, lies under everything of the current
    // floor: its round of the passes comes first. What a tool has picked or
    // selected the passes leave aside; it is drawn last, as the tool drew
    // it at once, so that it is seen whole over its neighbours. Such
    // entities are few: the passes run again over them alone.
    std::vector<PaintCandidate> highlighted;
    struct Collect {
        std::vector<PaintCandidate>*& into;
        std::vector<PaintCandidate>* kept;
        Collect(std::vector<PaintCandidate>*& at, std::vector<PaintCandidate>* list) : into(at), kept(at)
        {
            into = list;
        }
        ~Collect() { into = kept; }
    };
    const auto passes = [&] {
        DrawRooms(dc);
        DrawWalls(dc);
        DrawObjects(dc);
        std::uint8_t style = 0;
        DrawAllEntities(*this, &style, dc, toDevice);
    };
    const bool floorBelow = currentFloor > 0 && GetDisplayState(static_cast<std::int16_t>(currentFloor - 1), 0) !=
                                                    kDisplayHidden;
    {
        Collect collect(highlightedLater, &highlighted);
        for (int round = floorBelow ? 0 : 1; round < 2; ++round) {
            paintFloor = floorBelow ? currentFloor - 1 + round : -1;
            passes();
        }
    }
    paintFloor = -1;
    if (!highlighted.empty()) {
        Collect none(highlightedLater, nullptr);
        paintCandidates = &highlighted;
        passes();
    }

    if (printing) {
        zoom = keptZoom;
        panX = keptPanX;
        panY = keptPanY;
    }
}

void CQuorvelView::DrawRooms(qv::Dc& dc)
{
    std::uint8_t style = 0;
    // Round 0 the rooms of class 0 (a terrace, say), below every other room;
    // each round's children above that round's fills.
    for (int round = 0; round < 2; ++round) {
        ForEachInPass(*this, round == 0 ? kPassRoomFills0 : kPassRoomFills1, [&](const Entity* e) {
            if (GetDisplayState(e->floor, e->layer) != kDisplayHidden)
                DrawRoomFill(e->state, dc, *e, toDevice);
        });
        DrawRoomChildren(*this, &style, dc, toDevice, round);
    }
}

void CQuorvelView::DrawWalls(qv::Dc& dc)
{
    const std::size_t leftBefore = highlightedLater ? highlightedLater->size() : 0;
    ForEachInPass(*this, kPassWalls, [&](const Entity* e) {
        if (GetDisplayState(e->floor, e->layer) != kDisplayHidden)
            DrawWall(dc, *e, e->state, toDevice);
    });
    // A wall leaves the background mode transparent for the passes after
    // it, which draw their outlines by it: so does a wall the clip box
    // leaves out, and one left to be drawn last.
    bool anyLeft = false;
    for (std::size_t i = leftBefore; highlightedLater && i < highlightedLater->size(); ++i) {
        const Entity* e = (*highlightedLater)[i].entity;
        anyLeft = anyLeft || GetDisplayState(e->floor, e->layer) != kDisplayHidden;
    }
    if (!CadMode && ((paintCandidates && paintIndex && paintIndex->AnyShown(*this, kPassWalls)) || anyLeft))
        dc.SetBkMode(qv::TRANSPARENT);
}

void CQuorvelView::DrawObjects(qv::Dc& dc)
{
    if (!entities || !entities->head)
        return;
    // Fittings open their walls and pillars knock theirs out on the current
    // floor; selected stairs and fittings of subtypes 5 and 6 show grips.
    ForEachInPass(*this, kPassObjects, [&](const Entity* e) {
        if (GetDisplayState(e->floor, e->layer) != kDisplayHidden)
            DrawObjectOpenings(dc, *e, toDevice);
    });
    std::uint8_t style = 0;
    DrawObjectChildren(*this, &style, dc, toDevice);
}

void CQuorvelView::DrawGrid(qv::Dc& dc)
{
    const double module = ModuleValue;
    if (!(module > 0.0))
        return;
    const int divisions = GridDivisions;
    const double px = panX / zoom * scale;
    const double py = panY / zoom * scale;
    const double width = totalWidth / zoom * scale;
    const double height = totalHeight / zoom * scale;
    const int nx = LineCount(px > 0 ? px + width : width, module);
    const int ny = LineCount(py > 0 ? py + height : height, module);
    const qv::Rect clip = dc.GetClipBox();

    // The lines in the order they are drawn, each across the clip box; the
    // context draws them at once. Lines outside the clip box would draw
    // nothing: they are left out.
    static thread_local std::vector<qv::GridLine> lines;
    lines.clear();
    COLORREF colour = kGridColour;
    auto row = [&](double y) {
        int sx = 0, sy = 0;
        WorldToScreen(0.0f, static_cast<float>(y), &sx, &sy);
        if (toDevice)
            ToDeviceXY(&sx, &sy);
        if (sy < clip.top || sy >= clip.bottom)
            return;
        lines.push_back(qv::GridLine{false, sy, colour});
    };
    auto column = [&](double x) {
        int sx = 0, sy = 0;
        WorldToScreen(static_cast<float>(x), 0.0f, &sx, &sy);
        if (toDevice)
            ToDeviceXY(&sx, &sy);
        if (sx < clip.left || sx >= clip.right)
            return;
        lines.push_back(qv::GridLine{true, sx, colour});
    };
    // A main line on one of the user origin's axes in the darker pen.
    auto axisLine = [&](auto draw, double p) {
        colour = kGridAxisColour;
        draw(p);
        colour = kGridColour;
    };

    // Main lines at the module from the world origin.
    for (int i = 0; i <= ny; ++i) {
        double y = i * module;
        if (py > 0 && y > extentY)
            continue;
        if (std::fabs(y - kUserOriginY) < 0.05)
            axisLine(row, y);
        else
            row(y);
    }
    const int belowRows = py <= 0 ? LineCount(-py, module) : 0;
    for (int j = 1; j <= belowRows; ++j)
        row(-j * module);
    for (int i = 0; i <= nx; ++i) {
        double x = i * module;
        if (px > 0 && x > extentX)
            break;
        if (std::fabs(x - kUserOriginX) < 0.05)
            axisLine(column, x);
        else
            column(x);
    }
    const int leftColumns = px <= 0 ? LineCount(-px, module) : 0;
    for (int j = 1; j <= leftColumns; ++j)
        column(-j * module);

    // Subdivisions: D - 1 light lines above each main row and right of each
    // main column.
    if (divisions > 1) {
        const double step = module / divisions;
        colour = kSubGridColour;
        auto between = [&](auto draw, double from) {
            double p = from;
            for (int k = 1; k < divisions; ++k) {
                p += step;
                draw(p);
            }
        };
        for (int i = 0; i <= ny; ++i) {
            double y = i * module;
            if (py > 0 && y > extentY)
                continue;
            between(row, y);
        }
        for (int j = 1; j <= belowRows; ++j)
            between(row, -j * module);
        for (int i = 0; i <= nx; ++i) {
            double x = i * module;
            if (px > 0 && x > extentX)
                break;
            between(column, x);
        }
        for (int j = 1; j <= leftColumns; ++j)
            between(column, -j * module);
    }
    dc.GridLines(clip, lines.data(), static_cast<int>(lines.size()));
}

void CQuorvelView::QueueRepaint(const Entity* entity)
{
    if (entity == nullptr || !HasWindow())
        return;
    const qv::Rect client{0, 0, Window().ClientWidth(), Window().ClientHeight()};
    auto queue = [&](const Entity& e) {
        qv::Rect r;
        if (!PaintBoxPixels(*this, e, &r)) {
            boxesToRepaint.push_back(client);
            return;
        }
        if (r.IsEmpty())
            return;
        ToDeviceXY(&r.left, &r.top);
        ToDeviceXY(&r.right, &r.bottom);
        // Only what the client area shows.
        r = qv::Rect{std::max(r.left, client.left), std::max(r.top, client.top), std::min(r.right, client.right),
                     std::min(r.bottom, client.bottom)};
        if (!r.IsEmpty())
            boxesToRepaint.push_back(r);
    };
    queue(*entity);
    // Children follow their owner (a part's members with their own).
    for (const Entity* c = entity->next; c != nullptr && IsDescendantOf(c, entity); c = c->next)
        queue(*c);
}

void CQuorvelView::RepaintQueuedBoxes()
{
    std::vector<qv::Rect> boxes;
    boxes.swap(boxesToRepaint);
    if (boxes.empty() || !HasWindow())
        return;
    qv::Bitmap& image = Window().Image();
    if (image.Width() <= 0 || image.Height() <= 0)
        return;
    // Many boxes (a whole selection given up) are painted as the one box
    // that holds them.
    if (boxes.size() > kMaxQueuedBoxes)
        boxes.assign(1, qv::BoundsOfRects(boxes));
    qv::Region clip;
    for (const qv::Rect& box : boxes)
        clip = qv::Region::Combine(clip, qv::Region::FromRect(box), qv::RGN_OR);
    {
        std::unique_ptr<qv::Dc> dc = qv::CreateBitmapDc(image);
        dc->SelectClipRgn(&clip);
        for (const qv::Rect& r : clip.Rects())
            dc->FillRect(r, qv::Brush::Solid(backColor));
        OnPrepareDC(*dc);
        OnDraw(*dc);
    }
    Window().Invalidate();
    // The tool's feedback within the boxes was painted over: it is drawn
    // again there, and only there.
    ++screenPaints;
    RedrawFeedbackAfterPaint(&clip);
}
