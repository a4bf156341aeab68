// Full paints of a large plan through the view's OnDraw into a 1920 x 1080
// image, with the grid shown: 20,000 entities (each cell a room with four
// walls, a door, eight lines, four texts and two hatches) as just drawn
// through the document's add services and as opened from a saved file, and
// a plan of five times the mix (100,000 entities) built the same two ways;
// each at the reference zoom, with the whole plan in view and zoomed in four
// times. Each paint is timed beside as many plain lines drawn straight
// through the device context, the two in turn (lines, paint, lines,
// paint ...), so that both meet the same load of the machine: what is
// printed is the ratio of each paint to the lines drawn just before it, its
// least and its median over the pairs. Last, the time from the program's
// start with a saved 20,000-entity plan to its first picture: the program
// runs as a child process of this one (this binary, started again in that
// role) and ends once its window is shown and painted.
//
// With --count=NAME (drawn_20k, opened_20k, drawn_100k or opened_100k)
// nothing is timed by the clock: run under `valgrind --tool=callgrind`, the
// plain lines and the paints of the three framings are each done three
// times in turn, and those of the third time each dumped alone, so that
// callgrind counts each phase's instructions in a file of its own
// (callgrind.out.PID.N, its "desc: Trigger" line naming the phase; the
// lines come first, as "lines").
//
//   bench_paint
//   bench_paint --benchmark_filter='OnDraw/drawn_20k'
//   bench_paint --benchmark_filter=FirstPicture
//   valgrind --tool=callgrind bench_paint --count=drawn_20k

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/quorvel2_app.h"
#include "model/entity.h"
#include "model/quorvel2_doc.h"
#include "model/qvl_file.h"
#include "model/room_info.h"
#include "model/settings_globals.h"
#include "platform/application.h"
#include "platform/bitmap.h"
#include "platform/cp932_literal.h"
#include "platform/dc.h"
#include "platform/gui_test_support.h"
#include "platform/paths.h"
#include "tests/bench/bench_median.h"
#include "tests/bench/bench_plan.h"
#include "view/quorvel_view.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define QV_HAVE_CALLGRIND 1
#endif

namespace {

using bench::DrawPlan;
using bench::kEntitiesPerCell;
using bench::Plan;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr char kFirstPictureRole[] = "--first-picture-of";

// The pairs of each paint (its time and that of the plain lines drawn just
// before it), by benchmark, for the table printed at the end.
struct Pairs {
    std::vector<double> paint, lines;
    int entities = 0;
};
std::map<std::string, Pairs>& Timed()
{
    static std::map<std::string, Pairs> timed;
    return timed;
}

// Each paint and its lines, this many times in turn.
constexpr int kPairs = 21;

using bench::Median;

const std::string& Folder()
{
    static const std::string folder = [] {
        std::string f = std::filesystem::temp_directory_path().string() + "/qvbench-paint";
        std::filesystem::create_directories(f);
        return f;
    }();
    return folder;
}

// The drawn plan saved to `path`.
void SavePlan(const Plan& plan, const std::string& path)
{
    if (WriteQvlFile(plan.doc->m_entities.head, path, QvlHeader()) != QvlResult::ok) {
        std::fprintf(stderr, "bench_paint: cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

// The same plan saved and opened again by a new document, as a user opens
// a drawing: its entities are made in file order.
Plan OpenPlan(const Plan& drawn, const std::string& name)
{
    const std::string path = Folder() + "/" + name + ".qvl";
    SavePlan(drawn, path);
    Plan p;
    p.doc = std::make_unique<CQuorvel2Doc>();
    if (!p.doc->OnOpenDocument(path)) {
        std::fprintf(stderr, "bench_paint: cannot open %s\n", path.c_str());
        std::exit(1);
    }
    p.entities = drawn.entities;
    for (const Entity* e = p.doc->m_entities.head; e; e = e->next)
        ++p.listed;
    p.minX = drawn.minX;
    p.minY = drawn.minY;
    p.maxX = drawn.maxX;
    p.maxY = drawn.maxY;
    return p;
}

// 1,000 cells in rows of 40 (20,000 entities added, with their children
// about 28,000 in the list); five times as many in rows of 100 (100,000).
Plan& Drawn20k()
{
    static Plan plan = DrawPlan(1000, 40, Folder());
    return plan;
}
Plan& Opened20k()
{
    static Plan plan = OpenPlan(Drawn20k(), "plan-20k");
    return plan;
}
Plan& Drawn100k()
{
    static Plan plan = DrawPlan(5000, 100, Folder());
    return plan;
}
Plan& Opened100k()
{
    static Plan plan = OpenPlan(Drawn100k(), "plan-100k");
    return plan;
}

// A view of the plan on a 1920 x 1080 image, at `zoom` with the model point
// (x, y) at the image's top-left corner, the grid shown.
CQuorvelView MakeView(Plan& plan, float zoom, float x, float y)
{
    CQuorvelView view;
    view.entities = &plan.doc->m_entities;
    view.snaps = &plan.doc->m_snaps;
    view.zoom = zoom;
    view.totalWidth = static_cast<int>(kExtentX * zoom / view.scale);
    view.totalHeight = static_cast<int>(kExtentY * zoom / view.scale);
    view.gridOn = 1;
    int sx, sy;
    view.WorldToScreen(x, y, &sx, &sy);
    view.panX = sx;
    view.panY = -sy;
    return view;
}

enum class Framing { reference, whole, zoomedIn };

// The view of the plan in one of the framings.
CQuorvelView FramedView(Plan& plan, Framing framing)
{
    float zoom = kReferenceZoom;
    float x = (plan.minX + plan.maxX) / 2, y = (plan.minY + plan.maxY) / 2;
    if (framing == Framing::whole) {
        // The zoom at which the whole plan fits the image.
        zoom = std::min(kWidth / (plan.maxX - plan.minX), kHeight / (plan.maxY - plan.minY)) * kDefaultScale;
        x = plan.minX;
        y = plan.maxY;
    } else if (framing == Framing::zoomedIn) {
        zoom = 4 * kReferenceZoom;
    }
    return MakeView(plan, zoom, x, y);
}

// `count` plain lines of up to 40 pixels each way, at random over the image.
const std::vector<qv::Point>& PlainLineEnds(int count)
{
    static std::map<int, std::vector<qv::Point>> made;
    std::vector<qv::Point>& ends = made[count];
    if (ends.empty()) {
        std::mt19937 rng(3);
        std::uniform_int_distribution<int> px(0, kWidth - 1), py(0, kHeight - 1), off(-40, 40);
        for (int i = 0; i < count; ++i) {
            int x = px(rng), y = py(rng);
            ends.push_back({x, y});
            ends.push_back({x + off(rng), y + off(rng)});
        }
    }
    return ends;
}

// The plain lines drawn through the device context.
void StrokePlainLines(qv::Dc& dc, const std::vector<qv::Point>& ends)
{
    qv::Pen old = dc.SelectPen(qv::Pen::Create(qv::PS_SOLID, 1, 0x000080));
    for (std::size_t i = 0; i < ends.size(); i += 2) {
        dc.MoveTo(ends[i].x, ends[i].y);
        dc.LineTo(ends[i + 1].x, ends[i + 1].y);
    }
    dc.SelectPen(old);
}

// The seconds the plain lines take on a white image.
double DrawPlainLines(qv::Bitmap& image, qv::Dc& dc, const std::vector<qv::Point>& ends)
{
    image.Fill(0xFFFFFF);
    auto start = std::chrono::steady_clock::now();
    StrokePlainLines(dc, ends);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void OnDraw(benchmark::State& state, const char* name, Plan& (*thePlan)(), Framing framing)
{
    Plan& plan = thePlan();
    qv::Bitmap image(kWidth, kHeight);
    std::unique_ptr<qv::Dc> dc = qv::CreateBitmapDc(image);
    CQuorvelView view = FramedView(plan, framing);
    const std::vector<qv::Point>& ends = PlainLineEnds(plan.entities);
    Pairs& pairs = Timed()[name];
    pairs = Pairs{};
    pairs.entities = plan.entities;
    for (auto _ : state) {
        pairs.lines.push_back(DrawPlainLines(image, *dc, ends));
        image.Fill(0xFFFFFF);
        auto start = std::chrono::steady_clock::now();
        view.OnDraw(*dc);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        pairs.paint.push_back(seconds);
        state.SetIterationTime(seconds);
    }
    std::vector<double> ratios;
    for (std::size_t i = 0; i < pairs.paint.size(); ++i)
        ratios.push_back(pairs.paint[i] / pairs.lines[i]);
    state.counters["ms_per_paint"] = Median(pairs.paint) * 1e3;
    state.counters["lines_ms"] = Median(pairs.lines) * 1e3;
    state.counters["ratio_min"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters["ratio_median"] = Median(ratios);
    state.counters["entities"] = plan.entities;
    state.counters["listed"] = plan.listed;
}

// The plain lines and the paints of the three framings of one plan, three
// times in turn, the third time's each dumped alone for callgrind.
int Count(const std::string& name)
{
    const struct {
        const char* name;
        Plan& (*plan)();
    } plans[] = {{"drawn_20k", Drawn20k}, {"opened_20k", Opened20k}, {"drawn_100k", Drawn100k},
                 {"opened_100k", Opened100k}};
    Plan& (*thePlan)() = nullptr;
    for (const auto& p : plans)
        if (name == p.name)
            thePlan = p.plan;
    if (thePlan == nullptr) {
        std::fprintf(stderr, "no plan %s\n", name.c_str());
        return 1;
    }
    Plan& plan = thePlan();
    qv::Bitmap image(kWidth, kHeight);
    std::unique_ptr<qv::Dc> dc = qv::CreateBitmapDc(image);
    const std::vector<qv::Point>& ends = PlainLineEnds(plan.entities);
    const struct {
        const char* name;
        Framing framing;
    } framings[] = {{"reference", Framing::reference}, {"whole", Framing::whole}, {"zoomed_in_x4", Framing::zoomedIn}};
    std::vector<CQuorvelView> views;
    for (const auto& f : framings)
        views.push_back(FramedView(plan, f.framing));
    for (int round = 0; round < 3; ++round) {
        const bool counted = round == 2;
        const auto phase = [&](const char* what, auto steps) {
#ifdef QV_HAVE_CALLGRIND
            if (counted)
                CALLGRIND_ZERO_STATS;
#endif
            const auto start = std::chrono::steady_clock::now();
            steps();
            const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
#ifdef QV_HAVE_CALLGRIND
            if (counted)
                CALLGRIND_DUMP_STATS_AT(what);
#endif
            if (counted)
                std::printf("%-14s %10.1f ms\n", what, s * 1e3);
        };
        // Each on a white image, filled before the phase begins.
        image.Fill(0xFFFFFF);
        phase("lines", [&] { StrokePlainLines(*dc, ends); });
        for (std::size_t i = 0; i < views.size(); ++i) {
            image.Fill(0xFFFFFF);
            phase(framings[i].name, [&] { views[i].OnDraw(*dc); });
        }
    }
    std::printf("%s: %d entities, %d listed; the third time's phases were dumped alone%s\n", name.c_str(),
                plan.entities, plan.listed,
#ifdef QV_HAVE_CALLGRIND
                ""
#else
                " (not: built without valgrind's headers)"
#endif
    );
    return 0;
}

// The program started with the saved 20,000-entity plan, as a child process
// (this binary in the role below), timed from its start to the moment it
// reports its first picture.
void FirstPicture(benchmark::State& state)
{
    const std::string path = Folder() + "/first-picture-20k.qvl";
    SavePlan(Drawn20k(), path);
    const std::string home = Folder() + "/home";
    std::filesystem::create_directories(home);
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command = "env HOME='" + home + "' XDG_CONFIG_HOME= XDG_DATA_HOME= QT_QPA_PLATFORM=offscreen '" +
                                self + "' " + kFirstPictureRole + " '" + path + "' 2>/dev/null";
    double seconds = 0;
    int paints = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        FILE* child = popen(command.c_str(), "r");
        if (!child) {
            state.SkipWithError("cannot start the program");
            return;
        }
        // The child writes its number of paints once its first picture is
        // on the screen, then ends without tearing down.
        if (std::fscanf(child, "%d", &paints) != 1) {
            pclose(child);
            state.SkipWithError("the program reported no picture");
            return;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        pclose(child);
    }
    state.counters["paints"] = paints;
    state.counters["ms_to_picture"] = seconds * 1e3 / static_cast<double>(state.iterations());
    Pairs& timed = Timed()["first_picture_20k"];
    timed = Pairs{};
    timed.paint.push_back(seconds / static_cast<double>(state.iterations()));
}

// The child's role: the program's own start-up (app/main.cpp) with the
// drawing, the events of showing the window handled, then the number of
// paints so far on stdout and an end without tearing down.
int RunFirstPicture(int argc, char** argv, const std::string& path)
{
    qv::Application application(argc, argv);
    CQuorvel2App app;
    if (!app.InitInstance({path}, qv::ReadUserEnvironment()))
        return 1;
    for (int i = 0; i < 3; ++i)
        qv::Application::ProcessEvents();
    std::printf("%llu\n", static_cast<unsigned long long>(CQuorvelView::screenPaints));
    std::fflush(stdout);
    std::_Exit(0);
}

#define PAINT_BENCHMARK(plan, name, view, framing)                                      \
    BENCHMARK_CAPTURE(OnDraw, plan##view, "OnDraw/" name "/" #view, plan, Framing::framing) \
        ->Name("OnDraw/" name "/" #view)                                                  \
        ->UseManualTime()                                                                 \
        ->Iterations(kPairs)                                                              \
        ->Unit(benchmark::kMillisecond)
#define PAINT_BENCHMARKS(plan, name)                    \
    PAINT_BENCHMARK(plan, name, reference, reference); \
    PAINT_BENCHMARK(plan, name, whole, whole);         \
    PAINT_BENCHMARK(plan, name, zoomed_in_x4, zoomedIn)

PAINT_BENCHMARKS(Drawn20k, "drawn_20k");
PAINT_BENCHMARKS(Opened20k, "opened_20k");
PAINT_BENCHMARKS(Drawn100k, "drawn_100k");
PAINT_BENCHMARKS(Opened100k, "opened_100k");
BENCHMARK(FirstPicture)->Name("FirstPicture/opened_20k")->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == kFirstPictureRole)
        return RunFirstPicture(1, argv, argv[2]);
    if (argc == 2 && std::string(argv[1]).rfind("--count=", 0) == 0)
        return Count(std::string(argv[1]).substr(8));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\n%-30s %10s %12s %10s %10s %6s\n", "paint", "median ms", "lines ms", "ratio min", "median",
                "pairs");
    for (const auto& [name, pairs] : Timed()) {
        if (pairs.lines.empty()) {
            std::printf("%-30s %10.2f\n", name.c_str(), Median(pairs.paint) * 1e3);
            continue;
        }
        std::vector<double> ratios;
        for (std::size_t i = 0; i < pairs.paint.size(); ++i)
            ratios.push_back(pairs.paint[i] / pairs.lines[i]);
        std::printf("%-30s %10.2f %12.2f %10.2f %10.2f %6zu\n", name.c_str(), Median(pairs.paint) * 1e3,
                    Median(pairs.lines) * 1e3, *std::min_element(ratios.begin(), ratios.end()), Median(ratios),
                    ratios.size());
    }
    std::printf("lines: as many plain one-pixel lines as the plan has entities, drawn just before each paint;\n"
                "ratio: a paint's time over that of the lines before it, the least and the median of the pairs\n");
    return 0;
}
