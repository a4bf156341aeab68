// The program started for real (application object, main frame, the
// drawing view and the drawing document) in a temporary home, with a
// recording tool that the tests make current by setting ToolKind.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/main_frame.h"
#include "app/quorvel2_app.h"
#include "model/entity.h"
#include "model/tool_settings.h"
#include "platform/bitmap.h"
#include "platform/message_box.h"
#include "platform/window_test_support.h"
#include "tests/platform/temp_folder.h"
#include "tests/view/painter_fixture.h"
#include "tools/draw_tool.h"
#include "view/quorvel_view.h"

// A tool kind no real tool has.
inline constexpr int kRecorderKind = 99;

// Records what reaches the current tool, in order.
class RecordingTool : public CDrawTool {
public:
    RecordingTool() : CDrawTool(kRecorderKind) {}

    struct Event {
        std::string what;
        qv::Point point{};
        unsigned flags = 0;
        int cancelAll = 0;
        friend bool operator==(const Event&, const Event&) = default;
    };

    void EndTool(CQuorvelView*) override { Log("end"); }
    void OnEnterKey(CQuorvelView*) override { Log("enter"); }
    void OnTabKey(CQuorvelView*) override { Log("tab"); }
    void OnDeleteKey(CQuorvelView*) override { Log("delete"); }
    void OnMenuCancel(CQuorvelView*) override { Log("cancel"); }
    void OnSelectAll(CQuorvelView*) override { Log("all"); }
    void OnLButtonDown(CQuorvelView*, unsigned flags, qv::Point p) override { Log("down", p, flags); }
    void OnLButtonUp(CQuorvelView*, unsigned flags, qv::Point p) override { Log("up", p, flags); }
    void OnLButtonDblClk(CQuorvelView*, unsigned flags, qv::Point p) override { Log("dblclk", p, flags); }
    void OnMouseMove(CQuorvelView*, unsigned flags, qv::Point p) override { Log("move", p, flags); }
    void OnRButtonDown(CQuorvelView*, unsigned flags, qv::Point p) override { Log("right", p, flags); }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const Event& e : events)
            names.push_back(e.what);
        return names;
    }

    std::vector<Event> events;

private:
    void Log(const char* what, qv::Point p = {}, unsigned flags = 0)
    {
        events.push_back(Event{what, p, flags, ToolStepState::cancelAll});
    }
};

// The one recording tool, made at start-up like every tool object.
RecordingTool& Recorder();

// A tool a test makes, put in front of the registry so that it answers for
// `kind` whatever tools the program registers; its destructor takes it out.
class FrontOfRegistryTool : public CDrawTool {
public:
    explicit FrontOfRegistryTool(int kind) : CDrawTool(kind)
    {
        std::erase(Registry(), this);
        Registry().insert(Registry().begin(), this);
    }
};

// The program started for real in a temporary home, message boxes answered
// OK unless a test brings its own answer, the tool state and settings reset.
// A fixture calls StartProgram() from its SetUp (under
// ASSERT_NO_FATAL_FAILURE) and StopProgram() from its TearDown.
class ProgramTest : public ::testing::Test {
protected:
    // `makeDocument` builds the document (the stand-in when empty).
    void StartProgram(CQuorvel2App::DocumentFactory makeDocument = {},
                      qv::MessageBoxHook answerBox = [](const qv::MessageBoxRequest&) { return qv::kIdOk; })
    {
        qv::test::EnsureApplication();
        env.home = home.Path();
        previousBox = qv::SetMessageBoxHook(std::move(answerBox));
        ResetToolState();
        ResetToolSettings();
        app = std::make_unique<CQuorvel2App>(std::move(makeDocument));
        ASSERT_TRUE(app->InitInstance({"/nologo"}, env));
        qv::test::ProcessEvents();
        view = dynamic_cast<CQuorvelView*>(app->View());
        ASSERT_NE(view, nullptr);
    }

    void StopProgram()
    {
        app.reset();
        qv::test::ProcessEvents();
        qv::SetMessageBoxHook(previousBox);
        ResetToolState();
    }

    CMainFrame& Frame() { return *app->Frame(); }
    qv::Bitmap& Image() { return view->Window().Image(); }

    // The whole picture, row by row.
    std::vector<std::uint32_t> Pixels()
    {
        const qv::Bitmap& b = Image();
        return std::vector<std::uint32_t>(b.Bits(), b.Bits() + static_cast<std::size_t>(b.Stride()) * b.Height());
    }

    // A model point in the view's device pixels.
    qv::Point Device(float x, float y) const
    {
        qv::Point p;
        view->WorldToScreen(x, y, &p.x, &p.y);
        view->ToDeviceXY(&p.x, &p.y);
        return p;
    }
    // The model point at the client area's centre.
    void Centre(float* x, float* y) const
    {
        view->ScreenToWorld(x, y, view->scrollX + view->Window().ClientWidth() / 2,
                            view->scrollY + view->Window().ClientHeight() / 2);
    }

    TempFolder home;
    qv::UserEnvironment env;
    std::unique_ptr<CQuorvel2App> app;
    CQuorvelView* view = nullptr;

private:
    qv::MessageBoxHook previousBox;
};

class ViewTest : public ProgramTest {
protected:
    void SetUp() override
    {
        Recorder().events.clear();
        ASSERT_NO_FATAL_FAILURE(StartProgram());
    }

    void TearDown() override { StopProgram(); }

    Entity* AddLine(float x1, float y1, float x2, float y2, COLORREF colour = 0, int floor = 0, int layer = 0)
    {
        EntityAttr attr;
        attr.type = kEntityLine;
        attr.valueCount = 4;
        attr.floor = static_cast<std::int16_t>(floor);
        attr.layer = static_cast<std::int16_t>(layer);
        const std::int16_t tags[] = {kTagX, kTagY, kTagX2, kTagY2};
        const float values[] = {x1, y1, x2, y2};
        Entity* e = nullptr;
        CreateEntity(attr, nullptr, view->entities, tags, colour, values, nullptr, &e);
        return e;
    }
    Entity* AddCircle(float cx, float cy, float r, COLORREF colour = 0)
    {
        EntityAttr attr;
        attr.type = kEntityCircle;
        attr.valueCount = 3;
        const std::int16_t tags[] = {kTagX, kTagY, kTagRadius};
        const float values[] = {cx, cy, r};
        Entity* e = nullptr;
        CreateEntity(attr, nullptr, view->entities, tags, colour, values, nullptr, &e);
        return e;
    }
    Entity* AddText(float x, float y, float height, const char* text, COLORREF colour = 0)
    {
        EntityAttr attr;
        attr.type = kEntityText;
        attr.valueCount = 5;
        const std::int16_t tags[] = {kTagX, kTagY, kTagHeight, kTagWidth, kTagAngle};
        const float values[] = {x, y, height, height, 0.0f};
        Entity* e = nullptr;
        CreateEntity(attr, text, view->entities, tags, colour, values, nullptr, &e);
        return e;
    }

    // A room, wall or other plan entity of vertex pairs tagged x, y, with
    // the pen word `word3` and the thickness `aux2`.
    Entity* AddPlanEntity(int type, int word3, std::vector<float> values, COLORREF colour, float aux2)
    {
        EntityAttr attr;
        attr.type = static_cast<std::int16_t>(type);
        attr.word3 = static_cast<std::int16_t>(word3);
        attr.valueCount = static_cast<std::int16_t>(values.size());
        std::vector<std::int16_t> tags;
        for (std::size_t i = 0; i < values.size(); ++i)
            tags.push_back(i % 2 == 0 ? kTagX : kTagY);
        Entity* e = nullptr;
        CreateEntity(attr, nullptr, view->entities, tags.data(), colour, values.data(), nullptr, &e);
        e->aux2 = aux2;
        return e;
    }

    // Pixels other than `background` in [x0, x1) x [y0, y1).
    int Ink(int x0, int y0, int x1, int y1, qv::ColorRef background = 0xFFFFFF)
    {
        return CountInk(Image(), x0, y0, x1, y1, background);
    }
    int CountColour(qv::ColorRef colour, int x0, int y0, int x1, int y1)
    {
        return ::CountColour(Image(), colour, x0, y0, x1, y1);
    }
};
