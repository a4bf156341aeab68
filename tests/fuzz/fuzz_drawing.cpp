#include "tests/fuzz/fuzz_drawing.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "exchange/exchange_formats.h"
#include "model/cad_mode.h"
#include "model/drawing_file_loss.h"
#include "model/entity.h"
#include "model/entity_list.h"
#include "model/qvl_file.h"
#include "model/room_info.h"
#include "model/settings_globals.h"
#include "model/snap_list.h"
#include "platform/bitmap.h"
#include "platform/dc.h"
#include "platform/gui_test_support.h"
#include "tests/view/recording_dc.h"
#include "view/quorvel_view.h"

namespace fuzz {

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;

// A view over the bitmap with the model point (x, y) at its top-left corner,
// `zoom` device pixels per paper millimetre at scale 100.
void Place(CQuorvelView& view, float zoom, float x, float y)
{
    view.zoom = zoom;
    view.scale = kDefaultScale;
    view.panX = 0;
    view.panY = 0;
    view.totalWidth = static_cast<int>(kExtentX * zoom / kDefaultScale);
    view.totalHeight = static_cast<int>(kExtentY * zoom / kDefaultScale);
    int sx = 0, sy = 0;
    view.WorldToScreen(x, y, &sx, &sy);
    view.panX = sx;
    view.panY = -sy;
}

// A point the drawing holds, to look at it closely: the first value pair of
// the first entity that has one and is a number.
bool FirstPoint(const EntityList& list, float* x, float* y)
{
    for (const Entity* e = list.head; e != nullptr; e = e->next) {
        if (e->values.size() >= 2 && e->values[0] == e->values[0] && e->values[1] == e->values[1] &&
            e->values[0] > -1e7f && e->values[0] < 1e8f && e->values[1] > -1e7f && e->values[1] < 1e8f) {
            *x = e->values[0];
            *y = e->values[1];
            return true;
        }
    }
    return false;
}

void PaintAndPick(CQuorvelView& view, qv::Bitmap& screen, qv::Bitmap& page)
{
    std::unique_ptr<qv::Dc> dc = qv::CreateBitmapDc(screen);
    view.OnDraw(*dc);
    float x = 0, y = 0;
    view.PickEntitySnap(0, kWidth / 2, kHeight / 2, &x, &y);
    view.PickRoom(kWidth / 3, kHeight / 3, &x, &y);
    view.FindSnapPointNear(kWidth / 2, kHeight / 2, &x, &y);
    RecordingDc printer(page, true, 300);
    view.OnDraw(printer);
}

// Every value of every entity is a number a drawing keeps.
bool HoldsNumbersOnly(const EntityList& list)
{
    for (const Entity* e = list.head; e != nullptr; e = e->next) {
        if (!IsKeptNumber(e->aux1) || !IsKeptNumber(e->aux2) || !IsKeptNumber(e->aux3))
            return false;
        for (float v : e->values)
            if (!IsKeptNumber(v))
                return false;
    }
    return true;
}

// The drawing through every exchange writer and back through the format's
// reader, as the parts preview reads a file (in place: an open would also
// centre it, which only moves it). A writer writes only what its reader
// reads again, and says why when it writes nothing.
void ExportAndImport(const EntityList& list)
{
    struct Writer {
        ExchangeFormat format;
        const char* file;
    };
    static const Writer kWriters[] = {
        {ExchangeFormat::dxf, "/export.dxf"}, {ExchangeFormat::jww, "/export.jww"}, {ExchangeFormat::pko, "/export.pko"}};
    for (const Writer& w : kWriters) {
        const ExchangeFunctions functions = GetExchangeFunctions(w.format);
        ExchangeWriteRequest request;
        request.path = SetUpProcess() + w.file;
        request.list = &list;
        const ExchangeResult written = functions.write(request);
        if (!written.ok) {
            if (written.message.empty())
                Fail("a writer refused a drawing without a word");
            continue;
        }
        EntityList back;
        const ExchangeResult read = functions.read(request.path, false, &back);
        if (!read.ok)
            Fail("a written drawing is refused by its own reader");
        if (!HoldsNumbersOnly(back))
            Fail("a drawing read back holds a value that is no number");
    }
}

int CountType(const EntityList& list, int type)
{
    int n = 0;
    for (const Entity* e = list.head; e != nullptr; e = e->next)
        n += e->type == type;
    return n;
}

}  // namespace

void Fail(const char* what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

const std::string& SetUpProcess()
{
    static const std::string folder = [] {
        qv::EnsureGuiForTests();
        // In memory where the system has a place for it: every export of
        // every input is saved there, and a disk would sync each one.
        std::error_code error;
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm", error) ? std::filesystem::path("/dev/shm")
                                                              : std::filesystem::temp_directory_path();
        std::string pattern = (base / "qvfuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            Fail("no temporary folder");
        return pattern;
    }();
    // Gone with the process (registered after the name is made, so it runs
    // while the name still stands).
    static const bool removedAtExit = [] {
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        });
        return true;
    }();
    (void)removedAtExit;
    return folder;
}

void ResetGlobals()
{
    InitSettingsGlobals(SetUpProcess(), SetUpProcess() + "/parts");
}

void WriteInput(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out)
        Fail("the input could not be written");
}

void ExerciseDrawing(EntityList& list)
{
    SnapList snaps;
    AttachSnapListToEntityList(&snaps, &list);
    for (Entity* e = list.head; e != nullptr; e = e->next)
        CollectSnapPoints(&snaps, e);
    ApplyDrawingModuleValue(&list);

    std::vector<std::uint8_t> before;
    const QvlResult encoded = EncodeQvlFile(list.head, QvlHeader(), before);

    qv::Bitmap screen(kWidth, kHeight), page(kWidth, kHeight);
    CQuorvelView view;
    view.entities = &list;
    view.snaps = &snaps;
    // The whole extent, then a close look at the drawing's first point.
    Place(view, kReferenceZoom / 100.0f, 0.0f, kExtentY);
    PaintAndPick(view, screen, page);
    float x = 0, y = 0;
    if (FirstPoint(list, &x, &y)) {
        Place(view, kReferenceZoom, x - 2000.0f, y + 1500.0f);
        PaintAndPick(view, screen, page);
    }

    // CAD drawing mode on and off: painted in between, and no room outline
    // lost on the way.
    const int outlines = CountType(list, kEntityRoomOutline);
    CadModeHost host;
    host.list = &list;
    host.onAdded = [&snaps](Entity* e) { CollectSnapPoints(&snaps, e); };
    ToggleCadMode(&host);
    PaintAndPick(view, screen, page);
    ToggleCadMode(&host);
    if (CadMode != 0)
        Fail("CAD drawing mode stayed on");
    if (CountType(list, kEntityRoomOutline) < outlines)
        Fail("CAD drawing mode lost room outlines");

    ExportAndImport(list);

    // The save reads back, and saving what was read gives the same file.
    std::vector<std::uint8_t> first;
    if (EncodeQvlFile(list.head, QvlHeader(), first) != encoded)
        Fail("the drawing became (un)savable");
    if (encoded != QvlResult::ok)
        return;
    EntityList again;
    QvlHeader header;
    if (DecodeQvlFile(first, &header, &again) != QvlResult::ok)
        Fail("a saved drawing does not read back");
    std::vector<std::uint8_t> second;
    if (EncodeQvlFile(again.head, header, second) != QvlResult::ok || second != first)
        Fail("a saved drawing does not save back to the same file");
    AttachSnapListToEntityList(&snaps, nullptr);
}

}  // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::SetUpProcess();
    return 0;
}
