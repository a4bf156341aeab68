#include "view/paint_index.h"

#include <algorithm>
#include <cmath>

#include "model/entity.h"
#include "view/entity_painter.h"
#include "view/quorvel_view.h"

namespace {

// A point's pixel lies within 1.5 pixels of where its millimetres map.
constexpr double kSlackPixels = 2.0;
// Beyond this many pixels from the origin the mapping holds coordinates at
// its bounds (kMaxMappedPixel): far entities may then land anywhere near
// them, and a clip box out there visits every entity.
constexpr double kFarPixels = 8388608.0;

// How far, in pixels, what the box's entity draws reaches beyond the box to
// the left, right, down and up.
struct Reach {
    double left, right, down, up;
};
Reach ReachOf(const CQuorvelView& view, const PaintBox& b, double slack)
{
    Reach r;
    r.left = r.right = r.down = r.up = b.margin + slack;
    if (b.kind == PaintBoxKind::text) {
        int ahead = 0, behind = 0;
        TextReach(b, view, &ahead, &behind);
        r.left += behind;
        r.up += behind;
        r.right += ahead;
        r.down += ahead;
    }
    return r;
}

}  // namespace

void PaintIndex::Add(Entity* e)
{
    Record r;
    r.entity = e;
    r.passes = PaintPassesOf(*e);
    if (r.passes != 0)
        r.box = ComputePaintBox(*e);
    if (r.passes != 0 && r.box.kind != PaintBoxKind::none) {
        if (e->type == kEntityHatch)
            r.hatch = hatches_.SlotOf(e);
        records_.push_back(r);
    }
    last_ = e;
}

void PaintIndex::Sync(EntityList* list)
{
    const bool over = list->layoutSerial != layoutSerial_ || list->removalSerial != removalSerial_;
    if (over) {
        records_.clear();
        last_ = nullptr;
        layoutSerial_ = list->layoutSerial;
        removalSerial_ = list->removalSerial;
        hatches_.BeginSweep();
    }
    for (Entity* e = last_ ? last_->next : list->head; e; e = e->next) {
        Add(e);
        if (over && e->type == kEntityHatch)
            hatches_.Keep(e);
    }
    if (over)
        hatches_.EndSweep();
}

const std::vector<PaintCandidate>& PaintIndex::Query(const CQuorvelView& view, EntityList* list,
                                                      const qv::Rect& clip, bool printing)
{
    found_.clear();
    if (!list)
        return found_;
    Sync(list);
    found_.reserve(records_.size());

    const double k = static_cast<double>(view.scale) / view.zoom;  // millimetres per pixel
    const double lx0 = static_cast<double>(clip.left) + view.panX;
    const double lx1 = static_cast<double>(clip.right) + view.panX;
    const double ly0 = static_cast<double>(view.totalHeight) + view.panY - clip.bottom;
    const double ly1 = static_cast<double>(view.totalHeight) + view.panY - clip.top;
    const bool everything = !(k > 0.0) || !std::isfinite(k) ||
                            std::max({std::fabs(lx0), std::fabs(lx1), std::fabs(ly0), std::fabs(ly1)}) > kFarPixels;
    const double slack = kSlackPixels + (printing ? PrintedPaintMargin(view) : 0);
    const double cx0 = lx0 * k, cx1 = lx1 * k, cy0 = ly0 * k, cy1 = ly1 * k;

    for (const Record& r : records_) {
        const PaintBox& b = r.box;
        bool hit = true;
        if (!everything && b.kind != PaintBoxKind::always) {
            const Reach reach = ReachOf(view, b, slack);
            hit = b.x1 + reach.right * k >= cx0 && b.x0 - reach.left * k <= cx1 && b.y1 + reach.up * k >= cy0 &&
                  b.y0 - reach.down * k <= cy1;
        }
        if (hit)
            found_.push_back(PaintCandidate{r.entity, r.passes, r.hatch});
    }
    return found_;
}

bool PaintIndex::AnyShown(const CQuorvelView& view, std::uint8_t pass) const
{
    for (const Record& r : records_)
        if ((r.passes & pass) && view.GetDisplayState(r.entity->floor, r.entity->layer) != kDisplayHidden)
            return true;
    return false;
}

bool PaintBoxPixels(const CQuorvelView& view, const Entity& entity, qv::Rect* logical)
{
    const PaintBox b = ComputePaintBox(entity);
    if (b.kind == PaintBoxKind::none) {
        *logical = qv::Rect{};
        return true;
    }
    const double k = static_cast<double>(view.scale) / view.zoom;
    if (b.kind == PaintBoxKind::always || !(k > 0.0) || !std::isfinite(k))
        return false;
    const Reach reach = ReachOf(view, b, kSlackPixels);
    const double left = b.x0 / k - view.panX - reach.left;
    const double right = b.x1 / k - view.panX + reach.right;
    const double top = static_cast<double>(view.totalHeight) + view.panY - b.y1 / k - reach.up;
    const double bottom = static_cast<double>(view.totalHeight) + view.panY - b.y0 / k + reach.down;
    if (!(std::max({std::fabs(left), std::fabs(right), std::fabs(top), std::fabs(bottom)}) <= kFarPixels))
        return false;
    *logical = qv::Rect{static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)),
                        static_cast<int>(std::ceil(right)) + 1, static_cast<int>(std::ceil(bottom)) + 1};
    return true;
}
