#include "view/dash_engine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/checked_cast.h"
#include "platform/dc.h"

namespace {

struct Vec {
    double x = 0.0;
    double y = 0.0;
};

Vec Mid(Vec a, Vec b, double t) { return Vec{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
double Dist(Vec a, Vec b) { return std::hypot(b.x - a.x, b.y - a.y); }
// Halves round up, also left of and above the origin.
int RoundPixel(double v) { return qv::ClampCast(std::floor(v + 0.5)); }

// de Casteljau's split of a cubic at t into a first part and the rest.
void SplitBezier(const Vec* c, double t, Vec* first, Vec* rest)
{
    Vec ab = Mid(c[0], c[1], t), bc = Mid(c[1], c[2], t), cd = Mid(c[2], c[3], t);
    Vec abc = Mid(ab, bc, t), bcd = Mid(bc, cd, t);
    Vec p = Mid(abc, bcd, t);
    first[0] = c[0];
    first[1] = ab;
    first[2] = abc;
    first[3] = p;
    rest[0] = p;
    rest[1] = bcd;
    rest[2] = cd;
    rest[3] = c[3];
}

// Halving deeper than this leaves pieces far below a pixel for any curve a
// printer page can hold; a degenerate curve stops here.
constexpr int kMaxBezierDepth = 40;

// The walk that finds the parameter at which the arc length reaches the
// target: flat pieces that fit are consumed whole, the others halved.
struct ArcWalk {
    double target = 0.0;  // 0 once reached
    double length = 0.0;  // accumulated length s
    double t = 0.0;       // accumulated parameter

    void Walk(const Vec* c, int depth)
    {
        if (target == 0.0)
            return;
        double poly = Dist(c[0], c[1]) + Dist(c[1], c[2]) + Dist(c[2], c[3]);
        double chord = Dist(c[0], c[3]);
        bool flat = poly - chord <= 0.5;
        if ((flat && length + poly <= target + 0.5) || depth >= kMaxBezierDepth) {
            if (depth >= kMaxBezierDepth && length + poly > target + 0.5) {
                target = 0.0;  // a piece this small is the point sought
                return;
            }
            length += poly;
            t += std::ldexp(1.0, -depth);
            if (std::fabs(length - target) <= 0.5)
                target = 0.0;
            return;
        }
        Vec first[4], second[4];
        SplitBezier(c, 0.5, first, second);
        Walk(first, depth + 1);
        if (target != 0.0)
            Walk(second, depth + 1);
    }
};

// The parameter at which the curve's length from its start reaches the
// current run's remaining length; lowers the remaining length by what the
// piece up to there consumes.
double FindRunEnd(const Vec* c, int* remaining)
{
    double wanted = *remaining;
    double correction = 0.0;
    if (*remaining <= 2) {
        Vec rounded{static_cast<double>(RoundPixel(c[0].x)), static_cast<double>(RoundPixel(c[0].y))};
        correction = Dist(c[0], c[3]) - Dist(rounded, c[3]);
        wanted += correction;
    }
    ArcWalk walk;
    walk.target = wanted;
    if (wanted > 0.0)
        walk.Walk(c, 0);
    *remaining -= qv::ClampCast(walk.length - correction + 0.5);
    return walk.t > 1.0 ? 1.0 : walk.t;
}

void NextRun(DashState* s)
{
    s->runIndex = (s->runIndex + 1) % s->runCount;
    s->remaining = s->runs[s->runIndex];
}

// Moves the pattern on by `steps` pixels as a walk over them would, without
// drawing: whole cycles of the pattern at once.
void Advance(DashState* s, long long steps)
{
    if (s->runCount <= 0 || steps <= 0)
        return;
    if (steps < s->remaining) {
        s->remaining -= static_cast<int>(steps);
        return;
    }
    steps -= std::max(s->remaining, 0);
    NextRun(s);
    long long period = 0;
    for (int r : s->runs)
        period += r;
    steps %= period;
    while (steps >= s->remaining) {
        steps -= s->remaining;
        NextRun(s);
    }
    s->remaining -= static_cast<int>(steps);
}

// The pattern moved on by `steps` pixels beyond the walked rectangle and the
// context moved on to (x, y), which becomes current.
void SkipTo(DashState* s, long long steps, int x, int y)
{
    Advance(s, steps);
    s->currentX = x;
    s->currentY = y;
    s->dc->MoveTo(x, y);
}

bool InClip(const DashState* s, int x, int y)
{
    return x >= s->clip.left && x <= s->clip.right && y >= s->clip.top && y <= s->clip.bottom;
}

// The pixel walk of DrawDashedLine from the current point to (x, y).
void WalkLine(DashState* s, int x, int y)
{
    int dx = x - s->currentX, dy = y - s->currentY;
    bool yMajor = std::abs(dx) < std::abs(dy);
    int e = yMajor ? std::abs(dy) : std::abs(dx);
    int g = yMajor ? std::abs(dx) : std::abs(dy);
    int stepX = dx < 0 ? -1 : 1, stepY = dy < 0 ? -1 : 1;
    int h = e;
    for (int i = 0; i < e; ++i) {
        h -= g;
        if (h <= 0) {
            if (yMajor)
                s->currentX += stepX;
            else
                s->currentY += stepY;
            h += e;
        }
        if (yMajor)
            s->currentY += stepY;
        else
            s->currentX += stepX;
        if (--s->remaining <= 0) {
            NextRun(s);
            if (s->runIndex % 2 == 1)
                s->dc->LineTo(s->currentX, s->currentY);
            else
                s->dc->MoveTo(s->currentX, s->currentY);
            if (i == e - 1)
                return;
        }
    }
    if (s->runIndex % 2 == 0)
        s->dc->LineTo(x, y);
    s->currentX = x;
    s->currentY = y;
}

// The arc length of a cubic Bezier, as closely as the run-by-run walk
// finds it: flat pieces by (2 chord + polygon) / 3, whose error falls far
// faster than either's.
double BezierLength(const Vec* c, int depth)
{
    const double poly = Dist(c[0], c[1]) + Dist(c[1], c[2]) + Dist(c[2], c[3]);
    const double chord = Dist(c[0], c[3]);
    if (poly - chord <= 0.01 || depth >= kMaxBezierDepth)
        return (2.0 * chord + poly) / 3.0;
    Vec first[4], second[4];
    SplitBezier(c, 0.5, first, second);
    return BezierLength(first, depth + 1) + BezierLength(second, depth + 1);
}

// The runs along one cubic piece that starts at the current point.
void WalkBezier(DashState* s, const Vec* curve)
{
    Vec c[4] = {curve[0], curve[1], curve[2], curve[3]};
    // Runs that end without moving along the curve (possible only for the
    // shortest runs with the start-point correction) may not cycle forever.
    int idleRuns = 0;
    for (;;) {
        double t = FindRunEnd(c, &s->remaining);
        Vec first[4], rest[4];
        SplitBezier(c, t, first, rest);
        qv::Point piece[3];
        for (int i = 0; i < 3; ++i)
            piece[i] = qv::Point{RoundPixel(first[i + 1].x), RoundPixel(first[i + 1].y)};
        s->currentX = piece[2].x;
        s->currentY = piece[2].y;
        if (s->runIndex % 2 == 1)
            s->dc->MoveTo(piece[2].x, piece[2].y);
        else
            s->dc->PolyBezierTo(piece, 3);
        if (s->remaining > 0)
            return;
        NextRun(s);
        if (t >= 1.0)
            return;  // the run ended on the curve's end point
        idleRuns = t > 0.0 ? 0 : idleRuns + 1;
        if (idleRuns > s->runCount) {
            // No progress through a whole cycle of runs: finish the curve in
            // the state the pattern is in.
            qv::Point end[3];
            for (int i = 0; i < 3; ++i)
                end[i] = qv::Point{RoundPixel(rest[i + 1].x), RoundPixel(rest[i + 1].y)};
            if (s->runIndex % 2 == 1)
                s->dc->MoveTo(end[2].x, end[2].y);
            else
                s->dc->PolyBezierTo(end, 3);
            s->currentX = end[2].x;
            s->currentY = end[2].y;
            return;
        }
        for (int i = 0; i < 4; ++i)
            c[i] = rest[i];
    }
}

// The curve cut to the walked rectangle: pieces wholly inside are walked,
// pieces wholly outside move the pattern on by their length, pieces across
// its edge are halved until they are no larger than the margin.
void WalkClippedBezier(DashState* s, const Vec* c, int depth)
{
    double minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, c[i].x);
        maxX = std::max(maxX, c[i].x);
        minY = std::min(minY, c[i].y);
        maxY = std::max(maxY, c[i].y);
    }
    const qv::Rect& r = s->clip;
    const bool inside = minX >= r.left && maxX <= r.right && minY >= r.top && maxY <= r.bottom;
    const bool outside = maxX < r.left || minX > r.right || maxY < r.top || minY > r.bottom;
    if (outside) {
        SkipTo(s, std::llround(BezierLength(c, 0)), RoundPixel(c[3].x), RoundPixel(c[3].y));
        return;
    }
    const bool small = maxX - minX <= s->clipMargin && maxY - minY <= s->clipMargin;
    if (inside || small || depth >= kMaxBezierDepth) {
        const qv::Point start{RoundPixel(c[0].x), RoundPixel(c[0].y)};
        if (start.x != s->currentX || start.y != s->currentY) {
            s->currentX = start.x;
            s->currentY = start.y;
            s->dc->MoveTo(start.x, start.y);
        }
        WalkBezier(s, c);
        return;
    }
    Vec first[4], second[4];
    SplitBezier(c, 0.5, first, second);
    WalkClippedBezier(s, first, depth + 1);
    WalkClippedBezier(s, second, depth + 1);
}

}  // namespace

int MakeDashPattern(int* runs, int code, int unit)
{
    int u = unit < 1 ? 1 : unit;
    int count = 0;
    auto put = [&](int n) { runs[count++] = n; };
    if (code <= 0)
        return 0;
    if (code == 2 || code == 7) {
        put(u);
        put(u);
        return count;
    }
    put(3 * u);
    put(u);
    int dots = 0;
    if (code == 3 || code == 8)
        dots = 1;
    else if (code == 4 || code == 9)
        dots = 2;
    else if (code == 5 || code >= 10)
        dots = 3;
    for (int i = 0; i < dots; ++i) {
        put(u);
        put(u);
    }
    return count;
}

void SetDashPattern(DashState* state, int count, const int* runs)
{
    state->runs.clear();
    state->runCount = 0;
    state->runIndex = 0;
    state->remaining = 0;
    if (count <= 0 || !runs)
        return;
    state->runs.assign(runs, runs + count);
    for (int& r : state->runs)
        if (r < 1)
            r = 1;
    state->runCount = count;
    state->remaining = state->runs[0];
}

void FreeDashPattern(DashState* state)
{
    state->runs.clear();
    state->runs.shrink_to_fit();
    state->runCount = 0;
}

void DashMoveTo(DashState* state, int x, int y)
{
    state->runIndex = 0;
    state->remaining = state->runCount > 0 ? state->runs[0] : 0;
    state->currentX = x;
    state->currentY = y;
    state->clip = PaintBounds(*state->dc, std::max(state->clipMargin, 0));
    state->dc->MoveTo(x, y);
}

void DrawDashedLine(DashState* s, int x, int y)
{
    if (s->runCount <= 0) {
        s->dc->LineTo(x, y);
        s->currentX = x;
        s->currentY = y;
        return;
    }
    if (InClip(s, s->currentX, s->currentY) && InClip(s, x, y)) {
        WalkLine(s, x, y);
        return;
    }
    // The pattern counts steps on the major axis.
    const double x0 = s->currentX, y0 = s->currentY;
    const long long steps = std::max(std::llabs(static_cast<long long>(x) - s->currentX),
                                     std::llabs(static_cast<long long>(y) - s->currentY));
    double t0 = 0.0, t1 = 0.0;
    if (!ClipSegment(x0, y0, x, y, s->clip, &t0, &t1)) {
        SkipTo(s, steps, x, y);
        return;
    }
    auto at = [&](double t) {
        return qv::Point{RoundPixel(x0 + (x - x0) * t), RoundPixel(y0 + (y - y0) * t)};
    };
    const long long enter = std::llround(t0 * static_cast<double>(steps));
    const long long leave = std::llround(t1 * static_cast<double>(steps));
    if (enter > 0) {
        const qv::Point e = at(t0);
        SkipTo(s, enter, e.x, e.y);
    }
    const qv::Point exit = leave < steps ? at(t1) : qv::Point{x, y};
    const long long walked = std::max(std::llabs(static_cast<long long>(exit.x) - s->currentX),
                                      std::llabs(static_cast<long long>(exit.y) - s->currentY));
    WalkLine(s, exit.x, exit.y);
    // What is left after the rounded entry and exit points, so that the
    // pattern moves on by the segment's whole length.
    if (leave < steps)
        SkipTo(s, std::max(steps - std::max(enter, 0LL) - walked, 0LL), x, y);
}

void DrawDashedBezier(DashState* s, const qv::Point* points)
{
    if (s->runCount <= 0) {
        s->dc->PolyBezierTo(points, 3);
        s->currentX = points[2].x;
        s->currentY = points[2].y;
        return;
    }
    const Vec c[4] = {{static_cast<double>(s->currentX), static_cast<double>(s->currentY)},
                      {static_cast<double>(points[0].x), static_cast<double>(points[0].y)},
                      {static_cast<double>(points[1].x), static_cast<double>(points[1].y)},
                      {static_cast<double>(points[2].x), static_cast<double>(points[2].y)}};
    WalkClippedBezier(s, c, 0);
}

void EllipseToBeziers(int l, int t, int r, int b, qv::Point* p)
{
    int cx = (l + r) / 2, cy = (t + b) / 2;
    int kx = qv::ClampCast((static_cast<double>(r) - l) * 0.2761423749154);
    int ky = qv::ClampCast((static_cast<double>(b) - t) * 0.2761423749154);
    const qv::Point pts[13] = {
        {l, cy},
        {l, cy - ky}, {cx - kx, t}, {cx, t},
        {cx + kx, t}, {r, cy - ky}, {r, cy},
        {r, cy + ky}, {cx + kx, b}, {cx, b},
        {cx - kx, b}, {l, cy + ky}, {l, cy},
    };
    for (int i = 0; i < 13; ++i)
        p[i] = pts[i];
}
