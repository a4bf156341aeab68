/*
 * Works out what an entity becomes when it is moved, scaled, turned or reflected, as a recipe for
 * building it anew; the entity itself is not changed. MakeMoveTransform or MakeMirrorTransform
 * prepares the map, and BuildTransformedEntity chooses a branch by type that copies the entity
 * into an EntityRebuild, sends its coordinates through TransformPoint and adjusts sizes, angles
 * and flags. A branch runs StartRecipe first and FinishRecipe last, because the value count is
 * taken from the finished list. Reflections keep sizes and do not use the scale or angle of the
 * transform.
 */
#include "tools/entity_transform.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "model/geometry.h"
#include "model/room_label.h"
#include "model/text_utils.h"
#include "model/tolerance.h"
#include "platform/cp932_literal.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// The far ends of a guide line.
constexpr float kGuideFar = 9999999.0f;

double DirectionDegrees(double dx, double dy) { return std::atan2(dy, dx) * 180.0 / kPi; }

double DirectionDegrees0To360(double dx, double dy)
{
    // atan2 answers from -180 to 180, so a direction straight down comes as -90 and leaves as 270.
    double a = DirectionDegrees(dx, dy);
    if (a < 0.0)
        a += 360.0;
    return a;
}

// Transforms the value pair at `i` of `v` in place (nothing past the end).
void TransformPair(const EntityTransform& t, std::vector<float>& v, std::size_t i)
{
    // A pair cut off by the end of the list stays as it is: with 5 values, index 4 has no partner
    // and nothing happens.
    if (i + 1 >= v.size())
        return;
    double x = 0.0, y = 0.0;
    TransformPoint(t, v[i], v[i + 1], &x, &y);
    v[i] = static_cast<float>(x);
    v[i + 1] = static_cast<float>(y);
}

void TransformAllPairs(const EntityTransform& t, std::vector<float>& v, std::size_t from = 0)
{
    // With an odd number of values from `from` on, the last one is copied unchanged.
    for (std::size_t i = from; i + 1 < v.size(); i += 2)
        TransformPair(t, v, i);
}


// Starts a recipe that copies the entity's words, colour, values and tags.
void StartRecipe(const Entity& e, RebuildService service, EntityRebuild* out)
{
    *out = EntityRebuild{};
    out->service = service;
    out->attr = EntityTemplate(e);
    out->values = e.values;
    // Tags, text and font are taken over only for types that carry them; for the rest the fields
    // keep the defaults of the fresh recipe.
    if (IsTaggedType(e.type))
        out->tags = e.tags;
    out->colour = e.colour;
    out->aux1 = e.aux1;
    out->aux2 = e.aux2;
    out->aux3 = e.aux3;
    if (HasText(e.type))
        out->text = e.text;
    if (HasFont(e.type))
        out->font = e.font;
}

void FinishRecipe(EntityRebuild* out)
{
    // Must follow the last change to the length of the values, or the count would describe an
    // older list. Tags are cut or padded with 0 to the same length, so that each value has one.
    out->attr.valueCount = static_cast<std::int16_t>(out->values.size());
    if (!out->tags.empty() || IsTaggedType(out->attr.type))
        out->tags.resize(out->values.size(), 0);
}

void SetTags(EntityRebuild* out, std::initializer_list<std::int16_t> tags)
{
    // The list names the leading values and the rest get 0. As the length comes from the values,
    // these must have their final size before the call.
    out->tags.assign(tags);
    out->tags.resize(out->values.size(), 0);
}

// A reflection in a vertical axis turns an x-ordered pair around; callers put
// the two ends of a fitting back in ascending order as whole points, so that
// a diagonal fitting stays on its wall.
void OrderPointPair(std::vector<float>& v)
{
    if (v.size() < 4)
        return;
    // Ordered by x, and by y where x is equal. (500, 0)-(200, 300) becomes (200, 300)-(500, 0);
    // sorting x and y separately would give (200, 0)-(500, 300), the other diagonal.
    const bool swap = v[2] < v[0] || (v[2] == v[0] && v[3] < v[1]);
    if (swap) {
        std::swap(v[0], v[2]);
        std::swap(v[1], v[3]);
    }
}

// The image of an axis-aligned box given as (x1, y1, x2, y2) at `i`: the
// bounding box of its four transformed corners, smaller corner first.
void TransformBox(const EntityTransform& t, std::vector<float>& v, std::size_t i)
{
    if (i + 3 >= v.size())
        return;
    // The corners are copied out first because the results go back into the same four values. All
    // four are needed: after a turn the extremes may come from the two corners that are not
    // stored. A 100 x 50 box turned by 90 degrees becomes 50 x 100.
    const double xs[2] = {v[i], v[i + 2]};
    const double ys[2] = {v[i + 1], v[i + 3]};
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool first = true;
    for (double x : xs)
        for (double y : ys) {
            double ox = 0, oy = 0;
            TransformPoint(t, x, y, &ox, &oy);
            if (first || ox < minX) minX = ox;
            if (first || ox > maxX) maxX = ox;
            if (first || oy < minY) minY = oy;
            if (first || oy > maxY) maxY = oy;
            first = false;
        }
    v[i] = static_cast<float>(minX);
    v[i + 1] = static_cast<float>(minY);
    v[i + 2] = static_cast<float>(maxX);
    v[i + 3] = static_cast<float>(maxY);
}

// A rectangle that keeps its size and orientation (images, the area table):
// under a move its first corner follows the map and the second keeps its
// offset from it; under a reflection both corners are reflected and ordered.
void TransformUprightRect(const EntityTransform& t, std::vector<float>& v, std::size_t i)
{
    if (i + 3 >= v.size())
        return;
    if (t.mirror) {
        // A reflection exchanges left and right or top and bottom, so the corners have to be
        // ordered again afterwards.
        TransformPair(t, v, i);
        TransformPair(t, v, i + 2);
        NormalizeRectF(&v[i], &v[i + 2], &v[i + 1], &v[i + 3]);
        return;
    }
    // Size is read before the first corner moves, since the second corner is rebuilt from it. A
    // 100 x 50 rectangle keeps that size even at scale 2 or when turned.
    const float w = v[i + 2] - v[i];
    const float h = v[i + 3] - v[i + 1];
    TransformPair(t, v, i);
    v[i + 2] = v[i] + w;
    v[i + 3] = v[i + 1] + h;
}

// The boundary records of a paint (from value 0) or a hatch (from value 7).
// Every record the tags name is transformed, also the closing vertex that
// follows the counted ones; values after the first unknown tag are copied.
void TransformBoundary(const EntityTransform& t, EntityRebuild* out, std::size_t from)
{
    std::vector<float>& v = out->values;
    std::vector<std::int16_t>& tags = out->tags;
    std::size_t i = from;
    while (i < v.size() && i < tags.size()) {
        const int code = tags[i];
        if (code == 0 || code == 1) {  // arc edge: centre, radius, vertex
            // This record takes five values, with the vertex at offsets 3 and 4. A record cut off
            // by the end of the list stops the walk and is left untransformed.
            if (i + 4 >= v.size())
                break;
            TransformPair(t, v, i);
            // A reflection reverses the turning sense of the edge, so codes 0 and 1 change places,
            // while the radius keeps its length. A move keeps the sense and scales the radius.
            if (t.mirror)
                tags[i] = static_cast<std::int16_t>(code == 0 ? 1 : 0);
            else
                v[i + 2] = static_cast<float>(v[i + 2] * t.scale);
            TransformPair(t, v, i + 3);
            i += 5;
        } else if (code == kTagX) {  // straight-edge vertex
            if (i + 1 >= v.size())
                break;
            TransformPair(t, v, i);
            i += 2;
        } else if (code == 50) {  // full circle: centre, radius
            if (i + 2 >= v.size())
                break;
            TransformPair(t, v, i);
            if (!t.mirror)
                v[i + 2] = static_cast<float>(v[i + 2] * t.scale);
            i += 3;
        } else {
            // The length of an unknown record can't be told, so going on could take the wrong
            // values for coordinates.
            break;
        }
    }
}

// ---- dimensions

const std::int16_t kLinearTags[15] = {10, 11, 12, 13, 14, 15, 16, 18, 19, 21, 22, 40, 41, 50, 51};
// Differs from the linear list only at values 9 and 10, tagged 42 and 43 in place of 21 and 22. In
// these tables the position of a tag is the index of the value it describes.
const std::int16_t kRadiusTags[15] = {10, 11, 12, 13, 14, 15, 16, 18, 19, 42, 43, 40, 41, 50, 51};
const std::int16_t kPerimeterTags[13] = {10, 11, 12, 13, 14, 40, 41, 50, 51, 60, 61, 42, 43};
const std::int16_t kAngleTags[16] = {10, 11, 12, 13, 14, 15, 16, 18, 19, 23, 24, 25, 26, 27, 42, 43};
const std::int16_t kAreaTags[6] = {10, 11, 12, 13, 40, 41};

// Brings the values to the table's length as well, so tags and values match. Callers have checked
// that at least N values exist, so this can only cut off extra ones.
template <std::size_t N>
void SetFixedTags(EntityRebuild* out, const std::int16_t (&tags)[N])
{
    out->values.resize(N, 0.0f);
    out->tags.assign(tags, tags + N);
}

void MirrorRadiusText(std::vector<float>& v)
{
    // P0 and P1 are reflected already; L is the one with the smaller x.
    const double p0x = v[11], p0y = v[12], p1x = v[13], p1y = v[14];
    const bool p0Left = p0x <= p1x;
    const double lx = p0Left ? p0x : p1x, ly = p0Left ? p0y : p1y;
    const double rx = p0Left ? p1x : p0x, ry = p0Left ? p1y : p0y;
    // Measured from the left point to the right one, so the angle lies between -90 and 90 and the
    // text does not end up upside down after the reflection.
    v[2] = static_cast<float>(DirectionDegrees(rx - lx, ry - ly));
    double d = 0.0;
    CalcPointDistance(lx, ly, rx, ry, &d);
    // The tens digit of value 3 is the number of decimals: 23 gives 2. The label is formatted here
    // only to learn its length.
    const int decimals = (static_cast<int>(v[3]) / 10) % 10;
    const std::string label = std::string("R").append(FormatDecimals(decimals, v[0]));
    // A character is taken as half the text height wide. A label of 4 characters at height 100
    // measures 200, and with the points 1000 apart the text starts 300 from the left one.
    const double textLength = static_cast<double>(label.size()) * v[1] * 0.5;
    const double o = d / 2.0 - textLength;
    if (d < kCoincidenceTolerance)
        return;  // no direction: the reflected text position stays
    const double px = lx + o * (rx - lx) / d;
    const double py = ly + o * (ry - ly) / d;
    double pr = 0.0;
    CalcPointDistance(px, py, rx, ry, &pr);
    if (pr < kCoincidenceTolerance)
        return;
    // Shifts the start by a third of the height at right angles to the line. On a level line from
    // left to right this leaves x alone and adds height / 3 to y, so the text does not sit on the
    // line.
    v[9] = static_cast<float>(px + (v[1] / 3.0) * (py - ry) / pr);
    v[10] = static_cast<float>(py + (v[1] / 3.0) * (rx - px) / pr);
}

void MirrorAngleArc(const EntityTransform& t, std::vector<float>& v, double cx, double cy)
{
    // cx, cy: the stored centre before the reflection; v[9], v[10] reflected.
    const double a = v[12], b = v[13], r = v[11];
    // The sweep from `a` up to `b`, across 0 where needed: from 350 to 20 it is 30.
    const double s0 = a <= b ? b - a : b + 360.0 - a;
    double sx = 0, sy = 0, ex = 0, ey = 0;
    sx = cx + r * std::cos(a * kPi / 180.0);
    sy = cy + r * std::sin(a * kPi / 180.0);
    ex = cx + r * std::cos(b * kPi / 180.0);
    ey = cy + r * std::sin(b * kPi / 180.0);
    TransformPoint(t, sx, sy, &sx, &sy);
    TransformPoint(t, ex, ey, &ex, &ey);
    const double aS = DirectionDegrees(sx - v[9], sy - v[10]);
    const double aE = DirectionDegrees(ex - v[9], ey - v[10]);
    const double u = aE - aS + (aS > aE ? 360.0 : 0.0);
    const double w = aS - aE + (aE > aS ? 360.0 : 0.0);
    // A reflection reverses the sense of the arc, but the stored pair is read as rising from first
    // to second, so the order whose sweep is closer to the old one is kept. An arc from 0 to 90
    // reflected in a vertical axis has its ends at 180 and 90: that order sweeps 270, the
    // exchanged one 90, so 90 and 180 are stored.
    if (std::fabs(s0 - w) < std::fabs(s0 - u)) {
        v[12] = static_cast<float>(aE);
        v[13] = static_cast<float>(aS);
    } else {
        v[12] = static_cast<float>(aS);
        v[13] = static_cast<float>(aE);
    }
}

bool BuildDimension(const Entity& e, const EntityTransform& t, EntityRebuild* out)
{
    StartRecipe(e, RebuildService::entity, out);
    out->attr.word2 = 0;
    std::vector<float>& v = out->values;
    const std::size_t n = v.size();
    // The kind decides how many values are needed, which of them are points and how the text is
    // placed after a reflection. An unknown kind or too few values gives false, with the recipe
    // already partly filled.
    const int kind = e.subtype;
    switch (kind) {
    case 0:
    case 4:
    case 5:
        if (n < 15)
            return false;
        if (kind == 4)
            SetFixedTags(out, kRadiusTags);
        else
            SetFixedTags(out, kLinearTags);
        TransformPair(t, v, 9);
        TransformPair(t, v, 11);
        TransformPair(t, v, 13);
        if (t.mirror) {
            if (kind == 4) {
                MirrorRadiusText(v);
            } else {
                // The direction is taken from the smaller x to the larger, to keep the text
                // readable. With the ends at x 500 and 200 after the reflection, it runs from 200
                // to 500 and a level line gets 0, not 180.
                const bool forward = v[13] > v[11];
                v[2] = static_cast<float>(forward ? DirectionDegrees(v[13] - v[11], v[14] - v[12])
                                                  : DirectionDegrees(v[11] - v[13], v[12] - v[14]));
            }
        }
        break;
    case 1:
    case 2: {
        if (n < 13)
            return false;
        // Thirteen fixed values are followed by as many points as there are; an odd value at the
        // end is dropped. With 16 values there is one point and 15 values remain.
        const std::size_t points = (n - 13) / 2;
        v.resize(13 + 2 * points);
        out->tags.clear();
        for (int k = 10; k <= 22; ++k)
            out->tags.push_back(static_cast<std::int16_t>(k));
        for (std::size_t k = 0; k < points; ++k) {
            // The point tags rise by ten per point: 40 and 41, then 50 and 51, then 60 and 61.
            out->tags.push_back(static_cast<std::int16_t>(40 + 10 * k));
            out->tags.push_back(static_cast<std::int16_t>(41 + 10 * k));
        }
        TransformPair(t, v, 11);
        TransformAllPairs(t, v, 13);
        // Uses the first two points after their reflection, so it has to follow the transformation
        // above, and needs two points to have a direction.
        if (t.mirror && kind == 2 && points >= 2)
            v[2] = static_cast<float>(DirectionDegrees(v[13] - v[15], v[14] - v[16]));
        break;
    }
    case 3:
        if (n < 13)
            return false;
        SetFixedTags(out, kPerimeterTags);
        TransformPair(t, v, 5);
        TransformPair(t, v, 7);
        TransformPair(t, v, 9);
        if (t.mirror) {
            // The text is placed anew from the reflected points, half a text height right of the
            // smaller x and a third of it above value 8, because reflecting its start would let it
            // run off the wrong way.
            v[11] = std::min(v[7], v[9]) + v[1] / 2.0f;
            v[12] = v[8] + v[1] / 3.0f;
        } else {
            TransformPair(t, v, 11);
        }
        break;
    case 6:
    case 7: {
        if (n < 16)
            return false;
        SetFixedTags(out, kAngleTags);
        // The old centre is kept because MirrorAngleArc finds the old arc ends from it, whereas
        // values 9 and 10 hold the new centre by then.
        const double cx = v[9], cy = v[10];
        TransformPair(t, v, 9);
        TransformPair(t, v, 14);
        if (t.mirror) {
            MirrorAngleArc(t, v, cx, cy);
        } else {
            v[12] = NormalizeTextAngle(v[12] + t.angle);
            v[13] = NormalizeTextAngle(v[13] + t.angle);
        }
        break;
    }
    case 8:
        if (n < 6)
            return false;
        SetFixedTags(out, kAreaTags);
        TransformPair(t, v, 4);
        break;
    default:
        return false;
    }
    // Text height and angle follow a move here for all kinds. After a reflection the height stays,
    // and the kinds that need a new angle have set it above.
    if (!t.mirror) {
        v[1] = static_cast<float>(v[1] * t.scale);
        v[2] = NormalizeTextAngle(v[2] + t.angle);
    }
    FinishRecipe(out);
    return true;
}

// ---- leader texts

void PlaceMirroredLeaderText(const Entity& e, std::vector<float>& v)
{
    // The tens of the subtype choose the layout; the units play no part here.
    const int style = e.subtype / 10;
    const double h = v[2];
    const double w = h * CountSjisChars(e.text);
    const double g = h * 0.5;
    const double q1x = v[5], q2x = v[7], q2y = v[8];
    const bool left = q2x < q1x;
    if (style == 0 || style == 2) {
        // The text starts at its left edge, so on the left side its whole width has to be taken
        // off as well. With height 100 and 6 characters, a line ending at x 1000 puts the text at
        // 350 on the left or at 1050 on the right.
        v[0] = static_cast<float>(left ? q2x - w - g : q2x + g);
        v[1] = static_cast<float>(style == 0 ? q2y - g : q2y + g);
    } else if (style == 1 && v.size() >= 11) {
        v[0] = static_cast<float>(left ? v[9] - w - g : v[9] + g);
        v[1] = static_cast<float>(v[10] - g);
    }
}

bool BuildLeaderText(const Entity& e, const EntityTransform& t, EntityRebuild* out)
{
    // The tag list of the style also fixes how many values the text must have. Extra values are
    // cut off, and a list of 11 has one more point at values 9 and 10.
    const std::span<const std::int16_t> tags = LeaderTextTags(e.subtype / 10);
    const std::size_t needed = tags.size();
    if (e.values.size() < needed)
        return false;
    StartRecipe(e, RebuildService::entity, out);
    out->attr.word2 = 0;
    std::vector<float>& v = out->values;
    v.resize(needed);
    out->tags.assign(tags.begin(), tags.end());
    TransformPair(t, v, 0);
    TransformPair(t, v, 5);
    TransformPair(t, v, 7);
    if (needed == 11)
        TransformPair(t, v, 9);
    // Runs after the points were reflected, because the side of the text is read from their new
    // positions. Height, width and angle stay as they were.
    if (t.mirror) {
        PlaceMirroredLeaderText(e, v);
    } else {
        v[2] = static_cast<float>(v[2] * t.scale);
        v[3] = static_cast<float>(v[3] * t.scale);
        v[4] = NormalizeTextAngle(v[4] + t.angle);
    }
    FinishRecipe(out);
    return true;
}

// ---- fittings

int MirrorFittingSide(const Entity& e, bool horizontalAxis)
{
    const int s = e.word2;
    const int type = e.type, kind = e.subtype;
    const bool swingKinds = (type == 120 && (kind == 0 || kind == 2 || kind == 3)) || (type == 124 && kind == 0);
    const bool slideKinds = (type == 120 && kind == 1) || type == 122 || (type == 124 && kind == 1);
    // The side number changes with the axis: a vertical one exchanges 0 with 3 and 1 with 2, a
    // horizontal one 0 with 1 and 2 with 3. Numbers outside 0 to 3 are returned as they are.
    if (swingKinds && s >= 0 && s <= 3) {
        if (!horizontalAxis)
            return 3 - s;
        return s ^ 1;  // 0 and 1, 2 and 3 exchanged
    }
    // These kinds have only the sides 0 and 1, which change places in a horizontal axis and stay
    // in a vertical one.
    if (slideKinds && horizontalAxis && (s == 0 || s == 1))
        return s ^ 1;
    return s;
}

// ---- rooms

bool BuildRoom(const Entity& e, const EntityTransform& t, EntityRebuild* out)
{
    if (e.values.size() < 4)
        return false;
    StartRecipe(e, RebuildService::room, out);
    TransformAllPairs(t, out->values);
    // Measured on the new outline, since a scale changes the area by its square: 12 square metres
    // become 48 at scale 2. The label is made from the same figure. Dividing by 1000000 turns
    // square millimetres into square metres.
    const double area = OutlineAreaMm2(out->values);
    out->roomArea = static_cast<float>(area / 1000000.0);
    out->roomAreaMm2 = area;
    out->roomLabel = RoomTypeLabel(e.subtype, e.word2, area);
    FinishRecipe(out);
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------

EntityTransform MakeMoveTransform(double baseX, double baseY, double destX, double destY, double scale,
                                  double angleDegrees)
{
    EntityTransform t;
    t.mirror = false;
    t.baseX = baseX;
    t.baseY = baseY;
    t.scale = scale;
    t.angle = angleDegrees;
    // The matrix works on coordinates relative to the base point, which TransformPoint subtracts
    // before and adds after. With base x 1000, destination 1500, scale 1 and no turn, x 1200 goes
    // to 200, then 700, then 1700.
    MatrixTranslate(&t.matrix, static_cast<float>(destX - baseX), static_cast<float>(destY - baseY));
    MatrixScale(scale, scale, &t.matrix);
    MatrixRotate(&t.matrix, static_cast<float>(angleDegrees));
    return t;
}

EntityTransform MakeMirrorTransform(double x, double y, bool horizontalAxis)
{
    EntityTransform t;
    t.mirror = true;
    t.horizontalAxis = horizontalAxis;
    t.baseX = x;
    t.baseY = y;
    // The two points only fix the axis line and are always 65000 apart, so the coefficients exist
    // for any finite x or y. The base point is stored too, because guide lines are followed
    // through it.
    if (horizontalAxis)
        CalcLineCoefficients(0.0, y, 65000.0, y, &t.axisA, &t.axisB, &t.axisC);
    else
        CalcLineCoefficients(x, 0.0, x, 65000.0, &t.axisA, &t.axisB, &t.axisC);
    return t;
}

void TransformPoint(const EntityTransform& t, double x, double y, double* ox, double* oy)
{
    if (t.mirror) {
        double mx = x, my = y;
        // A nonzero result means that no image was found; the point then stays where it is.
        // Coordinates come in by value, so callers may pass the same variables for input and
        // output.
        if (MirrorPoint(x, y, t.axisA, t.axisB, t.axisC, &mx, &my) != 0) {
            mx = x;
            my = y;
        }
        *ox = mx;
        *oy = my;
        return;
    }
    MatrixPoint p{x - t.baseX, y - t.baseY, 1.0};
    MatrixTransformPoints(t.matrix, std::span<MatrixPoint>(&p, 1));
    *ox = p.x + t.baseX;
    *oy = p.y + t.baseY;
}

// The finite test turns away infinity, and NaN with it; zero would collapse the figure to a point
// and a negative scale would turn it over.
bool IsUsableScale(double scale) { return std::isfinite(scale) && scale > 0.0; }

float NormalizeTextAngle(double degrees)
{
    // At most one turn is added or taken off, so sums from -360 to 720 end up within 0 to 360: -90
    // becomes 270 and 450 becomes 90. Exactly 360 stays 360.
    if (degrees < 0.0)
        degrees += 360.0;
    else if (degrees > 360.0)
        degrees -= 360.0;
    return static_cast<float>(degrees);
}

bool IsRebuiltByOwner(const Entity& entity)
{
    // Looks at the direct parent only. BuildTransformedEntity does not ask this question itself,
    // so a caller that wants to leave such children to their owner has to ask first.
    const Entity* p = entity.parent;
    if (p == nullptr)
        return false;
    return IsRoomType(p->type) || IsObjectType(p->type) || p->type == kEntityDimension;
}

// Fills `out` with a new description and leaves `e` alone. False means a type without a rule or
// too few values, and `out` must then not be used, as it may hold a recipe begun but not finished.
bool BuildTransformedEntity(const Entity& e, const EntityTransform& t, EntityRebuild* out)
{
    const std::size_t n = e.values.size();
    switch (e.type) {
    case kEntityPoint:
    case kEntityLine:
    case kEntitySpline:
    case kEntityFreehand:
        // A line needs both ends, the other three types at least one point.
        if (n < (e.type == kEntityLine ? 4u : 2u))
            return false;
        StartRecipe(e, RebuildService::entity, out);
        out->attr.subtype = 0;
        out->attr.word2 = 0;
        TransformAllPairs(t, out->values);
        if (e.type == kEntityPoint)
            SetTags(out, {kTagX, kTagY});
        else if (e.type == kEntityLine)
            SetTags(out, {kTagX, kTagY, kTagX2, kTagY2});
        else if (e.type == kEntitySpline)
            for (std::size_t i = 0; i < out->tags.size(); ++i)
                out->tags[i] = (i % 2 == 0) ? kTagX : kTagY;
        FinishRecipe(out);
        return true;

    case kEntityHGuide:
    case kEntityVGuide: {
        if (n < 4)
            return false;
        StartRecipe(e, RebuildService::entity, out);
        out->attr.subtype = 0;
        out->attr.word2 = 0;
        // The guide's point nearest to the base point, and its direction.
        const bool horizontal = e.type == kEntityHGuide;
        // For a horizontal guide only y carries meaning, so the base x is used in place of the far
        // end stored in its values. A turn about the base would throw an end millions of units
        // away far off.
        const double px = horizontal ? t.baseX : e.values[0];
        const double py = horizontal ? e.values[1] : t.baseY;
        double qx = 0, qy = 0;
        TransformPoint(t, px, py, &qx, &qy);
        bool nowHorizontal = horizontal;
        if (!t.mirror) {
            // A turned guide keeps the orientation nearest to its new direction.
            const double turn = std::fmod(std::fabs(t.angle), 180.0);
            // Guides can only be level or upright. A turn of 270 leaves 90 and changes the kind;
            // 180 leaves 0 and keeps it, and so does exactly 45. A reflection in a level or
            // upright axis keeps the kind as well.
            if (turn > 45.0 && turn < 135.0)
                nowHorizontal = !horizontal;
        }
        out->attr.type = nowHorizontal ? kEntityHGuide : kEntityVGuide;
        out->values.assign({nowHorizontal ? -kGuideFar : static_cast<float>(qx),
                            nowHorizontal ? static_cast<float>(qy) : -kGuideFar,
                            nowHorizontal ? kGuideFar : static_cast<float>(qx),
                            nowHorizontal ? static_cast<float>(qy) : kGuideFar});
        SetTags(out, {kTagX, kTagY, kTagX2, kTagY2});
        FinishRecipe(out);
        return true;
    }

    case kEntityCircle:
        if (n < 3)
            return false;
        StartRecipe(e, RebuildService::entity, out);
        out->attr.subtype = 0;
        out->attr.word2 = 0;
        TransformPair(t, out->values, 0);
        if (!t.mirror)
            out->values[2] = static_cast<float>(out->values[2] * t.scale);
        SetTags(out, {kTagX, kTagY, kTagRadius});
        FinishRecipe(out);
        return true;

    case kEntityArc: {
        if (n < 5)
            return false;
        StartRecipe(e, RebuildService::entity, out);
        out->attr.word2 = 0;
        std::vector<float>& v = out->values;
        double sx = 0, sy = 0, ex = 0, ey = 0;
        // The ends are found from the old centre, radius and angles, so this has to come before
        // any of these values change.
        CalcArcEndPoints(v[0], v[1], v[2], v[3], v[4], &sx, &sy, &ex, &ey);
        TransformPoint(t, sx, sy, &sx, &sy);
        TransformPoint(t, ex, ey, &ex, &ey);
        TransformPair(t, v, 0);
        // Needs the centre already moved. Angles measured again from moved points cover turns and
        // reflections alike.
        v[3] = static_cast<float>(DirectionDegrees0To360(sx - v[0], sy - v[1]));
        v[4] = static_cast<float>(DirectionDegrees0To360(ex - v[0], ey - v[1]));
        // The ends keep their roles as start and end, so the direction has to turn round: an arc
        // from 0 to 90 counter-clockwise, reflected in a vertical axis, runs from 180 to 90
        // clockwise. The length of the radius does not change.
        if (t.mirror)
            out->attr.subtype = IsCounterClockwise(e.subtype) ? -1 : 1;
        else
            v[2] = static_cast<float>(v[2] * t.scale);
        SetTags(out, {kTagX, kTagY, kTagRadius, kTagStartAngle, kTagEndAngle});
        FinishRecipe(out);
        return true;
    }

    case kEntityText:
        if (n < 5)
            return false;
        StartRecipe(e, RebuildService::entity, out);
        out->attr.subtype = 0;
        out->attr.word2 = 0;
        TransformPair(t, out->values, 0);
        // A reflection moves only the position; the text is not turned over, and its size and
        // angle stay.
        if (!t.mirror) {
            out->values[2] = static_cast<float>(out->values[2] * t.scale);
            out->values[3] = static_cast<float>(out->values[3] * t.scale);
            out->values[4] = NormalizeTextAngle(out->values[4] + t.angle);
        }
        SetTags(out, {kTagX, kTagY, kTagHeight, kTagWidth, kTagAngle});
        FinishRecipe(out);
        return true;

    case kEntityLeaderText:
        return BuildLeaderText(e, t, out);

    case kEntityDimension:
        return BuildDimension(e, t, out);

    case kEntityPart:
        if (n < 4)
            return false;
        StartRecipe(e, RebuildService::entity, out);
        TransformPair(t, out->values, 0);
        if (!t.mirror) {
            // Values 2 and 3 are a size factor and an angle in spite of their tags, so treating
            // them as a second point would spoil the part.
            out->values[2] = static_cast<float>(out->values[2] * t.scale);
            out->values[3] = NormalizeTextAngle(out->values[3] + t.angle);
        }
        SetTags(out, {kTagX, kTagY, kTagX2, kTagY2});
        FinishRecipe(out);
        return true;

    case kEntityPaint:
        StartRecipe(e, RebuildService::entity, out);
        out->attr.word2 = 0;
        TransformBoundary(t, out, 0);
        FinishRecipe(out);
        return true;

    case kEntityHatch:
        if (n < 7 || e.tags.size() < 7)
            return false;
        StartRecipe(e, RebuildService::entity, out);
        out->attr.word2 = 0;
        TransformBox(t, out->values, 3);
        TransformBoundary(t, out, 7);
        // Only the six tags after the first are cleared. The boundary records start at index 7, so
        // their codes are not touched.
        for (std::size_t i = 1; i < 7; ++i)
            out->tags[i] = 0;
        FinishRecipe(out);
        return true;

    case kEntityImage:
        if (n < 4)
            return false;
        StartRecipe(e, RebuildService::entity, out);
        out->attr.word2 = 0;
        out->values.resize(4);
        TransformUprightRect(t, out->values, 0);
        SetTags(out, {kTagX, kTagY, kTagX2, kTagY2});
        FinishRecipe(out);
        return true;

    case kEntityPolygon:
        if (n < 2)
            return false;
        StartRecipe(e, RebuildService::entity, out);
        TransformAllPairs(t, out->values);
        FinishRecipe(out);
        return true;

    case kEntityRoomRect:
    case kEntityRoomLines:
        return BuildRoom(e, t, out);

    case kEntityFittingPolyline:
    case kEntityStairs:
    case kEntityStairs2:
    case kEntityWall:
        if (n < 4)
            return false;
        StartRecipe(e, RebuildService::composite, out);
        TransformAllPairs(t, out->values);
        // Reflected stairs exchange 0 and 1, with any other number becoming 0. A fitting along a
        // polyline exchanges only 0 and 1 and keeps other numbers; walls have nothing to exchange.
        if (t.mirror) {
            if (e.type == kEntityStairs || e.type == kEntityStairs2)
                out->attr.word2 = e.word2 == 0 ? 1 : 0;
            else if (e.type == kEntityFittingPolyline && (e.word2 == 0 || e.word2 == 1))
                out->attr.word2 = static_cast<std::int16_t>(e.word2 ^ 1);
        }
        FinishRecipe(out);
        return true;

    case kEntityEquipment:
        if (n < 3)
            return false;
        StartRecipe(e, RebuildService::setubi, out);
        // Brought to five values, the last two of which are set to 0 below. The scale is not
        // applied, so a move can only shift and turn it.
        out->values.resize(5, 0.0f);
        TransformPair(t, out->values, 0);
        if (!t.mirror)
            out->values[2] = static_cast<float>(out->values[2] + t.angle);
        out->values[3] = 0.0f;
        out->values[4] = 0.0f;
        FinishRecipe(out);
        return true;

    case kEntityPillar:
        if (n < 2)
            return false;
        StartRecipe(e, RebuildService::composite, out);
        // Only the position follows the map; the remaining values are copied, so neither the scale
        // nor the turn reaches them.
        TransformPair(t, out->values, 0);
        FinishRecipe(out);
        return true;

    case kEntityAreaTable:
        if (n < 4)
            return false;
        StartRecipe(e, RebuildService::composite, out);
        TransformUprightRect(t, out->values, 0);
        FinishRecipe(out);
        return true;

    default:
        // Fittings share one rule over a range of types. Those with a case of their own above do
        // not get here.
        if (e.type >= kEntityFittingFirst && e.type <= kEntityFittingLast) {
            if (n < 4)
                return false;
            StartRecipe(e, RebuildService::composite, out);
            TransformPair(t, out->values, 0);
            TransformPair(t, out->values, 2);
            // The ends are put in order and the side is exchanged together, since a reflection
            // affects both. The side is worked out from the old entity, not from the recipe.
            if (t.mirror) {
                OrderPointPair(out->values);
                out->attr.word2 = static_cast<std::int16_t>(MirrorFittingSide(e, t.horizontalAxis));
            }
            FinishRecipe(out);
            return true;
        }
        return false;
    }
}
