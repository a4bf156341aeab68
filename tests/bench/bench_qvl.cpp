// Writing and reading a drawing file of 50,000 entities: lines, arcs, texts
// and rooms (each room with its outline and label), in memory and through a
// file.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "model/entity_list.h"
#include "model/qvl_file.h"
#include "model/snap_list.h"
#include "platform/cp932_literal.h"

namespace {

constexpr int kEntities = 50000;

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
void FillDrawing(EntityList& list)
{
    int count = 0;
    for (int i = 0; count < kEntities; ++i) {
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
            const std::vector<float> outline = {x, y, x + 910, y, x + 910, y + 910, x, y + 910};
            Add(list, 110, outline, {10, 20, 10, 20, 10, 20, 10, 20});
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
    EncodeQvlFile(list.head, Header(), bytes);
    for (auto _ : state) {
        EntityList back;
        QvlHeader h;
        if (DecodeQvlFile(bytes, &h, &back) != QvlResult::ok)
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(back.head);
    }
}
BENCHMARK(BM_DecodeQvl)->Unit(benchmark::kMillisecond);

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

// Opening as the document does it: the read, then the snap points of every
// entity collected again in list order.
void BM_ReadQvlFileWithSnapPoints(benchmark::State& state)
{
    EntityList list;
    FillDrawing(list);
    const std::string path = BenchFile();
    WriteQvlFile(list.head, path, Header());
    for (auto _ : state) {
        EntityList back;
        SnapList snaps;
        AttachSnapListToEntityList(&snaps, &back);
        QvlHeader h;
        if (ReadQvlFile(path, &h, &back) != QvlResult::ok)
            state.SkipWithError("read failed");
        for (Entity* e = back.head; e; e = e->next)
            CollectSnapPoints(&snaps, e);
        benchmark::DoNotOptimize(snaps.head);
        ClearSnapList(&snaps);
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_ReadQvlFileWithSnapPoints)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
