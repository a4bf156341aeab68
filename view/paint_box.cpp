#include "view/paint_box.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/entity.h"
#include "model/float_steps.h"
#include "model/hatch_lines.h"
#include "model/settings_globals.h"
#include "model/tatami_layout.h"
#include "view/dimension_painter.h"
#include "view/object_painter.h"
#include "view/paint_style.h"
#include "view/quorvel_view.h"

namespace {

// Pixels around every box: a grip mark reaches 3 pixels from its point, and
// a point's mapped pixel lies within 1.5 pixels of where its millimetres
// fall.
constexpr int kGripReach = 4;
// Terminators: barbs of up to 15 pixels, dots of up to 6, a pen of 1.
constexpr int kTerminatorReach = 17;
// Qt bevels mitred joins longer than 10 pen widths.
constexpr double kMitreLimit = 10.0;
// The font size a text gets when its height maps to no whole pixel.
constexpr int kDefaultFontPixels = 16;

class BoxBuilder {
public:
    void Add(double x, double y)
    {
        if (!std::isfinite(x) || !std::isfinite(y)) {
            finite_ = false;
            return;
        }
        if (empty_) {
            x0_ = x1_ = x;
            y0_ = y1_ = y;
            empty_ = false;
            return;
        }
        x0_ = std::min(x0_, x);
        x1_ = std::max(x1_, x);
        y0_ = std::min(y0_, y);
        y1_ = std::max(y1_, y);
    }
    void AddCircle(double cx, double cy, double r)
    {
        r = std::fabs(r);
        Add(cx - r, cy - r);
        Add(cx + r, cy + r);
    }
    void Grow(double d)
    {
        d = std::fabs(d);
        if (!std::isfinite(d)) {
            finite_ = false;
            return;
        }
        x0_ -= d;
        y0_ -= d;
        x1_ += d;
        y1_ += d;
    }
    // The box with its kind and margin: nothing for no point, always for a
    // point that is no number.
    PaintBox Make(PaintBoxKind kind, int margin) const
    {
        PaintBox b;
        if (!finite_) {
            b.kind = PaintBoxKind::always;
            return b;
        }
        if (empty_)
            return b;
        b.x0 = static_cast<float>(x0_);
        b.y0 = static_cast<float>(y0_);
        b.x1 = static_cast<float>(x1_);
        b.y1 = static_cast<float>(y1_);
        // Rounding to floats must not shrink the box.
        b.x0 = FloatBelow(b.x0);
        b.y0 = FloatBelow(b.y0);
        b.x1 = FloatAbove(b.x1);
        b.y1 = FloatAbove(b.y1);
        b.kind = kind;
        b.margin = static_cast<std::uint8_t>(std::clamp(margin, 0, 255));
        return b;
    }

private:
    double x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;
    bool empty_ = true;
    bool finite_ = true;
};

// The reach of a cosmetic pen of the pen word beyond its line: half its
// width (round ends) and a pixel.
int PenReach(std::int16_t word3)
{
    const LineStyle line = DecodePenAttr(word3, kDrawNormal);
    return line.screenWidth / 2 + 1;
}

void AddPairs(const Entity& e, BoxBuilder* box)
{
    const std::size_t n = e.values.size() / 2;
    for (std::size_t i = 0; i < n; ++i)
        box->Add(e.values[2 * i], e.values[2 * i + 1]);
}

// How far, in pen widths, a mitred stroke of the points reaches beyond
// them: half a width along the line, square ends half a width on both axes,
// and at each join the mitre, up to its limit.
// How far, in widths, the mitre of a join of a segment running along `a`
// with the next running along `b` reaches from the join's point.
double JoinReach(PlanPoint a, PlanPoint b)
{
    const double la = Length(a), lb = Length(b);
    if (!(la > 0.0) || !(lb > 0.0))
        return 0.0;
    // The angle between the two directions; the mitre is half a width over
    // the sine of half the angle between the segments.
    const double cosTurn = std::clamp(Dot(a, b) / (la * lb), -1.0, 1.0);
    const double halfInner = (std::acos(-cosTurn)) / 2.0;
    const double s = std::sin(halfInner);
    return s > 0.5 / kMitreLimit ? 0.5 / s : kMitreLimit;
}

double MitreReach(const Entity& e, bool squareEnds)
{
    double reach = squareEnds ? std::sqrt(0.5) : 0.5;
    const std::size_t n = e.values.size() / 2;
    const auto at = [&](std::size_t i) { return PlanPoint{e.values[2 * i], e.values[2 * i + 1]}; };
    for (std::size_t i = 1; i + 1 < n; ++i)
        reach = std::max(reach, JoinReach(at(i) - at(i - 1), at(i + 1) - at(i)));
    return std::min(reach, kMitreLimit);
}

PaintBox TextBox(const Entity& e, bool leader)
{
    const float x = TaggedValue(e, kTagX), y = TaggedValue(e, kTagY);
    const float height = TaggedValue(e, kTagHeight), width = TaggedValue(e, kTagWidth);
    const float angle = TaggedValue(e, kTagAngle);
    // The anchor as the painter finds it: the top-left corner of the text,
    // turned with it about the base point.
    double ax = x, ay = static_cast<double>(y) + height;
    if (std::fabs(angle) > 0.1) {
        const double a = angle * 3.141592653589793 / 180.0;
        ax = x - height * std::sin(a);
        ay = y + height * std::cos(a);
    }
    BoxBuilder box;
    box.Add(ax, ay);
    int margin = kGripReach;
    if (leader) {
        box.Add(TaggedValue(e, kTagLeader1X), TaggedValue(e, kTagLeader1Y));
        box.Add(TaggedValue(e, kTagLeader2X), TaggedValue(e, kTagLeader2Y));
        if (e.subtype / 10 != 0)
            box.Add(TaggedValue(e, kTagLeader3X), TaggedValue(e, kTagLeader3Y));
        margin = kTerminatorReach;
    }
    PaintBox b = box.Make(PaintBoxKind::text, margin);
    if (b.kind != PaintBoxKind::text)
        return b;
    b.turned = angle != 0.0f;
    b.widthFont = !leader && e.subtype != 0;
    b.bytes = static_cast<std::uint16_t>(std::min<std::size_t>(e.text.size(), 65535));
    b.height = height;
    b.width = width;
    return b;
}

PaintBox RoomOutlineBox(const Entity& e)
{
    BoxBuilder box;
    AddPairs(e, &box);
    const double w = e.aux2;
    const int roomClass = e.subtype;
    std::vector<double> xs, ys;
    OutlineCorners(e, &xs, &ys);
    if (roomClass != 0 && xs.size() >= 2) {
        std::vector<double> ox, oy;
        for (double side : {1.0, -1.0}) {
            OffsetOutline(xs, ys, side * w / 2.0, &ox, &oy);
            for (std::size_t i = 0; i < ox.size(); ++i)
                box.Add(ox[i], oy[i]);
        }
    }
    // The wall band's square ends; its mitres end where the faces meet.
    if (roomClass == 2 || roomClass == 3)
        box.Grow(w);
    // The one-pixel faces' mitres, and the band's width rounded to pixels
    // in its mitres.
    return box.Make(PaintBoxKind::box, kGripReach + 2 * static_cast<int>(kMitreLimit));
}

PaintBox DimensionBox(const Entity& e)
{
    const int kind = e.subtype;
    DimensionTerminals t;
    if (kind == 8 || !ReadDimensionTerminals(e, &t))
        return PaintBox{};
    BoxBuilder box;
    if (kind == 3 || kind == 4) {
        box.Add(t.px[0], t.py[0]);
    } else if (kind == 6 || kind == 7) {
        box.AddCircle(t.cx, t.cy, t.radius);
    } else {
        for (int i = 0; i < t.count; ++i)
            box.Add(t.px[i], t.py[i]);
    }
    return box.Make(PaintBoxKind::box, kTerminatorReach);
}

PaintBox PaintFillBox(const Entity& e)
{
    BoxBuilder box;
    const std::size_t count = std::min(e.tags.size(), e.values.size());
    const std::vector<float>& v = e.values;
    if (count >= 3 && e.tags[0] == 50) {
        box.AddCircle(v[0], v[1], v[2]);
        return box.Make(PaintBoxKind::box, kGripReach);
    }
    std::size_t i = 0;
    while (i < count) {
        const int tag = e.tags[i];
        if (tag == kTagX && i + 1 < count) {
            box.Add(v[i], v[i + 1]);
            i += 2;
        } else if ((tag == 0 || tag == 1) && i + 4 < count && e.tags[i + 1] == 2) {
            // An arc edge enters as chords about its centre, at the radius
            // of its starting vertex.
            box.Add(v[i + 3], v[i + 4]);
            box.AddCircle(v[i], v[i + 1], std::hypot(v[i + 3] - v[i], v[i + 4] - v[i + 1]));
            i += 5;
        } else {
            break;
        }
    }
    return box.Make(PaintBoxKind::box, kGripReach);
}

PaintBox RoomFillBox(const Entity& e)
{
    BoxBuilder box;
    std::vector<double> xs, ys;
    OutlineCorners(e, &xs, &ys);
    if (xs.size() < 3)
        return PaintBox{};
    for (std::size_t i = 0; i < xs.size(); ++i)
        box.Add(xs[i], ys[i]);
    if (e.word3 == 1) {
        std::vector<double> ix, iy;
        OffsetOutline(xs, ys, e.aux2 / 2.0, &ix, &iy);
        for (std::size_t i = 0; i < ix.size(); ++i)
            box.Add(ix[i], iy[i]);
    }
    if (e.type == kEntityRoomRect && e.word3 == 3) {
        for (const TatamiSegment& l : TatamiLinesForRoom(&e)) {
            box.Add(l.x1, l.y1);
            box.Add(l.x2, l.y2);
        }
    }
    return box.Make(PaintBoxKind::box, kGripReach);
}

PaintBox WallBox(const Entity& e)
{
    WallOutline outline;
    if (!MakeWallOutline(e, &outline))
        return PaintBox{};
    BoxBuilder box;
    for (const auto* points : {&outline.vertices, &outline.left, &outline.right})
        for (const PlanPoint& p : *points)
            box.Add(p.x, p.y);
    // Ends that come back within the band's width of each other can map to
    // one pixel; the toolkit then strokes the band as closed and mitres the
    // meeting ends.
    const std::vector<PlanPoint>& v = outline.vertices;
    const std::size_t m = v.size() - 1;
    if (m >= 2 && Length(v[m] - v[0]) <= std::fabs(e.aux2))
        box.Grow(std::min(JoinReach(v[m] - v[m - 1], v[1] - v[0]), kMitreLimit) * e.aux2);
    // The band's width rounded to pixels, lengthened in its mitres, and the
    // mitres of the one-pixel faces.
    return box.Make(PaintBoxKind::box, kGripReach + static_cast<int>(kMitreLimit) / 2 + 1 +
                                           static_cast<int>(kMitreLimit));
}

PaintBox FittingBox(const Entity& e)
{
    BoxBuilder box;
    AddPairs(e, &box);
    // Fittings of subtypes 5 and 6 show only their grips.
    if (e.subtype == 5 || e.subtype == 6)
        return box.Make(PaintBoxKind::box, kGripReach);
    // The opening is a band of the fitting's own wall thickness: flat ends,
    // half a width beside the line, the mitres at its joins.
    box.Grow(MitreReach(e, false) * e.aux2);
    return box.Make(PaintBoxKind::box, kGripReach + static_cast<int>(kMitreLimit) / 2 + 1);
}

PaintBox PillarBox(const Entity& e)
{
    if (e.values.size() < 3 || e.subtype < 0 || e.subtype > 4)
        return PaintBox{};
    BoxBuilder box;
    box.AddCircle(e.values[0], e.values[1], e.values[2] / 2.0);
    return box.Make(PaintBoxKind::box, 2);
}

PaintBox PolygonBox(const Entity& e)
{
    BoxBuilder box;
    AddPairs(e, &box);
    const LineStyle line = DecodePenAttr(e.word3, kDrawNormal);
    int margin = kGripReach + PenReach(e.word3);
    if (line.lineType >= 5 && line.lineType <= 7)
        margin = kGripReach + 1 + static_cast<int>(std::ceil(MitreReach(e, true) * line.screenWidth));
    return box.Make(PaintBoxKind::box, margin);
}

}  // namespace

PaintBox ComputePaintBox(const Entity& e)
{
    for (float v : e.values)
        if (!std::isfinite(v)) {
            PaintBox b;
            b.kind = PaintBoxKind::always;
            return b;
        }
    BoxBuilder box;
    switch (e.type) {
    case kEntityPoint:
        if (e.values.size() < 2)
            return PaintBox{};
        box.Add(TaggedValue(e, kTagX, e.values[0]), TaggedValue(e, kTagY, e.values[1]));
        // The 3 x 3 square and its pen.
        return box.Make(PaintBoxKind::box, kGripReach + 2 + PenReach(e.word3));
    case kEntityLine:
        if (e.values.size() < 4)
            return PaintBox{};
        box.Add(TaggedValue(e, kTagX, e.values[0]), TaggedValue(e, kTagY, e.values[1]));
        box.Add(TaggedValue(e, kTagX2, e.values[2]), TaggedValue(e, kTagY2, e.values[3]));
        return box.Make(PaintBoxKind::box, kGripReach + PenReach(e.word3));
    case kEntityHGuide:
    case kEntityVGuide: {
        PaintBox b;
        b.kind = e.values.size() >= 2 ? PaintBoxKind::always : PaintBoxKind::none;
        return b;
    }
    case kEntitySpline:
    case kEntityFreehand:
        // A spline's samples are weighted means of its control points.
        AddPairs(e, &box);
        return box.Make(PaintBoxKind::box, kGripReach + PenReach(e.word3));
    case kEntityRoomOutline:
        return e.values.size() >= 4 ? RoomOutlineBox(e) : PaintBox{};
    case kEntityCircle:
    case kEntityArc:
        // The whole circle, which holds the arc, its centre and its grips.
        box.AddCircle(TaggedValue(e, kTagX), TaggedValue(e, kTagY), TaggedValue(e, kTagRadius));
        return box.Make(PaintBoxKind::box, kGripReach + PenReach(e.word3));
    case kEntityText: return TextBox(e, false);
    case kEntityLeaderText: return TextBox(e, true);
    case kEntityDimension: return DimensionBox(e);
    case kEntityPaint: return PaintFillBox(e);
    case kEntityHatch: {
        HatchBox h;
        if (!HatchSegmentBox(e, &h))
            return PaintBox{};
        box.Add(h.xmin, h.ymin);
        box.Add(h.xmax, h.ymax);
        return box.Make(PaintBoxKind::box, kGripReach);
    }
    case kEntityImage:
        if (e.values.size() < 4)
            return PaintBox{};
        box.Add(e.values[0], e.values[1]);
        box.Add(e.values[2], e.values[3]);
        return box.Make(PaintBoxKind::box, kGripReach);
    case kEntityPolygon: return PolygonBox(e);
    case kEntityRoomRect:
    case kEntityRoomLines: return RoomFillBox(e);
    case kEntityWall: return WallBox(e);
    case kEntityPillar: return PillarBox(e);
    case kEntityStairs:
    case kEntityStairs2:
        AddPairs(e, &box);
        return box.Make(PaintBoxKind::box, kGripReach);
    default:
        if (e.type >= kEntityFittingFirst && e.type <= kEntityFittingLast)
            return FittingBox(e);
        return PaintBox{};
    }
}

void TextReach(const PaintBox& b, const CQuorvelView& view, int* ahead, int* behind)
{
    const long long h = MapLength(view, b.height), w = MapLength(view, b.width);
    const long long fontHeight = b.widthFont ? 2 * w : h;
    const long long fontWidth = b.widthFont ? w : w / 2;
    // The em: the cell height is the font's ascent and descent, of which
    // the em is a part; no height draws at the default size.
    const long long em = fontHeight == 0 ? kDefaultFontPixels : 2 * std::llabs(fontHeight) + 1;
    // A half-width glyph is as wide as the font's width; a glyph of another
    // face at most twice that; without a width the font's own, at most an em.
    const long long advance = fontWidth > 0 ? 2 * fontWidth + 2 : em + 1;
    const double along = static_cast<double>(b.bytes) * advance + 2.0 * em;
    const double across = 3.0 * em;
    constexpr double kFar = 1.0e8;
    if (b.turned) {
        const int r = static_cast<int>(std::min(std::ceil(std::hypot(along, across)) + 2.0, kFar));
        *ahead = r;
        *behind = r;
        return;
    }
    *ahead = static_cast<int>(std::min(std::max(along, across) + 2.0, kFar));
    *behind = static_cast<int>(std::min(static_cast<double>(em) + 2.0, kFar));
}

int PrintedPaintMargin(const CQuorvelView& view)
{
    int widest = 2;
    for (int pen = 0; pen < 8; ++pen)
        widest = std::max(widest, PrintedWidthPixels(view, PenWidthTable[pen]));
    for (int type = 0; type < 3; ++type)
        widest = std::max(widest, PrintedWidthPixels(view, ThickLineWidthTable[type]));
    // Mitred paths of the widest pen, barbs of 15 and dots of 6 thirds of a
    // millimetre, a point's square of a third of the zoom.
    const double margin = kMitreLimit * widest + 5.0 * view.penScale + view.zoom / 3.0 + 32.0;
    return static_cast<int>(std::min(margin, 1.0e6));
}
