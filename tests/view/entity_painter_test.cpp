/*
 * Draws hand-built entities into small bitmaps and checks the result pixel by pixel, or call by
 * call where the device is a RecordingDc standing for a 600 dpi printer. Screen tests share the
 * PainterTest fixture: an entity goes through DrawEntity with a mode, and the ink is then counted
 * or sampled at positions worked out from the view's scale of 10 mm to a pixel. Printer tests
 * build their own device and view, and read back the recorded path, line, Bezier and arc calls.
 * Where a test draws several times, the bitmap is filled white or the call list cleared in
 * between, because ink and calls accumulate.
 */
#include "view/entity_painter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "model/settings_globals.h"
#include "platform/dc.h"
#include "tests/view/painter_fixture.h"
#include "tests/view/recording_dc.h"
#include "view/dash_engine.h"
#include "view/paint_style.h"

namespace {

constexpr qv::ColorRef kWhite = 0xFFFFFF;
// The colour expected of a MakeLine that is given no colour argument.
constexpr qv::ColorRef kBlack = 0x000000;
constexpr qv::ColorRef kGripGreen = 0x00FF00;

// With TestView(200), world y grows upwards while rows grow downwards: world (500, 1000) is pixel
// (50, 100), and world y 500 is row 150. The tests count ink without filling first, so they rely
// on a new bitmap being white.
struct PainterTest : ::testing::Test {
    qv::Bitmap bitmap{200, 200};
    // Declared after the bitmap it draws into, so it is created after it and destroyed before it.
    std::unique_ptr<qv::Dc> dc = qv::CreateBitmapDc(bitmap);
    CQuorvelView view = TestView(200);

    void Draw(const Entity& e, int mode = 0) { DrawEntity(mode, *dc, &e, view, nullptr); }
    // The lengths of the ink runs along a row.
    std::vector<int> InkRuns(int row, int x0, int x1) const
    {
        std::vector<int> runs;
        // Length of the run being walked; 0 while on white.
        int n = 0;
        for (int x = x0; x < x1; ++x) {
            if (bitmap.GetPixel(x, row) != kWhite) {
                ++n;
            } else if (n > 0) {
                runs.push_back(n);
                n = 0;
            }
        }
        // A run that reaches x1 meets no white pixel to close it, so it is added here.
        if (n > 0)
            runs.push_back(n);
        return runs;
    }
    // Counts the separate stretches of ink down a column by their first pixel, whatever their
    // thickness. Ink already present at y0 counts as a run, because the walk starts outside ink.
    int InkRunCount(int column, int y0, int y1) const
    {
        int runs = 0;
        bool in = false;
        for (int y = y0; y < y1; ++y) {
            bool ink = bitmap.GetPixel(column, y) != kWhite;
            if (ink && !in)
                ++runs;
            in = ink;
        }
        return runs;
    }
};

TEST_F(PainterTest, LineTypesOnTheScreen)
{
    // Row 100, pixels 0..189.
    std::vector<std::vector<int>> patterns;
    // Type 0 is solid. From x = 0 to 1900 mm it inks pixels 0 to 189, one run of 190, as the end
    // pixel is left out. A dashed type must break into more than four runs.
    for (int type = 0; type <= 4; ++type) {
        bitmap.Fill(kWhite);
        Draw(MakeLine(0, 1000, 1900, 1000, MakePenAttr(type, 0)));
        std::vector<int> runs = InkRuns(100, 0, 200);
        if (type == 0)
            EXPECT_EQ(runs, std::vector<int>{190});
        else
            EXPECT_GT(runs.size(), 4u) << "line type " << type;
        // No ink above or below row 100: these types stay one pixel thick.
        EXPECT_EQ(CountInk(bitmap, 0, 0, 200, 100) + CountInk(bitmap, 0, 101, 200, 200), 0);
        patterns.push_back(runs);
    }
    // Each dashed style has its own pattern.
    for (int a = 1; a <= 4; ++a)
        for (int b = a + 1; b <= 4; ++b)
            EXPECT_NE(patterns[a], patterns[b]) << a << " vs " << b;
    // The thick types are solid and 2, 4 and 8 pixels wide.
    for (int type = 5; type <= 7; ++type) {
        bitmap.Fill(kWhite);
        Draw(MakeLine(0, 1000, 1900, 1000, MakePenAttr(type, 0)));
        // Type 5 gives 1 << 1 = 2 pixels, type 6 gives 4 and type 7 gives 8. The bounds below
        // allow one row more.
        int width = 1 << (type - 4);
        int column = 0;
        for (int y = 0; y < 200; ++y)
            column += bitmap.GetPixel(50, y) != kWhite;
        EXPECT_GE(column, width) << "line type " << type;
        EXPECT_LE(column, width + 1) << "line type " << type;
    }
}

// Erasing has to hit the very pixels that drawing inked, with the dashes falling in the same
// places; a pattern starting at another phase would leave specks behind.
TEST_F(PainterTest, EraseModeRemovesADashedLineWhole)
{
    Entity line = MakeLine(100, 300, 1800, 300, MakePenAttr(2, 0), 0x0000FF);
    Entity box = MakeEntity(kEntityPolygon, MakePenAttr(4, 0), {},
                            {200, 500, 1700, 500, 1700, 1800, 200, 1800, 200, 500}, 0x00FF00);
    Draw(line, kDrawNormal);
    Draw(box, kDrawNormal);
    // Makes sure there was something to erase; otherwise the final count of 0 would prove nothing.
    ASSERT_GT(CountInk(bitmap, 0, 0, 200, 200), 200);
    Draw(line, kDrawErase);
    Draw(box, kDrawErase);
    EXPECT_EQ(CountInk(bitmap, 0, 0, 200, 200), 0);
}

// The mode is weighed against the state of the entity's layer: a grey layer turns normal drawing
// grey, but picking still shows in the view's select colour. A mode with no colour of its own,
// such as 7, leaves the entity's own colour.
TEST_F(PainterTest, ModesChooseTheColour)
{
    view.currentLayer = 0;
    view.layerModes[1] = kLayerGrey;
    Entity line = MakeLine(0, 1000, 1900, 1000, 0, 0x123456);
    line.layer = 1;
    const qv::ColorRef grey = qv::ResolveColor(qv::PaletteIndex(7));
    const qv::ColorRef selected = qv::ResolveColor(qv::PaletteIndex(17));
    struct Case {
        int layer, mode;
        qv::ColorRef expected;
    } cases[] = {
        {1, kDrawNormal, grey},            // a grey reference layer
        {0, kDrawNormal, 0x123456},        // the active layer in its own colour
        {1, kDrawPicked, view.selectColor},
        {0, kDrawGrey, grey},
        {0, kDrawSelected, selected},
        {0, kDrawFirstBoundary, selected},
        {0, 7, 0x123456},
    };
    for (const Case& c : cases) {
        bitmap.Fill(kWhite);
        // Replaces the layer set above, so each case decides for itself whether the line is on the
        // current layer 0 or the grey layer 1.
        line.layer = static_cast<std::int16_t>(c.layer);
        Draw(line, c.mode);
        EXPECT_EQ(bitmap.GetPixel(50, 100), c.expected) << "mode " << c.mode << " layer " << c.layer;
    }
    // Pins the palette grey to a literal value, since the cases above compare only with whatever
    // the palette returned.
    EXPECT_EQ(grey, 0xC0C0C0u);
}

TEST_F(PainterTest, TypesWithoutAPainterDrawNothing)
{
    Entity module = MakeEntity(kEntityModuleRef, 0, {10, 20, 30}, {1000, 1000, 910});
    Entity room = MakeEntity(kEntityRoomRect, 0, {10, 20, 10, 20}, {0, 0, 1900, 1900});
    Draw(module);
    Draw(room);
    // A null entity is accepted too and draws nothing.
    DrawEntity(0, *dc, nullptr, view, nullptr);
    EXPECT_EQ(CountInk(bitmap, 0, 0, 200, 200), 0);
}

TEST_F(PainterTest, ArcDirectionAndFullCircles)
{
    // The values are centre x, centre y, radius, start and end angle in degrees: a circle of 50
    // pixels radius round pixel (100, 100). The subtype gives the direction, 1 counter-clockwise
    // and -1 clockwise.
    auto arc = [](int type, int subtype, float start, float end) {
        Entity e = MakeEntity(type, 0, {10, 20, 40, 50, 51}, {1000, 1000, 500, start, end});
        e.subtype = static_cast<std::int16_t>(subtype);
        return e;
    };
    // Quadrants around the centre pixel (100, 100), away from the axes.
    auto quadrants = [&] {
        // In order: upper right, upper left, lower left, lower right. The strip of a few pixels
        // left out along the axes keeps the end of an arc at 0 or 90 degrees from counting in the
        // neighbouring quadrant.
        return std::vector<int>{CountInk(bitmap, 103, 40, 160, 97), CountInk(bitmap, 40, 40, 97, 97),
                                CountInk(bitmap, 40, 103, 97, 160), CountInk(bitmap, 103, 103, 160, 160)};
    };
    Draw(arc(kEntityArc, 1, 0, 90));  // counter-clockwise: the upper right quarter
    std::vector<int> q = quadrants();
    EXPECT_GT(q[0], 30);
    EXPECT_EQ(q[1] + q[2] + q[3], 0);

    bitmap.Fill(kWhite);
    Draw(arc(kEntityArc, -1, 0, 90));  // clockwise from 0 to 90: the other three quarters
    q = quadrants();
    EXPECT_EQ(q[0], 0);
    EXPECT_GT(q[1], 30);
    EXPECT_GT(q[2], 30);
    EXPECT_GT(q[3], 30);

    // All three must come out as whole circles. The second spans only 0.7 degrees, but both its
    // angles have the whole part 45, and an arc that starts and ends in the same whole degree is
    // expected to close.
    for (Entity e : {arc(kEntityArc, 1, 0, 360), arc(kEntityArc, 1, 45.2f, 45.9f), arc(kEntityCircle, 1, 0, 0)}) {
        bitmap.Fill(kWhite);
        Draw(e);
        q = quadrants();
        for (int k = 0; k < 4; ++k)
            EXPECT_GT(q[k], 30) << "quadrant " << k;
    }
}

TEST(ClipLineToViewTest, Cases)
{
    // A result of 0 means the line through the ends meets the rectangle, not that the segment
    // does. From (-80, 40) to (-20, 60) the slope is 1/3, so the extension crosses x = 0 at 60 +
    // 20/3 = 66.67, and both ends land there. A result of 1 leaves the coordinates as they were.
    struct Case {
        float x1, y1, x2, y2;
        int result;
        float ex1, ey1, ex2, ey2;
    } cases[] = {
        {10, 10, 90, 90, 0, 10, 10, 90, 90},        // inside: unchanged
        {-50, 50, 150, 50, 0, 0, 50, 100, 50},      // across: border to border
        {50, 50, 150, 50, 0, 50, 50, 100, 50},      // one end inside: cut at the border
        {-80, 40, -20, 60, 0, 0, 66.666664f, 0, 66.666664f},  // both left: collapses onto one crossing
        {-50, 200, 150, 200, 1, -50, 200, 150, 200},  // never meets the rectangle
        {50, -50, 50, 150, 0, 50, 0, 50, 100},      // vertical across
    };
    for (const Case& c : cases) {
        // The ends are clipped in place, so copies are passed.
        float x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
        EXPECT_EQ(ClipLineToView(0, 0, 100, 100, &x1, &y1, &x2, &y2), c.result);
        EXPECT_FLOAT_EQ(x1, c.ex1);
        EXPECT_FLOAT_EQ(y1, c.ey1);
        EXPECT_FLOAT_EQ(x2, c.ex2);
        EXPECT_FLOAT_EQ(y2, c.ey2);
    }
}

TEST_F(PainterTest, LinesAreClippedToTheVisibleRectangle)
{
    // The order is left, bottom, right, top in world units: columns 50 to 150 are visible, so the
    // line of 190 pixels is cut to 100.
    view.visibleRect[0] = 500;
    view.visibleRect[1] = 0;
    view.visibleRect[2] = 1500;
    view.visibleRect[3] = 2000;
    Draw(MakeLine(0, 1000, 1900, 1000));
    EXPECT_EQ(InkRuns(100, 0, 200), std::vector<int>{100});
    EXPECT_EQ(bitmap.GetPixel(50, 100), kBlack);
    EXPECT_EQ(bitmap.GetPixel(49, 100), kWhite);

    // Selected, a line across the window has its grips where it leaves the
    // window; one that lies wholly beside it, only its extension crossing
    // the window, shows nothing, not even grips on the window's edge.
    Entity across = MakeLine(0, 1000, 1900, 1000);
    across.state = kStateSelected;
    bitmap.Fill(kWhite);
    Draw(across, kDrawSelected);
    EXPECT_EQ(bitmap.GetPixel(50, 100), kGripGreen);
    EXPECT_EQ(bitmap.GetPixel(150, 100), kGripGreen);
    // Extended, both lines do cross the window: the first reaches x = 1500 at y = 900, the second
    // x = 500 at y = 400. Clipping alone would therefore report a hit and leave a point on the
    // border.
    for (Entity beside : {MakeLine(1600, 1000, 1900, 1300), MakeLine(100, 0, 300, 200)}) {
        beside.state = kStateSelected;
        bitmap.Fill(kWhite);
        Draw(beside, kDrawSelected);
        EXPECT_EQ(CountInk(bitmap, 0, 0, 200, 200), 0);
    }
}

TEST_F(PainterTest, RoomOutlineClasses)
{
    // A square room 500..1500 mm with walls of 100 mm (10 pixels).
    auto outline = [](int roomClass) {
        // The bottom edge at y = 500 falls on row 150. Column 100 crosses the bottom and top
        // walls, so the number of ink runs down it shows how each wall is drawn.
        Entity e = MakeEntity(kEntityRoomOutline, 11, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
                              {500, 500, 1500, 500, 1500, 1500, 500, 1500, 500, 500});
        e.subtype = static_cast<std::int16_t>(roomClass);
        e.aux2 = 100;
        return e;
    };
    // Class 0 draws the centre line alone, one run per wall.
    Draw(outline(0));
    EXPECT_EQ(InkRunCount(100, 0, 200), 2);
    EXPECT_EQ(bitmap.GetPixel(100, 150), kBlack);

    bitmap.Fill(kWhite);
    // Class 1 draws the two wall faces, half the thickness (5 pixels) either side of row 150, and
    // leaves the middle empty: two runs per wall.
    Draw(outline(1));
    EXPECT_EQ(InkRunCount(100, 0, 200), 4);
    EXPECT_EQ(bitmap.GetPixel(100, 145), kBlack);
    EXPECT_EQ(bitmap.GetPixel(100, 155), kBlack);
    EXPECT_EQ(bitmap.GetPixel(100, 150), kWhite);

    bitmap.Fill(kWhite);
    Draw(outline(2));
    EXPECT_EQ(InkRunCount(100, 0, 200), 2);  // the band covers its faces
    EXPECT_EQ(CountInk(bitmap, 100, 140, 101, 160), 11);  // rows 145..155

    // A vertex in the middle of an edge keeps the faces straight.
    bitmap.Fill(kWhite);
    // The extra vertex (1000, 500) lies at column 100, just where the pixels are sampled, so a
    // face bent or broken at the joint would show.
    Entity e = MakeEntity(kEntityRoomOutline, 11, std::initializer_list<int>{},
                          {500, 500, 1000, 500, 1500, 500, 1500, 1500, 500, 1500, 500, 500});
    e.tags.assign(e.values.size(), 1);
    e.subtype = 1;
    e.aux2 = 100;
    Draw(e);
    EXPECT_EQ(bitmap.GetPixel(100, 155), kBlack);
    EXPECT_EQ(bitmap.GetPixel(100, 145), kBlack);
    EXPECT_EQ(bitmap.GetPixel(100, 150), kWhite);
}

// A selected line shows grips when it has no parent or its parent is a part; under a room it is
// drawn without them.
TEST_F(PainterTest, GripsOnlyOnFreeOrPartLines)
{
    Entity line = MakeLine(500, 1000, 1500, 1000);
    line.state = kStateSelected;
    Draw(line, kDrawSelected);
    EXPECT_GT(CountColour(bitmap, kGripGreen, 0, 0, 200, 200), 0);
    EXPECT_EQ(bitmap.GetPixel(50, 100), kGripGreen);

    Entity room = MakeEntity(kEntityRoomRect, 0, {}, {});
    Entity part = MakeEntity(kEntityPart, 0, {}, {});
    bitmap.Fill(kWhite);
    line.parent = &room;
    Draw(line, kDrawSelected);
    EXPECT_EQ(CountColour(bitmap, kGripGreen, 0, 0, 200, 200), 0);
    line.parent = &part;
    Draw(line, kDrawSelected);
    EXPECT_GT(CountColour(bitmap, kGripGreen, 0, 0, 200, 200), 0);
}

TEST_F(PainterTest, GroupDrawsTheChildrenThatFollow)
{
    Entity owner = MakeEntity(kEntityDimension, 0, {}, {});
    Entity a = MakeLine(0, 500, 1900, 500);
    Entity b = MakeLine(0, 1500, 1900, 1500);
    // Linked in the same chain but with no parent set, so following next is not enough to be
    // drawn: the parent must be the owner.
    Entity stranger = MakeLine(0, 1000, 1900, 1000);
    owner.next = &a;
    a.next = &b;
    b.next = &stranger;
    a.parent = b.parent = &owner;
    DrawEntityGroup(view, nullptr, *dc, &owner);
    EXPECT_EQ(bitmap.GetPixel(50, 150), kBlack);
    EXPECT_EQ(bitmap.GetPixel(50, 50), kBlack);
    EXPECT_EQ(bitmap.GetPixel(50, 100), kWhite);
    // Nothing when the owner's layer is hidden.
    bitmap.Fill(kWhite);
    // Only the owner changes layer. The children keep theirs, so it is the owner's layer that
    // hides the group.
    owner.layer = 3;
    DrawEntityGroup(view, nullptr, *dc, &owner);
    EXPECT_EQ(CountInk(bitmap, 0, 0, 200, 200), 0);
}

TEST(PrintedPainterTest, LinesArePathsWithDashRunsInPrinterPixels)
{
    qv::Bitmap bitmap(400, 400);
    RecordingDc dc(bitmap, true, 600);
    CQuorvelView view = TestView(400);
    // Printer pixels per millimetre. Dash lengths build on its whole part 23: a gap of 23 and a
    // dash of 3 * 23 = 69.
    view.penScale = 600 / 25.4f;  // 23.6: runs of 23 and 69 pixels
    view.printMode = 1;
    view.drawTarget = 2;
    PenWidthTable[3] = 0.3f;
    // The second argument of MakePenAttr picks the entry of PenWidthTable set above.
    Entity line = MakeLine(0, 2000, 2000, 2000, MakePenAttr(2, 3));
    DrawEntity(0, dc, &line, view, nullptr);
    std::vector<DcCall> strokes = dc.Calls(DcCall::kStrokePath);
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_TRUE(strokes[0].geometric);
    EXPECT_EQ(strokes[0].penWidth, 7);  // trunc(0.3 * 23.6 + 0.5)
    std::vector<DcCall> lines = dc.Calls(DcCall::kLineTo);
    std::vector<DcCall> moves = dc.Calls(DcCall::kMoveTo);
    ASSERT_GE(lines.size(), 2u);
    // The first dash ends at 69, the gap of 23 leads to 92, and the next dash ends at 92 + 69 =
    // 161.
    EXPECT_EQ(lines[0].points[0].x, 69);
    EXPECT_EQ(moves[1].points[0].x, 92);
    EXPECT_EQ(lines[1].points[0].x, 161);
    EXPECT_GT(CountInk(bitmap, 0, 190, 400, 210), 0);

    // A polygon's pattern runs on across its corners: the same calls as one
    // dashed walk through the vertices.
    qv::Bitmap other(400, 400);
    RecordingDc reference(other, true, 600);
    dc.calls.clear();
    Entity square = MakeEntity(kEntityPolygon, MakePenAttr(3, 0), {},
                               {500, 500, 2500, 500, 2500, 2500, 500, 2500, 500, 500});
    DrawEntity(0, dc, &square, view, nullptr);
    DashState state;
    state.dc = &reference;
    int runs[kMaxDashRuns];
    // MakeDashPattern fills runs and its result is passed on with them; as an argument it is
    // evaluated before SetDashPattern starts, so the array is ready by then.
    SetDashPattern(&state, MakeDashPattern(runs, 3, 23), runs);
    reference.BeginPath();
    // The square's corners in pixels: 500 mm is column 50 and row 400 - 50 = 350, 2500 mm is
    // column 250 and row 150. One DashState is kept for all four sides, so the pattern carries
    // over the corners.
    DashMoveTo(&state, 50, 350);
    DrawDashedLine(&state, 250, 350);
    DrawDashedLine(&state, 250, 150);
    DrawDashedLine(&state, 50, 150);
    DrawDashedLine(&state, 50, 350);
    // Keeps only the moves and lines, because the painter's device also records calls the
    // reference walk never makes, such as the stroke.
    auto trace = [](const RecordingDc& r) {
        std::vector<std::pair<int, qv::Point>> out;
        for (const DcCall& c : r.calls)
            if (c.kind == DcCall::kMoveTo || c.kind == DcCall::kLineTo)
                out.emplace_back(c.kind, c.points[0]);
        return out;
    };
    EXPECT_EQ(trace(dc), trace(reference));
    // One path for the whole polygon, not one for each side.
    EXPECT_EQ(dc.Calls(DcCall::kBeginPath).size(), 1u);
}

// A printed full circle is built as a path and stroked, while a partial arc goes to the device's
// own arc call with the pen width worked out for print, and no path is stroked.
TEST(PrintedPainterTest, FullCirclesAreFourBeziersArcsStayArcs)
{
    qv::Bitmap bitmap(400, 400);
    RecordingDc dc(bitmap, true, 600);
    CQuorvelView view = TestView(400);
    view.penScale = 600 / 25.4f;
    Entity circle = MakeEntity(kEntityCircle, 0, {10, 20, 40}, {2000, 2000, 1000});
    DrawEntity(0, dc, &circle, view, nullptr);
    EXPECT_EQ(dc.Calls(DcCall::kBezierTo).size(), 4u);
    EXPECT_EQ(dc.Calls(DcCall::kStrokePath).size(), 1u);
    EXPECT_TRUE(dc.Calls(DcCall::kArc).empty());

    dc.calls.clear();
    Entity arc = MakeEntity(kEntityArc, 0, {10, 20, 40, 50, 51}, {2000, 2000, 1000, 0, 90});
    DrawEntity(0, dc, &arc, view, nullptr);
    std::vector<DcCall> arcs = dc.Calls(DcCall::kArc);
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(arcs[0].penWidth, PrintedWidthPixels(view, PenWidthTable[0]));
    EXPECT_TRUE(dc.Calls(DcCall::kStrokePath).empty());
}

// Coordinates read from a damaged file (no number, far beyond the extent)
// map into a range that every painter can walk; printed curves through them
// end, and the next entity paints.
TEST(PrintedPainterTest, CoordinatesThatAreNoNumberOrFarAwayStayInRange)
{
    CQuorvelView view = TestView(400);
    const float nan = std::nanf("");
    // WorldToScreen is allowed 1000 pixels beyond the limit, whereas MapLength has to keep to the
    // limit itself.
    const long double limit = kMaxMappedPixel + 1000;
    for (float v : {nan, 1e30f, -1e30f, 3e9f, -3e9f}) {
        SCOPED_TRACE(v);
        int sx = 0, sy = 0;
        view.WorldToScreen(v, v, &sx, &sy);
        // Compared as long double because the absolute value of the smallest int does not fit in
        // an int.
        EXPECT_LE(std::fabs(static_cast<long double>(sx)), limit);
        EXPECT_LE(std::fabs(static_cast<long double>(sy)), limit);
        EXPECT_LE(std::abs(MapLength(view, v)), kMaxMappedPixel);
    }
    qv::Bitmap bitmap(400, 400);
    RecordingDc dc(bitmap, true, 600);
    view.penScale = 600 / 25.4f;
    view.printMode = 1;
    Entity circle = MakeEntity(kEntityCircle, 0, {10, 20, 40}, {nan, 2000, 1e30f});
    DrawEntity(0, dc, &circle, view, nullptr);
    Entity line = MakeLine(nan, 1e30f, -1e30f, 2000);
    DrawEntity(0, dc, &line, view, nullptr);
    Entity last = MakeLine(0, 2000, 2000, 2000);
    // Drops the calls of the two damaged entities, so the single stroke counted below belongs to
    // the last line and shows that painting goes on after them.
    dc.calls.clear();
    DrawEntity(0, dc, &last, view, nullptr);
    EXPECT_EQ(dc.Calls(DcCall::kStrokePath).size(), 1u);
    EXPECT_GT(CountInk(bitmap, 0, 190, 200, 210), 0);
}

}  // namespace
