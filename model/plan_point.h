// A point or direction of the plan in model millimetres, in doubles, with the
// few vector operations the child geometry generators use.
#pragma once

#include <cmath>

struct PlanPoint {
    double x = 0.0;
    double y = 0.0;
};

inline PlanPoint operator+(PlanPoint a, PlanPoint b) { return {a.x + b.x, a.y + b.y}; }
inline PlanPoint operator-(PlanPoint a, PlanPoint b) { return {a.x - b.x, a.y - b.y}; }
inline PlanPoint operator-(PlanPoint a) { return {-a.x, -a.y}; }
inline PlanPoint operator*(double k, PlanPoint a) { return {k * a.x, k * a.y}; }

inline double Dot(PlanPoint a, PlanPoint b) { return a.x * b.x + a.y * b.y; }
// Positive when b lies counter-clockwise from a.
inline double Cross(PlanPoint a, PlanPoint b) { return a.x * b.y - a.y * b.x; }
inline double Length(PlanPoint a) { return std::hypot(a.x, a.y); }
inline PlanPoint Midpoint(PlanPoint a, PlanPoint b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// The direction turned 90 degrees counter-clockwise (to the left of travel).
inline PlanPoint TurnLeft(PlanPoint d) { return {-d.y, d.x}; }
// The direction turned 90 degrees clockwise (to the right of travel).
inline PlanPoint TurnRight(PlanPoint d) { return {d.y, -d.x}; }

inline bool IsFinite(PlanPoint a) { return std::isfinite(a.x) && std::isfinite(a.y); }
