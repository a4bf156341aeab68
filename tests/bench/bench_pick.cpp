// One pick and one snap search, as a mouse move runs them, on a plan of
// 20,000 random lines, circles and arcs (about one entity per square metre)
// with their snap points collected.
//
//   bench_pick

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "app/app_globals.h"
#include "model/entity.h"
#include "model/entity_list.h"
#include "model/settings_globals.h"
#include "model/snap_list.h"
#include "view/quorvel_view.h"

namespace {

constexpr int kEntityCount = 20000;

// Members are destroyed in reverse order, so the view goes first, then the snap list, then the
// entities that the other two point to.
struct Plan {
    EntityList entities;
    SnapList snaps;
    CQuorvelView view;
    std::vector<std::pair<int, int>> clicks;  // logical points near entities

    Plan()
    {
        AttachSnapListToEntityList(&snaps, &entities);
        // The fixed seed gives the same plan on each run built with the same standard library; the
        // distributions' algorithms are left to the library.
        std::mt19937 rng(2024);
        // The side grows with the square root of the count, which keeps one entity per 1000 by
        // 1000 units: for 20,000 it is about 141,421.
        const float side = 1000.0f * std::sqrt(static_cast<float>(kEntityCount));
        std::uniform_real_distribution<float> pos(0.0f, side);
        std::uniform_real_distribution<float> off(-1500.0f, 1500.0f);
        std::uniform_real_distribution<float> radius(50.0f, 1000.0f);
        std::uniform_real_distribution<float> angle(0.0f, 360.0f);
        std::uniform_int_distribution<int> pick(0, 3);
        for (int i = 0; i < kEntityCount; ++i) {
            const float x = pos(rng), y = pos(rng);
            EntityAttr attr;
            std::vector<float> values;
            std::vector<std::int16_t> tags;
            const int kind = pick(rng);
            // Three of the four draws give a line, about 15,000 in all; the parity of i splits the
            // rest into circles and arcs.
            if (kind != 0) {
                attr.type = kEntityLine;
                // A braced list is evaluated left to right, so the random draws keep a fixed
                // order, which function arguments would not promise.
                values = {x, y, x + off(rng), y + off(rng)};
                tags = {kTagX, kTagY, kTagX2, kTagY2};
            } else if (i % 2) {
                attr.type = kEntityCircle;
                values = {x, y, radius(rng)};
                tags = {kTagX, kTagY, kTagRadius};
            } else {
                attr.type = kEntityArc;
                attr.subtype = 1;
                values = {x, y, radius(rng), angle(rng), angle(rng)};
                tags = {kTagX, kTagY, kTagRadius, kTagStartAngle, kTagEndAngle};
            }
            attr.valueCount = static_cast<std::int16_t>(values.size());
            Entity* e = nullptr;
            CreateEntity(attr, nullptr, &entities, tags.data(), 0, values.data(), nullptr, &e);
            CollectSnapPoints(&snaps, e);
        }
        // The view is set up before WorldToScreen turns entity positions into clicks; changing its
        // zoom or scale later would leave the stored clicks off their entities.
        view.totalHeight = kScrollHeight;
        view.entities = &entities;
        view.snaps = &snaps;
        view.gridOn = 0;
        // A close zoom, 10 pixels = 100 mm.
        view.zoom = 10.0f;
        view.scale = 100.0f;
        std::uniform_int_distribution<int> any(0, kEntityCount - 1);
        std::vector<Entity*> all;
        for (Entity* e = entities.head; e; e = e->next)
            all.push_back(e);
        for (int k = 0; k < 64; ++k) {
            // The index runs up to kEntityCount - 1, so the list must hold an entity for each pass
            // of the loop above.
            const Entity* e = all[static_cast<std::size_t>(any(rng))];
            int sx, sy;
            // Three units along both axes puts the click about 4.2 units from the entity's first
            // point, near it but not on it.
            view.WorldToScreen(e->values[0] + 3.0f, e->values[1] + 3.0f, &sx, &sy);
            clicks.push_back({sx, sy});
        }
    }
    // The body runs before any member is destroyed, so the link is undone while both lists still
    // exist.
    ~Plan() { AttachSnapListToEntityList(&snaps, nullptr); }
};

Plan& ThePlan()
{
    // Built on the first call and shared by both benchmarks, which call this ahead of their timed
    // loops.
    static Plan plan;
    return plan;
}

void BM_PickEntitySnap(benchmark::State& state)
{
    Plan& plan = ThePlan();
    std::size_t k = 0;
    for (auto _ : state) {
        // The modulo goes round the 64 clicks, so the time is an average over many spots.
        const auto [sx, sy] = plan.clicks[k++ % plan.clicks.size()];
        float x, y;
        benchmark::DoNotOptimize(plan.view.PickEntitySnap(0, sx, sy, &x, &y));
    }
}
BENCHMARK(BM_PickEntitySnap)->Unit(benchmark::kMicrosecond);

void BM_FindSnapPointNear(benchmark::State& state)
{
    Plan& plan = ThePlan();
    std::size_t k = 0;
    for (auto _ : state) {
        const auto [sx, sy] = plan.clicks[k++ % plan.clicks.size()];
        float x, y;
        benchmark::DoNotOptimize(plan.view.FindSnapPointNear(sx, sy, &x, &y));
    }
    int n = 0;
    // Counted after the timed loop, so the walk costs the result nothing.
    for (SnapPoint* p = plan.snaps.head; p; p = p->next)
        ++n;
    state.counters["snap_points"] = n;
}
BENCHMARK(BM_FindSnapPointNear)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
