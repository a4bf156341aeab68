/*
 * Starts the program with and without its splash window and checks what takes the splash down: a
 * key press, a mouse press or its own timer. The global SplashWindow is null while no splash is
 * up, so the tests read it after each event. The view records the keys and presses that reach it,
 * which shows that the press hiding the splash is used up and the next one gets through.
 */
#include "app/splash_wnd.h"
#include "platform/keys.h"
#include "tests/app/ui_fixture.h"

namespace {

TEST_F(FrameTest, SplashShowsAtStartUnlessSuppressed)
{
    ASSERT_TRUE(Start({"/nologo"}));
    EXPECT_EQ(SplashWindow, nullptr);
    EXPECT_FALSE(CSplashWnd::HideOnInput(qv::PressKind::key));
    // The first program has to be gone before the second starts, as both use the one global
    // SplashWindow.
    app.reset();

    ASSERT_TRUE(Start({}));
    ASSERT_NE(SplashWindow, nullptr);
    ASSERT_TRUE(SplashWindow->bitmap);
    EXPECT_EQ(SplashWindow->bitmap->Width(), 400);
    EXPECT_EQ(SplashWindow->bitmap->Height(), 225);
    CSplashWnd* first = SplashWindow;
    CSplashWnd::Display(&Frame());  // a second display does nothing
    EXPECT_EQ(SplashWindow, first);
}

TEST_F(FrameTest, KeyPressHidesSplashAndIsUsedUp)
{
    ASSERT_TRUE(Start({}));
    ASSERT_NE(SplashWindow, nullptr);
    view->Window().SetFocus();
    qv::test::MouseMove(view->Window(), 10, 10);  // moves leave it up
    qv::test::ProcessEvents();
    ASSERT_NE(SplashWindow, nullptr);

    qv::test::KeyOnView(view->Window(), 'A');
    EXPECT_EQ(SplashWindow, nullptr);
    EXPECT_TRUE(view->keys.empty());  // the press that hid it went no further

    qv::test::KeyOnView(view->Window(), 'B');
    ASSERT_EQ(view->keys.size(), 1u);
    EXPECT_EQ(view->keys[0], 'B');
    // With no splash left to hide the answer is false: the press was not used up.
    EXPECT_FALSE(CSplashWnd::HideOnInput(qv::PressKind::mouseButton));
}

TEST_F(FrameTest, MousePressHidesSplashAndIsUsedUp)
{
    ASSERT_TRUE(Start({}));
    ASSERT_NE(SplashWindow, nullptr);
    qv::test::MouseDown(view->Window(), qv::MouseButton::left, 20, 20);
    qv::test::MouseUp(view->Window(), qv::MouseButton::left, 20, 20);
    EXPECT_EQ(SplashWindow, nullptr);
    EXPECT_EQ(view->presses, 0);
    qv::test::MouseDown(view->Window(), qv::MouseButton::left, 20, 20);
    EXPECT_EQ(view->presses, 1);
}

TEST_F(FrameTest, SplashGoesAfterItsTimer)
{
    ASSERT_TRUE(Start({}));
    ASSERT_NE(SplashWindow, nullptr);
    // Stops half a second short of the splash's time; the further 1000 ms then pass it by about as
    // much.
    qv::test::ProcessEvents(CSplashWnd::kDisplayMilliseconds - 500);
    EXPECT_NE(SplashWindow, nullptr);
    qv::test::ProcessEvents(1000);
    EXPECT_EQ(SplashWindow, nullptr);
}

}  // namespace
