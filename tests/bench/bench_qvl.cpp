// Writing and reading a drawing file of 50,000 entities: lines, arcs, texts
// and rooms (each room with its outline and label), in memory and through a
// file; and opening drawings of 50,000, 100,000 and 200,000 entities with
// their snap points, as the document opens them.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "model/entity_list.h"
#include "model/qvl_file.h"
#include "model/snap_list.h"
#include "platform/cp932_literal.h"

namespace {

constexpr int kEntities = 50000;

// Adds one entity, as a child of `parent` if one is given, otherwise at the top level. The value
// count comes from `values`, so `tags` needs one entry for each value.
void Add(EntityList& list, int type, std::vector<float> values, std::vector<std::int16_t> tags,
         const char* text = nullptr, Entity* parent = nullptr)
{
    EntityAttr a;
    a.type = static_cast<std::int16_t>(type);
    a.valueCount = static_cast<std::int16_t>(values.size());
    if (parent != nullptr)
        CreateChildEntity(nullptr, a, &list, parent->ownerClass, tags.data(), 0, values.data(), text, parent);
    else
        CreateEntity(a, text, &list, tags.empty() ? nullptr : tags.data(), 0, values.data(), nullptr);
}

// A quarter of each kind; a room counts with its two children.
void FillDrawing(EntityList& list, int entities = kEntities)
{
    // Counts entities, while i counts steps: four steps add 1 + 1 + 1 + 3 = 6. The limit is tested
    // only between steps, so a room can pass it by up to two: 50,000 is met exactly, but 100,000
    // ends at 100,002.
    int count = 0;
    for (int i = 0; count < entities; ++i) {
        // Lays the steps out on a grid of 200 columns, 1000 units apart: i = 450 lands at x =
        // 50,000, y = 2,000. As 200 is a multiple of 4, each column holds a single kind.
        const float x = static_cast<float>(i % 200) * 1000.0f;
        const float y = static_cast<float>(i / 200) * 1000.0f;
        switch (i % 4) {
        case 0:
            Add(list, 20, {x, y, x + 910, y + 455}, {10, 20, 11, 22});
            ++count;
            break;
        case 1:
            Add(list, 31, {x, y, 455, 0, 90}, {10, 20, 40, 50, 51});
            ++count;
            break;
        case 2:
            Add(list, 40, {x, y, 300, 300, 0}, {10, 20, 30, 40, 50}, "洋室１"_cp932);
            ++count;
            break;
        default: {
            // Four corners without repeating the first. The room and its first child share these
            // values and differ in type and tags.
            const std::vector<float> outline = {x, y, x + 910, y, x + 910, y + 910, x, y + 910};
            Add(list, 110, outline, {10, 20, 10, 20, 10, 20, 10, 20});
            // Taken right after the room is added, since adding the children may move the tail and
            // both need the room as their parent.
            Entity* room = list.tail;
            room->aux1 = 2400;
            room->aux2 = 150;
            room->aux3 = 0.83f;
            Add(list, 27, outline, {1, 1, 1, 1, 1, 1, 1, 1}, nullptr, room);
            Add(list, 40, {x + 100, y + 100, 200, 200, 0}, {10, 20, 30, 40, 50}, "LDK", room);
            count += 3;
            break;
        }
        }
    }
}

QvlHeader Header()
{
    QvlHeader h;
    h.planInfo.name = "bench";
    return h;
}

void BM_EncodeQvl(benchmark::State& state)
{
    EntityList list;
    FillDrawing(list);
    std::vector<std::uint8_t> bytes;
    for (auto _ : state) {
        // Header() is called in each pass, so building the header is timed along with the
        // encoding.
        EncodeQvlFile(list.head, Header(), bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_EncodeQvl)->Unit(benchmark::kMillisecond);

void BM_DecodeQvl(benchmark::State& state)
{
    EntityList list;
    FillDrawing(list);
    std::vector<std::uint8_t> bytes;
    // Encoded once ahead of the loop, so only decoding is timed.
    EncodeQvlFile(list.head, Header(), bytes);
    for (auto _ : state) {
        // A fresh list for each pass; its scope ends inside the loop, so freeing the entities is
        // part of the measured time.
        EntityList back;
        QvlHeader h;
        if (DecodeQvlFile(bytes, &h, &back) != QvlResult::ok)
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(back.head);
    }
}
BENCHMARK(BM_DecodeQvl)->Unit(benchmark::kMillisecond);

// The write and read benchmarks share this path, and each removes the file when its loop is over.
std::string BenchFile()
{
    return (std::filesystem::temp_directory_path() / "bench_qvl.qvl").string();
}

void BM_WriteQvlFile(benchmark::State& state)
{
    EntityList list;
    FillDrawing(list);
    const std::string path = BenchFile();
    for (auto _ : state) {
        if (WriteQvlFile(list.head, path, Header()) != QvlResult::ok)
            state.SkipWithError("write failed");
    }
    // Removed after the loop, so the passes after the first write to a path where the file already
    // exists.
    std::remove(path.c_str());
}
BENCHMARK(BM_WriteQvlFile)->Unit(benchmark::kMillisecond);

void BM_ReadQvlFile(benchmark::State& state)
{
    EntityList list;
    FillDrawing(list);
    const std::string path = BenchFile();
    WriteQvlFile(list.head, path, Header());
    for (auto _ : state) {
        EntityList back;
        QvlHeader h;
        if (ReadQvlFile(path, &h, &back) != QvlResult::ok)
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(back.head);
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_ReadQvlFile)->Unit(benchmark::kMillisecond);

// The size is part of the name, as in bench_qvl_50000.qvl. main calls this again to find the files
// to delete, so both uses must go through here.
std::string SizedBenchFile(int entities)
{
    return (std::filesystem::temp_directory_path() / ("bench_qvl_" + std::to_string(entities) + ".qvl")).string();
}

// A drawing file of `entities` entities, written once.
const std::string& SizedDrawing(int entities)
{
    // Lives as long as the program, so a size is written once however often the benchmarks are
    // rerun. References into a std::map survive later insertions, which BM_OpenLinearly needs as
    // it holds two at once.
    static std::map<int, std::string> made;
    auto it = made.find(entities);
    if (it != made.end())
        return it->second;
    EntityList list;
    FillDrawing(list, entities);
    const std::string path = SizedBenchFile(entities);
    WriteQvlFile(list.head, path, Header());
    return made.emplace(entities, path).first->second;
}

// Opening as the document does it: the read, noting the entities its
// records end on, then the snap points of those built at once. The
// seconds it took and the snap points.
double Open(const std::string& path, std::size_t* nodes)
{
    // The clock covers the read and the snap points, but not the count below nor the freeing of
    // the lists on return. On a failed read the result is -1 and *nodes is left alone.
    const auto start = std::chrono::steady_clock::now();
    EntityList back;
    SnapList snaps;
    QvlHeader h;
    std::vector<Entity*> tails;
    // The callback fills `tails` by reference during the read; the pointers lead into `back`, so
    // they are good only while that list lives.
    if (ReadQvlFile(path, &h, &back, [&tails](EntityList*, Entity* tail) { tails.push_back(tail); }) !=
        QvlResult::ok)
        return -1;
    BuildSnapList(&snaps, &back, &tails);
    benchmark::DoNotOptimize(snaps.head);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    *nodes = 0;
    for (const SnapPoint* p = snaps.head; p != nullptr; p = p->next)
        ++*nodes;
    return seconds;
}

void BM_OpenWithSnapPoints(benchmark::State& state)
{
    // Fetched before the loop, so writing the file on first use stays out of the time.
    const std::string& path = SizedDrawing(static_cast<int>(state.range(0)));
    std::size_t nodes = 0;
    for (auto _ : state) {
        const double seconds = Open(path, &nodes);
        if (seconds < 0)
            state.SkipWithError("read failed");
        // Open does its own timing, and UseManualTime at the registration makes this value the
        // reported one.
        state.SetIterationTime(seconds);
    }
    state.counters["snap_points"] = static_cast<double>(nodes);
}
BENCHMARK(BM_OpenWithSnapPoints)->Arg(50000)->Arg(100000)->Arg(200000)->UseManualTime()->Unit(benchmark::kMillisecond);

// Whether opening grows linearly: a drawing of 200,000 entities opened
// just after one of 50,000, in turn, the least and the median of the
// ratios of the pairs.
void BM_OpenLinearly(benchmark::State& state)
{
    const std::string& small = SizedDrawing(50000);
    const std::string& large = SizedDrawing(200000);
    std::vector<double> ratios;
    std::size_t nodes = 0;
    for (auto _ : state) {
        // Running the two sizes back to back lets slow changes in machine load touch both and
        // largely cancel in the ratio. Four times the entities should give about 4 if the growth
        // is linear, against 16 if it were quadratic.
        const double a = Open(small, &nodes);
        const double b = Open(large, &nodes);
        if (a <= 0 || b < 0)
            state.SkipWithError("read failed");
        ratios.push_back(b / a);
        state.SetIterationTime(a + b);
    }
    // Sorting puts the least ratio first and the median in the middle: with nine passes, 9 / 2 = 4
    // is the fifth value.
    std::sort(ratios.begin(), ratios.end());
    state.counters["ratio_min"] = ratios.front();
    state.counters["ratio_median"] = ratios[ratios.size() / 2];
}
// The pass count is fixed at nine, an odd number, so that one ratio is the true median. The name
// makes a filter on BM_OpenWithSnapPoints select this benchmark too.
BENCHMARK(BM_OpenLinearly)->Name("BM_OpenWithSnapPoints/200000_over_50000")->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

}  // namespace

// Written out in place of BENCHMARK_MAIN so that the sized drawings, kept for the whole run, can
// be deleted at the end.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Initialize has taken out the flags it knows; anything left over ends the program before a
    // benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The sizes must match those the benchmarks ask for. A filtered run may not have made them
    // all; removing an absent file just fails, and the result is ignored.
    for (int entities : {50000, 100000, 200000})
        std::remove(SizedBenchFile(entities).c_str());
    return 0;
}
