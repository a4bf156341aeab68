// Reading a DXF of 200,000 LINE entities (about 21 MB, as another CAD
// program writes it) into an entity list, beside dxflib parsing the same
// file in the same run; the whole import (read, centring, snap points) of
// two files: lines on a grid, none touching another, and lines that cross
// their neighbours, whose crossings are snap points too; and the memory a
// read drawing holds per line at three sizes. At the end the medians of
// the times side by side, their ratio, and what the snap points of each
// import cost.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "dl_creationadapter.h"
#include "dl_dxf.h"
#include "exchange/dxf_reader.h"
#include "model/entity_list.h"
#include "model/snap_list.h"
#include "platform/file.h"
#include "tests/bench/bench_lines_dxf.h"
#include "tests/bench/bench_median.h"

namespace {

constexpr int kLines = 200000;

enum class Layout { grid, crossing };

std::string BenchFile(Layout layout, int lines)
{
    const char* kind = layout == Layout::grid ? "grid" : "crossing";
    return (std::filesystem::temp_directory_path() / ("bench_dxf_" + std::string(kind) + "_" +
                                                      std::to_string(lines) + ".dxf"))
        .string();
}

// Made once per layout and size (tests/bench/bench_lines_dxf.h).
const std::string& MakeFile(int lines, Layout layout = Layout::grid)
{
    static std::map<std::pair<Layout, int>, std::string> made;
    auto it = made.find({layout, lines});
    if (it != made.end())
        return it->second;
    const std::string text = bench::LinesDxfText(
        lines, layout == Layout::grid ? bench::LinesLayout::grid : bench::LinesLayout::crossing);
    const std::string path = BenchFile(layout, lines);
    qv::WriteFileAtomically(path, text.data(), text.size());
    return made.emplace(std::make_pair(layout, lines), path).first->second;
}

// Every iteration's time, by what was timed, for the medians at the end.
std::map<std::string, std::vector<double>>& Times()
{
    static std::map<std::string, std::vector<double>> times;
    return times;
}

using bench::Median;

// The snap points of the last import of each file and the heap they hold.
struct SnapCost {
    std::size_t nodes = 0;
    double bytesPerNode = 0;
};
std::map<std::string, SnapCost>& SnapCosts()
{
    static std::map<std::string, SnapCost> costs;
    return costs;
}

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ReadDxf(benchmark::State& state)
{
    const std::string& path = MakeFile(kLines);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        EntityList list;
        DxfFileState s;
        if (ReadDxfFile(&s, path, 0, &list) != 0 || s.entityCount != kLines)
            state.SkipWithError("read failed");
        Times()["ours"].push_back(Seconds(start));
        benchmark::DoNotOptimize(list.head);
        state.PauseTiming();
        FreeAllEntities(&list);
        state.ResumeTiming();
    }
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
}
BENCHMARK(BM_ReadDxf)->Unit(benchmark::kMillisecond)->Iterations(5);

class LineCounter : public DL_CreationAdapter {
public:
    void addLine(const DL_LineData& line) override
    {
        ++lines;
        sum += line.x1;
    }
    int lines = 0;
    double sum = 0;
};

void BM_DxflibParse(benchmark::State& state)
{
    const std::string& path = MakeFile(kLines);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        LineCounter counter;
        DL_Dxf dxf;
        if (!dxf.in(path, &counter) || counter.lines != kLines)
            state.SkipWithError("dxflib failed");
        Times()["dxflib"].push_back(Seconds(start));
        benchmark::DoNotOptimize(counter.sum);
    }
}
BENCHMARK(BM_DxflibParse)->Unit(benchmark::kMillisecond)->Iterations(5);

// What the open command does: the read centred at the user origin into a
// list, then the snap points of every entity built at once.
void BM_ImportDxf(benchmark::State& state, Layout layout)
{
    const int lines = static_cast<int>(state.range(0));
    const std::string& path = MakeFile(lines, layout);
    const std::string name =
        std::string(layout == Layout::grid ? "grid " : "crossing ") + std::to_string(lines / 1000) + "k";
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        EntityList list;
        SnapList snaps;
        DxfFileState s;
        if (ReadDxfFile(&s, path, 1, &list) != 0)
            state.SkipWithError("read failed");
        const auto collect = std::chrono::steady_clock::now();
        const std::size_t before = mallinfo2().uordblks;
        BuildSnapList(&snaps, &list);
        Times()["import " + name].push_back(Seconds(start));
        Times()["snap points " + name].push_back(Seconds(collect));
        benchmark::DoNotOptimize(snaps.head);
        state.PauseTiming();
        SnapCost& cost = SnapCosts()[name];
        cost.nodes = 0;
        for (const SnapPoint* p = snaps.head; p != nullptr; p = p->next)
            ++cost.nodes;
        cost.bytesPerNode = static_cast<double>(mallinfo2().uordblks - before) / static_cast<double>(cost.nodes);
        ClearSnapList(&snaps);
        FreeAllEntities(&list);
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_ImportDxf, grid, Layout::grid)->Arg(100000)->Arg(kLines)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_ImportDxf, crossing, Layout::crossing)
    ->Arg(kLines)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The heap a read drawing holds, per line of the file: the same at every
// size when it grows linearly.
void BM_ReadDxfMemory(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    const std::string& path = MakeFile(lines);
    double bytesPerLine = 0;
    for (auto _ : state) {
        const std::size_t before = mallinfo2().uordblks;
        EntityList list;
        DxfFileState s;
        ReadDxfFile(&s, path, 0, &list);
        bytesPerLine = static_cast<double>(mallinfo2().uordblks - before) / lines;
        state.PauseTiming();
        FreeAllEntities(&list);
        state.ResumeTiming();
    }
    state.counters["heap bytes/line"] = bytesPerLine;
}
BENCHMARK(BM_ReadDxfMemory)->Arg(50000)->Arg(100000)->Arg(kLines)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto& times = Times();
    const auto median = [&times](const std::string& name) {
        auto it = times.find(name);
        return it == times.end() ? 0.0 : Median(it->second);
    };
    std::printf("\nMedians:\n");
    if (median("ours") > 0 && median("dxflib") > 0)
        std::printf("200,000 lines read: ours %.1f ms, dxflib %.1f ms, dxflib / ours %.2f\n", median("ours") * 1000,
                    median("dxflib") * 1000, median("dxflib") / median("ours"));
    for (const auto& [name, cost] : SnapCosts())
        std::printf("import %-13s %7.1f ms, of which the snap points %7.1f ms (%zu points, %.1f heap bytes each)\n",
                    name.c_str(), median("import " + name) * 1000, median("snap points " + name) * 1000, cost.nodes,
                    cost.bytesPerNode);
    for (Layout layout : {Layout::grid, Layout::crossing}) {
        for (int lines : {50000, 100000, kLines})
            std::remove(BenchFile(layout, lines).c_str());
    }
    return 0;
}
