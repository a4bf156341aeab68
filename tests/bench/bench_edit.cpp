// Box-select of everything with the move tool and the move itself, through
// the real program (frame, view and tools, offscreen), on plans of 10,000,
// 40,000 and 100,000 entities as bench_plan.h draws them. Each round: a
// whole repaint of the view (the reference), then the box dragged around the
// whole plan, the base clicked and the destination clicked (the move), then
// Edit/Undo and again (undo and redo of the move). The next round moves the
// plan back. The reference and the edits take turns (repaint, box, move,
// undo, repaint, box ...), so that they meet the same load of the machine:
// printed are each figure's least and median time and its ratio to the
// repaint just before it, and at the end how the 40,000 and 100,000 figures
// compare with those of 10,000.
//
//   bench_edit
//   bench_edit --benchmark_filter=10k

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/quorvel2_app.h"
#include "model/entity.h"
#include "model/quorvel2_doc.h"
#include "model/qvl_file.h"
#include "model/tool_settings.h"
#include "platform/keys.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/window_test_support.h"
#include "tests/bench/bench_median.h"
#include "tests/bench/bench_plan.h"
#include "tools/draw_tool.h"
#include "tools/move_tool.h"
#include "view/quorvel_view.h"

namespace {

constexpr int kMoveToolKind = 18;
constexpr int kRounds = 7;
// How far the destination lies from the base point, in device pixels.
constexpr int kMovePixels = 30;

struct Figures {
    std::vector<double> repaint, box, move, undo;
    int entities = 0;
};
std::map<int, Figures>& Timed()
{
    static std::map<int, Figures> timed;
    return timed;
}

using bench::Median;

double Min(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }

const std::string& Folder()
{
    static const std::string folder = [] {
        std::string f = std::filesystem::temp_directory_path().string() + "/qvbench-edit";
        std::filesystem::create_directories(f + "/home");
        return f;
    }();
    return folder;
}

template <class F>
double Seconds(F f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Click(qv::ViewWindow& w, qv::Point p)
{
    qv::test::MouseMove(w, p.x, p.y);
    qv::test::MouseMove(w, p.x, p.y);
    qv::test::MouseDown(w, qv::MouseButton::left, p.x, p.y);
    qv::test::MouseUp(w, qv::MouseButton::left, p.x, p.y);
}

void Drag(qv::ViewWindow& w, qv::Point from, qv::Point to)
{
    qv::test::MouseMove(w, from.x, from.y);
    qv::test::MouseDown(w, qv::MouseButton::left, from.x, from.y);
    for (int i = 1; i <= 4; ++i)
        qv::test::MouseMove(w, from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4, qv::kMkLButton);
    qv::test::MouseUp(w, qv::MouseButton::left, to.x, to.y);
}

void Edit(benchmark::State& state, int cells, int columns)
{
    bench::Plan plan = bench::DrawPlan(cells, columns, Folder());
    qv::MessageBoxHook previousBox = qv::SetMessageBoxHook([](const qv::MessageBoxRequest&) { return qv::kIdOk; });
    qv::test::EnsureApplication();
    // Saved and opened by the program, as a user opens a drawing.
    const std::string path = Folder() + "/plan-" + std::to_string(plan.entities) + ".qvl";
    if (WriteQvlFile(plan.doc->m_entities.head, path, QvlHeader()) != QvlResult::ok) {
        state.SkipWithError("cannot write the plan");
        return;
    }
    plan.doc.reset();
    auto app = std::make_unique<CQuorvel2App>();
    qv::UserEnvironment env;
    env.home = Folder() + "/home";
    if (!app->InitInstance({"/nologo", path}, env)) {
        state.SkipWithError("the program did not start");
        return;
    }
    qv::test::ProcessEvents();
    auto* view = dynamic_cast<CQuorvelView*>(app->View());
    view->gridOn = 0;
    ToolSettings::snapEnabled = 0;
    qv::test::ProcessEvents();

    // The plan over the middle three fifths of the client area.
    qv::ViewWindow& window = view->Window();
    const int cw = window.ClientWidth(), ch = window.ClientHeight();
    const double w = plan.maxX - plan.minX, h = plan.maxY - plan.minY;
    view->zoom = static_cast<float>(std::min(cw / w, ch / h) * 0.6 * view->scale);
    int sx, sy;
    view->WorldToScreen((plan.minX + plan.maxX) / 2, (plan.minY + plan.maxY) / 2, &sx, &sy);
    view->panX += sx - (view->scrollX + cw / 2);
    view->panY += (view->scrollY + ch / 2) - sy;
    view->PaintWindow();
    auto device = [view](float x, float y) {
        qv::Point p;
        view->WorldToScreen(x, y, &p.x, &p.y);
        view->ToDeviceXY(&p.x, &p.y);
        return p;
    };
    const qv::Point topLeft = device(plan.minX, plan.maxY), bottomRight = device(plan.maxX, plan.minY);
    const qv::Point boxFrom{topLeft.x - kMovePixels - 15, topLeft.y - 15};
    const qv::Point boxTo{bottomRight.x + kMovePixels + 15, bottomRight.y + 15};
    const qv::Point base{(topLeft.x + bottomRight.x) / 2, bottomRight.y + 60};
    const qv::Point away{base.x + kMovePixels, base.y};

    ToolKind = kMoveToolKind;
    ToolSubMode = 0;
    ToolStep = 0;
    Figures& f = Timed()[cells];
    f = Figures{};
    f.entities = plan.entities;
    bool there = false;
    for (auto _ : state) {
        f.repaint.push_back(Seconds([&] { view->PaintWindow(); }));
        f.box.push_back(Seconds([&] { Drag(window, boxFrom, boxTo); }));
        Click(window, there ? away : base);
        f.move.push_back(Seconds([&] { Click(window, there ? base : away); }));
        f.undo.push_back(Seconds([&] {
            qv::test::KeyOnView(window, 'Z', qv::kModControl);
            qv::test::KeyOnView(window, 'Z', qv::kModControl);
        }));
        qv::test::ProcessEvents();
        there = !there;
        state.SetIterationTime(f.box.back() + f.move.back());
    }
    if (ToolStep != 0)
        state.SkipWithError("the move tool did not come back to its first step");
    state.counters["repaint_ms"] = Median(f.repaint) * 1e3;
    state.counters["box_ms"] = Median(f.box) * 1e3;
    state.counters["move_ms"] = Median(f.move) * 1e3;
    state.counters["undo_redo_ms"] = Median(f.undo) * 1e3;
    state.counters["entities"] = plan.entities;
    app.reset();
    qv::test::ProcessEvents();
    qv::SetMessageBoxHook(previousBox);
    ToolStep = 0;
    ToolSettings::snapEnabled = 1;
}

void Print(const char* what, const std::vector<double>& v, const std::vector<double>& repaint)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < v.size() && i < repaint.size(); ++i)
        ratios.push_back(v[i] / repaint[i]);
    std::printf("  %-10s %10.1f %10.1f %10.2f %10.2f\n", what, Min(v) * 1e3, Median(v) * 1e3, Min(ratios),
                Median(ratios));
}

BENCHMARK_CAPTURE(Edit, 10k, 500, 25)->Name("MoveAll/10k")->UseManualTime()->Iterations(kRounds)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Edit, 40k, 2000, 50)->Name("MoveAll/40k")->UseManualTime()->Iterations(kRounds)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Edit, 100k, 5000, 100)->Name("MoveAll/100k")->UseManualTime()->Iterations(kRounds)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& [cells, f] : Timed()) {
        std::printf("\n%d entities (%zu rounds)   min ms  median ms  ratio min     median\n", f.entities,
                    f.repaint.size());
        Print("repaint", f.repaint, f.repaint);
        Print("box", f.box, f.repaint);
        Print("move", f.move, f.repaint);
        Print("undo+redo", f.undo, f.repaint);
    }
    const auto small = Timed().find(500);
    if (small != Timed().end())
        for (const auto& [cells, f] : Timed())
            if (cells != 500)
                std::printf("\n%d over 10k (medians): box %.2f, move %.2f, undo+redo %.2f, repaint %.2f\n",
                            f.entities, Median(f.box) / Median(small->second.box),
                            Median(f.move) / Median(small->second.move), Median(f.undo) / Median(small->second.undo),
                            Median(f.repaint) / Median(small->second.repaint));
    std::printf("ratio: a figure's time over that of the whole repaint just before it\n");
    return 0;
}
