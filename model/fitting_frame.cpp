/*
 * Turns a fitting's two end points and wall thickness into the directions and corners that the
 * door and opening figures are drawn from. BuildOnFittingFrame ties it together: it makes the
 * frame, then the child builder, and hands both to the drawing function it was given. If the frame
 * fails, no child is added.
 */
#include "model/fitting_frame.h"

#include <cmath>

#include "model/tolerance.h"
#include "model/tool_settings.h"

bool MakeFittingFrame(const float* values, const EntityAttr& attr, float wallThickness,
                      FittingFrame* frame)
{
    if (values == nullptr || attr.valueCount < 4 || !std::isfinite(wallThickness))
        return false;
    FittingFrame f;
    f.p1 = {values[0], values[1]};
    f.p2 = {values[2], values[3]};
    if (!IsFinite(f.p1) || !IsFinite(f.p2))
        return false;
    // Both differences must be small: ends that share only an x or a y are a normal vertical or
    // horizontal fitting. Passing this test also keeps the division by the length below valid.
    if (std::fabs(f.p2.x - f.p1.x) < kCoincidenceTolerance &&
        std::fabs(f.p2.y - f.p1.y) < kCoincidenceTolerance)
        return false;
    f.length = Length(f.p2 - f.p1);
    f.wall = wallThickness;
    f.half = wallThickness / 2;
    f.d = (1.0 / f.length) * (f.p2 - f.p1);
    f.l = TurnLeft(f.d);
    f.r = TurnRight(f.d);
    f.a = f.p1 + f.half * f.l;
    f.b = f.p1 + f.half * f.r;
    f.c = f.p2 + f.half * f.r;
    f.dCorner = f.p2 + f.half * f.l;
    *frame = f;
    return true;
}

ChildBuilder FittingChildBuilder(EntityList* list, Entity* parent, const EntityAttr& attr)
{
    return ChildBuilder(list, parent, attr, static_cast<std::int16_t>(ToolSettings::tateguPen), 0);
}

void BuildOnFittingFrame(const float* values, EntityList* list, Entity* parent,
                         const EntityAttr& attr, float wallThickness, FittingBody body)
{
    FittingFrame f;
    if (!MakeFittingFrame(values, attr, wallThickness, &f))
        return;
    ChildBuilder out = FittingChildBuilder(list, parent, attr);
    body(f, attr, out);
}

FrameFace FaceOnSide(const FittingFrame& f, bool left)
{
    if (left)
        return {f.a, f.dCorner, f.l};
    return {f.b, f.c, f.r};
}

void AddFrameABCD(const FittingFrame& f, ChildBuilder& out)
{
    out.Line(f.a, f.b);
    out.Line(f.b, f.c);
    out.Line(f.c, f.dCorner);
    out.Line(f.dCorner, f.a);
}

void AddFrameBCDA(const FittingFrame& f, ChildBuilder& out)
{
    // The same outline as AddFrameABCD, but the children are added starting with the right face.
    out.Line(f.b, f.c);
    out.Line(f.c, f.dCorner);
    out.Line(f.dCorner, f.a);
    out.Line(f.a, f.b);
}

int TwoSidedSide(int side)
{
    return side == 1 || side == 2 ? 1 : 0;
}

int FourSidedSide(int side)
{
    return side >= 0 && side <= 3 ? side : 0;
}
