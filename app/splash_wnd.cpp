/*
 * Shows the splash bitmap until the timer fires or a key or mouse button is pressed. Display makes
 * the object on the heap and SplashWindow points to it while it lives; both endings go through
 * OnTimer, which destroys the window and deletes the object.
 */
#include "app/splash_wnd.h"

#include "app/main_frame.h"
#include "res/resources.h"

CSplashWnd* SplashWindow = nullptr;
int SplashEnabled = 1;

CSplashWnd::CSplashWnd()
{
    SplashWindow = this;
}

CSplashWnd::~CSplashWnd()
{
    if (SplashWindow == this)
        SplashWindow = nullptr;
}

void CSplashWnd::Display(CMainFrame* frame)
{
    if (SplashEnabled == 0 || SplashWindow)
        return;
    auto* splash = new CSplashWnd;
    if (!splash->CreateSplashWindow(frame)) {
        delete splash;
        return;
    }
    splash->window_.UpdateNow();
}

bool CSplashWnd::CreateSplashWindow(CMainFrame* frame)
{
    bitmap = res::LoadSplashBitmap();
    if (!bitmap || bitmap->Width() == 0)
        return false;
    frame_ = frame;
    if (!window_.Create(bitmap->Bits(), bitmap->Width(), bitmap->Height(), bitmap->Stride(),
                        frame ? &frame->Window() : nullptr))
        return false;
    // Started last, so that a failed creation leaves no timer running when Display deletes the
    // object.
    timer_.Start(kDisplayMilliseconds, false, [this] { OnTimer(); });
    return true;
}

void CSplashWnd::OnTimer()
{
    // Copied first, because frame_ cannot be read after the delete.
    CMainFrame* frame = frame_;
    window_.Destroy();
    delete this;  // the window is gone: so is the object
    if (frame)
        frame->Window().UpdateNow();
}

bool CSplashWnd::HideOnInput(qv::PressKind)
{
    if (!SplashWindow)
        return false;
    // Every press the filter sees is a key or mouse-button press.
    SplashWindow->OnTimer();
    return true;
}
