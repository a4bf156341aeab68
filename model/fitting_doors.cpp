// Swing doors (120) and folding doors (124).
#include <cmath>
#include <numbers>

#include "model/fitting_frame.h"
#include "model/fitting_geometry.h"

namespace {

// A hinge with the face it closes against and the side it opens to.
struct Hinge {
    PlanPoint at;      // H
    PlanPoint closed;  // the other corner of the same face
    PlanPoint open;    // unit direction the leaf points to when open
};

// Single leaf by side: 0 A (left), 1 B (right), 2 C (right), 3 D (left).
Hinge SingleHinge(const FittingFrame& f, int side)
{
    // Sides 0 and 2 are half turns of each other about the centre of the opening, as are 1 and 3;
    // 0 and 1 mirror each other across the wall line.
    switch (side) {
    case 1: return {f.b, f.c, f.r};
    case 2: return {f.c, f.b, f.r};
    case 3: return {f.dCorner, f.a, f.l};
    default: return {f.a, f.dCorner, f.l};
    }
}

void DrawSwingDoor(const FittingFrame& f, const EntityAttr& attr, ChildBuilder& out)
{
    const int side = FourSidedSide(attr.word2);
    const Hinge h = SingleHinge(f, side);
    // The face is as long as the opening, so the open tip and the closed corner are equally far
    // from the hinge: with L = 800 both lie on the arc of radius 800.
    const PlanPoint end = h.at + f.length * h.open;
    AddFrameABCD(f, out);
    out.Line(h.at, end);
    // A half turn keeps the arc's subtype and mirroring flips it, so sides 0 and 2 share one value
    // and 1 and 3 the other.
    out.ArcBetween(h.at, f.length, end, h.closed, side == 0 || side == 2 ? 0 : 1);
}

void DrawDoubleSwingDoor(const FittingFrame& f, const EntityAttr& attr, ChildBuilder& out)
{
    const int side = TwoSidedSide(attr.word2);
    const FrameFace face = FaceOnSide(f, side == 0);
    const PlanPoint h1 = face.atP1;
    const PlanPoint h2 = face.atP2;
    const PlanPoint n = face.n;
    // With L = 1600 each leaf is 800 long, so both arcs end at the midpoint of the face.
    const double leaf = f.length / 2;
    const PlanPoint e1 = h1 + leaf * n;
    const PlanPoint e2 = h2 + leaf * n;
    const PlanPoint meet = Midpoint(h1, h2);
    AddFrameABCD(f, out);
    out.Line(h1, e1);
    out.Line(h2, e2);
    // The two leaves mirror each other, so their arcs take opposite subtypes, and both values swap
    // when the door opens to the other face.
    out.ArcBetween(h1, leaf, e1, meet, side == 0 ? 0 : 1);
    out.ArcBetween(h2, leaf, e2, meet, side == 0 ? 1 : 0);
}

void DrawUnequalDoubleDoor(const FittingFrame& f, const EntityAttr& attr, ChildBuilder& out)
{
    const int side = FourSidedSide(attr.word2);
    // The side answers two questions: 0 and 3 open to the left face, while 0 and 1 put the larger
    // leaf at P1. Side 2 therefore opens right with the larger leaf at P2.
    const FrameFace face = FaceOnSide(f, side == 0 || side == 3);
    const PlanPoint h1 = face.atP1;  // hinge at the P1 end
    const PlanPoint h2 = face.atP2;  // hinge at the P2 end
    const PlanPoint n = face.n;
    const bool largeAtP1 = side == 0 || side == 1;
    // With L = 1200 the leaves are 800 and 400, and the meeting point lies 800 from one hinge and
    // 400 from the other, so each arc ends exactly one radius from its own hinge.
    const double large = 2 * f.length / 3;
    const double small = f.length / 3;
    const double leaf1 = largeAtP1 ? large : small;
    const double leaf2 = largeAtP1 ? small : large;
    const PlanPoint e1 = h1 + leaf1 * n;
    const PlanPoint e2 = h2 + leaf2 * n;
    // The leaves meet two thirds of the way from the larger leaf's hinge.
    const PlanPoint meet = largeAtP1 ? h1 + large * f.d : h2 - large * f.d;
    // Indexed by side, though the value depends on the face alone: the P1 hinge takes 0 on the
    // left face and 1 on the right, the P2 hinge the reverse.
    static constexpr std::int16_t kP1Subtype[] = {0, 1, 1, 0};
    static constexpr std::int16_t kP2Subtype[] = {1, 0, 0, 1};
    AddFrameABCD(f, out);
    out.Line(h1, e1);
    out.Line(h2, e2);
    out.ArcBetween(h1, leaf1, e1, meet, kP1Subtype[side]);
    out.ArcBetween(h2, leaf2, e2, meet, kP2Subtype[side]);
}

void DrawAjarDoor(const FittingFrame& f, const EntityAttr& attr, ChildBuilder& out)
{
    const int side = FourSidedSide(attr.word2);
    // Hinges by side: 0 D (left), 1 C (right), 2 B (right), 3 A (left).
    Hinge h;
    switch (side) {
    case 1: h = {f.c, f.b, f.r}; break;
    case 2: h = {f.b, f.c, f.r}; break;
    case 3: h = {f.a, f.dCorner, f.l}; break;
    default: h = {f.dCorner, f.a, f.l}; break;
    }
    // The leaf turned 40 degrees from the face towards the opening side.
    const double angle = 40.0 * std::numbers::pi / 180.0;
    // The face has length L, so this scaling gives a unit vector. The division holds because
    // MakeFittingFrame refuses ends that coincide.
    const PlanPoint along = (1.0 / f.length) * (h.closed - h.at);
    // The two directions are perpendicular, so the leaf keeps its full length: with L = 1000 the
    // tip is about 766 along the face and 643 out from it.
    const PlanPoint end = h.at + f.length * (std::cos(angle) * along + std::sin(angle) * h.open);
    AddFrameABCD(f, out);
    out.Line(h.at, end);
    // The hinge is at the other end of the face from the one SingleHinge gives for the same side,
    // so the subtypes are the reverse of those in DrawSwingDoor.
    out.ArcBetween(h.at, f.length, end, h.closed, side == 0 || side == 2 ? 1 : 0);
}

void DrawFoldingDoor(const FittingFrame& f, const EntityAttr& attr, ChildBuilder& out)
{
    // A V from corner k: out to k + reach.e + depth.n, back to k + 2.reach.e.
    auto vee = [&](PlanPoint k, PlanPoint e, PlanPoint n, double reach, double depth) {
        const PlanPoint apex = k + reach * e + depth * n;
        out.Line(k, apex);
        out.Line(apex, k + (2 * reach) * e);
    };
    AddFrameABCD(f, out);
    const double len = f.length;
    // One V takes up half the face: with L = 800 its apex is 200 along and 400 deep, and it
    // returns to the face at 400. It starts on the face opposite to its normal, so it runs across
    // the wall first.
    if (attr.subtype == 0) {
        switch (FourSidedSide(attr.word2)) {
        case 1: vee(f.a, f.d, f.r, len / 4, len / 2); break;
        case 2: vee(f.dCorner, -f.d, f.r, len / 4, len / 2); break;
        case 3: vee(f.c, -f.d, f.l, len / 4, len / 2); break;
        default: vee(f.b, f.d, f.l, len / 4, len / 2); break;
        }
        return;
    }
    // Two Vs of half the size work inwards from both ends. With L = 800 each covers 200 of the
    // face, and the middle 400 stays free.
    if (TwoSidedSide(attr.word2) == 0) {
        vee(f.b, f.d, f.l, len / 8, len / 4);
        vee(f.c, -f.d, f.l, len / 8, len / 4);
    } else {
        vee(f.a, f.d, f.r, len / 8, len / 4);
        vee(f.dCorner, -f.d, f.r, len / 8, len / 4);
    }
}

} // namespace

void BuildSwingDoorGeometry(const float* values, EntityList* list, Entity* parent,
                            const EntityAttr& attr, float wallThickness)
{
    BuildOnFittingFrame(values, list, parent, attr, wallThickness, DrawSwingDoor);
}

void BuildDoubleSwingDoorGeometry(const float* values, EntityList* list, Entity* parent,
                                  const EntityAttr& attr, float wallThickness)
{
    BuildOnFittingFrame(values, list, parent, attr, wallThickness, DrawDoubleSwingDoor);
}

void BuildUnequalDoubleDoorGeometry(const float* values, EntityList* list, Entity* parent,
                                    const EntityAttr& attr, float wallThickness)
{
    BuildOnFittingFrame(values, list, parent, attr, wallThickness, DrawUnequalDoubleDoor);
}

void BuildAjarDoorGeometry(const float* values, EntityList* list, Entity* parent,
                           const EntityAttr& attr, float wallThickness)
{
    BuildOnFittingFrame(values, list, parent, attr, wallThickness, DrawAjarDoor);
}

void BuildFoldingDoorGeometry(const float* values, EntityList* list, Entity* parent,
                              const EntityAttr& attr, float wallThickness)
{
    // DrawFoldingDoor treats any subtype but 0 as the double kind, so other subtypes have to stop
    // here, before even the frame is drawn.
    if (attr.subtype != 0 && attr.subtype != 1)
        return;
    BuildOnFittingFrame(values, list, parent, attr, wallThickness, DrawFoldingDoor);
}
