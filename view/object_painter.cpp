// The per-entity entry points of the plan painters, fitting openings and
// pillar knock-outs.
#include <cmath>
#include <cstdint>
#include <vector>

#include "model/entity.h"
#include "model/geometry.h"
#include "model/settings_globals.h"
#include "model/tolerance.h"
#include "view/entity_painter.h"
#include "view/object_painter.h"
#include "view/paint_style.h"

namespace {

// Fixed white, whatever the draw mode: the band or knock-out hides what was drawn beneath it, so
// anything meant to show there must be drawn afterwards.
constexpr COLORREF kOpeningColour = 0xFFFFFF;

bool IsFittingType(int type) { return type >= kEntityFittingFirst && type <= kEntityFittingLast; }
bool IsStairsType(int type) { return type == kEntityStairs || type == kEntityStairs2; }

// Fittings of these subtypes cut no opening; when selected they show grips.
bool IsGripOnlyFitting(const Entity& e) { return e.subtype == 5 || e.subtype == 6; }

// Visibility is looked up by floor and layer; the entity's own state plays no part.
bool Shown(const CQuorvelView& view, const Entity& e) { return view.GetDisplayState(e.floor, e.layer) != 0; }

// Values are x, y pairs. The halving drops an unpaired last value, so 5 values give 2 grips.
void DrawVertexGrips(const CQuorvelView& view, qv::Dc& dc, const Entity& e, int toDevice)
{
    int n = static_cast<int>(e.values.size() / 2);
    for (int i = 0; i < n; ++i)
        view.DrawGripMark(dc, e.values[2 * i], e.values[2 * i + 1], toDevice);
}

}  // namespace

// ---------------------------------------------------------------------------
// Entry points

void CQuorvelView::DrawObjectOpenings(qv::Dc& dc, const Entity& e, int toDevice) const
{
    // Visibility is not tested here; the entry points below do that before calling. Types outside
    // these three groups draw nothing.
    if (IsFittingType(e.type)) {
        if (IsGripOnlyFitting(e)) {
            if (e.state == kStateSelected)
                DrawVertexGrips(*this, dc, e, toDevice);
        } else if (e.floor == currentFloor) {
            // Openings are cut on the current floor alone. The callee also draws the grips, so a
            // selected fitting of another floor shows neither.
            DrawFittingOpening(dc, e, toDevice);
        }
    } else if (IsStairsType(e.type)) {
        if (e.state == kStateSelected)
            DrawVertexGrips(*this, dc, e, toDevice);
    } else if (e.type == kEntityPillar) {
        if (e.floor == currentFloor)
            DrawPillarKnockout(dc, e, toDevice);
    }
}

// Draws the entity without its children; DrawObjectEntity and DrawRoomEntity add those.
void CQuorvelView::DrawAnyEntity(const Entity* entity, qv::Dc& dc, int mode) const
{
    if (!entity || !Shown(*this, *entity))
        return;
    const Entity& e = *entity;
    if (IsRoomType(e.type)) {
        DrawRoomFill(mode, dc, e, 1);
    } else if (IsFittingType(e.type) || IsStairsType(e.type) || e.type == kEntityPillar) {
        // The mode is not passed on: openings are white in every mode, and grips depend on the
        // entity's state.
        DrawObjectOpenings(dc, e, 1);
    } else if (e.type == kEntityWall) {
        DrawWall(dc, e, mode, 1);
    } else {
        std::uint8_t style = 0;
        DrawEntity(mode, dc, entity, *this, &style);
    }
}

void CQuorvelView::DrawObjectEntity(const Entity* entity, qv::Dc& dc, int mode) const
{
    if (!entity || !Shown(*this, *entity))
        return;
    // The opening comes before the children, otherwise its white band would cover the figure they
    // draw.
    DrawObjectOpenings(dc, *entity, 1);
    std::uint8_t style = 0;
    DrawObjectChildrenOf(*this, &style, dc, entity, mode);
}

void CQuorvelView::DrawWallEntity(const Entity* wall, qv::Dc& dc, int mode) const
{
    if (!wall || !Shown(*this, *wall))
        return;
    DrawWall(dc, *wall, mode, 1);
}

void CQuorvelView::DrawRoomEntity(qv::Dc& dc, int mode, const Entity* room) const
{
    if (!room || !Shown(*this, *room))
        return;
    // The fill goes first so that the children stay visible on top of it.
    DrawRoomFill(mode, dc, *room, 1);
    std::uint8_t style = 0;
    DrawRoomChildrenOf(*this, &style, dc, room, mode);
}

// ---------------------------------------------------------------------------
// Knock-outs and openings

void CQuorvelView::DrawPillarKnockout(qv::Dc& dc, const Entity& pillar, int toDevice) const
{
    // Needs the centre x, the centre y and the size across.
    if (pillar.values.size() < 3)
        return;
    int kind = pillar.subtype;
    if (kind < 0 || kind > 4)
        return;
    qv::Point c = MapPoint(*this, pillar.values[0], pillar.values[1], toDevice);
    // The size is mapped to pixels before it is halved, so 15 pixels give a half of 7 and a figure
    // spanning 14.
    int half = MapLength(*this, pillar.values[2]) / 2;
    ScopedPen pen(dc, qv::Pen::Create(qv::PS_SOLID, 1, kOpeningColour));
    ScopedBrush brush(dc, qv::Brush::Solid(kOpeningColour));
    if (kind == 2)
        dc.Ellipse(c.x - half, c.y - half, c.x + half, c.y + half);
    else
        dc.Rectangle(c.x - half, c.y - half, c.x + half, c.y + half);
}

void CQuorvelView::DrawFittingOpening(qv::Dc& dc, const Entity& fitting, int toDevice) const
{
    int n = static_cast<int>(fitting.values.size() / 2);
    // In CAD mode, or with fewer than two vertices, the band is skipped but the grips at the end
    // are still drawn.
    if (n >= 2 && !CadMode) {
        // Working buffers that keep their capacity between calls; they are refilled before use, so
        // no old vertex survives.
        static thread_local std::vector<double> xs, ys;
        static thread_local std::vector<qv::Point> pts;
        xs.assign(n, 0.0);
        ys.assign(n, 0.0);
        for (int i = 0; i < n; ++i) {
            xs[i] = fitting.values[2 * i];
            ys[i] = fitting.values[2 * i + 1];
        }
        bool open = true;
        // The fitting's own wall thickness, the one its figure was built
        // with, whatever the setting is now.
        const float thickness = fitting.aux2;
        if (fitting.word3 == 1) {
            // The opening stops half the wall thickness short of each end,
            // where the wall running across the fitting's end begins.
            double h = thickness / 2.0;
            if (fitting.type == kEntityFittingPolyline) {
                double d;
                CalcPointDistance(xs[0], ys[0], xs[1], ys[1], &d);
                // Coinciding vertices give no direction to move along, so that end stays where it
                // is.
                if (d >= kCoincidenceTolerance)
                    CalcPointAtDistance(xs[0], ys[0], xs[1], ys[1], h, &xs[0], &ys[0]);
                CalcPointDistance(xs[n - 1], ys[n - 1], xs[n - 2], ys[n - 2], &d);
                if (d >= kCoincidenceTolerance)
                    CalcPointAtDistance(xs[n - 1], ys[n - 1], xs[n - 2], ys[n - 2], h, &xs[n - 1], &ys[n - 1]);
            } else {
                // Pulled in from both ends; a fitting no longer than the two
                // pull-ins has nothing left to open (the ends would cross and
                // the band land beside the fitting).
                double d;
                CalcPointDistance(xs[0], ys[0], xs[1], ys[1], &d);
                if (d <= 2.0 * h) {
                    open = false;
                } else {
                    // With a thickness of 150, h is 75: a fitting from 0 to 1000 opens from 75 to
                    // 925, while one 150 long opens nothing.
                    CalcPointAtDistance(xs[0], ys[0], xs[1], ys[1], h, &xs[0], &ys[0]);
                    // This aims at the first end already moved; as d exceeds 2h, the direction is
                    // unchanged.
                    CalcPointAtDistance(xs[1], ys[1], xs[0], ys[0], h, &xs[1], &ys[1]);
                }
            }
        }
        if (open) {
            pts.clear();
            for (int i = 0; i < n; ++i)
                pts.push_back(MapPoint(*this, static_cast<float>(xs[i]), static_cast<float>(ys[i]), toDevice));
            // The pen is as wide as the wall. Flat caps stop the band exactly at its end vertices;
            // square or round ones would reach half a width further and undo the pull-in.
            ScopedPen pen(dc, qv::Pen::Geometric(qv::PS_SOLID, MapLength(*this, thickness),
                                                 kOpeningColour, qv::PS_ENDCAP_FLAT, qv::PS_JOIN_MITER));
            dc.BeginPath();
            dc.Polyline(pts.data(), n);
            dc.EndPath();
            // Stroking uses the pen selected at this moment, so the scoped pen must outlive this
            // call.
            dc.StrokePath();
        }
    }
    // Grips come last, on top of the white band, and sit on the fitting's stored vertices rather
    // than the pulled-in copies.
    if (fitting.state == kStateSelected)
        DrawVertexGrips(*this, dc, fitting, toDevice);
}
