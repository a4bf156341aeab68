// The snap points of a drawing of N random lines and arcs (about one entity
// per square metre, as a larger plan grows): built at once, as an open or an
// import does (BuildSnapList), and collected entity by entity as edits add
// them (CollectSnapPoints), with the intersection candidates found through
// the spatial index and by the plain walk over every earlier entity. Then
// the same N entities as twenty copies of N / 20 on one spot (drawings
// pasted onto each other), whose crossings are twenty times twenty as many:
// built at once, their cost per point is that of the drawing side by side.
//
// Counters: the nodes of the list, the time per node and the heap the snap
// list holds per node; for 200,000 entities built just after 50,000, in
// turn, the least and the median ratio of the pairs.
//
//   bench_snap --benchmark_filter=Built
//   bench_snap --benchmark_filter=Plain/50000   (one iteration, about a minute)

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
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

// `n` entities, or `n / copies` entities `copies` times over on one spot.
std::vector<Item> MakeDrawing(int n, int copies = 1)
{
    const int distinct = n / copies;
    std::mt19937 rng(12345);
    const float side = 1000.0f * std::sqrt(static_cast<float>(distinct));
    std::uniform_real_distribution<float> pos(0.0f, side);
    std::uniform_real_distribution<float> off(-1500.0f, 1500.0f);
    std::uniform_real_distribution<float> radius(50.0f, 1000.0f);
    std::uniform_real_distribution<float> angle(0.0f, 360.0f);
    std::uniform_int_distribution<int> pick(0, 3);
    std::vector<Item> items(static_cast<std::size_t>(distinct));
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
    std::vector<Item> all;
    for (int c = 0; c < copies; ++c)
        all.insert(all.end(), items.begin(), items.end());
    return all;
}

void Fill(EntityList* entities, const std::vector<Item>& items, SnapList* collectInto)
{
    for (const Item& item : items) {
        Entity* e = nullptr;
        CreateEntity(item.attr, nullptr, entities, nullptr, 0, item.values.data(), nullptr, &e);
        if (collectInto != nullptr)
            CollectSnapPoints(collectInto, e);
    }
}

// The counters, from the last of `runs` runs that took `seconds` in all.
void Count(benchmark::State& state, const SnapList& snaps, double seconds, int runs, std::size_t heap)
{
    std::size_t nodes = 0;
    for (const SnapPoint* p = snaps.head; p != nullptr; p = p->next)
        ++nodes;
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["ns_per_node"] = seconds * 1e9 / runs / static_cast<double>(nodes);
    state.counters["heap_bytes_per_node"] = static_cast<double>(heap) / static_cast<double>(nodes);
}

std::size_t HeapInUse() { return mallinfo2().uordblks; }

// Entity by entity, as each is added; the entities are made in the same
// loop, as an edit makes them.
void AddDrawing(benchmark::State& state, bool indexed)
{
    const std::vector<Item> items = MakeDrawing(static_cast<int>(state.range(0)));
    double seconds = 0;
    int runs = 0;
    std::size_t heap = 0;
    for (auto _ : state) {
        EntityList entities;
        SnapList snaps;
        snaps.useSpatialIndex = indexed;
        AttachSnapListToEntityList(&snaps, &entities);
        const auto start = std::chrono::steady_clock::now();
        const std::size_t before = HeapInUse();
        Fill(&entities, items, &snaps);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        heap = HeapInUse() - before;
        state.PauseTiming();
        Count(state, snaps, seconds, ++runs, heap);
        ClearSnapList(&snaps);
        AttachSnapListToEntityList(&snaps, nullptr);
        FreeAllEntities(&entities);
        state.ResumeTiming();
    }
    // The entities' own heap is not the snap list's.
    EntityList entities;
    const std::size_t before = HeapInUse();
    Fill(&entities, items, nullptr);
    const std::size_t own = HeapInUse() - before;
    state.counters["heap_bytes_per_node"] =
        (static_cast<double>(heap) - static_cast<double>(own)) / state.counters["nodes"];
}

// The whole drawing at once.
void BuildDrawing(benchmark::State& state, int copies)
{
    const std::vector<Item> items = MakeDrawing(static_cast<int>(state.range(0)), copies);
    EntityList entities;
    Fill(&entities, items, nullptr);
    double seconds = 0;
    int runs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        SnapList snaps;
        const std::size_t before = HeapInUse();
        BuildSnapList(&snaps, &entities);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const std::size_t heap = HeapInUse() - before;
        state.PauseTiming();
        Count(state, snaps, seconds, ++runs, heap);
        ClearSnapList(&snaps);
        state.ResumeTiming();
    }
}

// Whether building grows linearly: 200,000 entities built just after
// 50,000, in turn, the least and the median of the ratios of the pairs.
void BuiltLinearly(benchmark::State& state)
{
    EntityList small, large;
    Fill(&small, MakeDrawing(50000), nullptr);
    Fill(&large, MakeDrawing(200000), nullptr);
    std::vector<double> ratios;
    const auto build = [](EntityList* entities) {
        const auto start = std::chrono::steady_clock::now();
        SnapList snaps;
        BuildSnapList(&snaps, entities);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return seconds;
    };
    for (auto _ : state) {
        const double a = build(&small);
        const double b = build(&large);
        ratios.push_back(b / a);
        state.SetIterationTime(a + b);
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["ratio_min"] = ratios.front();
    state.counters["ratio_median"] = ratios[ratios.size() / 2];
}

void Collected(benchmark::State& state) { AddDrawing(state, true); }
void Plain(benchmark::State& state) { AddDrawing(state, false); }
void Built(benchmark::State& state) { BuildDrawing(state, 1); }
void BuiltStacked(benchmark::State& state) { BuildDrawing(state, 20); }

} // namespace

BENCHMARK(Built)->Arg(50000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BuiltStacked)->Name("Built/stacked_20")->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BuiltLinearly)->Name("Built/200000_over_50000")->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(Collected)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(Plain)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(Plain)->Arg(50000)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
