/*
 * Collects the boundary of a region click by click and turns it into a hatch or a paint entity.
 * Each pick that adds an element moves the step on; once the region is complete, the current row
 * decides which of the two is made. Both flatten the region into tagged records, release it, and
 * create the entity from those copies, so the records must be taken before the release. The fill
 * also counts the outline's vertices first and may refuse it.
 */
#include "tools/draft/hatch_tool.h"

#include <algorithm>

#include "model/geometry.h"
#include "model/tool_settings.h"
#include "tools/draft/annotation_prompts.h"
#include "view/guide_message.h"
#include "view/tool_selection.h"
#include "view/view_picking.h"

namespace {

constexpr double kFillArcStepDegrees = 6.0;

// Calls Instance() during static initialisation, so the tool object is built even if no other code
// has asked for it yet.
[[maybe_unused]] CHatchiTool& g_hatchTool = CHatchiTool::Instance();

const char* StartPrompt(int row) { return ToolGuideText(row, GeneralToolIndexOfKind(kToolKindHatch)); }

// The box is compared in float, the type the records are stored in; std::min and std::max also
// need both arguments of one type.
float F(double v) { return static_cast<float>(v); }

void Grow(BoundaryRecords* r, double x, double y)
{
    r->box[0] = std::min(r->box[0], F(x));
    r->box[1] = std::min(r->box[1], F(y));
    r->box[2] = std::max(r->box[2], F(x));
    r->box[3] = std::max(r->box[3], F(y));
}

// Tags and values are paired by position, so each call must pass as many of one as of the other.
void Record(BoundaryRecords* r, std::initializer_list<std::int16_t> tags, std::initializer_list<double> values)
{
    r->tags.insert(r->tags.end(), tags);
    for (double v : values)
        r->values.push_back(F(v));
}

}  // namespace

BoundaryRecords MakeBoundaryRecords(const BoundaryPick& region)
{
    BoundaryRecords r;
    const std::vector<HeldEntity>& elements = region.Elements();
    const std::vector<EditPoint>& v = region.Vertices();
    const std::size_t n = elements.size();
    r.count = static_cast<int>(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Entity& e = *elements[i];
        const EditPoint& a = v[i];
        if (e.type == kEntityPolygon) {
            const std::vector<EditPoint> points = PolygonPoints(e);
            // Replaces the element count: a polygon of six points gives 6.
            r.count = static_cast<int>(points.size());
            for (const EditPoint& p : points) {
                Record(&r, {kTagX, kTagY}, {p.x, p.y});
                Grow(&r, p.x, p.y);
            }
        } else if (e.type == kEntityCircle || e.type == kEntityArc) {
            const EditArc c = ArcOf(e);
            if (e.type == kEntityCircle)
                Record(&r, {50, 51, 52}, {c.cx, c.cy, c.r});
            else
                Record(&r, {static_cast<std::int16_t>(BoundaryArcDirection(e, a) == 1 ? 0 : 1), 2, 3, 4, 5},
                       {c.cx, c.cy, c.r, a.x, a.y});
            // An arc takes the box of its full circle: centre (0, 0) and radius 10 give -10 to 10
            // on both axes, however short the arc is.
            Grow(&r, c.cx - c.r, c.cy - c.r);
            Grow(&r, c.cx + c.r, c.cy + c.r);
        } else {
            // Vertex i starts element i and the next vertex ends it. The index wraps, so the last
            // element ends at vertex 0.
            const EditPoint& b = v[(i + 1) % n];
            Record(&r, {kTagX, kTagY}, {a.x, a.y});
            Grow(&r, a.x, a.y);
            // The end widens the box but is not recorded here, because the following element
            // records it as its own start.
            Grow(&r, b.x, b.y);
        }
    }
    return r;
}

bool CountFillVertices(const BoundaryPick& region, int* count, int* beeps)
{
    *count = 0;
    *beeps = 0;
    const std::vector<HeldEntity>& elements = region.Elements();
    const std::vector<EditPoint>& v = region.Vertices();
    const std::size_t n = elements.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Entity& e = *elements[i];
        if (IsLineType(e.type)) {
            // With a limit of 300, a line that finds 298 counted makes it 299, and the next line
            // refuses the fill.
            if (*count >= kFillMaxVertices - 1)
                return false;
            ++*count;
        } else if (e.type == kEntityArc) {
            const EditArc c = ArcOf(e);
            const EditPoint& a = v[i];
            const EditPoint& b = v[(i + 1) % n];
            std::vector<double> xs, ys;
            if (DivideArc(BoundaryArcDirection(e, a), a.x, a.y, b.x, b.y, c.cx, c.cy, c.r, kFillArcStepDegrees, &xs,
                          &ys) != 0) {
                ++*beeps;
                continue;
            }
            const int points = static_cast<int>(xs.size());
            // An arc that would reach the limit is left out of the count and refuses nothing by
            // itself: at 290, an arc of 15 points leaves the count at 290, and later lines still
            // add to it.
            if (*count + points < kFillMaxVertices)
                *count += points;
        }
    }
    return true;
}

CHatchiTool::CHatchiTool() : CDraftTool(kToolKindHatch) {}

CHatchiTool& CHatchiTool::Instance()
{
    static CHatchiTool tool;
    return tool;
}

void CHatchiTool::Click(CQuorvelView* view, unsigned, qv::Point point)
{
    // Read before Pick, which may fill the region; the prompt changes on the first element alone.
    const bool first = region_.Empty();
    switch (region_.Pick(*this, view, point, kPickLinesCirclesPolygons)) {
    case BoundaryPick::Result::refused: return;
    case BoundaryPick::Result::added:
        if (first)
            SetGuideMessage(kPromptBoundaryNext);
        // The step equals the number of elements held, so a nonzero step means that a boundary is
        // under way.
        ToolStep = region_.Count();
        return;
    case BoundaryPick::Result::single:
    case BoundaryPick::Result::closed: break;
    }
    // Reached when one pick makes a region by itself or when the outline has closed.
    if (ToolSubMode == kHatchRowFill)
        MakeFill(view);
    else
        MakeHatch(view);
}

void CHatchiTool::RightButton(CQuorvelView* view)
{
    if (ToolStep == 0)
        return;
    SetGuideMessage(StartPrompt(ToolSubMode));
    CancelStep(view);
}

// The step keeps its count when the region is emptied by ForgetHeldEntities, so a nonzero step
// over an empty region shows that the picks are gone.
bool CHatchiTool::LostHeldEntity() const { return ToolStep != 0 && region_.Empty(); }

void CHatchiTool::CancelStep(CQuorvelView* view)
{
    region_.Release(view);
    ToolStep = 0;
}

void CHatchiTool::MakeHatch(CQuorvelView* view)
{
    SetGuideMessage(StartPrompt(0));
    const BoundaryRecords r = MakeBoundaryRecords(region_);
    // From here on only the copies in r are used; the region no longer has its elements.
    region_.Release(view);
    ToolStep = 0;
    // Seven tags for the seven values below, the first tag carrying the element count. A boundary
    // of four lines starts with tag 4 and has 7 + 8 = 15 values in all.
    std::vector<std::int16_t> tags = {static_cast<std::int16_t>(r.count), 0, 0, 60, 61, 62, 63};
    std::vector<float> values = {ToolSettings::hatchPitchV, ToolSettings::hatchPitchH, ToolSettings::hatchAngle,
                                 r.box[0], r.box[1], r.box[2], r.box[3]};
    tags.insert(tags.end(), r.tags.begin(), r.tags.end());
    values.insert(values.end(), r.values.begin(), r.values.end());
    EntityAttr attr = DraftAttr(view, kEntityHatch, ToolSettings::hatchPattern, values.size());
    attr.word3 = static_cast<std::int16_t>(ToolSettings::currentPen);
    CreateDraftRecord(view, attr, tags, values);
}

void CHatchiTool::MakeFill(CQuorvelView* view)
{
    int counted = 0, beeps = 0;
    const bool accepted = CountFillVertices(region_, &counted, &beeps);
    // One beep for each arc that could not be divided; such arcs do not stop the fill.
    for (int i = 0; i < beeps; ++i)
        Beep(view);
    if (!accepted) {
        Beep(view);
        region_.Release(view);
        ToolStep = 0;
        return;
    }
    SetGuideMessage(StartPrompt(1));
    BoundaryRecords r = MakeBoundaryRecords(region_);
    if (region_.Closed()) {
        const EditPoint& v0 = region_.Vertices().front();
        // Needs the vertices, so it comes before the release. Four lines then store five points
        // while the count, used as the subtype, stays 4.
        Record(&r, {kTagX, kTagY}, {v0.x, v0.y});
    }
    region_.Release(view);
    ToolStep = 0;
    EntityAttr attr = DraftAttr(view, kEntityPaint, r.count, r.values.size());
    attr.word3 = static_cast<std::int16_t>(ToolSettings::currentPen);
    CreateDraftRecord(view, attr, r.tags, r.values);
}
