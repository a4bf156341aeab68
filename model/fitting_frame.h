// The wall opening of a straight fitting, shared by the fitting generators:
// P1 and P2 the ends on the wall line, d the unit direction from P1 to P2,
// l its left and r its right normal, t half the wall thickness T and the
// frame corners A = P1 + t.l, B = P1 + t.r, C = P2 + t.r, D = P2 + t.l (the
// left face runs A-D, the right face B-C).
#pragma once

#include <cstdint>

#include "model/child_builder.h"
#include "model/entity.h"
#include "model/plan_point.h"

struct FittingFrame {
    PlanPoint p1, p2;
    double length = 0;  // L
    double wall = 0;    // T
    double half = 0;    // t
    PlanPoint d, l, r;
    PlanPoint a, b, c, dCorner;  // A, B, C, D
};

// Hidden parts of fittings: dotted line type, pen 1.
inline constexpr std::int16_t kHiddenLinePen = 11;

// The frame from the first four values and the wall thickness. false (no
// children to build) when the values are missing or not finite, when the ends
// lie closer than the coincidence tolerance (no direction), or when the wall
// thickness is not finite.
bool MakeFittingFrame(const float* values, const EntityAttr& attr, float wallThickness,
                      FittingFrame* frame);

// The builder for the children of a fitting: solid lines and arcs in the
// fitting pen, colour 0.
ChildBuilder FittingChildBuilder(EntityList* list, Entity* parent, const EntityAttr& attr);

// What a straight fitting's generator draws once its frame is known.
using FittingBody = void (*)(const FittingFrame& f, const EntityAttr& attr, ChildBuilder& out);

// Makes the frame (MakeFittingFrame) and the fitting's child builder and
// draws `body` on them; nothing when the values make no frame.
void BuildOnFittingFrame(const float* values, EntityList* list, Entity* parent,
                         const EntityAttr& attr, float wallThickness, FittingBody body);

// One long face of the frame: the left face A-D with its normal l, or the
// right face B-C with its normal r.
struct FrameFace {
    PlanPoint atP1;  // A or B
    PlanPoint atP2;  // D or C
    PlanPoint n;     // l or r
};
FrameFace FaceOnSide(const FittingFrame& f, bool left);

// The four frame lines A-B, B-C, C-D, D-A.
void AddFrameABCD(const FittingFrame& f, ChildBuilder& out);
// The four frame lines B-C, C-D, D-A, A-B.
void AddFrameBCDA(const FittingFrame& f, ChildBuilder& out);

// A side that only two-sided kinds read: 0 or 1. Sides 2 and 3 open to the
// same face as for the four-sided kinds (2 right as 1, 3 left as 0); any
// other value is side 0.
int TwoSidedSide(int side);
// A side of the four-sided kinds: 0..3, any other value is side 0.
int FourSidedSide(int side);
