// The dimension tool's rows on circles and directions: the radius (row 4),
// the diameter (row 5) and the angle (row 6).

#include <cmath>
#include <utility>

#include "model/dimension_children.h"
#include "model/geometry.h"
#include "model/tolerance.h"
#include "model/tool_settings.h"
#include "tools/draft/annotation_prompts.h"
#include "tools/draft/dimension_tool.h"
#include "view/guide_message.h"
#include "view/view_picking.h"

namespace {

// Turns clicks on circles, arcs and lines into radius, diameter and angle dimensions. ToolStep
// drives each row: step 0 picks an element and holds it, and a later click takes the position,
// clears the figures and held elements, returns to step 0 and then passes matching tag and value
// lists to AddDimension. The preview methods share state with the clicks. They store the cursor
// through SetDimPosition, which places the diameter and angle, while the radius is placed from the
// click's own point.
constexpr double kPi = 3.141592653589793;
// A diameter's position this close to the diameter puts the dimension on it.
constexpr double kOnDiameterPixels = 10.0;
// An angle's vertex must lie in this range, both coordinates.
constexpr double kLeastVertex = 0.001;
constexpr double kGreatestVertex = 99999999.9;

float F(double v) { return static_cast<float>(v); }

// The result lies between -180 and 180, so a line turned about to be readable gets a direction
// from -90 to 90.
double AtanDegrees(const EditPoint& from, const EditPoint& to)
{
    return std::atan2(to.y - from.y, to.x - from.x) * 180.0 / kPi;
}

// Degrees run counter-clockwise from the x axis: centre (10, 10), r 5 and 90 degrees give (10,
// 15).
EditPoint AtAngle(const EditPoint& centre, double r, double degrees)
{
    const double a = degrees * kPi / 180.0;
    return {centre.x + r * std::cos(a), centre.y + r * std::sin(a)};
}

// The point of the circle in the direction of k from its centre; false for
// k on the centre.
bool TowardsPoint(const EditArc& c, const EditPoint& k, EditPoint* p)
{
    // The vector from the centre to k is scaled by r / d. With the centre at (0, 0), r 5 and k at
    // (6, 8), d is 10 and the point is (3, 4). A d of zero has to leave first, since the next
    // lines divide by it.
    const double d = std::hypot(k.x - c.cx, k.y - c.cy);
    if (d <= 0.0)
        return false;
    *p = {c.cx + (k.x - c.cx) * c.r / d, c.cy + (k.y - c.cy) * c.r / d};
    return true;
}

}  // namespace

// ---- row 4, radius

void CDimensionTool::ClickRadius(CQuorvelView* view, qv::Point point)
{
    if (ToolStep == 0) {
        previewShown_ = false;
        float x = 0.0f, y = 0.0f;
        Entity* e = PickReference(view, kPickCircles, point, &x, &y);
        if (e == nullptr) {
            Beep(view);
            return;
        }
        pickedEntity_ = e;
        SetPicked(view, e, true);
        const EditArc c = ArcOf(*e);
        // The rubber start stays at the centre's pixel, where DrawRadiusPreview begins its line.
        rubberStart = rubberEnd = ToPixel(view, c.cx, c.cy);
        ToolStep = 1;
        SetGuideMessage(kPromptRadiusPosition);
        return;
    }
    // The pointer is copied because pickedEntity_ is cleared before the circle's geometry is read.
    // The step is reset before the tests below, so a refused position ends the dimension and the
    // circle has to be picked again.
    Entity* e = pickedEntity_;
    EraseFigures(view);
    ToolStep = 0;
    SetPicked(view, e, false);
    pickedEntity_ = nullptr;
    SetGuideMessage(StartPrompt());
    if (!InDrawing(view, e))
        return;
    const EditArc c = ArcOf(*e);
    const EditPoint centre{c.cx, c.cy};
    const EditPoint k = ModelOf(view, point);
    EditPoint p;
    if (!TowardsPoint(c, k, &p)) {
        // No direction from the centre to itself.
        Beep(view);
        return;
    }
    // A full circle takes a position in any direction, but an arc is refused where p falls in its
    // gap. The ends are exchanged for a clockwise arc because the test is asked for the
    // counter-clockwise way.
    if (e->type == kEntityArc) {
        // The arc's span, counted counter-clockwise.
        const EditPoint s = c.StartPoint(), t = c.EndPoint();
        const bool ccw = c.direction == 1;
        const EditPoint& from = ccw ? s : t;
        const EditPoint& to = ccw ? t : s;
        if (TestPointOnArc(1, p.x, p.y, from.x, from.y, to.x, to.y, c.cx, c.cy, c.r) != 0) {
            Beep(view);
            return;
        }
    }
    // Inside the circle the line runs from the centre to the circle, outside
    // from the circle to the click (a click on the circle itself: as inside).
    const bool inside = c.r > Distance(centre, k) || Distance(p, k) < kDegenerateLength;
    // The end of the line that is not on the circle. It is stored apart from start and end, which
    // may be exchanged below, so tags 40 and 41 hold the point on the circle and 50 and 51 hold
    // this one.
    const EditPoint other = inside ? centre : k;
    EditPoint start = inside ? centre : p;
    EditPoint end = inside ? p : k;
    double direction = DirectionDeg(start, end);
    // Keeps the text from standing upside down. For a circle at (0, 0) with r 10 and a click at
    // (-20, 0), the line from (-10, 0) to (-20, 0) points at 180 degrees. Exchanged, it starts at
    // (-20, 0) and points at 0.
    if (direction > 90.0 && direction < 270.0) {
        std::swap(start, end);
        direction = AtanDegrees(start, end);
    }
    const double size = ToolSettings::dimTextSize;
    // Divides the unit vector below. It is the radius for an inside position and at least
    // kDegenerateLength for an outside one.
    const double g = Distance(start, end);
    // Centres the text on the line, counting one text size for each character and one more. With g
    // 40, size 3 and a five-character value, n is 6 and the text starts 20 - 9 = 11 along the
    // line, lifted size / 3 = 1 to its left side. A text longer than the line gives a negative
    // offset and begins before start.
    const double n = static_cast<double>(1 + FormatDimValue(c.r, ToolSettings::dimDecimals).size());
    const double offset = g / 2.0 - n * size / 2.0;
    const double ux = (end.x - start.x) / g, uy = (end.y - start.y) / g;
    const double tx = start.x + ux * offset - uy * size / 3.0;
    const double ty = start.y + uy * offset + ux * size / 3.0;
    // Tags and values pair by position, fifteen of each, so an entry added to one list needs its
    // partner at the same place in the other.
    AddDimension(view, kDimRadius, {10, 11, 12, 13, 14, 15, 16, 18, 19, 42, 43, 40, 41, 50, 51},
                 {F(c.r), ToolSettings::dimTextSize, F(direction), DimStyleWord1(ToolSettings::dimDecimals),
                  DimStyleWord2(ToolSettings::terminatorKind), 0.0f, 0.0f, 0.0f, 0.0f, F(tx), F(ty), F(p.x), F(p.y),
                  F(other.x), F(other.y)});
}

void CDimensionTool::DrawRadiusPreview(CQuorvelView* view, qv::Point cursor)
{
    if (ToolStep != 1 || !InDrawing(view, pickedEntity_))
        return;
    const EditArc c = ArcOf(*pickedEntity_);
    const EditPoint k = ModelOf(view, cursor);
    EditPoint p;
    if (!TowardsPoint(c, k, &p))
        return;
    const bool inside = c.r > std::hypot(k.x - c.cx, k.y - c.cy);
    // Inside the circle the preview stretches to the circle in the cursor's direction; outside it
    // runs from the centre to the cursor itself.
    preview_.ShowLine(view, rubberColor, rubberStart, inside ? ToPixel(view, p.x, p.y) : cursor);
    SetDimPosition(view, cursor);
    previewShown_ = true;
}

// ---- row 5, diameter

void CDimensionTool::ClickDiameter(CQuorvelView* view, qv::Point point)
{
    // Three clicks: the circle, the direction of the diameter, the position of the dimension line.
    // The first click already sets the two ends, so the second has a diameter to fix even if no
    // preview came between.
    if (ToolStep == 0) {
        previewShown_ = false;
        float x = 0.0f, y = 0.0f;
        Entity* e = PickReference(view, kPickCircles, point, &x, &y);
        EditPoint p;
        if (e == nullptr || !TowardsPoint(ArcOf(*e), ModelOf(view, point), &p)) {
            Beep(view);
            return;
        }
        SetDiameterEnds(view, ArcOf(*e), p);
        pickedEntity_ = e;
        SetPicked(view, e, true);
        ToolStep = 1;
        SetGuideMessage(kPromptDiameterDirection);
        return;
    }
    // The ends are taken as the last preview left them, not from this click's point. The position
    // starts on the diameter's own end, so a third click without a move puts the dimension on the
    // diameter.
    if (ToolStep == 1) {
        preview_.Hide(view);
        SetDimPosition(view, rubberEnd);
        ToolStep = 2;
        SetGuideMessage(kPromptDimLinePosition);
        return;
    }
    qv::Point pp, qp;
    const bool found = CalcDimLineEnds(view, dimPosition_, &pp, &qp) == 0;
    // pp is the foot of the diameter's first end, so this measures in pixels how far the dimension
    // line stands off: 6 pixels snap to the diameter, 10 do not. A failed calculation means the
    // same, because a position on the diameter's line has no feet.
    const bool onDiameter = !found || std::hypot(pp.x - rubberStart.x, pp.y - rubberStart.y) < kOnDiameterPixels;
    EraseFigures(view);
    ToolStep = 0;
    SetGuideMessage(StartPrompt());
    SetPicked(view, pickedEntity_, false);
    pickedEntity_ = nullptr;
    const EditPoint a{pointX[0], pointY[0]}, b{pointX[1], pointY[1]};
    // On the diameter the measured ends serve directly as P and Q, without the rounding of a trip
    // through pixels.
    const EditPoint p = onDiameter ? a : ModelOf(view, pp);
    const EditPoint q = onDiameter ? b : ModelOf(view, qp);
    AddMeasuredDimension(view, kDimDiameter, ClassifyDiameterSide(p, q, a), a, b, p, q, onDiameter);
}

void CDimensionTool::SetDiameterEnds(CQuorvelView* view, const EditArc& circle, const EditPoint& p)
{
    // The other end is p mirrored through the centre: centre (10, 10) and p (13, 14) give (7, 6).
    // The pixels are computed from the stored floats, so the rubber line shows the points that
    // will be measured.
    pointX[0] = F(p.x);
    pointY[0] = F(p.y);
    pointX[1] = F(2.0 * circle.cx - p.x);
    pointY[1] = F(2.0 * circle.cy - p.y);
    rubberStart = ToPixel(view, pointX[0], pointY[0]);
    rubberEnd = ToPixel(view, pointX[1], pointY[1]);
}

void CDimensionTool::DrawDiameterPreview(CQuorvelView* view, qv::Point cursor)
{
    if (!InDrawing(view, pickedEntity_))
        return;
    const EditArc c = ArcOf(*pickedEntity_);
    EditPoint p;
    // With the cursor on the centre there is no direction, and the ends and position of the
    // previous preview stay in force for the next click.
    if (!TowardsPoint(c, ModelOf(view, cursor), &p))
        return;
    SetDiameterEnds(view, c, p);
    preview_.ShowLine(view, rubberColor, rubberStart, rubberEnd);
    SetDimPosition(view, cursor);
    previewShown_ = true;
}

// ---- row 6, angle

void CDimensionTool::ClickAngle(CQuorvelView* view, qv::Point point)
{
    // An arc goes from step 0 straight to step 2, while a line passes through step 1 to wait for
    // its partner.
    if (ToolStep >= 2) {
        CreateAngleDimension(view, point);
        return;
    }
    previewShown_ = false;
    float x = 0.0f, y = 0.0f;
    Entity* e = PickReference(view, kPickLinesArcs, point, &x, &y);
    // The second element is another line.
    if (e == nullptr || (ToolStep == 1 && (e == angleElements_.front() || e->type == kEntityArc))) {
        Beep(view);
        return;
    }
    // An arc alone gives the whole angle: its centre is the vertex and its start and end are the
    // two directions. Which side of them is measured is left to the position.
    if (ToolStep == 0 && e->type == kEntityArc) {
        const EditArc arc = ArcOf(*e);
        vertex_ = {arc.cx, arc.cy};
        a1_ = arc.start;
        a2_ = arc.end;
        angleElements_.assign(1, e);
        SetPicked(view, e, true);
        cross_.ShowCross(view, rubberColor, ToPixel(view, vertex_.x, vertex_.y));
        SetDimPosition(view, point);
        rubberEnd = point;
        ToolStep = 2;
        SetGuideMessage(kPromptDimLinePosition);
        return;
    }
    if (ToolStep == 0) {
        // The pick point is kept as well as the line, since it later tells which way along the
        // line the angle opens.
        pointX[0] = x;
        pointY[0] = y;
        angleElements_.assign(1, e);
        SetPicked(view, e, true);
        SetDimPosition(view, point);
        rubberEnd = point;
        ToolStep = 1;
        SetGuideMessage(kPromptAngleNext);
        return;
    }
    // The vertex: where the two lines' extensions meet.
    double a1, b1, c1, a2, b2, c2, vx = 0.0, vy = 0.0;
    // The first pick has to be read here, before pointX[0] and pointY[0] are overwritten with the
    // vertex.
    const EditPoint firstPick{pointX[0], pointY[0]}, secondPick{x, y};
    const bool meet = LineCoefficients(LineOf(*angleElements_.front()), &a1, &b1, &c1) &&
                      LineCoefficients(LineOf(*e), &a2, &b2, &c2) &&
                      IntersectLines(a1, b1, c1, a2, b2, c2, &vx, &vy) == 0;
    const EditPoint v{vx, vy};
    // (A pick on the vertex itself gives no direction.)
    if (!meet || vx < kLeastVertex || vy < kLeastVertex || vx > kGreatestVertex || vy > kGreatestVertex ||
        SamePoint(v, firstPick, kDegenerateLength) || SamePoint(v, secondPick, kDegenerateLength)) {
        Beep(view);
        return;
    }
    vertex_ = v;
    // The picks choose among the four angles at the crossing. With the vertex at (100, 100), a
    // first pick at (150, 100) gives 0 degrees and one at (50, 100) gives 180, on the same line.
    a1_ = DirectionDeg(v, firstPick);
    a2_ = DirectionDeg(v, secondPick);
    pointX[0] = F(vx);
    pointY[0] = F(vy);
    angleElements_.push_back(e);
    SetPicked(view, e, true);
    cross_.ShowCross(view, rubberColor, ToPixel(view, vx, vy));
    SetDimPosition(view, point);
    rubberEnd = point;
    ToolStep = 2;
    SetGuideMessage(kPromptDimLinePosition);
}

void CDimensionTool::DrawAnglePreview(CQuorvelView* view, qv::Point cursor)
{
    rubberEnd = cursor;
    SetDimPosition(view, cursor);
    const EditPoint k = ModelOf(view, cursor);
    const double r = Distance(vertex_, k);
    // The position is already stored at this point, so a click made here reaches
    // CreateAngleDimension with no radius and is refused there.
    if (r < kDegenerateLength) {
        arc_.Hide(view);
        return;
    }
    // The side of the two directions that holds the cursor.
    const bool between = NormalizeDeg(DirectionDeg(vertex_, k) - a1_) <= NormalizeDeg(a2_ - a1_);
    const double from = between ? a1_ : a2_, to = between ? a2_ : a1_;
    const EditPoint s = AtAngle(vertex_, r, from), e = AtAngle(vertex_, r, to);
    const qv::Point centre = ToPixel(view, vertex_.x, vertex_.y);
    arc_.ShowArc(view, rubberColor, centre, PixelLength(view, r), ToPixel(view, s.x, s.y), ToPixel(view, e.x, e.y),
                 true);
    // These lines do not depend on the cursor, so they are drawn once and left standing while the
    // arc follows the pointer.
    if (angleElements_.size() == 1 && angleElements_.front()->type == kEntityArc && !arcEnds_.Shown()) {
        const EditArc arc = ArcOf(*angleElements_.front());
        const EditPoint as = arc.StartPoint(), ae = arc.EndPoint();
        arcEnds_.ShowSegments(view, rubberColor,
                              {ToPixel(view, as.x, as.y), centre, ToPixel(view, ae.x, ae.y), centre});
    }
    previewShown_ = true;
}

void CDimensionTool::CreateAngleDimension(CQuorvelView* view, qv::Point point)
{
    // Has to be decided before angleElements_ is cleared below.
    const int subtype = angleElements_.size() == 1 && angleElements_.front()->type == kEntityArc ? kDimAngleRadial
                                                                                                 : kDimAngle;
    // The figures go first: the elements drawn again would cut through them.
    EraseFigures(view);
    for (Entity* e : angleElements_)
        SetPicked(view, e, false);
    angleElements_.clear();
    ToolStep = 0;
    SetGuideMessage(StartPrompt());
    // Where the preview's arc stood.
    const EditPoint at{dimPositionModel_.x, dimPositionModel_.y};
    const double r = Distance(vertex_, at);
    if (r < kDegenerateLength) {
        // A position on the vertex: an arc of no size.
        Beep(view);
        return;
    }
    const EditPoint s = AtAngle(vertex_, r, a1_), e = AtAngle(vertex_, r, a2_);
    // Chooses the side as the preview did, so that start to end runs counter-clockwise through the
    // position.
    const bool onCcw = TestPointOnArc(1, at.x, at.y, s.x, s.y, e.x, e.y, vertex_.x, vertex_.y, r) == 0;
    const double start = onCcw ? a1_ : a2_, end = onCcw ? a2_ : a1_;
    // Going through AtAngle brings both directions into DirectionDeg's range before subtracting.
    // Start 350 and end 40 give -310, corrected to 50; the other side, 40 to 350, gives 310.
    double angle = DirectionDeg(vertex_, AtAngle(vertex_, r, end)) - DirectionDeg(vertex_, AtAngle(vertex_, r, start));
    if (angle < 0.0)
        angle += 360.0;
    // The text stands at the click's own point, while the arc's radius came from the last stored
    // position.
    const EditPoint text = ModelOf(view, point);
    const float low = ToolSettings::dimLeaderLower;
    AddDimension(view, subtype, {10, 11, 12, 13, 14, 15, 16, 18, 19, 23, 24, 25, 26, 27, 42, 43},
                 {F(angle), ToolSettings::dimTextSize, 0.0f, DimStyleWord1(ToolSettings::dimDecimals),
                  DimStyleWord2(ToolSettings::terminatorKind), 0.0f, 0.0f, low, low, F(vertex_.x), F(vertex_.y), F(r),
                  F(start), F(end), F(text.x), F(text.y)});
}
