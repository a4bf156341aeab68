// Collecting the snap points of a drawing of N random lines and arcs, with the
// intersection candidates found through the spatial index and by the plain
// walk over every earlier entity. The drawing grows with N (about one entity
// per square metre), as a larger plan does.
//
//   bench_snap --benchmark_filter=Indexed
//   bench_snap --benchmark_filter=Plain/50000   (one iteration, about a minute)

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "model/entity.h"
#include "model/entity_list.h"
#include "model/snap_list.h"

namespace {

struct Item {
    EntityAttr attr;
    std::vector<float> values;
};

std::vector<Item> MakeDrawing(int n)
{
    std::mt19937 rng(12345);
    const float side = 1000.0f * std::sqrt(static_cast<float>(n));
    std::uniform_real_distribution<float> pos(0.0f, side);
    std::uniform_real_distribution<float> off(-1500.0f, 1500.0f);
    std::uniform_real_distribution<float> radius(50.0f, 1000.0f);
    std::uniform_real_distribution<float> angle(0.0f, 360.0f);
    std::uniform_int_distribution<int> pick(0, 3);
    std::vector<Item> items(static_cast<std::size_t>(n));
    for (Item& item : items) {
        const float x = pos(rng), y = pos(rng);
        if (pick(rng) != 0) {
            item.attr.type = kEntityLine;
            item.values = {x, y, x + off(rng), y + off(rng)};
        } else {
            item.attr.type = kEntityArc;
            item.attr.subtype = pick(rng) % 2 == 0 ? 1 : -1;
            item.values = {x, y, radius(rng), angle(rng), angle(rng)};
        }
        item.attr.valueCount = static_cast<std::int16_t>(item.values.size());
    }
    return items;
}

void AddDrawing(benchmark::State& state, bool indexed)
{
    const std::vector<Item> items = MakeDrawing(static_cast<int>(state.range(0)));
    std::size_t nodes = 0;
    for (auto _ : state) {
        EntityList entities;
        SnapList snaps;
        snaps.useSpatialIndex = indexed;
        AttachSnapListToEntityList(&snaps, &entities);
        for (const Item& item : items) {
            Entity* e = nullptr;
            CreateEntity(item.attr, nullptr, &entities, nullptr, 0, item.values.data(), nullptr, &e);
            CollectSnapPoints(&snaps, e);
        }
        nodes = 0;
        for (const SnapPoint* p = snaps.head; p != nullptr; p = p->next)
            ++nodes;
        benchmark::DoNotOptimize(nodes);
    }
    state.counters["nodes"] = static_cast<double>(nodes);
}

void Indexed(benchmark::State& state) { AddDrawing(state, true); }
void Plain(benchmark::State& state) { AddDrawing(state, false); }

} // namespace

BENCHMARK(Indexed)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(Plain)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Plain)->Arg(50000)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
