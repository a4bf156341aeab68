// The pictures of a plan that holds every kind of entity, painted through
// the real view at many pans and zooms whose window edges cut through every
// kind, with selections shown: once as the view paints (visiting only what
// its paint boxes put in the clip) and once with the paint boxes switched
// off (every pass walking the whole list). Every pixel must agree, and so
// must partial repaints of small boxes, a printed page and the bytes of the
// metafile export.
//
// With QUORVEL_PAINT_PICTURES naming a folder, the pictures are also written
// there (PNG, and the metafile as EMF), so that the pictures of two builds
// can be compared file by file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/entity.h"
#include "model/quorvel2_doc.h"
#include "platform/bitmap.h"
#include "platform/dc.h"
#include "tests/view/picture_plan.h"
#include "tests/view/recording_dc.h"
#include "tests/view/view_fixture.h"

namespace {

struct Picture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // empty for byte pictures
    std::vector<std::uint8_t> bytes;    // the metafile
};

Picture Grab(const std::string& name, const qv::Bitmap& b)
{
    Picture p;
    p.name = name;
    p.width = b.Width();
    p.height = b.Height();
    p.pixels.assign(b.Bits(), b.Bits() + static_cast<std::size_t>(b.Stride()) * b.Height());
    return p;
}

// Where the window's edge is put: through the middle of an entity.
enum class Edge { left, right, top, bottom, topLeft };

struct ViewSpec {
    float zoomFactor;  // times the reference zoom
    float x, y;        // the model point on the edge (or at the centre)
    Edge edge;
    bool centre;       // the point at the client area's centre instead
};

// The middle of what an entity stands on: the mean of its vertex pairs,
// the insertion point of a pillar or an equipment symbol, the middle of an
// area table, the first point of a dimension.
void MiddleOf(const Entity& e, float* x, float* y)
{
    if (e.type == kEntityPillar || e.type == kEntityEquipment || e.type == kEntityAreaTable) {
        *x = e.values[0];
        *y = e.values[1];
        if (e.type == kEntityAreaTable) {
            *x = (e.values[0] + e.values[2]) / 2;
            *y = (e.values[1] + e.values[3]) / 2;
        }
        return;
    }
    double sx = 0, sy = 0;
    int n = 0;
    const std::size_t count = e.values.size();
    const bool tagged = e.tags.size() == count;
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const bool pair = tagged ? (e.tags[i] == kTagX && e.tags[i + 1] == kTagY) : i % 2 == 0;
        if (!pair || !std::isfinite(e.values[i]) || std::fabs(e.values[i]) > 1.0e6f ||
            std::fabs(e.values[i + 1]) > 1.0e6f)
            continue;
        sx += e.values[i];
        sy += e.values[i + 1];
        ++n;
        if (!tagged)
            ++i;
    }
    if (e.type == kEntityDimension) {
        for (std::size_t i = 0; i + 1 < count && tagged; ++i)
            if (e.tags[i] == 40 && e.tags[i + 1] == 41) {
                sx = e.values[i];
                sy = e.values[i + 1];
                n = 1;
            }
    }
    if (n == 0 && count >= 2) {
        sx = e.values[0];
        sy = e.values[1];
        n = 1;
    }
    *x = n ? static_cast<float>(sx / n) : 0.0f;
    *y = n ? static_cast<float>(sy / n) : 0.0f;
}

class PaintPicturesTest : public ViewTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ViewTest::SetUp());
        doc = view->GetDrawingDocument();
        ASSERT_NE(doc, nullptr);
        float cx, cy;
        Centre(&cx, &cy);
        plan = {cx - 30000.0f, cy - 18000.0f};
        kinds = ShowPicturePlan(*view, home.Path(), plan.x, plan.y);
        ASSERT_GE(kinds.size(), 30u);
        keptZoom = view->zoom;
        keptPanX = view->panX;
        keptPanY = view->panY;
    }

    // The views: for every kind of entity an edge of the window through its
    // middle, at zooms from a quarter to sixteen times the reference; the
    // whole plan; a view beside the plan with nothing of it in it.
    std::vector<ViewSpec> Views() const
    {
        static const float kZooms[] = {1.0f, 4.0f, 0.5f, 2.0f, 16.0f, 0.25f, 8.0f};
        std::vector<ViewSpec> views;
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            ViewSpec v{};
            MiddleOf(*kinds[k], &v.x, &v.y);
            v.zoomFactor = kZooms[k % std::size(kZooms)];
            v.edge = static_cast<Edge>(k % 4);
            views.push_back(v);
        }
        views.push_back(ViewSpec{0.08f, plan.x + 30000.0f, plan.y + 18000.0f, Edge::left, true});
        views.push_back(ViewSpec{1.0f, plan.x + 90000.0f, plan.y + 18000.0f, Edge::left, true});
        return views;
    }

    // Sets zoom and pan as the view's zoom commands do, the point on the
    // chosen edge (or at the centre) of the client area.
    void Show(const ViewSpec& v)
    {
        view->zoom = keptZoom * v.zoomFactor;
        view->panX = keptPanX;
        view->panY = keptPanY;
        const int w = view->Window().ClientWidth(), h = view->Window().ClientHeight();
        int tx = w / 2, ty = h / 2;
        if (!v.centre) {
            switch (v.edge) {
            case Edge::left: tx = 0; break;
            case Edge::right: tx = w - 1; break;
            case Edge::top: ty = 0; break;
            case Edge::bottom: ty = h - 1; break;
            case Edge::topLeft: tx = ty = 0; break;
            }
        }
        int sx, sy;
        view->WorldToScreen(v.x, v.y, &sx, &sy);
        view->panX += sx - (view->scrollX + tx);
        view->panY += (view->scrollY + ty) - sy;
    }

    // Every picture, painted with the paint boxes on or off.
    std::vector<Picture> Render(bool paintBoxes)
    {
        view->usePaintBoxes = paintBoxes;
        std::vector<Picture> pictures;
        const std::vector<ViewSpec> views = Views();
        for (std::size_t i = 0; i < views.size(); ++i) {
            Show(views[i]);
            const std::string name = "view-" + std::to_string(i);
            if (i % 5 == 4) {
                // A redraw at once, as the view commands make it.
                view->RedrawNow();
                pictures.push_back(Grab(name + "-now", Image()));
            } else {
                view->PaintWindow();
                pictures.push_back(Grab(name, Image()));
            }
            if (i % 4 == 1) {
                // Small boxes painted again on top, the rest left as it is:
                // what a text drawn outside the paint gets.
                const int w = view->Window().ClientWidth(), h = view->Window().ClientHeight();
                const std::vector<qv::Rect> boxes = {{0, h / 2 - 9, 23, h / 2 + 9},
                                                     {w / 2 - 7, h / 2 - 5, w / 2 + 8, h / 2 + 6},
                                                     {w - 40, 0, w, 12}};
                qv::Bitmap& image = Image();
                for (const qv::Rect& r : boxes)
                    for (int y = r.top; y < r.bottom; ++y)
                        for (int x = r.left; x < r.right; ++x)
                            image.SetPixel(x, y, 0xFF00FF);
                view->boxesToRepaint = boxes;
                view->RepaintQueuedBoxes();
                pictures.push_back(Grab(name + "-boxes", Image()));
            }
        }
        // A printed page from the screen's top-left corner on, at 150 dpi:
        // the primitives at the drawing's scale, the window's corner in the
        // middle of them.
        Show(ViewSpec{1.0f, plan.x + 29000.0f, plan.y + 27000.0f, Edge::topLeft, false});
        {
            qv::Bitmap page(1240, 1754);
            RecordingDc printer(page, true, 150);
            view->PrintPage(printer, qv::PrintPageInfo{});
            pictures.push_back(Grab("printed-page", page));
        }
        view->PaintWindow();
        // The metafile of the same view.
        Picture emf;
        emf.name = "metafile";
        emf.bytes = view->RecordMetafile();
        pictures.push_back(emf);
        view->usePaintBoxes = true;
        return pictures;
    }

    static void Dump(const std::vector<Picture>& pictures)
    {
        const char* folder = std::getenv("QUORVEL_PAINT_PICTURES");
        if (!folder || !*folder)
            return;
        for (const Picture& p : pictures) {
            const std::string path = std::string(folder) + "/" + p.name;
            if (!p.bytes.empty()) {
                std::ofstream(path + ".emf", std::ios::binary)
                    .write(reinterpret_cast<const char*>(p.bytes.data()), static_cast<std::streamsize>(p.bytes.size()));
                continue;
            }
            qv::Bitmap b(p.width, p.height);
            std::copy(p.pixels.begin(), p.pixels.end(), b.Bits());
            b.Save(path + ".png");
        }
    }

    CQuorvel2Doc* doc = nullptr;
    struct {
        float x = 0, y = 0;
    } plan;
    std::vector<Entity*> kinds;
    float keptZoom = 0;
    int keptPanX = 0, keptPanY = 0;
};

TEST_F(PaintPicturesTest, EveryPictureIsTheSameAsWithEveryEntityVisited)
{
    const std::vector<Picture> visited = Render(false);
    const std::vector<Picture> painted = Render(true);
    Dump(painted);
    ASSERT_EQ(visited.size(), painted.size());
    EXPECT_GE(visited.size(), 20u);
    for (std::size_t i = 0; i < visited.size(); ++i) {
        const Picture& a = visited[i];
        const Picture& b = painted[i];
        SCOPED_TRACE(a.name);
        if (!a.bytes.empty()) {
            EXPECT_EQ(a.bytes, b.bytes);
            continue;
        }
        ASSERT_EQ(a.width, b.width);
        ASSERT_EQ(a.height, b.height);
        int differing = 0, firstX = -1, firstY = -1;
        for (std::size_t k = 0; k < a.pixels.size(); ++k)
            if (a.pixels[k] != b.pixels[k] && differing++ == 0) {
                firstX = static_cast<int>(k % a.width);
                firstY = static_cast<int>(k / a.width);
            }
        EXPECT_EQ(differing, 0) << "first at (" << firstX << ", " << firstY << ")";
    }
    // The pictures show the plan: ink in the views, and every kind's view
    // holds more than the grid.
    int inked = 0;
    for (const Picture& p : painted) {
        for (std::uint32_t px : p.pixels)
            if ((px & 0xFFFFFF) != 0xFFFFFF && (px & 0xFFFFFF) != 0xC0C0C0) {
                ++inked;
                break;
            }
    }
    EXPECT_GE(inked, static_cast<int>(painted.size()) - 3);
}

}  // namespace
