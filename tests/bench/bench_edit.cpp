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
// compare with those of 10,000. The same on a drawing of 100,000 crossing
// lines (each crossing its neighbours, about three crossings a line, as
// bench_dxf reads them), whose crossings are snap points.
//
// With --count=NAME (10k, 40k, 100k or crossing_100k) the rounds are not
// timed: run under `valgrind --tool=callgrind`, the third round's phases
// (repaint, box, move, undo+redo) are each dumped alone, so that callgrind
// counts each phase's instructions in a file of its own
// (callgrind.out.PID.N, its "desc: Trigger" line naming the phase).
//
//   bench_edit
//   bench_edit --benchmark_filter=10k
//   valgrind --tool=callgrind bench_edit --count=40k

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
#include "exchange/dxf_reader.h"
#include "model/entity.h"
#include "model/entity_list.h"
#include "model/quorvel2_doc.h"
#include "model/qvl_file.h"
#include "model/tool_settings.h"
#include "platform/file.h"
#include "platform/keys.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/window_test_support.h"
#include "tests/bench/bench_lines_dxf.h"
#include "tests/bench/bench_median.h"
#include "tests/bench/bench_plan.h"
#include "tools/draw_tool.h"
#include "tools/move_tool.h"
#include "view/quorvel_view.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define QV_HAVE_CALLGRIND 1
#endif

namespace {

constexpr int kRounds = 7;
// How far the destination lies from the base point, in device pixels.
constexpr int kMovePixels = 30;

struct Figures {
    std::vector<double> repaint, box, move, undo;
    int entities = 0;
};
std::map<std::string, Figures>& Timed()
{
    static std::map<std::string, Figures> timed;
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

// What a session edits: the plan of bench_plan.h (cells in rows of
// columns), or, with `crossing` set, `lines` crossing lines read from a DXF.
struct Drawing {
    const char* name = "";
    int cells = 0, columns = 0;
    int lines = 0;  // crossing lines, for a crossing drawing
};

// The drawing saved as an own drawing file at `path`; its extent and count.
bool SaveDrawing(const Drawing& d, const std::string& path, float* minX, float* minY, float* maxX, float* maxY,
                 int* entities)
{
    if (d.lines == 0) {
        bench::Plan plan = bench::DrawPlan(d.cells, d.columns, Folder());
        *minX = plan.minX, *minY = plan.minY, *maxX = plan.maxX, *maxY = plan.maxY;
        *entities = plan.entities;
        return WriteQvlFile(plan.doc->m_entities.head, path, QvlHeader()) == QvlResult::ok;
    }
    bench::InitSettings(Folder());
    const std::string dxf = Folder() + "/crossing.dxf";
    const std::string text = bench::LinesDxfText(d.lines, bench::LinesLayout::crossing);
    if (!qv::WriteFileAtomically(dxf, text.data(), text.size()))
        return false;
    EntityList list;
    DxfFileState state;
    if (ReadDxfFile(&state, dxf, 1, &list) != 0)
        return false;
    std::filesystem::remove(dxf);
    *minX = *minY = 1e30f;
    *maxX = *maxY = -1e30f;
    *entities = 0;
    for (const Entity* e = list.head; e; e = e->next, ++*entities)
        for (std::size_t i = 0; i + 1 < e->values.size() && i < 4; i += 2) {
            *minX = std::min(*minX, e->values[i]), *maxX = std::max(*maxX, e->values[i]);
            *minY = std::min(*minY, e->values[i + 1]), *maxY = std::max(*maxY, e->values[i + 1]);
        }
    return WriteQvlFile(list.head, path, QvlHeader()) == QvlResult::ok;
}

// The program started with the drawing opened, the view framed on it, the
// move tool chosen; Round() does one round's steps, each through `phase`.
class Session {
public:
    explicit Session(const Drawing& d) : drawing_(d) {}
    ~Session()
    {
        app_.reset();
        qv::test::ProcessEvents();
        if (hooked_)
            qv::SetMessageBoxHook(previousBox_);
        ToolStep = 0;
        ToolSettings::snapEnabled = 1;
    }

    // Empty, or what went wrong.
    std::string Start()
    {
        previousBox_ = qv::SetMessageBoxHook([](const qv::MessageBoxRequest&) { return qv::kIdOk; });
        hooked_ = true;
        qv::test::EnsureApplication();
        // Saved and opened by the program, as a user opens a drawing.
        const std::string path = Folder() + "/" + drawing_.name + ".qvl";
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
        if (!SaveDrawing(drawing_, path, &minX, &minY, &maxX, &maxY, &entities))
            return "cannot write the drawing";
        app_ = std::make_unique<CQuorvel2App>();
        qv::UserEnvironment env;
        env.home = Folder() + "/home";
        if (!app_->InitInstance({"/nologo", path}, env))
            return "the program did not start";
        qv::test::ProcessEvents();
        view_ = dynamic_cast<CQuorvelView*>(app_->View());
        view_->gridOn = 0;
        ToolSettings::snapEnabled = 0;
        qv::test::ProcessEvents();

        // The drawing over the middle three fifths of the client area.
        qv::ViewWindow& window = view_->Window();
        const int cw = window.ClientWidth(), ch = window.ClientHeight();
        const double w = maxX - minX, h = maxY - minY;
        view_->zoom = static_cast<float>(std::min(cw / w, ch / h) * 0.6 * view_->scale);
        int sx, sy;
        view_->WorldToScreen((minX + maxX) / 2, (minY + maxY) / 2, &sx, &sy);
        view_->panX += sx - (view_->scrollX + cw / 2);
        view_->panY += (view_->scrollY + ch / 2) - sy;
        view_->PaintWindow();
        auto device = [this](float x, float y) {
            qv::Point p;
            view_->WorldToScreen(x, y, &p.x, &p.y);
            view_->ToDeviceXY(&p.x, &p.y);
            return p;
        };
        const qv::Point topLeft = device(minX, maxY), bottomRight = device(maxX, minY);
        boxFrom_ = {topLeft.x - kMovePixels - 15, topLeft.y - 15};
        boxTo_ = {bottomRight.x + kMovePixels + 15, bottomRight.y + 15};
        base_ = {(topLeft.x + bottomRight.x) / 2, bottomRight.y + 60};
        away_ = {base_.x + kMovePixels, base_.y};
        ToolKind = kToolKindMove;
        ToolSubMode = kMoveRowMove;
        ToolStep = 0;
        return {};
    }

    // The whole repaint, the box, the move and undo+redo, each as
    // phase(name, steps); the next round moves the drawing back.
    template <class Phase>
    void Round(Phase&& phase)
    {
        qv::ViewWindow& window = view_->Window();
        phase("repaint", [&] { view_->PaintWindow(); });
        phase("box", [&] { Drag(window, boxFrom_, boxTo_); });
        Click(window, there_ ? away_ : base_);
        phase("move", [&] { Click(window, there_ ? base_ : away_); });
        phase("undo+redo", [&] {
            qv::test::KeyOnView(window, 'Z', qv::kModControl);
            qv::test::KeyOnView(window, 'Z', qv::kModControl);
        });
        qv::test::ProcessEvents();
        there_ = !there_;
    }

    int entities = 0;

private:
    Drawing drawing_;
    std::unique_ptr<CQuorvel2App> app_;
    CQuorvelView* view_ = nullptr;
    qv::MessageBoxHook previousBox_;
    bool hooked_ = false;
    qv::Point boxFrom_, boxTo_, base_, away_;
    bool there_ = false;
};

void Edit(benchmark::State& state, Drawing d)
{
    Session session(d);
    const std::string failed = session.Start();
    if (!failed.empty()) {
        state.SkipWithError(failed.c_str());
        return;
    }
    Figures& f = Timed()[d.name];
    f = Figures{};
    f.entities = session.entities;
    for (auto _ : state) {
        session.Round([&f](const std::string& name, auto steps) {
            std::vector<double>& v = name == "repaint" ? f.repaint : name == "box" ? f.box : name == "move" ? f.move : f.undo;
            v.push_back(Seconds(steps));
        });
        state.SetIterationTime(f.box.back() + f.move.back());
    }
    if (ToolStep != 0)
        state.SkipWithError("the move tool did not come back to its first step");
    state.counters["repaint_ms"] = Median(f.repaint) * 1e3;
    state.counters["box_ms"] = Median(f.box) * 1e3;
    state.counters["move_ms"] = Median(f.move) * 1e3;
    state.counters["undo_redo_ms"] = Median(f.undo) * 1e3;
    state.counters["entities"] = f.entities;
}

const Drawing kDrawings[] = {
    {"10k", 500, 25, 0},
    {"40k", 2000, 50, 0},
    {"100k", 5000, 100, 0},
    {"crossing_100k", 0, 0, 100000},
};

// Three rounds, the third one's phases each dumped alone for callgrind.
int Count(const std::string& name)
{
    const Drawing* d = nullptr;
    for (const Drawing& k : kDrawings)
        if (name == k.name)
            d = &k;
    if (d == nullptr) {
        std::fprintf(stderr, "no drawing %s\n", name.c_str());
        return 1;
    }
    Session session(*d);
    const std::string failed = session.Start();
    if (!failed.empty()) {
        std::fprintf(stderr, "%s\n", failed.c_str());
        return 1;
    }
    for (int round = 0; round < 3; ++round) {
        session.Round([round](const std::string& phase, auto steps) {
            const bool counted = round == 2;
#ifdef QV_HAVE_CALLGRIND
            if (counted)
                CALLGRIND_ZERO_STATS;
#endif
            const double s = Seconds(steps);
#ifdef QV_HAVE_CALLGRIND
            if (counted)
                CALLGRIND_DUMP_STATS_AT(phase.c_str());
#endif
            if (counted)
                std::printf("%-10s %10.1f ms\n", phase.c_str(), s * 1e3);
        });
    }
    std::printf("%d entities; the phases of the third round were dumped alone%s\n", session.entities,
#ifdef QV_HAVE_CALLGRIND
                ""
#else
                " (not: built without valgrind's headers)"
#endif
    );
    return 0;
}

void Print(const char* what, const std::vector<double>& v, const std::vector<double>& repaint)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < v.size() && i < repaint.size(); ++i)
        ratios.push_back(v[i] / repaint[i]);
    std::printf("  %-10s %10.1f %10.1f %10.2f %10.2f\n", what, Min(v) * 1e3, Median(v) * 1e3, Min(ratios),
                Median(ratios));
}

BENCHMARK_CAPTURE(Edit, 10k, kDrawings[0])->Name("MoveAll/10k")->UseManualTime()->Iterations(kRounds)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Edit, 40k, kDrawings[1])->Name("MoveAll/40k")->UseManualTime()->Iterations(kRounds)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Edit, 100k, kDrawings[2])->Name("MoveAll/100k")->UseManualTime()->Iterations(kRounds)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Edit, crossing_100k, kDrawings[3])
    ->Name("MoveAll/crossing_100k")
    ->UseManualTime()
    ->Iterations(kRounds)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::string(argv[1]).rfind("--count=", 0) == 0)
        return Count(std::string(argv[1]).substr(8));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& [name, f] : Timed()) {
        std::printf("\n%s: %d entities (%zu rounds)   min ms  median ms  ratio min     median\n", name.c_str(),
                    f.entities, f.repaint.size());
        Print("repaint", f.repaint, f.repaint);
        Print("box", f.box, f.repaint);
        Print("move", f.move, f.repaint);
        Print("undo+redo", f.undo, f.repaint);
    }
    const auto small = Timed().find("10k");
    if (small != Timed().end())
        for (const auto& [name, f] : Timed())
            if (name != "10k" && name != "crossing_100k")
                std::printf("\n%d over 10k (medians): box %.2f, move %.2f, undo+redo %.2f, repaint %.2f\n",
                            f.entities, Median(f.box) / Median(small->second.box),
                            Median(f.move) / Median(small->second.move), Median(f.undo) / Median(small->second.undo),
                            Median(f.repaint) / Median(small->second.repaint));
    std::printf("ratio: a figure's time over that of the whole repaint just before it\n");
    return 0;
}
