// The program started for real (application object, main frame, the
// drawing view and the drawing document) in a temporary home, with a
// recording tool that the tests make current by setting ToolKind.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/main_frame.h"
#include "app/quorvel2_app.h"
#include "model/entity.h"
#include "model/quorvel2_doc.h"
#include "model/tool_settings.h"
#include "platform/bitmap.h"
#include "platform/dialog.h"
#include "platform/keys.h"
#include "platform/message_box.h"
#include "platform/view_window.h"
#include "platform/window_test_support.h"
#include "tests/model/doc_builders.h"
#include "tests/platform/temp_folder.h"
#include "tests/view/painter_fixture.h"
#include "tools/draw_tool.h"
#include "view/quorvel_view.h"

// A point of the model, in millimetres.
struct ModelPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// A tool kind no real tool has.
inline constexpr int kRecorderKind = 99;
// A tool kind no tool object has at all.
inline constexpr int kNoToolKind = 98;
static_assert(kRecorderKind > kToolKindWall && kNoToolKind > kToolKindWall, "beyond every kind of the program");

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
// OK unless a test brings its own answer, modal dialogs answered once the
// fixture asks for it (AnswerModalDialogs), the tool state and settings reset.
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

    // The program started on a drawing document with the test's user
    // interface and services, the view showing its drawing; `doc` receives
    // the document.
    void StartDrawingProgram(DocumentUi& ui, DocumentServices& services, CQuorvel2Doc*& doc)
    {
        ASSERT_NO_FATAL_FAILURE(
            StartProgram([&ui, &services] { return std::make_unique<CQuorvel2Doc>(&ui, &services); }));
        doc = dynamic_cast<CQuorvel2Doc*>(app->Document());
        ASSERT_NE(doc, nullptr);
        view->ReadDocument();
        view->OnInitialUpdate();
        qv::test::ProcessEvents();
        ASSERT_EQ(view->entities, &doc->m_entities);
    }

    // Modal dialogs answered by `answerDialog` (cancelled while it is
    // empty) and counted in dialogsShown, until the program stops. A
    // fixture calls it from its SetUp; a test sets answerDialog.
    void AnswerModalDialogs()
    {
        if (answeringDialogs)
            return;
        previousDialog = qv::SetModalDialogHook([this](qv::Dialog& dialog) {
            ++dialogsShown;
            return answerDialog ? answerDialog(dialog) : qv::kIdCancel;
        });
        answeringDialogs = true;
    }

    void StopProgram()
    {
        // A button a test still holds is let go, so that no tool starts the
        // next test in the middle of a drag.
        if (held)
            Release(*held);
        app.reset();
        qv::test::ProcessEvents();
        qv::SetMessageBoxHook(previousBox);
        if (answeringDialogs) {
            qv::SetModalDialogHook(std::move(previousDialog));
            answeringDialogs = false;
        }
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

    // The picture painted afresh without any tool's feedback (no tool is
    // current while it is painted); the view is painted again as it was
    // afterwards, the current tool's feedback over it.
    std::vector<std::uint32_t> PictureWithoutFeedback()
    {
        const int kind = ToolKind;
        ToolKind = kNoToolKind;
        view->PaintWindow();
        std::vector<std::uint32_t> bare = Pixels();
        ToolKind = kind;
        view->PaintWindow();
        return bare;
    }
    // Two pictures the same, or how many pixels differ and where the first
    // of them lies.
    void ExpectSamePicture(const std::vector<std::uint32_t>& shown, const std::vector<std::uint32_t>& painted,
                           const std::string& what)
    {
        int differing = 0;
        std::size_t first = 0;
        for (std::size_t i = 0; i < shown.size() && i < painted.size(); ++i)
            if (shown[i] != painted[i] && differing++ == 0)
                first = i;
        const std::size_t stride = static_cast<std::size_t>(std::max(Image().Stride(), 1));
        EXPECT_TRUE(shown == painted) << what << ": " << differing << " pixels, the first at (" << first % stride
                                      << ", " << first / stride << ")";
    }
    // The picture shown equals the view painted afresh, the current tool's
    // feedback drawn over it; `what` says what a difference would be.
    void ExpectFreshPaint(const std::string& what)
    {
        const std::vector<std::uint32_t> shown = Pixels();
        view->PaintWindow();
        ExpectSamePicture(shown, Pixels(), what);
    }
    // The picture shown is a fresh paint with the current tool's feedback
    // drawn over it: painted again, nothing changes. The pixels that
    // feedback changes, counted against the picture without it.
    int ExpectFreshPaintWithFeedback(const std::string& where)
    {
        const std::vector<std::uint32_t> shown = Pixels();
        ExpectFreshPaint("stale or missing feedback " + where);
        const std::vector<std::uint32_t> bare = PictureWithoutFeedback();
        int changed = 0;
        for (std::size_t i = 0; i < shown.size() && i < bare.size(); ++i)
            changed += shown[i] != bare[i];
        return changed;
    }
    // Whether the current tool's feedback shows within `radius` pixels of a
    // device point.
    bool ShowsFeedbackAt(qv::Point p, int radius = 1)
    {
        const std::vector<std::uint32_t> bare = PictureWithoutFeedback();
        const std::vector<std::uint32_t> shown = Pixels();
        const qv::Bitmap& b = Image();
        for (int y = std::max(p.y - radius, 0); y <= std::min(p.y + radius, b.Height() - 1); ++y)
            for (int x = std::max(p.x - radius, 0); x <= std::min(p.x + radius, b.Width() - 1); ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(b.Stride()) +
                                      static_cast<std::size_t>(x);
                if (i < shown.size() && i < bare.size() && shown[i] != bare[i])
                    return true;
            }
        return false;
    }
    // The mouse wheel turned by `notches` over a device point (towards the
    // user for positive numbers): the view scrolls.
    void Wheel(qv::Point p, int notches) { qv::test::MouseWheel(view->Window(), -120 * notches, p.x, p.y); }

    // A model point in the view's device pixels.
    qv::Point Device(float x, float y) const
    {
        qv::Point p;
        view->WorldToScreen(x, y, &p.x, &p.y);
        view->ToDeviceXY(&p.x, &p.y);
        return p;
    }
    // The model point under a device pixel, as the view reads a press there.
    ModelPoint Model(qv::Point device) const
    {
        ModelPoint p;
        view->ScreenToWorld(&p.x, &p.y, device.x + view->scrollX, device.y + view->scrollY);
        return p;
    }
    // The model point at the client area's centre.
    void Centre(float* x, float* y) const
    {
        view->ScreenToWorld(x, y, view->scrollX + view->Window().ClientWidth() / 2,
                            view->scrollY + view->Window().ClientHeight() / 2);
    }

    // ---- the mouse and the keys, delivered to the view's window as the
    // user's arrive. Points are the view's device pixels; the ...At forms
    // take a model point.

    qv::ViewWindow& Window() { return view->Window(); }

    void Press(qv::Point p, qv::MouseButton button = qv::MouseButton::left, unsigned flags = 0)
    {
        qv::test::MouseDown(Window(), button, p.x, p.y, flags);
    }
    void Release(qv::Point p, qv::MouseButton button = qv::MouseButton::left, unsigned flags = 0)
    {
        if (button == qv::MouseButton::left)
            held.reset();
        qv::test::MouseUp(Window(), button, p.x, p.y, flags);
    }
    void Move(qv::Point p, unsigned flags = 0) { qv::test::MouseMove(Window(), p.x, p.y, flags); }
    // Four moves on the way from `from` to `to`, the last at `to`.
    void MoveAlong(qv::Point from, qv::Point to, unsigned flags = 0)
    {
        for (int i = 1; i <= 4; ++i)
            Move({from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4}, flags);
    }

    // A click as the user's: the pointer moved there and come to rest (the
    // first move of a rubber band only starts it), pressed and released.
    void Click(qv::Point p)
    {
        Move(p);
        Move(p);
        Press(p);
        Release(p);
    }
    void ClickAt(float x, float y) { Click(Device(x, y)); }
    // The click with a few moves on the way from `from`, as a hand makes it.
    void ClickFrom(qv::Point from, qv::Point p)
    {
        MoveAlong(from, p);
        Click(p);
    }
    // The second press of a double click with the left button, as it
    // arrives: a double click instead of a press.
    void DoubleClickPress(qv::Point p) { qv::test::MouseDoubleClick(Window(), qv::MouseButton::left, p.x, p.y); }
    // A double click as the user's: the first click, then the second press
    // arrives as the double click, and its release.
    void DoubleClick(qv::Point p)
    {
        Click(p);
        DoubleClickPress(p);
        Release(p);
    }
    void DoubleClickAt(float x, float y) { DoubleClick(Device(x, y)); }
    // The right button; the view's menu, when it shows one, answered with
    // `menuChoice` (0 closes it). menuShown tells whether it showed.
    void RightClick(qv::Point p, int menuChoice = 0)
    {
        menuShown = false;
        qv::PopupMenuHook previousMenu =
            qv::SetPopupMenuHook([this, menuChoice](const std::vector<qv::MenuItem>&, int, int) {
                menuShown = true;
                return menuChoice;
            });
        Press(p, qv::MouseButton::right);
        Release(p, qv::MouseButton::right);
        qv::SetPopupMenuHook(std::move(previousMenu));
    }
    // Pressed at `from`, moved to `to` with the button held, released there.
    void Drag(qv::Point from, qv::Point to)
    {
        Move(from);
        Press(from);
        MoveAlong(from, to, qv::kMkLButton);
        Release(to);
    }
    void Drag(float fromX, float fromY, float toX, float toY) { Drag(Device(fromX, fromY), Device(toX, toY)); }
    // Pressed at `from` and moved to `to` with the button held: what the
    // drag shows stands on the view. The button is let go when the program
    // stops.
    void HoldDrag(qv::Point from, qv::Point to)
    {
        Press(from);
        MoveAlong(from, to, qv::kMkLButton);
        held = to;
    }
    // A key pressed and released on the view (`modifiers`: qv::kModShift,
    // qv::kModControl).
    void Key(int key, unsigned modifiers = 0) { qv::test::KeyOnView(Window(), key, modifiers); }

    TempFolder home;
    qv::UserEnvironment env;
    std::unique_ptr<CQuorvel2App> app;
    CQuorvelView* view = nullptr;
    bool menuShown = false;
    // How AnswerModalDialogs() answers a modal dialog, and how many it answered.
    std::function<int(qv::Dialog&)> answerDialog;
    int dialogsShown = 0;

private:
    qv::MessageBoxHook previousBox;
    qv::ModalDialogHook previousDialog;
    bool answeringDialogs = false;
    std::optional<qv::Point> held;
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
        return AddListLine(*view->entities, x1, y1, x2, y2, colour, floor, layer);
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
        Entity* e = AddPointsEntity(*view->entities, attr, values, colour);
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
