/*
 * Fits a part into a picture and draws it there with the painters of the drawing.
 * LayOutPartPreview measures the entities and works out scale and margins; PartSizeText and
 * DrawPartPreview take that layout and yield nothing while its `shown` is false. Drawing goes
 * through a temporary view whose zoom and pan reproduce the layout, so the layout must come from
 * the same entities.
 */
#include "view/part_preview.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/cp932_literal.h"
#include "view/entity_painter.h"
#include "view/paint_style.h"
#include "view/quorvel_view.h"

namespace {

// The part's larger side fills this much of the picture's matching side.
constexpr double kFill = 0.8;
// Below this a part has no size to lay out by.
constexpr double kMinimumSide = 0.05;
// The drawing scale of the preview's view (its zoom is relative to it).
constexpr float kPreviewScale = 100.0f;

bool IsPreviewedType(int type)
{
    switch (type) {
    case kEntityPoint:
    case kEntityLine:
    case kEntitySpline:
    case kEntityCircle:
    case kEntityArc:
    case kEntityText:
    case kEntityLeaderText:
    case kEntityPaint:
    case kEntityHatch:
    case kEntityPolygon:
        return true;
    default:
        return false;
    }
}

}  // namespace

PartPreviewLayout LayOutPartPreview(const Entity* first, int width, int height)
{
    PartPreviewLayout layout;
    // At least one pixel each way, because the factor below divides by both sides.
    layout.width = std::max(width, 1);
    layout.height = std::max(height, 1);
    if (first == nullptr)
        return layout;
    const ExchangeExtents e = GetExchangeExtents(first, ExtentsFormat::partsPreview);
    // Extents can be non-empty and still have a difference that is infinite or not a number, which
    // would spoil the factor and the margins.
    if (e.IsEmpty() || !std::isfinite(e.maxX - e.minX) || !std::isfinite(e.maxY - e.minY))
        return layout;
    layout.shown = true;
    layout.extents = e;
    const double dx = static_cast<double>(e.maxX) - e.minX;
    const double dy = static_cast<double>(e.maxY) - e.minY;
    // A part of 4000 x 1000 mm in 200 x 100 pixels needs 20 and 10 mm per pixel; the larger,
    // divided by 0.8, gives a factor of 25. The part then covers 160 x 40 pixels, with margins of
    // 20 and 30.
    if (dx < kMinimumSide && dy < kMinimumSide)
        layout.factor = 1.0;
    else
        layout.factor = std::max(dx / layout.width, dy / layout.height) / kFill;
    layout.marginX = (layout.width - std::trunc(dx / layout.factor)) * 0.5;
    layout.marginY = (layout.height - std::trunc(dy / layout.factor)) * 0.5;
    return layout;
}

void GetPartReferencePoint(const ExchangeExtents& e, int choice, float* x, float* y)
{
    switch (choice) {
    // Model y runs upwards, so the top corner takes maxY.
    case 1:
        *x = e.minX;
        *y = e.maxY;
        break;
    case 2:
        *x = e.minX;
        *y = e.minY;
        break;
    default:
        *x = e.minX + (e.maxX - e.minX) * 0.5f;
        *y = e.minY + (e.maxY - e.minY) * 0.5f;
        break;
    }
}

std::string PartSizeText(const PartPreviewLayout& layout, float scale)
{
    if (!layout.shown)
        return std::string();
    const double dx = static_cast<double>(layout.extents.maxX) - layout.extents.minX;
    const double dy = static_cast<double>(layout.extents.maxY) - layout.extents.minY;
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "作図サイズ： 横幅 %0.0f 　縦幅 %0.0f"_cp932, dx * scale,
                  dy * scale);
    return buffer;
}

void DrawPartPreview(qv::Dc& dc, int left, int top, const PartPreviewLayout& layout, const Entity* first)
{
    if (!layout.shown)
        return;
    // A view whose mapping is the preview's, so that every entity is drawn
    // by the painter the drawing uses.
    CQuorvelView view;
    view.scale = kPreviewScale;
    // Lengths map by zoom / scale, which comes to 1 / factor: a factor of 25 gives a zoom of 4,
    // and 4 / 100 is one pixel per 25 mm.
    view.zoom = static_cast<float>(kPreviewScale / layout.factor);
    // The pan is subtracted from mapped positions, so taking `left` and the margin off it moves
    // the part to the right. With minX 500, factor 25, left 10 and margin 20 it is 20 - 10 - 20 =
    // -10, which puts the part's left edge at pixel 30.
    view.panX = static_cast<int>(std::trunc(layout.extents.minX / layout.factor + 0.5)) - left -
                static_cast<int>(std::trunc(layout.marginX));
    view.panY = static_cast<int>(std::trunc(layout.extents.minY / layout.factor + 0.5)) -
                static_cast<int>(std::trunc(layout.marginY));
    // Pixel rows are counted up from the bottom of the view, so `top` enters here and not in panY.
    view.totalHeight = top + layout.height;
    view.totalWidth = left + layout.width;
    // Every floor and layer in its own colours.
    std::fill(std::begin(view.layerModes), std::end(view.layerModes), static_cast<signed char>(kLayerOwnColours));
    view.lowerFloorMode = kLayerOwnColours;
    for (const Entity* e = first; e != nullptr; e = e->next) {
        if (!IsPreviewedType(e->type))
            continue;
        // The current floor follows each entity, so that none is drawn as belonging to another
        // floor.
        view.currentFloor = e->floor;
        DrawPrimitive(view, dc, e, kDrawNormal, 1, nullptr);
    }
}
