// The paint boxes and their index: every pixel an entity's painters draw,
// alone, at a hundredth, once and sixteen times the reference zoom, selected
// or not, on the screen and on paper, lies in a clip box for which the index
// hands out that entity; and the index follows the list through additions,
// removals, undo and changes in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/entity.h"
#include "model/entity_list.h"
#include "model/quorvel2_doc.h"
#include "platform/bitmap.h"
#include "platform/dc.h"
#include "tests/model/doc_builders.h"
#include "tests/view/picture_plan.h"
#include "tests/view/recording_dc.h"
#include "tests/view/view_fixture.h"
#include "view/entity_painter.h"
#include "view/paint_box.h"
#include "view/paint_index.h"

namespace {

constexpr int kSide = 640;  // the picture an entity is drawn into

bool Has(const std::vector<PaintCandidate>& found, const Entity* e)
{
    return std::any_of(found.begin(), found.end(), [e](const PaintCandidate& c) { return c.entity == e; });
}

class PaintIndexTest : public ViewTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ViewTest::SetUp());
        doc = view->GetDrawingDocument();
        ASSERT_NE(doc, nullptr);
        ASSERT_FALSE(ShowPicturePlan(*view, home.Path(), 100000, 50000).empty());
        view->paintIndex = std::make_shared<PaintIndex>();
    }

    // Draws `e` alone through the paint passes into `dc`, with the model
    // point (x, y) at the picture's centre.
    void DrawAlone(qv::Dc& dc, Entity* e, float zoom, float x, float y)
    {
        view->zoom = zoom;
        view->panX = 0;
        view->panY = 0;
        int sx, sy;
        view->WorldToScreen(x, y, &sx, &sy);
        view->panX = sx - kSide / 2;
        view->panY = kSide / 2 - sy;
        // Lines are clipped to the visible rectangle; it is the picture's.
        view->ScreenToWorld(&view->visibleRect[0], &view->visibleRect[3], 0, 0);
        view->ScreenToWorld(&view->visibleRect[2], &view->visibleRect[1], kSide, kSide);
        const std::vector<PaintCandidate> alone = {{e, PaintPassesOf(*e)}};
        view->paintCandidates = &alone;
        ++view->paintDepth;
        view->DrawRooms(dc);
        view->DrawWalls(dc);
        view->DrawObjects(dc);
        std::uint8_t style = 0;
        DrawAllEntities(*view, &style, dc, 0);
        --view->paintDepth;
        view->paintCandidates = nullptr;
    }

    // The index hands out `e` for every pixel the entity inked: for the
    // leftmost, rightmost, topmost and bottommost of them, each alone a
    // clip box, since what the index hands out an entity for is a
    // rectangle.
    void ExpectInkInItsBox(const qv::Bitmap& b, Entity* e, bool printing, const std::string& what)
    {
        qv::Point extremes[4];
        bool any = false;
        const std::uint32_t* bits = b.Bits();
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                if ((bits[y * b.Stride() + x] & 0xFFFFFF) == 0xFFFFFF)
                    continue;
                const qv::Point p{x, y};
                if (!any) {
                    std::fill(std::begin(extremes), std::end(extremes), p);
                    any = true;
                }
                if (x < extremes[0].x)
                    extremes[0] = p;
                if (x > extremes[1].x)
                    extremes[1] = p;
                if (y > extremes[3].y)
                    extremes[3] = p;
            }
        for (int i = 0; any && i < 4; ++i) {
            const qv::Point p = extremes[i];
            const qv::Rect clip{p.x, p.y, p.x + 1, p.y + 1};
            if (!Has(view->paintIndex->Query(*view, view->entities, clip, printing), e)) {
                ADD_FAILURE() << what << ": type " << e->type << " owner " << e->ownerClass << " subtype "
                              << e->subtype << " state " << e->state << " draws at (" << p.x << ", " << p.y
                              << ") but is not handed out for it";
                return;
            }
        }
    }

    // The entities to draw alone: those shown that draw anything, up to
    // two of each type, owner class and subtype.
    std::vector<Entity*> Samples() const
    {
        std::vector<Entity*> samples;
        std::vector<std::int64_t> kinds;
        for (Entity* e = view->entities->head; e; e = e->next) {
            if (view->GetDisplayState(e->floor, e->layer) == kDisplayHidden || PaintPassesOf(*e) == 0)
                continue;
            const PaintBox box = ComputePaintBox(*e);
            if (box.kind == PaintBoxKind::none || box.kind == PaintBoxKind::always)
                continue;
            const std::int64_t kind = (static_cast<std::int64_t>(e->type) << 32) | (e->ownerClass << 16) |
                                      static_cast<std::uint16_t>(e->subtype);
            if (std::count(kinds.begin(), kinds.end(), kind) >= 2)
                continue;
            kinds.push_back(kind);
            samples.push_back(e);
        }
        return samples;
    }

    CQuorvel2Doc* doc = nullptr;
};

TEST_F(PaintIndexTest, EveryPixelAnEntityDrawsLiesInItsPaintBox)
{
    static const float kZooms[] = {0.01f, 1.0f, 16.0f};
    const std::vector<Entity*> samples = Samples();
    EXPECT_GT(samples.size(), 60u);
    for (Entity* e : samples) {
        const PaintBox box = ComputePaintBox(*e);
        const float x = (box.x0 + box.x1) / 2, y = (box.y0 + box.y1) / 2;
        const std::int16_t state = e->state;
        for (std::int16_t s : {state, static_cast<std::int16_t>(kStateSelected)}) {
            e->state = s;
            for (float zoom : kZooms) {
                qv::Bitmap b(kSide, kSide);
                std::unique_ptr<qv::Dc> dc = qv::CreateBitmapDc(b);
                DrawAlone(*dc, e, kReferenceZoom * zoom, x, y);
                ExpectInkInItsBox(b, e, false, "zoom " + std::to_string(zoom));
            }
        }
        e->state = state;
    }
}

// A wall whose last vertex comes back within a pixel of its first: the
// toolkit strokes the band as closed and mitres the meeting ends, though the
// wall's faces end square there.
TEST_F(PaintIndexTest, AWallWhoseEndsMeetAtASharpAngleLiesInItsPaintBox)
{
    Entity* wall = nullptr;
    for (Entity* e = view->entities->head; e && !wall; e = e->next)
        if (e->type == kEntityWall && view->GetDisplayState(e->floor, e->layer) != kDisplayHidden)
            wall = e;
    ASSERT_NE(wall, nullptr);
    const float x0 = wall->values[0], y0 = wall->values[1];
    wall->values = {x0, y0, x0 + 4000, y0 + 1000, x0 + 4000, y0, x0 + 0.5f, y0};
    wall->aux2 = 150;
    const PaintBox box = ComputePaintBox(*wall);
    const float x = (box.x0 + box.x1) / 2, y = (box.y0 + box.y1) / 2;
    for (float zoom : {0.5f, 1.0f, 2.0f}) {
        qv::Bitmap b(kSide, kSide);
        std::unique_ptr<qv::Dc> dc = qv::CreateBitmapDc(b);
        DrawAlone(*dc, wall, kReferenceZoom * zoom, x, y);
        ExpectInkInItsBox(b, wall, false, "zoom " + std::to_string(zoom));
    }
}

TEST_F(PaintIndexTest, EveryPixelAnEntityPrintsLiesInItsPaintBox)
{
    const int dpi = 300;
    view->drawTarget = 2;
    view->printMode = 1;
    view->penScale = dpi / 25.4f;
    for (Entity* e : Samples()) {
        const PaintBox box = ComputePaintBox(*e);
        qv::Bitmap b(kSide, kSide);
        RecordingDc printer(b, true, dpi);
        DrawAlone(printer, e, dpi / 25.4f, (box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2);
        ExpectInkInItsBox(b, e, true, "printed");
    }
}

TEST_F(PaintIndexTest, TheIndexFollowsTheList)
{
    const qv::Rect everywhere{-100000000, -100000000, 100000000, 100000000};
    auto handedOut = [&](const Entity* e) {
        return Has(view->paintIndex->Query(*view, view->entities, everywhere, false), e);
    };
    EntityList& list = doc->m_entities;
    Entity* first = AddDocLine(*doc, 0, 0, 1000, 1000);
    EXPECT_TRUE(handedOut(first));
    // Added after a query, taken out, put back by the undo.
    Entity* second = AddDocLine(*doc, 0, 1000, 1000, 0);
    EXPECT_TRUE(handedOut(second));
    DiscardUndo(&list);
    DetachEntityForUndo(second, &list);
    EXPECT_FALSE(handedOut(second));
    EXPECT_TRUE(handedOut(first));
    ToggleUndo(&list);
    EXPECT_TRUE(handedOut(second));
    // Moved in place, which the list is told of: the new place counts.
    const qv::Rect farAway{0, 0, 10, 10};
    auto near = [&](const Entity* e) {
        return Has(view->paintIndex->Query(*view, view->entities, farAway, false), e);
    };
    view->ScreenToWorld(&first->values[0], &first->values[1], 5, 5);
    first->values[2] = first->values[0] + 1;
    first->values[3] = first->values[1] + 1;
    ++list.layoutSerial;
    EXPECT_TRUE(near(first));
    EXPECT_FALSE(near(second));
    // A new drawing: nothing of the old one.
    doc->OnNewDocument();
    EXPECT_FALSE(handedOut(first));
    EXPECT_EQ(view->paintIndex->Query(*view, view->entities, everywhere, false).size(), 0u);
}

// Where the list has freed entities, an entity at the address of one the
// index knew may be another: it takes the box of its own content, whether
// the address was in the list or out of it for the undo when the index last
// started over. (The content is changed in place here, the list told only of
// a free, as if a new entity had been made where a freed one lay.)
TEST_F(PaintIndexTest, AnEntityWhereAFreedOneLayTakesItsOwnBox)
{
    const qv::Rect everywhere{-100000000, -100000000, 100000000, 100000000};
    const qv::Rect corner{0, 0, 10, 10};
    auto inCorner = [&](const Entity* e) {
        return Has(view->paintIndex->Query(*view, view->entities, corner, false), e);
    };
    EntityList& list = doc->m_entities;
    auto toCorner = [&](Entity* e) {
        view->ScreenToWorld(&e->values[0], &e->values[1], 5, 5);
        e->values[2] = e->values[0] + 1;
        e->values[3] = e->values[1] + 1;
    };
    Entity* stays = AddDocLine(*doc, 0, 0, 1000, 1000);
    Entity* leaves = AddDocLine(*doc, 0, 1000, 1000, 0);
    ASSERT_FALSE(inCorner(stays));
    ASSERT_FALSE(inCorner(leaves));

    // In the list: another entity leaves, which starts the index over.
    toCorner(stays);
    ++list.freeSerial;
    DiscardUndo(&list);
    DetachEntityForUndo(leaves, &list);
    EXPECT_TRUE(inCorner(stays));
    EXPECT_FALSE(Has(view->paintIndex->Query(*view, view->entities, everywhere, false), leaves));

    // Out of the list when the index started over, back with another start.
    toCorner(leaves);
    ++list.freeSerial;
    ToggleUndo(&list);
    ++list.removalSerial;
    EXPECT_TRUE(inCorner(leaves));
    EXPECT_TRUE(inCorner(stays));
}

}  // namespace
