// The fitting dialog, opened by a double click on a fitting in the running
// program: the fitting replaced by one of the kind, side and wall option
// chosen, with the figure the document builds for it; and the sketches of
// the 24 kinds.
#include <memory>
#include <set>
#include <string>

#include "dialogs/change_tategu_dlg.h"
#include "dialogs/fitting_sketch.h"
#include "model/fitting_kinds.h"
#include "platform/bitmap.h"
#include "tests/dialogs/plan_property_fixture.h"

namespace {

using D = CChangeTateguDlg;

// Double clicks fittings, picks a kind, a side and the wall option, and checks the fitting that
// takes their place. Kinds are chosen by button number, while the entity stores a type and
// subtype: button 8 gives 122/0 and button 18 gives 125/2. Sides are the dialog's positions 0 to 3
// for ① to ④ and are stored as such in word2, except for runs (type 123), where ① is stored as 1
// and ② as 0.
class FittingPropertiesTest : public PlanPropertyTest {
protected:
    // A door of one leaf (120/0) from (bx - 450, by) to (bx + 450, by).
    Entity* Door(int side, int wall)
    {
        return Fitting(120, 0, side, wall, {bx - 450, by, bx + 450, by});
    }
    // The four direction buttons have consecutive ids, so a side number is simply added to the
    // first; the kind buttons work the same way.
    static bool Checked(qv::Dialog& d, int direction) { return d.IsButtonChecked(D::kFirstDirection + direction); }
    static bool Enabled(qv::Dialog& d, int direction) { return d.IsItemEnabled(D::kFirstDirection + direction); }
    static void Kind(qv::Dialog& d, int id) { d.SimulateNotify(D::kFirstKindButton + id, qv::Notify::clicked); }
    static void Direction(qv::Dialog& d, int side) { d.SimulateNotify(D::kFirstDirection + side, qv::Notify::clicked); }
    // The enabled direction buttons and the one checked.
    static std::pair<std::vector<bool>, int> Directions(qv::Dialog& d)
    {
        std::vector<bool> enabled;
        // -1 stands for no button checked and 99 for more than one, so neither can be mistaken for
        // a side.
        int checked = -1;
        for (int i = 0; i < 4; ++i) {
            enabled.push_back(Enabled(d, i));
            if (Checked(d, i))
                checked = checked == -1 ? i : 99;
        }
        return {enabled, checked};
    }
    qv::Point OnFitting(const Entity& e) const { return OnFirstLine(e); }
};

TEST_F(FittingPropertiesTest, FittingsTakeTheKindSideAndWallOptionChosen)
{
    auto on = [this](const Entity& e) { return OnFitting(e); };
    const std::vector<float> opening = {0, 0, 0, 0};
    const std::vector<PlanCase> cases = {
        {"a door opening at its end, right, by the wall, into a bay on the right",
         [this] { return Door(2, 1); }, on,
         [&](qv::Dialog& d) {
             EXPECT_TRUE(d.IsButtonChecked(D::kFirstKindButton));
             EXPECT_EQ(Directions(d), (std::pair{std::vector<bool>{true, true, true, true}, 2}));
             EXPECT_TRUE(d.GetCheck(D::kWallCheck));
             // A two-sided kind enables ① and ②; the door's side 2 is none
             // of them, so ① is taken.
             Kind(d, 8);
             // Positions 2 and 3 are switched off for this kind, so the check cannot stay on 2 and
             // falls back to 0.
             EXPECT_EQ(Directions(d), (std::pair{std::vector<bool>{true, true, false, false}, 0}));
         },
         [&](qv::Dialog& d) {
             // The kind is clicked before the direction, because a click on a kind sets the
             // direction anew and would undo an earlier choice.
             Kind(d, 8);
             Direction(d, 1);
         },
         [&](const Entity& e) {
             EXPECT_EQ(e.type, 122);
             EXPECT_EQ(e.subtype, 0);
             EXPECT_EQ(e.word2, 1);
             EXPECT_EQ(e.word3, 1);
             // Changing the kind leaves the two end points where they were.
             EXPECT_EQ(e.values, (std::vector<float>{bx - 450, by, bx + 450, by}));
             EXPECT_EQ(e.aux2, 150.0f);
             EXPECT_EQ(e.aux1, 2400.0f);
             EXPECT_EQ(e.colour, 0u);
             // The children have to match the figure built for the new kind, not the one the door
             // had before.
             EXPECT_EQ(ChildValues(e), BuiltChildValues(e));
         }},
        {"a sliding door has no sides: ① shown, side 0 stored; the wall option cleared",
         [this] { return Fitting(121, 1, 0, 1, {bx - 900, by, bx + 900, by}); }, on,
         [&](qv::Dialog& d) {
             EXPECT_TRUE(d.IsButtonChecked(D::kFirstKindButton + 5));
             // Position 0 is checked although all four buttons are disabled, so it only shows the
             // stored 0 and cannot be changed.
             EXPECT_EQ(Directions(d), (std::pair{std::vector<bool>{false, false, false, false}, 0}));
         },
         [&](qv::Dialog& d) {
             Kind(d, 6);
             d.SetCheck(D::kWallCheck, false);
         },
         [&](const Entity& e) {
             EXPECT_EQ(e.type, 121);
             EXPECT_EQ(e.subtype, 2);
             EXPECT_EQ(e.word2, 0);
             EXPECT_EQ(e.word3, 0);
             EXPECT_EQ(ChildValues(e), BuiltChildValues(e));
         }},
        {"④ is side 3; ③ chosen, then another kind, goes back to the fitting's own side",
         [this] { return Door(1, 0); }, on,
         [&](qv::Dialog& d) {
             // Side 2 exists for kind 14 too, yet the kind click drops it and returns to 1, the
             // side stored in the door.
             Direction(d, 2);
             Kind(d, 14);
             EXPECT_EQ(Directions(d), (std::pair{std::vector<bool>{true, true, true, true}, 1}));
         },
         [&](qv::Dialog& d) {
             Kind(d, 18);
             Direction(d, 3);
         },
         [&](const Entity& e) {
             EXPECT_EQ(e.type, 125);
             EXPECT_EQ(e.subtype, 2);
             EXPECT_EQ(e.word2, 3);
             EXPECT_EQ(ChildValues(e), BuiltChildValues(e));
         }},
        {"a run along walls becomes a door of its first segment",
         [this] { return Fitting(123, 0, 0, 0, {bx - 1800, by, bx, by, bx, by + 1800, bx + 900, by + 1800}); }, on,
         [&](qv::Dialog& d) {
             EXPECT_TRUE(d.IsButtonChecked(D::kFirstKindButton + 13));
             // The run's right (stored 0) is the dialog's ②.
             EXPECT_EQ(Directions(d), (std::pair{std::vector<bool>{true, true, false, false}, 1}));
         },
         [&](qv::Dialog& d) { Kind(d, 0); },
         [&](const Entity& e) {
             EXPECT_EQ(e.type, 120);
             EXPECT_EQ(e.subtype, 0);
             // The run's stored 0 was shown as position 1. A door stores the position itself, so
             // word2 changes from 0 to 1 though the direction shown is the same.
             EXPECT_EQ(e.word2, 1) << "the direction the run showed";
             // A door has two points, so of the run's four only the first two remain.
             EXPECT_EQ(e.values, (std::vector<float>{bx - 1800, by, bx, by}));
             EXPECT_EQ(ChildValues(e), BuiltChildValues(e));
         }},
        {"a door becomes a run of its two points, ① its left",
         [this] { return Door(0, 0); }, on, nullptr,
         [&](qv::Dialog& d) {
             Kind(d, 13);
             Direction(d, 0);
         },
         [&](const Entity& e) {
             EXPECT_EQ(e.type, 123);
             // Position 0 is stored as 1 in a run, the reverse of the case above.
             EXPECT_EQ(e.word2, 1);
             EXPECT_EQ(e.values, (std::vector<float>{bx - 450, by, bx + 450, by}));
             EXPECT_EQ(ChildValues(e), BuiltChildValues(e));
         }},
        {"a run that stays a run keeps all its points; ② is its right",
         [this] { return Fitting(123, 0, 1, 0, {bx - 1800, by, bx, by, bx, by + 1800}); }, on,
         [&](qv::Dialog& d) { EXPECT_TRUE(Checked(d, 0)); },
         [&](qv::Dialog& d) { Direction(d, 1); },
         [&](const Entity& e) {
             EXPECT_EQ(e.type, 123);
             EXPECT_EQ(e.word2, 0);
             // All three points survive because the kind is still a run; only the side was
             // changed.
             EXPECT_EQ(e.values, (std::vector<float>{bx - 1800, by, bx, by, bx, by + 1800}));
             EXPECT_EQ(ChildValues(e), BuiltChildValues(e));
         }},
        {"a side the kind does not have opens as ①",
         [this] { return Door(7, 0); }, on,
         [&](qv::Dialog& d) { EXPECT_EQ(Directions(d).second, 0); }, nullptr,
         [&](const Entity& e) { EXPECT_EQ(e.word2, 0); }, false},
    };
    for (const PlanCase& c : cases)
        RunPlanCase(c);
}

TEST_F(FittingPropertiesTest, TheSketchFollowsTheKindAndTheSide)
{
    Entity* door = Door(0, 0);
    std::vector<std::vector<std::uint32_t>> pictures;
    // Three pictures are taken while the dialog is open: as opened, after another side, and after
    // another kind. Cancel then ends it, as only the sketch matters here.
    answer = [&](qv::Dialog& d) {
        auto grab = [&] {
            const auto picture = qv::test::GrabControl(d, D::kSketch);
            // The pixels are copied out because the grabbed picture is gone when the lambda
            // returns.
            pictures.emplace_back(picture->Bits(),
                                  picture->Bits() + static_cast<std::size_t>(picture->Stride()) * picture->Height());
        };
        grab();
        Direction(d, 1);
        grab();
        Kind(d, 12);
        grab();
        return qv::kIdCancel;
    };
    DoubleClick(OnFitting(*door));
    ASSERT_EQ(pictures.size(), 3u);
    // Neighbouring pictures are compared, so each click by itself must have redrawn the sketch.
    EXPECT_NE(pictures[0], pictures[1]);
    EXPECT_NE(pictures[1], pictures[2]);
}

// The sketches drawn apart from the dialog: the box as the dialog's picture
// holds it.
class FittingSketchTest : public ::testing::Test {
protected:
    // Texts are drawn through the toolkit.
    void SetUp() override { qv::test::EnsureApplication(); }

    // Draws one sketch on a white bitmap of the sketch's own size, so that every pixel of another
    // colour comes from the drawing.
    static std::unique_ptr<qv::Bitmap> Sketch(int id, int side)
    {
        auto b = std::make_unique<qv::Bitmap>(kFittingSketchWidth, kFittingSketchHeight, 0xFFFFFF);
        // The Dc draws into a bitmap on the heap. Returning b moves only the pointer, so the
        // bitmap outlives the Dc.
        std::unique_ptr<qv::Dc> dc = qv::CreateBitmapDc(*b);
        DrawFittingSketch(*dc, {0, 0}, id, side);
        return b;
    }
    // A copy of the pixels by value, which lets the tests compare sketches and keep them in a set
    // after the bitmap is gone.
    static std::vector<std::uint32_t> Bits(const qv::Bitmap& b)
    {
        return std::vector<std::uint32_t>(b.Bits(), b.Bits() + static_cast<std::size_t>(b.Stride()) * b.Height());
    }
    static int Count(const qv::Bitmap& b, qv::ColorRef colour)
    {
        return CountColour(b, colour, 0, 0, b.Width(), b.Height());
    }
    // Only pure black counts, so the blue side numbers are not taken for part of a figure.
    static bool Ink(const qv::Bitmap& b, int x, int y) { return b.GetPixel(x, y) == 0x000000; }
};

TEST_F(FittingSketchTest, EveryKindAndSideHasASketchOfItsOwn)
{
    std::set<std::vector<std::uint32_t>> kinds;
    for (int id = 0; id < kFittingKindCount; ++id) {
        SCOPED_TRACE(id);
        const int sides = FittingSideCount(id);
        // A set drops equal pictures, so two sides that look alike show up as a size that is too
        // small.
        std::set<std::vector<std::uint32_t>> ofKind;
        // Kinds without sides report 0 and are still drawn once, as side 0.
        for (int side = 0; side < std::max(sides, 1); ++side) {
            const auto sketch = Sketch(id, side);
            const qv::Bitmap& b = *sketch;
            EXPECT_GT(Count(b, 0x000000), 60) << "side " << side;
            // The side numbers in blue where there are sides to choose.
            if (sides == 0) {
                EXPECT_EQ(Count(b, 0xFF0000), 0);
            } else {
                EXPECT_GT(Count(b, 0xFF0000), 0);
            }
            ofKind.insert(Bits(b));
            // Kinds are compared by their first side alone, the one picture that each of them has.
            if (side == 0)
                kinds.insert(Bits(b));
        }
        EXPECT_EQ(ofKind.size(), static_cast<std::size_t>(std::max(sides, 1)));
        // A side the kind does not have is drawn as its first.
        EXPECT_EQ(Bits(*Sketch(id, 4)), Bits(*Sketch(id, 0)));
    }
    EXPECT_EQ(kinds.size(), static_cast<std::size_t>(kFittingKindCount));
    // 24 and -1 lie just outside the ids 0 to 23 and must leave no black pixel.
    EXPECT_EQ(Count(*Sketch(24, 0), 0x000000), 0);
    EXPECT_EQ(Count(*Sketch(-1, 0), 0x000000), 0);
}

// Checks single pixels, because sketches that merely differ could still show a side the wrong way
// round.
TEST_F(FittingSketchTest, TheFiguresLieWhereTheirSidesSay)
{
    // The pixel without ink matters as much as the one with it: it shows that the figure is not
    // also drawn on the opposite side.
    struct Probe {
        const char* name;
        int id, side;
        int x, y;  // ink there
        int ox, oy;  // none there
    };
    // y grows downwards, so 30 is above the wall and 80 below it. The bay's two sides use the same
    // pair of points exchanged: 37 has ink and 77 none for side 0, and the reverse for side 1.
    const Probe probes[] = {
        {"door at the start, leaf up", 0, 0, 30, 30, 30, 80},
        {"door at the start, leaf down", 0, 1, 30, 80, 30, 30},
        {"door at the end, leaf down", 0, 2, 80, 80, 30, 80},
        {"door at the end, leaf up", 0, 3, 80, 30, 80, 80},
        {"partly open leaf hinged at the end", 3, 0, 58, 42, 58, 72},
        {"triangle bay up", 8, 0, 35, 37, 35, 77},
        {"triangle bay down", 8, 1, 35, 77, 35, 37},
        {"the run's band above", 13, 0, 55, 27, 55, 87},
        {"the run's band below", 13, 1, 55, 87, 55, 27},
        {"a dome up", 12, 0, 55, 37, 55, 77},
        {"folding door's V at the end, down", 14, 2, 80, 77, 20, 77},
        {"shutter solid at the start", 18, 0, 30, 52, 30, 62},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.name);
        const auto sketch = Sketch(p.id, p.side);
        const qv::Bitmap& b = *sketch;
        EXPECT_TRUE(Ink(b, p.x, p.y));
        EXPECT_FALSE(Ink(b, p.ox, p.oy));
    }
    // Dotted parts over solid ones show as dotted.
    const auto plain = Sketch(16, 0), notched = Sketch(17, 0);
    // Dots laid over a solid line would leave its black showing through the gaps, and the count
    // would not fall. Fewer black pixels in 17 than in 16 mean that the gaps are really open.
    EXPECT_LT(Count(*notched, 0x000000), Count(*plain, 0x000000));
}

}  // namespace
