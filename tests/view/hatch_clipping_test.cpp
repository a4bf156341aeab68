// The pieces of hatch lines, checked against the pattern's definition and
// the boundary's geometry, worked out here without the clipping: the lines
// of a family run a pitch apart through the reference point of the hatch's
// box (its bottom corner on the right for angles in (0, 90] and (180, 270],
// else on the left); the joints of a brick pattern run across the courses
// every half pitch from the box's bottom left, and a joint stands in every
// other course, alternately.
//
// A few small shapes at a few angles are compared with the end points
// worked out by hand. Over boundaries with holes, arcs, circles, corners on
// the pattern lines and edges shorter than the tolerances, every pattern at
// several pitches and angles must keep to what any hatch must be: every
// piece on a pattern line and inside the boundary (no ink outside), the
// inside of every pattern line covered (no gap along a course), and the
// joints cut at the course lines, each in alternate courses (the stagger).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "model/entity.h"
#include "model/hatch_lines.h"
#include "tests/model/hatch_shapes.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kOnLine = 0.01;  // mm: a piece's end on its pattern line
// A joint is cut at a course line, or at its start when that lies closer
// than 0.05 mm past one.
constexpr double kOnCourse = 0.06;
// A piece ends where its line crosses the boundary, within the coincidence
// tolerance of the boundary's element.
constexpr double kOnBoundary = 0.6;
// mm between the points probed along a pattern line or a piece.
constexpr double kProbeStep = 20.0;

struct Piece {
    double x1, y1, x2, y2;
};

std::vector<Piece> Pieces(const Entity& hatch)
{
    std::vector<Piece> pieces;
    ForEachHatchSegment(hatch, [&](double x1, double y1, double x2, double y2) { pieces.push_back({x1, y1, x2, y2}); });
    return pieces;
}

// A closed outline of straight edges, its vertices given once.
void AddPolygon(std::vector<std::int16_t>* tags, std::vector<float>* values, const std::vector<float>& points)
{
    for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
        tags->insert(tags->end(), {10, 20});
        values->insert(values->end(), {points[i], points[i + 1]});
    }
}

// ---- end points worked out by hand

// The pieces as sets: each within kOnLine of one expected, either way round.
void ExpectPieces(const std::vector<Piece>& actual, std::vector<Piece> expected)
{
    auto same = [](const Piece& a, const Piece& b) {
        auto near = [](double p, double q) { return std::fabs(p - q) <= kOnLine; };
        return (near(a.x1, b.x1) && near(a.y1, b.y1) && near(a.x2, b.x2) && near(a.y2, b.y2)) ||
               (near(a.x1, b.x2) && near(a.y1, b.y2) && near(a.x2, b.x1) && near(a.y2, b.y1));
    };
    std::vector<Piece> unexpected;
    for (const Piece& a : actual) {
        auto it = std::find_if(expected.begin(), expected.end(), [&](const Piece& e) { return same(a, e); });
        if (it == expected.end())
            unexpected.push_back(a);
        else
            expected.erase(it);
    }
    for (const Piece& p : unexpected)
        ADD_FAILURE() << "a piece not expected: (" << p.x1 << ", " << p.y1 << ") - (" << p.x2 << ", " << p.y2 << ")";
    for (const Piece& p : expected)
        ADD_FAILURE() << "a piece missing: (" << p.x1 << ", " << p.y1 << ") - (" << p.x2 << ", " << p.y2 << ")";
}

TEST(HatchPieces, HorizontalLinesAroundACircularHole)
{
    // A square of 1000 with a hole of radius 230 about its middle, in a box
    // from (-50, -50): the lines at y = 50 .. 950, those from 350 to 650
    // broken by the hole. (The circle's record stands after the square's, as
    // a hole's does; its place in the outline is (0, 0), the square's first
    // corner.)
    std::vector<std::int16_t> tags;
    std::vector<float> v;
    AddPolygon(&tags, &v, {0, 0, 1000, 0, 1000, 1000, 0, 1000});
    tags.insert(tags.end(), {50, 51, 52});
    v.insert(v.end(), {500, 500, 230});
    std::vector<Piece> expected;
    for (int y = 50; y <= 950; y += 100) {
        const double dy = y - 500.0;
        if (std::fabs(dy) < 230) {
            const double half = std::sqrt(230.0 * 230.0 - dy * dy);
            expected.push_back({0, static_cast<double>(y), 500 - half, static_cast<double>(y)});
            expected.push_back({500 + half, static_cast<double>(y), 1000, static_cast<double>(y)});
        } else {
            expected.push_back({0, static_cast<double>(y), 1000, static_cast<double>(y)});
        }
    }
    ExpectPieces(Pieces(MakeHatch(kHatchHorizontal, 100, 100, 0, {-50, -50, 1050, 1050}, 5, tags, v)), expected);
}

TEST(HatchPieces, LinesAt45DegreesThroughTheCornersOfASquare)
{
    // At 45 degrees the lines run through the box's bottom right corner
    // (400, 0), 100 sqrt 2 apart: y = x - 400 + 200 k. The ones through the
    // corners (400, 0) and (0, 400) only touch the square; the diagonal runs
    // from corner to corner.
    std::vector<std::int16_t> tags;
    std::vector<float> v;
    AddPolygon(&tags, &v, {0, 0, 400, 0, 400, 400, 0, 400});
    const float pitch = static_cast<float>(100 * std::sqrt(2.0));
    ExpectPieces(Pieces(MakeHatch(kHatchHorizontal, pitch, pitch, 45, {0, 0, 400, 400}, 4, tags, v)),
                 {{200, 0, 400, 200}, {0, 0, 400, 400}, {0, 200, 200, 400}});
}

TEST(HatchPieces, LinesAcrossA30DegreeAngleOverARectangle)
{
    // Pattern 0 at 30 degrees: lines along (-sin 30, cos 30), 200 apart
    // through the bottom right corner (1000, 0): cos 30 (x - 1000) +
    // sin 30 y = 200 k. Over the rectangle 1000 x 500 they run from the
    // bottom or the right edge to the top or the left edge.
    const double c = std::cos(kPi / 6);
    auto xAt = [c](int k, double y) { return 1000 + (200 * k - 0.5 * y) / c; };
    auto yAt = [c](int k, double x) { return (200 * k - c * (x - 1000)) / 0.5; };
    std::vector<std::int16_t> tags;
    std::vector<float> v;
    AddPolygon(&tags, &v, {0, 0, 1000, 0, 1000, 500, 0, 500});
    ExpectPieces(Pieces(MakeHatch(kHatchVertical, 100, 200, 30, {0, 0, 1000, 500}, 4, tags, v)),
                 {{1000, yAt(1, 1000), xAt(1, 500), 500},
                  {1000, 0, xAt(0, 500), 500},
                  {xAt(-1, 0), 0, xAt(-1, 500), 500},
                  {xAt(-2, 0), 0, xAt(-2, 500), 500},
                  {xAt(-3, 0), 0, xAt(-3, 500), 500},
                  {xAt(-4, 0), 0, 0, yAt(-4, 0)}});
}

TEST(HatchPieces, HorizontalLinesOverACircle)
{
    // A circle of radius 500 about (500, 500): the lines at y = 100 .. 900
    // reach its circumference; those at 0 and 1000 only touch it.
    std::vector<Piece> expected;
    for (int y = 100; y <= 900; y += 100) {
        const double half = std::sqrt(500.0 * 500.0 - (y - 500.0) * (y - 500.0));
        expected.push_back({500 - half, static_cast<double>(y), 500 + half, static_cast<double>(y)});
    }
    ExpectPieces(Pieces(MakeHatch(kHatchHorizontal, 100, 100, 0, {0, 0, 1000, 1000}, 1, {50, 51, 52}, {500, 500, 500})),
                 expected);
}

TEST(HatchPieces, BrickJointsStandInAlternateCourses)
{
    // Courses of 200 from the box's bottom (y = 0), joints every 100 from its
    // left (x = 0), over a rectangle from (50, 50) to (750, 350): the course
    // line at y = 200 and the joints at x = 100 m, in the course below it for
    // even m and above it for odd m at 0 degrees. At 180 degrees the courses
    // and joints run the other way: the joint of m stands in course j = -1
    // (y in [0, 200]) or -2 (y in [200, 400]), the one with j + m even.
    std::vector<std::int16_t> tags;
    std::vector<float> v;
    AddPolygon(&tags, &v, {50, 50, 750, 50, 750, 350, 50, 350});
    for (float angle : {0.0f, 180.0f}) {
        SCOPED_TRACE(angle);
        std::vector<Piece> expected = {{50, 200, 750, 200}};
        for (int m = 1; m <= 7; ++m) {
            const bool below = (m % 2 == 0) == (angle == 0.0f);
            expected.push_back({100.0 * m, below ? 50.0 : 200.0, 100.0 * m, below ? 200.0 : 350.0});
        }
        ExpectPieces(Pieces(MakeHatch(kHatchBrick, 200, 200, angle, {0, 0, 1000, 1000}, 4, tags, v)), expected);
    }
}

// ---- what every hatch must be

// Signed distance from a boundary in mm, negative inside.
using Distance = std::function<double(double x, double y)>;

double SquaredSegmentDistance(double px, double py, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax, dy = by - ay, ll = dx * dx + dy * dy;
    const double t = ll > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / ll, 0.0, 1.0) : 0.0;
    const double ex = px - ax - t * dx, ey = py - ay - t * dy;
    return ex * ex + ey * ey;
}
double SegmentDistance(double px, double py, double ax, double ay, double bx, double by)
{
    return std::sqrt(SquaredSegmentDistance(px, py, ax, ay, bx, by));
}

// Outlines of straight edges taken together by the even-odd rule.
Distance Polygons(std::vector<std::vector<double>> outlines)
{
    return [outlines](double x, double y) {
        bool inside = false;
        double nearest = 1e300;
        for (const std::vector<double>& p : outlines) {
            const std::size_t n = p.size() / 2;
            for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
                const double xi = p[2 * i], yi = p[2 * i + 1], xj = p[2 * j], yj = p[2 * j + 1];
                if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
                    inside = !inside;
                nearest = std::min(nearest, SquaredSegmentDistance(x, y, xi, yi, xj, yj));
            }
        }
        return inside ? -std::sqrt(nearest) : std::sqrt(nearest);
    };
}

struct Boundary {
    const char* name;
    Entity (*make)(int pattern, float pv, float ph, float angle);
    Distance distance;
};

// The polygon's records and its distance.
Entity PolygonHatch(int pattern, float pv, float ph, float angle, const std::vector<std::vector<float>>& outlines,
                    std::vector<float> box)
{
    std::vector<std::int16_t> tags;
    std::vector<float> v;
    int elements = 0;
    for (const std::vector<float>& o : outlines) {
        AddPolygon(&tags, &v, o);
        elements += static_cast<int>(o.size() / 2);
    }
    return MakeHatch(pattern, pv, ph, angle, box, elements, tags, v);
}

std::vector<float> Star()
{
    std::vector<float> p;
    for (int i = 0; i < 14; ++i) {
        const double a = 2 * kPi * i / 14, r = i % 2 == 0 ? 2500 : 1100;
        p.push_back(static_cast<float>(3000 + r * std::cos(a)));
        p.push_back(static_cast<float>(3000 + r * std::sin(a)));
    }
    return p;
}
std::vector<double> Doubles(const std::vector<float>& f) { return std::vector<double>(f.begin(), f.end()); }

double RoundedRectangleDistance(double x, double y)
{
    // 5000 x 4800 about (3000, 3000), corners of radius 800.
    const double qx = std::fabs(x - 3000) - (2500 - 800), qy = std::fabs(y - 3000) - (2400 - 800);
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - 800;
}

// The square's outline, then the hole's: the edges from the one to the
// other belong to the boundary too, and cut a sliver out of the square.
const std::vector<float> kSquareAndHole = {500,  500,  5500, 500,  5500, 5500, 500,  5500,
                                           2000, 2000, 2000, 4000, 4000, 4000, 4000, 2000};
const std::vector<float> kTinyEdges = {800, 800, 5200, 800, 5200.02f, 800.03f, 5200, 5200, 800, 5200, 800.01f, 800};
const std::vector<float> kDiamond = {1000, 1000, 3000, 1000, 5000, 3000, 3000, 5000, 1000, 3000, 1000, 1000};

std::vector<Boundary> Boundaries()
{
    return {
        {"a star of straight edges",
         [](int p, float pv, float ph, float a) { return PolygonHatch(p, pv, ph, a, {Star()}, {500, 500, 5500, 5500}); },
         Polygons({Doubles(Star())})},
        {"a square with a square hole reached along two edges of its own",
         [](int p, float pv, float ph, float a) { return PolygonHatch(p, pv, ph, a, {kSquareAndHole}, {500, 500, 5500, 5500}); },
         Polygons({Doubles(kSquareAndHole)})},
        {"a rectangle with rounded corners",
         [](int p, float pv, float ph, float a) {
             // Straight edges and counter-clockwise arcs: an arc record is
             // its centre, radius and start; it ends where the next begins.
             return MakeHatch(p, pv, ph, a, {500, 600, 5500, 5400}, 8,
                              {10, 20, 0, 2, 3, 4, 5, 10, 20, 0, 2, 3, 4, 5, 10, 20, 0, 2, 3, 4, 5, 10, 20, 0, 2, 3, 4, 5},
                              {1300, 600, 4700, 1400, 800, 4700, 600, 5500, 1400, 4700, 4600, 800, 5500, 4600,
                               4700, 5400, 1300, 4600, 800, 1300, 5400, 500, 4600, 1300, 1400, 800, 500, 1400});
         },
         RoundedRectangleDistance},
        {"a slot of half circles counter-clockwise",
         [](int p, float pv, float ph, float a) {
             return MakeHatch(p, pv, ph, a, {500, 2000, 5500, 4000}, 4, {10, 20, 0, 2, 3, 4, 5, 10, 20, 0, 2, 3, 4, 5},
                              {1500, 2000, 4500, 3000, 1000, 4500, 2000, 4500, 4000, 1500, 3000, 1000, 1500, 4000});
         },
         [](double x, double y) { return SegmentDistance(x, y, 1500, 3000, 4500, 3000) - 1000; }},
        {"a slot of half circles clockwise",
         [](int p, float pv, float ph, float a) {
             return MakeHatch(p, pv, ph, a, {500, 2000, 5500, 4000}, 4, {10, 20, 1, 2, 3, 4, 5, 10, 20, 1, 2, 3, 4, 5},
                              {1500, 4000, 4500, 3000, 1000, 4500, 4000, 4500, 2000, 1500, 3000, 1000, 1500, 2000});
         },
         [](double x, double y) { return SegmentDistance(x, y, 1500, 3000, 4500, 3000) - 1000; }},
        {"a square around a circle",
         [](int p, float pv, float ph, float a) {
             return MakeHatch(p, pv, ph, a, {0, 0, 4800, 4800}, 5, {10, 20, 10, 20, 10, 20, 10, 20, 50, 51, 52},
                              {0, 0, 4800, 0, 4800, 4800, 0, 4800, 2400, 2400, 1500});
         },
         [square = Polygons({{0, 0, 4800, 0, 4800, 4800, 0, 4800}})](double x, double y) {
             return std::max(square(x, y), 1500 - std::hypot(x - 2400, y - 2400));
         }},
        {"a circle",
         [](int p, float pv, float ph, float a) {
             return MakeHatch(p, pv, ph, a, {700, 700, 5300, 5300}, 1, {50, 51, 52}, {3000, 3000, 2300});
         },
         [](double x, double y) { return std::hypot(x - 3000, y - 3000) - 2300; }},
        {"corners and edges on the lines of a 45-degree hatch",
         [](int p, float pv, float ph, float a) { return PolygonHatch(p, pv, ph, a, {kDiamond}, {1000, 1000, 5000, 5000}); },
         Polygons({Doubles(kDiamond)})},
        {"edges shorter than the tolerances",
         [](int p, float pv, float ph, float a) { return PolygonHatch(p, pv, ph, a, {kTinyEdges}, {800, 800, 5200, 5200}); },
         Polygons({Doubles(kTinyEdges)})},
    };
}

// A family of pattern lines: n . (P - ref) = k pitch, along (-ny, nx).
struct Family {
    double nx, ny, refX, refY, pitch;
    bool joints;  // the brick pattern's joints
    // The line index of a point, when it lies on a line.
    bool LineOf(double x, double y, long* k) const
    {
        const double s = (nx * (x - refX) + ny * (y - refY)) / pitch;
        *k = std::lround(s);
        return std::fabs(s - *k) * pitch <= kOnLine;
    }
    double Along(double x, double y) const { return -ny * x + nx * y; }
};

// The families of a hatch, from the pattern's definition.
std::vector<Family> Families(const Entity& e)
{
    const double pv = e.values[0], ph = e.values[1], a = e.values[2] * kPi / 180.0;
    double theta = std::fmod(static_cast<double>(e.values[2]), 360.0);
    if (theta < 0)
        theta += 360;
    const bool right = (theta > 0 && theta <= 90) || (theta > 180 && theta <= 270);
    const double rx = right ? e.values[5] : e.values[3], ry = e.values[4];
    const double c = std::cos(a), s = std::sin(a);
    const Family along{-s, c, rx, ry, pv, false};  // lines along the angle
    const Family across{c, s, rx, ry, ph, false};  // lines across it
    switch (e.subtype) {
    case kHatchVertical: return {across};
    case kHatchHorizontal: return {along};
    case kHatchGrid: return {along, across};
    default: return {along, Family{c, s, e.values[3], e.values[4], ph / 2, true}};
    }
}

// The course of a point on a joint: whole courses of height pv from the
// course reference line, counted along the joint direction (-sin, cos).
double CoursePosition(const Entity& e, const Family& courses, double x, double y)
{
    return (courses.nx * (x - courses.refX) + courses.ny * (y - courses.refY)) / e.values[0];
}

void CheckProperties(const Entity& e, const Distance& distance)
{
    const std::vector<Family> families = Families(e);
    const Family& courses = families[0];
    const double pv = e.values[0];
    // The pieces on each line of each family, as intervals along it.
    std::vector<std::map<long, std::vector<std::pair<double, double>>>> on(families.size());
    int offLine = 0, outside = 0, acrossACourse = 0, wrongCourse = 0;
    for (const Piece& p : Pieces(e)) {
        std::size_t f = 0;
        long k = 0, k2 = 0;
        while (f < families.size() &&
               !(families[f].LineOf(p.x1, p.y1, &k) && families[f].LineOf(p.x2, p.y2, &k2) && k == k2))
            ++f;
        if (f == families.size()) {
            ++offLine;
            continue;
        }
        const double length = std::hypot(p.x2 - p.x1, p.y2 - p.y1);
        for (double t = 0; t < length + kProbeStep; t += kProbeStep) {
            const double u = length > 0 ? std::min(t / length, 1.0) : 0;
            outside += distance(p.x1 + u * (p.x2 - p.x1), p.y1 + u * (p.y2 - p.y1)) > kOnBoundary;
        }
        if (families[f].joints) {
            // Between two course lines, in a course j with j + m even.
            const double c1 = CoursePosition(e, courses, p.x1, p.y1), c2 = CoursePosition(e, courses, p.x2, p.y2);
            const double j = std::floor((c1 + c2) / 2);
            if ((j - std::min(c1, c2)) * pv > kOnCourse || (std::max(c1, c2) - j - 1) * pv > kOnCourse)
                ++acrossACourse;
            if ((static_cast<long>(j) + k) % 2 != 0)
                ++wrongCourse;
        }
        const double a1 = families[f].Along(p.x1, p.y1), a2 = families[f].Along(p.x2, p.y2);
        on[f][k].push_back({std::min(a1, a2), std::max(a1, a2)});
    }
    EXPECT_EQ(offLine, 0) << "pieces on no pattern line";
    EXPECT_EQ(outside, 0) << "points of pieces outside the boundary";
    EXPECT_EQ(acrossACourse, 0) << "joints across a course line";
    EXPECT_EQ(wrongCourse, 0) << "joints in the wrong course";

    // Along every line through the box, every point well inside is covered
    // (a joint's only in the courses where it stands) and no other.
    int gaps = 0, probed = 0, extra = 0;
    const double box[4] = {e.values[3], e.values[4], e.values[5], e.values[6]};
    for (std::size_t f = 0; f < families.size(); ++f) {
        const Family& fam = families[f];
        double lowest = 1e300, highest = -1e300, first = 1e300, last = -1e300;
        for (double x : {box[0], box[2]})
            for (double y : {box[1], box[3]}) {
                const double s = (fam.nx * (x - fam.refX) + fam.ny * (y - fam.refY)) / fam.pitch;
                lowest = std::min(lowest, s);
                highest = std::max(highest, s);
                first = std::min(first, fam.Along(x, y));
                last = std::max(last, fam.Along(x, y));
            }
        for (long k = static_cast<long>(std::ceil(lowest)); k <= static_cast<long>(std::floor(highest)); ++k) {
            const std::vector<std::pair<double, double>>& spans = on[f][k];
            // The line's point at `a` along it.
            const double c = fam.nx * fam.refX + fam.ny * fam.refY + k * fam.pitch;
            for (double a = first; a <= last; a += kProbeStep) {
                const double x = c * fam.nx - a * fam.ny, y = c * fam.ny + a * fam.nx;
                const double d = distance(x, y);
                bool covered = false;
                for (const auto& [from, to] : spans)
                    covered |= a >= from - kOnLine && a <= to + kOnLine;
                if (d < -1.0) {
                    bool wanted = true;
                    if (fam.joints) {
                        const double course = CoursePosition(e, courses, x, y);
                        if (std::fabs(course - std::round(course)) * pv < 1.0)
                            continue;  // on a course line
                        wanted = (static_cast<long>(std::floor(course)) + k) % 2 == 0;
                    }
                    if (wanted) {
                        ++probed;
                        gaps += !covered;
                    } else {
                        extra += covered;
                    }
                } else if (d > kOnBoundary) {
                    extra += covered;
                }
            }
        }
    }
    EXPECT_GT(probed, 100);
    EXPECT_EQ(gaps, 0) << "inside points of pattern lines not covered";
    EXPECT_EQ(extra, 0) << "points covered that no piece should cover";
}

class EveryHatch : public ::testing::TestWithParam<std::size_t> {};

TEST_P(EveryHatch, KeepsToItsLinesAndItsBoundary)
{
    struct Pitches {
        float pv, ph;
    };
    const Pitches pitches[] = {{100, 100}, {37, 53}, {250, 90}};
    const float angles[] = {0, 30, 45, 135, 180, 271.5f, -60};
    const Boundary b = Boundaries()[GetParam()];
    // The grid holds the lines of the vertical and the horizontal pattern;
    // which pattern draws which of its families the pieces above show.
    for (int pattern : {kHatchGrid, kHatchBrick})
        for (const Pitches& p : pitches)
            for (float angle : angles) {
                SCOPED_TRACE(::testing::Message() << b.name << ", pattern " << pattern << ", pitches " << p.pv << " "
                                                  << p.ph << ", angle " << angle);
                CheckProperties(b.make(pattern, p.pv, p.ph, angle), b.distance);
                if (HasFailure())
                    return;
            }
}

INSTANTIATE_TEST_SUITE_P(HatchPieces, EveryHatch, ::testing::Range<std::size_t>(0, Boundaries().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             std::string name;
                             bool upper = true;
                             for (const char* c = Boundaries()[info.param].name; *c; ++c) {
                                 if (std::isalnum(static_cast<unsigned char>(*c))) {
                                     name += upper ? static_cast<char>(std::toupper(*c)) : *c;
                                     upper = false;
                                 } else {
                                     upper = true;
                                 }
                             }
                             return name;
                         });

}  // namespace
