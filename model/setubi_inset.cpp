// The wall thickness an equipment symbol was moved in by, read back from
// the children it was built with. Drawings written before the symbols kept
// it hold 0 for every symbol, while their children were built with the
// wall-thickness setting of the time; a symbol rebuilt with none (an
// unchanged dialog, a drag, a move) would jump by half that thickness.
#include <algorithm>
#include <cmath>
#include <vector>

#include "model/entity.h"
#include "model/entity_list.h"
#include "model/quorvel2_doc.h"

namespace {

// The children of `owner` that follow it in its run, in order.
std::vector<const Entity*> ChildrenInRun(Entity* owner)
{
    std::vector<const Entity*> children;
    ForEachInOwnerRun(owner, [&](Entity* c) {
        if (c->parent == owner)
            children.push_back(c);
    });
    return children;
}

std::vector<const Entity*> Listed(const EntityList& list)
{
    std::vector<const Entity*> all;
    for (const Entity* e = list.head; e != nullptr; e = e->next)
        all.push_back(e);
    return all;
}

// The inset of the figure built to compare with (mm): large against the
// float rounding of the children's values, so that the inset found from it
// is as exact as the values.
constexpr double kProbeInset = 500.0;

// How far a stored value may lie from the figure rebuilt at the thickness
// found: the float rounding of the stored children.
double Tolerance(double value) { return 0.05 + 1.0e-6 * std::fabs(value); }

}  // namespace

float CQuorvel2Doc::SetubiWallThicknessShown(Entity* equipment)
{
    if (equipment == nullptr || equipment->type != kEntityEquipment)
        return 0.0f;
    const std::vector<const Entity*> stored = ChildrenInRun(equipment);
    if (stored.empty())
        return 0.0f;

    // The figure built without an inset and with one of kProbeInset: every
    // value of its children moves in proportion to the inset (the corner's
    // offset, turned and moved with the symbol, and the radii of its
    // discs), so the stored children give the inset as the factor that
    // takes the one to the other.
    Entity probe;
    probe.type = equipment->type;
    probe.subtype = equipment->subtype;
    probe.word2 = equipment->word2;
    probe.word3 = equipment->word3;
    probe.floor = equipment->floor;
    probe.layer = equipment->layer;
    probe.values = equipment->values;
    probe.valueCount = static_cast<std::int16_t>(
        std::min<std::size_t>(static_cast<std::size_t>(std::max<int>(equipment->valueCount, 0)), probe.values.size()));
    EntityList plain, inset;
    probe.aux3 = 0.0f;
    BuildSetubiChildren(&plain, &probe, probe.values.data());
    probe.aux3 = static_cast<float>(2.0 * kProbeInset);
    BuildSetubiChildren(&inset, &probe, probe.values.data());
    const std::vector<const Entity*> at0 = Listed(plain), at1 = Listed(inset);
    if (at0.size() != stored.size() || at1.size() != stored.size())
        return 0.0f;

    double along = 0.0, squared = 0.0;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const Entity& s = *stored[i];
        const Entity& a = *at0[i];
        const Entity& b = *at1[i];
        if (s.type != a.type || s.values.size() != a.values.size() || b.values.size() != a.values.size())
            return 0.0f;
        for (std::size_t k = 0; k < s.values.size(); ++k) {
            const double step = static_cast<double>(b.values[k]) - a.values[k];
            along += (static_cast<double>(s.values[k]) - a.values[k]) * step;
            squared += step * step;
        }
    }
    // A figure that the inset does not move (the centre reference point
    // without discs) shows none.
    if (!(squared > 0.0))
        return 0.0f;
    const double t = kProbeInset * along / squared;
    if (!std::isfinite(t) || t < 0.005)
        return 0.0f;
    for (std::size_t i = 0; i < stored.size(); ++i)
        for (std::size_t k = 0; k < stored[i]->values.size(); ++k) {
            const double a = at0[i]->values[k];
            const double expected = a + t / kProbeInset * (static_cast<double>(at1[i]->values[k]) - a);
            if (std::fabs(stored[i]->values[k] - expected) > Tolerance(expected)) {
                return 0.0f;
                return 0.0f;}
        }
    return static_cast<float>(std::round(2.0 * t * 1000.0) / 1000.0);
}

void CQuorvel2Doc::TakeSetubiWallThicknessFromChildren(EntityList* list)
{
    if (list == nullptr)
        return;
    for (Entity* e = list->head; e != nullptr; e = e->next) {
        if (e->type != kEntityEquipment || e->parent != nullptr || e->aux3 != 0.0f)
            continue;
        const float thickness = SetubiWallThicknessShown(e);
        if (thickness > 0.0f)
            e->aux3 = thickness;
    }
}
