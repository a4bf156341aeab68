/*
 * Draws the dots and barbs that mark a dimension's points. DrawDimensionEntity has
 * ReadDimensionTerminals collect the tagged values, splits the terminator code into digits,
 * chooses the points and their orienting points by subtype, and calls DrawTerminator for each
 * mark. DrawTerminator maps model coordinates to pixels and selects its own pen and brush. Nothing
 * is remembered between calls.
 */
#include "view/dimension_painter.h"

#include <algorithm>
#include <cmath>

#include "model/entity.h"
#include "model/geometry.h"
#include "model/settings_globals.h"
#include "view/paint_style.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr int kDotRadius[5] = {2, 3, 4, 5, 6};
constexpr int kArrowLength[5] = {6, 8, 10, 12, 15};
constexpr int kFirstPointTag = 40;
constexpr int kEndOfPointTags = 450;

// Size digits run up to 9; a 7 reads entry 4 instead of passing the table's end.
int ClampIndex(int index) { return std::clamp(index, 0, 4); }

}  // namespace

int TerminatorDotRadius(int index) { return kDotRadius[ClampIndex(index)]; }
int TerminatorArrowLength(int index) { return kArrowLength[ClampIndex(index)]; }

void DrawTerminator(int mode, int kind, const CQuorvelView& view, qv::Dc& dc, int dotIndex, int arrowIndex,
                    float x1, float y1, float x2, float y2, int toDevice, COLORREF colour, int pen)
{
    if (kind < kTerminatorDot || kind > kTerminatorReversed)
        return;
    COLORREF c = DrawModeColour(view, mode, colour);
    bool printing = dc.IsPrinting();
    int width = view.drawTarget;
    if (printing) {
        // Pen digits 8 and 9, and negative ones, take entry 0.
        int p = (pen >= 0 && pen <= 7) ? pen : 0;
        width = PrintedWidthPixels(view, PenWidthTable[p]);
    }
    ScopedPen selectedPen(dc, qv::Pen::Create(qv::PS_SOLID, width, c));

    if (kind == kTerminatorDot) {
        double r = TerminatorDotRadius(dotIndex);
        // At a penScale of 24, radius 4 becomes 24 * 4 / 3 = 32 pixels.
        if (printing)
            r = view.penScale * r / 3.0;
        ScopedBrush brush(dc, qv::Brush::Solid(c));
        qv::Point p = MapPoint(view, x1, y1, toDevice);
        int R = static_cast<int>(r);
        dc.Ellipse(p.x - R, p.y - R, p.x + R, p.y + R);
        return;
    }

    double length = TerminatorArrowLength(arrowIndex);
    if (printing)
        length = view.penScale * length / 3.0;
    // Both points are mapped without the device step, so angle and length share one coordinate
    // system; stroke converts the finished ends. Coinciding points give angle 0.
    qv::Point tip = MapPoint(view, x1, y1, 0);
    qv::Point from = MapPoint(view, x2, y2, 0);
    double base = std::atan2(static_cast<double>(tip.y - from.y), static_cast<double>(tip.x - from.x));
    auto stroke = [&](double offsetDegrees) {
        // With base 0 and length 10, 150 degrees ends the barb about 8.7 pixels back towards the
        // orienting point and 5 to the side; 30 degrees puts it beyond the tip.
        double a = base + offsetDegrees * kPi / 180.0;
        qv::Point s = tip;
        qv::Point e{static_cast<int>(std::trunc(tip.x + length * std::cos(a))),
                    static_cast<int>(std::trunc(tip.y + length * std::sin(a)))};
        if (toDevice) {
            view.ToDevicePoint(&s);
            view.ToDevicePoint(&e);
        }
        dc.MoveTo(s.x, s.y);
        dc.LineTo(e.x, e.y);
    };
    switch (kind) {
    case kTerminatorHalfArrow: stroke(150.0); break;
    case kTerminatorArrow:
        stroke(-150.0);
        stroke(150.0);
        break;
    default:  // reversed
        stroke(-30.0);
        stroke(30.0);
        break;
    }
}

bool ReadDimensionTerminals(const Entity& e, DimensionTerminals* t)
{
    *t = DimensionTerminals{};
    std::size_t count = std::min(e.tags.size(), e.values.size());
    for (std::size_t i = 0; i < count; ++i) {
        int tag = e.tags[i];
        float v = e.values[i];
        // This also guards the arrays: the highest tag to pass, 449, gives index (449 - 40) / 10 =
        // 40, the last one.
        if (tag >= kEndOfPointTags)
            return false;
        switch (tag) {
        case 14: t->code = v; continue;
        case 23: t->cx = v; continue;
        case 24: t->cy = v; continue;
        case 25: t->radius = v; continue;
        case 26: t->startAngle = v; continue;
        case 27: t->endAngle = v; continue;
        default: break;
        }
        if (tag >= kFirstPointTag) {
            // Tag 61 gives k = 21: remainder 1 selects y, 21 / 10 selects point 2.
            int k = tag - kFirstPointTag;
            if (k % 10 == 0)
                t->px[k / 10] = v;
            else if (k % 10 == 1)
                t->py[k / 10] = v;
        }
    }
    const int kind = e.subtype;
    // The count rests on valueCount, not on the tags met: 17 values of subtype 0 make (17 - 11) /
    // 2 = 3 points. It can be zero or negative, so callers must test it.
    int n = (e.valueCount - ((kind == 1 || kind == 2) ? 13 : 11)) / 2;
    t->count = std::min(n, kMaxDimensionPoints);
    return true;
}

void DrawDimensionEntity(const CQuorvelView& view, qv::Dc& dc, int mode, int toDevice, const Entity& e)
{
    int kind = e.subtype;
    if (kind == 8)
        return;

    DimensionTerminals t;
    if (!ReadDimensionTerminals(e, &t))
        return;
    const float* px = t.px;
    const float* py = t.py;
    const float code = t.code, cx = t.cx, cy = t.cy, radius = t.radius;
    const float startAngle = t.startAngle, endAngle = t.endAngle;

    mode = ResolveDrawMode(view, e, mode);
    // Five digits of terminator kinds; a value that is no such code draws
    // no terminators.
    int terminatorCode = std::fabs(code) < 100000.0f ? static_cast<int>(code) : 0;
    // Code 33124 puts kind 3 at both ends and kind 1 between them, with dot size index 2 and arrow
    // size index 4. Kind digits 5 to 9 and negative ones draw nothing.
    int d4 = terminatorCode / 10000, d3 = terminatorCode / 1000 % 10, d2 = terminatorCode / 100 % 10;
    int d1 = terminatorCode / 10 % 10, d0 = terminatorCode % 10;
    int pen = e.word3 % 10;
    const int n = t.count;

    auto draw = [&](int k, float x, float y, float ox, float oy) {
        DrawTerminator(mode, k, view, dc, d1, d0, x, y, ox, oy, toDevice, e.colour, pen);
    };

    if (kind == 3 || kind == 4) {
        draw(d4, px[0], py[0], px[1], py[1]);
        return;
    }
    if (kind == 6 || kind == 7) {
        double sx, sy, ex, ey;
        CalcArcEndPoints(cx, cy, radius, startAngle, endAngle, &sx, &sy, &ex, &ey);
        // 1000 mm along the arc's tangent at each end, away from the arc.
        auto tangentPoint = [&](double x, double y, double angle, double sign, double* tx, double* ty) {
            // The unit tangent is the radius turned by a quarter: centre (0, 0) and end (500, 0)
            // give (0, 1). Too close to the centre, the stored angle supplies the direction.
            double l = std::hypot(x - cx, y - cy);
            double ux, uy;
            if (l >= 0.5) {
                ux = -(y - cy) / l;
                uy = (x - cx) / l;
            } else {
                double a = angle * kPi / 180.0;
                ux = -std::sin(a);
                uy = std::cos(a);
            }
            *tx = x + sign * 1000.0 * ux;
            *ty = y + sign * 1000.0 * uy;
        };
        double tx, ty;
        tangentPoint(sx, sy, startAngle, 1.0, &tx, &ty);
        draw(d4, static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(tx), static_cast<float>(ty));
        tangentPoint(ex, ey, endAngle, -1.0, &tx, &ty);
        draw(d4, static_cast<float>(ex), static_cast<float>(ey), static_cast<float>(tx), static_cast<float>(ty));
        return;
    }
    if (n < 1)
        return;
    // The two ends orient each other. With n = 1 both calls mark the same point.
    draw(d4, px[0], py[0], px[n - 1], py[n - 1]);
    draw(d3, px[n - 1], py[n - 1], px[0], py[0]);
    // Inner points are drawn once towards each neighbour; n = 4 handles points 1 and 2.
    for (int i = 1; i <= n - 2; ++i) {
        draw(d2, px[i], py[i], px[i - 1], py[i - 1]);
        draw(d2, px[i], py[i], px[i + 1], py[i + 1]);
    }
}
