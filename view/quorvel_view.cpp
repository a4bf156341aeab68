/*
 * Turns view pixels back into model points, decides how an entity shows from its floor and layer,
 * and draws grip marks. Grips are placed in logical pixels by WorldToScreen. A nonzero toDevice
 * then takes the scroll position off, for contexts that work in device pixels.
 */
#include "view/quorvel_view.h"

#include <cmath>

#include "platform/dc.h"

namespace {

constexpr int kGripHalf = 3;
constexpr COLORREF kGripFill = 0x00FF00;

}  // namespace

CQuorvelView::CQuorvelView() = default;

// Undoes WorldToScreen except for its rounding: with zoom 4, scale 100 and panX 10, sx 30 gives 40
// / 4 * 100 = 1000 mm.
void CQuorvelView::ScreenToWorld(float* x, float* y, int sx, int sy) const
{
    float px = static_cast<float>(panX + sx);
    float py = static_cast<float>(totalHeight - sy + panY);
    *x = px / zoom * scale;
    *y = py / zoom * scale;
}


void CQuorvelView::ToLogicalXY(int* x, int* y) const
{
    *x += scrollX;
    *y += scrollY;
}

int CQuorvelView::GetDisplayState(std::int16_t floor, std::int16_t layer) const
{
    auto lowerFloor = [this] {
        switch (lowerFloorMode) {
        case kLayerGrey: return static_cast<int>(kDisplayGrey);
        case kLayerOwnColours: return static_cast<int>(kDisplayColoured);
        default: return static_cast<int>(kDisplayHidden);
        }
    };
    // The floor decides first: an entity on the floor directly below returns here, whatever its
    // layer.
    switch (currentFloor) {
    case 0:
        if (floor != 0)
            return kDisplayHidden;
        break;
    case 1:
        if (floor == 0)
            return lowerFloor();
        if (floor == 2)
            return kDisplayHidden;
        break;
    case 2:
        if (floor == 1)
            return lowerFloor();
        if (floor == 0)
            return kDisplayHidden;
        break;
    default:
        break;
    }
    // As unsigned, a negative layer becomes huge, so one test guards both ends of layerModes.
    if (static_cast<unsigned>(layer) > 9u)
        return kDisplayHidden;
    // Tested before layerModes, so the current layer shows even when its mode is hidden.
    if (layer == currentLayer)
        return kDisplayActive;
    switch (layerModes[layer]) {
    case kLayerGrey: return kDisplayGrey;
    case kLayerOwnColours: return kDisplayColoured;
    default: return kDisplayHidden;
    }
}

void CQuorvelView::DrawGripMark(qv::Dc& dc, float x, float y, int toDevice) const
{
    int sx, sy;
    WorldToScreen(x, y, &sx, &sy);
    if (toDevice)
        ToDeviceXY(&sx, &sy);
    qv::Pen oldPen = dc.SelectPen(qv::Pen::Create(qv::PS_SOLID, 1, 0x000000));
    qv::Brush oldBrush = dc.SelectBrush(qv::Brush::Solid(kGripFill));
    // The right and bottom edges are left out: sx 100 covers pixels 97 to 102.
    dc.Rectangle(sx - kGripHalf, sy - kGripHalf, sx + kGripHalf, sy + kGripHalf);
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
}

void CQuorvelView::DrawEntityGrips(qv::Dc& dc, const Entity* entity, int toDevice) const
{
    // Calling an empty std::function would throw, so an unset gripPointsOf ends here.
    if (!entity || !gripPointsOf)
        return;
    // Kept between calls to reuse its storage; gripPointsOf empties it first.
    static thread_local std::vector<std::pair<float, float>> points;
    gripPointsOf(entity, &points);
    if (points.empty())
        return;
    qv::Pen oldPen = dc.SelectPen(qv::Pen::Create(qv::PS_SOLID, 1, 0x000000));
    qv::Brush oldBrush = dc.SelectBrush(qv::Brush::Solid(kGripFill));
    for (const auto& [x, y] : points) {
        int sx, sy;
        WorldToScreen(x, y, &sx, &sy);
        if (toDevice)
            ToDeviceXY(&sx, &sy);
        dc.Rectangle(sx - kGripHalf, sy - kGripHalf, sx + kGripHalf, sy + kGripHalf);
    }
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
}
