/*
 * Collects points or entities click by click and makes dimension entities from them, with one
 * sequence for each row of the palette. A measured segment is held as the pixels rubberStart and
 * rubberEnd, the place for the dimension line as dimPosition_, and CalcDimLineEnds turns the three
 * into the line's two ends for preview and result alike, so what is made matches what was shown.
 * ToolStep counts the progress, and positionMode_ marks the last stage of the rows that take any
 * number of picks. Entities held between clicks are marked as picked, and CancelStep unmarks them
 * before it lets go of them.
 */
#include "tools/draft/dimension_tool.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "model/dimension_children.h"
#include "model/geometry.h"
#include "model/tool_settings.h"
#include "platform/message_box.h"
#include "tools/draft/annotation_prompts.h"
#include "view/guide_message.h"
#include "view/quorvel_view.h"
#include "view/tool_selection.h"
#include "view/view_picking.h"

namespace {

constexpr double kPi = 3.141592653589793;
// A chain holds at most this many points.
constexpr int kChainMaxPoints = 40;

// Constructs the tool during static initialization instead of at its first use.
[[maybe_unused]] CDimensionTool& g_dimensionTool = CDimensionTool::Instance();

// The result runs from -180 to 180: a direction straight left gives 180, one towards falling y
// gives -90.
double AtanDegrees(const EditPoint& from, const EditPoint& to)
{
    return std::atan2(to.y - from.y, to.x - from.x) * 180.0 / kPi;
}

float F(double v) { return static_cast<float>(v); }

}  // namespace

// ---- the entity's words

float DimStyleWord1(int decimals)
{
    // Both extension lines drawn, no spare digit.
    constexpr int kFirst = 1, kSecond = 1, kSpare = 0;
    // One digit, 0..4 as the operation box and the dimension dialog take
    // it: a settings file written before the box held to that may hold
    // another number, which would spill into the other digits.
    decimals = std::clamp(decimals, 0, 4);
    // Each setting takes one decimal digit: decimals 2 gives 1120. A stored 12 is held to 4 and
    // gives 1140, where unclamped it would give 1220 and change the hundreds digit.
    return static_cast<float>(1000 * kFirst + 100 * kSecond + 10 * decimals + kSpare);
}

float DimStyleWord2(int terminator)
{
    constexpr int kSpareTens = 0, kSpareUnits = 0;
    // The factor repeats a one-digit terminator in three places: 1 gives 11100, 2 gives 22200.
    return static_cast<float>(11100 * terminator + 10 * kSpareTens + kSpareUnits);
}

std::string FormatDimValue(double value, int decimals) { return FormatDecimals(decimals, value); }

// Compares the direction class of p to q with that of p to m and returns how AddMeasuredDimension
// is to lay out the text: 0 as it stands, 1 with the direction reversed, 3 with the two ends
// exchanged as well. ClickDistance passes the dimension line's ends as p and q and the first
// measured point as m.
int ClassifyDimSide(const EditPoint& p, const EditPoint& q, const EditPoint& m)
{
    const int g = ClassifySegmentDirection(p.x, p.y, q.x, q.y);
    const int h = ClassifySegmentDirection(p.x, p.y, m.x, m.y);
    // A class that is not positive gives no usable direction for one of the two segments, and the
    // answer is then 1.
    if (g <= 0 || h <= 0)
        return 1;
    switch (g) {
    case 1:
        // Class 3 counts here only when the line from p to q points beyond 134 degrees; otherwise
        // it falls through to 0.
        if (h == 2 || (h == 3 && AtanDegrees(p, q) > 134.0))
            return 3;
        return 0;
    case 2:
        if (h == 4)
            return 1;
        return h == 2 ? 0 : 3;
    case 3: return 0;
    default: return h == 1 || h == 2 ? 1 : 0;
    }
}

// Not interchangeable with ClassifyDimSide: for g = 1 an h of 3 gives 2 here, and for g = 2 an h
// of 1 gives 0 where the other gives 3. The last two cases are the same in both.
int ClassifyDiameterSide(const EditPoint& p, const EditPoint& q, const EditPoint& m)
{
    const int g = ClassifySegmentDirection(p.x, p.y, q.x, q.y);
    const int h = ClassifySegmentDirection(p.x, p.y, m.x, m.y);
    if (g <= 0 || h <= 0)
        return 1;
    switch (g) {
    case 1: return h == 3 ? 2 : 0;
    case 2: return h == 4 ? 1 : h == 3 ? 3 : 0;
    case 3: return 0;
    default: return h == 1 || h == 2 ? 1 : 0;
    }
}

// ---- the tool

CDimensionTool::CDimensionTool() : CDraftTool(kToolKindDimension) {}

CDimensionTool& CDimensionTool::Instance()
{
    static CDimensionTool tool;
    return tool;
}

const char* CDimensionTool::StartPrompt() const
{
    // The angle row's own prompt after a dimension differs from the
    // palette's by a second full stop.
    return ToolSubMode == kDimensionRowAngle ? kPromptAngleStart
                                             : ToolGuideText(ToolSubMode, GeneralToolIndexOfKind(kToolKindDimension));
}

// The conversion goes through float, and the input is a whole pixel, so the result is only as fine
// as the current view. Measured lengths are therefore taken from pointX and pointY instead.
EditPoint CDimensionTool::ModelOf(CQuorvelView* view, qv::Point p) const
{
    float x = 0.0f, y = 0.0f;
    ToModel(view, p, &x, &y);
    return {x, y};
}

void CDimensionTool::Click(CQuorvelView* view, unsigned, qv::Point point)
{
    switch (ToolSubMode) {
    case kDimensionRowDistance: ClickDistance(view, point); break;
    case kDimensionRowHorizontal:
    case kDimensionRowVertical:
        // In position mode the clicked pixel is not used: the dimension goes where the last Move
        // left dimPosition_, which is where the preview stands.
        if (positionMode_)
            CreateChainDimension(view);
        else
            ClickChainPoint(view, point);
        break;
    case kDimensionRowPerimeter:
        if (positionMode_)
            CreatePerimeterDimension(view);
        else
            ClickPerimeterElement(view, point);
        break;
    case kDimensionRowRadius: ClickRadius(view, point); break;
    case kDimensionRowDiameter: ClickDiameter(view, point); break;
    case kDimensionRowAngle: ClickAngle(view, point); break;
    case kDimensionRowArea: ClickArea(view, point); break;
    default: break;
    }
}

void CDimensionTool::Move(CQuorvelView* view, unsigned, qv::Point point)
{
    if (ToolStep == 0)
        return;
    switch (ToolSubMode) {
    case kDimensionRowDistance:
        SetDimPosition(view, point);
        // At step 1 the line still runs to the cursor for the second point; from step 2 both
        // points are fixed and the cursor places the dimension line.
        if (ToolStep == 1) {
            rubberEnd = point;
            line_.ShowLine(view, rubberColor, rubberStart, rubberEnd);
        } else {
            DrawAlignedPreview(view);
        }
        break;
    case kDimensionRowHorizontal:
    case kDimensionRowVertical:
        SetDimPosition(view, point);
        if (positionMode_) {
            DrawChainPreview(view);
        } else {
            rubberEnd = point;
            line_.ShowLine(view, rubberColor, rubberStart, rubberEnd);
        }
        break;
    case kDimensionRowPerimeter:
        if (positionMode_) {
            rubberEnd = point;
            SetDimPosition(view, point);
            line_.ShowLine(view, rubberColor, rubberStart, rubberEnd);
        }
        break;
    case kDimensionRowRadius: DrawRadiusPreview(view, point); break;
    case kDimensionRowDiameter:
        // At step 1 the preview follows the cursor round the circle's diameter; after that the
        // diameter is a fixed segment and is placed like a distance.
        if (ToolStep == 1) {
            DrawDiameterPreview(view, point);
        } else {
            SetDimPosition(view, point);
            DrawAlignedPreview(view);
        }
        break;
    case kDimensionRowAngle:
        if (ToolStep >= 2)
            DrawAnglePreview(view, point);
        break;
    default: break;
    }
    // This follows line_ alone, so it is 0 while only one of the other preview figures is shown.
    ToolStepState::rubberShown = line_.Shown() ? 1 : 0;
}

void CDimensionTool::RightButton(CQuorvelView* view)
{
    // A chain with one point, or one already being placed, is cancelled like the other rows; only
    // a chain of two or more that is still collecting moves on.
    if (ToolStep == 0)
        return;
    // A chain of two or more points goes on to its position.
    if ((ToolSubMode == kDimensionRowHorizontal || ToolSubMode == kDimensionRowVertical) && !positionMode_ &&
        ToolStep >= 2) {
        // Only the line to the cursor goes. The polyline in chain_ stays visible while the
        // position is chosen, until EraseFigures hides it.
        line_.Hide(view);
        BeginChainPosition(view);
        return;
    }
    SetGuideMessage(StartPrompt());
    CancelStep(view);
}

// Tells whether an open sequence depends on an entity that is no longer held. A null pointer
// counts as lost, and for angles a single null among the elements is enough. Distances and chains
// keep coordinates only, so they cannot lose anything.
bool CDimensionTool::LostHeldEntity() const
{
    if (ToolStep == 0)
        return false;
    switch (ToolSubMode) {
    case kDimensionRowPerimeter:
    case kDimensionRowArea: return region_.Empty();
    case kDimensionRowRadius:
    case kDimensionRowDiameter: return pickedEntity_ == nullptr;
    case kDimensionRowAngle:
        return angleElements_.empty() ||
               std::find(angleElements_.begin(), angleElements_.end(), nullptr) != angleElements_.end();
    default: return false;
    }
}

// Drops the references without passing them to SetPicked, unlike CancelStep, so it suits entities
// that can no longer be unmarked. It hides no figures and leaves ToolStep as it is.
void CDimensionTool::ForgetHeldEntities()
{
    region_.Forget();
    pickedEntity_ = nullptr;
    angleElements_.clear();
    chainPixels_.clear();
    positionMode_ = false;
    previewShown_ = false;
}

// Returns to step 0 from any stage. The pick marks come off while the pointers are still held,
// because afterwards nothing here would know which entities to unmark.
void CDimensionTool::CancelStep(CQuorvelView* view)
{
    EraseFigures(view);
    region_.Release(view);
    if (pickedEntity_ != nullptr)
        SetPicked(view, pickedEntity_, false);
    pickedEntity_ = nullptr;
    for (Entity* e : angleElements_)
        SetPicked(view, e, false);
    angleElements_.clear();
    chainPixels_.clear();
    positionMode_ = false;
    previewShown_ = false;
    ToolStep = 0;
}

// Hides the figures and nothing else: the points, the rubber pixels and ToolStep stay, so the
// creating methods can still read them after the call.
void CDimensionTool::EraseFigures(CQuorvelView* view)
{
    line_.Hide(view);
    preview_.Hide(view);
    chain_.Hide(view);
    cross_.Hide(view);
    arc_.Hide(view);
    arcEnds_.Hide(view);
    ToolStepState::rubberShown = 0;
}

// The common end of the creating methods: it closes the sequence, restores the starting prompt and
// writes the record with the current pen in word3. Tags and values must have the same length and
// order, since each value belongs to the tag at its index.
Entity* CDimensionTool::AddDimension(CQuorvelView* view, int subtype, const std::vector<std::int16_t>& tags,
                                     const std::vector<float>& values)
{
    ToolStep = 0;
    SetGuideMessage(StartPrompt());
    EntityAttr attr = DraftAttr(view, kEntityDimension, subtype, values.size());
    attr.word3 = static_cast<std::int16_t>(ToolSettings::currentPen);
    return CreateDraftRecord(view, attr, tags, values);
}

// ---- the dimension line

int CDimensionTool::CalcDimLineEnds(CQuorvelView* view, qv::Point c, qv::Point* p, qv::Point* q) const
{
    // Works in model coordinates: foot of the cursor on the measured line, distance to it,
    // parallel line at that distance on the cursor's side, then the feet of both ends on the
    // parallel. With ends (0,0) and (10,0) and the cursor at (4,3), the distance is 3 and the
    // results are (0,3) and (10,3). A non-zero return tells roughly which step failed, and p and q
    // are then left unwritten.
    const EditPoint a = ModelOf(view, rubberStart), b = ModelOf(view, rubberEnd), m = ModelOf(view, c);
    double la, lb, lc;
    if (CalcLineCoefficients(a.x, a.y, b.x, b.y, &la, &lb, &lc) != 0)
        return 1;
    double fx, fy;
    if (CalcFootOfPerpendicular(m.x, m.y, la, lb, lc, &fx, &fy) != 0)
        return 2;
    double d = 0.0;
    if (CalcPointDistance(m.x, m.y, fx, fy, &d) != 0)
        return 3;
    double pa, pb, pc;
    if (CalcParallelLineAtDistance(la, lb, lc, m.x, m.y, d, &pa, &pb, &pc) != 0)
        return 3;
    double px, py, qx, qy;
    if (CalcFootOfPerpendicular(a.x, a.y, pa, pb, pc, &px, &py) != 0)
        return 4;
    if (CalcFootOfPerpendicular(b.x, b.y, pa, pb, pc, &qx, &qy) != 0)
        return 5;
    *p = ToPixel(view, px, py);
    *q = ToPixel(view, qx, qy);
    return 0;
}

void CDimensionTool::DrawAlignedPreview(CQuorvelView* view)
{
    qv::Point p, q;
    // With no dimension line to show, the preview is hidden so that it does not stay at an earlier
    // cursor position.
    if (CalcDimLineEnds(view, dimPosition_, &p, &q) != 0) {
        preview_.Hide(view);
        return;
    }
    // The measuring segment, the extension lines and the dimension line.
    preview_.ShowPolyline(view, rubberColor, {rubberStart, p, q, rubberEnd, rubberStart});
}

void CDimensionTool::DrawChainPreview(CQuorvelView* view)
{
    qv::Point p, q;
    if (CalcDimLineEnds(view, dimPosition_, &p, &q) != 0) {
        preview_.Hide(view);
        return;
    }
    const bool horizontal = ToolSubMode == kDimensionRowHorizontal;
    std::vector<qv::Point> ends = {p, q};
    // Every two entries of ends form one segment: first the dimension line, then a leg from each
    // chain point. A horizontal chain keeps the point's x and takes p.y, which serves for the
    // whole line because SetChainSegment makes it parallel to the axis.
    for (const qv::Point& c : chainPixels_) {
        ends.push_back(c);
        ends.push_back(horizontal ? qv::Point{c.x, p.y} : qv::Point{p.x, c.y});
    }
    preview_.ShowSegments(view, rubberColor, std::move(ends));
}

// ---- row 0, distance

void CDimensionTool::ClickDistance(CQuorvelView* view, qv::Point point)
{
    if (ToolStep < 2) {
        const DraftPoint p = TakePickedPoint(view, point, kPickAll);
        pointX[ToolStep] = p.x;
        pointY[ToolStep] = p.y;
        if (ToolStep == 0) {
            rubberStart = rubberEnd = p.pixel;
            ToolStep = 1;
            SetGuideMessage(kPromptDimEnd);
        } else {
            line_.Hide(view);
            rubberEnd = p.pixel;
            // Gives the position a defined value, the second point, until the cursor moves.
            SetDimPosition(view, p.pixel);
            ToolStep = 2;
            SetGuideMessage(kPromptDimLinePosition);
        }
        return;
    }
    qv::Point pp, qp;
    // If no dimension line can be found, the sequence still ends and starts over, with nothing
    // created.
    const bool found = CalcDimLineEnds(view, dimPosition_, &pp, &qp) == 0;
    EraseFigures(view);
    ToolStep = 0;
    SetGuideMessage(StartPrompt());
    if (!found)
        return;
    // The length comes from the picked model points, while the dimension line's ends come back
    // from pixels; rounding in the view can shift the line but not the measured value.
    const EditPoint a{pointX[0], pointY[0]}, b{pointX[1], pointY[1]};
    const EditPoint p = ModelOf(view, pp), q = ModelOf(view, qp);
    AddMeasuredDimension(view, kDimDistance, ClassifyDimSide(p, q, a), a, b, p, q, false);
}

// Writes a dimension of the length from a to b whose line runs from p to q. The side decides the
// reference point m, the order of the ends and the text direction; p and q are taken by value so
// that they can be exchanged.
Entity* CDimensionTool::AddMeasuredDimension(CQuorvelView* view, int subtype, int side, const EditPoint& a,
                                             const EditPoint& b, EditPoint p, EditPoint q, bool readable)
{
    EditPoint m = a;
    double direction = AtanDegrees(p, q);
    switch (side) {
    // Only the direction turns about; the ends and the reference point a stay.
    case 1: direction = AtanDegrees(q, p); break;
    case 3:
        m = b;
        // The swap comes before the angle, so the direction again runs from the original q to the
        // original p, now with b as the reference point.
        std::swap(p, q);
        direction = AtanDegrees(p, q);
        break;
    default: break;
    }
    if (readable) {
        // Read from the left: a direction pointing left is turned about.
        direction = NormalizeDeg(direction);
        // 200 becomes 20 and 170 becomes -10, while exactly 90 and 270 stay. The ends are not
        // exchanged with it.
        if (direction > 90.0 && direction < 270.0)
            direction -= 180.0;
    }
    const float up = ToolSettings::dimLeaderUpper, low = ToolSettings::dimLeaderLower;
    // Tag 10 holds the length here, but the direction in radians in a chain record. Tags 17 and 20
    // are left out, so up and low appear twice each; 21 and 22 take the reference point, 40 to 51
    // the two ends.
    return AddDimension(view, subtype, {10, 11, 12, 13, 14, 15, 16, 18, 19, 21, 22, 40, 41, 50, 51},
                        {F(Distance(a, b)), ToolSettings::dimTextSize, F(direction),
                         DimStyleWord1(ToolSettings::dimDecimals), DimStyleWord2(ToolSettings::terminatorKind), up,
                         up, low, low, F(m.x), F(m.y), F(p.x), F(p.y), F(q.x), F(q.y)});
}

// ---- rows 1 and 2, chains

void CDimensionTool::ClickChainPoint(CQuorvelView* view, qv::Point point)
{
    // At 40 points a click is refused and the chain stays open, so the right button can still take
    // it to its position.
    if (ToolStep >= kChainMaxPoints) {
        Message(view, kMessageChainLimit);
        return;
    }
    if (ToolStep < 0)
        ToolStep = 0;
    const DraftPoint p = TakePickedPoint(view, point, kPickAll);
    pointX[ToolStep] = p.x;
    pointY[ToolStep] = p.y;
    if (ToolStep == 0) {
        // The assignment replaces any pixels of an earlier chain, so the list restarts with this
        // one point.
        chainPixels_.assign(1, p.pixel);
        rubberStart = rubberEnd = p.pixel;
        ToolStep = 1;
        SetGuideMessage(kPromptChainFirst);
        return;
    }
    ++ToolStep;
    SetGuideMessage(kPromptChainNext);
    line_.Hide(view);
    // A point on the pixel of the one before is kept, with no segment.
    if (p.pixel != chainPixels_.back()) {
        chainPixels_.push_back(p.pixel);
        chain_.ShowPolyline(view, rubberColor, chainPixels_);
        rubberStart = rubberEnd = p.pixel;
    } else {
        // Stored all the same, so that chainPixels_[i] keeps belonging to pointX[i] and pointY[i];
        // KeepPixelsInStep recomputes the list by that index.
        chainPixels_.push_back(p.pixel);
    }
}

// Keeps the position both as a pixel and in model coordinates. The pixel serves the calculation,
// and the model value lets KeepPixelsInStep find the pixel again when the view has changed.
void CDimensionTool::SetDimPosition(CQuorvelView* view, qv::Point p)
{
    dimPosition_ = p;
    ToModel(view, p, &dimPositionModel_.x, &dimPositionModel_.y);
}

void CDimensionTool::KeepPixelsInStep(CQuorvelView* view)
{
    if (ToolStep < 1)
        return;
    dimPosition_ = ToPixel(view, dimPositionModel_.x, dimPositionModel_.y);
    switch (ToolSubMode) {
    case kDimensionRowDistance:
        rubberStart = PointPixel(view, 0);
        // Before step 2 rubberEnd is the cursor, not a stored point, so there is nothing to
        // recompute it from.
        if (ToolStep >= 2)
            rubberEnd = PointPixel(view, 1);
        break;
    case kDimensionRowHorizontal:
    case kDimensionRowVertical:
        for (std::size_t i = 0; i < chainPixels_.size() && i < static_cast<std::size_t>(kToolPointCount); ++i)
            chainPixels_[i] = PointPixel(view, static_cast<int>(i));
        // While placing, the rubber pair is the span of the whole chain; while collecting, it
        // starts at the last point clicked.
        if (positionMode_)
            SetChainSegment(view);
        else if (!chainPixels_.empty())
            rubberStart = chainPixels_.back();
        break;
    case kDimensionRowPerimeter:
        if (positionMode_)
            rubberStart = ToPixel(view, region_.FirstPick().x, region_.FirstPick().y);
        break;
    case kDimensionRowRadius:
        // The radius's preview runs from the circle's centre.
        if (InDrawing(view, pickedEntity_)) {
            const EditArc c = ArcOf(*pickedEntity_);
            rubberStart = ToPixel(view, c.cx, c.cy);
        }
        break;
    case kDimensionRowDiameter:
        if (ToolStep >= 2) {
            rubberStart = PointPixel(view, 0);
            rubberEnd = PointPixel(view, 1);
        }
        break;
    default:
        break;
    }
}

void CDimensionTool::BeginChainPosition(CQuorvelView* view)
{
    SetGuideMessage(kPromptChainPosition);
    // This has to come first: it sets rubberEnd, which the next line takes as the initial
    // position.
    SetChainSegment(view);
    SetDimPosition(view, rubberEnd);
    positionMode_ = true;
}

// Reduces the chain to one axis-parallel segment between its least and greatest x, or y for a
// vertical chain. Horizontal points (30,5), (10,8), (20,2) give least 1 and most 0, so it spans x
// 10 to 30. Both ends share the smaller pixel value of the other axis, which keeps the dimension
// line level even when the points are not.
void CDimensionTool::SetChainSegment(CQuorvelView* view)
{
    const bool horizontal = ToolSubMode == kDimensionRowHorizontal;
    const int n = ToolStep;
    int least = 0, most = 0;
    for (int i = 1; i < n; ++i) {
        const float v = horizontal ? pointX[i] : pointY[i];
        // The comparisons are strict, so of points with equal values the one clicked first is
        // kept. If all are equal, both ends fall on the same pixel.
        if (v < (horizontal ? pointX[least] : pointY[least]))
            least = i;
        if (v > (horizontal ? pointX[most] : pointY[most]))
            most = i;
    }
    const qv::Point lo = ToPixel(view, pointX[least], pointY[least]);
    const qv::Point hi = ToPixel(view, pointX[most], pointY[most]);
    if (horizontal) {
        const int y = std::min(lo.y, hi.y);
        rubberStart = {lo.x, y};
        rubberEnd = {hi.x, y};
    } else {
        const int x = std::min(lo.x, hi.x);
        rubberStart = {x, lo.y};
        rubberEnd = {x, hi.y};
    }
}

void CDimensionTool::CreateChainDimension(CQuorvelView* view)
{
    positionMode_ = false;
    qv::Point pp, qp;
    // Computed while the rubber pair still describes the chain; ToolStep is likewise copied into n
    // before it is reset.
    const bool found = CalcDimLineEnds(view, dimPosition_, &pp, &qp) == 0;
    EraseFigures(view);
    chainPixels_.clear();
    const int n = ToolStep;
    ToolStep = 0;
    SetGuideMessage(StartPrompt());
    if (!found || n < 2)
        return;
    const bool horizontal = ToolSubMode == kDimensionRowHorizontal;
    const EditPoint p = ModelOf(view, pp), q = ModelOf(view, qp);
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    auto key = [&](int i) { return horizontal ? pointX[i] : pointY[i]; };
    // Sorts indexes, leaving the points where they are: x values 30, 10, 20 give the order 1, 2,
    // 0. The stable sort keeps points with equal values in the order clicked.
    std::stable_sort(order.begin(), order.end(), [&](int i, int j) { return key(i) < key(j); });
    const int least = order.front();
    // In radians for tag 10; tag 12 below gets the same angle in degrees.
    const double direction = std::atan2(q.y - p.y, q.x - p.x);
    const float up = ToolSettings::dimLeaderUpper, low = ToolSettings::dimLeaderLower;
    std::vector<std::int16_t> tags = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22};
    std::vector<float> values = {F(direction), ToolSettings::dimTextSize, F(direction * 180.0 / kPi),
                                 DimStyleWord1(ToolSettings::dimDecimals), DimStyleWord2(ToolSettings::terminatorKind),
                                 up, up, up, low, low, low, pointX[least], pointY[least]};
    for (int i = 0; i < n; ++i) {
        const int k = order[static_cast<std::size_t>(i)];
        // Each point has its own pair of tags: 40 and 41 for the first, 60 and 61 for the third,
        // up to 430 and 431 for the fortieth.
        tags.push_back(static_cast<std::int16_t>(40 + 10 * i));
        tags.push_back(static_cast<std::int16_t>(41 + 10 * i));
        // The stored point is the foot on the dimension line: the measured point's own coordinate
        // along the chain, and the line's coordinate across it. Of the original points only the
        // least one is recorded whole, in tags 21 and 22.
        values.push_back(horizontal ? pointX[k] : F(p.x));
        values.push_back(horizontal ? F(p.y) : pointY[k]);
    }
    AddDimension(view, horizontal ? kDimHorizontalChain : kDimVerticalChain, tags, values);
}
