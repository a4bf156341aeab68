// Reading a DXF of 200,000 LINE entities (about 21 MB, as another CAD
// program writes it) into an entity list, beside dxflib parsing the same
// file in the same run; the whole import (read, centring, snap points); and
// the memory a read drawing holds per line at three sizes. At the end the
// times side by side and their ratio.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "dl_creationadapter.h"
#include "dl_dxf.h"
#include "exchange/dxf_reader.h"
#include "model/entity_list.h"
#include "model/snap_list.h"
#include "platform/file.h"

namespace {

constexpr int kLines = 200000;

std::string BenchFile(int lines)
{
    return (std::filesystem::temp_directory_path() / ("bench_dxf_" + std::to_string(lines) + ".dxf")).string();
}

// Lines of 910 by 455 mm on a grid, with handles, layer and z values, in
// decimals: some 105 bytes each. Made once per size.
const std::string& MakeFile(int lines)
{
    static std::map<int, std::string> made;
    auto it = made.find(lines);
    if (it != made.end())
        return it->second;
    std::string text = "  0\nSECTION\n  2\nHEADER\n  9\n$LTSCALE\n 40\n100.0\n  0\nENDSEC\n"
                       "  0\nSECTION\n  2\nENTITIES\n";
    char buffer[256];
    for (int i = 0; i < lines; ++i) {
        const double x = (i % 500) * 1000.0 + 0.1234, y = (i / 500) * 1000.0 + 0.5678;
        std::snprintf(buffer, sizeof buffer,
                      "  0\nLINE\n  5\n%X\n  8\n0\n 10\n%.4f\n 20\n%.4f\n 30\n0.0\n 11\n%.4f\n 21\n%.4f\n 31\n0.0\n",
                      0x100000 + i, x, y, x + 910.0, y + 455.0);
        text += buffer;
    }
    text += "  0\nENDSEC\n  0\nEOF\n";
    const std::string path = BenchFile(lines);
    qv::WriteFileAtomically(path, text.data(), text.size());
    return made.emplace(lines, path).first->second;
}

struct Times {
    double ours = 0, dxflib = 0, import = 0, snaps = 0;
} g_times;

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
        g_times.ours = Seconds(start);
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
        g_times.dxflib = Seconds(start);
        benchmark::DoNotOptimize(counter.sum);
    }
}
BENCHMARK(BM_DxflibParse)->Unit(benchmark::kMillisecond)->Iterations(5);

// What the open command does: the read centred at the user origin into the
// document's list, whose snap list is attached to it, then the snap points
// of every entity collected in list order.
void BM_ImportDxf(benchmark::State& state)
{
    const std::string& path = MakeFile(kLines);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        EntityList list;
        SnapList snaps;
        AttachSnapListToEntityList(&snaps, &list);
        DxfFileState s;
        if (ReadDxfFile(&s, path, 1, &list) != 0)
            state.SkipWithError("read failed");
        const auto collect = std::chrono::steady_clock::now();
        ClearSnapList(&snaps);
        for (Entity* e = list.head; e; e = e->next)
            CollectSnapPoints(&snaps, e);
        g_times.import = Seconds(start);
        g_times.snaps = Seconds(collect);
        benchmark::DoNotOptimize(snaps.head);
        state.PauseTiming();
        ClearSnapList(&snaps);
        AttachSnapListToEntityList(&snaps, nullptr);
        FreeAllEntities(&list);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportDxf)->Unit(benchmark::kMillisecond)->Iterations(3);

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
    if (g_times.ours > 0 && g_times.dxflib > 0)
        std::printf("\n200,000 lines: ours %.1f ms, dxflib %.1f ms, dxflib / ours %.2f; whole import %.1f ms"
                    " (of which the snap points %.1f ms)\n",
                    g_times.ours * 1000, g_times.dxflib * 1000, g_times.dxflib / g_times.ours, g_times.import * 1000,
                    g_times.snaps * 1000);
    for (int lines : {50000, 100000, kLines})
        std::remove(BenchFile(lines).c_str());
    return 0;
}
