// What a handler throws ends only its event: commands (sent by the program,
// or chosen on a tool bar), mouse and key input, resizes and timers. The
// user is told once the event loop is back, with the warning icon, and the
// program goes on.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/cp932_literal.h"
#include "platform/main_window.h"
#include "platform/message_box.h"
#include "platform/timer.h"
#include "platform/view_window.h"
#include "platform/window_test_support.h"

namespace {

constexpr int kCommand = 32900;

// Whatever `failure` holds is thrown by the next entry that meets it.
std::function<void()> failure;
void MaybeThrow()
{
    if (std::function<void()> f = std::exchange(failure, nullptr))
        f();
}

struct Frame : qv::MainWindowHandler {
    int commands = 0;
    void OnCommand(int) override
    {
        MaybeThrow();
        ++commands;
    }
    qv::CommandState OnUpdateCommand(int) override { return {}; }
    void OnDropFiles(const std::vector<std::string>&) override {}
    bool OnClose() override { return true; }
};

struct View : qv::ViewHandler {
    int presses = 0, keys = 0;
    void OnButtonDown(qv::MouseButton, unsigned, int, int) override
    {
        MaybeThrow();
        ++presses;
    }
    void OnKeyDown(int, unsigned) override
    {
        MaybeThrow();
        ++keys;
    }
    void OnSize(int, int) override { MaybeThrow(); }
};

void ThrowBadAlloc() { throw std::bad_alloc(); }
void ThrowOther() { throw std::runtime_error("broken"); }

TEST(EventGuard, FailuresEndTheirEventAndAreToldOnce)
{
    qv::test::EnsureApplication();
    std::vector<qv::MessageBoxRequest> boxes;
    qv::MessageBoxHook kept = qv::SetMessageBoxHook([&](const qv::MessageBoxRequest& r) {
        boxes.push_back(r);
        return qv::kIdOk;
    });
    Frame frameHandler;
    View viewHandler;
    qv::ViewWindow view(viewHandler);  // outlives the frame that shows it
    qv::MainWindow window(frameHandler);
    window.SetView(&view);
    qv::ToolBarSpec bar;
    bar.id = 1;
    qv::ToolButton button;
    button.command = kCommand;
    button.label = "X";
    bar.buttons = {button};
    window.AddToolBar(bar);
    window.Show(false);
    qv::test::ProcessEvents();
    qv::Timer timer;

    const std::string generic = "処理を続けられませんでした。"_cp932;
    struct Case {
        const char* entry;
        void (*fail)();
        std::function<void()> run;
    };
    const std::vector<Case> cases = {
        {"command sent", ThrowBadAlloc, [&] { window.SendCommand(kCommand); }},
        {"tool-bar button", ThrowBadAlloc, [&] { ASSERT_TRUE(qv::test::ClickToolButton(window, kCommand)); }},
        {"mouse press", ThrowBadAlloc, [&] { qv::test::MouseDown(view, qv::MouseButton::left, 5, 5); }},
        {"key", ThrowOther, [&] { qv::test::KeyOnView(view, 'A'); }},
        {"timer", ThrowBadAlloc, [&] {
             timer.Start(1, false, [] { MaybeThrow(); });
             qv::test::ProcessEvents(30);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        boxes.clear();
        failure = c.fail;
        c.run();
        qv::test::ProcessEvents();
        EXPECT_FALSE(failure);  // the entry was reached
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.fail == ThrowBadAlloc ? std::string(qv::kOutOfMemoryMessage) : generic);
        EXPECT_EQ(boxes[0].type & 0xF0, qv::kMbIconExclamation);
    }

    // Failures in a row before the loop comes back are told once; the
    // program goes on afterwards.
    boxes.clear();
    for (int i = 0; i < 3; ++i) {
        failure = ThrowBadAlloc;
        qv::test::MouseDown(view, qv::MouseButton::left, 5, 5);
    }
    qv::test::ProcessEvents();
    EXPECT_EQ(boxes.size(), 1u);
    const int presses = viewHandler.presses, commands = frameHandler.commands;
    qv::test::MouseDown(view, qv::MouseButton::left, 5, 5);
    window.SendCommand(kCommand);
    EXPECT_EQ(viewHandler.presses, presses + 1);
    EXPECT_EQ(frameHandler.commands, commands + 1);
    qv::SetMessageBoxHook(kept);
}

}  // namespace
