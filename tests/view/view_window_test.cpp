#include <cstdio>
#include <memory>
#include <set>
#include <vector>

#include "app/app_globals.h"
#include "app/msg_operate_dlg.h"
#include "model/settings_globals.h"
#include "platform/cp932_literal.h"
#include "platform/dc.h"
#include "platform/print.h"
#include "platform/window_test_support.h"
#include "res/resource_ids.h"
#include "tests/view/recording_dc.h"
#include "tests/view/view_fixture.h"
#include "view/entity_painter.h"
#include "view/paint_style.h"
#include "view/tool_selection.h"

namespace {

// Made at start-up like the program's tools, so that the registry is the
// same for every test.
RecordingTool recorder;

}  // namespace

RecordingTool& Recorder() { return recorder; }

namespace {

std::string Prompt(CMainFrame& frame)
{
    return frame.msgDialog ? frame.msgDialog->text : std::string();
}

TEST_F(ViewTest, OpensWithTheReferenceMappingAndTheModuleReferencePoint)
{
    EXPECT_EQ(Frame().View(), view);
    EXPECT_TRUE(Frame().Window().IsVisible());
    EXPECT_GT(view->Window().ClientWidth(), 100);
    EXPECT_GT(view->Window().ClientHeight(), 100);

    EXPECT_FLOAT_EQ(view->zoom, kReferenceZoom);
    EXPECT_FLOAT_EQ(view->scale, 100.0f);
    EXPECT_EQ(view->totalWidth, 14506);
    EXPECT_EQ(view->totalHeight, 7253);
    EXPECT_EQ(view->currentFloor, 0);
    EXPECT_EQ(view->scrollX, view->Window().ScrollX());
    EXPECT_EQ(view->scrollY, view->Window().ScrollY());
    EXPECT_EQ(view->scrollX, 7253);
    EXPECT_EQ(view->scrollY, 3626);

    // An empty drawing gets the module reference point: type 11 at the
    // origin holding the module value.
    ASSERT_NE(view->entities, nullptr);
    const Entity* e = view->entities->head;
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->next, nullptr);
    EXPECT_EQ(e->type, kEntityModuleRef);
    EXPECT_EQ(e->tags, (std::vector<std::int16_t>{10, 20, 30}));
    EXPECT_EQ(e->values, (std::vector<float>{0.0f, 0.0f, 910.0f}));
    EXPECT_EQ(e->floor, 0);
    EXPECT_EQ(e->layer, 0);

    EXPECT_EQ(Prompt(Frame()), std::string("図形を選んで移動・変形を行います。(Ｗクリックで属性変更)"_cp932));
    EXPECT_EQ(GridDivisions, 1);

    // A new drawing starts again from one module reference point.
    AddLine(0, 0, 100, 100);
    view->zoom = 10.0f;
    Frame().Window().SendCommand(qv::cmd::kFileNew);
    ASSERT_NE(view->entities->head, nullptr);
    EXPECT_EQ(view->entities->head->type, kEntityModuleRef);
    EXPECT_EQ(view->entities->head->next, nullptr);
    EXPECT_FLOAT_EQ(view->zoom, kReferenceZoom);
}

TEST_F(ViewTest, DrawingShowsWhereItsEntitiesAreAndBackgroundElsewhere)
{
    view->gridOn = 0;
    float cx, cy;
    Centre(&cx, &cy);
    // At the reference zoom a pixel is 20.68 mm.
    AddLine(cx - 3000, cy + 2000, cx + 3000, cy + 2000, 0x0000FF);  // red
    AddCircle(cx - 1500, cy - 1000, 800, 0xFF0000);                 // blue
    AddText(cx + 1000, cy - 1500, 600, "AB", 0x008000);             // green
    view->OnUpdate();

    // The line: its middle and its ends, one row of red.
    qv::Point a = Device(cx - 3000, cy + 2000), b = Device(cx + 3000, cy + 2000);
    EXPECT_EQ(Image().GetPixel((a.x + b.x) / 2, a.y), 0x0000FFu);
    EXPECT_EQ(Image().GetPixel(a.x, a.y), 0x0000FFu);
    EXPECT_EQ(CountColour(0x0000FF, a.x, a.y - 2, b.x, a.y + 3), b.x - a.x);

    // The circle: ink on its rim left, right, top and bottom, none at its centre.
    qv::Point c = Device(cx - 1500, cy - 1000);
    int r = MapLength(*view, 800);
    for (qv::Point rim : {qv::Point{c.x - r, c.y}, qv::Point{c.x + r, c.y}, qv::Point{c.x, c.y - r},
                          qv::Point{c.x, c.y + r}})
        EXPECT_GT(CountColour(0xFF0000, rim.x - 1, rim.y - 1, rim.x + 2, rim.y + 2), 0) << rim.x << "," << rim.y;
    EXPECT_EQ(Ink(c.x - r / 2, c.y - r / 2, c.x + r / 2, c.y + r / 2), 0);

    // The text: green glyph pixels in its box above the anchor.
    qv::Point t = Device(cx + 1000, cy - 1500);
    int h = MapLength(*view, 600);
    EXPECT_GT(CountColour(0x008000, t.x, t.y - h, t.x + 2 * h, t.y + 1), 5);

    // Away from them only the background.
    int w = view->Window().ClientWidth(), hh = view->Window().ClientHeight();
    qv::Point top = Device(cx, cy + 2000);
    EXPECT_EQ(Ink(0, 0, w, top.y - 2), 0);
    EXPECT_EQ(Ink(0, 0, a.x - 1, hh), 0);
    int total = Ink(0, 0, w, hh);
    EXPECT_EQ(total, CountColour(0x0000FF, 0, 0, w, hh) + CountColour(0xFF0000, 0, 0, w, hh) +
                         Ink(t.x - 2, t.y - h - 2, t.x + 3 * h, t.y + 3));

    // Scrolling paints the picture again at the new position.
    view->Window().ScrollTo(view->scrollX + 10, view->scrollY + 5);
    EXPECT_EQ(view->scrollX, view->Window().ScrollX());
    qv::Point moved = Device(cx - 3000, cy + 2000);
    EXPECT_EQ(moved.x, a.x - (view->Window().ScrollX() - 7253));
    EXPECT_EQ(Image().GetPixel(moved.x + 5, moved.y), 0x0000FFu);
    EXPECT_EQ(Image().GetPixel(moved.x + 5, moved.y - 5), 0xFFFFFFu);
}

// The operation bar comes and goes above the view with the drafting tools'
// boxes: the drawing stays where it is on the screen, the model point under
// the pointer and at the view's corner alike, in the mapping the tools use
// and in the picture.
TEST_F(ViewTest, TheDrawingStaysPutOnTheScreenWhenTheOperationBarShowsOrHides)
{
    view->gridOn = 0;
    qv::test::ResizeMainWindow(Frame().Window(), 760, 560);
    float cx, cy;
    Centre(&cx, &cy);
    AddLine(cx - 30000, cy, cx + 30000, cy, 0x0000FF);
    view->OnUpdate();
    qv::test::ProcessEvents();

    auto origin = [this] {
        qv::Point o;
        view->Window().ClientScreenPosition(&o.x, &o.y);
        return o;
    };
    // The model point shown at a screen point.
    auto modelAt = [this, &origin](qv::Point screen) {
        const qv::Point o = origin();
        std::pair<float, float> m;
        view->ScreenToWorld(&m.first, &m.second, view->scrollX + screen.x - o.x, view->scrollY + screen.y - o.y);
        return m;
    };
    // The screen row the red line shows on.
    auto lineRow = [this, &origin] {
        const int x = view->Window().ClientWidth() / 2;
        for (int y = 0; y < view->Window().ClientHeight(); ++y)
            if (Image().GetPixel(x, y) == 0x0000FFu)
                return origin().y + y;
        return -1;
    };

    const qv::Point top = origin();
    const qv::Point pointer{top.x + 150, top.y + 120};
    const auto underPointer = modelAt(pointer);
    const int row = lineRow();
    ASSERT_GT(row, top.y);
    const std::pair<int, int> scroll{view->scrollX, view->scrollY};

    Frame().SetOperationBox(2);  // the distance box
    qv::test::ProcessEvents();
    const qv::Point lower = origin();
    ASSERT_GT(lower.y, top.y);  // the bar took room above the view
    EXPECT_EQ(lower.x, top.x);
    EXPECT_EQ(modelAt(pointer), underPointer);
    EXPECT_EQ(view->scrollY, scroll.second + (lower.y - top.y));
    EXPECT_EQ(view->scrollX, view->Window().ScrollX());
    EXPECT_EQ(view->scrollY, view->Window().ScrollY());
    EXPECT_EQ(lineRow(), row);

    // At the view's new corner: the point that showed there before.
    Frame().SetOperationBox(0);
    qv::test::ProcessEvents();
    EXPECT_EQ(origin(), top);
    EXPECT_EQ((std::pair<int, int>{view->scrollX, view->scrollY}), scroll);
    EXPECT_EQ(modelAt(pointer), underPointer);
    const auto atLowerCorner = modelAt(lower);
    Frame().SetOperationBox(2);
    qv::test::ProcessEvents();
    EXPECT_EQ(modelAt(lower), atLowerCorner);
    EXPECT_EQ(lineRow(), row);
    Frame().SetOperationBox(0);
    qv::test::ProcessEvents();
}

TEST_F(ViewTest, MouseWheelScrollsByTheDesktopsLinesTimesTheLineStep)
{
    float cx, cy;
    Centre(&cx, &cy);
    AddLine(cx - 3000, cy, cx + 3000, cy, 0x0000FF);
    view->PaintWindow();
    const int step = qv::WheelScrollLines() * 10;  // the view's line step is 10 pixels
    ASSERT_GT(step, 0);
    qv::ViewWindow& w = view->Window();
    const int x0 = view->scrollX, y0 = view->scrollY;
    const qv::Point line = Device(cx, cy);

    // Towards the user: down, and the picture follows at once.
    qv::test::MouseWheel(w, -120, 50, 50);
    EXPECT_EQ(view->scrollY, y0 + step);
    EXPECT_EQ(view->scrollX, x0);
    EXPECT_EQ(w.ScrollY(), view->scrollY);
    EXPECT_EQ(Image().GetPixel(line.x, line.y - step), 0x0000FFu);
    // Away from the user, two notches: up.
    qv::test::MouseWheel(w, 240, 50, 50);
    EXPECT_EQ(view->scrollY, y0 - step);
    // Half notches add up.
    qv::test::MouseWheel(w, -60, 50, 50);
    EXPECT_EQ(view->scrollY, y0 - step);
    qv::test::MouseWheel(w, -60, 50, 50);
    EXPECT_EQ(view->scrollY, y0);
    // With Shift: sideways.
    qv::test::MouseWheel(w, -120, 50, 50, qv::kMkShift);
    EXPECT_EQ(view->scrollX, x0 + step);
    EXPECT_EQ(view->scrollY, y0);
    // With Ctrl: nothing.
    qv::test::MouseWheel(w, -120, 50, 50, qv::kMkControl);
    EXPECT_EQ(view->scrollX, x0 + step);
    EXPECT_EQ(view->scrollY, y0);

    // Nothing to scroll vertically: the wheel scrolls sideways.
    w.SetScrollSizes(100000, 10, 100, 100, 10, 10);
    const int x1 = w.ScrollX();
    qv::test::MouseWheel(w, -120, 50, 50);
    EXPECT_EQ(w.ScrollX(), x1 + step);
}

TEST_F(ViewTest, TextsAreSmoothedInModeZeroOnlyAndErasedToTheBackground)
{
    float cx, cy;
    Centre(&cx, &cy);
    view->gridOn = 0;
    view->PaintWindow();
    const std::vector<std::uint32_t> empty = Pixels();
    Entity* text = AddText(cx, cy, 500, "AWKX");
    ASSERT_NE(text, nullptr);
    // The text's box on the client area.
    const qv::Point base = Device(cx, cy);
    const int h = MapLength(*view, 500);
    const int x0 = base.x - 4, y0 = base.y - h - 4, x1 = base.x + 4 * h, y1 = base.y + 6;
    const qv::ColorRef selected = qv::ResolveColor(kSelectedColour);
    auto colours = [&] {
        std::set<std::uint32_t> seen;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                seen.insert(Image().GetPixel(x, y));
        return seen;
    };

    // Painted: smoothed, with shades between the text's colour and the ground.
    view->PaintWindow();
    EXPECT_GT(colours().size(), 2u);
    const std::vector<std::uint32_t> painted = Pixels();

    // Selected (drawn over in mode 3): unsmoothed, nothing of the black
    // glyphs' edges left around it.
    text->state = kStateSelected;
    {
        std::unique_ptr<qv::Dc> dc = view->GetClientDc();
        DrawEntity(kStateSelected, *dc, text, *view, nullptr);
    }
    view->RepaintQueuedBoxes();
    EXPECT_EQ(colours(), (std::set<std::uint32_t>{0xFFFFFFu, selected}));

    // Back to normal, then erased: drawn in mode 0 and then in mode -1, the
    // background is left exactly.
    text->state = kStateNormal;
    {
        std::unique_ptr<qv::Dc> dc = view->GetClientDc();
        DrawEntity(0, *dc, text, *view, nullptr);
    }
    view->RepaintQueuedBoxes();
    EXPECT_TRUE(Pixels() == painted);
    text->state = kStateMarked;
    {
        std::unique_ptr<qv::Dc> dc = view->GetClientDc();
        DrawEntity(-1, *dc, text, *view, nullptr);
    }
    view->RepaintQueuedBoxes();
    EXPECT_TRUE(Pixels() == empty);
}

TEST_F(ViewTest, RedrawOnClientContextMatchesThePaint)
{
    float cx, cy;
    Centre(&cx, &cy);
    AddLine(cx - 2000, cy, cx + 2000, cy + 1000);
    AddCircle(cx, cy, 700, 0x00FF00);
    view->OnUpdate();
    std::vector<std::uint32_t> painted = Pixels();
    Image().Fill(0x123456);
    view->RedrawNow();
    EXPECT_EQ(view->toDevice, 0);
    EXPECT_EQ(view->eraseFirst, 0);
    EXPECT_TRUE(Pixels() == painted);
}

TEST_F(ViewTest, ModuleGridWithDarkerUserAxesAndSubdivisions)
{
    // Bring the user origin's axes into the client area.
    qv::Point axis;
    view->WorldToScreen(160160.0f, 68250.0f, &axis.x, &axis.y);
    view->Window().ScrollTo(axis.x - 100, axis.y - 100);
    ASSERT_EQ(view->scrollX, axis.x - 100);
    ASSERT_EQ(view->scrollY, axis.y - 100);
    qv::Point o = Device(160160.0f, 68250.0f);
    ASSERT_EQ(o.x, 100);
    EXPECT_EQ(Image().GetPixel(o.x, 20), 0x9A9A9Au);
    EXPECT_EQ(Image().GetPixel(20, o.y), 0x9A9A9Au);
    // The next module line is the ordinary grey; nothing between them.
    qv::Point next = Device(160160.0f + 910.0f, 68250.0f + 910.0f);
    EXPECT_EQ(Image().GetPixel(next.x, 20), 0xC0C0C0u);
    EXPECT_EQ(Image().GetPixel(20, next.y), 0xC0C0C0u);
    EXPECT_EQ(CountColour(0xE6E6E6, 0, 0, 200, 200), 0);
    EXPECT_EQ(Ink(o.x + 1, 10, next.x, 11), 0);

    // Four subdivisions: three light lines between two main lines.
    GridDivisions = 4;
    view->OnUpdate();
    int light = 0;
    for (int x = o.x + 1; x < next.x; ++x)
        light += Image().GetPixel(x, 10) == 0xE6E6E6u;
    EXPECT_EQ(light, 3);

    // Module 1000 divides neither 160160 nor 68250.
    GridDivisions = 1;
    ModuleValue = 1000.0f;
    view->OnUpdate();
    EXPECT_EQ(CountColour(0x9A9A9A, 0, 0, view->Window().ClientWidth(), view->Window().ClientHeight()), 0);
    ModuleValue = 910.0f;

    view->gridOn = 0;
    view->OnUpdate();
    EXPECT_EQ(Ink(0, 0, view->Window().ClientWidth(), view->Window().ClientHeight()), 0);
}

TEST_F(ViewTest, FloorBelowShowsGreyOwnColouredOrNotAtAll)
{
    view->gridOn = 0;
    float cx, cy;
    Centre(&cx, &cy);
    AddLine(cx - 2000, cy, cx + 2000, cy, 0x0000FF, /*floor*/ 0, /*layer*/ 4);
    AddLine(cx - 2000, cy + 1000, cx + 2000, cy + 1000, 0x0000FF, /*floor*/ 2);
    AddLine(cx - 2000, cy - 1000, cx + 2000, cy - 1000, 0x0000FF, /*floor*/ 1);
    qv::Point below = Device(cx, cy), above = Device(cx, cy + 1000), current = Device(cx, cy - 1000);
    const qv::ColorRef grey = qv::ResolveColor(kGreyColour);
    ASSERT_NE(grey, 0xFFFFFFu);

    view->currentFloor = 1;
    struct Case {
        int lowerFloorMode;
        qv::ColorRef belowColour;
    } cases[] = {{1, grey}, {2, 0x0000FF}, {0, 0xFFFFFF}, {-1, 0xFFFFFF}};
    for (const Case& c : cases) {
        view->lowerFloorMode = static_cast<std::int16_t>(c.lowerFloorMode);
        view->OnUpdate();
        EXPECT_EQ(Image().GetPixel(below.x, below.y), c.belowColour) << c.lowerFloorMode;
        EXPECT_EQ(Image().GetPixel(above.x, above.y), 0xFFFFFFu);  // floor 2 never shows from floor 1
        EXPECT_EQ(Image().GetPixel(current.x, current.y), 0x0000FFu);
    }
    // From floor 0 nothing of floors 1 and 2 shows.
    view->currentFloor = 0;
    view->currentLayer = 4;
    view->OnUpdate();
    EXPECT_EQ(Image().GetPixel(below.x, below.y), 0x0000FFu);
    EXPECT_EQ(Image().GetPixel(current.x, current.y), 0xFFFFFFu);
    EXPECT_EQ(Image().GetPixel(above.x, above.y), 0xFFFFFFu);
}

TEST_F(ViewTest, ViewWithoutEntitiesPaintsNothing)
{
    CQuorvelView bare;
    qv::Bitmap bitmap(50, 40, 0x336699);
    std::unique_ptr<qv::Dc> dc = qv::CreateBitmapDc(bitmap);
    bare.OnDraw(*dc);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 50; ++x)
            ASSERT_EQ(bitmap.GetPixel(x, y), 0x336699u);
    EXPECT_FALSE(bare.HasWindow());
}

// ---- input

TEST_F(ViewTest, MouseInputReachesTheCurrentToolInLogicalPixels)
{
    ToolKind = kRecorderKind;
    RecordingTool& tool = Recorder();
    view->rubberColor = 0x112233;
    const int sx = view->scrollX, sy = view->scrollY;

    Move({5, 6});
    Press({10, 20});
    Move({30, 40}, qv::kMkLButton);
    Move({50, 60}, qv::kMkLButton);
    Release({70, 80});
    EXPECT_EQ(tool.Names(), (std::vector<std::string>{"move", "down", "move", "move", "up"}));
    ASSERT_EQ(tool.events.size(), 5u);
    EXPECT_EQ(tool.events[1].point, (qv::Point{10 + sx, 20 + sy}));
    EXPECT_EQ(tool.events[2].point, (qv::Point{30 + sx, 40 + sy}));
    EXPECT_EQ(tool.events[3].point, (qv::Point{50 + sx, 60 + sy}));
    EXPECT_EQ(tool.events[4].point, (qv::Point{70 + sx, 80 + sy}));
    EXPECT_TRUE(tool.events[2].flags & qv::kMkLButton);
    // The view's colours went to the tool before the moves.
    EXPECT_EQ(tool.rubberColor, 0x112233u);
    EXPECT_EQ(tool.selectColor, 0x0000FFu);
    EXPECT_EQ(tool.backColor, 0xFFFFFFu);
    EXPECT_FALSE(Window().HasCapture());

    // A double click arrives as down, up, double click, up: the release after
    // the double click holds no capture and reaches no tool.
    tool.events.clear();
    Press({11, 12});
    Release({11, 12});
    DoubleClickPress({11, 12});
    Release({11, 12});
    EXPECT_EQ(tool.Names(), (std::vector<std::string>{"down", "up", "dblclk"}));
    ASSERT_EQ(tool.events.size(), 3u);
    EXPECT_EQ(tool.events[2].point, (qv::Point{11 + sx, 12 + sy}));

    // A right press passes its point unconverted; a release without a press
    // goes nowhere.
    tool.events.clear();
    Press({7, 8}, qv::MouseButton::right);
    Release({7, 8}, qv::MouseButton::right);
    Release({7, 8});
    EXPECT_EQ(tool.Names(), std::vector<std::string>{"right"});
    EXPECT_EQ(tool.events[0].point, (qv::Point{7, 8}));

    // No tool of the current kind: nothing happens.
    tool.events.clear();
    ToolKind = 21;
    Press({10, 20});
    Release({10, 20});
    Frame().SendCommand(res::kEnterKey);
    EXPECT_TRUE(tool.events.empty());
}

TEST_F(ViewTest, EditingKeysAndCancelCommandsReachTheTool)
{
    ToolKind = kRecorderKind;
    RecordingTool& tool = Recorder();
    for (int command : {res::kEnterKey, res::kTabKey, res::kDeleteKey, res::kNumericCancel, res::kPartsCancel,
                        res::kSelectAllMenu, res::kSelectAllKey})
        Frame().SendCommand(command);
    EXPECT_EQ(tool.Names(),
              (std::vector<std::string>{"enter", "tab", "delete", "cancel", "cancel", "all", "all"}));

    // Select all is offered only with the select and move tools.
    qv::CommandState state;
    ASSERT_TRUE(view->OnUpdateCommand(res::kSelectAllMenu, state));
    EXPECT_FALSE(state.enabled);
    ToolKind = 18;
    ASSERT_TRUE(view->OnUpdateCommand(res::kSelectAllMenu, state));
    EXPECT_TRUE(state.enabled);
}

TEST_F(ViewTest, ZoomBandTakesThePressesAndLeavesTheRightButtonToTheTool)
{
    ToolKind = kRecorderKind;
    RecordingTool& tool = Recorder();
    view->gridOn = 0;
    view->OnUpdate();
    std::vector<std::uint32_t> before = Pixels();

    view->bandState = 1;
    view->bandPurpose = 0;
    Press({20, 30});
    Release({20, 30});
    EXPECT_EQ(view->bandState, 2);
    Move({60, 70});
    Move({90, 100});
    // The dotted band shows at its corner...
    EXPECT_GT(Ink(85, 25, 95, 105), 0);
    // ...and a right click goes to the tool while the band stays.
    Press({90, 100}, qv::MouseButton::right);
    EXPECT_EQ(view->bandState, 2);
    Press({90, 100});
    Release({90, 100});
    EXPECT_EQ(view->bandState, 0);
    EXPECT_EQ(view->bandRect, (qv::Rect{20 + view->scrollX, 30 + view->scrollY, 90 + view->scrollX,
                                        100 + view->scrollY}));
    EXPECT_EQ(tool.Names(), std::vector<std::string>{"right"});
    // The band is gone without a trace.
    EXPECT_TRUE(Pixels() == before);

    // An image-save band is cancelled by the right button instead.
    tool.events.clear();
    view->bandState = 1;
    view->bandPurpose = 2;
    Press({20, 30});
    Release({20, 30});
    EXPECT_EQ(Prompt(Frame()), std::string("画像保存する図形を囲んで終了位置をクリックしてください。"_cp932));
    Move({80, 90});
    Press({80, 90}, qv::MouseButton::right);
    EXPECT_EQ(view->bandState, 0);
    EXPECT_EQ(view->bandPurpose, 0);
    EXPECT_TRUE(tool.events.empty());
    EXPECT_TRUE(Pixels() == before);
}

TEST_F(ViewTest, AreaTablePlacementReleaseAlsoReachesTheSelectToolOnly)
{
    RecordingTool& tool = Recorder();
    // With another tool current the placing release ends there, and the
    // press goes to no tool either: no tool is left half pressed.
    ToolKind = kRecorderKind;
    view->bandPurpose = 3;
    Move({40, 40});
    Press({40, 40});
    Release({40, 40});
    EXPECT_EQ(tool.Names(), std::vector<std::string>{});
    EXPECT_EQ(view->bandPurpose, 0);

    // With the select tool current the same release goes on to it.
    ToolKind = 0;
    if (CDrawTool::FindTool() != nullptr)
        return;  // the program's own select tool is registered
    tool.events.clear();
    tool.kind = 0;
    view->bandPurpose = 3;
    Press({40, 40});
    Release({40, 40});
    tool.kind = kRecorderKind;
    EXPECT_EQ(tool.Names(), (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(view->bandPurpose, 0);
}

// ---- rubber bands on a client context

TEST_F(ViewTest, InvertedFiguresDrawnTwiceLeaveTheImageUnchanged)
{
    float cx, cy;
    Centre(&cx, &cy);
    AddLine(cx - 3000, cy - 500, cx + 3000, cy + 500, 0x0000FF);
    AddCircle(cx, cy, 1500, 0x808000);
    view->OnUpdate();
    std::vector<std::uint32_t> before = Pixels();

    auto band = [&] {
        std::unique_ptr<qv::Dc> dc = view->GetClientDc();
        int old = dc->SetROP2(qv::R2_NOTXORPEN);
        qv::Pen oldPen = dc->SelectPen(qv::Pen::Create(qv::PS_SOLID, 1, view->rubberColor));
        qv::Point a = Device(cx - 2500, cy - 2000), b = Device(cx + 2500, cy + 1800);
        dc->MoveTo(a.x, a.y);
        dc->LineTo(b.x, b.y);
        qv::Brush oldBrush = dc->SelectBrush(qv::Brush::Null());
        dc->Rectangle(a.x, b.y, b.x, a.y);
        dc->Ellipse(a.x + 10, b.y + 10, b.x - 10, a.y - 10);
        dc->SelectBrush(oldBrush);
        dc->SelectPen(oldPen);
        dc->SetROP2(old);
    };
    band();
    EXPECT_FALSE(Pixels() == before);
    band();
    EXPECT_TRUE(Pixels() == before);
}

TEST_F(ViewTest, RectangleOfFourLineTosHasAllFourCorners)
{
    view->gridOn = 0;
    view->OnUpdate();
    std::unique_ptr<qv::Dc> dc = view->GetClientDc();
    dc->SetROP2(qv::R2_NOTXORPEN);
    qv::Pen old = dc->SelectPen(qv::Pen::Create(qv::PS_SOLID, 1, 0x000000));
    const int l = 30, t = 40, r = 90, b = 75;
    dc->MoveTo(l, t);
    dc->LineTo(r, t);
    dc->LineTo(r, b);
    dc->LineTo(l, b);
    dc->LineTo(l, t);
    dc->SelectPen(old);
    dc.reset();
    for (qv::Point corner : {qv::Point{l, t}, qv::Point{r, t}, qv::Point{r, b}, qv::Point{l, b}})
        EXPECT_EQ(Image().GetPixel(corner.x, corner.y), 0x000000u) << corner.x << "," << corner.y;
    // Every edge pixel drawn once: 2 * (60 + 35) in all.
    EXPECT_EQ(CountColour(0x000000, 0, 0, 200, 200), 2 * ((r - l) + (b - t)));
}

// ---- status bar

TEST_F(ViewTest, StatusBarShowsCoordinatesRelativeToTheUserOrigin)
{
    Move({100, 50});
    float x, y;
    view->ScreenToWorld(&x, &y, view->scrollX + 100, view->scrollY + 50);
    char expectX[32], expectY[32];
    std::snprintf(expectX, sizeof expectX, "X :%7.0f", static_cast<double>(x - 160160.0f));
    std::snprintf(expectY, sizeof expectY, "Y :%7.0f", static_cast<double>(y - 68250.0f));
    EXPECT_EQ(Frame().Window().PaneText(1), expectX);
    EXPECT_EQ(Frame().Window().PaneText(2), expectY);

    // One pixel per millimetre: the pixel on x 160160 shows 0 (also while
    // the value is only nearly 0), the one before it -1.
    view->zoom = 100.0f;
    view->panX = 160160 - view->scrollX - 10;
    view->panY = 68250 - (view->totalHeight - view->scrollY) + 20;
    Move({10, 20});
    EXPECT_EQ(Frame().Window().PaneText(1), "X :      0");
    EXPECT_EQ(Frame().Window().PaneText(2), "Y :      0");
    Move({9, 21});
    EXPECT_EQ(Frame().Window().PaneText(1), "X :     -1");
    EXPECT_EQ(Frame().Window().PaneText(2), "Y :     -1");
    Move({12, 18});
    EXPECT_EQ(Frame().Window().PaneText(1), "X :      2");
    EXPECT_EQ(Frame().Window().PaneText(2), "Y :      2");
}

}  // namespace

namespace {

TEST_F(ViewTest, PrintedPageStartsAtTheScreensTopLeftCornerAtThePrintersResolution)
{
    float wx, wy;
    view->ScreenToWorld(&wx, &wy, view->scrollX, view->scrollY);
    // 1000 mm below and 5000 mm along from the screen's top-left corner.
    AddLine(wx, wy - 1000, wx + 5000, wy - 1000);
    const float zoom = view->zoom;
    const int panX = view->panX, panY = view->panY;

    qv::Bitmap page(1400, 400);
    RecordingDc dc(page, /*printing*/ true, /*dpi*/ 600);
    view->OnDraw(dc);
    // 600 dots per inch: 23.62 pixels per paper millimetre, for the plan and
    // for the pens alike.
    EXPECT_EQ(view->printMode, 1);
    EXPECT_EQ(view->drawTarget, 2);
    EXPECT_NEAR(view->penScale, 23.622f, 1e-3);
    const int row = static_cast<int>(1000 * (600 / 25.4f) / 100 + 0.5f);  // 236
    EXPECT_GT(CountInk(page, 100, row - 3, 1100, row + 4), 900);
    // No grid on paper: nothing but the line.
    EXPECT_EQ(CountInk(page, 0, 0, 1400, row - 4), 0);
    EXPECT_EQ(CountInk(page, 0, row + 5, 1400, 400), 0);
    // The screen's mapping is back; the next paint is the screen's again.
    EXPECT_FLOAT_EQ(view->zoom, zoom);
    EXPECT_EQ(view->panX, panX);
    EXPECT_EQ(view->panY, panY);
    view->OnUpdate();
    EXPECT_EQ(view->printMode, 0);
    EXPECT_EQ(view->drawTarget, 1);
}

TEST_F(ViewTest, PrintPreviewDrawsThePlan)
{
    int pages = 0;
    qv::SetPrintPreviewProbeForTests([&pages](int count) { pages = count; });
    Frame().SendCommand(qv::cmd::kFilePrintPreview);
    qv::SetPrintPreviewProbeForTests({});
    EXPECT_EQ(pages, 1);
    EXPECT_FLOAT_EQ(view->zoom, kReferenceZoom);
}

}  // namespace

namespace {

TEST_F(ViewTest, PassesPaintRoomsOfClassZeroFirstThenWallsThenFreeLines)
{
    view->gridOn = 0;
    float cx, cy;
    Centre(&cx, &cy);
    auto rect = [](float x0, float y0, float x1, float y1) {
        return std::vector<float>{x0, y0, x1, y0, x1, y1, x0, y1, x0, y0};
    };
    // An ordinary room (class 2) first in the list, a terrace (class 0)
    // after it overlapping its right half.
    AddPlanEntity(kEntityRoomRect, 2, rect(cx - 3000, cy - 2000, cx + 1000, cy + 2000), 0x0000FF, 0);
    AddPlanEntity(kEntityRoomRect, 0, rect(cx - 1000, cy - 2000, cx + 3000, cy + 2000), 0x00FF00, 0);
    // A wall across both, and a free line along the wall.
    AddPlanEntity(kEntityWall, 0, {cx - 4000, cy, cx + 4000, cy}, 0xFF0000, 300);
    AddLine(cx - 4000, cy, cx + 4000, cy, 0x000000);
    view->OnUpdate();

    auto at = [&](float x, float y) {
        qv::Point p = Device(x, y);
        return Image().GetPixel(p.x, p.y);
    };
    EXPECT_EQ(at(cx - 2000, cy + 1000), 0x0000FFu);  // the ordinary room alone
    EXPECT_EQ(at(cx + 2000, cy + 1000), 0x00FF00u);  // the terrace alone
    EXPECT_EQ(at(cx, cy + 1000), 0x0000FFu);         // the ordinary room covers the terrace
    EXPECT_EQ(at(cx - 2000, cy + 100), 0xFF0000u);   // the wall band over the fills
    EXPECT_EQ(at(cx - 2000, cy), 0x000000u);         // the free line over the wall
}

}  // namespace
