#include "view/fill_painter.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "model/entity.h"
#include "model/geometry.h"
#include "model/hatch_lines.h"
#include "platform/checked_cast.h"
#include "platform/image.h"
#include "platform/paths.h"
#include "view/paint_index.h"
#include "view/paint_style.h"
#include "view/plan_image_cache.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr int kArcStepDegrees = 5;   // arc edges of a paint as chords of this sweep

// The modes in which a fill is marked (picked, selected, a first boundary):
// it keeps showing its figure, with its outline in the mode's colour and its
// inside lightly tinted with it, so that what it is stays to be seen.
bool IsMarkingMode(int mode)
{
    return mode == kDrawPicked || mode == kDrawSelected || mode == kDrawFirstBoundary;
}

// Two parts of the fill's colour and one of the mark's.
COLORREF Tinted(COLORREF fill, COLORREF mark)
{
    const COLORREF f = qv::ResolveColor(fill), m = qv::ResolveColor(mark);
    auto mix = [](int a, int b) { return (2 * a + b) / 3; };
    return RGB(mix(GetRValue(f), GetRValue(m)), mix(GetGValue(f), GetGValue(m)), mix(GetBValue(f), GetBValue(m)));
}

}  // namespace

// ---------------------------------------------------------------------------

void DrawPaintEntity(const CQuorvelView& view, qv::Dc& dc, const Entity& e, int mode, int toDevice)
{
    mode = ResolveDrawMode(view, e, mode);
    COLORREF colour = DrawModeColour(view, mode, e.colour);
    std::size_t count = std::min(e.tags.size(), e.values.size());
    if (count == 0)
        return;
    ScopedPen pen(dc, qv::Pen::Create(qv::PS_SOLID, 1, colour));
    // Grey, a fill is lighter than the grey lines drawn over it (an
    // equipment symbol's figure), so that they stay to be seen.
    COLORREF inside = colour;
    if (IsMarkingMode(mode))
        inside = Tinted(e.colour, colour);
    else if (mode == kDrawGrey)
        inside = Tinted(view.backColor, colour);
    ScopedBrush brush(dc, qv::Brush::Solid(inside));

    if (e.tags[0] == 50 && count >= 3) {
        float cx = e.values[0], cy = e.values[1], r = e.values[2];
        qv::Point a = MapPoint(view, cx - r, cy - r, toDevice);
        qv::Point b = MapPoint(view, cx + r, cy + r, toDevice);
        dc.Ellipse(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
        return;
    }

    // The boundary: an object's paint reads at most `subtype` values and
    // ends at a zero tag; a drawn paint reads `subtype` elements, its arc
    // edges entering the outline as chords.
    bool objectChild = e.ownerClass == kOwnerObject;
    // Working lists, kept from one paint to the next.
    static thread_local std::vector<double> xs, ys, arcCx, arcCy;
    static thread_local std::vector<int> arcDirection;  // 0 straight, else the arc's direction to the next vertex
    static thread_local std::vector<qv::Point> pts;
    xs.clear();
    ys.clear();
    arcCx.clear();
    arcCy.clear();
    arcDirection.clear();
    pts.clear();
    std::size_t limit = count;
    if (objectChild)
        limit = std::min(count, static_cast<std::size_t>(std::max<int>(e.subtype, 0)));
    int maxRecords = objectChild ? static_cast<int>(limit) : std::max<int>(e.subtype, 0);
    std::size_t i = 0;
    int records = 0;
    while (i < limit && records < maxRecords) {
        int tag = e.tags[i];
        if (tag == kTagX && i + 1 < limit) {
            xs.push_back(e.values[i]);
            ys.push_back(e.values[i + 1]);
            arcDirection.push_back(0);
            arcCx.push_back(0);
            arcCy.push_back(0);
            i += 2;
        } else if (!objectChild && (tag == 0 || tag == 1) && i + 4 < limit && e.tags[i + 1] == 2) {
            xs.push_back(e.values[i + 3]);
            ys.push_back(e.values[i + 4]);
            arcDirection.push_back(tag == 0 ? 1 : -1);
            arcCx.push_back(e.values[i]);
            arcCy.push_back(e.values[i + 1]);
            i += 5;
        } else {
            break;
        }
        ++records;
    }
    int n = static_cast<int>(xs.size());
    for (int k = 0; k < n; ++k) {
        pts.push_back(MapPoint(view, static_cast<float>(xs[k]), static_cast<float>(ys[k]), toDevice));
        if (arcDirection[k] == 0)
            continue;
        int next = (k + 1) % n;
        double sweep = 0.0;
        CalcSweepAngle(arcDirection[k], xs[k], ys[k], xs[next], ys[next], arcCx[k], arcCy[k], &sweep);
        double r = std::hypot(xs[k] - arcCx[k], ys[k] - arcCy[k]);
        double a0 = std::atan2(ys[k] - arcCy[k], xs[k] - arcCx[k]);
        // Sweeps are 0 to 360 degrees; one that is no number gives no chords.
        int steps = qv::ClampCast(std::ceil(std::clamp(sweep, 0.0, 360.0) / kArcStepDegrees));
        for (int s = 1; s < steps; ++s) {
            double a = a0 + arcDirection[k] * (sweep * s / steps) * kPi / 180.0;
            pts.push_back(MapPoint(view, static_cast<float>(arcCx[k] + r * std::cos(a)),
                                   static_cast<float>(arcCy[k] + r * std::sin(a)), toDevice));
        }
    }
    if (pts.size() >= 2)
        dc.Polygon(pts.data(), static_cast<int>(pts.size()));
}

void DrawHatchEntity(const CQuorvelView& view, qv::Dc& dc, const Entity& e, int mode, int toDevice)
{
    mode = ResolveDrawMode(view, e, mode);
    COLORREF colour = DrawModeColour(view, mode, e.colour);
    ScopedPen pen(dc, qv::Pen::Create(qv::PS_SOLID, view.drawTarget, colour));
    auto draw = [&](float x1, float y1, float x2, float y2) {
        qv::Point a = MapPoint(view, x1, y1, toDevice);
        qv::Point b = MapPoint(view, x2, y2, toDevice);
        dc.MoveTo(a.x, a.y);
        dc.LineTo(b.x, b.y);
    };
    // The pieces in millimetres are worked out once per hatch and kept by
    // the view's paint index, reached through the hatch's slot while a pass
    // draws it; without an index, here and now.
    if (view.paintIndex) {
        HatchSegmentCache& kept = view.paintIndex->Hatches();
        const PaintCandidate* c = view.paintedCandidate;
        const bool slotted = c != nullptr && c->entity == &e && c->hatch != HatchSegmentCache::kNoSlot;
        for (const HatchSegment& s : slotted ? kept.Segments(c->hatch, e) : kept.Segments(e))
            draw(s.x1, s.y1, s.x2, s.y2);
        return;
    }
    std::vector<HatchSegment> pieces;
    HatchPieces(e, &pieces);
    for (const HatchSegment& s : pieces)
        draw(s.x1, s.y1, s.x2, s.y2);
}

void DrawImageEntity(const CQuorvelView& view, qv::Dc& dc, const Entity& e, int mode, int toDevice)
{
    if (e.values.size() < 4)
        return;
    qv::Point a = MapPoint(view, e.values[0], e.values[1], toDevice);
    qv::Point b = MapPoint(view, e.values[2], e.values[3], toDevice);
    mode = ResolveDrawMode(view, e, mode);
    if (mode != kDrawNormal && mode != kDrawGrey && !IsMarkingMode(mode)) {
        COLORREF colour = DrawModeColour(view, mode, e.colour);
        ScopedPen pen(dc, qv::Pen::Create(qv::PS_SOLID, 1, colour));
        ScopedBrush brush(dc, qv::Brush::Solid(colour));
        dc.Rectangle(a.x, a.y, b.x, b.y);
    } else {
        // Decoded once and kept while the file stays as it is.
        const std::shared_ptr<const qv::Image> kept = ThePlanImageCache().Get(qv::FileSystemPathFromCp932(e.text));
        if (kept) {
            const qv::Image& image = *kept;
            int left = std::min(a.x, b.x), right = std::max(a.x, b.x);
            int top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
            double w = right - left, h = bottom - top;
            if (mode != kDrawGrey) {
                dc.DrawImage(image, left, top, w, h);
            } else {
                qv::ColorMatrix faded = qv::ColorMatrix::Scale(0.8f, 0.8f, 0.8f, 0.4f);
                dc.DrawImage(image, left, top, static_cast<int>(w), static_cast<int>(h), &faded);
            }
        }
        // A marked image keeps showing its picture, framed in the mark.
        if (IsMarkingMode(mode)) {
            ScopedPen pen(dc, qv::Pen::Create(qv::PS_SOLID, 1, DrawModeColour(view, mode, e.colour)));
            ScopedBrush brush(dc, qv::Brush::Null());
            dc.Rectangle(a.x, a.y, b.x, b.y);
        }
    }
    if (e.state == kStateSelected)
        view.DrawEntityGrips(dc, &e, toDevice);
}
