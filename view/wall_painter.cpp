// Walls: a band of the wall's thickness and its two one-pixel faces with
// the end caps, computed in model millimetres so that the faces meet the
// band's mitred corners and square ends.
#include <cmath>
#include <vector>

#include "model/entity.h"
#include "model/geometry.h"
#include "model/settings_globals.h"
#include "model/tolerance.h"
#include "view/object_painter.h"
#include "view/paint_style.h"

namespace {

double Distance(PlanPoint a, PlanPoint b) { return std::hypot(b.x - a.x, b.y - a.y); }

// One face of the wall: the centre line moved by h to the left (side +1) or
// to the right (side -1) of travel. `ext0` and `extM` are the end vertices
// pushed out by h.
void WallFace(const std::vector<PlanPoint>& p, PlanPoint ext0, PlanPoint extM, double h, int side,
              std::vector<PlanPoint>* face)
{
    int m = static_cast<int>(p.size()) - 1;  // segments
    static thread_local std::vector<double> a, b, c, len;
    a.assign(m, 0.0);
    b.assign(m, 0.0);
    c.assign(m, 0.0);
    len.assign(m, 0.0);
    for (int i = 0; i < m; ++i) {
        CalcLineCoefficients(p[i].x, p[i].y, p[i + 1].x, p[i + 1].y, &a[i], &b[i], &c[i]);
        len[i] = std::sqrt(a[i] * a[i] + b[i] * b[i]);
        c[i] += side * len[i] * h;
    }
    // A point moved by h to the face's side of segment i: the left of travel
    // is where A*x + B*y + C is negative.
    auto moved = [&](PlanPoint v, int i) {
        if (len[i] == 0.0)
            return v;
        return PlanPoint{v.x - side * a[i] / len[i] * h, v.y - side * b[i] / len[i] * h};
    };

    face->clear();
    face->reserve(p.size());
    face->push_back(moved(ext0, 0));
    for (int i = 1; i < m; ++i) {
        double x, y;
        if (IntersectLines(a[i - 1], b[i - 1], c[i - 1], a[i], b[i], c[i], &x, &y) == 0)
            face->push_back(PlanPoint{x, y});
        else
            // Segments in line with each other: the face runs straight on.
            face->push_back(moved(p[i], i));
    }
    if (Distance(p[m - 1], p[m]) < kCoincidenceTolerance)
        face->push_back(face->back());
    else
        face->push_back(moved(extM, m - 1));
}

}  // namespace

bool MakeWallOutline(const Entity& wall, WallOutline* outline)
{
    // The vertices; repeated ones would give segments without a direction.
    std::vector<PlanPoint>& p = outline->vertices;
    p.clear();
    int count = static_cast<int>(wall.values.size() / 2);
    p.reserve(count > 0 ? count : 0);
    for (int i = 0; i < count; ++i) {
        PlanPoint v{wall.values[2 * i], wall.values[2 * i + 1]};
        if (!p.empty() && v.x == p.back().x && v.y == p.back().y)
            continue;
        p.push_back(v);
    }
    if (p.size() < 2)
        return false;

    // The end vertices move out by h along their end segments, unless a
    // segment is too short to give a direction.
    double h = wall.aux2 / 2.0;
    std::size_t m = p.size() - 1;
    PlanPoint ext0 = p[0], extM = p[m];
    if (Distance(p[0], p[1]) >= kCoincidenceTolerance)
        CalcPointAtDistance(p[0].x, p[0].y, p[1].x, p[1].y, -h, &ext0.x, &ext0.y);
    if (Distance(p[m - 1], p[m]) >= kCoincidenceTolerance)
        CalcPointAtDistance(p[m].x, p[m].y, p[m - 1].x, p[m - 1].y, -h, &extM.x, &extM.y);
    WallFace(p, ext0, extM, h, 1, &outline->left);
    WallFace(p, ext0, extM, h, -1, &outline->right);
    return true;
}

void CQuorvelView::DrawWall(qv::Dc& dc, const Entity& wall, int mode, int toDevice) const
{
    if (CadMode)
        return;
    mode = ResolveDrawMode(*this, wall, mode);
    COLORREF colour = DrawModeColour(*this, mode, wall.colour);

    // The working lists keep their storage from one wall to the next.
    static thread_local WallOutline outline;
    static thread_local std::vector<qv::Point> band, lp, rp;
    if (!MakeWallOutline(wall, &outline))
        return;

    dc.SetBkMode(qv::TRANSPARENT);
    double t = wall.aux2;
    auto map = [&](const std::vector<PlanPoint>& points, std::vector<qv::Point>* pts) {
        pts->clear();
        for (const PlanPoint& v : points)
            pts->push_back(MapPoint(*this, static_cast<float>(v.x), static_cast<float>(v.y), toDevice));
    };
    map(outline.vertices, &band);
    {
        ScopedPen pen(dc, qv::Pen::Geometric(qv::PS_SOLID, MapLength(*this, static_cast<float>(t)), colour,
                                             qv::PS_ENDCAP_SQUARE, qv::PS_JOIN_MITER));
        dc.BeginPath();
        dc.Polyline(band.data(), static_cast<int>(band.size()));
        dc.EndPath();
        dc.StrokePath();
    }

    // The faces and end caps.
    map(outline.left, &lp);
    map(outline.right, &rp);
    {
        ScopedPen pen(dc, qv::Pen::Geometric(qv::PS_SOLID, 1, colour, qv::PS_ENDCAP_SQUARE, qv::PS_JOIN_MITER));
        dc.Polyline(lp.data(), static_cast<int>(lp.size()));
        dc.Polyline(rp.data(), static_cast<int>(rp.size()));
        dc.MoveTo(lp.front().x, lp.front().y);
        dc.LineTo(rp.front().x, rp.front().y);
        dc.MoveTo(lp.back().x, lp.back().y);
        dc.LineTo(rp.back().x, rp.back().y);
    }

    if (wall.state == kStateSelected) {
        int count = static_cast<int>(wall.values.size() / 2);
        for (int i = 0; i < count; ++i)
            DrawGripMark(dc, wall.values[2 * i], wall.values[2 * i + 1], toDevice);
    }
}
