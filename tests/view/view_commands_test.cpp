// The view's commands driven through the real frame and view, with the
// drawing document in place of the stand-in: zoom, fit all, floors and
// layers, the grid, marks, the area table, CAD drawing mode, the module value,
// the context menus and numeric input, and the mats of Japanese rooms.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/app_globals.h"
#include "app/main_frame.h"
#include "app/quorvel2_app.h"
#include "model/document_services.h"
#include "model/document_ui.h"
#include "model/entity.h"
#include "model/entity_list.h"
#include "model/quorvel2_doc.h"
#include "model/settings_globals.h"
#include "model/snap_list.h"
#include "model/tool_settings.h"
#include "platform/bitmap.h"
#include "platform/command.h"
#include "platform/cp932_literal.h"
#include "platform/gdi_objects.h"
#include "platform/message_box.h"
#include "platform/view_window.h"
#include "platform/window_test_support.h"
#include "res/resource_ids.h"
#include "tests/platform/failing_new.h"
#include "tests/platform/temp_folder.h"
#include "tests/model/document_fixture.h"
#include "tests/view/view_fixture.h"
#include "tools/draw_tool.h"
#include "view/quorvel_view.h"

namespace {

class FakeUi : public DocumentUi {
public:
    int MessageBox(const std::string& text, unsigned) override
    {
        messages.push_back(text);
        return qv::kIdOk;
    }
    void Beep() override {}
    bool RunPlanInfoDialog(PlanInfoForm&) override { return false; }
    void RunSaveAs() override {}
    std::vector<std::string> messages;
};

// Answers the view's dialogs as a user would.
class FakeServices : public RecordingServices {
public:
    FakeServices()
    {
        provided = {DocumentService::layerModes, DocumentService::moduleValue, DocumentService::inputNumber};
    }
    bool EditLayerModes(CQuorvel2Doc&, std::array<signed char, 10>& modes, std::int16_t& lower) override
    {
        ++layerCalls;
        shownModes = modes;
        shownLower = lower;
        if (!layerAnswer)
            return false;
        modes = *layerAnswer;
        lower = lowerAnswer;
        return true;
    }
    bool EditModuleValue(CQuorvel2Doc&, float& value, float current) override
    {
        ++moduleCalls;
        shownModule = value;
        shownCurrent = current;
        if (!moduleAnswer)
            return false;
        value = *moduleAnswer;
        return true;
    }

    int layerCalls = 0;
    std::array<signed char, 10> shownModes{};
    std::int16_t shownLower = 0;
    std::optional<std::array<signed char, 10>> layerAnswer;
    std::int16_t lowerAnswer = 0;
    int moduleCalls = 0;
    float shownModule = 0, shownCurrent = 0;
    std::optional<float> moduleAnswer;
};

// A tool that records what reaches it, for one test.
class StandInTool : public FrontOfRegistryTool {
public:
    explicit StandInTool(int kind) : FrontOfRegistryTool(kind) {}

    void OnLButtonUp(CQuorvelView*, unsigned, qv::Point p) override
    {
        events.push_back("up");
        upPoint = p;
        pending = ToolStepState::numericPending;
        value = ToolStepState::numericValue;
        step = ToolStep;
    }
    void OnMenuCancel(CQuorvelView*) override
    {
        events.push_back("cancel");
        step = ToolStep;
    }
    void OnRButtonDown(CQuorvelView*, unsigned, qv::Point) override { events.push_back("right"); }
    void EndTool(CQuorvelView*) override { events.push_back("end"); }

    std::vector<std::string> events;
    qv::Point upPoint{};
    int pending = 0;
    float value = 0;
    int step = -1;
};

class CommandsTest : public ProgramTest {
protected:
    void SetUp() override
    {
        Recorder().events.clear();
        // The view shows the document's drawing, which starts with its
        // module reference point.
        ASSERT_NO_FATAL_FAILURE(StartDrawingProgram(ui, services, doc));
        ASSERT_NE(doc->m_entities.head, nullptr);
        ASSERT_EQ(doc->m_entities.head->type, kEntityModuleRef);
        ToolKind = kRecorderKind;
        Recorder().events.clear();
    }

    void TearDown() override
    {
        StopProgram();
        qv::SetPopupMenuHook({});
        ModuleValue = kDefaultModuleValue;
        GridDivisions = 1;
        AreaTableShown = 0;
        CadMode = 0;
    }

    void Send(int id) { app->Frame()->SendCommand(id); }
    qv::CommandState State(int id) { return app->Frame()->OnUpdateCommand(id); }
    int Width() { return view->Window().ClientWidth(); }
    int Height() { return view->Window().ClientHeight(); }

    // Pixels of the colour in [x0, x1) x [y0, y1) cut to the picture.
    int CountColour(qv::ColorRef colour, int x0, int y0, int x1, int y1)
    {
        return ::CountColour(Image(), colour, std::max(x0, 0), std::max(y0, 0), std::min(x1, Image().Width()),
                             std::min(y1, Image().Height()));
    }

    Entity* Add(EntityType type, std::vector<float> values, COLORREF colour = 0, int floor = 0, int layer = 0)
    {
        EntityAttr attr;
        attr.type = type;
        attr.floor = static_cast<std::int16_t>(floor);
        attr.layer = static_cast<std::int16_t>(layer);
        attr.valueCount = static_cast<std::int16_t>(values.size());
        std::vector<std::int16_t> tags(values.size(), 0);
        for (std::size_t i = 0; i < values.size(); ++i)
            tags[i] = i % 2 ? kTagY : kTagX;
        if (type == kEntityCircle)
            tags[2] = kTagRadius;
        Entity* e = nullptr;
        CreateEntity(attr, nullptr, &doc->m_entities, tags.data(), colour, values.data(), nullptr, &e);
        CollectSnapPoints(&doc->m_snaps, e);
        return e;
    }
    // A rectangle room through the document's room service, with its area.
    Entity* AddRoom(float x, float y, float w, float h, int floor, int roomClass = 2)
    {
        EntityAttr a;
        a.type = kEntityRoomRect;
        a.word3 = static_cast<std::int16_t>(roomClass);
        a.floor = static_cast<std::int16_t>(floor);
        a.valueCount = 10;
        const float v[10] = {x, y, x + w, y, x + w, y + h, x, y + h, x, y};
        const std::int16_t tags[10] = {10, 20, 10, 20, 10, 20, 10, 20, 10, 20};
        return doc->AddRoomEntity(a, "", 0x000000, 0xFFFFFF, 150, 2400, w * h / 1.0e6f, x, y, 300, tags, v);
    }

    FakeUi ui;
    FakeServices services;
    CQuorvel2Doc* doc = nullptr;
};

int ModulePixels(const CQuorvelView& v)
{
    return static_cast<int>(std::trunc(v.zoom * ModuleValue / v.scale + 0.5f));
}

// ---- zoom

TEST_F(CommandsTest, ZoomStepsRoundTheModuleAndKeepTheCentre)
{
    float cx, cy;
    Centre(&cx, &cy);
    ASSERT_EQ(ModulePixels(*view), 44);
    Send(res::kZoomIn);
    // 44 pixels a module, times 1.1.
    EXPECT_FLOAT_EQ(view->zoom, 48.4f / 910.0f * 100.0f);
    EXPECT_EQ(Recorder().Names(), std::vector<std::string>{"end"});
    float x, y;
    Centre(&x, &y);
    // The model point under the centre stays within a pixel.
    const float pixel = view->scale / view->zoom;
    EXPECT_NEAR(x, cx, pixel);
    EXPECT_NEAR(y, cy, pixel);

    // Zoom out from 48 pixels: 43.2, not the 44 of the start.
    Send(res::kPageDownKey);
    EXPECT_FLOAT_EQ(view->zoom, 43.2f / 910.0f * 100.0f);
    EXPECT_NE(view->zoom, kReferenceZoom);

    // Repeated steps stop beyond 270 and below 18 pixels a module.
    for (int i = 0; i < 60; ++i)
        Send(res::kZoomInKey);
    const float most = view->zoom;
    EXPECT_GT(ModulePixels(*view), 270);
    EXPECT_LT(ModulePixels(*view), 300);
    Send(res::kZoomIn);
    EXPECT_EQ(view->zoom, most);
    for (int i = 0; i < 80; ++i)
        Send(res::kZoomOut);
    EXPECT_LT(ModulePixels(*view), 18);
    EXPECT_GE(ModulePixels(*view), 16);
    const float least = view->zoom;
    Send(res::kZoomOutKey);
    EXPECT_EQ(view->zoom, least);

    Send(res::kReferenceView);
    EXPECT_FLOAT_EQ(view->zoom, kReferenceZoom);
    EXPECT_EQ(view->panX, 0);
    EXPECT_EQ(view->panY, 0);
}

// A zoom far out of reach of the steps (carried there by fits and zoom
// windows) or a module value that is no module: the steps do nothing.
TEST_F(CommandsTest, ZoomStepsDoNothingBeyondAModuleOf1To2To20Pixels)
{
    struct Case {
        const char* what;
        float zoom;
        float module;
    };
    const Case cases[] = {
        {"module beyond 2^20 pixels", 1e12f, 910.0f},
        {"module below a pixel", 1e-6f, 910.0f},
        {"module value 1e30", kReferenceZoom, 1e30f},
        {"module value infinite", kReferenceZoom, std::numeric_limits<float>::infinity()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int command : {res::kZoomIn, res::kZoomOut}) {
            view->zoom = c.zoom;
            ModuleValue = c.module;
            const int panX = view->panX, panY = view->panY;
            Send(command);
            EXPECT_EQ(view->zoom, c.zoom);
            EXPECT_EQ(view->panX, panX);
            EXPECT_EQ(view->panY, panY);
        }
    }
    ModuleValue = 910.0f;
}

TEST_F(CommandsTest, FitAllShowsTheWholeDrawingFromAnyZoomAndScroll)
{
    Add(kEntityLine, {150000, 60000, 158000, 66000}, 0x0000FF);
    Add(kEntityCircle, {161000, 64000, 1500}, 0x0000FF);
    Add(kEntityWall, {149000, 67000, 152000, 67000}, 0x0000FF)->aux2 = 300;
    // The drawing's extent: the wall's band with its square ends reaches
    // 148850 and 67150.
    const float minX = 148850, minY = 60000, maxX = 162500, maxY = 67150;

    struct Start {
        float zoom;
        int panX, panY, scrollX, scrollY;
    };
    const Start starts[] = {
        {60.0f, 250000, -90000, 0, 0},
        {0.05f, -300, 400, 14000, 7000},
        {kReferenceZoom, 0, 0, 7253, 3626},
    };
    for (const Start& s : starts) {
        view->zoom = s.zoom;
        view->panX = s.panX;
        view->panY = s.panY;
        view->Window().ScrollTo(s.scrollX, s.scrollY);
        qv::test::ProcessEvents();
        Send(res::kFitAll);
        const qv::Point a = Device(minX, maxY), b = Device(maxX, minY);
        EXPECT_GE(a.x, 0) << s.zoom;
        EXPECT_GE(a.y, 0) << s.zoom;
        EXPECT_LT(b.x, Width()) << s.zoom;
        EXPECT_LT(b.y, Height()) << s.zoom;
        // Fitted, not merely inside: the drawing with its margin of a module
        // fills the width or the height.
        const qv::Point ga = Device(minX - 910, maxY + 910), gb = Device(maxX + 910, minY - 910);
        EXPECT_TRUE(gb.x - ga.x >= Width() - 2 || gb.y - ga.y >= Height() - 2)
            << s.zoom << ": " << ga.x << "," << ga.y << " " << gb.x << "," << gb.y << " in " << Width() << "x" << Height();
        // The line shows in the picture.
        const qv::Point mid = Device(154000, 63000);
        EXPECT_GT(CountColour(0x0000FF, mid.x - 2, mid.y - 2, mid.x + 3, mid.y + 3), 0) << s.zoom;
    }
}

TEST_F(CommandsTest, FitAllOfOneHorizontalLineAndOfAnEmptyDrawing)
{
    // Only the module reference point: nothing changes.
    view->zoom = 20.0f;
    Send(res::kFitAll);
    EXPECT_EQ(view->zoom, 20.0f);

    // A line without height is shown too, with its margin.
    Add(kEntityLine, {100000, 50000, 130000, 50000}, 0x0000FF);
    view->panX = 99999;
    Send(res::kFitAll);
    const qv::Point a = Device(100000, 50000), b = Device(130000, 50000);
    EXPECT_GE(a.x, 0);
    EXPECT_LT(b.x, Width());
    EXPECT_GT(a.y, 0);
    EXPECT_LT(a.y, Height());
}

TEST_F(CommandsTest, ZoomWindowArmsTheBandAndShowsAllOfIt)
{
    Send(res::kZoomWindow);
    EXPECT_EQ(view->bandState, 1);
    EXPECT_EQ(view->bandPurpose, 0);
    EXPECT_TRUE(State(res::kZoomWindow).checked);
    // A second choice disarms it, an image band too.
    Send(res::kZoomWindow);
    EXPECT_EQ(view->bandState, 0);
    EXPECT_FALSE(State(res::kZoomWindow).checked);
    view->bandState = 1;
    view->bandPurpose = 2;
    Send(res::kZoomWindow);
    EXPECT_EQ(view->bandState, 0);
    Send(res::kZoomWindow);
    EXPECT_EQ(view->bandState, 1);
    EXPECT_EQ(view->bandPurpose, 0);

    // Drag a wide, low band: all of it shows afterwards.
    view->gridOn = 0;
    const int x0 = 100, y0 = 100, x1 = 400, y1 = 160;
    float wx0, wy0, wx1, wy1;
    view->ScreenToWorld(&wx0, &wy0, view->scrollX + x0, view->scrollY + y0);
    view->ScreenToWorld(&wx1, &wy1, view->scrollX + x1, view->scrollY + y1);
    Press({x0, y0});
    Release({x0, y0});
    Move({x1, y1});
    Press({x1, y1});
    Release({x1, y1});
    EXPECT_EQ(view->bandState, 0);
    const double factor = std::min(static_cast<double>(Width()) / 300, static_cast<double>(Height()) / 60);
    EXPECT_NEAR(view->zoom, kReferenceZoom * factor, 1e-3);
    const qv::Point a = Device(wx0, wy0), b = Device(wx1, wy1);
    EXPECT_GE(a.x, -1);
    EXPECT_GE(a.y, -1);
    EXPECT_LE(b.x, Width() + 1);
    EXPECT_LE(b.y, Height() + 1);
}

// ---- floors, layers, grid

TEST_F(CommandsTest, FloorsAndLayerModesDecideWhatPaints)
{
    Send(res::kGridOnOff);
    EXPECT_EQ(view->gridOn, 0);
    EXPECT_FALSE(State(res::kGridOnOff).checked);
    float cx, cy;
    Centre(&cx, &cy);
    // Three horizontal lines 30 pixels apart: floor 0 layer 0 red, floor 0
    // layer 1 blue, floor 1 layer 0 green.
    const float step = 30.0f / kReferenceZoom * 100.0f;
    const float ys[3] = {cy + step, cy, cy - step};
    Add(kEntityLine, {cx - 2000, ys[0], cx + 2000, ys[0]}, 0x0000FF, 0, 0);
    Add(kEntityLine, {cx - 2000, ys[1], cx + 2000, ys[1]}, 0xFF0000, 0, 1);
    Add(kEntityLine, {cx - 2000, ys[2], cx + 2000, ys[2]}, 0x00FF00, 1, 0);
    const qv::ColorRef grey = qv::ResolveColor(kGreyColour);
    auto row = [&](int k, qv::ColorRef colour) {
        const qv::Point p = Device(cx, ys[k]);
        return CountColour(colour, p.x - 60, p.y - 1, p.x + 60, p.y + 2);
    };

    struct Case {
        int floorCommand;
        signed char layer1Mode;
        std::int16_t lower;
        // Red, blue and green rows: 1 own colour, 2 grey, 0 nothing.
        int shows[3];
    };
    const Case cases[] = {
        {res::kFloor1, 2, 0, {1, 1, 0}},
        {res::kFloor1, 1, 0, {1, 2, 0}},
        {res::kFloor1, 0, 0, {1, 0, 0}},
        {res::kFloor1 + 1, 2, 0, {0, 0, 1}},
        {res::kFloor1 + 1, 2, 1, {2, 2, 1}},
        {res::kFloor1 + 1, 0, 2, {1, 1, 1}},
        {res::kFloor1 + 2, 2, 1, {0, 0, 2}},
        {res::kFloor1 + 2, 2, 2, {0, 0, 1}},
    };
    const qv::ColorRef own[3] = {0x0000FF, 0xFF0000, 0x00FF00};
    for (const Case& c : cases) {
        std::array<signed char, 10> modes{};
        modes[1] = c.layer1Mode;
        services.layerAnswer = modes;
        services.lowerAnswer = c.lower;
        Send(res::kLayerDialog);
        EXPECT_EQ(view->layerModes[1], c.layer1Mode);
        EXPECT_EQ(doc->m_layerModes[1], c.layer1Mode);
        EXPECT_EQ(doc->m_lowerFloorMode, c.lower);
        Send(c.floorCommand);
        EXPECT_TRUE(State(c.floorCommand).checked);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(row(k, own[k]) > 50, c.shows[k] == 1) << c.floorCommand << " row " << k;
            EXPECT_EQ(row(k, grey) > 50, c.shows[k] == 2) << c.floorCommand << " row " << k;
        }
    }

    // The current layer is always shown: layer 1 chosen shows the blue line
    // though its mode says hidden, and the red one by layer 0's mode.
    std::array<signed char, 10> hidden{};
    services.layerAnswer = hidden;
    services.lowerAnswer = 0;
    Send(res::kLayerDialog);
    Send(res::kFloor1);
    Send(res::kLayer0 + 1);
    EXPECT_EQ(view->currentLayer, 1);
    EXPECT_EQ(doc->m_currentLayer, 1);
    EXPECT_TRUE(State(res::kLayer0 + 1).checked);
    EXPECT_GT(row(1, own[1]), 50);
    EXPECT_EQ(row(0, own[0]), 0);

    // A cancelled dialog changes nothing.
    services.layerAnswer.reset();
    view->layerModes[3] = 2;
    Send(res::kLayerDialog);
    EXPECT_EQ(services.shownModes[3], 2);
    EXPECT_EQ(view->layerModes[3], 2);
    EXPECT_EQ(doc->m_layerModes[3], 0);
}

TEST_F(CommandsTest, GridSubdivisionsAreDrawnBetweenTheModuleLines)
{
    ASSERT_EQ(view->gridOn, 1);
    // A row between the sub-grid rows, away from the drawing's line.
    float cx, cy;
    Centre(&cx, &cy);
    const float rowY = std::floor(cy / 910.0f) * 910.0f + 910.0f / 8.0f;
    const int y = Device(0, rowY).y;
    auto columns = [&](qv::ColorRef colour) {
        int n = 0;
        for (int x = 0; x < Width(); ++x)
            n += Image().GetPixel(x, y) == colour;
        return n;
    };
    const int main = columns(0xC0C0C0) + columns(0x9A9A9A);
    EXPECT_NEAR(main, Width() / 44.0, 2.0);
    EXPECT_EQ(columns(0xE6E6E6), 0);

    for (int divisions : {2, 4}) {
        GridDivisions = divisions;
        Send(res::kGridDivisionChanged);
        EXPECT_NEAR(columns(0xE6E6E6), (divisions - 1) * Width() / 44.0, divisions + 1.0) << divisions;
    }
    // Off: no grid at all.
    Send(res::kGridOnOff);
    EXPECT_EQ(columns(0xC0C0C0) + columns(0xE6E6E6), 0);
}

// ---- marks

TEST_F(CommandsTest, ToolSwitchesAndPaletteRowsLeaveNoMarkedEntity)
{
    Entity* cut = Add(kEntityLine, {0, 0, 1000, 0});
    Entity* boundary = Add(kEntityLine, {0, 1000, 1000, 1000});
    Entity* selected = Add(kEntityLine, {0, 2000, 1000, 2000});
    cut->state = kStateCutting;
    boundary->state = kStateFirstBoundary;
    selected->state = kStateSelected;
    SyncSnapStates(&doc->m_snaps);
    Send(res::kToolDelete);
    EXPECT_EQ(cut->state, kStateNormal);
    EXPECT_EQ(boundary->state, kStateNormal);
    EXPECT_EQ(selected->state, kStateSelected);
    // Their snap points are found again.
    for (SnapPoint* s = doc->m_snaps.head; s; s = s->next)
        if (s->entity == cut || s->entity == boundary) {
            EXPECT_EQ(s->flag, kSnapActive);
        }

    // The palette's clear-marks command clears picks and selections too.
    cut->state = kStateCutting;
    Entity* picked = Add(kEntityLine, {0, 3000, 1000, 3000});
    picked->state = kStatePicked;
    Send(res::kClearMarks);
    for (Entity* e = doc->m_entities.head; e; e = e->next)
        EXPECT_EQ(e->state, kStateNormal);
}

// ---- area table

TEST_F(CommandsTest, AreaTableSumsTheRoomsOfTwoFloorsAndGoesAwayForGood)
{
    // 6 jo on the first floor and 4.5 jo on the second.
    ASSERT_NE(AddRoom(150000, 60000, 3640, 2730, 0), nullptr);
    ASSERT_NE(AddRoom(150000, 60000, 2730, 2730, 1), nullptr);
    doc->SetModifiedFlag(false);

    Send(res::kAreaTable);
    EXPECT_EQ(AreaTableShown, 1);
    EXPECT_TRUE(State(res::kAreaTable).checked);
    EXPECT_EQ(view->bandPurpose, 3);
    // The tool's step ends as at a tool switch: the table's lines come and go.
    EXPECT_EQ(Recorder().Names(), (std::vector<std::string>{"end", "right"}));

    float cx, cy;
    Centre(&cx, &cy);
    const int px = Width() / 2, py = Height() / 2;
    Press({px, py});
    Release({px, py});
    EXPECT_EQ(view->bandPurpose, 0);

    Entity* table = nullptr;
    for (Entity* e = doc->m_entities.head; e; e = e->next)
        if (e->type == kEntityAreaTable)
            table = e;
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(doc->IsModified());
    // Header, floor area, floors 1 and 2: four rows of 400.
    EXPECT_EQ(table->word2, 4);
    ASSERT_EQ(table->values.size(), 9u);
    EXPECT_NEAR(table->values[0], cx, 0.01);
    EXPECT_NEAR(table->values[2], cx + 3600, 0.01);
    EXPECT_NEAR(table->values[3], table->values[1] + 1600, 0.01);
    // 6 jo = 9.9372 m², 4.5 jo = 7.4529 m².
    EXPECT_NEAR(table->values[6], 6 * 1.6562, 1e-4);
    EXPECT_NEAR(table->values[7], 4.5 * 1.6562, 1e-4);
    EXPECT_EQ(table->values[8], 0.0f);
    std::vector<std::string> texts;
    for (Entity* e = table->next; e && e->parent == table; e = e->next)
        if (e->type == kEntityText)
            texts.push_back(e->text);
    for (const char* expected : {"9.94", "7.45", "17.39"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
    EXPECT_NE(std::find(texts.begin(), texts.end(), "延床面積"_cp932), texts.end());
    // Drawn at once.
    const qv::Point corner = Device(table->values[0], table->values[1]);
    EXPECT_EQ(Image().GetPixel(corner.x + 20, corner.y), 0x000000u);

    // A copy of the table pending for undo, then the table switched off.
    MarkUndoGroup(&doc->m_entities, table);
    doc->SetModifiedFlag(false);
    Send(res::kAreaTable);
    EXPECT_EQ(AreaTableShown, 0);
    EXPECT_FALSE(State(res::kAreaTable).checked);
    EXPECT_TRUE(doc->IsModified());
    for (Entity* e = doc->m_entities.head; e; e = e->next) {
        EXPECT_NE(e->type, kEntityAreaTable);
        EXPECT_TRUE(e->parent == nullptr || e->parent->type != kEntityAreaTable);
    }
    for (SnapPoint* s = doc->m_snaps.head; s; s = s->next)
        if (s->entity) {
            EXPECT_NE(s->entity->type, kEntityAreaTable);
        }
    EXPECT_EQ(doc->m_entities.copiesHead, nullptr);
    EXPECT_EQ(doc->m_entities.undoHead, nullptr);
    EXPECT_EQ(doc->m_entities.undoState, 0);
    // The next undo takes no part of the table back.
    Send(qv::cmd::kEditUndo);
    EXPECT_EQ(AreaTableShown, 0);
    for (Entity* e = doc->m_entities.head; e; e = e->next)
        EXPECT_NE(e->type, kEntityAreaTable);
}

TEST_F(CommandsTest, AreaTableOnAgainRebuildsAndUndoFollowsTheList)
{
    AddRoom(150000, 60000, 3640, 2730, 0);
    Send(res::kAreaTable);
    view->PlaceAreaTable(qv::Point{view->scrollX + 200, view->scrollY + 200});
    Entity* table = doc->m_entities.tail->parent;
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->type, kEntityAreaTable);
    EXPECT_EQ(table->word2, 3);

    // The undo command takes the table away and the mark follows.
    Send(qv::cmd::kEditUndo);
    EXPECT_EQ(AreaTableShown, 0);
    EXPECT_FALSE(State(res::kAreaTable).checked);
    Send(qv::cmd::kEditUndo);
    EXPECT_EQ(AreaTableShown, 1);
    EXPECT_TRUE(State(res::kAreaTable).checked);

    // Switched off while a table exists is handled above; here it is shown
    // already: on again with a new room rebuilds it.
    AreaTableShown = 0;
    AddRoom(150000, 70000, 2730, 2730, 2);
    Send(res::kAreaTable);
    EXPECT_EQ(AreaTableShown, 1);
    EXPECT_EQ(view->bandPurpose, 0);
    int tables = 0;
    for (Entity* e = doc->m_entities.head; e; e = e->next)
        if (e->type == kEntityAreaTable) {
            ++tables;
            EXPECT_EQ(e->word2, 4);
        }
    EXPECT_EQ(tables, 1);
}

TEST_F(CommandsTest, AreaTableIsRefusedOnAProtectedDrawing)
{
    AddRoom(150000, 60000, 3640, 2730, 0);
    doc->m_protection = kProtectionWrite;
    doc->SetModifiedFlag(false);
    Send(res::kAreaTable);
    ASSERT_EQ(view->bandPurpose, 3);
    const int px = Width() / 2, py = Height() / 2;
    Press({px, py});
    Release({px, py});
    EXPECT_EQ(ui.messages, std::vector<std::string>{kWriteProtectedMessage});
    EXPECT_EQ(AreaTableShown, 0);
    EXPECT_EQ(view->bandPurpose, 0);
    EXPECT_FALSE(doc->IsModified());
    for (Entity* e = doc->m_entities.head; e; e = e->next)
        EXPECT_NE(e->type, kEntityAreaTable);

    // A table made before the protection stays while it lasts.
    doc->m_protection = kProtectionNone;
    Send(res::kAreaTable);
    view->PlaceAreaTable(qv::Point{view->scrollX + 200, view->scrollY + 200});
    doc->m_protection = kProtectionPassword;
    ui.messages.clear();
    doc->SetModifiedFlag(false);
    Send(res::kAreaTable);
    EXPECT_EQ(ui.messages, std::vector<std::string>{kPasswordProtectedMessage});
    EXPECT_EQ(AreaTableShown, 1);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->m_entities.tail->parent->type, kEntityAreaTable);
}

// ---- CAD drawing mode

TEST_F(CommandsTest, CadModeOnAndOffLeavesTheDrawingAsItWas)
{
    AddRoom(150000, 60000, 3640, 2730, 0, 3);
    AddRoom(153640, 60000, 2730, 2730, 0);
    Add(kEntityLine, {149000, 59000, 158000, 59000});
    doc->SetModifiedFlag(false);
    struct Item {
        int type;
        std::vector<float> values;
        bool operator==(const Item&) const = default;
    };
    auto snapshot = [&] {
        std::vector<Item> items;
        for (Entity* e = doc->m_entities.head; e; e = e->next)
            items.push_back({e->type, e->values});
        return items;
    };
    const std::vector<Item> before = snapshot();

    Send(res::kCadMode);
    EXPECT_EQ(CadMode, 1);
    EXPECT_TRUE(State(res::kCadMode).checked);
    // The tool ends as for every view command, and the switch, which adds
    // and removes lines, ends its step as a tool switch does.
    EXPECT_EQ(Recorder().Names(), (std::vector<std::string>{"end", "end", "right"}));
    EXPECT_NE(snapshot(), before);
    EXPECT_FALSE(doc->IsModified());

    Send(res::kCadMode);
    EXPECT_EQ(CadMode, 0);
    EXPECT_FALSE(State(res::kCadMode).checked);
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(doc->IsModified());
}

// Memory running out at any one allocation of a command (CAD drawing mode,
// whose wall lines, outlines and snap points the model makes): the program
// goes on, the user is told when the command could not finish, and
// switching the mode with memory enough gives the drawing back as it was.
TEST_F(CommandsTest, CommandSurvivesMemoryRunningOutAnywhere)
{
    AddRoom(150000, 60000, 3640, 2730, 0, 3);
    AddRoom(153640, 60000, 2730, 2730, 0);
    Add(kEntityLine, {149000, 59000, 158000, 59000});
    auto snapshot = [&] {
        std::vector<std::pair<int, std::vector<float>>> items;
        for (Entity* e = doc->m_entities.head; e; e = e->next)
            items.emplace_back(e->type, e->values);
        return items;
    };
    const auto before = snapshot();
    std::vector<std::string> boxes;
    qv::MessageBoxHook kept = qv::SetMessageBoxHook([&](const qv::MessageBoxRequest& r) {
        boxes.push_back(r.text);
        return qv::kIdOk;
    });
    long total = 0;
    {
        failing_new::Scope count(0);
        Send(res::kCadMode);
        total = failing_new::Count();
    }
    ASSERT_EQ(CadMode, 1);
    Send(res::kCadMode);
    ASSERT_GT(total, 100);

    // Every allocation up to 200, then a spread of them (each run makes the
    // whole command again).
    int told = 0;
    const long step = std::max(1L, total / 200);
    for (long n = 1; n <= total; n += n < 200 ? 1 : step) {
        SCOPED_TRACE(n);
        boxes.clear();
        {
            failing_new::Scope fail(n);
            Send(res::kCadMode);
        }
        qv::test::ProcessEvents();
        told += std::count(boxes.begin(), boxes.end(), std::string(qv::kOutOfMemoryMessage)) > 0;
        if (CadMode != 0)
            Send(res::kCadMode);
        ASSERT_EQ(CadMode, 0);
        EXPECT_EQ(snapshot(), before);
    }
    EXPECT_GT(told, 0);
    qv::SetMessageBoxHook(kept);
}

// ---- module value

TEST_F(CommandsTest, ModuleValueChangesTheDrawingUnlessItIsProtected)
{
    doc->m_protection = kProtectionPassword;
    doc->SetModifiedFlag(false);
    services.moduleAnswer = 1000.0f;
    Send(res::kModuleValue);
    EXPECT_EQ(ui.messages, std::vector<std::string>{kPasswordProtectedMessage});
    EXPECT_EQ(services.moduleCalls, 0);
    EXPECT_EQ(ModuleValue, 910.0f);
    EXPECT_EQ(doc->m_entities.head->values[2], 910.0f);
    EXPECT_FALSE(doc->IsModified());

    doc->m_protection = kProtectionNone;
    GridDivisions = 3;
    Send(res::kModuleValue);
    EXPECT_EQ(services.moduleCalls, 1);
    EXPECT_EQ(services.shownCurrent, 910.0f);
    EXPECT_EQ(ModuleValue, 1000.0f);
    EXPECT_EQ(doc->m_entities.head->type, kEntityModuleRef);
    EXPECT_EQ(doc->m_entities.head->values[2], 1000.0f);
    EXPECT_EQ(doc->m_settings.moduleValue, 1000.0f);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(GridDivisions, 1);

    // Cancel, or a value the dialog would not accept, changes nothing.
    doc->SetModifiedFlag(false);
    services.moduleAnswer.reset();
    Send(res::kModuleValue);
    services.moduleAnswer = 100.0f;
    Send(res::kModuleValue);
    EXPECT_EQ(services.shownModule, 1000.0f);
    EXPECT_EQ(ModuleValue, 1000.0f);
    EXPECT_FALSE(doc->IsModified());
}

// ---- context menus and numeric input

// The layer dialog, the module value and the numeric input are offered
// exactly while the document's services carry them out.
TEST_F(CommandsTest, DialogCommandsAreEnabledExactlyWhenTheirServiceIsProvided)
{
    const std::pair<int, DocumentService> commands[] = {{res::kLayerDialog, DocumentService::layerModes},
                                                        {res::kModuleValue, DocumentService::moduleValue},
                                                        {res::kNumericInput, DocumentService::inputNumber}};
    for (const auto& [id, service] : commands) {
        SCOPED_TRACE(id);
        services.provided = {service};
        EXPECT_TRUE(State(id).enabled);
        services.provided.clear();
        EXPECT_FALSE(State(id).enabled);
    }
}

TEST_F(CommandsTest, ContextMenusFollowTheToolAndItsStep)
{
    StandInTool circle(kToolKindCircle);
    StandInTool polygon(kToolKindBox);
    StandInTool select(kToolKindSelect);
    struct Case {
        int kind, subMode, step, editPending;
        int menu;  // 0 none, 136 or 137
    };
    const Case cases[] = {
        {kToolKindCircle, kCircleRowRadius, 1, 0, 137},
        {kToolKindCircle, kCircleRowThreePoints, 1, 0, 0},
        {kToolKindCircle, kCircleRowArcRadius, 2, 0, 137},
        {kToolKindCircle, kCircleRowArcDiameter, 1, 0, 0},
        {kToolKindCircle, kCircleRowArcDiameter, 2, 0, 137},
        {kToolKindCircle, kCircleRowDiameter, 1, 0, 0},
        {kToolKindCircle, kCircleRowRadius, 0, 0, 0},
        {kToolKindBox, kBoxRowPolygon, 1, 0, 137},
        {kToolKindBox, kBoxRowBox, 1, 0, 0},
        {kToolKindSelect, kFirstToolRow, 0, 1, 136},
        {kToolKindSelect, kFirstToolRow, 0, 0, 0},
        {kRecorderKind, kFirstToolRow, 1, 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> shown;
        qv::SetPopupMenuHook([&](const std::vector<qv::MenuItem>& items, int, int) {
            for (const qv::MenuItem& item : items)
                shown.push_back(item.text);
            return 0;
        });
        ToolKind = c.kind;
        ToolSubMode = c.subMode;
        ToolStep = c.step;
        ToolStepState::editPending = static_cast<std::int16_t>(c.editPending);
        Press({50, 50}, qv::MouseButton::right);
        Release({50, 50}, qv::MouseButton::right);
        std::vector<std::string> expected;
        if (c.menu == 137)
            expected = {"数値入力..."_cp932, "", "キャンセル"_cp932};
        else if (c.menu == 136)
            expected = {"部品データ登録..."_cp932, "", "キャンセル"_cp932};
        EXPECT_EQ(shown, expected) << c.kind << "/" << c.subMode << "/" << c.step;
    }
}

TEST_F(CommandsTest, NumericInputAsksForWhatTheStepNeedsAndHandsItToTheTool)
{
    StandInTool circle(kToolKindCircle);
    StandInTool polygon(kToolKindBox);
    qv::SetPopupMenuHook([](const std::vector<qv::MenuItem>&, int, int) { return res::kNumericInput; });

    struct Case {
        int kind, subMode, step, asked;
    };
    const Case cases[] = {
        {kToolKindCircle, kCircleRowRadius, 1, 1},      {kToolKindCircle, kCircleRowArcRadius, 1, 1},
        {kToolKindCircle, kCircleRowArcRadius, 2, 2},   {kToolKindCircle, kCircleRowArcDiameter, 2, 2},
        {kToolKindCircle, kCircleRowArcDiameter, 3, 3}, {kToolKindBox, kBoxRowPolygon, 1, 1},
        {kToolKindBox, kBoxRowPolygon, 2, 4},
    };
    services.number = 45.0f;
    for (const Case& c : cases) {
        StandInTool& tool = c.kind == kToolKindCircle ? circle : polygon;
        tool.events.clear();
        services.kinds.clear();
        ToolStepState::numericPending = 0;
        ToolKind = c.kind;
        ToolSubMode = c.subMode;
        ToolStep = c.step;
        Press({50, 50}, qv::MouseButton::right);
        Release({50, 50}, qv::MouseButton::right);
        EXPECT_EQ(services.kinds, std::vector<int>{c.asked}) << c.kind << "/" << c.subMode << "/" << c.step;
        EXPECT_EQ(tool.events, (std::vector<std::string>{"right", "up"}));
        EXPECT_EQ(tool.upPoint.x, 100);
        EXPECT_EQ(tool.upPoint.y, 100);
        EXPECT_EQ(tool.pending, 1);
        EXPECT_EQ(tool.value, 45.0f);
        EXPECT_EQ(tool.step, c.step);
    }

    // Cancelled: the tool's menu cancel at the same step.
    services.number.reset();
    circle.events.clear();
    ToolKind = kToolKindCircle;
    ToolSubMode = kCircleRowRadius;
    ToolStep = 1;
    Send(res::kNumericInput);
    EXPECT_EQ(circle.events, std::vector<std::string>{"cancel"});
    EXPECT_EQ(circle.step, 1);
}

// ---- tatami mats

TEST_F(CommandsTest, JapaneseRectangleRoomsShowTheirMats)
{
    view->gridOn = 0;
    float cx, cy;
    Centre(&cx, &cy);
    const float x0 = std::floor(cx / 910.0f) * 910.0f - 1820.0f;
    const float y0 = std::floor(cy / 910.0f) * 910.0f - 1820.0f;
    // Fill and outline not black, so that the black pixels are the mats'.
    auto room = [&](int type, int roomClass, float w, float h) {
        EntityAttr a;
        a.type = static_cast<std::int16_t>(type);
        a.word3 = static_cast<std::int16_t>(roomClass);
        a.valueCount = 10;
        const float v[10] = {x0, y0, x0 + w, y0, x0 + w, y0 + h, x0, y0 + h, x0, y0};
        const std::int16_t tags[10] = {10, 20, 10, 20, 10, 20, 10, 20, 10, 20};
        Entity* e = doc->AddRoomEntity(a, "", 0x00FF00, 0xC0FFFF, 150, 2400, w * h / 1.0e6f, x0, y0, 300, tags, v);
        view->PaintWindow();
        return e;
    };
    auto black = [&](float ax, float ay, float bx, float by) {
        qv::Point a = Device(x0 + ax, y0 + ay), b = Device(x0 + bx, y0 + by);
        return CountColour(0x000000, std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1,
                           std::max(a.y, b.y) + 1);
    };
    const float M = 910.0f;
    // Pixel spans of the mats' joints, one module being 44 pixels.
    const qv::Point o = Device(x0, y0);
    const int span = Device(x0 + M, y0).x - o.x;
    ASSERT_EQ(span, 44);

    // 6 mats, landscape: the joints y = M across the room, x = 2M below it,
    // x = 3M and x = M from M to 3M, y = 2M from M to 3M.
    Entity* six = room(kEntityRoomRect, 3, 4 * M, 3 * M);
    ASSERT_NE(six, nullptr);
    const float e = 30.0f;  // keeps the scans off the neighbouring joints
    EXPECT_GE(black(e, M, 4 * M - e, M), 4 * span * 9 / 10);
    EXPECT_GE(black(2 * M, e, 2 * M, M - e), span * 9 / 10);
    EXPECT_GE(black(3 * M, M + e, 3 * M, 3 * M - e), 2 * span * 9 / 10);
    EXPECT_GE(black(M + e, 2 * M, 3 * M - e, 2 * M), 2 * span * 9 / 10);
    EXPECT_GE(black(M, M + e, M, 3 * M - e), 2 * span * 9 / 10);
    // No joint inside a mat, nor where the standing layout has one.
    EXPECT_EQ(black(M / 2, e, M / 2, M - e), 0);
    EXPECT_EQ(black(M + e, M / 2, 2 * M - e, M / 2), 0);
    EXPECT_EQ(black(e, 2 * M, M - e, 2 * M), 0);

    // The same room standing: the joints transposed.
    FreeAllEntities(&doc->m_entities);
    ClearSnapList(&doc->m_snaps);
    room(kEntityRoomRect, 3, 3 * M, 4 * M);
    EXPECT_GE(black(M, e, M, 4 * M - e), 4 * span * 9 / 10);
    EXPECT_GE(black(M + e, 3 * M, 3 * M - e, 3 * M), 2 * span * 9 / 10);
    EXPECT_EQ(black(2 * M, e, 2 * M, M - e), 0);

    // Other classes, rooms by lines and boxes without a layout: no mats.
    struct None {
        int type, roomClass;
        float w, h;
    };
    for (const None& n : {None{kEntityRoomRect, 2, 4 * M, 3 * M}, None{kEntityRoomLines, 3, 4 * M, 3 * M},
                          None{kEntityRoomRect, 3, 5 * M, 3 * M}}) {
        FreeAllEntities(&doc->m_entities);
        ClearSnapList(&doc->m_snaps);
        room(n.type, n.roomClass, n.w, n.h);
        EXPECT_EQ(black(0, 0, n.w, n.h), 0) << n.type << "/" << n.roomClass << "/" << n.w;
    }
}

}  // namespace
