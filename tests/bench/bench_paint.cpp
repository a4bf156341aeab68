// A full paint of a large plan: 20,000 entities (rooms, walls, fittings,
// lines, texts, hatches) added through the document's add services, painted
// by the view's OnDraw into a 1920 x 1080 image with the whole plan in view,
// at the reference zoom and zoomed in; beside it the same number of plain
// lines drawn straight through the device context. The last lines printed
// give each paint's time and its ratio to the plain lines.
//
//   bench_paint
//   bench_paint --benchmark_filter=OnDraw/reference

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "model/entity.h"
#include "model/quorvel2_doc.h"
#include "model/room_info.h"
#include "model/settings_globals.h"
#include "platform/bitmap.h"
#include "platform/dc.h"
#include "platform/gui_test_support.h"
#include "view/quorvel_view.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kEntities = 20000;

// Mean seconds per paint, by benchmark, for the ratios printed at the end.
std::map<std::string, double>& Means()
{
    static std::map<std::string, double> means;
    return means;
}

// The plan: a grid of cells, each a room with four walls, a door, eight
// lines, four texts and two hatches (20 entities per cell).
struct Plan {
    std::unique_ptr<CQuorvel2Doc> doc;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    int added = 0;
};

Plan& ThePlan()
{
    static Plan plan = [] {
        Plan p;
        qv::EnsureGuiForTests();
        static const std::string folder = std::filesystem::temp_directory_path().string() + "/qvbench-paint";
        std::filesystem::create_directories(folder);
        TheRoomInfoList.Clear();
        InitSettingsGlobals(folder, folder + "/parts");
        p.doc = std::make_unique<CQuorvel2Doc>();
        CQuorvel2Doc& d = *p.doc;
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> off(200.0f, 3400.0f);
        const float cell = 4550.0f;
        const int cells = kEntities / 20;
        const int columns = 40;
        const float x0 = 20000.0f, y0 = 20000.0f;
        for (int c = 0; c < cells; ++c) {
            const float x = x0 + (c % columns) * cell, y = y0 + (c / columns) * cell;
            const float s = 3640.0f;
            {
                EntityAttr a;
                a.type = kEntityRoomRect;
                a.word2 = 12;
                a.word3 = static_cast<std::int16_t>(1 + c % 3);
                a.valueCount = 10;
                const float v[] = {x, y, x + s, y, x + s, y + s, x, y + s, x, y};
                const std::int16_t tags[] = {10, 20, 10, 20, 10, 20, 10, 20, 10, 20};
                // "洋室" (western-style room)
                p.added += d.AddRoomEntity(a, "\x97\x6d\x8e\xba", 0, 0x80C0FF, 150, 2400, 13.2f, x + 600, y + 1600,
                                           340, tags, v) != nullptr;
            }
            const float corners[5][2] = {{x, y}, {x + s, y}, {x + s, y + s}, {x, y + s}, {x, y}};
            for (int w = 0; w < 4; ++w) {
                EntityAttr a;
                a.type = kEntityWall;
                a.valueCount = 4;
                const float v[] = {corners[w][0], corners[w][1], corners[w + 1][0], corners[w + 1][1]};
                p.added += d.AddCompositeEntity(v, a, 0x404040, 150, 2400) != nullptr;
            }
            {
                EntityAttr a;
                a.type = 120;  // a door in the bottom wall
                a.valueCount = 4;
                const float v[] = {x + 900, y, x + 1700, y};
                p.added += d.AddCompositeEntity(v, a, 0, 150, 2000) != nullptr;
            }
            for (int i = 0; i < 8; ++i) {
                EntityAttr a;
                a.type = kEntityLine;
                a.word3 = static_cast<std::int16_t>((i % 3) * 10 + i % 4);  // solid, dotted, dashed
                a.valueCount = 4;
                const std::int16_t tags[] = {kTagX, kTagY, kTagX2, kTagY2};
                const float v[] = {x + off(rng), y + off(rng), x + off(rng), y + off(rng)};
                p.added += d.AddEntity(a, tags, 0x000080, v, nullptr, nullptr) != nullptr;
            }
            for (int i = 0; i < 4; ++i) {
                EntityAttr a;
                a.type = kEntityText;
                a.valueCount = 5;
                const std::int16_t tags[] = {kTagX, kTagY, kTagHeight, kTagWidth, kTagAngle};
                const float v[] = {x + 300, y + 400 + 700 * i, 250, 250, 0};
                // "寸法" (dimension) and a number
                const char* texts[] = {"\x90\xa1\x96\x40", "3640", "W910", "\x95\xbd\x96\xca\x90\x7d"};
                p.added += d.AddEntity(a, tags, 0, v, texts[i], nullptr) != nullptr;
            }
            for (int i = 0; i < 2; ++i) {
                EntityAttr a;
                a.type = kEntityHatch;
                a.subtype = static_cast<std::int16_t>(i == 0 ? 1 : 2);
                a.valueCount = 15;
                const float hx = x + 1900 + 800 * i, hy = y + 2600, hs = 700;
                const std::int16_t tags[] = {4, 0, 0, 60, 61, 62, 63, 10, 20, 10, 20, 10, 20, 10, 20};
                const float v[] = {100, 100, 45, hx, hy, hx + hs, hy + hs, hx, hy, hx + hs, hy, hx + hs, hy + hs, hx,
                                   hy + hs};
                p.added += d.AddEntity(a, tags, 0x008000, v, nullptr, nullptr) != nullptr;
            }
        }
        p.minX = x0 - 500;
        p.minY = y0 - 500;
        p.maxX = x0 + columns * cell;
        p.maxY = y0 + ((cells + columns - 1) / columns) * cell;
        return p;
    }();
    return plan;
}

// A view of the plan on a 1920 x 1080 image, at `zoom` with the model point
// (x, y) at the image's top-left corner.
CQuorvelView MakeView(float zoom, float x, float y)
{
    Plan& plan = ThePlan();
    CQuorvelView view;
    view.entities = &plan.doc->m_entities;
    view.snaps = &plan.doc->m_snaps;
    view.zoom = zoom;
    view.totalWidth = static_cast<int>(kExtentX * zoom / view.scale);
    view.totalHeight = static_cast<int>(kExtentY * zoom / view.scale);
    view.gridOn = 0;
    int sx, sy;
    view.WorldToScreen(x, y, &sx, &sy);
    view.panX = sx;
    view.panY = -sy;
    return view;
}

void Record(benchmark::State& state, const std::string& name, double seconds)
{
    const double mean = seconds / static_cast<double>(state.iterations());
    Means()[name] = mean;
    state.counters["ms_per_paint"] = mean * 1e3;
    state.counters["entities"] = ThePlan().added;
}

void OnDraw(benchmark::State& state, const char* name, float zoom, bool whole)
{
    Plan& plan = ThePlan();
    qv::Bitmap image(kWidth, kHeight);
    std::unique_ptr<qv::Dc> dc = qv::CreateBitmapDc(image);
    float x = plan.minX, y = plan.maxY;
    if (whole) {
        // The zoom at which the whole plan fits the image.
        zoom = std::min(kWidth / (plan.maxX - plan.minX), kHeight / (plan.maxY - plan.minY)) * kDefaultScale;
    } else {
        // A part of the plan in the middle.
        x = (plan.minX + plan.maxX) / 2;
        y = (plan.minY + plan.maxY) / 2;
    }
    CQuorvelView view = MakeView(zoom, x, y);
    double seconds = 0;
    for (auto _ : state) {
        image.Fill(0xFFFFFF);
        auto start = std::chrono::steady_clock::now();
        view.OnDraw(*dc);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    Record(state, name, seconds);
}

void PlainLines(benchmark::State& state)
{
    qv::Bitmap image(kWidth, kHeight);
    std::unique_ptr<qv::Dc> dc = qv::CreateBitmapDc(image);
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> px(0, kWidth - 1), py(0, kHeight - 1), off(-40, 40);
    std::vector<qv::Point> ends;
    for (int i = 0; i < kEntities; ++i) {
        int x = px(rng), y = py(rng);
        ends.push_back({x, y});
        ends.push_back({x + off(rng), y + off(rng)});
    }
    double seconds = 0;
    for (auto _ : state) {
        image.Fill(0xFFFFFF);
        auto start = std::chrono::steady_clock::now();
        qv::Pen old = dc->SelectPen(qv::Pen::Create(qv::PS_SOLID, 1, 0x000080));
        for (std::size_t i = 0; i < ends.size(); i += 2) {
            dc->MoveTo(ends[i].x, ends[i].y);
            dc->LineTo(ends[i + 1].x, ends[i + 1].y);
        }
        dc->SelectPen(old);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    Record(state, "plain_lines", seconds);
}

BENCHMARK(PlainLines)->Name("PlainLines")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OnDraw, whole, "whole", 0.0f, true)->Name("OnDraw/whole")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OnDraw, reference, "reference", kReferenceZoom, false)
    ->Name("OnDraw/reference")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OnDraw, zoomed, "zoomed_in_x4", 4 * kReferenceZoom, false)
    ->Name("OnDraw/zoomed_in_x4")
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto& means = Means();
    auto plain = means.find("plain_lines");
    for (const auto& [name, mean] : means) {
        if (name == "plain_lines")
            continue;
        std::printf("OnDraw %-14s %8.2f ms", name.c_str(), mean * 1e3);
        if (plain != means.end() && plain->second > 0)
            std::printf("   plain lines %7.2f ms   ratio %.2f", plain->second * 1e3, mean / plain->second);
        std::printf("\n");
    }
    return 0;
}
