// The DXF writer's leader texts, dimension terminators and hatches.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "exchange/dxf_output.h"
#include "model/geometry.h"
#include "model/hatch_lines.h"
#include "platform/checked_cast.h"

namespace {

constexpr double kPi = 3.141592653589793;
// Dot radii and arrow lengths by their size index, in thirds of the
// drawing scale (at 1:100 the smallest dot is 33.33 mm across).
constexpr std::array<double, 6> kDotSizes = {1, 2, 3, 4, 5, 6};
// At scale 100, index 1 gives 100 * 6 / 3 = 200 for the length of a wing.
constexpr std::array<double, 5> kArrowSizes = {4, 6, 8, 10, 12};
// Terminators no larger than this are left out.
constexpr double kMinTerminatorSize = 0.1;
// The highest point number of a dimension.
constexpr int kMaxDimensionPoint = 40;

// The numbers are the digits stored in entities: the last digit of a leader text's subtype and the
// digits DecodeTerminators takes apart. Renumbering them would change existing drawings.
enum TerminatorKind : int { kNoTerminator = 0, kDot = 1, kHalfArrow = 2, kArrow = 3, kReversedArrow = 4 };

double TerminatorScale(const DxfFileState& s)
{
    const double scale = s.ltScale;
    // NaN fails the first comparison, so the second test is needed to catch it along with
    // infinity.
    return scale < 0.0001 || !std::isfinite(scale) ? 100.0 : scale;
}

// One terminator at the tip, pointing away from the reference point. Size
// indexes beyond their tables take the nearest entry.
void WriteTerminator(DxfOutput& out, int kind, int pen, int dotIndex, int arrowIndex, double tipX, double tipY,
                     double refX, double refY)
{
    const double scale = TerminatorScale(out.State());
    if (kind == kDot) {
        // At scale 100, index 1 gives a radius of 66.67. The clamp keeps a stored digit such as 9
        // inside the table.
        const double size = scale * kDotSizes[std::clamp(dotIndex, 0, 5)] / 3.0;
        if (!(size > kMinTerminatorSize))
            return;
        // A dot is two concentric circles, the inner one of half the radius.
        for (double r : {size, size / 2.0}) {
            out.Group(0, "CIRCLE");
            out.X(10, tipX);
            out.Y(20, tipY);
            out.Value(40, r);
        }
        return;
    }
    if (kind != kHalfArrow && kind != kArrow && kind != kReversedArrow)
        return;
    const double size = scale * kArrowSizes[std::clamp(arrowIndex, 0, 4)] / 3.0;
    if (!(size > kMinTerminatorSize))
        return;
    // The direction from the reference point to the tip. When both coincide atan2 gives 0, so the
    // terminator points along the positive x axis.
    const double theta = std::atan2(tipY - refY, tipX - refX);
    // Wing angles in degrees, relative to theta. At 150 either way the wings fold back towards the
    // reference point; at 30 they open beyond the tip.
    double wings[2];
    int count = 0;
    if (kind == kHalfArrow) {
        wings[count++] = -150.0;
    } else if (kind == kArrow) {
        wings[count++] = -150.0;
        wings[count++] = 150.0;
    } else {
        wings[count++] = -30.0;
        wings[count++] = 30.0;
    }
    for (int i = 0; i < count; ++i) {
        // With the reference at (0, 0), the tip at (1000, 0) and size 200, the wing at 150 degrees
        // ends at about (826.8, 100).
        const double a = theta + wings[i] * kPi / 180.0;
        out.LineEntity(pen, -1, tipX, tipY, tipX + size * std::cos(a), tipY + size * std::sin(a));
    }
}

// The digits of a dimension's terminator code.
struct TerminatorCode {
    int first = 0, last = 0, middle = 0, dot = 0, arrow = 0;
};

// Splits the code into decimal digits: 23145 gives first 2, last 3, middle 1, dot 4 and arrow 5. A
// code that is negative or does not convert to int leaves all of them 0, which means no
// terminators.
TerminatorCode DecodeTerminators(float code)
{
    TerminatorCode t;
    const std::optional<int> c = qv::CheckedCast<int>(code);
    if (!c || *c < 0)
        return t;
    t.first = *c / 10000 % 10;
    t.last = *c / 1000 % 10;
    t.middle = *c / 100 % 10;
    t.dot = *c / 10 % 10;
    t.arrow = *c % 10;
    return t;
}

}  // namespace

void WriteDxfLeaderText(DxfOutput& out, const Entity& e)
{
    if (e.values.size() < 9)
        return;
    const int pen = EntityPen(e);
    out.Group(0, "TEXT");
    out.Layer(pen);
    out.TextBody(e);
    out.LineEntity(pen, -1, ValueAt(e, 5), ValueAt(e, 6), ValueAt(e, 7), ValueAt(e, 8));
    // The second leader line is optional and continues from the end of the first.
    if (e.values.size() >= 11)
        out.LineEntity(pen, -1, ValueAt(e, 7), ValueAt(e, 8), ValueAt(e, 9), ValueAt(e, 10));
    // The tip is the leader's first point and the reference its second, so an arrow points away
    // from the text's side of the line. Both size indexes are fixed at 1.
    WriteTerminator(out, e.subtype % 10, pen, 1, 1, ValueAt(e, 5), ValueAt(e, 6), ValueAt(e, 7), ValueAt(e, 8));
}

void WriteDxfDimension(DxfOutput& out, const Entity& e)
{
    const int kind = e.subtype;
    if (kind == 8)  // an area: a value text only
        return;
    const int pen = EntityPen(e);
    const TerminatorCode code = DecodeTerminators(TaggedValue(e, 14));

    // The points along the dimension by their tags 40 + 10 k and 41 + 10 k.
    std::array<double, kMaxDimensionPoint + 1> px{}, py{};
    // Tags and values belong together by index, so entries without a partner are ignored.
    const std::size_t count = std::min(e.tags.size(), e.values.size());
    for (std::size_t i = 0; i < count; ++i) {
        const int tag = e.tags[i];
        if (tag < 40)
            continue;
        // Tag 61 gives k = 2 and part = 1, the y of point 2.
        const int k = (tag - 40) / 10, part = (tag - 40) % 10;
        if (part > 1)
            continue;  // 42, 43: the value text's position
        // Gives up the whole dimension; nothing has been written yet, so no partial set of
        // terminators is left behind.
        if (k > kMaxDimensionPoint)
            return;
        (part == 0 ? px : py)[static_cast<std::size_t>(k)] = e.values[i];
    }
    const int values = static_cast<int>(e.values.size());
    // The point count comes from the number of values, two for each point after a fixed part: 17
    // values of kind 1 give (17 - 13) / 2 = 2 points. The clamp keeps the later indexes inside px
    // and py.
    const int n = std::clamp(kind == 1 || kind == 2 ? (values - 13) / 2 : (values - 11) / 2, 0, kMaxDimensionPoint + 1);

    if (kind == 3 || kind == 4) {
        WriteTerminator(out, code.first, pen, code.dot, code.arrow, px[0], py[0], px[1], py[1]);
        return;
    }
    if (kind == 6 || kind == 7) {
        const double cx = TaggedValue(e, 23), cy = TaggedValue(e, 24), r = TaggedValue(e, 25);
        double sx, sy, ex, ey;
        CalcArcEndPoints(cx, cy, r, TaggedValue(e, 26), TaggedValue(e, 27), &sx, &sy, &ex, &ey);
        // Along the arc at both ends; an arc too small to give a direction
        // gets none.
        const double ds = std::hypot(sx - cx, sy - cy), de = std::hypot(ex - cx, ey - cy);
        // The reference lies 1000 along the counter-clockwise tangent. For centre (0, 0) and start
        // (500, 0) it is (500, 1000), so the terminator points down, out of the arc. The limit
        // also prevents a division by zero.
        if (ds >= 0.5)
            WriteTerminator(out, code.first, pen, code.dot, code.arrow, sx, sy, sx + 1000.0 * -(sy - cy) / ds,
                            sy + 1000.0 * (sx - cx) / ds);
        // Mirrored for the other end: from (0, 500) the reference is (1000, 500), and the
        // terminator points left.
        if (de >= 0.5)
            WriteTerminator(out, code.first, pen, code.dot, code.arrow, ex, ey, ex + 1000.0 * (ey - cy) / de,
                            ey + 1000.0 * -(ex - cx) / de);
        return;
    }
    if (n < 1)
        return;
    const std::size_t last = static_cast<std::size_t>(n - 1);
    WriteTerminator(out, code.first, pen, code.dot, code.arrow, px[0], py[0], px[last], py[last]);
    WriteTerminator(out, code.last, pen, code.dot, code.arrow, px[last], py[last], px[0], py[0]);
    // Each inner point ends one stretch and starts the next, so it gets two terminators, one
    // facing away from each neighbour. With 4 points these are points 1 and 2.
    for (std::size_t i = 1; i + 1 < static_cast<std::size_t>(n); ++i) {
        WriteTerminator(out, code.middle, pen, code.dot, code.arrow, px[i], py[i], px[i - 1], py[i - 1]);
        WriteTerminator(out, code.middle, pen, code.dot, code.arrow, px[i], py[i], px[i + 1], py[i + 1]);
    }
}

void WriteDxfHatch(DxfOutput& out, const Entity& e)
{
    const int pen = EntityPen(e), lineType = EntityLineType(e);
    // IsReadBack walks the same segments, so a hatch that would yield no line here does not count
    // as something to save.
    ForEachHatchSegment(e, [&](double x1, double y1, double x2, double y2) {
        out.LineEntity(pen, lineType, x1, y1, x2, y2);
    });
}
