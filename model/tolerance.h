// Tolerances shared by the geometry, the matrix and the list helpers. They are
// part of the program's behaviour: snapping, picking and child geometry all
// depend on exactly these values.
#pragma once

// Two points coincide, a point lies on a line, and a point lies on a circle when
// they are closer than this (mm, both coordinates for point coincidence).
inline constexpr double kCoincidenceTolerance = 0.5;

// Below this size the determinant of two lines marks them as near parallel.
inline constexpr double kParallelTolerance = 0.05;

// Normal directions closer than this (radians) mark near-parallel lines as
// really parallel rather than merely short.
inline constexpr double kParallelAngleTolerance = 0.000175;

// Segments shorter than this in both axes are degenerate.
inline constexpr double kDegenerateLength = 0.0001;

// Crossing points of a scan line closer than this in x and y are merged.
inline constexpr double kDuplicatePointTolerance = 0.05;

// A start point counts as on its arc's circle within this distance when a point
// is stepped along the arc.
inline constexpr double kArcStartTolerance = 0.002;

// Areas below these are treated as empty: one edge, and a whole outline.
inline constexpr double kEdgeAreaEpsilon = 1e-6;
inline constexpr double kOutlineAreaEpsilon = 0.00001;

// Full turn as the program's arc arithmetic writes it.
inline constexpr double kTwoPi = 6.283185307;

// Full turn used when a rotation angle in degrees becomes radians.
inline constexpr double kRotationTwoPi = 6.283185308;

// Rotations smaller than this (degrees) are ignored.
inline constexpr double kMinRotationDegrees = 0.005;
